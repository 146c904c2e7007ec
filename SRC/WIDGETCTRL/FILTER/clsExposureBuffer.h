// The exposure filter's panel copy: the four keyed groups as text at the current time; it writes back as keys.
#pragma once
#include "FILTER/clsExposure.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class ExposureBuffer_cls : public FilterBase_cls {
public:
    explicit ExposureBuffer_cls(Exposure_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);

    Exposure_cls* mpCSource;            // not owned
    ConfItemFLOATARRAY_cls mCLevel;     // "Min Max"
    ConfItemFLOAT_cls mCGamma;
    ConfItemFLOAT_cls mCHue;
    ConfItemFLOAT_cls mCSaturation;
    std::vector<FilterGroupText_cls> mVCGroupText;  // Level, Gamma, Hue, Saturation
};
