/*
 * Sets up each pass of the blur filter for the chain. The pass count comes from the filter. Each
 * pass opens the "Blur" program with its record, or, when gamma correction is on, the "Exposure"
 * program on odd passes. End closes whichever program Begin opened.
 */
#include "FILTER/DRAW/clsBlurDraw.h"

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsBlur.h"
#include "GLSL/clsShaderCtrl.h"

void BlurDraw_cls::Begin(Blur_cls& f, int pass)
{
    const bool gamma = f.mCUseGamma.GetBodyBOOL();
    const bool both = f.mCType.GetBodyINT() == 2;
    // With gamma correction the odd passes bring the blurred image back.
    if (gamma && (pass & 1)) {
        BeginExposure(f);
        return;
    }
    BlurParams_cls record;
    // With gamma correction the blur passes are the even ones, so pass 4 is blur pass 2; without
    // it every pass is a blur pass.
    const int blurPass = gamma ? pass / 2 : pass;
    // Type 2 runs the first blur pass as type 0 and every later one as type 1; any other type is
    // used as set for all passes.
    record.mType = both ? (blurPass == 0 ? 0 : 1) : FilterBase_cls::TruncToInt((double)f.mCType.GetBodyINT());
    record.mKernel = FilterBase_cls::TruncToInt((double)f.mCKernel.GetBodyINT());
    record.mQuality = FilterBase_cls::TruncToInt((double)f.mCQuality.GetBodyINT());
    const std::vector<float> width = f.GetVParam("Width", FilterBase_cls::GetCurrentNT(), true);
    record.mWidth = width.empty() ? 0.0f : width[0];
    record.mGamma = gamma ? 2.2f : 1.0f;
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("Blur", &record);
}

void BlurDraw_cls::BeginExposure(Blur_cls&)
{
    ExposureParams_cls record;
    // Undoes the 2.2 gamma the blur passes worked in, since 0.4545 is about 1/2.2.
    record.mGamma = 0.4545f;
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginExposure(&record);
}

void BlurDraw_cls::End(Blur_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(Blur_cls*)
{
    static const FilterPassKind_cls kind = {
        [](FilterBase_cls& f) {
            Blur_cls* b = FilterPassKind_cls::As<Blur_cls>(f);
            return b ? b->GetIterNum() : 1;
        },
        [](FilterBase_cls& f, const FilterPass_cls& pass) {
            if (Blur_cls* b = FilterPassKind_cls::As<Blur_cls>(f)) BlurDraw_cls::Begin(*b, pass.mPass);
        },
        [](FilterBase_cls& f) {
            if (Blur_cls* b = FilterPassKind_cls::As<Blur_cls>(f)) BlurDraw_cls::End(*b);
        }};
    return kind;
}
