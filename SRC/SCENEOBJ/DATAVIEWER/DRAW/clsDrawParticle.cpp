/*
 * Draws render-ready particle data in one of four ways: as sphere meshes, as ray-cast Phong sphere
 * impostors, as shadow-volume spheres, or as a per-particle mix of points, billboards and spheres
 * chosen by each type's material. SetVBOBuffer uploads the per-particle arrays and sorted element
 * lists to GL buffers. It re-uploads everything when the data object or its change counter
 * differs, and only the element lists when the sort counter or the pass mode changes. The sphere
 * drawers build one shader record per material slot, then walk the sort order, placing spheres and
 * sending their constant attributes only when these change. At the finest mesh level DrawSphere
 * tries impostors first and falls back to meshes when they decline.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticle.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsVBOSphere.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SIMDATA/clsParticleForRender.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// The order of these names fixes the first index of mSphereLoc: 0 is S/T, 1 is alpha and 2 is
// bits. SendSphereAttributes and the impostor attribute table rely on that order.
const char* const kSphereAttrib[DrawParticle_cls::SPHERE_ATTRIB_NUM] = {"colorCurveST", "filterAlpha", "paramBit"};
// The program for each sphere kind 0..2, the kind being the second index of mSphereLoc and the
// index of mbSphereLocDone.
const int kSphereProgram[3] = {SHADER_SPHERE_GOURAUD, SHADER_SPHERE_PHONG, SHADER_SPHERE_TOON};

// The particles of a render data that the drawers may index: its count within int, 0 without
// the arrays every drawer reads.
int DrawableCount(const ParticleForRender_cls& d)
{
    if (!d.mpXYZ || !d.mpSortIndex || !d.mpAlpha || !d.mpSize) return 0;
    // A negative count becomes 0, and a count above INT_MAX / 16 is capped there, so that int loop
    // indices and multiples such as 3 * n stay within int.
    return (int)std::clamp<long long>(d.mNumParticle, 0, INT_MAX / 16);
}

float SizeOf(const ParticleForRender_cls& d, int i)
{
    // The size modifier array is optional. With it, the drawn size is the product: size 2 with
    // modifier 0.5 gives 1.
    return d.mpSizeMod ? d.mpSize[i] * d.mpSizeMod[i] : d.mpSize[i];
}

bool IsFinite3(const float* p)
{
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// The material slot of a particle type; null for a type without a material.
MaterialParticle_cls* SlotOf(MaterialParticle_cls** slots, int type)
{
    // A type outside 0..SLOT_NUM-1 counts as having no material, so its particle is skipped
    // instead of being read past the slots.
    return type >= 0 && type < DrawParticle_cls::SLOT_NUM ? slots[type] : nullptr;
}

// The particle at draw position k when it is drawn: an index in range, not fully transparent,
// a size and position that are numbers (one that is not would spoil the placement of a whole
// run) and a type with a material.
struct Drawable {
    int p = -1;
    int type = 0;
    float size = 0.0f;
    const float* pos = nullptr;
    MaterialParticle_cls* material = nullptr;
};

bool GetDrawable(const ParticleForRender_cls& d, int n, int k, MaterialParticle_cls** slots, Drawable& out)
{
    // k is a position in sort order and p the particle it refers to. p is range-checked before
    // anything is read at p.
    const int p = d.mpSortIndex[k].mIndex;
    if (p < 0 || p >= n || d.mpAlpha[p] == 0.0f) return false;
    const float size = SizeOf(d, p);
    const float* pos = d.mpXYZ[p];
    // A zero size is rejected too, since RelativePlacement divides by the size to undo the
    // previous scale.
    if (size == 0.0f || !std::isfinite(size) || !IsFinite3(pos)) return false;
    // Without a type array, every particle is type 0.
    const int type = d.mpType ? d.mpType[p] : 0;
    MaterialParticle_cls* material = SlotOf(slots, type);
    if (!material) return false;
    out = Drawable{p, type, size, pos, material};
    return true;
}

// Constant attributes of one particle, sent only when they differ from the last ones.
struct SentAttributes {
    // -2 matches no location that glGetAttribLocation returns, including -1, so the first
    // comparison after Forget counts as a change.
    int loc = -2;
    // NaN compares unequal to every value, so after Forget the first S/T is sent whenever its
    // location exists.
    float s = NAN, t = NAN, alpha = NAN;
    int bits = -1;
    bool haveAlpha = false;

    // Called when a run starts or the program changes, so that the next particle's values are all
    // sent.
    void Forget() { *this = SentAttributes(); }
};

// Moves the model-view matrix from the last particle of a run to the next one, translation and
// scale relative to the last, so that a run needs one push and pop instead of one per sphere.
struct RelativePlacement {
    float prev[3] = {0.0f, 0.0f, 0.0f};
    float invScale = 1.0f;

    // Trace: starting at the origin with invScale 1, a sphere at (2,0,0) of size 0.5 translates by
    // 2 and scales by 0.5, and invScale becomes 2. A next sphere at (3,0,0) of size 0.5 then
    // translates by (3-2)*2 = 2 in the scaled frame and needs scale 2*0.5 = 1, which is skipped.
    void MoveTo(const float* pos, float size)
    {
        glTranslatef((pos[0] - prev[0]) * invScale, (pos[1] - prev[1]) * invScale, (pos[2] - prev[2]) * invScale);
        const float s = invScale * size;
        if (s != 1.0f) glScalef(s, s, s);
        prev[0] = pos[0];
        prev[1] = pos[1];
        prev[2] = pos[2];
        invScale = 1.0f / size;
    }
};

// T of every particle into a new array buffer: the data's array, or without one the values of
// the particles' types, made in pieces that stay in the cache.
void UploadColorCurveT(unsigned int& name, const ParticleForRender_cls& d, int n)
{
    const size_t fn = (size_t)n * sizeof(float);
    // With the data's own T array, the array is uploaded directly. With no particles and no array,
    // the buffer is replaced by an empty one.
    if (d.mpColorCurveT || n <= 0) {
        DrawParticleBase_cls::ReplaceBuffer(name, GL_ARRAY_BUFFER, d.mpColorCurveT ? fn : 0, d.mpColorCurveT,
                                            GL_STATIC_DRAW);
        return;
    }
    // The full buffer is allocated once and filled piece by piece with glBufferSubData, so the
    // temporary array holds at most 16384 floats.
    DrawParticleBase_cls::ReplaceBuffer(name, GL_ARRAY_BUFFER, fn, nullptr, GL_STATIC_DRAW);
    const int piece = 16384;
    std::vector<float> t((size_t)std::min(n, piece));
    for (int s = 0; s < n; s += piece) {
        const int e = std::min(n, s + piece);
        // Each particle takes its type's entry from the per-type T table.
        for (int i = s; i < e; i++) t[(size_t)(i - s)] = d.mColorCurveTOfType[d.GetTypeOf(i)];
        glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)((size_t)s * sizeof(float)),
                        (GLsizeiptr)((size_t)(e - s) * sizeof(float)), t.data());
    }
}

int SphereDepth(int depth)
{
    // Keeps the requested subdivision within the mesh levels, so that indexing mCVBO[depth] and
    // drawing at depth stay in range.
    return std::clamp(depth, 0, VBOSphere_cls::msNumLevel - 1);
}

}  // namespace

DrawParticle_cls& DrawParticle_cls::Of(Particle_cls& particle)
{
    // The drawer is created on first use and kept in the particle's mpCDrawParticle. Later calls
    // return the same object.
    if (!particle.mpCDrawParticle) particle.mpCDrawParticle.reset(new DrawParticle_cls());
    return static_cast<DrawParticle_cls&>(*particle.mpCDrawParticle);
}

DrawParticle_cls::~DrawParticle_cls()
{
    if (mImpostorVBO != 0) glDeleteBuffers(1, &mImpostorVBO);
}

void DrawParticle_cls::GetTwistAngles(int id, float& a, float& b)
{
    // The unsigned multiply wraps modulo 2^32, and fmod keeps the angle in [0, 360). ID 4 gives
    // 428 -> 68 and 548 -> 188 degrees. A negative ID first wraps to a large unsigned value.
    const uint32_t u = (uint32_t)id;
    a = (float)std::fmod((double)(uint32_t)(u * 107u), 360.0);
    b = (float)std::fmod((double)(uint32_t)(u * 137u), 360.0);
}

void DrawParticle_cls::AllocateElemenyArray(int n)
{
    // Reallocates, zero-filled, only when the size changes. A negative n gives an empty array.
    if ((int)mElement.size() != n) std::vector<unsigned int>((size_t)std::max(n, 0)).swap(mElement);
}

void DrawParticle_cls::AllocateParamBitArray(int n)
{
    if ((int)mParamBit.size() != n) std::vector<unsigned int>((size_t)std::max(n, 0)).swap(mParamBit);
}

// ---------------------------------------------------------------------------------------------
// Buffers

void DrawParticle_cls::SetVBOBuffer(ParticleForRender_cls& data, bool twoPass, bool ids)
{
    CheckGLError("DrawParticle::SetVBOBuffer");
    // Each counter is read once, so the comparisons and the stored values below use the same
    // snapshot.
    const int contents = data.mChangeCounter.load();
    const int order = data.mSortCounter.load();
    bool full = false, byOrder = false;
    // A different data object forces a full upload even if its counters happen to equal the last
    // ones.
    if (&data != mpUploaded) {
        mpUploaded = &data;
        full = true;
    } else if (contents != mContentsSeen) {
        full = true;
    } else if (order != mOrderSeen || twoPass != mbTwoPassSeen) {
        // The element lists follow the pass mode as well as the order.
        byOrder = true;
    }
    // The counters and pass mode are stored even when nothing is uploaded, so the next call
    // compares against this one.
    mContentsSeen = contents;
    mOrderSeen = order;
    mbTwoPassSeen = twoPass;
    const int n = DrawableCount(data);
    const size_t fn = (size_t)n * sizeof(float);
    // IDs are marked stale with every full upload. They are uploaded only when ids is set, whether
    // or not anything else changes.
    if (full) mbIDsUploaded = false;
    // The IDs are read by the billboards' twist and atlas only.
    if (ids && !mbIDsUploaded) {
        // Without 32-bit IDs every particle twists as ID 0.
        std::vector<int> zero;
        const int* id = data.mpID;
        if (!id && n > 0) {
            zero.assign((size_t)n, 0);
            id = zero.data();
        }
        ReplaceBuffer(mVBO[VBO_TWIST], GL_ARRAY_BUFFER, fn, id, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        mbIDsUploaded = true;
    }
    // Neither the contents, the order nor the pass mode changed: every buffer and element list
    // stays as it is.
    if (!full && !byOrder) return;

    // An order-only change skips the position, alpha, size and bits uploads. S is still
    // re-uploaded from its array or deleted, and T only from the data's own array, because
    // per-type T does not depend on the order.
    if (full) {
        // mCShared is refreshed from the data before the flags below decide, for each array,
        // whether it is uploaded or deleted so that the drawers use one constant.
        mCShared.Find(data, n);
        SetSharedConstants();
        ReplaceBuffer(mVBO[VBO_POSITION], GL_ARRAY_BUFFER, 3 * fn, data.mpXYZ, GL_STATIC_DRAW);
    }
    // S without its array is 0 everywhere: no buffer, so that the drawers set the constant; so
    // for every value the particles share.
    if (data.mpColorCurveS)
        ReplaceBuffer(mVBO[VBO_S], GL_ARRAY_BUFFER, fn, data.mpColorCurveS, GL_STATIC_DRAW);
    else
        DeleteBuffer(mVBO[VBO_S]);
    // T kept per type changes with the contents only, not with the order.
    if (full && mCShared.mbSameT)
        DeleteBuffer(mVBO[VBO_T]);
    else if (full || data.mpColorCurveT)
        UploadColorCurveT(mVBO[VBO_T], data, n);
    if (full) {
        if (mCShared.mbAlphaOne)
            DeleteBuffer(mVBO[VBO_ALPHA]);
        else
            ReplaceBuffer(mVBO[VBO_ALPHA], GL_ARRAY_BUFFER, fn, data.mpAlpha, GL_STATIC_DRAW);
        if (mCShared.mbSameSize) {
            DeleteBuffer(mVBO[VBO_SIZE]);
        } else if (data.mpSizeMod && n > 0) {
            // With a size modifier, the products are uploaded, so the buffer holds the drawn size.
            std::vector<float> size((size_t)n);
            for (int i = 0; i < n; i++) size[(size_t)i] = SizeOf(data, i);
            ReplaceBuffer(mVBO[VBO_SIZE], GL_ARRAY_BUFFER, fn, size.data(), GL_STATIC_DRAW);
        } else {
            ReplaceBuffer(mVBO[VBO_SIZE], GL_ARRAY_BUFFER, fn, data.mpSize, GL_STATIC_DRAW);
        }
        // A non-negative mBits is taken as one value for all particles: no per-particle array or
        // buffer is kept. Otherwise mParamBit keeps the bits for the two-pass lists below.
        if (mCShared.mBits >= 0) {
            AllocateParamBitArray(0);
            DeleteBuffer(mVBO[VBO_BITS]);
        } else {
            AllocateParamBitArray(n);
            for (int i = 0; i < n; i++) mParamBit[(size_t)i] = data.GetStateBits(i);
            ReplaceBuffer(mVBO[VBO_BITS], GL_ARRAY_BUFFER, fn, mParamBit.data(), GL_STATIC_DRAW);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Element list 1 is emptied and list 2 deleted before the lists are rebuilt for the current
    // pass mode. Only the two-pass branch recreates list 2, and only the single-pass branch writes
    // list 1's count through mNumElement[0] directly.
    ReplaceBuffer(mVBO[VBO_ELEMENT1], GL_ELEMENT_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
    if (mVBO[VBO_ELEMENT2] != 0) glDeleteBuffers(1, &mVBO[VBO_ELEMENT2]);
    mVBO[VBO_ELEMENT2] = 0;
    mNumElement[1] = 0;
    mbSequential = false;
    if (twoPass) {
        glGenBuffers(1, &mVBO[VBO_ELEMENT2]);
        if (mCShared.mBits >= 0) {
            // One pass takes every visible particle, the other none.
            const int all = mCShared.mBits & 1;
            SetVBOElementArraySelective(all, n, data.mpSortIndex, data.mpAlpha, nullptr, 0);
            SetVBOElementArraySelective(1 - all, 0, data.mpSortIndex, data.mpAlpha, nullptr, 0);
        } else {
            // The bits widened at the last full upload: the order alone does not change them.
            SetVBOElementArraySelective(0, n, data.mpSortIndex, data.mpAlpha, mParamBit.data(), 0);
            // List 1 takes the visible particles whose bit 0 is 0 and list 2 those whose bit 0 is
            // 1.
            SetVBOElementArraySelective(1, n, data.mpSortIndex, data.mpAlpha, mParamBit.data(), 1);
        }
    } else {
        // Counts first, so that the element array is sized exactly, then fills it. Both loops use
        // the same visibility test, so m ends equal to visible.
        int visible = 0;
        for (int k = 0; k < n; k++) {
            const int p = data.mpSortIndex[k].mIndex;
            if (p >= 0 && p < n && data.mpAlpha[p] != 0.0f) visible++;
        }
        AllocateElemenyArray(visible);
        int m = 0;
        bool sequential = true;
        for (int k = 0; k < n && m < visible; k++) {
            const int p = data.mpSortIndex[k].mIndex;
            if (p < 0 || p >= n || data.mpAlpha[p] == 0.0f) continue;
            // Stays true only while the list is 0, 1, 2, ... in order, as with an identity sort
            // and no hidden particles.
            sequential = sequential && p == m;
            mElement[(size_t)m++] = (unsigned int)p;
        }
        mbSequential = sequential;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mVBO[VBO_ELEMENT1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)((size_t)m * sizeof(unsigned int)),
                     m > 0 ? mElement.data() : nullptr, GL_STATIC_DRAW);
        mNumElement[0] = m;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void DrawParticle_cls::SetVBOElementArraySelective(int which, int count, const ArrayAndIndex_cls* sort,
                                                   const float* alpha, const unsigned int* bits, unsigned char pass)
{
    // Any value but 1 selects list 1, at index 0.
    which = which == 1 ? 1 : 0;
    unsigned int& buffer = mVBO[which == 0 ? VBO_ELEMENT1 : VBO_ELEMENT2];
    if (buffer == 0) glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    // Even with no input, the list's buffer exists, is bound and empty, and its count is 0.
    if (count < 1 || !sort || !alpha) {
        AllocateElemenyArray(0);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
        mNumElement[which] = 0;
        return;
    }
    int visible = 0;
    for (int k = 0; k < count; k++) {
        const int p = sort[k].mIndex;
        // The count covers visible particles of both passes, so the array can be larger than the
        // entries written. Only the first m entries are uploaded.
        if (p >= 0 && p < count && alpha[p] != 0.0f) visible++;
    }
    AllocateElemenyArray(visible);
    int m = 0;
    for (int k = 0; k < count && m < visible; k++) {
        const int p = sort[k].mIndex;
        if (p < 0 || p >= count || alpha[p] == 0.0f) continue;
        // Without bits, every particle belongs to pass 0.
        const int bit = bits ? (int)(bits[p] & 1u) : 0;
        if (bit == pass) mElement[(size_t)m++] = (unsigned int)p;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)((size_t)m * sizeof(unsigned int)),
                 m > 0 ? mElement.data() : nullptr, GL_STATIC_DRAW);
    mNumElement[which] = m;
}

// ---------------------------------------------------------------------------------------------
// Sphere records

void DrawParticle_cls::LookUpSphereLocations(int kind)
{
    // Each kind is looked up only once, and only after its program has linked. Until then the
    // stored locations are left as they were, and the next call tries again.
    if (kind < 0 || kind > 2 || mbSphereLocDone[kind]) return;
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return;
    ShaderItem_cls& item = shaders->mVCShaderItem[(size_t)kSphereProgram[kind]];
    if (!item.mbLinked) return;
    // A missing attribute stores -1, which every sender treats as "do not send".
    for (int a = 0; a < SPHERE_ATTRIB_NUM; a++) mSphereLoc[a][kind] = glGetAttribLocation(item.mProgram, kSphereAttrib[a]);
    mbSphereLocDone[kind] = true;
}

namespace {

// A new sphere record of type T with the fields all three share.
template <class T>
T* NewSphereParam(int lights, int sample, int dissolve)
{
    auto* p = new T();
    p->mLightNumber = lights;
    p->mEnsembleIndex = sample;
    p->mDissolveMode = dissolve;
    return p;
}

}  // namespace

SphereGouraudParam_cls* DrawParticle_cls::GetPCNewGouraudParam(int lights, int sample, int dissolve)
{
    auto* p = NewSphereParam<SphereGouraudParam_cls>(lights, sample, dissolve);
    // Gouraud begins its program on every call. The lookup returns at once after its first
    // success.
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginSphereGouraud(p);
    LookUpSphereLocations(0);
    return p;
}

SpherePhongParam_cls* DrawParticle_cls::GetPCNewPhongParam(int lights, int sample, int dissolve, bool flat)
{
    auto* p = NewSphereParam<SpherePhongParam_cls>(lights, sample, dissolve);
    p->mbFlat = flat;
    // Unlike Gouraud, the Phong and toon programs are begun here only while their locations are
    // still unknown.
    if (!mbSphereLocDone[1]) {
        if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginSpherePhong(p);
        LookUpSphereLocations(1);
    }
    return p;
}

SphereToonParam_cls* DrawParticle_cls::GetPCNewToonParam(int lights, int sample, int dissolve, float threshold,
                                                         float boldness, bool flat)
{
    auto* p = NewSphereParam<SphereToonParam_cls>(lights, sample, dissolve);
    p->mEdgeThreshold = threshold;
    p->mBoldness = boldness;
    p->mbFlat = flat;
    if (!mbSphereLocDone[2]) {
        if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginSphereToon(p);
        LookUpSphereLocations(2);
    }
    return p;
}

ObjectNormalParam_cls* DrawParticle_cls::GetPCNewNormalParam(bool flat)
{
    auto* p = new ObjectNormalParam_cls();
    p->mbFlat = flat;
    return p;
}

void DrawParticle_cls::BuildRecords(SlotRecords& r, int lights, int sample, int dissolve, MaterialParticle_cls** slots)
{
    bool outline = false;
    for (int i = 0; i < SLOT_NUM; i++) {
        MaterialParticle_cls* m = slots[i];
        // A null material reads as kind 0, so its slot still gets a Gouraud record. Kinds above 3
        // get no record.
        const long long kind = m ? m->mCShaderTypeSphere.GetBodyINT() : 0;
        r.kind[i] = (int)std::clamp<long long>(kind, 0, 99);
        const bool flat = m && m->mCShaderFlat.GetBodyBOOL();
        switch (r.kind[i]) {
        case 0: r.gouraud[i].reset(GetPCNewGouraudParam(lights, sample, dissolve)); break;
        case 1: r.phong[i].reset(GetPCNewPhongParam(lights, sample, dissolve, flat)); break;
        case 2: {
            // m is non-null here, because a null slot yields kind 0.
            const float bold = (float)m->mCToonBoldness.GetBodyDOUBLE();
            r.toon[i].reset(
                GetPCNewToonParam(lights, sample, dissolve, (float)m->mCToonThreshold.GetBodyDOUBLE(), bold, flat));
            // Any toon slot with a non-zero boldness turns face culling off for the whole draw.
            // Otherwise back faces are culled.
            outline = outline || bold != 0.0f;
            break;
        }
        case 3: r.normal[i].reset(GetPCNewNormalParam(flat)); break;
        default: break;
        }
    }
    // Ends whatever program the record constructors began, so no program is left active.
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
    if (outline) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

void DrawParticle_cls::BeginSphereProgram(SlotRecords& r, int slot)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return;
    // The previous program always ends first, so a kind of 4 or more draws with no program active.
    shaders->EndShader();
    switch (r.kind[slot]) {
    case 0: shaders->BeginSphereGouraud(r.gouraud[slot].get()); break;
    case 1: shaders->BeginSpherePhong(r.phong[slot].get()); break;
    case 2: shaders->BeginSphereToon(r.toon[slot].get()); break;
    case 3: shaders->BeginObjectProjectNormal(r.normal[slot].get()); break;
    default: break;  // "No Rendering": plain fixed-function colour
    }
}

// ---------------------------------------------------------------------------------------------
// Spheres

namespace {

// Sends the constants of particle p at the kind's locations; all when force is set.
void SendSphereAttributes(const int (*loc)[DrawParticle_cls::SPHERE_KIND_NUM], int kind, const ParticleForRender_cls& d,
                          int p, SentAttributes& sent, bool force)
{
    if (kind < 0 || kind >= DrawParticle_cls::SPHERE_KIND_NUM) return;
    const int locST = loc[0][kind], locAlpha = loc[1][kind], locBits = loc[2][kind];
    const float s = d.GetColorCurveS(p);
    const float t = d.GetColorCurveT(p);
    const float alpha = d.mpAlpha[p];
    const int bits = d.GetStateBits(p);
    // S and T go as one vec2. A change of location forces a resend, because the remembered values
    // were sent to another attribute.
    if (locST >= 0 && (force || locST != sent.loc || s != sent.s || t != sent.t)) {
        glVertexAttrib2f((GLuint)locST, s, t);
        sent.s = s;
        sent.t = t;
    }
    // The location is remembered even when it is -1, so returning to a valid location later counts
    // as a change.
    sent.loc = locST;
    // A NaN alpha never equals the last one: it is sent every time.
    if (locAlpha >= 0 && (force || !sent.haveAlpha || alpha != sent.alpha)) {
        glVertexAttrib1f((GLuint)locAlpha, alpha);
        sent.alpha = alpha;
        sent.haveAlpha = true;
    }
    if (locBits >= 0 && (force || bits != sent.bits)) {
        // An integer attribute, so the bits reach the shader without float conversion.
        glVertexAttribI1i((GLuint)locBits, bits);
        sent.bits = bits;
    }
}

}  // namespace

void DrawParticle_cls::DrawSphere(ParticleForRender_cls& data, int lights, int sample, int dissolve, int depth,
                                  bool single, bool twist, MaterialParticle_cls** slots)
{
    (void)single;
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // In shadow-volume state 1, only volumes are drawn, and only for data that casts shadows.
    if (volumes && volumes->mSVState == 1) {
        if (data.mbCastShadow) DrawSphereSV(data, depth, sample, slots, twist);
        return;
    }
    VBOSphere_cls* sphere = ClassProvider_cls::GetPCVBOSphere();
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!sphere || !shaders) return;
    depth = SphereDepth(depth);
    BindParticleTexture(data);
    BindColorCurveTexture(data);
    SlotRecords records;
    BuildRecords(records, lights, sample, dissolve, slots);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    // The colour is premultiplied-alpha blended.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Ray-cast spheres look like the finest mesh only: a coarser division the user chose keeps
    // its facets.
    if (depth == VBOSphere_cls::msNumLevel - 1 && DrawSphereImpostors(data, records, slots)) {
        shaders->EndShader();
        CheckGLError("DrawParticle::DrawSphere");
        return;
    }
    // Reached with a coarser mesh level or when DrawSphereImpostors declined. The records built
    // above then drive the mesh path.
    sphere->mCVBO[depth].PrepareClientState(true, 3, false, 0, false);

    const int n = DrawableCount(data);
    int lastType = -1;
    SentAttributes sent;
    // Each run of RUN_LENGTH sort positions shares one push and pop. The pop returns to the base
    // matrix, so the next run's relative moves start from the origin again.
    for (int start = 0; start < n; start += RUN_LENGTH) {
        const int end = std::min(n, start + RUN_LENGTH);
        glPushMatrix();
        RelativePlacement place;
        sent.Forget();
        for (int k = start; k < end; k++) {
            Drawable one;
            if (!GetDrawable(data, n, k, slots, one)) continue;
            const int p = one.p;
            const int type = one.type;
            const int kind = records.kind[type];
            // The sort order can interleave types. Each change of type begins that slot's program
            // and forgets the sent values.
            if (type != lastType) {
                BeginSphereProgram(records, type);
                lastType = type;
                sent.Forget();
            }
            place.MoveTo(one.pos, one.size);
            SendSphereAttributes(mSphereLoc, kind, data, p, sent, false);
            // The rotations are undone in reverse order after the draw, so the next relative move
            // works in an untwisted frame that carries only the size scale.
            if (twist) {
                float a, b;
                GetTwistAngles(data.mpID ? data.mpID[p] : 0, a, b);
                glRotatef(b, 0.0f, 0.0f, 1.0f);
                glRotatef(a, 1.0f, 0.0f, 0.0f);
                sphere->DrawFast(depth);
                glRotatef(-a, 1.0f, 0.0f, 0.0f);
                glRotatef(-b, 0.0f, 0.0f, 1.0f);
            } else {
                sphere->DrawFast(depth);
            }
        }
        glPopMatrix();
    }
    shaders->EndShader();
    VBOBaseObject_cls::FinishClientState();
    CheckGLError("DrawParticle::DrawSphere");
}

// ---------------------------------------------------------------------------------------------
// Sphere impostors

namespace {

// One particle of the instance buffer: centre and radius, colour-curve S and T, alpha, bits.
struct ImpostorRecord {
    // The attribute pointers in DrawSphereImpostors find these fields through offsetof, so the
    // fields and their order must match those pointers.
    float place[4];
    float st[2];
    float alpha;
    int bits;
};

// A state bit that makes the data unfit for impostors: UploadImpostors declines if any drawable
// particle has it.
const int kImpostorImageBit = 16;

// A view the ray cast shows as the mesh would: no user clip plane (the mesh is cut at its
// vertices), and a model-view matrix that scales evenly (else the mesh is an ellipsoid).
bool ImpostorViewFits()
{
    GLint planes = 0;
    // Only the first eight clip planes, or fewer if the implementation has fewer, are checked.
    glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
    for (int i = 0; i < std::min(planes, 8); i++)
        if (glIsEnabled((GLenum)(GL_CLIP_PLANE0 + i))) return false;
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The bottom row must be (0, 0, 0, 1), so the model-view has no projective part.
    if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) return false;
    float len[3];
    // The length of each of the first three columns is that axis's scale. All three must agree
    // within a relative 1e-4, and the first must be positive and finite.
    for (int c = 0; c < 3; c++)
        len[c] = std::sqrt(m[4 * c] * m[4 * c] + m[4 * c + 1] * m[4 * c + 1] + m[4 * c + 2] * m[4 * c + 2]);
    const float a = len[0];
    if (!(a > 0.0f) || !std::isfinite(a)) return false;
    return std::fabs(len[1] - a) <= 1e-4f * a && std::fabs(len[2] - a) <= 1e-4f * a;
}

// Whether some sphere may be more than a point can show: wider than the largest point (the
// bound is generous, the program decides each sphere exactly), reaching behind the eye, or with
// its nearest point outside the view (such a point is dropped whole).
bool ImpostorNeedsSquares(const ParticleForRender_cls& d, float maxSize, const GLint* viewport, float largestPoint)
{
    float mv[16], pr[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    // The scale comes from the first column alone. When reached from DrawSphereImpostors,
    // ImpostorViewFits has already checked that the columns agree.
    const float scale = std::sqrt(mv[0] * mv[0] + mv[1] * mv[1] + mv[2] * mv[2]);
    // Pixels per unit, at distance 1 under perspective, taking the larger of the two axes.
    const float focal =
        std::max(std::fabs(pr[0]) * 0.5f * (float)viewport[2], std::fabs(pr[5]) * 0.5f * (float)viewport[3]);
    // A largest point size of 64 gives (64 - 2) / 6 = 10.33 pixels of radius.
    const float widest = (largestPoint - 2.0f) / 6.0f;  // half a point, with a margin of 3
    // A zero w term from eye z means no perspective divide.
    const bool ortho = pr[11] == 0.0f;
    // Under ortho, a sphere's screen radius does not depend on its distance, so the largest size
    // decides for all spheres at once.
    if (ortho && maxSize * scale * focal > widest) return true;
    const int n = DrawableCount(d);
    for (int i = 0; i < n; i++) {
        const float* p = d.mpXYZ[i];
        float x = mv[0] * p[0] + mv[4] * p[1] + mv[8] * p[2] + mv[12];
        float y = mv[1] * p[0] + mv[5] * p[1] + mv[9] * p[2] + mv[13];
        float z = mv[2] * p[0] + mv[6] * p[1] + mv[10] * p[2] + mv[14];
        // The world radius is scaled into eye units. A negative size counts by its magnitude.
        const float r = std::fabs(SizeOf(d, i)) * scale;
        const float dd = x * x + y * y + z * z;
        if (ortho) {
            z += r;
        } else {
            if (dd <= r * r * 1.0002f) continue;  // the eye inside: nothing shows
            // The sphere touches or crosses the eye plane.
            if (-z - r <= 0.0f) return true;
            // The radius at distance -z is widened by 1 + (x^2 + y^2) / z^2 off-axis, and compared
            // at the nearest depth -z - r: crossing amounts to r * focal * factor / (-z - r) >
            // widest.
            if (r * focal * (1.0f + (x * x + y * y) / (z * z)) > widest * (-z - r)) return true;
            // Moves the centre toward the eye by r to the sphere's nearest point. Under ortho the
            // nearest point is z + r instead, as above.
            const float k = 1.0f - r / std::sqrt(dd);
            x *= k;
            y *= k;
            z *= k;
        }
        const float cx = pr[0] * x + pr[4] * y + pr[8] * z + pr[12];
        const float cy = pr[1] * x + pr[5] * y + pr[9] * z + pr[13];
        const float cz = pr[2] * x + pr[6] * y + pr[10] * z + pr[14];
        const float cw = pr[3] * x + pr[7] * y + pr[11] * z + pr[15];
        // A nearest point outside the clip cube would drop the point sprite whole, so squares are
        // needed.
        if (!(std::fabs(cx) <= cw && std::fabs(cy) <= cw && std::fabs(cz) <= cw)) return true;
    }
    return false;
}

}  // namespace

bool DrawParticle_cls::UploadImpostors(ParticleForRender_cls& data, MaterialParticle_cls** slots, int slotMask)
{
    const int contents = data.mChangeCounter.load();
    const int order = data.mSortCounter.load();
    // The same data, counters and slot mask reuse the last buffer and the last answer.
    if (&data == mpImpostorOf && contents == mImpostorContents && order == mImpostorOrder &&
        slotMask == mImpostorSlots)
        return mbImpostorFit;
    // The keys are stored before the scan, so a decline caused by the image bit is cached as false
    // until something changes.
    mpImpostorOf = &data;
    mImpostorContents = contents;
    mImpostorOrder = order;
    mImpostorSlots = slotMask;
    mbImpostorFit = false;
    mImpostorCount = 0;
    mImpostorMaxSize = 0.0f;
    mbImpostorOpaque = true;

    const int n = DrawableCount(data);
    std::vector<ImpostorRecord> records;
    // The 4 extra slots leave room for the padding below without reallocating.
    records.reserve((size_t)n + 4);
    for (int k = 0; k < n; k++) {
        Drawable one;
        if (!GetDrawable(data, n, k, slots, one)) continue;
        const int p = one.p;
        const int bits = data.GetStateBits(p);
        // One particle with the image bit declines the whole data.
        if (bits & kImpostorImageBit) return false;
        const ImpostorRecord r{{one.pos[0], one.pos[1], one.pos[2], one.size},
                               {data.GetColorCurveS(p), data.GetColorCurveT(p)},
                               data.mpAlpha[p],
                               bits};
        records.push_back(r);
        mImpostorMaxSize = std::max(mImpostorMaxSize, std::fabs(one.size));
        const float a = r.alpha;
        // The data stays opaque only while no particle has bit 0 or 1 set and each alpha is
        // exactly 1 or NaN (a != a).
        mbImpostorOpaque = mbImpostorOpaque && (bits & 3) == 0 && (a == 1.0f || a != a);
    }
    // mImpostorCount keeps the real count, which the draws use, and not the padded size.
    mImpostorCount = (int)records.size();
    // The square's four vertices read the first records as their (unused) positions.
    records.resize(std::max<size_t>(records.size(), 4));
    ReplaceBuffer(mImpostorVBO, GL_ARRAY_BUFFER, records.size() * sizeof(ImpostorRecord), records.data(),
                  GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mbImpostorFit = true;
    return true;
}

bool DrawParticle_cls::DrawSphereImpostors(ParticleForRender_cls& data, SlotRecords& records,
                                           MaterialParticle_cls** slots)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return false;
    int mask = 0;
    SpherePhongParam_cls* record = nullptr;
    // Every present slot must be a non-flat Phong record, and a single other slot declines the
    // whole draw. mask records the present slots for the upload cache.
    for (int i = 0; i < SLOT_NUM; i++) {
        if (!slots[i]) continue;
        if (records.kind[i] != 1 || !records.phong[i] || records.phong[i]->mbFlat) return false;
        mask |= 1 << i;
        if (!record) record = records.phong[i].get();
    }
    // With no material in any slot, the draw declines too.
    if (!record || !ImpostorViewFits()) return false;
    ShaderItem_cls& item = shaders->mVCShaderItem[(size_t)SHADER_SPHERE_PHONG];
    if (!item.mbLinked) return false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] < 1 || viewport[3] < 1) return false;
    const GLint place = glGetAttribLocation(item.mProgram, "spherePlace");
    if (place < 0 || !UploadImpostors(data, slots, mask)) return false;
    // Nothing to draw still counts as drawn, so the mesh path is skipped.
    if (mImpostorCount == 0) return true;
    float points[2] = {1.0f, 1.0f};
    // points[1], the largest point size, goes to the program and to ImpostorNeedsSquares.
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, points);

    // Blending is turned off only when both the particles and the data's table are opaque.
    const bool opaque = mbImpostorOpaque && ParticleShared_cls::IsTableOpaque(data);
    shaders->EndShader();
    const GLuint program = shaders->BeginSpherePhongImpostor(record);
    // A zero program declines after the Phong program has been ended, and the mesh path then
    // begins its own programs per slot.
    if (program == 0) return false;
    glUniform3f(glGetUniformLocation(program, "sphereViewport"), 0.5f * (float)viewport[2], 0.5f * (float)viewport[3],
                points[1]);
    glUniform2f(glGetUniformLocation(program, "sphereViewportOrigin"), (float)viewport[0], (float)viewport[1]);
    glUniform2f(glGetUniformLocation(program, "sphereViewportScale"), 2.0f / (float)viewport[2],
                2.0f / (float)viewport[3]);
    const GLint mode = glGetUniformLocation(program, "sphereImpostor");
    glUniform1i(mode, 1);
    // These states are restored as they were found after the draws.
    const GLboolean culled = glIsEnabled(GL_CULL_FACE);
    const GLboolean smooth = glIsEnabled(GL_POINT_SMOOTH);
    const GLboolean sized = glIsEnabled(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_CULL_FACE);  // the squares face the eye whatever the winding rule
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glBindBuffer(GL_ARRAY_BUFFER, mImpostorVBO);
    const GLsizei stride = (GLsizei)sizeof(ImpostorRecord);
    glEnableClientState(GL_VERTEX_ARRAY);  // unread: the program takes spherePlace
    glVertexPointer(3, GL_FLOAT, stride, nullptr);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    struct Array {
        GLint loc;
        int size;
        size_t offset;
    } arrays[4] = {{place, 4, offsetof(ImpostorRecord, place)},
                   {mSphereLoc[0][1], 2, offsetof(ImpostorRecord, st)},
                   {mSphereLoc[1][1], 1, offsetof(ImpostorRecord, alpha)},
                   {mSphereLoc[2][1], 1, offsetof(ImpostorRecord, bits)}};
    // Divisor 1 steps every attribute once per instance for the squares. Divisor 0 restores
    // per-vertex stepping for the point draw and for later draws.
    auto divisor = [&](GLuint d) {
        for (const Array& a : arrays)
            if (a.loc >= 0) glVertexAttribDivisor((GLuint)a.loc, d);
    };
    for (const Array& a : arrays) {
        if (a.loc < 0) continue;
        const void* at = (const void*)a.offset;
        // The bits go through the integer pointer, and the other fields as floats.
        if (a.offset == offsetof(ImpostorRecord, bits))
            glVertexAttribIPointer((GLuint)a.loc, a.size, GL_INT, stride, at);
        else
            glVertexAttribPointer((GLuint)a.loc, a.size, GL_FLOAT, GL_FALSE, stride, at);
        glEnableVertexAttribArray((GLuint)a.loc);
    }
    // Opaque fragments cover what lies behind whether blended or not.
    if (opaque) glDisable(GL_BLEND);
    // Points for all the spheres they can show: one vertex each, as cheap as drawing goes.
    glDrawArrays(GL_POINTS, 0, mImpostorCount);
    // Squares for the rest, when there may be any (an instance costs the software renderer a
    // pass of its own, so this draw is skipped when no sphere needs it).
    if (ImpostorNeedsSquares(data, mImpostorMaxSize, viewport, points[1])) {
        divisor(1);
        // Mode 1 draws points, 2 draws squares and 0 turns the impostor path off.
        glUniform1i(mode, 2);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, mImpostorCount);
        divisor(0);
    }
    if (opaque) glEnable(GL_BLEND);
    for (const Array& a : arrays)
        if (a.loc >= 0) glDisableVertexAttribArray((GLuint)a.loc);
    // The mesh and the mixed drawer share the program: back to constants and meshes.
    glVertexAttrib4f((GLuint)place, 0.0f, 0.0f, 0.0f, 1.0f);
    // Resetting the mode matters because the program is shared with the mesh and mixed drawers.
    glUniform1i(mode, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (culled) glEnable(GL_CULL_FACE);
    if (smooth) glEnable(GL_POINT_SMOOTH);
    if (!sized) glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    return true;
}

void DrawParticle_cls::DrawSphereSV(ParticleForRender_cls& data, int depth, int sample, MaterialParticle_cls** slots,
                                    bool twist)
{
    // Checked again here, because this method can also be called directly.
    if (!data.mbCastShadow) return;
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    VBOSphere_cls* sphere = ClassProvider_cls::GetPCVBOSphere();
    if (!volumes || !sphere) return;
    depth = SphereDepth(depth);
    volumes->BeginShader();
    const bool transparent = volumes->mCUseTransparentShadow.GetBodyBOOL();
    const bool clipCheck = volumes->mCShadowVolumeClipCheck.GetBodyBOOL();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    // With the clip check, the volume is first drawn without the depth test, with the culling
    // sides swapped. The depth-tested pass with the normal sides follows in both cases.
    auto drawVolume = [&]() {
        if (clipCheck) {
            glDisable(GL_DEPTH_TEST);
            volumes->SettingFront();
            volumes->SetCullingSide(2);
            sphere->Draw(1, 0, depth);
            volumes->SettingBack();
            volumes->SetCullingSide(1);
            sphere->Draw(1, 0, depth);
        }
        glEnable(GL_DEPTH_TEST);
        volumes->SettingFront();
        volumes->SetCullingSide(1);
        sphere->Draw(1, 0, depth);
        volumes->SettingBack();
        volumes->SetCullingSide(2);
        sphere->Draw(1, 0, depth);
    };

    const int n = DrawableCount(data);
    for (int start = 0; start < n; start += RUN_LENGTH) {
        const int end = std::min(n, start + RUN_LENGTH);
        glPushMatrix();
        RelativePlacement place;
        for (int k = start; k < end; k++) {
            // A positive mShadowClip drops particles whose negated sort key exceeds it. Zero or
            // less turns the test off.
            if (mShadowClip > 0.0f && -data.mpSortIndex[k].mfKey > mShadowClip) continue;
            Drawable one;
            if (!GetDrawable(data, n, k, slots, one)) continue;
            const int p = one.p;
            // With transparent shadows, IsSkip decides from the material's alpha at the current
            // time and the sample index.
            if (transparent && volumes->IsSkip(one.material->GetAlpha(nt), sample, nullptr, p)) continue;
            place.MoveTo(one.pos, one.size);
            float a = 0.0f, b = 0.0f;
            if (twist) {
                GetTwistAngles(data.mpID ? data.mpID[p] : 0, a, b);
                glRotatef(b, 0.0f, 0.0f, 1.0f);
                glRotatef(a, 1.0f, 0.0f, 0.0f);
            }
            // The volume is drawn in the particle's placed and possibly twisted frame. The
            // rotations are then undone so the relative placement stays valid.
            drawVolume();
            if (twist) {
                glRotatef(-a, 1.0f, 0.0f, 0.0f);
                glRotatef(-b, 0.0f, 0.0f, 1.0f);
            }
        }
        glPopMatrix();
    }
    volumes->EndShader();
    VBOBaseObject_cls::FinishClientState();
}

// ---------------------------------------------------------------------------------------------
// Mixed materials

void DrawParticle_cls::DrawSereal(ParticleForRender_cls& data, int lights, int sample, int dissolve, int depth,
                                  bool twist, MaterialParticle_cls** slots, float* base, float* baseInverse,
                                  float* modelView, float* modelViewInverse, bool ortho)
{
    (void)modelView;
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // Draws nothing in shadow-volume state 1.
    if (volumes && volumes->mSVState == 1) return;
    VBOSphere_cls* sphere = ClassProvider_cls::GetPCVBOSphere();
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!sphere || !shaders) return;
    depth = SphereDepth(depth);
    BindParticleTexture(data);
    BindColorCurveTexture(data);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);

    BillboardMatrices_cls matrices(base, baseInverse, modelViewInverse);

    SlotRecords records;
    BuildRecords(records, lights, sample, dissolve, slots);
    FixedPointState();

    PointBasicParam_cls pointParam;
    FillPointParam(pointParam, data, lights, sample, dissolve);
    PointBillboardParam_cls boardParam;
    matrices.Fill(boardParam, lights, sample, dissolve, twist ? 1 : 0, ortho);
    boardParam.mAtlasSizeX = mAtlas[0];
    boardParam.mAtlasSizeY = mAtlas[1];

    const int n = DrawableCount(data);
    int lastType = -1, lastBase = -1;
    SentAttributes sent;
    auto pointLike = [&](int base) {
        // Points and billboards read their values from constant attributes and their position
        // from a client vertex pointer.
        if (lastBase == 2) VBOBaseObject_cls::FinishClientState();
        if (base == 0) {
            ShaderItem_cls* item = shaders->BeginPointBasic(&pointParam);
            // The locations are looked up once, after the program has been begun for the first
            // time.
            if (!mbPointLocDone && item) SetPointAttribLocation(*item);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            glEnableClientState(GL_VERTEX_ARRAY);
            // The attribute arrays are disabled so that the glVertexAttrib values set per particle
            // act as constants.
            for (int loc : mPointLoc)
                if (loc >= 0) glDisableVertexAttribArray((GLuint)loc);
        } else {
            shaders->BeginPointBillboard(&boardParam);
            if (!mbBillboardLocDone[0]) SetBillboardAttribLocation(shaders->mVCShaderItem[SHADER_POINT_BILLBOARD], 0);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            glEnableClientState(GL_VERTEX_ARRAY);
            for (int loc : mBillboardLoc[0])
                if (loc >= 0) glDisableVertexAttribArray((GLuint)loc);
        }
    };
    for (int k = 0; k < n; k++) {
        Drawable one;
        if (!GetDrawable(data, n, k, slots, one)) continue;
        const int p = one.p;
        const int type = one.type;
        const float size = one.size;
        const float* pos = one.pos;
        const int baseType = (int)one.material->mCBaseType.GetBodyINT();
        const float s = data.GetColorCurveS(p);
        const float t = data.GetColorCurveT(p);
        const int bits = data.GetStateBits(p);
        if (baseType == 0 || baseType == 1) {
            if (type != lastType) pointLike(baseType);
            // Billboard locations are read from index 1, so both kinds use the order size, S, T,
            // alpha, bits. Billboard index 0 is the position and 6 the ID.
            const int* loc = baseType == 0 ? mPointLoc : mBillboardLoc[0] + 1;
            if (loc[0] >= 0) glVertexAttrib1f((GLuint)loc[0], size);
            if (loc[1] >= 0) glVertexAttrib1f((GLuint)loc[1], s);
            if (loc[2] >= 0) glVertexAttrib1f((GLuint)loc[2], t);
            if (loc[3] >= 0) glVertexAttrib1f((GLuint)loc[3], data.mpAlpha[p]);
            if (loc[4] >= 0) glVertexAttribI1i((GLuint)loc[4], bits);
            if (baseType == 1) {
                // The billboard program reads its position from "vertex".
                if (mBillboardLoc[0][0] > 0) glVertexAttrib3fv((GLuint)mBillboardLoc[0][0], pos);
                if (mBillboardLoc[0][6] >= 0) glVertexAttribI1i((GLuint)mBillboardLoc[0][6], data.mpID ? data.mpID[p] : 0);
            }
            // A client pointer to this particle's xyz: one point per draw call.
            glVertexPointer(3, GL_FLOAT, 0, pos);
            glDrawArrays(GL_POINTS, 0, 1);
        } else if (baseType == 2) {
            const int kind = records.kind[type];
            glPushMatrix();
            // The type determines the material and so its base type, so the program and mesh
            // client state change only with the type.
            if (type != lastType) {
                BeginSphereProgram(records, type);
                sphere->mCVBO[depth].PrepareClientState(true, 3, false, 0, false);
            }
            // Each sphere is placed absolutely and the pop undoes it, unlike the relative runs in
            // DrawSphere.
            glTranslatef(pos[0], pos[1], pos[2]);
            glScalef(size, size, size);
            // With force set, every sphere sends all its attributes, whatever sent holds.
            SendSphereAttributes(mSphereLoc, kind, data, p, sent, true);
            if (twist) {
                float a, b;
                GetTwistAngles(data.mpID ? data.mpID[p] : 0, a, b);
                glRotatef(b, 0.0f, 0.0f, 1.0f);
                glRotatef(a, 1.0f, 0.0f, 0.0f);
            }
            sphere->DrawFast(depth);
            glPopMatrix();
        } else {
            // Other base types draw nothing and leave lastType and lastBase unchanged.
            continue;
        }
        // These are recorded only after a draw, so the next particle compares against the last
        // type actually drawn.
        lastType = type;
        lastBase = baseType;
    }
    shaders->EndShader();
    VBOBaseObject_cls::FinishClientState();
}
