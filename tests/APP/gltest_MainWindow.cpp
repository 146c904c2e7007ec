// The main window as the program builds it: start-up, ribbon, status bar, the first idle event
// with the initial layout, the layout text, the idle loop's worker notices and the ribbon
// commands and their menus. Screenshots go under the temporary folder (hv_app_shots/).
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/bmpbuttn.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/bmpcbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "APP/ProgramWindowFixture.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsThreadCommon.h"
#include "FILEIO/clsProjectReader.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SIMDATA/READTHREAD/clsDataReadThread.h"
#include "SIMDATA/clsImageSequence.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SIMDATA/clsStreamlineForRender.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GRAPH/clsEditorBase.h"
#include "GLCANVAS/clsGLNumericalPanel.h"
#include "GLCANVAS/clsView3D.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "clsAboutBox.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "clsRibbonUI.h"
#include "support/HookSwap.h"
#include "support/TestUtil.h"

namespace {

using apptest::LeafOfType;
using apptest::SaveAppShot;

// The menu a ribbon tool would pop up, with whether its event carried the tool bar.
struct PoppedMenu {
    std::vector<std::pair<int, wxString>> items;  // id and label, separators as 0
    bool hadBar = false;
    int count = 0;
};
PoppedMenu gPopped;
void RecordPopup(FrameMain_cls*, wxRibbonToolBarEvent& event, wxMenu* menu)
{
    gPopped = PoppedMenu();
    gPopped.hadBar = event.GetBar() != nullptr;
    gPopped.count = 1;
    for (wxMenuItem* item : menu->GetMenuItems())
        gPopped.items.push_back({item->IsSeparator() ? 0 : item->GetId(), item->GetItemLabelText()});
}

std::vector<wxString> gWarnings;
void CollectWarning(const wxString& text) { gWarnings.push_back(text); }

wxPanelEX* PanelOf(SplittableWindow_cls* node)
{
    return node ? node->GetPCPanel() : nullptr;
}

// Panel keys of the layout's leaves, depth first.
void Leaves(SplittableWindow_cls* node, wxString& out)
{
    if (!node) return;
    if (node->IsSplit()) {
        Leaves(node->mpCChildSWindow[0], out);
        Leaves(node->mpCChildSWindow[1], out);
        return;
    }
    if (wxPanelEX* p = node->GetPCPanel()) out << p->GetName() << ",";
}


// Every modal dialog that opens is noted (a file dialog by its message), photographed once it
// has drawn, and cancelled, as a person who looks and then presses Cancel.
class DialogWatch : public wxModalDialogHook {
public:
    DialogWatch() { Register(); }
    ~DialogWatch() override { Unregister(); }
    std::vector<wxString> mTitles;
    wxString mShotName;

protected:
    int Enter(wxDialog* dialog) override
    {
        // A file dialog passes the hook twice (its own show and the dialog's).
        if (dialog == mpOpen) return wxID_NONE;
        mpOpen = dialog;
        wxFileDialog* files = dynamic_cast<wxFileDialog*>(dialog);
        mTitles.push_back(files ? files->GetMessage() : dialog->GetTitle());
        const wxString shot = files ? wxString() : mShotName;  // the file chooser grabs as an empty picture
        wxTimer* timer = new wxTimer;
        timer->Bind(wxEVT_TIMER, [this, dialog, timer, shot](wxTimerEvent&) {
            if (!dialog->IsModal()) {  // not yet in its loop
                timer->StartOnce(100);
                return;
            }
            if (!shot.empty()) SaveAppShot(dialog, shot);
            dialog->EndModal(wxID_CANCEL);
            mpOpen = nullptr;
            timer->Stop();
            wxTheApp->CallAfter([timer] { delete timer; });
        });
        timer->StartOnce(400);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    wxDialog* mpOpen = nullptr;
};

// Windows below w that are shown and big enough to be seen.
int ShownDescendants(wxWindow* w)
{
    int n = 0;
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown()) continue;
        const wxSize s = c->GetSize();
        if (s.x > 4 && s.y > 4) ++n;
        n += ShownDescendants(c);
    }
    return n;
}

// Colours in a picture, on a coarse grid: a blank panel has one or two.
int Colours(const wxImage& img)
{
    std::set<unsigned> seen;
    for (int y = 0; y < img.GetHeight(); y += 3)
        for (int x = 0; x < img.GetWidth(); x += 3)
            seen.insert(((unsigned)img.GetRed(x, y) << 16) | ((unsigned)img.GetGreen(x, y) << 8) | img.GetBlue(x, y));
    return (int)seen.size();
}

// Each test starts the program itself, when it is ready to.
class MainWindow : public ProgramWindowFixture {
protected:
    void SetUp() override
    {
        gWarnings.clear();
        mOldWarn = Main_cls::msfnWarn;
        Main_cls::msfnWarn = CollectWarning;
        mOldPopup = FrameMain_cls::msfnPopup;
        FrameMain_cls::msfnPopup = RecordPopup;
        mCwd = wxGetCwd();
    }
    void TearDown() override
    {
        ProgramWindowFixture::TearDown();
        Main_cls::msfnWarn = mOldWarn;
        FrameMain_cls::msfnPopup = mOldPopup;
    }
    wxString Layout()
    {
        wxString out;
        Leaves(mpFrame->mpCSplittableWindow, out);
        return out;
    }
    void ReadText(const wxString& text)
    {
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buf = new unsigned char[bytes.length() + 1];
        std::memcpy(buf, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
        wtest::Pump(100);
    }

    void (*mOldWarn)(const wxString&) = nullptr;
    void (*mOldPopup)(FrameMain_cls*, wxRibbonToolBarEvent&, wxMenu*) = nullptr;
};

TEST_F(MainWindow, StartsWithItsRibbonStatusBarAndInitialLayout)
{
    Start(false);
    EXPECT_EQ(mpFrame->GetTitle(), "Helvoran4 ver " + Main_cls::GetStrVersion());
    EXPECT_EQ(mpFrame->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(mpFrame->GetSize(), wxSize(1280, 960));
    EXPECT_FALSE(mpFrame->IsShown());  // until the first idle event
    ASSERT_NE(ClassProvider_cls::GetPCIconProvider(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCSceneObjCtrl(), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCSceneObjCtrl()->GetChildNum(), 4);

    wxStatusBar* bar = mpFrame->GetStatusBar();
    EXPECT_EQ(bar->GetId(), 0);
    ASSERT_EQ(bar->GetFieldsCount(), 6);
    const int widths[6] = {180, 180, -1, 180, -1, 120};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bar->GetStatusWidth(i), widths[i]) << i;
        EXPECT_EQ(bar->GetStatusText(i), "") << i;
    }

    RibbonUI_cls* ribbon = mpFrame->mpCRibbonUI;
    ASSERT_EQ(ribbon->mpCRibbonBar->GetPageCount(), 2u);
    // Tool ids per tool bar in order, separators as S.
    const int S = wxID_SEPARATOR;
    const std::vector<std::vector<int>> tools[2] = {
        {{5005, 5006, 5007, S, 5009, S, 5010, 5011}, {5034, 5035, 5036, 5037, 5038}, {5016, 5032, 5033}, {5012, 5013}},
        {{5041, S, 5039, 5040}}};
    for (size_t p = 0; p < 2; ++p) {
        RibbonPage_cls* page = ribbon->mVpCPage[p];
        ASSERT_EQ(page->mVpCToolBar.size(), tools[p].size());
        for (size_t k = 0; k < page->mVpCToolBar.size(); ++k) {
            wxRibbonToolBar* tb = page->mVpCToolBar[k];
            // Positions count the separators too.
            ASSERT_EQ(tb->GetToolCount(), tools[p][k].size()) << p << " " << k;
            for (size_t i = 0; i < tools[p][k].size(); ++i) {
                if (tools[p][k][i] == S) continue;
                EXPECT_EQ(tb->GetToolPos(tools[p][k][i]), (int)i) << tools[p][k][i];
            }
        }
    }
    wxRibbonToolBar* data = ribbon->mVpCPage[0]->mVpCToolBar[1];
    EXPECT_EQ(data->GetToolHelpString(ID_RBN_VOLUMEBOX), "Add:Volume Box");
    // Mapped tools got the label and key of their command at start-up.
    EXPECT_FALSE(ribbon->mVpCPage[0]->mVpCToolBar[0]->GetToolHelpString(ID_RBN_UNDO).empty());

    wxWakeUpIdle();
    wtest::Pump(400);
    EXPECT_TRUE(mpFrame->IsShown());
    EXPECT_EQ(Layout(), "VIEW3D,TIMELINE,OUTLINER,PROPERTY,");
    EXPECT_GE(mpMain->mnInitializeTimeTotal, mpMain->mnInitializeTimeParallel);
    wxWakeUpIdle();
    wtest::Pump(200);
    EXPECT_EQ(bar->GetStatusText(5), "0MB 0MB(Tex)");
    // The first field shows notes until the next idle event, never the focused window's name.
    EXPECT_EQ(bar->GetStatusText(0), "");
    mpFrame->SetStatusText("data.txt Reading");
    EXPECT_EQ(bar->GetStatusText(0), "data.txt Reading");
    wxWakeUpIdle();
    wtest::Pump(100);
    EXPECT_EQ(bar->GetStatusText(0), "");
    // The tool-tip toggle follows "ToolTip=" (on by default) from the first idle events.
    EXPECT_TRUE(ribbon->mVpCPage[1]->mVpCToolBar[0]->GetToolState(ID_RBN_TOOLTIP));
    SaveAppShot(mpFrame, "main_window");

    // The initial layout's 3D view is the active view and draws the default scene: the box in
    // the middle of the dark blue background.
    View3D_cls* view = mpFrame->GetPCActiveView3D();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mpCGLCanvas, nullptr);
    // Once drawn, the view waits: nothing in the window asks it to paint again.
    int paints = 0;
    view->mpCGLCanvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    wtest::Pump(200);
    paints = 0;
    wtest::Pump(600);
    EXPECT_LE(paints, 1);
    const wxImage shot = wtest::Grab(view->mpCGLCanvas);
    const int w = shot.GetWidth(), h = shot.GetHeight();
    ASSERT_GT(w, 200);
    ASSERT_GT(h, 200);
    const wxColour centre = wtest::PixelAt(shot, w / 2, h / 2);
    EXPECT_GT(centre.Red(), 60) << "the box covers the middle of the view";
    EXPECT_NEAR(centre.Red(), centre.Blue(), 30) << "the box is grey";
    const wxColour corner = wtest::PixelAt(shot, w / 5, 4 * h / 5 + 3);  // off the grid lines
    EXPECT_LT(corner.Red(), 40);
    EXPECT_GT(corner.Blue(), 30);
    shot.SaveFile(wxFileName::GetTempDir() + "/hv_app_shots/main_window_view.png", wxBITMAP_TYPE_PNG);
}

TEST_F(MainWindow, WithoutTheInitialLayoutFileTheFrameShowsOneView)
{
    hvtest::TempDir elsewhere;
    wxSetWorkingDirectory(wxString(elsewhere.Path()));
    Start();
    EXPECT_TRUE(mpFrame->IsShown());
    EXPECT_EQ(Layout(), "VIEW3D,");
}

TEST_F(MainWindow, LayoutTextRoundTripsAndEveryBlockLeavesAPanelTree)
{
    Start();
    const wxString project = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    ASSERT_TRUE(project.StartsWith("FrameMain::0::1280::960\nSplittableWindow::SeparatePanel::V::"));
    const wxString block = project.Left(project.Find("FrameMain::Close\n") + 17);
    EXPECT_FALSE(mpFrame->GetStrWindows().Contains("FrameMain"));

    // Two blocks: both go to the first frame, the second wins.
    ReadText("FrameMain::0::900::700\nSplittableWindow::Panel\nwxPanelEX::CONSOLE\nSplittableWindow::Close\n"
             "FrameMain::Close\nFrameMain::1::800::600\nSplittableWindow::Panel\nwxPanelEX::GRAPH\n"
             "SplittableWindow::Close\nFrameMain::Close\n");
    EXPECT_EQ(mpFrame->GetSize(), wxSize(800, 600));
    EXPECT_EQ(Layout(), "GRAPH,");
    // A block without a tree, or cut off, still leaves one.
    ReadText("FrameMain::0::1000::800\nFrameMain::Close\n");
    EXPECT_EQ(Layout(), "VIEW3D,");
    ReadText("FrameMain::0::x::y\nSplittableWindow::Panel\n");
    EXPECT_FALSE(Layout().empty());

    ReadText(block);
    wxString again;
    mpFrame->Serialize(again, 0);
    EXPECT_EQ(again, block);
    EXPECT_EQ(Layout(), "VIEW3D,TIMELINE,OUTLINER,PROPERTY,");
}

TEST_F(MainWindow, TheTopNodesSplitSurvivorBecomesTheFramesTree)
{
    Start();
    ReadText("FrameMain::0::1000::800\nSplittableWindow::SeparatePanel::V::300\nPanelA\nSplittableWindow::Panel\n"
             "wxPanelEX::GRAPH\nSplittableWindow::Close\nPanelB\nSplittableWindow::SeparatePanel::H::200\nPanelA\n"
             "SplittableWindow::Panel\nwxPanelEX::OUTLINER\nSplittableWindow::Close\nPanelB\n"
             "SplittableWindow::Panel\nwxPanelEX::CONSOLE\nSplittableWindow::Close\nSplittableWindow::Close\n"
             "SplittableWindow::Close\nFrameMain::Close\n");
    SplittableWindow_cls* top = mpFrame->mpCSplittableWindow;
    SplittableWindow_cls* survivor = top->mpCChildSWindow[1];
    WidgetCommon_cls::SendMenuEvent(PanelOf(top->mpCChildSWindow[0]), ID_MENU_DESTROY_PANEL);
    wtest::Pump(150);
    EXPECT_EQ(mpFrame->mpCSplittableWindow, survivor);
    EXPECT_TRUE(survivor->IsTop());
    EXPECT_EQ(survivor->GetParent(), mpFrame);
    EXPECT_EQ(Layout(), "OUTLINER,CONSOLE,");
    EXPECT_EQ(survivor->GetSashPosition(), 200);
}

TEST_F(MainWindow, WorkerNoticesAndTimelineStepsArriveAsMenuEvents)
{
    Start();
    struct Collect : wxLog {
        wxString mText;
        void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { mText += msg + "\n"; }
    };
    Collect* log = new Collect;
    wxLog* old = wxLog::SetActiveTarget(log);
    PostLogToFrameMain("100% sure: %s %d");
    wtest::Pump(60);
    wxLog::FlushActive();
    EXPECT_NE(log->mText.Find("100% sure: %s %d"), wxNOT_FOUND) << log->mText;
    wxLog::SetActiveTarget(old);
    delete log;
    // The refreshes wait for the next idle event, which takes them.
    mpMain->mastrPendingUpdate.clear();
    WidgetCommon_cls::SendMenuEvent(mpFrame, ID_MENU_DATA_READ);
    wxTheApp->ProcessPendingEvents();
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("TIMELINE::PROPERTY_INFO"), wxNOT_FOUND);

    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCFrameCurrent.SetBodyFromData((long long)20);
    WidgetCommon_cls::SendMenuEvent(mpFrame, ID_MENU_TL_PLUS1);
    wtest::Pump(40);
    EXPECT_EQ(time->GetFrameCurrent(), 21);
    WidgetCommon_cls::SendMenuEvent(mpFrame, ID_MENU_TL_MINUS10);
    wtest::Pump(40);
    EXPECT_EQ(time->GetFrameCurrent(), 11);
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(time->GetFrameCurrent(), 21);
}

// A background read that has finished, its notice posted, and then held before its done flag.
class HeldRead : public DataReadThread_cls {
public:
    HeldRead(DataSequence_cls* sequence, std::atomic<bool>* done) : mpSequence(sequence), mpDone(done) {}
    void DummyEntry() override {}

protected:
    ExitCode Entry() override
    {
        FinishBackground(mpSequence, mpDone);
        return 0;
    }

private:
    DataSequence_cls* mpSequence;
    std::atomic<bool>* mpDone;
};

// A reader posts its frame-read event just before it sets its done flag (whoever sees the flag
// may delete what the post goes through). The refresh the event asks for must see the flag, even
// when the event is handled while the reader is still between the two.
TEST_F(MainWindow, AFrameReadEventRefreshesOnlyOnceItsReadIsDone)
{
    Start();
    static std::atomic<bool> sPosted{false};
    sPosted = false;
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostDataRead = [] {
        PostDataReadToFrameMainNow();
        sPosted = true;
        wxMilliSleep(300);  // a reader slow to go on
    };
    ImageSequence_cls sequence;
    std::atomic<bool> done{false};
    ASSERT_TRUE((new HeldRead(&sequence, &done))->StartOrRunHere(&sequence, &done));
    ASSERT_TRUE(hvtest::WaitUntil([] { return sPosted.load(); }));
    mpMain->mastrPendingUpdate.clear();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(done.load());
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("TIMELINE::PROPERTY_INFO"), wxNOT_FOUND);
    EXPECT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
}

TEST_F(MainWindow, ProgressGaugeTakesAtMostTenUpdatesASecondUnlessForced)
{
    Start();
    wxStatusBar* bar = mpFrame->GetStatusBar();
    mpFrame->SetGaugeMessage("Shadow");
    mpFrame->SetGauge(40, true);
    EXPECT_EQ(bar->GetStatusText(2), "40%:Shadow");
    EXPECT_EQ(bar->GetStatusText(4), "Not Recording");
    EXPECT_EQ(mpFrame->mpGaugeRecord->GetValue(), 100);
    mpFrame->SetGauge(41, false);  // within 100 ms of the last
    EXPECT_EQ(bar->GetStatusText(2), "40%:Shadow");
    EXPECT_EQ(mpFrame->mpGaugeProgress->GetValue(), 40);
    mpFrame->SetGauge(41, true);
    EXPECT_EQ(bar->GetStatusText(2), "41%");
    EXPECT_EQ(mpFrame->mpGaugeProgress->GetValue(), 41);
    mpFrame->SetStatusAborted();
    EXPECT_EQ(bar->GetStatusText(4), "Aborted");
}

TEST_F(MainWindow, ARenderedFrameFillsTheGaugeAndAnAbortShowsInTheStatus)
{
    Start();
    auto* view = dynamic_cast<View3D_cls*>(wxWindow::FindWindowByName("VIEW3D", mpFrame));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mpCGLCanvas, nullptr);
    view->mCBufSizeIdx.SetBodyFromData(0);
    wxStatusBar* bar = mpFrame->GetStatusBar();
    auto paint = [&] {
        view->mpCGLCanvas->RefreshEX();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(hvtest::kHangGuardMs);
        do {
            wtest::Pump(20);
        } while ((view->mpCGLCanvas->mbRequestRedraw || view->mpCGLCanvas->mbPainting) &&
                 std::chrono::steady_clock::now() < end);
    };
    bar->SetStatusText("", 2);
    paint();
    EXPECT_TRUE(bar->GetStatusText(2).StartsWith("100%")) << bar->GetStatusText(2);
    EXPECT_NE(bar->GetStatusText(4), "Aborted");
    // The abort button is pressed while the frame renders (the idle loop clears the flag, so it
    // is set at the start of the paint itself).
    auto pressAbort = [](wxPaintEvent& e) {
        ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = true;
        e.Skip();
    };
    view->mpCGLCanvas->Bind(wxEVT_PAINT, pressAbort);
    paint();
    view->mpCGLCanvas->Unbind(wxEVT_PAINT, pressAbort);
    ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = false;
    EXPECT_EQ(bar->GetStatusText(4), "Aborted");
}

TEST_F(MainWindow, TitleFollowsTheProject)
{
    Start();
    const wxString title = mpFrame->GetTitle();
    mpMain->mCLastFileHVP.SetBodyFromData("/tmp/a.hvp");
    mpFrame->UpdateTitle();  // not the project's scene yet
    EXPECT_EQ(mpFrame->GetTitle(), title);
    mpMain->mbProjectFileOpened = true;
    mpFrame->UpdateTitle();
    EXPECT_EQ(mpFrame->GetTitle(), title + " - /tmp/a.hvp");
    mpMain->mCLastFileHVP.SetBodyFromData("");
    mpFrame->UpdateTitle();
    EXPECT_EQ(mpFrame->GetTitle(), "Helvoran4 ver " + Main_cls::GetStrVersion());
}

TEST_F(MainWindow, RibbonCommandsAndTheirMenus)
{
    Start();
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const int before = scene->GetChildNum();
    // A menu command becomes the ribbon click 997 below it: "Sphere" is 6015 -> 5018.
    WidgetCommon_cls::SendMenuEvent(mpFrame, 6015);
    wtest::Pump(60);
    ASSERT_EQ(scene->GetChildNum(), before + 1);
    SceneObj_cls* made = scene->mLpCChild.back();
    EXPECT_TRUE(made->IsSameAs("Primitive_cls"));
    EXPECT_EQ(made->GetPCItem("Type=")->GetBodyINT(), 2);
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_UNDO);
    wtest::Pump(40);
    EXPECT_EQ(scene->GetChildNum(), before);

    // Recent menu: only the entries that are set, each with its own id.
    mpMain->mastrRecentFile[0] = "/p/first.hvp";
    mpMain->mastrRecentFile[2] = "/p/third.hvp";
    WidgetCommon_cls::SendRbnEventDropdown(mpFrame, ID_RBN_OPEN_RECENT);
    wtest::Pump(40);
    ASSERT_EQ(gPopped.items.size(), 2u);
    EXPECT_EQ(gPopped.items[0], std::make_pair(6081, wxString("first.hvp")));
    EXPECT_EQ(gPopped.items[1], std::make_pair(6083, wxString("third.hvp")));

    WidgetCommon_cls::SendRbnEventDropdown(mpFrame, ID_RBN_INFO);
    wtest::Pump(40);
    ASSERT_EQ(gPopped.items.size(), 2u);
    EXPECT_EQ(gPopped.items[0].first, 6040);
    EXPECT_EQ(gPopped.items[1].first, 6039);

    // The objects menu from a key (no tool bar in the event) goes to the pointer.
    WidgetCommon_cls::SendMenuEvent(mpFrame, 6013);
    wtest::Pump(60);
    EXPECT_FALSE(gPopped.hadBar);
    ASSERT_EQ(gPopped.items.size(), 13u);  // two submenus, five items, a separator, five items
    EXPECT_EQ(gPopped.items[7], std::make_pair(0, wxString()));

    // Tool tips: two toggles and one undo leave the state of the first toggle.
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    const bool start = pref->mCToolTip.GetBodyBOOL();
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_TOOLTIP);
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_TOOLTIP);
    wtest::Pump(40);
    EXPECT_EQ(pref->mCToolTip.GetBodyBOOL(), start);
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(pref->mCToolTip.GetBodyBOOL(), !start);

    // The preference tool opens the preference window.
    EXPECT_FALSE(pref->IsGUIShownOnScreen());
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_PREFERENCE);
    wtest::Pump(200);
    EXPECT_TRUE(pref->IsGUIShownOnScreen());
}

TEST_F(MainWindow, VolumeBoxToolAddsABoxTheViewDraws)
{
    Start();
    EXPECT_EQ((int)ID_RBN_VOLUMEBOX, 5034);
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const int before = scene->GetChildNum();
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_VOLUMEBOX);
    wtest::Pump(300);
    ASSERT_EQ(scene->GetChildNum(), before + 1);
    SceneObj_cls* box = scene->GetPCFromIndex(before);
    EXPECT_TRUE(box->IsSameAs("VolumeBox_cls"));
    EXPECT_EQ(box->GetStrName(), "VolumeBox");
    EXPECT_EQ(scene->GetActiveObjectName(), "VolumeBox");
    // Without a file the box shows its test volume; the view has drawn it at least once.
    mpFrame->Refresh();
    wtest::Pump(400);
    EXPECT_GT(static_cast<VolumeBox_cls*>(box)->mpCCurrent->mNumX, 0);
    SaveAppShot(mpFrame, "main_window_volume_box");
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(scene->GetChildNum(), before);
}

TEST_F(MainWindow, StreamlineToolAddsLinesTheViewDraws)
{
    Start();
    EXPECT_EQ((int)ID_RBN_STREAMLINE, 5037);
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const int before = scene->GetChildNum();
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_STREAMLINE);
    wtest::Pump(300);
    ASSERT_EQ(scene->GetChildNum(), before + 1);
    SceneObj_cls* lines = scene->GetPCFromIndex(before);
    EXPECT_TRUE(lines->IsSameAs("Streamline_cls"));
    EXPECT_EQ(lines->GetStrName(), "Streamline");
    EXPECT_EQ(scene->GetActiveObjectName(), "Streamline");
    // Without a file the object shows the helix of 130 vertices; the view has drawn it.
    mpFrame->Refresh();
    wtest::Pump(400);
    EXPECT_EQ(static_cast<Streamline_cls*>(lines)->mpCCurrent->mNumVertex, 130);
    SaveAppShot(mpFrame, "main_window_streamline");
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(scene->GetChildNum(), before);
}

TEST_F(MainWindow, ParticleToolAndMenuEntryAddParticleObjects)
{
    Start();
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    const int before = scene->GetChildNum();
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_PARTICLE);
    wtest::Pump(100);
    // The "Particle" entry of the add-object menu is the same tool.
    WidgetCommon_cls::SendMenuEvent(mpFrame, ID_RBN_PARTICLE + ID_MENU_RIBBON_OFFSET);
    wtest::Pump(300);
    ASSERT_EQ(scene->GetChildNum(), before + 2);
    SceneObj_cls* first = scene->GetPCFromIndex(before);
    SceneObj_cls* second = scene->GetPCFromIndex(before + 1);
    EXPECT_TRUE(first->IsSameAs("Particle_cls"));
    EXPECT_TRUE(second->IsSameAs("Particle_cls"));
    EXPECT_EQ(first->GetStrName(), "Particle");
    EXPECT_EQ(scene->GetActiveObjectName(), second->GetStrName());
    // Both are listed in the outliner, and the 3D view draws their boxes.
    auto* outliner = dynamic_cast<Outliner_cls*>(wxWindow::FindWindowByName("OUTLINER", mpFrame));
    ASSERT_NE(outliner, nullptr);
    outliner->Refresh();
    wtest::Pump(200);
    const wxArrayString& rows = outliner->mpCOutlinerMain->mAstrItemName;
    EXPECT_NE(rows.Index(first->GetStrName()), wxNOT_FOUND);
    EXPECT_NE(rows.Index(second->GetStrName()), wxNOT_FOUND);
    SaveAppShot(mpFrame, "main_window_particles");

    undo->Undo();
    undo->Undo();
    EXPECT_EQ(scene->GetChildNum(), before);
}

TEST_F(MainWindow, InformationTextsAndTheirDialog)
{
    Start();
    const wxString about = mpFrame->GetStrAboutText();
    wxArrayString lines = wxSplit(about, '\n');
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Helvoran4 ver " + Main_cls::GetStrVersion());
    EXPECT_EQ(lines[1], wxString::Format("Powered by wxWidgets %d.%d.%d", wxMAJOR_VERSION, wxMINOR_VERSION,
                                         wxRELEASE_NUMBER));
    EXPECT_EQ(lines[4], wxString::Format("core number %d", (int)wxThread::GetCPUCount()));
    EXPECT_TRUE(lines[7].StartsWith("zlib Version:1.")) << lines[7];
    EXPECT_TRUE(lines[8].StartsWith("libpng Version:1.")) << lines[8];
    EXPECT_EQ(lines[10], wxString::Format("InitializeTimeParallell:%d", mpMain->mnInitializeTimeParallel));

    // The dialog: the text between 50-pixel margins, ended by its OK button.
    AboutBox_cls* box = new AboutBox_cls(mpFrame, wxID_ANY, "About", about);
    box->CallAfter([box] {
        SaveAppShot(box, "about_box");
        wxCommandEvent ok(wxEVT_BUTTON, box->GetAffirmativeId());
        box->GetEventHandler()->ProcessEvent(ok);
    });
    EXPECT_EQ(box->ShowModal(), 0);
    EXPECT_GE(box->GetClientSize().x, 620);
    box->Destroy();
}

TEST_F(MainWindow, PlaybackKeepsTheIdleLoopGoingWithoutOtherEvents)
{
    Start();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCFrameMax.SetBodyFromData((long long)100000);
    time->mCFrameCurrent.SetBodyFromData((long long)0);
    time->StartPlayCommand(1);
    wxWakeUpIdle();
    // Nothing but the frame's own keep-alive drives the idle loop. A loaded machine runs fewer
    // cycles in a given time: wait for the frames, within a generous limit.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    while (time->GetFrameCurrent() <= 10 && Clock::now() - t0 < std::chrono::milliseconds(hvtest::kHangGuardMs)) wtest::Pump(20);
    EXPECT_GT(time->GetFrameCurrent(), 10);
    // Each step costs at least the 7 ms cycle.
    const int from = time->GetFrameCurrent();
    const Clock::time_point t1 = Clock::now();
    wtest::Pump(300);
    const int reached = time->GetFrameCurrent();
    const long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t1).count();
    time->StopPlayCommand();
    EXPECT_LE(reached - from, ms / 7 + 2) << ms << " ms";
}

TEST_F(MainWindow, AbortButtonAndKeyHook)
{
    Start();
    wtest::Mouse mouse;
    const wxRect button = mpFrame->mpButtonAbort->GetScreenRect();
    mouse.mSim.MouseMove(button.GetPosition() + wxPoint(8, 8));
    wtest::Pump(40);
    mouse.mSim.MouseDown();
    wtest::Pump(20);
    ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = false;
    mpFrame->CheckAbortion();  // as a long rendering polls it
    EXPECT_TRUE(ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort.load());
    mouse.mSim.MouseUp();
    wtest::Pump(40);
    mouse.mSim.MouseMove(button.GetPosition() + wxPoint(-200, -300));
    mouse.mSim.MouseDown();
    wtest::Pump(20);
    ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = false;
    mpFrame->CheckAbortion();
    EXPECT_FALSE(ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort.load());
    mouse.mSim.MouseUp();
    wtest::Pump(40);

    // Ctrl+Z reaches the ribbon's undo, except while a text field has the focus.
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    auto ctrlZ = [&] {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'Z';
        key.m_controlDown = true;
        mpFrame->GetEventHandler()->ProcessEvent(key);
        wxTheApp->ProcessPendingEvents();
    };
    const int n = scene->GetChildNum();
    scene->AppendPrimitiveCommand(1, "");
    auto* view = dynamic_cast<View3D_cls*>(wxWindow::FindWindowByName("VIEW3D", mpFrame));
    ASSERT_NE(view, nullptr);
    wxWindow* field = view->mpCGLNumericalPanel->mpCMNumView->mVCInputItem[0].mVpCWindow.at(0);
    field->SetFocus();
    wtest::Pump(40);
    ASSERT_EQ(wxWindow::FindFocus(), field);
    ctrlZ();
    EXPECT_EQ(scene->GetChildNum(), n + 1);
    view->mpCGLCanvas->SetFocus();
    wtest::Pump(40);
    ctrlZ();
    EXPECT_EQ(scene->GetChildNum(), n);
    // The first status field never shows the focused window.
    EXPECT_EQ(mpFrame->GetStatusBar()->GetStatusText(0), "");
}

TEST_F(MainWindow, OpeningAProjectKeepsOnlyTheFirstFrame)
{
    Start();
    hvtest::TempDir dir;
    ASSERT_EQ(mpMain->SaveProjectMain(wxString(dir.File("p.hvp"))), 1);
    for (int i = 0; i < 2; ++i) {
        FrameMain_cls* more = new FrameMain_cls("more", mpMain, 100, 100, 300, 200);
        more->mbInitIdle = false;
    }
    ASSERT_EQ(mpMain->mVpCFrameMain.size(), 3u);
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(dir.File("p.hvp")), true), 1);
    EXPECT_EQ(mpMain->mVpCFrameMain.size(), 1u);
    EXPECT_EQ(mpMain->mVpCFrameMain[0], mpFrame);
    wtest::Pump(60);
}

TEST_F(MainWindow, ClosingWritesTheRecentListAndTheConfiguration)
{
    Start();
    mpMain->mastrRecentFile[0] = "/p/a.hvp";
    mpFrame->Close(true);
    wtest::Pump(100);
    mpFrame = nullptr;
    EXPECT_TRUE(mpMain->mVpCFrameMain.empty());
    EXPECT_EQ(hvtest::ReadFileBytes(mExe.File("Helvoran4Recent.txt")), "/p/a.hvp\n");
    EXPECT_NE(hvtest::ReadFileBytes(mExe.File("Helvoran4Configure.txt")).find("ConfItemList::Begin::MainConfList\n"),
              std::string::npos);
}

// A person's round through the window: every tool of both ribbon pages clicked with the mouse
// (and every entry of its drop-down menus picked), then the big panel switched through every
// panel type. Each must do something one can see; the shots are under hv_app_shots/tour_*.
TEST_F(MainWindow, EveryRibbonToolAndPanelTypeDoesSomethingReal)
{
    Start();
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    RibbonUI_cls* ribbon = mpFrame->mpCRibbonUI;
    DialogWatch dialogs;
    wtest::Mouse mouse;
    hvtest::TempDir dir;
    const wxString project = wxString(dir.File("tour.hvp"));
    ASSERT_EQ(mpMain->SaveProjectMain(project), 1);
    mpMain->mastrRecentFile[0] = project;

    enum Kind { Adds, Dialog, Menu, Removes, Window, Toggles, Opens, Saves, Nothing };
    // How the tool is reached: its button on a ribbon page, the drop-down arrow of a hybrid
    // button, or an entry of a drop-down menu.
    enum Via { Button, Arrow, Entry };
    struct Tool {
        int id;
        Via via;
        Kind kind;
        const char* what;  // class added, or words of the dialog's title
    };
    const Tool tools[] = {
        {ID_RBN_OPEN_RECENT, Button, Opens, ""},
        {ID_RBN_OPEN_RECENT, Arrow, Menu, ""},
        {ID_RBN_SAVE_PROJECT, Button, Saves, ""},
        {ID_RBN_SAVE_PROJECT, Arrow, Menu, ""},
        {ID_RBN_SAVE_PROJECT_AS, Entry, Dialog, "Select project file name to save"},
        {ID_RBN_OPEN_PROJECT, Button, Dialog, "Select project file"},
        {ID_RBN_SCENE, Button, Dialog, "Scene Configure"},
        {ID_RBN_VOLUMEBOX, Button, Adds, "VolumeBox_cls"},
        {ID_RBN_ISOSURFACE, Button, Adds, "Isosurface_cls"},
        {ID_RBN_PARTICLE, Button, Adds, "Particle_cls"},
        {ID_RBN_STREAMLINE, Button, Adds, "Streamline_cls"},
        {ID_RBN_HEIGHTFIELD, Button, Adds, "HeightField_cls"},
        {ID_RBN_UNDO, Button, Removes, ""},
        {ID_RBN_REDO, Button, Adds, "HeightField_cls"},
        {ID_RBN_OBJECTS, Button, Menu, ""},
        {ID_RBN_OBJECTS, Arrow, Menu, ""},
        {ID_RBN_OBJECT_BOX, Entry, Adds, "Primitive_cls"},
        {ID_RBN_OBJECT_SPHERE, Entry, Adds, "Primitive_cls"},
        {ID_RBN_OBJECT_PLANE, Entry, Adds, "Primitive_cls"},
        {ID_RBN_OBJECT_CONE, Entry, Adds, "Primitive_cls"},
        {ID_RBN_OBJECT_CYLINDER, Entry, Adds, "Primitive_cls"},
        {ID_RBN_CUSTOM_GRID, Entry, Adds, "CustomGrid_cls"},
        {ID_RBN_LIGHT_PARALLEL, Entry, Adds, "LightSource_cls"},
        {ID_RBN_LIGHT_POINT, Entry, Adds, "LightSource_cls"},
        {ID_RBN_LIGHT_SPOT, Entry, Adds, "LightSource_cls"},
        {ID_RBN_CAMERA, Entry, Adds, "Camera_cls"},
        {ID_RBN_OBJECT_MESH, Entry, Adds, "MeshObj_cls"},
        {ID_RBN_OBJECT_TEXT, Entry, Adds, "TextObj_cls"},
        {ID_RBN_EMPTY, Entry, Adds, "Primitive_cls"},
        {ID_RBN_WORLD, Entry, Adds, "World_cls"},
        {ID_RBN_DUPLICATE, Button, Adds, "World_cls"},
        {ID_RBN_OBJECTS_DELETE, Button, Removes, ""},
        {ID_RBN_PREFERENCE, Button, Window, ""},
        {ID_RBN_CACHE, Button, Menu, ""},
        {ID_RBN_CACHE, Arrow, Menu, ""},
        {ID_RBN_CLEAR_CACHE_TEXTURE, Entry, Nothing, ""},
        {ID_RBN_CLEAR_CACHE_VBO, Entry, Nothing, ""},
        {ID_RBN_TOOLTIP, Button, Toggles, ""},
        {ID_RBN_TOOLTIP, Button, Toggles, ""},
        {ID_RBN_INFO, Button, Dialog, "About Helvoran4"},
        {ID_RBN_INFO, Arrow, Menu, ""},
        {ID_RBN_INFO_STATUS, Entry, Dialog, "Status Info"},
        {ID_RBN_INFO_GL, Entry, Dialog, "OpenGL Info"},
        {ID_RBN_HELP, Button, Nothing, ""},  // the help tool has nothing to show yet
    };
    // Every tool on the pages is in the table.
    std::set<int> listed;
    for (const Tool& t : tools) listed.insert(t.id);
    for (RibbonPage_cls* page : ribbon->mVpCPage)
        for (wxRibbonToolBar* tb : page->mVpCToolBar)
            for (size_t i = 0; i < tb->GetToolCount(); ++i) {
                wxRibbonToolBarToolBase* tool = tb->GetToolByPos(i);
                const int id = tool ? tb->GetToolId(tool) : wxID_SEPARATOR;
                if (id != wxID_SEPARATOR) {
                    EXPECT_TRUE(listed.count(id)) << id;
                }
            }

    auto click = [&](int id, bool arrow) {
        for (size_t p = 0; p < ribbon->mVpCPage.size(); ++p)
            for (wxRibbonToolBar* tb : ribbon->mVpCPage[p]->mVpCToolBar) {
                if (tb->GetToolPos(id) == wxNOT_FOUND) continue;
                ribbon->mpCRibbonBar->SetActivePage(p);
                wtest::Pump(150);
                const wxRect r = tb->GetToolRect(id);
                // A hybrid button: the picture runs the tool, the narrow right edge drops the menu.
                const wxPoint at(arrow ? r.GetRight() - 4 : r.x + r.width / 3, r.y + r.height / 2);
                mouse.Click(tb, at);
                mouse.MoveTo(mpFrame, wxPoint(640, 600));
                return true;
            }
        return false;
    };

    for (const Tool& t : tools) {
        SCOPED_TRACE(testing::Message() << "tool " << t.id << (t.via == Arrow ? " arrow" : t.via == Entry ? " entry" : ""));
        const int before = scene->GetChildNum();
        const size_t titles = dialogs.mTitles.size();
        const bool tipsBefore = pref->mCToolTip.GetBodyBOOL();
        gPopped = PoppedMenu();
        if (t.kind == Saves) wxRemoveFile(project);
        dialogs.mShotName = wxString::Format("tour_dialog_%d", t.id);
        if (t.via == Entry) {
            WidgetCommon_cls::SendMenuEvent(mpFrame, t.id + ID_MENU_RIBBON_OFFSET);
        } else {
            ASSERT_TRUE(click(t.id, t.via == Arrow)) << "not on any page";
        }
        wtest::Pump(300);
        switch (t.kind) {
        case Adds:
            ASSERT_EQ(scene->GetChildNum(), before + 1);
            EXPECT_TRUE(scene->mLpCChild.back()->IsSameAs(t.what)) << scene->mLpCChild.back()->GetStrName();
            break;
        case Removes: EXPECT_EQ(scene->GetChildNum(), before - 1); break;
        case Dialog:
            ASSERT_EQ(dialogs.mTitles.size(), titles + 1);
            EXPECT_EQ(dialogs.mTitles.back(), t.what);
            break;
        case Menu:
            EXPECT_EQ(gPopped.count, 1);
            EXPECT_FALSE(gPopped.items.empty());
            break;
        case Window:
            EXPECT_TRUE(pref->IsGUIShownOnScreen());
            // Without a window manager it lands on the ribbon: looked at, then put away.
            for (wxWindow* top : wxTopLevelWindows)
                if (top != mpFrame && top->IsShown()) {
                    SaveAppShot(top, wxString::Format("tour_window_%d", t.id));
                    top->Hide();
                }
            wtest::Pump(100);
            break;
        case Toggles: EXPECT_NE(pref->mCToolTip.GetBodyBOOL(), tipsBefore); break;
        case Opens:
            EXPECT_TRUE(mpMain->mbProjectFileOpened);
            EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), project);
            break;
        case Saves: EXPECT_TRUE(wxFileExists(project)); break;
        case Nothing: break;
        }
        if (t.kind != Dialog) {
            EXPECT_EQ(dialogs.mTitles.size(), titles);
        }
        if (t.kind == Adds) SaveAppShot(mpFrame, wxString::Format("tour_tool_%d", t.id));
    }
    ribbon->mpCRibbonBar->SetActivePage((size_t)0);

    // The 3D view's place takes every panel type in turn, through its header's type selector.
    SplittableWindow_cls* leaf = LeafOfType(mpFrame->mpCSplittableWindow, _PANEL_VIEW3D);
    ASSERT_NE(leaf, nullptr);
    const int types[] = {_PANEL_TIMELINE, _PANEL_OUTLINER, _PANEL_PROPERTY, _PANEL_GRAPH,
                         _PANEL_COLOR_CURVE, _PANEL_TEXT_EDITOR, _PANEL_CONSOLE, _PANEL_VIEW3D};
    for (int type : types) {
        SCOPED_TRACE(wxPanelEX::msVstrPanelName[type].ToStdString());
        wxPanelEX* old = leaf->GetPCPanel();
        wxBitmapComboBox* selector =
            wxDynamicCast(old->FindWindow(ID_PANEL_TYPE_SELECTOR), wxBitmapComboBox);
        ASSERT_TRUE(selector);
        selector->SetValue(wxPanelEX::msVstrPanelNameLocale[type]);
        wxCommandEvent pick(wxEVT_COMBOBOX, ID_PANEL_TYPE_SELECTOR);
        pick.SetString(wxPanelEX::msVstrPanelNameLocale[type]);
        pick.SetEventObject(selector);
        selector->GetEventHandler()->ProcessEvent(pick);
        wtest::Pump(300);
        mpMain->UpdatePanels("ALL");
        wxWakeUpIdle();
        wtest::Pump(400);
        wxPanelEX* panel = leaf->GetPCPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->mPanelType, type);
        // What picks the editors' curves elsewhere (a group row of the timeline, a curve
        // button of the property window), and a line typed into the console.
        if (type == _PANEL_GRAPH) {
            ClassProvider_cls::ProcAfterMath("SelectParamGroup", "SceneObjCtrl::Obj::Box::Scale");
            wtest::Pump(100);
            wxWindow* rescale = panel->FindWindow(ID_BTN_GE_RESCALE);  // brings the curves at 1 into view
            ASSERT_NE(rescale, nullptr);
            mouse.Click(rescale, wxPoint(rescale->GetClientSize().x / 2, rescale->GetClientSize().y / 2));
        }
        if (type == _PANEL_COLOR_CURVE)
            ClassProvider_cls::ProcAfterMath("SelectColorCurve", "SceneObjCtrl::Obj::Particle::ColorCurve.0");
        if (type == _PANEL_CONSOLE) {
            wxRichTextCtrl* text = static_cast<ConsoleCtrl_cls*>(panel)->mPRichTextCtrl;
            mouse.Click(text, wxPoint(text->GetClientSize().x / 2, text->GetClientSize().y / 2));
            text->SetFocus();
            mouse.Text("print(6*7)");
            mouse.Char(WXK_RETURN);
            wxWakeUpIdle();
            wtest::Pump(200);
            EXPECT_TRUE(text->GetValue().EndsWith("42 \n")) << text->GetValue();
        }
        wtest::Pump(200);
        EXPECT_GT(panel->GetSize().x, 300);
        EXPECT_GE(ShownDescendants(panel), 2) << "the panel shows its controls";
        const wxImage shot = wtest::Grab(panel);
        shot.SaveFile(wxFileName::GetTempDir() + "/hv_app_shots/tour_panel_" + wxPanelEX::msVstrPanelName[type] + ".png",
                      wxBITMAP_TYPE_PNG);
        EXPECT_GT(Colours(shot), 8) << "the panel is not blank";
    }
    SaveAppShot(mpFrame, "tour_end");
}

}  // namespace
