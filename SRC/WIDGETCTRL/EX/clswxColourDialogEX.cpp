/*
 * Wraps the toolkit colour dialog with a start colour, byte and float views of the choice, and a
 * text form of the 16 custom colours. SetColour or SetColourFloat stores the start colour, which
 * ShowModal loads into the dialog's data each time before showing it. After the dialog closes,
 * GetR/G/B and GetPColorFloat read the chosen colour. SerializeCustomColors writes a block that
 * ReadStrLine reads back once it is handed the block's first line. msShowing is shared by every
 * instance, so only one of these dialogs shows at a time.
 */
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"

#include <cmath>
#include <sstream>

int wxColourDialogEX::msShowing = 0;

wxColourDialogEX::wxColourDialogEX(wxWindow* parent) : wxColourDialog(parent) {}

wxColourDialogEX::~wxColourDialogEX() = default;

int wxColourDialogEX::ShowModal()
{
    // A call made while any instance is showing returns wxID_CANCEL at once, so the caller sees a
    // cancel.
    if (msShowing == 1) return wxID_CANCEL;
    GetColourData().SetChooseFull(true);
    // The start colour is loaded on every show, so it must be set before ShowModal is called.
    GetColourData().SetColour(mCInitColour);
    msShowing = 1;
    int result = wxColourDialog::ShowModal();
    msShowing = 0;
    return result;
}

unsigned char wxColourDialogEX::FloatToByte(float v)
{
    if (!std::isfinite(v) || v <= 0) return 0;
    if (v >= 1) return 255;
    // The value is truncated, not rounded: 0.5 gives 127.5 and then 127. NaN and anything at or
    // below 0 give 0.
    return (unsigned char)(int)(v * 255.0f);
}

void wxColourDialogEX::SetColourFloat(float* rgb)
{
    // The floats are kept as given, unclamped, until GetPColorFloat overwrites them with the
    // chosen colour.
    for (int i = 0; i < 3; ++i) mAfColor[i] = rgb[i];
    mCInitColour = wxColour(FloatToByte(rgb[0]), FloatToByte(rgb[1]), FloatToByte(rgb[2]), 255);
}

unsigned char wxColourDialogEX::GetR() { return GetColourData().GetColour().Red(); }
unsigned char wxColourDialogEX::GetG() { return GetColourData().GetColour().Green(); }
unsigned char wxColourDialogEX::GetB() { return GetColourData().GetColour().Blue(); }

float* wxColourDialogEX::GetPColorFloat()
{
    const wxColour c = GetColourData().GetColour();
    mAfColor[0] = c.Red() / 255.0f;
    mAfColor[1] = c.Green() / 255.0f;
    mAfColor[2] = c.Blue() / 255.0f;
    // Points into this object's array, which the next call overwrites.
    return mAfColor;
}

wxString wxColourDialogEX::SerializeCustomColors()
{
    wxString out = "---CustomColors\n";
    for (int i = 0; i < 16; ++i) {
        const wxColour c = GetColourData().GetCustomColour(i);
        const bool ok = c.IsOk();
        // An unset custom colour is written as 0 0 0, so there are always 16 lines between the
        // markers.
        out += wxString::Format("%d %d %d\n", ok ? c.Red() : 0, ok ? c.Green() : 0, ok ? c.Blue() : 0);
    }
    out += "---END\n";
    return out;
}

void wxColourDialogEX::ReadStrLine(std::wistream& in, std::wstring line)
{
    // Any line without the marker is ignored. With it, exactly 16 colour lines and then one end
    // line are read from the stream.
    if (line.find(L"---CustomColors") == std::wstring::npos) return;
    for (int i = 0; i < 16; ++i) {
        std::wstring text;
        if (!std::getline(in, text)) text.clear();  // a missing line gives black
        std::wistringstream fields(text);
        long v[3] = {0, 0, 0};
        // After the first field that fails to parse, failbit stays set, so every later field on
        // the line is 0: "12 x 7" gives 12 0 0.
        for (long& x : v)
            if (!(fields >> x)) {
                x = 0;
                fields.clear();
                fields.setstate(std::ios::failbit);
            }
        // Only the low byte of each value is kept: 300 becomes 44 and -1 becomes 255.
        GetColourData().SetCustomColour(i, wxColour((unsigned char)(v[0] & 0xFF), (unsigned char)(v[1] & 0xFF),
                                                    (unsigned char)(v[2] & 0xFF), 255));
    }
    std::wstring end;
    // Consumes the end line without checking what it holds.
    std::getline(in, end);
}
