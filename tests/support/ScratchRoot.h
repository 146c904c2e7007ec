// A private scratch folder made the working directory for the life of the object, so that code
// reading run-time files relative to the working directory reads files the test wrote.
#pragma once
#include <wx/filefn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestUtil.h"

namespace hvtest {

class ScratchRoot {
public:
    ScratchRoot() : mOld(wxGetCwd()) { wxSetWorkingDirectory(mDir.Path()); }
    ~ScratchRoot() { wxSetWorkingDirectory(mOld); }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    // Writes a text file at a path relative to the scratch folder, making its folders.
    void Write(const std::string& name, const std::string& text)
    {
        std::filesystem::path p = std::filesystem::path(mDir.Path()) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

private:
    TempDir mDir;
    wxString mOld;
};

}  // namespace hvtest
