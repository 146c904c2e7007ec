/*
 * Turns the header's kind list into a table built once, on its first call, and answers lookups by
 * class name or menu id with linear scans over it. Each row's factory calls the kind's own
 * NewFilterOfKind overload, picked by a null pointer of the kind's class. The program list is
 * gathered from the rows' space-separated program strings.
 */
#include "FILTER/clsFilterTable.h"

#include <algorithm>

const std::vector<FilterKindRow_cls>& FilterTable_cls::GetVRows()
{
// #stem "_cls" makes the string "Blur_cls" from Blur; a kind whose overload is declared but not
// defined leaves the program unable to link.
#define HV_FILTER_ROW(stem, label, id, name, depth, programs)                                             \
    {#stem "_cls", label, id, name, depth, programs,                                                       \
     [](const wxString& filterName) { return NewFilterOfKind(static_cast<stem##_cls*>(nullptr), filterName); }},
    // A function-local static, so the rows are made once, on the first call.
    static const std::vector<FilterKindRow_cls> rows = {HV_FILTER_KINDS(HV_FILTER_ROW)};
#undef HV_FILTER_ROW
    return rows;
}

const FilterKindRow_cls* FilterTable_cls::GetPCRow(const wxString& className)
{
    const int i = GetIndex(className);
    return i < 0 ? nullptr : &GetVRows()[(size_t)i];
}

const FilterKindRow_cls* FilterTable_cls::GetPCRowFromMenuId(int menuId)
{
    for (const FilterKindRow_cls& row : GetVRows())
        if (row.mMenuId == menuId) return &row;
    return nullptr;
}

int FilterTable_cls::GetIndex(const wxString& className)
{
    const std::vector<FilterKindRow_cls>& rows = GetVRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (className == rows[i].mpClassName) return (int)i;
    return -1;
}

FilterBase_cls* FilterTable_cls::GetPCNew(const wxString& className, const wxString& name)
{
    const FilterKindRow_cls* row = GetPCRow(className);
    return row ? row->mpNew(name) : nullptr;
}

std::vector<wxString> FilterTable_cls::GetVstrProgram()
{
    std::vector<wxString> names;
    for (const FilterKindRow_cls& row : GetVRows()) {
        wxString rest = row.mpPrograms;
        // Empty names, as between two spaces, are skipped; a name already listed is not added
        // again, so Blur's "Exposure" adds nothing after the Exposure row.
        while (!rest.empty()) {
            const wxString name = rest.BeforeFirst(' ');
            rest = rest.AfterFirst(' ');
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}
