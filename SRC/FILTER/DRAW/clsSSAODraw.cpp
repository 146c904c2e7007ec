/*
 * Fills the "SSAO" program's record from quality, type, factor, radius and the keyed base colour
 * at the current time, and starts the program, while End stops it. The pass kind is made by
 * FilterPassKind_cls::Of with its third template argument set, unlike the alpha-removal filter's.
 */
#include "FILTER/DRAW/clsSSAODraw.h"

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsSSAO.h"
#include "GLSL/clsShaderCtrl.h"

void SSAODraw_cls::Begin(SSAO_cls& f, FBO_cls*)
{
    SSAOParam_cls record;
    record.mQuality = FilterBase_cls::TruncToInt((double)f.mCQuality.GetBodyINT());
    record.mType = FilterBase_cls::TruncToInt((double)f.mCType.GetBodyINT());
    record.mFactor = (float)f.mCFactor.GetBodyDOUBLE();
    record.mRadius = (float)f.mCRadius.GetBodyDOUBLE();
    const std::vector<float> colour = f.GetVParam("BaseColor", FilterBase_cls::GetCurrentNT(), true);
    // Copies at most three members; a shorter or missing group leaves the rest of mBaseColor at
    // the record's defaults.
    for (size_t i = 0; i < 3 && i < colour.size(); ++i) record.mBaseColor[i] = colour[i];
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("SSAO", &record);
}

void SSAODraw_cls::End(SSAO_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(SSAO_cls*)
{
    static const FilterPassKind_cls kind = FilterPassKind_cls::Of<SSAO_cls, SSAODraw_cls, true>();
    return kind;
}
