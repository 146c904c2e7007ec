/*
 * Binds a slice of a filter's keyed group to an item: Load fills the item and remembers its text,
 * and WriteBack hands both texts to the source.
 */
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

#include <algorithm>

FilterGroupText_cls::FilterGroupText_cls(ConfItem_cls& item, wxString group, size_t first, size_t count)
    : mrCItem(item), mstrGroup(group), mFirst(first), mCount(count)
{
}

void FilterGroupText_cls::Load(FilterBase_cls& source)
{
    std::vector<float> values = source.GetVParam(mstrGroup, FilterBase_cls::GetCurrentNT(), false);
    // Both ends are clamped to the group's size: first 5 of 3 members gives an empty slice, and
    // count 0 runs to the end.
    const size_t first = std::min(mFirst, values.size());
    const size_t last = mCount == 0 ? values.size() : std::min(values.size(), first + mCount);
    mrCItem.SetBodyFromData(std::vector<float>(values.begin() + (long)first, values.begin() + (long)last));
    mstrLoaded = mrCItem.GetBodySTR();
}

void FilterGroupText_cls::WriteBack(FilterBase_cls& source)
{
    source.SyncEditedParam(mstrGroup, mFirst, mrCItem.GetBodySTR(), mstrLoaded);
}
