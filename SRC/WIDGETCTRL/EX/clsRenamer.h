// In-place renaming for a panel: a one-line box over the item with the text-editing keys, torn
// down on the first idle event after renaming was asked to end. The owner commits the name.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class wxKeyEvent;
class wxPanelEX;
class wxTextCtrl;
class wxWindow;

enum {
    // Text-editing commands the box understands.
    ID_TEXT_BEGINNING_OF_LINE = ID_TEXT_KEYS_FIRST,
    ID_TEXT_END_OF_LINE,
    ID_TEXT_SELECT_ALL,
    ID_TEXT_KILL_LINE,
};

class Renamer_cls {
public:
    Renamer_cls() = default;
    ~Renamer_cls();

    void ConstructRenamer(wxWindow* parent, wxString name, wxPoint pos, wxSize size);
    void ProcRenamerKey(wxKeyEvent& event);
    void ProcRenamerIdle(wxWindow* window, wxPanelEX* panel);
    // Runs a text-editing command on the box; false for a command the box does not know.
    bool ProcRenamerCommand(int command);

    bool mbRenameOpen = false;
    bool mbFinishRequest = false;
    wxTextCtrl* mpCTextCtrl = nullptr;
};
