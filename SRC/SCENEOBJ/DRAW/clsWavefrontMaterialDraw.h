// The GL part of the Wavefront materials: binding a material's texture and setting its colours,
// and each material's own texture for an override image.
#pragma once
#include <wx/string.h>

#include "CORE/clsDrawPart.h"
#include "MYGL/clsGLTexture.h"

class WavefrontMaterialCtrl_cls;
class WavefrontMaterialItem_cls;

class WavefrontMaterialDraw_cls : public DrawPart_cls {
public:
    // The material's own texture part, made on first use.
    static WavefrontMaterialDraw_cls& Of(WavefrontMaterialItem_cls& item);

    // Applies material index (every material in order for -1, so the last stays in effect;
    // nothing for any other index out of range), after copying the library's override path,
    // alpha factor and shininess into it.
    // blankBound (when given) says whether the white texture is bound on unit 0: it is not bound
    // again then, and the flag follows what is bound.
    static void GLSetMaterial(WavefrontMaterialCtrl_cls& library, int index, bool apply, bool* blankBound = nullptr);
    // Binds the material's texture (white without one) and, when apply is set, its colours
    // with the alpha factor applied to their alpha, and its shininess.
    static void GLSetMaterial(WavefrontMaterialItem_cls& item, bool apply, bool* blankBound = nullptr);
    static void GLOverwriteTexture(WavefrontMaterialCtrl_cls& library, wxString path);
    static void GLOverwriteTexture(WavefrontMaterialItem_cls& item, wxString path);
    static void SetTexWrap(WavefrontMaterialCtrl_cls& library, int mode);

    GLTexture_cls mCTexture;
};
