// The property window: its header with the type selector and the split and fold buttons.
// Its pages join it with the property panels' own work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class Property_cls : public wxPanelEX {
public:
    Property_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~Property_cls() override;

    void UpdatePanels(const wxString& tags);
    void ProcAfterMath(const wxString& word, const wxString& argument);
};
