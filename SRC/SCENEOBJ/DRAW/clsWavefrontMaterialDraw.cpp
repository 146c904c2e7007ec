/*
 * Binds the textures of Wavefront materials and sets their GL colours. The library overload copies
 * the library's override path, alpha factor and shininess into each chosen item and then applies
 * that item. Each item has a lazily made draw part whose texture takes an override image through
 * GLOverwriteTexture and a wrap mode through SetTexWrap. The optional blankBound flag is shared
 * across calls, so the blank texture is not bound again while it stays bound.
 */
#include "SCENEOBJ/DRAW/clsWavefrontMaterialDraw.h"

#include <GL/gl.h>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsTextureProvider.h"
#include "SCENEOBJ/clsWavefrontMaterial.h"

WavefrontMaterialDraw_cls& WavefrontMaterialDraw_cls::Of(WavefrontMaterialItem_cls& item)
{
    // The part is stored in the item's mpCDraw and reused on later calls.
    if (!item.mpCDraw) item.mpCDraw.reset(new WavefrontMaterialDraw_cls);
    return static_cast<WavefrontMaterialDraw_cls&>(*item.mpCDraw);
}

void WavefrontMaterialDraw_cls::GLSetMaterial(WavefrontMaterialCtrl_cls& library, int index, bool apply,
                                              bool* blankBound)
{
    const int n = library.GetNum();
    if (index < -1 || index >= n) return;
    // With n 3, index -1 gives 0..2 and index 1 gives only 1; the last material applied is the one
    // left in effect.
    const int from = index < 0 ? 0 : index, to = index < 0 ? n : index + 1;
    for (int i = from; i < to; ++i) {
        WavefrontMaterialItem_cls& item = library.mVMaterial[(size_t)i];
        item.mstrOverwriteTexPath = library.mstrOverwriteTexPath;
        item.mfAlphaFactor = library.mfAlphaFactor;
        item.mfShininess = library.mfShininess;
        GLSetMaterial(item, apply, blankBound);
    }
}

void WavefrontMaterialDraw_cls::GLSetMaterial(WavefrontMaterialItem_cls& item, bool apply, bool* blankBound)
{
    TextureProvider_cls* textures = ClassProvider_cls::GetPCTextureProvider();
    const wxString path = item.GetStrTexDiffuse();
    if (textures) {
        // Trace: flag true and no path binds nothing; flag false or absent and no path binds the
        // blank texture; a path is always bound.
        if (!path.empty())
            textures->BindTexture(path);
        else if (!(blankBound && *blankBound))
            textures->BindBlankTexture(true, 0);
        // The flag is updated only when the texture provider exists; without one it keeps its old
        // value.
        if (blankBound) *blankBound = path.empty();
    }
    if (!apply) return;
    const float a = item.mfAlphaFactor;
    // The factor scales only the alpha: diffuse alpha 0.8 with factor 0.5 gives 0.4, and the
    // colour channels stay as they are.
    const float ambient[4] = {item.mfAmbient[0], item.mfAmbient[1], item.mfAmbient[2], item.mfAmbient[3] * a};
    const float diffuse[4] = {item.mfDiffuse[0], item.mfDiffuse[1], item.mfDiffuse[2], item.mfDiffuse[3] * a};
    const float specular[4] = {item.mfSpecular[0], item.mfSpecular[1], item.mfSpecular[2],
                               item.mfSpecular[3] * a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, item.mfShininess);
}

void WavefrontMaterialDraw_cls::GLOverwriteTexture(WavefrontMaterialCtrl_cls& library, wxString path)
{
    // Every material gets the same path, and each loads its own copy into its own texture.
    for (WavefrontMaterialItem_cls& item : library.mVMaterial) GLOverwriteTexture(item, path);
}

void WavefrontMaterialDraw_cls::GLOverwriteTexture(WavefrontMaterialItem_cls& item, wxString path)
{
    item.mstrOverwriteTexPath = path;
    GLTexture_cls& texture = Of(item).mCTexture;
    // The image is loaded into the item's own texture and bound at once, so the override is
    // current on return.
    texture.LoadImage(path, false, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW);
    texture.BindTexture();
}

void WavefrontMaterialDraw_cls::SetTexWrap(WavefrontMaterialCtrl_cls& library, int mode)
{
    // The mode is only stored on each material's texture; nothing is bound or reloaded here.
    for (WavefrontMaterialItem_cls& item : library.mVMaterial) Of(item).mCTexture.mWrap = (GLenum)mode;
}
