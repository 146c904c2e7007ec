// The sequence of a volume box: one snapshot per frame, in single-index mode for DF3 and VDB
// files (one file per frame, or one file) and in two-index mode for stacks of image slices
// (frame, slice). Snapshots are created on demand, read ahead in the background and released
// under the memory budget.
#pragma once
#include <functional>

#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeSnap.h"

class SequenceRemap_cls;
class VolumeFormatClone_cls;

class VolumeSequence_cls final : public DataSequence_cls {
public:
    VolumeSequence_cls();
    ~VolumeSequence_cls();

    VolumeSnap_cls* GenerateIfNot(int index);
    VolumeSnap_cls* GetPCSnap(int index);
    // Names the snapshot of frame f: slice 0 of the frame with its naming in two-index mode,
    // else the frame's file or the single path.
    void NameSnap(VolumeSnap_cls* snap, int f, bool zStack);
    // Starts at most one background read; true when it did (the reader then owns `format`).
    // With room (bytes the memory budget has left), nothing is read that does not fit:
    // snapshots needed less make room first, and when none can, the read-ahead stops.
    bool PrefetchData(VolumeFormatClone_cls* format, SequenceRemap_cls* remap, bool zStack, long long* room = nullptr);
    int GetTotalUsedMemoryMB() override;

    // What the owner's render buffer keeps beside a snapshot, by the owner's processes as
    // they stand: a stack is weighed with it (set before headers are read).
    VolumeCopyShape_cls mCCopyShape;
    // What the scene's other objects hold (bytes) beside a stack of `need` bytes: all they hold
    // now (BESIDE_NOW), what they cannot let go of, the snapshots a draw works from or a read
    // fills and the rest of their data (BESIDE_KEPT), or what they hold once they have let go
    // of the others until the stack fits (BESIDE_MAKE_ROOM; when it cannot fit, nothing goes
    // and what they cannot let go of is told). Set by the owner; unset, a stack is weighed
    // alone.
    enum { BESIDE_NOW = 0, BESIDE_KEPT, BESIDE_MAKE_ROOM };
    std::function<long long(long long need, int mode)> mfnHeldBeside;
};
