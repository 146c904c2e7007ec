/*
 * Builds and drives the graph editor panel. The constructor lays out the link, range, ruler,
 * navigator and graph rows next to the numerical panel, with zoom and key buttons below.
 * UpdatePanels is the refresh entry point: it reacts to frame changes, then auto-rescales if
 * enabled, then updates the numerical panels and graphs. ProcAfterMath switches the linked
 * parameter group when a "SelectParamGroup" notice arrives, unless the panel is pinned. The button
 * and menu handlers change the vertical value range through the vertical ruler, or change
 * extrapolation through undoable path commands.
 */
#include "GRAPH/clsGraphEditor.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CORE/clsQueue.h"
#include "GRAPH/clsGraphEditorTics.h"
#include "GRAPH/clsGraphNaviCurrent.h"
#include "GRAPH/clsGraphNumericalPanel.h"
#include "GRAPH/clsGraphPanel.h"
#include "GRAPH/clsGraphPath.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsParamPath.h"
#include "TIMELINE/clsTics.h"
#include "TIMELINE/clsTimelineAA.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"
#include "PREFERENCE/clsShortcut.h"

wxBEGIN_EVENT_TABLE(GraphEditor_cls, EditorBase_cls)
    EVT_BUTTON(ID_BTN_PANE_HIDE, EditorBase_cls::OnHideAndShowNumPanel)
    EVT_BUTTON(ID_BTN_TL_MENU_VIEW, GraphEditor_cls::OnMenuView)
    EVT_BUTTON(ID_BTN_TL_MENU_CHANNEL, GraphEditor_cls::OnMenuChannel)
    EVT_BUTTON(ID_BTN_TL_MENU_KEY, EditorBase_cls::OnMenuKey)
    EVT_MENU(ID_MENU_GE_NUM_PANEL, EditorBase_cls::OnHideAndShowNumPanel)
    EVT_BUTTON(ID_BTN_GE_DROPDOWN, GraphEditor_cls::OnDropDown)
    EVT_BUTTON(ID_BTN_TL_TICS_MODE, GraphEditor_cls::OnTicsMode)
    EVT_BUTTON(ID_BTN_GE_RESCALE, GraphEditor_cls::OnRescale)
    EVT_BUTTON(ID_BTN_DEFAULT_KEY, GraphEditor_cls::OnButtonDefaultKey)
    EVT_MENU_RANGE(ID_MENU_TL_EXTRAPOLATE_OFF, ID_MENU_GE_EXTRAPOLATE_ALL_ON, GraphEditor_cls::OnMenuExtrapolate)
    EVT_MENU_RANGE(ID_MENU_TL_ZOOM_PLUS, ID_MENU_TL_ZOOM_MINUS, GraphEditor_cls::OnMenuZoom)
    EVT_MENU_RANGE(ID_MENU_GE_SELECTOR_FIRST, ID_MENU_GE_SELECTOR_LAST, GraphEditor_cls::OnPopMenu)
    EVT_MENU(ID_MENU_TL_DELETE, EditorBase_cls::OnDeleteSelectedKey)
    EVT_MENU(ID_MENU_TL_COPY_KEY, GraphEditor_cls::OnMenuCopyKey)
    EVT_MENU(ID_MENU_TL_PASTE_KEY, GraphEditor_cls::OnMenuPasteKey)
    EVT_COMMAND_RANGE(ID_BTN_GE_ZOOM_IN, ID_BTN_GE_ZOOM_OUT, wxEVT_BUTTON, GraphEditor_cls::OnZoom)
    EVT_BUTTON(ID_BTN_GE_ZOOM_AUTO, GraphEditor_cls::OnZoomAuto)
    EVT_COMBOBOX(ID_CMB_DEFAULT_KEY, GraphEditor_cls::OnCmbDefaultKey)
wxEND_EVENT_TABLE()

GraphEditor_cls::GraphEditor_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : EditorBase_cls("GraphEditor_cls", parent)
{
    (void)id;
    (void)pos;
    (void)size;
    (void)style;
    // Registers the configuration items with their defaults before any widget is built, so later
    // reads of these items see values.
    SetToDefaultParam();
    SetPanelType(_PANEL_GRAPH, _PANEL_UNDEFINED);

    // Freeze and Thaw bracket the whole construction, so the partially built panel is not painted.
    Freeze();
    wxBoxSizer* main = ConstructHeaderAndNumPanel(mpCButtonChannel, ID_BTN_TL_MENU_CHANNEL, "Channel");

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(ConstructLinkRow(), 0, wxEXPAND);
    column->Add(ConstructRangeRow(), 0, wxEXPAND);
    column->Add(ConstructTicsRow(Tics_cls::msAstrTicsMode[0]), 0, wxEXPAND);
    wxBoxSizer* rowNavi = new wxBoxSizer(wxHORIZONTAL);
    mpCCheckSnapping = new wxCheckBox(this, ID_CHK_GE_SNAPPING, _("Snapping"), wxDefaultPosition, wxSize(118, -1));
    rowNavi->Add(mpCCheckSnapping, 0, wxEXPAND);
    mpCNavi = new GraphNaviCurrent_cls(this);
    rowNavi->Add(mpCNavi, 1, wxEXPAND);
    column->Add(rowNavi, 0, wxEXPAND);
    column->Add(ConstructGraphRow(), 1, wxEXPAND);
    // Starts the vertical ruler on a unit window around zero until Rescale or a zoom changes it.
    mpCTicsV->SetRegion(-0.5, 0.5);
    wxBoxSizer* numColumn = new wxBoxSizer(wxVERTICAL);
    numColumn->Add(mpCNumPanel, 1, wxEXPAND);
    wxBoxSizer* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(column, 1, wxEXPAND);
    middle->Add(numColumn, 0, wxEXPAND);

    wxBoxSizer* rowButtons = new wxBoxSizer(wxHORIZONTAL);
    // Fetches every zoom icon at 24×24 from the same art client, sized to fit the 40×28 buttons.
    auto art = [](const char* name) { return wxArtProvider::GetBitmap(name, "wxART_OTHER_C", wxSize(24, 24)); };
    mpCButtonZoomIn = new wxBitmapButton(this, ID_BTN_GE_ZOOM_IN, art("wxART_ZOOM_PLUS"), wxDefaultPosition, wxSize(40, 28));
    mpCButtonZoomOut = new wxBitmapButton(this, ID_BTN_GE_ZOOM_OUT, art("wxART_ZOOM_MINUS"), wxDefaultPosition, wxSize(40, 28));
    mpCButtonZoomAuto = new wxBitmapButton(this, ID_BTN_GE_ZOOM_AUTO, art("wxART_ZOOM_AUTO"), wxDefaultPosition, wxSize(40, 28));
    mpCButtonRescale = new wxButton(this, ID_BTN_GE_RESCALE, _("Rescale"), wxDefaultPosition, wxSize(-1, 28));
    for (wxWindow* w : {(wxWindow*)mpCButtonZoomIn, (wxWindow*)mpCButtonZoomOut, (wxWindow*)mpCButtonZoomAuto,
                        (wxWindow*)mpCButtonRescale})
        rowButtons->Add(w, 0, wxEXPAND);
    rowButtons->AddStretchSpacer(1);
    AddKeyButtons(rowButtons);
    rowButtons->Add(SetDefaultKey(this), 0, wxEXPAND);
    // The default-key combo sits right after the button that SetDefaultKey returns. The fixed
    // 10-pixel gap and the stretch spacers centre the key controls.
    rowButtons->Add((wxWindow*)mpCDefaultKeyCombo, 0, wxEXPAND);
    rowButtons->Add(10, -1, 0);
    rowButtons->AddStretchSpacer(1);

    main->Add(middle, 1, wxEXPAND);
    main->Add(rowButtons, 0, wxEXPAND);
    UpdateDefaultKeyIcon();
    Layout();
    Thaw();
}

GraphEditor_cls::~GraphEditor_cls() = default;

void GraphEditor_cls::SetToDefaultParam()
{
    mCConfList.SetTag("GraphEditor");
    TimeCtrl_cls* time = GetPCTimeCtrl();
    mCConfList.Add(&mCZoomAuto, "ZoomAuto=", "0", "");
    mCConfList.Add(&mCAAMin, "AAMin=", "0", "");
    // The end of the displayed range defaults to the last frame, or 100 when there is no time
    // controller.
    mCConfList.Add(&mCAAMax, "AAMax=", wxString::Format("%d", time ? time->GetFrameMax() : 100), "");
}

void GraphEditor_cls::UpdatePanels(const wxString& tag, bool flag)
{
    (void)flag;
    // Ignores refresh tags meant for other panel kinds.
    if (tag != "GRAPH" && tag != "ALL") return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    Queue_cls* queue = GetPCQueue();
    if (time && queue) {
        if (queue->mbFrameMaxChanged) {
            const long long f = time->GetFrameMax();
            const long long end = mCAAMax.GetBodyINT();
            // The range end follows a new frame maximum if it was pinned to the old one, or if it
            // now lies past the new one. With an old maximum of 100, an end of 100 and a new
            // maximum of 200, the end becomes 200. An end of 50 stays. An end of 150 with a new
            // maximum of 120 becomes 120.
            if (queue->miPrevFrameMax == end || f < end) mCAAMax.SetBodyFromData(f);
        }
        if (queue->mbFrameChanged) mCNaviCurrent.SetBodyFromData(time->GetCurrentNT(false));
    }
    // Rescales without repainting because UpdateGraphs runs a few lines later.
    if (mCZoomAuto.GetBodyBOOL()) Rescale(false);
    UpdateNumPanels();
    UpdateGraphs();
    UpdateLock();
    UpdateDefaultKeyIcon();
    UpdateLinkButton();
}

void GraphEditor_cls::ProcAfterMath(const wxString& word, wxString argument, bool force)
{
    mstrLastNotice = word;
    // Notices handled by ProcObjectNotice stop here, and only "SelectParamGroup" goes on. The word
    // is recorded either way.
    if (ProcObjectNotice(word, argument) || word != "SelectParamGroup") return;
    // A pinned panel keeps its group unless the caller forces the change, as the panel's own
    // selector does.
    if (!force && mCPinned.GetBodyBOOL()) return;
    mCLinkedParamGroup.SetBodyFromData(argument);
    mpCTextHeader->SetLabel(argument);
    UpdatePanels("ALL", false);
}

void GraphEditor_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString line)
{
    // Applies the state and panel visibility only when the base class accepted the line.
    if (!ConfListContainer_cls::ReadStrLine(stream, tag, line)) return;
    ApplyReadState();
    HideAndShowNumPanel();
}

void GraphEditor_cls::Serialize(wxString& out)
{
    // Stores the current vertical view first, so the serialised configuration includes it.
    StoreViewY();
    ConfListContainer_cls::Serialize(out);
}

void GraphEditor_cls::Rescale(bool repaint)
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) return;
    // Rescale fits the value range to the group's lowest and highest values with a 5% margin on
    // each side. For example, 0 and 10 give centre 5 and region −0.25 to 10.25.
    mpCGraph->UpdateYValueRange(group);
    const double lo = mpCGraph->mdValueLowest, hi = mpCGraph->mdValueHighest;
    const double c = (float)((lo + hi) / 2);
    // A flat curve would give a zero-height region, so it gets a unit window around its value.
    if (lo == hi)
        mpCTicsV->SetRegion(c - 0.5, c + 0.5);
    else
        mpCTicsV->SetRegion(c + 1.05 * (lo - c), c + 1.05 * (hi - c));
    if (repaint) UpdateGraphs();
}

void GraphEditor_cls::UpdateButtonsXYZ()
{
    // Tints the auto-zoom button while auto zoom is on, and restores the default colour when it is
    // off.
    mpCButtonZoomAuto->SetBackgroundColour(mCZoomAuto.GetBodyBOOL() ? wxColour(128, 128, 255, 255) : wxNullColour);
    mpCButtonZoomAuto->Refresh();
}

void GraphEditor_cls::OnMenuView(wxCommandEvent& event)
{
    (void)event;
    PopupViewMenu();
}

void GraphEditor_cls::OnMenuChannel(wxCommandEvent& event)
{
    (void)event;
    // The menu owns the two submenus, so neither needs a separate delete.
    wxMenu menu;
    wxMenu* all = new wxMenu;
    all->Append(ID_MENU_GE_EXTRAPOLATE_ALL_OFF, "Off");
    all->Append(ID_MENU_GE_EXTRAPOLATE_ALL_ON, "On");
    menu.AppendSubMenu(all, _("Extrapolate All"));
    wxMenu* selected = new wxMenu;
    selected->Append(ID_MENU_TL_EXTRAPOLATE_OFF, "Off");
    selected->Append(ID_MENU_TL_EXTRAPOLATE_ON, "On");
    menu.AppendSubMenu(selected, _("Extrapolate Selected"));
    mpCButtonChannel->PopMenu(this, &menu);
}

void GraphEditor_cls::OnDropDown(wxCommandEvent& event)
{
    (void)event;
    // Selector choices come back through OnPopMenu by menu ID.
    mCSelector.PopupParamGroupSelector(this);
}

void GraphEditor_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString s = mCSelector.GetStr(event.GetId());
    // An empty string means the ID has no entry, so nothing is selected.
    if (s.empty()) return;
    // Forces the change so the panel's own choice overrides the pin.
    ProcAfterMath("SelectParamGroup", "SceneObjCtrl::Obj::" + s, true);
}

void GraphEditor_cls::SetTicsMode(int mode)
{
    mpTextTicsMode->SetLabel(Tics_cls::msAstrTicsMode[mode]);
    mCTicMode.SetBodyFromData(mode);
    mpCTicsH->Refresh(true);
    mpCTicsV->Refresh(true);
}

void GraphEditor_cls::OnTicsMode(wxCommandEvent& event)
{
    (void)event;
    // Cycles the label mode through 0, 1 and 2. An out-of-range stored value restarts at 0.
    long long m = mCTicMode.GetBodyINT() + 1;
    if (m > 2 || m < 0) m = 0;
    SetTicsMode((int)m);
}

void GraphEditor_cls::OnRescale(wxCommandEvent& event)
{
    (void)event;
    Rescale(true);
}

void GraphEditor_cls::OnButtonDefaultKey(wxCommandEvent& event)
{
    (void)event;
    ProcButtonDefaultKey();
}

void GraphEditor_cls::OnCmbDefaultKey(wxCommandEvent& event)
{
    ProcDefaultKey(event);
}

void GraphEditor_cls::OnMenuExtrapolate(wxCommandEvent& event)
{
    ParamGroup_cls* group = GetPCParamGroup();
    UndoManager_cls* undo = GetPCUndo();
    if (!group || !undo) return;
    const int id = event.GetId();
    // Both flags derive from the menu ID alone, so the four IDs in the event range must keep their
    // numeric order and parity.
    const bool selectedOnly = id - 6127 <= 2;
    const bool on = (id % 2) == 1;
    const wxString path = mCLinkedParamGroup.GetBodySTR();
    // Opening one block groups every per-parameter command into a single undo step.
    undo->OpenBlock("SetExtrapolate");
    for (Parameter_cls& p : group->mVCParameter)
        ParamPath_cls::SetParameterConfCommand(path + "::" + p.GetStrName(), "Extrapolate=", on, selectedOnly);
    undo->CloseBlock("SetExtrapolate");
}

void GraphEditor_cls::OnMenuZoom(wxCommandEvent& event)
{
    // Expands or narrows the displayed time range, then refreshes everything that depends on it.
    ExpandAA(event.GetId() == ID_MENU_TL_ZOOM_PLUS);
    UpdatePanels("ALL", false);
}

void GraphEditor_cls::OnZoom(wxCommandEvent& event)
{
    // The value passed to ProcessZoom scales the half-range by 1 + 0.2 f. Zoom in uses f −2 for
    // 0.6, so −0.5 to 0.5 becomes −0.3 to 0.3. Zoom out uses f 2 for 1.4.
    mpCTicsV->ProcessZoom(event.GetId() == ID_BTN_GE_ZOOM_IN ? -2.0f : 2.0f);
    mpCTicsV->Refresh();
    UpdateGraphs();
}

void GraphEditor_cls::OnZoomAuto(wxCommandEvent& event)
{
    (void)event;
    // Toggles auto zoom. Turning it on fits the range at once, and UpdatePanels keeps refitting
    // while it stays on.
    mCZoomAuto.SetBodyFromDataBOOL(!mCZoomAuto.GetBodyBOOL());
    if (mCZoomAuto.GetBodyBOOL()) Rescale(true);
    UpdateButtonsXYZ();
}
