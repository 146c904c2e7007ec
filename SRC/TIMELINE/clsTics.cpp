/*
 * Works out and draws a ruler's tick marks and labels, horizontal or vertical, for a value range
 * seen through the view fractions (mfXViewMin/Max, GetMappedX/Y). SetParameter must run first: it
 * chooses either fine decimal steps, for visible spans under 2, or integer label, mid and minor
 * steps from the values-per-pixel ladder. SetRegion later moves the range but keeps those steps.
 * GetVTicMarks turns the range, size, borders and steps into positioned marks, thinning horizontal
 * labels that would overlap, and the Draw methods paint them as text and one-pixel rectangles.
 */
#include "TIMELINE/clsTics.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>
#include <utility>

#include "CORE/clsClassProvider.h"
#include "CORE/clsMisc.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

const wxString Tics_cls::msAstrTicsMode[3] = {"Sequence Index", "Scene Frame", "Normalized Time"};
const wxString Tics_cls::msAstrTicsModeCC[2] = {"Clamped [0-1]", "[Min, Max]"};

namespace {

// A range set without choosing its steps (SetRegion) could ask for millions of marks; no
// ruler shows that many.
const long long kMaxMarks = 100000;

struct Rung {
    double p;
    long long step;
};

// Values per pixel above p make the label step at least step. There is no rung between 2000
// and 10000: labels may then stand closer, and the overlap rule thins them.
const Rung kLadder[] = {
    {0.021, 2},
    {0.051, 5},
    {0.101, 10},
    {0.201, 20},
    {0.501, 50},
    {1.001, 100},
    {2.001, 200},
    {5.001, 500},
    {10.001, 1000},
    {20.001, 2000},
    {100.001, 10000},
    {200.001, 20000},
    {500.001, 50000},
    {1000.001, 100000},
    {2000.001, 200000},
    {5000.001, 500000},
    {10000.001, 1000000},
    {20000.001, 2000000},
    {50000.001, 5000000},
    {100000.01, 10000000},
    {200000.01, 20000000},
    {500000.01, 50000000},
    {1000000.01, 100000000},
    {2000000.01, 200000000},
    {5000000.01, 500000000},
    {10000000.1, 1000000000},
    {20000000.1, 2000000000},
    {50000000.1, 5000000000},
    {100000000.1, 10000000000},
    {200000000.1, 20000000000},
    {500000000.1, 50000000000},
};

// A font of the font table, or the toolkit's normal font before the table is filled.
void SetFontDC(wxDC& dc, int index)
{
    dc.SetFont(FontProvider_cls::GetFontOrDefault(index));
}

// printf exponents carry at least two digits; this drops a leading zero, so "2.0e+04" reads
// "2.0e+4" while "e-10" is left as it is.
wxString ShortExponent(wxString text)
{
    text.Replace("e+0", "e+");
    text.Replace("e-0", "e-");
    return text;
}

}  // namespace

Tics_cls::Tics_cls(bool vertical) : mbVertical(vertical) {}

// Example: view 0..1, range 0..600, width 300: d = a = 600, so not fine, and p = 2, for which the
// ladder gives label 100, mid 50 and minor 10.
void Tics_cls::SetParameter(wxSize size, float min, float max)
{
    mSize = size;
    mdValueMin = min;
    mdValueMax = max;
    const float d = (mfXViewMax - mfXViewMin) * (max - min);
    const float a = std::fabs(d);
    mbFine = a < 2;
    const int extent = mbVertical ? size.y : size.x;
    float p = extent > 0 ? a / (float)extent : 0.0f;
    if (max > 1000) p *= 2;  // large numbers take wider labels

    mlStepLabel = 1;
    miDecimals = 1;
    mfStepFine = 0.1f;
    // An empty or broken span has no step: the loops below would shrink it to nothing.
    const bool usable = a > 0 && std::isfinite(a);
    // The decimals grow with each power of ten the span falls under: a of 0.5 gives one division
    // and miDecimals 2, a of 0.05 gives two divisions and 3.
    if (usable && (double)a < 1.01) {
        float f = 1;
        int divisions = 0;
        do {
            f /= 10;
            ++divisions;
        } while (f * 1.01f > a);
        miDecimals = 1 + divisions;
    }
    // Divides the fine step by ten until five steps fit the span: an a of 0.05 stops at 0.01.
    if (usable && a < 0.5f) {
        do {
            mfStepFine /= 10;
        } while (mfStepFine * 5 > a);
    }
    // Coarsens the step to about ten per span or fewer: d 0.3 with step 0.01 gives 30, then 15 at
    // 0.02, so the step ends at 0.1. The test uses signed d, so a reversed range keeps the finer
    // step.
    if (usable && mfStepFine > 0 && d / mfStepFine > 10) {
        mfStepFine *= 2;
        if (d / mfStepFine > 10) mfStepFine *= 5;
    }
    // The rungs rise, so the last one passed wins; a p at or below 0.021 keeps step 1.
    for (const Rung& r : kLadder)
        if ((double)p > r.p) mlStepLabel = r.step;
    if (mlStepLabel == 5) {
        mlStepMid = 5;
        mlStepMinor = 1;
    } else {
        // Label 100 gives mid 50 and minor 10; label 2 gives mid 1 and minor 0, which is raised to
        // 1 below.
        mlStepMid = mlStepLabel / 2;
        mlStepMinor = mlStepLabel / 10;
    }
    if (mlStepMid == 0) mlStepMid = 1;
    if (mlStepMinor == 0) mlStepMinor = 1;
}

void Tics_cls::SetRegion(double min, double max)
{
    mdValueMin = min;
    mdValueMax = max;
}

void Tics_cls::SetBorderX(int left, int right)
{
    miBorderXL = left;
    miBorderXR = right;
}

void Tics_cls::SetBorderY(int first, int second)
{
    miBorderY1 = first;
    miBorderY2 = second;
}

void Tics_cls::SetColorParameter(wxColour main, wxColour sub)
{
    mColorMain = main;
    mColorSub = sub;
}

int Tics_cls::GetTicDeviceX(float u) const
{
    // Width 120, borders 10 and 10, mapped 0.5: 100 × 0.5 + 10 = 60.
    return Misc_cls::TruncToInt((float)(mSize.x - miBorderXL - miBorderXR) * GetMappedX(u) + (float)miBorderXL);
}

int Tics_cls::GetTicDeviceY(float u) const
{
    const int inner =
        Misc_cls::TruncToInt((float)(mSize.y - miBorderY1 - miBorderY2) * GetMappedY(u) + (float)miBorderY1);
    // Measured from the top and then flipped, so larger values sit higher: height 100, no borders,
    // mapped 0.25 gives 100 − 25 = 75.
    return (mSize.y - miBorderY2) - inner;
}

void Tics_cls::CalcTicDeviceCoordinate(int* pa, int* pb, float a, float b, int (Tics_cls::*device)(float) const) const
{
    // An empty range gives 0 and 1 instead of dividing by zero.
    if (mdValueMax == mdValueMin) {
        *pa = 0;
        *pb = 1;
        return;
    }
    const float span = (float)(mdValueMax - mdValueMin);
    *pa = (this->*device)((float)((double)a - mdValueMin) / span);
    *pb = (this->*device)((float)((double)b - mdValueMin) / span);
}

void Tics_cls::CalcTicDeviceCoordinateX(int* xa, int* xb, float a, float b) const
{
    CalcTicDeviceCoordinate(xa, xb, a, b, &Tics_cls::GetTicDeviceX);
}

void Tics_cls::CalcTicDeviceCoordinateY(int* ya, int* yb, float a, float b) const
{
    CalcTicDeviceCoordinate(ya, yb, a, b, &Tics_cls::GetTicDeviceY);
}

wxString Tics_cls::GetStrLabelInt(long long value) const
{
    // Label steps up to 1000 print whole numbers; from 2000 on, 20000 prints "2.0e+4" through
    // ShortExponent.
    if (mlStepLabel < 1001) return wxString::Format("%lld", value);
    return ShortExponent(wxString::Format("%.1e", (double)(float)value));
}

wxString Tics_cls::GetStrLabelFine(float value) const
{
    if (miDecimals >= 5) return ShortExponent(wxString::Format("%.1e", (double)value));
    // One trailing zero goes: 0.50 reads 0.5, 1.00 reads 1.0. The digit after the point stays
    // (1.0 would read "1.", as if cut off). Only in this form: an exponent such as e-10 must
    // keep its digits.
    wxString text = wxString::Format(wxString::Format("%%0.%df", miDecimals), (double)value);
    if (text.EndsWith("0") && !text.EndsWith(".0")) text.RemoveLast();
    return ShortExponent(text);
}

bool Tics_cls::IsDrawable() const
{
    // False for a non-finite or empty range, a ruler with no length, or a step that is zero or not
    // finite, so GetVTicMarks returns no marks.
    if (!std::isfinite(mdValueMin) || !std::isfinite(mdValueMax) || mdValueMin == mdValueMax) return false;
    if ((mbVertical ? mSize.y : mSize.x) <= 0) return false;
    if (mbFine) return mfStepFine > 0 && std::isfinite(mfStepFine);
    return mlStepMinor > 0 && mlStepMid > 0 && mlStepLabel > 0;
}

int Tics_cls::GetPosOf(double value) const
{
    const float u = (float)(value - mdValueMin) / (float)(mdValueMax - mdValueMin);
    return mbVertical ? GetTicDeviceY(u) : GetTicDeviceX(u);
}

void Tics_cls::GetVTicMarks(std::vector<TicMark_cls>& marks,
                            const std::function<int(const wxString&)>& labelWidth) const
{
    marks.clear();
    if (!IsDrawable()) return;
    const int extent = mbVertical ? mSize.y : mSize.x;
    int right = -1;  // right end of the last horizontal label
    // Horizontal labels start 2 px right of their tick: after a label at 10 with width 30 (right
    // end 42), one at 40 is dropped along with its tick, and one at 41 is kept.
    auto addLabel = [&](int pos, bool main, const wxString& label) {
        if (mbVertical) {
            marks.push_back({pos, main, label});
            return;
        }
        const int tx = pos + 2;
        if (right >= tx) return;  // it would touch the previous label: label and tick go
        marks.push_back({pos, main, label});
        right = tx + (labelWidth ? labelWidth(label) : 0);
    };

    if (mbFine) {
        long long a = Misc_cls::TruncToInt64(mdValueMin / (double)mfStepFine);
        long long b = Misc_cls::TruncToInt64(mdValueMax / (double)mfStepFine);
        if (b < a) std::swap(a, b);
        // One index past the top, so a range 0..1 with step 0.1 marks 0.0 through 1.1.
        b += 1;
        // A range from SetRegion far wider than the steps, such as 0..1000000 with step 0.1,
        // returns no marks at all.
        if (b - a > kMaxMarks) return;
        for (long long k = a; k <= b; ++k) {
            const float w = (float)k * mfStepFine;
            // No range test: the device context clips what lies outside.
            addLabel(GetPosOf(w), true, GetStrLabelFine(w));
        }
        return;
    }

    long long lo = Misc_cls::TruncToInt64(mdValueMin);
    long long hi = Misc_cls::TruncToInt64(mdValueMax);
    if (hi < lo) std::swap(lo, hi);
    hi += 1;
    if ((hi - lo) / mlStepMinor > kMaxMarks) return;
    long long inc = 1;
    for (long long v = lo; v <= hi; v += inc) {
        const long long r = v % mlStepMinor;
        if (r != 0) {
            // Towards the next multiple in halves instead of one value at a time.
            if (r > 0 && mlStepMinor - r > 10)
                v += (mlStepMinor - r) / 2;
            else if (r < -10)
                v += -r / 2;
            continue;
        }
        const bool label = v % mlStepLabel == 0;
        // From one multiple of the minor step on, the walk goes step by step.
        if (!label && mlStepLabel > 100) inc = mlStepLabel / 10;
        const int pos = GetPosOf((double)v);
        // Unlike the fine walk, integer marks outside the ruler's 0..extent are skipped.
        if (pos < 0 || pos > extent) continue;
        const bool main = v % mlStepMid == 0;
        if (label)
            addLabel(pos, main, GetStrLabelInt(v));
        else
            marks.push_back({pos, main, wxString()});
    }
}

void Tics_cls::DrawTics(wxDC& dc, bool clear, bool white, int font)
{
    if (ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider()) colors->SetBGColorDC(dc, "BasePanel");
    if (clear) dc.Clear();
    if (mbVertical) {
        DrawTicsVertical(dc);
        return;
    }
    SetFontDC(dc, font);
    wxCoord w0 = 0, lineHeight = 0;
    // The height of one line of "0.0" sets both the row the labels sit in and the length of the
    // labelled ticks.
    dc.GetMultiLineTextExtent("0.0", &w0, &lineHeight);
    dc.SetTextForeground(white ? *wxWHITE : mColorSub);
    std::vector<TicMark_cls> marks;
    GetVTicMarks(marks, [&dc](const wxString& text) {
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(text, &w, &h);
        return (int)w;
    });
    // Ticks are filled one-pixel rectangles: crisp whatever the context's line drawing does.
    dc.SetPen(*wxTRANSPARENT_PEN);
    const int height = mSize.y;
    for (const TicMark_cls& m : marks) {
        dc.SetBrush(wxBrush(white ? *wxWHITE : (m.mbMain ? mColorMain : mColorSub)));
        if (m.mstrLabel.empty()) {
            // Unlabelled ticks are 3 px high at the bottom edge; labelled ones are a quarter of
            // the line height, with their text beside them in the bottom line.
            dc.DrawRectangle(m.miPos, height - 3, 1, 3);
            continue;
        }
        dc.DrawText(m.mstrLabel, m.miPos + 2, height - lineHeight);
        dc.DrawRectangle(m.miPos, height - lineHeight / 4, 1, lineHeight / 4);
    }
}

void Tics_cls::DrawTicsVertical(wxDC& dc)
{
    // Vertical labels use font 0 and pass no width, so none of them are thinned.
    SetFontDC(dc, 0);
    dc.SetTextForeground(mColorSub);
    std::vector<TicMark_cls> marks;
    GetVTicMarks(marks, nullptr);
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (const TicMark_cls& m : marks) {
        dc.SetBrush(wxBrush(m.mbMain ? mColorMain : mColorSub));
        if (m.mstrLabel.empty())
            dc.DrawRectangle(mSize.x - 3, m.miPos, 3, 1);
        else
            DrawTextVerticalTic(dc, m.mstrLabel, m.miPos, 2);
    }
}

void Tics_cls::DrawTextVerticalTic(wxDC& dc, wxString text, int y, int dy)
{
    wxCoord tw = 0, th = 0;
    dc.GetMultiLineTextExtent(text, &tw, &th);
    // Labels end at 7/8 of the width, with a tick from there to the right edge: width 80 puts the
    // text's end at 70 and draws a 10 px tick, and dy 2 puts the text's bottom 2 px below y.
    const int at = 7 * mSize.x / 8;
    dc.DrawText(text, at - tw, y - th + dy);
    dc.DrawRectangle(at, y, mSize.x / 8, 1);
}
