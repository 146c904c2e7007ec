// One flat grid mesh per height-image size, shared by all height fields of that size. The
// height-field viewer builds its grid into a mesh whose position buffer is still 0.
#pragma once
#include <wx/gdicmn.h>

#include <vector>

class VBOBaseObject_cls;

class VBOHFProvider_cls {
public:
    VBOHFProvider_cls() = default;
    ~VBOHFProvider_cls();
    VBOHFProvider_cls(const VBOHFProvider_cls&) = delete;
    VBOHFProvider_cls& operator=(const VBOHFProvider_cls&) = delete;

    // The cached mesh of this size; a new empty one when the size was not asked for before.
    // The mesh stays owned by the cache.
    VBOBaseObject_cls* GetPCVBO(wxSize size);
    // Destroys every cached mesh with its GL buffers.
    void ClearAll();

    std::vector<VBOBaseObject_cls*> mVpCVBO;
    std::vector<wxSize> mVSize;
};
