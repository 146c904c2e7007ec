// Base of the volume readers: a data reader thread bound to one snapshot's storage. It copies
// the sizes and array pointers when it is set up (the snapshot keeps its storage while a read
// runs) and owns the settings copy it is given.
#pragma once
#include <wx/string.h>

#include <atomic>

#include "SIMDATA/READTHREAD/clsDataReadThread.h"

class DataSequence_cls;
class VolumeSnap_cls;
class VolumeFormatClone_cls;

class VolumeReadBase_cls : public DataReadThread_cls {
public:
    VolumeReadBase_cls() = default;
    ~VolumeReadBase_cls();

    void SetBaseParam(std::atomic<bool>* done, VolumeSnap_cls* snap);
    // Copies what the reader needs and takes `format`.
    virtual void SetParameters(std::atomic<bool>* done, VolumeSnap_cls* snap, VolumeFormatClone_cls* format) = 0;
    // The read, then its failure (if any) handed to the snapshot.
    void DummyEntry() final;

protected:
    ExitCode Entry() override;
    // The reader's own read of the voxels.
    virtual void Read() = 0;
    // The read failed: the snapshot shows nothing and gives the reason (the first one).
    void Fail(const wxString& why);

    std::atomic<bool>* mpbDone = nullptr;
    DataSequence_cls* mpCSequence = nullptr;
    VolumeFormatClone_cls* mpCFormat = nullptr;  // owned
    int mNumX = 0;
    int mNumY = 0;
    int mNumZ = 0;
    unsigned char* mpData_uchar = nullptr;
    unsigned short* mpData_ushort = nullptr;
    VolumeSnap_cls* mpSnap = nullptr;
    wxString mStrError;
};
