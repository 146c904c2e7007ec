/*
 * Connects the shortcut tables to the toolkit without keeping any state of its own: every member
 * is static. A key event is looked up by key code, Shift, Ctrl, Alt and window name.
 * ProcShortcutKey filters out renaming, typing focus, console and text editor, then ProcFromList
 * posts the matching menu or ribbon event. Menu labels are built from the table's strings, with
 * IsToolkitAccel deciding how the key text is attached. PopupEditor edits a row on local items and
 * writes the result with SetRowKey only on OK. Callers then redraw list lines with UpdateListItem,
 * including the row named by mIndexCleared.
 */
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/log.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/toolbar.h>
#include <wx/sizer.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

#include "CORE/clsConfItem.h"
#include "PREFERENCE/clsShortcut.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/EX/clswxListCtrlEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

int ShortcutGUI_cls::GetShortcutEnum(const Shortcut_cls* table, const wxKeyEvent& event, const wxString& windowName)
{
    // With no table every key counts as unmapped.
    if (!table) return -1;
    return table->GetShortcutEnum(event.GetKeyCode(), event.ShiftDown(), event.ControlDown(),
                                  event.AltDown(), windowName);
}

bool ShortcutGUI_cls::ProcFromList(const Shortcut_cls* table, const wxKeyEvent& event, wxWindow* window)
{
    if (!table || !window) return false;
    const wxString name = window->GetName();
    const int command = GetShortcutEnum(table, event, name);
    if (command == -1) return false;
    // A menu command is preferred; the ribbon lookup is reached only when the command has no menu
    // entry.
    if (const MenuCommandItem_cls* menu = table->GetPCMenuCommand(command)) {
        WidgetCommon_cls::SendMenuEvent(window, menu->mMenuId);
        return true;
    }
    const RbnCommandItem_cls* rbn = table->GetPCRbnCommand(command);
    // Only the main window has the ribbon; a panel leaves such a key to it.
    if (!rbn || name != "frame") return false;
    // Dropdown tools receive the dropdown event rather than a plain click.
    if (rbn->mbDropdown) {
        WidgetCommon_cls::SendRbnEventDropdown(window, rbn->mRbnId);
    } else {
        WidgetCommon_cls::SendRbnEvent(window, rbn->mRbnId);
    }
    return true;
}

bool ShortcutGUI_cls::IsTypingFocus()
{
    // Read-only combo boxes are text entries to the toolkit too, but nothing is typed there.
    const wxTextEntryBase* entry = dynamic_cast<const wxTextEntryBase*>(wxWindow::FindFocus());
    return entry && entry->IsEditable();
}

bool ShortcutGUI_cls::ProcShortcutKey(const Shortcut_cls* table, const wxKeyEvent& event, wxWindow* window)
{
    // While a rename is under way in the table, or the focus takes typed text, the key goes
    // unhandled so the field or box receives it.
    if (!table || !window || table->mbRenaming || IsTypingFocus()) return false;
    const wxString name = window->GetName();
    // Windows named "CONSOLE" or "TEXT_EDITOR" never take shortcuts from this table.
    if (name == "CONSOLE" || name == "TEXT_EDITOR") return false;
    return ProcFromList(table, event, window);
}

bool ShortcutGUI_cls::IsToolkitAccel(const wxString& keyText)
{
    wxAcceleratorEntry entry;
    {
        // The quiet logger lives only for the parse, so failures elsewhere are still reported.
        wxLogNull quiet;  // the parser reports what it cannot read
        if (keyText.empty() || !entry.FromString(keyText)) return false;
    }
    // Any key with a modifier is taken as an accelerator; for example "Ctrl+A" returns true.
    if (entry.GetFlags() != wxACCEL_NORMAL) return true;
    // Keys the toolkit does not take as accelerators without a modifier.
    switch (entry.GetKeyCode()) {
    // Plain arrows and tabs return false, so "Left" alone returns false, while a plain "F5"
    // returns true.
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN:
    case WXK_NUMPAD_LEFT: case WXK_NUMPAD_RIGHT: case WXK_NUMPAD_UP: case WXK_NUMPAD_DOWN:
    case WXK_TAB: case WXK_NUMPAD_TAB:
        return false;
    default:
        return true;
    }
}

wxString ShortcutGUI_cls::GetStrMenuLabel(const Shortcut_cls* table, int menuId)
{
    const wxString text = table ? table->GetMenuString(menuId) : wxString();
    // Searches from the end, so only the last tab separates the label from the key text.
    const int tab = text.Find('\t', true);
    if (tab == wxNOT_FOUND) return text;
    const wxString key = text.Mid((size_t)tab + 1);
    if (IsToolkitAccel(key)) return text;
    // For example "Zoom\tLeft" becomes "Zoom    Left", which the toolkit shows as plain text
    // instead of reading it as an accelerator.
    return text.Left((size_t)tab) + "    " + key;
}

void ShortcutGUI_cls::SetMenuCheckItem(const Shortcut_cls* table, wxMenu* menu, int menuId, bool state)
{
    if (!menu) return;
    menu->AppendCheckItem(menuId, GetStrMenuLabel(table, menuId), "");
    menu->Check(menuId, state);
}

wxMenuItem* ShortcutGUI_cls::GetPNewMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId)
{
    return new wxMenuItem(menu, menuId, GetStrMenuLabel(table, menuId), "");
}

void ShortcutGUI_cls::SetMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId, wxString art)
{
    if (!menu) return;
    wxMenuItem* item = GetPNewMenuItem(table, menu, menuId);
    // A bitmap is set only when an art id is given.
    if (!art.empty()) item->SetBitmap(wxArtProvider::GetBitmap(art, wxART_OTHER));
    menu->Append(item);
}

void ShortcutGUI_cls::ClearRbnHelpString(const Shortcut_cls* table, wxRibbonToolBar* toolBar)
{
    SetRbnHelpString(table, toolBar, false);
}

void ShortcutGUI_cls::SetRbnHelpString(const Shortcut_cls* table, wxRibbonToolBar* toolBar, bool show)
{
    if (!table || !toolBar) return;
    for (const RbnCommandItem_cls& r : table->mVCRbnCommand) {
        if (!toolBar->FindById(r.mRbnId)) continue;  // a tool of another tool bar
        // Passing false writes an empty help string to each mapped tool, which is all
        // ClearRbnHelpString does.
        toolBar->SetToolHelpString(r.mRbnId, show ? table->GetStrFullString(r.mCommand, true) : wxString());
    }
}

// ---------------------------------------------------------------------------------------------
// The row editor and the preference window's lists

bool ShortcutGUI_cls::PopupEditor(Shortcut_cls* table, int rowIndex, wxWindow* parent)
{
    if (!table) return false;
    ShortcutItem_cls* row = table->GetPCItem(rowIndex);
    if (!row) return false;

    // The dialog's own items: no list, no key, gone with the dialog.
    const int special = Shortcut_cls::GetSpecialKeyIndex(row->mKey);
    wxString character;
    // Only a valid Unicode scalar value, one that is neither a surrogate nor beyond 0x10FFFF, is
    // shown as a character. For example 0x41 shows "A" and 0xD800 shows nothing.
    const bool isChar = row->mKey > 0 && row->mKey <= 0x10FFFF && (row->mKey < 0xD800 || row->mKey > 0xDFFF);
    if (special <= 0 && isChar) character = wxString(wxUniChar((wxUint32)row->mKey));
    // A negative special index is clamped to 0, the first entry of the choice list.
    ConfItemUINT_cls keyChoice("", (unsigned int)std::max(special, 0));
    ConfItemSTR_cls text;
    text.SetItem("", "");
    text.SetBodyFromData(character);  // an empty value given to the constructor would keep "NONE"
    ConfItemBOOL_cls shift("", row->mbShift);
    ConfItemBOOL_cls ctrl("", row->mbCtrl);
    ConfItemBOOL_cls alt("", row->mbAlt);

    // The dialog lives only in this block, so it is gone before the table is touched.
    bool accepted = false;
    {
        wxDialogEX dialog(parent, wxID_ANY, row->mstrLabel, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        // Edits in the dialog are not undoable: only OK applies them, to the table.
        MultiInputPanel_cls* panel = new MultiInputPanel_cls(&dialog, "ShortcutChange", true);
        sizer->Add(panel, 1, wxEXPAND);
        std::vector<wxString> choices;
        // Index 0 through SPECIAL_KEY_NUM inclusive, giving SPECIAL_KEY_NUM + 1 entries.
        for (int i = 0; i <= Shortcut_cls::SPECIAL_KEY_NUM; i++) choices.push_back(Shortcut_cls::GetStrSpecialKeyChoice(i));
        panel->CombineSizer(2, "", true);
        panel->SetChoiceList((unsigned int)choices.size(), choices.data());
        panel->CombineConfItem(keyChoice, "", true);
        panel->CombineConfItem(text, "", true);
        panel->CombineSizer(3, "", true);
        panel->CombineConfItem(shift, _("Shift"), true);
        panel->CombineConfItem(ctrl, _("Ctrl"), true);
        panel->CombineConfItem(alt, _("Alt"), true);
        panel->FinishSetting();
        dialog.CreateDefaultButtons(sizer);
        dialog.SetSizerAndFit(sizer);
        accepted = dialog.ShowModal() == wxID_OK;
        // SyncFromGUI copies the controls into the local items only on OK; a cancel leaves them as
        // they were filled.
        if (accepted) panel->SyncFromGUI();
    }
    if (!accepted) return false;

    const int key = Shortcut_cls::GetKeyFromEditor((int)keyChoice.GetBodyINT(), text.GetBodySTR());
    bool s = shift.GetBodyBOOL(), c = ctrl.GetBodyBOOL(), a = alt.GetBodyBOOL();
    // An unchanged key and modifiers return false before any conflict check.
    if (key == row->mKey && s == row->mbShift && c == row->mbCtrl && a == row->mbAlt) return false;
    if (key == 0) s = c = a = false;  // a row without key keeps no modifiers

    // FindConflict returns -1 when no other row holds the combination.
    const int other = table->FindConflict(rowIndex, key, s, c, a);
    if (other != -1) {
        wxString question = table->GetStrShortcut(other) + "\n" + _("is already used in") + "\n" +
                            table->GetPCItem(other)->mstrLabel + "\n" + _("Overwrite it ?") + "\n";
        // Refusing the overwrite leaves both rows as they were.
        if (wxMessageBox(question, _("Conflict"), wxYES_NO | wxICON_QUESTION, nullptr) != wxYES) return false;
    }
    // The conflicting row's index is passed so SetRowKey can take the key from it; -1 when there
    // was none.
    table->SetRowKey(rowIndex, key, s, c, a, other);
    return true;
}

void ShortcutGUI_cls::SetList(const Shortcut_cls* table, wxListCtrlEX* list)
{
    if (!list) return;
    if (FontProvider_cls::GetFont(0).IsOk()) list->SetFont(FontProvider_cls::GetFont(0));
    const char* measured[] = {"shift", "ctrl", "alt", "RIGHT"};
    int widths[4];
    int sum = 0;
    for (int i = 0; i < 4; i++) {
        // Each column is as wide as its sample text plus 14 pixels of margin.
        widths[i] = FontProvider_cls::GetTextWidth(0, measured[i]) + 14;
        sum += widths[i];
    }
    for (int i = 0; i < 3; i++) list->InsertColumn(i, "", wxLIST_FORMAT_CENTRE, widths[i]);
    list->InsertColumn(3, "", wxLIST_FORMAT_LEFT, widths[3]);
    // The function column gets whatever is left of 380 pixels after the four measured columns.
    list->InsertColumn(4, _("function"), wxLIST_FORMAT_LEFT, 380 - sum);
    if (!table) return;
    // Appends one line per table row, so line i shows row i.
    for (int i = 0; i < table->GetRowNum(); i++) list->AddListItem(-1, table->GetVstrItem(i));
}

void ShortcutGUI_cls::UpdateListItem(const Shortcut_cls* table, wxListCtrlEX* list, int rowIndex)
{
    if (!table || !list) return;
    if (rowIndex != -1) {
        // Only this one line is rewritten; its index must already exist in the list.
        list->SetListItem(rowIndex, table->GetVstrItem(rowIndex));
        return;
    }
    // Line i is row i: the list follows the table's length as well.
    const int rows = table->GetRowNum();
    while (list->GetItemCount() > rows) list->DeleteItem(list->GetItemCount() - 1);
    // Existing lines are rewritten and missing ones appended, keeping line i equal to row i.
    for (int i = 0; i < rows; i++) {
        if (i < list->GetItemCount())
            list->SetListItem(i, table->GetVstrItem(i));
        else
            list->AddListItem(list->GetItemCount(), table->GetVstrItem(i));
    }
}
