// A value snapshot of one attribute for worker threads: copies of its items (with their change
// counters), of its parameter groups, of its class name and of its name. Filled once on the GUI
// thread by Attribute_cls::Clone and only read afterwards; nothing is shared with the live
// attribute, so later edits never reach it.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsStrName.h"

class ParamGroup_cls;

class AttributeClone_cls : public ConfListContainer_cls, public StrName_cls {
public:
    AttributeClone_cls();
    ~AttributeClone_cls();  // where the groups' class is known (the scene base names it only)
    AttributeClone_cls(const AttributeClone_cls&) = delete;
    AttributeClone_cls& operator=(const AttributeClone_cls&) = delete;

    wxString GetStrAttributeName() const { return mCAttributeName.GetBodySTR(); }
    bool IsAttributeSameAs(const wxString& className) const { return GetStrAttributeName() == className; }
    bool IsAttributeValidAndSameAs(const wxString& className);
    // The whole-number value of an item, or the fallback when the copy has no such item.
    long long GetItemINT(const wxString& key, long long fallback = 0);
    ParamGroup_cls* GetPCParamGroup(const wxString& name);
    bool IsParamGroupTimeDepend();
    // The items' "::<counter>" texts followed by each group copy's counter text.
    wxString GetStrProcCounter() const;

    std::vector<ParamGroup_cls> mVCParamGroup;  // the list's groups, then a colour curve's own group
    ConfItemSTR_cls mCAttributeName;
};
