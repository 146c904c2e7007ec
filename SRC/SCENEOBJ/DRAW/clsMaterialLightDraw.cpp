/*
 * Writes one GL light's ambient, diffuse and specular colours from a light material's groups at
 * the current time. Each colour is scaled by "Strength".
 */
#include "SCENEOBJ/DRAW/clsMaterialLightDraw.h"

#include <GL/gl.h>

#include <vector>

#include "MYGL/clsShadowVolumeCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "TIME/clsTimeCtrl.h"

void MaterialLightDraw_cls::SetGLLightSetting(MaterialLight_cls& material, int light)
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const float t = time ? (float)time->GetCurrentNT(false) : 0.0f;
    std::vector<float> strength;
    if (ParamGroup_cls* g = material.GetPCParamGroup("Strength")) strength = g->GetVInterpolatedValue(t, true, nullptr, false);
    // A missing "Strength" group counts as 1.
    const float s = strength.empty() ? 1.0f : strength[0];
    ShadowVolumeCtrl_cls* shadow = ClassProvider_cls::GetPCShadowVolumeCtrl();
    const bool inShadowPass = shadow && shadow->mSVState != 0;

    const char* groups[3] = {"Ambient", "Diffuse", "Specular"};
    const GLenum names[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    for (int c = 0; c < 3; c++) {
        std::vector<float> colour;
        if (ParamGroup_cls* g = material.GetPCParamGroup(groups[c])) colour = g->GetVInterpolatedValue(t, true, nullptr, false);
        // Missing channels become 0. Diffuse (1, 0.5, 0) with Strength 2 gives (2, 1, 0).
        colour.resize(3, 0.0f);
        for (float& v : colour) v *= s;
        // During a shadow-volume pass the diffuse and specular colours are zeroed after scaling,
        // leaving only ambient.
        if (c > 0 && inShadowPass) colour.assign(3, 0.0f);
        // Alpha is appended after scaling, so Strength never changes it.
        colour.push_back(1.0f);
        glLightfv((GLenum)light, names[c], colour.data());
    }
}
