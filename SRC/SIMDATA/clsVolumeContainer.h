// A block of voxels of one sample width, x fastest, then y, then z: the common part of the
// volume snapshot and the render-ready volume. It can write itself as a DF3 file or as one
// image per z slice. The block does not free its arrays: its owners do.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <memory>
#include <vector>

// The red channel of one slice image, rows from the top; 16-bit pictures keep 16 bits.
struct SliceImage_cls {
    int mWidth = 0;
    int mHeight = 0;
    bool mb16Bit = false;
    std::vector<unsigned short> mRed;
};

// A slice image as its header declares it, before it is decoded: its size, its depth as the
// volume keeps it, and what its decode holds at its peak.
struct SliceWeight_cls {
    int mWidth = 0;
    int mHeight = 0;
    bool mb16Bit = false;
    unsigned long long mDecodeBytes = 0;
};

// A snapshot's voxels that render buffers show as they are, held by all of them together:
// the last holder frees them.
struct VoxelBlock_cls {
    VoxelBlock_cls() = default;
    VoxelBlock_cls(const VoxelBlock_cls&) = delete;
    VoxelBlock_cls& operator=(const VoxelBlock_cls&) = delete;
    ~VoxelBlock_cls()
    {
        delete[] mpUChar;
        delete[] mpUShort;
    }
    unsigned char* mpUChar = nullptr;
    unsigned short* mpUShort = nullptr;
    long long mBytes = 0;
    std::atomic<bool> mbOwnerHolds{true};  // the snapshot that made it still holds it
};

class VolumeContainer_cls {
public:
    VolumeContainer_cls() = default;

    // Free the array, or let go of it when it is a shared block.
    void ClearUChar();
    void ClearUShort();
    // The present array as a block others can hold beside this container (made on the first
    // call; null without an array). GUI thread.
    std::shared_ptr<VoxelBlock_cls> ShareVoxels();
    // Shows the block's voxels, letting go of the arrays held before.
    void TakeSharedVoxels(const std::shared_ptr<VoxelBlock_cls>& block);
    // The arrays are a block that another container holds too.
    bool IsVoxelsShared() const { return mpCBlock && mpCBlock.use_count() > 1; }
    // Type 0: one DF3 file; type 1: one image per slice named base + "_%04d" + extension;
    // any other type and an empty block write nothing. False (and a message naming the file and
    // why) when a DF3 file cannot be written or its sizes would not read back (above 32767), or
    // when a slice cannot be written: the slices are all done when it returns, and none after
    // the first that failed is begun. The message is also given in why.
    bool ExportSnap(wxString path, int type, wxString* why = nullptr);
    // The name of slice z for an export path: folder and name without extension, "_%04d",
    // and the path's extension ("png" when it has none).
    static wxString GetStrSliceName(const wxString& path, int z);
    long long GetNumVoxel() const { return (long long)mNumX * mNumY * mNumZ; }

    // Slice images go through the image files of the GL library (the model's hooks); without
    // them no slice is read and nothing is saved.
    static bool ReadSliceImage(const wxString& path, SliceImage_cls& out);
    // False when no reader takes the header (or the hooks are missing).
    static bool WeighSliceImage(const wxString& path, SliceWeight_cls& out);

    int mNumX = 0;
    int mNumY = 0;
    int mNumZ = 0;
    unsigned char* mpData_uchar = nullptr;    // owned by the deriving class
    unsigned short* mpData_ushort = nullptr;  // owned by the deriving class

protected:
    // Set while the arrays belong to a shared block rather than to this container.
    std::shared_ptr<VoxelBlock_cls> mpCBlock;
    bool mbBlockBorrowed = false;  // the block was taken from another container

private:
    void LetGoOfBlock();
    bool ExportDF3(const wxString& path, wxString* why);
    bool ExportSlices(const wxString& path, wxString* why);
};
