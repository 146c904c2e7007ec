/*
 * Gives the depth-reading filters a copy of a frame buffer's depth texture and sets up the depth
 * filter's one pass with the "Depth" program. The chain copies the depth once per frame before the
 * passes and deletes the copy after them. The pass kind hands Begin the frame so far, which Begin
 * does not use.
 */
#include "FILTER/DRAW/clsFilterDepthDraw.h"

#include <GL/gl.h>

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsFilterDepth.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLTexture.h"

void FilterDepthDraw_cls::CopyDepthComponent(GLTexture_cls** out, FBO_cls* fbo)
{
    // With no depth texture to copy, nothing is made and *out keeps the value it had, so the
    // caller must start it at null to tell that no copy exists.
    if (!out || !fbo || !fbo->mpCDepthTexture || fbo->mpCDepthTexture->mTexName == 0) return;
    const int w = fbo->mWidthFBO, h = fbo->mHeightFBO;
    GLTexture_cls* copy = new GLTexture_cls;
    *out = copy;
    copy->mWidth = w;
    copy->mHeight = h;
    copy->GenerateAndBindTexture();
    // The settings of the frame buffer's own depth texture, so the copy is between equals.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unbinding leaves unit state as it was before, so the texture is only read through the copy
    // call that follows.
    glBindTexture(GL_TEXTURE_2D, 0);
    GLExtentions_cls* gl = ClassProvider_cls::GetPCGLExtentions();
    // When no extension object is provided, a local one does the copy.
    GLExtentions_cls local;
    (gl ? gl : &local)->CopyTexture2D(fbo->mpCDepthTexture->mTexName, copy->mTexName, w, h, true);
}

void FilterDepthDraw_cls::Begin(FilterDepth_cls& f, FBO_cls*)
{
    const std::vector<float> values = f.GetVParam("DepthMax", FilterBase_cls::GetCurrentNT(), true);
    DepthParam_cls record;
    // An empty group leaves the record's own DepthMax.
    if (!values.empty()) record.mDepthMax = values[0];
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("Depth", &record);
}

void FilterDepthDraw_cls::End(FilterDepth_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(FilterDepth_cls*)
{
    static const FilterPassKind_cls kind = FilterPassKind_cls::Of<FilterDepth_cls, FilterDepthDraw_cls, true>();
    return kind;
}
