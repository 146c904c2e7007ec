// A file that fails in the middle of a read, as a failing disk or network share does: while a
// FailingRead is alive, read() and pread() on the file it names deliver the bytes before
// `goodBytes` and then fail with EIO. Every reader that reads through read() or pread() (the
// C++ file streams, zlib, the program's own descriptors) meets the error on the real file.
//
// The two functions replace the C library's in the whole test program: include this header
// in exactly one source of a program.
#pragma once
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

namespace hvtest {

struct FailingReadTarget {
    std::atomic<bool> armed{false};
    dev_t dev = 0;
    ino_t ino = 0;
    long long goodBytes = 0;
    std::atomic<int> failures{0};  // reads that were made to fail
};

inline FailingReadTarget& GetFailingReadTarget()
{
    static FailingReadTarget target;
    return target;
}

// Bytes a read of `count` at `offset` may deliver: all, fewer, or -1 for the failure.
inline long long FailingReadAllows(int fd, long long offset, size_t count)
{
    FailingReadTarget& t = GetFailingReadTarget();
    if (!t.armed.load(std::memory_order_acquire)) return (long long)count;
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_dev != t.dev || st.st_ino != t.ino) return (long long)count;
    if (offset >= t.goodBytes) {
        t.failures++;
        return -1;
    }
    return std::min<long long>((long long)count, t.goodBytes - offset);
}

class FailingRead {
public:
    FailingRead(const std::string& path, long long goodBytes)
    {
        struct stat st;
        FailingReadTarget& t = GetFailingReadTarget();
        if (stat(path.c_str(), &st) != 0) return;
        t.dev = st.st_dev;
        t.ino = st.st_ino;
        t.goodBytes = goodBytes;
        t.failures = 0;
        t.armed.store(true, std::memory_order_release);
    }
    ~FailingRead() { GetFailingReadTarget().armed.store(false, std::memory_order_release); }
    FailingRead(const FailingRead&) = delete;
    FailingRead& operator=(const FailingRead&) = delete;
    int GetFailures() const { return GetFailingReadTarget().failures.load(); }
};

}  // namespace hvtest

extern "C" ssize_t read(int fd, void* buf, size_t count)
{
    if (!hvtest::GetFailingReadTarget().armed.load(std::memory_order_acquire))
        return (ssize_t)syscall(SYS_read, fd, buf, count);
    const off_t at = lseek(fd, 0, SEEK_CUR);
    const long long allowed = at < 0 ? (long long)count : hvtest::FailingReadAllows(fd, at, count);
    if (allowed < 0) {
        errno = EIO;
        return -1;
    }
    return (ssize_t)syscall(SYS_read, fd, buf, (size_t)allowed);
}

// Under _FILE_OFFSET_BITS=64 this defines pread64, the name the callers reach.
extern "C" ssize_t pread(int fd, void* buf, size_t count, off_t offset)
{
    const long long allowed = hvtest::FailingReadAllows(fd, offset, count);
    if (allowed < 0) {
        errno = EIO;
        return -1;
    }
    return (ssize_t)syscall(SYS_pread64, fd, buf, (size_t)allowed, offset);
}
