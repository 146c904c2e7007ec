/*
 * Holds the trimming region settings and evaluates the box ranges for the viewers. The modifier
 * lists the switches, the type, the edge width and the thinning factor, and creates three range
 * groups plus the Thinning group. Execute writes the current box into arrays the caller has filled
 * beforehand. The panel copy mirrors each range into a two-value item and Thinning into two items,
 * and GetStrOwnerClass recovers the owning object from the list tag so the panel can decide which
 * rows to show.
 */
#include "MODIFIER/clsTrimming.h"

#include "CORE/clsClassProvider.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

Trimming_cls::Trimming_cls(wxString name, wxString owner) : ModifierBase_cls("Trimming_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    // An edit changes what the views show: they repaint.
    const char* tag = "VIEW3D";
    mCConfList.Add(&mCGlobal, "Global=", "0", tag);
    mCConfList.Add(&mCSmooth, "Smooth=", "0", tag);
    mCConfList.Add(&mCTrimType, "TrimType=", "0", tag);
    mCConfList.Add(&mCSmoothWidth, "SmoothWidth=", "0.1", tag);
    mCConfList.Add(&mCThinningFactor, "ThinningFactor=", "0", tag);
    for (const char* axis : {"X Min/Max", "Y Min/Max", "Z Min/Max"})
        InitializeAndPushParam(GetPCNewParamGroup(axis, "Min", "Max", ""), 0, 1, 0);
    // Thinning starts with W 0.1 and F 0.
    InitializeAndPushParam(GetPCNewParamGroup("Thinning", "W", "F", ""), 0.1, 0, 0);
}

void Trimming_cls::Execute(double* min, double* max)
{
    if (!IsValid()) return;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    const char* axes[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    for (int k = 0; k < 3; k++) {
        ParamGroup_cls* g = GetPCParamGroup(axes[k]);
        // An axis whose group is missing, or has fewer than two members or values, keeps whatever
        // the caller put in min[k] and max[k].
        if (!g || g->mVCParameter.size() < 2) continue;
        const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
        if (v.size() < 2) continue;
        min[k] = v[0];
        max[k] = v[1];
    }
}

void Trimming_cls::SyncFromBuffer(TrimmingBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

TrimmingBuffer_cls::TrimmingBuffer_cls(Trimming_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCGlobal, "Global=", "0", "");
    mCConfList.Add(&mCSmooth, "Smooth=", "0", "");
    mCConfList.Add(&mCTrimType, "TrimType=", "0", "");
    const char* keys[3] = {"XRange=", "YRange=", "ZRange="};
    ConfItemFLOATARRAY_cls* ranges[3] = {&mCXRange, &mCYRange, &mCZRange};
    const char* groups[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    for (int k = 0; k < 3; k++) {
        ranges[k]->mstrKey = keys[k];
        ranges[k]->mstrBody = "0 1";
        // Each range mirrors one group into a two-value item that starts at "0 1".
        AddMirror(groups[k], {ranges[k]});
    }
    mCSmoothWidth.mstrKey = "SmoothWidth=";
    mCSmoothWidth.mstrBody = "0.1";
    mCThinningFactor.mstrKey = "ThinningFactor=";
    mCThinningFactor.mstrBody = "0.5";
    // One group feeds two items: the first member W goes to the edge width and the second, F, to
    // the thinning factor.
    AddMirror("Thinning", {&mCSmoothWidth, &mCThinningFactor});
}

wxString TrimmingBuffer_cls::GetStrOwnerClass() const
{
    // The list tag is "SceneObj::" + object name + "::" + modifier name.
    const wxString tag = mCConfList.mstrTag, head = "SceneObj::", tail = "::" + GetStrName();
    // The length test rejects a head and tail that overlap: with an empty modifier name the tail
    // is "::", and the tag "SceneObj::" both starts with the head and ends with the tail while
    // being 10 characters, fewer than 12.
    if (!tag.StartsWith(head) || !tag.EndsWith(tail) || tag.length() < head.length() + tail.length()) return wxString();
    // For the tag "SceneObj::Flow::Trim1" of the modifier "Trim1", the object name is "Flow".
    const wxString object = tag.Mid(head.length(), tag.length() - head.length() - tail.length());
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    SceneObj_cls* owner = scene ? scene->GetPCFromName(object) : nullptr;
    return owner ? owner->mStrClassTag : wxString();
}
