#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"

#include <wx/artprov.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/ribbon/toolbar.h>
#include <wx/window.h>

#include "PREFERENCE/clsShortcut.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

int ShortcutGUI_cls::GetShortcutEnum(const Shortcut_cls* table, const wxKeyEvent& event, const wxString& windowName)
{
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
    if (const MenuCommandItem_cls* menu = table->GetPCMenuCommand(command)) {
        WidgetCommon_cls::SendMenuEvent(window, menu->mMenuId);
        return true;
    }
    const RbnCommandItem_cls* rbn = table->GetPCRbnCommand(command);
    // Only the main window has the ribbon; a panel leaves such a key to it.
    if (!rbn || name != "frame") return false;
    if (rbn->mbDropdown) {
        WidgetCommon_cls::SendRbnEventDropdown(window, rbn->mRbnId);
    } else {
        WidgetCommon_cls::SendRbnEvent(window, rbn->mRbnId);
    }
    return true;
}

bool ShortcutGUI_cls::ProcShortcutKey(const Shortcut_cls* table, const wxKeyEvent& event, wxWindow* window)
{
    if (!table || !window || table->mbRenaming) return false;
    const wxString name = window->GetName();
    if (name == "CONSOLE" || name == "TEXT_EDITOR") return false;
    return ProcFromList(table, event, window);
}

void ShortcutGUI_cls::SetMenuCheckItem(const Shortcut_cls* table, wxMenu* menu, int menuId, bool state)
{
    if (!menu) return;
    menu->AppendCheckItem(menuId, table ? table->GetMenuString(menuId) : wxString(), "");
    menu->Check(menuId, state);
}

wxMenuItem* ShortcutGUI_cls::GetPNewMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId)
{
    return new wxMenuItem(menu, menuId, table ? table->GetMenuString(menuId) : wxString(), "");
}

void ShortcutGUI_cls::SetMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId, wxString art)
{
    if (!menu) return;
    wxMenuItem* item = GetPNewMenuItem(table, menu, menuId);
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
        toolBar->SetToolHelpString(r.mRbnId, show ? table->GetStrFullString(r.mCommand, true) : wxString());
    }
}
