/*
 * Turns a file path into a numbered naming pattern, then maps sequence indices to file names and
 * to a count of files on disk. Set keeps a "%0Nd" width tag where it stands. Otherwise InitFormat
 * takes a plain "%d", or the stem's trailing digits as width and first number, or one fixed file
 * (miDigit -1). GetModifiedStr turns step, offset and index, or an index script's result, into a
 * name through FormatNumbers, with an eye letter for stereo. CalcMaxOffset probes names on disk to
 * set miFileNum and mbValid, which GetIndexClamp and GetIndexRepeat then use.
 */
#include "CORE/clsFileSequence.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/thread.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>

#include "CORE/clsClassProvider.h"
#include "CORE/clsLuaBase.h"
#include "CORE/clsUseGZ.h"
#include "CORE/clsFilePreference.h"

namespace {

// The second search path: the part of a path to replace and its replacement.
void ReadReplacePair(wxString& from, wxString& to)
{
    // Both are cleared first, so without a preference object the pair stays empty and
    // GetAlternativeFile replaces nothing.
    from.clear();
    to.clear();
    if (FilePreference_cls* pref = ClassProvider_cls::GetPCFilePreference()) pref->GetReplacePathPair(from, to);
}

}  // namespace

FileSequence_cls::FileSequence_cls() {}

FileSequence_cls::FileSequence_cls(wxString path)
{
    Set(path, 0, 1);
}

FileSequence_cls::~FileSequence_cls() {}

// ---- shared helpers ---------------------------------------------------------------------

wxString FileSequence_cls::TagText(int digits)
{
    // Any other width gives "%0Nd", e.g. 4 gives "%04d". The percent is passed as an argument so
    // that the format string itself emits it.
    if (digits <= 0) return "%d";
    return wxString::Format("%s0%dd", "%", digits);
}

int FileSequence_cls::FindWidthTag(const wxString& text, int from, int& digits)
{
    if (from < 0 || from > (int)text.length()) return -1;
    // Widths are tried from 1 to 9, and the first width found anywhere wins rather than the
    // leftmost tag: "a%04d_%02d" gives digits 2 at position 6. A plain "%d" is never found here.
    for (int n = 1; n <= 9; ++n) {
        size_t pos = text.find(TagText(n), (size_t)from);
        if (pos != wxString::npos) {
            digits = n;
            return (int)pos;
        }
    }
    return -1;
}

namespace {

// Length of the tag starting at i ("%d" or "%0Nd" with N = 1..9) and its width; 0 if none.
int TagAt(const wxString& p, size_t i, int& width)
{
    size_t len = p.length();
    // Only two shapes are tags: "%d" (length 2, width 0) and "%0Nd" with one digit N from 1 to 9
    // (length 4). "%10d" and "%5d" return 0.
    if (i + 1 < len && p[i + 1] == 'd') {
        width = 0;
        return 2;
    }
    if (i + 3 < len && p[i + 1] == '0' && p[i + 2] >= '1' && p[i + 2] <= '9' && p[i + 3] == 'd') {
        width = (int)(p[i + 2].GetValue() - '0');
        return 4;
    }
    return 0;
}

}  // namespace

wxString FileSequence_cls::EscapePercent(const wxString& text)
{
    wxString out = text;
    out.Replace("%", "%%");
    return out;
}

wxString FileSequence_cls::EscapeExceptWidthTags(const wxString& text)
{
    wxString out;
    for (size_t i = 0; i < text.length(); ++i) {
        int width = 0;
        // A plain "%d" is escaped too, as only a length-4 tag stays live: "a%d%03d" becomes
        // "a%%d%03d".
        if (text[i] == '%' && !(TagAt(text, i, width) == 4)) out += '%';
        out += text[i];
    }
    return out;
}

wxString FileSequence_cls::PatternWithTagAt(const wxString& text, size_t pos, size_t tagLen)
{
    // Only the tag at pos stays live and every other percent is doubled, e.g. "50%_%04d.png" with
    // pos 4 and length 4 gives "50%%_%04d.png".
    return EscapePercent(text.Left(pos)) + text.Mid(pos, tagLen) + EscapePercent(text.Mid(pos + tagLen));
}


wxString FileSequence_cls::FormatNumbers(const wxString& pattern, const long long* values,
                                         int count, const wxString& eye)
{
    wxString out;
    int used = 0;
    size_t len = pattern.length();
    for (size_t i = 0; i < len; ++i) {
        wxUniChar c = pattern[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < len && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        int width = 0;
        int tagLen = TagAt(pattern, i, width);
        // Only the '%' is copied here and the next passes copy the rest, so an unfilled tag
        // survives whole. With count 0, values is never read.
        if (tagLen == 0 || used >= count) {  // not ours to fill: keep it as it stands
            out += c;
            continue;
        }
        // The eye text goes right before the first filled number: "img_%04d.png" with value 7 and
        // eye "L" gives "img_L0007.png".
        if (used == 0) out += eye;
        long long v = values[used++];
        out += width > 0 ? wxString::Format("%0*lld", width, v) : wxString::Format("%lld", v);
        i += (size_t)tagLen - 1;
    }
    return out;
}

int FileSequence_cls::CountTags(const wxString& pattern)
{
    int tags = 0;
    size_t len = pattern.length();
    for (size_t i = 0; i < len; ++i) {
        // Uses the same scan as FormatNumbers, so each tag counted here is one it would fill;
        // "%%d" is not a tag.
        if (pattern[i] != '%') continue;
        if (i + 1 < len && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        int width = 0;
        int tagLen = TagAt(pattern, i, width);
        if (tagLen > 0) {
            ++tags;
            i += (size_t)tagLen - 1;
        }
    }
    return tags;
}

namespace {

// Directory (without trailing separator) and name joined again; a bare name stays bare
// instead of moving to the root directory.
wxString JoinDirName(const wxString& dir, const wxString& name)
{
    if (dir.empty()) return name;
    return dir + "/" + name;
}

}  // namespace

bool FileSequence_cls::AnalyseStem(const wxString& path, wxString& stem, wxString& suffix)
{
    wxFileName fn(path);
    suffix.clear();
    // Strips every extension into suffix, last first: "dir/shot0012.png.gz" gives stem
    // "dir/shot0012" and suffix ".png.gz". The guard caps the passes at 1000.
    for (int guard = 0; fn.HasExt() && guard < 1000; ++guard) {
        suffix = "." + fn.GetExt() + suffix;
        fn.Assign(fn.GetPath(wxPATH_GET_SEPARATOR) + fn.GetName());
    }
    stem = JoinDirName(fn.GetPath(), fn.GetName());
    return stem.length() <= 1000;
}

int FileSequence_cls::TrailingDigits(const wxString& stem)
{
    int k = 0;
    // At most 9 digits are taken, matching the widest tag; "shot0012" gives 4.
    for (size_t i = stem.length(); i > 0 && k < 9; --i, ++k) {
        wxUniChar c = stem[i - 1];
        if (c < '0' || c > '9') break;
    }
    return k;
}

wxString FileSequence_cls::EyeTag(int eye)
{
    if (eye == 1) return "L";
    if (eye == 2) return "R";
    return wxString();
}

wxString FileSequence_cls::EyeName(const wxString& name, const wxString& eye)
{
    wxFileName fn(name);
    // The eye goes after the name and before its last extension: "dir/a.png" with "L" gives
    // "dir/aL.png".
    wxString out = JoinDirName(fn.GetPath(), fn.GetName() + eye);
    if (fn.HasExt()) out += "." + fn.GetExt();
    return out;
}

bool FileSequence_cls::FileExists(const wxString& path)
{
    if (path.empty()) return false;
    // In the file system's own encoding; a FIFO or device named by a project never blocks.
    FILE* f = UseGZ_cls::OpenRegularFile(path);
    if (!f) return false;
    fclose(f);
    return true;
}

bool FileSequence_cls::ProbeWithTwin(const wxString& path)
{
    if (FileExists(path)) return true;
    // A plain path also accepts its ".gz" twin, and a ".gz" path its plain twin: "a.png" tries
    // "a.png.gz", and "a.png.gz" tries "a.png".
    wxString twin = wxFileName(path).GetExt() == "gz" ? path.Left(path.length() - 3) : path + ".gz";
    return FileExists(twin);
}

void FileSequence_cls::RunIndexScript(const wxString& script, int index, long long& n)
{
    LuaBase_cls lua;  // restricted: index scripts come with the project
    // The project's script text becomes the body of a function script(index), so it must return
    // the file number itself.
    wxString chunk = "function script(index)\n" + script + "\nend\n";
    if (!lua.OpenLuaBase(chunk, 0, wxArrayString(), nullptr)) {
        LuaBase_cls::CheckErrorMessage(lua.mpLuaState, "FileSequence");
        return;
    }
    lua_State* L = lua.mpLuaState;
    lua_settop(L, 0);
    lua_pushnumber(L, (lua_Number)index);
    double v = 0;
    int rc = LuaBase_cls::CallNumberFunction(L, "script", 1, "FileSequence", v);
    // A script that returns no number selects file 0. Any other failure, including an unopenable
    // chunk, keeps the step-and-offset number n came in with.
    if (rc == LuaBase_cls::CALL_NOT_NUMBER) {
        n = 0;
        return;
    }
    if (rc != LuaBase_cls::CALL_OK) return;
    if (!std::isfinite(v) || std::fabs(v) > (double)INT_MAX) {
        PostLogToFrameMain(wxString::Format("Index script result %g is not a file number",
                                            v) + "::FileSequence\n");
        return;
    }
    // Truncated toward zero: 12.9 gives 12 and -3.7 gives -3. Results outside the int range were
    // logged above and left n unchanged.
    n = (long long)std::trunc(v);
}

void FileSequence_cls::PostOpenFailed(const wxString& where, const wxString& path)
{
    // The caption is translated on the GUI thread only: counting may run on reader threads.
    wxString caption = wxIsMainThread() ? _("File Open Failed") : wxString("File Open Failed");
    PostLogToFrameMain(caption + ": " + where + "\n" + path + "::FileSequence\n");
}

// ---- naming ---------------------------------------------------------------------------------

void FileSequence_cls::Set(wxString path, int offset, int step)
{
    miStep = step;
    mstrPath = path;
    // An empty path stops here, with the earlier format, digits, offset and mbValid untouched.
    if (mstrPath.empty()) return;
    mbValid = true;
    int p = SequenceFormatPos();
    // Without a width tag from 1 to 9, InitFormat still looks for a "%d" or trailing digits.
    if (p == -1) {
        InitFormat(offset);
    } else {
        SplitFormat(p);
        miOffset = offset;
    }
}

int FileSequence_cls::SequenceFormatPos()
{
    int digits = 0;
    int p = FindWidthTag(mstrPath, 0, digits);
    if (p < 0) return -1;
    miDigit = digits;
    miOffset = 0;
    return p;
}

void FileSequence_cls::SplitFormat(int pos)
{
    wxFileName fn(mstrPath);
    // wxFileName may rebuild the path into different text, so the tag is searched again there. A
    // miss falls back to the given path, where a width tag is always 4 characters.
    wxString full = fn.GetFullPath();
    wxString tag = TagText(miDigit);
    size_t q = full.find(tag);
    if (q == wxString::npos) {  // rebuilding changed the text: keep the path as given
        full = mstrPath;
        q = (size_t)pos;
        tag = mstrPath.Mid(q, 4);
    }
    mstrPrefix = full.Left(q + 1);
    mstrFormat = PatternWithTagAt(full, q, tag.length());
    mstrSuffix = fn.HasExt() ? "." + fn.GetExt() : wxString();
}

void FileSequence_cls::InitFormat(int offset)
{
    // A tag already in the path (the render page's appended tag, or a typed "%d").
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        // Widths 1 to 9 are tried before the plain "%d" (0), so a width tag wins even when a "%d"
        // comes earlier. This branch sets only digits, format and offset.
        wxString tag = TagText(n);
        size_t q = mstrPath.find(tag);
        if (q == wxString::npos) continue;
        miDigit = n;
        mstrFormat = PatternWithTagAt(mstrPath, q, tag.length());
        miOffset = offset;
        return;
    }

    wxString stem, suffix;
    if (!AnalyseStem(mstrPath, stem, suffix)) return;
    int k = TrailingDigits(stem);
    if (k == 0) {
        // No trailing digits means one fixed file, marked by miDigit -1. Every percent in its name
        // is escaped, so no index changes it.
        miOffset = 0;
        miDigit = -1;
        mstrPrefix = stem;
        mstrFormat = EscapePercent(mstrPath);
        mstrSuffix = suffix;
        return;
    }
    // "dir/shot0012.png" gives prefix "dir/shot", offset 12, miDigit 4 and format
    // "dir/shot%04d.png", so index 0 names the given file.
    mstrPrefix = stem.Left(stem.length() - (size_t)k);
    long v = 0;
    stem.Right((size_t)k).ToLong(&v);
    miOffset = (int)v;
    miDigit = k;
    mstrFormat = EscapePercent(mstrPrefix) + TagText(k) + EscapePercent(suffix);
    mstrSuffix = suffix;
}

void FileSequence_cls::AppendDefaultSequenceTag()
{
    // With prefix "dir/shot" and suffix ".png" the path becomes "dir/shot%04d.png", numbered from
    // 0 with step 1.
    mstrPath = mstrPrefix + "%04d" + mstrSuffix;
    miStep = 1;
    if (mstrPath.empty()) return;
    mbValid = true;
    int p = SequenceFormatPos();
    if (p != -1) {
        SplitFormat(p);
        miOffset = 0;
    } else {
        InitFormat(0);
    }
}

wxString FileSequence_cls::GetModifiedStr(int index, int eye, wxString script)
{
    // Computed in long long: step 2, index 5 and offset 12 give 22. A non-empty script replaces
    // that number.
    long long n = (long long)miStep * index + miOffset;
    if (!script.empty()) RunIndexScript(script, index, n);
    if (eye == 0) return FormatNumbers(mstrFormat, &n, 1, wxString());
    wxString eyeTag = EyeTag(eye);
    int tags = CountString(mstrFormat, "%") == 0 ? 0 : CountTags(mstrFormat);
    // With exactly one tag the eye joins the number, so "shot%04d.png" with 22 and eye 1 gives
    // "shotL0022.png". With no tag or several, the tags stay as written and the eye goes into the
    // file name.
    if (tags == 1) return FormatNumbers(mstrFormat, &n, 1, eyeTag);
    return EyeName(FormatNumbers(mstrFormat, nullptr, 0, wxString()), eyeTag);
}

// ---- files on disk --------------------------------------------------------------------------

wxString FileSequence_cls::GetAlternativeFile(wxString path)
{
    // The replaced path is returned unchecked, and mbAlternativeUsed is set even when no pair is
    // configured.
    if (FileExists(path)) {
        mbAlternativeUsed = false;
        return path;
    }
    wxString from, to;
    ReadReplacePair(from, to);
    wxString replaced = path;
    if (!from.empty()) replaced.Replace(from, to);
    mbAlternativeUsed = true;
    return replaced;
}

void FileSequence_cls::CheckSingleFileValidity()
{
    if (!FileExists(GetAlternativeFile(mstrPath))) mbValid = false;
}

bool FileSequence_cls::CountFiles(bool single, const std::function<wxString(int)>& nameOf,
                                  bool showMessage, const wxString& where, int& count, bool& valid)
{
    // In single mode the count is 1 and a missing file only clears valid. The result is false only
    // when a sequence's first file is missing.
    wxString first = nameOf(0);
    if (single) {
        count = 1;
        if (!FileExists(first)) valid = false;
        return true;
    }
    count = 0;
    if (!FileExists(first)) {  // the first file alone, without its twin
        if (showMessage) PostOpenFailed(where, first);
        valid = false;
        return false;
    }
    // A step of 0 (or a pattern without tag) names one file for every index.
    if (nameOf(1) == first) {
        count = 1;
        return true;
    }
    // Strides 100, 10 and 1 advance base while the next name or its twin exists. With files 0 to
    // 234, the 100 stride reaches 200, the 10 stride 230 and the 1 stride 234, so count is 235.
    // Base never passes msMaxFileNum.
    int base = 0;
    for (int stride : {100, 10, 1}) {
        while (base <= msMaxFileNum - stride && ProbeWithTwin(nameOf(base + stride))) base += stride;
    }
    count = base + 1;
    return true;
}

bool FileSequence_cls::CalcMaxOffset(bool showMessage)
{
    // Each probed name goes through GetAlternativeFile, so counting follows the second search path
    // file by file. miDigit -1 selects single mode.
    auto nameOf = [this](int k) { return GetAlternativeFile(GetModifiedStr(k, 0, wxString())); };
    return CountFiles(miDigit == -1, nameOf, showMessage, "FileSequence_cls::CalcMaxOffset", miFileNum,
                      mbValid);
}

int FileSequence_cls::GetIndexClamp(int index) const
{
    // With 10 files, index 15 gives 9 and -2 gives 0. With no files, every index gives 0.
    if (miFileNum <= index) index = miFileNum - 1;
    return index < 0 ? 0 : index;
}

int FileSequence_cls::GetIndexRepeat(int index) const
{
    // Negative indices map to 0; with 10 files, 23 gives 3.
    if (miFileNum <= 1) return 0;
    if (index < 0) index = 0;
    return index % miFileNum;
}
