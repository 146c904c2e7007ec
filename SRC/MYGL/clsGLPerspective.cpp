/*
 * Sets up fixed-function projection and model-view matrices and takes screen measurements with
 * them. Every perspective variant gets its near-plane half extents from GetFrustumExtent and then
 * picks part of that window: all of it, one tile of a grid, or a square around a point given as
 * fractions of the window. Push2DMatrix and Pop2DMatrix must be called in pairs.
 */
#include "MYGL/clsGLPerspective.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "CORE/clsPosition.h"

namespace {
const double kPiFrustum = 3.14159;

// Sizes and tile counts are divisors: a window of no pixels (a minimised canvas) or no tiles
// counts as one.
int AtLeastOne(int v)
{
    return v < 1 ? 1 : v;
}
}  // namespace

void GLPerspective_cls::SetProjection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

void GLPerspective_cls::GetFrustumExtent(int width, int height, double angle, double zNear,
                                         double& right, double& top)
{
    // Example: an angle of 60 and zNear 1 give top = tan(30°) ≈ 0.577; an 800 x 600 window then
    // gives right = 800 × 0.577 / 600 ≈ 0.770.
    top = std::tan(angle * kPiFrustum / 180.0 * 0.5) * zNear;
    right = (double)AtLeastOne(width) * top / (double)AtLeastOne(height);
}

void GLPerspective_cls::SetFrustum(int width, int height, double angle, double zNear, double zFar)
{
    double right, top;
    GetFrustumExtent(width, height, angle, zNear, right, top);
    glFrustum(-right, right, -top, top, zNear, zFar);
}

void GLPerspective_cls::SetFrustumTiled(int width, int height, double angle, double zNear,
                                        double zFar, int tilesX, int tilesY, int tileX, int tileY,
                                        float offsetX, float offsetY)
{
    double right, top;
    GetFrustumExtent(width, height, angle, zNear, right, top);
    // With the numbers above and a 2 x 2 grid, tile (1, 0) spans x from 0 to 0.770 and y from
    // -0.577 to 0. The pixel offset is divided by the full width but scaled by the tile extent, so
    // it counts pixels of a tile drawn at width pixels.
    const double tw = 2.0 * right / AtLeastOne(tilesX);
    const double th = 2.0 * top / AtLeastOne(tilesY);
    const double ox = (double)(offsetX / (float)AtLeastOne(width)) * tw;
    const double oy = (double)(offsetY / (float)AtLeastOne(height)) * th;
    glFrustum(tileX * tw - right + ox, (tileX + 1) * tw - right + ox, tileY * th - top + oy,
              (tileY + 1) * th - top + oy, zNear, zFar);
}

void GLPerspective_cls::SetFrustumPartial(int width, int height, double angle, double zNear,
                                          double zFar, double centerX, double centerY, double size)
{
    double right, top;
    GetFrustumExtent(width, height, angle, zNear, right, top);
    // centerX, centerY and size are fractions of the whole window: a centre of 0.5 and size 0.1
    // give x from -0.1 × right to 0.1 × right.
    const double h = 0.5 * size;
    glFrustum((centerX - h) * 2 * right - right, (centerX + h) * 2 * right - right,
              (centerY - h) * 2 * top - top, (centerY + h) * 2 * top - top, zNear, zFar);
}

void GLPerspective_cls::SetOrthoTiled(double halfSize, double zNear, double zFar, int tilesX,
                                      int tilesY, int tileX, int tileY)
{
    const double nx = AtLeastOne(tilesX), ny = AtLeastOne(tilesY);
    glOrtho(tileX * 2 * halfSize / nx - halfSize, (tileX + 1) * 2 * halfSize / nx - halfSize,
            tileY * 2 * halfSize / ny - halfSize, (tileY + 1) * 2 * halfSize / ny - halfSize, zNear,
            zFar);
}

void GLPerspective_cls::SetModelView(Position_cls position, Direction_cls frame)
{
    glMatrixMode(GL_MODELVIEW);
    const double* r = frame.mRight;
    const double* u = frame.mTop;
    const double* t = frame.mTarget;
    // Rows right, top, -target; stored column-major.
    const double m[16] = {r[0], u[0], -t[0], 0, r[1], u[1], -t[1], 0,
                          r[2], u[2], -t[2], 0, 0,    0,    0,     1};
    // Multiplies onto the current model-view instead of replacing it, unlike the matrix overload,
    // so the caller sets the starting matrix.
    glMultMatrixd(m);
    glTranslated(-position.x, -position.y, -position.z);
}

void GLPerspective_cls::SetModelView(double* matrix)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixd(matrix);
}

void GLPerspective_cls::Push2DMatrix(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glViewport(0, 0, width, height);
    glLoadIdentity();
    // Gives one unit per pixel with the origin at bottom-left; both matrices are pushed, but
    // Pop2DMatrix does not restore the viewport.
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void GLPerspective_cls::Pop2DMatrix()
{
    // Pops the model-view matrix first, so the current mode must still be model-view, as
    // Push2DMatrix left it.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void GLPerspective_cls::GetWindowCoordv(double* point, double* window)
{
    double modelView[16], projection[16];
    int viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(point[0], point[1], point[2], modelView, projection, viewport, &window[0],
               &window[1], &window[2]);
}

double GLPerspective_cls::GetScaleForFixSizedObject(float* projection, float* modelViewT)
{
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_TRANSPOSE_MODELVIEW_MATRIX, modelViewT);
    // A glFrustum matrix has 0 in its last element and an orthographic one has 1; for an
    // orthographic box, element 5 is 2 / (top - bottom), so 2 / element 5 is the box height.
    if (projection[15] == 1.0f) {
        // A flat orthographic box has no height to measure.
        if (projection[5] == 0.0f) return 0.0;
        return 2.0 / projection[5];
    }
    // The transposed matrix is read row by row, so element 11 is the z translation; negated, it is
    // the depth of the model origin in front of the eye.
    return -modelViewT[11];
}
