// A value copy of a data viewer's file settings, made on the GUI thread for one read and
// owned by the reader that receives it, which reads its items by key on its own thread.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfListContainer.h"

class DataFormatClone_cls : public ConfListContainer_cls {
public:
    DataFormatClone_cls() = default;
    DataFormatClone_cls(const DataFormatClone_cls&) = delete;
    DataFormatClone_cls& operator=(const DataFormatClone_cls&) = delete;
    ~DataFormatClone_cls();

    // Replaces the copy's items by new copies of the source's.
    void CloneFrom(ConfListContainer_cls& source);
    // Typed look-ups by key; the fallback (or an empty array) when the copy lacks the item.
    long long GetInt(const wxString& key, long long fallback);
    std::vector<int> GetIntArray(const wxString& key);
    wxString GetStr(const wxString& key, const wxString& fallback);
};
