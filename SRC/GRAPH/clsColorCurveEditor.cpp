/*
 * The colour-curve editor panel. The constructor registers the configuration items, builds the
 * header, tic, colour-bar, navigation, graph and button rows, and only then binds the RGBA
 * selector. The event table and two direct binds send buttons, menus and the selector to the
 * handlers here or in EditorBase_cls. The panel is tied to a curve through the link path in
 * mCLinkedParamGroup, which ProcAfterMath sets from "SelectColorCurve" and "ColorCurveChange"
 * notices unless the panel is pinned. Every refresh goes through UpdatePanels, which does the
 * heavy work only when the last update is not too recent.
 */
#include "GRAPH/clsColorCurveEditor.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "GRAPH/clsGraphColorCurve.h"
#include "GRAPH/clsGraphEditorTics.h"
#include "GRAPH/clsGraphNaviCurrent.h"
#include "GRAPH/clsGraphNumericalPanel.h"
#include "GRAPH/clsGraphPanel.h"
#include "GRAPH/clsGraphPath.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "TIMELINE/clsTics.h"
#include "TIMELINE/clsTimelineAA.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {
const int kSelectorRGBA = 5301;  // the RGB/RGBA icon strip; only bound, never sent elsewhere
}

// Some entries go straight to EditorBase_cls handlers. One handler takes the whole zoom range and
// tells plus from minus by the menu id.
wxBEGIN_EVENT_TABLE(ColorCurveEditor_cls, EditorBase_cls)
    EVT_BUTTON(ID_BTN_PANE_HIDE, EditorBase_cls::OnHideAndShowNumPanel)
    EVT_BUTTON(ID_BTN_TL_MENU_VIEW, ColorCurveEditor_cls::OnMenuView)
    EVT_BUTTON(ID_BTN_CC_MENU_EDIT, ColorCurveEditor_cls::OnMenuEdit)
    EVT_BUTTON(ID_BTN_TL_MENU_KEY, EditorBase_cls::OnMenuKey)
    EVT_MENU(ID_MENU_GE_NUM_PANEL, EditorBase_cls::OnHideAndShowNumPanel)
    EVT_MENU(ID_MENU_COPY_COLOR_CURVE, ColorCurveEditor_cls::OnCopyColorCurve)
    EVT_MENU(ID_MENU_PASTE_COLOR_CURVE, ColorCurveEditor_cls::OnPasteColorCurve)
    EVT_MENU(ID_MENU_COPY_COLOR, ColorCurveEditor_cls::OnCopyColor)
    EVT_MENU(ID_MENU_PASTE_COLOR, ColorCurveEditor_cls::OnPasteColor)
    EVT_BUTTON(ID_BTN_GE_DROPDOWN, ColorCurveEditor_cls::OnDropDown)
    EVT_BUTTON(ID_BTN_TL_TICS_MODE, ColorCurveEditor_cls::OnTicsMode)
    EVT_BUTTON(ID_BTN_GE_RESCALE, ColorCurveEditor_cls::OnRescale)
    EVT_BUTTON(ID_BTN_DEFAULT_KEY, ColorCurveEditor_cls::OnButtonDefaultKey)
    EVT_MENU_RANGE(ID_MENU_TL_ZOOM_PLUS, ID_MENU_TL_ZOOM_MINUS, ColorCurveEditor_cls::OnMenuZoom)
    EVT_MENU_RANGE(ID_MENU_GE_SELECTOR_FIRST, ID_MENU_GE_SELECTOR_LAST, ColorCurveEditor_cls::OnPopMenu)
    EVT_MENU(ID_MENU_TL_DELETE, EditorBase_cls::OnDeleteSelectedKey)
    EVT_MENU(ID_MENU_TL_COPY_KEY, ColorCurveEditor_cls::OnMenuCopyKey)
    EVT_MENU(ID_MENU_TL_PASTE_KEY, ColorCurveEditor_cls::OnMenuPasteKey)
    EVT_BUTTON(ID_BTN_CC_KEY_COLOR, ColorCurveEditor_cls::OnKeyColor)
    EVT_BUTTON(ID_BTN_CC_FLIP, ColorCurveEditor_cls::OnFlipColor)
    EVT_BUTTON(ID_BTN_CC_SWAP_RGB, ColorCurveEditor_cls::OnSwapRGB)
    EVT_COMBOBOX(ID_CMB_DEFAULT_KEY, ColorCurveEditor_cls::OnCmbDefaultKey)
wxEND_EVENT_TABLE()

ColorCurveEditor_cls::ColorCurveEditor_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : EditorBase_cls("ColorCurveEditor_cls", parent)
{
    (void)id;
    (void)pos;
    (void)size;
    (void)style;
    // Runs before any widget is built so that the tic mode already holds 2, which matches the
    // label index 0 used for the tics row.
    SetToDefaultParam();
    SetPanelType(_PANEL_COLOR_CURVE, _PANEL_UNDEFINED);

    Freeze();
    wxBoxSizer* main = ConstructHeaderAndNumPanel(mpCButtonEdit, ID_BTN_CC_MENU_EDIT, "Edit");

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(ConstructLinkRow(), 0, wxEXPAND);
    column->Add(ConstructRangeRow(), 0, wxEXPAND);
    // Labels are indexed by tic mode minus 2, so index 0 is the label for the default mode 2.
    column->Add(ConstructTicsRow(Tics_cls::msAstrTicsModeCC[0]), 0, wxEXPAND);
    mpCTicsH->mbMouseOff = true;
    wxBoxSizer* rowBar = new wxBoxSizer(wxHORIZONTAL);
    // The two icons switch the colour bar between RGB and RGBA display; OnSelector stores the
    // chosen value in mCColorCurveMode.
    mpCSelectorRGBA = new IconSelector_cls(this, kSelectorRGBA, 1, {"wxART_ALPHA_OFF", "wxART_ALPHA_ON"},
                                           wxDefaultPosition, wxSize(118, 24));
    mpCSelectorRGBA->SetItemSize(wxSize(22, 22));
    mpCSelectorRGBA->SetBackgroundColour(wxColour(188, 218, 254));
    rowBar->Add(mpCSelectorRGBA, 0, 0);
    mpCColorBar = new GraphColorCurve_cls(this);
    mpCColorBar->mbColorCurve = true;
    rowBar->Add(mpCColorBar, 1, wxEXPAND);
    column->Add(rowBar, 0, wxEXPAND);
    wxBoxSizer* rowNavi = new wxBoxSizer(wxHORIZONTAL);
    // This 118-pixel spacer matches the selector's width, so the navigation row lines up under the
    // colour bar.
    rowNavi->AddSpacer(118);
    mpCNavi = new GraphNaviCurrent_cls(this);
    mpCNavi->mbColorCurve = true;
    rowNavi->Add(mpCNavi, 1, wxEXPAND);
    column->Add(rowNavi, 0, wxEXPAND);
    column->Add(ConstructGraphRow(), 1, wxEXPAND);
    // Gives the 0 to 1 channel range a small margin below and above; Rescale later widens the
    // bottom to -0.05.
    mpCTicsV->SetRegion(-0.02, 1.05);

    wxBoxSizer* rowButtons = new wxBoxSizer(wxHORIZONTAL);
    rowButtons->Add(new wxButton(this, ID_BTN_GE_RESCALE, _("Rescale"), wxDefaultPosition, wxSize(-1, 28)), 0, wxEXPAND);
    rowButtons->AddStretchSpacer(1);
    AddKeyButtons(rowButtons);
    rowButtons->Add(SetDefaultKey(this), 0, wxEXPAND);
    rowButtons->Add((wxWindow*)mpCDefaultKeyCombo, 0, wxEXPAND);
    rowButtons->AddSpacer(12);
    // The table's button entry for this id leads to OnKeyColor, and the right-button bind below
    // opens the copy and paste colour menu.
    mpCButtonColor = new BitmapPanel_cls(this, ID_BTN_CC_KEY_COLOR, wxDefaultPosition, wxSize(40, 28));
    mpCButtonColor->mbSendEvent = true;
    mpCButtonColor->mbDrawFrame = true;
    mpCButtonColor->Bind(wxEVT_RIGHT_DOWN, &ColorCurveEditor_cls::OnBtnColorRight, this);
    rowButtons->Add(mpCButtonColor, 0, wxEXPAND);
    rowButtons->AddStretchSpacer(1);
    rowButtons->Add(new wxButton(this, ID_BTN_CC_FLIP, _("Flip Color"), wxDefaultPosition, wxSize(-1, 28)), 0, wxEXPAND);
    rowButtons->Add(new wxButton(this, ID_BTN_CC_SWAP_RGB, _("Swap RGB"), wxDefaultPosition, wxSize(-1, 28)), 0, wxEXPAND);

    wxBoxSizer* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(column, 1, wxEXPAND);
    middle->Add(mpCNumPanel, 0, wxEXPAND);
    main->Add(middle, 1, wxEXPAND);
    main->Add(rowButtons, 0, wxEXPAND);
    // Called once the default-key combo is in the row so the icon matches the current default key.
    UpdateDefaultKeyIcon();
    Layout();
    // Bound after the layout, so selector events raised while the panel is being built do not
    // reach OnSelector.
    mpCSelectorRGBA->Bind(wxEVT_COMBOBOX, &ColorCurveEditor_cls::OnSelector, this);
    Thaw();
}

ColorCurveEditor_cls::~ColorCurveEditor_cls() = default;

void ColorCurveEditor_cls::SetToDefaultParam()
{
    // Each Add registers an item under its key with default text; AAMax defaults to 1024, the
    // number of steps across the curve position.
    mCConfList.SetTag("ColorCuerveEditor");
    mCConfList.Add(&mCColorCurveMode, "ColorCurveMode=", "1", "");
    mCConfList.Add(&mCTemplateAlpha, "TemplateAlpha=", "0", "");
    mCConfList.Add(&mCAAMin, "AAMin=", "0", "");
    mCConfList.Add(&mCAAMax, "AAMax=", wxString::Format("%d", 1024), "");
    mCConfList.Add(&mCXRangeMin, "XRangeMin=", "0", "");
    mCConfList.Add(&mCXRangeMax, "XRangeMax=", "1", "");
    // OnTicsMode toggles this value between 2 and 3.
    mCTicMode.SetBodyFromData(2);
}

ColorCurve_cls* ColorCurveEditor_cls::GetPCColorCurve()
{
    // Resolves the linked group to its colour curve; with no link this is null, and each edit
    // handler then returns early.
    return GetPCColorCurveOf(GetPCParamGroup());
}

wxString ColorCurveEditor_cls::GetStrOwnerPath()
{
    // Example: the link "SceneObjCtrl::Obj::Curve1" gives the owner path "SceneObjCtrl::Obj".
    wxString path = mCLinkedParamGroup.GetBodySTR();
    PopLastItemFromStrLine(path, "::");
    return path;
}

void ColorCurveEditor_cls::UpdatePanels(const wxString& tags, bool refreshBar)
{
    // Only notices aimed at this panel's name or at "ALL" are handled.
    if (tags != GetName() && tags != "ALL") return;
    // The heavy refresh is skipped when updates come too quickly; miLastUpdateMs stores the time
    // of the last full refresh for the next check. The panel bar, default-key icon and link button
    // are still refreshed on every call.
    if (!IsUpdateTooFast()) {
        UpdateGraphs();
        UpdateLock();
        UpdateNumPanels();
        if (mpCColorBar) mpCColorBar->CheckRefresh();
        UpdateColorButton();
        ClassProvider_cls::UpdatePanels(GetName());
        // The stopwatch counts microseconds; dividing by 1000 gives milliseconds.
        miLastUpdateMs = (int)(mStopWatch.TimeInMicro().GetValue() / 1000);
    }
    if (refreshBar && mpCPanelBar) mpCPanelBar->Refresh();
    UpdateDefaultKeyIcon();
    UpdateLinkButton();
}

void ColorCurveEditor_cls::ProcAfterMath(const wxString& word, wxString text, bool force)
{
    // Stored even when the notice is ignored below.
    mstrLastNotice = word;
    // Object notices are handled first. After a deletion the panel is only laid out again; any
    // other object notice refreshes everything.
    if (ProcObjectNotice(word, text)) {
        if (word == "DeleteObject")
            Layout();
        else
            UpdatePanels("ALL", false);
        return;
    }
    if (word != "SelectColorCurve" && word != "ColorCurveChange") return;
    // A pinned panel keeps its curve unless the call is forced, as it is for a pick from the
    // drop-down selector.
    if (mCPinned.GetBodyBOOL() && !force) return;
    // The notice text is the link path; it is stored and also shown as the header label.
    mCLinkedParamGroup.SetBodyFromData(text);
    mpCTextHeader->SetLabel(text);
    UpdatePanels("ALL", false);
}

void ColorCurveEditor_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString line)
{
    // Returns when the base class did not take the line. Otherwise the restored state is pushed to
    // the widgets: template buttons, selector mode and number-panel visibility.
    if (!ConfListContainer_cls::ReadStrLine(stream, tag, line)) return;
    ApplyReadState();
    mpCNumPanel->UpdateTemplateButtons();
    mpCSelectorRGBA->SetValueInt((int)mCColorCurveMode.GetBodyINT());
    HideAndShowNumPanel();
}

void ColorCurveEditor_cls::Serialize(wxString& out)
{
    StoreViewY();
    ConfListContainer_cls::Serialize(out);
}

void ColorCurveEditor_cls::OnMenuView(wxCommandEvent& event)
{
    (void)event;
    PopupViewMenu();
}

void ColorCurveEditor_cls::OnMenuEdit(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    // The table routes these two items to OnCopyColorCurve and OnPasteColorCurve; the shortcut
    // object supplies their key labels.
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_COPY_COLOR_CURVE, "");
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_PASTE_COLOR_CURVE, "");
    mpCButtonEdit->PopMenu(this, &menu);
}

void ColorCurveEditor_cls::OnDropDown(wxCommandEvent& event)
{
    (void)event;
    mCSelector.PopupColorCurveSelector(this);
}

void ColorCurveEditor_cls::OnPopMenu(wxCommandEvent& event)
{
    // An id with no entry gives an empty name, and nothing happens.
    const wxString s = mCSelector.GetStr(event.GetId());
    if (s.empty()) return;
    // Forced, so the user's own pick overrides the pin.
    ProcAfterMath("SelectColorCurve", "SceneObjCtrl::Obj::" + s, true);
}

void ColorCurveEditor_cls::OnTicsMode(wxCommandEvent& event)
{
    (void)event;
    // Toggles between 2 and 3; the label index is mode minus 2, so mode 3 uses label 1.
    const int mode = mCTicMode.GetBodyINT() == 2 ? 3 : 2;
    mCTicMode.SetBodyFromData(mode);
    mpTextTicsMode->SetLabel(Tics_cls::msAstrTicsModeCC[mode - 2]);
    mpCTicsH->Refresh(true);
    mpCTicsV->Refresh(true);
}

void ColorCurveEditor_cls::OnRescale(wxCommandEvent& event)
{
    (void)event;
    mpCTicsV->SetRegion(-0.05, 1.05);
    UpdateGraphs();
}

void ColorCurveEditor_cls::OnButtonDefaultKey(wxCommandEvent& event)
{
    (void)event;
    ProcButtonDefaultKey();
}

void ColorCurveEditor_cls::OnCmbDefaultKey(wxCommandEvent& event)
{
    ProcDefaultKey(event);
}

void ColorCurveEditor_cls::OnMenuZoom(wxCommandEvent& event)
{
    // Zooms around the navigation position in 1024-step units: a position of 0.5 centres the zoom
    // on step 512.
    ExpandAAForColor(event.GetId() == ID_MENU_TL_ZOOM_PLUS, (int)(GetNaviCurrent() * 1024));
    UpdatePanels("ALL", false);
}

void ColorCurveEditor_cls::OnSelector(wxCommandEvent& event)
{
    (void)event;
    mCColorCurveMode.SetBodyFromData(mpCSelectorRGBA->GetValueInt());
    // Only the colour bar depends on the mode, so only it is repainted.
    if (mpCColorBar) mpCColorBar->Refresh(false);
}
