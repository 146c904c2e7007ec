// The console pane after it has shown a great deal: in the program's main window at its default
// size, the bottom panel turned into a console (as Shift+F4 does), 100,000 lines printed by one
// line (`for i=1,100000 do print(i) end`) or by twenty lines of 5,000, then `print(1)`. Each line
// is entered as a person does, with the Return key (sent through the X server from another
// thread); the times run from that key to the line's output painted in the pane. Meanwhile the
// other thread pings the window as a window manager does (`_NET_WM_PING`, every 5 ms) and keeps
// the longest wait for an answer. Also one line of 1,000,000 characters, then `print(1)`;
// `print(1)` in an empty pane to compare with; and a full pane made narrower and wider. And
// lines a person types while the GUI thread is busy: a pattern that backtracks for ever,
// stopped by Escape a second later; twenty lines of 5,000 prints typed while a line runs for
// four seconds. Each case runs three or four times, the printing ones from an empty pane; the
// figures are medians. Needs an X display; run from the source folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_Console
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
#include <X11/keysym.h>

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/splitter.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MainWindowBench.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Another client of the X server: types keys when asked (now, or later while the GUI thread is
// busy), and pings the main window every 5 ms, each ping waiting for its answer, keeping the
// longest wait since the last Reset.
class OtherClient {
public:
    explicit OtherClient(wxWindow* frame)
    {
        using WindowFn = void* (*)(void*);
        using XidFn = unsigned long (*)(void*);
        const auto window = (WindowFn)dlsym(RTLD_DEFAULT, "gtk_widget_get_window");
        const auto xid = (XidFn)dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid");
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
        mFakeKey = xtst ? (FakeKeyFn)dlsym(xtst, "XTestFakeKeyEvent") : nullptr;
        void* gdkWindow = window && frame ? window(frame->GetHandle()) : nullptr;
        mWindow = gdkWindow && xid ? xid(gdkWindow) : 0;
        mpDisplay = XOpenDisplay(nullptr);
        if (!IsOpen()) return;
        mProtocols = XInternAtom(mpDisplay, "WM_PROTOCOLS", 0);
        mPing = XInternAtom(mpDisplay, "_NET_WM_PING", 0);
        XSelectInput(mpDisplay, DefaultRootWindow(mpDisplay), SubstructureNotifyMask);
        mThread = std::thread([this] { Loop(); });
    }
    ~OtherClient()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mbStop = true;
        }
        if (mThread.joinable()) mThread.join();
        if (mpDisplay) XCloseDisplay(mpDisplay);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool IsOpen() const { return mpDisplay && mWindow && mFakeKey; }
    // The text typed key by key `afterMs` from now ("\n" is Return, "\x1b" Escape).
    void Type(const std::string& text, int afterMs = 0)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mTyping.push_back({Clock::now() + std::chrono::milliseconds(afterMs), text});
    }
    // Waits until all that was asked has been typed; the time the last key was sent.
    Clock::time_point Typed()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mTypedAll.wait(lock, [this] { return mTyping.empty(); });
        return mTypedAt;
    }
    // Return pressed and released now; the time it was sent.
    Clock::time_point PressReturn()
    {
        Type("\n");
        return Typed();
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLongest = 0;
        mnAnswered = 0;
    }
    // The longest wait for an answer since Reset, once a ping sent after this call has been
    // answered (the main thread handles its events meanwhile).
    double Longest()
    {
        long long after = 0;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            after = mnAnswered + 1;
        }
        const auto t0 = Clock::now();
        while (MsSince(t0) < 120000) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                if (mnAnswered > after) return mLongest;
            }
            hvbench::PumpEvents();
            wxMilliSleep(1);
        }
        return -1;
    }

private:
    using FakeKeyFn = int (*)(Display*, unsigned, int, unsigned long);
    struct Typing {
        Clock::time_point at;
        std::string text;
    };

    // Sends the text's keys, Shift held where a character needs it.
    void SendKeys(const std::string& text)
    {
        const unsigned shift = XKeysymToKeycode(mpDisplay, XK_Shift_L);
        for (char c : text) {
            const unsigned long sym = c == '\n' ? XK_Return : c == '\x1b' ? XK_Escape : (unsigned long)(unsigned char)c;
            const unsigned key = XKeysymToKeycode(mpDisplay, sym);
            const bool shifted = c != '\n' && c != '\x1b' && XkbKeycodeToKeysym(mpDisplay, (KeyCode)key, 0, 0) != sym;
            if (shifted) mFakeKey(mpDisplay, shift, 1, 0);
            mFakeKey(mpDisplay, key, 1, 0);
            mFakeKey(mpDisplay, key, 0, 0);
            if (shifted) mFakeKey(mpDisplay, shift, 0, 0);
        }
        XFlush(mpDisplay);
    }

    void Loop()
    {
        long stamp = 0;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                if (mbStop) return;
            }
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = mWindow;
            e.xclient.message_type = mProtocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = (long)mPing;
            e.xclient.data.l[1] = ++stamp;
            e.xclient.data.l[2] = (long)mWindow;
            XSendEvent(mpDisplay, mWindow, 0, NoEventMask, &e);
            XFlush(mpDisplay);
            const auto sent = Clock::now();
            for (bool answered = false; !answered;) {
                while (XPending(mpDisplay)) {
                    XEvent got{};
                    XNextEvent(mpDisplay, &got);
                    if (got.type == ClientMessage && got.xclient.message_type == mProtocols &&
                        (Atom)got.xclient.data.l[0] == mPing && got.xclient.data.l[1] == stamp)
                        answered = true;
                }
                std::unique_lock<std::mutex> lock(mMutex);
                if (mbStop) return;
                mLongest = std::max(mLongest, MsSince(sent));
                if (answered) mnAnswered++;
                while (!mTyping.empty() && mTyping.front().at <= Clock::now()) {
                    SendKeys(mTyping.front().text);
                    mTypedAt = Clock::now();
                    mTyping.erase(mTyping.begin());
                    if (mTyping.empty()) mTypedAll.notify_all();
                }
                lock.unlock();
                if (!answered) std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Display* mpDisplay = nullptr;
    Window mWindow = 0;
    Atom mProtocols = 0, mPing = 0;
    FakeKeyFn mFakeKey = nullptr;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mTypedAll;
    bool mbStop = false;
    std::vector<Typing> mTyping;
    Clock::time_point mTypedAt;
    double mLongest = 0;
    long long mnAnswered = 0;
};

ConsoleCtrl_cls* gConsole = nullptr;
OtherClient* gOther = nullptr;
long gPaintedLength = -1;  // the pane's length at its last paint
int gPaintedWidth = -1;    // and its width

struct Step {
    double shownMs = -1;    // from Return to the output painted
    double longestMs = -1;  // the longest wait for the window's answer meanwhile
};

// The line typed into the input and entered with Return; done when the pane ends with `tail`
// and has been painted so.
// The line put at the end of the input, the longest wait for an answer counted from now.
void PutInput(const wxString& line)
{
    wxRichTextCtrl* text = gConsole->mPRichTextCtrl;
    text->SetInsertionPointEnd();
    text->WriteText(line);
    hvbench::PumpEvents();
    gOther->Reset();
}

// Events handled until the pane ends with `tail` and has been painted so; the time, or -1 after
// five minutes.
double UntilShown(const wxString& tail, Clock::time_point from)
{
    wxRichTextCtrl* text = gConsole->mPRichTextCtrl;
    for (;;) {
        hvbench::PumpEvents();
        const long last = text->GetLastPosition();
        const long size = (long)tail.length();
        if (last >= size && gPaintedLength == last && text->GetRange(last - size, last) == tail) return MsSince(from);
        if (MsSince(from) > 300000) return -1;
        wxMilliSleep(1);
    }
}

Step Enter(const wxString& line, const wxString& tail)
{
    PutInput(line);
    Step step;
    step.shownMs = UntilShown(tail, gOther->PressReturn());
    if (step.shownMs < 0) {
        std::fprintf(stderr, "the line \"%s\" did not show its output\n", (const char*)line.utf8_str());
        return step;
    }
    step.longestMs = gOther->Longest();
    return step;
}

// The pane emptied as choosing "Lua Console" in its drop-down does.
void EmptyPane()
{
    gConsole->mPComboBox->SetValue(gConsole->mStrModeLabel[ConsoleCtrl_cls::MODE_CONSOLE]);
    wxCommandEvent event(wxEVT_COMBOBOX, gConsole->mPComboBox->GetId());
    gConsole->OnComboBox(event);
    for (int i = 0; i < 5; i++) hvbench::PumpEvents();
}

double Median(std::vector<double> v)
{
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What fills the pane, then print(1); the medians of the runs given as counters and printed.
void Measure(benchmark::State& state, const char* name, const std::vector<wxString>& fill, const wxString& fillTail)
{
    std::vector<double> fillShown, fillLongest, shown, longest;
    for (auto _ : state) {
        EmptyPane();
        double fillMs = 0, fillWait = 0;
        for (const wxString& line : fill) {
            const Step step = Enter(line, fillTail);
            fillMs = std::max(fillMs, step.shownMs);
            fillWait = std::max(fillWait, step.longestMs);
        }
        const Step one = Enter("print(1)", "print(1)\n1 \n");
        state.SetIterationTime(one.shownMs / 1000);
        fillShown.push_back(fillMs);
        fillLongest.push_back(fillWait);
        shown.push_back(one.shownMs);
        longest.push_back(one.longestMs);
    }
    const long lines = gConsole->mPRichTextCtrl->GetNumberOfLines(), chars = gConsole->mPRichTextCtrl->GetLastPosition();
    state.counters["print1_shown_ms"] = Median(shown);
    state.counters["print1_answer_ms"] = Median(longest);
    state.counters["fill_shown_ms"] = Median(fillShown);
    state.counters["fill_answer_ms"] = Median(fillLongest);
    if (fill.empty())
        std::printf("%s: print(1) shown in %.0f ms, the window answered within %.0f ms (medians of %zu)\n", name,
                    Median(shown), Median(longest), shown.size());
    else
        std::printf("%s: the slowest filling line shown in %.0f ms, the window answered within %.0f ms meanwhile; then "
                    "print(1) shown in %.0f ms, answered within %.0f ms; the pane held %ld lines, %ld characters "
                    "(medians of %zu)\n",
                    name, Median(fillShown), Median(fillLongest), Median(shown), Median(longest), lines, chars,
                    shown.size());
    std::fflush(stdout);
}

void BM_EmptyPane(benchmark::State& state)
{
    Measure(state, "empty pane", {}, "");
}

void BM_OneLineOf100000(benchmark::State& state)
{
    Measure(state, "100,000 lines by one line", {"for i=1,100000 do print(i) end"}, "\n100000 \n");
}

void BM_TwentyLinesOf5000(benchmark::State& state)
{
    Measure(state, "100,000 lines by 20 lines", std::vector<wxString>(20, "for i=1,5000 do print(i) end"), "\n5000 \n");
}

void BM_OneMillionCharacters(benchmark::State& state)
{
    Measure(state, "one line of 1,000,000 characters", {"print(string.rep('x', 999999) .. 'y')"}, "xy \n");
}

// A full pane made narrower and wider again by the divider beside it, as a person drags it: the
// control lays all of its text out again at each new width.
void BM_WidthChangeAfter100000(benchmark::State& state)
{
    std::vector<double> shown, longest;
    wxRichTextCtrl* text = gConsole->mPRichTextCtrl;
    // The divider beside the console: that of the nearest side-by-side split above it.
    wxSplitterWindow* divider = nullptr;
    for (wxWindow* w = gConsole->GetParent(); w && !divider; w = w->GetParent()) {
        auto* split = dynamic_cast<wxSplitterWindow*>(w);
        if (split && split->IsSplit() && split->GetSplitMode() == wxSPLIT_VERTICAL) divider = split;
    }
    if (!divider) {
        state.SkipWithError("no divider beside the console");
        return;
    }
    EmptyPane();
    Enter("for i=1,100000 do print(i) end", "\n100000 \n");
    int step = -80;
    for (auto _ : state) {
        const int before = text->GetClientSize().x;
        gOther->Reset();
        const Clock::time_point t0 = Clock::now();
        divider->SetSashPosition(divider->GetSashPosition() + step);
        const auto painted = [&] { return text->GetClientSize().x != before && gPaintedWidth == text->GetClientSize().x; };
        while (!painted() && MsSince(t0) < 300000) {
            hvbench::PumpEvents();
            wxMilliSleep(1);
        }
        const double ms = MsSince(t0);
        state.SetIterationTime(ms / 1000);
        shown.push_back(ms);
        longest.push_back(gOther->Longest());
        step = -step;
    }
    state.counters["shown_ms"] = Median(shown);
    state.counters["answer_ms"] = Median(longest);
    std::printf("a full pane of 100,000 lines shown made 80 pixels narrower or wider by its divider: painted at the "
                "new width in %.0f ms, the window answered within %.0f ms (medians of %zu)\n",
                Median(shown), Median(longest), shown.size());
    std::fflush(stdout);
}

// A pattern that backtracks for ever, typed as the user tried it, and Escape a second
// later: from Escape to "Stopped by Escape." painted, and the longest wait for the window's
// answer from Return on.
void BM_PatternStoppedByEscape(benchmark::State& state)
{
    std::vector<double> stopped, longest;
    const wxString line = "print(string.rep('a',1500):find('.-.-.-b'))";
    for (auto _ : state) {
        EmptyPane();
        PutInput(line);
        gOther->Type("\n");
        gOther->Type("\x1b", 1000);
        const Clock::time_point start = Clock::now();
        if (UntilShown(line + "\nStopped by Escape.\n", start) < 0) {
            state.SkipWithError("the pattern was not stopped");
            return;
        }
        const double ms = MsSince(gOther->Typed());
        state.SetIterationTime(ms / 1000);
        stopped.push_back(ms);
        longest.push_back(gOther->Longest());
    }
    state.counters["stopped_ms"] = Median(stopped);
    state.counters["answer_ms"] = Median(longest);
    std::printf("%s, Escape a second after Return: \"Stopped by Escape.\" shown %.0f ms after Escape, the window "
                "answered within %.0f ms all along (medians of %zu)\n",
                (const char*)line.utf8_str(), Median(stopped), Median(longest), stopped.size());
    std::fflush(stdout);
}

// Twenty lines of 5,000 prints typed while a line runs for four seconds: the time from that
// line's end to the last output painted, and the longest wait for the window's answer from
// Return on (while the first line runs the window answers every 20 ms).
void BM_TwentyLinesTypedAhead(benchmark::State& state)
{
    std::vector<double> ran, longest;
    const wxString first = "local t = os.clock() while os.clock() - t < 4 do end print('ran')";
    std::string typed;
    for (int i = 1; i <= 20; i++) typed += "for i=1,5000 do print(i) end print('line " + std::to_string(i) + "')\n";
    for (auto _ : state) {
        EmptyPane();
        PutInput(first);
        gOther->Type("\n");
        gOther->Type(typed, 500);
        const Clock::time_point start = Clock::now();
        const double ms = UntilShown("\nline 20 \n", start);
        if (ms < 0) {
            state.SkipWithError("the lines typed ahead did not all run");
            return;
        }
        state.SetIterationTime((ms - 4000) / 1000);
        ran.push_back(ms - 4000);
        longest.push_back(gOther->Longest());
    }
    state.counters["lines_ms"] = Median(ran);
    state.counters["answer_ms"] = Median(longest);
    std::printf("twenty lines of 5,000 prints typed while a line runs for 4 s: all shown %.0f ms after that line's "
                "end, the window answered within %.0f ms all along (medians of %zu)\n",
                Median(ran), Median(longest), ran.size());
    std::fflush(stdout);
}

// Lines that run long inside one call of Lua's library on ordinary input, each run once to its
// end: the time from Return to its output painted and the longest wait for the window's answer
// meanwhile. The work the line makes first (a 100 MB string, a file, a table) is made by an
// earlier line. The longest wait is what the README quotes for the calls still out of reach.
void BM_LongLibraryCalls(benchmark::State& state)
{
    const std::string file = wxFileName::CreateTempFileName("hvconsole").ToStdString();
    const struct {
        const char* name;
        std::string setup;
        std::string line;
    } cases[] = {
        {"upper of a 100 MB string", "s = ('x'):rep(100 * 2^20)", "print(#s:upper())"},
        {"reverse of a 100 MB string", "s = ('x'):rep(100 * 2^20)", "print(#s:reverse())"},
        {"string.format('%s') of a 100 MB string", "s = ('x'):rep(100 * 2^20)", "print(#string.format('%s', s))"},
        {"a 100 MB string joined to another", "s = ('x'):rep(100 * 2^20)", "print(#(s .. 'y'))"},
        {"utf8.len of 100 MB", "s = ('\\u{e9}'):rep(50 * 2^20)", "print(utf8.len(s))"},
        {"read('a') of a 100 MB file",
         "local f = io.open('" + file + "', 'w') for i = 1, 100 do f:write(('x'):rep(2^20 - 1), '\\n') end f:close()",
         "local f = io.open('" + file + "') print(#f:read('a')) f:close()"},
        {"table.move of 100 million nils", "", "print(#table.move({}, 1, 1e8, 1, {}))"},
        {"table.insert at the front of 10 million", "t = {} for i = 1, 1e7 do t[i] = i end", "table.insert(t, 1, 0) print(#t)"},
        {"collectgarbage() with 10 million tables", "t = {} for i = 1, 1e7 do t[i] = {} end", "collectgarbage() print(#t)"},
        {"table.sort of 10 million numbers", "t = {} for i = 1, 1e7 do t[i] = (i * 7919) % 1e7 end", "table.sort(t) print(t[1])"},
        {"table.sort of a million strings", "t = {} for i = 1, 1e6 do t[i] = tostring((i * 7919) % 1e6) end",
         "table.sort(t) print(t[1])"},
        {"table.concat of 10 million items", "t = {} for i = 1, 1e7 do t[i] = 'ab' end", "print(#table.concat(t, ','))"},
        {"string.rep of 1 GB", "", "print(#('x'):rep(2^30))"},
        {"load of an 80 MB chunk", "s = 'return {' .. ('1,'):rep(4e7) .. '}'", "print(#load(s)())"},
        {"dofile of an 80 MB chunk",
         "local f = io.open('" + file + "', 'w') f:write('return {', ('1,'):rep(4e7), '}') f:close()",
         "print(#dofile('" + file + "'))"},
        {"require of an 80 MB module",
         "local f = io.open('" + file + ".lua', 'w') f:write('return {', ('1,'):rep(4e7), '}') f:close() "
         "package.path = '" + file.substr(0, file.rfind('/')) + "/?.lua'",
         "print(#require('" + file.substr(file.rfind('/') + 1) + "'))"},
    };
    for (auto _ : state) {
        for (const auto& c : cases) {
            EmptyPane();
            if (!c.setup.empty()) Enter(c.setup + " print('ready')", "ready \n");
            EmptyPane();
            const Step step = Enter(c.line, " \n");
            std::printf("%s: shown in %.0f ms, the window answered within %.0f ms\n", c.name, step.shownMs, step.longestMs);
            std::fflush(stdout);
            Enter("s, t = nil, nil collectgarbage() print('freed')", "freed \n");
        }
    }
    std::remove(file.c_str());
    std::remove((file + ".lua").c_str());
}

}  // namespace

BENCHMARK(BM_LongLibraryCalls)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PatternStoppedByEscape)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_TwentyLinesTypedAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_EmptyPane)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OneLineOf100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_TwentyLinesOf5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OneMillionCharacters)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_WidthChangeAfter100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int status = hvbench::RunWithToolkit(argc, argv, [] {
        hvbench::MainWindow window;
        if (!window.View()) return 1;
        // The bottom panel of the default layout becomes a console, as Shift+F4 over it does.
        wxPanelEX* bottom = dynamic_cast<wxPanelEX*>(wxWindow::FindWindowByName("TIMELINE"));
        if (!bottom || !bottom->mpCOwner) {
            std::fprintf(stderr, "the default layout has no timeline\n");
            return 1;
        }
        bottom->mpCOwner->ChangePanelType(_PANEL_CONSOLE);
        for (int i = 0; i < 20; i++) hvbench::PumpEvents();
        gConsole = dynamic_cast<ConsoleCtrl_cls*>(wxWindow::FindWindowByName("CONSOLE"));
        if (!gConsole) {
            std::fprintf(stderr, "no console\n");
            return 1;
        }
        wxRichTextCtrl* text = gConsole->mPRichTextCtrl;
        text->Bind(wxEVT_PAINT, [text](wxPaintEvent& event) {
            gPaintedLength = text->GetLastPosition();
            gPaintedWidth = text->GetClientSize().x;
            event.Skip();
        });
        wxGetTopLevelParent(gConsole)->Raise();
        text->SetFocus();
        for (int i = 0; i < 20; i++) hvbench::PumpEvents();
        OtherClient other(wxGetTopLevelParent(gConsole));
        if (!other.IsOpen()) {
            std::fprintf(stderr, "no second connection to the X server, or no XTest\n");
            return 1;
        }
        gOther = &other;
        const wxSize pane = text->GetClientSize();
        std::printf("console pane %d x %d in the default window; it keeps %ld lines, %ld characters\n", pane.x, pane.y,
                    ConsoleCtrl_cls::msnPaneLinesKept, ConsoleCtrl_cls::msnPaneCharsKept);
        benchmark::RunSpecifiedBenchmarks();
        gOther = nullptr;
        return 0;
    });
    benchmark::Shutdown();
    return status;
}
