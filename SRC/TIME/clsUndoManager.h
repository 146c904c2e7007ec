// The undo history: pairs of command texts (undo, do) in recording order, executed by handing
// their lines to the project dispatcher. Several pairs form one step between an "OpenBlock"
// and a "CloseBlock" pair.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsParser.h"
#include "CORE/clsUndoSink.h"

class UndoManager_cls : public ClassProvider_cls, public Parser_cls, public UndoSink_cls {
public:
    UndoManager_cls();
    virtual ~UndoManager_cls() = default;

    // Drops the redo tail and records the pair; the position does not move.
    void PushCommandPair(wxString undo, wxString doText);
    void PushCommandPairAndDo(wxString undo, wxString doText) override;
    // Marks the last pushed pair as already applied.
    void Skip();
    void Redo();
    void Undo();
    void OpenBlock(wxString name);
    void CloseBlock(wxString name);
    void Clear();
    // The scene as it is now is the one on disk (a project was saved); Clear also marks it.
    void MarkSaved();
    // Edits made since the last save or clear that are not undone again.
    bool IsModified() const { return mCurrent != mSaved; }
    // Runs the next step forward (1) or backward (-1); a block counts as one step.
    void Execute(int direction);

    wxString GetStrUndoAll(int n);
    wxString GetStrRedoAll(int n);

    std::vector<wxString> mVstrDo;
    std::vector<wxString> mVstrUndo;
    int mCurrent;     // number of steps applied
    int mBlockDepth;  // open blocks met while executing; 0 between calls
    int mSaved = 0;   // position of the saved scene; -1 once its steps were dropped

private:
    // Tells the floors above when IsModified changed, at once: the window title's unsaved
    // mark must not wait for an idle event that playback or a coasting view keeps busy.
    void TellModified();
    bool mbModifiedTold = false;

    wxString GetStrListing(const std::vector<wxString>& texts, int n) const;
    // Executes the lines of one stored entry; returns the change of the block depth.
    int ExecuteEntry(const wxString& text);
};
