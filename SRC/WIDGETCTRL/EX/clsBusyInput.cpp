#include "WIDGETCTRL/EX/clsBusyInput.h"

#include <wx/defs.h>

#include <chrono>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

#ifdef __WXGTK__
// The toolkit's own calls, looked up in the running program: its headers are not part of the
// build. Events are opaque here and read only through these calls.
struct GdkEventCalls {
    using DisplayFn = void* (*)();
    using GetEventFn = void* (*)(void*);
    using PutEventFn = void (*)(void*, const void*);
    using FreeFn = void (*)(void*);
    using TypeFn = int (*)(const void*);
    using UintFn = int (*)(const void*, unsigned*);
    using WindowFn = void* (*)(const void*);

    DisplayFn display = (DisplayFn)dlsym(RTLD_DEFAULT, "gdk_display_get_default");
    GetEventFn get = (GetEventFn)dlsym(RTLD_DEFAULT, "gdk_display_get_event");
    PutEventFn put = (PutEventFn)dlsym(RTLD_DEFAULT, "gdk_display_put_event");
    FreeFn free = (FreeFn)dlsym(RTLD_DEFAULT, "gdk_event_free");
    TypeFn type = (TypeFn)dlsym(RTLD_DEFAULT, "gdk_event_get_event_type");
    UintFn keyval = (UintFn)dlsym(RTLD_DEFAULT, "gdk_event_get_keyval");
    UintFn state = (UintFn)dlsym(RTLD_DEFAULT, "gdk_event_get_state");
    WindowFn window = (WindowFn)dlsym(RTLD_DEFAULT, "gdk_event_get_window");

    bool IsComplete() const { return display && get && put && free && type && keyval && state && window; }
};

const GdkEventCalls& Gdk()
{
    static const GdkEventCalls calls;
    return calls;
}

// The toolkit's event kinds (GdkEventType), modifier bit and key symbols used here.
enum : int {
    kGdkDelete = 0,
    kGdkMotion = 3,
    kGdkButtonPress = 4,
    kGdkKeyPress = 8,
    kGdkLeave = 11,
    kGdkProximityIn = 20,
    kGdkProximityOut = 21,
    kGdkScroll = 31,
    kGdkTouchBegin = 37,
    kGdkPadButtonPress = 43,
    kGdkPadGroupMode = 47,
};
const unsigned kGdkControlMask = 1u << 2;
const unsigned kKeyEscape = 0xff1b, kKeyLowerC = 0x63, kKeyUpperC = 0x43;

// Input from the keyboard, the pointer and other devices: what is no longer kept past the cap
// (the rest, a close request, a window's new size or focus, is few and always kept).
bool IsInput(int type)
{
    return (type >= kGdkMotion && type <= kGdkLeave) || type == kGdkProximityIn || type == kGdkProximityOut ||
           type == kGdkScroll || (type >= kGdkTouchBegin && type <= kGdkPadGroupMode);
}

// A key press or a click: counted when dropped.
bool IsPress(int type)
{
    return type == kGdkButtonPress || type == kGdkKeyPress || type == kGdkScroll || type == kGdkTouchBegin ||
           type == kGdkPadButtonPress;
}

BusyInput_cls::Stop StopOfKey(const GdkEventCalls& gdk, const void* event)
{
    unsigned key = 0, state = 0;
    if (!gdk.keyval(event, &key)) return BusyInput_cls::STOP_NONE;
    gdk.state(event, &state);
    if (key == kKeyEscape) return BusyInput_cls::STOP_ESCAPE;
    if ((key == kKeyLowerC || key == kKeyUpperC) && (state & kGdkControlMask)) return BusyInput_cls::STOP_CTRL_C;
    return BusyInput_cls::STOP_NONE;
}
#endif

// When the toolkit's input was last read here.
std::chrono::steady_clock::time_point gsLastRead;

}  // namespace

// About 20 MB of events: more than anyone types while a line runs, short of a key held down.
size_t BusyInput_cls::msnKeptMax = 100000;

BusyInput_cls::Stop BusyInput_cls::Poll()
{
#ifdef __WXGTK__
    const GdkEventCalls& gdk = Gdk();
    void* display = gdk.IsComplete() ? gdk.display() : nullptr;
    if (!display) return mnStop;
    gsLastRead = std::chrono::steady_clock::now();
    while (void* event = gdk.get(display)) {
        const int type = gdk.type(event);
        Stop stop = STOP_NONE;
        if (type == kGdkKeyPress) stop = StopOfKey(gdk, event);
        if (type == kGdkDelete) stop = STOP_CLOSE;
        if (stop != STOP_NONE && mnStop == STOP_NONE) mnStop = stop;
        if (stop == STOP_ESCAPE || stop == STOP_CTRL_C) {
            gdk.free(event);  // taken as the stop, not typed
            continue;
        }
        if (type == kGdkMotion && !mvpKept.empty() && gdk.type(mvpKept.back()) == kGdkMotion &&
            gdk.window(mvpKept.back()) == gdk.window(event)) {
            // Only where the pointer went matters, as the toolkit itself compresses motion.
            gdk.free(mvpKept.back());
            mvpKept.back() = event;
            continue;
        }
        if (IsInput(type) && mvpKept.size() >= msnKeptMax) {
            if (IsPress(type)) mnDropped++;
            gdk.free(event);
            continue;
        }
        mvpKept.push_back(event);
    }
#endif
    return mnStop;
}

BusyInput_cls::~BusyInput_cls()
{
#ifdef __WXGTK__
    const GdkEventCalls& gdk = Gdk();
    void* display = mvpKept.empty() ? nullptr : gdk.display();
    for (void* event : mvpKept) {
        if (display) gdk.put(display, event);
        gdk.free(event);
    }
#endif
}

void BusyInput_cls::AnswerDesktopWhenDue()
{
#ifdef __WXGTK__
    const auto now = std::chrono::steady_clock::now();
    if (now - gsLastRead < std::chrono::milliseconds(msnAnswerEveryMs)) return;
    gsLastRead = now;
    const GdkEventCalls& gdk = Gdk();
    void* display = gdk.IsComplete() ? gdk.display() : nullptr;
    if (!display) return;
    std::vector<void*> waiting;
    while (void* event = gdk.get(display)) waiting.push_back(event);
    for (void* event : waiting) {
        gdk.put(display, event);
        gdk.free(event);
    }
#endif
}
