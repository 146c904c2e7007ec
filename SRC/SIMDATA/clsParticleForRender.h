// The render-ready particles of one displayed time: interpolated and modified per-particle
// arrays (positions, sizes, types, IDs, values, opacity, colour-curve coordinates, state bits
// and the draw order), the colour-curve texels of the viewer's particle materials, the Lua
// states lent to the interpolation workers, the state of the last preparation (to skip work
// that would change nothing) and two version counters the drawers compare.
//
// The texture made from the texels is GL work: it belongs to the drawing side, which creates
// it on the GUI thread (SIMDATA/DRAW); this object only points at it.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <memory>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsLuaBase.h"
#include "CORE/clsOwnedArray.h"
#include "CORE/clsPosition.h"
#include "CORE/clsRangeJob.h"

class ParticleSnap_cls;
class ParticleForRender_cls;
class ViewerClone_cls;
class GLTexture_cls;
class AttributeClone_cls;
class ParamGroup_cls;

// One particle material's settings items, typed; the material fills it (the defaults stand for a
// material the snapshot has but the rows lack).
struct ParticleMaterialRow_cls {
    long long mColorCurveIndex = 0;
    int mColorCurveType = 0;
    int mColorCurveDepend = 0;
    int mBaseType = 0;
    int mBlendType = 0;
    int mShaderTypePoint = 0;
    int mShaderTypeBillboard = 0;
    int mShaderTypeSphere = 0;
    int mTextureType = 0;
    int mTextureIndex = 0;
    int mSizeType = 0;
    int mAlphaType = 0;
    wxString mStrCustomDependScript = "return x - nt";
};

// The settings a preparation reads, typed: those of the particle viewer and of the viewer that
// supplies its materials (the same viewer without a link). Filled by the viewer on the GUI
// thread when it takes its value snapshots, so the preparation looks no setting up by key.
struct ParticlePrepareSettings_cls {
    // The viewer's own.
    int mClassifyType = 0;
    wxString mStrClassify = "return 0";
    int mClassifyCounter = 0;  // change counters of the two classify settings
    int mClassifyTypeCounter = 0;
    int mInterpType = 1;
    int mVanishType = 2;
    int mExtrapolateType = 0;
    int mSortType = 0;
    float mSortFrequency = 0.999f;
    float mAlphaCrit = 0.0f;
    bool mbByID = false;
    bool mbTimeLag = false;
    // The material source's: its point size factor (as a number and as its text, which goes
    // into the change signature with its alpha limit), its textures and their count, and the
    // distance base with its switch.
    double mPointSizeFactor = 1.0;
    wxString mStrPointSizeFactor;
    wxString mStrAlphaCritMaterial;
    long long mTextureNum = 3;
    wxString mStrTexturePath[3] = {"None", "None", "None"};
    bool mbDependDistance = false;
    double mDistanceBase = 0.0;
    // The material source's particle materials, in their order (that of the material snapshot).
    std::vector<ParticleMaterialRow_cls> mVCMaterial;

    // Row m, or the default row when there is none.
    const ParticleMaterialRow_cls& GetMaterialRow(int m) const
    {
        static const ParticleMaterialRow_cls none;
        return m >= 0 && (size_t)m < mVCMaterial.size() ? mVCMaterial[(size_t)m] : none;
    }
};

// One preparation: the snapshots of the displayed time, where it lies between them, the camera,
// the typed settings, and the value snapshots it owns: the viewer's (its modifiers, colour
// curves and matrix) and the material source's (its materials and colour curves; null when the
// viewer supplies its own).
struct ParticlePrepareInput_cls {
    ParticleSnap_cls* mpSnap[4] = {nullptr, nullptr, nullptr, nullptr};  // current, next, previous, after next
    int mFrame = 0;
    int mSubFrame = 0;
    int mStep = 0;
    double mInterpFactor = 0.0;
    double mNT = 0.0;
    PositionAndDirection_cls mCCameraPose;
    bool mbIDLongLong = false;
    bool mbStoreValue = false;
    bool mbNext = false;  // the background preparation of the next sample
    // Per snapshot of mpClone, in its order: for a switched-on merge or exclusion whose target
    // is a visible particle object, that object's render data of the displayed time; else null.
    // Found on the GUI thread, read only while the displayed frame is prepared.
    std::vector<ParticleForRender_cls*> mVpCPartner;
    ParticlePrepareSettings_cls mCSettings;
    std::unique_ptr<ViewerClone_cls> mpClone;
    std::unique_ptr<ViewerClone_cls> mpCloneMaterial;

    void SetTime(ParticleSnap_cls* cur, ParticleSnap_cls* next, ParticleSnap_cls* prev, ParticleSnap_cls* nextNext,
                 int frame, int subFrame, int step, double factor, double nt)
    {
        mpSnap[0] = cur;
        mpSnap[1] = next;
        mpSnap[2] = prev;
        mpSnap[3] = nextNext;
        mFrame = frame;
        mSubFrame = subFrame;
        mStep = step;
        mInterpFactor = factor;
        mNT = nt;
    }
};

// The per-material table of one preparation: one row per particle material (at most ten),
// with what the workers need per particle.
class ParticleMaterialTable_cls {
public:
    enum { MAX = 10 };
    ParticleMaterialTable_cls();
    // Builds the rows from the materials' typed rows and the material-source snapshot's groups
    // at nt (point materials scaled by the source's point size factor); marks the colour curves
    // used, appends each material's change text to the signature and sets the time flag.
    void Build(const ParticlePrepareSettings_cls& settings, ViewerClone_cls* material, int numCurve, double nt,
               std::vector<bool>& curveUsed, wxString& signature, bool& timeDepend);
    static unsigned char GetStateBits(int blend, int base, int pointShader, int billboardShader, int sphereShader,
                                      int textureType, int textureIndex);
    // Whether a material colours by a dependency (S differs per particle) or modifies alpha by
    // size (the alpha modifier does); without, S is 0 and the modifier 1 everywhere.
    bool IsAnyColorByDependency() const;
    bool IsAnyAlphaModifier() const;

    int mNum;
    float mSizeFactor[MAX];
    int mSizeType[MAX];
    int mAlphaType[MAX];
    float mAlphaBase[MAX];
    float mAlphaMax[MAX];
    int mColorType[MAX];
    int mColorDepend[MAX];
    wxString mScript[MAX];
    float mEmission[MAX][3];
    unsigned char mStateBits[MAX];
    ParamGroup_cls* mpColorGroup[MAX];
    std::vector<double> mColorRange[MAX];
};

// Initial values of the arrays (opacity 1, draw order by index) or their reset before the
// modifiers (opacity that is not 0 back to 1, size factors 1).
class ThreadFillInitDataParticle_cls : public RangeJob_cls {
public:
    void SetParameters(float* opacity, ArrayAndIndex_cls* sortIndex, float* sizeFactor, bool mode);
    void DummyEntry() override;

private:
    float* mpAlpha = nullptr;
    ArrayAndIndex_cls* mpSortIndex = nullptr;
    float* mpSizeMod = nullptr;
    bool mbMode = false;
};

// Colour by sort quantity: S from the sort key for the materials that colour by it.
class ThreadCurveDependOnSort_cls : public RangeJob_cls {
public:
    void SetParameters(float* s, float* t, int* curveUse, int* depend, unsigned char* type,
                       ArrayAndIndex_cls* sortIndex, std::vector<double>* ranges, int numMaterial, double nt);
    void DummyEntry() override;

private:
    float* mpS = nullptr;
    float* mpT = nullptr;
    int* mpCurveUse = nullptr;
    int* mpDepend = nullptr;
    unsigned char* mpType = nullptr;
    ArrayAndIndex_cls* mpSortIndex = nullptr;
    std::vector<double>* mpRanges = nullptr;
    int mnMaterial = 1;
    double mdNT = 0.0;
};

class ParticleForRender_cls {
public:
    enum { NUM_LUA = 16, TEXEL_WIDTH = 255, TEXEL_PER_MATERIAL = 4 * TEXEL_WIDTH * 4 };

    ParticleForRender_cls();
    ~ParticleForRender_cls();
    ParticleForRender_cls(const ParticleForRender_cls&) = delete;
    ParticleForRender_cls& operator=(const ParticleForRender_cls&) = delete;

    void Clear();
    // Bytes of the per-particle arrays and the colour-curve texels held now; counted in the
    // memory budget beside the snapshots.
    long long GetUsedMemoryByte() const;
    // Arrays for n particles: fixed ones always, optional ones by the flags; then opacity 1
    // and the draw order by index. False (and no particles) when memory runs out. Without
    // their arrays, S, T and the parameter bits read as the per-type values below.
    bool Allocate(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id, bool idLongLong,
                  const bool* values, bool colorS = true, bool colorT = true, bool stateBits = true);
    bool AllocateFull(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id, bool idLongLong,
                      const bool* values, bool colorS = true, bool colorT = true, bool stateBits = true);
    bool Reallocation(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id, bool idLongLong,
                      const bool* values, bool colorS = true, bool colorT = true, bool stateBits = true);

    // What particle i is drawn with. Colour-curve T and the parameter bits depend on the
    // material alone, so the preparation keeps them per type instead of per particle; S is 0
    // unless a material colours by a dependency. An array is there only where particles of
    // one type differ (after a merge brought another object's particles).
    int GetTypeOf(long long i) const { return mpType ? mpType[i] : 0; }
    float GetColorCurveS(long long i) const { return mpColorCurveS ? mpColorCurveS[i] : 0.0f; }
    float GetColorCurveT(long long i) const
    {
        return mpColorCurveT ? mpColorCurveT[i] : mColorCurveTOfType[GetTypeOf(i)];
    }
    unsigned char GetStateBits(long long i) const
    {
        return mpStateBits ? mpStateBits[i] : mStateBitsOfType[GetTypeOf(i)];
    }
    // T of material m among numMaterial: the middle of its row in the first of the colour-curve
    // texture's four blocks.
    static float GetColorCurveTOfMaterial(int m, int numMaterial)
    {
        return (float)(((double)m + 0.5) / (numMaterial < 1 ? 1 : numMaterial) * 0.25);
    }
    // The per-type values of the materials of a preparation.
    void SetPerTypeValues(int numMaterial, const unsigned char* stateBits, int numStateBits);
    long long SearchID(long long id) const;
    bool CheckUpdate(int frame, float interpFactor, const wxString& signature, double nt);
    bool CheckUpdateSort(int sortType, PositionAndDirection_cls camera, float frequency, wxString& unused);
    static int GetNumDownsized(ParticleSnap_cls* snap, int step, int type);
    static int GetDownsizeIncrement(ParticleSnap_cls* snap, int step, int type, int end, int start);
    // The particles of [ini, fin) whose ID is a multiple of step.
    static int CountKeptByID(ParticleSnap_cls* snap, int step, int ini, int fin);
    static bool IsHide(int baseType, int pointShader, int sphereShader, int billboardShader);

    // The render data as raw binary (layout 0 records, 1 arrays); false when the file cannot
    // be written, with the reason in *reason, or else in a message.
    bool ExportSnap(wxString path, int direction, wxString* reason = nullptr);
    wxString GetStrExportFormat(int direction);
    wxString GetStrInfo(int index);
    // The settings with every colour, size or alpha source that the snapshot's data lack
    // replaced by the material's own (colour, constant alpha; a size the data lack is the size
    // factor already); `note` names each such source, empty when there is none.
    static ParticlePrepareSettings_cls FitSourcesToData(const ParticlePrepareSettings_cls& settings,
                                                        const ParticleSnap_cls& snap, wxString& note);

    // The preparation of one displayed time; its value snapshots go with it.
    void PrepareData(ParticlePrepareInput_cls input);
    // Opacity and draw order reset, filters, depth keys and size modifiers. `fresh`: opacity and
    // order are as Allocate left them (a new interpolation that no partner changed), so only
    // the size factors need their reset.
    void ProcIndexAndZ(double nt, ViewerClone_cls* clone, PositionAndDirection_cls camera, int sortType,
                       int numMaterial, int* curveUse, int* depend, std::vector<double>* ranges,
                       double interpFactor, bool fewer, bool fresh = false);
    void PrepareColorCurveTexture(ViewerClone_cls* clone, const ParticlePrepareSettings_cls& settings, double nt);
    void PrepareCommonRenderParameter(const ParticlePrepareSettings_cls& settings);
    wxString GetStrProcCounterClone(ViewerClone_cls* clone, double nt);
    static int GetDownsize(ViewerClone_cls* clone, int& type);
    // One boolean snapshot on the filter alpha: its shape object is looked up by name, and a
    // mesh read and a primitive's type published here before any worker starts.
    void ApplyBoolean(AttributeClone_cls* boolean, ViewerClone_cls* clone, double nt, bool fewer);
    // The merges and exclusions of the displayed frame, in list order, each with the render
    // data of its target (null: the snapshot does nothing). True when one ran.
    bool ApplyPartners(ViewerClone_cls* clone, const std::vector<ParticleForRender_cls*>& partners);

    // Runs Job over [0, n) split by the item-count rule; the last part runs inline.
    template <class Job, class Setup>
    static void RunJobs(long long n, bool fewer, Setup setup);

    long long mNumParticle;
    // Particles the arrays hold room for (at least mNumParticle).
    long long mNumAllocated;
    // The per-particle arrays, owned here (null when not kept); they read as plain pointers.
    OwnedArray_cls<float[3]> mpXYZ;
    OwnedArray_cls<float> mpColorCurveS;
    OwnedArray_cls<float> mpColorCurveT;
    OwnedArray_cls<float> mpAlpha;
    OwnedArray_cls<float> mpAlphaInterp;
    OwnedArray_cls<unsigned char> mpStateBits;
    OwnedArray_cls<ArrayAndIndex_cls> mpSortIndex;
    OwnedArray_cls<float> mpSize;
    OwnedArray_cls<float> mpSizeMod;
    OwnedArray_cls<unsigned char> mpType;
    OwnedArray_cls<int> mpID;
    OwnedArray_cls<long long> mpIDLongLong;
    OwnedArray_cls<float> mpValue[3];
    // T and the parameter bits of every type, for the arrays left out.
    enum { TYPE_NUM = 256 };
    float mColorCurveTOfType[TYPE_NUM] = {};
    unsigned char mStateBitsOfType[TYPE_NUM] = {};
    // The frame's data carry no IDs: the ID arrays hold the particles' indices.
    bool mbIDFromIndex = false;
    int mFrameLast;
    float mInterpFactorLast;
    int mSortTypeLast;
    bool mbUpdateOnTime;
    double mNTLast;
    PositionAndDirection_cls mCCameraLastSort;
    OwnedArray_cls<float> mpColorCurveTexData;
    OwnedArray_cls<unsigned short> mpColorCurveTexHalf;
    std::atomic<int> mColorCurveTexCounter;
    int mColorCurveTexCounterUploaded;
    int mNumColorCurveMaterial;
    // The texture object is to be made afresh at the next upload (set by the preparation,
    // done on the GUI thread).
    std::atomic<bool> mbColorCurveTexRenew;
    wxString mStrTexturePath[3];
    float mDistanceBase;
    wxString mStrProcCounterLast;
    // What FitSourcesToData said of the last preparation's sources.
    wxString mStrMissingSource;
    GLTexture_cls* mpCColorCurveTexture;  // made and deleted by the drawing side
    LuaBase_cls mCLua[NUM_LUA];
    std::atomic<int> mChangeCounter;
    std::atomic<int> mSortCounter;
    // The object's "CastShadow=", written by its draw before the spheres' shadow volumes.
    bool mbCastShadow = true;
};
