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
    std::abort();
}

void InstallWxTestHandlers()
{
    wxSetAssertHandler(AbortingAssertHandler);
    delete wxLog::SetActiveTarget(new wxLogStderr);
}

void SwitchOffWallClockLimits()
{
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
    deflateInit2(&s, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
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
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

SmallDisk::SmallDisk(const std::string& path, const std::string& size) : mPath(path)
{
    mbMounted = ::mkdir(path.c_str(), 0700) == 0 &&
                ::mount("hvsmall", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + size).c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (mbMounted) ::umount2(mPath.c_str(), MNT_DETACH);
}

std::string ChildReport(const std::function<std::string()>& fn, int timeoutMs)
{
    int out[2];
    // Closed on exec: a program the child starts does not hold the pipe open past the child.
    if (::pipe2(out, O_CLOEXEC) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no child process";
    if (pid == 0) {
        ::close(out[0]);
        if (timeoutMs >= 0) ::setpgid(0, 0);  // a group of its own, which a late child is killed with
        const std::string text = fn();
        const bool sent = ::write(out[1], text.data(), text.size()) == (ssize_t)text.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool late = false;
    for (;;) {
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            struct pollfd wait = {out[0], POLLIN, 0};
            const int ready = left.count() > 0 ? ::poll(&wait, 1, (int)left.count()) : 0;
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                late = true;
                ::kill(-pid, SIGKILL);
                ::kill(pid, SIGKILL);
                break;
            }
        }
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, (size_t)n);
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (late) return text + "[child did not end within " + std::to_string(timeoutMs) + " ms]";
    if (WIFSIGNALED(status)) return text + "[child ended by signal " + std::to_string(WTERMSIG(status)) + "]";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return text + "[child failed]";
    return text;
}

}  // namespace hvtest
