// The outliner panel: its header with the type selector and the zoom, split and fold buttons.
// The scene listing joins it with the application's own work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class Outliner_cls : public wxPanelEX {
public:
    Outliner_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~Outliner_cls() override;

    void UpdatePanels(const wxString& tags);
    void ProcAfterMath(const wxString& word, const wxString& argument);
    void Zoom(int step);
    int mFontSize = 1;  // UI font index, 0 to 6
};
