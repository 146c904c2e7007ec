// The glare filter's panel copy; its hook shows the rays' line for streaks and hides it for fog
// glow.
#pragma once
#include "CORE/clsHookItem.h"
#include "FILTER/clsGlare.h"
#include "WIDGETCTRL/FILTER/clsFilterGroupText.h"

class MultiInputPanel_cls;
class wxWindow;

class GlareBuffer_cls : public HookItem_cls, public FilterBase_cls {
public:
    explicit GlareBuffer_cls(Glare_cls* source);
    virtual ~GlareBuffer_cls() = default;

    // Loads the values and, once the panel is built, shows or hides its rays' line to match.
    void SyncFromSrc();
    void ForceSrcToSyncBuffer();
    // The panel on the parent (the caller owns it); its rows record no undo of their own. A fog
    // glow's panel starts without the rays' line.
    MultiInputPanel_cls* GetPCNewPanel(wxWindow* parent);
    // Shows the "Number/Offset" line for streaks, hides it for fog glow; lays the
    // surroundings out again when that changed anything. Needs the panel.
    void HideAndShow();
    void HookFunc01(wxCommandEvent& event) override;

    Glare_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCType;
    ConfItemINT_cls mCQuality;
    ConfItemFLOAT_cls mCWidth;
    ConfItemINT_cls mCNumber;
    ConfItemFLOAT_cls mCOffset;
    ConfItemFLOAT_cls mCCrit;
    ConfItemFLOAT_cls mCEnhance;
    ConfItemFLOAT_cls mCFade;
    int mNumberRow = -1;
    MultiInputPanel_cls* mpCPanel = nullptr;  // owned by its parent window
    std::vector<FilterGroupText_cls> mVCGroupText;
};
