// The wheel over the panels of the program's own layout (the 3D view above the timeline, the
// outliner above the property window), turned with the real pointer: a panel whose content is
// taller than its window shows a scroll bar and scrolls; the strips and the 3D view keep their
// wheel zoom. Screenshots under the temporary folder (hv_widget_shots/).
#include <wx/scrolbar.h>
#include <wx/eventfilter.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <climits>
#include <cstdio>
#include <map>
#include <set>

#include "GLCANVAS/clsGLNumericalPanel.h"
#include "GLCANVAS/clsView3D.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterTable.h"
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"
#include "MAINCANVAS/PROPERTY/clsPropertyModifier.h"
#include "MODIFIER/clsModifierTable.h"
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

// Every option of the pages a user meets, ticked with the mouse in the program's window at its
// own size. Straight after each tick, with no time for the program to be idle, the wheel is
// turned to the page's end, down and sideways; once the events have been handled as the event
// loop handles them, the page's last control lies in sight, and its rightmost one where the page
// is wider than the window. Pages are changed with the window turned down until its tab row has
// left the view and then back until part of it shows. Nothing is printed meanwhile.
class PageReachTest : public PanelScrollTest {
protected:
    // The pending events, then the idle refreshes, as the event loop runs them; no time passes.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            wtest::SyncWithServer();
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    wxPanelEX* Page() { return mpProperty->GetPCPage(mpProperty->GetPageIndex()); }
    wxRect RectOf(wxWindow* w) { return wxRect(mpProperty->ScreenToClient(w->GetScreenPosition()), w->GetSize()); }
    // The page's shown controls, labels left out (a pane's title runs across the page).
    static void Controls(wxWindow* in, std::vector<wxWindow*>& out)
    {
        for (wxWindow* child : in->GetChildren()) {
            if (!child->IsShown() || dynamic_cast<wxStaticText*>(child)) continue;
            if (dynamic_cast<wxControl*>(child) || child->GetChildren().empty())
                out.push_back(child);
            else
                Controls(child, out);
        }
    }
    // The control reaching farthest down (or right); of those ending there, the one that starts
    // last, not a field as wide as the page.
    wxWindow* Last(bool right)
    {
        std::vector<wxWindow*> controls;
        Controls(Page(), controls);
        wxWindow* last = nullptr;
        int edge = INT_MIN, start = INT_MIN;
        for (wxWindow* w : controls) {
            const wxRect r = RectOf(w);
            const int e = right ? r.GetRight() : r.GetBottom(), b = right ? r.x : r.y;
            if (e > edge || (e == edge && b > start)) edge = e, start = b, last = w;
        }
        return last;
    }
    static wxString Name(wxWindow* w)
    {
        for (wxWindow* p = w->GetParent(); p; p = p->GetParent())
            if (auto* panel = dynamic_cast<MultiInputPanel_cls*>(p)) return panel->GetName() + "/" + w->GetLabel();
        return w->GetLabel();
    }
    static void Boxes(wxWindow* in, std::vector<wxCheckBox*>& out)
    {
        for (wxWindow* child : in->GetChildren()) {
            if (!child->IsShown()) continue;
            if (auto* box = dynamic_cast<wxCheckBox*>(child)) out.push_back(box);
            Boxes(child, out);
        }
    }
    // The first clear check box of the page, in page order, not ticked before (boxes of the
    // same name told apart by their order).
    wxCheckBox* NextOption(std::map<wxString, int>& ticked)
    {
        std::vector<wxCheckBox*> boxes;
        Boxes(Page(), boxes);
        std::map<wxString, int> seen;
        for (wxCheckBox* box : boxes) {
            const int nth = seen[Name(box)]++;
            if (box->GetValue() || !box->IsEnabled() || ticked[Name(box)] > nth) continue;
            ticked[Name(box)] = nth + 1;
            return box;
        }
        return nullptr;
    }
    // The page's size when the first wheel turn reaches the program.
    struct WheelProbe : wxEventFilter {
        PageReachTest* mpTest = nullptr;
        wxSize mAtWheel;
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_MOUSEWHEEL && mAtWheel == wxDefaultSize)
                mAtWheel = mpTest->Page()->GetSize();
            return Event_Skip;
        }
    };
    // The wheel turned down and to the right as far as any page reaches, then the events
    // handled; the page must have been as it stays when the wheel turned, and its last
    // controls must be in sight.
    void ReachTheEnd(const wxString& what)
    {
        const wxSize client = mpProperty->GetClientSize();
        WheelProbe probe;
        probe.mpTest = this;
        probe.mAtWheel = wxDefaultSize;
        wxEvtHandler::AddFilter(&probe);
        mMouse.Wheel(-80, false, 0);
        mMouse.Wheel(-20, true, 0);
        Settle();
        wxEvtHandler::RemoveFilter(&probe);
        EXPECT_EQ(probe.mAtWheel, Page()->GetSize()) << what << ": the page when the wheel turned and after";
        wxWindow* last = Last(false);
        ASSERT_TRUE(last) << what;
        const wxRect bottom = RectOf(last);
        EXPECT_TRUE(bottom.y >= 0 && bottom.GetBottom() < client.y)
            << what << ": the last control " << Name(last) << " lies at " << bottom.y << " to " << bottom.GetBottom()
            << " in a window of " << client.y;
        wxWindow* right = Last(true);
        const wxRect side = RectOf(right);
        int unitX = 0, unitY = 0;
        mpProperty->GetScrollPixelsPerUnit(&unitX, &unitY);
        if (side.GetRight() + mpProperty->GetViewStart().x * unitX >= client.x) {
            mWider.insert(what.BeforeFirst(':'));
            EXPECT_TRUE(side.x >= 0 && side.GetRight() < client.x)
                << what << ": the rightmost control " << Name(right) << " lies at " << side.x << " to "
                << side.GetRight() << " in a window of " << client.x;
        }
    }
    // Ticks every option of the shown page, one at a time, reaching the page's end after each.
    void TickEveryOption(const wxString& what)
    {
        const wxSize client = mpProperty->GetClientSize();
        mMouse.MoveTo(mpProperty, wxPoint(client.x / 3, client.y / 2), 0);
        ReachTheEnd(what + ": as shown");
        std::map<wxString, int> ticked;
        int count = 0;
        for (wxCheckBox* box; count < 60 && (box = NextOption(ticked)); ++count) {
            const wxString option = what + ": " + Name(box);
            mMouse.Wheel(20, true, 0);
            wtest::Reveal(mpProperty, box);
            // The click and the turns after it reach the program together.
            mMouse.mSim.MouseMove(box->ClientToScreen(wxPoint(8, box->GetSize().y / 2)));
            mMouse.mSim.MouseDown();
            mMouse.mSim.MouseUp();
            wxWeakRef<wxCheckBox> ticks(box);
            ReachTheEnd(option + " ticked");
            if (ticks) {
                EXPECT_TRUE(ticks->GetValue()) << option;
            }
        }
        mMouse.Wheel(20, true);
    }
    // A page chosen in the tab row as a person reaches it from the end of a long page: the
    // window turned down until the row has left the view, then back until part of it shows.
    void ChoosePage(int page)
    {
        IconSelector_cls* strip = mpProperty->mpCIconSelector;
        const wxSize client = mpProperty->GetClientSize();
        mMouse.MoveTo(mpProperty, wxPoint(client.x / 3, client.y / 2), 0);
        mMouse.Wheel(-80);
        // A notch moves the window by three of its 10-pixel lines.
        if (RectOf(strip).GetBottom() < 4) mMouse.Wheel((33 - RectOf(strip).GetBottom()) / 30);
        for (int i = 0; i < 4 && RectOf(strip).GetBottom() < 4; ++i) mMouse.Wheel(1);
        const wxRect shown = RectOf(strip);
        const int y = (std::max(shown.y, 0) + shown.GetBottom()) / 2 - shown.y;
        for (size_t cell = 0; cell < strip->mVStrLabel.size(); ++cell)
            if (strip->mVStrLabel[cell] == Property_cls::msPageName[page])
                mMouse.Click(strip, wxPoint(37 * (int)cell + 18, y));
        Settle();
        EXPECT_EQ(mpProperty->GetPageIndex(), page) << "the tab row at " << shown.y << " to " << shown.GetBottom();
    }
    void ReachEveryPage(const wxString& object, std::initializer_list<int> pages)
    {
        Outliner_cls* outliner = Find<Outliner_cls>(mpFrame, "OUTLINER");
        ASSERT_TRUE(outliner && PickInOutliner(mMouse, outliner, object)) << object;
        Settle();
        for (int page : pages) {
            ChoosePage(page);
            TickEveryOption(object + " " + Property_cls::msPageName[page]);
        }
    }
    void ExpectNothingPrinted()
    {
        const std::string printed = mTerminal.Stop();
        EXPECT_EQ(printed, "");
    }

    StderrCapture mTerminal;
    std::set<wxString> mWider;
};

TEST_F(PageReachTest, TheRenderPage)
{
    Open(960, 1280);
    ASSERT_EQ(mpProperty->GetPageIndex(), PROPERTY_PAGE_RENDER);
    TickEveryOption("render");
    ReachTheEnd("render: every option ticked");
    wtest::SaveShot(mpProperty, "reach_render_end_sideways");
    mMouse.Wheel(20, true);
    wtest::SaveShot(mpProperty, "reach_render_end");
    // A wheel without a sideways tilt: turned with Shift held, it moves the page sideways.
    wxWindow* right = Last(true);
    const wxPoint start = mpProperty->GetViewStart();
    ASSERT_GT(RectOf(right).GetRight(), mpProperty->GetClientSize().x);
    mMouse.KeyDown(WXK_SHIFT);
    mMouse.Wheel(-20);
    mMouse.KeyUp(WXK_SHIFT);
    EXPECT_EQ(mpProperty->GetViewStart().y, start.y);
    EXPECT_LT(RectOf(right).GetRight(), mpProperty->GetClientSize().x);
    EXPECT_GE(RectOf(right).x, 0);
    EXPECT_TRUE(mWider.count("render")) << "the Shadow Volume options are wider than the window";
    ChoosePage(PROPERTY_PAGE_SCENE);
    ExpectNothingPrinted();
}

TEST_F(PageReachTest, TheSceneFilterPageWithEveryFilter)
{
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    for (const FilterKindRow_cls& row : FilterTable_cls::GetVRows()) filters->AddFilterCommand(row.mpClassName, row.mpDefaultName);
    // Switched off, they keep their panels and leave the view quick to draw in software.
    for (FilterBase_cls* filter : filters->mLpCFilter) filters->SetFilterValidityCommand(filter->GetStrName(), false);
    Open(960, 1280);
    ChoosePage(PROPERTY_PAGE_SCENE);
    TickEveryOption("scene filter");
    ChoosePage(PROPERTY_PAGE_RENDER);
    ExpectNothingPrinted();
}

TEST_F(PageReachTest, ThePagesOfAParticleObjectWithEveryModifierAndProcess)
{
    SceneObj_cls* dots = mpScene->GetPCFromName("Dots");
    for (bool process : {false, true})
        for (const ModifierClassRow_cls* row : PropertyModifier_cls::GetVMenuEntries(dots->mStrClassTag, process))
            process ? dots->AddDataProcCommand(row->mpClassName, row->mpDefaultName)
                    : dots->AddModifierCommand(row->mpClassName, row->mpDefaultName);
    Open(960, 1280);
    ReachEveryPage("Dots", {PROPERTY_PAGE_OBJECT, PROPERTY_PAGE_MATERIAL, PROPERTY_PAGE_MODIFIER,
                            PROPERTY_PAGE_DATAPROC, PROPERTY_PAGE_FORMAT, PROPERTY_PAGE_INFO});
    ExpectNothingPrinted();
}

TEST_F(PageReachTest, ThePagesOfAVolumeBoxAndACamera)
{
    mpScene->AppendSceneObjCommand("VolumeBox", "Vol");
    mpScene->AppendSceneObjCommand("Camera", "Cam");
    Open(960, 1280);
    ReachEveryPage("Vol", {PROPERTY_PAGE_OBJECT, PROPERTY_PAGE_MATERIAL, PROPERTY_PAGE_FORMAT, PROPERTY_PAGE_INFO});
    ReachEveryPage("Cam", {PROPERTY_PAGE_OBJECT, PROPERTY_PAGE_MATERIAL});
    ExpectNothingPrinted();
}

TEST_F(PageReachTest, TheObjectAndMaterialPagesOfALightTheWorldATextAndABox)
{
    mpScene->AppendLightCommand(1, "Lamp");
    mpScene->AppendSceneObjCommand("World", "World");
    mpScene->AppendSceneObjCommand("TextObj", "Label");
    Open(960, 1280);
    for (const char* name : {"Lamp", "World", "Label", "Box"})
        ReachEveryPage(name, {PROPERTY_PAGE_OBJECT, PROPERTY_PAGE_MATERIAL});
    ExpectNothingPrinted();
}

TEST_F(PageReachTest, TheObjectAndMaterialPagesOfAGridStreamlinesAHeightFieldAndAnIsosurface)
{
    mpScene->AppendSceneObjCommand("CustomGrid", "Grid");
    mpScene->AppendSceneObjCommand("Streamline", "Lines");
    mpScene->AppendSceneObjCommand("HeightField", "Height");
    mpScene->AppendSceneObjCommand("Isosurface", "Iso");
    Open(960, 1280);
    for (const char* name : {"Grid", "Lines", "Height", "Iso"})
        ReachEveryPage(name, {PROPERTY_PAGE_OBJECT, PROPERTY_PAGE_MATERIAL});
    ExpectNothingPrinted();
}

}  // namespace
