// The chain: every enabled filter in stack order, each as one or more full-frame passes from
// one half-float frame buffer into the next. Pass outputs are kept per size and eye and used in
// turn, so a paint makes no frame buffer once the sizes are known.
#include <GL/gl.h>
#include <GL/glext.h>

#include "FILTER/DRAW/clsFilterCtrlDraw.h"
#include "FILTER/DRAW/clsFilterDepthDraw.h"
#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterTable.h"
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

// The input on unit 0; the depth filters get the depth copy: on unit 1 beside the input, or,
// for the depth filter, instead of it.
void DrawPass(FilterDepthUse use, FBO_cls* input, GLTexture_cls* depth, int w, int h)
{
    TextureBase_cls* drawn = input;
    if (use == kFilterDepthBeside) {
        // Without a depth copy unit 1 is emptied, so the program never reads a texture that an
        // earlier pass left bound there as depth.
        glActiveTexture(GL_TEXTURE1);
        if (depth)
            depth->BindTexture();
        else
            glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    if (depth && use == kFilterDepthInstead) drawn = depth;
    // The program's output is the pass's result as it is: no blending with the cleared target,
    // which would square a transparent image's alpha at every pass.
    glColor4f(1, 1, 1, 1);
    drawn->DrawOnScreen2DFit(w, h, 0, true, 0);
}
}  // namespace

const FilterPassKind_cls* FilterPassKind_cls::GetPC(const wxString& className)
{
#define HV_FILTER_PASS(stem, label, id, name, depth, programs) &GetFilterPassKind(static_cast<stem##_cls*>(nullptr)),
    static const std::vector<const FilterPassKind_cls*> parts = {HV_FILTER_KINDS(HV_FILTER_PASS)};
#undef HV_FILTER_PASS
    const int i = FilterTable_cls::GetIndex(className);
    return i < 0 || i >= (int)parts.size() ? nullptr : parts[(size_t)i];
}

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
            const wxString className = filter->GetStrAttributeName();
            const FilterKindRow_cls* row = FilterTable_cls::GetPCRow(className);
            const FilterPassKind_cls* kind = FilterPassKind_cls::GetPC(className);
            if (!row || !kind) continue;
            const int count = kind->mpPassCount ? kind->mpPassCount(*filter) : 1;
            for (int p = 0; p < count; ++p) {
                FBO_cls*& output = set.mpCBuffer[passes % 2];
                if (!output) output = new FBO_cls(w, h, source->mppCurrent, mscPassBufferName);
                // Kept buffers serve every view in turn: they belong to the canvas painting now.
                output->mppCurrent = source->mppCurrent;
                output->SetGeometryFBO(w, h);
                if (!output->MakeFBO(true, false)) continue;
                kind->mpBegin(*filter, FilterPass_cls{input, p, passepartout, pose, camera, nt, w, h});
                output->Begin(true, false);
                Extensions().ClampColor(GL_FALSE);
                DrawPass(row->mDepth, input, depth, w, h);
                kind->mpEnd(*filter);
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
