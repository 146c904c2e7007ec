/*
 * Implements two number fields based on wxTextCtrl, plus the helpers they share. On a left press
 * each field rereads its text into mdValue through TextToNumber. While the left button is held and
 * the mouse moves with modifier 1 or 2 down, NumberDragStep adds a scaled horizontal move and
 * NumberDragText writes the new value back as text. A text-enter event sent to the parent then
 * signals that the value is final. AtoSTextCtrl_cls sends it on Tab, on Return and on release
 * after a drag that changed the value. TextCtrlWithDrag_cls sends it on every release after a
 * press on it. Each field owns its MouseCtrl_cls and deletes it in the destructor.
 */
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"

#include <wx/utils.h>

#include <cmath>

#include "WIDGETCTRL/EX/clsMouseCtrl.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

namespace {
// Reads a field's text; a text that is not a number counts as 0.
double TextToNumber(const wxString& text)
{
    double v = 0;
    // ToCDouble fails on text with trailing characters. strtod then keeps the leading number, so
    // "2.5mm" reads 2.5 and "abc" stays 0.
    if (!text.ToCDouble(&v)) {
        v = 0;
        // Leading number of a longer text, as the C conversion would read it.
        std::string s = text.ToStdString();
        char* end = nullptr;
        double w = std::strtod(s.c_str(), &end);
        // end equal to the start means no digits were read. A non-finite result, such as from
        // "1e999", is also rejected.
        if (end != s.c_str() && std::isfinite(w)) v = w;
    }
    // Any non-finite value left at this point also becomes 0.
    return std::isfinite(v) ? v : 0;
}

void PostTextEnter(wxWindow* field)
{
    wxCommandEvent ev(wxEVT_TEXT_ENTER, field->GetId());
    ev.SetEventObject(field);
    WidgetCommon_cls::PostEvent(field->GetParent(), ev);
}
}  // namespace

bool NumberDragStep(double& value, MouseCtrl_cls* mouse, int width, double step)
{
    // A field that has not been sized yet has no scale to measure the move against.
    if (width <= 0) return false;
    // Example: with a normalised move of 0.1 and step 10 the value grows by 1. With modifier 0
    // held it grows by 0.1, with modifier 2 by 10, and with both by 1.
    float x = MouseNormalized_cls::NormalizeX(mouse->mCurrentX, width);
    float xPrev = MouseNormalized_cls::NormalizeX(mouse->mPreviousX, width);
    float dx = x - xPrev;
    if (step == 0) return false;
    float f = (float)step;
    if (mouse->mAbModifier[0]) f *= 0.1f;
    if (mouse->mAbModifier[2]) f *= 10.0f;
    value += (double)f * (double)dx;
    return true;
}

wxString NumberDragText(double value, bool integer)
{
    // Integer fields round half up: 2.5 shows as 3 and -2.5 as -2. "%g" keeps six significant
    // digits, so 1234567.8 shows as 1.23457e+06.
    double shown = integer ? std::floor(value + 0.5) : value;
    return wxString::Format("%g", shown);
}

// ---------------------------------------------------------------------------------------------

AtoSTextCtrl_cls::AtoSTextCtrl_cls(wxWindow* parent, int id, wxString value, wxPoint pos, wxSize size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style)
{
    // wxWANTS_CHARS lets Tab and Return reach OnKey instead of being used for navigation.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
#ifdef __WXGTK3__
    // The toolkit pads an entry by 8 pixels on each side: in the narrow number columns that
    // left room for about five characters, and "-111.25" showed as "-111.".
    GTKApplyCssStyle("entry { padding-left: 2px; padding-right: 2px; }");
#endif
    mpCMouseCtrl = new MouseCtrl_cls;
    // The char hook records the raw key code, and the char event that follows compares against it.
    Bind(wxEVT_CHAR_HOOK, &AtoSTextCtrl_cls::OnKey, this);
    Bind(wxEVT_CHAR, &AtoSTextCtrl_cls::OnKey, this);
    Bind(wxEVT_MOTION, &AtoSTextCtrl_cls::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &AtoSTextCtrl_cls::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &AtoSTextCtrl_cls::OnMouse, this);
    // The width is tracked because NumberDragStep returns false while it is not positive.
    Bind(wxEVT_SIZE, &AtoSTextCtrl_cls::OnSize, this);
}

AtoSTextCtrl_cls::~AtoSTextCtrl_cls()
{
    delete mpCMouseCtrl;
}

void AtoSTextCtrl_cls::PostTextEnter()
{
    ::PostTextEnter(this);
}

void AtoSTextCtrl_cls::OnKey(wxKeyEvent& event)
{
    int code = event.GetKeyCode();
    if (event.GetEventType() == wxEVT_CHAR_HOOK) {
        // Kept so the following char event can tell the keypad's Enter from Return.
        mLastHookKey = code;
    } else if (code == WXK_RETURN && mLastHookKey == WXK_NUMPAD_ENTER) {
        // The toolkit turns the keypad's Enter into a Return character; it is not one.
        code = WXK_NUMPAD_ENTER;
    }
    if (code == WXK_TAB || code == WXK_RETURN) PostTextEnter();
    // Skip keeps the normal text handling for every key, Tab and Return included.
    event.Skip();
}

void AtoSTextCtrl_cls::OnSize(wxSizeEvent& event)
{
    mSize = event.GetSize();
    event.Skip();
}

void AtoSTextCtrl_cls::OnMouse(wxMouseEvent& event)
{
    MouseCtrl_cls* mouse = mpCMouseCtrl;
    mouse->SetMouseInformation(event, true);
    bool changed = false;
    // The number is reread at each press, so a value typed since the last drag is where the next
    // drag starts.
    if (mouse->IsButtonDown()) mdValue = TextToNumber(GetValue());
    if (mouse->IsMouseDragging() && (mouse->mAbModifier[1] || mouse->mAbModifier[2]) &&
        wxGetMouseState().LeftIsDown()) {
        if (NumberDragStep(mdValue, mouse, mSize.x, mdStep)) {
            // Example: with limits 0 and 128, a drag reaching 130 shows 128.
            if (mbLimit) {
                if (mdValue < mdMin) mdValue = mdMin;
                if (mdValue > mdMax) mdValue = mdMax;
            }
            SetValue(NumberDragText(mdValue, mbInteger));
            mbMoved = true;
            changed = true;
        }
    }
    // A click without a drag posts nothing, and mbMoved is cleared on every release.
    if (mouse->IsButtonUp()) {
        if (mbMoved) PostTextEnter();
        mbMoved = false;
    }
    // The previous position advances on every event, so each step measures only the move since the
    // last event.
    mouse->SetPreviousPosition();
    // Motion that changed the value is not skipped, so the text control does not also treat it as
    // a text selection.
    if (!changed) event.Skip();
}

// ---------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(TextCtrlWithDrag_cls, wxTextCtrl)
    EVT_MOUSE_CAPTURE_LOST(TextCtrlWithDrag_cls::OnCaptureLost)
wxEND_EVENT_TABLE()

TextCtrlWithDrag_cls::TextCtrlWithDrag_cls(wxWindow* parent, int id, wxString value, wxPoint pos, wxSize size,
                                           long style)
    : wxTextCtrl(parent, id, value, pos, size, style), mSize(size)
{
    // The starting value comes from the initial text; each later press rereads it.
    mdValue = TextToNumber(value);
    mpCMouseCtrl = new MouseCtrl_cls;
    Bind(wxEVT_MOTION, &TextCtrlWithDrag_cls::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &TextCtrlWithDrag_cls::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &TextCtrlWithDrag_cls::OnMouse, this);
}

TextCtrlWithDrag_cls::~TextCtrlWithDrag_cls()
{
    // Releases a mouse capture still held when the window is destroyed.
    if (HasCapture()) ReleaseMouse();
    delete mpCMouseCtrl;
}

void TextCtrlWithDrag_cls::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    event.Skip();
}

void TextCtrlWithDrag_cls::OnMouse(wxMouseEvent& event)
{
    MouseCtrl_cls* mouse = mpCMouseCtrl;
    mouse->SetMouseInformation(event, false);
    bool passOn = true;
    if (mouse->IsButtonDown()) mdValue = TextToNumber(GetValue());
    // A left press marks this field as dragging and is not passed on to the text control.
    if (event.LeftDown() && event.LeftIsDown()) {
        mbDragging = true;
        passOn = false;
    } else if (event.GetEventType() == wxEVT_MOTION) {
        // Motion reaches the text control only while no drag is under way.
        passOn = !mbDragging;
        if (mbDragging && mouse->IsMouseDragging() && (mouse->mAbModifier[1] || mouse->mAbModifier[2]) &&
            wxGetMouseState().LeftIsDown()) {
            // This field clamps nothing, unlike AtoSTextCtrl_cls.
            if (NumberDragStep(mdValue, mouse, mSize.x, mdStep)) SetValue(NumberDragText(mdValue, mbInteger));
        }
    } else if (mouse->IsButtonUp()) {
        // Posted after any press-and-release on the field, whether the value moved or not.
        if (mbDragging) {
            wxCommandEvent ev(wxEVT_TEXT_ENTER, GetId());
            ev.SetEventObject(this);
            WidgetCommon_cls::PostEvent(GetParent(), ev);
        }
        mbDragging = false;
    }
    mouse->SetPreviousPosition();
    if (passOn) event.Skip();
}
