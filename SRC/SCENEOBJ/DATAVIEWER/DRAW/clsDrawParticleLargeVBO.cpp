/*
 * Fills the vertex and element buffers of a large particle frame one chunk at a time. Each kind
 * has three steps: a Prepare step that starts worker jobs over the chunk's four quarters, a
 * FinishPrepare step that waits for them, and a SetNextVBO step that uploads on the GL side. The
 * position prepare has to come first, because its count of visible particles sets mNumNext,
 * mQuarterStart, mbAllVisible and mbDirect, and every later pass reads them. An upload comes
 * straight from the render data or from the compact copies. It goes into a scratch buffer kept per
 * kind, or into buffers stored for the leading chunks in static mode. ClearVBO and the destructor
 * tell scratch, stored and owned names apart before deleting anything.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticleLargeVBO.h"

#include <wx/log.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <new>

#include "CORE/clsArrayAndIndex.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SIMDATA/clsParticleForRender.h"

namespace {

// The text goes in as a %s argument, so a % inside it is never read as a format.
void Log(const wxString& text)
{
    wxLogMessage("%s", text);
}

// delete[] on null does nothing, so freeing an array a second time is harmless once the pointer
// has been nulled.
template <class T>
void FreeArray(T*& p)
{
    delete[] p;
    p = nullptr;
}

}  // namespace

// The drawer lives in the particle's mpCDrawParticleLarge and is made on the first call; the cast
// relies on nothing but this class being stored there.
DrawParticleLargeVBO_cls& DrawParticleLargeVBO_cls::Of(Particle_cls& particle)
{
    if (!particle.mpCDrawParticleLarge) particle.mpCDrawParticleLarge.reset(new DrawParticleLargeVBO_cls());
    return static_cast<DrawParticleLargeVBO_cls&>(*particle.mpCDrawParticleLarge);
}

DrawParticleLargeVBO_cls::~DrawParticleLargeVBO_cls()
{
    // Stored buffers that are not current would otherwise stay behind.
    for (int k = 0; k < STORED_MAX; k++) {
        DropStored(mStoredPos[k], mVBO[VBO_POSITION]);
        DropStored(mStoredS[k], mVBO[VBO_S]);
        DropStored(mStoredT[k], mVBO[VBO_T]);
    }
    // A scratch name can also sit in mVBO. Zeroing that slot first means the name is deleted once,
    // here, and mVBO keeps no deleted name.
    for (int b = 0; b < VBO_NUM; b++) {
        if (mVBO[b] == mScratch[b]) mVBO[b] = 0;
        DeleteBuffer(mScratch[b]);
    }
    ClearVBOBase();
    mNumElement[0] = mNumElement[1] = 0;
    mNumNext = 0;
    ReleaseMemoryData();
}

// Zero means nothing is stored. When the stored name is also the current one, the current slot is
// zeroed so no deleted name stays in use.
void DrawParticleLargeVBO_cls::DropStored(unsigned int& stored, unsigned int& current)
{
    if (stored == 0) return;
    if (current == stored) current = 0;
    glDeleteBuffers(1, &stored);
    stored = 0;
}

// Leaves the buffer bound to target and puts it in mVBO[b]. The kept buffer only ever grows: it is
// reallocated with null data when it has never been sized or is too small for this chunk.
void DrawParticleLargeVBO_cls::FillScratch(int b, unsigned int target, size_t count, size_t itemBytes,
                                           const void* data)
{
    unsigned int& name = mScratch[b];
    const size_t bytes = count * itemBytes;
    if (name == 0) glGenBuffers(1, &name);
    glBindBuffer(target, name);
    if (mScratchBytes[b] < bytes || mScratchBytes[b] == 0) {
        // Room covers at least a full chunk. Example: with mCapacity 1000 and 12-byte positions,
        // the first 400-item chunk makes 12000 bytes, and later chunks of up to 1000 items only
        // call glBufferSubData. mCapacity 0 still reserves one item.
        const size_t room = std::max(bytes, (size_t)std::max(mCapacity, 1) * itemBytes);
        glBufferData(target, (GLsizeiptr)room, nullptr, GL_STREAM_DRAW);
        mScratchBytes[b] = room;
    }
    // With zero items nothing is uploaded, but the kind still points at the kept buffer.
    if (bytes > 0) glBufferSubData(target, 0, (GLsizeiptr)bytes, data);
    mVBO[b] = name;
}

// The kept scratch buffer is only unhooked, so the next chunk can fill it again; any other name in
// the slot is deleted.
void DrawParticleLargeVBO_cls::DropCurrent(int b)
{
    if (mVBO[b] == mScratch[b])
        mVBO[b] = 0;
    else
        DeleteBuffer(mVBO[b]);
}

void DrawParticleLargeVBO_cls::FillChunkBuffer(int b, int k, size_t count, size_t itemBytes, const void* data)
{
    if (!IsStoredChunk(k)) {
        FillScratch(b, GL_ARRAY_BUFFER, count, itemBytes, data);
        return;
    }
    // A stored chunk's buffer outlives the draw: a buffer of its own.
    unsigned int& current = mVBO[b];
    const unsigned int* stored = b == VBO_POSITION ? mStoredPos : b == VBO_S ? mStoredS : b == VBO_T ? mStoredT : nullptr;
    // ReplaceBuffer deletes the old name, which must not happen to the scratch buffer or to
    // another chunk's stored buffer. So the slot is zeroed first and a fresh name is made.
    if (current == mScratch[b] || (stored && IsVBOForReuse(current, stored))) current = 0;
    ReplaceBuffer(current, GL_ARRAY_BUFFER, count * itemBytes, data, GL_STATIC_DRAW);
}

// A linear search over all STORED_MAX slots. Name 0 never matches, even though empty slots hold 0.
bool DrawParticleLargeVBO_cls::IsVBOForReuse(unsigned int name, const unsigned int* stored)
{
    if (name == 0) return false;
    return std::find(stored, stored + STORED_MAX, name) != stored + STORED_MAX;
}

// n is what is left of the frame from start, capped at capacity and never below 0. The first three
// quarters get n/4 each and the fourth takes the rest. Example: capacity 1000, count 2502, start
// 2000 gives n = 502, q = 125 and first = 0, 125, 250, 375, 502.
void DrawParticleLargeVBO_cls::GetQuarters(int capacity, long long count, int start, int first[5])
{
    const long long n = std::max(0LL, std::min<long long>(capacity, count - start));
    const int q = (int)(n / 4);
    first[0] = 0;
    first[1] = q;
    first[2] = 2 * q;
    first[3] = 3 * q;
    first[4] = (int)n;
}

// Earlier arrays are freed first, so a new size replaces them. Every array but positions gets n+1
// entries and positions get at least one, so a chunk of 0 still has non-null arrays. The second
// element list exists only for two passes. On any failed allocation every array is freed again,
// and the time is logged in whole milliseconds.
bool DrawParticleLargeVBO_cls::Allocate(int chunk, bool twoPass)
{
    const auto begin = std::chrono::steady_clock::now();
    ReleaseMemoryData();
    mCapacity = std::max(chunk, 0);
    const size_t n = (size_t)mCapacity;
    mpXYZ = new (std::nothrow) float[n > 0 ? n : 1][3];
    mpSize = new (std::nothrow) float[n + 1];
    mpS = new (std::nothrow) float[n + 1];
    mpT = new (std::nothrow) float[n + 1];
    mpAlpha = new (std::nothrow) float[n + 1];
    mpBits = new (std::nothrow) unsigned int[n + 1];
    mpID = new (std::nothrow) unsigned int[n + 1];
    mpElement[0] = new (std::nothrow) unsigned int[n + 1];
    if (twoPass) mpElement[1] = new (std::nothrow) unsigned int[n + 1];
    const bool ok = mpXYZ && mpSize && mpS && mpT && mpAlpha && mpBits && mpID && mpElement[0] &&
                    (!twoPass || mpElement[1]);
    const long ms = (long)(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                                begin)
                               .count() /
                           1000);
    Log(wxString::Format("Large VBO Allocation %ld ms\n", ms));
    if (!ok) {
        ReleaseMemoryData();
        Log(wxString::Format("Large VBO: no memory for chunks of %d particles; nothing drawn\n", mCapacity));
    }
    return ok;
}

void DrawParticleLargeVBO_cls::ReleaseMemoryData()
{
    FreeArray(mpXYZ);
    FreeArray(mpSize);
    FreeArray(mpS);
    FreeArray(mpT);
    FreeArray(mpAlpha);
    FreeArray(mpBits);
    FreeArray(mpID);
    FreeArray(mpElement[0]);
    FreeArray(mpElement[1]);
}

// Scans every particle once. S/T are copied when the data has an S array or T differs, sizes when
// they differ, and bits when they differ (mBits -1). Alpha is copied only when some value other
// than 1, 0 or NaN occurs, since particles with alpha 0 are never put in a chunk.
void DrawParticleLargeVBO_cls::SetCopies(const ParticleForRender_cls& data, bool ids)
{
    mCShared.Find(data, data.mNumParticle);
    SetSharedConstants();
    mbCopyST = data.mpColorCurveS || !mCShared.mbSameT;
    mbCopySize = !mCShared.mbSameSize;
    mbCopyAlpha = !mCShared.mbAlphaOne;
    mbCopyBits = mCShared.mBits < 0;
    mbCopyIDs = ids;
}

// ---------------------------------------------------------------------------------------------
// Positions

bool DrawParticleLargeVBO_cls::IsDirectST() const
{
    // A direct chunk can point S and T at the render data only when both arrays exist.
    return mpChunkData->mpColorCurveS && mpChunkData->mpColorCurveT;
}

bool DrawParticleLargeVBO_cls::IsDirectSize() const
{
    // With a size modifier, each drawn size is a product that has to be computed, so sizes cannot
    // go up direct.
    return !mpChunkData->mpSizeMod;
}

bool DrawParticleLargeVBO_cls::IsDirectIDs() const
{
    return mpChunkData->mpID != nullptr;
}

// Returns null when alpha is neither direct nor copied; the element job then takes every item as
// visible.
const float* DrawParticleLargeVBO_cls::ChunkAlpha() const
{
    if (mbDirect) return mpChunkData->mpAlpha + mChunkStart;
    return mbCopyAlpha ? mpAlpha : nullptr;
}

// The render data's change and sort counters become this chunk's key. Reuse holds only in a stored
// chunk whose position buffer was made from the same object with the same counters. The layout
// then comes from the stored copy and no jobs start.
void DrawParticleLargeVBO_cls::PrepareNextDataPos(ParticleForRender_cls* data, int start, int k)
{
    Log(wxString::Format("PrepareNextDataPos%d\n", k));
    mpKeyData = data;
    mKeyContents = data->mChangeCounter.load();
    mKeyOrder = data->mSortCounter.load();
    mpChunkData = data;
    mChunkStart = start;
    mbReuse = IsStoredChunk(k) && mStoredPos[k] != 0 && mpStoredData[k] == data && mStoredContents[k] == mKeyContents &&
              mStoredOrder[k] == mKeyOrder;
    if (mbReuse) {
        for (int i = 0; i < 3; i++) mQuarterStart[i] = mStoredStart[i][k];
        for (int i = 0; i < 4; i++) mbAllVisible[i] = mStoredAllVisible[i][k];
        mNumNext = mStoredNum[k];
        // Alpha and the rest are copied for the stored positions' order.
        mbDirect = false;
        mpPassPos.reset();
        Log(wxString::Format("Reuse MNumNext=%d\n", mNumNext));
        return;
    }
    int first[5];
    GetQuarters(mCapacity, data->mNumParticle, start, first);
    int range[5];
    for (int i = 0; i < 5; i++) range[i] = start + first[i];
    int counts[4] = {0, 0, 0, 0};
    bool own[4] = {false, false, false, false};
    // The four count jobs are waited for at once, because their counts fix where each quarter's
    // copies start. own[i] says whether every sort position of quarter i holds its own index.
    RangeJob_cls::Pass_cls(4, range, [&](int i) { return new ChunkCountJob_cls(data, &counts[i], &own[i]); }).Wait();
    mbDirect = true;
    for (int i = 0; i < 4; i++) {
        // A quarter is all visible when its count equals its length. The chunk is direct only when
        // every quarter is all visible and in the data's own order. Example: with lengths 125,
        // 125, 125, 127 and counts 125, 120, 125, 127, quarter 1 fails and mbDirect is false.
        mbAllVisible[i] = counts[i] == first[i + 1] - first[i];
        mbDirect = mbDirect && mbAllVisible[i] && own[i];
    }
    // Running sums give each quarter's first output index. Counts of 125, 120, 125, 127 give 125,
    // 245, 370 and mNumNext 497.
    mQuarterStart[0] = counts[0];
    mQuarterStart[1] = counts[0] + counts[1];
    mQuarterStart[2] = counts[0] + counts[1] + counts[2];
    mNumNext = mQuarterStart[2] + counts[3];
    if (mbDirect) {
        mpPassPos.reset();
        Log(wxString::Format("Upload from the render data %d\n", k));
        return;
    }
    // These copy jobs are left running; FinishPrepareNextPos waits for them.
    mpPassPos.reset(new RangeJob_cls::Pass_cls(4, range, [&](int i) {
        return new ChunkCopyJob_cls(ChunkCopyJob_cls::POSITION, data, this, i == 0 ? 0 : mQuarterStart[i - 1],
                                    mbAllVisible[i]);
    }));
}

void DrawParticleLargeVBO_cls::Finish(std::unique_ptr<RangeJob_cls::Pass_cls>& pass)
{
    if (pass) pass->Wait();
    pass.reset();
}

void DrawParticleLargeVBO_cls::FinishPrepareNextPos(int k)
{
    // A reused chunk started no jobs and its layout is already stored.
    if (mbReuse) return;
    Finish(mpPassPos);
    Log(wxString::Format("Num:%d,%d\n", k, mNumNext));
    if (!IsStoredChunk(k)) return;
    // The layout is saved here; the buffer's key is saved only when SetNextVBOPos fills the
    // buffer.
    for (int i = 0; i < 3; i++) mStoredStart[i][k] = mQuarterStart[i];
    for (int i = 0; i < 4; i++) mStoredAllVisible[i][k] = mbAllVisible[i];
    mStoredNum[k] = mNumNext;
    Log(wxString::Format("Store Info for reuse: %d,%d\n", k, mNumNext));
}

void DrawParticleLargeVBO_cls::SetNextVBOPos(int k)
{
    Log(wxString::Format("SetNextVBOPos:%d, %d\n", mbStatic ? 1 : 0, k));
    unsigned int& current = mVBO[VBO_POSITION];
    // A chunk index inside the stored range that is no longer a stored chunk (static mode off or
    // fewer static chunks) frees what was stored for it.
    if (k >= 0 && k < STORED_MAX && !IsStoredChunk(k)) DropStored(mStoredPos[k], current);
    if (IsStoredChunk(k) && mbReuse) {
        current = mStoredPos[k];
        glBindBuffer(GL_ARRAY_BUFFER, current);
        Log("Reuse\n");
        return;
    }
    // Stored buffers of other data are stale now.
    if (IsStoredChunk(k)) DropStored(mStoredPos[k], current);
    // A direct chunk uploads mNumNext positions from the render data at mChunkStart; any other
    // chunk uploads the compact copy.
    FillChunkBuffer(VBO_POSITION, k, (size_t)mNumNext, 3 * sizeof(float),
                    mbDirect ? (const void*)mpChunkData->mpXYZ[mChunkStart] : mpXYZ);
    // The key is written only after the fill, so it always describes what is really in the buffer.
    if (IsStoredChunk(k)) {
        mStoredPos[k] = current;
        mpStoredData[k] = mpKeyData;
        mStoredContents[k] = mKeyContents;
        mStoredOrder[k] = mKeyOrder;
    }
}

// ---------------------------------------------------------------------------------------------
// The other passes

std::unique_ptr<RangeJob_cls::Pass_cls> DrawParticleLargeVBO_cls::StartCopyPass(int kind, ParticleForRender_cls* data,
                                                                       int start)
{
    // The quarters match those of the count pass, and each job writes from its quarter's output
    // start. The four jobs therefore fill disjoint parts of the arrays.
    int first[5];
    GetQuarters(mCapacity, data->mNumParticle, start, first);
    int range[5];
    for (int i = 0; i < 5; i++) range[i] = start + first[i];
    return std::unique_ptr<RangeJob_cls::Pass_cls>(new RangeJob_cls::Pass_cls(4, range, [&](int i) {
        return new ChunkCopyJob_cls(kind, data, this, i == 0 ? 0 : mQuarterStart[i - 1], mbAllVisible[i]);
    }));
}

void DrawParticleLargeVBO_cls::PrepareNextDataAlpha(ParticleForRender_cls* data, int start)
{
    // One ALPHA pass fills sizes and alpha together. It runs when either needs a copy: sizes
    // unless a direct chunk can use the data's, alpha unless the chunk is direct.
    const bool size = mbCopySize && !(mbDirect && IsDirectSize());
    const bool alpha = mbCopyAlpha && !mbDirect;
    mpPassAlpha = size || alpha ? StartCopyPass(ChunkCopyJob_cls::ALPHA, data, start) : nullptr;
}

void DrawParticleLargeVBO_cls::FinishPrepareNextAlpha()
{
    Finish(mpPassAlpha);
}

void DrawParticleLargeVBO_cls::UploadCopied(int b, bool copied, size_t count, size_t itemBytes, const void* data)
{
    if (copied)
        FillScratch(b, GL_ARRAY_BUFFER, count, itemBytes, data);
    else
        DropCurrent(b);
}

void DrawParticleLargeVBO_cls::SetNextVBOAlpha()
{
    const size_t n = (size_t)mNumNext;
    const bool sizeDirect = mbDirect && IsDirectSize();
    // In a direct chunk, alpha goes up from the render data. A kind that is not copied gets no
    // buffer and is drawn as its constant.
    UploadCopied(VBO_ALPHA, mbCopyAlpha, n, sizeof(float), mbDirect ? mpChunkData->mpAlpha + mChunkStart : mpAlpha);
    UploadCopied(VBO_SIZE, mbCopySize, n, sizeof(float), sizeDirect ? mpChunkData->mpSize + mChunkStart : mpSize);
}

void DrawParticleLargeVBO_cls::PrepareNextDataST(ParticleForRender_cls* data, int start, int k)
{
    mpPassST.reset();
    // This is the same test SetNextVBOST uses to bind the stored S and T, so no copies are made
    // for them.
    if (IsStoredChunk(k) && mbReuse && mStoredS[k] != 0 && mStoredT[k] != 0) {
        Log("Skip Prepare ST\n");
        return;
    }
    if (!mbCopyST || (mbDirect && IsDirectST())) return;
    mpPassST = StartCopyPass(ChunkCopyJob_cls::ST, data, start);
}

void DrawParticleLargeVBO_cls::FinishPrepareNextST()
{
    Finish(mpPassST);
}

void DrawParticleLargeVBO_cls::SetNextVBOST(int k)
{
    // Chunks outside the stored set, and stored chunks whose S and T are now constants, lose their
    // stored S and T buffers.
    if (k >= 0 && k < STORED_MAX && (!IsStoredChunk(k) || !mbCopyST)) {
        DropStored(mStoredS[k], mVBO[VBO_S]);
        DropStored(mStoredT[k], mVBO[VBO_T]);
    }
    // S and T the same for every particle: constants, no buffers.
    if (!mbCopyST) {
        for (int b : {VBO_S, VBO_T}) {
            // Names that belong to a stored slot are unhooked, not deleted; anything else goes
            // through DropCurrent.
            if (IsVBOForReuse(mVBO[b], b == VBO_S ? mStoredS : mStoredT)) mVBO[b] = 0;
            DropCurrent(b);
        }
        return;
    }
    // S and T have no key of their own: their reuse follows mbReuse from the position pass.
    if (IsStoredChunk(k) && mbReuse && mStoredS[k] != 0 && mStoredT[k] != 0) {
        mVBO[VBO_S] = mStoredS[k];
        mVBO[VBO_T] = mStoredT[k];
        Log("Skip SetST\n");
        return;
    }
    if (IsStoredChunk(k)) {
        DropStored(mStoredS[k], mVBO[VBO_S]);
        DropStored(mStoredT[k], mVBO[VBO_T]);
    }
    const bool direct = mbDirect && IsDirectST();
    FillChunkBuffer(VBO_S, k, (size_t)mNumNext, sizeof(float), direct ? mpChunkData->mpColorCurveS + mChunkStart : mpS);
    FillChunkBuffer(VBO_T, k, (size_t)mNumNext, sizeof(float), direct ? mpChunkData->mpColorCurveT + mChunkStart : mpT);
    // The names ReplaceBuffer just made for this stored chunk become its stored S and T.
    if (IsStoredChunk(k)) {
        mStoredS[k] = mVBO[VBO_S];
        mStoredT[k] = mVBO[VBO_T];
    }
}

void DrawParticleLargeVBO_cls::PrepareNextDataOther(ParticleForRender_cls* data, int start)
{
    // Bits have no array in the render data, so they are copied whenever they differ, even in a
    // direct chunk. IDs are copied only when no direct ID array can be used.
    const bool ids = mbCopyIDs && !(mbDirect && IsDirectIDs());
    mpPassOther = mbCopyBits || ids ? StartCopyPass(ChunkCopyJob_cls::OTHER, data, start) : nullptr;
}

void DrawParticleLargeVBO_cls::FinishPrepareNextOther()
{
    Finish(mpPassOther);
}

void DrawParticleLargeVBO_cls::SetNextVBOOther(bool twoPass)
{
    (void)twoPass;
    const size_t n = (size_t)mNumNext;
    const bool idsDirect = mbDirect && IsDirectIDs();
    UploadCopied(VBO_BITS, mbCopyBits, n, sizeof(unsigned int), mpBits);
    // The twist buffer holds the IDs.
    UploadCopied(VBO_TWIST, mbCopyIDs, n, sizeof(unsigned int),
                 idsDirect ? (const void*)(mpChunkData->mpID + mChunkStart) : mpID);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void DrawParticleLargeVBO_cls::PrepareNextDataElement(bool twoPass)
{
    // A chunk holds its visible particles only: in one pass, every one in turn.
    mpPassElement.reset();
    // Without a second list the element count is simply mNumNext and no job runs;
    // SetNextVBOElement then draws the chunk as arrays.
    if (!twoPass || !mpElement[1]) {
        mPending[0] = mNumNext;
        mPending[1] = 0;
        return;
    }
    // A single job builds both lists, because it appends with running counts of its own that split
    // jobs could not share.
    const int range[2] = {0, mNumNext};
    mpPassElement.reset(new RangeJob_cls::Pass_cls(1, range, [&](int) { return new ChunkElementJob_cls(this, true); }));
}

void DrawParticleLargeVBO_cls::FinishPrepareNextElement()
{
    Finish(mpPassElement);
}

void DrawParticleLargeVBO_cls::SetNextVBOElement(bool twoPass)
{
    const int first = std::max(mPending[0], 0);
    // In the sequential case no element buffer is made: the first mNumElement[0] items are drawn
    // as arrays. The second list is always reset first, so a one-pass chunk never draws an old
    // one.
    mbSequential = !twoPass || !mpElement[1];
    if (mbSequential)
        DropCurrent(VBO_ELEMENT1);
    else
        FillScratch(VBO_ELEMENT1, GL_ELEMENT_ARRAY_BUFFER, (size_t)first, sizeof(unsigned int), mpElement[0]);
    mNumElement[0] = first;
    DropCurrent(VBO_ELEMENT2);
    mNumElement[1] = 0;
    if (twoPass && mpElement[1]) {
        const int second = std::max(mPending[1], 0);
        // The counts come from the element job through mPending.
        FillScratch(VBO_ELEMENT2, GL_ELEMENT_ARRAY_BUFFER, (size_t)second, sizeof(unsigned int), mpElement[1]);
        mNumElement[1] = second;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void DrawParticleLargeVBO_cls::ClearVBO()
{
    for (int i = 0; i < VBO_NUM; i++) {
        unsigned int& name = mVBO[i];
        const unsigned int* stored = i == VBO_POSITION ? mStoredPos : i == VBO_S ? mStoredS : i == VBO_T ? mStoredT : nullptr;
        // Stored position and S/T names are only unhooked so they survive for the next draw; every
        // other slot is deleted, or unhooked if it is the scratch buffer.
        if (stored && IsVBOForReuse(name, stored)) {
            name = 0;
            continue;
        }
        DropCurrent(i);
    }
    // Zeroed counts mean nothing of the last chunk is drawn again.
    mNumElement[0] = mNumElement[1] = 0;
    mPending[0] = mPending[1] = 0;
    mNumNext = 0;
}

// ---------------------------------------------------------------------------------------------
// Jobs

void ChunkCountJob_cls::DummyEntry()
{
    const ParticleForRender_cls& d = *mpData;
    const long long n = d.mNumParticle;
    int visible = 0;
    bool own = true;
    // A particle counts when its index is in range and its alpha is not 0, so NaN counts as
    // visible. own stays true only while each sort position holds its own index.
    for (int i = mIni; i < mFin; i++) {
        const int p = d.mpSortIndex[i].mIndex;
        own = own && p == i;
        if (p >= 0 && p < n && d.mpAlpha[p] != 0.0f) visible++;
    }
    *mpCount = visible;
    *mpOwn = own;
}

template <class Copy>
void ChunkCopyJob_cls::ForEachCopied(Copy copy) const
{
    const ParticleForRender_cls& d = *mpData;
    int j = mOutputStart;
    // In an all-visible quarter every position is copied without checks. Elsewhere the test is the
    // same as the count's, so j ends exactly at the next quarter's start.
    for (int i = mIni; i < mFin; i++) {
        const int p = d.mpSortIndex[i].mIndex;
        if (mbAllVisible) {
            copy(p, j++);
            continue;
        }
        if (p < 0 || p >= d.mNumParticle || d.mpAlpha[p] == 0.0f) continue;
        copy(p, j++);
    }
}

void ChunkCopyJob_cls::DummyEntry()
{
    const ParticleForRender_cls& d = *mpData;
    DrawParticleLargeVBO_cls& dr = *mpDrawer;
    // In a chunk that goes up from the render data, only what has no array there is copied.
    const bool direct = dr.mbDirect;
    if (mKind == POSITION) {
        float (*out)[3] = dr.mpXYZ;
        const float (*in)[3] = d.mpXYZ;
        ForEachCopied([&](int p, int j) {
            out[j][0] = in[p][0];
            out[j][1] = in[p][1];
            out[j][2] = in[p][2];
        });
    } else if (mKind == ST) {
        float* s = dr.mpS;
        float* t = dr.mpT;
        ForEachCopied([&](int p, int j) {
            s[j] = d.GetColorCurveS(p);
            t[j] = d.GetColorCurveT(p);
        });
    } else if (mKind == ALPHA) {
        float* size = dr.mbCopySize && !(direct && dr.IsDirectSize()) ? dr.mpSize : nullptr;
        float* alpha = dr.mbCopyAlpha && !direct ? dr.mpAlpha : nullptr;
        ForEachCopied([&](int p, int j) {
            // With a modifier, each drawn size is size times modifier.
            if (size) size[j] = d.mpSizeMod ? d.mpSize[p] * d.mpSizeMod[p] : d.mpSize[p];
            if (alpha) alpha[j] = d.mpAlpha[p];
        });
    } else {
        // Bits are copied even in a direct chunk. An ID is 0 when the data has no ID array.
        unsigned int* bits = dr.mbCopyBits ? dr.mpBits : nullptr;
        unsigned int* id = dr.mbCopyIDs && !(direct && dr.IsDirectIDs()) ? dr.mpID : nullptr;
        ForEachCopied([&](int p, int j) {
            if (bits) bits[j] = d.GetStateBits(p);
            if (id) id[j] = d.mpID ? (unsigned int)d.mpID[p] : 0u;
        });
    }
}

void ChunkElementJob_cls::DummyEntry()
{
    DrawParticleLargeVBO_cls& d = *mpDrawer;
    int n[2] = {0, 0};
    // Without the copies: the chunk holds visible particles only, all of the same bits.
    const float* alpha = d.ChunkAlpha();
    const unsigned int* bits = d.mbCopyBits ? d.mpBits : nullptr;
    // Without a bits array every item shares mCShared.mBits. In two passes they all go to list 1
    // when its bit 0 is set, otherwise to list 0.
    const int samePass = mbTwoPass && !bits && (d.mCShared.mBits & 1) ? 1 : 0;
    for (int i = mIni; i < mFin; i++) {
        if (alpha && alpha[i] == 0.0f) continue;
        const int pass = bits ? (mbTwoPass && (bits[i] & 1u) ? 1 : 0) : samePass;
        // Entries are item positions within the chunk, so they index the chunk's buffers.
        d.mpElement[pass][n[pass]++] = (unsigned int)i;
    }
    // The second count is 0 in one pass.
    d.mPending[0] = n[0];
    d.mPending[1] = mbTwoPass ? n[1] : 0;
}
