// The legend filter's panel copy: its fourteen items; the target, clear and font buttons send the
// filter's name.
#pragma once
#include "CORE/clsIdRanges.h"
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
    // target drop-down, "Clear" and "Font" buttons send the filter's name.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);

    // The target drop-down shares a panel head's object drop-down id.
    static constexpr int kTargetButtonId = ID_PANEL_HEAD_BTN_FIRST;
    static constexpr int kClearButtonId = ID_LEGEND_BTN_FIRST;
    static constexpr int kFontButtonId = ID_LEGEND_BTN_LAST;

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
