/*
 * Sets up GL fog for the objects drawn after the world. Both passes go through the same path,
 * since the xray flag is not used. The colour is read from the world and divided among the
 * shadow-buffer samples. The shader controller gets the fog code and the object colour. Density
 * and range come from the fog property's groups at the current time.
 */
#include "SCENEOBJ/DRAW/clsWorldDraw.h"

#include <GL/gl.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsWorld.h"
#include "TIME/clsTimeCtrl.h"

void WorldDraw_cls::GLDraw(World_cls& world, bool xray)
{
    SetFog(world, xray);
}

void WorldDraw_cls::SetFog(World_cls& world, bool xray)
{
    (void)xray;
    // Fog type 0 returns before any GL call, so fog is neither enabled nor disabled here.
    if (world.GetFogType() == 0) return;
    glEnable(GL_FOG);
    float fog[4], obj[4];
    world.GetFogColor(fog);
    world.GetObjColor(obj);
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) {
        shaders->mFogMode = world.GetFogCode();
        // Only the first three components of the object colour reach the shaders.
        for (int i = 0; i < 3; i++) shaders->mFogObjColor[i] = obj[i];
    }
    // With several shadow-buffer steps added up, each step carries its share of the fog.
    if (World_cls::msSBSampleNum > 2) {
        // With msSBSampleNum 5 each fog component is divided by 4; at 2 or fewer samples the
        // colour is left whole.
        for (int i = 0; i < 3; i++) fog[i] /= (float)(World_cls::msSBSampleNum - 1);
    }
    glFogfv(GL_FOG_COLOR, fog);

    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const float t = time ? (float)time->GetCurrentNT(false) : 0.0f;
    ParamGroup_cls* density = world.mpCFogProp->GetPCParamGroup("Density");
    ParamGroup_cls* distance = world.mpCFogProp->GetPCParamGroup("Distance");
    std::vector<float> d = density ? density->GetVInterpolatedValue(t, true, nullptr, false) : std::vector<float>();
    std::vector<float> range = distance ? distance->GetVInterpolatedValue(t, true, nullptr, false) : std::vector<float>();
    // Missing values become 0: with no density group the density is 0, and with no distance group
    // both start and end are 0.
    d.resize(1, 0.0f);
    range.resize(2, 0.0f);
    glFogf(GL_FOG_DENSITY, d[0]);
    glFogf(GL_FOG_START, range[0]);
    glFogf(GL_FOG_END, range[1]);
}
