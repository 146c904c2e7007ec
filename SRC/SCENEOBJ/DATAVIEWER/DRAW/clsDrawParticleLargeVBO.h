// The drawer of particle frames larger than one set of buffers: the frame is taken in chunks of
// consecutive sort positions. For each chunk, workers count the visible particles (filter alpha
// not 0; NaN counts as visible) of its four quarters, which gives each quarter's output start.
// A chunk in the data's own order with every particle visible goes up straight from the render
// arrays; otherwise workers copy its visible particles in sort order into compact arrays, and
// what has no array of the data's own (the parameter bits, sizes times their modifier) is
// copied either way. The GUI thread fills the buffers one kind at a time and the caller draws
// them while the workers fill the arrays for the next chunk.
//
// In static mode the position and colour-curve buffers of the leading chunks are kept across
// draws and used again while the render data are the same (same object, same contents and
// order counters); alpha, sizes, parameter bits, IDs and element lists are redone every draw.
#pragma once
#include <atomic>
#include <memory>

#include "CORE/clsRangeJob.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticleBase.h"

class Particle_cls;

class DrawParticleLargeVBO_cls : public DrawParticleBase_cls {
public:
    enum { STORED_MAX = 10 };

    // The object's drawer, made on first use.
    static DrawParticleLargeVBO_cls& Of(Particle_cls& particle);

    DrawParticleLargeVBO_cls() = default;
    ~DrawParticleLargeVBO_cls() override;

    // The arrays of one chunked draw for chunks of up to chunk particles; false (logged, no
    // arrays) when memory runs out.
    bool Allocate(int chunk, bool twoPass);
    void PrepareNextDataPos(ParticleForRender_cls* data, int start, int k);
    void FinishPrepareNextPos(int k);
    void SetNextVBOPos(int k);
    void PrepareNextDataAlpha(ParticleForRender_cls* data, int start);
    void FinishPrepareNextAlpha();
    void SetNextVBOAlpha();
    void PrepareNextDataST(ParticleForRender_cls* data, int start, int k);
    void FinishPrepareNextST();
    void SetNextVBOST(int k);
    void PrepareNextDataOther(ParticleForRender_cls* data, int start);
    void FinishPrepareNextOther();
    void SetNextVBOOther(bool twoPass);
    void PrepareNextDataElement(bool twoPass);
    void FinishPrepareNextElement();
    void SetNextVBOElement(bool twoPass);
    // Releases the buffers of the last chunk, keeping those stored for reuse.
    void ClearVBO();
    void ReleaseMemoryData();
    static bool IsVBOForReuse(unsigned int name, const unsigned int* stored);

    // The quarters of a chunk: sort positions [start + first[i], start + first[i + 1]).
    static void GetQuarters(int capacity, long long count, int start, int first[5]);

    // Which arrays the chunks need, from what the particles of the render data share (found
    // into mCShared) and whether the drawer reads IDs (billboards); set before the first chunk.
    void SetCopies(const ParticleForRender_cls& data, bool ids);
    bool mbCopyST = true;
    bool mbCopySize = true;
    bool mbCopyAlpha = true;
    bool mbCopyBits = true;
    bool mbCopyIDs = true;

    bool mbStatic = false;
    int mStaticNum = 0;
    unsigned int mStoredPos[STORED_MAX] = {};
    int mStoredStart[3][STORED_MAX] = {};
    int mStoredNum[STORED_MAX] = {};
    bool mStoredAllVisible[4][STORED_MAX] = {};
    unsigned int mStoredS[STORED_MAX] = {};
    unsigned int mStoredT[STORED_MAX] = {};
    // What the stored buffers of chunk k were made from: the render data and its counters.
    const ParticleForRender_cls* mpStoredData[STORED_MAX] = {};
    int mStoredContents[STORED_MAX] = {};
    int mStoredOrder[STORED_MAX] = {};

    // The jobs of the passes of the chunk being prepared: position, S/T, alpha, other, element
    // (none where a pass has nothing to copy).
    std::unique_ptr<RangeJob_cls::Pass_cls> mpPassPos, mpPassST, mpPassAlpha, mpPassOther, mpPassElement;
    int mQuarterStart[3] = {0, 0, 0};
    int mPending[2] = {0, 0};
    int mNumNext = 0;
    int mCapacity = 0;
    // Whether each quarter of the chunk is all visible, from the count.
    bool mbAllVisible[4] = {false, false, false, false};
    // The chunk is in the data's own order and all visible: its arrays are the render data's
    // from mChunkStart on.
    bool mbDirect = false;
    const ParticleForRender_cls* mpChunkData = nullptr;
    int mChunkStart = 0;
    // Which kinds go up from the render data in a direct chunk: those with an array of their own.
    bool IsDirectST() const;
    bool IsDirectSize() const;
    bool IsDirectIDs() const;
    // The chunk's filter alpha as drawn: the render data's in a direct chunk, else the copy.
    const float* ChunkAlpha() const;

    float (*mpXYZ)[3] = nullptr;
    float* mpSize = nullptr;
    float* mpS = nullptr;
    float* mpT = nullptr;
    float* mpAlpha = nullptr;
    unsigned int* mpBits = nullptr;
    unsigned int* mpID = nullptr;
    unsigned int* mpElement[2] = {nullptr, nullptr};

private:
    // The buffers of chunks not stored, one per kind, kept across chunks and draws and filled in
    // place: a new buffer per chunk had the renderer make and clear fresh memory every time.
    unsigned int mScratch[VBO_NUM] = {};
    size_t mScratchBytes[VBO_NUM] = {};
    // Buffer kind b of this chunk filled with count items of itemBytes from data, in its kept
    // buffer (made for a full chunk).
    void FillScratch(int b, unsigned int target, size_t count, size_t itemBytes, const void* data);
    // A chunk's array into its kept buffer when it was copied; else no buffer (the constant is
    // drawn).
    void UploadCopied(int b, bool copied, size_t count, size_t itemBytes, const void* data);
    // Kind b without a buffer this chunk (deleted unless it is the kept one).
    void DropCurrent(int b);
    // Buffer kind b of chunk k, stored for reuse when k is a stored chunk, else the kept one.
    void FillChunkBuffer(int b, int k, size_t count, size_t itemBytes, const void* data);

    // Whether chunk k is drawn from its stored buffers this time, and the render data's key.
    bool mbReuse = false;
    const ParticleForRender_cls* mpKeyData = nullptr;
    int mKeyContents = 0;
    int mKeyOrder = 0;

    bool IsStoredChunk(int k) const { return mbStatic && k >= 0 && k < mStaticNum && k < STORED_MAX; }
    // Starts the four copy jobs of one pass over the quarters.
    std::unique_ptr<RangeJob_cls::Pass_cls> StartCopyPass(int kind, ParticleForRender_cls* data, int start);
    static void Finish(std::unique_ptr<RangeJob_cls::Pass_cls>& pass);
    // Forgets (deleting) a stored buffer of chunk k unless it is the current one.
    static void DropStored(unsigned int& stored, unsigned int& current);
};

// Counts the visible particles of sort positions [mIni, mFin) and finds whether each sits at its
// own index.
class ChunkCountJob_cls : public RangeJob_cls {
public:
    ChunkCountJob_cls(const ParticleForRender_cls* data, int* count, bool* own) : mpData(data), mpCount(count), mpOwn(own) {}
    void DummyEntry() override;

private:
    const ParticleForRender_cls* mpData;
    int* mpCount;
    bool* mpOwn;
};

// Copies one kind of the visible particles of sort positions [mIni, mFin) into the drawer's
// arrays from output index mOutputStart on.
class ChunkCopyJob_cls : public RangeJob_cls {
public:
    enum { POSITION, ST, ALPHA, OTHER };
    ChunkCopyJob_cls(int kind, const ParticleForRender_cls* data, DrawParticleLargeVBO_cls* drawer, int outputStart,
                     bool allVisible)
        : mKind(kind), mpData(data), mpDrawer(drawer), mOutputStart(outputStart), mbAllVisible(allVisible)
    {
    }
    void DummyEntry() override;

private:
    // Calls copy(p, j) for the visible particles of the range, j counting from mOutputStart.
    template <class Copy>
    void ForEachCopied(Copy copy) const;

    int mKind;
    const ParticleForRender_cls* mpData;
    DrawParticleLargeVBO_cls* mpDrawer;
    int mOutputStart;
    bool mbAllVisible;
};

// The element lists of a two-pass chunk (its range is the chunk's items).
class ChunkElementJob_cls : public RangeJob_cls {
public:
    ChunkElementJob_cls(DrawParticleLargeVBO_cls* drawer, bool twoPass) : mpDrawer(drawer), mbTwoPass(twoPass) {}
    void DummyEntry() override;

private:
    DrawParticleLargeVBO_cls* mpDrawer;
    bool mbTwoPass;
};
