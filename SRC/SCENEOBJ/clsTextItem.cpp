/*
 * Splits a text into drawable items at its newlines. "//" comments are cut off, and up to two "|"
 * colour fields are parsed into each item's two colours. Without everyLine, lines with no colour
 * are joined onto the next line that has one.
 */
#include "SCENEOBJ/clsTextItem.h"

#include "CORE/clsNumberText.h"

namespace {

// Up to three numbers separated by blanks or commas; values not read keep their defaults.
void ReadColor(const wxString& text, float* rgb)
{
    const wxScopedCharBuffer narrow = text.utf8_str();
    const char* p = narrow.data();
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        // An end left at p means no number could be read. For "1, 0.5" this sets rgb[0] to 1 and
        // rgb[1] to 0.5, and rgb[2] keeps its default.
        const double v = NumberText_cls::ToDouble(p, &end);
        if (end == p) return;
        rgb[i] = (float)v;
        p = end;
        // Any character after a number other than a blank or comma stops the parse, leaving the
        // later values unread.
        if (*p != ' ' && *p != ',') return;
        while (*p == ' ' || *p == ',') ++p;
    }
}

}  // namespace

void TextItemCtrl_cls::ReadString(const wxString& text, bool everyLine)
{
    wxString pending;
    size_t pos = 0;
    const size_t length = text.length();
    // The last line needs no trailing newline, because its end falls back to the text length.
    while (pos < length) {
        size_t nl = text.find('\n', pos);
        if (nl == wxString::npos) nl = length;
        wxString line = text.substr(pos, nl - pos);
        pos = nl + 1;

        // A line emptied only by its comment is dropped. A line that was already empty goes on as
        // an empty item or joins the pending text.
        const size_t comment = line.find("//");
        if (comment != wxString::npos) {
            line.Truncate(comment);
            if (line.empty()) continue;
        }
        wxString color1, color2;
        // For "Hello | 1 0 0 | 0 1 0" the line becomes "Hello", colour 1 gets " 1 0 0 " and colour
        // 2 gets " 0 1 0". Only the text before the first bar is trimmed, and only on the right.
        const size_t bar = line.find('|');
        if (bar != wxString::npos) {
            color1 = line.substr(bar + 1);
            const size_t bar2 = color1.find('|');
            if (bar2 != wxString::npos) {
                color2 = color1.substr(bar2 + 1);
                color1.Truncate(bar2);
            }
            line.Truncate(bar);
            line.Trim(true);
        }
        if (!pending.empty()) {
            line = pending + "\n" + line;
            pending.clear();
        }
        // Without everyLine, "A" and then "B | 1 0 0" make one item "A\nB" carrying that colour.
        if (color1.empty() && !everyLine) {
            pending = line;
            continue;
        }
        mVItem.emplace_back(line);
        if (!color1.empty()) ReadColor(color1, mVItem.back().mfColor1);
        if (!color2.empty()) ReadColor(color2, mVItem.back().mfColor2);
    }
    // Trailing lines that no colour field closed still make one item, with the default colours.
    if (!pending.empty()) mVItem.emplace_back(pending);
}
