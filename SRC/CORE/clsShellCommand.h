// A command run with `sh -c` and waited for, as system() runs it, for a Lua state's os.execute.
// While it runs the program ignores SIGINT and SIGQUIT, as system() does: a Ctrl+C typed in the
// terminal ends the command, not the program with the user's work in it. Runs that overlap (on
// several threads, or one started while another waits) share that state, and the program's own
// actions come back when the last has ended. The command gets the two signals as the program
// had them before (their default action, unless the program was started with them ignored).
#pragma once
#include <functional>

class ShellCommand_cls {
public:
    // Starts the command and waits for it, calling `whileWaiting` every few milliseconds until it
    // has ended. 0 and the status waitpid gave, or the errno of what failed.
    static int Run(const char* command, const std::function<void()>& whileWaiting, int& status);
};
