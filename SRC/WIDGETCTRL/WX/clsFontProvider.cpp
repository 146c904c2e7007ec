/*
 * Holds, in static members only, seven default-family fonts of 10 to 16 points, their measured
 * heights, the screen's horizontal pixels per inch and a typeface list read from a text file.
 * InitializeStatic must run first: it reads the pixels per inch, builds each font, measures it
 * with a sample text and loads the list. Font getters clamp the index into 0 to 6. File lookups
 * try each list record in turn and otherwise fall back to the first record's regular file.
 */
#include "WIDGETCTRL/WX/clsFontProvider.h"

#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "CORE/clsAsciiReader.h"
#include "CORE/clsUseGZ.h"

wxFont FontProvider_cls::msACFont[FontProvider_cls::FONT_NUM];
// The heights stay 0 until InitializeStatic measures them.
int FontProvider_cls::msAFontHeight[FontProvider_cls::FONT_NUM] = {0, 0, 0, 0, 0, 0, 0};
int FontProvider_cls::msDDIX = 0;
std::vector<FontFile_cls> FontProvider_cls::msVCFontFile;

FontFile_cls::FontFile_cls(wxString name, wxString regular, wxString bold, wxString italic,
                           wxString boldItalic)
    : mstrName(name), mstrRegular(regular), mstrBold(bold), mstrItalic(italic), mstrBoldItalic(boldItalic)
{
}

wxString FontFile_cls::GetStrFile(wxString name, bool bold, bool italic) const
{
    // A record answers only for its own typeface; the empty result makes GetFontFileFromList try
    // the next record.
    if (name != mstrName) return wxString();
    if (bold && italic) {
        // Bold italic falls back to bold and then to regular; the italic file is not tried.
        if (!mstrBoldItalic.empty()) return mstrBoldItalic;
        if (!mstrBold.empty()) return mstrBold;
        return mstrRegular;
    }
    if (bold) return mstrBold.empty() ? mstrRegular : mstrBold;
    if (italic) return mstrItalic.empty() ? mstrRegular : mstrItalic;
    return mstrRegular;
}

int FontProvider_cls::ClampIndex(int index)
{
    if (index < 0) return 0;
    if (index >= FONT_NUM) return FONT_NUM - 1;
    return index;
}

void FontProvider_cls::InitializeStatic()
{
    {
        wxScreenDC dc;
        msDDIX = dc.GetPPI().x;
    }
    for (int i = 0; i < FONT_NUM; ++i) {
        msACFont[i] = wxFont(10 + i, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
        // GetTextHeight measures msACFont[i], so the font has to be assigned before this call.
        msAFontHeight[i] = GetTextHeight(i, "Sample Text");
    }
    ReadFontList("Resource/FontList.txt");
}

wxFont& FontProvider_cls::GetFont(int index)
{
    return msACFont[ClampIndex(index)];
}

wxFont FontProvider_cls::GetFontOrDefault(int index)
{
    const wxFont& font = GetFont(index);
    return font.IsOk() ? font : *wxNORMAL_FONT;
}

int FontProvider_cls::GetHeight(int index)
{
    return msAFontHeight[ClampIndex(index)];
}

int FontProvider_cls::GetButtonHeight()
{
    // Below 97 pixels per inch the smaller sizes apply: 96 gives 24 and 120 gives 30.
    return msDDIX < 97 ? 24 : 30;
}

int FontProvider_cls::GetScrollBarWidth()
{
    return msDDIX < 97 ? 17 : 21;
}

int FontProvider_cls::GetTextWidth(int index, wxString text)
{
    wxScreenDC dc;
    dc.SetFont(GetFont(index));
    return dc.GetTextExtent(text).GetWidth();
}

int FontProvider_cls::GetTextHeight(int index, wxString text)
{
    wxScreenDC dc;
    dc.SetFont(GetFont(index));
    return dc.GetTextExtent(text).GetHeight();
}

wxString FontProvider_cls::GetFontFileFromList(wxString name, bool bold, bool italic)
{
    // An empty list gives an empty name. A list without a match gives the first line's regular
    // file, even when that field is empty.
    if (msVCFontFile.empty()) return wxString();
    for (const FontFile_cls& f : msVCFontFile) {
        wxString file = f.GetStrFile(name, bold, italic);
        if (!file.empty()) return file;
    }
    // The first line names the default typeface.
    return msVCFontFile.front().mstrRegular;
}

FontFile_cls FontProvider_cls::ParseFontListLine(const wxString& line)
{
    wxString fields[5];
    wxString rest = line;
    // Splits at no more than four commas, and the fifth field takes everything after the fourth
    // comma, commas included. "Sans, a.ttf, b.ttf" fills name, regular and bold after trimming,
    // and leaves italic and bold italic empty.
    for (int i = 0; i < 4; ++i) {
        int comma = rest.Find(',');
        if (comma == wxNOT_FOUND) {
            fields[i] = rest;
            rest.clear();
            break;
        }
        fields[i] = rest.Left((size_t)comma);
        rest = rest.Mid((size_t)comma + 1);
        if (i == 3) fields[4] = rest;
    }
    for (wxString& f : fields) f.Trim(true).Trim(false);
    return FontFile_cls(fields[0], fields[1], fields[2], fields[3], fields[4]);
}

void FontProvider_cls::ReadFontList(wxString path)
{
    msVCFontFile.clear();
    if (!wxFileExists(path)) return;
    std::vector<wxString> lines;
    // A read failure logs a warning and leaves the list empty, because it was cleared above.
    if (!AsciiReader_cls::GetVLineFromFile(path, lines, UseGZ_cls::mscTextMaxBytes)) {
        wxLogWarning(_("The font list cannot be read: %s\n"), UseGZ_cls::GetStrLastError());
        return;
    }
    // Every line becomes a record, blank lines included, so a blank first line makes the fallback
    // file empty.
    for (const wxString& line : lines) msVCFontFile.push_back(ParseFontListLine(line));
}
