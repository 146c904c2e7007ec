/*
 * Holds a camera's focal-blur settings as items for the switch, size, distance, focus type and
 * focus object. "Size" and "Distance" also exist as keyed one-value groups that those items mirror
 * both ways. GetWidthBase and GetFocalDistance read the groups at a given time. The focal distance
 * picks among the typed distance, the eye's distance to the origin or to a named object, and the
 * stereo property's focus distance. SyncronizeConf copies group values into the items, and
 * SyncronizeParam writes edited items back as keys.
 */
#include "SCENEOBJ/clsFocalBlurProp.h"

#include <cmath>
#include <vector>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "TIME/clsTimeCtrl.h"

FocalBlurProp_cls::FocalBlurProp_cls(wxString owner, wxString unused, StereoProp_cls* stereo)
    : Attribute_cls("FocalBlurProp_cls", "FocalBlurProp"), mpCStereo(stereo)
{
    (void)unused;
    SetConfListTagForSceneObjAttribute("FocalBlurProp", owner);
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCFocalBlur, "FocalBlur=", "0", tag);
    mCConfList.Add(&mCBlurSize, "BlurSize=", "0.3", tag);
    mCConfList.Add(&mCBlurDistance, "BlurDistance=", "10", tag);
    mCConfList.Add(&mCBlurFocusType, "BlurFocusType=", "0", tag);
    mCConfList.Add(&mCBlurFocusObj, "BlurFocusObj=", "None", tag);
    // The group defaults equal the item defaults "0.3" and "10", so each mirror starts in step
    // with its group.
    AddOneDimParam("Size", "S", 0.3);
    AddOneDimParam("Distance", "D", 10.0);
}

static double FirstValue(Attribute_cls& attribute, const char* group, double t)
{
    ParamGroup_cls* g = attribute.GetPCParamGroup(group);
    // A missing group or an empty value list gives 0 rather than failing.
    if (!g) return 0.0;
    const std::vector<double> v = g->GetVInterpolatedValue(t, true, nullptr, false);
    return v.empty() ? 0.0 : v[0];
}

float FocalBlurProp_cls::GetWidthBase(double t)
{
    return (float)FirstValue(*this, "Size", t);
}

float FocalBlurProp_cls::GetFocalDistance(const double* position, double t)
{
    // This is read for every focus type, but only the default case returns it.
    const double d0 = FirstValue(*this, "Distance", t);
    const double toOrigin = std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]);
    switch (mCBlurFocusType.GetBodyINT()) {
    case 2: {
        SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
        SceneObj_cls* target = scene ? scene->GetPCFromName(mCBlurFocusObj.GetBodySTR()) : nullptr;
        // No scene, or no object by that name, falls back to the origin distance, just as type 1
        // does.
        if (!target) return (float)toOrigin;
        // The object is where it is now, whatever time the caller renders.
        TimeCtrl_cls* time = GetPCTimeCtrl();
        const std::vector<double> p = target->GetPositionGlobal(time ? time->GetCurrentNT(false) : 0.0, nullptr);
        // Plain Euclidean distance: an eye at (3, 4, 0) and an object at the origin give 5.
        const double dx = position[0] - p[0], dy = position[1] - p[1], dz = position[2] - p[2];
        return (float)std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Without a stereo property, a fixed large distance is returned instead.
    case 3: return mpCStereo ? mpCStereo->GetStereoFocusDistance(t) : 10000000.0f;
    case 1: return (float)toOrigin;
    // Type 0 and any unknown type use the keyed "Distance" at t.
    default: return (float)d0;
    }
}

void FocalBlurProp_cls::SyncronizeConf(double t)
{
    SyncronizeConfAndParam(t, "Size", mCBlurSize);
    SyncronizeConfAndParam(t, "Distance", mCBlurDistance);
}

void FocalBlurProp_cls::SyncronizeParam(wxString owner)
{
    SyncronizeParamAndConf(owner, "Size", mCBlurSize);
    SyncronizeParamAndConf(owner, "Distance", mCBlurDistance);
}
