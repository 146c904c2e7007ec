// The header bar of every main panel: the panel's own controls at the left and, pushed to the
// right, groups of small buttons (zoom, split and destroy, fold and unfold) that folding hides.
#pragma once
#include <vector>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class wxBoxSizer;

class PanelBar_cls : public wxPanelEX, public ClassProvider_cls {
public:
    PanelBar_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~PanelBar_cls() override;

    void ConstructBarItemHideShow(wxBoxSizer* sizer);
    void ConstructBarItemZoom(wxBoxSizer* sizer);
    void ConstructBarItemDefault(wxBoxSizer* sizer);

    void HideItem();
    void ShowItem();
    void ToggleItem();

    bool mbItemShown = true;
    static const int msAIDHide[6];

private:
    std::vector<size_t> mVCollapsed;  // sizer positions of the gaps that folding collapsed
};
