/*
 * Draws a particle object's points and billboards from the vertex buffers the drawer has filled,
 * and holds the buffer and location bookkeeping its subclasses share. ParticleShared_cls::Find
 * reports which per-particle values are the same for every particle, so SetSharedConstants can
 * send them as constant attributes instead of arrays. DrawPoints and DrawBillboards both start
 * with BeginPointLike, which binds the textures, then look up attribute locations once per
 * program, bind each attribute to its buffer or constant, and hand the element buffers to
 * DrawElementPasses. MayBeSeeThrough caches, per render data and its change counters, whether a
 * second blended pass over the first element list is needed.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticleBase.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CORE/clsClassProvider.h"
#include "CORE/clsHalfFloat.h"
#include "CORE/clsTensorMath.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsGLTexture.h"
#include "MYGL/clsTextureProvider.h"
#include "SIMDATA/clsParticleForRender.h"

namespace {

// Names in the order of kPointBuffer and kPointLocation; entry 4, paramBit, is the one bound as an
// integer attribute.
const char* const kPointAttrib[DrawParticleBase_cls::POINT_ATTRIB_NUM] = {"pointSize", "colorCurveS", "colorCurveT",
                                                                         "filterAlpha", "paramBit"};
// Looked up by name with glGetAttribLocation, unlike the point names; entries 5 and 6 (paramBit,
// twistID) are the integer ones, and entry 0 has three components.
const char* const kBillboardAttrib[DrawParticleBase_cls::BILLBOARD_ATTRIB_NUM] = {
    "vertex", "pointSize", "colorCurveS", "colorCurveT", "filterAlpha", "paramBit", "twistID"};

// The buffer of each point attribute and whether it holds integers.
const int kPointBuffer[DrawParticleBase_cls::POINT_ATTRIB_NUM] = {
    DrawParticleBase_cls::VBO_SIZE, DrawParticleBase_cls::VBO_S, DrawParticleBase_cls::VBO_T,
    DrawParticleBase_cls::VBO_ALPHA, DrawParticleBase_cls::VBO_BITS};
const int kBillboardBuffer[DrawParticleBase_cls::BILLBOARD_ATTRIB_NUM] = {
    DrawParticleBase_cls::VBO_POSITION, DrawParticleBase_cls::VBO_SIZE, DrawParticleBase_cls::VBO_S,
    DrawParticleBase_cls::VBO_T,        DrawParticleBase_cls::VBO_ALPHA, DrawParticleBase_cls::VBO_BITS,
    DrawParticleBase_cls::VBO_TWIST};

// The point program's attribute locations, fixed by its vertex text: a lean program that does
// not read one still has it at the same place.
const int kPointLocation[DrawParticleBase_cls::POINT_ATTRIB_NUM] = {1, 2, 3, 4, 5};

// Without a buffer the attribute is the constant (an integer one its value as an int).
void EnableArray(int loc, unsigned int buffer, int components, bool integer, float constant)
{
    // A negative location means the program has no such attribute, so nothing is bound.
    if (loc < 0) return;
    // An array without a buffer would be read from client memory at address 0.
    if (buffer == 0) {
        // The array is switched off first, or GL would keep reading the last pointer instead of
        // the constant.
        glDisableVertexAttribArray((GLuint)loc);
        if (integer)
            glVertexAttribI1i((GLuint)loc, (int)constant);
        else if (components == 1)
            glVertexAttrib4f((GLuint)loc, constant, 0.0f, 0.0f, 1.0f);
        else
            glVertexAttrib4f((GLuint)loc, 0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    // The pointer calls take the buffer bound here, with nullptr as the offset 0 into it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray((GLuint)loc);
    if (integer)
        glVertexAttribIPointer((GLuint)loc, components, GL_INT, 0, nullptr);
    else
        glVertexAttribPointer((GLuint)loc, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

// Undoes EnableArray for each location it may have enabled; negative ones are skipped as there.
void DisableArrays(const int* locs, int n)
{
    for (int i = 0; i < n; i++)
        if (locs[i] >= 0) glDisableVertexAttribArray((GLuint)locs[i]);
}

// Indices 0, 5, 10 and 15 are the diagonal of a column-major 4x4 matrix, so this writes the
// identity.
void LoadIdentity(float* m)
{
    for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// The element buffers drawn in turn: the second pass does not write depth. When particles may
// be see-through, the first buffer is drawn twice: its opaque fragments with depth writes, then
// the see-through fragments of alpha-blended particles without, so that a see-through particle
// drawn before one behind it does not cut it away.
// sequential: the first list is 0, 1, 2, ... and drawn without its buffer.
void DrawElementPasses(const unsigned int* vbo, const int* count, GLCheckError_cls& check, bool seeThrough,
                       bool sequential)
{
    auto drawFirst = [&]() {
        if (sequential)
            glDrawArrays(GL_POINTS, 0, count[0]);
        else
            glDrawElements(GL_POINTS, count[0], GL_UNSIGNED_INT, nullptr);
    };
    // The pass uniform is only found when a program is current and the particles may be
    // see-through; -1 turns the extra pass off.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint passLoc = seeThrough && program != 0 ? glGetUniformLocation((GLuint)program, "alphaPass") : -1;
    if (count[0] > 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo[DrawParticleBase_cls::VBO_ELEMENT1]);
        // alphaPass 1 draws the first list, then 2 draws it again without depth writes, and 0
        // resets it for later draws that share the program.
        if (passLoc >= 0) glUniform1i(passLoc, 1);
        drawFirst();
        check.CheckGLError("Tag");
        if (passLoc >= 0) {
            GLboolean depthWrite = GL_TRUE;
            // The depth mask in force before is read back so the caller's setting returns after
            // the blended pass.
            glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
            glDepthMask(GL_FALSE);
            glUniform1i(passLoc, 2);
            drawFirst();
            glUniform1i(passLoc, 0);
            glDepthMask(depthWrite);
        }
    }
    // The second list is drawn without depth writes, after every first-pass fragment has written
    // its depth.
    if (vbo[DrawParticleBase_cls::VBO_ELEMENT2] != 0 && count[1] > 0) {
        glDepthMask(GL_FALSE);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo[DrawParticleBase_cls::VBO_ELEMENT2]);
        glDrawElements(GL_POINTS, count[1], GL_UNSIGNED_INT, nullptr);
    }
}

}  // namespace

DrawParticleBase_cls::~DrawParticleBase_cls()
{
    ClearVBOBase();
}

// Zero names are skipped, and each deleted name is zeroed so a second call, as from the
// destructor, deletes nothing twice.
void DrawParticleBase_cls::ClearVBOBase()
{
    for (unsigned int& name : mVBO) {
        if (name == 0) continue;
        glDeleteBuffers(1, &name);
        name = 0;
    }
}

void DrawParticleBase_cls::DeleteBuffer(unsigned int& name)
{
    if (name != 0) glDeleteBuffers(1, &name);
    name = 0;
}

// A new name is generated on every call rather than refilling the old one; zero bytes pass
// nullptr, leaving an empty store.
void DrawParticleBase_cls::ReplaceBuffer(unsigned int& name, unsigned int target, size_t bytes, const void* data,
                                         unsigned int usage)
{
    DeleteBuffer(name);
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, (GLsizeiptr)bytes, bytes > 0 ? data : nullptr, usage);
}

// Both "None" and an empty path mean no texture: the unit is left with texture 0 bound.
void DrawParticleBase_cls::BindParticleTextureMain(const wxString& path, int unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    if (path == "None" || path.empty()) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    TextureProvider_cls* textures = ClassProvider_cls::GetPCTextureProvider();
    if (!textures) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    textures->BindTexture(path);
    // The clamp applies to whichever texture the provider bound on this unit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void DrawParticleBase_cls::BindParticleTexture(ParticleForRender_cls& data)
{
    // The particle images take units 1 to 3; unit 0 is kept for the colour-curve table bound next.
    for (int k = 0; k < 3; k++) BindParticleTextureMain(data.mStrTexturePath[k], k + 1);
}

void DrawParticleBase_cls::BindColorCurveTexture(ParticleForRender_cls& data)
{
    glActiveTexture(GL_TEXTURE0);
    if (data.mpCColorCurveTexture)
        data.mpCColorCurveTexture->BindTexture();
    else
        glBindTexture(GL_TEXTURE_2D, 0);
}

void DrawParticleBase_cls::SetPointAttribLocation(ShaderItem_cls& item)
{
    // The locations are taken from the fixed table, not queried; an unlinked program gets -1
    // everywhere and leaves the flag false, so the next draw tries again.
    for (int i = 0; i < POINT_ATTRIB_NUM; i++) mPointLoc[i] = item.mbLinked ? kPointLocation[i] : -1;
    mbPointLocDone = item.mbLinked;
}

// Starts from a default record and sets only the fields proven shared over the n particles; with n
// of 0 the first-value checks compare against 0.
void ParticleShared_cls::Find(const ParticleForRender_cls& d, long long n)
{
    *this = ParticleShared_cls();
    // type stays 0 when there is no type array, so the per-type tables are read at type 0.
    int type = 0;
    bool sameType = true;
    if (d.mpType && n > 0) {
        type = d.mpType[0];
        for (long long i = 1; i < n && sameType; i++) sameType = d.mpType[i] == type;
    }
    // Per-particle bits take priority: one value across all of them becomes mBits, otherwise mBits
    // keeps its default.
    if (d.mpStateBits) {
        const unsigned char first = n > 0 ? d.mpStateBits[0] : 0;
        bool same = true;
        for (long long i = 1; i < n && same; i++) same = d.mpStateBits[i] == first;
        if (same) mBits = first;
    } else if (sameType) {
        mBits = d.mStateBitsOfType[type];
    } else {
        // Types whose materials are of one kind share their bits: the particles need no array
        // of them (uploaded per particle, it also cost the lean programs).
        bool present[ParticleForRender_cls::TYPE_NUM] = {};
        // Reached only with a type array and at least two differing types, so the scan over mpType
        // is bounded by n.
        for (long long i = 0; i < n; i++) present[d.mpType[i]] = true;
        const unsigned char first = d.mStateBitsOfType[type];
        bool same = true;
        for (int t = 0; t < ParticleForRender_cls::TYPE_NUM && same; t++)
            same = !present[t] || d.mStateBitsOfType[t] == first;
        if (same) mBits = first;
    }
    // A shared T needs both no per-particle T array and one type, whose table entry is then the
    // value.
    if (!d.mpColorCurveT && sameType) {
        mbSameT = true;
        mT = d.mColorCurveTOfType[type];
    }
    if (d.mpSize) {
        // The shared size is size times its modifier when a modifier array exists; every particle
        // must match it exactly, for example sizes 2 and 1 with modifiers 1 and 2 both give 2.
        const float first = n > 0 ? (d.mpSizeMod ? d.mpSize[0] * d.mpSizeMod[0] : d.mpSize[0]) : 0.0f;
        bool same = true;
        if (d.mpSizeMod) {
            for (long long i = 0; i < n && same; i++) same = d.mpSize[i] * d.mpSizeMod[i] == first;
        } else {
            for (long long i = 0; i < n && same; i++) same = d.mpSize[i] == first;
        }
        mbSameSize = same;
        mSize = first;
    }
    if (d.mpAlpha) {
        bool one = true;
        for (long long i = 0; i < n && one; i++) {
            const float a = d.mpAlpha[i];
            // Alpha of 0 or NaN also counts, as a particle with it is not drawn half see-through;
            // only values strictly between 0 and 1 clear the flag.
            one = a == 1.0f || a == 0.0f || a != a;
        }
        mbAlphaOne = one;
    }
}

bool ParticleShared_cls::IsTableOpaque(const ParticleForRender_cls& d)
{
    // The table as the texture holds it, in half floats (1.0 is 0x3C00).
    const unsigned short* half = d.mpColorCurveTexHalf;
    // No table or no materials is not proof of opacity, so false.
    if (!half || d.mNumColorCurveMaterial <= 0) return false;
    const long long texels = (long long)d.mNumColorCurveMaterial * ParticleForRender_cls::TEXEL_WIDTH;
    // Each texel is four halves with alpha fourth; every texel of every material row must hold
    // exactly 1.0.
    for (long long k = 0; k < texels; k++)
        if (half[4 * k + 3] != 0x3C00) return false;
    return true;
}

bool DrawParticleBase_cls::GetSharedColor(const ParticleForRender_cls& d, const ParticleShared_cls& shared,
                                          float color[4])
{
    // S 0 and one T: one texel of the table as uploaded, the one nearest sampling takes.
    const int rows = 4 * d.mNumColorCurveMaterial;
    // The color is only known when every particle samples S 0 at one T and the half-float table on
    // the host is the one last uploaded to the texture.
    if (d.mpColorCurveS || !shared.mbSameT || !d.mpColorCurveTexHalf || rows <= 0 || !d.mpCColorCurveTexture ||
        d.mColorCurveTexCounterUploaded != d.mColorCurveTexCounter.load())
        return false;
    // For example 2 materials give 8 rows; T 0.3 maps to 2.4, so row 2, and T 1.0 maps to 8,
    // clamped to row 7. A negative or NaN T fails the check and returns false.
    const float t = shared.mT * (float)rows;
    if (!(t >= 0.0f)) return false;
    const int row = std::min((int)std::floor(t), rows - 1);
    HalfFloat_cls().Half2Singles(color, (void*)(d.mpColorCurveTexHalf + (size_t)row * ParticleForRender_cls::TEXEL_WIDTH * 4), 4);
    return true;
}

// The values EnableArray sends when a buffer is absent; a negative mBits goes up as 0.
void DrawParticleBase_cls::SetSharedConstants()
{
    mConstant[VBO_S] = 0.0f;
    mConstant[VBO_T] = mCShared.mT;
    mConstant[VBO_ALPHA] = 1.0f;
    mConstant[VBO_SIZE] = mCShared.mSize;
    mConstant[VBO_BITS] = (float)std::max(mCShared.mBits, 0);
    mConstant[VBO_TWIST] = 0.0f;
}

void DrawParticleBase_cls::FillPointLean(PointBasicParam_cls& p, const ParticleShared_cls& shared)
{
    p.mLeanBits = shared.mBits;
    p.mbLeanOpaque = shared.IsOpaque();
}

void DrawParticleBase_cls::SetBillboardAttribLocation(ShaderItem_cls& item, int which)
{
    // Any value other than 1 selects the set for the plain billboard program.
    which = which == 1 ? 1 : 0;
    for (int i = 0; i < BILLBOARD_ATTRIB_NUM; i++)
        mBillboardLoc[which][i] = item.mbLinked ? glGetAttribLocation(item.mProgram, kBillboardAttrib[i]) : -1;
    mbBillboardLocDone[which] = item.mbLinked;
}

void DrawParticleBase_cls::FixedPointState()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPointSize(12.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Reads the current GL modelview and projection; Multiply writes each product over its second
// argument, so mModelViewProjection ends as projection times modelview.
BillboardMatrices_cls::BillboardMatrices_cls(const float* base, const float* baseInverse, const float* modelViewInverse)
{
    TensorMath_cls tm;
    float proj[16], b[16], mvInv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mModelView);
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    std::memcpy(mModelViewProjection, mModelView, sizeof mModelViewProjection);
    tm.Multiply(proj, mModelViewProjection);
    auto copyOrIdentity = [](const float* from, float* to) {
        if (from)
            std::memcpy(to, from, sizeof(float) * 16);
        else
            LoadIdentity(to);
    };
    // A missing matrix is taken as the identity, so null base or inverse arguments leave the
    // modelview unchanged.
    copyOrIdentity(base, b);
    copyOrIdentity(modelViewInverse, mvInv);
    copyOrIdentity(baseInverse, mBaseInv);
    // base x modelViewInverse x modelView, each product written over its second factor.
    std::memcpy(mBaseInvModel, mModelView, sizeof mBaseInvModel);
    tm.Multiply(mvInv, mBaseInvModel);
    tm.Multiply(b, mBaseInvModel);
    // The identity is written before the inverse of base x modelViewInverse x modelView is
    // computed into it.
    LoadIdentity(mModelInvBase);
    tm.GetInvMatrix4x4(mBaseInvModel, mModelInvBase);
}

void DrawParticleBase_cls::FillPointParam(PointBasicParam_cls& p, const ParticleForRender_cls& data, int lights,
                                          int sample, int dissolve)
{
    p.mLightNumber = lights;
    p.mEnsembleIndex = sample;
    p.mDissolveMode = dissolve;
    p.mBaseDistance = data.mDistanceBase;
    // The current viewport is captured at fill time, so this must run after the viewport is set
    // for this draw.
    glGetIntegerv(GL_VIEWPORT, p.mViewport);
}

// The textures are bound even when there is nothing to draw; a null result means no elements or no
// shader control, and the caller then draws nothing.
ShaderCtrl_cls* DrawParticleBase_cls::BeginPointLike(ParticleForRender_cls& data, const char* tag,
                                                     bool programPointSize)
{
    BindParticleTexture(data);
    BindColorCurveTexture(data);
    if (programPointSize) glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    CheckGLError(tag);
    if (mNumElement[0] <= 0 && mNumElement[1] <= 0) return nullptr;
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (shaders) FixedPointState();
    return shaders;
}

bool DrawParticleBase_cls::MayBeSeeThrough(const ParticleForRender_cls& data)
{
    // The cached answer stands while the same data object keeps both its change counter and its
    // colour-table counter.
    const int counter = data.mChangeCounter.load();
    if (&data == mpSeeThroughOf && counter == mSeeThroughCounter && data.mColorCurveTexCounter.load() == mSeeThroughTexCounter)
        return mbSeeThrough;
    mpSeeThroughOf = &data;
    mSeeThroughCounter = counter;
    mSeeThroughTexCounter = data.mColorCurveTexCounter.load();
    // Set to true before the early returns, so each of them leaves a cached true.
    mbSeeThrough = true;
    if (data.mpAlphaInterp) return true;
    for (const wxString& path : data.mStrTexturePath)
        if (path != "None" && !path.empty()) return true;
    // The alpha of every material's emission row, then the filter alpha of every particle.
    const float* table = data.mpColorCurveTexData;
    // A count of materials without host table data cannot be checked, so it is treated as
    // see-through; with no materials the loop below does not run.
    if (!table && data.mNumColorCurveMaterial > 0) return true;
    const long long texels = (long long)data.mNumColorCurveMaterial * ParticleForRender_cls::TEXEL_WIDTH;
    for (long long k = 0; k < texels; k++)
        if (table[4 * k + 3] < 1.0f) return true;
    const float* alpha = data.mpAlpha;
    for (long long i = 0; alpha && i < data.mNumParticle; i++)
        if (alpha[i] > 0.0f && alpha[i] < 1.0f) return true;
    mbSeeThrough = false;
    return false;
}

void DrawParticleBase_cls::DrawPoints(ParticleForRender_cls& data, int lights, int sample, int dissolve)
{
    ShaderCtrl_cls* shaders = BeginPointLike(data, "DrawParticle::DrawPoints", true);
    if (!shaders) return;
    PointBasicParam_cls param;
    FillPointParam(param, data, lights, sample, dissolve);
    // The table may have changed since the buffers were filled.
    ParticleShared_cls shared = mCShared;
    shared.mbTableOpaque = ParticleShared_cls::IsTableOpaque(data);
    FillPointLean(param, shared);
    param.mbLeanColorKnown = GetSharedColor(data, shared, param.mLeanColor);
    ShaderItem_cls* item = shaders->BeginPointBasic(&param);
    // Without its program the points would come out as big white squares.
    if (!item) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // The flag is only set once a linked program gave its locations.
    if (!mbPointLocDone) SetPointAttribLocation(*item);
    // Opaque fragments cover what lies behind whether blended or not.
    const bool unblended = shaders->mbUseLean && param.mbLeanOpaque;
    if (unblended) glDisable(GL_BLEND);

    // Positions go through the fixed-function vertex pointer, not a generic attribute.
    glBindBuffer(GL_ARRAY_BUFFER, mVBO[VBO_POSITION]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    for (int i = 0; i < POINT_ATTRIB_NUM; i++)
        EnableArray(mPointLoc[i], mVBO[kPointBuffer[i]], 1, i == 4, mConstant[kPointBuffer[i]]);
    // Opaque points have no see-through fragments for a second pass.
    DrawElementPasses(mVBO, mNumElement, *this, !unblended && MayBeSeeThrough(data), mbSequential);
    if (unblended) glEnable(GL_BLEND);

    DisableArrays(mPointLoc, POINT_ATTRIB_NUM);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    shaders->EndShader();
}

void DrawParticleBase_cls::DrawBillboards(ParticleForRender_cls& data, int lights, int sample, int dissolve,
                                          int twist, float* base, float* baseInverse, float* modelView,
                                          float* modelViewInverse, bool ortho, bool useLOD, float threshold,
                                          float radius)
{
    (void)modelView;
    ShaderCtrl_cls* shaders = BeginPointLike(data, "DrawParticle::DrawBillboards", false);
    if (!shaders) return;
    BillboardMatrices_cls matrices(base, baseInverse, modelViewInverse);
    // The LOD and plain billboard programs are separate, so each keeps its own location set,
    // chosen by which.
    const int which = useLOD ? 1 : 0;
    if (useLOD) {
        PointBillboardLODParam_cls param;
        matrices.Fill(param, lights, sample, dissolve, twist, ortho);
        param.mLODThreshold = threshold;
        param.mLODCritRadius = radius;
        shaders->BeginPointBillboardLOD(&param);
    } else {
        PointBillboardParam_cls param;
        matrices.Fill(param, lights, sample, dissolve, twist, ortho);
        // The atlas size is sent only to the plain program.
        param.mAtlasSizeX = mAtlas[0];
        param.mAtlasSizeY = mAtlas[1];
        shaders->BeginPointBillboard(&param);
    }
    ShaderItem_cls& item = shaders->mVCShaderItem[useLOD ? SHADER_POINT_BILLBOARD_LOD : SHADER_POINT_BILLBOARD];
    // An unlinked program draws nothing rather than drawing with fixed-function state.
    if (!item.mbLinked) return;
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (!mbBillboardLocDone[which]) SetBillboardAttribLocation(item, which);

    const int* loc = mBillboardLoc[which];
    for (int i = 0; i < BILLBOARD_ATTRIB_NUM; i++)
        EnableArray(loc[i], mVBO[kBillboardBuffer[i]], i == 0 ? 3 : 1, i >= 5, mConstant[kBillboardBuffer[i]]);
    // The second pass as for points: without it, two-pass mode would lose every billboard
    // whose bit 0 is set.
    DrawElementPasses(mVBO, mNumElement, *this, MayBeSeeThrough(data), mbSequential);

    DisableArrays(loc, BILLBOARD_ATTRIB_NUM);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    shaders->EndShader();
}
