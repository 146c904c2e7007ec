// The exposure filter: input levels, gamma, hue offset and saturation, all keyed groups, applied
// in one pass of the "Exposure" program. It has no items beyond the filter base's.
// ExposureBuffer_cls is the copy that a settings panel edits; it writes back as keys.
#pragma once
#include "FILTER/clsFilterBase.h"

class ExposureBuffer_cls;
class MultiInputPanel_cls;
class wxWindow;

class Exposure_cls : public FilterBase_cls {
public:
    explicit Exposure_cls(wxString name);

    void SyncFromBuffer(ExposureBuffer_cls* copy);
};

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
