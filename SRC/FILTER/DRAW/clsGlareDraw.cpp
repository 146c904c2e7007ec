/*
 * Sets up the glare filter's one pass. Its integer settings are truncated and its groups read at
 * the current time, then the "Glare" program is opened; End closes it.
 */
#include "FILTER/DRAW/clsGlareDraw.h"

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsGlare.h"
#include "GLSL/clsShaderCtrl.h"

void GlareDraw_cls::Begin(Glare_cls& f)
{
    const double t = FilterBase_cls::GetCurrentNT();
    // A group too short for index i gives 0, so an empty or one-value group is never read past its
    // end. "Enh./Fade" holds enhance at 0 and fade at 1.
    auto value = [&f, t](const char* group, size_t i) {
        const std::vector<float> v = f.GetVParam(group, t, true);
        return i < v.size() ? v[i] : 0.0f;
    };
    GlareParams_cls record;
    record.mType = FilterBase_cls::TruncToInt((double)f.mCType.GetBodyINT());
    record.mQuality = FilterBase_cls::TruncToInt((double)f.mCQuality.GetBodyINT());
    record.mRayNum = FilterBase_cls::TruncToInt((double)f.mCNumber.GetBodyINT());
    record.mWidth = value("Width", 0);
    record.mOffset = value("Offset", 0);
    record.mCrit = value("Crit", 0);
    record.mEnhance = value("Enh./Fade", 0);
    record.mFade = value("Enh./Fade", 1);
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("Glare", &record);
}

void GlareDraw_cls::End(Glare_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(Glare_cls*)
{
    static const FilterPassKind_cls kind = FilterPassKind_cls::Of<Glare_cls, GlareDraw_cls>();
    return kind;
}
