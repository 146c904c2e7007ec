// The blur filter: direction, kernel, quality and gamma correction as items, the blur width as
// the keyed group "Width". With gamma correction every blur pass is followed by an exposure
// pass of gamma 0.4545, so the chain runs one to four passes. BlurBuffer_cls is the copy that a
// settings panel edits; it writes back as undoable commands.
#pragma once
#include "FILTER/clsFilterBase.h"

class BlurBuffer_cls;
class wxWindow;

class Blur_cls : public FilterBase_cls {
public:
    explicit Blur_cls(wxString name);

    // Passes per frame: one per direction (two for "Both"), doubled with gamma correction.
    int GetIterNum();
    void SyncFromBuffer(BlurBuffer_cls* copy);

    ConfItemUINT_cls mCType;      // "Type=": 0 horizontal, 1 vertical, 2 both
    ConfItemUINT_cls mCKernel;    // "Kernel=": 0 box, 1 Gaussian
    ConfItemINT_cls mCQuality;    // "Quality="
    ConfItemBOOL_cls mCUseGamma;  // "UseGamma="
};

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
