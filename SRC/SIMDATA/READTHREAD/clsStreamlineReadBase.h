// Base of the streamline readers: a data reader thread bound to the arrays of one snapshot.
// It copies what it needs when it is set up and writes only through those copies.
#pragma once
#include <atomic>

#include "CORE/clsAsciiReader.h"
#include "SIMDATA/READTHREAD/clsDataReadThread.h"

class DataSequence_cls;
class StreamlineSnap_cls;

class StreamlineReadBase_cls : public DataReadThread_cls, public AsciiReader_cls {
public:
    StreamlineReadBase_cls() = default;

    // The snapshot's done flag, sequence, vertex count, arrays and maximum strand index.
    void SetBaseParam(std::atomic<bool>* done, StreamlineSnap_cls* snap);

protected:
    ExitCode Entry() override = 0;

    std::atomic<bool>* mpbDone = nullptr;
    DataSequence_cls* mpSequence = nullptr;
    int mNumVertex = 0;
    float (*mpXYZ)[3] = nullptr;
    float* mpU = nullptr;
    float* mpValue = nullptr;
    int* mpIndex = nullptr;
    std::atomic<int>* mpMaxIndex = nullptr;
    StreamlineSnap_cls* mpSnap = nullptr;  // told when the read fails, before the done flag
};
