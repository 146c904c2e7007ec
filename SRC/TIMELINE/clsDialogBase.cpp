/*
 * Provides the key dialogs' modal window: standard dialog style, a Cancel/OK row appended to a
 * given sizer, refitting to the window's sizer, and a move into the display's client area.
 */
#include "TIMELINE/clsDialogBase.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>

#include "WIDGETCTRL/WX/clsFontProvider.h"

DialogBase_cls::DialogBase_cls(wxWindow* parent, int id, wxString title, wxPoint pos)
    : wxDialog(parent, id, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
}

DialogBase_cls::~DialogBase_cls() = default;

void DialogBase_cls::AddBasicButtons(wxBoxSizer* sizer)
{
    const int h = FontProvider_cls::GetButtonHeight();
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxSize(-1, h));
    wxButton* cancel = new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxSize(-1, h));
    row->AddStretchSpacer(1);
    row->Add(cancel, 0, wxEXPAND);
    row->Add(ok, 0, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND);
}

void DialogBase_cls::ResizeDialog()
{
    wxSizer* sizer = GetSizer();
    if (!sizer) return;
    sizer->Layout();
    // The sizer is the window's own, so it is not deleted as an old one.
    SetSizerAndFit(sizer, false);
    Refresh();
}

void DialogBase_cls::AdjustWindowFitting()
{
    const wxRect fitted = GetCRectWindowFitting(wxRect(GetPosition(), GetSize()));
    Move(fitted.GetPosition());
}

wxRect DialogBase_cls::GetCRectWindowFitting(wxRect r)
{
    return GetCRectWindowFitting(r, wxGetClientDisplayRect());
}

wxRect DialogBase_cls::GetCRectWindowFitting(wxRect r, const wxRect& display)
{
    const int right = display.x + display.width;
    const int bottom = display.y + display.height;
    // Example: on a display 0 to 1000, a window at x 900 with width 300 moves left by 200 to x
    // 700. The shift is at most x itself.
    if (r.x + r.width > right) r.x -= std::min(r.x + r.width - right, r.x);
    if (r.y + r.height > bottom) r.y -= std::min(r.y + r.height - bottom, r.y);
    // Inflate with the negative overflow moves the left edge in as far as the right. On a
    // 1000-wide display, x 0 with width 1200 becomes x 200 with width 800.
    if (r.x + r.width > right) r.Inflate(right - (r.x + r.width), 0);
    if (r.y + r.height > bottom) r.Inflate(0, bottom - (r.y + r.height));
    return r;
}
