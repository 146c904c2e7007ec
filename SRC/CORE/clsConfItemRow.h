// A settings list declared from a table of rows, for the holders whose items all share one
// update tag.
#pragma once
#include <initializer_list>

#include "CORE/clsConfListContainer.h"

// One declared item: the item, its key and its default value.
struct ConfItemRow_cls {
    ConfItem_cls* mpItem;
    const char* mKey;
    const char* mDefault;
};

// Empties the list and declares it anew under the tag: the rows in order, all with the update tag.
inline void ResetConfList(ConfItemList_cls& list, const wxString& tag, const wxString& updateTag,
                          std::initializer_list<ConfItemRow_cls> rows)
{
    list.Clear();
    list.SetTag(tag);
    for (const ConfItemRow_cls& row : rows) list.Add(row.mpItem, row.mKey, row.mDefault, updateTag);
}
