// The undoable edits of the stack: each is a pair of texts for the undo manager, executed at
// once through the project reader and so through the stack's own reader.
#include <wx/log.h>

#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "TIME/clsUndoManager.h"

FilterBase_cls* FilterCtrl_cls::FindForCommand(const wxString& name, int* index)
{
    FilterBase_cls* filter = GetPCFromName(name);
    if (!filter) {
        // Callers pass names shown on existing filters; a stale one changes nothing.
        wxLogDebug("No filter named \"%s\" in the stack", name);
        return nullptr;
    }
    if (index) *index = GetIndexFromPC(filter);
    return filter;
}

void FilterCtrl_cls::AddFilterCommand(wxString className, wxString name)
{
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    const wxString unique = GetStrUniqueName(name);
    undo->PushCommandPair("FilterCtrl::Delete::" + unique, "FilterCtrl::New::" + className + "::" + unique);
    undo->Redo();
}

void FilterCtrl_cls::DeleteFilterCommand(wxString name)
{
    int index = -1;
    FilterBase_cls* filter = FindForCommand(name, &index);
    UndoManager_cls* undo = GetPCUndo();
    if (!filter || index < 0 || !undo) return;
    const wxString className = filter->GetStrAttributeName();
    const wxString skip = "FilterCtrl::Skip";
    undo->OpenBlock("FilterDelete");
    // Undone last pushed first: the filter comes back at the end, takes its block, then its place.
    if (index != (int)mLpCFilter.size() - 1) {
        undo->PushCommandPair("FilterCtrl::Move::" + name + "::To::" + wxString::Format("%d", index), skip);
        undo->Redo();
    }
    wxString block;
    filter->Serialize(block);
    block.Trim(true);
    undo->PushCommandPair("FilterCtrl::" + block, skip);
    undo->Redo();
    undo->PushCommandPair("FilterCtrl::New::" + className + "::" + name, "FilterCtrl::Delete::" + name);
    undo->Redo();
    undo->CloseBlock("FilterDelete");
}

void FilterCtrl_cls::MoveFilterCommand(wxString name, int position)
{
    int index = -1;
    FilterBase_cls* filter = FindForCommand(name, &index);
    UndoManager_cls* undo = GetPCUndo();
    if (!filter || !undo) return;
    // In front of itself or of its successor: it would stay where it is.
    if (position == index || position == index + 1) return;
    const int back = position < index ? index + 1 : index;
    const wxString head = "FilterCtrl::Move::" + name + "::To::";
    undo->PushCommandPair(head + wxString::Format("%d", back), head + wxString::Format("%d", position));
    undo->Redo();
}

void FilterCtrl_cls::SetFilterValidityCommand(wxString name, bool on)
{
    FilterBase_cls* filter = FindForCommand(name, nullptr);
    if (!filter || filter->IsValid() == on) return;
    filter->mCValidity.PushCommandPair(on ? "1" : "0");
}
