// The common part of the windows that list scene objects by name in rows (the outliner and
// the timeline): the names and rectangles of the rows shown, and the in-place rename of the
// active object, whose text becomes the scene's undoable rename command.
#pragma once
#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include <vector>

#include "WIDGETCTRL/EX/clsRenamer.h"

class wxPanelEX;
class wxWindow;

class SceneObjViewerBase_cls : public Renamer_cls {
public:
    SceneObjViewerBase_cls() = default;

    // The first row showing exactly that name; -1 when none does.
    int GetItemIndexByName(const wxString& name) const;
    // The box over a row: 2 pixels up and left, at least 120 wide, 16 wider than the row.
    static wxRect GetRenameRect(const wxRect& row);
    // Opens the box over the active object's row; nothing without an active object or when it
    // has no row. The integer is not used.
    void ConstructRenameTextCtrl(wxWindow* owner, int unused, wxPanelEX* panel);
    // Ends editing and renames the active object to the box's text.
    void ProcessRename();
    // The box's Enter and loss of focus; both let other handlers see the event too.
    void ProcRenamer(wxCommandEvent& event);
    void ProcRenamerFocus(wxFocusEvent& event);

    wxArrayString mAstrItemName;     // the rows shown, filled by the owner at each layout
    std::vector<wxRect> mVRectItem;  // their rectangles in the owner's pixels
    // The owner's handlers, which forward to ProcRenamer, ProcRenamerFocus and ProcRenamerKey.
    wxObjectEventFunction mFuncRenamer = nullptr;
    wxObjectEventFunction mFuncRenamerFocus = nullptr;
    wxObjectEventFunction mFuncRenamerKey = nullptr;
};
