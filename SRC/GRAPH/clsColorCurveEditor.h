// The colour-curve editor panel: its header with the type selector and the split and fold
// buttons. The curve editing joins it with the editors' own work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class ColorCurveEditor_cls : public wxPanelEX {
public:
    ColorCurveEditor_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~ColorCurveEditor_cls() override;

    void UpdatePanels(const wxString& tags, bool flag);
    void ProcAfterMath(const wxString& word, const wxString& argument);
};
