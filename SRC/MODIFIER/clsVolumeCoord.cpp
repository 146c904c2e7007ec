/*
 * Rewrites where a volume box samples its texture by replacing the marked coordinate stretch of
 * the fragment text, with either the spherical template or the user's GLSL. GetState reads the
 * kind, the radius range and the three parameters at the current time. GetStrModifiedShader picks
 * the rewrite from the kind and hands the text to GetStrSpherical or GetStrCustom, which fill in
 * the numbers and splice. The buffer class mirrors the groups for the panel, and SyncFromBuffer
 * writes its values back.
 */
#include "MODIFIER/clsVolumeCoord.h"

#include "CORE/clsClassProvider.h"
#include "MODIFIER/clsVolumeShaderText.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

// Stays empty until ReadTemplate succeeds; after that it is shared by every instance and never
// read again.
wxString VolumeCoord_cls::smstrFunc;

const char* const VolumeCoord_cls::mscDefaultCustom =
    "vec3 GetDeformCoord(vec3 vecOrg){\n\treturn vecOrg;\n}\n\n#define GUSEMATRIX 0\n"
    "mat3 GetDeformNormalMatrix(vec3 vecOrg, vec3 deformedCoord){\n\treturn mat3(1, 0, 0, 0, 1, 0, 0, 0, 1);\n}\n";

namespace {

// Splice removes both markers along with what lies between them, so text that has been rewritten
// once no longer has the stretch, unless the inserted text carries the markers again.
const char* const kBegin = "//##FUNC_VOLUME_COORD_BEGIN##";
const char* const kEnd = "//##FUNC_VOLUME_COORD_END##";

// Always returns exactly n values: the group's values at nt are padded with fill or cut to n. A
// null group gives n copies of fill.
std::vector<float> Values(ParamGroup_cls* g, float nt, size_t n, float fill)
{
    std::vector<float> v;
    if (g) v = g->GetVInterpolatedValue(nt, true, nullptr, false);
    v.resize(n, fill);
    return v;
}

}  // namespace

VolumeCoord_cls::VolumeCoord_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeCoord_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    const char* tag = "VIEW3D::PROPERTY_DATAPROC";
    mCConfList.Add(&mCCoordType, "CoordType=", "0", tag);
    mCConfList.Add(&mCCustomCoord, "CustomCoord=", mscDefaultCustom, tag);
    InitializeAndPushParam(GetPCNewParamGroup("R Min/Max", "Min", "Max", ""), 0, 1, 0);
    InitializeAndPushParam(GetPCNewParamGroup("Custom", "p0", "p1", "p2"), 0, 0, 0);
}

VolumeCoord_cls::State VolumeCoord_cls::GetState()
{
    State s;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // Without a time control, expressions are evaluated at 0.
    const float nt = time ? (float)time->GetCurrentNT(false) : 0.0f;
    s.mType = (int)mCCoordType.GetBodyINT();
    const std::vector<float> r = Values(GetPCParamGroup("R Min/Max"), nt, 2, 0);
    s.mRMin = r[0];
    s.mRMax = r[1];
    const std::vector<float> p = Values(GetPCParamGroup("Custom"), nt, 3, 0);
    for (int k = 0; k < 3; k++) s.mP[k] = p[(size_t)k];
    s.mStrCustom = mCCustomCoord.GetBodySTR();
    return s;
}

wxString VolumeCoord_cls::GetStrModifiedShader(wxString text)
{
    const State state = GetState();
    // Kinds other than 0 and 1 return the text untouched, before any marker search.
    if (state.mType != 0 && state.mType != 1) return text;
    size_t begin = 0, length = 0;
    if (!VolumeShaderText_cls::FindStretch(text, kBegin, kEnd, "VolumeCoord", begin, length)) return text;
    // GetStrSpherical and GetStrCustom write their result into the string they are given, so they
    // get a copy and the caller's argument is left alone.
    wxString copy = text;
    return state.mType == 0 ? GetStrSpherical(copy, begin, length, state) : GetStrCustom(copy, begin, length, state);
}

wxString VolumeCoord_cls::GetStrSpherical(wxString& text, size_t begin, size_t length, const State& state)
{
    if (!VolumeShaderText_cls::ReadTemplate("GL/FUNCTION/VolumeCoord.txt", smstrFunc)) return text;
    wxString func = smstrFunc;
    // "%f" writes six decimals, so 0.5 becomes "0.500000". Every occurrence of the key is
    // replaced.
    func.Replace("#RMIN#", wxString::Format("%f", state.mRMin), true);
    func.Replace("#RMAX#", wxString::Format("%f", state.mRMax), true);
    text = VolumeShaderText_cls::Splice(text, begin, length, func);
    return text;
}

wxString VolumeCoord_cls::GetStrCustom(wxString& text, size_t begin, size_t length, const State& state)
{
    // The user's text goes in as written, apart from the three keys. Nothing checks that it
    // compiles.
    wxString func = state.mStrCustom;
    const char* keys[3] = {"#p0#", "#p1#", "#p2#"};
    for (int k = 0; k < 3; k++) func.Replace(keys[k], wxString::Format("%f", state.mP[k]), true);
    text = VolumeShaderText_cls::Splice(text, begin, length, func);
    return text;
}

void VolumeCoord_cls::SyncFromBuffer(VolumeCoordBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

// The mirrors start at the constructor's defaults: min 0, max 1, and three zeros for the custom
// parameters. They are not added to the conf list, so only AddMirror ties them to the groups.
VolumeCoordBuffer_cls::VolumeCoordBuffer_cls(VolumeCoord_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCCoordType, "CoordType=", "0", "");
    mCRMin.mstrBody = "0";
    mCRMax.mstrBody = "1";
    mCCustomParam.mstrKey = "CustomParam=";
    mCCustomParam.mstrBody = "0 0 0";
    AddMirror("R Min/Max", {&mCRMin, &mCRMax});
    AddMirror("Custom", {&mCCustomParam});
}
