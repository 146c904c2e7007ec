/*
 * Keeps a voxel array that is either owned outright or lent through a shared VoxelBlock_cls, and
 * writes it out. ShareVoxels wraps the owned array in a block on first use, and TakeSharedVoxels
 * lets another container show that block. The Clear methods either free an array or drop the
 * container's hold on the block. Slice images are read, weighed and written only through function
 * pointers in the model hooks, so without them these calls fail. ExportSnap sends the voxels to a
 * DF3 writer or to per-slice image files.
 */
#include "SIMDATA/clsVolumeContainer.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdio>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsMyEndian.h"
#include "CORE/clsSaveFile.h"

void VolumeContainer_cls::ClearUChar()
{
    // With a block, the array belongs to the block, whose destructor frees it, so only the hold is
    // dropped here.
    if (mpData_uchar && mpCBlock) LetGoOfBlock();
    else delete[] mpData_uchar;
    mpData_uchar = nullptr;
}

void VolumeContainer_cls::ClearUShort()
{
    if (mpData_ushort && mpCBlock) LetGoOfBlock();
    else delete[] mpData_ushort;
    mpData_ushort = nullptr;
}

void VolumeContainer_cls::LetGoOfBlock()
{
    // Only the container that made the block clears mbOwnerHolds, which moves its bytes into the
    // render buffers' count. A borrower letting go leaves the flag unchanged.
    if (!mbBlockBorrowed) mpCBlock->mbOwnerHolds.store(false, std::memory_order_release);
    mpCBlock.reset();
}

std::shared_ptr<VoxelBlock_cls> VolumeContainer_cls::ShareVoxels()
{
    // The block is made once and later calls return the same one; from then on its destructor
    // frees the arrays. A 10 x 10 x 10 block of 16-bit samples gives mBytes 2000.
    if (!mpCBlock && (mpData_uchar || mpData_ushort)) {
        auto block = std::make_shared<VoxelBlock_cls>();
        block->mpUChar = mpData_uchar;
        block->mpUShort = mpData_ushort;
        block->mBytes = GetNumVoxel() * (mpData_ushort ? 2 : 1);
        mpCBlock = block;
        mbBlockBorrowed = false;
    }
    return mpCBlock;
}

void VolumeContainer_cls::TakeSharedVoxels(const std::shared_ptr<VoxelBlock_cls>& block)
{
    // The old arrays go first, then the block's pointers are shown without a copy; a null block
    // leaves no arrays.
    ClearUChar();
    ClearUShort();
    if (!block) return;
    mpCBlock = block;
    mbBlockBorrowed = true;
    mpData_uchar = block->mpUChar;
    mpData_ushort = block->mpUShort;
}

bool VolumeContainer_cls::ReadSliceImage(const wxString& path, SliceImage_cls& out)
{
    out = SliceImage_cls();
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (!hooks || !hooks->mpReadSliceImage || !hooks->mpReadSliceImage(path, out)) return false;
    // A decoded image counts only with a positive size and one red sample per pixel: 4 x 3 needs
    // 12.
    return out.mWidth > 0 && out.mHeight > 0 && out.mRed.size() == (size_t)out.mWidth * out.mHeight;
}

bool VolumeContainer_cls::WeighSliceImage(const wxString& path, SliceWeight_cls& out)
{
    out = SliceWeight_cls();
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (!hooks || !hooks->mpWeighSliceImage || !hooks->mpWeighSliceImage(path, out)) return false;
    return out.mWidth > 0 && out.mHeight > 0;
}

wxString VolumeContainer_cls::GetStrSliceName(const wxString& path, int z)
{
    wxFileName fn(path);
    wxString ext = fn.HasExt() ? fn.GetExt() : wxString("png");
    wxString base = fn.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + fn.GetName();
    // "/d/vol.tif" with z 7 gives "/d/vol_0007.tif", and "/d/vol" gives "/d/vol_0007.png".
    return base + wxString::Format("_%04d.", z) + ext;
}

bool VolumeContainer_cls::ExportSnap(wxString path, int type, wxString* why)
{
    // An empty block counts as written.
    if (mNumX <= 0 || mNumY <= 0 || mNumZ <= 0) return true;
    if (type == 0) return ExportDF3(path, why);
    if (type == 1) return ExportSlices(path, why);
    return true;
}

bool VolumeContainer_cls::ExportDF3(const wxString& path, wxString* why)
{
    // A DF3 size is 16 bits and reads back as a signed value: larger blocks cannot be stored.
    if (mNumX > 32767 || mNumY > 32767 || mNumZ > 32767) {
        const wxString text = wxString::Format("DF3 export refused, a size above 32767 (%d x %d x %d)", mNumX, mNumY, mNumZ);
        if (why) *why = text;
        PostLogToFrameMain(text + ": " + path + "::VolumeExport\n");
        return false;
    }
    const size_t n = (size_t)GetNumVoxel();
    auto writer = [this, n](int fd) {
        unsigned char head[6];
        const int sizes[3] = {mNumX, mNumY, mNumZ};
        for (int i = 0; i < 3; i++) {
            // Each size is two bytes, high byte first: 300 gives 0x01, 0x2C.
            head[2 * i] = (unsigned char)((sizes[i] >> 8) & 0xff);
            head[2 * i + 1] = (unsigned char)(sizes[i] & 0xff);
        }
        bool ok = SaveFile_cls::WriteAll(fd, head, 6);
        // 8-bit samples are written as they are.
        if (ok && mpData_uchar) ok = SaveFile_cls::WriteAll(fd, mpData_uchar, n);
        if (ok && mpData_ushort) {
            MyEndian endian;
            // Swapped through a small buffer: the block's own array stays as it is.
            unsigned short buf[4096];
            // Samples are copied 4096 at a time and byte-swapped: full groups of eight use the
            // 8-wide swap and the rest go one by one. 4100 samples give a chunk of 4096 (512
            // groups), then a chunk of 4 singles.
            for (size_t done = 0; ok && done < n;) {
                size_t chunk = n - done < 4096 ? n - done : 4096;
                std::copy(mpData_ushort + done, mpData_ushort + done + chunk, buf);
                size_t groups = chunk / 8;
                for (size_t g = 0; g < groups; g++) endian.SwapByte2x8(buf + 8 * g);
                for (size_t i = groups * 8; i < chunk; i++) endian.SwapByte(buf + i, 2);
                ok = SaveFile_cls::WriteAll(fd, buf, 2 * chunk);
                done += chunk;
            }
        }
        return ok;
    };
    wxString reason;
    // The writer is run through SaveFile_cls::Replace; the reason it gives on failure becomes the
    // message.
    if (!SaveFile_cls::Replace(path, writer, &reason)) {
        if (why) *why = reason;
        PostLogToFrameMain("DF3 export failed: " + reason + "::VolumeExport\n");
        return false;
    }
    return true;
}

bool VolumeContainer_cls::ExportSlices(const wxString& path, wxString* reason)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    auto name = [&path](int z) { return GetStrSliceName(path, z); };
    wxString failed, why;
    bool ok = true;
    // The sample width picks the 8- or 16-bit hook, and a missing hook counts as a failure with an
    // empty failed name, which gives the "no picture writer" message. With neither array, ok stays
    // true.
    if (mpData_uchar)
        ok = hooks && hooks->mpSaveSlices8 && hooks->mpSaveSlices8(mpData_uchar, mNumX, mNumY, mNumZ, name, &failed, &why);
    else if (mpData_ushort)
        ok = hooks && hooks->mpSaveSlices16 && hooks->mpSaveSlices16(mpData_ushort, mNumX, mNumY, mNumZ, name, &failed, &why);
    if (ok) return true;
    const wxString text = failed.empty() ? "Slice export failed for " + path + ": no picture writer"
                                         : "Slice export failed at " + failed + ": " + why;
    if (reason) *reason = text;
    PostLogToFrameMain(text + "::VolumeExport\n");
    return false;
}
