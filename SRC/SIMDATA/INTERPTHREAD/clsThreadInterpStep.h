// The worker that turns up to four particle snapshots into the render-ready arrays of one
// displayed time, for one range of the current snapshot's particles: positions blended
// between the current and the next snapshot (matched by index or by ID), types (from the data
// or a Lua script), sizes, values, colour-curve coordinates, alpha modifier and IDs, keeping
// only the particles the downsizing keeps. Kept particles go to consecutive output slots from
// the worker's output start, so workers with disjoint ranges write disjoint slots.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsRangeJob.h"
#include "SIMDATA/INTERPTHREAD/clsInterpBlocks.h"

class ParticleSnap_cls;
class LuaBase_cls;
class ParamGroup_cls;

class ThreadInterpStep_cls : public RangeJob_cls {
public:
    enum { MAX_MATERIAL = 10 };
    enum { INTERP_STEP = 0, INTERP_LINEAR = 1, INTERP_HERMITE = 2, INTERP_BEZIER = 3, INTERP_BEZIER_SMOOTH = 4 };
    enum { VANISH_CONSTANT = 0, VANISH_DECREASE = 1, VANISH_ZERO = 2, VANISH_STOCHASTIC = 3 };
    enum { DOWNSIZE_INDEX = 0, DOWNSIZE_ID = 1, DOWNSIZE_IDLONGLONG = 2 };

    ThreadInterpStep_cls();
    ~ThreadInterpStep_cls() override;

    void SetParameters(ParticleSnap_cls* snap1, ParticleSnap_cls* snap2, ParticleSnap_cls* snap0,
                       ParticleSnap_cls* snap3, int classifyType, wxString classify, LuaBase_cls* luaClassify,
                       int interpType, int vanishType, int extrapolateType, double interpFactor, bool byID,
                       bool timeLag, int numMaterial, float alphaCrit, float* sizeFactor, int* sizeType,
                       int* alphaType, float* alphaBase, float* alphaMax, int* colorType, int* colorDepend,
                       wxString* dependScript, float (*emission)[3], unsigned char* stateBits,
                       ParamGroup_cls** colorGroup, std::vector<double>* colorRange, float (*outXYZ)[3],
                       unsigned char* outType, float* outAlpha, float* outSize, float* outAlphaMod, float* outS,
                       float* outT, float* outValue0, float* outValue1, float* outValue2,
                       unsigned char* outStateBits, int* outID, long long* outIDLongLong, ArrayAndIndex_cls* outSort);
    void SetParametersTime(double nt, int frame, int subFrame, int step);
    void SetParametersDownsize(int offset, int step, int type);
    // Blocks shared with the other workers of the preparation: the job takes them in turn
    // instead of working on its own range. The output slots come from the blocks.
    void SetBlocks(InterpBlocks_cls* blocks) { mpBlocks = blocks; }
    // What the ID search writes: the current snapshot's table of next partners (unless it is
    // complete already) and the next snapshot's table of previous partners (unless a whole
    // search filled it; the caller readies it first, ParticleSnap_cls::PreparePrevIndex).
    // `searched` counts the particles the job searched, so the caller knows whether the
    // tables are whole.
    void SetSearchWrites(bool next, bool prev, std::atomic<long long>* searched = nullptr)
    {
        mbWriteNext = next;
        mbWritePrev = prev;
        mpSearched = searched;
    }

    // The job on the calling thread; its thread's entry runs it and sets the finish flag.
    void DummyEntry() override;

    // ID matching of the range against the next snapshot.
    void SearchNextIndexByID();
    // sorted: the IDs are known to rise strictly, so the search may halve instead of scan.
    template <class ID>
    static long long SearchIDFromT(const ID* ids, long long count, long long start, long long id, bool sorted = false);
    static long long SearchIDFrom(const int* ids, long long count, long long start, long long id);
    static long long SearchIDLongFrom(const long long* ids, long long count, long long start, long long id);
    static long long SearchIDNear10(const int* ids, long long count, long long start, long long id);
    static long long SearchIDNear(const int* ids, long long count, long long start, long long id, long long w);
    static long long SearchIDFull(const int* ids, long long count, long long start, long long id);
    static long long SearchIDLongNear10(const long long* ids, long long count, long long start, long long id);
    static long long SearchIDLongNear(const long long* ids, long long count, long long start, long long id,
                                      long long w);
    static long long SearchIDLongFull(const long long* ids, long long count, long long start, long long id);

    static void ExecBezier(float* out, const float* p0, const float* p1, const float* p2, const float* p3, float t);
    static void ExecBezier2(float* out, const float* p0, const float* p1, const float* p2, const float* p3, float t);

    float InterpolateLinearOrTimeLag(float u, float w, float t, float oneMinusT, long long key) const;

    // Lua: the classification of a kept particle (by the script OpenClassify read) and a
    // material's dependency value.
    float GetCustomLuaValue(int material, long long index);

    bool mbNextIndexOnly;

    // Whether particle i is kept, and its downsizing key.
    bool IsKept(long long i) const;
    long long GetKey(long long i) const;

private:
    // Calls f(i, slot) for every kept particle of the range, in order; returns the number kept.
    template <class F>
    long long ForKept(F f) const;
    // Everything for the kept particles of [mIni, mFin), from output slot mnOffset on.
    void RunRange();
    void OpenClassify();
    enum { POS_STEP, POS_LINEAR, POS_LINEAR_ID, POS_HERMITE, POS_HERMITE_ID, POS_BEZIER, POS_BEZIER2, POS_BEZIER_ID,
           POS_BEZIER2_ID };
    enum { MODE_NONE, MODE_STEP, MODE_BY_ID, MODE_BY_INDEX };
    // Matches the range when its table is not complete; gives the position kernel.
    int ChoosePositionKernel();
    // Every output of the kept particles of the range, particle by particle.
    template <int POS>
    void Walk();
    // The outputs of kept particle i at its slot.
    template <int POS>
    void PositionAt(long long i, long long slot) const;
    void TypeAt(long long i, long long slot);
    void ClassifyAt(long long i, long long slot);
    void SizeAt(long long i, long long slot);
    void ValueAt(int k, long long i, long long slot);
    // Colour-curve coordinates, parameter bits, alpha modifier and IDs.
    void ColorAndAlphaAt(long long i, long long slot);
    float GetColorValue(int code, long long i, long long slot, long long partner);

    InterpBlocks_cls* mpBlocks;
    bool mbWriteNext;
    bool mbWritePrev;
    std::atomic<long long>* mpSearched = nullptr;
    // Fixed when the job starts: whether the walk searches the current snapshot's partners
    // (its table is not whole for the pair), and whether the next snapshot's table for the
    // one after is whole (the Bezier kinds by ID read it).
    bool mbSearchInWalk = true;
    bool mbNext2Valid = false;
    // The previous partners of the current snapshot's particles in the previous snapshot,
    // when a search from that one filled them; else null.
    const int* mpPrev;
    LuaBase_cls* mpLuaClassify;
    bool mbClassifyStopped;  // the classification script ran out of its budget
    LuaBase_cls* mpLuaDepend[MAX_MATERIAL];
    ParticleSnap_cls* mpSnap1;
    ParticleSnap_cls* mpSnap2;
    ParticleSnap_cls* mpSnap0;
    ParticleSnap_cls* mpSnap3;
    int mnOffset;
    int mnDownsizeStep;
    int mnDownsizeType;
    double mdNT;
    double mdT;
    bool mbByID;
    bool mbTimeLag;
    int mnFrame;
    int mnSubFrame;
    int mnStep;
    int mnClassifyType;
    wxString mstrClassify;
    wxString mstrDepend[MAX_MATERIAL];
    int mnInterpType;
    int mnVanishType;
    int mnExtrapolateType;
    int mnMaterial;
    float mfAlphaCrit;
    float* mpSizeFactor;
    int* mpSizeType;
    int* mpColorType;
    int* mpColorDepend;
    int* mpAlphaType;
    float* mpAlphaBase;
    float* mpAlphaMax;
    unsigned char* mpStateBitsMat;
    std::vector<double>* mpColorRange;
    float (*mpOutXYZ)[3];
    unsigned char* mpOutType;
    float* mpOutAlpha;
    float* mpOutSize;
    float* mpOutAlphaMod;
    float* mpOutS;
    float* mpOutT;
    float* mpOutValue[3];
    unsigned char* mpOutStateBits;
    int* mpOutID;
    long long* mpOutIDLongLong;

    // Decided per job.
    bool mbMatchByID;    // effective matching by ID
    bool mbStepped;      // the position kernel was step: sizes and values step too
    int mnSizeMode;
    int mnValueMode[3];
    int mnColorCode[MAX_MATERIAL];
    float mfColorT[MAX_MATERIAL];  // colour-curve coordinate T of every material
    long long mnCurrentSlot;  // the slot whose dependency value is asked
    bool mbDependStopped[MAX_MATERIAL];  // a material's script ran out of its budget
};
