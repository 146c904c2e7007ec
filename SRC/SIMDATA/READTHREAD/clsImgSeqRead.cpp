/*
 * Fills the volume buffer from an image stack: one image per z, named from the frame and slice
 * index. Each slice must match the snapshot's width and height and must have a buffer of its bit
 * depth. Its red channel is copied row by row into plane z, with image rows flipped in y.
 */
#include "SIMDATA/READTHREAD/clsImgSeqRead.h"

#include <algorithm>

#include "SIMDATA/clsVolumeSnap.h"

// The name pattern and the frame are taken from the snapshot at set-up.
void ThreadImgSeqRead::SetParameters(std::atomic<bool>* done, VolumeSnap_cls* snap, VolumeFormatClone_cls* format)
{
    SetBaseParam(done, snap);
    mpCFormat = format;
    mCFileSequenceDual = snap->mCFileSequenceDual;
    mFrame = snap->mFrame;
}

void ThreadImgSeqRead::ReadImgSeq()
{
    // A missing first slice is reported through the log event, never a dialog: this may be
    // a worker thread.
    mCFileSequenceDual.CalcMaxOffsetZ(mFrame, true);
    const size_t plane = (size_t)mNumX * mNumY;
    SliceImage_cls image;
    for (int z = 0; z < mNumZ; z++) {
        wxString name = mCFileSequenceDual.GetModifiedStrDual(mFrame, z, 0, wxString());
        if (!VolumeContainer_cls::ReadSliceImage(name, image)) {
            Fail(wxString::Format("slice %d of %d cannot be read: ", z, mNumZ) + name);
            return;
        }
        if (image.mWidth != mNumX || image.mHeight != mNumY) {
            Fail(wxString::Format("slice %d is %d x %d, not %d x %d as slice 0: ", z, image.mWidth, image.mHeight,
                                  mNumX, mNumY) + name);
            return;
        }
        // A slice of another depth than the first has no storage to go to.
        if (image.mb16Bit ? !mpData_ushort : !mpData_uchar) {
            Fail(wxString::Format("slice %d has another bit depth than slice 0: ", z) + name);
            return;
        }
        for (int r = 0; r < mNumY; r++) {
            const unsigned short* src = image.mRed.data() + (size_t)r * mNumX;
            // Example: mNumX = 4, mNumY = 3, z = 1 gives plane = 12, and image row r = 0 lands at
            // 12 + 4 x 2 = 20, that is y = 2.
            const size_t row = plane * z + (size_t)mNumX * (mNumY - 1 - r);
            if (image.mb16Bit)
                std::copy(src, src + mNumX, mpData_ushort + row);
            else
                for (int c = 0; c < mNumX; c++) mpData_uchar[row + c] = (unsigned char)src[c];
        }
    }
}
