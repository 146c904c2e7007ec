/*
 * Registers the ambient-occlusion filter's four items and its keyed "BaseColor" group, reads that
 * colour as 8-bit RGBA and keys a dialog's colour back. SetBaseColor compares against GetColor, so
 * both go through ToByte's truncation.
 */
#include "FILTER/clsSSAO.h"

#include "FILTER/clsFilterTable.h"

#include <cmath>

#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

SSAO_cls::SSAO_cls(wxString name) : FilterBase_cls("SSAO_cls", name)
{
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCFactor, "Factor=", "0.5", mscUpdateTag);
    mCConfList.Add(&mCRadius, "Radius=", "1", mscUpdateTag);
    mCConfList.Add(&mCType, "Type=", "0", mscUpdateTag);
    InitializeAndPushParam(GetPCNewParamGroup("BaseColor", "R", "G", "B"), 0.0, 0.0, 0.0);
}

FilterBase_cls* NewFilterOfKind(SSAO_cls*, const wxString& name)
{
    return new SSAO_cls(name);
}

unsigned char SSAO_cls::ToByte(double value)
{
    const double c = value * 255.0;
    // Written as !(c > 0), so NaN also gives 0.
    if (!(c > 0.0)) return 0;
    if (c >= 255.0) return 255;
    // Truncates rather than rounds: 0.999 gives 254.7, which becomes 254.
    return (unsigned char)(int)c;
}

ColorRGBA_cls SSAO_cls::GetColor()
{
    ParamGroup_cls* group = GetPCParamGroup("BaseColor");
    std::vector<double> v = group ? group->GetVInterpolatedValue(GetCurrentNT(), true, nullptr, false) : std::vector<double>();
    // Pads to three channels with 0 when the group is missing or has fewer values.
    v.resize(3, 0.0);
    return ColorRGBA_cls(ToByte(v[0]), ToByte(v[1]), ToByte(v[2]), 255);
}

void SSAO_cls::SetBaseColor(std::vector<float> values)
{
    ParamGroup_cls* group = GetPCParamGroup("BaseColor");
    if (!group || values.size() < 3 || group->mVCParameter.size() < 3) return;
    const double t = GetCurrentNT();
    int type = -1;
    double ease = 1.0;
    // Without a time control the key type stays -1 and the ease stays 1.0.
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->GetDefaultKeyTypeAndEase(&type, &ease);
    // Read before the loop, so every channel is compared with the colour as it was before any new
    // key.
    const ColorRGBA_cls shown = GetColor();
    const unsigned char before[3] = {shown.r, shown.g, shown.b};
    UndoManager_cls* undo = GetPCUndo();
    // The open and the close both depend on undo, so all keys of this call fall into one block.
    if (undo) undo->OpenBlock("ClrChange");
    for (size_t i = 0; i < 3; ++i) {
        Parameter_cls& member = group->mVCParameter[i];
        // Non-finite input and channels already equal at this time are skipped.
        if (!std::isfinite(values[i]) || (float)member.GetValue(t) == values[i]) continue;
        // The dialog gives back 8-bit channels: one it left as shown is not keyed again.
        const double byte = std::floor((double)values[i] * 255.0 + 0.5);
        // Example: a value of 0.5 shows as 127 (127.5 truncated); the dialog's 127/255 rounds back
        // to 127 and is skipped, even though it differs from 0.5.
        if (byte == (double)before[i]) continue;
        // The key's tag joins the filter's list tag, the group name and the member's name.
        member.SetValueAtCommand(t, (double)values[i],
                                 GetStrListTag(GetStrName()) + "::BaseColor::" + member.GetStrName(), type, ease);
    }
    if (undo) undo->CloseBlock("ClrChange");
}

