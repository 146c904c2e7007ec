// The particle viewer: the scene object that shows one particle data set, a numbered sequence
// of particle files (or one file) read in a layout the user describes. It maps the normalised
// time to data frames, reads ahead and releases snapshots under the memory budget, keeps the
// render-ready arrays of the frame drawn and of the next one, carries its materials, textures
// and colour curves, and writes the format's settings with its block of project text.
//
// Its panels are WIDGETCTRL/DATAPANEL/clsParticlePanel and clsParticleMaterialPanel; the
// timeline bar and the box are DRAW/clsParticleDraw.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <iosfwd>
#include <memory>
#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsDrawPart.h"
#include "CORE/clsPosition.h"
#include "CORE/clsRangeJob.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsExporterBase.h"

class MaterialParticle_cls;
class ParticleForRender_cls;
class ParticleFormat_cls;
struct ParticlePrepareInput_cls;
struct ParticlePrepareSettings_cls;
class ParticleSequence_cls;
class ParticleSnap_cls;
class SequenceRemap_cls;
class ViewerClone_cls;

class Particle_cls : public DataViewerBase_cls, public ExporterBase_cls, public ThreadCommon_cls {
public:
    Particle_cls(ParentObj_cls* parent, wxString name);
    ~Particle_cls() override;

    // Frames of a normalised time: the factor towards the next frame (below 1e-8 it is 0) and
    // the four frames around it, each brought into the sequence (wrapped by a valid remap's
    // "Repeat=", else clamped).
    double GetFrameInfo(int& prev, int& cur, int& next, int& nextNext, int& subFrame, double nt);
    // The data frame of the current time, remapped but not brought into range.
    int GetCurrentFrame();

    // Files: counts the sequence of "Path=" again; names a snapshot's file; forgets every
    // snapshot so that the next draw counts and reads again.
    void CheckFileSequence();
    void PrepareFilename(ParticleSnap_cls* snap, int frame);
    void Reload();
    // Whether the format panels built last still match the format.
    bool CheckFormat(int dataType);
    wxString GetStrPathCandid();

    // Idle-loop work: at most one background read (within room bytes when given), at most one
    // snapshot released.
    void PrefetchData(long long* room = nullptr);
    void ReleaseMemoryData();
    unsigned long long GetUsedMemoryMB();
    long long GetUsedMemoryByte();

    // Per-draw status: reset for every object, then set by the objects that merge or exclude
    // this one; the particle objects to prepare before this one.
    void InitializeStatusForDrawingExe();
    void CheckStatusForDrawingExe();
    std::vector<Particle_cls*> GetVpCDependency();
    // Per snapshot of the value snapshot: the render data of a switched-on merge's or
    // exclusion's visible particle target, else null.
    std::vector<ParticleForRender_cls*> GetVpCPartner(ViewerClone_cls& clone);
    bool DoesStoreValue();
    bool DoesUseIDLongLong();
    // The first "ParticleTweak_cls" attribute whose validity is on, or null.
    Attribute_cls* GetPCValidTweak();

    // Makes the current render data ready for a drawn sample: the particle objects it merges
    // or excludes first, then the snapshots of the time (read here on the first sample of a
    // frame when the read-ahead has not got there) and the render-ready arrays for the time
    // and the pose of the sample. Later samples and instances of the frame reuse them.
    // Preparation ahead of the next sample is not switched on: it would run beside the idle
    // loop's release of snapshots and the draw waits for it anyway (prepareAhead is not read).
    void PrepareDraw(int sample, int composite, bool prepareAhead);
    // Every drawn material (the linked object's when "Link=" names one) is a point, a billboard
    // or a sphere; true without materials.
    bool IsPointAll();
    bool IsBillboardAll();
    bool IsSphereAll();
    // Level-of-detail billboards: the threshold and radius of the last material that asks.
    bool DoesUseLOD(float& threshold, float& radius);

    // Background preparation of the next sample into mpCNext. Takes both value snapshots when
    // it returns true (a thread, or this thread when none can be had, prepared the data);
    // false leaves them to the caller.
    bool PrepareDataNext(ViewerClone_cls* clone, ViewerClone_cls* linkClone, int composite, double ntNext,
                         PositionAndDirection_cls viewpoint, bool storeValue);
    // The typed settings a preparation reads: this object's, and its material source's.
    ParticlePrepareSettings_cls GetPrepareSettings();

    // The index of the particle whose ID is "InfoID=", -1 when none.
    long long SearchID();
    wxString GetStrInfo();
    // Writes the current frame to the export sequence; false when nothing was written (the
    // export is then stopped, with a message when there was no snapshot to write).
    bool ExportSnap(ParticleSnap_cls* snap);
    // Shows the layout of the export file.
    void ExportFormat();

    // The format: its list tag follows the object's name; its settings are a block of the
    // object's project text; the eight list edits are undoable.
    void SyncConfListTagParticleFormat();
    void SerializeFormat(wxString& text);
    bool ReadStrLineFormat(std::wistream& in, wxString head, wxString rest);
    void AddHeaderCommand(int i);
    void DeleteHeaderCommand(int i);
    void UpDownHeaderCommand(int i, int direction);
    void UpdateHeaderCommand();
    void AddBodyCommand(int i);
    void DeleteBodyCommand(int i);
    void UpDownBodyCommand(int i, int direction);
    void UpdateBodyCommand();
    // Opens the "Classify=" script in the text editor.
    void Expression();

    // Materials, textures and colour curves. Materials come first in the attribute list, then
    // the colour curves, then the modifiers. The drawing uses the materials of the particle
    // object named by "Link=" when there is one, editing always the own ones.
    int GetNumMaterial();
    MaterialParticle_cls* GetPCMaterial(int i);
    int GetNumMaterialLink();
    MaterialParticle_cls* GetPCMaterialLink(int i);
    int GetIndexColorCurveInit();
    int ProcNewMaterial(wxString name);
    int ProcNewColorCurve(wxString name);
    void AddMaterialCommand();
    void ProcDeleteMaterial(int i);
    void AddTextureCommand();
    void DeleteTextureCommand();
    bool DoesMatereialBaseExist(int base);
    void SetMaterialInfo();
    void SyncMaterialParticle();
    void CustomEdit(int i);

    // The material panels reserve ten ids per material, the sphere and mixed drawers ten
    // slots: an object holds at most this many materials.
    enum { MAX_MATERIAL = 10 };

    ParticleSequence_cls* mpCParticleSequence;  // owned
    ParticleFormat_cls* mpCFormat;              // owned
    ParticleForRender_cls* mpCCurrent;          // owned: the frame being drawn
    ParticleForRender_cls* mpCNext;             // owned: prepared ahead for the next sample
    std::atomic<bool> mbNextFinished{true};     // false while a preparation owns mpCNext
    bool mbMerged = false;                      // another particle object draws this one's data
    bool mbPrepareNextAllowed = false;
    PositionAndDirection_cls mCViewpoint;      // view pose of the sample being drawn
    PositionAndDirection_cls mCViewpointNext;  // and of the next sample
    // The drawers (made by the drawing side on first use): the whole-frame drawer of points,
    // billboards and spheres, and the drawer of frames too large for one set of buffers.
    std::unique_ptr<DrawPart_cls> mpCDrawParticle;
    std::unique_ptr<DrawPart_cls> mpCDrawParticleLarge;

    ConfItemSTR_cls mCLink;
    ConfItemUINT_cls mCDissolve;
    ConfItemUINT_cls mCTwoPass;
    ConfItemUINT_cls mCSortType;
    ConfItemFLOAT_cls mCSortFrequency;
    ConfItemSTR_cls mCSortObject;
    ConfItemUINT_cls mCClassifyType;
    ConfItemSTR_cls mCClassify;
    ConfItemUINT_cls mCExportType;
    ConfItemUINT_cls mCExportDir;
    ConfItemBOOL_cls mCDepthMask;
    ConfItemUINT_cls mCInterpType;
    ConfItemUINT_cls mCInterpolateBy;
    ConfItemBOOL_cls mCUseTimelagInterp;
    ConfItemUINT_cls mCVanishSizeType;
    ConfItemUINT_cls mCExtrapolateType;
    ConfItemSTR_cls mCTexturePath[3];
    ConfItemUINT_cls mCDependDistance;
    ConfItemFLOAT_cls mCPointSizeFactor;
    ConfItemFLOAT_cls mCDistanceBase;
    ConfItemINT_cls mCSphereDepth;
    ConfItemFLOAT_cls mCAlphaCrit;
    ConfItemINT_cls mCTextureNum;
    ConfItemINT_cls mCInfoIndex;
    ConfItemINT_cls mCInfoID;
    ConfItemBOOL_cls mCCastShadow;
    ConfItemBOOL_cls mCTwistRandom;
    ConfItemBOOL_cls mCStatic;

    // Rows of the panels built last (-1 before): the object panel's sort rows, the
    // interpolation panel's warning icon, and the "Material.Common" rows.
    int miRowSortFrequency = -1;
    int miRowSortObject = -1;
    int miRowWarning = -1;
    int miRowTexture[3] = {-1, -1, -1};
    int miRowPointSizeLine = -1;
    int miRowDistance = -1;
    int miRowPointSize = -1;
    int miRowAlphaCrit = -1;
    int miRowSphereDepth = -1;

private:
    // The object named by "Link=" when it is another particle object, else this one.
    Particle_cls* GetPCLinkSource();
    // The target of a merging or excluding data process whose validity is on, when it is a
    // particle object; merge tells which of the two it is.
    Particle_cls* GetPCProcessTarget(Attribute_cls* process, bool& merge);
    // The item of the first valid "ParticleTweak_cls" attribute is on.
    bool IsTweakFlagOn(const wxString& key);
    // Holds a snapshot for a preparation: present, valid, allocated and completely read.
    static bool IsSnapReady(ParticleSnap_cls* snap);
    bool IsBaseTypeAll(int base);

    bool mbInPrepareDraw = false;
    // The missing-source note last logged, so that a note is logged once per change.
    wxString mStrMissingSourceSaid;
};

// The preparation of the next sample's render data, on a detached worker thread.
class ThreadParticlePrepareNext_cls : public RangeJob_cls {
public:
    ThreadParticlePrepareNext_cls(ParticleForRender_cls* target, ParticlePrepareInput_cls input);
    ~ThreadParticlePrepareNext_cls() override;
    void DummyEntry() override;

private:
    ParticleForRender_cls* mpTarget;
    std::unique_ptr<ParticlePrepareInput_cls> mpInput;  // handed to the preparation
};
