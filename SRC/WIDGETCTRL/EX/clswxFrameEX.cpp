/*
 * Builds a frame that floats on its parent, has a wheat background and an optional icon. When
 * OnClose is bound, a kept frame is only hidden. FrameEXController_cls makes the frame on first
 * open through InitGUI. On later opens it refreshes the panels only if the frame was hidden, and
 * it always raises the frame.
 */
#include "WIDGETCTRL/EX/clswxFrameEX.h"

#include <wx/icon.h>
#include <wx/sizer.h>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"

wxFrameEX::wxFrameEX(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     wxBitmap icon, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style | wxFRAME_FLOAT_ON_PARENT, name)
{
    mbKeepOnClose = true;
    SetBackgroundColour(wxColour("WHEAT"));
    // An invalid bitmap leaves the default icon.
    if (icon.IsOk()) {
        wxIcon ic;
        ic.CopyFromBitmap(icon);
        SetIcon(ic);
    }
}

wxFrameEX::~wxFrameEX() = default;

void wxFrameEX::OnClose(wxCloseEvent& event)
{
    (void)event;
    // A hidden frame keeps its controls and state, so OpenWindow can show it again without calling
    // InitGUI.
    if (mbKeepOnClose)
        Show(false);
    else
        Destroy();
}

void wxFrameEX::ResizeFrame()
{
    wxSizer* sizer = GetSizer();
    if (sizer) {
        sizer->Layout();
        // Installing the same sizer again must not delete it.
        SetSizer(nullptr, false);
        SetSizerAndFit(sizer);
    }
    Refresh(false);
    // Runs only when a size adjuster is registered with the class provider.
    if (SizeAdjuster_cls* adjuster = ClassProvider_cls::GetPCSizeAdjuster()) adjuster->AdjustWindowFitting(this);
}

void FrameEXController_cls::OpenWindow()
{
    // InitGUI is expected to set mpCFrame; if it does not, the call ends without showing anything.
    if (!mpCFrame) InitGUI();
    if (!mpCFrame) return;
    // A hidden frame gets every panel refreshed ("ALL") before it shows. A visible frame is only
    // raised.
    if (!mpCFrame->IsShownOnScreen()) {
        UpdatePanels("ALL");
        mpCFrame->Show();
    }
    mpCFrame->Raise();
}

bool FrameEXController_cls::IsGUIShownOnScreen()
{
    return mpCFrame && mpCFrame->IsShownOnScreen();
}
