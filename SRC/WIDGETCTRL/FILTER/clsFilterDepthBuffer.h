// The depth filter's panel copy: "DepthMax=" the keyed value at the current time; it writes
// back as undoable commands.
#pragma once
#include "FILTER/clsFilterDepth.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class FilterDepthBuffer_cls : public FilterBase_cls {
public:
    explicit FilterDepthBuffer_cls(FilterDepth_cls* source);

    // The source's values; "DepthMax=" the keyed value at the current time, without expression.
    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);

    FilterDepth_cls* mpCSource;    // not owned
    ConfItemFLOAT_cls mCDepthMax;  // "DepthMax="
};
