// Helpers for tests of real windows: pumping the event loop, synthetic mouse and keys at window
// coordinates, and screenshots of a window saved as PNG files to look at.
#pragma once
// Xlib's short macro names clash with the toolkit's and the test framework's: take what the
// screen grab needs and drop the rest.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
namespace wtest {
constexpr unsigned long kAllPlanes = AllPlanes;
constexpr int kZPixmap = ZPixmap;
}
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
#undef Always
#undef DestroyAll
#undef AllPlanes
#undef ZPixmap
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdlib>
#include <ostream>

#include "support/PrintWx.h"
#include <thread>

#include "WIDGETCTRL/WX/myArtProv.h"

// Lets GoogleTest print colours and strings.
inline void PrintTo(const wxColour& c, std::ostream* os)
{
    *os << "(" << (int)c.Red() << "," << (int)c.Green() << "," << (int)c.Blue() << ")";
}

namespace wtest {

// A round trip to the X server on the toolkit's own connection: the events the server made
// for this program before it (the answers to synthetic input, which the simulator has already
// had processed on its connection) are then in the toolkit's queue, however busy the machine.
inline void SyncWithServer()
{
    using DisplayFn = Display* (*)();
    using SyncFn = int (*)(Display*, int);
    static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    static auto display = (DisplayFn)dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay");
    static auto sync = x11 ? (SyncFn)dlsym(x11, "XSync") : nullptr;
    if (display && sync && display()) sync(display(), 0);
}

// Runs the event loop for about the given time, after the events of all input sent so far have
// been handled: posted events, paints and the X server's answers to synthetic input.
inline void Pump(int ms = 60)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        SyncWithServer();
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
    SyncWithServer();
    wxYield();
    wxTheApp->ProcessPendingEvents();
}

// The program's art provider, pushed once as the main controller does.
inline void InstallArtProvider()
{
    static bool done = false;
    if (done) return;
    done = true;
    wxInitAllImageHandlers();
    wxArtProvider::Push(new MyArtProvider(wxGetCwd()));
}

// Where the test windows go: away from the top-left corner, where the windows of other test
// programs sharing the X server appear.
const wxPoint kPlace(640, 420);

// A frame that is shown and laid out before the test goes on.
inline wxFrame* NewShownFrame(const wxString& title, wxSize size)
{
    // Wide frames move left so that all of them lies on the 1280 x 1024 screen.
    wxPoint at(std::min(kPlace.x, 1270 - size.x), std::min(kPlace.y, 1014 - size.y));
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, title, at, size);
    frame->Show();
    Pump(150);
    return frame;
}

// Screen position of a point given in a window's client coordinates.
inline wxPoint ScreenPoint(wxWindow* w, wxPoint client)
{
    return w->ClientToScreen(client);
}

class Mouse {
public:
    void MoveTo(wxWindow* w, wxPoint client, int ms = 40)
    {
        mSim.MouseMove(ScreenPoint(w, client));
        Pump(ms);
    }
    void Down(int ms = 40, int button = wxMOUSE_BTN_LEFT)
    {
        mSim.MouseDown(button);
        Pump(ms);
    }
    void Up(int ms = 40, int button = wxMOUSE_BTN_LEFT)
    {
        mSim.MouseUp(button);
        Pump(ms);
    }
    void Click(wxWindow* w, wxPoint client)
    {
        MoveTo(w, client);
        Down();
        Up();
    }
    void DoubleClick(wxWindow* w, wxPoint client)
    {
        MoveTo(w, client);
        mSim.MouseDblClick();
        Pump(80);
    }
    void KeyDown(int key, int modifiers = wxMOD_NONE)
    {
        mSim.KeyDown(key, modifiers);
        Pump(30);
    }
    void KeyUp(int key, int modifiers = wxMOD_NONE)
    {
        mSim.KeyUp(key, modifiers);
        Pump(30);
    }
    void Char(int key, int modifiers = wxMOD_NONE)
    {
        mSim.Char(key, modifiers);
        Pump(30);
    }
    void Text(const char* text)
    {
        mSim.Text(text);
        Pump(60);
    }
    // Types a text into a field as a person does: click, select all, type, Return.
    void TypeInto(wxTextCtrl* field, const char* text)
    {
        Click(field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2));
        field->SetFocus();
        field->SelectAll();
        Pump(30);
        Text(text);
        Char(WXK_RETURN);
        Pump(60);
    }
    // A click on a drop-down that opens its list, then Escape, which closes it; true when the
    // list opened and closed.
    bool OpenAndEscape(wxComboBox* box)
    {
        auto seen = std::make_shared<std::pair<bool, bool>>(false, false);
        box->Bind(wxEVT_COMBOBOX_DROPDOWN, [seen](wxCommandEvent& e) { seen->first = true; e.Skip(); });
        box->Bind(wxEVT_COMBOBOX_CLOSEUP, [seen](wxCommandEvent& e) { seen->second = true; e.Skip(); });
        Click(box, wxPoint(box->GetSize().x / 2, box->GetSize().y / 2));
        for (int waited = 0; waited < 10000 && !seen->first; waited += 20) Pump(20);
        Char(WXK_ESCAPE);
        for (int waited = 0; waited < 10000 && !seen->second; waited += 20) Pump(20);
        return seen->first && seen->second;
    }
    // Opens a drop-down choice and moves by that many entries (negative: up) before Return.
    void Choose(wxWindow* choice, int steps)
    {
        Click(choice, wxPoint(choice->GetClientSize().x / 2, choice->GetClientSize().y / 2));
        Pump(200);
        for (int i = 0; i < std::abs(steps); i++) Char(steps > 0 ? WXK_DOWN : WXK_UP);
        Char(WXK_RETURN);
        Pump(200);
    }
    // Wheel notches where the pointer is, through the X server as a real wheel sends them
    // (buttons 4 up and 5 down, sideways 6 left and 7 right); the simulator of the toolkit has
    // no wheel. The events are then handled for the given time.
    void Wheel(int notches, bool sideways = false, int ms = 60)
    {
        static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        static void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (!x11 || !xtst) return;
        using OpenFn = Display* (*)(const char*);
        using ButtonFn = int (*)(Display*, unsigned, int, unsigned long);
        using FlushFn = int (*)(Display*);
        using CloseFn = int (*)(Display*);
        static auto open = (OpenFn)dlsym(x11, "XOpenDisplay");
        static auto flush = (FlushFn)dlsym(x11, "XFlush");
        static auto close = (CloseFn)dlsym(x11, "XCloseDisplay");
        static auto button = (ButtonFn)dlsym(xtst, "XTestFakeButtonEvent");
        if (!open || !flush || !close || !button) return;
        Display* d = open(nullptr);
        if (!d) return;
        const unsigned which = (notches > 0 ? 4 : 5) + (sideways ? 2 : 0);
        for (int i = 0; i < std::abs(notches); ++i) {
            button(d, which, 1, 0);
            button(d, which, 0, 0);
        }
        flush(d);
        close(d);
        Pump(ms);
    }
    wxUIActionSimulator mSim;
};

// What stands on the screen in the window's place now, painted or not, read from the X server
// itself (the toolkit's screen DC can hand back an old picture). libX11 is opened at run time:
// the toolkit already loaded it, and the tests need no link line of their own for it.
inline wxImage ScreenNow(wxWindow* w)
{
    wxRect r = w->GetClientRect();
    wxPoint origin = w->ClientToScreen(wxPoint(0, 0));
    wxImage out(r.width, r.height);
    static void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return out;
    using OpenFn = Display* (*)(const char*);
    using GetImageFn = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    using CloseFn = int (*)(Display*);
    static auto open = (OpenFn)dlsym(lib, "XOpenDisplay");
    static auto getImage = (GetImageFn)dlsym(lib, "XGetImage");
    static auto close = (CloseFn)dlsym(lib, "XCloseDisplay");
    Display* d = open(nullptr);
    if (!d) return out;
    XImage* img = getImage(d, DefaultRootWindow(d), origin.x, origin.y, (unsigned)r.width, (unsigned)r.height,
                           kAllPlanes, kZPixmap);
    if (img) {
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                unsigned long p = img->f.get_pixel(img, x, y);
                out.SetRGB(x, y, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
            }
        img->f.destroy_image(img);
    }
    close(d);
    return out;
}

// What the window shows once it has painted itself afresh.
inline wxImage Grab(wxWindow* w)
{
    w->Refresh(false);
    Pump(40);
    w->Update();
    Pump(40);
    return ScreenNow(w);
}

// Saves the window's picture under the temporary folder and returns the path.
inline wxString SaveShot(wxWindow* w, const wxString& name)
{
    wxString dir = wxFileName::GetTempDir() + "/hv_widget_shots";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxString path = dir + "/" + name + ".png";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage img = Grab(w);
    // Small controls are enlarged so that their pixels can be seen.
    int k = img.GetWidth() < 160 ? 4 : 1;
    if (k > 1) img.Rescale(img.GetWidth() * k, img.GetHeight() * k, wxIMAGE_QUALITY_NEAREST);
    img.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// Scrolls the window until the control is in sight, as a person would.
inline void Reveal(wxScrolled<wxPanel>* scroller, wxWindow* w)
{
    scroller->FitInside();
    const wxPoint at = scroller->ScreenToClient(w->GetScreenPosition());
    const int height = scroller->GetClientSize().y;
    if (at.y >= 0 && at.y + w->GetSize().y <= height) return;
    int vx = 0, vy = 0, ux = 0, uy = 0;
    scroller->GetViewStart(&vx, &vy);
    scroller->GetScrollPixelsPerUnit(&ux, &uy);
    if (uy > 0) scroller->Scroll(-1, std::max(0, vy + (at.y - height / 3) / uy));
    Pump(60);
}

// The shown check box of that label inside the window, or null.
inline wxCheckBox* FindCheckBox(wxWindow* in, const wxString& label)
{
    for (wxWindow* child : in->GetChildren()) {
        auto* box = dynamic_cast<wxCheckBox*>(child);
        if (box && box->GetLabel() == label && box->IsShown()) return box;
        if (wxCheckBox* deeper = FindCheckBox(child, label)) return deeper;
    }
    return nullptr;
}

inline wxColour PixelAt(const wxImage& img, int x, int y)
{
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

}  // namespace wtest
