/*
 * Maps a filter class name to its panel part and fills a panel's choice list.
 */
#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"

#include <wx/intl.h>

#include <vector>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls* FilterPanelKind_cls::GetPC(const wxString& className)
{
#define HV_FILTER_PANEL(stem, label, id, name, depth, programs) &GetFilterPanelKind(static_cast<stem##_cls*>(nullptr)),
    // Built once, in the table's row order, so a row index from GetIndex picks the matching kind.
    static const std::vector<const FilterPanelKind_cls*> parts = {HV_FILTER_KINDS(HV_FILTER_PANEL)};
#undef HV_FILTER_PANEL
    const int i = FilterTable_cls::GetIndex(className);
    // An unknown name or an index past the list gives null.
    return i < 0 || i >= (int)parts.size() ? nullptr : parts[(size_t)i];
}

void FilterPanelKind_cls::ArmChoices(MultiInputPanel_cls& panel, std::initializer_list<const char*> texts)
{
    std::vector<wxString> choices;
    for (const char* text : texts) choices.push_back(wxGetTranslation(text));
    panel.SetChoiceList((unsigned int)choices.size(), choices.data());
}
