// The blur filter's panel copy: its items and the keyed width; it writes back as undoable commands.
#pragma once
#include "FILTER/clsBlur.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class BlurBuffer_cls : public FilterBase_cls {
public:
    explicit BlurBuffer_cls(Blur_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);

    Blur_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCType;
    ConfItemUINT_cls mCKernel;
    ConfItemINT_cls mCQuality;
    ConfItemBOOL_cls mCUseGamma;
    ConfItemFLOAT_cls mCWidth;  // not in the list
    FilterGroupText_cls mCWidthText{mCWidth, "Width"};
};
