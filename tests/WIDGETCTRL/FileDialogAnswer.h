// The shared file dialog answered as a person does, for tests that press a button opening it.
#pragma once
#include <wx/filedlg.h>
#include <wx/timer.h>

#include <utility>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WIDGETCTRL/WidgetTestUtil.h"

namespace wtest {

// Answers the shared file dialog when it shows: notes its title, filter and start folder and
// file, then types the path into its location field and presses Return, as a person does; an
// empty path cancels it with Escape.
struct FileDialogAnswer {
    FileDialogAnswer(wtest::Mouse& m, wxString path) : mouse(m), mPath(std::move(path))
    {
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        timer.Start(150);
    }
    ~FileDialogAnswer() { timer.Stop(); }
    void Step()
    {
        wxFileDialogEX* files = ClassProvider_cls::GetPCFileDialog();
        wxFileDialog* dialog = files ? files->mpCDialog : nullptr;
        if (!dialog || !dialog->IsModal()) return;
        switch (mStep++) {
        case 0:
            message = dialog->GetMessage();
            wildcard = dialog->GetWildcard();
            directory = dialog->GetDirectory();
            file = dialog->GetFilename();
            shown = true;
            // Without a window manager nothing gives the new window the keyboard: a click does.
            dialog->Raise();
            mouse.mSim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(dialog->GetSize().x / 2, 300));
            mouse.mSim.MouseClick();
            break;
        case 1:
            if (mPath.empty()) mouse.mSim.Char(WXK_ESCAPE);
            else mouse.mSim.Char('/');  // opens the location field
            break;
        case 2:
            if (!mPath.empty()) {
                mouse.mSim.KeyDown('A', wxMOD_CONTROL);
                mouse.mSim.KeyUp('A', wxMOD_CONTROL);
                mouse.mSim.Text(mPath.utf8_str());
            }
            break;
        case 3:
            mouse.mSim.Char(WXK_RETURN);
            break;
        default:
            if (mStep > 12) dialog->EndModal(wxID_CANCEL);  // nothing took the keys
            break;
        }
    }
    wtest::Mouse& mouse;
    wxString mPath;
    int mStep = 0;
    wxTimer timer;
    bool shown = false;
    wxString message, wildcard, directory, file;
};

}  // namespace wtest
