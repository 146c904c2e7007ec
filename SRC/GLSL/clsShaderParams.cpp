/*
 * Constructors and copies for the ensemble and streamline parameter records. A streamline record
 * can be built from an ensemble record by taking its four shared fields. The exposure record
 * starts with a level range of 0 to 1 and a gamma of 1.
 */
#include "GLSL/clsShaderParams.h"

ShaderParamEnsemble_cls::ShaderParamEnsemble_cls(int sampleIndex, int dissolveMode, int lightNumber, int textureMode)
    : mEnsembleIndex(sampleIndex), mDissolveMode(dissolveMode), mLightNumber(lightNumber), mTextureMode(textureMode)
{
}

void ShaderParamEnsemble_cls::CopyFrom(ShaderParamEnsemble_cls& src)
{
    mEnsembleIndex = src.mEnsembleIndex;
    mDissolveMode = src.mDissolveMode;
    mLightNumber = src.mLightNumber;
    mTextureMode = src.mTextureMode;
}

StreamlineBase_cls::StreamlineBase_cls(ShaderParamEnsemble_cls& ensemble)
    : mEnsembleIndex(ensemble.mEnsembleIndex), mDissolveMode(ensemble.mDissolveMode),
      mLightNumber(ensemble.mLightNumber), mTextureMode(ensemble.mTextureMode)
{
}

// Default assignment also copies the clip-box and matrix pointers, so afterwards both records
// point at the same arrays.
void StreamlineBase_cls::CopyFrom(StreamlineBase_cls& src)
{
    *this = src;
}

ExposureParams_cls::ExposureParams_cls()
    : mLevelMin(0.0f), mLevelMax(1.0f), mGamma(1.0f), mHueOffset(0), mSaturation(0)
{
}
