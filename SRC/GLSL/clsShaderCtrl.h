// The shader library: every GLSL program of the system by fixed index, the shared snippets
// spliced into their texts, one begin operation per program kind that builds the program on
// first use and sets its uniforms from a parameter record, and one end for all.
#pragma once
#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

#include "GLSL/clsShaderItem.h"
#include "GLSL/clsShaderParams.h"

// Program indices; users that keep a shader index (the volume box) hold these numbers.
enum {
    SHADER_CLAMP_ALPHA = 0,
    SHADER_EXPOSURE,
    SHADER_BLUR,
    SHADER_FOCAL_BLUR,
    SHADER_FOCAL_BLUR_B,
    SHADER_GLARE,
    SHADER_REMOVE_ALPHA,
    SHADER_OVERLAY,
    SHADER_SSAO,
    SHADER_DEPTH,
    SHADER_VOLUME_CROSS_SECTION,
    SHADER_VOLUME_BASIC,
    SHADER_VOLUME_PHONG,
    SHADER_VOLUME_PHONG_SHADOW,
    SHADER_VOLUME_SCATTER,
    SHADER_VOLUME_SCATTER_SHADOW,
    SHADER_VOLUME_SHADOW_MAP,
    SHADER_OBJECT_GOURAUD,
    SHADER_OBJECT_PHONG,
    SHADER_OBJECT_TOON,
    SHADER_OBJECT_PROJECT_NORMAL,
    SHADER_LINE_BASIC,
    SHADER_POINT_BASIC,
    SHADER_POINT_BILLBOARD,
    SHADER_POINT_BILLBOARD_LOD,
    SHADER_SPHERE_GOURAUD,
    SHADER_SPHERE_PHONG,
    SHADER_SPHERE_TOON,
    SHADER_SV_TRIANGLE_MESH,
    SHADER_HF,
    SHADER_SV_TRIANGLE_MESH_HF,
    SHADER_STREAMLINE_BASIC,
    SHADER_STREAMLINE_TRIANGLES,
    SHADER_NUM
};

class ShaderCtrl_cls {
public:
    // Registers the programs, reads their sources and the snippets and splices the snippets in.
    // Makes no GL call.
    ShaderCtrl_cls();
    ShaderCtrl_cls(const ShaderCtrl_cls&) = delete;
    ShaderCtrl_cls& operator=(const ShaderCtrl_cls&) = delete;
    // The two steps of the constructor after the sources are read: the snippets read again
    // from "GL/" under the working folder (a missing one is empty), and spliced into one
    // program's three texts at their markers.
    void ReadSnippets();
    void SpliceItem(ShaderItem_cls& item);

    void BeginClampAlpha(ShaderParams_cls* params);
    void BeginExposure(ExposureParams_cls* params);
    void BeginBlur(BlurParams_cls* params);
    void BeginFocalBlur(FocalBlurParams_cls* params);
    void BeginFocalBlurB(FocalBlurParamsB_cls* params);
    void BeginGlare(GlareParams_cls* params);
    void BeginRemoveAlpha(RemoveAlphaParam_cls* params);
    void BeginOverlay(OverlayParam_cls* params);
    void BeginSSAO(SSAOParam_cls* params);
    void BeginDepth(DepthParam_cls* params);
    void BeginVolumeCrossSection(VolumeCrossSectionParam_cls* params);
    void BeginVolumeBasic(VolumeBasicParams_cls* params);
    void BeginVolumePhong(VolumePhongParams_cls* params);
    void BeginVolumePhongShadow(VolumePhongShadowParams_cls* params);
    void BeginVolumeScatter(VolumeScatterParams_cls* params);
    void BeginVolumeScatterShadow(VolumeScatterShadowParams_cls* params);
    void BeginVolumeShadowMap(VolumeShadowMapParam_cls* params);
    void BeginObjectGouraud(ObjectGouraudParam_cls* params);
    void BeginObjectPhong(ObjectPhongParam_cls* params);
    void BeginObjectToon(ObjectToonParam_cls* params);
    void BeginObjectProjectNormal(ObjectNormalParam_cls* params);
    void BeginLineBasic(LineBasicParam_cls* params);
    // Returns the program begun (a lean one where the record allows), null when none is linked.
    ShaderItem_cls* BeginPointBasic(PointBasicParam_cls* params);
    void BeginPointBillboard(PointBillboardParam_cls* params);
    void BeginPointBillboardLOD(PointBillboardLODParam_cls* params);
    void BeginSphereGouraud(SphereGouraudParam_cls* params);
    void BeginSpherePhong(SpherePhongParam_cls* params);
    // The lit-sphere program for ray-cast spheres, bound with the record: a lean copy while no
    // shadow map, fog or dissolving is in use (leaner still with at most two lights, all
    // directional, and with one), else the full one. 0 when neither is built.
    unsigned int BeginSpherePhongImpostor(SpherePhongParam_cls* params);
    void BeginSphereToon(SphereToonParam_cls* params);
    void BeginSVTrinagleMesh(ShaderSVTriangleMesh_cls* params);
    void BeginHF(ShaderHF_cls* params);
    void BeginSVTrinagleMeshHF(ShaderSVTriangleMesh_cls* params);
    void BeginStreamlineBasic(StreamlineBasicParam_cls* params);
    void BeginStreamlineTriangle(StreamlineTriangleParam_cls* params);

    // Begins the post-process and volume programs by name, and the filter programs
    // BeginFilterProgram knows; other names do nothing.
    void BeginShader(wxString name, ShaderParams_cls* params);
    // A filter kind's program that the table above lacks: the item named so, read from
    // "GL/<name>", added after the numbered ones (once). The constructor adds every program the
    // filter kind table names.
    void AddFilterProgram(const wxString& name);
    // Makes the named filter program current with the frame ("textureImage") on texture unit 0
    // and "textureImage1" on unit 1; the caller sets its other uniforms by name on the item's
    // program. Null for a program of no filter kind or one that did not build.
    ShaderItem_cls* BeginFilterProgram(const wxString& name);
    void EndShader();
    void UseProgram(ShaderItem_cls& item);
    // Keeps four terms of the current projection matrix for the fog and depth uniforms.
    void PrepareViewportInfo();

    void SetEnsembleShaderSetting(ShaderItem_cls& item, int sampleIndex);
    // The same with the ensemble sample count given.
    void SetEnsembleShaderSetting(ShaderItem_cls& item, int sampleIndex, int sampleNum);
    void SetFogSetting(ShaderItem_cls& item);
    void SetShadowMapSetting(ShaderItem_cls& item);
    // Sets the eight shadow-map uniforms from the data of the current map (currentMap -1: none).
    void SetShadowMapUniforms(ShaderItem_cls& item, int currentMap, const float* lightViewMatrix, float orthoSize,
                              const float* viewMatrixInv, float projMatrix10, float projMatrix14, int perspective,
                              int cubicMap);

    void SetCullingSide(int side);
    void SetCullingSideHF(int side);
    void SetHFFlat(bool flat);
    void SetIntervalFactorVolume(int index, float factor);

    unsigned int mCurrentProgram = 0;
    wxString mStrCommonDefinitions;
    wxString mStrSpotEffect;
    wxString mStrFogEffect;
    wxString mStrNormal;
    wxString mStrEnsembleDithering;
    wxString mStrVolumeNest;
    wxString mStrVolumeSample;  // the slice programs' sampling, lighting and blending
    wxString mStrShadowMap;
    wxString mStrParticle;  // the particle programs' colour table, light and blending
    int mFogMode = 0;
    float mFogObjColor[3] = {0.0f, 0.0f, 0.0f};
    float mProjInv11 = 0.0f;
    float mProjInv15 = 0.0f;
    float mProjMatrix10 = 0.0f;
    float mProjMatrix14 = 0.0f;
    std::vector<ShaderItem_cls> mVCShaderItem;
    // The Phong programs for what most frames draw: one light, no shadow map current, no fog,
    // no dissolve, no user clip plane. Their texts define HV_LEAN, which leaves the unused code out: a software
    // renderer runs every branch of a program, taken or not. Those without a texture, a spot
    // light or flat shading also leave out the lookup, the cone and the face normal; those for
    // a directional light or a point light without attenuation take the light's direction or
    // position from a uniform and leave out the distance terms. Indexed by PhongLeanIndex.
    std::vector<ShaderItem_cls> mVCPhongLean;
    // Lean Phongs with the light and material products written in as constants, for draws that
    // keep their light and material (ObjectPhongParam_cls::mbProductsKept): the vertex stage
    // hands on position and normal only, and the renderer sets up two inputs per triangle
    // instead of five on the thread that issues the draws. A set of products is built once it
    // has been asked for PHONG_BAKED_ASKS times (a colour that changes every frame keeps the
    // flat products, without a build per frame); at most PHONG_BAKED_MAX are kept, one unused
    // for PHONG_BAKED_IDLE begins making room for the next.
    // The products of one light and front material as a lean program takes them, and the lean
    // program they are for: what tells one program with products written in from another.
    struct BakedProducts_cls {
        size_t mnLeanIndex = 0;
        float mfAmbient[4] = {};         // rgb: the scene colour (with the ambient product unless
                                         // attenuated); a: the alpha
        float mfDiffuse[4] = {};         // a: the shininess
        float mfSpecular[3] = {};
        float mfAmbientProduct[3] = {};  // zero unless attenuated
        bool mbAttenuates = false;
        // Equal bit for bit, as the literals written from them are.
        bool operator==(const BakedProducts_cls& o) const;
        // The definitions that write them into the lean program's texts.
        std::string GetStrDefines() const;
    };
    struct BakedPhong_cls {
        BakedProducts_cls mCKey;
        ShaderItem_cls mCItem{"Phong"};
        unsigned long long mUsed = 0;
    };
    std::vector<BakedPhong_cls> mVCPhongBaked;
    std::vector<std::pair<BakedProducts_cls, int>> mVPhongBakedAsked;
    unsigned long long mPhongBakedClock = 0;
    enum { PHONG_BAKED_ASKS = 8, PHONG_BAKED_MAX = 8, PHONG_BAKED_ASKED_MAX = 32, PHONG_BAKED_IDLE = 4096 };
    // The current products for the lean program of this index and light kind; false where they
    // cannot be written in (colour tracking on, a value not finite, a shininess the compiler
    // would raise to by multiplying).
    static bool GetBakedProducts(size_t leanIndex, int light, bool spot, BakedProducts_cls& products);
    // Begins the program with these products written in, once built; null while it is not (yet).
    ShaderItem_cls* BeginPhongBaked(const BakedProducts_cls& products);
    // The light kinds of the lean programs.
    enum { LEAN_LIGHT_ATTENUATED = 0, LEAN_LIGHT_UNATTENUATED = 1, LEAN_LIGHT_DIRECTIONAL = 2, LEAN_LIGHT_NUM = 3 };
    static size_t PhongLeanIndex(bool textured, bool spot, bool flat, int light = LEAN_LIGHT_ATTENUATED)
    {
        return (textured ? 1u : 0u) | (spot ? 2u : 0u) | (flat ? 4u : 0u) | ((size_t)light << 3);
    }
    // The lean light kind of GL_LIGHT0 as set now, with its spot cone; leanLight receives what
    // the kind's programs take as the uniform of that name.
    static int GetLeanLightKind(bool& spot, float leanLight[3]);
    // False draws with the full programs only (to compare pictures), and textures drawn as
    // decals by fixed function.
    bool mbUseLean = true;
    // The point programs for the features a draw uses, built on first use and kept by their key
    // (PointLeanKey): a software renderer runs every branch of the full program for every
    // pixel of every point.
    std::vector<std::pair<unsigned, ShaderItem_cls>> mVCPointLean;
    enum {
        POINT_LEAN_BITS = 0x100,    // + the bits in the low byte: every particle has these bits
        POINT_LEAN_PLAIN = 0x200,   // no fog, no dissolve (HV_LEAN)
        POINT_LEAN_OPAQUE = 0x400,  // every fragment opaque
        POINT_LEAN_COLOR = 0x800,   // no pseudo sphere: the colour looked up per point
        POINT_LEAN_SUN = 0x1000,    // pseudo spheres lit by one light from infinitely far
        POINT_LEAN_ONE_COLOR = 0x2000  // every point of one colour, given as a uniform
    };
    // The key of the lean point program for this record under the current fog; 0 (the full
    // program) when the record does not give the bits every particle has.
    unsigned PointLeanKey(const PointBasicParam_cls& p) const;
    // The texture on unit 0 as a decal over white (GL_DECAL with the colour white), for the
    // quads that copy pictures: fixed function interpolates the constant colour per fragment.
    ShaderItem_cls mCDecalOnWhite{"DecalOnWhite"};
    // The lean ray-cast sphere programs: any lights, at most two directional ones, one
    // directional one.
    enum { SPHERE_LEAN_LIGHTS = 0, SPHERE_LEAN_SUN = 1, SPHERE_LEAN_SUN_ONE = 2, SPHERE_LEAN_NUM = 3 };
    ShaderItem_cls mCSpherePhongLean[SPHERE_LEAN_NUM]{ShaderItem_cls("SpherePhong"), ShaderItem_cls("SpherePhong"),
                                                      ShaderItem_cls("SpherePhong")};
    // Makes that program current when the lean programs are on and no program is; true when it
    // is. EndShader ends it.
    bool BeginDecalOnWhite();

private:
    // Builds on first use and makes the program current; null when it is not linked.
    ShaderItem_cls* BeginItem(int index);
    ShaderItem_cls* BeginItem(ShaderItem_cls& item);
    void SpliceSnippets(wxString& text, bool vertex, bool geometry, bool fragment);
    int GetEnsembleSampleNum();
    // The ensemble (when dissolving), fog and shadow-map uniforms of the groups the program uses.
    void SetSharedGroups(ShaderItem_cls& item, int dissolveMode, int sampleIndex);
};
