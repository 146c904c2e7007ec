// The focal-blur filter: quality, the program (1 "FocalBlurB", the high-quality one, else
// "FocalBlur") and gamma correction. The focus comes from the focal-blur settings of the camera
// the view renders with, so the filter has no groups. FocalBlurBuffer_cls is the copy that a
// settings panel edits; it writes back as undoable commands.
#pragma once
#include "CORE/clsPosition.h"
#include "FILTER/clsFilterBase.h"

class Camera_cls;
class FBO_cls;
class FocalBlurBuffer_cls;
class wxWindow;

class FocalBlur_cls : public FilterBase_cls {
public:
    explicit FocalBlur_cls(wxString name);

    void SyncFromBuffer(FocalBlurBuffer_cls* copy);
    // The width ratio handed to the programs; 0 at a focal distance of 0 (nothing is blurred
    // there, rather than an infinite width).
    static float GetWidthRatio(float widthBase, float focalDistance);

    ConfItemINT_cls mCQuality;    // "Quality="
    ConfItemUINT_cls mCType;      // "Type=": 1 high quality, else simple
    ConfItemBOOL_cls mCUseGamma;  // "UseGamma="
};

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
