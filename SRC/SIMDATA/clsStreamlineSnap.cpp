/*
 * Reads one streamline text file in two steps. ReadHeader counts its lines to size four arrays
 * (position, u, value, index) with two extra vertices. It either allocates them at once or leaves
 * the allocation pending, so the sequence can first make room for GetPendingByte bytes. ReadData
 * then hands the arrays to a reader. A named file that cannot be read, or holds under two lines,
 * gets no vertices and a recorded reason; an unnamed or "None" file shows a generated helix. The
 * names remembered for header and data keep each step from repeating for the same file.
 */
#include "SIMDATA/clsStreamlineSnap.h"

#include <wx/filename.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsUseGZ.h"
#include "SIMDATA/READTHREAD/clsStreamlineAsciiRead.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSequence.h"

namespace {

// The vertex count of the helix shown when no file is named.
const int kDefaultVertexNum = 130;

bool Exists(const wxString& path)
{
    return !path.empty() && wxFileName::FileExists(path);
}

}  // namespace

StreamlineSnap_cls::StreamlineSnap_cls(StreamlineSequence_cls* sequence, int index)
    : DataSnap_cls(sequence, DataSequence_cls::KIND_STREAMLINE, index)
{
}

StreamlineSnap_cls::~StreamlineSnap_cls()
{
    // The reader writes into the arrays, so it must end before they are freed.
    WaitReadingThread(3);
    FreeArrays();
}

void StreamlineSnap_cls::FreeArrays()
{
    delete[] mpXYZ;
    delete[] mpU;
    delete[] mpValue;
    delete[] mpIndex;
    mpXYZ = nullptr;
    mpU = nullptr;
    mpValue = nullptr;
    mpIndex = nullptr;
    mNumAllocated = 0;
}

bool StreamlineSnap_cls::AllocateArrays(int n)
{
    // Value-initialised, so a layout that reads no line leaves zeros, not garbage.
    mpXYZ = new (std::nothrow) float[n][3]();
    mpU = new (std::nothrow) float[n]();
    mpValue = new (std::nothrow) float[n]();
    mpIndex = new (std::nothrow) int[n]();
    if (mpXYZ && mpU && mpValue && mpIndex) return true;
    // A partial allocation is undone, leaving no arrays and mNumAllocated 0.
    FreeArrays();
    return false;
}

void StreamlineSnap_cls::SetStrFile(wxString path)
{
    mStrFile = path;
    if (Exists(path)) return;
    // If "a.txt" is missing but "a.txt.gz" exists, the .gz name is used; if "a.txt.gz" is missing
    // but "a.txt" exists, the plain one is used. When neither exists, the name stays as given.
    if (wxFileName(path).GetExt() != "gz") {
        if (Exists(path + ".gz")) mStrFile = path + ".gz";
    } else if (path.length() > 3 && Exists(path.Left(path.length() - 3))) {
        mStrFile = path.Left(path.length() - 3);
    }
}

long long StreamlineSnap_cls::CountLines(const wxString& path)
{
    // Counted in the text itself: a stream over it would hold a second copy of the file.
    std::string text;
    if (!ThreadStreamlineAsciiRead::ReadText(path, text)) return -1;
    long long n = std::count(text.begin(), text.end(), '\n');
    // "a\nb" gives 2, as does "a\nb\n".
    if (!text.empty() && text.back() != '\n') n++;
    return n;
}

int StreamlineSnap_cls::ReadHeader(StreamlineFormatClone_cls*, bool allocate)
{
    // Same file as the last header: only a pending allocation is left. Returning 1 then lets the
    // caller go on to read.
    if (mStrFileHeader == mStrFile) {
        if (!mbAllocPending) return 0;
        if (allocate) AllocatePending();
        return 1;
    }
    WaitReadingThread(3);
    ClearReadFailed();
    long long lines = CountLines(mStrFile);
    const wxString error = lines < 0 ? DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), mStrFile) : wxString();
    if (lines < 0 && wxFileName(mStrFile).GetExt() != "gz") std::printf("Read Header Fails!!\n");
    // This is recorded on every path, so a file that failed is not counted again on the next call
    // for it.
    mStrFileHeader = mStrFile;
    const bool named = !mStrFile.empty() && mStrFile != "None";
    // The INT_MAX - 2 bound keeps lines + 2 within int.
    if (named && (lines < 2 || lines > INT_MAX - 2)) {
        // Nothing invented in place of a file that is named: no vertices, and the reason.
        mbHeaderValid = false;
        mNumVertex = 0;
        if (lines < 0) SetReadFailed(error);
        else if (lines < 2) SetReadFailed(wxString::Format("the file holds %lld line(s), a streamline needs two", lines));
        else SetReadFailed(wxString::Format("the file holds %lld lines, more than can be drawn", lines));
    } else if (lines < 2 || lines > INT_MAX - 2) {
        mbHeaderValid = false;
        // An unnamed file gets the helix size.
        mNumVertex = kDefaultVertexNum;
    } else {
        mbHeaderValid = true;
        // Two end vertices are added to the lines: 100 lines give 102 vertices.
        mNumVertex = (int)lines + 2;
    }
    // Arrays of another size go now, so that nothing is left that the count does not describe.
    if (mNumVertex != mNumAllocated) {
        WaitReadingThread(3);
        FreeArrays();
        SetReadStarted(false);
    }
    mbAllocPending = true;
    if (allocate) AllocatePending();
    return 1;
}

long long StreamlineSnap_cls::GetPendingByte() const
{
    // 24 bytes per vertex: 12 for xyz and 4 each for u, value and index. 102 vertices need 2448
    // bytes; arrays already held at this size need nothing more.
    if (!mbAllocPending || mNumVertex <= 0 || (mpXYZ && mNumAllocated == mNumVertex)) return 0;
    return 24LL * mNumVertex;
}

void StreamlineSnap_cls::AllocatePending()
{
    if (!mbAllocPending) return;
    mbAllocPending = false;
    // Arrays already held are kept, since ReadHeader freed any of another size.
    if (mpXYZ || mNumVertex <= 0) return;
    if (!AllocateArrays(mNumVertex)) {
        // Too many lines for memory: nothing is shown, and why.
        mbHeaderValid = false;
        SetReadFailed(wxString::Format("not enough memory for %d vertices", mNumVertex));
        // A count of 0 leaves nothing to draw and nothing pending.
        mNumVertex = 0;
        return;
    }
    // mMaxIndex starts at -1 for the reader to raise.
    mMaxIndex = -1;
    mNumAllocated = mNumVertex;
}

int StreamlineSnap_cls::ReadData(StreamlineFormatClone_cls* format, bool background)
{
    if (!mpXYZ || IsReadFailed()) return 0;
    // Never two writers on one array: a read still running finishes first.
    WaitReadingThread(3);
    // The same file already read completely: nothing to do.
    if (mbReadDone.load(std::memory_order_acquire) && mStrFileData == mStrFile) return 0;
    if (!mbHeaderValid) {
        // Only the unnamed case reaches here, since a named file that failed has no arrays; it
        // gets the helix.
        DefaultData();
        return 0;
    }
    SetReadStarted(true);
    // Recorded before the read starts, so a later call for the same file waits for this read and
    // then finds it done.
    mStrFileData = mStrFile;
    ThreadStreamlineAsciiRead* reader = new ThreadStreamlineAsciiRead();
    reader->SetParameters(&mbReadDone, this, format);
    reader->StartOrRunHere(mpSequence, &mbReadDone, background);
    return 1;
}

int StreamlineSnap_cls::PrefetchData(StreamlineFormatClone_cls* format)
{
    if (!ReadHeader(format)) return 0;
    return ReadData(format, true);
}

int StreamlineSnap_cls::DefaultData()
{
    // The helix is filled once, and "None" marks it. Vertex 10 lies at (sin 1, cos 1, 0.25), with
    // u = value = 1 and index 1.
    if (mStrFileData == "None") return 0;
    for (int i = 0; i < mNumVertex && mpXYZ; i++) {
        mpXYZ[i][0] = (float)std::sin(0.1 * i);
        mpXYZ[i][1] = (float)std::cos(0.1 * i);
        mpXYZ[i][2] = (float)(i * 0.1 * 0.25);
        mpU[i] = mpValue[i] = (float)(i / 10.0);
        mpIndex[i] = i / 10;
    }
    mStrFileData = "None";
    return 0;
}

void StreamlineSnap_cls::SetReadFailed(const wxString& why)
{
    MarkReadFailed(mStrFile, why, "Streamline");
}

long long StreamlineSnap_cls::GetUsedMemoryByte() const
{
    // Only arrays held count, not a pending allocation.
    return mpXYZ ? 24LL * mNumAllocated : 0;
}

wxString StreamlineSnap_cls::GetStrInfo() const
{
    wxString out;
    out << mStrFileHeader << "\n";
    out << wxFileName(mStrFileHeader).GetFullName() << "\n";
    // The reason line appears only when the read failed.
    if (IsReadFailed()) out << mStrReadError << "\n";
    out << wxString::Format("vertexNum = %d\n", mNumVertex);
    out << wxString::Format("maxIndex = %d\n", mMaxIndex.load());
    return out;
}
