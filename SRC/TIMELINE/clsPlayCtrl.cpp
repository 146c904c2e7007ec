#include "TIMELINE/clsPlayCtrl.h"

#include <wx/bmpcbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

#include "CORE/clsConfItem.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

wxBEGIN_EVENT_TABLE(PlayCtrl_cls, wxScrolled<wxPanel>)
    EVT_BUTTON(ID_BTN_STEP_BCK2, PlayCtrl_cls::OnButtonStepBCK2)
    EVT_BUTTON(ID_BTN_PLAY_BCK1, PlayCtrl_cls::OnButtonPlayBCK1)
    EVT_BUTTON(ID_BTN_STEP_BCK1, PlayCtrl_cls::OnButtonStepBCK1)
    EVT_BUTTON(ID_BTN_STEP_FWD1, PlayCtrl_cls::OnButtonStepFWD1)
    EVT_BUTTON(ID_BTN_PLAY_FWD1, PlayCtrl_cls::OnButtonPlayFWD1)
    EVT_BUTTON(ID_BTN_STEP_FWD2, PlayCtrl_cls::OnButtonStepFWD2)
    EVT_BUTTON(ID_BTN_DEFAULT_KEY, PlayCtrl_cls::OnButtonDefaultKey)
    EVT_BUTTON(ID_BTN_REPEAT, PlayCtrl_cls::OnToggleRepeat)
    EVT_SPINCTRL(ID_SPIN_ANIM_STEP, PlayCtrl_cls::OnSpinAnimStep)
    EVT_SPINCTRL(ID_SPIN_ANIM_INTERP, PlayCtrl_cls::OnSpinAnimInterp)
    EVT_COMBOBOX(ID_CMB_INTERP_TYPE, PlayCtrl_cls::OnCmbInterpType)
    EVT_COMBOBOX(ID_CMB_DEFAULT_KEY, PlayCtrl_cls::OnCmbDefaultKey)
    EVT_KEY_DOWN(PlayCtrl_cls::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {
BitmapPanel_cls* TransportButton(wxWindow* parent, int id, const char* art, int h)
{
    BitmapPanel_cls* b = new BitmapPanel_cls(parent, id, wxDefaultPosition, wxSize(40, h));
    b->SetDefaultButton();
    b->mBitmapSize = wxSize(16, 16);
    b->AddBitmapStr(art, art);
    return b;
}

const char* const kInterpChoice[] = {"Data", "Image"};

// The toolkit's spin buttons need more than 100 pixels for their text and two buttons;
// squeezed below that they overlap their neighbours and the toolkit complains. They get the
// width they need, at least 100, and the strip's height.
wxSpinCtrl* NewSpin(wxWindow* parent, int id, int h)
{
    wxSpinCtrl* spin = new wxSpinCtrl(parent, id, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS | wxALIGN_RIGHT,
                                      0, 100, 0, "wxSpinCtrl");
    spin->SetRange(1, 99);
    const wxSize size(std::max(100, spin->GetBestSize().x), h);
    spin->SetMinSize(size);
    spin->SetSize(size);
    return spin;
}
}  // namespace

PlayCtrl_cls::PlayCtrl_cls(wxWindow* parent)
    : wxScrolled<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER | wxHSCROLL)
{
    // Sideways only, and no bar until the strip is too narrow for its controls.
    ScrollPanel_cls::KeepScrollBarsVisible(this);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    SetScrollRate(10, 0);
    SetBackgroundColour(wxColour(216, 216, 216, 255));
    SetFont(FontProvider_cls::GetFont(1));
    const int h = FontProvider_cls::GetButtonHeight();
    ColorProvider_cls* colors = GetPCColorProvider();

    mpCStepBCK2 = TransportButton(this, ID_BTN_STEP_BCK2, "wxART_STARTPOINT", h);
    mpCPlayBCK1 = TransportButton(this, ID_BTN_PLAY_BCK1, "wxART_PLAY_BACK", h);
    mpCStepBCK1 = TransportButton(this, ID_BTN_STEP_BCK1, "wxART_STEP_BACKWARD", h);
    mpCStepFWD1 = TransportButton(this, ID_BTN_STEP_FWD1, "wxART_STEP_FORWARD", h);
    mpCPlayFWD1 = TransportButton(this, ID_BTN_PLAY_FWD1, "wxART_PLAY", h);
    mpCStepFWD2 = TransportButton(this, ID_BTN_STEP_FWD2, "wxART_ENDPOINT", h);
    if (colors)
        for (BitmapPanel_cls* b : {mpCStepBCK2, mpCStepBCK1, mpCStepFWD1, mpCStepFWD2}) colors->SetBGColor(b, "Null");

    mpCAnimStep = NewSpin(this, ID_SPIN_ANIM_STEP, h);
    mpCAnimInterp = NewSpin(this, ID_SPIN_ANIM_INTERP, h);

    VCenter_cls* keySizer = SetDefaultKey(this);

    wxString choices[] = {kInterpChoice[0], kInterpChoice[1]};
    TimeCtrl_cls* time = GetPCTimeCtrl();
    long long composite = time ? time->mCInterpolateComposite.GetBodyINT() : 0;
    mpCInterpType = new wxComboBox(this, ID_CMB_INTERP_TYPE, (composite == 0 || composite == 1) ? choices[composite] : "",
                                   wxDefaultPosition, wxDefaultSize, 2, choices, wxCB_READONLY);

    mpCRepeat = new BitmapPanel_cls(this, ID_BTN_REPEAT, wxDefaultPosition, wxSize(60, h));
    mpCRepeat->SetDefaultButton();
    mpCRepeat->mBitmapSize = wxSize(24, 16);
    mpCRepeat->AddBitmapStr("wxART_REPEAT", "wxART_REPEAT");

    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->AddStretchSpacer(1);
    sizer->Add(mpCRepeat, 0, wxEXPAND, 0);
    sizer->AddSpacer(10);
    for (BitmapPanel_cls* b : {mpCStepBCK2, mpCPlayBCK1, mpCStepBCK1, mpCStepFWD1, mpCPlayFWD1, mpCStepFWD2})
        sizer->Add(b, 0, wxEXPAND, 0);
    sizer->AddSpacer(10);
    sizer->Add(keySizer, 0, wxEXPAND, 0);
    sizer->Add(mpCDefaultKeyCombo, 0, wxEXPAND, 0);
    sizer->AddSpacer(10);
    SetStaticText(sizer, _("Stepping"));
    sizer->Add(mpCAnimStep, 0, wxEXPAND, 0);
    SetStaticText(sizer, _("Interval"));
    sizer->Add(mpCAnimInterp, 0, wxEXPAND, 0);
    sizer->AddSpacer(10);
    sizer->Add(mpCInterpType, 0, wxEXPAND, 0);
    sizer->AddSpacer(10);
    sizer->AddStretchSpacer(1);
    SetSizer(sizer);
    // The strip takes any width the timeline gives it: its controls keep their sizes and
    // scroll sideways.
    miRowHeight = sizer->CalcMin().y;
    SetMinSize(wxSize(0, miRowHeight));
}

// A strip narrower than its controls keeps them whole and shows the scroll bar that reaches
// the rest, growing by the bar's height so that the bar covers none of them.
int PlayCtrl_cls::FitToWidth(int width)
{
    if (!GetSizer()) return 0;  // still being built
    // A strip too narrow for the bar to be drawn in (a window shrunk to almost nothing) shows
    // none: the toolkit complains about a bar given less room than it needs.
    const bool shown = GetSizer()->CalcMin().x > width && width >= ScrollPanel_cls::GetLeastRoomForBars(this);
    if (shown != mbBarShown) {
        mbBarShown = shown;
        ShowScrollbars(shown ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
        SetMinSize(wxSize(0, shown ? GetHeightWithBar() : miRowHeight));
        // The timeline lays out again for the new height once this size is set.
        CallAfter([this] {
            if (GetParent()) GetParent()->Layout();
        });
    }
    return shown ? GetHeightWithBar() : miRowHeight;
}

int PlayCtrl_cls::GetHeightWithBar() const
{
    return miRowHeight + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
}

void PlayCtrl_cls::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // A timeline narrower than the fixed columns of its rows lays them out wider than it shows;
    // the strip keeps to the width shown, so that its scroll bar and its last controls can be
    // reached.
    wxWindow* parent = GetParent();
    if (parent && width > parent->GetClientSize().x) width = std::max(parent->GetClientSize().x, 0);
    // Until the timeline has laid out for the bar, the strip reaches below it rather than
    // squeezing its controls above the bar.
    const int least = FitToWidth(width == wxDefaultCoord ? GetSize().x : width);
    if (height != wxDefaultCoord && height < least) height = least;
    wxScrolled<wxPanel>::DoSetSize(x, y, width, height, sizeFlags);
}

PlayCtrl_cls::~PlayCtrl_cls() = default;

void PlayCtrl_cls::SetStaticText(wxBoxSizer* sizer, wxString label)
{
    wxStaticText* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0);
    sizer->Add(new VCenter_cls(text), 0, wxEXPAND, 0);
}

void PlayCtrl_cls::UpdatePanels()
{
    UpdateDisplayedValues();
    UpdateButtonColor();
}

void PlayCtrl_cls::UpdateDisplayedValues()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    mpCAnimStep->SetValue((int)time->mCSubFrameStepping.GetBodyINT());
    mpCAnimInterp->SetValue((int)time->mCSubFrameMax.GetBodyINT());
    // A value other than 0 or 1 (from a project) selects nothing rather than a missing choice.
    long long composite = time->mCInterpolateComposite.GetBodyINT();
    if (composite == 0 || composite == 1)
        mpCInterpType->SetSelection((int)composite);
    else
        mpCInterpType->SetSelection(wxNOT_FOUND);
    UpdateDefaultKeyIcon();
}

void PlayCtrl_cls::UpdateButtonColor()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    ColorProvider_cls* colors = GetPCColorProvider();
    if (!time || !colors) return;
    colors->SetBGColor(mpCPlayFWD1, time->mnPlayDirection == 1 ? "Active" : "Null");
    colors->SetBGColor(mpCPlayBCK1, time->mnPlayDirection == -1 ? "Active" : "Null");
    colors->SetBGColor(mpCRepeat, time->mCRepeat.GetBodyBOOL() ? "Active" : "Null");
    for (BitmapPanel_cls* b : {mpCPlayFWD1, mpCPlayBCK1, mpCRepeat}) b->Refresh(false);
}

void PlayCtrl_cls::OnButtonStepBCK2(wxCommandEvent&)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToEndCommand(-1);
}

void PlayCtrl_cls::OnButtonPlayBCK1(wxCommandEvent&)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->StartPlayCommand(-1);
    ClassProvider_cls::UpdatePanels("TIMELINE");
}

void PlayCtrl_cls::OnButtonStepBCK1(wxCommandEvent&)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToNextCommand(-1, false);
}

void PlayCtrl_cls::OnButtonStepFWD1(wxCommandEvent&)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToNextCommand(1, false);
}

void PlayCtrl_cls::OnButtonPlayFWD1(wxCommandEvent&)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->StartPlayCommand(1);
    ClassProvider_cls::UpdatePanels("TIMELINE");
}

void PlayCtrl_cls::OnButtonStepFWD2(wxCommandEvent&)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToEndCommand(1);
}

void PlayCtrl_cls::OnButtonDefaultKey(wxCommandEvent&)
{
    ProcButtonDefaultKey();
}

void PlayCtrl_cls::OnToggleRepeat(wxCommandEvent&)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetRepeatCommand(!time->mCRepeat.GetBodyBOOL());
    UpdateButtonColor();
}

void PlayCtrl_cls::CommitTimeItem(ConfItem_cls& item, long long value)
{
    wxString before, after;
    item.SerializeSingleItem(before);
    item.SetBodyFromData(value);
    item.SerializeSingleItem(after);
    if (before == after) return;
    if (UndoManager_cls* undo = GetPCUndo()) {
        undo->PushCommandPair(before, after);
        undo->Skip();
    }
    ClassProvider_cls::UpdatePanels("CONSOLE::TIMELINE");
}

void PlayCtrl_cls::OnSpinAnimStep(wxSpinEvent& event)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) CommitTimeItem(time->mCSubFrameStepping, (long long)event.GetPosition());
}

void PlayCtrl_cls::OnSpinAnimInterp(wxSpinEvent& event)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) CommitTimeItem(time->mCSubFrameMax, (long long)event.GetPosition());
}

void PlayCtrl_cls::OnCmbInterpType(wxCommandEvent& event)
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl())
        CommitTimeItem(time->mCInterpolateComposite, event.GetString() == "Image" ? 1 : 0);
}

void PlayCtrl_cls::OnCmbDefaultKey(wxCommandEvent& event)
{
    ProcDefaultKey(event);
}

void PlayCtrl_cls::OnKeyDown(wxKeyEvent& event)
{
    wxWindow* parent = GetParent();
    if (!parent) return;
    event.SetId(parent->GetId());
    parent->GetEventHandler()->AddPendingEvent(event);
}
