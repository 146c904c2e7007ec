/*
 * Read-side queries on a worker-thread snapshot: class and validity checks, group look-up by name,
 * time dependence and a change-counter text built from the copied items and groups. Each answer
 * comes from the snapshot's own copies, never from the live attribute.
 */
#include "SCENEOBJ/clsAttributeClone.h"

#include "PARAMETER/clsParamGroup.h"

AttributeClone_cls::AttributeClone_cls()
{
    // The items are created by the fill and belong to the snapshot.
    mbOwnItems = true;
}

AttributeClone_cls::~AttributeClone_cls() = default;

bool AttributeClone_cls::IsAttributeValidAndSameAs(const wxString& className)
{
    if (!IsAttributeSameAs(className)) return false;
    ConfItem_cls* validity = GetPCItem("Validity");
    return validity && validity->GetBodyBOOL();
}

ParamGroup_cls* AttributeClone_cls::GetPCParamGroup(const wxString& name)
{
    // A linear scan in copy order, so a list group beats a colour curve's own group of the same
    // name.
    for (ParamGroup_cls& group : mVCParamGroup) {
        if (group.GetStrName() == name) return &group;
    }
    return nullptr;
}

bool AttributeClone_cls::IsParamGroupTimeDepend()
{
    for (ParamGroup_cls& group : mVCParamGroup) {
        if (group.IsTimeDepend()) return true;
    }
    return false;
}

wxString AttributeClone_cls::GetStrProcCounter() const
{
    wxString out = mCConfList.GetStrProcCounter();
    for (const ParamGroup_cls& group : mVCParamGroup) out << group.GetStrProcCounter();
    return out;
}

long long AttributeClone_cls::GetItemINT(const wxString& key, long long fallback)
{
    ConfItem_cls* item = GetPCItem(key);
    return item ? item->GetBodyINT() : fallback;
}
