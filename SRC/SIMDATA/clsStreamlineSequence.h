// The sequence of a streamline viewer: one snapshot per streamline file, created on demand,
// read ahead of the current frame in the background. Streamline memory is shown, never
// released by the budget.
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
    int PrefetchData(StreamlineFormatClone_cls* format, SequenceRemap_cls* remap);
    int GetTotalUsedMemoryMB() override;

    // The file name of a data index: the pattern's name, or the single path, through the
    // alternative-path lookup.
    wxString GetStrFileOf(int index);
};
