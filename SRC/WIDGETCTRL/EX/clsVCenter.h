// A sizer that centres one window vertically and lets it fill the width.
#pragma once
#include <wx/sizer.h>

class VCenter_cls : public wxBoxSizer {
public:
    explicit VCenter_cls(wxWindow* window);
};
