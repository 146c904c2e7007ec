/*
 * Holds its own copies of configuration items and reads them by key, returning the caller's
 * fallback when a key is missing.
 */
#include "SIMDATA/clsDataFormatClone.h"

DataFormatClone_cls::~DataFormatClone_cls()
{
    mCConfList.DeleteAllItems();
}

void DataFormatClone_cls::CloneFrom(ConfListContainer_cls& source)
{
    // Old items are deleted first, so repeated clones do not pile up.
    mCConfList.DeleteAllItems();
    CloneConfListFrom(source);
}

long long DataFormatClone_cls::GetInt(const wxString& key, long long fallback)
{
    ConfItem_cls* item = GetPCItem(key);
    return item ? item->GetBodyINT() : fallback;
}

std::vector<int> DataFormatClone_cls::GetIntArray(const wxString& key)
{
    ConfItem_cls* item = GetPCItem(key);
    return item ? item->GetBodyINTARRAY() : std::vector<int>();
}

wxString DataFormatClone_cls::GetStr(const wxString& key, const wxString& fallback)
{
    ConfItem_cls* item = GetPCItem(key);
    return item ? item->GetBodySTR() : fallback;
}
