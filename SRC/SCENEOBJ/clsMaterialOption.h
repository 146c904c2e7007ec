// The drawing switches shared by the surface materials: blending, back-face culling, depth
// writing and wire frames. A mix-in without a list of its own: the owning attribute registers
// the items in its list, so they are written, read and edited as the owner's lines. The GL
// side lives in DRAW/clsMaterialOptionDraw.
#pragma once
#include <wx/string.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"

class ConfItemList_cls;

class MaterialOption_cls : public virtual ClassProvider_cls {
public:
    MaterialOption_cls() = default;

    // "Additive=", "CullBack=", "DepthMask=", "Wireframe=", "BlendType=" in this order, each
    // with the owner's panel tag. "IgnoreAlphaForCR=" is registered by the surface material.
    void AddItemToConfList(ConfItemList_cls& list, wxString tag);

    bool mbPremultipliedBlend = false;  // set by a volume box on its material; never an item
    ConfItemUINT_cls mCBlendType;       // volume shaders' blend mode: alpha, additive, mix
    ConfItemBOOL_cls mCAdditive;
    ConfItemBOOL_cls mCCullBack;
    ConfItemBOOL_cls mCDepthMask;
    ConfItemBOOL_cls mCWireframe;
    ConfItemBOOL_cls mCIgnoreAlphaForCR;  // cross sections draw their data without its alpha
};
