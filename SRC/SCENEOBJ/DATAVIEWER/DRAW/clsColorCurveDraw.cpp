/*
 * Builds and binds the colour curve's 1-D GL texture. PrepareTexture compares the curve's texture
 * signature for the given repeat, alpha factor and remap with the signature stored in the curve,
 * and clears the texture when they differ. It then generates, fills and uploads a new texture only
 * while the curve's texture name is 0. BindTexture binds that name for drawing.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsColorCurveDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"

void ColorCurveDraw_cls::PrepareTexture(ColorCurve_cls& curve, bool repeat, float alphaFactor, bool remap)
{
    const wxString signature = curve.GetStrTextureSignature(repeat, alphaFactor, remap);
    if (signature != curve.mStrProcCounterLast) {
        curve.ClearTexture();
        // The new signature is stored before the rebuild, so a later call with the same arguments
        // skips straight to the name check.
        curve.mStrProcCounterLast = signature;
    }
    if (curve.mTextureID != 0) return;
    GLuint name = 0;
    glGenTextures(1, &name);
    curve.mTextureID = name;
    // Four unsigned shorts per texel, to match the GL_RGBA / GL_UNSIGNED_SHORT upload below.
    std::vector<unsigned short> texels(4 * ColorCurve_cls::msTexelNum);
    curve.FillTexels(texels.data(), repeat, alphaFactor, remap);
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, ColorCurve_cls::msTexelNum, 0, GL_RGBA, GL_UNSIGNED_SHORT, texels.data());
}

void ColorCurveDraw_cls::BindTexture(ColorCurve_cls& curve, int unit, bool repeat)
{
    if (unit >= 0 && unit <= 4) glActiveTexture(GL_TEXTURE0 + unit);
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, curve.mTextureID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The bind sets its own filters and wrap each time: nearest filtering here, in place of the
    // linear filtering set when the texture was made.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP);
    glActiveTexture(GL_TEXTURE0);
}

void ColorCurveDraw_cls::ClearTexture(ColorCurve_cls& curve)
{
    curve.ClearTexture();
}
