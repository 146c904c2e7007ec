// One streamline file in memory: the vertices of all strands of one frame, with an end vertex
// before the first and after the last line that extends the polyline for adjacency drawing.
// The object that names no file ("None") shows a 130-vertex helix; a file that cannot be read,
// or holds fewer than two lines, shows nothing and gives the reason.
#pragma once
#include <wx/string.h>

#include <atomic>

#include "SIMDATA/clsDataSequence.h"

class StreamlineSequence_cls;
class StreamlineFormatClone_cls;

class StreamlineSnap_cls : public DataSnap_cls {
public:
    StreamlineSnap_cls(StreamlineSequence_cls* sequence, int index);
    // Waits for a running read, then frees the arrays.
    ~StreamlineSnap_cls();

    // The file wanted; a missing file is replaced by its ".gz" twin or the plain file.
    void SetStrFile(wxString path);
    void SetFrame(int frame) { mFrame = frame; }
    // Counts the lines and sizes the arrays; 0 when the header of this file is current. Without
    // `allocate` the arrays are left to AllocatePending, so that the caller can first make room
    // for GetPendingByte bytes; until then the header counts as not done.
    int ReadHeader(StreamlineFormatClone_cls* format, bool allocate = true);
    // Bytes the arrays of a header read without allocation will take; 0 when none is pending
    // or the arrays held fit it.
    long long GetPendingByte() const;
    void AllocatePending();
    // 1 when a read was run or started (the reader then owns `format`), 0 otherwise.
    int ReadData(StreamlineFormatClone_cls* format, bool background);
    // ReadHeader, then a background ReadData; 0 without reading when the header is current.
    int PrefetchData(StreamlineFormatClone_cls* format);
    // Fills the helix unless it is shown already; always 0.
    int DefaultData();
    long long GetUsedMemoryByte() const;
    wxString GetStrInfo() const;

    // Number of lines of a text file (plain or gzip), a last line without line feed counted;
    // -1 when it cannot be opened.
    static long long CountLines(const wxString& path);

    // The read failed: nothing to show, and why (DataSnap_cls::IsReadFailed).
    void SetReadFailed(const wxString& why);

    bool mbHeaderValid = false;
    bool mbAllocPending = false;  // the header is read, its arrays are not made yet
    int mFrame = 0;
    wxString mStrFile;
    wxString mStrFileHeader;
    wxString mStrFileData;
    int mNumVertex = 0;
    int mNumAllocated = 0;  // vertices of the arrays held (0 without arrays)
    std::atomic<int> mMaxIndex{-1};  // raised by the reader when its vertices are in
    float (*mpXYZ)[3] = nullptr;
    float* mpU = nullptr;
    float* mpValue = nullptr;
    int* mpIndex = nullptr;

private:
    void FreeArrays();
    bool AllocateArrays(int n);
};
