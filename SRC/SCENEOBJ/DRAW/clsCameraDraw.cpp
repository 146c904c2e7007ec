/*
 * Draws a camera's gizmo and passepartout with immediate-mode GL. GLDraw picks the guide colour,
 * lets a selected or active state replace it, and draws the shared box followed by the outline the
 * camera's type chooses: a frustum for types 0 and 1, a fisheye cap for 2 and 3. The two
 * passepartout entries only work out the frame's half sizes and the mask's reach, and leave the
 * drawing to GLDrawPassepartoutMain.
 */
#include "SCENEOBJ/DRAW/clsCameraDraw.h"

#include <GL/gl.h>

#include <cmath>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsVBOCameraBox.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

namespace {

const double GPi = 3.14159;

void SetStateColor(int state)
{
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    if (!colours) return;
    if (state == 1) colours->SetGLColor("Selected", true);
    if (state == 2) colours->SetGLColor("Active", true);
}

}  // namespace

void CameraDraw_cls::GLDraw(Camera_cls& camera, bool show, int state)
{
    if (!show || camera.mbViewing) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider()) colours->SetGLColor("GuideObject", true);
    SetStateColor(state);
    if (VBOCameraBox_cls* box = ClassProvider_cls::GetPCVBOCameraBox()) {
        // The box is drawn at a fifth of its size, and scaling by 5 afterwards brings the matrix
        // back without a push and pop.
        glScalef(0.2f, 0.2f, 0.2f);
        box->Draw();
        glScalef(5.0f, 5.0f, 5.0f);
    }
    const long long type = camera.mCType.GetBodyINT();
    if (type == 0 || type == 1) GLDrawPerspective(camera);
    if (type == 2 || type == 3) GLDrawFisheye(camera);
}

void CameraDraw_cls::GLDrawPerspective(Camera_cls& camera)
{
    // The frame lies at x = 1, with half height t and half width t times the aspect ratio; with t
    // = 1 and aspect 1.5 its corners are (1, ±1.5, ±1).
    const float t = Camera_cls::GetHalfTan(camera.GetGizmoAngle());
    const float w = camera.GetAspectRatioWonH() * t;
    glBegin(GL_LINES);
    const float corners[4][2] = {{-w, -t}, {w, -t}, {w, t}, {-w, t}};
    for (const auto& c : corners) {
        glVertex3f(0, 0, 0);
        glVertex3f(1, c[0], c[1]);
    }
    // The up marker keeps its size whatever the frame's.
    glVertex3f(1, -0.2f, t);
    // The two segments meet at (1, 0, t + 0.1), a peak 0.1 above the middle of the top edge.
    glVertex3f(1, 0, t + 0.1f);
    glVertex3f(1, 0, t + 0.1f);
    glVertex3f(1, 0.2f, t);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (const auto& c : corners) glVertex3f(1, c[0], c[1]);
    glEnd();
}

void CameraDraw_cls::GLDrawFisheye(Camera_cls& camera)
{
    const float a = camera.GetGizmoAngle();
    // h is half the gizmo angle in radians, so the ring at x = cos h with radius sin h is where a
    // cone of that half angle cuts the unit sphere, drawn in 36 steps of 10°.
    const double h = a * GPi / 180.0 * 0.5;
    const float s = (float)std::sin(h), c = (float)std::cos(h);
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < 360; k += 10) {
        const double u = k * GPi / 180.0;
        glVertex3f(c, (float)(s * std::cos(u)), (float)(s * std::sin(u)));
    }
    glEnd();
    for (int vertical = 0; vertical < 2; ++vertical) {
        glBegin(GL_LINE_STRIP);
        for (int k = -90; k <= 90; k += 10) {
            // k runs from -90 to 90 and is scaled by a/180, so each arc spans half the gizmo angle
            // either way; a = 180 gives arcs from -90° to 90°.
            const double v = k * GPi / 180.0 * a / 180.0;
            if (vertical)
                glVertex3f((float)std::cos(v), 0, (float)std::sin(v));
            else
                glVertex3f((float)std::cos(v), (float)std::sin(v), 0);
        }
        glEnd();
    }
    glBegin(GL_LINES);
    if (a < 90.0f) {
        const float ends[4][3] = {{c, -s, 0}, {c, s, 0}, {c, 0, s}, {c, 0, -s}};
        for (const auto& e : ends) {
            glVertex3f(0, 0, 0);
            glVertex3fv(e);
        }
    } else {
        glVertex3f(0, 0, 0);
        glVertex3f(1, 0, 0);
    }
    glEnd();
}

void CameraDraw_cls::GLDrawPassepartout(Camera_cls& camera, double viewAngle)
{
    if (!camera.mpCCameraProp->mCPassepartout.GetBodyBOOL()) return;
    const std::vector<float> frame = camera.GetVPasspartoutInfo();
    // r is the tangent of half the view angle, the half extent at distance 1 across the longer
    // side; a view angle of 90° gives r = 1.
    const float r = std::tan((float)(viewAngle * GPi / 180.0 * 0.5));
    GLDrawPassepartoutMain(camera, frame[0], frame[1], r);
}

void CameraDraw_cls::GLDrawPassepartoutOrtho(Camera_cls& camera, double size)
{
    if (!camera.mpCCameraProp->mCPassepartout.GetBodyBOOL()) return;
    const float h = (float)camera.mpCCameraProp->mCSizeOrthoV.GetBodyDOUBLE();
    GLDrawPassepartoutMain(camera, h * camera.GetAspectRatioWonH(), h, (float)size);
}

void CameraDraw_cls::GLDrawPassepartoutMain(Camera_cls& camera, float w, float h, float r)
{
    glColor4f(0.2f, 0.7f, 0.2f, 1.0f);
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    SetStateColor(scene ? scene->GetStatus(&camera) : 0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Colour blends by the source alpha, while the target alpha grows as src(1 - dst) + dst.
    GLExtentions_cls().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_LINE_LOOP);
    glVertex3f(-w, -h, -1);
    glVertex3f(w, -h, -1);
    glVertex3f(w, h, -1);
    glVertex3f(-w, h, -1);
    glEnd();
    if (camera.mpCCameraProp->mCCenterGuide.GetBodyBOOL()) {
        glBegin(GL_LINES);
        glVertex3f(-w / 20, 0, -1);
        glVertex3f(w / 20, 0, -1);
        glVertex3f(0, -w / 20, -1);
        glVertex3f(0, w / 20, -1);
        glEnd();
    }
    glColor4f(0, 0, 0, 0.5f);
    glBegin(GL_QUADS);
    // These bands lie above and below the frame, across its full width; w = 1.5, h = 1, r = 1.5
    // gives bands from 1 to 1.5 and from -1.5 to -1, and no side bands.
    if (r > h) {
        const float bands[2][2] = {{-r, -h}, {h, r}};
        for (const auto& b : bands) {
            glVertex3f(-w, b[0], -1);
            glVertex3f(w, b[0], -1);
            glVertex3f(w, b[1], -1);
            glVertex3f(-w, b[1], -1);
        }
    }
    if (r > w) {
        const float sides[2][2] = {{-r, -w}, {w, r}};
        for (const auto& s : sides) {
            glVertex3f(s[0], -r, -1);
            glVertex3f(s[1], -r, -1);
            glVertex3f(s[1], r, -1);
            glVertex3f(s[0], r, -1);
        }
    }
    glEnd();
    glPopMatrix();
    glDisable(GL_BLEND);
}
