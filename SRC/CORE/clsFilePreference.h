// The preferences that file access in this folder reads: how path items are written, the
// second search path and the gzip level. The preferences above this folder answer it.
#pragma once
#include <wx/string.h>

class FilePreference_cls {
public:
    // Path items are written relative to the working directory instead of absolute.
    virtual bool IsPathRelative() = 0;
    // The part of a path to replace when a file is not found, and its replacement.
    virtual void GetReplacePathPair(wxString& from, wxString& to) = 0;
    // The gzip level asked for: 1 is fast, anything else smallest.
    virtual long long GetGZQuality() = 0;

protected:
    ~FilePreference_cls() = default;
};
