/*
 * Holds what all filters share: the validity switch, the list tag tied to the name, the read of
 * one keyed group, the clamped int conversion, and writing edited text values back as keys.
 * SyncEditedParam compares the edited text with the text loaded into the panel, token by token, so
 * only members whose value really changed get a key.
 */
#include "FILTER/clsFilterBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "CORE/clsMisc.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"

namespace {
// Splits on spaces and tabs and skips runs of them; for example, "  1 2\t3" gives "1", "2" and
// "3", and blank text gives no tokens.
std::vector<wxString> Tokens(const wxString& text)
{
    std::vector<wxString> out;
    wxString rest = text;
    rest.Trim(false);
    while (!rest.empty()) {
        const int gap = rest.find_first_of(" \t");
        out.push_back(gap == wxNOT_FOUND ? rest : rest.Left((size_t)gap));
        rest = gap == wxNOT_FOUND ? wxString() : rest.Mid((size_t)gap);
        rest.Trim(false);
    }
    return out;
}
}  // namespace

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
    // The copy does not keep the source's parent list tag.
    mCValidity.mpstrParentListTag = nullptr;
}

std::vector<float> FilterBase_cls::GetVParam(wxString group, double nt, bool withExpression)
{
    ParamGroup_cls* g = GetPCParamGroup(group);
    if (!g) return {};
    // The time is narrowed to float for the interpolation.
    return g->GetVInterpolatedValue((float)nt, withExpression, nullptr, false);
}

double FilterBase_cls::GetCurrentNT()
{
    return ClassProvider_cls::GetCurrentNT();
}

int FilterBase_cls::TruncToInt(double value)
{
    // NaN is checked first because it fails both range comparisons below.
    if (std::isnan(value)) return 0;
    if (value >= (double)INT_MAX) return INT_MAX;
    if (value <= (double)INT_MIN) return INT_MIN;
    return (int)value;
}

void FilterBase_cls::SyncEditedParam(const wxString& group, size_t first, const wxString& text, const wxString& loaded)
{
    ParamGroup_cls* g = GetPCParamGroup(group);
    if (!g) return;
    const std::vector<wxString> now = Tokens(text), before = Tokens(loaded);
    const double t = GetCurrentNT();
    const wxString address = GetStrListTag(GetStrName()) + "::" + group + "::";
    // Tokens past the group's member count are ignored.
    for (size_t i = 0; i < now.size() && first + i < g->mVCParameter.size(); ++i) {
        double value = 0.0, old = 0.0;
        // Text that is not a finite number keys nothing.
        if (!now[i].ToCDouble(&value) || !std::isfinite(value)) continue;
        // The same text or the same value as loaded means this member was not edited; for example,
        // "1.0" loaded and "1" edited.
        if (i < before.size() && (now[i] == before[i] || (before[i].ToCDouble(&old) && old == value))) continue;
        Parameter_cls& member = g->mVCParameter[first + i];
        // Narrowed through float before it is compared and keyed.
        const double narrowed = (double)(float)value;
        if (Misc_cls().IsNearlySame(member.GetValue(t), narrowed, 5e-7)) continue;
        // The command address reads "FilterCtrl::<filter>::<group>::<member>".
        member.SetValueAtCommand(t, narrowed, address + member.GetStrName(), -1, 1.0);
    }
}

void FilterBase_cls::SetFilterName(const wxString& name)
{
    mCItemName.SetBodyFromData(name);
    // Keeps the tag in step with the name, as the constructor does.
    mCConfList.SetTag(GetStrListTag(name));
}
