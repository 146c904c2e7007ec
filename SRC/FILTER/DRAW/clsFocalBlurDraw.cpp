/*
 * Sets up the focal-blur filter's one pass. The focal distance and base width come from the
 * camera's focal-blur property at the pass's pose and time. Without a camera or that property they
 * stay at 10 and 0.03. Type 1 runs the "FocalBlurB" program and any other type runs "FocalBlur".
 * The pass kind has no pass count, so the chain runs it once per frame.
 */
#include "FILTER/DRAW/clsFocalBlurDraw.h"

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsFocalBlur.h"
#include "GLSL/clsShaderCtrl.h"
#include "SCENEOBJ/DRAW/clsFocalBlurPropDraw.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsFocalBlurProp.h"

void FocalBlurDraw_cls::Begin(FocalBlur_cls& f, FBO_cls*, PositionAndDirection_cls pose, Camera_cls* camera, double nt)
{
    float widthBase = 0.03f, focalDistance = 10.0f;
    FocalBlurProp_cls* blur = camera ? camera->mpCFocalBlurProp : nullptr;
    if (blur) {
        focalDistance = FocalBlurPropDraw_cls::GetFocalDistance(*blur, pose, nt);
        widthBase = blur->GetWidthBase(nt);
    }
    FocalBlurParamsB_cls record;
    record.mQuality = FilterBase_cls::TruncToInt((double)f.mCQuality.GetBodyINT());
    record.mFocalDistance = focalDistance;
    // The program gets the width as a ratio to the focal distance, not as set.
    record.mWidthBase = FocalBlur_cls::GetWidthRatio(widthBase, focalDistance);
    record.mGamma = f.mCUseGamma.GetBodyBOOL() ? 2.2f : 1.0f;
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl())
        shaders->BeginShader(f.mCType.GetBodyINT() == 1 ? "FocalBlurB" : "FocalBlur", &record);
}

void FocalBlurDraw_cls::End(FocalBlur_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(FocalBlur_cls*)
{
    static const FilterPassKind_cls kind = {
        nullptr,
        [](FilterBase_cls& f, const FilterPass_cls& pass) {
            if (FocalBlur_cls* b = FilterPassKind_cls::As<FocalBlur_cls>(f))
                FocalBlurDraw_cls::Begin(*b, pass.mpInput, pass.mrPose, pass.mpCamera, pass.mNT);
        },
        [](FilterBase_cls& f) {
            if (FocalBlur_cls* b = FilterPassKind_cls::As<FocalBlur_cls>(f)) FocalBlurDraw_cls::End(*b);
        }};
    return kind;
}
