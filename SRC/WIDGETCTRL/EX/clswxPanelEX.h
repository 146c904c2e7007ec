// The base of every panel of the layout, of the property pages and of the header bars: a
// scrollable panel with a type code, the split-layout node that holds it and the header's type
// icon and selector. Refresh, notification and layout lines are chosen by the type code; the
// views' panel factory (WIDGETCTRL/PANEL) answers them through the widget hooks.
#pragma once
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <istream>
#include <vector>

#include "CORE/clsIdRanges.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class MouseCtrl_cls;
class PanelBar_cls;
class SplittableWindow_cls;
class wxBoxSizer;
class wxMenu;

enum {
    _PANEL_UNDEFINED = -1,
    _PANEL_TIMELINE = 0,
    _PANEL_OUTLINER,
    _PANEL_PROPERTY,
    _PANEL_VIEW3D,
    _PANEL_GRAPH,
    _PANEL_COLOR_CURVE,
    _PANEL_TEXT_EDITOR,
    _PANEL_CONSOLE,
    _PANEL_PROPERTY_RENDER,
    _PANEL_PROPERTY_SCENE,
    _PANEL_PROPERTY_OBJECT,
    _PANEL_PROPERTY_MATERIAL,
    _PANEL_PROPERTY_MODIFIER,
    _PANEL_PROPERTY_DATAPROC,
    _PANEL_PROPERTY_FORMAT,
    _PANEL_PROPERTY_INFO,
    _PANEL_CHILDPANEL,
    _PANEL_DUMMY,
    _PANEL_NUM,
    _PANEL_SELECTABLE_NUM = 8,
};

enum {
    ID_PANEL_TYPE_SELECTOR = ID_PANEL_TYPE_CHOICE_FIRST,
    ID_BTN_SEPARATE_H = ID_PANEL_BAR_BTN_FIRST,
    ID_BTN_SEPARATE_V,
    ID_BTN_DESTROY_PANEL,
    ID_BTN_ZOOM_P,
    ID_BTN_ZOOM_M,
    ID_BTN_HIDE_BAR_ITEM,
    ID_BTN_SHOW_BAR_ITEM,
    ID_MENU_CHANGE_PANEL_TYPE = ID_MENU_PANEL_FIRST,  // + code, 0 to 7
    ID_MENU_SEPARATION_DIRECTION = ID_MENU_PANEL_FIRST + 8,
    ID_MENU_SEPARATION_SWAP,
    ID_MENU_DESTROY_PANEL,
    ID_MENU_SHOW_UNDO = ID_MENU_SHOW_UNDO_FIRST,
    ID_MENU_SHOW_PANEL_MANAGE = ID_MENU_PANEL_SHOW_LAST,
};

// The order of the button groups in a main panel's header bar.
enum {
    PANELBAR_ZOOM_DEFAULT_HIDESHOW = 0,  // timeline, outliner
    PANELBAR_DEFAULT_HIDESHOW,           // 3D view, editors, property window
    PANELBAR_HIDESHOW_DEFAULT,           // console, text editor
};

class wxPanelEX : public wxScrolled<wxPanel>, public WidgetCommon_cls {
public:
    wxPanelEX(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~wxPanelEX() override;

    static void InitializeStatic();
    static int GetPanelTypeFromStr(const wxString& key);

    void SetPanelType(int code, int parentCode);
    int GetPanelType() const { return mPanelType; }
    int GetParentPanelType() const { return mParentPanelType; }

    void ConstructSelfIcon(wxBoxSizer* sizer);
    void ConstructTypeSelector(wxBoxSizer* sizer);
    // Builds a main panel's header bar (type selector, stretch, the button groups in the given
    // order) and the panel's vertical sizer with the bar on top; returns that sizer.
    wxBoxSizer* ConstructHeader(int order);
    // Whether a refresh request names this panel (its window name) or all panels.
    bool IsUpdateTarget(const wxString& tags) const;

    // Chosen by the type code (the panel factory through the widget hooks; nothing unconnected).
    void UpdatePanels(const wxString& tags, bool flag);
    void ProcAfterMath(const wxString& word, const wxString& argument);
    void Serialize(wxString& out);
    void ReadStrLine(std::wistream& stream, wxString firstItem, wxString rest);
    bool IsInnertiaExist();
    // The panel menu: "Show Undo" for the text editor and its header, then the layout commands.
    wxMenu* GetPNewPanelMenu();
    // A panel with scroll bars scrolls over all it holds, however that grew, and shows its
    // sideways bar while what it holds is wider than it.
    bool Layout() override;

    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMenuChangePanelType(wxCommandEvent& event);
    void OnBtnSeparatePanel(wxCommandEvent& event);
    void OnBtnDestroyPanel(wxCommandEvent& event);
    void OnBtnHideBarItem(wxCommandEvent& event);
    void OnBtnShowBarItem(wxCommandEvent& event);
    void OnBtnZoomP(wxCommandEvent& event);
    void OnBtnZoomM(wxCommandEvent& event);
    void OnTypeSelector(wxCommandEvent& event);
    void OnMenuSeparationDirection(wxCommandEvent& event);
    void OnMenuSeparationSwap(wxCommandEvent& event);
    void OnMenuDestroyPanel(wxCommandEvent& event);
    void OnShowPanelManage(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    static std::vector<wxString> msVstrPanelName;
    static std::vector<wxString> msVstrPanelNameLocale;
    static std::vector<wxString> msVstrPanelIconTag;

    int mPanelType = _PANEL_UNDEFINED;
    int mParentPanelType = _PANEL_UNDEFINED;
    bool mbTextInput = false;  // the panel's keys are typing: none is a shortcut
    MouseCtrl_cls* mpCMouseCtrl = nullptr;
    PanelBar_cls* mpCPanelBar = nullptr;
    SplittableWindow_cls* mpCOwner = nullptr;
    wxString mstrLastNotice;  // the last notification word the panel was told of

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    bool mbFitting = false;
    bool mbScrollBars = false;  // made with scroll bars
    bool mbScrollBarsShown = true;
    bool mbSidewaysBarShown = false;

    wxDECLARE_EVENT_TABLE();
};
