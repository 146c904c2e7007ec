// The alpha-removal filter: three switches of the "RemoveAlpha" program. A change only repaints
// the 3D views: the items carry the update tag "VIEW3D" alone. RemoveAlphaBuffer_cls is the
// copy that a settings panel edits; each changed switch is one undoable command.
#pragma once
#include "FILTER/clsFilterBase.h"

class RemoveAlphaBuffer_cls;
class wxWindow;

class RemoveAlpha_cls : public FilterBase_cls {
public:
    explicit RemoveAlpha_cls(wxString name);

    void SyncFromBuffer(RemoveAlphaBuffer_cls* copy);

    ConfItemBOOL_cls mCExtremeAlpha;    // "ExtremeAlpha="
    ConfItemBOOL_cls mCConvert;         // "Convert=": to grey
    ConfItemBOOL_cls mCBackgroundTile;  // "BackgroundTile="
};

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
