// Shared helpers for the tests: failing wx assertions, private scratch folders, gzip bytes
// and the process's thread count.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace hvtest {

// Routes wx assertions to stderr followed by abort(), and the wx log to stderr,
// so that no test ever waits on a modal dialog.
void InstallWxTestHandlers();

// No verdict may hang on the machine's speed: the test programs run restricted Lua states
// without their wall-clock deadline (the step budget still stops every script). A test of the
// deadline itself sets one for its own scope.
void SwitchOffWallClockLimits();
class ScopedLuaDeadline {
public:
    explicit ScopedLuaDeadline(int ms);
    ~ScopedLuaDeadline();
    ScopedLuaDeadline(const ScopedLuaDeadline&) = delete;
    ScopedLuaDeadline& operator=(const ScopedLuaDeadline&) = delete;

private:
    int mBefore;
};

// How long a test waits for something a correct program always brings (a thread ending, a
// frame painted): long enough that only a hang reaches it on the busiest machine, and short of
// ctest's timeout so that the failure names what was awaited.
constexpr int kHangGuardMs = 150000;

// A fresh empty folder for one test; removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return mPath; }
    // Path of a file inside the folder.
    std::string File(const std::string& name) const { return mPath + "/" + name; }
    // Writes bytes to a file inside the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string mPath;
};

// A file system of its own that fills up as a full disk does: a tmpfs of the given size (such as
// "200k") mounted on a new folder at path, unmounted at the end of the scope. Needs root (or the
// right to mount): IsMounted() is false where it cannot be made.
class SmallDisk {
public:
    SmallDisk(const std::string& path, const std::string& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool IsMounted() const { return mbMounted; }

private:
    std::string mPath;
    bool mbMounted = false;
};

// The bytes as a gzip stream, compressed with zlib directly (independent of the code under test).
std::string GzipBytes(const std::string& data);

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// A function run in a child process; its report is the text the function returns. With
// `ownGroup` the child leads a process group of its own: a signal to that group (as a
// terminal's Ctrl+C) never reaches the test runner's, and a late child is killed with what it
// started. A child still running when the object goes is killed.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<std::string()>& fn, bool ownGroup = true);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool IsRunning() const { return mPid > 0; }
    // The signal to the child's group (its own, when it has one).
    void Signal(int sig);
    bool HasEnded();
    // What the child wrote, followed by how it ended when it did not end normally (a signal,
    // for one). A child still running after timeoutMs (when not negative) is killed, and the
    // text says so.
    std::string Report(int timeoutMs = -1);

private:
    pid_t mPid = -1;
    int mPipe = -1;  // the reading end
    bool mbOwnGroup;
    bool mbEnded = false;
    int mStatus = 0;
    std::string mStrFailed;  // why no child runs
};

// Runs fn in a child process and gives the text it returns (empty: every check held), followed
// by how the child ended when it did not end normally. A child still running after timeoutMs
// (when not negative; it then has a group of its own) is killed, and the text says so.
std::string ChildReport(const std::function<std::string()>& fn, int timeoutMs = -1);

// The threads of this process now (a sanitizer's own thread is made before the first count).
int ThreadCount();
// Waits until the process has at most count threads; false when that takes a hang's time.
bool ThreadCountFallsTo(int count, int timeoutMs = kHangGuardMs);
// The process's peak resident memory in bytes since the last reset (-1 when unknown), and
// the reset, which starts the peak at what is resident now.
long long PeakResidentBytes();
bool ResetPeakResident();
// Polls the condition every millisecond until it holds; false when that takes a hang's time.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kHangGuardMs);

}  // namespace hvtest
