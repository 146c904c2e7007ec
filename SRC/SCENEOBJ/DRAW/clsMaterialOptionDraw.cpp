/*
 * Sets the blend function and depth write from a material's options. BlendFunc picks separate
 * alpha factors when the extension object exists.
 */
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"

#include <GL/gl.h>

#include "MYGL/clsGLExtention.h"
#include "SCENEOBJ/clsMaterialOption.h"

static void BlendFunc(GLenum srcRGB, GLenum dstRGB)
{
    // The alpha channel always accumulates coverage the same way.
    if (GLExtentions_cls* gl = ClassProvider_cls::GetPCGLExtentions()) {
        // The RGB factors vary by option, while alpha always uses ONE and ONE_MINUS_SRC_ALPHA.
        // Without the extension object both channels take the RGB factors.
        gl->BlendFuncSeparate(srcRGB, dstRGB, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(srcRGB, dstRGB);
    }
}

void MaterialOptionDraw_cls::SetBlendFunc(MaterialOption_cls& option)
{
    if (option.mbPremultipliedBlend) {
        // Premultiplied colour already carries alpha, so the source factor is ONE. This check
        // comes before the additive switch.
        BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (option.mCAdditive.GetBodyBOOL()) {
        // Additive blending keeps the destination in full and adds the source weighted by its
        // alpha.
        BlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void MaterialOptionDraw_cls::SetAlphaBlendFunc(MaterialOption_cls& option)
{
    (void)option;
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void MaterialOptionDraw_cls::SetDepthMask(MaterialOption_cls& option)
{
    // With the mask off, the surface is drawn without writing depth.
    glDepthMask(option.mCDepthMask.GetBodyBOOL() ? GL_TRUE : GL_FALSE);
}
