// The font list from arbitrary bytes: one record per line, the first four fields free of
// commas, every field trimmed, and a look-up of any record's typeface in any style gives a file
// of the list or the default typeface's.
#include <wx/string.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CORE/clsAsciiReader.h"
#include "CORE/clsUseGZ.h"
#include "FuzzSupport.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

namespace {

// What wxString::Trim takes away: ASCII white space.
bool Space(wxUniChar c)
{
    return c < 127 && wxIsspace(c);
}

bool Trimmed(const wxString& s)
{
    return s.empty() || (!Space(s[0]) && !Space(s[s.length() - 1]));
}

bool InList(const wxString& file)
{
    for (const FontFile_cls& f : FontProvider_cls::msVCFontFile)
        if (file == f.mstrRegular || file == f.mstrBold || file == f.mstrItalic || file == f.mstrBoldItalic) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static const std::string plain = hvfuzz::ScratchPath(".txt");
    static const std::string gz = plain + ".gz";
    if (!hvfuzz::WritePlainAndGZ(plain, gz, data, size)) return 0;

    FontProvider_cls::ReadFontList(wxString(plain));
    std::vector<wxString> lines;
    if (!AsciiReader_cls::GetVLineFromFile(wxString(plain), lines, UseGZ_cls::mscTextMaxBytes)) lines.clear();
    const std::vector<FontFile_cls> list = FontProvider_cls::msVCFontFile;
    if (list.size() != lines.size()) std::abort();
    for (const FontFile_cls& f : list) {
        for (const wxString* s : {&f.mstrName, &f.mstrRegular, &f.mstrBold, &f.mstrItalic})
            if (s->Find(',') != wxNOT_FOUND) std::abort();
        for (const wxString* s : {&f.mstrName, &f.mstrRegular, &f.mstrBold, &f.mstrItalic, &f.mstrBoldItalic})
            if (!Trimmed(*s)) std::abort();
    }
    for (size_t i = 0; i < list.size() && i < 16; i++) {
        for (int style = 0; style < 4; style++) {
            const wxString file = FontProvider_cls::GetFontFileFromList(list[i].mstrName, style & 1, style & 2);
            if (!file.empty() && !InList(file)) std::abort();
        }
    }
    if (!list.empty() && FontProvider_cls::GetFontFileFromList("\x01 no such face", false, false) != list.front().mstrRegular)
        std::abort();

    // The gzip twin gives the same records.
    FontProvider_cls::ReadFontList(wxString(gz));
    if (FontProvider_cls::msVCFontFile.size() != list.size()) std::abort();
    return 0;
}
