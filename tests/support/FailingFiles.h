// Files whose reads fail part way, as on a failing disk or network share: a small user-space file
// system (the kernel's FUSE device, spoken to directly) mounted on a fresh folder. Each file
// reports its whole size and serves its bytes up to a given offset; a read from there on fails
// with EIO. Reads bypass the page cache, so every read of the program reaches the file system
// and the failure comes exactly where it is placed. Needs root and /dev/fuse; IsMounted() is
// false (with the reason in GetStrWhy()) where the mount cannot be made.
#pragma once
#include <array>
#include <atomic>
#include <string>
#include <thread>

namespace hvtest {

class FailingFiles {
public:
    FailingFiles();
    ~FailingFiles();
    FailingFiles(const FailingFiles&) = delete;
    FailingFiles& operator=(const FailingFiles&) = delete;

    bool IsMounted() const { return mbMounted; }
    const std::string& GetStrWhy() const { return mWhy; }
    // Adds a file holding bytes whose reads fail from offset failAt on; returns its path.
    // Files are added before they are read, at most kMaxFiles of them.
    std::string Add(const std::string& name, const std::string& bytes, size_t failAt);

private:
    struct File {
        std::string name;
        std::string bytes;
        size_t failAt;
    };
    void Serve();

    std::string mDir;
    std::string mWhy;
    int mDevice = -1;
    int mStop[2] = {-1, -1};
    bool mbMounted = false;
    static constexpr size_t kMaxFiles = 32;
    std::array<File, kMaxFiles> mFiles;
    std::atomic<size_t> mFileCount{0};
    std::thread mServer;
};

// True when reading the file from its start gives exactly its first failAt bytes and then an
// EIO error: the file really fails in the middle, not at its start or end.
bool FailsMidRead(const std::string& path, size_t failAt);

}  // namespace hvtest
