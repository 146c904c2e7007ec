/*
 * Drives the stencil shadow volumes of one light. PushState clears and enables the stencil,
 * SetStencilState starts the count pass (mSVState 1), each caster's volume is drawn through
 * DrawVolumeSides, SetShadowedArea switches to the darkening pass (mSVState 2), and PopState ends
 * it (0). The volume program takes its length, offset and closed flag from the settings through
 * FillParams, and SetVolumeSide turns a side number into the shader's culling value. IsSkip lets
 * transparent casters drop out of some samples.
 */
#include "MYGL/clsShadowVolumeCtrl.h"

#include <GL/gl.h>

#include <cstdint>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItemRow.h"
#include "CORE/clsHalton.h"
#include "GLSL/clsShaderCtrl.h"

ShadowVolumeCtrl_cls::ShadowVolumeCtrl_cls()
{
    mSVState = 0;
    SetToDefaultParam();
}

void ShadowVolumeCtrl_cls::SetToDefaultParam()
{
    ResetConfList(mCConfList, "ShadowVolumeCtrl", "VIEW3D::PROPERTY_RENDER", {
        {&mCUseShadowVolume, "UseShadowVolume=", "0"},
        {&mCShadowVolumeLength, "ShadowVolumeLength=", "20"},
        {&mCShadowVolumeOffset, "ShadowVolumeOffset=", "0.0003"},
        {&mCUseGammaForShadowVolume, "UseGammaForShadowVolume=", "0"},
        {&mCForClosed, "ForClosed=", "0"},
        {&mCShadowVolumeClipCheck, "ShadowVolumeClipCheck=", "1"},
        {&mCUseTransparentShadow, "UseTransparentShadow=", "0"},
    });
}

void ShadowVolumeCtrl_cls::PushState()
{
    glClearStencil(0);
    // A clean stencil count for this light.
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(~0u);
}

void ShadowVolumeCtrl_cls::SetStencilState()
{
    mSVState = 1;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Count pass: every fragment passes the stencil test while colour and depth writes are off, so
    // only the counts change.
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
}

void ShadowVolumeCtrl_cls::SettingFront()
{
    // Front faces that pass the depth test add one; GL_INCR stops at the stencil maximum.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

void ShadowVolumeCtrl_cls::SettingBack()
{
    // Back faces that pass subtract one; GL_DECR stops at zero.
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
}

void ShadowVolumeCtrl_cls::SetShadowedArea()
{
    mSVState = 2;
    glDepthMask(GL_TRUE);
    // Depth is cleared so the darkening pass draws the scene anew.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Passes where 0 < stencil, that is, where more front faces than back faces were counted.
    glStencilFunc(GL_LESS, 0, ~0u);
}

void ShadowVolumeCtrl_cls::PopState()
{
    mSVState = 0;
    glStencilFunc(GL_ALWAYS, 0, 255);
    glDisable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void ShadowVolumeCtrl_cls::FillParams(ShaderSVTriangleMesh_cls& params)
{
    params.mShadowLength = (float)mCShadowVolumeLength.GetBodyDOUBLE();
    params.mOffsetFactor = (float)mCShadowVolumeOffset.GetBodyDOUBLE();
    // The program gets 1 for closed casters and -1 otherwise.
    params.mForClosed = mCForClosed.GetBodyBOOL() ? 1 : -1;
}

void ShadowVolumeCtrl_cls::BeginShader()
{
    BeginVolumeProgram(false);
}

void ShadowVolumeCtrl_cls::BeginShaderHF(int channel)
{
    BeginVolumeProgram(true, channel);
}

void ShadowVolumeCtrl_cls::BeginVolumeProgram(bool heightField, int channel)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return;
    ShaderSVTriangleMesh_cls params;
    FillParams(params);
    params.mChannel = channel;
    if (heightField)
        shaders->BeginSVTrinagleMeshHF(&params);
    else
        shaders->BeginSVTrinagleMesh(&params);
}

void ShadowVolumeCtrl_cls::SetCullingSide(int side)
{
    SetVolumeSide(side, false);
}

void ShadowVolumeCtrl_cls::SetCullingSideHF(int side)
{
    SetVolumeSide(side, true);
}

// Closed casters draw the other side of their volumes.
void ShadowVolumeCtrl_cls::SetVolumeSide(int side, bool heightField)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return;
    // Open casters turn side 2 into 1; closed casters turn side 1 into 1; every other case gives
    // 0.
    const int value = mCForClosed.GetBodyBOOL() ? side == 1 : side == 2;
    if (heightField)
        shaders->SetCullingSideHF(value);
    else
        shaders->SetCullingSide(value);
}

void ShadowVolumeCtrl_cls::EndShader()
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (shaders) shaders->EndShader();
}

void ShadowVolumeCtrl_cls::DrawVolumeSides(const std::function<void()>& draw, bool heightField, int channel)
{
    BeginVolumeProgram(heightField, channel);
    auto side = [&](bool front, int culling) {
        if (front)
            SettingFront();
        else
            SettingBack();
        SetVolumeSide(culling, heightField);
        draw();
    };
    if (mCShadowVolumeClipCheck.GetBodyBOOL()) {
        // Clip check: a first round without the depth test, so every rasterised fragment counts,
        // with the culling sides swapped relative to the depth-tested round.
        glDisable(GL_DEPTH_TEST);
        side(true, 2);
        side(false, 1);
    }
    // The depth test is left enabled for the caller.
    glEnable(GL_DEPTH_TEST);
    side(true, 1);
    side(false, 2);
    EndShader();
}

bool ShadowVolumeCtrl_cls::IsSkip(float alpha, int sample, SceneObj_cls* object, int index)
{
    if (!mCUseTransparentShadow.GetBodyBOOL()) return false;
    Halton_cls* halton = ClassProvider_cls::GetPCHalton();
    if (!halton) return false;
    // Each object reads its own stretch of the Halton sequence.
    const uint64_t k = ((uint64_t)(uintptr_t)object / 8 + (uint64_t)(int64_t)index) % 256;
    const unsigned s = (unsigned)sample;  // the table index wraps at 256 either way
    // Skips when the sequence value is above alpha, so higher opacity skips in fewer samples.
    return halton->GetX((int)((s + (unsigned)k) & 255u)) > alpha;
}
