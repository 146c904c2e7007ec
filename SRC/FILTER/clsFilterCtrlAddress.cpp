// The paths that lead to the filters' keyed values, and the stack's share of the key
// operations of the timeline, the graph editor and the main controller.
#include <algorithm>

#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "PARAMETER/clsKeyFrame.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsUndoManager.h"

namespace {
// The first segment of every row path the filters hand to the timeline; command paths start with
// "FilterCtrl" instead.
const char* const kRowRoot = "Scene Filter";
}

// A leading "Scene Filter", then a leading "FilterCtrl", are dropped when present; the next two
// segments name the filter and its group, so "Scene Filter::Blur::Width::X" gives Blur's group
// "Width". It is null when no filter has the name.
ParamGroup_cls* FilterCtrl_cls::GetPCParamGroup(wxString path)
{
    wxString item = PopStrItemFromStrLine(path, "::");
    if (item == kRowRoot) item = PopStrItemFromStrLine(path, "::");
    if (item == "FilterCtrl") item = PopStrItemFromStrLine(path, "::");
    FilterBase_cls* filter = GetPCFromName(item);
    return filter ? filter->GetPCParamGroup(PopStrItemFromStrLine(path, "::")) : nullptr;
}

Parameter_cls* FilterCtrl_cls::GetPCParameter(wxString path)
{
    wxString item = PopStrItemFromStrLine(path, "::");
    // Only one of the two prefixes is dropped here, whichever comes first.
    if (item == kRowRoot || item == "FilterCtrl") item = PopStrItemFromStrLine(path, "::");
    FilterBase_cls* filter = GetPCFromName(item);
    if (!filter) return nullptr;
    ParamGroup_cls* group = filter->GetPCParamGroup(PopStrItemFromStrLine(path, "::"));
    if (!group) return nullptr;
    // Every "<group>::" left in the rest is removed, so the group looks up the member by its own
    // name.
    const wxString groupItem = group->GetStrName() + "::";
    if (path.StartsWith(groupItem)) path.Replace(groupItem, "");
    return group->GetPCParameter(path);
}

FilterBase_cls* FilterCtrl_cls::GetPCFromAddress(wxString path)
{
    // The whole rest after "Scene Filter" must be a filter's name: "Scene Filter::Blur" finds
    // Blur, while "Scene Filter::Blur::Width" finds nothing.
    if (PopStrItemFromStrLine(path, "::") != kRowRoot) return nullptr;
    return GetPCFromName(path);
}

void FilterCtrl_cls::GetVstrParamTag(std::vector<wxString>& tags)
{
    for (FilterBase_cls* f : mLpCFilter) f->GetVstrParamTag(kRowRoot, tags);
}

void FilterCtrl_cls::DeselectKeyFrame(wxString path)
{
    // The filters spare the group the path names; they know it by "<filter>::<group>".
    wxString rest = path;
    // Each prefix is stripped only when it is really there, "Scene Filter" before "FilterCtrl".
    if (PopStrItemFromStrLine(rest, "::") == kRowRoot) path = rest;
    rest = path;
    if (PopStrItemFromStrLine(rest, "::") == "FilterCtrl") path = rest;
    for (FilterBase_cls* f : mLpCFilter) f->DeselectKeyFrame(path);
}

bool FilterCtrl_cls::SelectKeyFrame(wxString path, int index, bool select, bool add, double time)
{
    Parameter_cls* p = GetPCParameter(path);
    return p ? p->SelectKeyByIndex(index, select, add, time) : false;
}

bool FilterCtrl_cls::ChangeKeyTypeByModKey(wxString path, int index, bool first, bool second, bool third)
{
    // With no modifier key held there is no key type to change.
    if (!first && !second && !third) return false;
    Parameter_cls* p = GetPCParameter(path);
    if (!p) return false;
    // The parameter is given the "FilterCtrl::" address for the commands it records.
    return p->ChangeKeyTypeByModKey(GetStrSelf() + path, index, first, second, third);
}

void FilterCtrl_cls::SetSelectedTLKeyTypeCommand(int type, double ease)
{
    // Without an undo manager nothing changes; the block makes all filters' edits one undo step.
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    undo->OpenBlock("SetSelectedTLKeyType_Filter");
    for (FilterBase_cls* f : mLpCFilter) f->SetSelectedTLKeyTypeCommand("FilterCtrl", type, ease);
    undo->CloseBlock("SetSelectedTLKeyType_Filter");
}

void FilterCtrl_cls::MoveSelectedTLKeyCommand(double dt, double dv)
{
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    undo->OpenBlock("MoveSelectedTLKey_Filter");
    for (FilterBase_cls* f : mLpCFilter) f->MoveSelectedTLKeyCommand("FilterCtrl", dt, dv);
    undo->CloseBlock("MoveSelectedTLKey_Filter");
}

bool FilterCtrl_cls::IsSelectedTLKeyExist()
{
    bool any = false;
    // The filter is asked before the "||", so no filter is skipped once one has answered true.
    for (FilterBase_cls* f : mLpCFilter) any = f->IsSelectedTLKeyExist() || any;
    return any;
}

void FilterCtrl_cls::DeleteSelectedTLKeyCommand()
{
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    undo->OpenBlock("DeleteSelectedTLKey");
    for (FilterBase_cls* f : mLpCFilter) f->DeleteSelectedTLKeyCommand("FilterCtrl");
    undo->CloseBlock("DeleteSelectedTLKey");
}

wxString FilterCtrl_cls::GetStrCopySelectedTLKey()
{
    wxString body;
    // The offset is the smallest time any filter reports, never above 1.0: reports 0.4 and 0.7
    // give an offset of 0.4.
    double earliest = 1.0;
    for (FilterBase_cls* f : mLpCFilter) earliest = std::min(earliest, f->CopySelectedTLKey(body, "FilterCtrl"));
    return "CopySelectedKeys::Offset::" + KeyFrame_cls::StrG(earliest) + "\n" + body;
}

bool FilterCtrl_cls::CopySelectedTLKey()
{
    // True exactly when the clipboard took the text.
    return SetClipboardText(GetStrCopySelectedTLKey());
}
