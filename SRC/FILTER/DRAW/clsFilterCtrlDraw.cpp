// The chain: every enabled filter in stack order, each as one or more full-frame passes from
// one half-float frame buffer into the next. Pass outputs are kept per size and eye and used in
// turn, so a paint makes no frame buffer once the sizes are known.
#include <GL/gl.h>
#include <GL/glext.h>

#include "FILTER/clsBlur.h"
#include "FILTER/clsExposure.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/DRAW/clsBlurDraw.h"
#include "FILTER/DRAW/clsExposureDraw.h"
#include "FILTER/DRAW/clsFilterCtrlDraw.h"
#include "FILTER/DRAW/clsFilterDepthDraw.h"
#include "FILTER/DRAW/clsFocalBlurDraw.h"
#include "FILTER/DRAW/clsGlareDraw.h"
#include "FILTER/DRAW/clsLegendDraw.h"
#include "FILTER/DRAW/clsOverlayDraw.h"
#include "FILTER/DRAW/clsRemoveAlphaDraw.h"
#include "FILTER/DRAW/clsSSAODraw.h"
#include "FILTER/clsFilterDepth.h"
#include "FILTER/clsFocalBlur.h"
#include "FILTER/clsGlare.h"
#include "FILTER/clsLegend.h"
#include "FILTER/clsOverlay.h"
#include "FILTER/clsRemoveAlpha.h"
#include "FILTER/clsSSAO.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLTexture.h"
#include "TIME/clsTimeCtrl.h"

const char* const FilterCtrlDraw_cls::mscPassBufferName = "mpCFBOFilterPass";

FilterCtrlDraw_cls& FilterCtrlDraw_cls::Of(FilterCtrl_cls& ctrl)
{
    if (!ctrl.mpCDraw) ctrl.mpCDraw.reset(new FilterCtrlDraw_cls(ctrl));
    return static_cast<FilterCtrlDraw_cls&>(*ctrl.mpCDraw);
}

FilterCtrlDraw_cls::~FilterCtrlDraw_cls()
{
    ReleaseChainBuffers();
}

namespace {
GLExtentions_cls& Extensions()
{
    static GLExtentions_cls fallback;
    GLExtentions_cls* gl = ClassProvider_cls::GetPCGLExtentions();
    return gl ? *gl : fallback;
}

int PassCount(FilterBase_cls* filter)
{
    Blur_cls* blur = filter->IsAttributeSameAs("Blur_cls") ? dynamic_cast<Blur_cls*>(filter) : nullptr;
    return blur ? blur->GetIterNum() : 1;
}

// What one pass hands the filters.
struct PassInput {
    FBO_cls* input;
    int pass;
    const std::vector<float>& passepartout;
    const PositionAndDirection_cls& pose;
    Camera_cls* camera;
    double nt;
    int w, h;
};

template <class T>
T* As(FilterBase_cls* filter, const char* className)
{
    return filter->IsAttributeSameAs(className) ? dynamic_cast<T*>(filter) : nullptr;
}

// Begin and End by class name.
void BeginPass(FilterBase_cls* f, const PassInput& in)
{
    if (Exposure_cls* e = As<Exposure_cls>(f, "Exposure_cls")) ExposureDraw_cls::Begin(*e);
    if (Blur_cls* b = As<Blur_cls>(f, "Blur_cls")) BlurDraw_cls::Begin(*b, in.pass);
    if (Glare_cls* g = As<Glare_cls>(f, "Glare_cls")) GlareDraw_cls::Begin(*g);
    if (RemoveAlpha_cls* r = As<RemoveAlpha_cls>(f, "RemoveAlpha_cls")) RemoveAlphaDraw_cls::Begin(*r);
    if (FocalBlur_cls* fb = As<FocalBlur_cls>(f, "FocalBlur_cls")) FocalBlurDraw_cls::Begin(*fb, in.input, in.pose, in.camera, in.nt);
    if (SSAO_cls* s = As<SSAO_cls>(f, "SSAO_cls")) SSAODraw_cls::Begin(*s, in.input);
    if (FilterDepth_cls* d = As<FilterDepth_cls>(f, "FilterDepth_cls")) FilterDepthDraw_cls::Begin(*d, in.input);
    if (Overlay_cls* o = As<Overlay_cls>(f, "Overlay_cls")) OverlayDraw_cls::Begin(*o, in.passepartout);
    if (Legend_cls* l = As<Legend_cls>(f, "Legend_cls")) {
        LegendDraw_cls& draw = LegendDraw_cls::Of(*l);
        draw.MakeLegendLayer(in.w, in.h, in.passepartout);
        draw.Begin(in.passepartout);
    }
}

void EndPass(FilterBase_cls* f)
{
    if (Exposure_cls* e = As<Exposure_cls>(f, "Exposure_cls")) ExposureDraw_cls::End(*e);
    if (Blur_cls* b = As<Blur_cls>(f, "Blur_cls")) BlurDraw_cls::End(*b);
    if (Glare_cls* g = As<Glare_cls>(f, "Glare_cls")) GlareDraw_cls::End(*g);
    if (RemoveAlpha_cls* r = As<RemoveAlpha_cls>(f, "RemoveAlpha_cls")) RemoveAlphaDraw_cls::End(*r);
    if (FocalBlur_cls* fb = As<FocalBlur_cls>(f, "FocalBlur_cls")) FocalBlurDraw_cls::End(*fb);
    if (SSAO_cls* s = As<SSAO_cls>(f, "SSAO_cls")) SSAODraw_cls::End(*s);
    if (FilterDepth_cls* d = As<FilterDepth_cls>(f, "FilterDepth_cls")) FilterDepthDraw_cls::End(*d);
    if (Overlay_cls* o = As<Overlay_cls>(f, "Overlay_cls")) OverlayDraw_cls::End(*o);
    if (Legend_cls* l = As<Legend_cls>(f, "Legend_cls")) LegendDraw_cls::Of(*l).End();
}

// The input on unit 0; the depth filters get the depth copy: on unit 1 beside the input, or,
// for the depth filter, instead of it.
void DrawPass(FilterBase_cls* filter, FBO_cls* input, GLTexture_cls* depth, int w, int h)
{
    TextureBase_cls* drawn = input;
    if (filter->IsAttributeSameAs("FocalBlur_cls") || filter->IsAttributeSameAs("SSAO_cls")) {
        // Without a depth copy unit 1 is emptied, so the program never reads a texture that an
        // earlier pass left bound there as depth.
        glActiveTexture(GL_TEXTURE1);
        if (depth)
            depth->BindTexture();
        else
            glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    if (depth && filter->IsAttributeSameAs("FilterDepth_cls")) drawn = depth;
    // The program's output is the pass's result as it is: no blending with the cleared target,
    // which would square a transparent image's alpha at every pass.
    glColor4f(1, 1, 1, 1);
    drawn->DrawOnScreen2DFit(w, h, 0, true, 0);
}
}  // namespace

FilterCtrlDraw_cls::PassBuffers_cls& FilterCtrlDraw_cls::GetPassBuffers(int w, int h, int eye)
{
    ++mPassUse;
    for (PassBuffers_cls& set : mVCPassBuffers) {
        if (set.mWidth == w && set.mHeight == h && set.mEye == eye) {
            set.mUse = mPassUse;
            return set;
        }
    }
    if (mVCPassBuffers.size() >= kPassBufferSets) {
        // The set used longest ago makes room; the one a caller still holds was just used.
        size_t oldest = 0;
        for (size_t i = 1; i < mVCPassBuffers.size(); ++i)
            if (mVCPassBuffers[i].mUse < mVCPassBuffers[oldest].mUse) oldest = i;
        for (FBO_cls* b : mVCPassBuffers[oldest].mpCBuffer) delete b;
        mVCPassBuffers.erase(mVCPassBuffers.begin() + (long)oldest);
    }
    PassBuffers_cls set;
    set.mWidth = w;
    set.mHeight = h;
    set.mEye = eye;
    set.mUse = mPassUse;
    mVCPassBuffers.push_back(set);
    return mVCPassBuffers.back();
}

void FilterCtrlDraw_cls::ReleasePassBuffers()
{
    for (PassBuffers_cls& set : mVCPassBuffers)
        for (FBO_cls* b : set.mpCBuffer) delete b;
    mVCPassBuffers.clear();
}

void FilterCtrlDraw_cls::ReleaseNavigatorLayers()
{
    for (FBO_cls*& layer : mpCFBOforNavigatorLayer) {
        delete layer;
        layer = nullptr;
    }
}

void FilterCtrlDraw_cls::ReleaseChainBuffers()
{
    ReleasePassBuffers();
    ReleaseNavigatorLayers();
}

FBO_cls* FilterCtrlDraw_cls::GetNewPCFilterProcessed(FBO_cls* source, std::vector<float> passepartout,
                                                 PositionAndDirection_cls pose, Camera_cls* camera,
                                                 FBO_cls* depthSource, bool navigatorShown, int eye)
{
    if (!source) return nullptr;
    eye = eye == 1 ? 1 : 0;
    const int w = source->mWidthFBO, h = source->mHeightFBO;

    std::vector<FilterBase_cls*> enabled;
    for (FilterBase_cls* f : mrCCtrl.mLpCFilter)
        if (f->IsValid()) enabled.push_back(f);
    GLTexture_cls* depth = nullptr;
    const double nt = FilterBase_cls::GetCurrentNT();
    FBO_cls* input = source;
    int passes = 0;
    if (!enabled.empty() && source->IsUsable()) {
        // Only the filters read the depth: without them a frame copies none.
        FilterDepthDraw_cls::CopyDepthComponent(&depth, depthSource);
        PassBuffers_cls& set = GetPassBuffers(w, h, eye);
        for (FilterBase_cls* filter : enabled) {
            const int count = PassCount(filter);
            for (int p = 0; p < count; ++p) {
                FBO_cls*& output = set.mpCBuffer[passes % 2];
                if (!output) output = new FBO_cls(w, h, source->mppCurrent, mscPassBufferName);
                // Kept buffers serve every view in turn: they belong to the canvas painting now.
                output->mppCurrent = source->mppCurrent;
                output->SetGeometryFBO(w, h);
                if (!output->MakeFBO(true, false)) continue;
                BeginPass(filter, PassInput{input, p, passepartout, pose, camera, nt, w, h});
                output->Begin(true, false);
                Extensions().ClampColor(GL_FALSE);
                DrawPass(filter, input, depth, w, h);
                EndPass(filter);
                output->End();
                input = output;
                ++passes;
            }
        }
    }
    delete depth;
    if (passes > 0) return input;

    // The kept outputs are not needed while nothing is enabled.
    if (enabled.empty()) ReleasePassBuffers();
    if (!navigatorShown) {
        ReleaseNavigatorLayers();
        return source;
    }
    FBO_cls*& layer = mpCFBOforNavigatorLayer[eye];
    if (!layer) layer = new FBO_cls(w, h, source->mppCurrent, "mpCFBOforNavigatorLayer");
    layer->mppCurrent = source->mppCurrent;
    layer->SetGeometryFBO(w, h);
    if (!layer->MakeFBO(true, false) || !source->IsUsable()) return source;
    // The source stays untouched: the navigator is drawn onto this copy only.
    Extensions().CopyTexture2D(source->mTexName, layer->mTexName, w, h, false);
    return layer;
}
