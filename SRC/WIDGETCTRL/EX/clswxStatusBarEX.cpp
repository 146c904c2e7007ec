/*
 * Repaints a status field only when it has an area, and gives a cut field its whole text as its
 * tip. Motion and leaving track which field is under the pointer, drawing rechecks that field once
 * its cut is known, and UpdateTip changes the tip only when the text differs.
 */
#include "WIDGETCTRL/EX/clswxStatusBarEX.h"

wxStatusBarEX::wxStatusBarEX(wxWindow* parent, wxWindowID id) : wxStatusBar(parent, id, wxSTB_DEFAULT_STYLE)
{
    Bind(wxEVT_MOTION, &wxStatusBarEX::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &wxStatusBarEX::OnLeave, this);
}

void wxStatusBarEX::DoUpdateStatusText(int number)
{
    wxRect rect;
    // GetFieldRect fails, or gives no area, for a field squeezed out by a narrow window.
    if (!GetFieldRect(number, rect) || rect.width <= 0 || rect.height <= 0) return;
    Refresh(true, &rect);
}

void wxStatusBarEX::DrawFieldText(wxDC& dc, const wxRect& rect, int i, int textHeight)
{
    wxStatusBar::DrawFieldText(dc, rect, i, textHeight);
    // Whether the text is cut is known once it is drawn; the pointer may be resting there.
    if (i == mnPointerField) UpdateTip();
}

void wxStatusBarEX::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    const int field = GetFieldFromPoint(event.GetPosition());
    // Motion within one field leaves the tip as it is.
    if (field == mnPointerField) return;
    mnPointerField = field;
    UpdateTip();
}

void wxStatusBarEX::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    mnPointerField = -1;
    UpdateTip();
}

void wxStatusBarEX::UpdateTip()
{
    wxString tip;
    if (mnPointerField >= 0 && mnPointerField < GetFieldsCount() && GetField(mnPointerField).IsEllipsized())
        tip = GetStatusText(mnPointerField);
    if (tip == mstrTip) return;
    mstrTip = tip;
    if (tip.empty())
        UnsetToolTip();
    else
        SetToolTip(tip);
}
