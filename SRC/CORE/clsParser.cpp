/*
 * Implements the string cutters on wxString. The Pop functions return a piece and shorten the line
 * they are given in place, so a caller can loop until the line is empty; FindLast and GetLastItem
 * only read. The numeric helpers first split a range list at commas, then split each block at its
 * dashes into the part before the first dash, the part between the first and second, and the part
 * after the last, with a leading dash kept as a sign.
 */
#include "CORE/clsParser.h"

// Cuts line at the first of the n characters of separator; the rest is moved down in place.
static wxString PopItem(wxString& line, const wchar_t* separator, size_t n)
{
    // An empty separator never matches, so the whole line is returned instead of cutting at
    // position 0 forever.
    const size_t pos = n == 0 ? wxString::npos : line.find(separator, 0, n);
    if (pos == wxString::npos) {
        wxString all;
        // The swap hands over the text and leaves line empty in one step.
        all.swap(line);
        return all;
    }
    wxString item = line.substr(0, pos);
    line.erase(0, pos + n);
    return item;
}

wxString Parser_cls::PopStrItemFromStrLine(wxString& line, const wxString& separator) const
{
    return PopItem(line, separator.wc_str(), separator.length());
}

wxString Parser_cls::PopStrItemFromStrLine(wxString& line, const char* separator) const
{
    wchar_t wide[16];
    size_t n = 0;
    for (; separator && separator[n]; ++n) {
        // Non-ASCII bytes and separators longer than the 15 characters the buffer holds go through
        // wxString conversion instead of a byte-by-byte cast.
        if ((unsigned char)separator[n] >= 0x80 || n == 15) return PopStrItemFromStrLine(line, wxString(separator));
        wide[n] = (wchar_t)separator[n];
    }
    return PopItem(line, wide, n);
}

int Parser_cls::FindLast(wxString text, wxString separator) const
{
    if (separator.empty()) return -1;
    int last = -1;
    size_t pos = text.find(separator);
    while (pos != wxString::npos) {
        last = (int)pos;
        // The search resumes after the whole match, so "a::::b" with "::" finds 1, then 3, and
        // returns 3.
        pos = text.find(separator, pos + separator.length());
    }
    return last;
}

wxString Parser_cls::PopLastItemFromStrLine(wxString& line, wxString separator) const
{
    int pos = FindLast(line, separator);
    if (pos < 0) {
        wxString all = line;
        line.clear();
        return all;
    }
    wxString item = line.substr((size_t)pos + separator.length());
    // The separator itself is dropped from both pieces.
    line = line.substr(0, (size_t)pos);
    return item;
}

wxString Parser_cls::GetLastItem(wxString text, wxString separator) const
{
    int pos = FindLast(text, separator);
    if (pos < 0) return text;
    return text.substr((size_t)pos + separator.length());
}

wxString ParserNumeric_cls::GetStringBlock(wxString* text) const
{
    size_t pos = text->find(',');
    if (pos == wxString::npos) {
        wxString all = *text;
        text->clear();
        return all;
    }
    wxString block = text->substr(0, pos);
    *text = text->substr(pos + 1);
    return block;
}

static wxString Trimmed(wxString text)
{
    text.Trim(true);
    text.Trim(false);
    return text;
}

wxString ParserNumeric_cls::GetStrIni(wxString block) const
{
    // A "-" at the very start is the number's sign.
    size_t pos = block.find('-', block.StartsWith("-") ? 1 : 0);
    if (pos == wxString::npos) return Trimmed(block);
    return Trimmed(block.substr(0, pos));
}

wxString ParserNumeric_cls::GetStrInc(wxString block) const
{
    if (block.StartsWith("-")) block.erase(0, 1);
    size_t first = block.find('-');
    // A block with at most one dash has no middle part and reads as "1", so "5-10" gives "1".
    if (first == wxString::npos) return "1";
    size_t second = block.find('-', first + 1);
    if (second == wxString::npos) return "1";
    return Trimmed(block.substr(first + 1, second - first - 1));
}

wxString ParserNumeric_cls::GetStrFin(wxString block) const
{
    if (block.StartsWith("-")) block.erase(0, 1);
    size_t first = block.find('-');
    // A block without a dash returns "-" in place of an end.
    if (first == wxString::npos) return "-";
    wxString fin = block.substr(first + 1);
    size_t second = fin.find('-');
    // With two dashes the end is what follows the second: "20-2-30" leaves "2-30" after the first,
    // then "30".
    if (second != wxString::npos) fin = fin.substr(second + 1);
    return Trimmed(fin);
}
