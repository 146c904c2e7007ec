#include "MODIFIER/clsVolumeMask.h"

#include "CORE/clsAsciiReader.h"
#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

wxString VolumeMask_cls::smstrFunc;

namespace {

const char* const kAxes[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
const char* const kBegin = "//##FUNC_VOLUME_MASK_BEGIN##";
const char* const kEnd = "//##FUNC_VOLUME_MASK_END##";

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
        if (!g) continue;
        const std::vector<float> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
        if (v.size() < 2) continue;
        lower[k] = v[0];
        upper[k] = v[1];
    }
}

wxString VolumeMask_cls::GetStrModifiedShader(wxString text)
{
    const int begin = text.Find(kBegin);
    if (begin == wxNOT_FOUND) return text;
    const int end = text.Find(kEnd);
    // Without an end marker after the begin marker the stretch is not defined: left alone.
    if (end == wxNOT_FOUND || end < begin) return text;
    if (smstrFunc.empty()) AsciiReader_cls().GetStrFullFromFile("GL/FUNCTION/VolumeMask.txt", smstrFunc, true);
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
    if (type == 1) {
        condition = "    if (texCoord.x > xmin && texCoord.x < xmax &&\n"
                    "        texCoord.y > ymin && texCoord.y < ymax &&\n"
                    "        texCoord.z > zmin && texCoord.z < zmax) return false;\n";
    } else {
        condition = "    if (texCoord.x < xmin || texCoord.x > xmax) return false;\n"
                    "    if (texCoord.y < ymin || texCoord.y > ymax) return false;\n"
                    "    if (texCoord.z < zmin || texCoord.z > zmax) return false;\n";
    }
    func.Replace("#CONDITION#", condition, true);
    const size_t stretch = (size_t)(end - begin) + wxString(kEnd).length();
    return text.Left((size_t)begin) + func + text.Mid((size_t)begin + stretch);
}
