// The program's main window as start-up makes it: the main controller with its services and
// the frame with the initial layout, shown by the first idle events, and closed again after the
// test. Also the split nodes and the leaf of a panel type in a frame's layout and screenshots of windows under the
// temporary folder (hv_app_shots/).
#pragma once
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/filename.h>

#include <chrono>
#include <functional>

#include <vector>

#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "support/TestUtil.h"

namespace apptest {

// Handles the toolkit's events as the program's main loop does (no idle event of the test's
// own) until `done` holds; false after limitMs.
inline bool RunMainLoopUntil(const std::function<bool()>& done, int limitMs = hvtest::kHangGuardMs)
{
    using Clock = std::chrono::steady_clock;
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const Clock::time_point start = Clock::now();
    while (!done()) {
        if (Clock::now() - start > std::chrono::milliseconds(limitMs)) return false;
        loop.DispatchTimeout(20);
    }
    return true;
}

inline wxString SaveAppShot(wxWindow* w, const wxString& name)
{
    wxString dir = wxFileName::GetTempDir() + "/hv_app_shots";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxString path = dir + "/" + name + ".png";
    wtest::Grab(w).SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// The split nodes of a layout, depth first.
inline void SplitNodes(SplittableWindow_cls* node, std::vector<SplittableWindow_cls*>& out)
{
    if (!node || !node->IsSplit()) return;
    out.push_back(node);
    SplitNodes(node->mpCChildSWindow[0], out);
    SplitNodes(node->mpCChildSWindow[1], out);
}

// The point of a split node at that distance along its split, halfway across it.
inline wxPoint AlongSplit(SplittableWindow_cls* node, int at)
{
    const wxSize size = node->GetClientSize();
    return node->GetSplitMode() == wxSPLIT_VERTICAL ? wxPoint(at, size.y / 2) : wxPoint(size.x / 2, at);
}

// The first leaf, depth first, whose panel is of the type.
inline SplittableWindow_cls* LeafOfType(SplittableWindow_cls* node, int type)
{
    return node ? node->GetPCLeafOfType(type) : nullptr;
}

}  // namespace apptest

class ProgramWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        mCwd = wxGetCwd();
        Start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(mpFrame->IsShown());
    }
    void TearDown() override
    {
        if (mpFrame) {
            mpFrame->Close(true);
            wtest::Pump(100);
        }
        delete mpMain;
        wxSetWorkingDirectory(mCwd);
    }
    // The program's start-up, then the first idle events, which show the frame.
    void Start(bool pumpFirstIdle = true)
    {
        mpMain = new Main_cls;
        mpMain->mstrExeDir = wxString(mExe.Path());
        ASSERT_TRUE(mpMain->StartUp());
        mpFrame = mpMain->mVpCFrameMain.at(0);
        if (pumpFirstIdle) {
            wxWakeUpIdle();
            wtest::Pump(300);
        }
    }

    // The panel of the first leaf of the type in the frame's layout, or null.
    template <class T>
    T* PanelOfType(int type)
    {
        SplittableWindow_cls* leaf = apptest::LeafOfType(mpFrame->mpCSplittableWindow, type);
        return leaf ? static_cast<T*>(leaf->GetPCPanel()) : nullptr;
    }

    hvtest::TempDir mExe;
    Main_cls* mpMain = nullptr;
    FrameMain_cls* mpFrame = nullptr;
    wxString mCwd;
    wtest::Mouse mMouse;
};
