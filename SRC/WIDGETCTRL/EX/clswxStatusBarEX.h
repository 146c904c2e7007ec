// A status bar that repaints a field only when it has an area on the screen: in a window
// narrower than its fixed fields the stretching ones have none, and the toolkit would pass a
// rectangle of negative width to the drawing library, which prints an error for it.
#pragma once
#include <wx/statusbr.h>

class wxStatusBarEX : public wxStatusBar {
public:
    wxStatusBarEX(wxWindow* parent, wxWindowID id);

protected:
    void DoUpdateStatusText(int number) override;
};
