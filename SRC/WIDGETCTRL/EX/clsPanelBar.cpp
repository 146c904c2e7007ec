/*
 * Builds the bar's button groups into a horizontal sizer; each button is a 20 by 20
 * BitmapPanel_cls that posts its id to the bar when clicked. HideItem folds the bar: it hides
 * buttons whose ids are in msAIDHide, shows the unfold button and collapses the groups' 8-pixel
 * gaps, noting their sizer positions. ShowItem restores exactly those gaps and swaps the buttons
 * back. Both walk the bar's own sizer, so the Construct methods must be given that sizer.
 */
#include "WIDGETCTRL/EX/clsPanelBar.h"

#include <wx/sizer.h>

#include <algorithm>

#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

// The unfold button is not listed here; folding swaps it separately.
const int PanelBar_cls::msAIDHide[6] = {ID_BTN_ZOOM_P, ID_BTN_ZOOM_M, ID_BTN_SEPARATE_H,
                                        ID_BTN_SEPARATE_V, ID_BTN_DESTROY_PANEL, ID_BTN_HIDE_BAR_ITEM};

namespace {
// HideItem recognises group gaps by this width, so the 4-pixel spacer before the fold button never
// collapses.
const int kGap = 8;

BitmapPanel_cls* BarButton(wxWindow* bar, int id, const char* normal, const char* pressed)
{
    BitmapPanel_cls* b = new BitmapPanel_cls(bar, id, wxDefaultPosition, wxSize(20, 20));
    b->AddBitmapStr(normal, pressed);
    b->mbSendEvent = true;
    b->SetBorder(1, 1);
    return b;
}

bool IsHideId(int id)
{
    return std::find(std::begin(PanelBar_cls::msAIDHide), std::end(PanelBar_cls::msAIDHide), id) !=
           std::end(PanelBar_cls::msAIDHide);
}
}  // namespace

PanelBar_cls::PanelBar_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    if (ColorProvider_cls* colors = GetPCColorProvider()) colors->SetBGColor(this, "BarPanel");
    mbItemShown = true;
}

PanelBar_cls::~PanelBar_cls() = default;

void PanelBar_cls::ConstructBarItemHideShow(wxBoxSizer* sizer)
{
    sizer->AddSpacer(4);
    sizer->Add(BarButton(this, ID_BTN_HIDE_BAR_ITEM, "wxART_HIDE", "wxART_HIDE_P"), 0, 0);
    BitmapPanel_cls* show = BarButton(this, ID_BTN_SHOW_BAR_ITEM, "wxART_SHOW", "wxART_SHOW_P");
    sizer->Add(show, 0, 0);
    // The bar starts unfolded, so only the fold button shows.
    show->Hide();
}

void PanelBar_cls::ConstructBarItemZoom(wxBoxSizer* sizer)
{
    sizer->Add(BarButton(this, ID_BTN_ZOOM_P, "wxART_ZOOM_P", "wxART_ZOOM_P_P"), 0, 0);
    sizer->Add(BarButton(this, ID_BTN_ZOOM_M, "wxART_ZOOM_M", "wxART_ZOOM_M_P"), 0, 0);
    sizer->AddSpacer(kGap);
}

void PanelBar_cls::ConstructBarItemDefault(wxBoxSizer* sizer)
{
    sizer->Add(BarButton(this, ID_BTN_SEPARATE_H, "wxART_SPLITTER_H", "wxART_SPLITTER_H_P"), 0, 0);
    sizer->Add(BarButton(this, ID_BTN_SEPARATE_V, "wxART_SPLITTER_V", "wxART_SPLITTER_V_P"), 0, 0);
    sizer->AddSpacer(kGap);
    sizer->Add(BarButton(this, ID_BTN_DESTROY_PANEL, "wxART_SPLITTER_D", "wxART_SPLITTER_D_P"), 0, 0);
}

void PanelBar_cls::HideItem()
{
    wxSizer* sizer = GetSizer();
    // Freeze keeps the hide and show steps from being painted one by one; Layout runs before Thaw.
    Freeze();
    if (sizer) {
        size_t index = 0;
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->IsSpacer()) {
                // Only the 8-pixel gaps of the groups collapse, not the stretch spacer.
                if (item->GetProportion() == 0 && item->GetMinSize().x == kGap) {
                    item->AssignSpacer(0, 0);
                    // The index counts windows and spacers alike, and stays valid only while no
                    // sizer item is inserted or removed before ShowItem.
                    mVCollapsed.push_back(index);
                }
            } else if (wxWindow* w = item->GetWindow()) {
                if (IsHideId(w->GetId()))
                    w->Hide();
                else if (w->GetId() == ID_BTN_SHOW_BAR_ITEM)
                    w->Show();
            }
            ++index;
        }
    }
    Layout();
    Thaw();
    mbItemShown = false;
}

void PanelBar_cls::ShowItem()
{
    wxSizer* sizer = GetSizer();
    Freeze();
    if (sizer) {
        // The spacer check skips any recorded position that now holds a window.
        for (size_t index : mVCollapsed)
            if (wxSizerItem* item = sizer->GetItem(index))
                if (item->IsSpacer()) item->AssignSpacer(kGap, kGap);
        // Clearing the list makes a second unfold a no-op for the gaps.
        mVCollapsed.clear();
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->IsSpacer()) {
                continue;
            } else if (wxWindow* w = item->GetWindow()) {
                if (IsHideId(w->GetId()))
                    w->Show();
                else if (w->GetId() == ID_BTN_SHOW_BAR_ITEM)
                    w->Hide();
            }
        }
    }
    Layout();
    Thaw();
    mbItemShown = true;
}

void PanelBar_cls::ToggleItem()
{
    // The choice follows mbItemShown, not what is actually visible.
    if (!mbItemShown)
        ShowItem();
    else
        HideItem();
}
