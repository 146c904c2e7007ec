/*
 * Starts and ends the overlay filter's pass and registers both as the pass kind for Overlay_cls.
 * Begin checks the file sequence again when the path, offset or sequence switch differ from what
 * was remembered. It then picks the picture name for the current frame and binds that picture from
 * the texture cache on unit 1 with clamped edges. Last, it starts the "Overlay" program with the
 * alpha and the fit scale. End only stops the program, and unit 0 is active again when Begin
 * returns.
 */
#include "FILTER/DRAW/clsOverlayDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsOverlay.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsTextureProvider.h"
#include "SIMDATA/clsImageSequence.h"
#include "TIME/clsTimeCtrl.h"

void OverlayDraw_cls::Begin(Overlay_cls& f, std::vector<float> passepartout)
{
    const wxString path = f.mCPath.GetBodySTR();
    // An empty remembered path also forces the check, so a pass with nothing remembered yet always
    // runs it.
    if (path != f.mstrPathRemembered || f.mstrPathRemembered.empty() ||
        f.mCSequenceOffset.GetBodyINT() != f.mRememberedOffset || f.mCSequence.GetBodyBOOL() != f.mbRememberedSequence)
        f.CheckFileSequence();
    ImageSequence_cls& seq = *f.mpCImageSequence;
    const int count = seq.FileSequence_cls::miFileNum;
    const double t = FilterBase_cls::GetCurrentNT();
    int frame = 0, sub = 0;
    // Without a time control, frame and sub stay 0.
    if (TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl()) time->GetFrameFromNT(t, frame, sub);
    seq.GenerateIfNot(frame);

    wxString name = f.mstrPathRemembered;
    // For a sequence, a frame outside 0..count-1 gives "None"; for example, frame 12 of a 10-file
    // sequence.
    if (seq.mbSequence) name = (frame >= 0 && frame < count) ? seq.GetModifiedStr(frame, 0, "") : wxString("None");
    if (Overlay_cls::IsNoPicture(name)) name = "None";

    const std::vector<float> values = f.GetVParam("Alpha", t, true);
    OverlayParam_cls record;
    // Alpha is the first member of the keyed group at t; a filter without that group yields no
    // values and alpha 0.
    record.mTexAlpha = values.empty() ? 0.0f : values[0];
    TextureProvider_cls* cache = ClassProvider_cls::GetPCTextureProvider();
    int index = -1;
    wxSize size(1, 1);
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE1);
    // Without a cache, or for "None", index stays -1 and size stays 1x1, which leads into the
    // blank branch below.
    if (cache && name != "None") {
        index = cache->BindTexture(name);
        size = cache->GetTextureSize(index);
    }
    // No picture, or one that could not be read: black on unit 1 and nothing laid over.
    if (index < 0 || size.x <= 0 || size.y <= 0) {
        if (cache) cache->BindBlankTexture(false, 1);
        // Selected again after the blank bind, so the wrap settings below go to unit 1's binding
        // whatever unit BindBlankTexture left active.
        glActiveTexture(GL_TEXTURE1);
        record.mTexAlpha = 0.0f;
    }
    // The scale comes from the passepartout, the fit switch and the picture's pixel size, and is
    // written into the record before the program starts.
    Overlay_cls::GetScale(passepartout, f.mCFit.GetBodyBOOL(), size.x, size.y, record.mTexXScale, record.mTexYScale);
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("Overlay", &record);
    // Set while unit 1 is still active, so the bound picture does not repeat beyond its edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Back to unit 0 for whatever is drawn next.
    glActiveTexture(GL_TEXTURE0);
}

void OverlayDraw_cls::End(Overlay_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

const FilterPassKind_cls& GetFilterPassKind(Overlay_cls*)
{
    // Built once; the first slot stays empty, and the two lambdas act only on Overlay filters,
    // Begin passing on the pass's passepartout.
    static const FilterPassKind_cls kind = {
        nullptr,
        [](FilterBase_cls& f, const FilterPass_cls& pass) {
            if (Overlay_cls* o = FilterPassKind_cls::As<Overlay_cls>(f)) OverlayDraw_cls::Begin(*o, pass.mrPassepartout);
        },
        [](FilterBase_cls& f) {
            if (Overlay_cls* o = FilterPassKind_cls::As<Overlay_cls>(f)) OverlayDraw_cls::End(*o);
        }};
    return kind;
}
