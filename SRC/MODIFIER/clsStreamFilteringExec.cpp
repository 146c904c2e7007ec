/*
 * Reads one streamline filtering snapshot and applies it to per-vertex alpha. The constructor
 * copies the validity, the type and the list; missing items keep the member defaults.
 * CheckFiltering finds the largest streamline index in use and asks GetNewPbFilterList for one
 * flag per index up to it. The list text is split by the parser into blocks of start, end and
 * step. Each vertex's alpha is then zeroed, kept or restored by its streamline's flag.
 */
#include "MODIFIER/clsStreamFilteringExec.h"

#include <algorithm>
#include <vector>

#include "CORE/clsParser.h"
#include "SCENEOBJ/clsAttributeClone.h"

namespace {

long long ToInt(wxString s)
{
    s.Trim(true).Trim(false);
    long long v = 0;
    // Digits up to the first other character, as ToLongLong reads them; no digits read 0.
    size_t i = 0;
    bool negative = false;
    if (i < s.length() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    bool any = false;
    for (; i < s.length() && s[i] >= '0' && s[i] <= '9'; i++) {
        any = true;
        // Digits past the cap are still consumed but no longer added, so a huge number stops
        // growing near 1e16 instead of overflowing.
        if (v < 1000000000000000LL) v = v * 10 + (s[i].GetValue() - '0');
    }
    return any ? (negative ? -v : v) : 0;
}

struct Block {
    long long start, step, end;
    bool single;  // one index: its end is its (clamped) start
};

std::vector<Block> ParseBlocks(wxString text)
{
    ParserNumeric_cls parser;
    std::vector<Block> blocks;
    while (!text.empty()) {
        wxString block = parser.GetStringBlock(&text);
        Block b;
        b.start = ToInt(parser.GetStrIni(block));
        const wxString fin = parser.GetStrFin(block);
        // A fin of "-" marks a lone index, whose end is its own start.
        b.single = fin == "-";
        b.end = b.single ? b.start : ToInt(fin);
        b.step = ToInt(parser.GetStrInc(block));
        blocks.push_back(b);
    }
    return blocks;
}

}  // namespace

StreamFilteringExec_cls::StreamFilteringExec_cls(AttributeClone_cls* clone)
{
    if (!clone) return;
    if (ConfItem_cls* item = clone->GetPCItem("Validity=")) mbValid = item->GetBodyBOOL();
    if (ConfItem_cls* item = clone->GetPCItem("FilteringType=")) mType = (int)item->GetBodyINT();
    if (ConfItem_cls* item = clone->GetPCItem("FilteringString=")) mStrList = item->GetBodySTR();
}

unsigned char* StreamFilteringExec_cls::GetNewPbFilterList(long long limit)
{
    std::vector<Block> blocks = ParseBlocks(mStrList);
    long long maxEnd = -1;
    for (const Block& b : blocks) maxEnd = std::max(maxEnd, b.end);
    // Indices at or beyond the data's streamlines are never met: the list stops there.
    mListNum = std::min(std::max(maxEnd + 1, 0LL), std::max(limit, 0LL));
    // The buffer is one byte longer than the list and zero-filled, so a list length of 0 still
    // yields a buffer the caller can free.
    unsigned char* flags = new unsigned char[(size_t)mListNum + 1]();
    for (const Block& b : blocks) {
        long long start = std::max(b.start, 0LL);
        long long end = std::min(b.single ? start : b.end, mListNum - 1);
        // A missing, zero or negative step counts as 1, so the loop always advances.
        long long step = b.step < 1 ? 1 : b.step;
        for (long long i = start; i <= end; i += step) flags[i] = 1;
    }
    return flags;
}

void StreamFilteringExec_cls::CheckFiltering(float* alpha, int* index, long long n)
{
    if (!mbValid || !alpha || !index || n <= 0) return;
    long long maxIndex = -1;
    for (long long i = 0; i < n; i++) maxIndex = std::max(maxIndex, (long long)index[i]);
    unsigned char* flags = GetNewPbFilterList(maxIndex + 1);
    for (long long i = 0; i < n; i++) {
        const long long s = index[i];
        // Indices outside the list count as unlisted, so type 0 hides them.
        const bool listed = s >= 0 && s < mListNum && flags[s];
        // Type 0 hides the unlisted streamlines, type 1 hides the listed ones, and type 2 restores
        // full alpha to the listed ones. Any other type changes nothing.
        if (mType == 0) {
            if (!listed) alpha[i] *= 0;
        } else if (mType == 1) {
            if (listed) alpha[i] *= 0;
        } else if (mType == 2) {
            if (listed) alpha[i] = 1.0f;
        }
    }
    delete[] flags;
}
