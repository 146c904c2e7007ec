#include "WIDGETCTRL/EX/clsBusyInput.h"

#include <wx/defs.h>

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
    kGdkDoubleButtonPress = 5,
    kGdkTripleButtonPress = 6,
    kGdkKeyPress = 8,
    kGdkScroll = 31,
    kGdkTouchBegin = 37,
    kGdkTouchUpdate = 38,
    kGdkTouchpadSwipe = 41,
    kGdkTouchpadPinch = 42,
    kGdkPadButtonPress = 43,
    kGdkPadRing = 45,
    kGdkPadStrip = 46,
};
const unsigned kGdkControlMask = 1u << 2;
const unsigned kKeyEscape = 0xff1b, kKeyLowerC = 0x63, kKeyUpperC = 0x43;

// Input that acts on the program: past the cap it is no longer kept. Releases are always kept,
// so that a button or key held down before the work began ends as usual.
bool IsActingInput(int type)
{
    switch (type) {
    case kGdkMotion:
    case kGdkButtonPress:
    case kGdkDoubleButtonPress:
    case kGdkTripleButtonPress:
    case kGdkKeyPress:
    case kGdkScroll:
    case kGdkTouchBegin:
    case kGdkTouchUpdate:
    case kGdkTouchpadSwipe:
    case kGdkTouchpadPinch:
    case kGdkPadButtonPress:
    case kGdkPadRing:
    case kGdkPadStrip: return true;
    default: return false;
    }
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

}  // namespace

BusyInput_cls::Stop BusyInput_cls::Poll()
{
#ifdef __WXGTK__
    const GdkEventCalls& gdk = Gdk();
    void* display = gdk.IsComplete() ? gdk.display() : nullptr;
    if (!display) return mnStop;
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
        if (IsActingInput(type) && mvpKept.size() >= msnKeptMax) {
            if (type != kGdkMotion) mnDropped++;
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
