// The ambient-occlusion filter: quality, mode (darken, lighten or both), factor and sampling
// radius as items, the base colour as the keyed group "BaseColor", which a colour dialog can
// key as one undo step.
#pragma once
#include "CORE/clsColorRGBA.h"
#include "FILTER/clsFilterBase.h"

class SSAO_cls : public FilterBase_cls {
public:
    explicit SSAO_cls(wxString name);

    // "BaseColor" at the current time, expression applied, each channel times 255 truncated.
    ColorRGBA_cls GetColor();
    // Keys the first three values at the current time as one undo step "ClrChange": only the
    // channels whose 8-bit value differs from the one GetColor gave, so confirming the
    // dialog unchanged keys nothing.
    void SetBaseColor(std::vector<float> values);
    // A channel value as 8 bits: times 255, truncated, clamped to 0..255.
    static unsigned char ToByte(double value);

    ConfItemINT_cls mCQuality;   // "Quality="
    ConfItemUINT_cls mCType;     // "Type=": 0 darken, 1 lighten, 2 both
    ConfItemFLOAT_cls mCFactor;  // "Factor="
    ConfItemFLOAT_cls mCRadius;  // "Radius="
};

