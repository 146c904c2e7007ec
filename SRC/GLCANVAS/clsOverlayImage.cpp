/*
 * Helpers that paint a texture as an axis-aligned quad over the current frame in pixel
 * coordinates, saving and restoring all GL attributes around the draw.
 */
#include "GLCANVAS/clsOverlayImage.h"

#include <GL/gl.h>

#include "MYGL/clsTextureBase.h"

void DrawTexturedQuad(int x, int y, int w, int h)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(x, y);
    glTexCoord2f(1, 0);
    glVertex2i(x + w, y);
    glTexCoord2f(1, 1);
    glVertex2i(x + w, y + h);
    glTexCoord2f(0, 1);
    glVertex2i(x, y + h);
    glEnd();
}

void DrawOverlayImage(TextureBaseBase_cls& texture, int x, int y, int w, int h)
{
    // The push and pop keep the caller's texture, blend and colour state; in replace mode the
    // texel colour is used as it is, and its alpha drives the blend.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    texture.BindTexture();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glColor4f(1, 1, 1, 1);
    DrawTexturedQuad(x, y, w, h);
    glPopAttrib();
}
