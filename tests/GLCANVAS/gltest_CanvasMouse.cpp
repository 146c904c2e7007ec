#include <gtest/gtest.h>

#include <cmath>

#include "GLCANVAS/ViewTestFrame.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsGLNumericalPanel.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"

namespace {

using canvastest::Image;

// A view without its numeric panel, so that the canvas has room for the pointer.
class CanvasMouse : public canvastest::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        mpView->mCNumPanelShown.SetBodyFromData(0);
        mpView->HideAndShowNumPanel();
        mpFrame->Layout();
        wtest::Pump(100);
        ASSERT_TRUE(Render());
    }
    void TearDown() override
    {
        for (int key : {WXK_SHIFT, WXK_CONTROL, WXK_ALT}) mMouse.mSim.KeyUp(key);
        ViewFixture::TearDown();
    }
    wxPoint Centre()
    {
        const wxSize s = mpCanvas->GetClientSize();
        return wxPoint(s.x / 2, s.y / 2);
    }
    // A drag with the button and the held modifier keys, in steps of a few pixels.
    void Drag(wxPoint from, wxPoint to, int button = wxMOUSE_BTN_LEFT, std::initializer_list<int> keys = {})
    {
        mMouse.MoveTo(mpCanvas, from);
        for (int k : keys) mMouse.KeyDown(k);
        mMouse.Down(40, button);
        for (int i = 1; i <= 6; ++i) mMouse.MoveTo(mpCanvas, from + (to - from) * i / 6, 30);
        mMouse.Up(60, button);
        for (int k : keys) mMouse.KeyUp(k);
        wtest::Pump(60);
    }
    void Click(wxPoint at, int button, std::initializer_list<int> keys = {})
    {
        mMouse.MoveTo(mpCanvas, at);
        for (int k : keys) mMouse.KeyDown(k);
        mMouse.Down(40, button);
        mMouse.Up(40, button);
        for (int k : keys) mMouse.KeyUp(k);
        wtest::Pump(150);
    }
    std::vector<float> Item(ConfItem_cls& item) { return item.GetBodyFLOATARRAY(); }
    double PivotDistance()
    {
        std::vector<float> p = Item(mpView->mCViewPos), q = Item(mpView->mCPivotPos);
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
    }
    std::vector<double> Group(SceneObj_cls* object, const char* name)
    {
        return object->GetPCParamGroup(name, "")->GetVInterpolatedValue(0.0, true, nullptr, false);
    }
    void SaveShot(const char* name) { wtest::SaveShot(mpCanvas, name); }

    wtest::Mouse mMouse;
};

}  // namespace

TEST_F(CanvasMouse, LeftDragOrbitsAroundThePivotAndTheSettingsFollow)
{
    AddBox("Box", 0, 0, 0, 1.5);
    ASSERT_TRUE(Render());
    Drag(Centre(), Centre() + wxPoint(70, -40));
    ASSERT_TRUE(Render());
    SaveShot("canvas_orbit");
    const std::vector<float> pos = Item(mpView->mCViewPos);
    EXPECT_GT(std::fabs(pos[0]) + std::fabs(pos[1]), 1.0) << "the view turned";
    EXPECT_NEAR(PivotDistance(), 10.0, 1e-3) << "at the same distance";
    // The frame written back stays orthonormal and looks at the pivot.
    const std::vector<float> t = Item(mpView->mCDirTgt);
    EXPECT_NEAR(t[0] * t[0] + t[1] * t[1] + t[2] * t[2], 1.0, 1e-4);
    EXPECT_NEAR(t[0] * pos[0] + t[1] * pos[1] + t[2] * pos[2], -10.0, 1e-2);
    EXPECT_FALSE(mpCanvas->mbInertia);
}

TEST_F(CanvasMouse, ZoomByMiddleDragAndByWheelSteps)
{
    // The distance is scaled by 1 + dY: dragging down brings the view closer.
    Drag(Centre(), Centre() + wxPoint(0, 50), wxMOUSE_BTN_MIDDLE);
    const double dragged = PivotDistance();
    EXPECT_LT(dragged, 9.5);

    // Wheel steps over the canvas: +1 multiplies the distance by 0.8, -1 by 1.2.
    mMouse.MoveTo(mpCanvas, Centre());
    auto wheel = [&](int rotation) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(mpCanvas);
        event.m_x = Centre().x;
        event.m_y = Centre().y;
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        mpCanvas->GetEventHandler()->ProcessEvent(event);
        wtest::Pump(40);
    };
    wheel(120);
    EXPECT_NEAR(PivotDistance(), dragged * 0.8, 1e-3);
    wheel(-120);
    EXPECT_NEAR(PivotDistance(), dragged * 0.8 * 1.2, 1e-3);
    // Looking through a camera the wheel changes nothing.
    mpView->mCLockToCamer.SetBodyFromData(1);
    const double before = PivotDistance();
    wheel(120);
    EXPECT_NEAR(PivotDistance(), before, 1e-6);
}

TEST_F(CanvasMouse, PanMovesViewAndPivotTogether)
{
    const std::vector<float> pivot0 = Item(mpView->mCPivotPos);
    Drag(Centre(), Centre() + wxPoint(60, 0), wxMOUSE_BTN_LEFT, {WXK_SHIFT, WXK_CONTROL});
    const std::vector<float> pivot1 = Item(mpView->mCPivotPos), pos = Item(mpView->mCViewPos);
    EXPECT_GT(std::fabs(pivot1[0] - pivot0[0]), 0.1) << "the pivot slid";
    EXPECT_NEAR(pos[0], pivot1[0], 1e-3);
    EXPECT_NEAR(PivotDistance(), 10.0, 1e-3);
}

TEST_F(CanvasMouse, InertialOrbitKeepsTurningUntilAClick)
{
    Drag(Centre(), Centre() + wxPoint(40, 0), wxMOUSE_BTN_LEFT, {WXK_CONTROL});
    ASSERT_TRUE(mpCanvas->mbInertia);
    const std::vector<float> before = Item(mpView->mCViewPos);
    mpView->UpdatePanels("IDLE");
    mpView->UpdatePanels("IDLE");
    const std::vector<float> after = Item(mpView->mCViewPos);
    EXPECT_GT(std::fabs(after[0] - before[0]) + std::fabs(after[2] - before[2]), 1e-3) << "idle events turn it on";
    // Any click stops it.
    Click(Centre(), wxMOUSE_BTN_LEFT);
    EXPECT_FALSE(mpCanvas->mbInertia);
    const std::vector<float> stopped = Item(mpView->mCViewPos);
    mpView->UpdatePanels("IDLE");
    EXPECT_EQ(Item(mpView->mCViewPos), stopped);
}

TEST_F(CanvasMouse, PickingSelectsTheLastDrawnObjectAndAddsWithAlt)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    MeshObj_cls* nearBox = AddBox("Near", 0, 0, 2, 1.0);
    MeshObj_cls* farBox = AddBox("Far", 0, 0, -2, 1.0);
    AddBox("Side", 3, 0, 0, 0.8);
    scene->Select("", false, false, false);
    ASSERT_TRUE(Render());
    // Shift and right over both boxes: drawn far to near, the near one comes last and wins.
    Click(Centre(), wxMOUSE_BTN_RIGHT, {WXK_SHIFT});
    ASSERT_TRUE(Render());
    EXPECT_EQ(scene->GetPCActive(), nearBox);
    SaveShot("canvas_pick_highlight");
    // An X-ray object is drawn after all others: it wins wherever it lies.
    farBox->mCXRay.SetBodyFromData(1);
    Click(Centre(), wxMOUSE_BTN_RIGHT, {WXK_SHIFT});
    ASSERT_TRUE(Render());
    EXPECT_EQ(scene->GetPCActive(), farBox);
    EXPECT_EQ(scene->mVpCSelected.size(), 1u);
    // With Alt held the pick is added to the selection.
    const wxSize s = mpCanvas->GetClientSize();
    const int sideX = s.x / 2 + (int)(s.y * 3.0 / (2 * 10 * std::tan(45 * M_PI / 360)));
    Click(wxPoint(sideX, s.y / 2), wxMOUSE_BTN_RIGHT, {WXK_SHIFT, WXK_ALT});
    ASSERT_TRUE(Render());
    EXPECT_EQ(scene->GetPCActive()->GetStrName(), "Side");
    EXPECT_EQ(scene->mVpCSelected.size(), 2u);
    // A click on empty space keeps the selection.
    Click(wxPoint(8, 8), wxMOUSE_BTN_RIGHT, {WXK_SHIFT});
    ASSERT_TRUE(Render());
    EXPECT_EQ(scene->GetPCActive()->GetStrName(), "Side");
    EXPECT_EQ(scene->mVpCSelected.size(), 2u);
}

TEST_F(CanvasMouse, TypedMoveAndScaleAreOneUndoStepEach)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    MeshObj_cls* box = AddBox("Box", 1, 2, 3, 0.5);
    box->GetPCParamGroup("Scale", "")->SetInitValue(1, 2, 3, 0);
    scene->Select("Box", false, false, false);
    Click(wxPoint(8, 8), wxMOUSE_BTN_LEFT);  // the canvas takes the keyboard focus
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    undo->Clear();
    auto type = [&](std::initializer_list<int> keys) {
        for (int k : keys) {
            mMouse.KeyDown(k);
            mMouse.KeyUp(k);
        }
        wtest::Pump(60);
    };
    auto command = [&](int id) {
        wxCommandEvent menu(wxEVT_MENU, id);
        mpView->GetEventHandler()->ProcessEvent(menu);
    };

    command(6114);  // Translate: typed input starts with "G"
    EXPECT_EQ(mpCanvas->mstrInput, L"G");
    type({'Z', '2', '.', '5'});
    EXPECT_EQ(mpCanvas->mstrInput, L"GZ2.5");
    type({WXK_RETURN});
    EXPECT_TRUE(mpCanvas->mstrInput.empty());
    EXPECT_EQ(Group(box, "Position"), (std::vector<double>{1, 2, 5.5}));
    ASSERT_FALSE(undo->mVstrDo.empty());
    EXPECT_TRUE(undo->mVstrDo.front().Contains("ItemDrag")) << undo->mVstrDo.front();
    undo->Undo();
    EXPECT_EQ(Group(box, "Position"), (std::vector<double>{1, 2, 3}));

    box->GetPCParamGroup("Scale", "")->SetInitValue(1, 2, 3, 0);
    command(6116);  // Scale
    type({'2', WXK_RETURN});
    EXPECT_EQ(Group(box, "Scale"), (std::vector<double>{2, 4, 6}));
    EXPECT_TRUE(undo->mVstrDo.back().Contains("ItemScale") || undo->mVstrDo.front().Contains("ItemScale"));
    undo->Undo();
    command(6116);
    type({'Y', '3', WXK_RETURN});
    EXPECT_EQ(Group(box, "Scale"), (std::vector<double>{1, 6, 3}));

    // A number that cannot be read, or a scale of 0, changes nothing.
    command(6116);
    type({'-', WXK_RETURN});
    command(6116);
    type({'0', WXK_RETURN});
    EXPECT_EQ(Group(box, "Scale"), (std::vector<double>{1, 6, 3}));

    // The axis letter is replaced, and a letter after a digit cancels.
    command(6114);
    type({'X', 'Y'});
    EXPECT_EQ(mpCanvas->mstrInput, L"GY");
    type({'1', 'X'});
    EXPECT_TRUE(mpCanvas->mstrInput.empty());
    EXPECT_EQ(mpCanvas->miInputMode, 0);
}

TEST_F(CanvasMouse, RotateAnglesSnapAndCountFullTurns)
{
    auto angle = [&](double degrees, int turns, bool snap) {
        mpCanvas->mbAngleSnapped = false;
        mpCanvas->mdGuideAngleStart = 0;
        mpCanvas->mdGuideAngle = degrees * 3.14159 / 180;
        mpCanvas->miGuideTurns = turns;
        return mpCanvas->GetGuideAngleDeg(snap);
    };
    EXPECT_NEAR(angle(37, 0, true), 30, 1e-9);
    EXPECT_NEAR(angle(38, 0, true), 45, 1e-9);
    EXPECT_NEAR(angle(-20, 0, true), 0, 1e-9);
    EXPECT_NEAR(angle(-25, 0, true), -15, 1e-9);
    EXPECT_NEAR(angle(37, 0, false), 37, 1e-9);
    // Once around counter-clockwise: the angle wrapped through -x once (turns -1 by the rule).
    EXPECT_NEAR(angle(0, -1, false), 360, 1e-9);
}

TEST_F(CanvasMouse, ItemDragsMoveAlongTheChosenAxisAndRotateOnlyWhenMeasured)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    MeshObj_cls* box = AddBox("Box", 0, 0, 0, 1.0);
    box->GetPCParamGroup("RotationEuler", "")->SetInitValue(0, 0, 30, 0);
    scene->Select("Box", false, false, false);
    ASSERT_TRUE(Render());
    // Move with only X allowed, in local coordinates of a box turned 30 degrees about z: the
    // move follows the box's own x axis.
    mpView->mbSnapX = true;
    Drag(Centre(), Centre() + wxPoint(60, 30), wxMOUSE_BTN_LEFT, {WXK_SHIFT});
    std::vector<double> p = Group(box, "Position");
    EXPECT_GT(p[0], 0.1);
    EXPECT_NEAR(p[1] / p[0], std::tan(30 * M_PI / 180), 1e-3);
    EXPECT_NEAR(p[2], 0, 1e-9);
    mpView->mbSnapX = false;
    SaveShot("canvas_navigator_move");

    // Rotate mode: a drag around the box turns it about z.
    box->GetPCParamGroup("Position", "")->SetInitValue(0, 0, 0, 0);
    mpView->miNaviMode = 1;
    ASSERT_TRUE(Render());
    SaveShot("canvas_navigator_rotate");
    Drag(Centre() + wxPoint(60, 0), Centre() + wxPoint(0, -60), wxMOUSE_BTN_LEFT, {WXK_SHIFT});
    const double turned = Group(box, "RotationEuler")[2];
    EXPECT_GT(std::fabs(turned - 30), 20) << "turned by about 90 degrees";
    // With the navigator hidden the guide is not measured: the drag commits no rotation.
    mpView->mCDiaplayNavigator.SetBodyFromData(0);
    ASSERT_TRUE(Render());
    Drag(Centre() + wxPoint(60, 0), Centre() + wxPoint(0, -60), wxMOUSE_BTN_LEFT, {WXK_SHIFT});
    EXPECT_NEAR(Group(box, "RotationEuler")[2], turned, 1e-9);
}

TEST_F(CanvasMouse, GridNavigatorIndicatorAndLoupeOnScreen)
{
    // Seen from above in an orthographic box of half size 11, all 21 lines of the grid show.
    mpView->mCWideCameraType.SetBodyFromData(1);
    mpView->mCViewAngleL.SetBodyFromData(63.0);
    mpView->mCDiaplayNavigator.SetBodyFromData(1);
    mpView->mCLoupe.SetBodyFromData(1);
    ASSERT_TRUE(Render());
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_grid_top.png", img);
    int lines = 0;
    for (int x = 1; x < img.w; ++x) {
        const bool on = img.At(x, img.h / 2 + 7)[0] > 60, before = img.At(x - 1, img.h / 2 + 7)[0] > 60;
        lines += on && !before;
    }
    EXPECT_EQ(lines, 21);

    mMouse.MoveTo(mpCanvas, Centre() + wxPoint(40, 20));
    ASSERT_TRUE(Render());
    wxImage shot = Shot();
    SaveShot("canvas_loupe_and_indicator");
    const int h = shot.GetHeight();
    // The loupe: 128 pixels square from (64, 4) above the bottom edge, the view's background
    // with the grid magnified; left of it, from (16, 16), the 48-pixel indicator.
    int loupeBlue = 0;
    for (int y = h - 4 - 128; y < h - 4; ++y)
        for (int x = 64; x < 64 + 128; ++x) loupeBlue += shot.GetBlue(x, y) == 51;
    EXPECT_GT(loupeBlue, 128 * 128 / 2);
    int indicator = 0;
    for (int y = h - 16 - 48; y < h - 16; ++y)
        for (int x = 16; x < 64; ++x) indicator += shot.GetRed(x, y) > 150 && shot.GetGreen(x, y) < 80;
    EXPECT_GT(indicator, 10) << "the red x axis of the indicator";
}

TEST_F(CanvasMouse, AfterAModalDialogTheFirstMotionDoesNotDrag)
{
    const std::vector<float> before = Item(mpView->mCViewPos);
    mMouse.MoveTo(mpCanvas, Centre());
    mMouse.Down();
    wxFileDialogEX::msbLockDragging = true;  // what the file dialog leaves when it closes
    mMouse.MoveTo(mpCanvas, Centre() + wxPoint(50, 0));
    EXPECT_EQ(Item(mpView->mCViewPos), before);
    EXPECT_FALSE(wxFileDialogEX::msbLockDragging) << "cleared by that event";
    mMouse.MoveTo(mpCanvas, Centre() + wxPoint(80, 0));
    mMouse.Up();
    EXPECT_NE(Item(mpView->mCViewPos), before) << "the next one drags again";
}
