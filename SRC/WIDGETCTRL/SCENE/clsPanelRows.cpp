/*
 * Row helpers shared by the scene panels. The row helpers take an index as returned by
 * CombineSizer, CombineConfItem or CombineBitmapPanel and check the panel and the index against
 * the panel's item list first. A null panel or a stale row therefore does nothing, or yields null
 * or -1.
 */
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

void PanelRows_cls::SetChoices(MultiInputPanel_cls* panel, const char* key, int count)
{
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    if (!strings) return;
    const int n = strings->GetAstrCount(key);
    // count picks a prefix of the table: 8 of a 10-entry table gives 8, 8 of 5 gives 5, and -1
    // gives all. Without a string provider, no list is set.
    panel->SetChoiceList((unsigned)(count >= 0 && count < n ? count : n), strings->GetAstr(key));
}

bool PanelRows_cls::ShowRow(MultiInputPanel_cls* panel, int row, bool show)
{
    if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return false;
    return panel->mVCInputItem[(size_t)row].Show(show);
}

InputItem_cls* PanelRows_cls::GetPCRow(MultiInputPanel_cls* panel, int row)
{
    if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return nullptr;
    return &panel->mVCInputItem[(size_t)row];
}

wxWindow* PanelRows_cls::GetPCRowWindow(MultiInputPanel_cls* panel, int row)
{
    InputItem_cls* item = GetPCRow(panel, row);
    return item ? item->mpCWindow : nullptr;
}

int PanelRows_cls::GetRowOf(MultiInputPanel_cls* panel, ConfItem_cls* item)
{
    if (!panel) return -1;
    for (size_t i = 0; i < panel->mVCInputItem.size(); ++i)
        if (panel->mVCInputItem[i].mpCConfItem == item) return (int)i;
    return -1;
}

void PanelRows_cls::SetPathGUI(MultiInputPanel_cls* panel, ConfItem_cls* item, wxString path)
{
    // A path holding CR or LF is dropped before any row lookup.
    if (path.find_first_of("\r\n") != wxString::npos) return;
    const int row = GetRowOf(panel, item);
    if (row >= 0) panel->SetItemSTR(row, path);
}

void PanelRows_cls::SetFontButton(MultiInputPanel_cls* panel, int row)
{
    if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return;
    if (auto* button = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)row].mpCWindow)) {
        button->AddBitmapStr("wxART_FONT", "wxART_FONT_P");
        button->SetBorder(4, 4);
    }
}

void PanelRows_cls::SetCloseButton(MultiInputPanel_cls* panel, int row, int borderX, int borderY)
{
    if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return;
    auto* button = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)row].mpCWindow);
    if (!button) return;
    // Event sending is switched on before the pictures are set; Refresh(false) repaints without
    // erasing the background.
    button->mbSendEvent = true;
    button->AddBitmapStr("wxART_CLOSE_PANEL", "wxART_CLOSE_PANEL_P");
    button->SetBitmapStrDisable("wxART_CLOSE_PANEL_D");
    button->SetBorder(borderX, borderY);
    button->Refresh(false);
}
