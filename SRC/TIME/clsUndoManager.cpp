/*
 * Keeps the edit history as two parallel lists of command text, with the undo text and the do text
 * of each step at the same index, and mCurrent counting the entries applied. A change is recorded
 * by PushCommandPair, then either run by Execute (PushCommandPairAndDo) or only counted by Skip
 * when it is already applied. OpenBlock and CloseBlock record marker pairs whose tags ExecuteEntry
 * reports as depth changes, so Execute runs a whole block as one step. Every move of mCurrent or
 * mSaved ends in TellModified.
 */
#include "TIME/clsUndoManager.h"

#include <sstream>
#include <string>

#include "CORE/clsModelHooks.h"
#include "CORE/clsNoticeBatch.h"
#include "CORE/clsProjectCommand.h"

UndoManager_cls::UndoManager_cls() : mCurrent(0), mBlockDepth(0) {}

void UndoManager_cls::PushCommandPair(wxString undo, wxString doText)
{
    // After more skips than pushes the position lies beyond the end: pad with empty steps.
    size_t pos = (size_t)mCurrent;
    // Dropping undone steps the saved scene had makes it unreachable.
    if (mSaved > mCurrent) mSaved = -1;
    mVstrDo.resize(pos);
    mVstrUndo.resize(pos);
    // Each entry ends in a newline: ExecuteEntry splits it into lines, and CloseBlock compares
    // marker text with the newline included.
    mVstrDo.push_back(doText + "\n");
    mVstrUndo.push_back(undo + "\n");
    TellModified();
}

UndoSink_cls* ClassProvider_cls::GetPCUndoSink()
{
    return GpCUndo;
}

void UndoManager_cls::PushCommandPairAndDo(wxString undo, wxString doText)
{
    PushCommandPair(undo, doText);
    // The new pair sits at index mCurrent, so Execute(1) runs exactly its do text and moves past
    // it.
    Execute(1);
}

void UndoManager_cls::Skip()
{
    mCurrent++;
    TellModified();
}

void UndoManager_cls::MarkSaved()
{
    mSaved = mCurrent;
    TellModified();
}

void UndoManager_cls::TellModified()
{
    // Only a flip is reported. mbModifiedTold starts false, which matches a new manager, where
    // mCurrent and mSaved are both 0.
    if (IsModified() == mbModifiedTold) return;
    mbModifiedTold = IsModified();
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpUndoModifiedChanged) hooks->mpUndoModifiedChanged();
}

void UndoManager_cls::Redo()
{
    Execute(1);
}

void UndoManager_cls::Undo()
{
    Execute(-1);
}

static wxString MarkerText(const wxString& marker, const wxString& name)
{
    return name.empty() ? marker : marker + "::" + name;
}

void UndoManager_cls::OpenBlock(wxString name)
{
    // The do text opens and the undo text closes. Run backward, the closing pair yields OpenBlock
    // first and the opening pair yields CloseBlock last, so the depth rises, then falls, in either
    // direction.
    PushCommandPair(MarkerText("CloseBlock", name), MarkerText("OpenBlock", name));
    mCurrent++;
    TellModified();
}

void UndoManager_cls::CloseBlock(wxString name)
{
    size_t prev = (size_t)mCurrent - 1;
    if (mCurrent > 0 && prev < mVstrDo.size() &&
        mVstrDo[prev] == MarkerText("OpenBlock", name) + "\n" &&
        mVstrUndo[prev] == MarkerText("CloseBlock", name) + "\n") {
        // An empty block leaves no trace in the history.
        mVstrDo.erase(mVstrDo.begin() + (long)prev);
        mVstrUndo.erase(mVstrUndo.begin() + (long)prev);
        // Example: a block opened at mCurrent 4 and saved at 5 leaves its opener at index 4; after
        // the erase, mCurrent and mSaved both become 4, so the scene still counts as saved.
        if (mSaved == mCurrent) mSaved--;
        mCurrent--;
        TellModified();
        return;
    }
    PushCommandPair(MarkerText("OpenBlock", name), MarkerText("CloseBlock", name));
    mCurrent++;
    TellModified();
}

void UndoManager_cls::Clear()
{
    mVstrDo.clear();
    mVstrUndo.clear();
    mCurrent = 0;
    mBlockDepth = 0;
    mSaved = 0;
    TellModified();
}

int UndoManager_cls::ExecuteEntry(const wxString& text)
{
    ProjectCommand_cls* reader = GetPCProjectCommand();
    std::wistringstream stream(text.ToStdWstring());
    std::wstring raw;
    while (std::getline(stream, raw)) {
        wxString rest(raw);
        wxString tag = PopStrItemFromStrLine(rest, "::");
        // A marker entry runs none of its lines and reports +1 or -1. Other lines go to the
        // dispatcher together with the stream, and such an entry returns 0.
        if (tag == "OpenBlock") return 1;
        if (tag == "CloseBlock") return -1;
        if (reader) reader->ReadStrCommand(stream, tag, rest);
    }
    return 0;
}

void UndoManager_cls::Execute(int direction)
{
    const int count = (int)mVstrDo.size();
    if (direction == -1 && mCurrent <= 0) return;
    if (direction == 1 && mCurrent >= count) return;

    mBlockDepth = 0;
    // A block may hold many objects' commands: the panels rebuild once, for where it ends.
    NoticeBatch_cls batch;
    // Example: entries Open, A, B, Close with mCurrent 0 all run in one call, with depth 1, 1, 1,
    // 0, stopping at mCurrent 4; a plain entry leaves the depth at 0 and stops after one.
    do {
        // Positions beyond the end (stray skips) hold nothing to execute.
        int index = direction == 1 ? mCurrent : mCurrent - 1;
        if (index >= 0 && index < count) {
            mBlockDepth += ExecuteEntry(direction == 1 ? mVstrDo[(size_t)index]
                                                       : mVstrUndo[(size_t)index]);
        }
        mCurrent += direction;
        // An unbalanced block stops at either end of the history.
        if (mCurrent <= 0 || mCurrent >= count) break;
    } while (mBlockDepth > 0);
    mBlockDepth = 0;
    TellModified();

    UpdatePanels("CONSOLE");
}

wxString UndoManager_cls::GetStrListing(const std::vector<wxString>& texts, int n) const
{
    const long long count = (long long)texts.size();
    const long long p = mCurrent;
    wxString out;
    for (long long i = 0; i < count; i++) {
        // An entry is listed when it is among the last n or lies within n of mCurrent. With 10
        // entries, mCurrent 3 and n 2, that is indices 1 to 5 and 8 to 9.
        if (!(i >= count - n || (p - n <= i && i <= p + n))) continue;
        if (i == p) out << "<-- mCurrent=" << i << "\n";
        out << texts[(size_t)i];
    }
    if (p == count) out << "<-- mCurrent=" << p << "\n";
    return out;
}

wxString UndoManager_cls::GetStrUndoAll(int n)
{
    return GetStrListing(mVstrUndo, n);
}

wxString UndoManager_cls::GetStrRedoAll(int n)
{
    return GetStrListing(mVstrDo, n);
}
