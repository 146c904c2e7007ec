// The whole program, started as a user starts it from the source folder, looked at and closed
// by itself: a one-shot timer checks the main window once start-up and the first idle events
// have run, saves a screenshot under the temporary folder (hv_app_shots/smoke.png) and closes
// the window; the program then ends through its own shutdown. A watchdog thread ends a run
// that hangs. Exit code 0 when every check held.
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "clsMyApp.h"

namespace {

std::atomic<bool> gsFinished{false};
int gsFailures = 0;

void Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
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
        std::thread([] {
            for (int i = 0; i < 400 && !gsFinished.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (gsFinished.load()) return;
            std::fprintf(stderr, "watchdog: the program did not close itself within 40 s\n");
            std::_Exit(3);
        }).detach();
        if (!MyApp::OnInit()) return false;
        mCheck.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CheckAndClose(); });
        mCheck.StartOnce(2500);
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
        gsFinished = true;
        return rc;
    }

private:
    void CheckAndClose()
    {
        FrameMain_cls* frame = mpMain ? mpMain->mVpCFrameMain.empty() ? nullptr : mpMain->mVpCFrameMain[0] : nullptr;
        Check(frame != nullptr, "the main window exists");
        if (!frame) {
            ExitMainLoop();
            return;
        }
        Check(frame->IsShown(), "the main window is shown");
        Check(frame->GetTitle() == Main_cls::GetStrTitle(), "its title is the program's name and version");
        wxString leaves;
        Leaves(frame->mpCSplittableWindow, leaves);
        std::printf("layout: %s\n", (const char*)leaves.utf8_str());
        Check(leaves.Contains("VIEW3D,") && leaves.Contains("OUTLINER,"), "the initial layout has a 3D view and the outliner");
        SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
        Check(scene && scene->GetChildNum() == 4, "the default scene has its four objects");
        Check(frame->GetStatusBar()->GetStatusText(5).EndsWith("MB(Tex)"), "the memory field is filled by the idle loop");
        const wxString dir = wxFileName::GetTempDir() + "/hv_app_shots";
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wtest::Grab(frame).SaveFile(dir + "/smoke.png", wxBITMAP_TYPE_PNG);
        frame->Close();
    }
    wxTimer mCheck;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(SmokeApp);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
