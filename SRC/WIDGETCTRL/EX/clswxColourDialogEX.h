// The program's colour chooser: start colour as a colour or three floats, the choice as bytes
// or floats, no second dialog while one is showing, and 16 custom colours kept from one use to
// the next.
#pragma once
#include <wx/colordlg.h>

#include <istream>
#include <string>

class wxColourDialogEX : public wxColourDialog {
public:
    explicit wxColourDialogEX(wxWindow* parent);
    ~wxColourDialogEX() override;

    int ShowModal() override;
    void SetColour(wxColour colour) { mCInitColour = colour; }
    void SetColourFloat(float* rgb);
    unsigned char GetR();
    unsigned char GetG();
    unsigned char GetB();
    float* GetPColorFloat();
    wxString SerializeCustomColors();
    void ReadStrLine(std::wistream& in, std::wstring line);

    // The byte of a channel given in 0 to 1; values outside clamp instead of wrapping.
    static unsigned char FloatToByte(float v);

    wxColour mCInitColour;
    float mAfColor[3] = {0, 0, 0};
    static int msShowing;  // 1 while a colour dialog is showing
};
