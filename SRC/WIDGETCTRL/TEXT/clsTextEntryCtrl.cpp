/*
 * Edits one target text at a time and stores it back only when asked. The target is the address in
 * mCLinkedItem, read under the kind in mCTxtTargetMode: a named text of the text data controller,
 * or a parameter group's expression or a conf item of the scene controller. Notices reach
 * ProcAfterMath, which chooses Retarget, FollowAddress or Reconnect. Reconnect reloads the target
 * and clears mbChanged, KeepEdits only refreshes the baseline mStrLoaded, and OnTextEvent sets
 * mbChanged with a star on the label. ProcessApply pushes the editor's value into the target, and
 * edits with no target outlive a change of panel kind in the static msVLeftEdits through
 * LeavePanel and TakeLeftEdits.
 */
#include "WIDGETCTRL/TEXT/clsTextEntryCtrl.h"

#include <algorithm>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "CORE/clsMisc.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsSaveFile.h"
#include "CORE/clsUseGZ.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {

// Default for msfnAskApply: wxMessageBox with wxYES_NO returns wxYES or wxNO.
int AskWithMessageBox(const wxString& text, const wxString& caption)
{
    return wxMessageBox(text, caption, wxYES_NO);
}

// Two filters for both file dialogs: .txt files, and any name.
const char* const kWildcard = "text(*.txt)|*.txt|all|*";

}  // namespace

// CheckChange asks only through this pointer, so replacing it changes the question for every
// instance.
int (*TextEntryCtrl_cls::msfnAskApply)(const wxString&, const wxString&) = AskWithMessageBox;
// Shared by every instance; an entry whose window was destroyed reads as null through wxWeakRef.
std::vector<std::pair<wxWeakRef<wxWindow>, wxString>> TextEntryCtrl_cls::msVLeftEdits;

// The two menu ranges are kept apart: completion entries come from mPopup to OnPopMenuText, target
// entries from mSelector to OnPopMenu.
wxBEGIN_EVENT_TABLE(TextEntryCtrl_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_TEXT_PIN, TextEntryCtrl_cls::OnPinMode)
    EVT_BUTTON(ID_BTN_TEXT_DROPDOWN, TextEntryCtrl_cls::OnDropDown)
    EVT_BUTTON(ID_BTN_TEXT_OPEN, TextEntryCtrl_cls::OnTextOpen)
    EVT_BUTTON(ID_BTN_TEXT_SAVE, TextEntryCtrl_cls::OnTextSave)
    EVT_BUTTON(ID_BTN_TEXT_CLEAR, TextEntryCtrl_cls::OnTextClear)
    EVT_BUTTON(ID_BTN_TEXT_UNDO, TextEntryCtrl_cls::OnTextUndo)
    EVT_BUTTON(ID_BTN_TEXT_REDO, TextEntryCtrl_cls::OnTextRedo)
    EVT_BUTTON(ID_BTN_TEXT_COPY, TextEntryCtrl_cls::OnTextCopy)
    EVT_BUTTON(ID_BTN_TEXT_CUT, TextEntryCtrl_cls::OnTextCut)
    EVT_BUTTON(ID_BTN_TEXT_PASTE, TextEntryCtrl_cls::OnTextPaste)
    EVT_BUTTON(ID_BTN_TEXT_APPLY, TextEntryCtrl_cls::OnTextApply)
    EVT_MENU(ID_MENU_SHOW_UNDO, TextEntryCtrl_cls::ShowUndo)
    EVT_MENU(ID_MENU_TEXT_RENAME, TextEntryCtrl_cls::OnRename)
    EVT_MENU(ID_MENU_TEXT_DELETE, TextEntryCtrl_cls::OnDelete)
    EVT_MENU_RANGE(ID_MENU_COMPLETION_NEXT, ID_MENU_COMPLETION_LAST, TextEntryCtrl_cls::OnPopMenuText)
    EVT_MENU_RANGE(ID_MENU_SELECTOR_NEXT, ID_MENU_SELECTOR_LAST, TextEntryCtrl_cls::OnPopMenu)
    EVT_TIMER(wxID_ANY, TextEntryCtrl_cls::OnTimer)
    EVT_IDLE(TextEntryCtrl_cls::OnIdle)
wxEND_EVENT_TABLE()

TextEntryCtrl_cls::TextEntryCtrl_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(_PANEL_TEXT_EDITOR, _PANEL_UNDEFINED);
    mbTextInput = true;
    // The conf list holds pointers to the four items, so it is registered before anything reads or
    // serializes them.
    SetToDefaultParam();

    mPSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
    mPRichTextCtrl = new wxRichTextCtrl(mPSplitter, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                        wxRE_MULTILINE | wxTE_PROCESS_TAB | wxWANTS_CHARS);
    if (ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider()) colours->SetBGColor(mPRichTextCtrl, "TextPanel");
    mPMessage = new wxStaticText(mPSplitter, wxID_ANY, "message");
    mPSplitter->SetMinimumPaneSize(16);
    // A negative sash position counts from the bottom, so the message pane starts 40 pixels high
    // under the text.
    mPSplitter->SplitHorizontally(mPRichTextCtrl, mPMessage, -40);
    // Gravity 1.0 gives all growth on resize to the top pane, so the message keeps its height; the
    // minimum of 16 stops either pane from being dragged shut.
    mPSplitter->SetSashGravity(1.0);

    // wxWidgets does not pass key and char events up to the parent, so they are bound on the
    // control itself.
    mPRichTextCtrl->Bind(wxEVT_TEXT, &TextEntryCtrl_cls::OnTextEvent, this);
    mPRichTextCtrl->Bind(wxEVT_KEY_DOWN, &TextEntryCtrl_cls::OnKey, this);
    mPRichTextCtrl->Bind(wxEVT_CHAR, &TextEntryCtrl_cls::OnChar, this);
    mPRichTextCtrl->Bind(wxEVT_CHAR_HOOK, &TextEntryCtrl_cls::OnCharHook, this);
    // Hands the control to the markup base, whose Proc calls in OnChar, OnIdle and OnTimer work on
    // it.
    SetPMarkupRichTextCtrl(mPRichTextCtrl);
    // The timer's events go to this panel under wxID_ANY, which the EVT_TIMER entry sends to
    // OnTimer.
    mMarkupTimer.SetOwner(this, wxID_ANY);

    // Header bar.
    mpCPanelBar = new PanelBar_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    mpCPanelBar->SetPanelType(_PANEL_CHILDPANEL, _PANEL_TEXT_EDITOR);
    wxBoxSizer* bar = new wxBoxSizer(wxHORIZONTAL);
    ConstructTypeSelector(bar);
    // Labels are indexed by the mode and target enums; OnComboBox and OnComboBoxTxtTarget turn a
    // label back into its index, so the order must match.
    mStrModeLabel[MODE_LUA] = "Lua";
    mStrModeLabel[MODE_GLSL] = "GLSL";
    mStrModeLabel[MODE_TEXT] = wxGetTranslation("Text");
    mStrTargetLabel[TARGET_EXPRESSION] = wxGetTranslation("Expression");
    mStrTargetLabel[TARGET_GENERAL] = wxGetTranslation("General");
    wxArrayString modes, targets;
    // Items are added in index order, so combobox item i is label i.
    for (const wxString& l : mStrModeLabel) modes.Add(l);
    for (const wxString& l : mStrTargetLabel) targets.Add(l);
    // Read-only: the value is always one of the labels, so the combobox handlers find a match.
    mPComboMode = new wxComboBox(mpCPanelBar, wxID_ANY, mStrModeLabel[MODE_LUA], wxDefaultPosition, wxSize(80, -1), modes,
                                 wxCB_READONLY | wxCB_DROPDOWN);
    mPComboTarget = new wxComboBox(mpCPanelBar, wxID_ANY, mStrTargetLabel[TARGET_EXPRESSION], wxDefaultPosition,
                                   wxSize(140, -1), targets, wxCB_READONLY | wxCB_DROPDOWN);
    // Bound with each combobox's id, so each handler gets only its own box's events.
    Bind(wxEVT_COMBOBOX, &TextEntryCtrl_cls::OnComboBox, this, mPComboMode->GetId());
    Bind(wxEVT_COMBOBOX, &TextEntryCtrl_cls::OnComboBoxTxtTarget, this, mPComboTarget->GetId());
    bar->Add(mPComboMode, 0, wxEXPAND);
    bar->Add(mPComboTarget, 0, wxEXPAND);
    bar->AddStretchSpacer(1);
    mpCPanelBar->ConstructBarItemHideShow(bar);
    mpCPanelBar->ConstructBarItemDefault(bar);
    mpCPanelBar->SetSizer(bar);
    // A header wider than a narrow column cuts off its last buttons, never the text.
    mpCPanelBar->SetMinSize(wxSize(1, -1));

    // Target row.
    wxBoxSizer* target = new wxBoxSizer(wxHORIZONTAL);
    mPPin = BitmapPanel_cls::GetNewPCButtonPin(this);
    // Placeholder; ReadStrLine, Reconnect and SetAddress replace it with the address.
    mPTargetLabel = new wxStaticText(this, wxID_ANY, "dummy");
    // A right click on the label offers rename and delete for a named text.
    mPTargetLabel->Bind(wxEVT_RIGHT_DOWN, &TextEntryCtrl_cls::OnMouseOnTgt, this);
    target->Add(mPPin, 0, wxEXPAND);
    target->Add(new VCenter_cls(mPTargetLabel), 0, wxEXPAND);
    target->AddSpacer(4);
    target->Add(new VCenter_cls(BitmapPanel_cls::GetNewPCButtonDropDown(this, ID_BTN_TEXT_DROPDOWN)), 0, wxEXPAND);

    // Button row.
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Each button is 32x32 with 24x24 art and reaches the event table by its id.
    auto button = [this, buttons](int buttonId, const char* art, const char* tip) {
        wxBitmapButton* b = new wxBitmapButton(this, buttonId, wxArtProvider::GetBitmap(art, "wxART_OTHER_C", wxSize(24, 24)),
                                               wxDefaultPosition, wxSize(32, 32));
        b->SetToolTip(wxGetTranslation(tip));
        buttons->Add(b, 0, wxEXPAND);
    };
    button(ID_BTN_TEXT_OPEN, "wxART_OPEN_FILE", "Open Text");
    button(ID_BTN_TEXT_SAVE, "wxART_SAVE_FILE_AS", "Save Text");
    buttons->AddSpacer(8);
    button(ID_BTN_TEXT_CLEAR, "wxART_CLEAR", "Clear Text");
    buttons->AddSpacer(8);
    button(ID_BTN_TEXT_UNDO, "wxART_UNDO", "Undo");
    button(ID_BTN_TEXT_REDO, "wxART_REDO", "Redo");
    buttons->AddSpacer(8);
    button(ID_BTN_TEXT_COPY, "wxART_TEXT_COPY", "Copy to clipboard");
    button(ID_BTN_TEXT_CUT, "wxART_TEXT_CUT", "Cut to clipboard");
    button(ID_BTN_TEXT_PASTE, "wxART_TEXT_PASTE", "Paste from clipboard");
    // The stretch spacer pushes Apply to the right end, apart from the editing buttons.
    buttons->AddStretchSpacer(1);
    button(ID_BTN_TEXT_APPLY, "wxART_TEXT_APPLY", "Apply Text");

    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(mpCPanelBar, 0, wxEXPAND);
    main->Add(target, 0, wxEXPAND);
    main->Add(buttons, 0, wxEXPAND);
    // Only the splitter has a proportion, so it takes all extra height.
    main->Add(mPSplitter, 1, wxEXPAND);
    SetSizer(main);
}

TextEntryCtrl_cls::~TextEntryCtrl_cls()
{
    // Stopped first so no further tick calls OnTimer while the object is being destroyed.
    mMarkupTimer.Stop();
}

void TextEntryCtrl_cls::SetToDefaultParam()
{
    // Cleared first, so a second call does not add the items twice. Defaults: address "None",
    // unpinned, target kind 0 (TARGET_EXPRESSION), mode 0 (MODE_LUA).
    mCConfList.Clear();
    mCConfList.SetTag("TextEntryCtrl");
    mCConfList.Add(&mCLinkedItem, "LinkedItem=", "None", "");
    mCConfList.Add(&mCPinned, "Pinned=", "0", "");
    mCConfList.Add(&mCTxtTargetMode, "TxtTargetMode=", "0", "");
    mCConfList.Add(&mCMode, "Mode=", "0", "");
}

// ---------------------------------------------------------------------------------------------
// Settings and refresh

void TextEntryCtrl_cls::Serialize(wxString& out)
{
    ConfListContainer_cls::Serialize(out);
}

void TextEntryCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& tag, const wxString& line)
{
    // The controls are refreshed only when the conf list took the line.
    if (!ConfListContainer_cls::ReadStrLine(stream, tag, line)) return;
    mPTargetLabel->SetLabel(GetStrAddress());
    // The controls show what was read.
    const long long mode = mCMode.GetBodyINT();
    // The range check matches the three labels: a stored 5 leaves the combobox as it is. The
    // target combobox is set in UpdatePanels.
    if (mode >= 0 && mode < 3) mPComboMode->SetValue(mStrModeLabel[mode]);
    if (mPPin) mPPin->SetStatus(mCPinned.GetBodyBOOL() ? 1 : 0);
}

void TextEntryCtrl_cls::UpdatePanels(const wxString& tag)
{
    // Reacts only to a refresh for this panel's name or for "ALL".
    if (tag != GetName() && tag != "ALL") return;
    const long long mode = mCTxtTargetMode.GetBodyINT();
    // Only the two modes have labels; another stored value keeps the selector as it is.
    if ((mode == TARGET_EXPRESSION || mode == TARGET_GENERAL) && mPComboTarget->GetValue() != mStrTargetLabel[mode])
        mPComboTarget->SetValue(mStrTargetLabel[mode]);
    // A refresh that brings no change of the target's text leaves typed edits alone.
    if (HasEdits()) {
        wxString stored;
        GetTextData(&stored, nullptr);
        // Example: with edits loaded from "a", a stored "a" keeps them; a stored "b" means the
        // target changed elsewhere, and Reconnect drops the edits for "b".
        if (stored == mStrLoaded) return;
    }
    Reconnect();
}

bool TextEntryCtrl_cls::GetTextData(wxString* text, wxString* message)
{
    // The help defaults to "message" and the body to empty; both are written out even when nothing
    // is found.
    wxString body, help = "message";
    bool found = false;
    const wxString address = GetStrAddress();
    const long long mode = mCTxtTargetMode.GetBodyINT();
    if (mode == TARGET_GENERAL) {
        TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
        if (TextData_cls* data = texts ? texts->GetPCTextData(address) : nullptr) {
            help = "General Text";
            body = data->mCText.GetBodySTR();
            found = true;
        }
    } else if (mode == TARGET_EXPRESSION) {
        SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
        if (ParamGroup_cls* group = scene ? scene->GetPCParamGroup(address) : nullptr) {
            help = group->GetStrExpressionMessage();
            body = group->mCExpression.GetBodySTR();
            found = true;
        } else if (ConfItem_cls* item = scene ? scene->GetPCConfItem(address) : nullptr) {
            StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
            const wxString key = item->mstrKey;
            help = "message";
            // Keys are stored with a trailing "=": "Classify=" gets the string provider's help for
            // "Classify"; any other key keeps "message".
            for (const char* k : {"Classify", "CustomDependScript", "CustomCoord"}) {
                if (key == wxString(k) + "=" && strings) help = strings->GetStrTextCtrl(k);
            }
            body = item->GetBodySTR();
            found = true;
        }
    } else {
        // A kind other than the two returns false and leaves both outputs untouched.
        return false;
    }
    // Either pointer may be null; callers pass two nulls only to ask whether the address names
    // something.
    if (text) *text = body;
    if (message) *message = help;
    return found;
}

void TextEntryCtrl_cls::Reconnect()
{
    wxString text, message;
    GetTextData(&text, &message);
    mPMessage->SetLabel(message);
    // Cleared before SetValue, since the control now holds the target's text and not the history.
    mbHistoryShown = false;
    // SetValue reaches OnTextEvent, which marks the editor changed; mbChanged is therefore reset
    // after it.
    mPRichTextCtrl->SetValue(text);
    // mStrLoaded is the baseline UpdatePanels compares against to keep or drop edits.
    mStrLoaded = text;
    mbChanged = false;
    mPTargetLabel->SetLabel(GetStrAddress());
    Layout();
}

void TextEntryCtrl_cls::KeepEdits()
{
    wxString message;
    // The editor's content and mbChanged stay; only the baseline and help are refreshed, both
    // empty and "message" when the address names nothing.
    GetTextData(&mStrLoaded, &message);
    mPMessage->SetLabel(message);
    // The star shows the edits are still unapplied.
    mPTargetLabel->SetLabel("*" + GetStrAddress());
    Layout();
}

void TextEntryCtrl_cls::FollowAddress()
{
    if (HasEdits())
        KeepEdits();  // typed edits outlive their target's name, and the target itself
    else
        Reconnect();
}

void TextEntryCtrl_cls::Retarget(const wxString& address)
{
    // Edits with no target to apply them to go with the editor to its next target.
    const bool orphan = HasEdits() && !GetTextData(nullptr, nullptr);
    // Runs before SetAddress, since the question and any apply concern the old address.
    CheckChange();
    SetAddress(address);
    if (orphan)
        KeepEdits();
    else
        Reconnect();
}

void TextEntryCtrl_cls::SetAddress(const wxString& address)
{
    // Only stores and labels the address; callers follow with Reconnect, KeepEdits or
    // FollowAddress to load or keep the text.
    mCLinkedItem.SetBodyFromData(address);
    mPTargetLabel->SetLabel(address);
}

bool TextEntryCtrl_cls::IsSceneAddress()
{
    wxString rest = GetStrAddress();
    // The first "::" item decides: "SceneObjCtrl::Obj::Box::Color" gives "SceneObjCtrl".
    return PopStrItemFromStrLine(rest, "::") == "SceneObjCtrl";
}

// The third item of a scene address: the object's name.
wxString TextEntryCtrl_cls::GetAddressObject()
{
    // Example: "SceneObjCtrl::Obj::Box::Color" gives "Box".
    wxString rest = GetStrAddress();
    PopStrItemFromStrLine(rest, "::");
    PopStrItemFromStrLine(rest, "::");
    return PopStrItemFromStrLine(rest, "::");
}

// ---------------------------------------------------------------------------------------------
// Notices

void TextEntryCtrl_cls::ProcAfterMath(const wxString& what, const wxString& arg, bool force)
{
    // Recorded for every notice, whatever follows.
    mstrLastNotice = what;
    // Taken before any SetAddress below, so the rename branch cuts the address as it was.
    const wxString address = GetStrAddress();
    if (what == "DeleteObject" && IsSceneAddress()) {
        // The arg is the deleted object's name; for the editor's own object the address becomes
        // "None" and edits are kept or the empty result loaded.
        if (GetAddressObject() == arg) {
            SetAddress("None");
            FollowAddress();
        } else if (!mbChanged) {
            Reconnect();  // another object: edits not yet applied stay
        }
    }
    if (what == "RenameObject" && IsSceneAddress()) {
        // The arg is "old::new": the first item is the old name, the rest the new one.
        wxString rest = arg;
        const wxString oldName = PopStrItemFromStrLine(rest, "::");
        const wxString newName = rest;
        if (GetAddressObject() == oldName) {
            // Only the object's part of the address: a group or item name that happens to hold
            // the old name stays as it is.
            wxString tail = address;
            // Example: "SceneObjCtrl::Obj::Box::Color" with arg "Box::Cube" gives head
            // "SceneObjCtrl::Obj::", tail "Color", and the address
            // "SceneObjCtrl::Obj::Cube::Color".
            wxString head = PopStrItemFromStrLine(tail, "::") + "::";
            head << PopStrItemFromStrLine(tail, "::") << "::";
            PopStrItemFromStrLine(tail, "::");
            SetAddress(head + newName + (tail.empty() ? wxString() : "::" + tail));
            // SetAddress wrote the label without the star, so a changed editor gets it back.
            if (mbChanged) mPTargetLabel->SetLabel("*" + GetStrAddress());
        }
        // An unchanged editor reloads after any object rename, its own or another.
        if (!mbChanged) Reconnect();
    }
    const bool select = what == "SelectExpression" || what == "SelectConfItem" || what == "SelectText";
    // A pinned editor ignores selections unless force is set, as by its own selector menu; the
    // same address is ignored so the editor neither reloads nor asks.
    if (select && (force || !mCPinned.GetBodyBOOL()) && arg != GetStrAddress()) Retarget(arg);
    if (what == "NewText" && mCTxtTargetMode.GetBodyINT() == TARGET_GENERAL) {
        TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
        // A general editor whose address names no text, such as "dummy", takes the new text.
        if (!texts || !texts->GetPCTextData(GetStrAddress())) Retarget(arg);
    }
    if (what == "DeleteText" && arg == GetStrAddress()) {
        SetAddress("dummy");
        FollowAddress();
    }
    // Reconnect replaces the editor's content with the changed text.
    if (what == "ChangeText" && arg == GetStrAddress()) Reconnect();
    // Same "old::new" form as RenameObject, matched against the whole address.
    if (what == "RenameText") {
        wxString rest = arg;
        const wxString oldName = PopStrItemFromStrLine(rest, "::");
        if (oldName == GetStrAddress()) {
            SetAddress(rest);
            FollowAddress();
        }
    }
}

void TextEntryCtrl_cls::CheckChange()
{
    // A shown history or an unchanged editor asks nothing; a target that is gone has nothing to
    // apply to.
    if (!HasEdits()) return;
    if (!GetTextData(nullptr, nullptr)) return;
    // Only wxYES applies; either way mbChanged stays and the editor keeps its content.
    if (msfnAskApply(wxGetTranslation("Text is changed. Apply them before exit ?"), GetStrAddress()) == wxYES)
        ProcessApply();
}

void TextEntryCtrl_cls::LeavePanel()
{
    // Worked out before CheckChange, with the address as it is now.
    const bool orphan = HasEdits() && !GetTextData(nullptr, nullptr);
    CheckChange();
    // Edits of a target were handled by CheckChange; without an owner window there is no place to
    // key them by.
    if (!orphan || !mpCOwner) return;
    wxWindow* place = mpCOwner;
    auto& left = msVLeftEdits;
    // Drops entries whose window is gone and any older entry for this place, so each place holds
    // at most one.
    left.erase(std::remove_if(left.begin(), left.end(), [place](const auto& e) { return !e.first || e.first == place; }),
               left.end());
    left.emplace_back(place, mPRichTextCtrl->GetValue());
}

void TextEntryCtrl_cls::TakeLeftEdits(wxWindow* place)
{
    auto& left = msVLeftEdits;
    for (auto it = left.begin(); it != left.end(); ++it) {
        // Null entries are skipped here and removed by the next LeavePanel.
        if (!it->first || it->first != place) continue;
        const wxString text = it->second;
        // Erased before the iterator is used again; the loop returns right after.
        left.erase(it);
        // Set as typed: the editor is marked changed, and a refresh that finds its target's
        // text unchanged leaves it.
        mPRichTextCtrl->SetValue(text);
        // The baseline is the current target's text, so UpdatePanels keeps the taken edits while
        // that text is unchanged.
        GetTextData(&mStrLoaded, nullptr);
        return;
    }
}

void TextEntryCtrl_cls::ProcessApply()
{
    // A shown undo history is never stored in a target.
    if (mbHistoryShown) return;
    const wxString address = GetStrAddress();
    const wxString text = mPRichTextCtrl->GetValue();
    const long long mode = mCTxtTargetMode.GetBodyINT();
    if (mode == TARGET_GENERAL) {
        TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
        // Pushed as a command pair, so the change can be undone; a missing text stores nothing.
        if (TextData_cls* data = texts ? texts->GetPCTextData(address) : nullptr) data->mCText.PushCommandPair(text);
    } else if (mode == TARGET_EXPRESSION) {
        SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
        if (!scene) return;
        // A group's expression goes through the model hook under key "Expression="; with no hook
        // set, nothing is stored.
        if (scene->GetPCParamGroup(address)) {
            const ModelHooks_cls* hooks = ModelHooks_cls::Get();
            if (hooks && hooks->mpSetParamGroupConfText) hooks->mpSetParamGroupConfText(address, "Expression=", text);
        } else if (ConfItem_cls* item = scene->GetPCConfItem(address)) {
            item->PushCommandPair(text);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Editing

void TextEntryCtrl_cls::OnTextEvent(wxCommandEvent& event)
{
    // Only the first change after a load updates the label and layout; Skip lets the control
    // handle the event too.
    if (!mbChanged) {
        mbChanged = true;
        mPTargetLabel->SetLabel("*" + GetStrAddress());
        Layout();
    }
    event.Skip();
}

void TextEntryCtrl_cls::OnKey(wxKeyEvent& event)
{
    // Ctrl alone with Space asks for completion with an empty word; without Skip no space is
    // inserted.
    if (event.GetKeyCode() == WXK_SPACE && event.GetModifiers() == wxMOD_CONTROL) {
        ProcessCompletion(wxString());
        return;
    }
    event.Skip();
}

void TextEntryCtrl_cls::OnChar(wxKeyEvent& event)
{
    // The markup sees each char first; Skip then lets the control insert it.
    ProcMarkupChar(event);
    event.Skip();
}

void TextEntryCtrl_cls::OnCharHook(wxKeyEvent& event)
{
    ProcMarkupCharHook();
    ProcShortcutKey(event, GetName());
}

void TextEntryCtrl_cls::ProcessCompletion(const wxString& word)
{
    // MODE_TEXT has no completion; only Lua and GLSL do.
    const long long mode = mCMode.GetBodyINT();
    if (mode == MODE_LUA) ProcessCompletionLua(word);
    if (mode == MODE_GLSL) ProcessCompletionGLSL(word);
}

void TextEntryCtrl_cls::OnPopMenuText(wxCommandEvent& event)
{
    // An id with no word gives an empty string and is ignored.
    const wxString word = mPopup.GetStr(event.GetId());
    if (!word.empty()) ProcessCompletion(word);
}

void TextEntryCtrl_cls::OnTimer(wxTimerEvent& event)
{
    (void)event;
    ProcMarkupTimer();
}

void TextEntryCtrl_cls::OnIdle(wxIdleEvent& event)
{
    ProcMarkupIdle();
    ProcRenamerIdle(this, nullptr);  // the editor takes typed keys for good: its flag stays
    // Skip lets other idle handlers run too.
    event.Skip();
}

void TextEntryCtrl_cls::OnComboBox(wxCommandEvent& event)
{
    (void)event;
    const wxString value = mPComboMode->GetValue();
    // A value matching no label leaves the stored mode.
    for (int i = 0; i < 3; i++) {
        if (value == mStrModeLabel[i]) mCMode.SetBodyFromData((long long)i);
    }
}

void TextEntryCtrl_cls::OnComboBoxTxtTarget(wxCommandEvent& event)
{
    (void)event;
    // Typed edits are not dropped with the kind: those of a target are offered to it first,
    // those of none stay in the editor for the next target.
    const bool orphan = HasEdits() && !GetTextData(nullptr, nullptr);
    // Runs with the old kind still set, so the question concerns the old target.
    CheckChange();
    const wxString value = mPComboTarget->GetValue();
    for (int i = 0; i < 2; i++) {
        if (value == mStrTargetLabel[i]) mCTxtTargetMode.SetBodyFromData((long long)i);
    }
    // Example: a parameter group's address under General names no text, so the address becomes
    // "dummy".
    if (!GetTextData(nullptr, nullptr)) SetAddress("dummy");
    if (orphan)
        KeepEdits();
    else
        Reconnect();
}

void TextEntryCtrl_cls::OnPinMode(wxCommandEvent& event)
{
    // Any nonzero event int stores pinned (1), zero unpinned.
    mCPinned.SetBodyFromData((long long)(event.GetInt() != 0 ? 1 : 0));
}

// ---------------------------------------------------------------------------------------------
// Targets from the panel's own menus

void TextEntryCtrl_cls::OnDropDown(wxCommandEvent& event)
{
    (void)event;
    const long long mode = mCTxtTargetMode.GetBodyINT();
    if (mode == TARGET_EXPRESSION) mSelector.PopupParamGroupSelector(this);
    if (mode == TARGET_GENERAL) mSelector.PopupTextSelector(this);
}

void TextEntryCtrl_cls::OnPopMenu(wxCommandEvent& event)
{
    // Entries that are not targets give an empty string and fall through to the "New Text" check.
    const wxString value = mSelector.GetStr(event.GetId());
    const long long mode = mCTxtTargetMode.GetBodyINT();
    if (!value.empty()) {
        if (mode == TARGET_EXPRESSION) {
            SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
            // The address is the scene controller's own name, or "SceneObjCtrl::" without one,
            // plus "Obj::" and the chosen name; force overrides the pin.
            ProcAfterMath("SelectExpression", (scene ? scene->GetStrSelf() : wxString("SceneObjCtrl::")) + "Obj::" + value,
                          true);
        }
        if (mode == TARGET_GENERAL) ProcAfterMath("SelectText", value, true);
        return;
    }
    if (mSelector.GetStrShort(event.GetId()) == "New Text") {
        TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
        // The new text is selected without force, so a pinned editor keeps its target.
        if (texts) ProcAfterMath("SelectText", texts->AppendTextCommand(), false);
    }
}

// ---------------------------------------------------------------------------------------------
// Renaming and deleting a named text

void TextEntryCtrl_cls::OnMouseOnTgt(wxMouseEvent& event)
{
    (void)event;
    TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
    // The menu opens only for a General editor on a text that exists.
    if (mCTxtTargetMode.GetBodyINT() != TARGET_GENERAL || !texts || !texts->GetPCTextData(GetStrAddress())) return;
    wxMenu menu;
    menu.Append(ID_MENU_TEXT_RENAME, wxGetTranslation("Rename"));
    menu.Append(ID_MENU_TEXT_DELETE, wxGetTranslation("Delete"));
    PopupMenu(&menu);
}

void TextEntryCtrl_cls::OnRename(wxCommandEvent& event)
{
    (void)event;
    // The box holds the text's name, not the label, which may carry the changed mark.
    ConstructRenamer(this, GetStrAddress(), mPTargetLabel->GetPosition(), wxSize(180, 24));
    // Enter, losing focus and keys each end the rename through the handlers below.
    mpCTextCtrl->Bind(wxEVT_TEXT_ENTER, &TextEntryCtrl_cls::OnRenamer, this);
    mpCTextCtrl->Bind(wxEVT_KILL_FOCUS, &TextEntryCtrl_cls::OnRenamerFocus, this);
    mpCTextCtrl->Bind(wxEVT_KEY_DOWN, &TextEntryCtrl_cls::OnRenamerKey, this);
    mbRenameOpen = true;
    if (Shortcut_cls* keys = ClassProvider_cls::GetPCShortcut()) keys->mbRenaming = true;
}

void TextEntryCtrl_cls::OnRenamer(wxCommandEvent& event)
{
    ProcessRename();
    event.Skip();
}

void TextEntryCtrl_cls::OnRenamerFocus(wxFocusEvent& event)
{
    ProcessRename();
    event.Skip();
}

void TextEntryCtrl_cls::OnRenamerKey(wxKeyEvent& event)
{
    ProcRenamerKey(event);
}

void TextEntryCtrl_cls::ProcessRename()
{
    // Enter and the focus loss that follows both call this; mbFinishRequest lets only the first
    // rename.
    if (!mpCTextCtrl || mbFinishRequest) return;
    mbFinishRequest = true;
    const wxString name = mpCTextCtrl->GetValue();
    TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
    // Renames only an existing text under General, through the text data controller's command.
    if (mCTxtTargetMode.GetBodyINT() == TARGET_GENERAL && texts && texts->GetPCTextData(GetStrAddress()))
        texts->RenameTextCommand(GetStrAddress(), name);
}

void TextEntryCtrl_cls::OnDelete(wxCommandEvent& event)
{
    (void)event;
    // Reached from the menu of OnMouseOnTgt, which shows only for an existing named text.
    if (TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl()) texts->DeleteTextCommand(GetStrAddress());
}

// ---------------------------------------------------------------------------------------------
// Buttons

void TextEntryCtrl_cls::OnTextApply(wxCommandEvent& event)
{
    (void)event;
    ProcessApply();
}

void TextEntryCtrl_cls::ShowUndo(wxCommandEvent& event)
{
    (void)event;
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    // SetValue marks the editor changed through OnTextEvent; mbHistoryShown then keeps HasEdits
    // false until Reconnect clears it.
    mPRichTextCtrl->SetValue(undo ? undo->GetStrRedoAll(999999) : wxString());
    mbHistoryShown = true;
}

void TextEntryCtrl_cls::OnTextClear(wxCommandEvent& event)
{
    (void)event;
    // Select and cut puts the text on the clipboard, and the control's undo can restore it.
    mPRichTextCtrl->SelectAll();
    mPRichTextCtrl->Cut();
}

void TextEntryCtrl_cls::OnTextUndo(wxCommandEvent& event)
{
    (void)event;
    // The control's own undo, apart from the model's undo manager used by ShowUndo.
    mPRichTextCtrl->Undo();
}

void TextEntryCtrl_cls::OnTextRedo(wxCommandEvent& event)
{
    (void)event;
    mPRichTextCtrl->Redo();
}

void TextEntryCtrl_cls::OnTextCopy(wxCommandEvent& event)
{
    (void)event;
    mPRichTextCtrl->Copy();
}

void TextEntryCtrl_cls::OnTextCut(wxCommandEvent& event)
{
    (void)event;
    mPRichTextCtrl->Cut();
}

void TextEntryCtrl_cls::OnTextPaste(wxCommandEvent& event)
{
    (void)event;
    mPRichTextCtrl->Paste();
}

// ---------------------------------------------------------------------------------------------
// Files

bool TextEntryCtrl_cls::ReadTextFile(const wxString& path)
{
    unsigned char* buffer = nullptr;
    long long length = 0;
    // A text to edit: a few MB at most, so a compressed file cannot fill the memory.
    bool ok = UseGZ_cls::CopyToMemory(&buffer, path, length, UseGZ_cls::mscTextMaxBytes) != 0 && buffer;
    // The error text is read only on failure.
    const wxString why = ok ? wxString() : UseGZ_cls::GetStrLastError();
    wxString text;
    if (ok) {
        // Example: a 10-byte file gives length 11 and size 10.
        const size_t size = length > 0 ? (size_t)length - 1 : 0;  // the reader's own zero byte
        text = Misc_cls::FromUTF8Text((const char*)buffer, size);
        // Bytes that are no UTF-8 leave the editor as it was.
        if (size > 0 && text.empty()) ok = false;
    }
    // Freed on every path; delete[] of null does nothing.
    delete[] buffer;
    if (!ok) {
        wxLogMessage("%s", wxString("Read File Fails ") + path);
        if (!why.empty()) wxLogMessage("\n%s\n", why);  // ends the line above too
        return false;
    }
    // SetValue marks the editor changed, so the file's text becomes unapplied edits while the
    // baseline stays.
    mPRichTextCtrl->SetValue(text);
    return true;
}

bool TextEntryCtrl_cls::WriteTextFile(const wxString& path)
{
    const wxString text = mPRichTextCtrl->GetValue();
    // The UTF-8 bytes live until the end of the method, past the lambda that writes them.
    const wxScopedCharBuffer bytes = text.utf8_str();
    // Written beside the file and put in its place when whole: a crash leaves the old text.
    wxString why;
    // Replace returns 1 on success; the lambda writes every byte to the descriptor it is given.
    const bool ok = SaveFile_cls::Replace(path, [&](int fd) { return SaveFile_cls::WriteAll(fd, bytes.data(), bytes.length()); }, &why) == 1;
    if (!ok) {
        wxLogMessage("%s\n", wxString("Write File Fails ") + path);
        wxLogMessage("%s\n", why);
    }
    return ok;
}

void TextEntryCtrl_cls::OnTextOpen(wxCommandEvent& event)
{
    (void)event;
    wxFileDialogEX* dialog = ClassProvider_cls::GetPCFileDialog();
    // Without a file dialog provider the button does nothing.
    if (!dialog) return;
    dialog->MakeDialog(this, wxFD_OPEN);
    dialog->SetMessage(wxGetTranslation("Select text file"));
    dialog->SetWildcard(kWildcard);
    if (dialog->ShowModal() != wxID_OK) {
        dialog->DestroyDialog();
        return;
    }
    // The path is read before the dialog is destroyed; both paths destroy it.
    const wxString path = dialog->GetPath();
    dialog->DestroyDialog();
    // A failed read was logged inside and leaves the editor as it was.
    ReadTextFile(path);
}

void TextEntryCtrl_cls::OnTextSave(wxCommandEvent& event)
{
    (void)event;
    wxFileDialogEX* dialog = ClassProvider_cls::GetPCFileDialog();
    if (!dialog) return;
    dialog->MakeDialog(this, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog->SetMessage(wxGetTranslation("Select text file"));
    dialog->SetWildcard(kWildcard);
    if (dialog->ShowModal() != wxID_OK) {
        dialog->DestroyDialog();
        return;
    }
    const wxString path = dialog->GetPath();
    dialog->DestroyDialog();
    // The busy cursor lasts until the method returns, covering the write.
    wxBusyCursor busy;
    WriteTextFile(path);
}
