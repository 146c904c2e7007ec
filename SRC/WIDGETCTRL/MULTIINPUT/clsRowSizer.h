// The horizontal sizer of one row of a generated input panel. Its minimum width is the sum of
// its items' minimum widths: a plain box sizer asks enough width for every stretching item to
// get as much as the widest of them needs, which makes a row of a drop-down and a short field
// twice as wide as its controls and cuts the row's last controls off in a narrow window.
#pragma once
#include <wx/sizer.h>

class RowSizer_cls : public wxBoxSizer {
public:
    RowSizer_cls() : wxBoxSizer(wxHORIZONTAL) {}
    wxSize CalcMin() override;
};
