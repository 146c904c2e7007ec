// One control point of an animated scalar: a value at a normalised time and the interpolation
// type of the span that starts at it. Keys are plain values copied inside a parameter's
// time-sorted vector; their one-line text form (the key line) is shared by project files,
// undo texts, key commands and the clipboard.
#pragma once
#include <wx/string.h>

#include "CORE/clsParser.h"

class KeyFrame_cls : public Parser_cls {
public:
    KeyFrame_cls() = default;
    explicit KeyFrame_cls(wxString& line);

    // Sets the selected flag when the key lies strictly inside (t - tolerance, t + tolerance).
    bool Select(double t, double tolerance, bool flag);
    // Appends "time::selected::value::type::ease" and a line feed.
    void Serialize(wxString& out);
    // Reads the five items of a key line; missing or non-numeric items give 0.
    void ReadStrLine(wxString line);
    // "SetValue", "SetX", "SetType" and "SetEaseFactor"; false for any other command.
    bool ReadStrOneLiner(wxString command, wxString value);

    // Its mark on the timeline: PARAMETER/DRAW/clsKeyFrameDraw.h.

    // Numbers in key lines and command texts: "%g" (six significant digits) and its reader,
    // both independent of the user's locale so that project text stays portable.
    static wxString StrG(double value);
    static double ToDouble(const wxString& text);
    static long long ToLongLong(const wxString& text);

    // What an evaluation reads comes first and in the order it reads it: a linear span reads
    // the time, value and type of its key and the time and value of the next, 64 bytes in all.
    double mdX = 0.0;         // time (NT)
    double mdValue = 0.0;
    long long mnType = 1;     // 0 step, 1 linear, 2 Hermite
    double mdEaseFactor = 1.0;
    double mdVelocity = 0.0;  // cached by Parameter_cls::PrecalcBegin
    bool mbSelected = false;
    bool mbActive = false;
    bool mbGhost = false;
};
