// The reader of VDB files. Their voxels are not parsed: the box sized from the settings is
// filled with zeros, so nothing undefined is drawn.
#pragma once
#include <wx/string.h>

#include "SIMDATA/READTHREAD/clsVolumeReadBase.h"

class ThreadVDBRead : public VolumeReadBase_cls {
public:
    void SetParameters(std::atomic<bool>* done, VolumeSnap_cls* snap, VolumeFormatClone_cls* format) override;
    void Read() override { ReadVDB(); }

    void ReadVDB();

private:
    wxString mStrFile;
    bool mbUShort = false;
    bool mbFloat = false;
    wxString mStrGridName;
};
