// Where a settings item or list hands an edit: the undo text that restores the old values and
// the do text that sets the new ones, both as project lines. The sink records the pair as one
// step and runs the do text, which reaches the item again through its list's tag. The undo
// history above this folder answers it.
#pragma once
#include <wx/string.h>

class UndoSink_cls {
public:
    virtual void PushCommandPairAndDo(wxString undo, wxString doText) = 0;

protected:
    ~UndoSink_cls() = default;
};
