// The volume box: the data viewer of voxel grids. It reads a time series of voxel blocks (one
// DF3 or VDB file per frame, or one stack of image slices per frame), brings the block of the
// displayed time into a render buffer (blended with the next frame between frames) and shows it
// as view-aligned slices blended through a volume program. Up to three further boxes can be
// shown nested inside it. It exports frames as DF3 files or slice images, reads ahead and
// releases frames under the memory budget, and carries a surface material and a colour curve.
//
// Its GL side (textures, programs, slices, the timeline strip) is DRAW/clsVolumeBoxDraw; its
// panels are WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <iosfwd>
#include <set>
#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsRangeJob.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsExporterBase.h"
#include "SCENEOBJ/clsBox.h"

class Attribute_cls;
class DrawVolumeBox_cls;
class Material_cls;
class SequenceRemap_cls;
class ViewerClone_cls;
class VolumeFoRender_cls;
class VolumeFormat_cls;
class VolumeSequence_cls;
class VolumeSnap_cls;

class VolumeBox_cls : public DataViewerBase_cls, public ExporterBase_cls, public Box_cls, public ThreadCommon_cls {
public:
    VolumeBox_cls(ParentObj_cls* parent, wxString name);
    ~VolumeBox_cls() override;

    // Frames. The count of the mode in use (z-stack frames or files, -1 before a check); the
    // data frame of the current time, remapped by the first "SequenceRemap" but not brought
    // into range.
    int GetCount();
    int GetCurrentFrame();
    VolumeSnap_cls* GetPCCurrentSnap();

    // Files: counts the files named by "Path=" (two-index pattern with "ZStack=") again; names
    // a snapshot's file(s); the pattern for the file dialog; forgets every snapshot and the
    // checked path so that the next draw counts and reads again.
    void CheckFileSequence();
    void PrepareFilename(VolumeSnap_cls* snap, int frame, bool zStack);
    wxString GetStrPathCandid();
    bool IsDataValid();
    void Reload();

    // Idle-loop work: at most one background read (within room bytes when given), at most one
    // snapshot released.
    void PrefetchData(long long* room = nullptr);
    void ReleaseMemoryData();
    unsigned long long GetUsedMemoryMB();
    long long GetUsedMemoryByte();
    // What the scene's other objects hold beside a stack of `need` bytes this box is about to
    // read, in a mode of VolumeSequence_cls::mfnHeldBeside.
    long long GetHeldBesideByte(long long need, int mode);

    // Brings the current render buffer to the current time: nested boxes first, then the file
    // check (first sample of a frame only), the snapshots read in place when missing and the
    // render buffer rebuilt when its step, factor or processing signature changed.
    void PrepareDraw(int sample, int composite, bool allowAhead);
    // Starts the preparation of the next playback sample into the next render buffer; the
    // draw waits for it at its end. Runs inline when no worker thread can be had.
    void PrepareDataNext(int composite);
    // Whether the current render buffer holds the voxels of the current time, as the last
    // PrepareDraw left it (not when that was for another time); when not, why: no file, a
    // read that failed or was refused (with its reason), a blend whose second file could not
    // be read (that file and its reason), or a frame without voxels.
    bool HasCurrentData(wxString* why = nullptr);

    // Keys "Scale" to the proportions of the current frame's voxel block as one undo step;
    // nothing without a loaded frame or when the proportions are already keyed.
    void Rescale();
    // Starts exporting as the exporter does; an image sequence whose name gives its slices no
    // picture format is refused first (false, with a warning).
    bool Export();
    // Writes the frame to the export sequence once in an export run; false when nothing was
    // written (the export is then stopped, with the reason).
    bool ExportSnap(VolumeSnap_cls* snap);
    wxString GetStrInfo();

    // Per-draw status: reset for every box, then set by the hosts of nested boxes.
    void InitializeStatusForDrawingExe();
    void CheckStatusForDrawingExe();
    // The visible volume boxes this box nests, in attribute order; a nesting that leads back
    // to this box is refused.
    std::vector<VolumeBox_cls*> GetVpCDependency();
    // Whether any box of the scene has a valid nesting of a volume box (what marks boxes
    // nested; their visibility is not looked at).
    static bool IsNestingInScene();
    // The chain of first dependencies starting with this box, at most `levels` long, each box
    // at most once.
    std::vector<VolumeBox_cls*> GetVpCChain(int levels);
    // Nest sizes and rims of every dependency, depth first in pre-order.
    void GetVNest(std::vector<float>& sizes, std::vector<float>& rims);
    // 0 box, 1 sphere, 2 sphere in spherical volume coordinates.
    int GetNestType();
    // The box corners (texture coordinates) narrowed by the valid trimming modifiers.
    void ProcTrimming(double* lower, double* upper);
    Attribute_cls* GetPCVolumeCoord();
    Attribute_cls* GetPCVolumeMask();

    // Materials: the own one, and the one drawn with ("Link=" may name another box).
    Material_cls* GetPCMaterial() { return mpCMaterial; }
    Material_cls* GetPCDrawMaterial();
    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);
    void SerializeMaterial(wxString& text);
    // The file format's settings: their list tag follows the object's name.
    void SyncConfListTagVolumeFormat();

    VolumeSequence_cls* mpCVolumeSequence;  // owned
    DrawVolumeBox_cls* mpCDrawVolumeBox;    // owned: the slices of the current pass
    VolumeFormat_cls* mpCFormat;            // owned
    VolumeFoRender_cls* mpCCurrent;         // owned: the voxels being drawn
    VolumeFoRender_cls* mpCNext;            // owned: prepared ahead for the next sample
    std::atomic<bool> mbNextFinished{true}; // false while a preparation owns mpCNext
    bool mbNested = false;                  // another box shows this one: not drawn alone
    bool mbPrepareNextAllowed = false;

    ConfItemINT_cls mCSeqOffsetZ;
    ConfItemINT_cls mCQuality;
    ConfItemINT_cls mCSubQuality;
    ConfItemBOOL_cls mCEnsembleMod;
    ConfItemUINT_cls mCThinOutType;
    ConfItemINT_cls mCThinOutFactor;
    ConfItemFLOAT_cls mCThinOutCrit;
    ConfItemINT_cls mCShaderQuality;
    ConfItemFLOAT_cls mCShaderFactor;
    ConfItemFLOAT_cls mCShaderDelta;
    ConfItemUINT_cls mCShader;  // 0 none, 1 basic, 2 Phong, 3 scatter, 4 shadow map
    ConfItemBOOL_cls mCDiscard0;
    ConfItemBOOL_cls mCSelfShadow;
    ConfItemFLOAT_cls mCShadowFactor;
    ConfItemBOOL_cls mCZStack;
    ConfItemBOOL_cls mCRepeatCC;
    ConfItemINTARRAY_cls mCInfoIndex;
    ConfItemUINT_cls mCExportType;      // 0 the snapshot, 1 the render buffer
    ConfItemUINT_cls mCExportFileType;  // 0 DF3, 1 slice images

    bool mbZStackChecked = false;          // "ZStack=" at the last file check
    Material_cls* mpCMaterial = nullptr;   // owned by the attribute list

private:
    // The targets of this box's valid nested-volume modifiers that are volume boxes.
    std::vector<VolumeBox_cls*> GetVpCTargets(bool visibleOnly);
    // Whether `to` is reached from this box through nested-volume targets.
    bool Reaches(VolumeBox_cls* to, std::set<VolumeBox_cls*>& seen);
    void GetVNest(std::vector<float>& sizes, std::vector<float>& rims, std::set<VolumeBox_cls*>& seen);
    // Frame, second frame and factor of a time, remapped, wrapped or clamped into the count;
    // false when a remapped frame falls outside the sequence in per-index mode.
    bool GetFrames(double nt, int& frame, int& frame2, double& factor, bool requireInside);
    // Reads a snapshot on this thread when its voxels are missing; true when it read.
    bool ReadSnap(VolumeSnap_cls* snap, int frame);
    // Tells the sequence what the render buffer keeps beside a snapshot by the processes as
    // they stand, for the weighing of stacks.
    void SyncCopyShape();
    // Notes whether the current render buffer holds the voxels of frame (blended with the
    // second snapshot by factor when there is one), for HasCurrentData.
    void NoteCurrentData(VolumeSnap_cls* snap, VolumeSnap_cls* snap2, int frame, double factor);
    // The second file of the current time's blend that could not be read, with why ("<file>:
    // <why>"), as the last PrepareDraw for this time found it; empty when the blend lacks none.
    wxString GetStrBlendMissing();

    bool mbInPrepareDraw = false;
    // Why the last PrepareDraw left the current buffer without the voxels of its time (empty
    // when it holds them), and that time.
    wxString mStrNoData;
    double mNoDataNT = -1.0;
};

// The preparation of the next sample's render buffer on a detached worker thread.
class ThreadVolumePrepareNext_cls : public RangeJob_cls {
public:
    void SetParameters(VolumeFoRender_cls* target, VolumeSnap_cls* first, VolumeSnap_cls* second, int frame,
                       float factor, double nt, ViewerClone_cls* clone);
    void DummyEntry() override;

private:
    VolumeFoRender_cls* mpTarget = nullptr;
    VolumeSnap_cls* mpFirst = nullptr;
    VolumeSnap_cls* mpSecond = nullptr;
    int mFrame = 0;
    float mFactor = 0.0f;
    double mNT = 0.0;
    ViewerClone_cls* mpClone = nullptr;
};
