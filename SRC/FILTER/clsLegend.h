// The legend filter: a line of text with the current time (or the data time of a particle
// object) and, for one chosen scene object, a colour bar of each of its colour curves with a
// ruler of its value range. Each pass draws them into a transparent layer as large as the frame
// and lays it over the frame with the "Overlay" program. Nothing of it is keyed: its fourteen
// settings are plain items; the drawing is LegendDraw_cls (FILTER/DRAW). LegendBuffer_cls is the copy that a settings panel edits.
#pragma once
#include <memory>
#include <vector>

#include "FILTER/clsFilterBase.h"
#include "CORE/clsDrawPart.h"

class LegendBuffer_cls;
class SceneObj_cls;
class wxWindow;

class Legend_cls : public FilterBase_cls {
public:
    explicit Legend_cls(wxString name);
    ~Legend_cls();

    // "Target=" as one undoable change.
    void SelectObject(wxString name);
    void SyncFromBuffer(LegendBuffer_cls* copy);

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

class LegendBuffer_cls : public FilterBase_cls {
public:
    explicit LegendBuffer_cls(Legend_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own. The
    // target drop-down (5117), "Clear" (5202) and "Font" (5203) buttons send the filter's name.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);

    static constexpr int kTargetButtonId = 5117;
    static constexpr int kClearButtonId = 5202;
    static constexpr int kFontButtonId = 5203;

    Legend_cls* mpCSource;  // not owned
    ConfItemSTR_cls mCTarget;
    ConfItemSTR_cls mCTextFontDesc;
    ConfItemBOOL_cls mCUseTime;
    ConfItemSTR_cls mCFormatTime;
    ConfItemFLOAT_cls mCTimeOffsetX;
    ConfItemFLOAT_cls mCTimeOffsetY;
    ConfItemFLOAT_cls mCTimeScale;
    ConfItemBOOL_cls mCUseClrCurve;
    ConfItemFLOAT_cls mCClrCurveOffsetX;
    ConfItemFLOAT_cls mCClrCurveOffsetY;
    ConfItemFLOAT_cls mCClrCurveScaleX;
    ConfItemFLOAT_cls mCClrCurveScaleY;
    ConfItemINT_cls mCClrCurveTicFontSize;
    ConfItemINT_cls mCClrCurveTicScale;
};
