// The body reader of binary particle files: records in the machine's byte order, either one
// record per particle (horizontal) or one array per field (vertical), after a header of
// fixed size. Horizontal bodies of plain files are read in chunks of 200,000 particles; a
// buffer thread reads the next chunk while the current one is decoded.
#pragma once
#include <atomic>
#include <vector>

#include "CORE/clsThreadCommon.h"
#include "SIMDATA/READTHREAD/clsParticleReadBase.h"

// Reads bytes of an open file from an offset into a buffer, then sets its flag. Started with
// RunOrDoHere, so the read happens here when no thread can be had.
class ThreadReadBuffer_cls : public ThreadInstanceBase_cls {
public:
    ThreadReadBuffer_cls();
    // Stores the job and creates the system thread; false when none could be had.
    bool SetParameters(std::atomic<bool>* done, int fd, long long offset, char* buffer, long long bytes,
                       long long* got);
    ExitCode Entry() override;
    // Reads up to bytes from the offset; the count actually read (short at the end of the file,
    // the negative system error number on a read error).
    static long long ReadNow(int fd, long long offset, char* buffer, long long bytes);

    std::atomic<bool>* mpbDone;
    int mFd;
    long long mOffset;
    char* mpBuffer;
    long long mnByte;
    long long* mpnGot;
};

class ThreadParticleBinaryRead : public ParticleReadBase_cls {
public:
    ThreadParticleBinaryRead();

    // Decodes n whole records that start at src into particles first .. first + n - 1.
    void DecodeRecords(const char* src, long long first, long long n);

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
    // Records [first, last) of a plain file in chunks with read-ahead; an error text or empty.
    wxString ReadRecordRange(int fd, long long first, long long last);
    // One field of the vertical layout: n values of the field's width into their array.
    bool CopyField(int code, const char* src, long long n);

    std::vector<int> mVCode;    // body codes in file order
    std::vector<int> mVOffset;  // byte offset of each in a record
    long long mnRecord;         // R, bytes per record
    long long mnHeader;         // H, bytes before the body
    bool mbVertical;
};
