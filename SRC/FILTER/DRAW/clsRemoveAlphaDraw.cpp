/*
 * Fills the "RemoveAlpha" program's record from the filter's three integer items and starts the
 * program, while End stops it; both are registered as the pass kind of RemoveAlpha_cls through the
 * generic FilterPassKind_cls::Of.
 */
#include "FILTER/DRAW/clsRemoveAlphaDraw.h"

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsRemoveAlpha.h"
#include "GLSL/clsShaderCtrl.h"

void RemoveAlphaDraw_cls::Begin(RemoveAlpha_cls& f)
{
    RemoveAlphaParam_cls record;
    // Each item goes through TruncToInt, which holds values beyond the int range at the nearest
    // end instead of overflowing the cast.
    record.mExtremeAlpha = FilterBase_cls::TruncToInt((double)f.mCExtremeAlpha.GetBodyINT());
    record.mConvert = FilterBase_cls::TruncToInt((double)f.mCConvert.GetBodyINT());
    record.mBackgroundTile = FilterBase_cls::TruncToInt((double)f.mCBackgroundTile.GetBodyINT());
    // Without a shader control nothing starts, and End skips EndShader the same way.
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("RemoveAlpha", &record);
}

void RemoveAlphaDraw_cls::End(RemoveAlpha_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(RemoveAlpha_cls*)
{
    static const FilterPassKind_cls kind = FilterPassKind_cls::Of<RemoveAlpha_cls, RemoveAlphaDraw_cls>();
    return kind;
}
