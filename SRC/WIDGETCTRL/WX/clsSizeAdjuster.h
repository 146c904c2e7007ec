// Moves and shrinks a window rectangle so that it lies on the display's client area.
#pragma once
#include <wx/gdicmn.h>

class wxWindow;

class SizeAdjuster_cls {
public:
    wxRect GetCRectWindowFitting(wxRect rect);
    void AdjustWindowFitting(wxWindow* window);
    void AdjustWindowFitting(wxWindow* window, wxRect rect);

    // The fitting rule against a given display rectangle.
    static wxRect FitRect(wxRect rect, const wxRect& display);
};
