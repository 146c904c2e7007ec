// The wheel over the panels of the program's own layout (the 3D view above the timeline, the
// outliner above the property window), turned with the real pointer: a panel whose content is
// taller than its window shows a scroll bar and scrolls; the strips and the 3D view keep their
// wheel zoom. Screenshots under the temporary folder (hv_widget_shots/).
#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include <cstdio>

#include "GLCANVAS/clsGLNumericalPanel.h"
#include "GLCANVAS/clsView3D.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineAA.h"
#include "TIMELINE/clsTimelineParam.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "PropertyFixture.h"
#include "MenuKeys.h"
#include "support/StderrCapture.h"
#include "support/TestUtil.h"

namespace {

class PanelScrollTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        mpScene->AppendPrimitiveCommand(1, "Box");
        mpScene->AppendSceneObjCommand("Particle", "Dots");
    }
    // The program's layout in a frame of the size.
    void Open(int height, int width = 1260)
    {
        OpenDefaultLayout(width, height);
        mpProperty = Find<Property_cls>(mpFrame, "PROPERTY");
        mpTimeline = Find<Timeline_cls>(mpFrame, "TIMELINE");
        ASSERT_NE(mpProperty, nullptr);
        ASSERT_NE(mpTimeline, nullptr);
        mpMain->UpdatePanelsFlush();
        wtest::Pump(100);
    }
    template <class T>
    static T* Find(wxWindow* in, const wxString& name)
    {
        for (wxWindow* child : in->GetChildren()) {
            if (child->GetName() == name)
                if (T* found = dynamic_cast<T*>(child)) return found;
            if (T* deeper = Find<T>(child, name)) return deeper;
        }
        return nullptr;
    }
    void ShowPage(int page) { ShowPropertyPage(mMouse, mpProperty, page); }
    PropertyFormat_cls* mpFormat() { return mpProperty->mpCFormat; }
    int ViewStartY(wxScrolled<wxPanel>* w)
    {
        int x = 0, y = 0;
        w->GetViewStart(&x, &y);
        return y;
    }

    Property_cls* mpProperty = nullptr;
    Timeline_cls* mpTimeline = nullptr;
};

TEST_F(PanelScrollTest, TheWheelScrollsThePropertyPagesOverAnyOfTheirControls)
{
    // The program's window gives the property window about 350 pixels.
    Open(780);
    mpScene->Select("Dots", false, true, false);
    mpProperty->SelectObject("Dots");
    mpMain->UpdatePanelsFlush();
    wtest::Pump(100);
    ShowPage(PROPERTY_PAGE_FORMAT);
    wtest::SaveShot(mpProperty, "scroll_format_top");
    const wxSize client = mpProperty->GetClientSize();
    ASSERT_LT(client.y, 400);
    ASSERT_GT(mpProperty->GetVirtualSize().y, client.y + 100);  // the body rows lie below
    wxWindow* lastRow = mpFormat()->mpCMNumPain->mVpCMNumPanelLink.back();
    auto bottomOf = [&](wxWindow* w) { return mpProperty->ScreenToClient(w->GetScreenPosition()).y + w->GetSize().y; };
    EXPECT_GT(bottomOf(lastRow), client.y);

    // Over a check box of an input panel, over a pane's header, over a row's label and over the
    // window's header bar: each turn moves the window, down and then back up, and changes no
    // setting.
    const wxPoint points[] = {wxPoint(20, 160), wxPoint(200, 102), wxPoint(30, 130), wxPoint(215, 10)};
    for (const wxPoint& at : points) {
        mMouse.MoveTo(mpProperty, at);
        mMouse.Wheel(-1);
        wtest::Pump(60);
        const int down = ViewStartY(mpProperty);
        EXPECT_GT(down, 0) << at.x << "," << at.y;
        mMouse.Wheel(1);
        wtest::Pump(60);
        EXPECT_EQ(ViewStartY(mpProperty), 0) << at.x << "," << at.y;
    }
    EXPECT_TRUE(ClassProvider_cls::GetPCUndo()->mVstrDo.empty());
    // Turned far enough, the last body row comes into sight; the window stops at its end.
    mMouse.MoveTo(mpProperty, points[0]);
    for (int i = 0; i < 12; ++i) mMouse.Wheel(-1);
    wtest::Pump(100);
    EXPECT_LE(bottomOf(lastRow), client.y);
    EXPECT_GE(bottomOf(lastRow), client.y - 40);
    wtest::SaveShot(mpProperty, "scroll_format_bottom");
    for (int i = 0; i < 12; ++i) mMouse.Wheel(1);
    wtest::Pump(100);
    EXPECT_EQ(ViewStartY(mpProperty), 0);
}

// The render page grows when a setting shows more rows: in the program's window at its own size,
// ticking the shadow map's "Use" pushes the render buttons below the window, which then shows a
// scroll bar and brings them into sight with the wheel.
TEST_F(PanelScrollTest, APageThatGrowsPastTheWindowScrollsToItsLastButtons)
{
    Open(960, 1280);
    ShowPage(PROPERTY_PAGE_RENDER);
    PropertyRender_cls* render = mpProperty->mpCRender;
    MultiInputPanel_cls* buttons = render->mpCButtonPanel;
    ASSERT_TRUE(buttons && render->mpCShadowMap);
    InputItem_cls* use = render->mpCShadowMap->GetPCInputItem(&ClassProvider_cls::GetPCShadowMapCtrl()->mCUseShadowMap);
    ASSERT_TRUE(use && use->mpCWindow);
    const int client = mpProperty->GetClientSize().y;
    auto bottomOf = [&](wxWindow* w) { return mpProperty->ScreenToClient(w->GetScreenPosition()).y + w->GetSize().y; };
    ASSERT_LE(bottomOf(buttons), client);  // the whole page fits before
    wtest::SaveShot(mpProperty, "scroll_render_before");

    wtest::Reveal(mpProperty, use->mpCWindow);
    mMouse.Click(use->mpCWindow, wxPoint(8, use->mpCWindow->GetClientSize().y / 2));
    mpMain->UpdatePanelsFlush();
    wtest::Pump(200);
    ASSERT_TRUE(ClassProvider_cls::GetPCShadowMapCtrl()->mCUseShadowMap.GetBodyBOOL());
    mpProperty->Scroll(0, 0);
    wtest::Pump(100);
    wtest::SaveShot(mpProperty, "scroll_render_shadow_top");
    EXPECT_GT(bottomOf(buttons), client);
    EXPECT_GE(mpProperty->GetVirtualSize().y, bottomOf(buttons));
    EXPECT_TRUE(mpProperty->IsScrollbarShown(wxVERTICAL));

    // The wheel over the page brings the buttons wholly into sight.
    mMouse.MoveTo(mpProperty, wxPoint(30, client / 2));
    for (int i = 0; i < 20 && bottomOf(buttons) > client; ++i) mMouse.Wheel(-1);
    wtest::Pump(100);
    EXPECT_LE(bottomOf(buttons), client);
    EXPECT_GE(mpProperty->ScreenToClient(buttons->GetScreenPosition()).y, 0);
    wtest::SaveShot(mpProperty, "scroll_render_shadow_bottom");
}

// The 3D view's numeric panel in a view made lower by its divider: opening its closed panels
// makes it taller than the view, and the wheel then brings its last row into sight.
TEST_F(PanelScrollTest, TheViewsNumericPanelScrollsOnceItsPanelsOutgrowTheView)
{
    Open(960, 1280);
    View3D_cls* view = Find<View3D_cls>(mpFrame, "VIEW3D");
    ASSERT_TRUE(view && view->mpCGLNumericalPanel);
    auto* node = dynamic_cast<SplittableWindow_cls*>(view->GetParent());
    auto* split = node ? dynamic_cast<SplittableWindow_cls*>(node->GetParent()) : nullptr;
    ASSERT_TRUE(split && split->GetSplitMode() == wxSPLIT_HORIZONTAL);
    mMouse.MoveTo(split, wxPoint(300, split->GetSashPosition() + split->GetSashSize() / 2), 80);
    mMouse.Down();
    mMouse.MoveTo(split, wxPoint(300, 340));
    mMouse.Up(150);
    ASSERT_LT(split->GetSashPosition(), 360);
    GLNumericalPanel_cls* numbers = view->mpCGLNumericalPanel;
    ASSERT_TRUE(numbers->IsShown());
    // Each closed panel opened with a click on its toggle.
    for (HideAndShowButton_cls* toggle : numbers->mVpCHSButton) {
        if (toggle->mpCPanelWindow->IsShown()) continue;
        wtest::Reveal(numbers, toggle->mpCButton);
        mMouse.Click(toggle->mpCButton, wxPoint(8, 8));
        wtest::Pump(100);
        EXPECT_TRUE(toggle->mpCPanelWindow->IsShown());
    }
    numbers->Scroll(0, 0);
    wtest::Pump(100);
    wxWindow* last = numbers->mVpCMNumPanelLink.back();
    const int client = numbers->GetClientSize().y;
    auto bottomOf = [&](wxWindow* w) { return numbers->ScreenToClient(w->GetScreenPosition()).y + w->GetSize().y; };
    ASSERT_GT(bottomOf(last), client);
    EXPECT_GE(numbers->GetVirtualSize().y, bottomOf(last));
    wtest::SaveShot(view, "scroll_view_numbers_top");
    mMouse.MoveTo(numbers, wxPoint(20, client / 2));
    for (int i = 0; i < 20 && bottomOf(last) > client; ++i) mMouse.Wheel(-1);
    EXPECT_LE(bottomOf(last), client);
    wtest::SaveShot(view, "scroll_view_numbers_bottom");
}

TEST_F(PanelScrollTest, TheWheelScrollsTheTimelineRowsOverTheNamesAndTheKeys)
{
    for (int i = 0; i < 12; ++i) mpScene->AppendPrimitiveCommand(1, wxString::Format("Box%d", i));
    Open(960);
    TimelineParam_cls* rows = mpTimeline->mpCTimelineParam;
    rows->Refresh();
    rows->Update();
    wtest::Pump(100);
    ASSERT_GT(rows->mContentHeight, rows->mVisibleHeight);
    const int sash = mpTimeline->GetSashX();
    float offset = 0;
    for (const wxPoint& at : {wxPoint(40, 40), wxPoint(sash / 2, 60), wxPoint(sash + 100, 40)}) {
        mMouse.MoveTo(rows, at);
        mMouse.Wheel(-1);
        wtest::Pump(60);
        EXPECT_LT(rows->mOffset, offset) << at.x;
        offset = rows->mOffset;
    }
    rows->Refresh();
    wtest::SaveShot(mpTimeline, "scroll_timeline_rows");
    for (int i = 0; i < 6; ++i) mMouse.Wheel(1);
    wtest::Pump(60);
    EXPECT_EQ(rows->mOffset, 0.f);
}

template <class T>
void Collect(wxWindow* in, std::vector<T*>& out)
{
    for (wxWindow* child : in->GetChildren()) {
        if (T* found = dynamic_cast<T*>(child)) out.push_back(found);
        Collect(child, out);
    }
}

TEST_F(PanelScrollTest, ASessionWithEveryObjectKindPrintsNothingToTheTerminal)
{
    hvtest::TempDir dir;
    mpScene->AppendSceneObjCommand("Camera", "Cam");
    mpScene->AppendLightCommand(1, "Lamp");
    mpScene->AppendSceneObjCommand("CustomGrid", "Grid");
    mpScene->AppendSceneObjCommand("TextObj", "Label");
    mpScene->AppendSceneObjCommand("MeshObj", "Mesh");
    if (SceneObj_cls* mesh = mpScene->GetPCFromName("Mesh"))
        static_cast<MeshObj_cls*>(mesh)->mCPath.SetBodyFromData(
            wxString(dir.Write("tetra.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n")));
    StderrCapture terminal;
    Open(780);
    mpScene->Select("Dots", false, true, false);
    mpProperty->SelectObject("Dots");
    mpMain->UpdatePanelsFlush();
    wtest::Pump(100);

    // Every menu of the panels' header bars, opened and closed again.
    std::vector<TextButton_cls*> menus;
    Collect(mpFrame, menus);
    ASSERT_GE(menus.size(), 6u);
    for (TextButton_cls* button : menus) {
        if (!button->IsShownOnScreen()) continue;
        MenuKeys keys(mMouse, {WXK_ESCAPE});
        mMouse.Click(button, wxPoint(4, button->GetSize().y / 2));
        keys.Wait();
    }
    // Every page of the property window, turned through with the wheel.
    for (int page = 0; page < PROPERTY_PAGE_NUM; ++page) {
        ShowPage(page);
        mMouse.MoveTo(mpProperty, wxPoint(30, 200));
        for (int i = 0; i < 8; ++i) mMouse.Wheel(-1);
        for (int i = 0; i < 8; ++i) mMouse.Wheel(1);
    }
    // Ten frames played.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    for (int frame = 1; frame <= 10; ++frame) {
        time->SetCurrentFrameToNextCommand(1, true);
        mpMain->UpdatePanelsFlush();
        wtest::Pump(40);
    }
    const std::string printed = terminal.Stop();
    std::fputs(printed.c_str(), stderr);
    for (const char* word : {"CRITICAL", "WARNING", "Unrecognized accel", "must use modifiers", "BUG", "Debug:"})
        EXPECT_EQ(printed.find(word), std::string::npos) << word << " in:\n" << printed;
}

}  // namespace
