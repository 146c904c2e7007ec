// The depth filter: replaces the frame by an image of the scene's depth through the "Depth"
// program, bounded by the keyed group "DepthMax". The class also makes the copy of the depth
// texture that the chain hands every filter that reads depth. FilterDepthBuffer_cls is the copy
// that a settings panel edits; it writes back as undoable commands.
#pragma once
#include "FILTER/clsFilterBase.h"

class FBO_cls;
class GLTexture_cls;
class MultiInputPanel_cls;
class wxWindow;
class FilterDepthBuffer_cls;

class FilterDepth_cls : public FilterBase_cls {
public:
    explicit FilterDepth_cls(wxString name);

    void SyncFromBuffer(FilterDepthBuffer_cls* copy);
};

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
