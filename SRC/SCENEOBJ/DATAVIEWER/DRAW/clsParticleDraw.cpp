/*
 * Draws a particle object for a scene pass and its timeline strip. GLDraw reads the
 * "ParticleTweak_cls" settings into TweakSettings and pushes the atlas and shadow clip into both
 * drawers. It turns the reference matrix by the billboard focus, then, in render mode only, runs
 * the point, billboard, sphere or serial path, depending on what the materials ask for.
 * GetChunkPlan decides whether a frame fits one set of buffers. If it doesn't, DrawChunks streams
 * it through DrawParticleLargeVBO_cls chunk by chunk, preparing each chunk's next data around the
 * drawing of what was uploaded before. All GL state is pushed and popped around the particle
 * drawing.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"

#include <wx/log.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "CORE/clsTensorMath.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticle.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticleLargeVBO.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DRAW/clsBoxDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SIMDATA/DRAW/clsDataSequenceDraw.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleSequence.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// Chunks never exceed what the drawers can index in int.
const long long kChunkMax = 100000000;

// While a shadow map is being made, mode 3 is used whatever the item says. Otherwise the item is
// clamped to 0..3, so 7 gives 3 and -2 gives 0.
int DissolveOf(Particle_cls& p)
{
    if (ShadowMapCtrl_cls::IsMakingShadowMap()) return 3;
    return (int)std::clamp<long long>(p.mCDissolve.GetBodyINT(), 0, 3);
}

// Gives the named group's values interpolated at nt, or an empty vector when the attribute or the
// group is missing. Callers treat an empty result as "keep the default".
std::vector<double> GroupAt(Attribute_cls* a, const char* group, double nt)
{
    ParamGroup_cls* g = a ? a->GetPCParamGroup(group) : nullptr;
    return g ? g->GetVInterpolatedValue(nt, true, nullptr, false) : std::vector<double>();
}

// Clamps to ±1,000,000 before narrowing to int, so a huge item value can't wrap. The fallback is
// used when the attribute or the item is missing.
int ItemInt(Attribute_cls* a, const char* key, int fallback)
{
    ConfItem_cls* item = a ? a->GetPCItem(key) : nullptr;
    return item ? (int)std::clamp<long long>(item->GetBodyINT(), -1000000, 1000000) : fallback;
}

// What a valid "ParticleTweak_cls" changes of the drawing; defaults without one.
struct TweakSettings {
    float shadowClip = -1.0f;
    float yaw = 0.0f, pitch = -60.0f, roll = 0.0f;
    int order = 0;
    int atlas[2] = {1, 1};

    explicit TweakSettings(Particle_cls& particle)
    {
        Attribute_cls* tweak = particle.GetPCValidTweak();
        if (!tweak) return;
        const double nt = ClassProvider_cls::GetCurrentNT();
        const std::vector<double> clip = GroupAt(tweak, "ShadowClip", nt);
        // Only the first value of the group is used.
        if (!clip.empty()) shadowClip = (float)clip[0];
        const std::vector<double> focus = GroupAt(tweak, "BillboardFocus", nt);
        // Fewer than three values leave all three angles at their defaults.
        if (focus.size() >= 3) {
            yaw = (float)focus[0];
            pitch = (float)focus[1];
            roll = (float)focus[2];
        }
        order = ItemInt(tweak, "BillboardRotOrder=", 0);
        // An atlas division is at least 1 on each axis: 0 or -3 becomes 1.
        atlas[0] = std::max(1, ItemInt(tweak, "TexAtrasX=", 1));
        atlas[1] = std::max(1, ItemInt(tweak, "TexAtrasY=", 1));
    }
};

void LoadIdentity(float* m)
{
    // In a 4x4 matrix stored as 16 floats, the diagonal is at indices 0, 5, 10 and 15, the ones
    // with i % 5 == 0.
    for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// The reference matrix turned by the billboard focus in perspective views.
void FocusBase(const float* given, const TweakSettings& tweak, bool ortho, float* base, float* baseInverse)
{
    if (given)
        std::memcpy(base, given, sizeof(float) * 16);
    else
        LoadIdentity(base);
    // Orthographic views and rotation orders other than 0 and 1 leave the base unturned. Order 0
    // turns yaw, pitch, then roll; order 1 turns them in reverse.
    if (!ortho && (tweak.order == 0 || tweak.order == 1)) {
        PositionAndDirection_cls pose;
        pose.FromModelView(base);
        Direction_cls& d = pose.mDirection;
        if (tweak.order == 0) {
            d.RotateYaw(tweak.yaw);
            d.RotatePitch(tweak.pitch);
            d.RotateRoll(tweak.roll);
        } else {
            d.RotateRoll(tweak.roll);
            d.RotatePitch(tweak.pitch);
            d.RotateYaw(tweak.yaw);
        }
        pose.ToModelView(base);
    }
    LoadIdentity(baseInverse);
    TensorMath_cls().GetInvMatrix4x4(base, baseInverse);
}

void LogLine(const wxString& text)
{
    // The text goes in as an argument to "%s", so any percent signs in it are not read as format
    // codes.
    wxLogMessage("%s", text);
}

}  // namespace

void ParticleDraw_cls::GLDraw(Particle_cls& particle, const SceneDrawPass_cls& pass, int status, int lightNum)
{
    particle.PrepareDraw(pass.mEnsemble, pass.mComposite, true);
    // The colour-curve texture is set up even for a merged object, whose particles are drawn by
    // another object.
    ParticleForRenderDraw_cls::SetColorCurveTexture(*particle.mpCCurrent);
    if (particle.mbMerged) return;
    GLDraw(particle, pass.mbData, pass.mbGuide, lightNum, pass.mEnsemble, status, pass.mpMatrix[0], pass.mpMatrix[2],
           pass.mpMatrix[3], pass.mbOrtho);
}

void ParticleDraw_cls::GetChunkPlan(long long count, int& chunk, int& staticNum, bool& large)
{
    // Without a preference object the plan falls back to 2000 thousand particles per chunk and 3
    // static buffers.
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    const long long vboMax = pref ? pref->GetParticleVBOMax() : 2000;
    // For example, vboMax 2000 gives a chunk of 2,000,000. A count of 3,000,000 then makes large
    // true, while exactly 2,000,000 does not. vboMax 0 still gives chunks of 1000, and the chunk
    // never exceeds kChunkMax.
    chunk = (int)std::clamp<long long>(vboMax * 1000, 1000, kChunkMax);
    staticNum = pref ? pref->GetStaticBufferNum() : 3;
    large = chunk < count;
}

void ParticleDraw_cls::GLDrawBox(int status)
{
    BoxDraw_cls::GLDrawBox(status);
}

void ParticleDraw_cls::GLDraw(Particle_cls& particle, bool drawParticles, bool drawBox, int lights, int sample,
                              int status, float* base, float* modelView, float* modelViewInverse, bool ortho)
{
    if (drawBox) GLDrawBox(status);
    if (!drawParticles) return;
    if (particle.IsExportRunning()) {
        // Written once a step, however often it is drawn; marked done for playback only when
        // written.
        particle.ExportSnap(particle.mpCParticleSequence->GetPCSnap(particle.GetCurrentFrame()));
        return;
    }

    const TweakSettings tweak(particle);
    DrawParticle_cls& whole = DrawParticle_cls::Of(particle);
    DrawParticleLargeVBO_cls& chunked = DrawParticleLargeVBO_cls::Of(particle);
    // Both drawers take the current tweak on every draw, so whichever one runs sees it.
    whole.mAtlas[0] = chunked.mAtlas[0] = tweak.atlas[0];
    whole.mAtlas[1] = chunked.mAtlas[1] = tweak.atlas[1];
    whole.mShadowClip = tweak.shadowClip;
    float baseFocus[16], baseInverse[16];
    FocusBase(base, tweak, ortho, baseFocus, baseInverse);

    // Everything pushed here is restored at glPopAttrib, including the depth mask turned off
    // below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Depth writes stay on while a shadow map is being made, whatever the object's item says.
    if (!ShadowMapCtrl_cls::IsMakingShadowMap() && !particle.mCDepthMask.GetBodyBOOL()) glDepthMask(GL_FALSE);
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // Selection and feedback modes skip the particles and keep only the box.
    if (mode == GL_RENDER) {
        ParticleForRender_cls& data = *particle.mpCCurrent;
        int chunk = 0, staticNum = 0;
        bool large = false;
        const long long count = data.mNumParticle;
        GetChunkPlan(count, chunk, staticNum, large);
        MaterialParticle_cls* slots[DrawParticle_cls::SLOT_NUM];
        const int materials = particle.GetNumMaterialLink();
        // Slots beyond the object's material count are null.
        for (int i = 0; i < DrawParticle_cls::SLOT_NUM; i++)
            slots[i] = i < materials ? particle.GetPCMaterialLink(i) : nullptr;
        const int dissolve = DissolveOf(particle);
        const int depth = (int)std::clamp<long long>(particle.mCSphereDepth.GetBodyINT(), -1, 100);
        const bool twist = particle.mCTwistRandom.GetBodyBOOL();
        // Without materials every test holds: the point, billboard and sphere paths run in turn.
        const bool points = particle.IsPointAll();
        const bool billboards = particle.IsBillboardAll();
        if (points) GLDrawPointAll(particle, chunk, staticNum, count, large, lights, sample);
        if (billboards) {
            float threshold = 0.0f, radius = 0.0f;
            const bool lod = particle.DoesUseLOD(threshold, radius);
            GLDrawBillboardAll(particle, chunk, staticNum, count, large, lights, sample, baseFocus, baseInverse,
                               modelView, modelViewInverse, ortho, lod, threshold, radius);
        }
        // The sphere path may run after the point and billboard paths. The serial drawer runs only
        // when none of the three applies.
        if (particle.IsSphereAll()) {
            data.mbCastShadow = particle.mCCastShadow.GetBodyBOOL();
            whole.DrawSphere(data, lights, sample, dissolve, depth, materials == 1, twist, slots);
        } else if (!points && !billboards) {
            whole.DrawSereal(data, lights, sample, dissolve, depth, twist, slots, baseFocus, baseInverse, modelView,
                             modelViewInverse, ortho);
        }
    }
    glPopAttrib();
    particle.WaitThreadsNOTDeleteFlag(&particle.mbNextFinished, 1, 1);
}

namespace {

// The chunk cycle shared by the point and billboard paths; draw() draws what the buffers hold.
template <class Draw>
int DrawChunks(Particle_cls& particle, DrawParticleLargeVBO_cls& large, ParticleForRender_cls& data, int chunk,
               int staticNum, long long count, bool twoPass, bool billboard, Draw draw)
{
    // The static stored count is clamped to 0..STORED_MAX.
    large.mbStatic = particle.mCStatic.GetBodyBOOL();
    large.mStaticNum = std::clamp(staticNum, 0, (int)DrawParticleLargeVBO_cls::STORED_MAX);
    // If allocation fails, nothing is drawn and 0 is returned.
    if (!large.Allocate(chunk, twoPass)) return 0;
    large.SetCopies(data, billboard);
    int validSum = 0;
    int k = 0;
    // For example, a count of 5,000,000 with chunks of 2,000,000 gives starts of 0, 2,000,000 and
    // 4,000,000 with k = 0, 1, 2; the last chunk holds 1,000,000.
    for (long long start = 0; start < count; start += chunk) {
        CheckAbortionOfFrameMain();
        // After an abort the remaining chunks are skipped, but the draw after the loop still runs.
        if (TimeCtrl_cls::IsForceAbort()) continue;
        large.PrepareNextDataPos(&data, (int)start, k);
        // draw() runs before this chunk's buffers are set, so it draws what the previous step
        // uploaded. The call after the loop draws what the last step set.
        draw();
        large.FinishPrepareNextPos(k);
        // An empty chunk zeroes the pending counts, but its element buffer is still set and k
        // still advances.
        if (large.mNumNext == 0) {
            large.mPending[0] = large.mPending[1] = 0;
            if (billboard) LogLine(wxString::Format("mNumNext = 0:: Skip Making VBO Data%d\n", k));
        } else {
            // Each attribute's next data is prepared between the uploads of others. Without
            // twoPass the elements are prepared after the texture coordinates; with twoPass they
            // are prepared at the end.
            large.PrepareNextDataAlpha(&data, (int)start);
            large.SetNextVBOPos(k);
            large.FinishPrepareNextAlpha();
            large.PrepareNextDataST(&data, (int)start, k);
            if (!twoPass) large.PrepareNextDataElement(false);
            large.SetNextVBOAlpha();
            large.FinishPrepareNextST();
            large.PrepareNextDataOther(&data, (int)start);
            large.SetNextVBOST(k);
            large.FinishPrepareNextOther();
            if (twoPass) large.PrepareNextDataElement(true);
            large.SetNextVBOOther(twoPass);
            large.FinishPrepareNextElement();
        }
        large.SetNextVBOElement(twoPass);
        k++;
        // The sum counts the first element count of each step.
        validSum += large.mNumElement[0];
    }
    draw();
    // Buffers and memory are released after every frame, so the next frame allocates again.
    large.ClearVBO();
    large.ReleaseMemoryData();
    return validSum;
}

}  // namespace

void ParticleDraw_cls::GLDrawPointAll(Particle_cls& particle, int chunk, int staticNum, long long count, bool large,
                                      int lights, int sample)
{
    ParticleForRender_cls& data = *particle.mpCCurrent;
    const bool twoPass = particle.mCTwoPass.GetBodyBOOL();
    const int dissolve = DissolveOf(particle);
    if (!large) {
        DrawParticle_cls& whole = DrawParticle_cls::Of(particle);
        // The single-buffer upload happens only on the first sample of a frame not yet processed.
        if (sample == 0 && particle.mProcessedMark == 0) whole.SetVBOBuffer(data, twoPass, false);
        whole.DrawPoints(data, lights, sample, dissolve);
        return;
    }
    DrawParticleLargeVBO_cls& drawer = DrawParticleLargeVBO_cls::Of(particle);
    DrawChunks(particle, drawer, data, chunk, staticNum, count, twoPass, false,
               [&]() { drawer.DrawPoints(data, lights, sample, dissolve); });
}

void ParticleDraw_cls::GLDrawBillboardAll(Particle_cls& particle, int chunk, int staticNum, long long count,
                                          bool large, int lights, int sample, float* base, float* baseInverse,
                                          float* modelView, float* modelViewInverse, bool ortho, bool useLOD,
                                          float threshold, float radius)
{
    ParticleForRender_cls& data = *particle.mpCCurrent;
    const bool twoPass = particle.mCTwoPass.GetBodyBOOL();
    const int dissolve = DissolveOf(particle);
    const int twist = particle.mCTwistRandom.GetBodyBOOL() ? 1 : 0;
    if (!large) {
        DrawParticle_cls& whole = DrawParticle_cls::Of(particle);
        // The points of the same frame may have left the IDs out.
        if ((sample == 0 && particle.mProcessedMark == 0) || !whole.mbIDsUploaded) whole.SetVBOBuffer(data, twoPass);
        whole.DrawBillboards(data, lights, sample, dissolve, twist, base, baseInverse, modelView, modelViewInverse,
                             ortho, useLOD, threshold, radius);
        return;
    }
    DrawParticleLargeVBO_cls& drawer = DrawParticleLargeVBO_cls::Of(particle);
    const int sum = DrawChunks(particle, drawer, data, chunk, staticNum, count, twoPass, true, [&]() {
        drawer.DrawBillboards(data, lights, sample, dissolve, twist, base, baseInverse, modelView, modelViewInverse,
                              ortho, useLOD, threshold, radius);
    });
    // The total of valid elements across all chunks is logged for every chunked billboard frame.
    LogLine(wxString::Format("mNumValidSum = %d\n", sum));
}

void ParticleDraw_cls::DrawTL(Particle_cls& particle, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left,
                              int top, int right, int height, double bandStart, double bandEnd)
{
    // Only a valid "SequenceRemap" modifier changes the strip's frame mapping and repeat.
    auto* remap = dynamic_cast<SequenceRemap_cls*>(particle.GetPCValidModifier("SequenceRemap"));
    DataSequenceDraw_cls::DrawTL(*particle.mpCParticleSequence, dc, geom, strip, left, top, right, height, bandStart,
                                 bandEnd, remap ? remap->GetPCRemapGroup() : nullptr, remap && remap->IsRepeat());
}
