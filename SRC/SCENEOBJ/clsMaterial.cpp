/*
 * Builds a surface material from the option and texture items, the link, shader and toon items,
 * and keyed colour groups. "Shininess" and "Alpha" are added only for owner classes in the lit
 * list. GetPCLinked resolves "Link=" to another object's material, guarded against re-entry. The
 * colour getters read the groups at the current time through cached group pointers, rechecked
 * against this material's own group list. Serialising and parsing use the material block of the
 * bases.
 */
#include "SCENEOBJ/clsMaterial.h"

#include <algorithm>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

// Owner classes whose materials get "Shininess" and "Alpha". For any other owner only the three
// colours exist, and GetAlpha and GetShininess give 0.
static const char* const kLitOwners[] = {"Primitive_cls",  "MeshObj_cls",    "TextObj_cls",    "CustomGrid_cls",
                                         "VolumeBox_cls", "Isosurface_cls", "HeightField_cls"};

Material_cls::Material_cls(wxString ownerName, wxString ownerClass)
    : Attribute_cls("Material_cls", "Material"), mstrOwnerClass(ownerClass)
{
    SetConfListTagForSceneObjAttribute("Material", ownerName);
    const wxString tag = "VIEW3D::PROPERTY_MATERIAL";
    MaterialOption_cls::AddItemToConfList(mCConfList, tag);
    MaterialTexture_cls::AddItemToConfList(mCConfList, tag);
    mCConfList.Add(&mCLink, L"Link=", L"None", tag);
    mCConfList.Add(&mCLinkedVolume, L"LinkedVolume=", L"VolumeBox", tag);
    mCConfList.Add(&mCShaderType, L"ShaderType=", L"2", tag);
    mCConfList.Add(&mCShaderDissolve, L"ShaderDissolve=", L"0", tag);
    mCConfList.Add(&mCShaderFlat, L"ShaderFlat=", L"0", tag);
    mCConfList.Add(&mCVolumeTrim, L"VolumeTrim=", L"1", tag);
    mCConfList.Add(&mCToonThreshold, L"ToonThreshold=", L"0.1", tag);
    mCConfList.Add(&mCToonBoldness, L"ToonBoldness=", L"0", tag);
    mCConfList.Add(&mCIgnoreAlphaForCR, L"IgnoreAlphaForCR=", L"0", tag);

    InitializeAndPushParam(GetPCNewParamGroup("Ambient", "R", "G", "B"), 0.2, 0.2, 0.2);
    InitializeAndPushParam(GetPCNewParamGroup("Diffuse", "R", "G", "B"), 0.8, 0.8, 0.8);
    InitializeAndPushParam(GetPCNewParamGroup("Specular", "R", "G", "B"), 0.2, 0.2, 0.2);
    for (const char* owner : kLitOwners) {
        // The first match adds the two groups and stops, so they are never added twice.
        if (ownerClass != owner) continue;
        AddOneDimParam("Shininess", "S", 32.0);
        AddOneDimParam("Alpha", "A", 1.0);
        break;
    }
}

Material_cls* Material_cls::GetPCLinked(const wxString& acceptedClasses)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* target = scene ? scene->GetPCFromName(mCLink.mstrBody) : nullptr;
    // An unknown link name such as the default "None", or no scene, draws with this material.
    if (!target) return this;
    const wxString tag = target->mStrClassTag;
    // Contains is a substring test on the joined list. "Empty" and "Particle_cls" are refused even
    // when they appear in it.
    if (!acceptedClasses.Contains(tag) || tag == L"Empty" || tag == L"Particle_cls") return this;
    // The count is per material. Take A linking B and B linking A: A's count reaches 2 on
    // re-entry, so that inner call returns A, B yields A, and A ends up drawing with itself.
    if (++mLinkGuard >= 2) {
        mLinkGuard--;
        return this;
    }
    Material_cls* result = this;
    static const char* const kLinkable[] = {"Primitive_cls", "MeshObj_cls", "HeightField_cls", "VolumeBox_cls",
                                            "Isosurface_cls"};
    for (const char* linkable : kLinkable) {
        if (tag != linkable) continue;
        // Only these classes are followed. An accepted class that is not in this list, or a target
        // without a material, leaves the result as this material.
        Material_cls* own = dynamic_cast<Material_cls*>(target->GetPCAttributeFromAttribName("Material_cls", 0));
        if (own) result = own->GetPCLinked(acceptedClasses);
        break;
    }
    // Every path past the increment decrements exactly once, so the count is back to 0 when the
    // outermost call returns.
    mLinkGuard--;
    return result;
}

static double CurrentTime()
{
    // Without a time control, the groups are read at time 0.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    return time ? time->GetCurrentNT(false) : 0.0;
}

ParamGroup_cls* Material_cls::GetPCColourGroup(int k)
{
    static const wxString names[5] = {"Ambient", "Diffuse", "Specular", "Shininess", "Alpha"};
    ParamGroup_cls* group = mpColourGroup[k];
    // A copy of a material holds groups of its own: one found in another's is looked up again.
    if (!group || std::find(mVpCParamGroup.begin(), mVpCParamGroup.end(), group) == mVpCParamGroup.end()) {
        group = GetPCParamGroup(names[k]);
        mpColourGroup[k] = group;
    }
    return group;
}

float Material_cls::GetFirstValue(int k)
{
    ParamGroup_cls* g = GetPCColourGroup(k);
    if (!g) return 0.0f;
    const std::vector<double> v = g->GetVInterpolatedValue(CurrentTime(), true, nullptr, false);
    return v.empty() ? 0.0f : (float)v[0];
}

float Material_cls::GetAlpha()
{
    return GetFirstValue(4);
}

float Material_cls::GetShininess()
{
    return GetFirstValue(3);
}

std::vector<float> Material_cls::GetVColor(wxString name)
{
    // Any other name, such as "Emission", reads "Ambient".
    if (name != L"Diffuse" && name != L"Specular") name = "Ambient";
    std::vector<float> colour(3, 0.0f);
    if (ParamGroup_cls* g = GetPCParamGroup(name)) {
        const std::vector<double> v = g->GetVInterpolatedValue(CurrentTime(), true, nullptr, false);
        // Components the group lacks stay 0. The pushed 1 makes every result exactly four floats.
        for (size_t i = 0; i < 3 && i < v.size(); i++) colour[i] = (float)v[i];
    }
    colour.push_back(1.0f);
    return colour;
}

void Material_cls::GetColorInfo(float* ambient, float* diffuse, float* specular, float& shininess, float* alpha)
{
    // A frame asks this of every material it draws: the groups are read into one buffer.
    float* out[5] = {ambient, diffuse, specular, &shininess, alpha};
    // Each colour fills three floats, and shininess and alpha fill one each. A null pointer skips
    // its slot, while shininess is a reference and is always filled.
    const size_t sizes[5] = {3, 3, 3, 1, 1};
    const double t = CurrentTime();
    std::vector<double> v;
    for (int k = 0; k < 5; k++) {
        if (!out[k]) continue;
        v.clear();
        // v is cleared on each pass, so a missing group leaves it empty and that slot fills with
        // 0.
        if (ParamGroup_cls* g = GetPCColourGroup(k)) g->GetVInterpolatedValue(t, true, nullptr, false, v);
        for (size_t i = 0; i < sizes[k]; i++) out[k][i] = i < v.size() ? (float)v[i] : 0.0f;
    }
}

bool Material_cls::DoesUseTexture()
{
    // Only the exact word "None" turns texture mode off.
    return mCTexturePath.mstrBody != L"None";  // read in place: asked of every material every frame
}
