// The timeline panel: its header with the type selector and the zoom, split and fold buttons.
// The time ruler, the play strip and the parameter rows join it with the timeline's own work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class Timeline_cls : public wxPanelEX {
public:
    Timeline_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~Timeline_cls() override;

    void UpdatePanels(const wxString& tags, bool flag);
    void ProcAfterMath(const wxString& word, const wxString& argument);
    void Zoom(int step);
    int mFontSize = 1;  // UI font index, 0 to 6
};
