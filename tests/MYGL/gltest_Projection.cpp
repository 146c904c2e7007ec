/*
 * Tests projection and 2D drawing helpers against the current GL context. The frustum and ortho
 * setups of GLPerspective_cls are read back from the projection matrix and turned back into their
 * clipping box, so tiles and picking windows are checked as boxes. Model-view setting and window
 * coordinates are checked against a pose. Matrix2D_cls and GLStrings2D_cls are checked by counting
 * lit pixels in the read-back window. The text test that runs without GLUT must come before
 * InitGlutOnce in the same process, because GLUT can be started only once.
 */
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cmath>

#include "MYGL/clsGLPerspective.h"
#include "MYGL/clsGLStrings2D.h"
#include "MYGL/clsMatrix2D.h"
#include "CORE/clsPosition.h"
#include "MYGL/GLViewHelpers.h"

namespace {

struct Box {
    double l, r, b, t, n, f;
};

// Reads back the current projection as the frustum box it was made from.
Box FrustumFromProjection()
{
    // glFrustum stores m[10] = -(f+n)/(f-n) and m[14] = -2fn/(f-n), so m[10] - 1 = -2f/(f-n) and
    // m[14] over it is n, while m[10] + 1 = -2n/(f-n) gives f; for n = 1, f = 100, m[14] = -200/99
    // divided by -200/99 gives 1 and divided by -2/99 gives 100.
    double m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    Box x;
    x.n = m[14] / (m[10] - 1);
    x.f = m[14] / (m[10] + 1);
    // m[0] = 2n/(r-l) yields the width r-l, and m[8] = (r+l)/(r-l) times that width yields r+l;
    // half their difference and half their sum are l and r.
    const double w = 2 * x.n / m[0], h = 2 * x.n / m[5];
    const double sx = m[8] * w, sy = m[9] * h;  // r + l, t + b
    x.l = (sx - w) / 2;
    x.r = (sx + w) / 2;
    x.b = (sy - h) / 2;
    x.t = (sy + h) / 2;
    return x;
}

Box OrthoFromProjection()
{
    double m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    Box x;
    // glOrtho stores 2/(r-l) in m[0] and -(r+l)/(r-l) in m[12], so -m[12]*w is r+l and l is half
    // of r+l minus the width; bottom and top come from m[5] and m[13] the same way.
    const double w = 2 / m[0], h = 2 / m[5], d = -2 / m[10];
    x.l = (-m[12] * w - w) / 2;
    x.r = x.l + w;
    x.b = (-m[13] * h - h) / 2;
    x.t = x.b + h;
    x.n = (m[14] * d - d) / 2 * -1;
    x.f = x.n + d;
    return x;
}

void ExpectBox(const Box& got, double l, double r, double b, double t, double tol = 1e-6)
{
    EXPECT_NEAR(got.l, l, tol);
    EXPECT_NEAR(got.r, r, tol);
    EXPECT_NEAR(got.b, b, tol);
    EXPECT_NEAR(got.t, t, tol);
}

void InitGlutOnce()
{
    // glutInit may run only once per process, so the static flag makes later calls return at once.
    static bool done = false;
    if (done) return;
    char name[] = "dummy";
    char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    done = true;
}

}  // namespace

// Runs first in the file: GLUT is not started yet in this process when the test runs alone.
TEST(GLStrings2D, TextBeforeGlutInitDrawsNothingAndDoesNotEndTheProgram)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    // Once glutInit has run, the not-started case can no longer be reached in this process, so the
    // test skips.
    if (glutGet(GLUT_INIT_STATE)) GTEST_SKIP() << "GLUT already started by an earlier test";
    GLStrings2D_cls text;
    text.SetWindowGeometry(v.w, v.h);
    // freeglut ends the process when a font is drawn before glutInit, so reaching the next line
    // shows that Draw skips drawing in that state.
    text.Draw(GLUT_BITMAP_HELVETICA_12, "Hello", 10, 10, 1);
    EXPECT_EQ(mygltest::CountLit(mygltest::Read(v), v, 0, 0, v.w, v.h), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(GLPerspective, FrustaTilesAndPickingWindows)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    // With pi rounded to 3.14159, tan(45°) lands just under 1, as the next two lines pin; right is
    // top scaled by the 800/600 aspect, so the field of view is vertical.
    const double top = std::tan(90 * 3.14159 / 180 * 0.5), right = 800 * top / 600;
    EXPECT_LT(top, 1.0);
    EXPECT_GT(top, 0.9999);

    GLPerspective_cls::SetProjection(800, 600);
    GLint mode = 0, viewport[4];
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(mode, GL_PROJECTION);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);

    GLPerspective_cls::SetFrustum(800, 600, 90, 1, 100);
    Box whole = FrustumFromProjection();
    ExpectBox(whole, -right, right, -top, top);
    EXPECT_NEAR(whole.n, 1, 1e-6);
    // Far gets a looser tolerance because recovering f divides by m[10] + 1, which is about -0.02
    // here, so rounding is magnified.
    EXPECT_NEAR(whole.f, 100, 1e-3);

    // Worked boxes: tile (1, 1) of 2 x 2 is the upper right quarter. A (1, -2) pixel offset moves
    // the box by 2*right/800 per pixel across and 2*top/600 per pixel up. A picking window with
    // centre (0.75, 0.25) and size 0.5, as fractions of the window, spans x 0..right and y
    // -top..0.
    struct Case {
        const char* name;
        void (*set)();
        double l, r, b, t;
    } cases[] = {
        {"one tile", [] { GLPerspective_cls::SetFrustumTiled(800, 600, 90, 1, 100, 1, 1, 0, 0, 0, 0); },
         -right, right, -top, top},
        {"tile (1, 1) of 2 x 2",
         [] { GLPerspective_cls::SetFrustumTiled(800, 600, 90, 1, 100, 2, 2, 1, 1, 0, 0); }, 0, right, 0,
         top},
        {"one tile moved by a pixel",
         [] { GLPerspective_cls::SetFrustumTiled(800, 600, 90, 1, 100, 1, 1, 0, 0, 1, -2); },
         -right + 2 * right / 800, right + 2 * right / 800, -top - 2 * 2 * top / 600,
         top - 2 * 2 * top / 600},
        {"full picking window",
         [] { GLPerspective_cls::SetFrustumPartial(800, 600, 90, 1, 100, 0.5, 0.5, 1); }, -right, right,
         -top, top},
        {"small picking window",
         [] { GLPerspective_cls::SetFrustumPartial(800, 600, 90, 1, 100, 0.5, 0.5, 0.01); },
         -0.01 * right, 0.01 * right, -0.01 * top, 0.01 * top},
        {"corner picking window",
         [] { GLPerspective_cls::SetFrustumPartial(800, 600, 90, 1, 100, 0.75, 0.25, 0.5); }, 0, right,
         -top, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GLPerspective_cls::SetProjection(800, 600);
        c.set();
        ExpectBox(FrustumFromProjection(), c.l, c.r, c.b, c.t, 1e-5);
    }

    GLPerspective_cls::SetProjection(640, 200);
    // On a 640 x 200 viewport the box is still 10 by 10, so the half-size 5 ignores the window
    // aspect; 2 x 5 tiles give cells 5 wide and 2 high, and tile (1, 0) spans x 0..5 and y -5..-3.
    GLPerspective_cls::SetOrthoTiled(5, -10, 10, 1, 1, 0, 0);
    Box ortho = OrthoFromProjection();
    ExpectBox(ortho, -5, 5, -5, 5);
    GLPerspective_cls::SetProjection(640, 200);
    GLPerspective_cls::SetOrthoTiled(5, -10, 10, 2, 5, 1, 0);
    ExpectBox(OrthoFromProjection(), 0, 5, -5, -3);

    // Zero sizes and tile counts do not make the matrix non-finite.
    GLPerspective_cls::SetProjection(0, 0);
    // With zero width, height and tile counts, every matrix element must still be finite and no GL
    // error may be raised.
    GLPerspective_cls::SetFrustumTiled(0, 0, 60, 1, 10, 0, 0, 0, 0, 0.5f, 0.5f);
    double m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    for (double e : m) EXPECT_TRUE(std::isfinite(e));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(GLPerspective, ModelViewOfAPoseAndWindowCoordinates)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    PositionAndDirection_cls pose;
    pose.mPosition = Position_cls(1, 2, 3);
    pose.mDirection.RotateYPR(30, 10, 0);
    pose.mDirection.NormalizeAndOrthogonalize();

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLPerspective_cls::SetModelView(pose.mPosition, pose.mDirection);
    double got[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, got);
    float want[16];
    pose.ToModelView(want);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;

    double load[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    glMatrixMode(GL_PROJECTION);
    // The array form selects the model-view matrix itself, even when called with the projection
    // selected, and loads the values unchanged.
    GLPerspective_cls::SetModelView(load);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glGetDoublev(GL_MODELVIEW_MATRIX, got);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], load[i]);

    // A point straight ahead of the eye lands in the middle of the window.
    GLPerspective_cls::SetProjection(v.w, v.h);
    GLPerspective_cls::SetFrustum(v.w, v.h, 45, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLPerspective_cls::SetModelView(pose.mPosition, pose.mDirection);
    double ahead[3], win[3];
    for (int k = 0; k < 3; ++k) ahead[k] = (&pose.mPosition.x)[k] + 5 * pose.mDirection.mTarget[k];
    GLPerspective_cls::GetWindowCoordv(ahead, win);
    EXPECT_NEAR(win[0], v.w / 2.0, 1e-3);
    EXPECT_NEAR(win[1], v.h / 2.0, 1e-3);
    EXPECT_GT(win[2], 0.0);
    EXPECT_LT(win[2], 1.0);
    // One unit along top moves up the screen.
    for (int k = 0; k < 3; ++k) ahead[k] += pose.mDirection.mTop[k];
    double up[3];
    GLPerspective_cls::GetWindowCoordv(ahead, up);
    // The 10-pixel margin shows that mTop maps to screen up, while x stays in place.
    EXPECT_GT(up[1], win[1] + 10);
    EXPECT_NEAR(up[0], win[0], 1e-3);

    // Screen-fixed sizes: the distance of the model origin, or the ortho box height.
    float proj[16], mvT[16];
    glLoadIdentity();
    glTranslated(0, 0, -7);
    // Under a perspective matrix the scale is the eye distance of the model origin, so translating
    // by -7 gives 7.
    EXPECT_NEAR(GLPerspective_cls::GetScaleForFixSizedObject(proj, mvT), 7.0, 1e-6);
    GLPerspective_cls::Push2DMatrix(800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 800, 0, 600);
    glMatrixMode(GL_MODELVIEW);
    // Under the 0..600 ortho projection the scale is the height of the box, 600.
    EXPECT_NEAR(GLPerspective_cls::GetScaleForFixSizedObject(proj, mvT), 600.0, 1e-3);
    GLPerspective_cls::Pop2DMatrix();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(GLPerspective, PixelProjectionPushAndPopPair)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    double projBefore[16], mvBefore[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projBefore);
    glGetDoublev(GL_MODELVIEW_MATRIX, mvBefore);

    Matrix2D_cls mix;
    mix.Push2DMatrix(v.w, v.h);
    // A pixel rectangle lands exactly where it says.
    glColor3f(1, 1, 1);
    glRecti(10, 20, 30, 50);
    auto px = mygltest::Read(v);
    // The pixel projection maps one unit to one pixel, so the 20 x 30 rectangle lights exactly 600
    // pixels, all inside its own bounds.
    EXPECT_EQ(mygltest::CountLit(px, v, 10, 20, 30, 50), 20 * 30);
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, v.w, v.h), 20 * 30);
    mix.Pop2DMatrix();

    double proj[16], mv[16];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(proj[i], projBefore[i]);
        EXPECT_EQ(mv[i], mvBefore[i]);
    }
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(GLStrings2D, BitmapTextLinesFromTopAndBottom)
{
    mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    InitGlutOnce();
    InitGlutOnce();  // once is enough; a second call does nothing
    hvtest::TempDir dir;

    GLStrings2D_cls text;
    text.SetWindowGeometry(v.w, v.h);
    glColor3f(1, 1, 1);
    // Mode 1: first baseline at h - 10 - 12, the second line 24 pixels lower.
    text.Draw(GLUT_BITMAP_HELVETICA_12, "Frame 12\nfps 30", 10, 10, 1);
    auto px = mygltest::Read(v);
    // 22 is the 10-pixel top offset plus the 12-pixel font height, and lines are 24 pixels apart.
    const int base1 = v.h - 22, base2 = base1 - 24;
    EXPECT_GT(mygltest::CountLit(px, v, 10, base1, 80, base1 + 10), 20);
    EXPECT_GT(mygltest::CountLit(px, v, 10, base2, 80, base2 + 10), 20);
    // Only 4 pixels of descent are allowed below the second baseline, and nothing may be lit left
    // of the x offset 10.
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, v.w, base2 - 4), 0);
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, 9, v.h), 0);
    mygltest::SavePng(dir, "text_mode1.png", px, v);

    // Mode 0: y from the bottom, the second line 24 pixels higher.
    mygltest::BeginView();
    glColor3f(1, 1, 0);
    text.Draw(GLUT_BITMAP_HELVETICA_12, "low\nhigh", 20, 30, 0);
    px = mygltest::Read(v);
    EXPECT_GT(mygltest::CountLit(px, v, 20, 30, 60, 40), 10);
    // 54 is 30 + 24 because in mode 0 later lines go up; nothing may be lit above 70, or below 27,
    // which leaves 3 pixels of descent under the first baseline.
    EXPECT_GT(mygltest::CountLit(px, v, 20, 54, 60, 64), 10);
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 70, v.w, v.h), 0);
    EXPECT_EQ(mygltest::CountLit(px, v, 0, 0, v.w, 27), 0);
    mygltest::SavePng(dir, "text_mode0.png", px, v);

    // An empty text draws nothing and leaves the matrices paired.
    mygltest::BeginView();
    text.Draw(GLUT_BITMAP_HELVETICA_12, "", 20, 30, 0);
    EXPECT_EQ(mygltest::CountLit(mygltest::Read(v), v, 0, 0, v.w, v.h), 0);
    GLint depth;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    // A depth of 1 shows that Draw pops the projection matrix it pushes, even when there is no
    // text to draw.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
