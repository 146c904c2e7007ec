// The console panel: its header with the type selector and the fold and split buttons.
// The console itself joins it with the scripting work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class ConsoleCtrl_cls : public wxPanelEX {
public:
    ConsoleCtrl_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~ConsoleCtrl_cls() override;

    void UpdatePanels(const wxString& tags);
};
