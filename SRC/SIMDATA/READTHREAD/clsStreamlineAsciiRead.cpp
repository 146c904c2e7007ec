/*
 * Reads a streamline text file, plain or gzip, into the vertex arrays that the base copied from
 * the snapshot. The whole file is loaded into memory and parsed through an istream that reads the
 * string in place. Each line fills one inner vertex, and the two end vertices are then filled from
 * their neighbours. DummyEntry either reports the failure to the snapshot or raises the snapshot's
 * maximum strand index, and Entry adds the background completion signal after it.
 */
#include "SIMDATA/READTHREAD/clsStreamlineAsciiRead.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <istream>
#include <streambuf>
#include <string>

#include "CORE/clsUseGZ.h"
#include "PREFERENCE/clsPreference.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSnap.h"

// DummyEntry deletes the clone and sets the pointer to null, so this delete only acts when the
// body never ran.
ThreadStreamlineAsciiRead::~ThreadStreamlineAsciiRead()
{
    delete mpFormat;
}

void ThreadStreamlineAsciiRead::SetParameters(std::atomic<bool>* done, StreamlineSnap_cls* snap,
                                              StreamlineFormatClone_cls* format)
{
    SetBaseParam(done, snap);
    mStrFile = snap->mStrFile.Clone();
    mpFormat = format;
}

wxThread::ExitCode ThreadStreamlineAsciiRead::Entry()
{
    DummyEntry();
    // The completion signal is given only after DummyEntry has written the arrays or recorded the
    // failure.
    FinishBackground(mpSequence, mpbDone);
    return 0;
}

void ThreadStreamlineAsciiRead::DummyEntry()
{
    ReadBodyAscii(mpFormat);
    // Only a read that left an error reason marks the snapshot failed; any other outcome raises
    // the maximum index.
    if (!mStrError.empty() && mpSnap) mpSnap->SetReadFailed(mStrError);
    else RaiseMaxIndex();
    delete mpFormat;
    mpFormat = nullptr;
}

bool ThreadStreamlineAsciiRead::ReadText(const wxString& path, std::string& text)
{
    if (path.empty()) return false;
    // Exactly the file's bytes, decompressed for ".gz": a gzip file reads like the plain one,
    // and special files are refused without blocking.
    return UseGZ_cls::CopyToText(&text, path, Preference_cls::GetMemoryLimitByte()) != 0;
}

namespace {

// Reads a text in place: a string stream would hold a second copy of the whole file.
class TextBuffer_cls : public std::streambuf {
public:
    // The get area spans the string's own bytes, so the istream reads them without a copy, and the
    // string must outlive the stream.
    explicit TextBuffer_cls(std::string& text) { setg(&text[0], &text[0], &text[0] + text.size()); }
};

}  // namespace

void ThreadStreamlineAsciiRead::ReadBodyAscii(StreamlineFormatClone_cls* format)
{
    std::string text;
    if (!ReadText(mStrFile, text)) {
        mStrError = DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), mStrFile);
        return;
    }
    TextBuffer_cls buffer(text);
    std::istream in(&buffer);
    ReadBodyStream(format, in);
}

void ThreadStreamlineAsciiRead::ReadBodyStream(StreamlineFormatClone_cls* format, std::istream& in)
{
    long long version = format ? format->GetVersion() : 0;
    // Versions other than 0 and 1 read no lines.
    if (version == 0) ReadBodyStreamVer0(format, in);
    else if (version == 1) ReadBodyStreamVer1(format, in);
    const int n = mNumVertex;
    // Vertices 0 and n - 1 are not in the file: positions are extended linearly past the ends, and
    // u, value and index repeat their neighbours. For example, vertex 1 at x = 1 and vertex 2 at x
    // = 3 give vertex 0 at x = -1.
    if (n < 4 || !mpXYZ) return;
    const int last = n - 2;
    for (int k = 0; k < 3; k++) {
        mpXYZ[0][k] = 2 * mpXYZ[1][k] - mpXYZ[2][k];
        mpXYZ[n - 1][k] = 2 * mpXYZ[last][k] - mpXYZ[last - 1][k];
    }
    mpU[0] = mpU[1];
    mpValue[0] = mpValue[1];
    mpIndex[0] = mpIndex[1];
    mpU[n - 1] = mpU[last];
    mpValue[n - 1] = mpValue[last];
    mpIndex[n - 1] = mpIndex[last];
}

void ThreadStreamlineAsciiRead::ReadBodyStreamVer0(StreamlineFormatClone_cls*, std::istream& in)
{
    ReadLines(in, false);
}

void ThreadStreamlineAsciiRead::ReadBodyStreamVer1(StreamlineFormatClone_cls*, std::istream& in)
{
    ReadLines(in, true);
}

// Inner vertices 1 to n - 2 come from consecutive lines, and the index column keeps a current
// strand. An index of 0 takes the current strand, -1 marks a break and moves to the next strand
// (stopping at INT_MAX), and any other value becomes current. Example: 5, 0, -1, 0 give 5, 5, -1,
// 6.
void ThreadStreamlineAsciiRead::ReadLines(std::istream& in, bool withValue)
{
    const int n = mNumVertex;
    if (n < 3 || !mpXYZ) return;
    std::string line;
    int current = 0;
    for (int i = 1; i <= n - 2; i++) {
        if (!std::getline(in, line)) line.clear();  // a file that shrank: missing lines are empty
        // The appended space puts a separator after the last field too.
        line += ' ';
        const char* cursor = line.c_str();
        auto next = [&cursor]() {
            if (*cursor) cursor++;
        };
        float x = ReadFloat(&cursor, ' ');
        next();
        float y = ReadFloat(&cursor, ' ');
        next();
        float z = ReadFloat(&cursor, ' ');
        next();
        float u = ReadFloat(&cursor, ' ');
        next();
        float value = 0;
        if (withValue) {
            value = ReadFloat(&cursor, ' ');
            next();
        }
        int index = ReadInt(&cursor, ' ');
        mpXYZ[i][0] = x;
        mpXYZ[i][1] = y;
        mpXYZ[i][2] = z;
        mpU[i] = u;
        mpValue[i] = value;
        if (index == 0) {
            mpIndex[i] = current;
        } else if (index == -1) {
            mpIndex[i] = -1;
            if (current < 2147483647) current++;
        } else {
            mpIndex[i] = index;
            current = index;
        }
    }
}

// Raises the shared maximum to the largest inner index. compare_exchange_weak reloads old when it
// fails, so the loop ends once m is no longer above the stored value or has been stored.
void ThreadStreamlineAsciiRead::RaiseMaxIndex()
{
    if (!mpMaxIndex || !mpIndex) return;
    int m = -1;
    for (int i = 1; i <= mNumVertex - 2; i++)
        if (mpIndex[i] > m) m = mpIndex[i];
    int old = mpMaxIndex->load();
    while (m > old && !mpMaxIndex->compare_exchange_weak(old, m)) {
    }
}
