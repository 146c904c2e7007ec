// The timeline's Key and Channel menus: copying, pasting and deleting the selected keys of the
// scene and the filter stack, keying one group from rows of values, and extrapolation.
#include <wx/clipbrd.h>
#include <wx/menu.h>

#include <sstream>
#include <vector>

#include "CORE/clsNumberText.h"
#include "FILTER/clsFilterCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsParamPath.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"

namespace {

// The system clipboard's text; false when it holds none.
bool ReadClipboardText(wxString& text)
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

// One line of a text without its line end (clipboard text may come with CR LF).
bool NextLine(std::wistream& in, wxString& line)
{
    std::wstring raw;
    if (!std::getline(in, raw)) return false;
    line = wxString(raw);
    line.Trim(true);
    return true;
}

// A field of a value row: the number it begins with, blanks first skipped; false when it
// begins with none (the entry then keeps its earlier value).
bool ReadField(const wxString& field, double& value)
{
    const wxScopedCharBuffer utf8 = field.utf8_str();
    char* end = nullptr;
    const double v = NumberText_cls::ToDouble(utf8.data(), &end);
    if (end == utf8.data()) return false;
    value = v;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Menus

void Timeline_cls::OnMenuKey(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_COPY_KEY, "");
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_PASTE_KEY, "");
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_DELETE, "");
    menu.AppendSeparator();
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_PASTE_CVS, "");
    mpCButtonKey->PopMenu(this, &menu);
}

void Timeline_cls::OnMenuChannel(wxCommandEvent& event)
{
    (void)event;
    wxMenu menu;
    wxMenu* extrapolate = new wxMenu;
    extrapolate->Append(ID_MENU_TL_EXTRAPOLATE_OFF, "Off");
    extrapolate->Append(ID_MENU_TL_EXTRAPOLATE_ON, "On");
    menu.AppendSubMenu(extrapolate, _("Extrapolate"));
    mpCButtonChannel->PopMenu(this, &menu);
}

// ---------------------------------------------------------------------------------------------
// Copy and delete

bool Timeline_cls::CopySelectedKeys(wxString& text)
{
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    if (filters && filters->IsSelectedTLKeyExist()) {
        text = filters->GetStrCopySelectedTLKey();
        return true;
    }
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (scene && scene->IsSelectedTLKeyExist()) {
        text = scene->GetStrCopySelectedTLKey();
        return true;
    }
    return false;
}

bool Timeline_cls::DeleteSelectedKeys()
{
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    if (filters && filters->IsSelectedTLKeyExist()) {
        filters->DeleteSelectedTLKeyCommand();
        return true;
    }
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (scene && scene->IsSelectedTLKeyExist()) {
        scene->DeleteSelectedTLKeyCommand();
        return true;
    }
    return false;
}

void Timeline_cls::OnMenuCopyKey(wxCommandEvent& event)
{
    wxString text;
    if (!CopySelectedKeys(text)) {
        event.Skip();  // no selected key: the enclosing windows may use the command
        return;
    }
    ClassProvider_cls::SetClipboardText(text);
}

void Timeline_cls::OnMenuDelete(wxCommandEvent& event)
{
    // Without selected keys the main frame takes the command as its delete of objects.
    if (!DeleteSelectedKeys()) event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Paste

void Timeline_cls::OnMenuPasteKey(wxCommandEvent& event)
{
    (void)event;
    wxString text;
    if (ReadClipboardText(text)) PasteKeys(text);
}

void Timeline_cls::PasteKeys(const wxString& text)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    UndoManager_cls* undo = GetPCUndo();
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    if (!time || !undo) return;
    Parser_cls parser;
    std::wistringstream in(text.ToStdWstring());
    wxString line;
    // Everything before the header is passed over.
    double offset = 0.0;
    bool found = false;
    while (!found && NextLine(in, line)) {
        if (parser.PopStrItemFromStrLine(line, "::") != "CopySelectedKeys") continue;
        found = true;
        if (parser.PopStrItemFromStrLine(line, "::") == "Offset")
            offset = NumberText_cls::ToDouble(parser.PopStrItemFromStrLine(line, "::"));
    }
    if (!found) return;

    undo->OpenBlock("PasteKey");
    while (NextLine(in, line)) {
        if (parser.PopStrItemFromStrLine(line, "::") != "CopyParamGroup") continue;
        const double now = time->GetCurrentNT(false);
        const wxString address = line;
        ParamGroup_cls* group = scene ? scene->GetPCParamGroup(address) : nullptr;
        if (!group && filters) group = filters->GetPCParamGroup(address);
        wxString member;
        while (NextLine(in, member)) {
            const wxString item = parser.PopStrItemFromStrLine(member, "::");
            if (item == "EndCopyParamGroup") break;
            // The group reads its member's key lines itself, up to their "end".
            if (group) group->ReadStrLinePasteKey(in, item, member, now, offset, address);
        }
    }
    undo->CloseBlock("PasteKey");
    ClassProvider_cls::UpdatePanels("TIMELINE::GRAPH::PROPERTY_OBJECT::PROPERTY_MATERIAL::VIEW3D");
}

void Timeline_cls::OnMenuPasteCVS(wxCommandEvent& event)
{
    (void)event;
    wxString text;
    if (ReadClipboardText(text)) PasteValueRows(text);
}

void Timeline_cls::PasteValueRows(const wxString& text)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    UndoManager_cls* undo = GetPCUndo();
    if (!scene || !time || !undo) return;
    ParamGroup_cls* group = scene->GetPCParamGroupSelected();
    SceneObj_cls* object = group ? scene->GetPCSceneObjFromParamGroup(group) : nullptr;
    if (!object) return;

    const size_t members = group->mVCParameter.size();
    std::vector<double> values(members, 0.0);
    int row = 0;
    std::wistringstream in(text.ToStdWstring());
    wxString line;
    while (NextLine(in, line)) {
        if (line.empty()) continue;
        if (row == 0)
            undo->OpenBlock("PasteCVS");
        else
            time->SetCurrentFrameToNextCommand(1, false);
        // Fields between commas, a trailing comma adding none; fields past the members are
        // ignored, and members past the fields keep the previous row's values.
        const wxArrayString fields = wxSplit(line, ',', '\0');
        for (size_t k = 0; k < fields.size() && k < members; ++k) {
            if (k + 1 == fields.size() && fields[k].empty()) break;
            ReadField(fields[k], values[k]);
        }
        object->SetParam3Command(group->GetStrName(), values.data(), true, (int)members);
        ++row;
    }
    if (row > 0) undo->CloseBlock("PasteCVS");
    ClassProvider_cls::UpdatePanels("TIMELINE::GRAPH::PROPERTY_OBJECT::VIEW3D");
}

// ---------------------------------------------------------------------------------------------
// Extrapolation

void Timeline_cls::OnMenuExtrapolate(wxCommandEvent& event)
{
    SetExtrapolate(event.GetId() == ID_MENU_TL_EXTRAPOLATE_ON);
}

void Timeline_cls::SetExtrapolate(bool on)
{
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    std::vector<wxString> tags;
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) {
        std::vector<SceneObj_cls*> objects;
        scene->GetVPCList(objects);
        for (SceneObj_cls* o : objects) o->GetVstrParamTag(tags);
    }
    if (FilterCtrl_cls* filters = GetPCFilterCtrl()) filters->GetVstrParamTag(tags);
    undo->OpenBlock("SetExtrapolate");
    for (const wxString& tag : tags) ParamPath_cls::SetParameterConfCommand(tag, "Extrapolate=", on, true);
    undo->CloseBlock("SetExtrapolate");
}
