// The legend filter: a line of text with the current time (or the data time of a particle
// object) and, for one chosen scene object, a colour bar of each of its colour curves with a
// ruler of its value range. Each pass draws them into a transparent layer as large as the frame
// and lays it over the frame with the "Overlay" program. Nothing of it is keyed: its fourteen
// settings are plain items; the drawing is LegendDraw_cls (FILTER/DRAW).
#pragma once
#include <memory>
#include <vector>

#include "FILTER/clsFilterBase.h"
#include "CORE/clsDrawPart.h"

class SceneObj_cls;

class Legend_cls : public FilterBase_cls {
public:
    explicit Legend_cls(wxString name);
    ~Legend_cls();

    // "Target=" as one undoable change.
    void SelectObject(wxString name);

    // The scene object named by "Target=", or null.
    SceneObj_cls* GetPCTarget();
    // The time the text shows: the data time of a particle target, else the normalised time.
    double GetTimeShown();
    // The text of a time: the format when it holds exactly one floating-point conversion (and
    // any "%%"), else "Time=%f". No other conversion reaches the formatter.
    static wxString FormatTime(const wxString& format, double time);
    static bool IsTimeFormat(const wxString& format);
    // The passepartout's scales (1, 1 without one) and the text's aspect correction.
    static void GetScale(const std::vector<float>& passepartout, float& x, float& y, float& r);

    // The fourteen items in their order on o's list; the panel copy declares the same with empty
    // update tags.
    template <class T>
    static void AddItems(T& o, ConfItemList_cls& list, const char* tag)
    {
        list.Add(&o.mCTarget, "Target=", "None", tag);
        list.Add(&o.mCTextFontDesc, "TextFontDesc=", "Arial 24", tag);
        list.Add(&o.mCUseTime, "UseTime=", "1", tag);
        list.Add(&o.mCFormatTime, "FormatTime=", "Time=%f", tag);
        list.Add(&o.mCTimeOffsetX, "TimeOffsetX=", "0.03", tag);
        list.Add(&o.mCTimeOffsetY, "TimeOffsetY=", "0.03", tag);
        list.Add(&o.mCTimeScale, "TimeScale=", "1", tag);
        list.Add(&o.mCUseClrCurve, "UseClrCurve=", "1", tag);
        list.Add(&o.mCClrCurveOffsetX, "ClrCurveOffsetX=", "0.6", tag);
        list.Add(&o.mCClrCurveOffsetY, "ClrCurveOffsetY=", "0.03", tag);
        list.Add(&o.mCClrCurveScaleX, "ClrCurveScaleX=", "1", tag);
        list.Add(&o.mCClrCurveScaleY, "ClrCurveScaleY=", "1", tag);
        list.Add(&o.mCClrCurveTicFontSize, "ClrCurveTicFontSize=", "2", tag);
        list.Add(&o.mCClrCurveTicScale, "ClrCurveTicScale=", "1", tag);
    }

    // The layer, the rendered text and ruler (LegendDraw_cls), made on first use.
    std::unique_ptr<DrawPart_cls> mpCDraw;

    ConfItemSTR_cls mCTarget;               // "Target=": the object whose colour curves are shown
    ConfItemSTR_cls mCTextFontDesc;         // "TextFontDesc="
    ConfItemBOOL_cls mCUseTime;             // "UseTime="
    ConfItemSTR_cls mCFormatTime;           // "FormatTime=": one floating-point argument
    ConfItemFLOAT_cls mCTimeOffsetX;        // "TimeOffsetX=": fraction of the width
    ConfItemFLOAT_cls mCTimeOffsetY;        // "TimeOffsetY=": fraction of the height, upwards
    ConfItemFLOAT_cls mCTimeScale;          // "TimeScale="
    ConfItemBOOL_cls mCUseClrCurve;         // "UseClrCurve="
    ConfItemFLOAT_cls mCClrCurveOffsetX;    // "ClrCurveOffsetX="
    ConfItemFLOAT_cls mCClrCurveOffsetY;    // "ClrCurveOffsetY="
    ConfItemFLOAT_cls mCClrCurveScaleX;     // "ClrCurveScaleX=": units of 0.3 widths
    ConfItemFLOAT_cls mCClrCurveScaleY;     // "ClrCurveScaleY=": units of 0.05 heights
    ConfItemINT_cls mCClrCurveTicFontSize;  // "ClrCurveTicFontSize=": interface font 0 to 6
    ConfItemINT_cls mCClrCurveTicScale;     // "ClrCurveTicScale=": 1 to 4
};

