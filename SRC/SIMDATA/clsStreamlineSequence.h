// The sequence of a streamline viewer: one snapshot per streamline file, created on demand,
// read ahead of the current frame in the background and released under the memory budget.
#pragma once
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsStreamlineSnap.h"

class SequenceRemap_cls;
class StreamlineFormatClone_cls;

class StreamlineSequence_cls final : public DataSequence_cls {
public:
    StreamlineSequence_cls();
    ~StreamlineSequence_cls();

    StreamlineSnap_cls* GenerateIfNot(int index);
    StreamlineSnap_cls* GetPCSnap(int index);
    // Starts at most one background read; 1 when it did (the reader then owns `format`).
    // With room (bytes the memory budget has left, shared by the objects of one idle event),
    // nothing is read that does not fit: snapshots needed less make room first, and when none
    // can, the read-ahead stops.
    int PrefetchData(StreamlineFormatClone_cls* format, SequenceRemap_cls* remap, long long* room = nullptr);
    int GetTotalUsedMemoryMB() override;

    // The file name of a data index: the pattern's name, or the single path, through the
    // alternative-path lookup.
    wxString GetStrFileOf(int index);
};
