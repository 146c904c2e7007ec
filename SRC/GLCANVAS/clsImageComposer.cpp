/*
 * Mixes the two renderings of an image-composite frame. StoreInBuffer copies the first rendering
 * from the target FBO into the composite FBO; OverlapBuffer then draws that stored image back over
 * the second rendering in the target with alpha 1 - a, where a is the clock's interpolation
 * factor. Each frame must call them in that order.
 */
#include "GLCANVAS/clsImageComposer.h"

#include <GL/gl.h>

#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "TIME/clsTimeCtrl.h"

namespace {
void EndAnyShader()
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

// Colour over the target by source alpha; the alpha channel accumulates coverage.
void CompositeBlending()
{
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    // Colour blends by source alpha, while alpha accumulates as src + dst * (1 - src), so coverage
    // is kept rather than overwritten.
    GLExtentions_cls().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                         GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace

void ImageComposer_cls::StoreInBuffer(FBO_cls* composite, FBO_cls* target)
{
    if (!composite || !target) return;
    composite->Begin(true, false);
    EndAnyShader();
    CompositeBlending();
    glColor4f(1, 1, 1, 1);
    const int s = composite->mWidthFBO;
    target->DrawOnScreen2D(s, s, s, s, 0, 0, false, 0, 0, GL_MODULATE);
    EndAnyShader();
    composite->End();
}

void ImageComposer_cls::OverlapBuffer(FBO_cls* target, FBO_cls* composite)
{
    if (!composite || !target) return;
    target->Begin(false, false);
    // Saves and restores every attribute around the blend.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // Without a clock a is 0, so the stored image goes in fully opaque; with a = 0.25 it is drawn
    // at alpha 0.75.
    const double a = time ? time->mdInterpFactorForComposit : 0.0;
    EndAnyShader();
    CompositeBlending();
    glColor4f(1, 1, 1, (float)(1.0 - a));
    const int s = target->mWidthFBO;
    composite->DrawOnScreen2D(s, s, s, s, 0, 0, true, 0, 0, GL_MODULATE);
    glPopAttrib();
    EndAnyShader();
    target->End();
}
