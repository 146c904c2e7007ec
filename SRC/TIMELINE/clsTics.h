// A ruler: tick marks and number labels for a value range across a drawing area, horizontal
// (the timeline's frame ruler, the editors' time rulers, the legend) or vertical (the editors'
// value rulers). The label step follows the values per pixel; integers are written plainly,
// large numbers and tiny steps in exponent form, and labels that would overlap are dropped.
#pragma once
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "TIMELINE/clsParamDrawBase.h"

class wxDC;

// One mark of a ruler: its device position along the ruler, whether it takes the main colour,
// and its label (empty for a plain tick).
struct TicMark_cls {
    int miPos;
    bool mbMain;
    wxString mstrLabel;
};

class Tics_cls : public ParamDrawBase_cls {
public:
    explicit Tics_cls(bool vertical);

    // Size of the drawing area and value range; chooses the steps. Called before each draw.
    void SetParameter(wxSize size, float min, float max);
    // The value range only: the steps stay.
    void SetRegion(double min, double max);
    void SetBorderX(int left, int right);
    void SetBorderY(int first, int second);
    void SetColorParameter(wxColour main, wxColour sub);

    // u is a fraction of the value range.
    int GetTicDeviceX(float u) const;
    int GetTicDeviceY(float u) const;
    void CalcTicDeviceCoordinateX(int* xa, int* xb, float a, float b) const;
    void CalcTicDeviceCoordinateY(int* ya, int* yb, float a, float b) const;

    // The marks the next draw makes, in drawing order. A horizontal ruler measures its labels
    // with labelWidth to drop those that would touch the previous one; a vertical one keeps
    // all. Nothing for an empty or unusable range.
    void GetVTicMarks(std::vector<TicMark_cls>& marks, const std::function<int(const wxString&)>& labelWidth) const;
    // The label of a value as the current steps write it.
    wxString GetStrLabelInt(long long value) const;
    wxString GetStrLabelFine(float value) const;

    void DrawTics(wxDC& dc, bool clear, bool white, int font);
    void DrawTicsVertical(wxDC& dc);
    void DrawTextVerticalTic(wxDC& dc, wxString text, int y, int dy);

    static const wxString msAstrTicsMode[3];
    static const wxString msAstrTicsModeCC[2];

    wxColour mColorMain = wxColour(32, 32, 32);
    wxColour mColorSub = wxColour(128, 128, 128);
    bool mbFine = false;
    bool mbVertical;
    double mdValueMin = 0;
    double mdValueMax = 0;
    wxSize mSize = wxSize(0, 0);
    int miBorderXL = 0;
    int miBorderXR = 0;
    int miBorderY1 = 0;
    int miBorderY2 = 0;
    long long mlStepLabel = 1;
    long long mlStepMid = 1;
    long long mlStepMinor = 1;
    float mfStepFine = 0.1f;
    int miDecimals = 1;

private:
    // Whether range, size and steps allow a ruler at all.
    bool IsDrawable() const;
    int GetPosOf(double value) const;
    void CalcTicDeviceCoordinate(int* pa, int* pb, float a, float b, int (Tics_cls::*device)(float) const) const;
};
