// The ambient-occlusion filter: quality, mode (darken, lighten or both), factor and sampling
// radius as items, the base colour as the keyed group "BaseColor", which a colour dialog can
// key as one undo step. SSAOBuffer_cls is the copy that a settings panel edits; its colour
// button shows the keyed colour.
#pragma once
#include <wx/colour.h>

#include "FILTER/clsFilterBase.h"

class FBO_cls;
class SSAOBuffer_cls;
class wxWindow;

class SSAO_cls : public FilterBase_cls {
public:
    explicit SSAO_cls(wxString name);

    // "BaseColor" at the current time, expression applied, each channel times 255 truncated.
    wxColour GetWXColor();
    // Keys the first three values at the current time as one undo step "ClrChange": only the
    // channels whose 8-bit value differs from the one GetWXColor gave, so confirming the
    // dialog unchanged keys nothing.
    void SetBaseColor(std::vector<float> values);
    void SyncFromBuffer(SSAOBuffer_cls* copy);
    // A channel value as 8 bits: times 255, truncated, clamped to 0..255.
    static unsigned char ToByte(double value);

    ConfItemINT_cls mCQuality;   // "Quality="
    ConfItemUINT_cls mCType;     // "Type=": 0 darken, 1 lighten, 2 both
    ConfItemFLOAT_cls mCFactor;  // "Factor="
    ConfItemFLOAT_cls mCRadius;  // "Radius="
};

class SSAOBuffer_cls : public FilterBase_cls {
public:
    explicit SSAOBuffer_cls(SSAO_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own. The
    // colour button (id 5313) sends the filter's name.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);
    // Paints the copy's colour on the colour button of the panel GetPCNewPanel made.
    void UpdateButtonColor(MultiInputPanel_cls* panel);

    static constexpr int kColorButtonId = 5313;

    SSAO_cls* mpCSource;  // not owned
    int mColorButtonRow = -1;
    ConfItemINT_cls mCQuality;
    ConfItemFLOAT_cls mCFactor;
    ConfItemFLOAT_cls mCRadius;
    ConfItemUINT_cls mCType;
    ConfItemFLOATARRAY_cls mCColor;  // "R G B", not in the list
    FilterGroupText_cls mCColorText{mCColor, "BaseColor"};
};
