/*
 * Builds a scrolling pane that stacks generated input panels, each under a header row with a fold
 * toggle and, depending on the pane's flags, a drag handle and hide, eye, close or warning
 * buttons. SetMNum is called once per panel before InitLayoutNumPanels lays them out. Fold state
 * lives in a shared list of closed panel names that the toggles read and edit. With drag and drop
 * on, thin strips sit between and around the panels: a handle starts a text drag naming its panel,
 * strips highlight under the mouse, and a drop hands the text and strip index to the filter or
 * scene controller.
 */
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"

#include <wx/dataobj.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CORE/clsClassProvider.h"
#include "FILTER/clsFilterCtrl.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/EX/clsWidgetHooks.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

// ---------------------------------------------------------------------------------------------

HideAndShowButton_cls::HideAndShowButton_cls(wxArrayString* closedNames, wxWindow* window, wxString name)
    : mpAstrClosedName(closedNames), mpCPanelWindow(window), mstrName(name)
{
    // The button and title are children of the panel's parent, the pane, so they sit beside the
    // panel in the pane's sizer rather than inside it.
    wxWindow* pane = window->GetParent();
    mpCButton = new BitmapPanel_cls(pane, wxID_ANY, wxDefaultPosition, wxSize(20, 20));
    mpCButton->AddBitmapStr("wxART_CLOSE");
    mpCButton->AddBitmapStr("wxART_OPEN");
    mpCButton->mbSendEvent = true;
    mpCButton->SetBorder(4, 4);
    mpCButton->mbPressedLook = false;
    mpCTitleLabel = new wxStaticText(pane, wxID_ANY, name);
    pane->Bind(wxEVT_BUTTON, &HideAndShowButton_cls::OnButton, this, mpCButton->GetId());
    SyncStateToData();
}

HideAndShowButton_cls::~HideAndShowButton_cls() = default;

void HideAndShowButton_cls::SetToSizer(wxBoxSizer* sizer)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(mpCButton, 0, wxEXPAND);
    row->Add(mpCTitleLabel, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND);
}

void HideAndShowButton_cls::SyncStateToData()
{
    // Status mirrors the closed list: 0 when the name is listed, 1 when it is not.
    mpCButton->mStatus = mpAstrClosedName->Index(mstrName) != wxNOT_FOUND ? 0 : 1;
}

void HideAndShowButton_cls::HideAndShow()
{
    // Visibility changes only when it disagrees with the list, so repeated calls do nothing.
    const bool closed = mpAstrClosedName->Index(mstrName) != wxNOT_FOUND;
    if (!closed && !mpCPanelWindow->IsShown())
        mpCPanelWindow->Show();
    else if (closed && mpCPanelWindow->IsShown())
        mpCPanelWindow->Hide();
}

void HideAndShowButton_cls::OnButton(wxCommandEvent& event)
{
    (void)event;
    // The list is only edited when it disagrees with the button's status: status 0 adds the name,
    // status 1 removes it.
    const bool listed = mpAstrClosedName->Index(mstrName) != wxNOT_FOUND;
    if (!listed && mpCButton->mStatus == 0)
        mpAstrClosedName->Add(mstrName);
    else if (listed && mpCButton->mStatus == 1)
        mpAstrClosedName->Remove(mstrName);
    HideAndShow();
    wxWindow* pane = mpCPanelWindow->GetParent();
    wxWindow* parent = pane->GetParent();
    // Without height fitting, only the pane and its parent are laid out again.
    if (!mbFitParentHeight) {
        pane->Layout();
        if (parent) parent->Layout();
        return;
    }
    if (!parent) return;
    wxWindow* grand = parent->GetParent();
    if (grand) grand->Freeze();
    // The parent takes its best height at its current width; the grandparent stays frozen during
    // this and then gets a size event so it lays out around the new height.
    parent->SetSize(wxSize(parent->GetSize().x, parent->GetBestSize().y));
    if (grand) {
        grand->Layout();
        grand->GetEventHandler()->AddPendingEvent(wxSizeEvent(grand->GetSize(), grand->GetId()));
        grand->Thaw();
    }
}

// ---------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(DragButton_cls, BitmapPanel_cls)
    EVT_LEFT_DOWN(DragButton_cls::OnLeftDown)
wxEND_EVENT_TABLE()

DragButton_cls::DragButton_cls(MNumPainBase_cls* pane, wxString name)
    : BitmapPanel_cls(pane, wxID_ANY, wxDefaultPosition, wxSize(36, 18)), mpCMNumPain(pane), mstrPanelName(name)
{
    AddBitmapStr("wxART_HANDLE", "wxART_HANDLE_P");
    SetBorder(1, 1);
    mbPressedLook = false;
    mbSendEvent = false;
}

void DragButton_cls::OnLeftDown(wxMouseEvent& event)
{
    (void)event;
    // DoDragDrop blocks until the drag ends, so the pressed look is drawn at once with Update and
    // reset afterwards; the strips are cleared at the end whatever the drop did.
    mbPressed = true;
    Refresh(false);
    Update();
    // The text is DraggingPanel::, the owner address, :: and the panel name, which ProcDrop on the
    // receiving pane takes apart.
    wxTextDataObject data(mpCMNumPain->GetStrDragText(mstrPanelName));
    PanelDropSouece_cls source(this);
    source.SetData(data);
    source.SetCursor(wxDragNone, wxCursor(wxCURSOR_HAND));
    source.DoDragDrop(wxDrag_AllowMove);
    mbPressed = false;
    Refresh(false);
    mpCMNumPain->ClearHover();
}

void DragButton_cls::OnFeedBack()
{
    // Runs on each drag feedback and checks only this pane's strips against the mouse.
    mpCMNumPain->CheckHover();
}

// ---------------------------------------------------------------------------------------------

InsertTarget_cls::InsertTarget_cls(MNumPainBase_cls* pane, int index)
    : wxPanel(pane, wxID_ANY, wxDefaultPosition, wxSize(-1, 5), wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCMNumPain(pane),
      mIndex(index)
{
    // A strip of fixed 5-pixel height that accepts dropped text.
    SetMinSize(wxSize(-1, 5));
    SetDropTarget(new AcceptDropPanel_cls(this));
}

void InsertTarget_cls::CheckHover(wxPoint screen)
{
    wxRect rect(GetScreenPosition(), GetSize());
    const bool inside = rect.Contains(screen);
    // The mbHover flag keeps repeated checks from repainting: the strip turns black once on entry
    // and is cleared once on exit.
    if (inside && !mbHover) {
        SetBackgroundColour(wxColour(0, 0, 0, 255));
        Refresh();
        mbHover = true;
    } else if (!inside && mbHover) {
        ClearHover();
    }
}

void InsertTarget_cls::ClearHover()
{
    // wxNullColour returns the strip to its default background.
    SetBackgroundColour(wxNullColour);
    Refresh();
    mbHover = false;
}

void InsertTarget_cls::ProcDrop(wxString text)
{
    mpCMNumPain->ProcDrop(text, mIndex);
}

bool AcceptDropPanel_cls::OnDropText(wxCoord x, wxCoord y, const wxString& text)
{
    (void)x;
    (void)y;
    // The drop position is ignored: the strip's own index says where the panel goes, and returning
    // true accepts the drop.
    mpCInsertTarget->ProcDrop(text);
    return true;
}

PanelDropSouece_cls::PanelDropSouece_cls(DragButton_cls* handle) : wxDropSource(handle), mpCDragButton(handle) {}

bool PanelDropSouece_cls::GiveFeedback(wxDragResult effect)
{
    (void)effect;
    mpCDragButton->OnFeedBack();
    // Returning false keeps the default drag cursors.
    return false;
}

// ---------------------------------------------------------------------------------------------

MNumPainBase_cls::MNumPainBase_cls(wxWindow* parent, wxSize& size, bool scrolling)
    : wxScrolled<wxPanel>(parent, wxID_ANY, wxDefaultPosition, size, wxVSCROLL)
{
    if (ColorProvider_cls* colors = GetPCColorProvider()) colors->SetBGColor(this, "EditPanel");
    SetSize(wxDefaultSize);
    // The requested size becomes the virtual size, the area the scrollbars cover.
    SetVirtualSize(size);
    // A scrolling pane shows only a vertical scrollbar, in 10-pixel units; wheel routing applies
    // to every pane.
    if (scrolling) {
        ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
        EnableScrolling(false, true);
        SetScrollbars(10, 10, 50, 50, 0, 0);
    }
    ScrollPanel_cls::RouteWheelToScrolling(this);
}

MNumPainBase_cls::~MNumPainBase_cls()
{
    // Toggles are plain objects owned here; their button and label are windows of the pane.
    for (HideAndShowButton_cls* b : mVpCHSButton) delete b;
    // The strips are windows of the pane and go with it.
}

void MNumPainBase_cls::SetMNum(MultiInputPanel_cls* panel, wxArrayString& closedNames, wxString name, bool valid,
                               bool fitParentHeight)
{
    // The panel, its toggle, the strip before it (null when drag and drop is off) and its validity
    // are appended together, so all four lists stay index-aligned and mbDragAndDrop must be set
    // before the first call. The closed list is kept by pointer in the toggle and must outlive the
    // pane.
    mVpCMNumPanelLink.push_back(panel);
    // A pane lives in a layout panel the user sizes: its rows' labels give way first.
    panel->mbLabelsGiveWay = true;
    panel->InvalidateBestSize();
    HideAndShowButton_cls* toggle = new HideAndShowButton_cls(&closedNames, panel, name);
    toggle->mbFitParentHeight = fitParentHeight;
    mVpCHSButton.push_back(toggle);
    mVpCInsertTarget.push_back(mbDragAndDrop ? new InsertTarget_cls(this, (int)mVpCInsertTarget.size()) : nullptr);
    mVbValidity.push_back(valid);
}

void MNumPainBase_cls::InitLayoutNumPanels(wxBoxSizer* sizer)
{
    wxASSERT_MSG(mVpCMNumPanelLink.size() == mVpCHSButton.size(), "mVpCMNumPanelLink.size() == mVpCHSButton.size()");
    // The strip after the last panel: three panels get strips 0 through 3, and strip i passes i to
    // ProcDrop.
    mVpCInsertTarget.push_back(mbDragAndDrop ? new InsertTarget_cls(this, (int)mVpCInsertTarget.size()) : nullptr);
    wxASSERT_MSG(mVpCInsertTarget.size() == mVpCMNumPanelLink.size() + 1,
                 "mVpCInsertTarget.size() == mVpCMNumPanelLink.size() + 1");
    for (size_t i = 0; i < mVpCMNumPanelLink.size(); ++i) {
        MultiInputPanel_cls* panel = mVpCMNumPanelLink[i];
        HideAndShowButton_cls* toggle = mVpCHSButton[i];
        if (mVpCInsertTarget[i]) sizer->Add(mVpCInsertTarget[i], 0, wxEXPAND);
        // Only the first panel gets the hide row; later panels fall through to the close-and-eye
        // row, a warning row or the bare toggle.
        if (mbPanelHideButton && i == 0) {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            toggle->SetToSizer(row);
            if (mbDragAndDrop) row->Add(new DragButton_cls(this, toggle->mstrName), 0, wxEXPAND);
            row->AddStretchSpacer(1);
            BitmapPanel_cls* hide = new BitmapPanel_cls(this, ID_BTN_PANE_HIDE, wxDefaultPosition, wxSize(20, 20));
            hide->AddBitmapStr("wxART_HIDE", "wxART_HIDE_P");
            hide->mbSendEvent = true;
            hide->SetBorder(1, 1);
            row->Add(hide, 0, wxEXPAND);
            sizer->Add(row, 0, wxEXPAND);
        } else if (mbCloseAndEye) {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            toggle->SetToSizer(row);
            row->AddSpacer(6);
            BitmapPanel_cls* eye = new BitmapPanel_cls(this, ID_BTN_PANE_EYE, wxDefaultPosition, wxSize(14, 14));
            eye->AddBitmapStr("wxART_EYE_S_N");
            eye->AddBitmapStr("wxART_EYE_S_P");
            eye->mbSendEvent = true;
            // The panel's window name travels as the event text so the receiver knows which panel
            // the eye belongs to.
            eye->mstrEventText = panel->GetName();
            // Status 1 shows a valid panel; each panel given this row adds one eye button, which
            // SyncValidityToData expects to match the validity list.
            eye->mStatus = mVbValidity[i] ? 1 : 0;
            row->Add(new VCenter_cls(eye), 0, wxEXPAND);
            mVpCEyeButton.push_back(eye);
            row->AddStretchSpacer(1);
            if (mbDragAndDrop) row->Add(new DragButton_cls(this, toggle->mstrName), 0, wxEXPAND);
            BitmapPanel_cls* close = new BitmapPanel_cls(this, ID_BTN_PANE_CLOSE, wxDefaultPosition, wxSize(20, 20));
            close->AddBitmapStr("wxART_CLOSE_PANEL", "wxART_CLOSE_PANEL_P");
            close->mbSendEvent = true;
            close->mstrEventText = panel->GetName();
            close->mbHoverLook = true;
            close->SetBorder(1, 1);
            row->Add(close, 0, wxEXPAND);
            sizer->Add(row, 0, wxEXPAND);
        } else if (panel->mbShowWarning) {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            toggle->SetToSizer(row);
            row->AddStretchSpacer(1);
            BitmapPanel_cls* warning = new BitmapPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(18, 18));
            warning->AddBitmapStr("wxART_WARNING");
            row->Add(new VCenter_cls(warning), 0, wxEXPAND);
            panel->mpCWarning = warning;
            sizer->Add(row, 0, wxEXPAND);
        } else {
            // With no extra buttons, the toggle's row goes straight into the pane's sizer.
            toggle->SetToSizer(sizer);
        }
        sizer->Add(panel, 0, wxEXPAND);
    }
    if (mVpCInsertTarget.back()) sizer->Add(mVpCInsertTarget.back(), 0, wxEXPAND);
}

void MNumPainBase_cls::LayoutNumPanels(bool relayout)
{
    // Applies the closed list to every panel; relayout then refits the scroll area to the new
    // content and lays out the pane and its parent.
    for (HideAndShowButton_cls* b : mVpCHSButton) b->HideAndShow();
    if (!relayout) return;
    FitInside();
    Layout();
    if (GetParent()) GetParent()->Layout();
}

void MNumPainBase_cls::SyncStateToData()
{
    for (HideAndShowButton_cls* b : mVpCHSButton) b->SyncStateToData();
}

void MNumPainBase_cls::SyncValidityToData(std::vector<bool> validity)
{
    wxASSERT_MSG(mVpCEyeButton.size() == validity.size(), "num == VbValidity.size()");
    // Bounded by both sizes, so on a mismatch only the common leading entries are updated.
    for (size_t i = 0; i < mVpCEyeButton.size() && i < validity.size(); ++i) {
        mVpCEyeButton[i]->mStatus = validity[i] ? 1 : 0;
        mVpCEyeButton[i]->Refresh(false);
    }
}

void MNumPainBase_cls::UpdateValues()
{
    for (MultiInputPanel_cls* p : mVpCMNumPanelLink) p->UpdateValues(-1);
}

MultiInputPanel_cls* MNumPainBase_cls::GetPCMNum(wxString name)
{
    // First panel whose window name matches; null when none does.
    for (MultiInputPanel_cls* p : mVpCMNumPanelLink)
        if (p->GetName() == name) return p;
    return nullptr;
}

wxString MNumPainBase_cls::GetStrDragText(const wxString& panelName) const
{
    return "DraggingPanel::" + mstrOwnerAddress + "::" + panelName;
}

void MNumPainBase_cls::ProcDrop(wxString text, int index)
{
    // A drag from any pane: the tag in the text chooses the controller, which ignores names it
    // does not hold. Text dragged in from elsewhere changes nothing.
    wxString rest = text;
    // Parts are read in order: "DraggingPanel::SceneObjCtrl::Obj::Blur" leaves "Blur", passed with
    // the strip index to MoveModifierCommand.
    if (PopStrItemFromStrLine(rest, "::") != "DraggingPanel") return;
    wxString tag = PopStrItemFromStrLine(rest, "::");
    if (tag == "FilterCtrl") {
        PopStrItemFromStrLine(rest, "::");  // the empty item
        if (FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl()) filters->MoveFilterCommand(rest, index);
    } else if (tag == "SceneObjCtrl") {
        PopStrItemFromStrLine(rest, "::");  // "Obj"
        if (SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl()) scene->MoveModifierCommand(rest, index);
    }
}

void MNumPainBase_cls::CheckHover()
{
    // Screen coordinates, matching the screen rectangle each strip tests.
    const wxPoint at = wxGetMousePosition();
    for (InsertTarget_cls* t : mVpCInsertTarget)
        if (t) t->CheckHover(at);
}

void MNumPainBase_cls::ClearHover()
{
    for (InsertTarget_cls* t : mVpCInsertTarget)
        if (t) t->ClearHover();
}
