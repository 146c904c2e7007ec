// The editors' linked paths "SceneObjCtrl::Obj::<object>::...": whether one names an object,
// and the path with that object renamed. Only the object's own item is touched, so renaming
// an object "o" leaves a group "Position" as it is.
#pragma once
#include <wx/string.h>

#include <istream>

class GraphPath_cls {
public:
    static bool IsObjectInPath(const wxString& path, const wxString& object);
    static wxString RenameObjectInPath(const wxString& path, const wxString& newName);
    // The clipboard text of the system clipboard; false when it holds none.
    static bool ReadClipboardText(wxString& text);
    // One line of a text without its line end (clipboard text may come with CR LF).
    static bool NextLine(std::wistream& in, wxString& line);
};
