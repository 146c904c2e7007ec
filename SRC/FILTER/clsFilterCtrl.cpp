// The stack itself: its list, lookups, selection, and the filter section it writes and reads.
#include "FILTER/clsFilterCtrl.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <string>

#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterTable.h"
#include "PARAMETER/clsParamGroup.h"

namespace {
// Tags refreshed after a read command has changed the stack or a filter.
const char* const kRefreshTags = "VIEW3D::TIMELINE::PROPERTY_SCENE";
}  // namespace

FilterCtrl_cls::FilterCtrl_cls()
{
    SetToDefault();
}

FilterCtrl_cls::~FilterCtrl_cls()
{
    Clear();
}

void FilterCtrl_cls::SetToDefault()
{
    mpCActive = nullptr;
    mCConfList.Clear();
    mCConfList.SetTag("FilterCtrl");
    // DUMMY holds a filter name: when the list reads it, ReadStrLine selects that filter.
    mCConfList.Add(&mCDummy, "DUMMY", "", "");
}

void FilterCtrl_cls::Clear()
{
    // The selection is emptied first, then the filters are deleted from the back, and each
    // deletion also reports "DeleteFilter".
    ClearSelection();
    Select("", false, false);
    while (!mLpCFilter.empty()) DeleteFilter(mLpCFilter.back());
    // The drawing part is released only after every filter is gone.
    mpCDraw.reset();
}

// ---------------------------------------------------------------------------------------------
// Lookups

FilterBase_cls* FilterCtrl_cls::GetPCFromName(const wxString& name)
{
    // Returns the first match in stack order, or null.
    for (FilterBase_cls* f : mLpCFilter)
        if (f->GetStrName() == name) return f;
    return nullptr;
}

FilterBase_cls* FilterCtrl_cls::GetPCFromIndex(int i)
{
    auto it = GetIterFromIndex(i);
    return it == mLpCFilter.end() ? nullptr : *it;
}

int FilterCtrl_cls::GetIndexFromPC(Attribute_cls* filter)
{
    int i = 0;
    for (FilterBase_cls* f : mLpCFilter) {
        if (f == filter) return i;
        ++i;
    }
    return -1;
}

std::list<FilterBase_cls*>::iterator FilterCtrl_cls::GetIterFromIndex(int i)
{
    // Any out-of-range index, negative ones included, gives end().
    if (i < 0 || i >= (int)mLpCFilter.size()) return mLpCFilter.end();
    auto it = mLpCFilter.begin();
    std::advance(it, i);
    return it;
}

std::list<FilterBase_cls*>::iterator FilterCtrl_cls::GetIterFromPC(Attribute_cls* filter)
{
    return std::find(mLpCFilter.begin(), mLpCFilter.end(), filter);
}

bool FilterCtrl_cls::IsVaildFilterExist(wxString className)
{
    for (FilterBase_cls* f : mLpCFilter)
        if (f->IsAttributeSameAs(className) && f->IsValid()) return true;
    return false;
}

bool FilterCtrl_cls::IsSelected(Attribute_cls* filter)
{
    return std::find(mVpCSelected.begin(), mVpCSelected.end(), filter) != mVpCSelected.end();
}

wxString FilterCtrl_cls::GetStrUniqueName(wxString proposed)
{
    while (IsFilterExist(proposed)) proposed = GetStrNewCandidate(proposed);
    return proposed;
}

// ---------------------------------------------------------------------------------------------
// Changes

void FilterCtrl_cls::Select(wxString name, bool add, bool refresh)
{
    // An empty name clears the active filter; with add set, the selection is kept.
    if (name.empty()) {
        mpCActive = nullptr;
        if (!add) ClearSelection();
    } else {
        Attribute_cls* previous = mpCActive;
        mpCActive = GetPCFromName(name);
        // Without add, changing the active filter drops the old selection, while picking the same
        // filter again keeps it.
        if (mpCActive != previous && !add) ClearSelection();
        // An unknown name leaves no active filter, and a filter already selected is neither added
        // twice nor reported again.
        if (mpCActive && !IsSelected(mpCActive)) {
            mVpCSelected.push_back(mpCActive);
            ProcAfterMath("SelectFilter", name);
        }
    }
    if (refresh) UpdatePanels("VIEW3D");
}

void FilterCtrl_cls::MoveFilterNative(Attribute_cls* filter, int position)
{
    auto from = GetIterFromPC(filter);
    auto target = GetIterFromIndex(position);
    // A position of -1 or beyond the list makes target end(), so splice moves the filter to the
    // back; for example, index 5 in a three-filter list puts it last.
    if (from == mLpCFilter.end() || from == target) return;
    mLpCFilter.splice(target, mLpCFilter, from);
}

void FilterCtrl_cls::DeleteFilter(Attribute_cls* filter)
{
    auto it = GetIterFromPC(filter);
    if (it == mLpCFilter.end()) return;
    FilterBase_cls* doomed = *it;
    mLpCFilter.erase(it);
    // The selection and the active slot must not keep a pointer to what is destroyed here.
    mVpCSelected.erase(std::remove(mVpCSelected.begin(), mVpCSelected.end(), doomed), mVpCSelected.end());
    if (mpCActive == doomed) mpCActive = nullptr;
    // The name is copied before Delete because it is reported afterwards.
    const wxString name = doomed->GetStrName();
    Attribute_cls::Delete(doomed);
    ProcAfterMath("DeleteFilter", name);
}

// ---------------------------------------------------------------------------------------------
// Text

void FilterCtrl_cls::Serialize(wxString& out)
{
    out << "FilterCtrl::Begin\n";
    // The stack's own items come first, then each filter is announced by a New line with its class
    // and name before its text, so a read makes the filter before lines are read into it.
    ConfListContainer_cls::Serialize(out);
    for (FilterBase_cls* f : mLpCFilter) {
        out << "FilterCtrl::New::" << f->GetStrAttributeName() << "::" << f->GetStrName() << "\n";
        f->Serialize(out);
    }
    out << "FilterCtrl::End\n";
}

bool FilterCtrl_cls::ReadStrLine(std::wistream& in, wxString tag, wxString line)
{
    // A line taken by the stack's own list sets DUMMY, whose text then selects a filter.
    if (ConfListContainer_cls::ReadStrLine(in, tag, line)) {
        Select(mCDummy.GetBodySTR(), false, true);
        return true;
    }
    // Each filter in turn is offered the line, and the first one that takes it ends the search.
    for (FilterBase_cls* f : mLpCFilter) {
        if (f->ReadStrLine(in, tag, line)) {
            UpdatePanels(kRefreshTags);
            return true;
        }
    }
    // Only lines tagged "FilterCtrl" are left to handle here.
    if (tag != "FilterCtrl") return false;

    bool handled = false;
    if (ParamGroup_cls* group = GetPCParamGroup(line)) {
        // Key and value commands: "<filter>::<group>::<member>::..." or group items.
        wxString rest = line;
        // The filter name is dropped, and the group's own name is skipped when it comes next, so
        // item holds the member or group item.
        PopStrItemFromStrLine(rest, "::");
        wxString item = PopStrItemFromStrLine(rest, "::");
        if (item == group->GetStrName()) item = PopStrItemFromStrLine(rest, "::");
        handled = group->ReadStrOneLiner(item, rest);
    } else {
        wxString rest = line;
        const wxString command = PopStrItemFromStrLine(rest, "::");
        const wxString name = PopStrItemFromStrLine(rest, "::");
        // Other lines read "<command>::<name>::<rest>", and an unknown command is left unhandled.
        if (command == "New")
            handled = ProcNew(in, name, rest);
        else if (command == "Delete")
            handled = ProcDelete(in, name, rest);
        else if (command == "Move")
            handled = ProcMove(in, name, rest);
        else if (command == "ReadAttribute")
            handled = ProcReadAttribute(in, name, rest);
    }
    if (handled) UpdatePanels(kRefreshTags);
    return handled;
}

bool FilterCtrl_cls::ProcNew(std::wistream& in, wxString className, wxString line)
{
    const wxString name = line;
    // A filter without a name could not be addressed, and would be written back under its
    // name item's placeholder.
    if (name.empty()) {
        wxLogWarning(_("No %s was created: a filter needs a name.\n"), className);
        return false;
    }
    FilterBase_cls* filter = FilterTable_cls::GetPCNew(className, name);
    // An unknown class name makes no filter.
    if (!filter) return false;
    if (IsFilterExist(name)) {
        // A project that names two filters alike: the second is renamed, and the block that
        // follows its "New" line is read into it under the old name first, so that it does not
        // end up in the first filter of that name.
        const std::wistream::pos_type at = in.tellg();
        std::wstring next;
        bool own = false;
        // Peeks at one line to see whether it opens this filter's block.
        if (at != std::wistream::pos_type(-1) && std::getline(in, next)) {
            wxString rest(next);
            const wxString head = PopStrItemFromStrLine(rest, "::");
            // For example, for class Blur_cls named A the header must be
            // "ReadAttribute::Blur_cls::A::Begin".
            if (head == "ReadAttribute" && rest == className + "::" + name + "::Begin") {
                filter->ReadStrAttributeBody(in);
                own = true;
            } else if (head == "ConfItemList" && rest == "Begin::" + filter->mCConfList.mstrTag) {
                // The item list is read under the still-old tag, which is the one its header
                // names.
                own = filter->ReadStrLine(in, head, rest);
            }
        }
        // A line that was not this filter's is put back for the normal read.
        if (!own && at != std::wistream::pos_type(-1)) {
            in.clear();
            in.seekg(at);
        }
        // Renamed only after its block is read, because the block addresses the old name.
        const wxString unique = GetStrUniqueName(name);
        wxLogMessage("Filter \"%s\" exists already; the new one is named \"%s\".\n", name, unique);
        filter->SetFilterName(unique);
    }
    mLpCFilter.push_back(filter);
    // The new filter becomes the active and only selected one.
    Select(filter->GetStrName(), false, false);
    ProcAfterMath("FilterChange", "New");
    return true;
}

bool FilterCtrl_cls::ProcDelete(std::wistream&, wxString name, wxString)
{
    FilterBase_cls* filter = GetPCFromName(name);
    if (!filter) return false;
    DeleteFilter(filter);
    return true;
}

bool FilterCtrl_cls::ProcMove(std::wistream&, wxString name, wxString line)
{
    FilterBase_cls* filter = GetPCFromName(name);
    if (!filter) return false;
    // The "To" word is skipped without a check; a missing or non-numeric position gives -1, which
    // moves the filter to the back.
    PopStrItemFromStrLine(line, "::");  // "To"
    long position = -1;
    if (!PopStrItemFromStrLine(line, "::").ToLong(&position)) position = -1;
    MoveFilterNative(filter, (int)position);
    return true;
}

bool FilterCtrl_cls::ProcReadAttribute(std::wistream& in, wxString name, wxString line)
{
    // "ReadAttribute::<filter>::..." hands the block's lines up to its end line to the filter.
    if (FilterBase_cls* filter = GetPCFromName(name)) {
        // Short form: the name is a filter, and the block follows.
        filter->ReadStrAttributeBody(in);
        return true;
    }
    // The undo of a deletion carries the whole block, "ReadAttribute::<class>::<filter>::Begin":
    // the filter of that class and name reads it, parameter groups and their keys included.
    wxString rest = line;
    FilterBase_cls* filter = GetPCFromName(PopStrItemFromStrLine(rest, "::"));
    // Here name holds the class and the next item the filter, and the rest must be exactly
    // "Begin"; otherwise the line stays unhandled.
    if (!filter || !filter->IsAttributeSameAs(name) || rest != "Begin") return false;
    filter->ReadStrAttributeBody(in);
    return true;
}
