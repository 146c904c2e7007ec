// The legend filter's fourteen settings: the time text (font, printf-style format, place and
// scale) and the colour bars of one scene object (place, scale and ruler). Nothing of it is
// keyed: it has no groups.
#pragma once
#include "FILTER/clsFilterBase.h"

class Legend_cls : public FilterBase_cls {
public:
    explicit Legend_cls(wxString name);

    ConfItemSTR_cls mCTarget;                // "Target=": the object whose colour curves are shown
    ConfItemSTR_cls mCTextFontDesc;          // "TextFontDesc="
    ConfItemBOOL_cls mCUseTime;              // "UseTime="
    ConfItemSTR_cls mCFormatTime;            // "FormatTime=": one floating-point argument
    ConfItemFLOAT_cls mCTimeOffsetX;         // "TimeOffsetX=": fraction of the width
    ConfItemFLOAT_cls mCTimeOffsetY;         // "TimeOffsetY=": fraction of the height, upwards
    ConfItemFLOAT_cls mCTimeScale;           // "TimeScale="
    ConfItemBOOL_cls mCUseClrCurve;          // "UseClrCurve="
    ConfItemFLOAT_cls mCClrCurveOffsetX;     // "ClrCurveOffsetX="
    ConfItemFLOAT_cls mCClrCurveOffsetY;     // "ClrCurveOffsetY="
    ConfItemFLOAT_cls mCClrCurveScaleX;      // "ClrCurveScaleX=": units of 0.3 widths
    ConfItemFLOAT_cls mCClrCurveScaleY;      // "ClrCurveScaleY=": units of 0.05 heights
    ConfItemINT_cls mCClrCurveTicFontSize;   // "ClrCurveTicFontSize=": interface font 0 to 6
    ConfItemINT_cls mCClrCurveTicScale;      // "ClrCurveTicScale="
};
