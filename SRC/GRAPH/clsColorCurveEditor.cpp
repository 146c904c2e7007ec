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

wxBEGIN_EVENT_TABLE(ColorCurveEditor_cls, EditorBase_cls)
    EVT_BUTTON(ID_BTN_PANE_HIDE, ColorCurveEditor_cls::OnHideAndShowNumPanel)
    EVT_BUTTON(ID_BTN_TL_MENU_VIEW, ColorCurveEditor_cls::OnMenuView)
    EVT_BUTTON(ID_BTN_CC_MENU_EDIT, ColorCurveEditor_cls::OnMenuEdit)
    EVT_BUTTON(ID_BTN_TL_MENU_KEY, ColorCurveEditor_cls::OnMenuKey)
    EVT_MENU(ID_MENU_GE_NUM_PANEL, ColorCurveEditor_cls::OnHideAndShowNumPanel)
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
    SetToDefaultParam();
    SetPanelType(_PANEL_COLOR_CURVE, _PANEL_UNDEFINED);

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
    menuButton(mpCButtonEdit, ID_BTN_CC_MENU_EDIT, "Edit");
    menuButton(mpCButtonKey, ID_BTN_TL_MENU_KEY, "Key");
    mpCPanelBar->SetMinSize(wxSize(0, -1));

    wxSize numSize(265, -1);
    mpCNumPanel = new GraphNumericalPanel_cls(this, numSize);
    mpCNumPanel->Hide();
    mCClosedItem.SetLink(&mpCNumPanel->mastrClosedItem);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* rowLink = new wxBoxSizer(wxHORIZONTAL);
    rowLink->Add(BitmapPanel_cls::GetNewPCButtonPin(this), 0, wxEXPAND);
    mpCTextHeader = new wxStaticText(this, wxID_ANY, "dummy");
    rowLink->Add(mpCTextHeader, 0, wxEXPAND);
    rowLink->AddSpacer(4);
    rowLink->Add(new VCenter_cls(BitmapPanel_cls::GetNewPCButtonDropDown(this, -1)), 0, wxEXPAND);
    rowLink->AddStretchSpacer(1);
    mpCButtonShowNum = BitmapPanel_cls::GetNewPCButtonPanelHide(this);
    rowLink->Add(mpCButtonShowNum, 0, wxEXPAND);

    wxBoxSizer* rowRange = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonLink = BitmapPanel_cls::GetNewPCButtonLink(this);
    rowRange->Add(mpCButtonLink, 0, 0);
    rowRange->AddSpacer(102);
    mpCTimelineAA = new TimelineAA_cls(this);
    mpCTimelineAA->mbColorCurve = true;
    rowRange->Add(mpCTimelineAA, 1, wxEXPAND);

    wxBoxSizer* rowTics = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonTicsMode = new BitmapPanel_cls(this, ID_BTN_TL_TICS_MODE, wxDefaultPosition, wxSize(16, 16));
    mpCButtonTicsMode->AddBitmapStr("wxART_SELECTOR_N", "wxART_SELECTOR_P");
    mpCButtonTicsMode->mbSendEvent = true;
    rowTics->Add(mpCButtonTicsMode, 0, wxEXPAND);
    mpTextTicsMode = new wxStaticText(this, wxID_ANY, Tics_cls::msAstrTicsModeCC[0], wxDefaultPosition, wxSize(102, 16));
    mpTextTicsMode->SetFont(*wxSMALL_FONT);
    rowTics->Add(mpTextTicsMode, 0, wxEXPAND);
    mpCTicsH = new GraphEditorTics_cls(this, false);
    mpCTicsH->mbColorCurve = true;
    mpCTicsH->mbMouseOff = true;
    rowTics->Add(mpCTicsH, 1, wxEXPAND);

    wxBoxSizer* rowBar = new wxBoxSizer(wxHORIZONTAL);
    mpCSelectorRGBA = new IconSelector_cls(this, kSelectorRGBA, 1, {"wxART_ALPHA_OFF", "wxART_ALPHA_ON"},
                                           wxDefaultPosition, wxSize(118, 24));
    mpCSelectorRGBA->SetItemSize(wxSize(22, 22));
    mpCSelectorRGBA->SetBackgroundColour(wxColour(188, 218, 254));
    rowBar->Add(mpCSelectorRGBA, 0, 0);
    mpCColorBar = new GraphColorCurve_cls(this);
    mpCColorBar->mbColorCurve = true;
    rowBar->Add(mpCColorBar, 1, wxEXPAND);

    wxBoxSizer* rowNavi = new wxBoxSizer(wxHORIZONTAL);
    rowNavi->AddSpacer(118);
    mpCNavi = new GraphNaviCurrent_cls(this);
    mpCNavi->mbColorCurve = true;
    rowNavi->Add(mpCNavi, 1, wxEXPAND);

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
    mpCGraph = new GraphPanel_cls(this, true);
    rowGraph->Add(mpCGraph, 1, wxEXPAND);
    rowGraph->AddSpacer(2);

    column->Add(rowLink, 0, wxEXPAND);
    column->Add(rowRange, 0, wxEXPAND);
    column->Add(rowTics, 0, wxEXPAND);
    column->Add(rowBar, 0, wxEXPAND);
    column->Add(rowNavi, 0, wxEXPAND);
    column->Add(rowGraph, 1, wxEXPAND);

    mpCTicsH->SetXViewRange(0, 1);
    mpCTicsV->SetYViewRange(0, 1);
    mpCTicsV->SetRegion(-0.02, 1.05);
    mpCTicsV->SetBorderY(0, 2);

    wxBoxSizer* rowButtons = new wxBoxSizer(wxHORIZONTAL);
    rowButtons->Add(new wxButton(this, ID_BTN_GE_RESCALE, _("Rescale"), wxDefaultPosition, wxSize(-1, 28)), 0, wxEXPAND);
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
    rowButtons->AddSpacer(12);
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
    UpdateDefaultKeyIcon();
    Layout();
    mpCSelectorRGBA->Bind(wxEVT_COMBOBOX, &ColorCurveEditor_cls::OnSelector, this);
    Thaw();
}

ColorCurveEditor_cls::~ColorCurveEditor_cls() = default;

void ColorCurveEditor_cls::SetToDefaultParam()
{
    mCConfList.SetTag("ColorCuerveEditor");
    mCConfList.Add(&mCColorCurveMode, "ColorCurveMode=", "1", "");
    mCConfList.Add(&mCTemplateAlpha, "TemplateAlpha=", "0", "");
    mCConfList.Add(&mCAAMin, "AAMin=", "0", "");
    mCConfList.Add(&mCAAMax, "AAMax=", wxString::Format("%d", 1024), "");
    mCConfList.Add(&mCXRangeMin, "XRangeMin=", "0", "");
    mCConfList.Add(&mCXRangeMax, "XRangeMax=", "1", "");
    mCTicMode.SetBodyFromData(2);
}

ColorCurve_cls* ColorCurveEditor_cls::GetPCColorCurve()
{
    return GetPCColorCurveOf(GetPCParamGroup());
}

wxString ColorCurveEditor_cls::GetStrOwnerPath()
{
    wxString path = mCLinkedParamGroup.GetBodySTR();
    PopLastItemFromStrLine(path, "::");
    return path;
}

void ColorCurveEditor_cls::UpdatePanels(const wxString& tags, bool refreshBar)
{
    if (tags != GetName() && tags != "ALL") return;
    if (!IsUpdateTooFast()) {
        UpdateGraphs();
        UpdateLock();
        UpdateNumPanels();
        if (mpCColorBar) mpCColorBar->CheckRefresh();
        UpdateColorButton();
        ClassProvider_cls::UpdatePanels(GetName());
        miLastUpdateMs = (int)(mStopWatch.TimeInMicro().GetValue() / 1000);
    }
    if (refreshBar && mpCPanelBar) mpCPanelBar->Refresh();
    if (ParamGroup_cls* group = GetPCParamGroup()) {
        mpCButtonLink->Enable();
        mpCButtonLink->SetStatus(group->mCLinked.GetBodyBOOL() ? 1 : 0);
    } else {
        mpCButtonLink->Disable();
    }
    UpdateDefaultKeyIcon();
    mpCButtonLink->Refresh();
}

void ColorCurveEditor_cls::ProcAfterMath(const wxString& word, wxString text, bool force)
{
    mstrLastNotice = word;
    const wxString path = mCLinkedParamGroup.GetBodySTR();
    if (word == "DeleteObject") {
        if (!GraphPath_cls::IsObjectInPath(path, text)) return;
        mCLinkedParamGroup.SetBodyFromData("None");
        mpCTextHeader->SetLabel("None");
        Layout();
    } else if (word == "RenameObject") {
        const wxString oldName = text.BeforeFirst(':');
        const wxString newName = text.Find("::") == wxNOT_FOUND ? wxString() : text.AfterFirst(':').AfterFirst(':');
        if (!GraphPath_cls::IsObjectInPath(path, oldName)) return;
        mCLinkedParamGroup.SetBodyFromData(GraphPath_cls::RenameObjectInPath(path, newName));
        mpCTextHeader->SetLabel(mCLinkedParamGroup.GetBodySTR());
        UpdatePanels("ALL", false);
    } else if (word == "SelectColorCurve" || word == "ColorCurveChange") {
        if (mCPinned.GetBodyBOOL() && !force) return;
        mCLinkedParamGroup.SetBodyFromData(text);
        mpCTextHeader->SetLabel(text);
        UpdatePanels("ALL", false);
    }
}

void ColorCurveEditor_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString line)
{
    if (!ConfListContainer_cls::ReadStrLine(stream, tag, line)) return;
    mpCTextHeader->SetLabel(mCLinkedParamGroup.GetBodySTR());
    mpCNumPanel->SyncStateToData();
    const std::vector<float> y = mCViewY.GetBodyFLOATARRAY();
    if (y.size() >= 2) mpCTicsV->SetRegion(y[0], y[1]);
    mpCNumPanel->UpdateTemplateButtons();
    mpCSelectorRGBA->SetValueInt((int)mCColorCurveMode.GetBodyINT());
    HideAndShowNumPanel();
}

void ColorCurveEditor_cls::Serialize(wxString& out)
{
    mCViewY.SetBodyFromData(wxString::Format("%g %g", mpCGraph->mdYViewMin, mpCGraph->mdYViewMax));
    ConfListContainer_cls::Serialize(out);
}

void ColorCurveEditor_cls::HideAndShowNumPanel()
{
    const bool want = mCNumPanelShown.GetBodyBOOL();
    if (want == mpCNumPanel->IsShown()) return;
    mpCPanelBar->Freeze();
    mpCButtonShowNum->Show(!want);
    mpCNumPanel->Show(want);
    Layout();
    UpdateGraphs();
    mpCPanelBar->Thaw();
}

void ColorCurveEditor_cls::OnHideAndShowNumPanel(wxCommandEvent& event)
{
    (void)event;
    mCNumPanelShown.SetBodyFromDataBOOL(!mpCNumPanel->IsShown());
    HideAndShowNumPanel();
}

void ColorCurveEditor_cls::OnMenuView(wxCommandEvent& event)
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

void ColorCurveEditor_cls::OnMenuEdit(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_COPY_COLOR_CURVE, "");
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_PASTE_COLOR_CURVE, "");
    mpCButtonEdit->PopMenu(this, &menu);
}

void ColorCurveEditor_cls::OnMenuKey(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    for (int id : {ID_MENU_TL_COPY_KEY, ID_MENU_TL_PASTE_KEY, ID_MENU_TL_DELETE}) ShortcutGUI_cls::SetMenuItem(keys, &menu, id, "");
    mpCButtonKey->PopMenu(this, &menu);
}

void ColorCurveEditor_cls::OnDropDown(wxCommandEvent& event)
{
    (void)event;
    mCSelector.PopupColorCurveSelector(this);
}

void ColorCurveEditor_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString s = mCSelector.GetStr(event.GetId());
    if (s.empty()) return;
    ProcAfterMath("SelectColorCurve", "SceneObjCtrl::Obj::" + s, true);
}

void ColorCurveEditor_cls::OnTicsMode(wxCommandEvent& event)
{
    (void)event;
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
    ExpandAAForColor(event.GetId() == ID_MENU_TL_ZOOM_PLUS, (int)(GetNaviCurrent() * 1024));
    UpdatePanels("ALL", false);
}

void ColorCurveEditor_cls::OnSelector(wxCommandEvent& event)
{
    (void)event;
    mCColorCurveMode.SetBodyFromData(mpCSelectorRGBA->GetValueInt());
    if (mpCColorBar) mpCColorBar->Refresh(false);
}
