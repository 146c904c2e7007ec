/*
 * Hides part of a volume box by rewriting the masking stretch of the fragment text with a
 * template. The template's six bound keys get the box's bounds at the current time, and the
 * condition key gets a test chosen by the mask type. The group names in kAxes are shared by the
 * constructor, GetState and the buffer's mirrors, so all three must agree. The template is read
 * once and cached in smstrFunc.
 */
#include "MODIFIER/clsVolumeMask.h"

#include "CORE/clsClassProvider.h"
#include "MODIFIER/clsVolumeShaderText.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

wxString VolumeMask_cls::smstrFunc;

namespace {

// These group names are looked up by string in GetState and the buffer; renaming one here renames
// it everywhere in this file.
const char* const kAxes[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
const char* const kMaskBegin = "//##FUNC_VOLUME_MASK_BEGIN##";
const char* const kMaskEnd = "//##FUNC_VOLUME_MASK_END##";

}  // namespace

VolumeMask_cls::VolumeMask_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeMask_cls", name)
{
    mCConfList.Add(&mCMaskType, "MaskType=", "0", "VIEW3D::PROPERTY_DATAPROC");
    SetConfListTagForSceneObjAttribute(name, owner);
    for (const char* axis : kAxes) InitializeAndPushParam(GetPCNewParamGroup(axis, "Min", "Max", ""), 0, 1, 0);
}

void VolumeMask_cls::GetState(int& type, float* lower, float* upper)
{
    type = (int)mCMaskType.GetBodyINT();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const float nt = time ? (float)time->GetCurrentNT(false) : 0.0f;
    for (int k = 0; k < 3; k++) {
        lower[k] = 0.0f;
        upper[k] = 1.0f;
        ParamGroup_cls* g = GetPCParamGroup(kAxes[k]);
        // A missing group, or one with fewer than two values, keeps the full range 0 to 1 on that
        // axis.
        if (!g) continue;
        const std::vector<float> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
        if (v.size() < 2) continue;
        lower[k] = v[0];
        upper[k] = v[1];
    }
}

wxString VolumeMask_cls::GetStrModifiedShader(wxString text)
{
    size_t begin = 0, length = 0;
    // The markers are checked first, so text without a stretch never causes the template file to
    // be read.
    if (!VolumeShaderText_cls::FindStretch(text, kMaskBegin, kMaskEnd, "VolumeMask", begin, length)) return text;
    if (!VolumeShaderText_cls::ReadTemplate("GL/FUNCTION/VolumeMask.txt", smstrFunc)) return text;
    wxString func = smstrFunc;
    int type = 0;
    float lo[3], hi[3];
    GetState(type, lo, hi);
    const char* keys[3][2] = {{"#XMIN#", "#XMAX#"}, {"#YMIN#", "#YMAX#"}, {"#ZMIN#", "#ZMAX#"}};
    for (int k = 0; k < 3; k++) {
        func.Replace(keys[k][0], wxString::Format("%f", lo[k]), true);
        func.Replace(keys[k][1], wxString::Format("%f", hi[k]), true);
    }
    wxString condition;
    // Type 1 rejects a point strictly inside the box on all three axes. With x bounds 0.2 to 0.8,
    // x = 0.5 is rejected only if y and z are also inside.
    if (type == 1) {
        condition = "    if (texCoord.x > xmin && texCoord.x < xmax &&\n"
                    "        texCoord.y > ymin && texCoord.y < ymax &&\n"
                    "        texCoord.z > zmin && texCoord.z < zmax) return false;\n";
    } else {
        // Types 0 and 2, and any other value, reject a point outside the box on any axis. A point
        // lying exactly on a bound is kept by both conditions.
        condition = "    if (texCoord.x < xmin || texCoord.x > xmax) return false;\n"
                    "    if (texCoord.y < ymin || texCoord.y > ymax) return false;\n"
                    "    if (texCoord.z < zmin || texCoord.z > zmax) return false;\n";
    }
    func.Replace("#CONDITION#", condition, true);
    return VolumeShaderText_cls::Splice(text, begin, length, func);
}

void VolumeMask_cls::SyncFromBuffer(VolumeMaskBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

VolumeMaskBuffer_cls::VolumeMaskBuffer_cls(VolumeMask_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCMaskType, "MaskType=", "0", "");
    // Default bounds of 0 and 1 per axis, the same as the groups' initial range.
    for (ConfItemFLOAT_cls* item : {&mCXMin, &mCYMin, &mCZMin}) item->mstrBody = "0";
    for (ConfItemFLOAT_cls* item : {&mCXMax, &mCYMax, &mCZMax}) item->mstrBody = "1";
    AddMirror(kAxes[0], {&mCXMin, &mCXMax});
    AddMirror(kAxes[1], {&mCYMin, &mCYMax});
    AddMirror(kAxes[2], {&mCZMin, &mCZMax});
}
