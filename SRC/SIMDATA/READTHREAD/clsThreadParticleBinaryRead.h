// The body reader of binary particle files: records in the machine's byte order, either one
// record per particle (horizontal) or one array per field (vertical), after a header of
// fixed size. Horizontal bodies of plain files are read a block of about 64 KB at a time and
// decoded while the block is still in the processor's cache; large bodies are shared among
// threads in parts, each reading and decoding its own blocks.
#pragma once
#include <vector>

#include "SIMDATA/READTHREAD/clsParticleReadBase.h"

class ThreadParticleBinaryRead : public ParticleReadBase_cls {
public:
    ThreadParticleBinaryRead();

    // Decodes n whole records that start at src into particles first .. first + n - 1.
    void DecodeRecords(const char* src, long long first, long long n);
    // Reads up to bytes of an open file from the offset; the count actually read (short at the
    // end of the file, the negative system error number on a read error).
    static long long ReadAt(int fd, long long offset, char* buffer, long long bytes);

    // Horizontal bodies of plain files are shared among threads in parts of at least this
    // many particles.
    static long long msnPartParticle;

protected:
    void ReadBody(ParticleFormatClone_cls* format) override;
    int GetWrittenArrays() const override;

private:
    void ReadBodyMemory(const char* data, long long length);
    void ReadBodyFile(int fd);
    void ReadBodyHorizontalFile(int fd);
    // Records [first, last) of a plain file, block by block; an error text or empty.
    wxString ReadRecordRange(int fd, long long first, long long last);
    // One field of the vertical layout: n values of the field's width into their array.
    bool CopyField(int code, const char* src, long long n);

    std::vector<int> mVCode;    // body codes in file order
    std::vector<int> mVOffset;  // byte offset of each in a record
    long long mnRecord;         // R, bytes per record
    long long mnHeader;         // H, bytes before the body
    bool mbVertical;
};
