/*
 * Process-wide helpers for the test programs: wx handlers, the restricted Lua time budget, scratch
 * folders, gzip, file reading, thread and memory readings from /proc, polling, a tmpfs mount and
 * child processes. ChildProcess forks at construction. Report reads the pipe until the child
 * closes it or time runs out, then reaps the child and appends a bracketed note on timeout, signal
 * or failure. The destructor kills and reaps a child that has not been reaped.
 */
#include "support/TestUtil.h"

#include <wx/log.h>
#include <wx/string.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "CORE/clsLuaRestricted.h"

namespace hvtest {

static void AbortingAssertHandler(const wxString& file, int line, const wxString& func,
                                  const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "wx assertion failed: %s:%d in %s: %s %s\n",
                 (const char*)file.utf8_str(), line, (const char*)func.utf8_str(),
                 (const char*)cond.utf8_str(), (const char*)msg.utf8_str());
    std::fflush(stderr);
    // Aborting stops the test program at the wx assertion instead of letting it go on.
    std::abort();
}

void InstallWxTestHandlers()
{
    wxSetAssertHandler(AbortingAssertHandler);
    // SetActiveTarget returns the previous target, which is deleted here.
    delete wxLog::SetActiveTarget(new wxLogStderr);
}

void SwitchOffWallClockLimits()
{
    // A budget of 0 is set for the whole program; ScopedLuaDeadline sets another for a scope and
    // puts the earlier value back afterwards.
    LuaRestricted_cls::SetTimeBudgetMs(0);
}

ScopedLuaDeadline::ScopedLuaDeadline(int ms) : mBefore(LuaRestricted_cls::GetTimeBudgetMs())
{
    LuaRestricted_cls::SetTimeBudgetMs(ms);
}

ScopedLuaDeadline::~ScopedLuaDeadline()
{
    LuaRestricted_cls::SetTimeBudgetMs(mBefore);
}

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "hvtest-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and makes the folder; on failure mPath stays empty and
    // the destructor removes nothing.
    char* made = mkdtemp(tmpl.data());
    if (made) mPath = made;
}

TempDir::~TempDir()
{
    if (mPath.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    std::string path = File(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    return path;
}

std::string GzipBytes(const std::string& data)
{
    z_stream s{};
    // Window bits 15 + 16 ask zlib for a gzip header and trailer instead of a zlib stream.
    deflateInit2(&s, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized from deflateBound plus spare room so that one Z_FINISH call writes everything; the
    // string is then cut to total_out.
    std::string out(deflateBound(&s, data.size()) + 64, '\0');
    s.next_in = (Bytef*)data.data();
    s.avail_in = (uInt)data.size();
    s.next_out = (Bytef*)&out[0];
    s.avail_out = (uInt)out.size();
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int ThreadCount()
{
    // A sanitizer starts a thread of its own at the first thread creation and keeps it to the
    // end: made before the first count, it is in every count.
    static const bool runtimeStarted = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)runtimeStarted;
    std::error_code ec;
    int n = 0;
    // Each entry of /proc/self/task is one thread of this process; an error stops the count and
    // returns what was counted.
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) n++;
    return n;
}

bool ThreadCountFallsTo(int count, int timeoutMs)
{
    return WaitUntil([count] { return ThreadCount() <= count; }, timeoutMs);
}

long long PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    // The value is in kB: "VmHWM:   2048 kB" gives 2048 * 1024 = 2097152 bytes. The function
    // returns -1 when the line is missing.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
    return -1;
}

bool ResetPeakResident()
{
    std::ofstream refs("/proc/self/clear_refs");
    return (bool)(refs << "5" << std::flush);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // done is checked before the deadline, so a condition that is already true returns true even
    // with a timeout of 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

SmallDisk::SmallDisk(const std::string& path, const std::string& size) : mPath(path)
{
    // mbMounted is false when the folder already existed or the mount failed, and then nothing is
    // unmounted.
    mbMounted = ::mkdir(path.c_str(), 0700) == 0 &&
                ::mount("hvsmall", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + size).c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (mbMounted) ::umount2(mPath.c_str(), MNT_DETACH);
}

ChildProcess::ChildProcess(const std::function<std::string()>& fn, bool ownGroup) : mbOwnGroup(ownGroup)
{
    int out[2];
    // Closed on exec: a program the child starts does not hold the pipe open past the child.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        mStrFailed = "no pipe";
        return;
    }
    mPid = ::fork();
    if (mPid == 0) {
        ::close(out[0]);
        // A new group with the child's pid as its id, so kill(-pid) reaches it and everything it
        // starts.
        if (ownGroup) ::setpgid(0, 0);
        const std::string text = fn();
        // Exit status 1 when one write could not send the whole text, which Report shows as a
        // failure.
        const bool sent = ::write(out[1], text.data(), text.size()) == (ssize_t)text.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    mPipe = out[0];
    if (mPid < 0) {
        mStrFailed = "no child process";
        return;
    }
    // Also here, so that a signal sent at once reaches the group.
    if (ownGroup) ::setpgid(mPid, mPid);
}

ChildProcess::~ChildProcess()
{
    if (mPid > 0 && !mbEnded) {
        if (mbOwnGroup) ::kill(-mPid, SIGKILL);
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
    }
    if (mPipe >= 0) ::close(mPipe);
}

void ChildProcess::Signal(int sig)
{
    if (!HasEnded() && mPid > 0) ::kill(mbOwnGroup ? -mPid : mPid, sig);
}

bool ChildProcess::HasEnded()
{
    // Reaps without blocking; once the child is reaped, mStatus holds its status and it is never
    // waited for again.
    if (!mbEnded && mPid > 0 && ::waitpid(mPid, &mStatus, WNOHANG) == mPid) mbEnded = true;
    return mbEnded;
}

std::string ChildProcess::Report(int timeoutMs)
{
    if (mPid <= 0) return mStrFailed;
    std::string text;
    char buf[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool late = false;
    // Read while it runs: a long report must not fill the pipe and hold the child.
    for (;;) {
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            struct pollfd wait = {mPipe, POLLIN, 0};
            const int ready = left.count() > 0 ? ::poll(&wait, 1, (int)left.count()) : 0;
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                late = true;
                if (mbOwnGroup) ::kill(-mPid, SIGKILL);
                ::kill(mPid, SIGKILL);
                break;
            }
        }
        const ssize_t n = ::read(mPipe, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // End of file, when the child has closed its end, or a read error ends the loop.
        if (n <= 0) break;
        text.append(buf, (size_t)n);
    }
    if (!mbEnded) ::waitpid(mPid, &mStatus, 0);
    mbEnded = true;
    if (late) return text + "[child did not end within " + std::to_string(timeoutMs) + " ms]";
    if (WIFSIGNALED(mStatus)) return text + "[child ended by signal " + std::to_string(WTERMSIG(mStatus)) + "]";
    if (!WIFEXITED(mStatus) || WEXITSTATUS(mStatus) != 0) return text + "[child failed]";
    return text;
}

std::string ChildReport(const std::function<std::string()>& fn, int timeoutMs)
{
    // A negative timeout waits without limit and keeps the child in the parent's group; any other
    // timeout gives it its own group, so a timeout kill also reaches what it started.
    return ChildProcess(fn, timeoutMs >= 0).Report(timeoutMs);
}

}  // namespace hvtest
