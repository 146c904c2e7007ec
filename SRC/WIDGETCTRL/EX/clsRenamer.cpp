/*
 * Drives the text box used for in-place renaming. ConstructRenamer places a focused box with all
 * of its text selected. ProcRenamerKey turns shortcut keys into editing commands and lets other
 * keys reach the box. Escape sets mbFinishRequest, and the next ProcRenamerIdle then destroys the
 * box and clears the renaming flags of the panel and the shortcut table.
 */
#include "WIDGETCTRL/EX/clsRenamer.h"

#include <wx/textctrl.h>

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsShortcut.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

Renamer_cls::~Renamer_cls()
{
    if (mpCTextCtrl) mpCTextCtrl->Destroy();
}

void Renamer_cls::ConstructRenamer(wxWindow* parent, wxString name, wxPoint pos, wxSize size)
{
    // A box still open is closed first: two boxes never stand on the item at once.
    if (mpCTextCtrl) {
        wxTextCtrl* old = mpCTextCtrl;
        mpCTextCtrl = nullptr;
        old->Hide();
        // The old box is hidden at once, but its destruction waits until the current event has
        // been handled, so it is never deleted while one of its own events may still be running.
        old->CallAfter([old] { old->Destroy(); });
    }
    mpCTextCtrl = new wxTextCtrl(parent, wxID_ANY, name, pos, size, wxTE_PROCESS_ENTER);
    mpCTextCtrl->SetFont(FontProvider_cls::GetFont(1));
    mpCTextCtrl->SetFocus();
    mpCTextCtrl->SelectAll();
}

bool Renamer_cls::ProcRenamerCommand(int command)
{
    if (!mpCTextCtrl) return false;
    // The length of the only line is the end position used by End-of-line and kill-line.
    const long n = (long)mpCTextCtrl->GetLineLength(0);
    switch (command) {
    case ID_TEXT_BEGINNING_OF_LINE: mpCTextCtrl->SetInsertionPoint(0); return true;
    case ID_TEXT_END_OF_LINE: mpCTextCtrl->SetInsertionPoint(n); return true;
    case ID_TEXT_SELECT_ALL: mpCTextCtrl->SelectAll(); return true;
    case ID_TEXT_KILL_LINE: {
        const long from = mpCTextCtrl->GetInsertionPoint();
        mpCTextCtrl->SetSelection(from, n);
        // Kill-line selects from the caret to the end and cuts only when text lies there: with
        // "abcdef" and the caret at 2, "cdef" goes to the clipboard; at the end nothing is cut.
        if (from < n) mpCTextCtrl->Cut();
        return true;
    }
    default: return false;
    }
}

void Renamer_cls::ProcRenamerKey(wxKeyEvent& event)
{
    // Escape only flags the end; the box stays until the next idle call, and the key still goes
    // through the shortcut lookup below.
    if (event.GetKeyCode() == WXK_ESCAPE) mbFinishRequest = true;
    const int command = ShortcutGUI_cls::GetShortcutEnum(ClassProvider_cls::GetPCTextShortcut(), event, "");
    if (command == -1) {
        event.Skip();  // typed into the box; key events do not travel to the parents
        return;
    }
    ProcRenamerCommand(command);  // a command's key is consumed
}

void Renamer_cls::ProcRenamerIdle(wxWindow* window, wxPanelEX* panel)
{
    if (!mbFinishRequest) return;
    mbFinishRequest = false;
    mbRenameOpen = false;
    if (mpCTextCtrl) {
        mpCTextCtrl->Destroy();
        mpCTextCtrl = nullptr;
        if (panel) panel->mbTextInput = false;
        if (Shortcut_cls* keys = ClassProvider_cls::GetPCShortcut()) keys->mbRenaming = false;
    }
    if (window) window->Refresh(true);
}
