// The outliner as a person uses it: real clicks, drags, keys and wheel on the drawn list of a
// real scene, checked against the scene and the undo history; screenshots under the temporary
// folder (hv_widget_shots/).
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>

#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "MainFrameFixture.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "clsFrameMain.h"
#include "clsMain.h"

#include <sstream>

namespace {

class OutlinerTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        // Group with two children, then three top-level objects, and a light.
        for (const char* n : {"Group", "Kid1", "Kid2", "Alpha", "Beta", "Gamma"}) mpScene->AppendPrimitiveCommand(1, n);
        mpScene->AppendLightCommand(1, "Lamp");
        for (const char* kid : {"Kid1", "Kid2"}) {
            mpScene->Select(kid, false, true, false);
            mpScene->SetToChildCommand("Group");
        }
        // A main frame whose layout is one outliner, so that notifications reach it as in
        // the program.
        OpenFrame(L"SplittableWindow::Panel\nwxPanelEX::OUTLINER\nSplittableWindow::Close\n", 560, 480);
        mpPanel = static_cast<Outliner_cls*>(mpFrame->mpCSplittableWindow->GetPCPanel());
        ASSERT_EQ(mpPanel->GetName(), "OUTLINER");
        mpList = mpPanel->mpCOutlinerMain;
        wtest::Pump(150);
        mLh = mpList->GetLineHeight();
    }
    wxString Rows()
    {
        mpList->Refresh();
        mpList->Update();
        wtest::Pump(40);
        wxArrayString rows = mpList->mAstrItemName;
        rows.RemoveAt(rows.size() - 1);  // "End"
        return wxJoin(rows, ',');
    }
    wxString Top()
    {
        wxArrayString names;
        mpScene->GetDirectChildrensName(names);
        return wxJoin(names, ',');
    }
    // A point on the name of a row.
    wxPoint Name(int row) { return wxPoint(62 + 24 * mpList->mVDepth.at((size_t)row), row * mLh + mLh / 2); }
    wxString Active() { return mpScene->GetPCActive() ? mpScene->GetPCActive()->GetStrName() : wxString("-"); }
    void Drag(wxPoint from, wxPoint to, int modifiers = 0)
    {
        wtest::Pump(450);  // two presses at one place in quick succession make a double-click
        mMouse.MoveTo(mpList, from);
        if (modifiers) mMouse.mSim.KeyDown(WXK_CONTROL, wxMOD_NONE), wtest::Pump(30);
        mMouse.Down();
        const wxPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2 + 1);
        mMouse.MoveTo(mpList, mid);
        mMouse.MoveTo(mpList, to);
        mMouse.Up();
        if (modifiers) mMouse.mSim.KeyUp(WXK_CONTROL, wxMOD_NONE), wtest::Pump(30);
        wtest::Pump(60);
    }

    Outliner_cls* mpPanel = nullptr;
    OutlinerMain_cls* mpList = nullptr;
    int mLh = 16;
};

TEST_F(OutlinerTest, RowsFollowTheTreeWithOneEyeAndASecondForLights)
{
    EXPECT_EQ(Rows(), "Group,Kid1,Kid2,Alpha,Beta,Gamma,Lamp");
    EXPECT_EQ(mpList->mVDepth, (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(mpList->mVRectEye[i].IsEmpty()) << i;
        EXPECT_EQ(mpList->mVRectLight[i].IsEmpty(), i != 6) << i;
        EXPECT_EQ(mpList->mVRectCollapse[i].IsEmpty(), i != 0) << i;
    }
    mpScene->Select("Beta", false, true, false);
    mpScene->Select("Kid1", true, true, false);
    Rows();
    wtest::SaveShot(mpFrame, "outliner_rows");

    // The collapse icon hides the children; the name stays collapsed over a rename; deleting
    // the object forgets it.
    mMouse.Click(mpList, mpList->mVRectCollapse[0].GetPosition() + wxPoint(2, 2));
    EXPECT_EQ(Rows(), "Group,Alpha,Beta,Gamma,Lamp");
    mpScene->RenameCommand("Group", "Bunch");
    EXPECT_EQ(Rows(), "Bunch,Alpha,Beta,Gamma,Lamp");
    mpScene->Select("Bunch", false, true, false);
    mpScene->DeleteItemsCommand();
    EXPECT_TRUE(mpList->mAstrCollapsed.empty());
}

TEST_F(OutlinerTest, PressesSelectToggleTheEyeAndClearBelowTheRows)
{
    Rows();
    mMouse.Click(mpList, Name(4));
    EXPECT_EQ(Active(), "Beta");
    // Right of Alpha's name, short of its eye: the row's empty part selects nothing.
    const int rightOfName = mpList->mVLabelEnd[3] + 12;
    ASSERT_LT(rightOfName, mpList->mVRectEye[3].GetLeft());
    mMouse.Click(mpList, wxPoint(rightOfName, Name(3).y));
    EXPECT_EQ(Active(), "Beta");
    EXPECT_FALSE(mpScene->IsSelected(mpScene->GetPCFromName("Alpha")));
    // The eye toggles visibility as one undoable step and leaves the selection alone.
    SceneObj_cls* alpha = mpScene->GetPCFromName("Alpha");
    mMouse.Click(mpList, mpList->mVRectEye[3].GetPosition() + wxPoint(2, 2));
    EXPECT_FALSE(alpha->GetPCItem("Visible=")->GetBodyBOOL());
    EXPECT_EQ(Active(), "Beta");
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_TRUE(alpha->GetPCItem("Visible=")->GetBodyBOOL());
    // The light's own eye switches it off.
    mMouse.Click(mpList, mpList->mVRectLight[6].GetPosition() + wxPoint(2, 2));
    EXPECT_FALSE(mpScene->GetPCFromName("Lamp")->GetPCItem("Valid=")->GetBodyBOOL());
    // Below the last row: nothing active, nothing selected.
    mMouse.Click(mpList, wxPoint(80, 7 * mLh + mLh * 2));
    EXPECT_EQ(Active(), "-");
    EXPECT_TRUE(mpScene->mVpCSelected.empty());

    // A press 15 pixels from the right edge grabs the scroll bar, one further left does not.
    const int w = mpList->GetClientSize().x;
    mMouse.Click(mpList, wxPoint(w - 15, Name(4).y));
    EXPECT_EQ(Active(), "-");
    mMouse.Click(mpList, wxPoint(w - 16, Name(4).y));
    EXPECT_FALSE(mpList->mbBarGrabbed);
}

TEST_F(OutlinerTest, CtrlPressesSelectARangeFromTheAnchor)
{
    Rows();
    mMouse.Click(mpList, Name(3));  // Alpha
    mMouse.mSim.KeyDown(WXK_CONTROL);
    wtest::Pump(30);
    mMouse.Click(mpList, Name(6));  // Lamp
    mMouse.mSim.KeyUp(WXK_CONTROL);
    wtest::Pump(30);
    EXPECT_EQ(Active(), "Lamp");
    EXPECT_EQ(mpScene->mVpCSelected.size(), 1u);

    mMouse.Click(mpList, Name(3));
    mMouse.mSim.KeyDown(WXK_CONTROL);
    mMouse.mSim.KeyDown(WXK_SHIFT);
    wtest::Pump(30);
    mMouse.Click(mpList, Name(6));
    mMouse.mSim.KeyUp(WXK_SHIFT);
    mMouse.mSim.KeyUp(WXK_CONTROL);
    wtest::Pump(30);
    EXPECT_EQ(mpScene->mVpCSelected.size(), 4u);
}

TEST_F(OutlinerTest, DraggingMovesOrReparentsOnlyBeyondSevenPixels)
{
    Rows();
    // Seven pixels: nothing.
    Drag(Name(5), Name(5) + wxPoint(0, -7));
    EXPECT_EQ(Top(), "Group,Alpha,Beta,Gamma,Lamp");
    EXPECT_EQ(Active(), "Gamma");
    // Onto Alpha's row: before Alpha, one undo step.
    Drag(Name(5), Name(3));
    EXPECT_EQ(Top(), "Group,Gamma,Alpha,Beta,Lamp");
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(Top(), "Group,Alpha,Beta,Gamma,Lamp");
    // Onto the "End" row: to the end of the top level.
    Rows();
    Drag(Name(3), wxPoint(62, 7 * mLh + mLh / 2));
    EXPECT_EQ(Top(), "Group,Beta,Gamma,Lamp,Alpha");
    // With Ctrl: a child of the row's object, with the arrow drawn while dragging.
    Rows();
    Drag(Name(6), Name(4), 1);
    EXPECT_EQ(Top(), "Group,Beta,Gamma,Lamp");
    EXPECT_EQ(mpScene->GetPCFromName("Alpha")->GetStrParentName(), "Gamma");
}

TEST_F(OutlinerTest, RenameInPlaceWithF2AndCommitByPressingTheList)
{
    Rows();
    mMouse.Click(mpList, Name(4));
    mMouse.KeyDown(WXK_F2);
    mMouse.KeyUp(WXK_F2);
    ASSERT_TRUE(mpList->mbRenameOpen);
    ASSERT_NE(mpList->mpCTextCtrl, nullptr);
    mpList->mpCTextCtrl->SetValue("");
    mMouse.Text("Delta");
    wtest::SaveShot(mpFrame, "outliner_rename");
    // A press in the list commits the name and does nothing else.
    mMouse.Click(mpList, Name(0));
    wtest::Pump(80);
    EXPECT_EQ(Active(), "Delta");
    EXPECT_FALSE(mpList->mbRenameOpen);
    EXPECT_EQ(Rows(), "Group,Kid1,Kid2,Alpha,Delta,Gamma,Lamp");
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(Rows(), "Group,Kid1,Kid2,Alpha,Beta,Gamma,Lamp");
    // A double-click on a name opens the box as well; Escape leaves the name.
    mMouse.DoubleClick(mpList, Name(3));
    EXPECT_TRUE(mpList->mbRenameOpen);
    mMouse.KeyDown(WXK_ESCAPE);
    mMouse.KeyUp(WXK_ESCAPE);
    wtest::Pump(80);
    EXPECT_FALSE(mpList->mbRenameOpen);
    EXPECT_EQ(Active(), "Alpha");
}

TEST_F(OutlinerTest, ZoomStaysWithinTheSevenFontSizesAndTheMenusAct)
{
    for (int i = 0; i < 8; ++i) mpPanel->Zoom(1);
    EXPECT_EQ(mpPanel->GetFontSize(), 6);
    for (int i = 0; i < 8; ++i) mpPanel->Zoom(-1);
    EXPECT_EQ(mpPanel->GetFontSize(), 0);
    // The setting lives with the panel only: no layout line carries it.
    wxString out;
    mpPanel->wxPanelEX::Serialize(out);
    EXPECT_EQ(out, "wxPanelEX::OUTLINER\n");

    mpScene->Select("Alpha", false, true, false);
    WidgetCommon_cls::SendMenuEvent(mpPanel, ID_MENU_OBJECT_DESELECT);
    wtest::Pump(40);
    EXPECT_EQ(Active(), "-");
    const bool shown = mpPanel->mpCPanelBar->mbItemShown;
    WidgetCommon_cls::SendMenuEvent(mpPanel, ID_MENU_SHOW_PANEL_MANAGE);
    wtest::Pump(40);
    EXPECT_NE(mpPanel->mpCPanelBar->mbItemShown, shown);
}

}  // namespace
