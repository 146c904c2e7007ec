/*
 * Draws a custom grid inside one pushed GL attribute block: line grids in an axis plane,
 * concentric circles, or cube faces, then axis and corner labels for the plane kinds. GLDraw turns
 * the grid's type, division count and range into a start and a step. It hands these to the plane
 * drawers, which share DrawPlane for their line pairs. Width, colour and blend come from the grid
 * and its material before any line is drawn.
 */
#include "SCENEOBJ/DRAW/clsCustomGridDraw.h"

#include <GL/gl.h>

#include <cmath>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "SCENEOBJ/DRAW/clsMaterialCustomGridDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsTextItemDraw.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// Segments for each v = start + i * step, i = 0 to n; the two points of each segment are
// built from (v, bound) by the plane's layout.
template <class Vertex>
void DrawPlane(float min, float max, float start, int n, float step, Vertex vertex)
{
    glBegin(GL_LINES);
    // n = 2 over the range 0 to 2 gives v = 0, 1 and 2, and six segments, three each way.
    for (int i = 0; i <= n; ++i) {
        const float v = start + (float)i * step;
        vertex(v, min, true);
        vertex(v, max, true);
        vertex(v, min, false);
        vertex(v, max, false);
    }
    glEnd();
}

void DrawCircle(int kind, float r)
{
    if (r <= 0) return;
    glBegin(GL_LINE_LOOP);
    // There are 361 points, the last at 360° meeting the first; kind 3 lies in xy, 4 in xz and 5
    // in yz.
    for (int j = 0; j <= 360; ++j) {
        float s = 0, c = 1;
        if (j != 0) {
            const float a = (float)(j * 3.14159 / 180.0);
            s = std::sin(a);
            c = std::cos(a);
        }
        if (kind == 3) glVertex3f(r * c, r * s, 0);
        if (kind == 4) glVertex3f(r * c, 0, r * s);
        if (kind == 5) glVertex3f(0, r * c, r * s);
    }
    glEnd();
}

}  // namespace

void CustomGridDraw_cls::DrawXY(float c, float min, float max, float start, int n, float step)
{
    DrawPlane(min, max, start, n, step, [c](float v, float bound, bool first) {
        if (first)
            glVertex3f(v, bound, c);
        else
            glVertex3f(bound, v, c);
    });
}

void CustomGridDraw_cls::DrawXZ(float c, float min, float max, float start, int n, float step)
{
    DrawPlane(min, max, start, n, step, [c](float v, float bound, bool first) {
        if (first)
            glVertex3f(v, c, bound);
        else
            glVertex3f(bound, c, v);
    });
}

void CustomGridDraw_cls::DrawYZ(float c, float min, float max, float start, int n, float step)
{
    DrawPlane(min, max, start, n, step, [c](float v, float bound, bool first) {
        if (first)
            glVertex3f(c, v, bound);
        else
            glVertex3f(c, bound, v);
    });
}

void CustomGridDraw_cls::DrawLabel(CustomGrid_cls& grid, float x, float y, float z, float scale, int index)
{
    glPushMatrix();
    glTranslatef(x, y, z);
    TextItemCtrlDraw_cls::Of(grid).GLDrawBase(scale, index, true, !grid.mCScale3D.GetBodyBOOL());
    glPopMatrix();
}

void CustomGridDraw_cls::GLDraw(CustomGrid_cls& grid)
{
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    if (volumes && volumes->mSVState == 1) return;
    MaterialCustomGrid_cls& material = *grid.mpCMaterial;
    // Everything enabled or set below is undone by the glPopAttrib at the end.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (grid.mCDepthTest.GetBodyBOOL()) glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    MaterialOptionDraw_cls::SetBlendFunc(material);
    MaterialOptionDraw_cls::SetDepthMask(material);
    GLint w0 = 1;
    glGetIntegerv(GL_LINE_WIDTH, &w0);
    // Whole pixels; a width below one pixel is no width GL accepts, so the old one stays.
    const int width = (int)(grid.mCGridLineWidth.GetBodyDOUBLE() * w0);
    // A factor of 1.5 on a width of 2 gives 3, while 0.4 on 1 truncates to 0 and leaves the width
    // as it was.
    if (width >= 1) glLineWidth((float)width);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    MaterialCustomGridDraw_cls::SetGLColor(material, time ? time->GetCurrentNT(false) : 0.0, true);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);

    const long long k = grid.mCGridType.GetBodyINT();
    const long long num = grid.mCGridNum.GetBodyINT();
    // A negative count makes n negative, and every loop below then draws nothing.
    const int n = num > msMaxDivisions ? msMaxDivisions : (int)num;
    const float min = (float)grid.mCGridMin.GetBodyDOUBLE(), max = (float)grid.mCGridMax.GetBodyDOUBLE();
    // With no divisions, a single line pair or circle goes through the middle of the range: min -1
    // and max 3 give v = 1.
    const float start = n == 0 ? (min + max) * 0.5f : min;
    const float step = n == 0 ? 1.0f : (max - min) / (float)n;
    // The plane kinds sit at coordinate 0 of their third axis.
    if (k == 0) DrawXY(0, min, max, start, n, step);
    if (k == 1) DrawXZ(0, min, max, start, n, step);
    if (k == 2) DrawYZ(0, min, max, start, n, step);
    // The radii run from start by step; DrawCircle skips a radius of zero or less, so a range
    // starting at 0 draws no circle at the centre.
    if (k >= 3 && k <= 5)
        for (int i = 0; i <= n; ++i) DrawCircle((int)k, start + (float)i * step);
    if (k == 6) {
        if (!material.mCCullBack.GetBodyBOOL()) {
            for (float c : {min, max}) DrawYZ(c, min, max, start, n, step);
            for (float c : {min, max}) DrawXZ(c, min, max, start, n, step);
            for (float c : {min, max}) DrawXY(c, min, max, start, n, step);
        } else {
            // The faces on the far side from the viewer, by the eye-space depth of each axis.
            float t[16];
            // Entries 8, 9 and 10 of the transposed matrix are the eye-space z of the x, y and z
            // axes; a positive value points that axis at the eye, so its min face is the far one.
            glGetFloatv(GL_TRANSPOSE_MODELVIEW_MATRIX, t);
            DrawYZ(t[8] > 0 ? min : max, min, max, start, n, step);
            DrawXZ(t[9] > 0 ? min : max, min, max, start, n, step);
            DrawXY(t[10] > 0 ? min : max, min, max, start, n, step);
        }
    }

    glEnable(GL_TEXTURE_2D);
    const bool axis = grid.mCGridAxis.GetBodyBOOL(), coord = grid.mCGridCoord.GetBodyBOOL();
    if (axis || coord) {
        TextItemCtrlDraw_cls::Of(grid).CheckAndPrepare(grid.mCTextFontDesc.GetBodySTR(), grid.GetStrLabelText());
        const double base = grid.mCGridTextScale.GetBodyDOUBLE();
        // Without 3D scaling the labels get a tenth of the base scale.
        const float s = grid.mCScale3D.GetBodyBOOL() ? (float)base : (float)(base * 0.1);
        // Circles and cubes get no labels.
        if (k >= 0 && k <= 2) {
            // Positions of the labels: along the first and second free axis of the plane.
            auto at = [k](float a, float b, float* p) {
                p[0] = p[1] = p[2] = 0;
                if (k == 0) { p[0] = a; p[1] = b; }
                if (k == 1) { p[0] = a; p[2] = b; }
                if (k == 2) { p[1] = a; p[2] = b; }
            };
            // Labels are numbered in drawing order: the axis ends take 0 to 3 and the corners
            // follow at 4 to 7, or the corners take 0 to 3 when the axes are off.
            int index = 0;
            float p[3];
            if (axis) {
                const float ends[4][2] = {{min, 0}, {max, 0}, {0, min}, {0, max}};
                for (const auto& e : ends) {
                    at(e[0], e[1], p);
                    DrawLabel(grid, p[0], p[1], p[2], s, index++);
                }
            }
            if (coord) {
                const float corners[4][2] = {{min, min}, {max, min}, {min, max}, {max, max}};
                for (const auto& c : corners) {
                    at(c[0], c[1], p);
                    DrawLabel(grid, p[0], p[1], p[2], s, index++);
                }
            }
        }
    }
    glLineWidth((float)w0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glPopAttrib();
}
