// The drawer of particle frames larger than one set of buffers: the frame is taken in chunks of
// consecutive sort positions. For each chunk, workers pick the visible particles (filter alpha
// not 0; NaN counts as visible) in sort order and copy them into compact arrays, each pass
// split over four quarters whose output starts come from counting the first three; the GUI
// thread replaces the buffers one kind at a time and the caller draws them while the workers
// fill the arrays for the next chunk.
//
// In static mode the position and colour-curve buffers of the leading chunks are kept across
// draws and used again while the render data are the same (same object, same contents and
// order counters); alpha, sizes, parameter bits, IDs and element lists are redone every draw.
#pragma once
#include <atomic>

#include "CORE/clsThreadCommonTypeB.h"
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

    ThreadCommonTypeB_cls mCThreads;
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

    // Status lists of the passes of the chunk being prepared: position, S/T, alpha, other,
    // element (the position and S/T lists are null for a reused chunk).
    std::atomic<int>* mpStatusPos = nullptr;
    std::atomic<int>* mpStatusST = nullptr;
    std::atomic<int>* mpStatusAlpha = nullptr;
    std::atomic<int>* mpStatusOther = nullptr;
    std::atomic<int>* mpStatusElement = nullptr;
    int mQuarterStart[3] = {0, 0, 0};
    int mPending[2] = {0, 0};
    int mNumNext = 0;
    int mCapacity = 0;
    // Written by the position workers, read after their wait.
    bool mbAllVisible[4] = {false, false, false, false};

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
    // Starts the four copy workers of one pass (0 S/T, 1 alpha, 2 other) over the quarters.
    std::atomic<int>* StartCopyPass(int kind, ParticleForRender_cls* data, int start);
    // Forgets (deleting) a stored buffer of chunk k unless it is the current one.
    static void DropStored(unsigned int& stored, unsigned int& current);
};

// The workers. Each runs detached (or on the caller's thread when none can be had) and ends
// by marking its status slot finished.
class ThreadPrepareNextVBOParticleCount_cls : public ThreadInstanceTypeB_cls {
public:
    void SetParameters(ParticleForRender_cls* data, int first, int end, int base, int* result);
    ExitCode Entry() override;

    ParticleForRender_cls* mpData = nullptr;
    int mFirst = 0;
    int mEnd = 0;
    int mBase = 0;
    int* mpResult = nullptr;
};

class ThreadPrepareNextBase_cls : public ThreadInstanceTypeB_cls {
public:
    void SetParametersBase(ParticleForRender_cls* data, DrawParticleLargeVBO_cls* drawer, int count, int inputStart,
                           int outputStart, bool allVisible);

    // The particle index at sort position i, or -1 when it is no particle or not visible.
    int VisibleAt(int i) const;
    // Calls copy(p, j) for the particles of the range: every one (j counting from 0) when all
    // are visible, else the visible ones; returns how many were copied.
    template <class Copy>
    int ForEachCopied(bool testAll, Copy copy) const;

    ParticleForRender_cls* mpData = nullptr;
    DrawParticleLargeVBO_cls* mpDrawer = nullptr;
    int mCount = 0;
    int mInputStart = 0;
    int mOutputStart = 0;
    bool mbAllVisible = false;
};

class ThreadPrepareNextVBOParticleDataPos_cls : public ThreadPrepareNextBase_cls {
public:
    void SetParameters(ParticleForRender_cls* data, DrawParticleLargeVBO_cls* drawer, int count, int inputStart,
                       int outputStart, bool* result, bool writeCount);
    ExitCode Entry() override;

    bool* mpResult = nullptr;
    bool mbWriteCount = false;
};

class ThreadPrepareNextVBOParticleDataST_cls : public ThreadPrepareNextBase_cls {
public:
    ExitCode Entry() override;
};

class ThreadPrepareNextVBOParticleDataAlpha_cls : public ThreadPrepareNextBase_cls {
public:
    ExitCode Entry() override;
};

class ThreadPrepareNextVBOParticleDataOther_cls : public ThreadPrepareNextBase_cls {
public:
    ExitCode Entry() override;
};

class ThreadPrepareNextVBOParticleDataElement_cls : public ThreadInstanceTypeB_cls {
public:
    void SetParameters(DrawParticleLargeVBO_cls* drawer, int count, bool twoPass);
    ExitCode Entry() override;

    DrawParticleLargeVBO_cls* mpDrawer = nullptr;
    int mCount = 0;
    bool mbTwoPass = false;
};
