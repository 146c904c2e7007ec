/*
 * Uploads the colour-curve texels of render-ready particles into a GL texture, skipping the upload
 * while the counter matches the last one uploaded.
 */
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"

#include "MYGL/clsGLTexture.h"
#include "SIMDATA/clsParticleForRender.h"

void ParticleForRenderDraw_cls::DeleteTexture(GLTexture_cls* texture)
{
    delete texture;
}

void ParticleForRenderDraw_cls::SetColorCurveTexture(ParticleForRender_cls& data)
{
    const int counter = data.mColorCurveTexCounter.load(std::memory_order_acquire);
    if (counter == data.mColorCurveTexCounterUploaded) return;
    if (!data.mpCColorCurveTexture) {
        data.mpCColorCurveTexture = new GLTexture_cls;
    }
    GLTexture_cls* tex = data.mpCColorCurveTexture;
    // exchange clears the renew flag in the same step that reads it, so each request empties the
    // image once.
    if (data.mbColorCurveTexRenew.exchange(false)) tex->ClearImage();
    // The counter is recorded even when there are no texels, so an empty preparation is not
    // retried every frame.
    data.mColorCurveTexCounterUploaded = counter;
    if (!data.mpColorCurveTexHalf || data.mNumColorCurveMaterial < 1) return;
    tex->mMinFilter = GL_NEAREST;
    tex->mMagFilter = GL_NEAREST;
    // The texture is TEXEL_WIDTH wide and four rows tall per material.
    tex->CopyFromDataRGBA16HF(data.mpColorCurveTexHalf, ParticleForRender_cls::TEXEL_WIDTH,
                              4 * data.mNumColorCurveMaterial);
}
