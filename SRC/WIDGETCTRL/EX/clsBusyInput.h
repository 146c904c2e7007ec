// The toolkit's input while the GUI thread is busy with work that cannot return to the event
// loop, such as a console line that runs long. The work calls Poll every so often; it reads
// what the toolkit received meanwhile and dispatches none of it. Reading alone lets the
// toolkit answer the window manager's ping, so the window is not taken for one that hangs. A
// press of Escape, or of Ctrl+C, in any of the program's windows is taken as a stop and goes no
// further. Everything else, keys typed, clicks and a request to close a window among it, is
// kept and handed back to the toolkit in its order when the watch ends, to be handled as usual
// once the work is over (pointer motion between two other events only as its last position).
// No handler of the program runs meanwhile, so nothing can come back into the work.
#pragma once
#include <vector>

class BusyInput_cls {
public:
    enum Stop { STOP_NONE = 0, STOP_ESCAPE, STOP_CTRL_C, STOP_CLOSE };

    BusyInput_cls() = default;
    // The kept events go back to the toolkit.
    ~BusyInput_cls();
    BusyInput_cls(const BusyInput_cls&) = delete;
    BusyInput_cls& operator=(const BusyInput_cls&) = delete;

    // Reads what came since the last call. The first stop seen stays the answer: a close
    // request stops the work too (and is kept, so that the window then closes as usual).
    Stop Poll();
    Stop GetStop() const { return mnStop; }
    // Once msnKeptMax events are kept, input (keys, buttons, the pointer, wheel turns) is no
    // longer kept: how many key presses and clicks were dropped so.
    long long GetDropped() const { return mnDropped; }

    // For a handler of events that were kept while the GUI thread was busy and wait in the
    // toolkit's queue: while any wait there, the toolkit reads nothing more, so the desktop's
    // messages wait behind them. When it has not been done for msnAnswerEveryMs, what waits and
    // what has come since is read, which answers the desktop, and put back as it was (nothing is
    // taken as a stop).
    static void AnswerDesktopWhenDue();
    static constexpr int msnAnswerEveryMs = 50;

    // Tests lower it.
    static size_t msnKeptMax;

private:
    Stop mnStop = STOP_NONE;
    long long mnDropped = 0;
    std::vector<void*> mvpKept;  // the toolkit's events, owned
};
