// The graph editor panel: its header with the type selector and the split and fold buttons.
// The curve editing joins it with the editors' own work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class GraphEditor_cls : public wxPanelEX {
public:
    GraphEditor_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~GraphEditor_cls() override;

    void UpdatePanels(const wxString& tags, bool flag);
    void ProcAfterMath(const wxString& word, const wxString& argument);
};
