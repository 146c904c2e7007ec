#include "SIMDATA/clsVolumeSnap.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsMisc.h"
#include "CORE/clsUseGZ.h"
#include "PREFERENCE/clsPreference.h"
#include "SIMDATA/READTHREAD/clsDF3Read.h"
#include "SIMDATA/READTHREAD/clsImgSeqRead.h"
#include "SIMDATA/READTHREAD/clsVDBRead.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"

namespace {

// Three big-endian unsigned 16-bit sizes.
void ReadSizes(const unsigned char* b, long long& x, long long& y, long long& z)
{
    x = (b[0] << 8) | b[1];
    y = (b[2] << 8) | b[3];
    z = (b[4] << 8) | b[5];
}

}  // namespace

long long VolumeSnap_cls::msMaxVoxel = 0x7FFFFFFFLL;

VolumeSnap_cls::VolumeSnap_cls(VolumeSequence_cls* sequence, int index)
    : DataSnap_cls(sequence, DataSequence_cls::KIND_VOLUME, index)
{
}

VolumeSnap_cls::~VolumeSnap_cls()
{
    WaitReadingThread(3);
    ClearUChar();
    ClearUShort();
}

void VolumeSnap_cls::Clear()
{
    WaitReadingThread(3);
    ClearUChar();
    ClearUShort();
    mNumAllocatedX = mNumAllocatedY = mNumAllocatedZ = 0;
    SetReadStarted(false);
}

bool VolumeSnap_cls::IsSizeSame(VolumeSnap_cls* other) const
{
    return other && mNumX == other->mNumX && mNumY == other->mNumY && mNumZ == other->mNumZ;
}

long long VolumeSnap_cls::GetUsedMemoryByte() const
{
    long long n = (long long)mNumAllocatedX * mNumAllocatedY * mNumAllocatedZ;
    if (mpData_ushort) return 2 * n;
    if (mpData_uchar) return n;
    return 0;
}

void VolumeSnap_cls::GetScaleCandid(double* out) const
{
    int m = std::max({mNumX, mNumY, mNumZ, 0});
    if (m == 0) {
        out[0] = out[1] = out[2] = 1;
        return;
    }
    out[0] = (double)mNumX / m;
    out[1] = (double)mNumY / m;
    out[2] = (double)mNumZ / m;
}

void VolumeSnap_cls::SetFileSequenceDual(FileSequenceDual_cls* naming, int frame)
{
    mFrame = frame;
    if (naming && naming != &mCFileSequenceDual) mCFileSequenceDual = *naming;
}

void VolumeSnap_cls::SetSize(int x, int y, int z)
{
    mNumX = x;
    mNumY = y;
    mNumZ = z;
}

long long VolumeSnap_cls::GetPendingByte() const
{
    if (!mbAllocPending) return 0;
    const long long n = GetNumVoxel();
    const bool kept = mNumX == mNumAllocatedX && mNumY == mNumAllocatedY && mNumZ == mNumAllocatedZ &&
                      (mbUShort ? mpData_ushort != nullptr : mpData_uchar != nullptr);
    return kept ? 0 : (mbUShort ? 2 * n : n);
}

void VolumeSnap_cls::AllocatePending()
{
    if (!mbAllocPending) return;
    mbAllocPending = false;
    AllocateIfNot();
}

void VolumeSnap_cls::AllocateIfNot()
{
    if (mbDeferAllocation) {
        mbAllocPending = true;
        return;
    }
    WaitReadingThread(3);
    if (mNumX != mNumAllocatedX || mNumY != mNumAllocatedY || mNumZ != mNumAllocatedZ) {
        ClearUChar();
        ClearUShort();
        SetReadStarted(false);
    }
    const long long n = GetNumVoxel();
    bool ok = true;
    if (mbUShort) {
        ClearUChar();
        // The reader writes every voxel next.
        if (!mpData_ushort) ok = (mpData_ushort = Misc_cls::NewFresh<unsigned short>((size_t)n)) != nullptr;
    } else {
        ClearUShort();
        if (!mpData_uchar) ok = (mpData_uchar = Misc_cls::NewFresh<unsigned char>((size_t)n)) != nullptr;
    }
    if (!ok) {
        PostLogToFrameMain(wxString::Format("Not enough memory for a volume of %d x %d x %d: ", mNumX, mNumY, mNumZ) +
                           mStrFile + "::VolumeSnap\n");
        SetSize(0, 0, 0);
    }
    mNumAllocatedX = mNumX;
    mNumAllocatedY = mNumY;
    mNumAllocatedZ = mNumZ;
}

bool VolumeSnap_cls::KeepVoxelsOwn()
{
    if (!IsVoxelsShared()) return true;
    // No read of this snapshot runs here: the one about to start is being set up.
    const size_t n = (size_t)mNumAllocatedX * mNumAllocatedY * mNumAllocatedZ;
    const bool wide = mpData_ushort != nullptr;
    ClearUChar();
    ClearUShort();
    if (wide) mpData_ushort = Misc_cls::NewFresh<unsigned short>(n);
    else mpData_uchar = Misc_cls::NewFresh<unsigned char>(n);
    if (mpData_ushort || mpData_uchar) return true;
    mNumAllocatedX = mNumAllocatedY = mNumAllocatedZ = 0;
    return false;
}

bool VolumeSnap_cls::ReadHeader(VolumeFormatClone_cls* format, bool zStack, bool allocate)
{
    mbWaitsForRoom = false;
    // A refused stack is weighed again by the next draw once the other objects hold less (or the
    // limit is raised): the draw then shows what it reads.
    const bool again = mbHeaderZStack && !mbReadAhead && IsRefusedRoomGrown();
    if (mStrFileHeader == mStrFile && mbHeaderZStack == zStack && !again) {
        if (!mbAllocPending) return false;
        if (allocate) AllocatePending();
        return true;
    }
    mbAllocPending = false;
    mbDeferAllocation = !allocate;
    const bool read = ReadHeaderOnce(format, zStack);
    mbDeferAllocation = false;
    return read;
}

bool VolumeSnap_cls::ReadHeaderOnce(VolumeFormatClone_cls* format, bool zStack)
{
    mbHeaderZStack = zStack;
    WaitReadingThread(3);
    ClearReadFailed();
    if (zStack) return ReadHeaderZStack();
    wxString ext = wxFileName(mStrFile).GetExt();
    if (ext == "gz" && wxFileName::FileExists(mStrFile)) {
        ReadHeaderGZ(format);
        return true;
    }
    SetSize(64, 64, 64);
    if (mStrFile != "None") {
        if (ext == "df3" || ext == "DF3") ReadHeaderDF3Raw();
        else if (ext == "vdb" || ext == "VDB") ReadHeaderVDBRaw(format);
        else if (ext == "gz") RefuseHeader("the file does not exist");
        else RefuseHeader("there is no volume reader for this kind of file");
    }
    mStrFileHeader = mStrFile;
    AllocateIfNot();
    return true;
}

void VolumeSnap_cls::SetReadFailed(const wxString& why)
{
    MarkReadFailed(mStrFile, why, "Volume");
}

void VolumeSnap_cls::RefuseHeader(const wxString& why)
{
    SetSize(0, 0, 0);
    mbUShort = false;
    mbFloat = false;
    mReadType = READ_NONE;  // no reader, nothing shown
    SetReadFailed(why);
}

void VolumeSnap_cls::ReadHeaderDF3Raw()
{
    mReadType = READ_DF3;
    FILE* f = UseGZ_cls::OpenRegularFile(mStrFile);
    if (!f) {
        RefuseHeader(GetStrReasonOf(UseGZ_cls::GetStrLastError(), mStrFile));
        return;
    }
    unsigned char head[6];
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long long length = ok ? (long long)ftello(f) : -1;
    ok = ok && std::fseek(f, 0, SEEK_SET) == 0 && std::fread(head, 1, 6, f) == 6;
    std::fclose(f);
    if (!ok && length >= 6) {
        RefuseHeader("the file cannot be read: " + wxSysErrorMsgStr(errno));
        return;
    }
    if (!ok || length < 6) {
        RefuseHeader("DF3 file shorter than its 6-byte header");
        return;
    }
    long long x, y, z;
    ReadSizes(head, x, y, z);
    const long long n = x * y * z;
    if (n > msMaxVoxel) {
        RefuseHeader(wxString::Format("DF3 volume of %lld x %lld x %lld voxels is too large", x, y, z));
        return;
    }
    SetSize((int)x, (int)y, (int)z);
    if (length == 4 * n + 6) {
        mbUShort = true;
        mbFloat = true;
    } else if (length == 2 * n + 6) {
        mbUShort = true;
        mbFloat = false;
    } else {
        mbUShort = false;
        mbFloat = false;
    }
}

void VolumeSnap_cls::ReadHeaderGZ(VolumeFormatClone_cls* format)
{
    long long type = format ? format->GetInt("DF3GZBitType=", 0) : 0;
    mReadType = READ_DF3;
    std::string head;
    // The whole-file reader appends a zero byte that is not part of the data.
    if (!UseGZ_cls::CopyToString(&head, mStrFile, 3)) {
        RefuseHeader(GetStrReasonOf(UseGZ_cls::GetStrLastError(), mStrFile));
    } else if (head.size() < 7) {
        RefuseHeader("Compressed DF3 file shorter than its 6-byte header");
    } else {
        long long x, y, z;
        ReadSizes((const unsigned char*)head.data(), x, y, z);
        if (x * y * z > msMaxVoxel) {
            RefuseHeader(wxString::Format("DF3 volume of %lld x %lld x %lld voxels is too large", x, y, z));
        } else {
            SetSize((int)x, (int)y, (int)z);
            if (type == 0) {
                mbUShort = false;
                mbFloat = false;
            } else if (type == 1) {
                mbUShort = true;
                mbFloat = false;
            } else if (type == 2) {
                mbUShort = true;
                mbFloat = true;
            }
        }
    }
    mStrFileHeader = mStrFile;
    AllocateIfNot();
}

int VolumeSnap_cls::CountStackFiles()
{
    VolumeSequence_cls* seq = static_cast<VolumeSequence_cls*>(mpSequence);
    if (!seq) return 1;
    seq->CalcMaxOffsetZ(mIndex, true);
    return std::max(seq->FileSequenceDual_cls::miFileNum2, 1);
}

int VolumeSnap_cls::LimitStackSlices(long long plane, int files)
{
    return plane > 0 && plane * files > msMaxVoxel ? (int)std::max(1LL, msMaxVoxel / plane) : files;
}

bool VolumeSnap_cls::WeighStackSlices(int slices, const SliceWeight_cls& first, unsigned long long& decode)
{
    // Slices of other kinds than the first (an RGBA picture after a grey one) decode heavier.
    decode = first.mDecodeBytes;
    for (int z = 1; z < slices; z++) {
        const wxString name = mCFileSequenceDual.GetModifiedStrDual(mFrame, z, 0, wxString());
        SliceWeight_cls slice;
        if (!WeighSliceImage(name, slice)) continue;  // the read says what it cannot read
        // The read would stop at such a slice only after decoding it, however large it is.
        if (slice.mWidth != first.mWidth || slice.mHeight != first.mHeight) {
            RefuseHeader(wxString::Format("slice %d is %d x %d, not %d x %d as slice 0: ", z, slice.mWidth,
                                          slice.mHeight, first.mWidth, first.mHeight) + name);
            return false;
        }
        if (slice.mb16Bit != first.mb16Bit) {
            RefuseHeader(wxString::Format("slice %d has another bit depth than slice 0: ", z) + name);
            return false;
        }
        decode = std::max(decode, slice.mDecodeBytes);
    }
    return true;
}

namespace {

long long MBUp(unsigned long long bytes)
{
    return (long long)((bytes + (1u << 20) - 1) >> 20);
}

}  // namespace

bool VolumeSnap_cls::IsRefusedRoomGrown() const
{
    if (mnRefusedRoomByte < 0) return false;
    const VolumeSequence_cls* seq = static_cast<const VolumeSequence_cls*>(mpSequence);
    const long long beside = seq && seq->mfnHeldBeside ? seq->mfnHeldBeside(0, VolumeSequence_cls::BESIDE_KEPT) : 0;
    return Preference_cls::GetMemoryLimitByte() - beside > mnRefusedRoomByte;
}

int VolumeSnap_cls::WeighStack(int files)
{
    // The whole stack before its first slice is decoded: the volume, held while every slice
    // is read and while it is drawn; the 3-D texture its drawing makes, which software GL keeps
    // in main memory (and which a box's earlier texture of the same sizes holds while the
    // stack is read again); and beside them the larger of the heaviest slice's decode at its
    // peak, while it is read, and what the drawing holds, the render buffer's own copy (when
    // the object's processes change the voxels; drawn as read, the buffer shows the
    // snapshot's) and the GL's working memory. Slice by slice each would fit.
    VolumeSequence_cls* seq = static_cast<VolumeSequence_cls*>(mpSequence);
    const long long limit = Preference_cls::GetMemoryLimitByte();
    unsigned long long bytes = 0;
    int z = 0;
    SliceWeight_cls slice;
    // A stack the read-ahead found waiting for room is not weighed again at every idle event.
    if (mbReadAhead && mStrFileWeighed == mStrFile && mnWeighedByte <= limit) {
        bytes = (unsigned long long)mnWeighedByte;
    } else {
        if (!WeighSliceImage(mStrFile, slice)) return STACK_TAKEN;
        const unsigned long long plane = (unsigned long long)slice.mWidth * slice.mHeight;
        z = LimitStackSlices((long long)plane, files);
        unsigned long long decode = 0;
        if (!WeighStackSlices(z, slice, decode)) {
            mnRefusedRoomByte = -1;  // nothing makes room for it
            return STACK_REFUSED;
        }
        static const VolumeCopyShape_cls asRead;
        const VolumeCopyShape_cls& shape = seq ? seq->mCCopyShape : asRead;
        const unsigned long long copy = shape.GetCopyByte(slice.mWidth, slice.mHeight, z, slice.mb16Bit);
        const unsigned long long texture =
            shape.GetTextureByte(slice.mWidth, slice.mHeight, z, slice.mb16Bit, VolumeTextureShape_cls::GetFromGL());
        bytes = plane * z * (slice.mb16Bit ? 2u : 1u) + texture + std::max(decode, copy + msDrawingByte);
        mStrFileWeighed = mStrFile;
        mnWeighedByte = (long long)bytes;
    }
    if (bytes > (unsigned long long)limit) {
        mnRefusedRoomByte = limit;
        RefuseHeader(wxString::Format("Stack of %d slices of %d x %d pixels needs %lld MB, more than the memory limit "
                                      "(MemoryLimitMB=%lld)",
                                      z, slice.mWidth, slice.mHeight, MBUp(bytes), limit >> 20));
        return STACK_REFUSED;
    }
    // Beside the other objects: what they hold and cannot let go of before the read stays
    // while this stack is read and drawn. The read-ahead waits rather than push them out.
    if (!seq || !seq->mfnHeldBeside) return STACK_TAKEN;
    const int mode = mbReadAhead ? VolumeSequence_cls::BESIDE_NOW : VolumeSequence_cls::BESIDE_MAKE_ROOM;
    const long long beside = std::max(0LL, seq->mfnHeldBeside((long long)bytes, mode));
    if ((long long)bytes <= limit - beside) return STACK_TAKEN;
    if (mbReadAhead) return STACK_WAITS;
    mnRefusedRoomByte = limit - beside;
    RefuseHeader(wxString::Format("Stack of %d slices of %d x %d pixels needs %lld MB, more than the %lld MB the "
                                  "memory limit (MemoryLimitMB=%lld) leaves beside the %lld MB other objects hold and "
                                  "cannot let go of",
                                  z, slice.mWidth, slice.mHeight, MBUp(bytes), (limit - beside) >> 20, limit >> 20,
                                  MBUp((unsigned long long)beside)));
    return STACK_REFUSED;
}

bool VolumeSnap_cls::ReadHeaderZStack()
{
    const int files = mStrFile == "None" ? 1 : CountStackFiles();
    mnRefusedRoomByte = -1;
    switch (WeighStack(files)) {
    case STACK_WAITS:
        // Nothing taken: the header counts as not read, and the read-ahead stops here.
        mbWaitsForRoom = true;
        return false;
    case STACK_REFUSED:
        mStrFileHeader = mStrFile;
        AllocateIfNot();  // what an earlier file held goes
        return true;
    default: break;
    }
    SliceImage_cls image;
    bool valid = ReadSliceImage(mStrFile, image);
    if (valid) {
        SetSize(image.mWidth, image.mHeight, LimitStackSlices((long long)image.mWidth * image.mHeight, files));
        mbUShort = image.mb16Bit;
    } else if (mStrFile == "None") {
        // The object names no file: the test volume's size.
        SetSize(128, 128, 128);
        mbUShort = false;
    } else {
        RefuseHeader("slice 0 cannot be read");
    }
    mStrFileHeader = mStrFile;
    AllocateIfNot();
    return true;
}

void VolumeSnap_cls::ReadHeaderVDBRaw(VolumeFormatClone_cls* format)
{
    mReadType = READ_VDB;
    std::vector<int> box = format ? format->GetIntArray("VDBBoxSize=") : std::vector<int>();
    box.resize(3, 0);
    for (int& v : box) v = std::max(v, 0);
    if ((long long)box[0] * box[1] * box[2] > msMaxVoxel) box = {0, 0, 0};
    SetSize(box[0], box[1], box[2]);
    mbUShort = false;
    mbFloat = false;
}

bool VolumeSnap_cls::DefaultData()
{
    if (mStrFileData == "None") return false;
    // The test volume is 8-bit: storage left 16-bit by an earlier file is replaced.
    if (mbUShort || !mpData_uchar) {
        mbUShort = false;
        mbFloat = false;
        AllocateIfNot();
    }
    KeepVoxelsOwn();
    GstrVolumeSnap = wxString::Format("DefultData Setted:%d:%d:%d", mNumX, mNumY, mNumZ);
    if (mNumX > 0 && mNumY > 0 && mNumZ > 0 && mpData_uchar) {
        unsigned char* row = mpData_uchar;
        for (int i = 0; i < mNumX; i++) {
            double p = i * 3.14159 / mNumX;
            double s = std::sin(2 * p + 1.570795);
            float f = (float)(0.5 * s + 0.5);
            row[i] = (unsigned char)(int)(f * 254.0f + 1.0f);
        }
        const size_t rows = (size_t)mNumY * mNumZ;
        for (size_t r = 1; r < rows; r++) std::copy(row, row + mNumX, mpData_uchar + r * mNumX);
    }
    mStrFileData = "None";
    return false;
}

wxString VolumeSnap_cls::GetStrInfo(int x, int y, int z)
{
    wxString out;
    out << mStrFileHeader << "\n" << wxFileName(mStrFileHeader).GetFullName() << "\n";
    if (IsReadFailed()) out << mStrReadError << "\n";
    out << wxString::Format("%d x %d x %d\n", mNumX, mNumY, mNumZ);
    out << (mbUShort ? "16bit\n" : "8bit\n");
    if (x < 0 || x >= mNumAllocatedX || y < 0 || y >= mNumAllocatedY || z < 0 || z >= mNumAllocatedZ) {
        out << "-\n";
        return out;
    }
    // Voxels are shown once a read has filled them (or the default volume has): while a reader
    // fills them, or before any read, the buffer holds nothing to show yet.
    const bool filled = (mbReadDone.load(std::memory_order_acquire) && !IsReadFailed()) ||
                        (!IsReading() && mStrFile == "None" && mStrFileData == "None");
    if (!filled) {
        out << "raw value: -\n";
        return out;
    }
    out << "raw value: ";
    size_t i = (size_t)x + (size_t)mNumAllocatedX * ((size_t)y + (size_t)mNumAllocatedY * z);
    if (mpData_ushort) out << wxString::Format("%d\n", (int)mpData_ushort[i]);
    else if (mpData_uchar) out << wxString::Format("%d\n", (int)mpData_uchar[i]);
    return out;
}

bool VolumeSnap_cls::ReadData(VolumeFormatClone_cls* format, bool threaded)
{
    WaitReadingThread(3);
    if (IsReadFailed()) return false;
    if (mbUShort ? !mpData_ushort : !mpData_uchar) {
        wxLogMessage(mbUShort ? "mpData_ushort == NULL" : "mpData_uchar == NULL");
        return false;
    }
    if (mbReadDone.load(std::memory_order_acquire) && mStrFileData == mStrFile) return false;
    if (mStrFile == "None") return DefaultData();
    if (mStrFile.empty() || mFrame < 0) return false;
    if (!mbHeaderZStack && mReadType == READ_NONE) return false;
    if (!threaded) SetStatusTextOfFrameMain(wxFileName(mStrFile).GetFullName() + " Reading");
    SetReadStarted(true);
    wxLogMessage("%s", mStrFile + ":: Read Start :: index = " + wxString::Format("%d", mIndex) + "\n");
    mStrFileData = mStrFile;
    VolumeReadBase_cls* reader;
    if (mbHeaderZStack) reader = new ThreadImgSeqRead();
    else if (mReadType == READ_DF3) reader = new ThreadDF3Read();
    else reader = new ThreadVDBRead();
    reader->SetParameters(&mbReadDone, this, format);
    reader->StartOrRunHere(mpSequence, &mbReadDone, threaded);
    return true;
}

bool VolumeSnap_cls::PrefetchData(VolumeFormatClone_cls* format, bool zStack)
{
    if (!ReadHeader(format, zStack)) return false;
    return ReadData(format, true);
}

bool VolumeSnap_cls::ExportSnap(wxString path, int type, wxString* why)
{
    WaitReadingThread(3);
    return VolumeContainer_cls::ExportSnap(path, type, why);
}
