// Drawing helpers of owner-drawn lists: each draws an icon or a text button and appends the
// drawn rectangle to the owner's list, so that a later click is matched to a button by index.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxDC;
class wxIcon;
class wxMemoryDC;

class IconButtonCtrl_cls {
public:
    void SetLink(std::vector<wxRect>* rects) { mpVRect = rects; }
    void Draw(wxDC& dc, wxIcon* icon, int x, int y);
    void DrawEmpty();

    std::vector<wxRect>* mpVRect = nullptr;
};

class StringButtonCtrl_cls {
public:
    void SetLink(wxMemoryDC* measure, std::vector<wxRect>* rects);
    // Draws the text at (x, y), framed when asked; returns the text width.
    int Draw(wxDC& dc, wxString text, int x, int y, bool frame);
    void DrawEmpty();

    std::vector<wxRect>* mpVRect = nullptr;
    wxMemoryDC* mpCMeasureDC = nullptr;
};
