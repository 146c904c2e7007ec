// The drawing side of a volume box: its part of a scene pass (the render buffer brought to the
// time, then, unless another box shows it nested, its wire box and its slices), the 3-D
// textures of the box and its nested boxes, the choice and set-up of the volume program with
// the mask's rewrite of its source, the slices themselves and the timeline strip.
#pragma once
#include <wx/string.h>

class DrawVolumeBox_cls;
class Material_cls;
class SceneObj_cls;
class ShaderItem_cls;
class TLPanelGeom_cls;
class VolumeBox_cls;
class wxBitmap;
class wxDC;
struct SceneDrawPass_cls;

class VolumeBoxDraw_cls {
public:
    // The scene's entry.
    static void GLDraw(VolumeBox_cls& box, const SceneDrawPass_cls& pass, int status, int lights);
    // The box outline (drawBox) and the volume (drawVolume) of one pass for ensemble sample k.
    // Exporting writes the frame instead of drawing it.
    static void GLDraw(VolumeBox_cls& box, bool drawVolume, bool drawBox, int lights, int k, int status);

    // The program index a shader type selects: 0 none (-1), 1 basic, 2 and 3 with or without
    // self shadow, 4 the shadow-map program, which also draws every type while the shadow
    // maps are rendered; -2 for a type that selects nothing (the index stays).
    static int GetShaderIndex(int type, bool selfShadow, bool makingShadowMap);
    // The program whose source the modifiers rewrite for a type (4: the cross-section
    // program); null for other types.
    static ShaderItem_cls* GetPCShaderItem(int type, bool selfShadow);
    // Rebuilds the program from its fragment source rewritten by the box's first valid
    // coordinate modifier and then its first valid mask, when either changed, appeared or went
    // away since the program was built, or when nesting came or went in the scene (without it
    // the program is built without the nests' code); otherwise leaves the program alone. A
    // rewritten text that does not build leaves the program built before in use.
    static void ModifierOnShader(VolumeBox_cls& box, int type, bool selfShadow);
    // A fragment source with HV_VOLUME_NO_NEST defined after its version line, and whether a
    // program's working source is such a text.
    static wxString WithoutNests(const wxString& fragment);
    static bool IsBuiltWithoutNests(const ShaderItem_cls& item);
    // Uploads (when rebuilt) and binds the 3-D textures of the box and of its chain of nested
    // boxes on units 1 to 4 with the material's filter and wrap, writes up to three nest sizes
    // and rims, and binds the colour curve on unit 0.
    static void PrepareTextureAll(VolumeBox_cls& box, Material_cls* material, float* sizes, float* rims);
    static void SetTexture3DParameter(Material_cls* material);
    // Fills the program's record and begins it; true when a program was begun.
    static bool SetVolumeShader(VolumeBox_cls& box, int type, Material_cls* material, int lights, const double* lower,
                                const double* upper, bool selfShadow, float alpha, float interval, float length,
                                const float* sizes, const float* rims, int nestType, int k);
    // The slices back to front, in the slice colour, with the abort check every 20 slices.
    static void DrawAllSlice(DrawVolumeBox_cls& slices, int quality, float alpha);
    static void DrawSingleSlice(DrawVolumeBox_cls& slices, int k);

    // A surface that shows a volume (a primitive or mesh whose material is a cross section):
    // the volume box named by the material's "LinkedVolume=" brought to the time, its textures
    // and the cross-section program bound, and the texture matrix that takes the shape's
    // texture coordinates (type 1 to 5 of a primitive, 1 for meshes, 3 the plane's UV, other
    // types the volume's own cube) through world space into the volume's box; the colour from
    // the material's alpha. Returns the volume, or null (nothing touched) without a volume box
    // of that name or when the volume's matrix cannot be inverted. The caller draws the shape
    // and ends with EndCrossSection.
    static VolumeBox_cls* BeginCrossSection(SceneObj_cls& shape, int type, Material_cls* material, int sample,
                                            int composite);
    static void EndCrossSection(VolumeBox_cls& volume);

    // The loaded-frame strip of the volume sequence, through a valid "SequenceRemap".
    static void DrawTL(VolumeBox_cls& box, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left, int top,
                       int right, int height, double bandStart, double bandEnd);
};
