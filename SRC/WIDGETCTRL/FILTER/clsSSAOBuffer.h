// The ambient-occlusion filter's panel copy; its colour button shows the keyed colour.
#pragma once
#include "CORE/clsIdRanges.h"
#include "FILTER/clsSSAO.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class SSAOBuffer_cls : public FilterBase_cls {
public:
    explicit SSAOBuffer_cls(SSAO_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own. The
    // colour button sends the filter's name.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);
    // Paints the copy's colour on the colour button of the panel GetPCNewPanel made.
    void UpdateButtonColor(MultiInputPanel_cls* panel);

    static constexpr int kColorButtonId = ID_SSAO_COLOR_BTN_FIRST;

    SSAO_cls* mpCSource;  // not owned
    int mColorButtonRow = -1;
    ConfItemINT_cls mCQuality;
    ConfItemFLOAT_cls mCFactor;
    ConfItemFLOAT_cls mCRadius;
    ConfItemUINT_cls mCType;
    ConfItemFLOATARRAY_cls mCColor;  // "R G B", not in the list
    FilterGroupText_cls mCColorText{mCColor, "BaseColor"};
};
