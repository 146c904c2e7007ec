/*
 * Builds the outliner panel: a header from ConstructHeader, with "View" and "Select" text buttons
 * inserted into its panel bar, and the drawn list filling the rest. The only setting, the
 * font-size index, is registered in the conf list and read by both the panel and the list. Zoom,
 * resizes and notices that match the panel's name all end in a repaint of the list. The menus are
 * built afresh on each button press.
 */
#include "MAINCANVAS/clsOutliner.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

wxBEGIN_EVENT_TABLE(Outliner_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_OUTLINER_VIEW, Outliner_cls::OnMenuView)
    EVT_BUTTON(ID_BTN_OUTLINER_SELECT, Outliner_cls::OnMenuSelect)
    EVT_MENU(ID_MENU_OBJECT_DESELECT, Outliner_cls::OnDeselect)
    EVT_SIZE(Outliner_cls::OnSize)
wxEND_EVENT_TABLE()

Outliner_cls::Outliner_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    // The default is set before the header and the list are built, so the font size is readable
    // from the start.
    SetToDefaultParam();
    SetPanelType(_PANEL_OUTLINER, _PANEL_UNDEFINED);
    // The panel and then its bar are frozen while being filled, and thawed in the reverse order at
    // the end of the constructor.
    Freeze();
    wxBoxSizer* main = ConstructHeader(PANELBAR_ZOOM_DEFAULT_HIDESHOW);
    mpCPanelBar->Freeze();
    StringProvider_cls* strings = GetPCStringProvider();
    // Without a string provider the buttons keep their plain English labels.
    mpCBtnView = new TextButton_cls(mpCPanelBar, ID_BTN_OUTLINER_VIEW, strings ? strings->GetStrMenu("View") : "View");
    mpCBtnSelect =
        new TextButton_cls(mpCPanelBar, ID_BTN_OUTLINER_SELECT, strings ? strings->GetStrMenu("Select") : "Select");
    // The buttons sit in the panel bar, but their presses are routed here so that the EVT_BUTTON
    // entries of this table handle them.
    mpCBtnView->SetEventTarget(this);
    mpCBtnSelect->SetEventTarget(this);
    // After the type icon and the selector, before the stretch.
    wxSizer* bar = mpCPanelBar->GetSizer();
    // Example: with five items in the bar, View goes to slot 2 and Select to slot 3; with one
    // item, both are appended after it.
    const size_t at = std::min<size_t>(2, bar->GetItemCount());
    bar->Insert(at, mpCBtnView, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    bar->Insert(at + 1, mpCBtnSelect, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);

    // In a narrow pane the header gives way: the list keeps the pane's width, so its eye
    // column stays in view.
    mpCPanelBar->SetMinSize(wxSize(0, -1));
    // Proportion 1 gives the list all the height left under the header.
    mpCOutlinerMain = new OutlinerMain_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    main->Add(mpCOutlinerMain, 1, wxEXPAND);
    mpCPanelBar->Layout();
    mpCPanelBar->Thaw();
    Layout();
    Thaw();
}

Outliner_cls::~Outliner_cls() = default;

void Outliner_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.Add(&mCFontSize, "FontSize=", "1", "");
}

int Outliner_cls::GetLineHeight() const
{
    return FontProvider_cls::GetHeight(GetFontSize());
}

void Outliner_cls::Zoom(int step)
{
    // The index is clamped. Example: 5 + 3 becomes 6, and 0 - 1 becomes 0.
    mCFontSize.SetBodyFromData((long long)std::clamp(GetFontSize() + step, 0, 6));
    UpdatePanels("ALL");
}

void Outliner_cls::UpdatePanels(const wxString& tags)
{
    // Any tag other than "ALL" or the panel's own name is ignored.
    if (tags != "ALL" && tags != GetName()) return;
    if (mpCOutlinerMain) mpCOutlinerMain->Refresh(true);
}

void Outliner_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    // The notice word is kept on the panel before the list sees it.
    mstrLastNotice = word;
    if (mpCOutlinerMain) mpCOutlinerMain->ProcAfterMath(word, argument);
}

void Outliner_cls::OnMenuView(wxCommandEvent& event)
{
    (void)event;
    wxMenu menu;
    // The check mark shows whether the panel bar currently shows its items.
    ShortcutGUI_cls::SetMenuCheckItem(GetPCShortcut(), &menu, ID_MENU_SHOW_PANEL_MANAGE,
                                      mpCPanelBar && mpCPanelBar->mbItemShown);
    mpCBtnView->PopMenu(this, &menu);
}

void Outliner_cls::OnMenuSelect(wxCommandEvent& event)
{
    (void)event;
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(GetPCShortcut(), &menu, ID_MENU_OBJECT_DESELECT, "");
    mpCBtnSelect->PopMenu(this, &menu);
}

void Outliner_cls::OnDeselect(wxCommandEvent& event)
{
    (void)event;
    // This is the same call the list makes for a press below its last row.
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->Select("", false, true, false);
}

void Outliner_cls::OnSize(wxSizeEvent& event)
{
    // The sizer still places the header and the list.
    Layout();
    // After a resize the list is repainted with its new width.
    UpdatePanels("ALL");
    (void)event;
}
