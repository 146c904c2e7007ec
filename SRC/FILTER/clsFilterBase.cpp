#include "FILTER/clsFilterBase.h"

#include "PARAMETER/clsParamGroup.h"

const char* const FilterBase_cls::mscUpdateTag = "VIEW3D::PROPERTY_SCENE";

FilterBase_cls::FilterBase_cls(wxString className, wxString name) : Attribute_cls(className, name)
{
    mCConfList.SetTag(GetStrListTag(name));
    mCConfList.Add(&mCValidity, "Validity=", "1", "");
}

FilterBase_cls::FilterBase_cls(const FilterBase_cls& source)
    : ConfListContainer_cls(),
      Parser_cls(),
      ClassProvider_cls(),
      StrName_cls(),
      Attribute_cls(source),
      mCValidity(source.mCValidity)
{
    mCValidity.mpstrParentListTag = nullptr;
}

std::vector<float> FilterBase_cls::GetVParam(wxString group, double nt, bool withExpression)
{
    ParamGroup_cls* g = GetPCParamGroup(group);
    if (!g) return {};
    return g->GetVInterpolatedValue((float)nt, withExpression, nullptr, false);
}

void FilterBase_cls::SetFilterName(const wxString& name)
{
    mCItemName.SetBodyFromData(name);
    mCConfList.SetTag(GetStrListTag(name));
}
