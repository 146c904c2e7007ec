// The seven user-interface fonts (10 to 16 points), their line heights, the button and
// scroll-bar sizes for the screen's resolution, and the font-file list "Resource/FontList.txt".
// Static only: the main controller fills it once before any window is built.
#pragma once
#include <wx/font.h>
#include <wx/string.h>

#include <vector>

// One line of the font list: a typeface and its files for the four styles.
class FontFile_cls {
public:
    FontFile_cls(wxString name, wxString regular, wxString bold, wxString italic, wxString boldItalic);

    // The file of this typeface for a style, falling back to the plainer styles; empty when
    // the name is not this record's typeface.
    wxString GetStrFile(wxString name, bool bold, bool italic) const;

    wxString mstrName;
    wxString mstrRegular;
    wxString mstrBold;
    wxString mstrItalic;
    wxString mstrBoldItalic;
};

class FontProvider_cls {
public:
    static constexpr int FONT_NUM = 7;

    static wxFont msACFont[FONT_NUM];
    static int msAFontHeight[FONT_NUM];
    static int msDDIX;
    static std::vector<FontFile_cls> msVCFontFile;

    static void InitializeStatic();

    // Indices outside 0 to 6 (a font size read from a project) are clamped.
    static wxFont& GetFont(int index);
    // The font, or the toolkit's own before the fonts are made.
    static wxFont GetFontOrDefault(int index);
    static int GetHeight(int index);
    static int GetButtonHeight();
    static int GetScrollBarWidth();
    static int GetTextWidth(int index, wxString text);
    static int GetTextHeight(int index, wxString text);
    static wxString GetFontFileFromList(wxString name, bool bold, bool italic);

    // Replaces the font list by the lines of a file; a missing file leaves the list empty.
    static void ReadFontList(wxString path);
    // One line of the font list split into its five fields.
    static FontFile_cls ParseFontListLine(const wxString& line);

private:
    static int ClampIndex(int index);
};
