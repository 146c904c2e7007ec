// The text editor panel: edits one target text at a time (a named text, a parameter group's
// expression, or a text item of an object or attribute) locally, and records it as one
// undoable command on Apply. Lua or GLSL completion, bracket marks, text files, the clipboard
// and the control's own undo; it follows selections, renames and deletions elsewhere.
#pragma once
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <istream>
#include <utility>
#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "WIDGETCTRL/EX/clsRenamer.h"
#include "WIDGETCTRL/EX/clsSelectorPopup.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/TEXT/clsTextEntryBase.h"
#include "WIDGETCTRL/TEXT/clsTextEntryMarkup.h"

class BitmapPanel_cls;
class wxComboBox;
class wxIdleEvent;
class wxSplitterWindow;
class wxStaticText;
class wxTimerEvent;

enum {
    ID_BTN_TEXT_PIN = ID_PANEL_HEAD_BTN_LAST,
    ID_BTN_TEXT_DROPDOWN = ID_PANEL_HEAD_BTN_FIRST,
    ID_BTN_TEXT_CLEAR = ID_TEXT_EDITOR_BTN_FIRST,
    ID_BTN_TEXT_UNDO,
    ID_BTN_TEXT_REDO,
    ID_BTN_TEXT_COPY,
    ID_BTN_TEXT_CUT,
    ID_BTN_TEXT_PASTE,
    ID_BTN_TEXT_APPLY,
    ID_BTN_TEXT_OPEN,
    ID_BTN_TEXT_SAVE,
    ID_MENU_TEXT_RENAME = ID_MENU_TEXT_FIRST,
    ID_MENU_TEXT_DELETE,
};

class TextEntryCtrl_cls : public wxPanelEX,
                          public ConfListContainer_cls,
                          public Parser_cls,
                          public TextEntryBase_cls,
                          public TextEntryMarkup_cls,
                          public Renamer_cls {
public:
    enum { TARGET_EXPRESSION = 0, TARGET_GENERAL = 1 };
    enum { MODE_LUA = 0, MODE_GLSL = 1, MODE_TEXT = 2 };

    TextEntryCtrl_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~TextEntryCtrl_cls() override;

    void SetToDefaultParam();
    void Serialize(wxString& out);
    void ReadStrLine(std::wistream& stream, const wxString& tag, const wxString& line);
    void UpdatePanels(const wxString& tag);
    void ProcAfterMath(const wxString& what, const wxString& arg, bool force = false);
    // Offers to apply edits not yet applied to a target that still exists.
    void CheckChange();
    // The panel is about to become another kind: edits of a target are offered to it
    // (CheckChange); edits with no target are kept for the next text editor of the same place
    // in the layout, which takes them (TakeLeftEdits) as edits not yet applied.
    void LeavePanel();
    void TakeLeftEdits(wxWindow* place);

    // The target's text and help text; false when the address names nothing.
    bool GetTextData(wxString* text, wxString* message);
    // Loads the target again; unapplied edits are dropped.
    void Reconnect();
    // Keeps the editor's unapplied edits for the address it now holds (marked changed).
    void KeepEdits();
    // The address was renamed or its target deleted: typed edits stay, or the editor reloads.
    void FollowAddress();
    // A new target: edits of the old one are offered to it first (CheckChange); edits that had
    // no target stay in the editor for the new one.
    void Retarget(const wxString& address);
    void ProcessApply();
    void ProcessRename();
    void ProcessCompletion(const wxString& word);
    // A text file into the editor (UTF-8, gzip by name) and the editor into a file (UTF-8);
    // false with a log message when the file cannot be read, made or written.
    bool ReadTextFile(const wxString& path);
    bool WriteTextFile(const wxString& path);

    // The question before unapplied edits are left: wxYES or wxNO. A message box; tests put
    // their own answer here.
    static int (*msfnAskApply)(const wxString& text, const wxString& caption);

    void OnTextEvent(wxCommandEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnMouseOnTgt(wxMouseEvent& event);
    void OnComboBox(wxCommandEvent& event);
    void OnComboBoxTxtTarget(wxCommandEvent& event);
    void OnPinMode(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnTextOpen(wxCommandEvent& event);
    void OnTextSave(wxCommandEvent& event);
    void OnTextClear(wxCommandEvent& event);
    void OnTextUndo(wxCommandEvent& event);
    void OnTextRedo(wxCommandEvent& event);
    void OnTextCopy(wxCommandEvent& event);
    void OnTextCut(wxCommandEvent& event);
    void OnTextPaste(wxCommandEvent& event);
    void OnTextApply(wxCommandEvent& event);
    void ShowUndo(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnPopMenuText(wxCommandEvent& event);
    void OnPopMenu(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnRenamer(wxCommandEvent& event);
    void OnRenamerFocus(wxFocusEvent& event);
    void OnRenamerKey(wxKeyEvent& event);

    wxComboBox* mPComboMode = nullptr;
    wxComboBox* mPComboTarget = nullptr;
    wxStaticText* mPTargetLabel = nullptr;
    wxSplitterWindow* mPSplitter = nullptr;
    wxStaticText* mPMessage = nullptr;
    BitmapPanel_cls* mPPin = nullptr;
    ConfItemSTR_cls mCLinkedItem;
    ConfItemBOOL_cls mCPinned;
    ConfItemUINT_cls mCTxtTargetMode;
    ConfItemUINT_cls mCMode;
    wxString mStrModeLabel[3];
    wxString mStrTargetLabel[2];
    bool mbChanged = false;
    // The editor shows the undo history, not the target's text: Apply and the question on
    // leaving never store it in the target.
    bool mbHistoryShown = false;
    // The target's text as the editor last loaded it.
    wxString mStrLoaded;
    SelectorPopup_cls mSelector;
    // Edits left by text editors that became another kind, by their place in the layout; a
    // place that is gone drops its edits.
    static std::vector<std::pair<wxWeakRef<wxWindow>, wxString>> msVLeftEdits;

private:
    wxString GetStrAddress() { return mCLinkedItem.GetBodySTR(); }
    // Typed edits not yet applied (the undo history shown is none).
    bool HasEdits() const { return mbChanged && !mbHistoryShown; }
    void SetAddress(const wxString& address);
    bool IsSceneAddress();
    wxString GetAddressObject();

    wxDECLARE_EVENT_TABLE();
};
