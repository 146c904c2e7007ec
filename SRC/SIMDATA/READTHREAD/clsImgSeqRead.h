// Reads the voxels of a stack of image slices, one image per z, named by the frame-and-slice
// pattern. Only the red channel is used; a 16-bit PNG keeps its full precision. The top image
// row becomes y = height - 1. A slice that is missing, unreadable or of another size fails the
// read with the reason.
#pragma once
#include "CORE/clsFileSequenceDual.h"
#include "SIMDATA/READTHREAD/clsVolumeReadBase.h"

class ThreadImgSeqRead : public VolumeReadBase_cls {
public:
    void SetParameters(std::atomic<bool>* done, VolumeSnap_cls* snap, VolumeFormatClone_cls* format) override;
    void Read() override { ReadImgSeq(); }

    void ReadImgSeq();

private:
    FileSequenceDual_cls mCFileSequenceDual;
    int mFrame = 0;
};
