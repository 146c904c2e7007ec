/*
 * Owns the shadow-map settings, one shared square depth target, and a table of depth textures per
 * map slot and soft-shadow sample. A map pass calls PrepareFBOforSM, then GetPCFBO_StatusSet to
 * begin the target with the light's projection, draws, ends it, and hands the depth to
 * CopyDepthComponent, face 0 first for a cube. At draw time BindShadowMap picks the slot of the
 * current shadow step and binds its texture on unit 6. The light matrices, projection terms and
 * flags stay in per-slot arrays for the shader side to read.
 */
#include "MYGL/clsShadowMapCtrl.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItemRow.h"
#include "MYGL/clsBufferSize.h"
#include "MYGL/clsCubeMapping.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLTexture.h"

ShadowMapCtrl_cls::ShadowMapCtrl_cls()
{
    mMakingShadowMap = 0;
    SetToDefaultParam();
}

ShadowMapCtrl_cls::~ShadowMapCtrl_cls()
{
    ClearFBOforSM();
    ClearDepthTextre();
}

void ShadowMapCtrl_cls::SetToDefaultParam()
{
    ResetConfList(mCConfList, "ShadowMapCtrl_cls", "VIEW3D::PROPERTY_RENDER", {
        {&mCUseShadowMap, "UseShadowMap=", "0"},
        {&mCFixShadowMap, "FixShadowMap=", "0"},
        {&mCBufferSizeIdx, "BufferSizeIdx=", "2"},
        {&mCOrthoMapSize, "OrthoMapSize=", "15"},
        {&mCClipMin, "ClipMin=", "0.01"},
        {&mCClipMax, "ClipMax=", "100"},
    });
}

int ShadowMapCtrl_cls::GetMapSlot(int map)
{
    // Clamps to 0..7: -1 gives 0, and 10 gives 7.
    return map < 0 ? 0 : map >= MAP_MAX ? MAP_MAX - 1 : map;
}

void ShadowMapCtrl_cls::ClearFBOforSM()
{
    delete mpCFBOforSM;
    mpCFBOforSM = nullptr;
}

void ShadowMapCtrl_cls::ClearDepthTextre()
{
    for (auto& row : mpCDepthMap)
        for (GLTexture_cls*& t : row) {
            delete t;
            t = nullptr;
        }
    mCurrentMap = -1;  // nothing left to draw with
}

bool ShadowMapCtrl_cls::PrepareFBOforSM(int, bool half)
{
    // The size comes from the settings' index. Cube maps ask for half, so their three-by-three
    // atlas is 1.5 times the width of a plain map.
    int size = BufferSize_cls::GetBufferSizeFromIndex((int)mCBufferSizeIdx.GetBodyINT());
    if (half) size /= 2;
    // The target is made only once; later calls just set its colour depth and remake it.
    if (!mpCFBOforSM) mpCFBOforSM = new FBO_cls(size, size, nullptr, "");
    mpCFBOforSM->SetColorDepth(8);
    return mpCFBOforSM->MakeFBO(true, true);
}

FBO_cls* ShadowMapCtrl_cls::GetPCFBO_StatusSet(const BeginPass& begin, int map, int lightType, bool cubicMap)
{
    const int slot = GetMapSlot(map);
    const float orthoSize = (float)mCOrthoMapSize.GetBodyDOUBLE();
    const float clipMin = (float)mCClipMin.GetBodyDOUBLE();
    const float clipMax = (float)mCClipMax.GetBodyDOUBLE();
    FBO_cls* target = mpCFBOforSM;
    // MakeFBO runs again on every pass; a failure returns null so the caller skips this light.
    if (!target || !target->MakeFBO(true, true)) return nullptr;

    if (begin) {
        begin(target, lightType == 0, orthoSize, clipMin, clipMax);
    } else {
        // Cleared to black with its depth, identity matrices, no colour clamping.
        target->Begin(true, false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        glEnable(GL_RESCALE_NORMAL);
        GLExtentions_cls().ClampColor(GL_FALSE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Parallel lights use the orthographic size; point and spot lights use a 90-degree
        // frustum, one cube face wide.
        if (lightType == 0)
            target->SetOrtho(orthoSize, clipMin, clipMax);
        else
            target->SetFrustum(90.0, clipMin, clipMax, 0.0f, 0.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Recorded after the begin, from the live projection, so the values also match a view's own
    // begin.
    mIsPerspective[slot] = lightType != 0 ? 1 : 0;
    mIsCubeMap[slot] = lightType != 0 && cubicMap ? 1 : 0;
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Column-major entries 10 and 14 are the depth scale and offset of the projection.
    mP10[slot] = projection[10];
    mP14[slot] = projection[14];
    return target;
}

void ShadowMapCtrl_cls::SetLightViewMatrix(int map, const float* m)
{
    std::memcpy(mLightViewMatrix[GetMapSlot(map)], m, sizeof(float) * 16);
}

void ShadowMapCtrl_cls::SetViewMatrixInv(const float* m)
{
    std::memcpy(mViewMatrixInv, m, sizeof(mViewMatrixInv));
}

void ShadowMapCtrl_cls::CopyDepthComponent(int map, bool cube, int face, int sample)
{
    // Out-of-range samples or faces, and any face past 0 of a plain map, do nothing.
    if (sample < 0 || sample >= SAMPLE_MAX || face < 0 || face > 5 || (!cube && face != 0)) return;
    GLTexture_cls*& slot = mpCDepthMap[GetMapSlot(map)][sample];
    FBO_cls* target = mpCFBOforSM;
    const bool source = target && target->IsUsable() && target->mpCDepthTexture;
    // Face 0 always replaces the slot's texture, so the other faces of a cube have to follow it
    // within the same pass.
    if (face == 0) {
        delete slot;
        slot = nullptr;
        // Without a depth image the slot stays empty, so that drawing knows there is no map.
        if (!source) return;
        const int w = target->mWidthFBO, h = target->mHeightFBO;
        slot = new GLTexture_cls;
        slot->GenerateAndBindTexture();
        // A cube atlas is 3w x 3h: a 256 target gives 768 x 768, with six of its nine cells used.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, cube ? 3 * w : w, cube ? 3 * h : h, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (!slot || !source) return;
    int column = 0, row = 0;
    // For example, a face at column 2, row 1 of a 256 target lands at (512, 256).
    if (cube) CubeMapping_cls::GetOffset(face, column, row);
    const int w = target->mWidthFBO, h = target->mHeightFBO;
    // A copy on the GPU of the whole target depth into its cell, from level 0 to level 0.
    glCopyImageSubData(target->mpCDepthTexture->mTexName, GL_TEXTURE_2D, 0, 0, 0, 0, slot->mTexName,
                       GL_TEXTURE_2D, 0, column * w, row * h, 0, w, h, 1);
}

void ShadowMapCtrl_cls::BindShadowMap(int step, int sample)
{
    // Step 1 selects map 0; step 0 is the unshadowed lights.
    mCurrentMap = step - 1;
    if (mCurrentMap < 0) {
        mCurrentMap = -1;
        return;
    }
    // Steps past 8 share the last slot.
    mCurrentMap = GetMapSlot(mCurrentMap);
    // Wraps in both directions: 13 gives 1, and -1 gives 11.
    const int s = ((sample % SAMPLE_MAX) + SAMPLE_MAX) % SAMPLE_MAX;
    GLTexture_cls* texture = mpCDepthMap[mCurrentMap][s];
    // Unit 6 is selected only for this binding, and unit 0 is made active again afterwards.
    glActiveTexture(GL_TEXTURE0 + TEXTURE_UNIT);
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, texture->mTexName);
        // Linear filtering at bind time, where the copy set nearest.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // An aborted or failed map pass left this slot empty: no map is current, and no map of
        // an earlier pass stays bound as if it belonged to this light.
        glBindTexture(GL_TEXTURE_2D, 0);
        mCurrentMap = -1;
    }
    glActiveTexture(GL_TEXTURE0);
}

bool ShadowMapCtrl_cls::IsMakingShadowMap()
{
    // Static, so callers without an instance can ask; it returns false while the provider has
    // none.
    ShadowMapCtrl_cls* sm = ClassProvider_cls::GetPCShadowMapCtrl();
    return sm && sm->mMakingShadowMap != 0;
}
