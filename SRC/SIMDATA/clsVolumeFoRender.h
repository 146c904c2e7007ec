// The voxels of a volume object for one displayed time, ready for a 3-D texture: the frame's
// snapshot, or a blend of it with the next one, reduced by the downsizing processes and cut by
// the boolean processes. It remembers what it was prepared from (step, factor, signature,
// files), so that its owner can tell whether it is still valid. Voxels shown unchanged are
// the snapshot's own, held with it (no copy); the buffer keeps them when the snapshot reads
// anew or goes. The texture itself is made and bound by its drawing companion
// (DRAW/clsVolumeFoRenderDraw).
#pragma once
#include <wx/string.h>

#include <array>
#include <atomic>
#include <climits>
#include <memory>
#include <vector>

#include "CORE/clsRangeJob.h"
#include "SIMDATA/clsVolumeContainer.h"

class ConfListContainer_cls;
class SceneObj_cls;
class ViewerClone_cls;
class VolumeBooleanTarget_cls;
class VolumeSnap_cls;

// How the GL keeps a volume's voxels as a 3-D texture, as its drawing layer finds out once a
// context exists. Until then (and without a GL) every volume is taken to get a texture, a byte
// a voxel for 8-bit voxels and two for 16-bit ones: it will be drawn, and the GL is not asked.
struct VolumeTextureShape_cls {
    // The shape the GL has told through the model hooks, or the one above.
    static VolumeTextureShape_cls GetFromGL();
    // Bytes of a texture of these sizes as laid out: each row on whole 64-byte lines and the
    // rows of a slice in fours, as software GL keeps them in main memory.
    long long GetLaidOutByte(int x, int y, int z, bool ushort) const;
    // The same, or 0 when the GL makes no texture of these sizes.
    long long GetTextureByte(int x, int y, int z, bool ushort) const;

    int mMaxSize = INT_MAX;                           // along any axis
    int mVoxelByte[2] = {1, 2};                       // 8-bit, 16-bit voxels
    long long mMaxByte[2] = {LLONG_MAX, LLONG_MAX};   // the largest texture, laid out
};

// What a volume object's processes make its render buffer keep beside the snapshot it is
// prepared from: the downsizing divisors in list order, and whether a boolean cuts the voxels.
struct VolumeCopyShape_cls {
    // The divisors of one valid downsizing process (its settings list).
    void AddDownsize(ConfListContainer_cls& process);
    // Bytes of the buffer's own voxels and mask for a snapshot of these sizes; 0 when the
    // buffer shows the snapshot's voxels as they are.
    long long GetCopyByte(int x, int y, int z, bool ushort) const;
    // Bytes of the texture the drawing makes of the buffer prepared from such a snapshot.
    long long GetTextureByte(int x, int y, int z, bool ushort, const VolumeTextureShape_cls& gl) const;

    std::vector<std::array<long long, 3>> mVDivisor;
    bool mbBoolean = false;
};

class VolumeFoRender_cls : public VolumeContainer_cls {
public:
    VolumeFoRender_cls();
    VolumeFoRender_cls(const VolumeFoRender_cls&) = delete;
    VolumeFoRender_cls& operator=(const VolumeFoRender_cls&) = delete;
    // Frees the voxels and the mask; deletes the texture through the drawing companion's hook.
    ~VolumeFoRender_cls();

    // Frees the voxels and the mask; sizes, step and factor back to their initial values.
    void Clear();
    // Bytes of the voxels, the mask and the texture made from them; counted in the memory
    // budget beside the snapshots. Voxels shown as a snapshot holds them count only once that
    // snapshot has let them go, and not when `beside` shows them too. Safe to ask while a
    // worker prepares this buffer (which never holds a shared block).
    long long GetUsedMemoryByte(const VolumeFoRender_cls* beside = nullptr) const;
    // Lets go of a snapshot's voxels shown as they are (GUI thread), so that a worker can
    // prepare the buffer; the buffer then holds no step until it is prepared again.
    void DropSharedVoxels();
    // Whether a preparation from these would show s1's voxels unchanged (no blend, no boolean,
    // no change of size), sharing them instead of copying: on the GUI thread only.
    static bool CanShare(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor, ViewerClone_cls* clone);
    bool IsSameStep(int step, double factor) const;
    // Prepares from s1 (and s2 when blending) unless sizes, step and factor are unchanged and
    // force is off; takes and deletes clone.
    void PrepareData(VolumeSnap_cls* s1, VolumeSnap_cls* s2, int step, double factor, ViewerClone_cls* clone,
                     bool force, double nt);
    // Divides the sizes by every valid downsizing process in turn (a divisor of 0 counts as
    // 1); a size that falls below 1 becomes 1.
    static void ProcDownSize(int* sizes, ViewerClone_cls* clone);
    static void DivideSizes(int* sizes, const std::vector<std::array<long long, 3>>& divisors);
    void CopyDataFromSnap_EqualSize(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor, long long n);
    void CopyDataFromSnap_Resized(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor);
    // Takes what the booleans' shape objects give the mask workers from the live scene, one
    // entry per attribute snapshot of the clone (GUI thread; elsewhere nothing). A preparation
    // on another thread needs it done first; one on the GUI thread does it itself. The next
    // preparation's end lets the entries go.
    void ResolveBooleanTargets(ViewerClone_cls* clone, double nt);
    void ReleaseBooleanTargets();
    void ProcDataBooleanFirst(ViewerClone_cls* clone);
    void ProcDataModifierLast(ViewerClone_cls* clone);
    wxString GetStrProcCounterForProcessClone(ViewerClone_cls* clone, double nt);
    // The same signature from the live object's data processors.
    wxString GetStrProcCounterForProcess(SceneObj_cls* object, double nt);
    void ClearTexture();

    char* mpMask = nullptr;
    long long mNumVoxelAllocated = 0;
    long long mNumMask = 0;
    int mStep = -1;
    float mInterpFactor = -1;
    wxString mStrProcCounter;
    std::atomic<bool> mbBooleanDone{true};
    wxString mStrFileCurrent;
    wxString mStrFileNext;
    // A blend of two files whose second could not be read shows the first alone: not its step's
    // data. The second file and why ("<file>: <why>"); empty when the voxels hold every file
    // their step needs.
    wxString mStrMissing;
    double mNT = 0;
    unsigned int mTextureID = 0;
    int mPrepareCounter = 0;      // raised by every rebuild of the voxels
    int mTextureCounter = -1;     // mPrepareCounter when the texture was uploaded
    long long mTextureByte = 0;   // what the texture holds, laid out (set with it, on the GUI thread)

private:
    // Stores the bytes of the voxels and the mask for GetUsedMemoryByte.
    void CountUsedMemory();
    std::atomic<long long> mUsedMemoryByte{0};
    // The resolved shape objects, by attribute snapshot index (null where none applies).
    std::vector<std::unique_ptr<VolumeBooleanTarget_cls>> mVpCBooleanTarget;
    bool mbTargetsResolved = false;

    // Whether s2 can be blended with s1: present, same sizes and sample width.
    static bool CanBlend(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor);
    // Why a blend with s2 by factor lacks s2's voxels ("<file>: <why>"); empty when no blend is
    // asked for or s2 holds its voxels.
    static wxString GetStrMissing(VolumeSnap_cls* s2, double factor);
};

// The mask job of one preparation: every valid volume boolean of the snapshot in list order.
class ThreadCallBoolean_cls : public RangeJob_cls {
public:
    // targets: the resolved shape objects by attribute snapshot index (may be null).
    void SetParameters(ViewerClone_cls* clone, char* mask, int x, int y, int z, double nt,
                       const std::vector<std::unique_ptr<VolumeBooleanTarget_cls>>* targets = nullptr);
    // The job itself, on the calling thread.
    void DummyEntry() override;

private:
    ViewerClone_cls* mpClone = nullptr;
    const std::vector<std::unique_ptr<VolumeBooleanTarget_cls>>* mpTargets = nullptr;
    char* mpMask = nullptr;
    int mX = 0, mY = 0, mZ = 0;
    double mNT = 0;
};
