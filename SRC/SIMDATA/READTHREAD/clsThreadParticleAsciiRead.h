// The body reader of text particle files: after the header lines, one line per particle
// (horizontal) or, per field, one block of lines (vertical). The text is taken in large
// blocks of whole lines; the lines of a block are scanned in place by several threads, each
// line bounded by its own end.
#pragma once
#include <vector>

#include "SIMDATA/READTHREAD/clsParticleReadBase.h"

class ThreadParticleAsciiRead : public ParticleReadBase_cls {
public:
    ThreadParticleAsciiRead();

    // Scans the whole lines of [begin, end); the first of them is line firstLine of the file
    // (header lines included). Returns the number of lines in the range.
    long long ReadLines(const char* begin, const char* end, long long firstLine);
    // Prepares the layout from the format without reading a file (ReadBody does this first).
    void SetLayout(ParticleFormatClone_cls* format);
    // Compares the columns of the first body line in [begin, end) (the file from its start)
    // with those a horizontal layout reads; a line with fewer gives mstrColumnNote.
    void CheckColumns(const char* begin, const char* end);

    // Plain files are taken in blocks of this many bytes (a longer line grows the block), and
    // a block is shared among threads in parts of at least msnPartByte bytes.
    static long long msnBlockByte;
    static long long msnPartByte;

protected:
    void ReadBody(ParticleFormatClone_cls* format) override;

private:
    // One line of the file; line is its index counted from the first line of the body.
    void ReadLineHorizontal(long long particle, const char* p, const char* end);
    void ReadLineVertical(long long line, const char* p, const char* end, int& block);
    void Finish(long long linesInFile);
    void BuildBlocks(long long N, long long E);
    void GuardCodes();

    std::vector<int> mVCode;
    wxString mstrColumns;  // the layout's fields, as the note names them
    int mnColumn = 0;      // columns a horizontal line is read from
    long long mnHeaderLine;
    bool mbVertical;
    // Vertical layout: the first body line of each field's block, and its lines per particle.
    std::vector<long long> mVBlockStart;
    std::vector<int> mVBlockLine;
    long long mnLineNeeded;  // body lines up to the last one that holds data
};
