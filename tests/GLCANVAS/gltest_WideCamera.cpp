/*
 * Exercises the wide camera end to end on a live GL context. Each image test renders a fixed scene
 * of coloured boxes into every part target that the camera type asks for, turning the view per
 * part through the camera. It then gathers the parts into one square target and checks the colour
 * at chosen places. RenderWide is the shared route: the part count and vertical angle come from
 * the static tables, SetRenderPartParam sizes the part targets before GetPCFBO hands them out, and
 * GatherPart runs only after every part is drawn. The other tests inspect the part targets, the
 * fisheye display lists and the three-part viewport directly on the fixture's camera.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "CORE/clsPosition.h"
#include "GLCANVAS/clsWideCamera.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLPerspective.h"
#include "GLCANVAS/CanvasTestUtil.h"
#include "support/GLRegistryFixture.h"

namespace {

using canvastest::ColourName;
using canvastest::Image;

class WideCameraGL : public GLRegistryFixture {
protected:
    // The registry fixture must be set up first so that the class provider can hand out the
    // camera. The camera is not owned by the test, and whatever state it caches (part targets,
    // display lists) carries from one call to the next within a test.
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        mWide = ClassProvider_cls::GetPCWideCamera();
        ASSERT_NE(mWide, nullptr);
    }

    // Draws an axis-aligned cube in the current colour, centred at (x, y, z) and reaching half
    // units out on each axis. The push and pop leave the caller's model-view matrix as it was.
    static void Box(float x, float y, float z, float half, float r, float g, float b)
    {
        glColor3f(r, g, b);
        glPushMatrix();
        glTranslatef(x, y, z);
        glScalef(half, half, half);
        // Each row is one face given as four corners of the unit cube, so after glScalef the cube
        // spans the centre plus or minus half.
        static const float v[6][4][3] = {
            {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},     {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
            {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
            {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}};
        glBegin(GL_QUADS);
        for (const auto& face : v)
            for (const auto& p : face) glVertex3fv(p);
        glEnd();
        glPopMatrix();
    }

    // Coloured boxes on the six axes, seen from the origin looking down -Z: forward (-Z)
    // yellow, back (+Z) blue, right (+X) red, left (-X) cyan, up (+Y) green, down (-Y)
    // magenta; a small white box up and forward, a small grey one down and to the right.
    static void DrawAxesScene()
    {
        // Lighting and texturing are off so that every box shows its flat glColor, which is what
        // ColourName classifies. Depth testing makes the nearer box win wherever two overlap in a
        // part.
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        // The six large boxes sit 5 units out on each axis, so each part direction of a six-part
        // type looks straight at one of them.
        Box(0, 0, -5, 1.2f, 1, 1, 0);
        Box(0, 0, 5, 1.2f, 0, 0, 1);
        Box(5, 0, 0, 1.2f, 1, 0, 0);
        Box(-5, 0, 0, 1.2f, 0, 1, 1);
        Box(0, 5, 0, 1.2f, 0, 1, 0);
        Box(0, -5, 0, 1.2f, 1, 0, 1);
        // White has equal y and -z, so it sits 45 degrees above forward. Grey sits 45 degrees
        // below right. Both give the tests a known off-axis angle to place.
        Box(0, 3.5f, -3.5f, 0.5f, 1, 1, 1);
        Box(3.5f, -3.5f, 0, 0.5f, 0.5f, 0.5f, 0.5f);
    }

    // Renders every part of the type as the canvas does, then gathers them into a square target.
    Image RenderWide(int type, double angle, int partSize, int size)
    {
        // Both values are keyed by type. The second test file shows, for example, that type 6
        // gives 6 parts framed at 90 degrees whatever angle is passed.
        const int n = WideCamera_cls::GetFBONum(type);
        const double degree = WideCamera_cls::GetDegreeV(type, angle);
        // The part targets have to exist and have the requested size before GetPCFBO returns them,
        // so this runs before the loop.
        mWide->SetRenderPartParam(partSize, 16, n, false);
        for (int p = 0; p < n; ++p) {
            // With a null canvas target the camera's own part target p is returned. A missing part
            // is recorded as a failure and skipped, so the gather still runs and later probes
            // still report.
            FBO_cls* part = mWide->GetPCFBO(type, p, nullptr, false);
            EXPECT_NE(part, nullptr);
            if (!part) continue;
            EXPECT_TRUE(part->MakeFBO(true, false));
            part->Begin(true, false);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // Each part gets its own projection with the table's vertical angle. The far plane at
            // 100 holds every box, since none is farther than about 6.2 units from the origin.
            part->SetProjection();
            part->SetFrustum(degree, 0.1, 100, 0, 0);
            // Only the three-part type changes the viewport here; the viewport test below shows
            // other types keep the one set by Begin.
            mWide->ModifyViewportIfNeeded(type, p);
            PositionAndDirection_cls pose;
            // The default pose is turned toward part p's direction for this type with no extra
            // tilt (the last argument). SetModelView then loads that pose as the view for the
            // scene.
            mWide->ModifyCamera(&pose, p, type, 0);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            GLPerspective_cls::SetModelView(pose.mPosition, pose.mDirection);
            DrawAxesScene();
            part->End();
        }
        // The square target receives the gathered image. It is made after the loop because the
        // gather reads every part target that the loop filled.
        FBO_cls target(size, size, nullptr, "target");
        EXPECT_TRUE(target.MakeFBO(true, false));
        mWide->GatherPart(&target, type, angle);
        // This single check catches a GL error raised anywhere in the part renders or the gather.
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        return canvastest::ReadFBO(&target);
    }

    WideCamera_cls* mWide = nullptr;
};

// One probe: fx and fy are fractions of the image width and height, and colour is the letter that
// ColourName must give there.
struct Expect {
    double fx, fy;  // place in the square image, y up
    char colour;
};

// Uses EXPECT rather than ASSERT, so every probe is checked and each failure names its own
// coordinates.
void CheckPlaces(const Image& img, std::initializer_list<Expect> places)
{
    for (const Expect& e : places)
        EXPECT_EQ(ColourName(img.AtF(e.fx, e.fy)), e.colour) << "at " << e.fx << ", " << e.fy;
}

}  // namespace

TEST_F(WideCameraGL, EquirectangularPlacesEachDirectionAtItsLongitudeAndLatitude)
{
    // Longitude runs linearly across the width: forward (0) at 0.5, right (+90) at 0.75, left
    // (-90) at 0.25, and straight back (+-180) at both edges, hence blue at 0.005 and 0.995.
    // Latitude fills 0.25..0.75 of the height, so white at 45 degrees up lands at 0.5 + 45/180 x
    // 0.5 = 0.625, and grey at 45 degrees down and right lands at (0.75, 0.375). Rows 0.9 and 0.1
    // lie outside the band.
    Image img = RenderWide(6, 45, 256, 512);
    canvastest::Keep("wide_equirectangular.png", img);
    // The band spans the middle half of the height: longitude -180..180 across the width.
    CheckPlaces(img, {{0.5, 0.5, 'y'},
                      {0.75, 0.5, 'r'},
                      {0.25, 0.5, 'c'},
                      {0.005, 0.5, 'b'},
                      {0.995, 0.5, 'b'},
                      {0.5, 0.74, 'g'},
                      {0.1, 0.74, 'g'},
                      {0.5, 0.26, 'm'},
                      {0.9, 0.26, 'm'},
                      {0.5, 0.625, 'w'},
                      {0.75, 0.375, '?'},
                      {0.5, 0.9, 'k'},
                      {0.5, 0.1, 'k'}});
}

TEST_F(WideCameraGL, SphericalFisheyePutsTheWholeSphereInOneDisc)
{
    // The angle from forward maps linearly to the radius, with 180 degrees on the rim. Right (90
    // degrees) therefore lies 0.25 from the centre at x 0.75, white (45 degrees) lies 0.125 up at
    // y 0.625, and straight behind reaches the rim near 0.98 or 0.02. The corners lie outside the
    // disc.
    Image img = RenderWide(5, 45, 256, 512);
    canvastest::Keep("wide_spherical.png", img);
    // Centre forward, 90 degrees at half the radius, straight behind on the rim.
    CheckPlaces(img, {{0.5, 0.5, 'y'},
                      {0.75, 0.5, 'r'},
                      {0.25, 0.5, 'c'},
                      {0.5, 0.75, 'g'},
                      {0.5, 0.25, 'm'},
                      {0.5, 0.625, 'w'},
                      {0.98, 0.5, 'b'},
                      {0.5, 0.02, 'b'},
                      {0.03, 0.03, 'k'},
                      {0.97, 0.97, 'k'}});
}

TEST_F(WideCameraGL, DualFisheyeShowsFrontAndBackSideBySide)
{
    // Each disc has radius 0.25 of the image, centred at x 0.25 for the front and 0.75 for the
    // back. White, 45 of the 90 degrees from the front axis, is therefore at 0.5 + 0.125 = 0.625
    // in y, checked at 0.63.
    Image img = RenderWide(4, 45, 256, 512);
    canvastest::Keep("wide_dual.png", img);
    // Front hemisphere left, back hemisphere right; above and below the discs the mask colour.
    CheckPlaces(img, {{0.25, 0.5, 'y'}, {0.75, 0.5, 'b'}, {0.25, 0.63, 'w'}, {0.5, 0.9, 'k'}, {0.5, 0.1, 'k'}});
}

TEST_F(WideCameraGL, FourAndThreePartFisheyeCentreOnTheViewDirection)
{
    // The four-part and three-part fisheyes must place the scene identically. At 180 degrees the
    // rim is 90 degrees off axis, so 45 degrees up lands at half the radius: 0.5 + 0.25 = 0.75.
    for (int type : {2, 3}) {
        Image img = RenderWide(type, 180, 256, 512);
        canvastest::Keep(type == 2 ? "wide_fisheye4.png" : "wide_fisheye3.png", img);
        // 180 degrees: 45 degrees up lands half way to the rim; outside the disc the mask.
        CheckPlaces(img, {{0.5, 0.5, 'y'}, {0.5, 0.75, 'w'}, {0.02, 0.98, 'k'}, {0.98, 0.02, 'k'}});
    }
}

TEST_F(WideCameraGL, FisheyeListsAreRebuiltOnlyForANewAngle)
{
    // Small sizes are used because only the display lists are inspected. The first render builds
    // the four-part lists, so the first id is nonzero.
    RenderWide(2, 180, 64, 64);
    const GLuint first = mWide->miListsFisheye4[0];
    EXPECT_NE(first, 0u);
    // Rendering again at the same angle must reuse the same list id.
    RenderWide(2, 180, 64, 64);
    EXPECT_EQ(mWide->miListsFisheye4[0], first);
    EXPECT_DOUBLE_EQ(mWide->mdFisheyeListDegree, 180);
    // A new angle on the three-part type moves the recorded degree to 190, so one stored degree
    // serves both fisheye list sets, and the three-part lists are then valid GL lists.
    RenderWide(3, 190, 64, 64);
    EXPECT_DOUBLE_EQ(mWide->mdFisheyeListDegree, 190);
    EXPECT_TRUE(glIsList(mWide->miListsFisheye3[0]));
}

TEST_F(WideCameraGL, PartTargetsAndThreePartViewport)
{
    // A count of 4 creates parts 0..3 only, so index 4 stays null. Each part's name carries its
    // index.
    mWide->SetRenderPartParam(1024, 16, 4, false);
    FBO_cls* zero = mWide->mpCFBOParts[0];
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(mWide->mpCFBOParts[4], nullptr);
    EXPECT_EQ(zero->mstrName, "WideCamera.mpCFBOParts[0]");
    // Growing to six parts keeps the existing part object 0, resizes it to 512 and adds parts 4
    // and 5 with their own names.
    mWide->SetRenderPartParam(512, 16, 6, false);
    EXPECT_EQ(mWide->mpCFBOParts[0], zero);
    ASSERT_NE(mWide->mpCFBOParts[5], nullptr);
    EXPECT_EQ(mWide->mpCFBOParts[5]->mstrName, "WideCamera.mpCFBOParts[5]");
    EXPECT_EQ(zero->mWidthFBO, 512);
    // Shrinking the count to 1 resizes only part 0 to 256. Part 1 keeps 512, so only the first
    // count parts are touched and none are freed. miPartSize records the last size given.
    mWide->SetRenderPartParam(256, 8, 1, false);
    EXPECT_EQ(mWide->mpCFBOParts[0]->mWidthFBO, 256);
    EXPECT_EQ(mWide->mpCFBOParts[1]->mWidthFBO, 512);
    EXPECT_EQ(mWide->miPartSize, 256);

    FBO_cls canvasTarget(64, 64, nullptr, "");
    // A type-0 request returns the canvas target even for part 3, while type 9 with the same
    // canvas target returns the camera's own part 0.
    EXPECT_EQ(mWide->GetPCFBO(0, 3, &canvasTarget, false), &canvasTarget);
    EXPECT_EQ(mWide->GetPCFBO(9, 0, &canvasTarget, false), mWide->mpCFBOParts[0]);

    // For the three-part type the expected values follow offset = size / 3 in integers and side =
    // 4 x offset. For example, 512 gives offset 170 and side 680, and 1536 gives 512 and 2048.
    // Part 0 shifts down, part 1 shifts left and down, and part 2 shifts left.
    const struct {
        int size, part, x, y, side;
    } cases[] = {{512, 0, 0, -170, 680}, {1536, 0, 0, -512, 2048}, {512, 1, -170, -170, 680}, {512, 2, -170, 0, 680}};
    for (const auto& c : cases) {
        mWide->miPartSize = c.size;
        // The viewport is set to a recognisable value before each call, so an unchanged component
        // would show.
        glViewport(1, 2, 3, 4);
        mWide->ModifyViewportIfNeeded(3, c.part);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[0], c.x);
        EXPECT_EQ(vp[1], c.y);
        EXPECT_EQ(vp[2], c.side);
        EXPECT_EQ(vp[3], c.side);
        glViewport(1, 2, 3, 4);
        // The four-part type must leave the viewport alone, so x stays at the 1 set just before.
        mWide->ModifyViewportIfNeeded(2, c.part);
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[0], 1);
    }
}

TEST_F(WideCameraGL, OnePartTypesClearTheTargetAndDrawNothing)
{
    // The target is filled red first. After a one-part type's gather, the centre texel has red 0
    // and alpha 0, which shows that the target was cleared to transparent black and nothing was
    // drawn into it.
    FBO_cls target(32, 32, nullptr, "");
    ASSERT_TRUE(target.MakeFBO(true, false));
    target.Begin(true, false);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    target.End();
    mWide->GatherPart(&target, 0, 45);
    Image img = canvastest::ReadFBO(&target);
    EXPECT_EQ(img.At(16, 16)[0], 0);
    EXPECT_EQ(img.At(16, 16)[3], 0);
}
