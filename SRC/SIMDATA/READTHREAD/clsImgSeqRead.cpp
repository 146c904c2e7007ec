#include "SIMDATA/READTHREAD/clsImgSeqRead.h"

#include <wx/image.h>

#include "SIMDATA/clsVolumeSnap.h"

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
    wxImage image, low;
    for (int z = 0; z < mNumZ; z++) {
        wxString name = mCFileSequenceDual.GetModifiedStrDual(mFrame, z, 0, wxString());
        if (!VolumeContainer_cls::ReadSliceImage(name, image, low) || !image.IsOk()) return;
        if (image.GetWidth() != mNumX || image.GetHeight() != mNumY) return;
        const unsigned char* hi = image.GetData();
        if (low.IsOk()) {
            if (!mpData_ushort) return;  // a slice deeper than the first: no storage for it
            const unsigned char* lo = low.GetData();
            for (int r = 0; r < mNumY; r++) {
                unsigned short* dst = mpData_ushort + plane * z + (size_t)mNumX * (mNumY - 1 - r);
                for (int c = 0; c < mNumX; c++) {
                    size_t p = 3 * ((size_t)r * mNumX + c);
                    dst[c] = (unsigned short)(256 * hi[p] + lo[p]);
                }
            }
        } else {
            if (!mpData_uchar) return;
            for (int r = 0; r < mNumY; r++) {
                unsigned char* dst = mpData_uchar + plane * z + (size_t)mNumX * (mNumY - 1 - r);
                for (int c = 0; c < mNumX; c++) dst[c] = hi[3 * ((size_t)r * mNumX + c)];
            }
        }
    }
}
