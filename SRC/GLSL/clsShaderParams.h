// Parameter records of the shader library's begin operations: plain structures that the caller
// fills just before a begin and that the begin only reads. Every record derives from the empty
// ShaderParams_cls, so that BeginShader can hand a record on to the begin of the named program.
#pragma once

class ShaderParams_cls {};

class ShaderParamEnsemble_cls : public ShaderParams_cls {
public:
    ShaderParamEnsemble_cls() {}
    ShaderParamEnsemble_cls(int sampleIndex, int dissolveMode, int lightNumber, int textureMode);
    void CopyFrom(ShaderParamEnsemble_cls& src);

    int mEnsembleIndex = 0;
    int mDissolveMode = 0;  // above 0 sets the ensemble uniforms
    int mLightNumber = 0;
    int mTextureMode = 0;
};

// Object programs.
class ObjectGouraudParam_cls : public ShaderParamEnsemble_cls {};

class ObjectPhongParam_cls : public ShaderParamEnsemble_cls {
public:
    bool mbFlat = false;
    int mUseTexAlpha = 0;
    // The light and front material are set for the draws to come and stay so until the program
    // ends: a lean program may have their products written in as constants.
    bool mbProductsKept = false;
};

class ObjectToonParam_cls : public ShaderParamEnsemble_cls {
public:
    float mEdgeThreshold = 0.0f;
    float mBoldness = 0.0f;
    bool mbFlat = false;
};

class ObjectNormalParam_cls : public ShaderParams_cls {
public:
    bool mbFlat = false;
};

class LineBasicParam_cls : public ShaderParams_cls {
public:
    int mEnsembleIndex = 0;
    int mDissolveMode = 0;
};

class ShaderHF_cls : public ShaderParamEnsemble_cls {
public:
    int mChannel = 0;
    bool mbFlat = false;
};

// Streamlines.
class StreamlineBase_cls : public ShaderParams_cls {
public:
    StreamlineBase_cls() {}
    explicit StreamlineBase_cls(ShaderParamEnsemble_cls& ensemble);
    void CopyFrom(StreamlineBase_cls& src);

    int mEnsembleIndex = 0;
    int mDissolveMode = 0;
    int mLightNumber = 0;  // not read: the streamline begins set 1
    int mTextureMode = 0;
    float* mpClipBoxMin = nullptr;  // 3 floats
    float* mpClipBoxMax = nullptr;  // 3 floats
    double* mpMatrix = nullptr;     // 16 doubles, column-major
    float mSmoothWidth = 0.0f;
    float mThinningFactor = 0.0f;
    int mClipMode = 0;
};

class StreamlineBasicParam_cls : public StreamlineBase_cls {
public:
    using StreamlineBase_cls::StreamlineBase_cls;
};

class StreamlineTriangleParam_cls : public StreamlineBase_cls {
public:
    using StreamlineBase_cls::StreamlineBase_cls;
    float mLineWidth = 0.0f;
    int mMappingType = 0;
    int mViewport[4] = {0, 0, 0, 0};
};

// Post-process programs.
class ExposureParams_cls : public ShaderParams_cls {
public:
    ExposureParams_cls();
    float mLevelMin;
    float mLevelMax;
    float mGamma;
    int mHueOffset;
    int mSaturation;
};

class BlurParams_cls : public ShaderParams_cls {
public:
    int mType = 0;
    int mKernel = 0;
    int mQuality = 0;
    float mWidth = 0.0f;
    float mGamma = 1.0f;
};

class FocalBlurParams_cls : public ShaderParams_cls {
public:
    int mQuality = 0;
    float mFocalDistance = 0.0f;
    float mWidthBase = 0.0f;
    float mGamma = 1.0f;
};

class FocalBlurParamsB_cls : public FocalBlurParams_cls {};

class GlareParams_cls : public ShaderParams_cls {
public:
    int mType = 0;
    int mQuality = 0;
    int mRayNum = 0;
    float mWidth = 0.0f;
    float mOffset = 0.0f;
    float mCrit = 0.0f;
    float mEnhance = 0.0f;
    float mFade = 0.0f;
};

class RemoveAlphaParam_cls : public ShaderParams_cls {
public:
    int mExtremeAlpha = 0;
    int mConvert = 0;
    int mBackgroundTile = 0;
};

class OverlayParam_cls : public ShaderParams_cls {
public:
    float mTexAlpha = 0.0f;
    float mTexXScale = 0.0f;
    float mTexYScale = 0.0f;
};

class SSAOParam_cls : public ShaderParams_cls {
public:
    int mQuality = 0;
    int mType = 0;
    float mFactor = 0.0f;
    float mRadius = 0.0f;
    float mBaseColor[3] = {0.0f, 0.0f, 0.0f};
};

class DepthParam_cls : public ShaderParams_cls {
public:
    float mDepthMax = 1.0f;
};

// Volume programs: all but the cross-section record begin with these fields.
class VolumeParamBase_cls : public ShaderParams_cls {
public:
    float mIntervalGlobal = 0.0f;
    int mBlend = 0;
    int mSubQuality = 0;
    float mScaleZdash = 0.0f;
    int mNestType = 0;
    float mNestSize[3] = {0.0f, 0.0f, 0.0f};
    float mNestRim[3] = {0.0f, 0.0f, 0.0f};
    float mClipBoxMin[3] = {0.0f, 0.0f, 0.0f};
    float mClipBoxMax[3] = {0.0f, 0.0f, 0.0f};
};

class VolumeBasicParams_cls : public VolumeParamBase_cls {
public:
    int mForceDiscard0 = 0;
    int mTrim = 0;
};

class VolumePhongParams_cls : public VolumeParamBase_cls {
public:
    int mLightNumber = 0;
    int mForceDiscard0 = 0;
    int mTrim = 0;
    float mAmbient[3] = {0.0f, 0.0f, 0.0f};
    float mDiffuse[3] = {0.0f, 0.0f, 0.0f};
    float mSpecular[3] = {0.0f, 0.0f, 0.0f};
    float mShininess = 0.0f;  // passed as an integer truncated toward zero
    float mDelta = 0.0f;
};

class VolumePhongShadowParams_cls : public VolumeParamBase_cls {
public:
    int mLightNumber = 0;
    int mForceDiscard0 = 0;
    int mTrim = 0;
    int mShadowQuality = 0;
    float mShadowScale = 0.0f;
    float mShadowOpacity = 0.0f;
    float mAmbient[3] = {0.0f, 0.0f, 0.0f};
    float mDiffuse[3] = {0.0f, 0.0f, 0.0f};
    float mSpecular[3] = {0.0f, 0.0f, 0.0f};
    float mShininess = 0.0f;
    float mDelta = 0.0f;
};

class VolumeScatterParams_cls : public VolumeParamBase_cls {
public:
    int mLightNumber = 0;
    float mScatterFactor = 0.0f;
    int mForceDiscard0 = 0;
    int mTrim = 0;
    float mAmbient[3] = {0.0f, 0.0f, 0.0f};
    float mDiffuse[3] = {0.0f, 0.0f, 0.0f};
    float mSpecular[3] = {0.0f, 0.0f, 0.0f};
    float mShininess = 0.0f;
};

class VolumeScatterShadowParams_cls : public VolumeParamBase_cls {
public:
    int mLightNumber = 0;
    int mShadowQuality = 0;
    float mShadowScale = 0.0f;
    float mShadowOpacity = 0.0f;
    float mScatterFactor = 0.0f;
    int mForceDiscard0 = 0;
    int mTrim = 0;
    float mAmbient[3] = {0.0f, 0.0f, 0.0f};
    float mDiffuse[3] = {0.0f, 0.0f, 0.0f};
    float mSpecular[3] = {0.0f, 0.0f, 0.0f};
    float mShininess = 0.0f;
};

class VolumeShadowMapParam_cls : public VolumeParamBase_cls {
public:
    int mLightNumber = 0;  // not read
    int mForceDiscard0 = 0;
    int mTrim = 0;
    int mEnsembleIndex = 0;
};

class VolumeCrossSectionParam_cls : public ShaderParams_cls {
public:
    int mUnused = 0;
    int mIgnoreAlpha = 0;
    int mNestType = 0;
    float mNestSize[3] = {0.0f, 0.0f, 0.0f};
    float mNestRim[3] = {0.0f, 0.0f, 0.0f};
    float mClipBoxMin[3] = {0.0f, 0.0f, 0.0f};
    float mClipBoxMax[3] = {0.0f, 0.0f, 0.0f};
};

// Point and sphere programs.
class PointBasicParam_cls : public ShaderParams_cls {
public:
    int mLightNumber = 0;
    int mEnsembleIndex = 0;
    int mDissolveMode = 0;
    int mUnused = 0;
    float mBaseDistance = 0.0f;
    int mViewport[4] = {0, 0, 0, 0};
    // What the drawn particles share, for a lean program: the material bits of every one (-1
    // when they differ), and whether every fragment is opaque (alpha 1, alpha blended).
    int mLeanBits = -1;
    bool mbLeanOpaque = false;
    // The colour of every point, as the colour table holds it, when they share one.
    bool mbLeanColorKnown = false;
    float mLeanColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

class PointBillboardParam_cls : public ShaderParams_cls {
public:
    int mLightNumber = 0;
    int mEnsembleIndex = 0;
    int mDissolveMode = 0;
    int mTwistMode = 0;
    int mOrtho = 0;
    int mAtlasSizeX = 0;
    int mAtlasSizeY = 0;
    float* mpBaseInvModelMatrix = nullptr;  // each 4 x 4 floats, column-major
    float* mpModelInvBaseMatrix = nullptr;
    float* mpBaseInvMatrix = nullptr;
    float* mpModelViewMatrix = nullptr;
    float* mpModelViewProjectionMatrix = nullptr;
};

class PointBillboardLODParam_cls : public ShaderParams_cls {
public:
    int mLightNumber = 0;
    int mEnsembleIndex = 0;
    int mDissolveMode = 0;
    int mTwistMode = 0;
    int mOrtho = 0;
    float mLODThreshold = 0.0f;
    float mLODCritRadius = 0.0f;
    float* mpBaseInvModelMatrix = nullptr;
    float* mpModelInvBaseMatrix = nullptr;
    float* mpBaseInvMatrix = nullptr;
    float* mpModelViewMatrix = nullptr;
    float* mpModelViewProjectionMatrix = nullptr;
};

class SphereGouraudParam_cls : public ShaderParams_cls {
public:
    int mLightNumber = 0;
    int mEnsembleIndex = 0;
    int mDissolveMode = 0;
};

class SpherePhongParam_cls : public SphereGouraudParam_cls {
public:
    bool mbFlat = false;
};

class SphereToonParam_cls : public SphereGouraudParam_cls {
public:
    float mEdgeThreshold = 0.0f;
    float mBoldness = 0.0f;
    bool mbFlat = false;
};

// Shadow-volume programs.
class ShaderSVTriangleMesh_cls : public ShaderParams_cls {
public:
    float mShadowLength = 0.0f;
    float mOffsetFactor = 0.0f;
    int mForClosed = -1;  // 1 when all casters are closed meshes, else -1
    int mChannel = 0;     // height fields: the image channel their surface rises from
};
