// The graph editor's key clipboard: the selected keys of the linked group as text, and their
// paste at the navigator into the same group.
#include "GRAPH/clsGraphEditor.h"
#include "GRAPH/clsGraphPath.h"
#include "PARAMETER/clsParamGroup.h"

namespace {
const char* const kHeader = "CopySelectedKeys";
}

wxString GraphEditor_cls::GetStrCopySelectedKeys()
{
    return EditorBase_cls::GetStrCopySelectedKeys(kHeader);
}

void GraphEditor_cls::PasteKeys(const wxString& text)
{
    EditorBase_cls::PasteKeys(text, kHeader);
}

void GraphEditor_cls::OnMenuCopyKey(wxCommandEvent& event)
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) return;
    if (!group->IsSelectedKeyExist()) {
        event.Skip();  // the enclosing windows may use the command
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
