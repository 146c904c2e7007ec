// Saves rendered frames and data slices to image files on detached worker threads: the GUI
// thread only copies the pixels; resizing, keying, mirroring, encoding and writing run on the
// workers. At most four saves are in flight, one per slot of a ring.
#pragma once
#include <GL/gl.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <atomic>
#include <functional>

#include "CORE/clsThreadCommon.h"

// Started with RunOrDoHere: the save runs on the caller when no thread can be had.
class ThreadImageSaveBase_cls : public ThreadInstanceBase_cls {
public:
    explicit ThreadImageSaveBase_cls(std::atomic<bool>* done);
    // Stores sizes and path and creates the thread; false when no thread could be created.
    bool SetParameters(wxSize source, wxSize destination, wxString path);
    ExitCode Entry() override = 0;

    std::atomic<bool>* mpbDone;
    // Where the worker leaves the reason of a failed save before it sets its done flag, which
    // publishes it to the slot's owner; null: told through the log only.
    wxString* mpstrFailure = nullptr;
    wxSize mSizeSRC;
    wxSize mSizeDST;
    wxString mstrPath;
    bool mbFlip = true;

protected:
    // The last access of a worker to its slot.
    void SetDone() { mpbDone->store(true, std::memory_order_release); }
    // A file that was not written is an error for the user, never a silent success; why
    // tells the reason when it is known.
    void ReportFailure(const wxString& why = wxString());
};

class ThreadImageSave_cls : public ThreadImageSaveBase_cls {
public:
    explicit ThreadImageSave_cls(std::atomic<bool>* done) : ThreadImageSaveBase_cls(done) {}
    ~ThreadImageSave_cls() override;

    // Source buffers for the source size (3 bytes per pixel, plus 1 of alpha when asked);
    // false when memory is short.
    bool Allocate(bool alpha);
    // Area average over [x0, x1] x [y0, y1] of a w x h source into one output pixel.
    static void GetAverageRGB(int w, int h, double x0, double y0, double x1, double y1,
                              const unsigned char* src, unsigned char* out);
    static void GetAverageAlpha(int w, int h, double x0, double y0, double x1, double y1,
                                const unsigned char* src, unsigned char* out);
    void ResizeImageRGB();
    void ResizeImageAlpha();
    ExitCode Entry() override;

    unsigned char* mpSRC = nullptr;
    unsigned char* mpDST = nullptr;
    unsigned char* mpAlphaSRC = nullptr;
    unsigned char* mpAlphaDST = nullptr;

protected:
    // Resizes into dst; even destination rows sample srcEven, odd rows srcOdd.
    template <int Channels>
    void ResizeRows(const unsigned char* srcEven, const unsigned char* srcOdd,
                    unsigned char* dst) const;
    // Source rectangle of destination pixel (x, y).
    void GetSourceRect(int x, int y, double& x0, double& y0, double& x1, double& y1) const;
    // Keys, mirrors, encodes and writes mpDST (and mpAlphaDST), which it takes over.
    void SaveDestination();
};

class ThreadImageSaveScanline_cls : public ThreadImageSave_cls {
public:
    explicit ThreadImageSaveScanline_cls(std::atomic<bool>* done) : ThreadImageSave_cls(done) {}
    ~ThreadImageSaveScanline_cls() override;

    bool AllocateBufferSRC1();
    void ResizeImageRGBScanline();
    ExitCode Entry() override;

    unsigned char* mpSRC1 = nullptr;
};

class ThreadImageSave16bit_cls : public ThreadImageSaveBase_cls {
public:
    explicit ThreadImageSave16bit_cls(std::atomic<bool>* done) : ThreadImageSaveBase_cls(done) {}
    ~ThreadImageSave16bit_cls() override;

    bool Allocate(bool alpha);
    void Release();
    ExitCode Entry() override;

    unsigned short* mpSRC = nullptr;
    unsigned short* mpDST = nullptr;
    unsigned char* mpAlphaSRC = nullptr;
    unsigned char* mpAlphaDST = nullptr;
};

class FBO_cls;

class ImageIO_cls {
public:
    static constexpr int msSlotNum = 4;

    ImageIO_cls();
    // Waits for the saves still in flight: their workers write into this object.
    ~ImageIO_cls();
    ImageIO_cls(const ImageIO_cls&) = delete;
    ImageIO_cls& operator=(const ImageIO_cls&) = delete;

    // Queues the picture of a frame buffer (its colour texture) for writing to path at the
    // given size; false when nothing was queued.
    bool SaveImageFromFBO(FBO_cls* fbo, wxSize size, wxString path, bool alpha);
    // The pictures of fbos[0] and fbos[1] (left and right eye) interleaved row by row.
    bool SaveImageFromFBOScanLine(FBO_cls** fbos, wxSize size, wxString path);
    // Downloads a 2-D colour texture (the colour texture of a frame buffer) and queues it for
    // writing to path at the given size; false when nothing was queued (missing directory,
    // no picture, no memory).
    bool SaveImageFromTexture(GLuint texName, wxSize size, wxString path, bool alpha);
    // The two eyes' textures interleaved row by row into one picture.
    bool SaveImageFromTextureScanLine(GLuint texName0, GLuint texName1, wxSize size, wxString path);
    // size.x x size.y RGB pixels, bottom row first, written at the same size.
    bool SaveFromData(unsigned char* data, wxSize size, wxString path, bool flag);
    bool SaveFromData16bit(unsigned short* data, wxSize size, wxString path, bool flag);
    void PrepareViewportInfo();
    // Blocks until every save in flight has finished.
    void WaitAll();
    // The same for at most limitMs milliseconds (no limit when negative); false when saves are
    // still in flight.
    bool WaitAll(long limitMs);
    // Collects the saves that have finished, without waiting, and gives the first of them that
    // failed since the last call: its file and the reason. False when none failed.
    bool TakeFailure(wxString* path, wxString* why);
    // A stack of grey slices (x fastest, then y, then z) written one picture a slice, slice z to
    // name(z) as grey RGB, flipped as frames are. Up to msSlotNum are written at once by a saver
    // of their own, so that failures of frames recorded meanwhile are not taken for theirs; no
    // slice is begun once one is known to have failed, and the call returns when every slice
    // begun is done. False with the first slice that failed (its file) and the reason.
    static bool SaveSlices8(const unsigned char* grey, int width, int height, int depth,
                            const std::function<wxString(int)>& name, wxString* failed, wxString* why);
    static bool SaveSlices16(const unsigned short* grey, int width, int height, int depth,
                             const std::function<wxString(int)>& name, wxString* failed, wxString* why);

    bool mabBusy[msSlotNum];
    std::atomic<bool> mabDone[msSlotNum];
    ThreadImageSaveBase_cls* mapCWorker[msSlotNum];
    float mafProjectionDepth[2];
    int mSlotIndex = 0;

private:
    // Frees a slot whose worker has finished, keeping the first failure seen.
    void Collect(int slot);
    int TakeSlot();
    template <class Worker, class Sample>
    bool QueueCopy(const Sample* data, wxSize size, const wxString& path);
    template <class Worker, class Sample>
    static bool SaveSliceStack(const Sample* grey, int width, int height, int depth,
                               const std::function<wxString(int)>& name, wxString* failed, wxString* why);
    // Starts the prepared worker in the slot, or runs its job here when no thread can be made.
    void Launch(int slot, ThreadImageSaveBase_cls* worker, wxSize source, wxSize destination,
                const wxString& path);
    static bool DirectoryExists(const wxString& path);

    // Per slot: the file of its job (GUI thread) and its worker's failure (see mpstrFailure).
    wxString mastrPath[msSlotNum];
    wxString mastrFailure[msSlotNum];
    // The first failure collected and not yet taken.
    wxString mstrFailedPath;
    wxString mstrFailedWhy;
};
