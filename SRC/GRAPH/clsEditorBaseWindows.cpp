// The parts of the two editors' windows and panel state that they build and handle alike.
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <sstream>

#include "CORE/clsNumberText.h"
#include "GRAPH/clsEditorBase.h"
#include "GRAPH/clsGraphEditorTics.h"
#include "GRAPH/clsGraphNaviCurrent.h"
#include "GRAPH/clsGraphNumericalPanel.h"
#include "GRAPH/clsGraphPanel.h"
#include "GRAPH/clsGraphPath.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsTimelineAA.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"

wxBoxSizer* EditorBase_cls::ConstructHeaderAndNumPanel(TextButton_cls*& middle, int middleId, const char* middleWord)
{
    wxBoxSizer* main = ConstructHeader(PANELBAR_DEFAULT_HIDESHOW);
    // Position 2 of the bar, clamped to the item count when the bar has fewer items.
    size_t at = std::min<size_t>(2, mpCPanelBar->GetSizer()->GetItemCount());
    InsertMenuButton(mpCButtonView, ID_BTN_TL_MENU_VIEW, "View", at);
    InsertMenuButton(middle, middleId, middleWord, at);
    InsertMenuButton(mpCButtonKey, ID_BTN_TL_MENU_KEY, "Key", at);
    // In a narrow pane the bar gives way rather than widen the panel.
    mpCPanelBar->SetMinSize(wxSize(0, -1));
    // The panel is 265 pixels wide and created hidden; HideAndShowNumPanel shows it according to
    // NumPanelShown=.
    wxSize numSize(265, -1);
    mpCNumPanel = new GraphNumericalPanel_cls(this, numSize);
    mpCNumPanel->Hide();
    // Links ClosedItem= to the panel's list of closed sections, which ApplyReadState later syncs
    // into the panel.
    mCClosedItem.SetLink(&mpCNumPanel->mastrClosedItem);
    return main;
}

wxBoxSizer* EditorBase_cls::ConstructLinkRow()
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(BitmapPanel_cls::GetNewPCButtonPin(this), 0, wxEXPAND);
    // Placeholder text until ApplyReadState or ProcObjectNotice sets the link path.
    mpCTextHeader = new wxStaticText(this, wxID_ANY, "dummy");
    row->Add(mpCTextHeader, 0, wxEXPAND);
    row->AddSpacer(4);
    row->Add(new VCenter_cls(BitmapPanel_cls::GetNewPCButtonDropDown(this, -1)), 0, wxEXPAND);
    // The stretch pushes the show button to the right end of the row.
    row->AddStretchSpacer(1);
    // Kept so it can be hidden while the numerical panel is shown.
    mpCButtonShowNum = BitmapPanel_cls::GetNewPCButtonPanelHide(this);
    row->Add(mpCButtonShowNum, 0, wxEXPAND);
    return row;
}

wxBoxSizer* EditorBase_cls::ConstructRangeRow()
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonLink = BitmapPanel_cls::GetNewPCButtonLink(this);
    row->Add(mpCButtonLink, 0, 0);
    // Uses the same 102 pixels as the label in the ruler row.
    row->AddSpacer(102);
    mpCTimelineAA = new TimelineAA_cls(this);
    // The flag is set right after creation so the strip works in colour-curve mode for that
    // editor.
    mpCTimelineAA->mbColorCurve = IsColorCurveEditor();
    row->Add(mpCTimelineAA, 1, wxEXPAND);
    return row;
}

wxBoxSizer* EditorBase_cls::ConstructTicsRow(const wxString& label)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonTicsMode = new BitmapPanel_cls(this, ID_BTN_TL_TICS_MODE, wxDefaultPosition, wxSize(16, 16));
    mpCButtonTicsMode->AddBitmapStr("wxART_SELECTOR_N", "wxART_SELECTOR_P");
    mpCButtonTicsMode->mbSendEvent = true;
    row->Add(mpCButtonTicsMode, 0, wxEXPAND);
    mpTextTicsMode = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(102, 16));
    mpTextTicsMode->SetFont(*wxSMALL_FONT);
    row->Add(mpTextTicsMode, 0, wxEXPAND);
    // The horizontal ruler starts on the 0 to 1 span.
    mpCTicsH = new GraphEditorTics_cls(this, false);
    mpCTicsH->mbColorCurve = IsColorCurveEditor();
    mpCTicsH->SetXViewRange(0, 1);
    row->Add(mpCTicsH, 1, wxEXPAND);
    return row;
}

wxBoxSizer* EditorBase_cls::ConstructGraphRow()
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(1);
    wxBoxSizer* channels = new wxBoxSizer(wxVERTICAL);
    // Four channel rows, each a label followed by a lock button; each lock id is offset by its
    // index so OnLock can read the channel from the id.
    for (int i = 0; i < 4; ++i) {
        wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
        mpCTextChannel[i] = new wxStaticText(this, wxID_ANY, "--", wxDefaultPosition, wxSize(24, -1));
        // Disabled until UpdateLock finds a member for the row.
        mpCTextChannel[i]->Disable();
        line->Add(mpCTextChannel[i], 0, wxEXPAND);
        mpCButtonLock[i] = BitmapPanel_cls::GetNewPCButtonLock(this, ID_BTN_GE_LOCK0 + i);
        mpCButtonLock[i]->mbSendEvent = true;
        line->Add(new VCenter_cls(mpCButtonLock[i]), 0, wxEXPAND);
        channels->Add(line, 0, wxEXPAND);
    }
    channels->AddStretchSpacer(1);
    row->Add(channels, 0, wxEXPAND);
    // The vertical ruler starts at 0 to 1, and UpdateGraphs copies its range into the canvas.
    mpCTicsV = new GraphEditorTics_cls(this, true);
    mpCTicsV->SetYViewRange(0, 1);
    mpCTicsV->SetBorderY(0, 2);
    row->Add(mpCTicsV, 0, wxEXPAND);
    // The canvas takes the remaining width of the row.
    mpCGraph = new GraphPanel_cls(this, IsColorCurveEditor());
    row->Add(mpCGraph, 1, wxEXPAND);
    row->AddSpacer(2);
    return row;
}

void EditorBase_cls::AddKeyButtons(wxBoxSizer* row)
{
    // From left to right the buttons are previous, Insert, Delete and next; the event table routes
    // their ids to OnLR, OnAddKey and OnRemKey.
    mpCButtonPrevKey = new wxButton(this, ID_BTN_GE_PREV_KEY, "<", wxDefaultPosition, wxSize(40, 28));
    row->Add(mpCButtonPrevKey, 0, wxEXPAND);
    row->AddSpacer(6);
    mpCButtonAddKey = new wxButton(this, ID_BTN_GE_ADD_KEY, _("Insert"), wxDefaultPosition, wxSize(-1, 28));
    mpCButtonRemKey = new wxButton(this, ID_BTN_GE_REM_KEY, _("Delete"), wxDefaultPosition, wxSize(-1, 28));
    row->Add(mpCButtonAddKey, 0, wxEXPAND);
    row->Add(mpCButtonRemKey, 0, wxEXPAND);
    row->AddSpacer(6);
    mpCButtonNextKey = new wxButton(this, ID_BTN_GE_NEXT_KEY, ">", wxDefaultPosition, wxSize(40, 28));
    row->Add(mpCButtonNextKey, 0, wxEXPAND);
    row->AddSpacer(12);
}

void EditorBase_cls::PopupViewMenu()
{
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_ZOOM_PLUS, "");
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_ZOOM_MINUS, "");
    menu.AppendSeparator();
    // Check items show the current state: whether the numerical panel is shown and whether the
    // panel bar items are shown.
    ShortcutGUI_cls::SetMenuCheckItem(keys, &menu, ID_MENU_GE_NUM_PANEL, mCNumPanelShown.GetBodyBOOL());
    menu.AppendSeparator();
    ShortcutGUI_cls::SetMenuCheckItem(keys, &menu, ID_MENU_SHOW_PANEL_MANAGE, mpCPanelBar && mpCPanelBar->mbItemShown);
    mpCButtonView->PopMenu(this, &menu);
}

void EditorBase_cls::OnMenuKey(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    // Three entries, each labelled through the shortcut table.
    for (int id : {ID_MENU_TL_COPY_KEY, ID_MENU_TL_PASTE_KEY, ID_MENU_TL_DELETE}) ShortcutGUI_cls::SetMenuItem(keys, &menu, id, "");
    mpCButtonKey->PopMenu(this, &menu);
}

void EditorBase_cls::HideAndShowNumPanel()
{
    const bool want = mCNumPanelShown.GetBodyBOOL();
    // Returns early when the panel already matches the setting, so repeated calls cause no layout.
    if (!mpCNumPanel || want == mpCNumPanel->IsShown()) return;
    // The bar stays frozen across the swap so the show button and the panel change in one repaint.
    if (mpCPanelBar) mpCPanelBar->Freeze();
    // The show button is visible only while the panel is hidden.
    if (mpCButtonShowNum) mpCButtonShowNum->Show(!want);
    mpCNumPanel->Show(want);
    Layout();
    // Redrawn because showing or hiding the panel changes the width left for the canvas.
    UpdateGraphs();
    if (mpCPanelBar) mpCPanelBar->Thaw();
}

void EditorBase_cls::OnHideAndShowNumPanel(wxCommandEvent& event)
{
    (void)event;
    if (!mpCNumPanel) return;
    // Flips the setting based on the panel's actual visibility, not on the stored value.
    mCNumPanelShown.SetBodyFromDataBOOL(!mpCNumPanel->IsShown());
    HideAndShowNumPanel();
}

void EditorBase_cls::UpdateLinkButton()
{
    if (!mpCButtonLink) return;
    if (ParamGroup_cls* group = GetPCParamGroup()) {
        mpCButtonLink->Enable();
        // Status follows the group's Linked= flag, 1 for on and 0 for off.
        mpCButtonLink->SetStatus(group->mCLinked.GetBodyBOOL() ? 1 : 0);
    } else {
        mpCButtonLink->Disable();
    }
    mpCButtonLink->Refresh();
}

bool EditorBase_cls::ProcObjectNotice(const wxString& word, const wxString& argument)
{
    if (word != "DeleteObject" && word != "RenameObject") return false;
    const wxString path = mCLinkedParamGroup.GetBodySTR();
    wxString newName = argument;  // "old::new" for a rename
    // For a rename, the text before :: is popped as the old name and the rest is the new name,
    // e.g. A::B gives old A and new B; a delete uses the whole argument.
    const wxString oldName = word == "RenameObject" ? PopStrItemFromStrLine(newName, "::") : argument;
    // Ignored unless the linked path names that object.
    if (!GraphPath_cls::IsObjectInPath(path, oldName)) return false;
    // A delete unlinks by setting the default None, and a rename rewrites the object inside the
    // path.
    mCLinkedParamGroup.SetBodyFromData(word == "DeleteObject" ? wxString("None")
                                                              : GraphPath_cls::RenameObjectInPath(path, newName));
    if (mpCTextHeader) mpCTextHeader->SetLabel(mCLinkedParamGroup.GetBodySTR());
    return true;
}

void EditorBase_cls::ApplyReadState()
{
    if (mpCTextHeader) mpCTextHeader->SetLabel(mCLinkedParamGroup.GetBodySTR());
    if (mpCNumPanel) mpCNumPanel->SyncStateToData();
    const std::vector<float> y = mCViewY.GetBodyFLOATARRAY();
    // ViewY= needs two numbers; with fewer, the ruler is left as it is.
    if (y.size() >= 2 && mpCTicsV) mpCTicsV->SetRegion(y[0], y[1]);
}

void EditorBase_cls::StoreViewY()
{
    // Saved as two %g numbers, the form that ApplyReadState reads back.
    if (mpCGraph) mCViewY.SetBodyFromData(wxString::Format("%g %g", mpCGraph->mdYViewMin, mpCGraph->mdYViewMax));
}

wxString EditorBase_cls::GetStrCopySelectedKeys(const wxString& header)
{
    ParamGroup_cls* group = GetPCParamGroup();
    // Returns an empty string when there is no link or no selection.
    if (!group || !group->IsSelectedKeyExist()) return wxString();
    wxString keys;
    const double offset = group->CopySelectedTLKey(keys, mCLinkedParamGroup.GetBodySTR());
    // The first line is header::Offset::value, followed by the group's key lines, e.g. header H
    // with offset 0.25 gives H::Offset::0.25.
    return header + wxString::Format("::Offset::%g\n", offset) + keys;
}

void EditorBase_cls::PasteKeys(const wxString& text, const wxString& header)
{
    UndoManager_cls* undo = GetPCUndo();
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!undo) return;
    std::wistringstream in(text.ToStdWstring());
    wxString line;
    double offset = 0.0;
    bool open = false;
    // Skips lines until one starts with the header, reads its Offset field when present, and stops
    // searching there.
    while (!open && GraphPath_cls::NextLine(in, line)) {
        if (PopStrItemFromStrLine(line, "::") != header) continue;
        open = true;
        if (PopStrItemFromStrLine(line, "::") == "Offset") offset = NumberText_cls::ToDouble(PopStrItemFromStrLine(line, "::"));
    }
    // Text without the header does nothing and opens no undo block.
    if (!open) return;
    undo->OpenBlock("PasteKey");
    ParamGroup_cls* linked = GetPCParamGroup();
    while (GraphPath_cls::NextLine(in, line)) {
        // Each CopyParamGroup line names the source group's path, and the lines up to
        // EndCopyParamGroup hold its keys.
        if (PopStrItemFromStrLine(line, "::") != "CopyParamGroup") continue;
        // The navigator position is the paste point, passed along with the copied offset.
        const double current = GetNaviCurrent();
        const wxString path = line;
        // Keys go only into the group they were copied from, and only while it is linked.
        ParamGroup_cls* resolved = scene ? scene->GetPCParamGroup(path) : nullptr;
        ParamGroup_cls* target = resolved && resolved == linked ? resolved : nullptr;
        wxString member;
        while (GraphPath_cls::NextLine(in, member)) {
            const wxString item = PopStrItemFromStrLine(member, "::");
            if (item == "EndCopyParamGroup") break;
            // Lines of a group that is not pasted are still read through, so the next group starts
            // at the right line.
            if (target) target->ReadStrLinePasteKey(in, item, member, current, offset, path);
        }
    }
    undo->CloseBlock("PasteKey");
    // Refreshes all the listed panel kinds after the paste.
    ClassProvider_cls::UpdatePanels("TIMELINE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_MATERIAL");
}
