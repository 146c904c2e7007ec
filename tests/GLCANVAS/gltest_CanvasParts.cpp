#include <gtest/gtest.h>
#include <wx/image.h>

#include <GL/gl.h>

#include "CORE/clsPosition.h"
#include "GLCANVAS/clsGLButton.h"
#include "GLCANVAS/clsHittest.h"
#include "GLCANVAS/clsNavigator.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "GLCANVAS/CanvasTestUtil.h"
#include "support/GLRegistryFixture.h"

namespace {

using canvastest::ColourName;
using canvastest::Image;

class CanvasPartsGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        ClassProvider_cls::GetPCVBOCone()->Initialize();
        ClassProvider_cls::GetPCVBOCube()->Initialize();
    }
};

SceneObj_cls* NewBox(const char* name)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    SceneObj_cls* box = new Primitive_cls(scene, "Box", name);
    scene->InsertSceneObjNative(box, -1);
    return box;
}

// A square of half-size h at depth z in front of the default pose (eye at the origin looking
// down -Z), drawn under the next GL name, the way the scene draw names its objects.
void NamedSquare(Hittest_cls& hit, SceneObj_cls* object, float x, float y, float z, float h)
{
    glPushName((GLuint)hit.mVpCReferTable.size());
    glBegin(GL_QUADS);
    glVertex3f(x - h, y - h, z);
    glVertex3f(x + h, y - h, z);
    glVertex3f(x + h, y + h, z);
    glVertex3f(x - h, y + h, z);
    glEnd();
    glPopName();
    hit.SetReferTable(object);
}

}  // namespace

TEST_F(CanvasPartsGL, PickingTakesTheObjectDrawnLastUnderThePointer)
{
    SceneObj_cls* a = NewBox("A");
    SceneObj_cls* b = NewBox("B");
    Hittest_cls hit;
    PositionAndDirection_cls pose;

    struct Case {
        float ax, bx;  // centres of A (drawn first, near) and B (drawn second, far)
        double cx;     // pointer in the unit square
        SceneObj_cls* expected;
    } cases[] = {
        {0, 0, 0.5, b},         // overlapping: the later one wins, though it is farther
        {-1, 1, 0.5, nullptr},  // a gap between them: nothing
        {-1, 1, 0.3, a},        // only A under the pointer
    };
    for (const Case& c : cases) {
        hit.ClearReferTable();
        hit.HitTestBegin(pose, 45, c.cx, 0.5, true);
        NamedSquare(hit, a, c.ax, 0, -3, 0.5f);
        NamedSquare(hit, b, c.bx, 0, -6, 0.5f);
        EXPECT_EQ(hit.HitTestEnd(true), c.expected) << c.ax << " " << c.cx;
    }
    EXPECT_TRUE(hit.IsObjectInTable(a));
    hit.ClearReferTable();
    EXPECT_FALSE(hit.IsObjectInTable(a));
    EXPECT_EQ(hit.mSelectBuffer[0], 0xFFFFFFFFu);
}

TEST_F(CanvasPartsGL, PickingRefusesOverflowAndNamesOutsideTheTable)
{
    SceneObj_cls* a = NewBox("A");
    Hittest_cls hit;
    PositionAndDirection_cls pose;

    // 26 objects under the pointer: more than the buffer holds, so nothing is picked.
    hit.ClearReferTable();
    hit.HitTestBegin(pose, 45, 0.5, 0.5, true);
    for (int i = 0; i < 26; ++i) NamedSquare(hit, a, 0, 0, -3.0f - i * 0.1f, 0.5f);
    EXPECT_EQ(hit.HitTestEnd(true), nullptr);

    // A name that the table does not hold.
    hit.ClearReferTable();
    hit.HitTestBegin(pose, 45, 0.5, 0.5, true);
    glPushName(7);
    NamedSquare(hit, a, 0, 0, -3, 0.5f);
    glPopName();
    EXPECT_EQ(hit.HitTestEnd(true), a);  // the innermost name (0) is the object's
    hit.ClearReferTable();
    hit.HitTestBegin(pose, 45, 0.5, 0.5, true);
    glPushName(5);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, -3);
    glVertex3f(1, -1, -3);
    glVertex3f(1, 1, -3);
    glVertex3f(-1, 1, -3);
    glEnd();
    glPopName();
    EXPECT_EQ(hit.HitTestEnd(true), nullptr);

    // Without the select flag the render is the loupe picture: the square in the middle.
    hit.ClearReferTable();
    hit.HitTestBegin(pose, 45, 0.5, 0.5, false);
    glColor3f(1, 1, 0);
    NamedSquare(hit, a, 0, 0, -3, 0.01f);
    EXPECT_EQ(hit.HitTestEnd(false), nullptr);
    Image img = canvastest::ReadFBO(hit.mpCFBO);
    EXPECT_EQ(img.w, 128);
    EXPECT_EQ(ColourName(img.At(64, 64)), 'y');
    EXPECT_EQ(img.At(2, 2)[2], 51);  // "GLBG" around it
}

TEST_F(CanvasPartsGL, ButtonRectanglePressReleaseAndHover)
{
    GLButton_cls button(1, 0, 0);
    wxImage icon(20, 10);
    icon.SetRGB(wxRect(0, 0, 20, 10), 255, 255, 255);
    button.MakeTextureFromImage(icon, true);
    EXPECT_EQ(button.mWidth, 20u);
    EXPECT_EQ(button.mHeight, 10u);
    EXPECT_NE(button.mTexture, 0u);

    // Top-right corner of a 200 by 100 canvas: x in (180, 200), y in (0, 10), borders outside.
    EXPECT_FALSE(button.UpdateStatus(200, 100, 50, 50));
    const struct {
        int x, y;
        bool on;
    } points[] = {{190, 5, true}, {180, 5, false}, {181, 1, true}, {200, 5, false}, {190, 0, false}, {190, 10, false}};
    for (const auto& p : points) EXPECT_EQ(button.IsMouseOnButton(p.x, p.y), p.on) << p.x << "," << p.y;

    const struct {
        int corner, mx, my, x, y;
    } corners[] = {{0, 3, 4, 4, 5}, {2, 3, 4, 4, 100 - 4 - 10 + 1}, {3, 3, 4, 200 - 3 - 20 + 1, 100 - 4 - 10 + 1}, {9, 3, 4, 1, 91}};
    for (const auto& c : corners) {
        GLButton_cls b(c.corner, c.mx, c.my);
        b.MakeTextureFromImage(icon, false);
        b.SetCanvasSize(200, 100);
        EXPECT_TRUE(b.IsMouseOnButton(c.x, c.y)) << c.corner;
        EXPECT_FALSE(b.IsMouseOnButton(c.x - 1, c.y - 1)) << c.corner;
    }

    // Release on the button without a press there is no click; press then release outside
    // neither; press and release on it is one.
    EXPECT_FALSE(button.CheckButtonUp(190, 5));
    EXPECT_TRUE(button.CheckButtonDown(190, 5));
    EXPECT_FALSE(button.CheckButtonUp(10, 50));
    EXPECT_FALSE(button.mbPressed);
    EXPECT_TRUE(button.CheckButtonDown(190, 5));
    EXPECT_TRUE(button.CheckButtonUp(191, 6));

    // Hover: entering changes the look once; leaving while pressed drops both flags.
    EXPECT_TRUE(button.UpdateStatus(200, 100, 190, 5));
    EXPECT_FALSE(button.UpdateStatus(200, 100, 191, 5));
    button.CheckButtonDown(190, 5);
    EXPECT_TRUE(button.UpdateStatus(200, 100, 20, 50));
    EXPECT_FALSE(button.mbHover);
    EXPECT_FALSE(button.mbPressed);
    // A resized canvas keeps the button in its corner.
    EXPECT_FALSE(button.UpdateStatus(400, 100, 390, 5) == false);
    EXPECT_TRUE(button.IsMouseOnButton(390, 5));

    // Drawn in the top-right corner, on the hover colour while the pointer is over it.
    FBO_cls screen(200, 100, nullptr, "");
    ASSERT_TRUE(screen.MakeFBO(true, false));
    screen.Begin(true, false);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    screen.Push2DMatrix(200, 100);
    button.UpdateStatus(200, 100, 190, 5);
    button.DrawButton(false);
    screen.Pop2DMatrix();
    screen.End();
    Image img = canvastest::ReadFBO(&screen);
    EXPECT_EQ(ColourName(img.At(190, 95)), 'w');
    EXPECT_EQ(ColourName(img.At(170, 95)), 'k');
    EXPECT_EQ(ColourName(img.At(190, 85)), 'k');
}

TEST_F(CanvasPartsGL, OrientationIndicatorTurnsWithTheView)
{
    Navigator_cls navigator;
    PositionAndDirection_cls pose;  // looking down -Z with Y up
    navigator.MakeImage(pose);
    ASSERT_NE(navigator.mpCFBO, nullptr);
    Image img = canvastest::ReadFBO(navigator.mpCFBO);
    canvastest::Keep("navigator_indicator.png", img);
    // The axes start at the origin moved by -0.25 on each axis: X runs to the right, Y up.
    auto count = [&](char colour, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += ColourName(img.At(x, y)) == colour;
        return n;
    };
    EXPECT_GT(count('r', 110, 192, 50, 90), 20);
    EXPECT_EQ(count('r', 0, 60, 0, 192), 0);
    EXPECT_GT(count('g', 40, 90, 110, 192), 20);
    EXPECT_EQ(count('g', 0, 192, 0, 40), 0);
    EXPECT_EQ(img.At(2, 190)[3], 0);  // transparent around the axes

    // Looking down -X with Z up: X points away from the viewer, Z up.
    PositionAndDirection_cls side;
    side.mDirection = Direction_cls(-1, 0, 0, 0, 0, 1, 0, 1, 0);
    navigator.MakeImage(side);
    img = canvastest::ReadFBO(navigator.mpCFBO);
    EXPECT_GT(count('b', 40, 90, 110, 192), 20);  // Z up

    // Back to the first view, twice: the image follows the orientation, not the last image made.
    for (int k = 0; k < 2; ++k) {
        navigator.MakeImage(pose);
        img = canvastest::ReadFBO(navigator.mpCFBO);
        EXPECT_GT(count('r', 110, 192, 50, 90), 20) << k;
        EXPECT_EQ(count('b', 40, 90, 110, 192), 0) << k;
    }
}
