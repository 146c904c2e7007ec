// A 3D view panel: its header with the type selector and the split and fold buttons.
// The canvas and the numeric panel join it with the viewport's own work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class View3D_cls : public wxPanelEX {
public:
    View3D_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~View3D_cls() override;

    void UpdatePanels(const wxString& tags);
    bool IsActive();
    bool IsInnertiaExist();
    // The window id of the active 3D view; the views compare their own id with it.
    static int msActiveViewID;
};
