/*
 * Provides the base of every pane in the split layout. A panel holds a type code and its owner,
 * builds a header bar with an icon, a type selector and bar items, and manages its own scroll
 * bars. Type-specific work is routed through the WidgetHooks function pointers: update,
 * notifications, saving, reading, inertia and zoom. Each of these does nothing when no hook is
 * connected. Layout commands from menus and buttons go to the owning split window; a panel without
 * an owner, such as the header bar, skips them so they propagate to the enclosing panel. Call
 * SetPanelType before ConstructHeader, which reads the type.
 */
#include "WIDGETCTRL/EX/clswxPanelEX.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsFlagScope.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsWidgetHooks.h"
#include "WIDGETCTRL/EX/clswxBitmapComboBoxEX.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "PREFERENCE/clsShortcut.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

// Three parallel lists, each indexed by type code with 18 entries: the code names (used for window
// names, update tags and saved layouts), the display names, and the icon art ids.
std::vector<wxString> wxPanelEX::msVstrPanelName = {
    "TIMELINE",        "OUTLINER",        "PROPERTY",          "VIEW3D",
    "GRAPH",           "COLOR_CURVE",     "TEXT_EDITOR",       "CONSOLE",
    "PROPERTY_RENDER", "PROPERTY_SCENE",  "PROPERTY_OBJECT",   "PROPERTY_MATERIAL",
    "PROPERTY_MODIFIER", "PROPERTY_DATAPROC", "PROPERTY_FORMAT", "PROPERTY_INFO",
    "CHILDPANEL",      "DUMMY"};
// The type selector maps a chosen entry back to its code by this text, and the first equal entry
// wins.
std::vector<wxString> wxPanelEX::msVstrPanelNameLocale = {
    "Timeline",        "Outliner",        "Property",          "View 3D",
    "Graph Editor",    "Color Curve",     "Text Editor",       "Console",
    "Property Render", "Property Scene",  "Property Object",   "Property Material",
    "Property Modifier", "Property DataProc", "Property Format", "Property Info",
    "ChildPanel",      "Dummy"};
// An empty tag makes ConstructSelfIcon add no icon. Only the first eight codes have tags.
std::vector<wxString> wxPanelEX::msVstrPanelIconTag = {
    "wxART_TIMELINE", "wxART_OUTLINER", "wxART_PROPERTY", "wxART_VIEW3D",
    "wxART_GRAPH",    "wxART_COLOR_CURVE", "wxART_TEXT",  "wxART_CONSOLE",
    "", "", "", "", "", "", "", "", "", ""};

// The menu range covers one id per selectable type, ID_MENU_CHANGE_PANEL_TYPE + code.
// GetPNewPanelMenu and OnTypeSelector use the same ids.
wxBEGIN_EVENT_TABLE(wxPanelEX, wxScrolled<wxPanel>)
    EVT_MOUSE_EVENTS(wxPanelEX::OnMouse)
    EVT_CHAR_HOOK(wxPanelEX::OnKeyDown)
    EVT_MENU_RANGE(ID_MENU_CHANGE_PANEL_TYPE, ID_MENU_CHANGE_PANEL_TYPE + _PANEL_SELECTABLE_NUM - 1,
                   wxPanelEX::OnMenuChangePanelType)
    EVT_BUTTON(ID_BTN_SEPARATE_H, wxPanelEX::OnBtnSeparatePanel)
    EVT_BUTTON(ID_BTN_SEPARATE_V, wxPanelEX::OnBtnSeparatePanel)
    EVT_BUTTON(ID_BTN_DESTROY_PANEL, wxPanelEX::OnBtnDestroyPanel)
    EVT_BUTTON(ID_BTN_HIDE_BAR_ITEM, wxPanelEX::OnBtnHideBarItem)
    EVT_BUTTON(ID_BTN_SHOW_BAR_ITEM, wxPanelEX::OnBtnShowBarItem)
    EVT_BUTTON(ID_BTN_ZOOM_P, wxPanelEX::OnBtnZoomP)
    EVT_BUTTON(ID_BTN_ZOOM_M, wxPanelEX::OnBtnZoomM)
    EVT_COMBOBOX(ID_PANEL_TYPE_SELECTOR, wxPanelEX::OnTypeSelector)
    EVT_MENU(ID_MENU_SEPARATION_DIRECTION, wxPanelEX::OnMenuSeparationDirection)
    EVT_MENU(ID_MENU_SEPARATION_SWAP, wxPanelEX::OnMenuSeparationSwap)
    EVT_MENU(ID_MENU_DESTROY_PANEL, wxPanelEX::OnMenuDestroyPanel)
    EVT_MENU(ID_MENU_SHOW_PANEL_MANAGE, wxPanelEX::OnShowPanelManage)
wxEND_EVENT_TABLE()

wxPanelEX::wxPanelEX(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolled<wxPanel>(parent, id, pos, size, style)
{
    // Owned by the panel and deleted in the destructor.
    mpCMouseCtrl = new MouseCtrl_cls;
    // Scrolling is set up only when the style asks for either bar. mbScrollBars then switches on
    // the bar handling in Layout and DoSetSize.
    if (style & (wxHSCROLL | wxVSCROLL)) {
        mbScrollBars = true;
        // The bars are drawn beside the content; the sideways one only while the content is
        // wider than the panel (see Layout), so that it takes no height from a page that fits.
        ScrollPanel_cls::KeepScrollBarsVisible(this);
        // The first argument is the sideways bar, hidden here; the upright bar always shows.
        ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_ALWAYS);
        EnableScrolling(true, true);
        // Units of 10 pixels, 50 each way, give a 500 by 500 pixel area until Layout fits it to
        // the content.
        SetScrollbars(10, 10, 50, 50);
    }
    // The background colour is set only when a colour provider is registered.
    if (ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider())
        colors->SetBGColor(this, "BasePanel");
}

wxPanelEX::~wxPanelEX()
{
    delete mpCMouseCtrl;
}

void wxPanelEX::InitializeStatic()
{
    // Only these code names have their display names translated; the others keep their text as
    // given.
    static const char* const kTranslated[] = {"TIMELINE", "OUTLINER", "PROPERTY", "VIEW3D",
                                              "GRAPH", "COLOR_CURVE", "TEXT_EDITOR", "CONSOLE",
                                              "PROPERTY_RENDER", "PROPERTY_OBJECT", "PROPERTY_FORMAT",
                                              "PROPERTY_INFO", "CHILDPANEL", "DUMMY"};
    for (const char* key : kTranslated) {
        int code = GetPanelTypeFromStr(key);
        // A key not in the name list gives -1 and is skipped.
        if (code >= 0) msVstrPanelNameLocale[code] = wxGetTranslation(msVstrPanelNameLocale[code]);
    }
}

int wxPanelEX::GetPanelTypeFromStr(const wxString& key)
{
    // An exact, case-sensitive match; any other name gives -1.
    for (size_t i = 0; i < msVstrPanelName.size(); ++i)
        if (msVstrPanelName[i] == key) return (int)i;
    return -1;
}

void wxPanelEX::SetPanelType(int code, int parentCode)
{
    mPanelType = code;
    // The window name is set only for a valid code. IsUpdateTarget matches against it, and
    // Serialize writes the code name for the type.
    if (code >= 0 && code < _PANEL_NUM) SetName(msVstrPanelName[code]);
    if (code == _PANEL_CHILDPANEL) {
        // A child panel must name the type it belongs to; GetPNewPanelMenu reads that type.
        wxASSERT_MSG(parentCode != _PANEL_UNDEFINED, "parentPanelType != _PANEL_UNDEFINED");
        mParentPanelType = parentCode;
    }
}

// The controls go into the header bar: the bar is the window that owns the sizer.
static wxWindow* HeaderWindow(wxPanelEX* panel)
{
    // Before ConstructHeader makes the bar, header controls are parented to the panel itself.
    return panel->mpCPanelBar ? (wxWindow*)panel->mpCPanelBar : (wxWindow*)panel;
}

void wxPanelEX::ConstructSelfIcon(wxBoxSizer* sizer)
{
    // An out-of-range type or an empty tag adds nothing.
    if (mPanelType < 0 || mPanelType >= _PANEL_NUM || msVstrPanelIconTag[mPanelType].empty()) return;
    // The stretch spacers centre the 16 by 16 icon in the height of the bar.
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    BitmapPanel_cls* icon = new BitmapPanel_cls(HeaderWindow(this), wxID_ANY, wxDefaultPosition, wxSize(16, 16));
    icon->SetBorder(1, 1);
    icon->AddBitmapStr(msVstrPanelIconTag[mPanelType].c_str());
    column->AddStretchSpacer(1);
    column->Add(icon, 0, 0);
    column->AddStretchSpacer(1);
    sizer->Add(column, 0, wxEXPAND);
}

void wxPanelEX::ConstructTypeSelector(wxBoxSizer* sizer)
{
    ConstructSelfIcon(sizer);
    // An out-of-range type leaves the selector's text empty.
    wxString value = (mPanelType >= 0 && mPanelType < _PANEL_NUM) ? msVstrPanelNameLocale[mPanelType] : wxString();
    wxBitmapComboBox* box = new wxBitmapComboBoxEX(HeaderWindow(this), ID_PANEL_TYPE_SELECTOR, value, wxCB_READONLY);
    // Only selectable types are offered, so codes at or beyond _PANEL_SELECTABLE_NUM are never
    // chosen here.
    for (int i = 0; i < _PANEL_SELECTABLE_NUM; ++i)
        box->Append(msVstrPanelNameLocale[i],
                    wxArtProvider::GetBitmap(msVstrPanelIconTag[i], "wxART_OTHER_C", wxDefaultSize));
    // Set again once the items exist, so the read-only box shows the current type's entry.
    box->SetValue(value);
    sizer->Add(box, 0, wxEXPAND);
}

void wxPanelEX::OnTypeSelector(wxCommandEvent& event)
{
    if (!mpCOwner) {  // a header bar: the enclosing main panel handles it
        event.Skip();
        return;
    }
    // The event text is the chosen display name; text that matches no name does nothing.
    wxString chosen = event.GetString();
    for (int code = 0; code < _PANEL_NUM; ++code) {
        if (msVstrPanelNameLocale[code] != chosen) continue;
        if (code == mPanelType) return;
        // Posted rather than called, so the type change runs later from the event loop through
        // OnMenuChangePanelType, after this handler has returned.
        SendMenuEvent(this, ID_MENU_CHANGE_PANEL_TYPE + code);
        return;
    }
}

void wxPanelEX::OnLeftDown(wxMouseEvent& event)
{
    // The press goes on to other handlers after the panel takes the focus.
    SetFocus();
    event.Skip();
}

wxBoxSizer* wxPanelEX::ConstructHeader(int order)
{
    // The bar is a child of this panel and is laid out by the sizer built below.
    mpCPanelBar = new PanelBar_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Marks the bar as a child of this panel's type, so the bar's menu offers Show Undo for a text
    // editor.
    mpCPanelBar->SetPanelType(_PANEL_CHILDPANEL, mPanelType);
    wxBoxSizer* bar = new wxBoxSizer(wxHORIZONTAL);
    ConstructTypeSelector(bar);
    bar->AddStretchSpacer(1);
    // With the zoom order, the zoom items come first and the else branch then adds the default
    // items before the hide/show items. Any order other than PANELBAR_HIDESHOW_DEFAULT ends with
    // hide/show.
    if (order == PANELBAR_ZOOM_DEFAULT_HIDESHOW) mpCPanelBar->ConstructBarItemZoom(bar);
    if (order == PANELBAR_HIDESHOW_DEFAULT) {
        mpCPanelBar->ConstructBarItemHideShow(bar);
        mpCPanelBar->ConstructBarItemDefault(bar);
    } else {
        mpCPanelBar->ConstructBarItemDefault(bar);
        mpCPanelBar->ConstructBarItemHideShow(bar);
    }
    mpCPanelBar->SetSizer(bar);
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(mpCPanelBar, 0, wxEXPAND);
    // Replaces any sizer the panel had. The caller adds the panel's content below the bar in the
    // returned sizer.
    SetSizer(main);
    return main;
}

bool wxPanelEX::IsUpdateTarget(const wxString& tags) const
{
    // Tags are separated by "::". "VIEW3D::GRAPH" checks "VIEW3D", then "GRAPH". A single colon
    // ends the list: in "A:B" only "A" is checked.
    wxString rest = tags;
    while (!rest.empty()) {
        wxString tag = rest.BeforeFirst(':');
        // Two AfterFirst calls drop both colons of the separator. Without a "::" the rest is
        // emptied and the loop stops.
        rest = rest.Find("::") == wxNOT_FOUND ? wxString() : rest.AfterFirst(':').AfterFirst(':');
        if (tag == "ALL" || tag == GetName()) return true;
    }
    return false;
}

void wxPanelEX::UpdatePanels(const wxString& tags, bool flag)
{
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    // With no hook connected, nothing is updated.
    if (hooks && hooks->mpPanelUpdate) hooks->mpPanelUpdate(this, tags, flag);
}

void wxPanelEX::ProcAfterMath(const wxString& word, const wxString& argument)
{
    // is() tests the word against a list of words, and to() tests this panel's type against a
    // code.
    auto is = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (word == w) return true;
        return false;
    };
    const int code = mPanelType;
    auto to = [&](int c) { return code == c; };
    bool deliver = false;
    // Each word reaches only the panel types listed with it. A word in no list, and a word sent to
    // a panel of another type, stops here without calling the hook.
    if (is({"SelectParamGroup"}))
        deliver = to(_PANEL_GRAPH);
    else if (is({"SelectExpression", "SelectConfItem", "NewText", "DeleteText", "ChangeText", "RenameText"}))
        deliver = to(_PANEL_TEXT_EDITOR);
    else if (is({"SelectColorCurve", "ColorCurveChange"}))
        deliver = to(_PANEL_COLOR_CURVE);
    else if (is({"DeleteObject", "RenameObject"}))
        // A 3D view's camera and pivot object follow a rename.
        deliver = to(_PANEL_TIMELINE) || to(_PANEL_OUTLINER) || to(_PANEL_PROPERTY) || to(_PANEL_GRAPH) ||
                  to(_PANEL_COLOR_CURVE) || to(_PANEL_TEXT_EDITOR) || (word == "RenameObject" && to(_PANEL_VIEW3D));
    else if (is({"SelectObject", "ModifierChange", "DataProcChange", "FilterChange", "DeleteFilter", "Quit"}))
        deliver = to(_PANEL_PROPERTY);
    else if (is({"DeleteModifier", "DeleteDataProc", "DeleteColorCurve", "DeleteMaterial"}))
        deliver = to(_PANEL_TIMELINE);
    if (!deliver) return;
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    if (hooks && hooks->mpPanelProcAfterMath) hooks->mpPanelProcAfterMath(this, word, argument);
}

void wxPanelEX::Serialize(wxString& out)
{
    // An out-of-range type writes only a marker line, and the hook is not called.
    if (mPanelType < 0 || mPanelType >= _PANEL_NUM) {
        out += "wxPanelEX::Undefiend\n";
        return;
    }
    // The first line names the type; the hook appends that type's own lines after it.
    out += "wxPanelEX::" + msVstrPanelName[mPanelType] + "\n";
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    if (hooks && hooks->mpPanelSerialize) hooks->mpPanelSerialize(this, out);
}

void wxPanelEX::ReadStrLine(std::wistream& stream, wxString firstItem, wxString rest)
{
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    // With no hook connected, the line is ignored.
    if (hooks && hooks->mpPanelReadStrLine) hooks->mpPanelReadStrLine(this, stream, firstItem, rest);
}

bool wxPanelEX::IsInnertiaExist()
{
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    // False when no hook is connected.
    return hooks && hooks->mpPanelIsInnertiaExist && hooks->mpPanelIsInnertiaExist(this);
}

wxMenu* wxPanelEX::GetPNewPanelMenu()
{
    // The caller owns the returned menu and deletes it; OnMouse does so once PopupMenu returns.
    wxMenu* menu = new wxMenu;
    const bool textEditor = mPanelType == _PANEL_TEXT_EDITOR ||
                            (mPanelType == _PANEL_CHILDPANEL && mParentPanelType == _PANEL_TEXT_EDITOR);
    // Show Undo appears for a text editor and for the header bar of one.
    if (textEditor) menu->Append(ID_MENU_SHOW_UNDO, _("Show Undo"));
    menu->AppendSeparator();
    wxMenu* manage = new wxMenu;
    Shortcut_cls* keys = ClassProvider_cls::GetPCShortcut();
    for (int code = 0; code < _PANEL_SELECTABLE_NUM; ++code) {
        const int id = ID_MENU_CHANGE_PANEL_TYPE + code;
        // The label comes from the shortcut setup, so it can show the key. An empty label falls
        // back to the display name.
        wxString label = ShortcutGUI_cls::GetStrMenuLabel(keys, id);
        if (label.empty()) label = msVstrPanelNameLocale[code];
        manage->Append(id, label);
    }
    manage->AppendSeparator();
    manage->Append(ID_MENU_SEPARATION_DIRECTION, _("Change Separate Direction"));
    manage->Append(ID_MENU_SEPARATION_SWAP, _("Swap Separate windows"));
    manage->Append(ID_MENU_DESTROY_PANEL, _("Destroy Panel"));
    // The submenu becomes owned by the outer menu once it is appended.
    menu->AppendSubMenu(manage, _("ManagePanel"), _("B"));
    return menu;
}

bool wxPanelEX::Layout()
{
    // The scrolled area takes the size of what the panel now holds (a page grown by the rows a
    // setting shows, a panel opened). Fitting lays the panel out in turn, hence the flag.
    int unitX = 0, unitY = 0;
    // Both units are 0 when scrolling was never set up, so such a panel skips the fitting and only
    // lays out.
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (!mbFitting && (unitX > 0 || unitY > 0) && GetSizer()) {
        FlagScope_cls fitting(mbFitting);
        FitInside();
        // The sideways bar shows while the content is wider than the panel; the height it
        // takes or gives back changes how far the panel scrolls down.
        const bool wide = mbScrollBars && mbScrollBarsShown && GetVirtualSize().x > GetClientSize().x;
        if (mbScrollBars && mbScrollBarsShown && wide != mbSidewaysBarShown) {
            mbSidewaysBarShown = wide;
            ShowScrollbars(wide ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER, wxSHOW_SB_ALWAYS);
            // The bar changed the client height, so the scrolled area is fitted again.
            FitInside();
        }
    }
    // The base layout runs in every case, fitting or not.
    return wxScrolled<wxPanel>::Layout();
}

void wxPanelEX::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // Scroll bars given less room than they need to draw themselves make the toolkit complain
    // at every layout: a panel that small (the only panel of a window shrunk to its ribbon)
    // shows none until it has the room again.
    if (mbScrollBars) {
        const wxSize now = GetSize();
        // wxDefaultCoord keeps the current size for that side, so the test uses the size the
        // window will have after this call.
        const int w = width == wxDefaultCoord ? now.x : width, h = height == wxDefaultCoord ? now.y : height;
        const int least = ScrollPanel_cls::GetLeastRoomForBars(this);
        // The bars show only when both the width and the height reach the least room.
        const bool room = w >= least && h >= least;
        if (room != mbScrollBarsShown) {
            mbScrollBarsShown = room;
            // The sideways bar starts hidden, and the next Layout shows it again if the content is
            // wider than the panel.
            mbSidewaysBarShown = false;
            ShowScrollbars(wxSHOW_SB_NEVER, room ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER);
        }
    }
    wxScrolled<wxPanel>::DoSetSize(x, y, width, height, sizeFlags);
}

void wxPanelEX::OnMouse(wxMouseEvent& event)
{
    // Every mouse event first updates the mouse state, and that state decides below whether the
    // menu opens.
    mpCMouseCtrl->SetMouseInformation(event, true);
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        // A wheel that the helper does not use for scrolling is skipped on to the parent.
        if (!ScrollPanel_cls::WheelScrollWindow(this, event)) event.Skip();
        return;
    }
    // Other mouse events are not skipped, so they stop here unless they open the menu.
    if (!mpCMouseCtrl->IsShowMenu()) return;
    // The capture is released so the popup menu can take the mouse.
    if (HasCapture()) ReleaseMouse();
    wxMenu* menu = GetPNewPanelMenu();
    // PopupMenu returns only after the menu closes, so the menu can be deleted right away.
    PopupMenu(menu, event.GetPosition());
    delete menu;
}

void wxPanelEX::OnKeyDown(wxKeyEvent& event)
{
    // While mbTextInput is set, shortcuts are not tried and keys reach the text control. A key
    // used as a shortcut is consumed.
    if (!mbTextInput && ShortcutGUI_cls::ProcShortcutKey(ClassProvider_cls::GetPCShortcut(), event, this)) return;
    event.Skip();
}

void wxPanelEX::OnMenuChangePanelType(wxCommandEvent& event)
{
    // Command events go up the window tree when skipped, so a panel without an owner passes them
    // to the enclosing panel, which has one.
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    // The id minus the range base is the chosen type code.
    mpCOwner->ChangePanelType(event.GetId() - ID_MENU_CHANGE_PANEL_TYPE);
}

void wxPanelEX::OnBtnSeparatePanel(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    // ID_BTN_SEPARATE_V passes true and ID_BTN_SEPARATE_H passes false.
    mpCOwner->SeparatePanel(event.GetId() == ID_BTN_SEPARATE_V);
}

void wxPanelEX::OnBtnDestroyPanel(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    mpCOwner->DestroyPanel(this);
}

void wxPanelEX::OnBtnHideBarItem(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    // With no header bar, there is nothing to hide.
    if (mpCPanelBar) mpCPanelBar->HideItem();
}

void wxPanelEX::OnBtnShowBarItem(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    if (mpCPanelBar) mpCPanelBar->ShowItem();
}

void wxPanelEX::OnBtnZoomP(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    // The plus button passes +1 and the minus button -1; with no hook connected, nothing zooms.
    if (hooks && hooks->mpPanelZoom) hooks->mpPanelZoom(this, 1);
}

void wxPanelEX::OnBtnZoomM(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    if (hooks && hooks->mpPanelZoom) hooks->mpPanelZoom(this, -1);
}

void wxPanelEX::OnMenuSeparationDirection(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    // The owner changes the split direction and swaps the two sides.
    mpCOwner->SeparationDirection();
}

void wxPanelEX::OnMenuSeparationSwap(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    mpCOwner->SeparationSwap();
}

void wxPanelEX::OnMenuDestroyPanel(wxCommandEvent& event)
{
    if (!mpCOwner) {
        event.Skip();
        return;
    }
    mpCOwner->DestroyPanel(this);
}

void wxPanelEX::OnShowPanelManage(wxCommandEvent& event)
{
    (void)event;
    // Unlike the other handlers, this one does not check for an owner: any panel with a header bar
    // toggles it.
    if (mpCPanelBar) mpCPanelBar->ToggleItem();
}
