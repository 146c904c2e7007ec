/*
 * Holds the sequence remap source, its panel copy and the arithmetic that turns the keyed "Remap"
 * value into a frame and a fraction. GetRemapValue reads the value once per call. GetRemappedFrame
 * floors it, wraps it when repeating and then clamps it. GetInterpFactor returns the part of the
 * value above the floor.
 */
#include "MODIFIER/clsSequenceRemap.h"

#include <cmath>

#include "CORE/clsMisc.h"
#include "PARAMETER/clsParamGroup.h"

SequenceRemap_cls::SequenceRemap_cls(wxString name, wxString ownerObjectName)
    : ModifierBase_cls("SequenceRemap_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, ownerObjectName);
    mCConfList.Add(&mCClamp, "Clamp=", "1", "VIEW3D::PROPERTY_MODIFIER");
    mCConfList.Add(&mCRepeat, "Repeat=", "0", "VIEW3D::PROPERTY_MODIFIER");
    AddOneDimParam("Remap", "idx", 0);
}

void SequenceRemap_cls::SyncFromBuffer(SequenceRemapBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

SequenceRemapBuffer_cls::SequenceRemapBuffer_cls(SequenceRemap_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCClamp, "Clamp=", "1", "");
    mCConfList.Add(&mCRepeat, "Repeat=", "0", "");
    mCConfList.Add(&mCRemap, "Remap=", "0", "");
    AddMirror("Remap", {&mCRemap});
}

void SequenceRemapBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}

ParamGroup_cls* SequenceRemap_cls::GetPCRemapGroup()
{
    // The first group named "Remap" is returned, or null if there is none.
    for (ParamGroup_cls* g : mVpCParamGroup)
        if (g->GetStrName() == "Remap") return g;
    return nullptr;
}

double SequenceRemap_cls::GetRemapValue(double t, double& base)
{
    ParamGroup_cls* group = GetPCRemapGroup();
    double v = 0;
    if (group) {
        std::vector<double> values = group->GetVInterpolatedValue(t, true, nullptr, false);
        if (!values.empty()) v = values[0];
    }
    // A NaN or infinite value counts as 0, so the floor and the int conversion always get a finite
    // number.
    if (!std::isfinite(v)) v = 0;
    // The 1e-7 nudge rounds values just below an integer up. For example, 4.99999995 gives a base
    // of 5, not 4.
    base = std::floor(v + 1e-7);
    return v;
}

int SequenceRemap_cls::GetRemappedFrame(double t, int defaultFrame, int frameCount)
{
    if (!IsValid()) return defaultFrame;
    double base = 0;
    GetRemapValue(t, base);
    // Frames beyond the int range cannot name a file: they count as the range's ends.
    int f = base >= 2147483647.0 ? 2147483647 : (base <= -2147483648.0 ? -2147483647 - 1 : (int)base);
    // Wrapping runs before clamping, so with both switches on, a frame past the end is wrapped
    // instead of pinned to the last frame. A frameCount of -1 skips every end check.
    if (frameCount != -1 && f >= frameCount && mCRepeat.GetBodyBOOL()) f = Misc_cls().Surplus(f, frameCount);
    if (mCClamp.GetBodyBOOL()) {
        if (frameCount != -1 && f >= frameCount) f = frameCount - 1;
        // Clamping also lifts negative frames to 0, even when frameCount is -1.
        if (f < 0) f = 0;
    }
    return f;
}

double SequenceRemap_cls::GetInterpFactor(double t, int, double defaultFactor)
{
    if (!IsValid()) return defaultFactor;
    double base = 0;
    double v = GetRemapValue(t, base);
    double r = v - base;
    // When the base was rounded up, r is slightly negative, and that case reads 0 like tiny
    // remainders do. For example, v = 2.25 gives base 2 and factor 0.25.
    return r < 1e-7 ? 0.0 : r;
}
