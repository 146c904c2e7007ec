// The program's main window for the window benchmarks: started as the program starts it, with
// its configuration and recent files in a scratch folder, its 3D view, the toolkit's events
// handled until the view has painted, and the window closed again at the end.
#pragma once
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>

#include "GLBenchApp.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "clsFrameMain.h"
#include "clsMain.h"

namespace hvbench {

inline void PumpEvents()
{
    wxTheApp->ProcessPendingEvents();
    wxYield();
}

// Events handled until the canvas has painted what it was asked to, for at most `limit`; the
// time taken in milliseconds.
inline double UntilPainted(GLCanvas_cls* canvas, std::chrono::seconds limit)
{
    const auto t0 = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < t0 + limit) {
        PumpEvents();
        if (!canvas->mbRequestRedraw && !canvas->mbPainting) break;
        wxMilliSleep(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

class MainWindow {
public:
    // Starts the program and shows its window; View() is null (and a message printed) when it
    // did not start or its initial layout has no 3D view.
    MainWindow() : mCwd(wxGetCwd()), mpMain(new Main_cls)
    {
        mpMain->mstrExeDir = mExeDir.Path();
        if (!mpMain->StartUp()) {
            std::fprintf(stderr, "the program did not start\n");
            return;
        }
        mpFrame = mpMain->mVpCFrameMain.at(0);
        wxWakeUpIdle();
        for (int i = 0; i < 60 && !mpFrame->IsShown(); ++i) {
            PumpEvents();
            wxMilliSleep(5);
        }
        mpView = dynamic_cast<View3D_cls*>(wxWindow::FindWindowByName("VIEW3D", mpFrame));
        if (!mpView || !mpView->mpCGLCanvas) {
            std::fprintf(stderr, "the initial layout has no 3D view\n");
            mpView = nullptr;
        }
    }
    ~MainWindow()
    {
        if (mpFrame) mpFrame->Close(true);
        for (int i = 0; i < 20; ++i) PumpEvents();
        delete mpMain;
        wxSetWorkingDirectory(mCwd);
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    View3D_cls* View() const { return mpView; }

private:
    ScratchFolder mExeDir{"hv_bench_view"};
    wxString mCwd;
    Main_cls* mpMain;
    FrameMain_cls* mpFrame = nullptr;
    View3D_cls* mpView = nullptr;
};

}  // namespace hvbench
