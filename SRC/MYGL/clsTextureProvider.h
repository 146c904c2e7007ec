// The cache of 2-D image textures keyed by file path; it releases the oldest loads when their
// estimated memory reaches the preference "MemoryLimitTexMB=".
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class GLTexture_cls;

class TextureProviderBase_cls {
public:
    int GetUsedMemoryMB() { return (int)(mUsedByte / 1048576); }

    int mLoadCount = 0;
    int64_t mUsedByte = 0;
};

class TextureProvider_cls : public TextureProviderBase_cls {
public:
    TextureProvider_cls() = default;
    ~TextureProvider_cls();
    TextureProvider_cls(const TextureProvider_cls&) = delete;
    TextureProvider_cls& operator=(const TextureProvider_cls&) = delete;

    // Binds the texture of path on the active unit, loading it when not cached; its index.
    int BindTexture(wxString path);
    // 1: cached (or "None"), 2: cached under the substituted path only, 0: not cached.
    int GetLoadStatus(wxString path);
    void BindBlankTexture(bool white, int unit);
    wxSize GetTextureSize(int index);
    void ReleaseOldImages();
    void ClearAll();

    std::vector<GLTexture_cls*> mVpCTexture;  // owned, in order of loading
};
