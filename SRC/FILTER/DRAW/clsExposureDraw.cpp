/*
 * Sets up the exposure filter's single pass. It reads the groups at the current time into the
 * "Exposure" record, then opens that program; End closes it. The pass kind comes from the generic
 * one-pass template, so the chain runs it once per frame.
 */
#include "FILTER/DRAW/clsExposureDraw.h"

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsExposure.h"
#include "GLSL/clsShaderCtrl.h"

void ExposureDraw_cls::Begin(Exposure_cls& f)
{
    const double nt = FilterBase_cls::GetCurrentNT();
    ExposureParams_cls record;
    const std::vector<float> level = f.GetVParam("Level", nt, true);
    // Level sets the bounds only when it holds two values; with fewer, the record keeps its own
    // bounds, just as an empty Gamma, Hue or Saturation group leaves that field as it is.
    if (level.size() > 1) {
        record.mLevelMin = level[0];
        record.mLevelMax = level[1];
    }
    const std::vector<float> gamma = f.GetVParam("Gamma", nt, true);
    const std::vector<float> hue = f.GetVParam("Hue", nt, true);
    const std::vector<float> saturation = f.GetVParam("Saturation", nt, true);
    if (!gamma.empty()) record.mGamma = gamma[0];
    if (!hue.empty()) record.mHueOffset = FilterBase_cls::TruncToInt(hue[0]);
    if (!saturation.empty()) record.mSaturation = FilterBase_cls::TruncToInt(saturation[0]);
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("Exposure", &record);
}

void ExposureDraw_cls::End(Exposure_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(Exposure_cls*)
{
    static const FilterPassKind_cls kind = FilterPassKind_cls::Of<Exposure_cls, ExposureDraw_cls>();
    return kind;
}
