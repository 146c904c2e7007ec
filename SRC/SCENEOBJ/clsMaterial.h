// The surface material of primitives, meshes, text objects, height fields, isosurfaces and
// volume boxes: the shader choice with its settings, the colours as keyed groups, the option
// switches and the texture settings. Each such object owns exactly one. Its project text is
// the material block; its GL side (material state, culling, shader programs) is
// DRAW/clsMaterialDraw.
#pragma once
#include <wx/string.h>

#include <istream>
#include <vector>

#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsMaterialOption.h"
#include "SCENEOBJ/clsMaterialTexture.h"

class Material_cls : public Attribute_cls, public MaterialOption_cls, public MaterialTexture_cls {
public:
    // Class name "Material_cls", instance name "Material", tagged for the owner; "Shininess"
    // and "Alpha" exist for the classes that draw lit surfaces.
    Material_cls(wxString ownerName, wxString ownerClass);

    // The material to draw with: that of the object named by "Link=" when its class tag is in
    // the "::"-joined accepted list, followed through further links; this one otherwise, and
    // when the chain comes back to a material being resolved.
    Material_cls* GetPCLinked(const wxString& acceptedClasses);
    // Group values at the current time (with expressions): a colour as four floats (the
    // named one of "Diffuse" and "Specular", "Ambient" for any other name, then 1).
    float GetAlpha();
    float GetShininess();
    std::vector<float> GetVColor(wxString name);
    // The ambient, diffuse and specular colours and the shininess at the current time; the
    // alpha too where asked for.
    void GetColorInfo(float* ambient, float* diffuse, float* specular, float& shininess, float* alpha = nullptr);
    // Texture mode of the shader programs: a path other than "None".
    bool DoesUseTexture();
    // The material block.
    void Serialize(wxString& out) { SerializeMaterialBlock(out); }
    bool ReadStrLine(std::wistream& in, wxString tag, wxString rest) { return ReadStrLineMaterialBlock(in, tag, rest); }

    wxString mstrOwnerClass;
    ConfItemSTR_cls mCLink;            // another object whose material is drawn instead
    ConfItemSTR_cls mCLinkedVolume;    // the volume box a cross section shows
    ConfItemUINT_cls mCShaderType;     // 0 classic ... 6 cross section
    ConfItemUINT_cls mCShaderDissolve;
    ConfItemBOOL_cls mCShaderFlat;
    ConfItemBOOL_cls mCVolumeTrim;
    ConfItemFLOAT_cls mCToonThreshold;
    ConfItemFLOAT_cls mCToonBoldness;
    int mLinkGuard = 0;                // re-entry count while a link chain is resolved

private:
    // First value of the colour group k (see GetPCColourGroup) at the current time; 0 without it.
    float GetFirstValue(int k);
    // "Ambient", "Diffuse", "Specular", "Shininess", "Alpha" (k = 0 ... 4), or null. Every draw
    // asks for them: each is found by its name once, then taken where it was found as long as
    // it is still one of this material's groups.
    ParamGroup_cls* GetPCColourGroup(int k);
    ParamGroup_cls* mpColourGroup[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};
