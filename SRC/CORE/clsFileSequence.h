// A numbered sequence of file names made from one chosen path: the number in the file name
// (or a "%0Nd" / "%d" tag typed into the path) becomes index 0, and any index can be named,
// with an optional stereo eye letter and an optional Lua index script.
//
// The pattern is never handed to printf: it holds exactly one tag, and a literal "%" of the
// path is kept as "%%", so a "%" in a directory name can neither crash nor change a name.
#pragma once
#include <wx/string.h>

#include <functional>

#include "CORE/clsFSBase.h"

class FileSequence_cls : public virtual FSBase_cls {
public:
    FileSequence_cls();
    explicit FileSequence_cls(wxString path);
    ~FileSequence_cls();

    void Set(wxString path, int offset, int step);
    int SequenceFormatPos();
    void SplitFormat(int pos);
    void InitFormat(int offset);
    void AppendDefaultSequenceTag();
    wxString GetFormat() const { return mstrFormat; }
    wxString GetModifiedStr(int index, int eye, wxString script);
    wxString GetAlternativeFile(wxString path);
    void CheckSingleFileValidity();
    // Counts the files of the sequence; a missing first file is posted to the main frame
    // when showMessage is set (this may run off the GUI thread, so never a message box).
    bool CalcMaxOffset(bool showMessage);
    int GetIndexClamp(int index) const;
    int GetIndexRepeat(int index) const;

    wxString mstrPath;
    wxString mstrPrefix;
    wxString mstrFormat;  // the pattern: one tag, literal "%" doubled
    wxString mstrSuffix;
    bool mbValid = true;
    bool mbAlternativeUsed = false;
    int miOffset = -1;
    int miStep = 1;
    int miDigit = -1;    // 0 for "%d", -1 for a single file
    int miFileNum = -1;

    // Helpers shared with the two-index sequences.
    static wxString TagText(int digits);
    // First occurrence of the narrowest "%0Nd" tag (N = 1..9) at or after `from`; -1 if none.
    static int FindWidthTag(const wxString& text, int from, int& digits);
    static wxString EscapePercent(const wxString& text);
    // Doubles every "%" that does not start a "%0Nd" tag.
    static wxString EscapeExceptWidthTags(const wxString& text);
    // The text as a pattern whose one tag is the tagLen characters at pos.
    static wxString PatternWithTagAt(const wxString& text, size_t pos, size_t tagLen);
    // Fills the tags of a pattern in text order with the values ("%%" gives "%"); the eye
    // letter goes in front of the first filled number. Nothing is read as a printf format.
    static wxString FormatNumbers(const wxString& pattern, const long long* values, int count,
                                  const wxString& eye);
    static int CountTags(const wxString& pattern);
    // Splits every extension off the file name into `suffix`; `stem` is what remains with its
    // directory. False when the stem is too long to be a sequence name.
    static bool AnalyseStem(const wxString& path, wxString& stem, wxString& suffix);
    // Length of the digit run that ends the stem, at most 9 (the widest tag).
    static int TrailingDigits(const wxString& stem);
    static wxString EyeTag(int eye);
    // Directory, name, eye letter and last extension of a name without number.
    static wxString EyeName(const wxString& name, const wxString& eye);
    static bool FileExists(const wxString& path);
    // The file or its ".gz" twin exists.
    static bool ProbeWithTwin(const wxString& path);
    // Runs a restricted Lua index script for one index; n is replaced by its result. Errors
    // are posted with the tag "FileSequence" and leave n as it was.
    static void RunIndexScript(const wxString& script, int index, long long& n);
    static void PostOpenFailed(const wxString& where, const wxString& path);
    // Counts a sequence whose index k is named nameOf(k): index 0 must exist itself, later
    // ones may exist as ".gz" twins; probes go in strides of 100, 10 and 1. A missing first
    // file clears `valid` and gives false (posted when showMessage is set).
    static bool CountFiles(bool single, const std::function<wxString(int)>& nameOf, bool showMessage,
                           const wxString& where, int& count, bool& valid);
    // Upper limit of the probing, so a count always ends.
    static const int msMaxFileNum = 100000000;
};
