/*
 * Binds a material texture for one frame through the texture cache. It then sets the texture's
 * filter and wrap, or it binds the blank texture when the material's texture is off.
 */
#include "SCENEOBJ/DRAW/clsMaterialTextureDraw.h"

#include <GL/gl.h>

#include "MYGL/clsTextureProvider.h"
#include "SCENEOBJ/clsMaterialTexture.h"

#ifndef GL_CLAMP
// This supplies the legacy enumerant when the GL header lacks it, so wrap mode 2 compiles.
#define GL_CLAMP 0x2900
#endif

bool MaterialTextureDraw_cls::BindTexture(MaterialTexture_cls& texture, int frame)
{
    const wxString file = texture.GetStrTextureFile(frame);
    const bool enabled = texture.IsTextureEnabled();
    glEnable(GL_TEXTURE_2D);
    TextureProvider_cls* cache = ClassProvider_cls::GetPCTextureProvider();
    // Without a cache nothing is bound, but the enabled flag is still returned and texturing stays
    // on.
    if (!cache) return enabled;
    if (!enabled) {
        // The blank texture keeps texturing on while the sampled colour is the blank's.
        cache->BindBlankTexture(true, 0);
        return false;
    }
    cache->BindTexture(file);
    // The cache shares one texture per file: each material sets its own filter and wrap.
    const GLint filter = texture.mCTexFilter.GetBodyINT() != 0 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = 0;
    // A wrap setting outside 0..2 leaves the wrap as the cached texture last had it.
    switch (texture.mCTexWrap.GetBodyINT()) {
    case 0: wrap = GL_CLAMP_TO_EDGE; break;
    case 1: wrap = GL_REPEAT; break;
    case 2: wrap = GL_CLAMP; break;
    default: break;
    }
    if (wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return true;
}
