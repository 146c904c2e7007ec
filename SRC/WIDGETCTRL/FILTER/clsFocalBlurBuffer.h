// The focal-blur filter's panel copy; it writes back as undoable commands.
#pragma once
#include "FILTER/clsFocalBlur.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class FocalBlurBuffer_cls : public FilterBase_cls {
public:
    explicit FocalBlurBuffer_cls(FocalBlur_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);

    FocalBlur_cls* mpCSource;  // not owned
    ConfItemINT_cls mCQuality;
    ConfItemUINT_cls mCType;
    ConfItemBOOL_cls mCUseGamma;
};
