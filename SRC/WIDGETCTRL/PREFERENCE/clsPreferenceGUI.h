// The preference window: a floating frame with a notebook of five pages. "Mouse",
// "Performance" and "GL" are generated panels bound to the items of the mouse assignments and
// the preferences, so each edit is written and recorded for undo by its row; "Shortcut" and
// "Text Editor" each hold a template row above the list of one shortcut table, whose lines
// open the row editor.
#pragma once
#include "CORE/clsHookItem.h"
#include "PREFERENCE/clsPreference.h"
#include "WIDGETCTRL/EX/clswxFrameEX.h"

class MultiInputPanel_cls;
class Shortcut_cls;
class wxListCtrlEX;
class wxListEvent;
class wxNotebook;
class wxPanel;

class PreferenceGUI_cls : public wxFrameEX, public HookItem_cls, public PreferenceWindow_cls {
public:
    PreferenceGUI_cls(Preference_cls* pref, wxWindow* parent);
    ~PreferenceGUI_cls() override;

    // The maker that Preference_cls::InitGUI calls: the window under the program's top window.
    static PreferenceWindow_cls* NewGUI(Preference_cls* pref);

    void SetMNumMouseParam();
    void SetMNumPerformance();
    void SetMNumGL();
    void SetMNumShortcut(wxWindow* parent);
    void SetMNumTextShortcut(wxWindow* parent);

    // Redisplays the generated pages that the tag names ("ALL" names all three).
    void UpdatePanels(wxString tag) override;
    bool IsGUIShownOnScreen() override;
    void ShowGUI() override;
    void RaiseGUI() override;
    void DestroyGUI() override;

    void OnPathFrom(wxCommandEvent& event);
    void OnPathTo(wxCommandEvent& event);
    void OnListClick(wxListEvent& event);
    void OnTemplate(wxCommandEvent& event);
    void OnTextTemplate(wxCommandEvent& event);
    void HookFunc01(wxCommandEvent& event) override;
    void HookFunc02(wxCommandEvent& event) override;

    Preference_cls* mpCPreference;
    wxNotebook* mpCNotebook = nullptr;
    wxListCtrlEX* mpCListShortcut = nullptr;
    wxListCtrlEX* mpCListTextShortcut = nullptr;
    MultiInputPanel_cls* mpCMNumMouse = nullptr;
    MultiInputPanel_cls* mpCMNumPerformance = nullptr;
    MultiInputPanel_cls* mpCMNumShortcut = nullptr;
    MultiInputPanel_cls* mpCMNumTextShortcut = nullptr;
    MultiInputPanel_cls* mpCMNumGL = nullptr;
    wxPanel* mpCPanelShortcut = nullptr;
    wxPanel* mpCPanelTextShortcut = nullptr;

private:
    // Gives every choice of a page the width of its longest entry.
    static void WidenChoices(MultiInputPanel_cls* page);
    bool mbChoicesWidened = false;
    // Chooses a directory for a path item: one undoable change on OK, then every page redrawn.
    void ChoosePath(ConfItem_cls& item);
    // The label of the entry now chosen in a template panel's one row.
    static wxString GetStrChosenTemplate(MultiInputPanel_cls* panel);
    // A template panel: one "Template" row choosing among three entries, and its hook.
    MultiInputPanel_cls* NewTemplatePanel(wxWindow* parent, const wxString& name, ConfItem_cls* item, wxString* choices,
                                          HookFunc_t hook);
    // Builds a shortcut page: its template panel on top, the table's list below.
    wxPanel* NewShortcutPage(wxSize size, bool text, wxListCtrlEX** list);

    wxDECLARE_EVENT_TABLE();
};
