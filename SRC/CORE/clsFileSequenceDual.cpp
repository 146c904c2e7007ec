/*
 * Turns one path into a two-number naming rule: SetDual finds up to two "%0Nd" tags and hands two
 * to SplitFormat, or one or none to InitFormat, which then takes the trailing digit run of the
 * file name as the slice number. Both fill mstrFormat, the digit counts and the offsets.
 * GetModifiedStrDual reads these to name any pair of indices, and the two counting methods probe
 * names built by it.
 */
#include "CORE/clsFileSequenceDual.h"

#include <wx/filename.h>

#include "CORE/clsFileSequence.h"

using FS = FileSequence_cls;

FileSequenceDual_cls::FileSequenceDual_cls() {}

FileSequenceDual_cls::FileSequenceDual_cls(wxString path)
{
    SetDual(path, 0, 1, 1, 1);
}

FileSequenceDual_cls::~FileSequenceDual_cls() {}

int FileSequenceDual_cls::SequenceFormatPos(wxString text, int& digits, int& offset)
{
    int found = 0;
    int p = FS::FindWidthTag(text, 0, found);
    if (p < 0) return -1;
    digits = found;
    offset = 0;
    return p;
}

void FileSequenceDual_cls::SetDual(wxString path, int offset1, int offset2, int step1, int step2)
{
    miStep1 = step1;
    miStep2 = step2;
    mstrPath = path;
    // An empty path leaves the pattern, offsets and mbValid as they were.
    if (mstrPath.empty()) return;
    mbValid = true;
    int d1 = -1, o1 = -1;
    int p1 = SequenceFormatPos(mstrPath, d1, o1);
    if (p1 < 0) {
        InitFormat(offset1, offset2, -1, -1, -1);
        return;
    }
    int d2 = -1, o2 = -1;
    // The second search starts behind the first tag, which is taken as four characters long; p2
    // counts from there.
    int p2 = SequenceFormatPos(mstrPath.Mid((size_t)p1 + 4), d2, o2);
    if (p2 < 0) {
        InitFormat(offset1, offset2, p1, d1, o1);
        return;
    }
    miDigit1 = d1;
    miDigit2 = d2;
    SplitFormat(p1, p1 + 4 + p2);
    miOffset1 = o1;
    miOffset2 = o2;
}

void FileSequenceDual_cls::SplitFormat(int, int)
{
    wxFileName fn(mstrPath);
    wxString full = fn.GetFullPath();
    size_t q1 = full.find(FS::TagText(miDigit1));
    if (q1 == wxString::npos) {  // rebuilding changed the text: keep the path as given
        full = mstrPath;
        q1 = full.find(FS::TagText(miDigit1));
    }
    mstrPrefix = full.Left(q1 + 1);
    mstrFormat = FS::EscapeExceptWidthTags(full);
    mstrSuffix = fn.HasExt() ? "." + fn.GetExt() : wxString();
}

void FileSequenceDual_cls::InitFormat(int, int, int tagPos, int tagDigits, int tagOffset)
{
    wxString stem, suffix;
    if (!FS::AnalyseStem(mstrPath, stem, suffix)) return;
    int k = FS::TrailingDigits(stem);
    if (k == 0) {  // an explicit tag becomes the slice number
        miOffset1 = 0;
        miDigit1 = -1;
        // With no tag at all, miDigit2 stays -1 and the pattern names only the one file.
        miOffset2 = tagOffset;
        miDigit2 = tagDigits;
        mstrPrefix = stem;
        mstrSuffix = suffix;
        mstrFormat = FS::EscapeExceptWidthTags(mstrPath);
        return;
    }
    // The digit run becomes the slice number, an explicit tag in front of it the time step.
    wxString before = stem.Left(stem.length() - (size_t)k);
    long v = 0;
    stem.Right((size_t)k).ToLong(&v);
    // Example: "/data/vol_t%03d_z0012.png" gives before "/data/vol_t%03d_z", k = 4 and v = 12, so
    // the typed tag stays for the time step, a four-digit tag replaces 0012 for the slice, and the
    // slice value starts at 12.
    mstrFormat = FS::EscapeExceptWidthTags(before) + FS::TagText(k) + FS::EscapeExceptWidthTags(suffix);
    if (tagPos < 0)
        mstrPrefix = stem;
    else
        mstrPrefix = tagPos < (int)before.length() ? stem.Left((size_t)tagPos) : before;
    mstrSuffix = suffix;
    miOffset1 = tagOffset;
    miDigit1 = tagDigits;
    miOffset2 = (int)v;
    miDigit2 = k;
}

wxString FileSequenceDual_cls::GetModifiedStrDual(int index1, int index2, int eye, wxString script)
{
    // 64-bit sums keep step times index plus offset from overflowing int; the script changes only
    // t.
    long long t = (long long)miStep1 * index1 + miOffset1;
    long long z = (long long)miStep2 * index2 + miOffset2;
    if (!script.empty()) FS::RunIndexScript(script, index1, t);
    // One tag always takes z; two take t and z in the order mbOrder sets.
    int tags = CountString(mstrFormat, "%") == 0 ? 0 : FS::CountTags(mstrFormat);
    long long values[2] = {z, 0};
    if (tags >= 2) {
        values[0] = mbOrder ? t : z;
        values[1] = mbOrder ? z : t;
    }
    int count = tags >= 2 ? 2 : tags;
    wxString eyeTag = eye == 0 ? wxString() : FS::EyeTag(eye);
    // Without any tag, the eye letter comes from EyeName, after "%%" is turned back into "%".
    if (eye == 0 || count > 0) return FS::FormatNumbers(mstrFormat, values, count, eyeTag);
    return FS::EyeName(FS::FormatNumbers(mstrFormat, nullptr, 0, wxString()), eyeTag);
}

bool FileSequenceDual_cls::CalcMaxOffsetDual(bool showMessage)
{
    auto nameOf = [this](int k) { return GetModifiedStrDual(k, 0, 0, wxString()); };
    return FS::CountFiles(miDigit1 == -1, nameOf, showMessage, "FileSequenceDual_cls::CalcMaxOffsetDual",
                          miFileNum1, mbValid);
}

bool FileSequenceDual_cls::CalcMaxOffsetZ(int index1, bool showMessage)
{
    // A missing first slice clears mbValid, which the time-step count shares.
    auto nameOf = [this, index1](int k) { return GetModifiedStrDual(index1, k, 0, wxString()); };
    return FS::CountFiles(miDigit2 == -1, nameOf, showMessage, "FileSequenceDual_cls::CalcMaxOffsetZ",
                          miFileNum2, mbValid);
}
