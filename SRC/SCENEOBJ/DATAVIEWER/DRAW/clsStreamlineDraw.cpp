/*
 * Draws a streamline object for a scene pass and its timeline strip. GLDraw picks the first
 * streamline material and binds either the colour-curve texture or a plain 1D texture carrying the
 * material's alpha. It applies trimming at the current time, then, in render mode only, uploads
 * the line buffers on the first sample of an unprocessed frame and draws them through
 * DrawStreamline_cls. SetGLColor and SetBlendFunc turn the material into the GL colour and the
 * separate colour and alpha blend. All GL attributes are pushed and popped around the drawing.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsStreamlineDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsTextureProvider1D.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsColorCurveDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DRAW/clsBoxDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialTextureDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SIMDATA/DRAW/clsDataSequenceDraw.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "TIME/clsTimeCtrl.h"

void StreamlineDraw_cls::GLDraw(Streamline_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    object.PrepareDraw(pass.mEnsemble, pass.mComposite);
    GLDraw(object, pass.mbData, pass.mbGuide, lights, pass.mEnsemble, pass.mComposite, status, pass.mbPicking);
}

void StreamlineDraw_cls::GLDrawBox(int status)
{
    BoxDraw_cls::GLDrawBox(status);
}

void StreamlineDraw_cls::GLDraw(Streamline_cls& object, bool drawLines, bool drawBox, int lights, int sample, int,
                                int status, bool)
{
    if (drawBox) GLDrawBox(status);
    if (!drawLines) return;
    MaterialStreamline_cls* material = object.GetPCMaterial(0);
    if (!material) return;
    // The texture sequence check and the buffer upload happen only on sample 0 of a frame not yet
    // processed; later samples reuse them.
    const bool first = sample == 0 && object.mProcessedMark == 0;
    if (first) material->CheckTextureSequence();

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // Without a time controller, nt and frame stay 0.
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    int frame = 0, sub = 0;
    if (time) time->GetFrameFromNT(nt, frame, sub);
    float rgba[4];
    // Only the alpha of this colour is used, as the alpha of whichever 1D texture is bound next.
    material->GetColor(nt, true, rgba);
    const float alpha = rgba[3];

    ColorCurve_cls* curve = object.mCUseColorCurve.GetBodyBOOL() ? object.GetPCColorCurve(0) : nullptr;
    // The curve is used only when enabled and present. Otherwise a white 1D texture carries the
    // alpha alone.
    if (curve) {
        const bool repeat = object.mCRepeatCC.GetBodyBOOL();
        ColorCurveDraw_cls::PrepareTexture(*curve, repeat, alpha, true);
        ColorCurveDraw_cls::BindTexture(*curve, 1, repeat);
    } else if (TextureProvider1D_cls* plain = ClassProvider_cls::GetPCTextureProvider1D()) {
        plain->BindColorTexture1D(1.0f, 1.0f, 1.0f, alpha, 1);
    }
    MaterialOptionDraw_cls::SetDepthMask(*material);

    StreamlineTrim_cls trim;
    object.ProcTrimming(trim, nt);
    const int dissolve = DataViewerBase_cls::ClampedInt(object.mCDissolve);
    const int shader = DataViewerBase_cls::ClampedInt(object.mCStreamlineShader);
    const int mapping = DataViewerBase_cls::ClampedInt(material->mCMappingType);
    // Only shader 1 binds the material's texture for the current frame.
    if (shader == 1) MaterialTextureDraw_cls::BindTexture(*material, frame);

    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_RENDER) {
        // The width stays 2 without a streamline property, a "Width" group or any values in it.
        float width = 2.0f;
        if (ParamGroup_cls* g = object.mpCStreamlineProp ? object.mpCStreamlineProp->GetPCParamGroup("Width") : nullptr) {
            const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
            if (!v.empty()) width = (float)v[0];
        }
        SceneObjDraw_cls::ProcTexSpaceModBegin(object);
        DrawStreamline_cls& drawer = DrawStreamline_cls::Of(object);
        if (first) drawer.SetVBOBuffer(object.mpCCurrent);
        glEnable(GL_BLEND);
        SetGLColor(*material, nt, false);
        SetBlendFunc(*material);
        // The trim from ProcTrimming at nt bounds, smooths and thins the lines that are drawn.
        drawer.Draw(object.mpCCurrent, shader, width, mapping, 1, lights, sample, dissolve, trim.mMin, trim.mMax,
                    trim.mMatrix, trim.mSmoothWidth, trim.mThinning, trim.mMode);
        SceneObjDraw_cls::ProcTexSpaceModEnd();
    }
    // Restores the blend, depth mask, colour and textures changed above.
    glPopAttrib();
}

void StreamlineDraw_cls::SetGLColor(MaterialStreamline_cls& material, double nt, bool useAlphaFactor)
{
    float rgba[4];
    material.GetColor(nt, useAlphaFactor, rgba);
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void StreamlineDraw_cls::SetBlendFunc(MaterialStreamline_cls& material)
{
    GLExtentions_cls gl;
    // Additive gives colour = src·a + dst, so src (1, 0, 0) at a = 0.5 over dst (0, 0, 1) gives
    // (0.5, 0, 1). Alpha in both branches is src + dst·(1 - srcA).
    if (material.IsAdditive())
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void StreamlineDraw_cls::DrawTL(Streamline_cls& object, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left,
                                int top, int right, int height, double bandStart, double bandEnd)
{
    SequenceRemap_cls* remap = object.GetPCRemap(true);
    // The remap group and repeat are passed only when a remap is found.
    DataSequenceDraw_cls::DrawTL(*object.mpCSequence, dc, geom, strip, left, top, right, height, bandStart, bandEnd,
                                 remap ? remap->GetPCRemapGroup() : nullptr, remap && remap->IsRepeat());
}
