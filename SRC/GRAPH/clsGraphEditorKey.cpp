// The graph editor's key clipboard: the selected keys of the linked group as text, and their
// paste at the navigator into the same group.
#include <wx/clipbrd.h>

#include <sstream>

#include "CORE/clsNumberText.h"
#include "GRAPH/clsGraphEditor.h"
#include "GRAPH/clsGraphPath.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"

namespace {

bool NextLine(std::wistream& in, wxString& line)
{
    std::wstring raw;
    if (!std::getline(in, raw)) return false;
    line = wxString(raw);
    line.Trim(true);  // clipboard text may come with CR LF
    return true;
}

}  // namespace

wxString GraphEditor_cls::GetStrCopySelectedKeys()
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group || !group->IsSelectedKeyExist()) return wxString();
    wxString text;
    const double offset = group->CopySelectedTLKey(text, mCLinkedParamGroup.GetBodySTR());
    return wxString::Format("CopySelectedKeys::Offset::%g\n", offset) + text;
}

void GraphEditor_cls::OnMenuCopyKey(wxCommandEvent& event)
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) return;
    if (!group->IsSelectedKeyExist()) {
        event.Skip();
        return;
    }
    ClassProvider_cls::SetClipboardText(GetStrCopySelectedKeys());
}

void GraphEditor_cls::OnMenuPasteKey(wxCommandEvent& event)
{
    (void)event;
    wxString text;
    if (GraphPath_cls::ReadClipboardText(text)) PasteKeys(text);
}

void GraphEditor_cls::PasteKeys(const wxString& text)
{
    UndoManager_cls* undo = GetPCUndo();
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!undo) return;
    std::wistringstream in(text.ToStdWstring());
    wxString line;
    double offset = 0.0;
    bool found = false;
    while (!found && NextLine(in, line)) {
        if (PopStrItemFromStrLine(line, "::") != "CopySelectedKeys") continue;
        found = true;
        if (PopStrItemFromStrLine(line, "::") == "Offset") offset = NumberText_cls::ToDouble(PopStrItemFromStrLine(line, "::"));
    }
    if (!found) return;
    undo->OpenBlock("PasteKey");
    ParamGroup_cls* linked = GetPCParamGroup();
    while (NextLine(in, line)) {
        if (PopStrItemFromStrLine(line, "::") != "CopyParamGroup") continue;
        const double current = GetNaviCurrent();
        const wxString path = line;
        ParamGroup_cls* resolved = scene ? scene->GetPCParamGroup(path) : nullptr;
        ParamGroup_cls* target = resolved && resolved == linked ? resolved : nullptr;
        wxString member;
        while (NextLine(in, member)) {
            const wxString item = PopStrItemFromStrLine(member, "::");
            if (item == "EndCopyParamGroup") break;
            if (target) target->ReadStrLinePasteKey(in, item, member, current, offset, path);
        }
    }
    undo->CloseBlock("PasteKey");
    ClassProvider_cls::UpdatePanels("TIMELINE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_MATERIAL");
}
