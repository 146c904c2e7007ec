/*
 * Saves pictures without blocking the caller, through a ring of msSlotNum slots. Each slot holds a
 * worker, its done flag, the target path and a failure text. A save call takes the next slot,
 * first waiting for that slot's previous job and collecting its failure. It then copies the pixels
 * from an OpenGL texture or a caller's array into the worker's buffers on the calling thread, and
 * Launch starts the worker. Workers area-average to the destination size, encode through a wx
 * handler or the PNG writer, and write through SaveFile_cls::Replace. Each worker sets its done
 * flag last; WaitAll and TakeFailure collect slots oldest first and keep the first failure.
 */
#include "GRAPHIC/clsImageIO.h"

#include "MYGL/clsFBO.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/time.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsSaveFile.h"
#include "GRAPHIC/clsWritePNG.h"

namespace {

// Byte count of a w x h buffer of the given bytes per pixel; 0 for an empty or impossible size.
size_t BufferBytes(wxSize size, int bytesPerPixel)
{
    if (size.x <= 0 || size.y <= 0) return 0;
    // Computed in 64 bits. Example: 1920x1080 at 3 bytes gives 6,220,800; any product above
    // SIZE_MAX/2 returns 0, which every caller treats as failure.
    uint64_t n = (uint64_t)size.x * (uint64_t)size.y * (uint64_t)bytesPerPixel;
    return n > (uint64_t)SIZE_MAX / 2 ? 0 : (size_t)n;
}

// Writes to a descriptor through a buffer of its own and stops at the first failed write: the
// picture encoders do not look at their stream's state and would offer every later block of
// the picture to a full disk. It can seek, as the TIFF encoder needs to (it goes back to write
// where its directory lies).
class StopAtFailureStream : public wxOutputStream {
public:
    explicit StopAtFailureStream(int fd) : mFd(fd) {}
    // Writes what is buffered; false, with errno set to the first failure's error, when any
    // write failed.
    bool Finish()
    {
        FlushBuffer();
        // The failure's errno is restored here, since later calls may have changed errno.
        if (mError) errno = mError;
        return mError == 0;
    }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        // After a failure every write reports an error and stores nothing.
        if (mError) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        const char* p = (const char*)buffer;
        size_t left = size;
        while (left > 0 && !mError) {
            if (mUsed == sizeof mBuffer) FlushBuffer();
            const size_t n = std::min(left, sizeof mBuffer - mUsed);
            memcpy(mBuffer + mUsed, p, n);
            mUsed += n;
            p += n;
            left -= n;
        }
        // The full size is reported even though the bytes may still sit in the buffer; a later
        // write failure appears only in the next call or in Finish.
        if (!mError) return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override
    {
        // The buffer is flushed first, so buffered bytes land at the old position before the file
        // offset moves.
        FlushBuffer();
        if (mError) return wxInvalidOffset;
        const int whence = mode == wxFromStart ? SEEK_SET : mode == wxFromCurrent ? SEEK_CUR : SEEK_END;
        const off_t at = ::lseek(mFd, (off_t)pos, whence);
        return at < 0 ? wxInvalidOffset : (wxFileOffset)at;
    }
    wxFileOffset OnSysTell() const override
    {
        const off_t at = ::lseek(mFd, 0, SEEK_CUR);
        // The descriptor's offset lags by the buffered bytes, so those are added.
        return at < 0 ? wxInvalidOffset : (wxFileOffset)at + (wxFileOffset)mUsed;
    }

private:
    void FlushBuffer()
    {
        if (mError || mUsed == 0) return;
        // errno is cleared so that a stale value is not taken as this write's error; EIO stands in
        // when WriteAll fails without setting errno.
        errno = 0;
        if (!SaveFile_cls::WriteAll(mFd, mBuffer, mUsed)) mError = errno ? errno : EIO;
        // The buffer is emptied even on failure; later flushes then return early through mError.
        mUsed = 0;
    }
    int mFd;
    int mError = 0;
    size_t mUsed = 0;
    char mBuffer[64 * 1024];
};

void* AllocOrReport(size_t bytes)
{
    // A zero size gives null and prints the report too, so an empty or impossible size fails the
    // same way as an exhausted heap.
    void* p = bytes ? malloc(bytes) : nullptr;
    if (!p) printf("*pBuffer == NULL\n");
    return p;
}

// Level 0 of a 2-D texture as bytes; rows of any width arrive without padding.
void DownloadTexture(GLuint texName, GLenum format, unsigned char* out)
{
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    // With the default alignment of 4, a 5-pixel RGB row of 15 bytes would be padded to 16.
    // Alignment 1 keeps rows packed to fit the buffer, and the caller's setting is restored
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texName);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out);
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
}

// Size of level 0 of a 2-D texture; the texture stays bound.
wxSize TextureSize(GLuint texName)
{
    glBindTexture(GL_TEXTURE_2D, texName);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    return wxSize(w, h);
}

void FlipRows(unsigned char* data, int w, int h, int bytesPerPixel)
{
    const size_t row = (size_t)w * (size_t)bytesPerPixel;
    std::vector<unsigned char> tmp(row);
    // Rows swap top for bottom; the middle row of an odd height stays in place.
    for (int y = 0; y < h / 2; ++y) {
        unsigned char* a = data + row * (size_t)y;
        unsigned char* b = data + row * (size_t)(h - 1 - y);
        memcpy(tmp.data(), a, row);
        memcpy(a, b, row);
        memcpy(b, tmp.data(), row);
    }
}

// Weight of source cell j within [lo, hi].
double CellWeight(int j, double lo, double hi)
{
    double wgt = 1;
    // Example: lo 1.5 and hi 3.2 weight cell 1 by 0.5, cell 2 by 1, and cell 3 by 0.2.
    if (lo > j) wgt -= lo - j;
    if (hi - j < 1) wgt -= j + 1 - hi;
    return wgt;
}

template <int Channels>
void AverageArea(int w, int h, double x0, double y0, double x1, double y1,
                 const unsigned char* src, unsigned char* out)
{
    // The upper bounds are kept just inside the image, so the loops never reach row h or column w.
    if (y1 >= h) y1 = h - 0.001;
    if (x1 >= w) x1 = w - 0.001;
    double sum[Channels] = {};
    double total = 0;
    for (int j = (int)y0; j <= y1; ++j) {
        if (j < 0) continue;
        double wy = CellWeight(j, y0, y1);
        for (int i = (int)x0; i <= x1; ++i) {
            if (i < 0) continue;
            double wgt = CellWeight(i, x0, x1) * wy;
            total += wgt;
            const unsigned char* p = src + ((size_t)j * (size_t)w + (size_t)i) * Channels;
            for (int c = 0; c < Channels; ++c) sum[c] += wgt * p[c];
        }
    }
    // An area with no weight gives 0 in every channel instead of a division by zero.
    for (int c = 0; c < Channels; ++c) out[c] = total > 0 ? (unsigned char)(sum[c] / total) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ThreadImageSaveBase_cls::ThreadImageSaveBase_cls(std::atomic<bool>* done)
    : mpbDone(done), mSizeSRC(0, 0), mSizeDST(0, 0)
{
}

bool ThreadImageSaveBase_cls::SetParameters(wxSize source, wxSize destination, wxString path)
{
    mSizeSRC = source;
    mSizeDST = destination;
    mstrPath = path;
    return CreateSystemThread();
}

void ThreadImageSaveBase_cls::ReportFailure(const wxString& why)
{
    if (mpstrFailure) *mpstrFailure = why.empty() ? wxString("the picture could not be made") : why;
    PostLogToFrameMain(mstrPath + "::Save Failed" + (why.empty() ? wxString() : ": " + why) + "\n");
}

// ---------------------------------------------------------------------------------------------

ThreadImageSave_cls::~ThreadImageSave_cls()
{
    free(mpSRC);
    free(mpDST);
    free(mpAlphaSRC);
    free(mpAlphaDST);
}

bool ThreadImageSave_cls::Allocate(bool alpha)
{
    mpSRC = (unsigned char*)AllocOrReport(BufferBytes(mSizeSRC, 3));
    if (alpha) mpAlphaSRC = (unsigned char*)AllocOrReport(BufferBytes(mSizeSRC, 1));
    return mpSRC && (!alpha || mpAlphaSRC);
}

void ThreadImageSave_cls::GetAverageRGB(int w, int h, double x0, double y0, double x1, double y1,
                                        const unsigned char* src, unsigned char* out)
{
    AverageArea<3>(w, h, x0, y0, x1, y1, src, out);
}

void ThreadImageSave_cls::GetAverageAlpha(int w, int h, double x0, double y0, double x1,
                                          double y1, const unsigned char* src, unsigned char* out)
{
    AverageArea<1>(w, h, x0, y0, x1, y1, src, out);
}

void ThreadImageSave_cls::GetSourceRect(int x, int y, double& x0, double& y0, double& x1,
                                        double& y1) const
{
    const double w = mSizeSRC.x, h = mSizeSRC.y, W = mSizeDST.x, H = mSizeDST.y;
    // Both axes use the longer destination side as scale, so the source is cropped to the
    // destination's shape around its centre. Example: a 100x100 source to 200x100 gives cells half
    // a source pixel wide, and rows y0 from 25 to 74.5, which is the middle band.
    if (W >= H) {
        x0 = (x / W) * w;
        y0 = (y / W + (1 - H / W) / 2) * h;
        x1 = x0 + w / W;
        y1 = y0 + h / W;
    } else {
        x0 = (x / H + (1 - W / H) / 2) * w;
        y0 = (y / H) * h;
        x1 = x0 + w / H;
        y1 = y0 + h / H;
    }
}

template <int Channels>
void ThreadImageSave_cls::ResizeRows(const unsigned char* srcEven, const unsigned char* srcOdd,
                                     unsigned char* dst) const
{
    for (int y = 0; y < mSizeDST.y; ++y) {
        // Even destination rows are averaged from srcEven and odd rows from srcOdd; the
        // single-source resizes pass the same buffer twice.
        const unsigned char* src = y % 2 == 0 ? srcEven : srcOdd;
        for (int x = 0; x < mSizeDST.x; ++x) {
            double x0, y0, x1, y1;
            GetSourceRect(x, y, x0, y0, x1, y1);
            AverageArea<Channels>(mSizeSRC.x, mSizeSRC.y, x0, y0, x1, y1, src,
                                  dst + ((size_t)y * (size_t)mSizeDST.x + (size_t)x) * Channels);
        }
    }
}

void ThreadImageSave_cls::ResizeImageRGB()
{
    ResizeRows<3>(mpSRC, mpSRC, mpDST);
}

void ThreadImageSave_cls::ResizeImageAlpha()
{
    ResizeRows<1>(mpAlphaSRC, mpAlphaSRC, mpAlphaDST);
}

void ThreadImageSave_cls::SaveDestination()
{
    const int W = mSizeDST.x, H = mSizeDST.y;
    if (mpAlphaDST) {
        const size_t n = (size_t)W * (size_t)H;
        // Pixels with alpha 0 are given colour 0, 0, 255 before encoding.
        for (size_t i = 0; i < n; ++i)
            if (mpAlphaDST[i] == 0) {
                mpDST[3 * i] = 0;
                mpDST[3 * i + 1] = 0;
                mpDST[3 * i + 2] = 255;
            }
    }
    if (mbFlip) {
        FlipRows(mpDST, W, H, 3);
        if (mpAlphaDST) FlipRows(mpAlphaDST, W, H, 1);
    }
    wxImage image(W, H, mpDST, false);  // the image owns the buffers from here
    // wxImage was built with static data false and takes ownership, so the pointers are cleared to
    // avoid a second free in Entry or the destructor.
    mpDST = nullptr;
    if (mpAlphaDST) {
        image.SetAlpha(mpAlphaDST, false);
        mpAlphaDST = nullptr;
    }
    bool ok;
    wxString why;
    {
        wxLogNull quiet;  // the failure is reported once, below
        // The format follows the name's extension, as when wx saves by name; the picture is
        // written beside the target and put in its place when whole.
        wxImageHandler* handler = wxImage::FindHandler(mstrPath.AfterLast('.').Lower(), wxBITMAP_TYPE_ANY);
        if (!handler) why = "no picture format for the name's extension";
        bool notEncoded = false;
        // Only a return of 1 from Replace counts as saved. The lambda's false makes Replace fail,
        // with errno or the encoder outcome telling which.
        ok = image.IsOk() && handler && SaveFile_cls::Replace(mstrPath, [&](int fd) {
            StopAtFailureStream out(fd);
            const bool encoded = image.SaveFile(out, handler->GetType());
            if (!out.Finish()) return false;  // errno tells why
            // Every write went through, yet the encoder gave up.
            notEncoded = !encoded;
            return encoded;
        }, &why) == 1;
        // An encoder failure wins over any reason Replace wrote, because every write succeeded.
        if (!ok && (why.empty() || notEncoded)) why = "the picture could not be encoded";
    }
    if (!ok) ReportFailure(why);
}

wxThread::ExitCode ThreadImageSave_cls::Entry()
{
    bool ok = true;
    // Different sizes resize into new buffers and free the sources before encoding. Equal sizes
    // hand the source buffers over without a copy.
    if (mSizeDST != mSizeSRC) {
        mpDST = (unsigned char*)AllocOrReport(BufferBytes(mSizeDST, 3));
        if (mpAlphaSRC) mpAlphaDST = (unsigned char*)AllocOrReport(BufferBytes(mSizeDST, 1));
        ok = mpDST && (!mpAlphaSRC || mpAlphaDST);
        if (ok) {
            ResizeImageRGB();
            if (mpAlphaSRC) ResizeImageAlpha();
        }
        free(mpSRC);
        mpSRC = nullptr;
        free(mpAlphaSRC);
        mpAlphaSRC = nullptr;
    } else {
        mpDST = mpSRC;
        mpSRC = nullptr;
        mpAlphaDST = mpAlphaSRC;
        mpAlphaSRC = nullptr;
    }
    if (ok)
        SaveDestination();
    else
        ReportFailure();
    free(mpDST);
    mpDST = nullptr;
    free(mpAlphaDST);
    mpAlphaDST = nullptr;
    // Set last, after every buffer is freed and any failure text is written, so a collector that
    // sees the flag finds the job finished.
    SetDone();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

ThreadImageSaveScanline_cls::~ThreadImageSaveScanline_cls()
{
    free(mpSRC1);
}

bool ThreadImageSaveScanline_cls::AllocateBufferSRC1()
{
    mpSRC1 = (unsigned char*)AllocOrReport(BufferBytes(mSizeSRC, 3));
    return mpSRC1 != nullptr;
}

void ThreadImageSaveScanline_cls::ResizeImageRGBScanline()
{
    // Both eye buffers are resized on every call, even at equal sizes, because their rows are
    // interleaved into one picture.
    ResizeRows<3>(mpSRC, mpSRC1, mpDST);
}

wxThread::ExitCode ThreadImageSaveScanline_cls::Entry()
{
    mpDST = (unsigned char*)AllocOrReport(BufferBytes(mSizeDST, 3));
    if (mpDST) ResizeImageRGBScanline();
    free(mpSRC);
    mpSRC = nullptr;
    free(mpSRC1);
    mpSRC1 = nullptr;
    if (mpDST)
        SaveDestination();
    else
        ReportFailure();
    SetDone();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

ThreadImageSave16bit_cls::~ThreadImageSave16bit_cls()
{
    Release();
}

bool ThreadImageSave16bit_cls::Allocate(bool)
{
    // Three channels of two bytes, 6 bytes per pixel.
    mpSRC = (unsigned short*)AllocOrReport(BufferBytes(mSizeSRC, 6));
    return mpSRC != nullptr;
}

void ThreadImageSave16bit_cls::Release()
{
    // mpDST may alias mpSRC, so it is freed only when it is a separate block.
    if (mpDST != mpSRC) free(mpDST);
    free(mpSRC);
    free(mpAlphaSRC);
    free(mpAlphaDST);
    mpSRC = mpDST = nullptr;
    mpAlphaSRC = mpAlphaDST = nullptr;
}

wxThread::ExitCode ThreadImageSave16bit_cls::Entry()
{
    WritePNG_cls localWriter;
    WritePNG_cls* writer = ClassProvider_cls::GetPCWritePNG();
    // The provided writer is used when there is one, otherwise a local one for this job.
    if (!writer) writer = &localWriter;
    wxString why;
    // Writes mpSRC at mSizeDST; QueueCopy, which starts these workers, passes equal source and
    // destination sizes.
    if (!writer->WritePNG(mstrPath, mpSRC, mSizeDST, 2, mbFlip, &why)) ReportFailure(why);
    Release();
    SetDone();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

template <class Worker, class Sample>
bool ImageIO_cls::SaveSliceStack(const Sample* grey, int width, int height, int depth,
                                 const std::function<wxString(int)>& name, wxString* failed, wxString* why)
{
    const size_t plane = BufferBytes(wxSize(width, height), 1);
    // Empty input counts as success with nothing written.
    if (!grey || plane == 0 || depth <= 0) return true;
    ImageIO_cls io;
    std::vector<Sample> rgb(plane * 3);
    wxString path, reason;
    bool bad = false;
    // Jobs are collected oldest first only (the slot taken next holds the oldest, and the wait
    // at the end goes in the same order), so the failure kept is that of the lowest slice.
    for (int z = 0; z < depth && !bad; z++) {
        io.TakeSlot();
        // TakeSlot may have collected an earlier slice's failure; no further slices are started
        // once that happens.
        if (!io.mstrFailedPath.empty()) break;
        const Sample* src = grey + plane * (size_t)z;
        // Each grey sample becomes an RGB triplet. The single rgb buffer is reused across slices
        // because QueueCopy copies it before returning.
        for (size_t i = 0; i < plane; i++) rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = src[i];
        const wxString file = name(z);
        if (!io.QueueCopy<Worker>(rgb.data(), wxSize(width, height), file)) {
            path = file;
            reason = "no memory for the picture";
            bad = true;
        }
    }
    io.WaitAll();
    // A slice before the one that could not be begun may have failed meanwhile.
    if (io.TakeFailure(&path, &reason)) bad = true;
    if (!bad) return true;
    if (failed) *failed = path;
    if (why) *why = reason;
    return false;
}

bool ImageIO_cls::SaveSlices8(const unsigned char* grey, int width, int height, int depth,
                              const std::function<wxString(int)>& name, wxString* failed, wxString* why)
{
    return SaveSliceStack<ThreadImageSave_cls>(grey, width, height, depth, name, failed, why);
}

bool ImageIO_cls::SaveSlices16(const unsigned short* grey, int width, int height, int depth,
                               const std::function<wxString(int)>& name, wxString* failed, wxString* why)
{
    return SaveSliceStack<ThreadImageSave16bit_cls>(grey, width, height, depth, name, failed, why);
}

ImageIO_cls::ImageIO_cls()
{
    for (int s = 0; s < msSlotNum; ++s) {
        mabBusy[s] = false;
        mabDone[s].store(false);
        mapCWorker[s] = nullptr;
    }
    mafProjectionDepth[0] = mafProjectionDepth[1] = 0;
}

ImageIO_cls::~ImageIO_cls()
{
    // Workers keep pointers to this object's done flags and failure strings, so every job must
    // finish before they go.
    WaitAll();
}

void ImageIO_cls::Collect(int s)
{
    mabBusy[s] = false;
    mabDone[s].store(false);
    mapCWorker[s] = nullptr;
    // Only the first failure collected is kept, until TakeFailure hands it out.
    if (!mastrFailure[s].empty() && mstrFailedPath.empty()) {
        mstrFailedPath = mastrPath[s];
        mstrFailedWhy = mastrFailure[s];
    }
    mastrFailure[s].clear();
}

void ImageIO_cls::WaitAll()
{
    // A limit of -1 waits with no end.
    WaitAll(-1);
}

bool ImageIO_cls::WaitAll(long limitMs)
{
    const wxLongLong end = wxGetLocalTimeMillis() + limitMs;
    // Oldest first (the slot to be used next holds the oldest job), so that the failure kept
    // is the earliest file's.
    for (int k = 0; k < msSlotNum; ++k) {
        const int s = (mSlotIndex + k) % msSlotNum;
        if (!mabBusy[s]) continue;
        while (!mabDone[s].load(std::memory_order_acquire)) {
            // On timeout, unfinished slots stay busy and those already passed are collected. The
            // done flags are polled every 3 ms.
            if (limitMs >= 0 && wxGetLocalTimeMillis() > end) return false;
            wxMilliSleep(3);
        }
        Collect(s);
    }
    return true;
}

bool ImageIO_cls::TakeFailure(wxString* path, wxString* why)
{
    // Oldest first: the slot to be used next holds the oldest job.
    for (int k = 0; k < msSlotNum; ++k) {
        const int s = (mSlotIndex + k) % msSlotNum;
        // Collects only finished jobs; none is waited for.
        if (mabBusy[s] && mabDone[s].load(std::memory_order_acquire)) Collect(s);
    }
    if (mstrFailedPath.empty()) return false;
    if (path) *path = mstrFailedPath;
    if (why) *why = mstrFailedWhy;
    mstrFailedPath.clear();
    mstrFailedWhy.clear();
    return true;
}

bool ImageIO_cls::DirectoryExists(const wxString& path)
{
    wxString dir = wxFileName(path).GetPath(wxPATH_GET_VOLUME, wxPATH_NATIVE);
    // A bare file name lies in the working directory.
    return dir.empty() || wxDirExists(dir);
}

int ImageIO_cls::TakeSlot()
{
    const int s = mSlotIndex;
    // Slots are reused round robin as Launch advances mSlotIndex. A slot still busy is waited on,
    // and its failure collected, before reuse.
    if (mabBusy[s]) {
        while (!mabDone[s].load(std::memory_order_acquire)) wxMilliSleep(3);
        Collect(s);
    }
    return s;
}

void ImageIO_cls::Launch(int slot, ThreadImageSaveBase_cls* worker, wxSize source,
                         wxSize destination, const wxString& path)
{
    mabDone[slot].store(false);
    mapCWorker[slot] = worker;
    mastrPath[slot] = path;
    mastrFailure[slot].clear();
    worker->mpstrFailure = &mastrFailure[slot];
    // A failed allocation before Launch leaves the slot free, and the same slot is taken again
    // next time.
    mSlotIndex = (slot + 1) % msSlotNum;
    worker->SetParameters(source, destination, path);
    mabBusy[slot] = true;
    // Without a thread the job is done here and its flag set, so the slot never waits for ever.
    if (!worker->RunOrDoHere()) mapCWorker[slot] = nullptr;
}

bool ImageIO_cls::SaveImageFromFBO(FBO_cls* fbo, wxSize size, wxString path, bool alpha)
{
    if (!fbo) return false;
    return SaveImageFromTexture(fbo->mTexName, size, path, alpha);
}

bool ImageIO_cls::SaveImageFromFBOScanLine(FBO_cls** fbos, wxSize size, wxString path)
{
    if (!fbos || !fbos[0] || !fbos[1]) return false;
    return SaveImageFromTextureScanLine(fbos[0]->mTexName, fbos[1]->mTexName, size, path);
}

bool ImageIO_cls::SaveImageFromTexture(GLuint texName, wxSize size, wxString path, bool alpha)
{
    // The requested size is checked at 4 bytes per pixel.
    if (!DirectoryExists(path) || texName == 0 || BufferBytes(size, 4) == 0) return false;
    // The download fills the texture's real size, whatever its owner believes it to be.
    const wxSize source = TextureSize(texName);
    const size_t n = BufferBytes(source, 1);
    if (n == 0) return false;

    const int s = TakeSlot();
    ThreadImageSave_cls* worker = new ThreadImageSave_cls(&mabDone[s]);
    worker->mSizeSRC = source;
    std::vector<unsigned char> rgba;
    // The worker's source size is the texture's own, so Allocate sizes the buffers the download
    // fills.
    if (!worker->Allocate(alpha)) {
        delete worker;
        return false;
    }
    if (!alpha) {
        DownloadTexture(texName, GL_RGB, worker->mpSRC);
    } else {
        rgba.resize(n * 4);
        DownloadTexture(texName, GL_RGBA, rgba.data());
        // The RGBA download is split into an RGB buffer and a separate alpha plane for the worker.
        for (size_t i = 0; i < n; ++i) {
            memcpy(worker->mpSRC + 3 * i, rgba.data() + 4 * i, 3);
            worker->mpAlphaSRC[i] = rgba[4 * i + 3];
        }
    }
    Launch(s, worker, source, size, path);
    return true;
}

bool ImageIO_cls::SaveImageFromTextureScanLine(GLuint texName0, GLuint texName1, wxSize size,
                                               wxString path)
{
    if (!DirectoryExists(path) || texName0 == 0 || texName1 == 0 || BufferBytes(size, 4) == 0)
        return false;
    const wxSize source = TextureSize(texName0);
    // Both eyes are read into buffers of one size.
    if (TextureSize(texName1) != source) return false;
    if (BufferBytes(source, 1) == 0) return false;

    const int s = TakeSlot();
    ThreadImageSaveScanline_cls* worker = new ThreadImageSaveScanline_cls(&mabDone[s]);
    worker->mSizeSRC = source;
    if (!worker->Allocate(false) || !worker->AllocateBufferSRC1()) {
        delete worker;
        return false;
    }
    DownloadTexture(texName0, GL_RGB, worker->mpSRC);
    DownloadTexture(texName1, GL_RGB, worker->mpSRC1);
    Launch(s, worker, source, size, path);
    return true;
}

// Copies a caller's array into a new worker of the given kind and starts it at equal sizes.
template <class Worker, class Sample>
bool ImageIO_cls::QueueCopy(const Sample* data, wxSize size, const wxString& path)
{
    // Example: a 640x480 16-bit array is 640 x 480 x 6 = 1,843,200 bytes.
    const size_t bytes = BufferBytes(size, 3 * (int)sizeof(Sample));
    if (!data || bytes == 0) return false;
    const int s = TakeSlot();
    Worker* worker = new Worker(&mabDone[s]);
    worker->mSizeSRC = size;
    if (!worker->Allocate(false)) {
        delete worker;
        return false;
    }
    memcpy(worker->mpSRC, data, bytes);
    Launch(s, worker, size, size, path);
    return true;
}

bool ImageIO_cls::SaveFromData(unsigned char* data, wxSize size, wxString path, bool)
{
    // The trailing bool is ignored in both data savers.
    return QueueCopy<ThreadImageSave_cls>(data, size, path);
}

bool ImageIO_cls::SaveFromData16bit(unsigned short* data, wxSize size, wxString path, bool)
{
    return QueueCopy<ThreadImageSave16bit_cls>(data, size, path);
}

void ImageIO_cls::PrepareViewportInfo()
{
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    // OpenGL stores matrices column-major, so these are entries [2][2] and [2][3] of the
    // projection, the two that map eye depth to clip z.
    mafProjectionDepth[0] = (float)m[10];
    mafProjectionDepth[1] = (float)m[14];
}
