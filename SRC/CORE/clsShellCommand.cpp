#include "CORE/clsShellCommand.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>

#include <mutex>

extern char** environ;

namespace {

std::mutex gsHeldLock;
int gsnHeld = 0;  // runs under way
struct sigaction gsProgramInt, gsProgramQuit;  // the program's actions before the first of them

// SIGINT and SIGQUIT ignored while it lives (and while any other lives); `reset` gets the two
// signals the command is to have at their default action.
class HeldSignals {
public:
    explicit HeldSignals(sigset_t& reset)
    {
        std::lock_guard<std::mutex> lock(gsHeldLock);
        if (gsnHeld++ == 0) {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(SIGINT, &ignore, &gsProgramInt);
            sigaction(SIGQUIT, &ignore, &gsProgramQuit);
        }
        sigemptyset(&reset);
        if (gsProgramInt.sa_handler != SIG_IGN) sigaddset(&reset, SIGINT);
        if (gsProgramQuit.sa_handler != SIG_IGN) sigaddset(&reset, SIGQUIT);
    }
    ~HeldSignals()
    {
        std::lock_guard<std::mutex> lock(gsHeldLock);
        if (--gsnHeld == 0) {
            sigaction(SIGINT, &gsProgramInt, nullptr);
            sigaction(SIGQUIT, &gsProgramQuit, nullptr);
        }
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
};

}  // namespace

int ShellCommand_cls::Run(const char* command, const std::function<void()>& whileWaiting, int& status)
{
    sigset_t reset, none;
    HeldSignals held(reset);
    posix_spawnattr_t attr;
    int rc = posix_spawnattr_init(&attr);
    if (rc != 0) return rc;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &reset);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The shell as system() starts it.
    char sh[] = "sh", dashC[] = "-c";
    char* argv[] = {sh, dashC, const_cast<char*>(command), nullptr};
    pid_t pid = 0;
    rc = posix_spawn(&pid, "/bin/sh", nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return rc;
    long long napNs = 100000;
    for (;;) {
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) return 0;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        // Short commands end within the first naps, which grow to 10 ms.
        whileWaiting();
        struct timespec nap = {0, (long)napNs};
        nanosleep(&nap, nullptr);
        napNs = napNs * 2 > 10000000 ? 10000000 : napNs * 2;
    }
}
