// The cache of 1-D single-colour textures keyed by a colour text "***R:G:B:A".
#pragma once
#include <wx/string.h>

#include <vector>

#include "MYGL/clsTextureProvider.h"

class GLTexture1D_cls;

class TextureProvider1D_cls : public TextureProviderBase_cls {
public:
    TextureProvider1D_cls() = default;
    ~TextureProvider1D_cls();
    TextureProvider1D_cls(const TextureProvider1D_cls&) = delete;
    TextureProvider1D_cls& operator=(const TextureProvider1D_cls&) = delete;

    void BindColorTexture1D(float r, float g, float b, float a, int unit);
    int BindTexture1D(wxString key);
    // 8 RGBA texels of the colour "R:G:B:A"; the caller deletes the array.
    unsigned char* GetPNewColorData(wxString text);
    void ClearAll();

    std::vector<GLTexture1D_cls*> mVpCTexture1D;  // owned
};
