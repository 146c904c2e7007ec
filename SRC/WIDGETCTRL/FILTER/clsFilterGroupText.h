// The text of a filter's keyed group in a panel copy's item, for the filters' panel copies.
#pragma once
#include <wx/string.h>

#include "FILTER/clsFilterBase.h"

// What a panel row shows of a keyed group: some of its members at the current time, as "%f"
// text in an item of the panel copy, and the text it was loaded with. Writing back keys only
// the members whose number the user changed, so a value with more than six decimals is never
// keyed again through the row's text when another row was edited.
class FilterGroupText_cls {
public:
    // count 0: the members from first to the last.
    FilterGroupText_cls(ConfItem_cls& item, wxString group, size_t first = 0, size_t count = 0);

    // The keyed values at the current time, without the group's expression.
    void Load(FilterBase_cls& source);
    void WriteBack(FilterBase_cls& source);

    ConfItem_cls& mrCItem;  // the copy's item, bound to the row
    wxString mstrGroup;
    size_t mFirst;
    size_t mCount;
    wxString mstrLoaded;
};
