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
    EVT_BUTTON(ID_BTN_PANE_HIDE, GraphEditor_cls::OnHideAndShowNumPanel)
    EVT_BUTTON(ID_BTN_TL_MENU_VIEW, GraphEditor_cls::OnMenuView)
    EVT_BUTTON(ID_BTN_TL_MENU_CHANNEL, GraphEditor_cls::OnMenuChannel)
    EVT_BUTTON(ID_BTN_TL_MENU_KEY, GraphEditor_cls::OnMenuKey)
    EVT_MENU(ID_MENU_GE_NUM_PANEL, GraphEditor_cls::OnHideAndShowNumPanel)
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
    SetToDefaultParam();
    SetPanelType(_PANEL_GRAPH, _PANEL_UNDEFINED);

    Freeze();
    wxBoxSizer* main = ConstructHeader(PANELBAR_DEFAULT_HIDESHOW);
    StringProvider_cls* strings = GetPCStringProvider();
    wxSizer* bar = mpCPanelBar->GetSizer();
    size_t at = std::min<size_t>(2, bar->GetItemCount());
    auto menuButton = [&](TextButton_cls*& button, int buttonId, const char* word) {
        button = new TextButton_cls(mpCPanelBar, buttonId, strings ? strings->GetStrMenu(word) : wxString(word));
        button->SetEventTarget(this);
        bar->Insert(at++, new VCenter_cls(button), 0, wxEXPAND);
    };
    menuButton(mpCButtonView, ID_BTN_TL_MENU_VIEW, "View");
    menuButton(mpCButtonChannel, ID_BTN_TL_MENU_CHANNEL, "Channel");
    menuButton(mpCButtonKey, ID_BTN_TL_MENU_KEY, "Key");
    mpCPanelBar->SetMinSize(wxSize(0, -1));

    wxSize numSize(265, -1);
    mpCNumPanel = new GraphNumericalPanel_cls(this, numSize);
    mpCNumPanel->Hide();
    mCClosedItem.SetLink(&mpCNumPanel->mastrClosedItem);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    // Link row.
    wxBoxSizer* rowLink = new wxBoxSizer(wxHORIZONTAL);
    rowLink->Add(BitmapPanel_cls::GetNewPCButtonPin(this), 0, wxEXPAND);
    mpCTextHeader = new wxStaticText(this, wxID_ANY, "dummy");
    rowLink->Add(mpCTextHeader, 0, wxEXPAND);
    rowLink->AddSpacer(4);
    rowLink->Add(new VCenter_cls(BitmapPanel_cls::GetNewPCButtonDropDown(this, -1)), 0, wxEXPAND);
    rowLink->AddStretchSpacer(1);
    mpCButtonShowNum = BitmapPanel_cls::GetNewPCButtonPanelHide(this);
    rowLink->Add(mpCButtonShowNum, 0, wxEXPAND);
    // Range row.
    wxBoxSizer* rowRange = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonLink = BitmapPanel_cls::GetNewPCButtonLink(this);
    rowRange->Add(mpCButtonLink, 0, 0);
    rowRange->AddSpacer(102);
    mpCTimelineAA = new TimelineAA_cls(this);
    rowRange->Add(mpCTimelineAA, 1, wxEXPAND);
    // Ruler row.
    wxBoxSizer* rowTics = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonTicsMode = new BitmapPanel_cls(this, ID_BTN_TL_TICS_MODE, wxDefaultPosition, wxSize(16, 16));
    mpCButtonTicsMode->AddBitmapStr("wxART_SELECTOR_N", "wxART_SELECTOR_P");
    mpCButtonTicsMode->mbSendEvent = true;
    rowTics->Add(mpCButtonTicsMode, 0, wxEXPAND);
    mpTextTicsMode = new wxStaticText(this, wxID_ANY, Tics_cls::msAstrTicsMode[0], wxDefaultPosition, wxSize(102, 16));
    mpTextTicsMode->SetFont(*wxSMALL_FONT);
    rowTics->Add(mpTextTicsMode, 0, wxEXPAND);
    mpCTicsH = new GraphEditorTics_cls(this, false);
    rowTics->Add(mpCTicsH, 1, wxEXPAND);
    // Navigator row.
    wxBoxSizer* rowNavi = new wxBoxSizer(wxHORIZONTAL);
    mpCCheckSnapping = new wxCheckBox(this, ID_CHK_GE_SNAPPING, _("Snapping"), wxDefaultPosition, wxSize(118, -1));
    rowNavi->Add(mpCCheckSnapping, 0, wxEXPAND);
    mpCNavi = new GraphNaviCurrent_cls(this);
    rowNavi->Add(mpCNavi, 1, wxEXPAND);
    // Graph row.
    wxBoxSizer* rowGraph = new wxBoxSizer(wxHORIZONTAL);
    rowGraph->AddSpacer(1);
    wxBoxSizer* channels = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 4; ++i) {
        wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
        mpCTextChannel[i] = new wxStaticText(this, wxID_ANY, "--", wxDefaultPosition, wxSize(24, -1));
        mpCTextChannel[i]->Disable();
        line->Add(mpCTextChannel[i], 0, wxEXPAND);
        mpCButtonLock[i] = BitmapPanel_cls::GetNewPCButtonLock(this, ID_BTN_GE_LOCK0 + i);
        mpCButtonLock[i]->mbSendEvent = true;
        line->Add(new VCenter_cls(mpCButtonLock[i]), 0, wxEXPAND);
        channels->Add(line, 0, wxEXPAND);
    }
    channels->AddStretchSpacer(1);
    rowGraph->Add(channels, 0, wxEXPAND);
    mpCTicsV = new GraphEditorTics_cls(this, true);
    rowGraph->Add(mpCTicsV, 0, wxEXPAND);
    mpCGraph = new GraphPanel_cls(this, false);
    rowGraph->Add(mpCGraph, 1, wxEXPAND);
    rowGraph->AddSpacer(2);

    column->Add(rowLink, 0, wxEXPAND);
    column->Add(rowRange, 0, wxEXPAND);
    column->Add(rowTics, 0, wxEXPAND);
    column->Add(rowNavi, 0, wxEXPAND);
    column->Add(rowGraph, 1, wxEXPAND);
    wxBoxSizer* numColumn = new wxBoxSizer(wxVERTICAL);
    numColumn->Add(mpCNumPanel, 1, wxEXPAND);
    wxBoxSizer* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(column, 1, wxEXPAND);
    middle->Add(numColumn, 0, wxEXPAND);

    // Button row.
    wxBoxSizer* rowButtons = new wxBoxSizer(wxHORIZONTAL);
    auto art = [](const char* id) { return wxArtProvider::GetBitmap(id, "wxART_OTHER_C", wxSize(24, 24)); };
    mpCButtonZoomIn = new wxBitmapButton(this, ID_BTN_GE_ZOOM_IN, art("wxART_ZOOM_PLUS"), wxDefaultPosition, wxSize(40, 28));
    mpCButtonZoomOut = new wxBitmapButton(this, ID_BTN_GE_ZOOM_OUT, art("wxART_ZOOM_MINUS"), wxDefaultPosition, wxSize(40, 28));
    mpCButtonZoomAuto = new wxBitmapButton(this, ID_BTN_GE_ZOOM_AUTO, art("wxART_ZOOM_AUTO"), wxDefaultPosition, wxSize(40, 28));
    mpCButtonRescale = new wxButton(this, ID_BTN_GE_RESCALE, _("Rescale"), wxDefaultPosition, wxSize(-1, 28));
    for (wxWindow* w : {(wxWindow*)mpCButtonZoomIn, (wxWindow*)mpCButtonZoomOut, (wxWindow*)mpCButtonZoomAuto,
                        (wxWindow*)mpCButtonRescale})
        rowButtons->Add(w, 0, wxEXPAND);
    rowButtons->AddStretchSpacer(1);
    mpCButtonPrevKey = new wxButton(this, ID_BTN_GE_PREV_KEY, "<", wxDefaultPosition, wxSize(40, 28));
    rowButtons->Add(mpCButtonPrevKey, 0, wxEXPAND);
    rowButtons->AddSpacer(6);
    mpCButtonAddKey = new wxButton(this, ID_BTN_GE_ADD_KEY, _("Insert"), wxDefaultPosition, wxSize(-1, 28));
    mpCButtonRemKey = new wxButton(this, ID_BTN_GE_REM_KEY, _("Delete"), wxDefaultPosition, wxSize(-1, 28));
    rowButtons->Add(mpCButtonAddKey, 0, wxEXPAND);
    rowButtons->Add(mpCButtonRemKey, 0, wxEXPAND);
    rowButtons->AddSpacer(6);
    mpCButtonNextKey = new wxButton(this, ID_BTN_GE_NEXT_KEY, ">", wxDefaultPosition, wxSize(40, 28));
    rowButtons->Add(mpCButtonNextKey, 0, wxEXPAND);
    rowButtons->AddSpacer(12);
    rowButtons->Add(SetDefaultKey(this), 0, wxEXPAND);
    rowButtons->Add((wxWindow*)mpCDefaultKeyCombo, 0, wxEXPAND);
    rowButtons->Add(10, -1, 0);
    rowButtons->AddStretchSpacer(1);

    // The vertical ruler's first value range; both rulers' view ranges are [0, 1].
    mpCTicsH->SetXViewRange(0, 1);
    mpCTicsV->SetYViewRange(0, 1);
    mpCTicsV->SetRegion(-0.5, 0.5);
    mpCTicsV->SetBorderY(0, 2);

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
    mCConfList.Add(&mCAAMax, "AAMax=", wxString::Format("%d", time ? time->GetFrameMax() : 100), "");
}

void GraphEditor_cls::UpdatePanels(const wxString& tag, bool flag)
{
    (void)flag;
    if (tag != "GRAPH" && tag != "ALL") return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    Queue_cls* queue = GetPCQueue();
    if (time && queue) {
        if (queue->mbFrameMaxChanged) {
            const long long f = time->GetFrameMax();
            const long long end = mCAAMax.GetBodyINT();
            if (queue->miPrevFrameMax == end || f < end) mCAAMax.SetBodyFromData(f);
        }
        if (queue->mbFrameChanged) mCNaviCurrent.SetBodyFromData(time->GetCurrentNT(false));
    }
    if (mCZoomAuto.GetBodyBOOL()) Rescale(false);
    UpdateNumPanels();
    UpdateGraphs();
    UpdateLock();
    UpdateDefaultKeyIcon();
    if (ParamGroup_cls* group = GetPCParamGroup()) {
        mpCButtonLink->Enable();
        mpCButtonLink->SetStatus(group->mCLinked.GetBodyBOOL() ? 1 : 0);
    } else {
        mpCButtonLink->Disable();
    }
    mpCButtonLink->Refresh();
}

void GraphEditor_cls::ProcAfterMath(const wxString& word, wxString argument, bool force)
{
    mstrLastNotice = word;
    wxString path = mCLinkedParamGroup.GetBodySTR();
    if (word == "DeleteObject") {
        if (GraphPath_cls::IsObjectInPath(path, argument)) {
            mCLinkedParamGroup.SetBodyFromData("None");
            mpCTextHeader->SetLabel("None");
        }
    } else if (word == "RenameObject") {
        const wxString oldName = argument.BeforeFirst(':');
        const wxString newName = argument.Find("::") == wxNOT_FOUND ? wxString() : argument.AfterFirst(':').AfterFirst(':');
        if (GraphPath_cls::IsObjectInPath(path, oldName)) {
            mCLinkedParamGroup.SetBodyFromData(GraphPath_cls::RenameObjectInPath(path, newName));
            mpCTextHeader->SetLabel(mCLinkedParamGroup.GetBodySTR());
        }
    } else if (word == "SelectParamGroup") {
        if (!force && mCPinned.GetBodyBOOL()) return;
        mCLinkedParamGroup.SetBodyFromData(argument);
        mpCTextHeader->SetLabel(argument);
        UpdatePanels("ALL", false);
    }
}

void GraphEditor_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString line)
{
    if (!ConfListContainer_cls::ReadStrLine(stream, tag, line)) return;
    mpCTextHeader->SetLabel(mCLinkedParamGroup.GetBodySTR());
    mpCNumPanel->SyncStateToData();
    const std::vector<float> y = mCViewY.GetBodyFLOATARRAY();
    if (y.size() >= 2) mpCTicsV->SetRegion(y[0], y[1]);
    HideAndShowNumPanel();
}

void GraphEditor_cls::Serialize(wxString& out)
{
    mCViewY.SetBodyFromData(wxString::Format("%g %g", mpCGraph->mdYViewMin, mpCGraph->mdYViewMax));
    ConfListContainer_cls::Serialize(out);
}

void GraphEditor_cls::Rescale(bool repaint)
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) return;
    mpCGraph->UpdateYValueRange(group);
    const double lo = mpCGraph->mdValueLowest, hi = mpCGraph->mdValueHighest;
    const double c = (float)((lo + hi) / 2);
    if (lo == hi)
        mpCTicsV->SetRegion(c - 0.5, c + 0.5);
    else
        mpCTicsV->SetRegion(c + 1.05 * (lo - c), c + 1.05 * (hi - c));
    if (repaint) UpdateGraphs();
}

void GraphEditor_cls::UpdateButtonsXYZ()
{
    mpCButtonZoomAuto->SetBackgroundColour(mCZoomAuto.GetBodyBOOL() ? wxColour(128, 128, 255, 255) : wxNullColour);
    mpCButtonZoomAuto->Refresh();
}

void GraphEditor_cls::HideAndShowNumPanel()
{
    const bool want = mCNumPanelShown.GetBodyBOOL();
    const bool shown = mpCNumPanel->IsShown();
    if (want == shown) return;
    mpCButtonShowNum->Show(!want);
    mpCNumPanel->Show(want);
    Layout();
    UpdateGraphs();
}

void GraphEditor_cls::OnHideAndShowNumPanel(wxCommandEvent& event)
{
    (void)event;
    mCNumPanelShown.SetBodyFromDataBOOL(!mpCNumPanel->IsShown());
    HideAndShowNumPanel();
}

void GraphEditor_cls::OnMenuView(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_ZOOM_PLUS, "");
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_ZOOM_MINUS, "");
    menu.AppendSeparator();
    ShortcutGUI_cls::SetMenuCheckItem(keys, &menu, ID_MENU_GE_NUM_PANEL, mCNumPanelShown.GetBodyBOOL());
    menu.AppendSeparator();
    ShortcutGUI_cls::SetMenuCheckItem(keys, &menu, ID_MENU_SHOW_PANEL_MANAGE, mpCPanelBar && mpCPanelBar->mbItemShown);
    mpCButtonView->PopMenu(this, &menu);
}

void GraphEditor_cls::OnMenuChannel(wxCommandEvent& event)
{
    (void)event;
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

void GraphEditor_cls::OnMenuKey(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    for (int id : {ID_MENU_TL_COPY_KEY, ID_MENU_TL_PASTE_KEY, ID_MENU_TL_DELETE}) ShortcutGUI_cls::SetMenuItem(keys, &menu, id, "");
    mpCButtonKey->PopMenu(this, &menu);
}

void GraphEditor_cls::OnDropDown(wxCommandEvent& event)
{
    (void)event;
    mCSelector.PopupParamGroupSelector(this);
}

void GraphEditor_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString s = mCSelector.GetStr(event.GetId());
    if (s.empty()) return;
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
    const bool selectedOnly = id - 6127 <= 2;
    const bool on = (id % 2) == 1;
    const wxString path = mCLinkedParamGroup.GetBodySTR();
    undo->OpenBlock("SetExtrapolate");
    for (Parameter_cls& p : group->mVCParameter)
        ParamPath_cls::SetParameterConfCommand(path + "::" + p.GetStrName(), "Extrapolate=", on, selectedOnly);
    undo->CloseBlock("SetExtrapolate");
}

void GraphEditor_cls::OnMenuZoom(wxCommandEvent& event)
{
    ExpandAA(event.GetId() == ID_MENU_TL_ZOOM_PLUS);
    UpdatePanels("ALL", false);
}

void GraphEditor_cls::OnZoom(wxCommandEvent& event)
{
    mpCTicsV->ProcessZoom(event.GetId() == ID_BTN_GE_ZOOM_IN ? -2.0f : 2.0f);
    mpCTicsV->Refresh();
    UpdateGraphs();
}

void GraphEditor_cls::OnZoomAuto(wxCommandEvent& event)
{
    (void)event;
    mCZoomAuto.SetBodyFromDataBOOL(!mCZoomAuto.GetBodyBOOL());
    if (mCZoomAuto.GetBodyBOOL()) Rescale(true);
    UpdateButtonsXYZ();
}
