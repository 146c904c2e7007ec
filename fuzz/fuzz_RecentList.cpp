// The recent-projects list from arbitrary bytes (a file of any encoding and line ends, plain or
// gzip): reading keeps at most ten entries, and what the list writes reads back as the same
// entries, empty ones left out.
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "FuzzSupport.h"
#include "clsMain.h"

namespace {

std::vector<wxString> Entries(const Main_cls& main)
{
    std::vector<wxString> out;
    for (const wxString& e : main.mastrRecentFile)
        if (!e.empty()) out.push_back(e);
    return out;
}

void Reset(Main_cls& main)
{
    for (wxString& e : main.mastrRecentFile) e.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Main_cls* main = new Main_cls;
    static const std::string plain = hvfuzz::ScratchPath(".txt");
    static const std::string gz = plain + ".gz";
    static const std::string saved = plain + ".saved";
    if (!hvfuzz::WritePlainAndGZ(plain, gz, data, size)) return 0;

    Reset(*main);
    main->OpenRecentFile(wxString(plain));
    const std::vector<wxString> first = Entries(*main);
    if (first.size() > 10) std::abort();

    Reset(*main);
    main->OpenRecentFile(wxString(gz));
    if (Entries(*main) != first) {
        std::fprintf(stderr, "the gzip twin gave other entries\n");
        std::abort();
    }

    main->SaveRecentFile(wxString(saved));
    Reset(*main);
    main->OpenRecentFile(wxString(saved));
    const std::vector<wxString> back = Entries(*main);
    if (back != first) {
        std::fprintf(stderr, "written list read back as %zu entries, not %zu\n", back.size(), first.size());
        for (size_t i = 0; i < first.size() || i < back.size(); i++)
            std::fprintf(stderr, "  [%zu] '%s' / '%s'\n", i, i < first.size() ? (const char*)first[i].utf8_str() : "-",
                         i < back.size() ? (const char*)back[i].utf8_str() : "-");
        std::abort();
    }
    main->PushBackRecent(wxString("/tmp/fuzz.hvp"));
    if (main->mastrRecentFile[0] != "/tmp/fuzz.hvp") std::abort();
    std::remove(saved.c_str());
    return 0;
}
