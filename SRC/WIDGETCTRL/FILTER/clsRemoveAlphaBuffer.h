// The alpha-removal filter's panel copy; each changed switch is one undoable command.
#pragma once
#include "FILTER/clsRemoveAlpha.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class RemoveAlphaBuffer_cls : public FilterBase_cls {
public:
    explicit RemoveAlphaBuffer_cls(RemoveAlpha_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);

    RemoveAlpha_cls* mpCSource;  // not owned
    ConfItemBOOL_cls mCExtremeAlpha;
    ConfItemBOOL_cls mCConvert;
    ConfItemBOOL_cls mCBackgroundTile;
};
