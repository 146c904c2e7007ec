// The whole program, started as a user starts it from the source folder, driven and closed by
// itself. Without arguments (the smoke run) a one-shot timer checks the main window once
// start-up and the first idle events have run and closes it. With "e2e" a person's session is
// played with real clicks and keys: a primitive added from the ribbon's objects menu, moved in
// the outliner, the move undone with the ribbon, the project saved through the save dialog,
// changed, opened again from the ribbon's recent tool (the question to save the change answered
// Don't Save; the same project text), and the window closed.
// With "render" the property pages make a render: a particle object gets a modifier from the
// modifier page's add menu, the scene gets a blur from the filter page's, and the render page's
// "Render Anim" records ten frames of a moving box into PNG files, which are then checked.
// Screenshots go under the temporary folder (hv_app_shots/). Each step waits for the state it
// needs (the window painted, a menu open, a dialog up), not for a fixed time, so a busy machine
// only makes the run longer; a watchdog thread ends a run that hangs. Exit code 0 when every
// check held.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>
#include <wx/ribbon/toolbar.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterCtrl.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsImageOutput.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyModifier.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "MAINCANVAS/PROPERTY/clsPropertyScene.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "clsMyApp.h"
#include "clsRibbonUI.h"

namespace {

std::atomic<bool> gsFinished{false};
wxDialog* gsModalDialog = nullptr;

// Tells when a modal dialog, the toolkit's file dialogs too, runs.
class ModalWatch : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        gsModalDialog = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { gsModalDialog = nullptr; }
};
int gsFailures = 0;
std::vector<wxString> gsAskedToSave;
bool gsEndToEnd = false;
bool gsRender = false;

void Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok) ++gsFailures;
}

void Leaves(SplittableWindow_cls* node, wxString& out)
{
    if (!node) return;
    if (node->IsSplit()) {
        Leaves(node->mpCChildSWindow[0], out);
        Leaves(node->mpCChildSWindow[1], out);
    } else if (wxPanelEX* p = node->GetPCPanel()) {
        out << p->GetName() << ",";
    }
}

wxPanelEX* FindPanel(SplittableWindow_cls* node, const wxString& name)
{
    if (!node) return nullptr;
    if (node->IsSplit()) {
        wxPanelEX* a = FindPanel(node->mpCChildSWindow[0], name);
        return a ? a : FindPanel(node->mpCChildSWindow[1], name);
    }
    wxPanelEX* p = node->GetPCPanel();
    return p && p->GetName() == name ? p : nullptr;
}

wxString Shot(wxWindow* w, const char* name)
{
    const wxString dir = wxFileName::GetTempDir() + "/hv_app_shots";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = dir + "/" + name + ".png";
    wtest::Grab(w).SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

wxString TopNames()
{
    wxArrayString names;
    ClassProvider_cls::GetPCSceneObjCtrl()->GetDirectChildrensName(names);
    return wxJoin(names, ',');
}

void AssertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "wx assertion failed: %s:%d in %s: %s %s\n", (const char*)file.utf8_str(), line,
                 (const char*)func.utf8_str(), (const char*)cond.utf8_str(), (const char*)msg.utf8_str());
    std::abort();
}

class SmokeApp : public MyApp {
public:
    bool OnInit() override
    {
        wxSetAssertHandler(AssertToStderr);
        // Should anything hang, the run ends with a message instead of waiting for the timeout.
        const int limit = gsEndToEnd || gsRender ? 2700 : 1800;  // tenths of a second
        std::thread([limit] {
            for (int i = 0; i < limit && !gsFinished.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (gsFinished.load()) return;
            std::fprintf(stderr, "watchdog: the program did not close itself within %d s\n", limit / 10);
            std::_Exit(3);
        }).detach();
        if (!MyApp::OnInit()) return false;
        mModalWatch.Register();
        if (gsEndToEnd || gsRender) Session();
        // Replacing or closing a scene with unsaved edits asks whether to save them; the
        // sessions answer Don't Save and note the project's name.
        Main_cls::msfnAskSave = [](const wxString& name) {
            gsAskedToSave.push_back(name);
            return (int)wxID_NO;
        };
        mSteps.push_back({[this] { return Started(); }, [this] { CheckWindow(); }});
        if (gsEndToEnd) SessionSteps();
        if (gsRender) RenderSteps();
        mSteps.push_back({[] { return true; }, [this] { Frame()->Close(); }});
        mTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RunStep(); });
        mTimer.StartOnce(kPollMs);
        return true;
    }
    int OnRun() override
    {
        const int rc = MyApp::OnRun();
        return gsFailures ? 1 : rc;
    }
    int OnExit() override
    {
        const int rc = MyApp::OnExit();
        if (gsRender) CheckRenderedFiles();
        if (gsRender)
            Check(gsAskedToSave == std::vector<wxString>{"Untitled"}, "closing asked to save the unsaved edits");
        if (gsEndToEnd)
            Check(gsAskedToSave == std::vector<wxString>{"session.hvp"},
                  "reopening over an unsaved change asked once, closing the reopened project not");
        if (gsEndToEnd) {
            // Quitting wrote the recent list with the saved project on top.
            const wxString recent = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/Helvoran4Recent.txt";
            wxString text;
            wxFile f;
            if (f.Open(recent)) f.ReadAll(&text);
            Check(text.StartsWith(mstrProject + "\n"), "quitting wrote the recent list, the saved project first");
        }
        gsFinished = true;
        return rc;
    }

private:
    // A step runs once what it needs is there; a step still waiting after kStepLimitMs runs
    // anyway, and its checks say what did not come.
    struct Step {
        std::function<bool()> ready;
        std::function<void()> run;
    };
    static constexpr int kPollMs = 50;
    static constexpr int kStepLimitMs = 60000;

    FrameMain_cls* Frame() { return mpMain && !mpMain->mVpCFrameMain.empty() ? mpMain->mVpCFrameMain[0] : nullptr; }

    // The steps run one after another; the timer also fires inside the modal loops of menus
    // and dialogs.
    void RunStep()
    {
        if (mStep >= mSteps.size()) return;
        if (!Frame()) {
            Check(false, "the main window is there for every step");
            ExitMainLoop();
            return;
        }
        wtest::Pump(0);  // the answers to the input sent so far are in
        if (!mSteps[mStep].ready() && mWaitedMs < kStepLimitMs) {
            mWaitedMs += kPollMs;
            mTimer.StartOnce(kPollMs);
            return;
        }
        if (mWaitedMs >= kStepLimitMs) std::printf("step %zu: still not ready after %d s\n", mStep + 1, kStepLimitMs / 1000);
        mWaitedMs = 0;
        Step step = mSteps[mStep++];
        step.run();
        if (mStep < mSteps.size()) mTimer.StartOnce(kPollMs);
    }

    // Start-up is over when the window is shown, the idle loop has filled the memory field and
    // the 3D view has finished its first frame.
    bool Started()
    {
        FrameMain_cls* frame = Frame();
        if (!frame->IsShown() || !frame->GetStatusBar()->GetStatusText(5).EndsWith("MB(Tex)")) return false;
        wxPanelEX* view = FindPanel(frame->mpCSplittableWindow, "VIEW3D");
        return view && frame->GetStatusBar()->GetStatusText(2).StartsWith("100%");
    }

    // A pop-up menu is open: it holds the toolkit's input grab.
    static bool MenuOpen()
    {
        using GrabFn = void* (*)();
        static auto grab = (GrabFn)dlsym(RTLD_DEFAULT, "gtk_grab_get_current");
        return grab && grab() != nullptr;
    }

    // The modal dialog running now (the save dialog), if any.
    static wxWindow* ShownDialog() { return gsModalDialog; }

    void CheckWindow()
    {
        FrameMain_cls* frame = Frame();
        Check(frame->IsShown(), "the main window is shown");
        Check(frame->GetTitle() == Main_cls::GetStrTitle(), "its title is the program's name and version");
        wxString leaves;
        Leaves(frame->mpCSplittableWindow, leaves);
        std::printf("layout: %s\n", (const char*)leaves.utf8_str());
        Check(leaves.Contains("VIEW3D,") && leaves.Contains("OUTLINER,"), "the initial layout has a 3D view and the outliner");
        Check(TopNames() == "World,Initial Light,Box,Camera", "the default scene has its four objects");
        Check(frame->GetStatusBar()->GetStatusText(5).EndsWith("MB(Tex)"), "the memory field is filled by the idle loop");
        Shot(frame, gsEndToEnd ? "e2e_1_start" : "smoke");
    }

    // Where the session's project goes.
    void Session()
    {
        mstrDir = wxFileName::CreateTempFileName("hv_e2e");
        wxRemoveFile(mstrDir);
        wxFileName::Mkdir(mstrDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        mstrProject = mstrDir + "/session.hvp";
    }

    void ClickTool(int page, int panel, int id, int dx)
    {
        wxRibbonToolBar* bar = Frame()->mpCRibbonUI->mVpCPage[(size_t)page]->mVpCToolBar[(size_t)panel];
        const wxRect r = bar->GetToolRect(id);
        mSim.MouseMove(bar->ClientToScreen(wxPoint(r.x + dx, r.y + r.height / 2)));
        wtest::Pump(60);
        mSim.MouseClick();
    }

    void Keys(std::initializer_list<int> keys)
    {
        for (int k : keys) {
            mSim.Char(k);
            wtest::Pump(80);
        }
    }

    bool NamesAre(const char* names) { return TopNames() == names; }

    OutlinerMain_cls* List()
    {
        Outliner_cls* o = static_cast<Outliner_cls*>(FindPanel(Frame()->mpCSplittableWindow, "OUTLINER"));
        return o ? o->mpCOutlinerMain : nullptr;
    }

    void SessionSteps()
    {
        // The objects tool: its menu opens under it; Down, Right and Return choose "Box" in the
        // "Object" submenu.
        mSteps.push_back({[] { return true; }, [this] {
                              const wxRect r = Frame()->mpCRibbonUI->mVpCPage[0]->mVpCToolBar[2]->GetToolRect(ID_RBN_OBJECTS);
                              ClickTool(0, 2, ID_RBN_OBJECTS, std::min(16, r.width / 3));
                          }});
        mSteps.push_back({[] { return MenuOpen(); }, [this] { Keys({WXK_DOWN, WXK_RIGHT, WXK_RETURN}); }});
        mSteps.push_back({[this] { return NamesAre("World,Initial Light,Box,Camera,Box.001"); }, [this] {
                              Check(NamesAre("World,Initial Light,Box,Camera,Box.001"),
                                    "the objects menu added a box at the end of the scene");
                              mstrAdded = ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Box.001") ? "Box.001" : "";
                              Shot(Frame(), "e2e_2_added");
                          }});
        // Moved in the outliner: dragged from its row onto the first row, once the list shows it.
        mSteps.push_back({[this] { return List() && List()->IsShownOnScreen(); }, [this] {
                              OutlinerMain_cls* list = List();
                              Check(list != nullptr, "the outliner is in the layout");
                              if (!list) return;
                              const int lh = list->GetLineHeight();
                              mSim.MouseMove(list->ClientToScreen(wxPoint(64, 4 * lh + lh / 2)));
                              wtest::Pump(60);
                              mSim.MouseDown();
                              wtest::Pump(60);
                              mSim.MouseMove(list->ClientToScreen(wxPoint(64, 2 * lh)));
                              wtest::Pump(60);
                              mSim.MouseMove(list->ClientToScreen(wxPoint(64, lh / 2)));
                              wtest::Pump(60);
                              mSim.MouseUp();
                          }});
        mSteps.push_back({[this] { return NamesAre("Box.001,World,Initial Light,Box,Camera"); }, [this] {
                              Check(NamesAre("Box.001,World,Initial Light,Box,Camera"), "the drag moved the box to the top");
                              Shot(Frame(), "e2e_3_moved");
                              ClickTool(0, 0, ID_RBN_UNDO, 18);
                          }});
        mSteps.push_back({[this] { return NamesAre("World,Initial Light,Box,Camera,Box.001"); }, [this] {
                              Check(NamesAre("World,Initial Light,Box,Camera,Box.001"), "the ribbon's undo took the move back");
                              // The save tool: no project yet, so the save dialog opens.
                              const wxRect r = Frame()->mpCRibbonUI->mVpCPage[0]->mVpCToolBar[0]->GetToolRect(ID_RBN_SAVE_PROJECT);
                              ClickTool(0, 0, ID_RBN_SAVE_PROJECT, std::min(16, r.width / 3));
                          }});
        // The dialog's name field has the focus: the whole path is typed in and confirmed.
        mSteps.push_back({[] { return ShownDialog() != nullptr; }, [this] {
                              Check(ShownDialog() != nullptr, "the save tool opened the save dialog");
                              wtest::Pump(200);  // the toolkit gives its name field the focus
                              mSim.Char('a', wxMOD_CONTROL);
                              wtest::Pump(80);
                              mSim.Text(mstrProject.utf8_str());
                              wtest::Pump(200);
                              mSim.Char(WXK_RETURN);
                          }});
        mSteps.push_back({[this] { return Frame()->GetTitle().EndsWith(" - " + mstrProject); }, [this] {
                              Check(wxFileName::FileExists(mstrProject), "the save dialog wrote the project");
                              Check(Frame()->GetTitle().EndsWith(" - " + mstrProject), "the title names the project");
                              mstrSaved = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
                              Shot(Frame(), "e2e_4_saved");
                              // Change the scene, then open the project again from the recent tool.
                              ClassProvider_cls::GetPCSceneObjCtrl()->AppendPrimitiveCommand(2, "");
                              const wxRect r = Frame()->mpCRibbonUI->mVpCPage[0]->mVpCToolBar[0]->GetToolRect(ID_RBN_OPEN_RECENT);
                              ClickTool(0, 0, ID_RBN_OPEN_RECENT, std::min(16, r.width / 3));
                          }});
        mSteps.push_back({[this] { return NamesAre("World,Initial Light,Box,Camera,Box.001"); }, [this] {
                              Check(NamesAre("World,Initial Light,Box,Camera,Box.001"), "reopening brought the saved scene back");
                              Check(ClassProvider_cls::GetPCProjectReader()->GetStrProject() == mstrSaved,
                                    "the reopened project gives the same project text");
                              Shot(Frame(), "e2e_5_reopened");
                          }});
    }

    Property_cls* PropertyWindow()
    {
        return static_cast<Property_cls*>(FindPanel(Frame()->mpCSplittableWindow, "PROPERTY"));
    }

    void ClickOn(wxWindow* w)
    {
        if (!w) return;
        const wxPoint at = w->ClientToScreen(wxPoint(std::min(8, w->GetClientSize().x / 2), w->GetClientSize().y / 2));
        mSim.MouseMove(at);
        wtest::Pump(150);
        mSim.MouseClick();
    }

    void ShowPage(int page)
    {
        Property_cls* property = PropertyWindow();
        property->SelectPage(page);
        property->HideAndShow();
        wtest::Pump(150);
    }

    wxString FrameFile(int i) { return mstrDir + wxString::Format("/frame%04d.png", i); }

    void RenderSteps()
    {
        // The scene: a particle object, and the box keyed to cross the view over ten frames.
        mSteps.push_back({[this] { return PropertyWindow() != nullptr; }, [this] {
                              Check(PropertyWindow() != nullptr, "the layout has a property window");
                              SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
                              scene->AppendSceneObjCommand("Particle", "Dots");
                              TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
                              time->mCFrameMax.SetBodyFromData(9LL);
                              time->mCWAMin.SetBodyFromData(0LL);
                              time->mCWAMax.SetBodyFromData(9LL);
                              time->mCSubFrameMax.SetBodyFromData(1LL);  // one step per frame
                              SceneObj_cls* box = scene->GetPCFromName("Box");
                              ParamGroup_cls* position = box ? box->GetPCParamGroup("Position", "") : nullptr;
                              Check(position != nullptr, "the box has its position");
                              if (position) {
                                  Parameter_cls* x = position->GetPCParameter("x");
                                  mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
                                  x->SetValueAtCommand(0.0, -3.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
                                  x->SetValueAtCommand(1.0, 3.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
                                  Check(x->GetValue(0.0) < x->GetValue(1.0), "the box is keyed to move");
                              }
                              PropertyWindow()->SelectObject("Dots");
                              ShowPage(PROPERTY_PAGE_MODIFIER);
                              ClickOn(PropertyWindow()->mpCModifier->mpCAddButton);
                          }});
        // The particle object's menu: Tracking, ArrayCopy, Particle Boolean, Sequence Remap.
        mSteps.push_back({[] { return MenuOpen(); }, [this] { Keys({WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN}); }});
        mSteps.push_back({[this] { return Modifier() != nullptr; }, [this] {
                              Check(Modifier() != nullptr, "the modifier page's menu gave the particle object a boolean");
                              PropertyModifier_cls* page = PropertyWindow()->mpCModifier;
                              Check(page->mVpCMNumPanel.size() == 1 && page->mVpCMNumPanel[0]->GetName() == "ParticleBoolean",
                                    "the modifier page shows its panel");
                              Shot(Frame(), "render_1_modifier");
                              ShowPage(PROPERTY_PAGE_SCENE);
                              wtest::Pump(300);
                              ClickOn(PropertyWindow()->mpCScene->mpCAddButton);
                          }});
        mSteps.push_back({[] { return MenuOpen(); }, [this] { Keys({WXK_DOWN, WXK_DOWN, WXK_RETURN}); }});
        mSteps.push_back({[] { return ClassProvider_cls::GetPCFilterCtrl()->GetPCFromName("Blur") != nullptr; }, [this] {
                              Check(ClassProvider_cls::GetPCFilterCtrl()->GetPCFromName("Blur") != nullptr,
                                    "the filter page's menu added a blur");
                              Shot(Frame(), "render_2_filter");
                              ShowPage(PROPERTY_PAGE_RENDER);
                              wtest::Pump(300);
                              PropertyRender_cls* page = PropertyWindow()->mpCRender;
                              ClickOn(page->mpCOutput->mVCInputItem[(size_t)page->miRowPath + 1].mpCWindow);
                          }});
        mSteps.push_back({[] { return true; }, [this] {
                              wtest::Pump(200);
                              mSim.Char('a', wxMOD_CONTROL);
                              wtest::Pump(80);
                              mSim.Text((mstrDir + "/frame%04d.png").utf8_str());
                              wtest::Pump(200);
                              mSim.Char(WXK_RETURN);
                          }});
        mSteps.push_back({[this] { return Output() == mstrDir + "/frame%04d.png"; }, [this] {
                              Check(Output() == mstrDir + "/frame%04d.png", "the path was typed into the render page");
                              PropertyRender_cls* page = PropertyWindow()->mpCRender;
                              // The buttons sit below the panes: the last four panes are folded by
                              // their headers, as a person makes room.
                              std::vector<HideAndShowButton_cls*>& folds = page->mpCMNumPain->mVpCHSButton;
                              for (size_t i = 2; i < folds.size(); ++i) {
                                  ClickOn(folds[i]->mpCButton);
                                  wtest::Pump(450);
                              }
                          }});
        mSteps.push_back({[] { return true; }, [this] {
                              PropertyRender_cls* page = PropertyWindow()->mpCRender;
                              Shot(Frame(), "render_3_page");
                              ClickOn(page->mpCButtonPanel->mVCInputItem[(size_t)page->miRowAnim].mpCWindow);
                          }});
        mSteps.push_back({[] { return ClassProvider_cls::GetPCTimeCtrl()->mbRecording; }, [] {
                              Check(ClassProvider_cls::GetPCTimeCtrl()->mbRecording, "\"Render Anim\" started the recording");
                          }});
        mSteps.push_back({[] { return !ClassProvider_cls::GetPCTimeCtrl()->mbRecording; }, [this] {
                              Check(!ClassProvider_cls::GetPCTimeCtrl()->mbRecording, "the recording ended by itself");
                              ClassProvider_cls::GetPCImageIO()->WaitAll();
                              Shot(Frame(), "render_4_done");
                          }});
    }

    Attribute_cls* Modifier()
    {
        SceneObj_cls* dots = ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Dots");
        return dots ? dots->GetPCAttribute("ParticleBoolean", 0) : nullptr;
    }

    static wxString Output() { return ClassProvider_cls::GetPCImageOutput()->mCFileFormat.GetBodySTR(); }

    // Ten files of the output size, each with more than one colour, and no two alike.
    void CheckRenderedFiles()
    {
        int count = 0;
        std::vector<wxImage> images;
        for (int i = 0; i < 12; ++i) {
            if (!wxFileExists(FrameFile(i))) continue;
            ++count;
            images.emplace_back(FrameFile(i), wxBITMAP_TYPE_PNG);
        }
        std::printf("rendered files: %d in %s\n", count, (const char*)mstrDir.utf8_str());
        Check(count == 10 && wxFileExists(FrameFile(9)), "ten frames were written, frame0000 to frame0009");
        bool sized = !images.empty(), varied = !images.empty(), differ = true;
        for (size_t i = 0; i < images.size(); ++i) {
            const wxImage& im = images[i];
            sized = sized && im.IsOk() && im.GetWidth() == 640 && im.GetHeight() == 360;
            if (!im.IsOk()) continue;
            const unsigned char* d = im.GetData();
            bool many = false;
            for (size_t k = 3; k < (size_t)im.GetWidth() * im.GetHeight() * 3 && !many; k += 3)
                many = d[k] != d[0] || d[k + 1] != d[1] || d[k + 2] != d[2];
            varied = varied && many;
            if (i > 0 && images[i - 1].IsOk() && im.GetSize() == images[i - 1].GetSize())
                differ = differ && memcmp(d, images[i - 1].GetData(), (size_t)im.GetWidth() * im.GetHeight() * 3) != 0;
        }
        Check(sized, "every frame is 640 by 360 (the 16:9 template)");
        Check(varied, "no frame is blank");
        Check(differ, "each frame differs from the one before (the box moves)");
    }

    std::vector<Step> mSteps;
    size_t mStep = 0;
    int mWaitedMs = 0;
    ModalWatch mModalWatch;
    wxTimer mTimer;
    wxUIActionSimulator mSim;
    wxString mstrDir, mstrProject, mstrSaved, mstrAdded;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(SmokeApp);

int main(int argc, char** argv)
{
    gsEndToEnd = argc > 1 && std::strcmp(argv[1], "e2e") == 0;
    gsRender = argc > 1 && std::strcmp(argv[1], "render") == 0;
    return wxEntry(argc, argv);
}
