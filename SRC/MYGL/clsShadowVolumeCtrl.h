// Stencil shadow volumes: the shadow-volume settings of the render page, the stencil and buffer
// state of the two passes of one light (count the volumes, then darken where the count is above
// zero), the volume program with its drawn side, and stochastic shadows of transparent casters.
#pragma once
#include <functional>

#include "CORE/clsConfListContainer.h"

class SceneObj_cls;
class ShaderSVTriangleMesh_cls;

class ShadowVolumeCtrl_cls : public ConfListContainer_cls {
public:
    ShadowVolumeCtrl_cls();

    void SetToDefaultParam();
    void PushState();
    void SetStencilState();
    void SettingFront();
    void SettingBack();
    void SetShadowedArea();
    void PopState();
    void BeginShader();
    void BeginShaderHF(int channel = 0);
    void SetCullingSide(int side);
    void SetCullingSideHF(int side);
    void EndShader();
    // The stencil passes of one caster: the volume program, then its volume drawn for the
    // front and back settings (first without the depth test when "ShadowVolumeClipCheck=" is
    // on), then the program ended. draw(): the caster's adjacency triangles; a height field's
    // through its own program ("SVTriangleMeshHF").
    // A height field's volume rises from its own image channel, as its surface does.
    void DrawVolumeSides(const std::function<void()>& draw, bool heightField = false, int channel = 0);
    // Whether a caster of opacity alpha skips its volume in this sample.
    bool IsSkip(float alpha, int sample, SceneObj_cls* object, int index);
    // The volume program's record from the settings.
    void FillParams(ShaderSVTriangleMesh_cls& params);

    ConfItemBOOL_cls mCUseShadowVolume;
    ConfItemFLOAT_cls mCShadowVolumeLength;
    ConfItemFLOAT_cls mCShadowVolumeOffset;
    ConfItemBOOL_cls mCUseGammaForShadowVolume;
    ConfItemBOOL_cls mCForClosed;
    ConfItemBOOL_cls mCShadowVolumeClipCheck;
    ConfItemBOOL_cls mCUseTransparentShadow;

private:
    void BeginVolumeProgram(bool heightField, int channel = 0);
    void SetVolumeSide(int side, bool heightField);

public:
    // 0 outside the passes, 1 while volumes are counted, 2 while the shadowed area is drawn.
    int mSVState = 0;
};
