/*
 * Implements the shared base: the constructor lists "Validity=", the copy constructor builds panel
 * copies, and the mirror machinery moves animated values between a source and its panel copy.
 * LoadCopyFrom syncs the items, then writes each group's values at the current time into its
 * mirror items. It then records what those items read back, so later comparisons use the values as
 * shown. WriteCopyBack syncs the items to the source, then keys only the mirror members that
 * differ from that record.
 */
#include "MODIFIER/clsModifierBase.h"

#include <cmath>

#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

ModifierBase_cls::ModifierBase_cls(wxString className, wxString instanceName)
    : Attribute_cls(className, instanceName)
{
    // With the default "1", a new modifier applies at once.
    mCConfList.Add(&mCValidity, "Validity=", "1", "");
}

ModifierBase_cls::ModifierBase_cls(const ModifierBase_cls& source)
    : ConfListContainer_cls(),
      Parser_cls(),
      ClassProvider_cls(),
      StrName_cls(),
      Attribute_cls(source),
      mCValidity(source.mCValidity)
{
    mCValidity.mpstrParentListTag = nullptr;
    mCConfList.SetTag(source.mCConfList.mstrTag);
}

void ModifierBase_cls::AddMirror(const wxString& group, std::vector<ConfItem_cls*> items, bool wholeNumbers)
{
    Mirror mirror;
    mirror.mstrGroup = group;
    mirror.mVpCItem = std::move(items);
    mirror.mbWhole = wholeNumbers;
    mVCMirror.push_back(mirror);
}

std::vector<double> ModifierBase_cls::ReadMirror(const Mirror& mirror) const
{
    std::vector<double> values;
    // One float-array item yields its elements. Otherwise each item yields one double, including a
    // single item of another type.
    if (mirror.mVpCItem.size() == 1 && mirror.mVpCItem[0]->mType == CONFITEM_FLOATARRAY) {
        for (float v : mirror.mVpCItem[0]->GetBodyFLOATARRAY()) values.push_back(v);
        return values;
    }
    for (const ConfItem_cls* item : mirror.mVpCItem) values.push_back(item->GetBodyDOUBLE());
    return values;
}

void ModifierBase_cls::LoadCopyFrom(Attribute_cls& source)
{
    mCConfList.SyncFrom(source.mCConfList);
    const float t = (float)ClassProvider_cls::GetCurrentNT();
    for (Mirror& mirror : mVCMirror) {
        ParamGroup_cls* group = source.GetPCParamGroup(mirror.mstrGroup);
        if (!group) continue;
        const std::vector<float> values = group->GetVInterpolatedValue(t, false, nullptr, false);
        // A single-item mirror takes the whole value vector, and the whole-number flag is not used
        // for it.
        if (mirror.mVpCItem.size() == 1) {
            mirror.mVpCItem[0]->SetBodyFromData(values);
        } else {
            // Only as many members as both sides have are written. Surplus items keep their text
            // and surplus values are dropped.
            for (size_t i = 0; i < mirror.mVpCItem.size() && i < values.size(); ++i) {
                if (mirror.mbWhole) {
                    // Truncated toward zero; values beyond the range of whole numbers are held
                    // at its ends.
                    const double v = std::trunc((double)values[i]);
                    // For example, 3.9 gives 3 and -3.9 gives -3. NaN fails v > -9.2e18 and is
                    // held at the low end, while 1e30 is held at 9.2e18.
                    const long long whole = !(v > -9.2e18) ? (long long)-9.2e18 : (v > 9.2e18 ? (long long)9.2e18 : (long long)v);
                    mirror.mVpCItem[i]->SetBodyFromData(whole);
                } else {
                    mirror.mVpCItem[i]->SetBodyFromData(values[i]);
                }
            }
        }
        // The record is read back from the items, so 2.7 shown as 2 is recorded as 2. An untouched
        // row then compares equal and is not keyed.
        mirror.mVLoaded = ReadMirror(mirror);
    }
}

void ModifierBase_cls::WriteCopyBack(Attribute_cls& source, SceneObj_cls* owner)
{
    source.mCConfList.SyncFromCommand(mCConfList);
    for (Mirror& mirror : mVCMirror) {
        ParamGroup_cls* group = source.GetPCParamGroup(mirror.mstrGroup);
        if (!group) continue;
        const std::vector<double> now = ReadMirror(mirror);
        // A mirror that does not hold one value per member (a field emptied by hand) keys
        // nothing: which member a value belongs to would be a guess.
        if (now.size() != group->mVCParameter.size()) continue;
        // Every member starts as edited. If there is no record of matching size (never loaded, or
        // the group's size changed), all members are keyed.
        std::vector<bool> edited(now.size(), true);
        bool any = false;
        for (size_t i = 0; i < now.size(); ++i) {
            // The comparison is exact. For example, a record of {0, 1} against a current {0, 5}
            // marks only Max as edited.
            if (mirror.mVLoaded.size() == now.size()) edited[i] = now[i] != mirror.mVLoaded[i];
            any = any || edited[i];
        }
        if (!any) continue;
        source.SyncronizeParamForModifier(mirror.mstrGroup, std::vector<float>(now.begin(), now.end()), owner, &edited);
        // Updating the record keeps a second write-back without a new load from keying the same
        // values again.
        mirror.mVLoaded = now;
    }
}
