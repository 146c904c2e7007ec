// The timeline panel: its header with the type selector and the zoom, split and fold buttons.
// Its header holds the play strip; the time ruler and the parameter rows join it with the
// timeline's own work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class PlayCtrl_cls;

class Timeline_cls : public wxPanelEX {
public:
    Timeline_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~Timeline_cls() override;

    void UpdatePanels(const wxString& tags, bool flag);
    void ProcAfterMath(const wxString& word, const wxString& argument);
    void Zoom(int step);
    int mFontSize = 1;  // UI font index, 0 to 6
    PlayCtrl_cls* mpCPlayCtrl = nullptr;  // the play strip in the header
};
