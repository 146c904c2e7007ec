// The legend filter's panel copy: its fourteen items; the target, clear and font buttons send the
// filter's name.
#pragma once
#include "FILTER/clsLegend.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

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
