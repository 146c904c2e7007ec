// A status bar that repaints a field only when it has an area on the screen: in a window
// narrower than its fixed fields the stretching ones have none, and the toolkit would pass a
// rectangle of negative width to the drawing library, which prints an error for it.
// A text too long for its field is cut with "…"; with the pointer on that field its whole
// text is the tool tip (this toolkit's status bar cuts the text but shows no tip for it).
#pragma once
#include <wx/statusbr.h>

class wxStatusBarEX : public wxStatusBar {
public:
    wxStatusBarEX(wxWindow* parent, wxWindowID id);

protected:
    void DoUpdateStatusText(int number) override;
    void DrawFieldText(wxDC& dc, const wxRect& rect, int i, int textHeight) override;
#if wxUSE_TOOLTIPS
    // The tips are this class's own, set field by field.
    void DoSetToolTip(wxToolTip* tip) override { wxWindow::DoSetToolTip(tip); }
#endif

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    // The tip of the field under the pointer: its whole text when it is shown cut, else none.
    void UpdateTip();

    int mnPointerField = -1;
    wxString mstrTip;
};
