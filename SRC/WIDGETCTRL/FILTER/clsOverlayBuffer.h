// The overlay filter's panel copy; its ".." button sends the filter's name.
#pragma once
#include "CORE/clsIdRanges.h"
#include "FILTER/clsOverlay.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class OverlayBuffer_cls : public FilterBase_cls {
public:
    explicit OverlayBuffer_cls(Overlay_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);
    // Every row always shows.
    void HideAndShow() {}

    static constexpr int kBrowseButtonId = ID_OVERLAY_PATH_BTN_FIRST;

    Overlay_cls* mpCSource;  // not owned
    ConfItemSTR_cls mCPath;
    ConfItemINT_cls mCSequenceOffset;
    ConfItemBOOL_cls mCSequence;
    ConfItemBOOL_cls mCFit;
    ConfItemFLOAT_cls mCAlpha;  // "Alpha=": the group's value at the current time
    int mPathRow = -1;
    FilterGroupText_cls mCAlphaText{mCAlpha, "Alpha"};
};
