// The material library of one mesh: the materials of the MTL files an OBJ file names, found by
// name, with a default material for files without libraries. Applying a material to the GL
// state is the drawing part's (SCENEOBJ/DRAW/clsWavefrontMaterialDraw.h).
#pragma once
#include <wx/string.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "CORE/clsDrawPart.h"

class WavefrontMaterialItem_cls {
public:
    // Defaults, then with a non-empty name the material's lines from the cursor up to the next
    // "newmtl" line; the cursor is left at the start of that line (or at end).
    WavefrontMaterialItem_cls(wxString name, wxString folder, const char** cursor, const char* end,
                              bool useEmission);
    ~WavefrontMaterialItem_cls();
    WavefrontMaterialItem_cls(WavefrontMaterialItem_cls&&) = default;
    WavefrontMaterialItem_cls& operator=(WavefrontMaterialItem_cls&&) = default;

    // The override texture path when set, else the texture path.
    wxString GetStrTexDiffuse() const;
    // With a source, copies its 12 floats; otherwise ambient, diffuse, specular.
    void GetClrInfo(float (*out)[4], const float* source) const;

    wxString mstrName;
    float mfDiffuse[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float mfAmbient[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float mfSpecular[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float mfAlphaFactor = 1.0f;   // copied from the library before every use
    float mfShininess = 20.0f;    // likewise
    wxString mstrTexPath;         // the diffuse (or ambient) map, empty without one
    wxString mstrOverwriteTexPath;
    std::unique_ptr<DrawPart_cls> mpCDraw;  // the material's own texture, made on first use

private:
    void ReadLines(const wxString& folder, const char** cursor, const char* end, bool useEmission);
};

class WavefrontMaterialCtrl_cls {
public:
    WavefrontMaterialCtrl_cls() = default;
    ~WavefrontMaterialCtrl_cls() = default;
    WavefrontMaterialCtrl_cls(const WavefrontMaterialCtrl_cls&) = delete;
    WavefrontMaterialCtrl_cls& operator=(const WavefrontMaterialCtrl_cls&) = delete;

    // Destroys every material; the flag and the texts stay.
    void Clear()
    {
        mVMaterial.clear();
        mIndexOfName.clear();
        mnIndexed = 0;
    }
    // Appends the materials of the file folder + "/" + name; false when it cannot be read.
    bool ReadMtllib(wxString folder, wxString name);
    // Materials from text already in memory (the folder resolves texture names).
    void ReadMtlText(const char* begin, const char* end);
    // Index of the first material of that name; 0 when there is none. One table look-up: the
    // table of names takes in the materials added since the last call first.
    int GetIndexFromTag(const wxString& name) const;
    // Materials examined by the look-ups so far (one per look-up).
    size_t GetLookupProbes() const { return mnLookupProbes; }
    void MakeMaterialIfEmpty();
    int GetNum() const { return (int)mVMaterial.size(); }

    std::vector<WavefrontMaterialItem_cls> mVMaterial;
    bool mbUseEmission = false;
    float mfAlphaFactor = 1.0f;
    float mfShininess = 20.0f;
    wxString mstrFolder;            // folder of the last library read, ending in "/"
    wxString mstrOverwriteTexPath;  // copied into each material before it is applied

private:
    struct NameHash {
        size_t operator()(const wxString& s) const { return std::hash<std::wstring>()(s.ToStdWstring()); }
    };
    // The first index of every name among the first mnIndexed materials.
    mutable std::unordered_map<wxString, int, NameHash> mIndexOfName;
    mutable size_t mnIndexed = 0;
    mutable size_t mnLookupProbes = 0;
};
