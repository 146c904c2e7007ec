/*
 * Helpers for "::"-separated linked paths and clipboard text. IsObjectInPath and
 * RenameObjectInPath both treat the third item as the object name.
 */
#include "GRAPH/clsGraphPath.h"

#include <wx/clipbrd.h>

#include "CORE/clsParser.h"

bool GraphPath_cls::IsObjectInPath(const wxString& path, const wxString& object)
{
    Parser_cls parser;
    wxString rest = path;
    if (parser.PopStrItemFromStrLine(rest, "::") != "SceneObjCtrl") return false;
    parser.PopStrItemFromStrLine(rest, "::");
    // Example: "SceneObjCtrl::Obj::o::Position" with "o" gives true; the second item is never
    // checked.
    return parser.PopStrItemFromStrLine(rest, "::") == object;
}

wxString GraphPath_cls::RenameObjectInPath(const wxString& path, const wxString& newName)
{
    Parser_cls parser;
    wxString rest = path;
    const wxString head = parser.PopStrItemFromStrLine(rest, "::");
    const wxString second = parser.PopStrItemFromStrLine(rest, "::");
    parser.PopStrItemFromStrLine(rest, "::");
    // Example: "SceneObjCtrl::Obj::o::Position" with "p" gives "SceneObjCtrl::Obj::p::Position".
    // The first item is not checked.
    wxString out = head + "::" + second + "::" + newName;
    if (!rest.empty()) out << "::" << rest;
    return out;
}

bool GraphPath_cls::ReadClipboardText(wxString& text)
{
    if (!wxTheClipboard->Open()) return false;
    bool ok = false;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        ok = wxTheClipboard->GetData(data);
        if (ok) text = data.GetText();
    }
    wxTheClipboard->Close();
    return ok;
}

bool GraphPath_cls::NextLine(std::wistream& in, wxString& line)
{
    std::wstring raw;
    if (!std::getline(in, raw)) return false;
    line = wxString(raw);
    // Trim(true) strips trailing whitespace, including a CR left over from CR LF.
    line.Trim(true);
    return true;
}
