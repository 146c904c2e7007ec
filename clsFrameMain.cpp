#include "clsFrameMain.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "clsMain.h"

FrameMain_cls::FrameMain_cls(wxWindow* parent, const wxString& title, const wxPoint& pos,
                             const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size)
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuLog, this, ID_MENU_LOG);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuFromSubThread, this, ID_MENU_DATA_READ);
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->mVpCFrameMain.push_back(this);
}

FrameMain_cls::~FrameMain_cls()
{
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) {
        auto& v = main->mVpCFrameMain;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void FrameMain_cls::OnMenuLog(wxCommandEvent& event)
{
    wxLogError("%s", event.GetString());
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->UpdatePanels("CONSOLE");
}

void FrameMain_cls::OnMenuFromSubThread(wxCommandEvent&)
{
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->UpdatePanels("TIMELINE");
}

void PostLogToFrameMainNow(const wxString& text)
{
    FrameMain_cls* frame = ClassProvider_cls::GetPCFrameMain(0);
    if (!frame) return;
    wxCommandEvent* ev = new wxCommandEvent(wxEVT_MENU, ID_MENU_LOG);
    ev->SetString(text.Clone());
    wxQueueEvent(frame, ev);
}

void PostDataReadToFrameMainNow()
{
    WidgetCommon_cls::SendMenuEvent(ClassProvider_cls::GetPCFrameMain(0), ID_MENU_DATA_READ);
}

void SetStatusTextOfFrameMainNow(const wxString& text)
{
    FrameMain_cls* frame = ClassProvider_cls::GetPCFrameMain(0);
    if (frame && frame->GetStatusBar()) frame->SetStatusText(text);
}

void ShowMessageOfFrameMainNow(const wxString& text, const wxString& caption)
{
    wxMessageBox(text, caption, wxOK | wxICON_EXCLAMATION, ClassProvider_cls::GetPCwxWindowTop());
}
