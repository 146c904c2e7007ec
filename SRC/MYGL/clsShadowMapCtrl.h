// Shadow maps: the shadow-map settings of the render page and the depth maps made from the
// shadow-casting lights (at most 8 maps, up to 12 soft-shadow samples each; point and spot
// lights optionally as a six-face cube atlas). The map of the current shadow step is bound on
// texture unit 6, and the shader library reads its matrices and flags from here.
#pragma once
#include <functional>

#include "CORE/clsConfListContainer.h"

class FBO_cls;
class GLTexture_cls;

class ShadowMapCtrl_cls : public ConfListContainer_cls {
public:
    enum { MAP_MAX = 8, SAMPLE_MAX = 12, TEXTURE_UNIT = 6 };

    ShadowMapCtrl_cls();
    ~ShadowMapCtrl_cls();
    ShadowMapCtrl_cls(const ShadowMapCtrl_cls&) = delete;
    ShadowMapCtrl_cls& operator=(const ShadowMapCtrl_cls&) = delete;

    // Whether the program's shadow maps are being drawn now (their pass draws depth only).
    static bool IsMakingShadowMap();

    void SetToDefaultParam();
    void ClearFBOforSM();
    void ClearDepthTextre();
    void SetMapNum(int n) { mMapNum = n; }
    // Makes the square map target (halved for cube maps); false when it cannot be drawn into.
    bool PrepareFBOforSM(int map, bool half);
    // How a view begins a pass into the target: cleared to black with a depth texture, its own
    // matrices, and an orthographic projection of the size or a 90-degree frustum.
    using BeginPass = std::function<void(FBO_cls* target, bool ortho, double orthoSize, double zNear, double zFar)>;
    // Begins the map target with the light's projection (light type 0 parallel, 1 point, 2 spot)
    // and records the map's projection terms and flags. The caller draws and ends the target.
    // Without a view's begin the target is begun with identity matrices. Null when the target
    // is missing or unusable: the caller skips the light.
    FBO_cls* GetPCFBO_StatusSet(const BeginPass& begin, int map, int lightType, bool cubicMap);
    void SetLightViewMatrix(int map, const float* m);
    // Copies the target's depth into the map texture of (map, sample); a cube face into its cell.
    void CopyDepthComponent(int map, bool cube, int face, int sample);
    void SetViewMatrixInv(const float* m);
    // Selects map step - 1 for drawing and binds its texture on unit 6; step 0, or a map that
    // was not made, leaves no map current.
    void BindShadowMap(int step, int sample);

    // Map slot of a map index: maps past the eighth share the eighth slot.
    static int GetMapSlot(int map);

    ConfItemBOOL_cls mCUseShadowMap;
    ConfItemBOOL_cls mCFixShadowMap;
    ConfItemUINT_cls mCBufferSizeIdx;
    ConfItemFLOAT_cls mCOrthoMapSize;
    ConfItemFLOAT_cls mCClipMin;
    ConfItemFLOAT_cls mCClipMax;

    int mMakingShadowMap = 0;
    FBO_cls* mpCFBOforSM = nullptr;
    GLTexture_cls* mpCDepthMap[MAP_MAX][SAMPLE_MAX] = {};
    float mLightViewMatrix[MAP_MAX][16] = {};
    float mViewMatrixInv[16] = {};
    float mP10[MAP_MAX] = {};
    float mP14[MAP_MAX] = {};
    int mIsPerspective[MAP_MAX] = {};
    int mIsCubeMap[MAP_MAX] = {};
    int mMapNum = 0;
    int mCurrentMap = -1;
};
