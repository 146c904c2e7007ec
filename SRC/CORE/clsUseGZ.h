// Whole-file reads into memory, plain or gzip-compressed by the extension "gz", line counts
// and gzip writes. Every read appends one zero byte and counts it in the length. On failure
// (the file cannot be opened or a gzip stream is corrupt or cut short) the outputs are left
// untouched and 0 is returned.
#pragma once
#include <wx/string.h>

#include <string>

class UseGZ_cls {
public:
    static void VersionCheck();

    static int GetLineNumber(wxString path);
    static int GetLineNumberGZ(wxString path);
    static int CopyToMemory(unsigned char** buffer, wxString path, long long& length);
    static int CopyToMemoryGZ(unsigned char** buffer, wxString path, long long& length);
    // limit: for gzip files the read stops after limit + 1 blocks of 512 KiB; negative: whole.
    static int CopyToString(std::string* out, wxString path, int limit);
    static int CopyToStringGZ(std::string* out, wxString path, int limit);
    // Level 1 when the preference "PrefGZQuality=" is 1, else 9; 0 when anything fails.
    static int SaveMemoryToGZ(wxString path, char* data, long long length);

    static wxString msstrZLib;
    static long msVersionMajor;
    static long msVersionSub;
    static long msVersionSubSub;
};
