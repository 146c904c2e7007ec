// Reads one streamline text file (plain or gzip) into a snapshot's arrays, on its own detached
// thread or inline on the caller's. Lines are "x y z u index" (version 0) or
// "x y z u value index" (version 1), one vertex each; an index of 0 continues the current
// strand, -1 breaks it and starts the next, any other value names the strand.
#pragma once
#include <wx/string.h>

#include <istream>
#include <string>

#include "SIMDATA/READTHREAD/clsStreamlineReadBase.h"

class StreamlineFormatClone_cls;

class ThreadStreamlineAsciiRead : public StreamlineReadBase_cls {
public:
    ThreadStreamlineAsciiRead() = default;
    ~ThreadStreamlineAsciiRead();

    // Copies what the read needs and takes the clone. The thread itself is created by
    // StartOrRunHere.
    void SetParameters(std::atomic<bool>* done, StreamlineSnap_cls* snap, StreamlineFormatClone_cls* format);
    // Reads the body on the calling thread and deletes the clone.
    void DummyEntry() override;

    void ReadBodyAscii(StreamlineFormatClone_cls* format);
    void ReadBodyStream(StreamlineFormatClone_cls* format, std::istream& in);
    void ReadBodyStreamVer0(StreamlineFormatClone_cls* format, std::istream& in);
    void ReadBodyStreamVer1(StreamlineFormatClone_cls* format, std::istream& in);

    // The text of a file (gzip files decompressed); false when it cannot be read, the reason
    // in UseGZ_cls::GetStrLastError.
    static bool ReadText(const wxString& path, std::string& text);

protected:
    ExitCode Entry() override;

private:
    void ReadLines(std::istream& in, bool withValue);
    void RaiseMaxIndex();

    wxString mStrFile;
    wxString mStrError;  // why the read failed; empty when it did not
    StreamlineFormatClone_cls* mpFormat = nullptr;  // owned
};
