/*
 * Implements the GL texture bases: the lifetime of the texture name, a 1 x 1 empty image,
 * alignment and size bookkeeping, and drawing a 2D texture as a quad under a pushed pixel
 * projection. DrawOnScreen2D draws one textured quad. For a decal that fixed function would draw
 * as the texture over white, it switches to a lean program. DrawOnScreen2DFit and
 * ConvertScrCoordToTexCoord share GetFittingGeom, so a screen point maps to the texel the fitted
 * draw put there. mWidth, mHeight and mDepth describe the current image and are zeroed when it is
 * cleared.
 */
#include "MYGL/clsTextureBase.h"

#include <GL/glext.h>

#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"

namespace {

// Whether fixed-function GL_DECAL of the 2D texture on unit 0 would be the texture over white
// with alpha 1, as the decal-on-white program draws it: no program current, the colour white
// and not lit, no fog or secondary colour, no generated coordinates and no other texture
// target or unit taking part.
bool FixedDecalIsOnWhite()
{
    GLint program = 0, unit = 0, units = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    // The unit is checked first because the caps below read unit 0's state only while unit 0 is
    // active.
    if (program != 0 || unit != GL_TEXTURE0) return false;
    float colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    if (colour[0] != 1.0f || colour[1] != 1.0f || colour[2] != 1.0f || colour[3] != 1.0f) return false;
    for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_COLOR_SUM, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                       GL_TEXTURE_GEN_Q, GL_TEXTURE_1D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_RECTANGLE})
        if (glIsEnabled(cap)) return false;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    bool other = false;
    // Scans units 1 and up, then makes unit 0 active again, which was the unit on entry.
    for (GLint u = 1; u < units && !other; ++u) {
        glActiveTexture(GL_TEXTURE0 + (GLenum)u);
        for (GLenum cap : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_RECTANGLE})
            if (glIsEnabled(cap)) other = true;
    }
    glActiveTexture(GL_TEXTURE0);
    return !other;
}

}  // namespace

TextureBaseBase_cls::TextureBaseBase_cls(GLenum target) : mTarget(target) {}

TextureBaseBase_cls::~TextureBaseBase_cls()
{
    // Name 0 means no texture was made.
    if (mTexName != 0) glDeleteTextures(1, &mTexName);
}

bool TextureBaseBase_cls::ClearImage()
{
    // False when there was nothing to free; the size fields are left as they are in that case.
    if (mTexName == 0) return false;
    glDeleteTextures(1, &mTexName);
    mTexName = 0;
    mDepth = mWidth = mHeight = 0;
    return true;
}

void TextureBaseBase_cls::DeleteName(unsigned int name)
{
    GLuint texture = name;
    glDeleteTextures(1, &texture);
}

int64_t TextureBaseBase_cls::GetByte()
{
    // 256 x 256 at depth 8 gives 65536 x 8 / 8 x 3 = 196608; the 64-bit arithmetic keeps large
    // sizes from overflowing.
    return (int64_t)mWidth * (int64_t)mHeight * (int64_t)mDepth / 8 * 3;
}

void TextureBaseBase_cls::SetAlignment(int width)
{
    // Chosen from the width alone: 16 gives 8, 12 gives 4, 6 gives 2, and 7 gives 1.
    int a = width % 8 == 0 ? 8 : width % 4 == 0 ? 4 : width % 2 != 0 ? 1 : 2;
    glPixelStorei(GL_UNPACK_ALIGNMENT, a);
}

void TextureBaseBase_cls::GenerateAndBindTexture()
{
    glGenTextures(1, &mTexName);
    glBindTexture(mTarget, mTexName);
}

void TextureBaseBase_cls::BindTexture()
{
    glBindTexture(mTarget, mTexName);
}

void TextureBaseBase_cls::SetEmptyImage()
{
    // An existing name is reused, so holders of that name keep it.
    if (mTexName == 0) glGenTextures(1, &mTexName);
    glBindTexture(mTarget, mTexName);
    glTexParameteri(mTarget, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(mTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One transparent black texel; an alignment of 4 matches its 4 bytes.
    const unsigned char texel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (mTarget == GL_TEXTURE_1D)
        glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    mDepth = 8;
    mWidth = 1;
    mHeight = 1;
}

void TextureBase_cls::Push2DMatrix(int w, int h)
{
    // -1 takes the texture's own size.
    Matrix2D_cls::Push2DMatrix(w == -1 ? mWidth : w, h == -1 ? mHeight : h);
}

void TextureBase_cls::GetFittingGeom(int w, int h, int mode, int& x, int& y, int& qw, int& qh)
{
    x = 0;
    y = 0;
    qw = w;
    qh = h;
    // Mode 0 keeps the width and centres a square vertically: 800 x 600 gives 800 x 800 at y =
    // -100. Mode 1 gives 600 x 600 at x = 100. Any other mode stretches over the whole view.
    if (mode == 0) {
        qh = w;
        y = (h - w) / 2;
    } else if (mode == 1) {
        qw = h;
        x = (w - h) / 2;
    }
}

void TextureBase_cls::DrawOnScreen2D(int viewW, int viewH, int w, int h, int x, int y,
                                     bool noBlend, float du, float dv, int envMode)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // With noBlend the caller's blend state and colour stay in effect; everything is restored by
    // the attribute pop.
    if (!noBlend) {
        glColor4f(1, 1, 1, 1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    BindTexture();
    Push2DMatrix(viewW, viewH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glDisable(GL_CULL_FACE);
    // A decal over white is drawn by a program of its own where fixed function would give the
    // same: the software renderer then need not interpolate the colour for every fragment.
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    // Short-circuit: the program is begun only when every check holds, and only then ended below.
    const bool program = envMode == GL_DECAL && shaders && shaders->mbUseLean && FixedDecalIsOnWhite() &&
                         shaders->BeginDecalOnWhite();
    glBegin(GL_QUADS);
    // Coordinates run from du to du + 1 and from dv to dv + 1, so non-zero offsets shift the
    // image, with its edges clamped.
    glTexCoord2f(du, dv);
    glVertex2i(x, y);
    glTexCoord2f(du + 1, dv);
    glVertex2i(x + w, y);
    glTexCoord2f(du + 1, dv + 1);
    glVertex2i(x + w, y + h);
    glTexCoord2f(du, dv + 1);
    glVertex2i(x, y + h);
    glEnd();
    if (program) shaders->EndShader();
    Pop2DMatrix();
    glPopAttrib();
}

void TextureBase_cls::DrawOnScreen2DFit(int w, int h, int mode, bool noBlend, int shift)
{
    int x, y, qw, qh;
    GetFittingGeom(w, h, mode, x, y, qw, qh);
    // The fitted quad is moved down by shift pixels.
    DrawOnScreen2D(w, h, qw, qh, x, y - shift, noBlend, 0, 0, GL_DECAL);
}

void TextureBase_cls::ConvertScrCoordToTexCoord(int w, int h, int mode, int shift, double sx,
                                                double sy, double& tx, double& ty)
{
    int x, y, qw, qh;
    GetFittingGeom(w, h, mode, x, y, qw, qh);
    // A degenerate view maps nowhere rather than dividing by zero.
    if (qw == 0 || qh == 0 || h == 0) {
        tx = ty = 0;
        return;
    }
    // sx and sy are fractions of the view; the shift is scaled to the fitted height with integer
    // division.
    int d = shift * qh / h;
    tx = (sx * w - x) / qw * mWidth;
    // For 800 x 600, mode 1, sx 0.5: (400 - 100) / 600 = 0.5 of the texture width.
    ty = (sy * h - y - d) / qh * mHeight;
}
