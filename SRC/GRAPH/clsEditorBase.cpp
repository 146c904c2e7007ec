/*
 * Links an editor panel to one parameter group by a stored path that is resolved again on every
 * use. It keeps the navigator position, the values of the group's first four members at that
 * position and the active key as settings items. UpdateNumPanels reads the group into those items
 * for the numerical panel, and the Syncronize methods write edited items back through the group's
 * command methods. UpdateGraphs pushes the visible horizontal range and the value ruler's range
 * into the curve canvas, and UpdateLock mirrors each member's lock flag onto the channel row. The
 * button handlers add, delete or step between keys at the navigator position.
 */
#include "GRAPH/clsEditorBase.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>

#include "CORE/clsMisc.h"
#include "GRAPH/clsColorCurveEditor.h"
#include "GRAPH/clsGraphColorCurve.h"
#include "GRAPH/clsGraphEditorTics.h"
#include "GRAPH/clsGraphNaviCurrent.h"
#include "GRAPH/clsGraphNumericalPanel.h"
#include "GRAPH/clsGraphPanel.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsParamPath.h"
#include "TIMELINE/clsTimelineAA.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"

// Chained to the typed panel's table: none of the timeline's own handlers answers an editor.
wxBEGIN_EVENT_TABLE(EditorBase_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_GE_PIN, EditorBase_cls::OnPinMode)
    EVT_BUTTON(ID_BTN_GE_LINK, EditorBase_cls::OnLinked)
    EVT_COMMAND_RANGE(ID_BTN_GE_LOCK0, ID_BTN_GE_LOCK3, wxEVT_BUTTON, EditorBase_cls::OnLock)
    EVT_COMMAND_RANGE(ID_BTN_GE_PREV_KEY, ID_BTN_GE_NEXT_KEY, wxEVT_BUTTON, EditorBase_cls::OnLR)
    EVT_BUTTON(ID_BTN_GE_ADD_KEY, EditorBase_cls::OnAddKey)
    EVT_BUTTON(ID_BTN_GE_REM_KEY, EditorBase_cls::OnRemKey)
    EVT_SIZE(EditorBase_cls::OnSize)
    EVT_CHAR_HOOK(EditorBase_cls::OnKeyDown)
wxEND_EVENT_TABLE()

EditorBase_cls::EditorBase_cls(wxString editorClass, wxWindow* parent)
    : Timeline_cls(parent, BarePanel_cls{}), mstrEditorClass(editorClass)
{
    mStopWatch.Start();
    // Registers the settings items with their keys and defaults before anything reads them.
    SetToDefaultParamBase();
    // Restarted after the defaults are set, so IsUpdateTooFast measures from the end of
    // construction.
    mStopWatch.Start();
    miLastUpdateMs = 0;
}

EditorBase_cls::~EditorBase_cls() = default;

void EditorBase_cls::SetToDefaultParamBase()
{
    ConfItemList_cls& list = mCConfList;
    // Clearing first means a second call replaces the items instead of adding each one twice.
    list.Clear();
    list.Add(&mCLinkedParamGroup, "LinkedParamGroup=", "None", "");
    list.Add(&mCPinned, "Pinned=", "0", "");
    list.Add(&mCNaviCurrent, "NaviCurrent=", "0", "");
    list.Add(&mCNumPanelShown, "NumPanelShown=", "0", "");
    list.Add(&mCClosedItem, "ClosedItem=", "", "");
    // Two numbers, the low and high of the value ruler's view, which ApplyReadState reads back.
    list.Add(&mCViewY, "ViewY=", "0 1", "");
    // One item per channel, Current0= to Current3=, matching the four channel rows.
    for (int i = 0; i < 4; ++i) list.Add(&mCCurrent[i], wxString::Format("Current%d=", i), "0", "");
    // -1 means no member is active, and UpdateNumPanels and SyncronizeKeyToPanel skip key work for
    // any index outside the group's members.
    list.Add(&mCActiveParamIndex, "ActiveParamIndex=", "-1", "");
    list.Add(&mCActiveKeyXnorm, "ActiveKeyXnorm=", "0", "");
    list.Add(&mCActiveKeyValue, "ActiveKeyValue=", "0", "");
    list.Add(&mCActiveKeyType, "ActiveKeyType=", "0", "");
    list.Add(&mCActiveKeyEaseFactor, "ActiveKeyEaseFactor=", "1", "");
}

ParamGroup_cls* EditorBase_cls::GetPCParamGroup()
{
    // Looked up from the path on each call, and every caller here treats a null result as no
    // linked group.
    return ParamPath_cls::GetPCParamGroup(mCLinkedParamGroup.GetBodySTR());
}

double EditorBase_cls::GetNaviCurrent()
{
    // While the editor's slider is dragged, the drag position is returned instead of the stored
    // item, so values and syncs follow the pointer.
    if (miDragMode == AA_DRAG_SLIDER_EDITOR) return mdDraggingNT;
    return mCNaviCurrent.GetBodyDOUBLE();
}

// Only colour curves key their channel group on the colour axis.
ColorCurve_cls* EditorBase_cls::GetPCColorCurveOf(ParamGroup_cls* group)
{
    // The group's colour-curve flag decides the downcast, and a null group gives null.
    return group && group->mbColorCurve ? static_cast<ColorCurve_cls*>(group) : nullptr;
}

bool EditorBase_cls::IsUpdateTooFast()
{
    // Stopwatch microseconds become milliseconds; the result is true while fewer than 30 ms
    // separate now from miLastUpdateMs, e.g. last 100 and now 125 gives 130 > 125, so the update
    // is too fast.
    const long elapsed = (long)(mStopWatch.TimeInMicro().GetValue() / 1000);
    return (long)miLastUpdateMs + 30 > elapsed;
}

// Filter groups are named "Scene Filter::..." in the link and "FilterCtrl::..." in commands;
// scene groups are linked by their command address already.
wxString EditorBase_cls::GetStrCommandPath()
{
    const wxString path = mCLinkedParamGroup.GetBodySTR();
    // Filter links are translated to their command address, and any other path is returned
    // unchanged.
    return ParamPath_cls::IsFilterPath(path) ? ParamPath_cls::GetStrCommandAddress(path) : path;
}

wxString EditorBase_cls::GetStrMemberPath(ParamGroup_cls* group, int i)
{
    // Command path P and a member named X give P::X. Precondition: i lies within the group's
    // members.
    return GetStrCommandPath() + "::" + group->mVCParameter[(size_t)i].GetStrName();
}

void EditorBase_cls::UpdateGraphs()
{
    // Redraws the range strip, both rulers and the navigator, skipping any that has not been
    // built.
    for (wxWindow* w : {(wxWindow*)mpCTimelineAA, (wxWindow*)mpCTicsH, (wxWindow*)mpCTicsV, (wxWindow*)mpCNavi})
        if (w) w->Refresh(true);
    double x0, x1;
    if (IsColorCurveEditor()) {
        // In colour-curve mode the range strip's integer bounds are scaled by 1/1024, so a bound
        // of 512 becomes 0.5.
        x0 = (double)GetAAMin() * 0.0009765625;
        x1 = (double)GetAAMax() * 0.0009765625;
    } else {
        // In timeline mode the bounds are normalized through the time control, and without one the
        // full 0 to 1 span is used.
        TimeCtrl_cls* time = GetPCTimeCtrl();
        x0 = time ? time->GetNormalizedValue(GetAAMin(), 0, 0) : 0.0;
        x1 = time ? time->GetNormalizedValue(GetAAMax(), 0, 0) : 1.0;
    }
    if (mpCGraph && mpCTicsV) {
        mpCGraph->SetXViewRange(x0, x1);
        // The value ruler's range sets both the canvas's visible range and its value range, so
        // ruler and curves share one vertical scale.
        mpCGraph->SetYViewRange(mpCTicsV->mdValueMin, mpCTicsV->mdValueMax);
        mpCGraph->SetYValueRange(mpCTicsV->mdValueMin, mpCTicsV->mdValueMax);
        mpCGraph->Refresh(true);
    }
    if (IsColorCurveEditor()) {
        // This cast relies on IsColorCurveEditor, which is decided by the class name given at
        // construction.
        ColorCurveEditor_cls* cc = static_cast<ColorCurveEditor_cls*>(this);
        if (cc->mpCColorBar) cc->mpCColorBar->CheckRefresh();
    }
}

void EditorBase_cls::UpdateNumPanels()
{
    ParamGroup_cls* group = GetPCParamGroup();
    // With no link, the channel values and active key fields are zeroed so the panel shows neutral
    // numbers.
    if (!group) {
        for (ConfItemFLOAT_cls& c : mCCurrent) c.SetBodyFromData(0.0);
        mCActiveKeyXnorm.SetBodyFromData(0.0);
        mCActiveKeyValue.SetBodyFromData(0.0);
        mCActiveKeyEaseFactor.SetBodyFromData(0.0);
    } else {
        if (IsColorCurveEditor()) {
            ColorCurve_cls* curve = GetPCColorCurveOf(group);
            ParamGroup_cls* range = curve ? curve->GetPCRangeGroup() : nullptr;
            TimeCtrl_cls* time = GetPCTimeCtrl();
            if (range && time) {
                // Colour curves read their horizontal range from the range group at the current
                // time; the first two values become the editor's min and max, and fewer than two
                // leave them unchanged.
                const std::vector<double> v = range->GetVInterpolatedValue(time->GetCurrentNT(false), true, nullptr, false);
                ColorCurveEditor_cls* cc = static_cast<ColorCurveEditor_cls*>(this);
                if (v.size() >= 2) {
                    cc->mCXRangeMin.SetBodyFromData(v[0]);
                    cc->mCXRangeMax.SetBodyFromData(v[1]);
                }
            }
        }
        const double t = GetNaviCurrent();
        // Only the first four members are shown, matching the four channel items.
        const size_t n = std::min<size_t>(group->mVCParameter.size(), 4);
        for (size_t i = 0; i < n; ++i) mCCurrent[i].SetBodyFromData(group->mVCParameter[i].GetValue(t));
        // Labels are rebuilt and the active member cleared only when the linked group differs from
        // the previous call's, so a relink never keeps an index meant for another group.
        if (group != mpCLastGroup) {
            if (mpCNumPanel) mpCNumPanel->UpdateLabels(group);
            mCActiveParamIndex.SetBodyFromData(-1);
        }
        const long long a = mCActiveParamIndex.GetBodyINT();
        // The bounds check also covers an index restored from state for a group with fewer
        // members.
        if (a >= 0 && a < (long long)group->mVCParameter.size()) {
            Parameter_cls& p = group->mVCParameter[(size_t)a];
            const int k = p.GetActiveKeyIndex();
            // Key fields load only when the member has an active key; otherwise the previous
            // values stay.
            if (k >= 0 && k < (int)p.mVCKey.size()) {
                const KeyFrame_cls& key = p.mVCKey[(size_t)k];
                mCActiveKeyXnorm.SetBodyFromData(key.mdX);
                mCActiveKeyValue.SetBodyFromData(key.mdValue);
                mCActiveKeyType.SetBodyFromData((long long)key.mnType);
                mCActiveKeyEaseFactor.SetBodyFromData(key.mdEaseFactor);
            }
        }
    }
    // When the editor has just become unlinked, the labels are reset once, on that change only.
    if (!group && mpCLastGroup && mpCNumPanel) mpCNumPanel->UpdateLabels(nullptr);
    // Remembered for the next call's change test.
    mpCLastGroup = group;
    if (mpCNumPanel) mpCNumPanel->UpdateValues();
}

void EditorBase_cls::UpdateLock()
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) {
        DisableLock();
        return;
    }
    const size_t n = group->mVCParameter.size();
    // Row i shows member i, and rows beyond the member count show -- and are disabled.
    for (size_t i = 0; i < 4; ++i) {
        wxStaticText* label = mpCTextChannel[i];
        BitmapPanel_cls* lock = mpCButtonLock[i];
        if (!label || !lock) continue;
        if (i < n) {
            Parameter_cls& p = group->mVCParameter[i];
            if (label->GetLabel() != p.GetStrName()) label->SetLabel(p.GetStrName());
            label->Enable();
            lock->Enable();
            // Lock status 1 is locked and 0 unlocked, taken from the member's Locked flag.
            lock->SetStatus(p.mCLocked.GetBodyBOOL() ? 1 : 0);
        } else {
            if (label->GetLabel() != "--") label->SetLabel("--");
            label->Disable();
            lock->Disable();
            lock->Refresh();
        }
    }
}

void EditorBase_cls::DisableLock()
{
    // Used when no group is linked; unlike UpdateLock, it resets every label without comparing
    // first.
    for (size_t i = 0; i < 4; ++i) {
        if (!mpCTextChannel[i] || !mpCButtonLock[i]) continue;
        mpCTextChannel[i]->SetLabel("--");
        mpCTextChannel[i]->Disable();
        mpCButtonLock[i]->Disable();
        mpCButtonLock[i]->Refresh();
    }
}

void EditorBase_cls::SyncronizeParamToPanel(bool inBlock)
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) return;
    // Colour curves first write back their horizontal range.
    if (IsColorCurveEditor()) static_cast<ColorCurveEditor_cls*>(this)->SyncronizeParamToPanelXRange();
    const double t = GetNaviCurrent();
    UndoManager_cls* undo = GetPCUndo();
    bool opened = false;
    const size_t n = std::min<size_t>(group->mVCParameter.size(), 4);
    for (size_t i = 0; i < n; ++i) {
        Parameter_cls& p = group->mVCParameter[i];
        const double c = mCCurrent[i].GetBodyDOUBLE();
        // Members whose value at t is within 1e-6 of the panel's are skipped, so an unchanged
        // panel issues no command.
        if (Misc_cls().IsNearlySame(p.GetValue(t), c, 1e-6)) continue;
        // The undo block opens at the first real change, so a call that changes nothing leaves no
        // empty block; with inBlock false no block is opened.
        if (inBlock && !opened && undo) {
            undo->OpenBlock("SyncronizeParam");
            opened = true;
        }
        p.SetValueAtCommand(t, c, GetStrMemberPath(group, (int)i), -1, 1.0);
    }
    // Closed only when it was opened, keeping OpenBlock and CloseBlock paired.
    if (opened) undo->CloseBlock("SyncronizeParam");
}

void EditorBase_cls::SyncronizeKeyToPanel()
{
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) return;
    const long long m = mCActiveParamIndex.GetBodyINT();
    // Nothing happens unless there is an active member inside the group.
    if (m < 0 || m >= (long long)group->mVCParameter.size()) return;
    Parameter_cls& p = group->mVCParameter[(size_t)m];
    int k = p.GetActiveKeyIndex();
    if (k < 0 || k >= (int)p.mVCKey.size()) return;
    const wxString path = GetStrMemberPath(group, (int)m);
    const long long type = mCActiveKeyType.GetBodyINT();
    // The type is changed first; that may change the key list, which is why the index is checked
    // again after it.
    if (p.mVCKey[(size_t)k].mnType != type) p.SetKeyTypeCommand(k, (int)type, path);
    if (k >= (int)p.mVCKey.size()) return;
    const double x = mCActiveKeyXnorm.GetBodyDOUBLE();
    const double v = mCActiveKeyValue.GetBodyDOUBLE();
    {
        const KeyFrame_cls& key = p.mVCKey[(size_t)k];
        // A move is issued only when position or value differs by more than 1e-6, and it is passed
        // as deltas, e.g. a key at x 0.2 with the panel at 0.25 moves by +0.05.
        if (!Misc_cls().IsNearlySame(key.mdX, x, 1e-6) || !Misc_cls().IsNearlySame(key.mdValue, v, 1e-6))
            p.MoveTLKeyCommand(k, x - key.mdX, v - key.mdValue, path);
    }
    // The move sorts the keys, so the index found first may name another key now: the ease
    // goes to the key that moved, found again by its active flag.
    k = p.GetActiveKeyIndex();
    if (k < 0 || k >= (int)p.mVCKey.size()) return;
    // The ease is written last, to the key found again after the move.
    const double ease = mCActiveKeyEaseFactor.GetBodyDOUBLE();
    if (!Misc_cls().IsNearlySame(p.mVCKey[(size_t)k].mdEaseFactor, ease, 1e-6)) p.SetKeyEaseFactorCommand(k, ease, path);
}

void EditorBase_cls::SyncronizeTicsToGraph()
{
    if (!mpCGraph || !mpCTicsV) return;
    // Copies the canvas's vertical view back to the ruler, the reverse direction of UpdateGraphs.
    mpCTicsV->mdValueMin = mpCGraph->mdYViewMin;
    mpCTicsV->mdValueMax = mpCGraph->mdYViewMax;
}

void EditorBase_cls::MoveNextKey(int direction)
{
    // Reads the stored position, not the drag position that GetNaviCurrent may return.
    const double t = mCNaviCurrent.GetBodyDOUBLE();
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group) {
        // Without a group, the navigator jumps straight to the start or end of the normalized
        // range.
        mCNaviCurrent.SetBodyFromData(direction < 0 ? 0.0 : 1.0);
        UpdateGraphs();
        return;
    }
    // Starts at the range end in the direction of travel and keeps the nearest adjacent key over
    // all members, e.g. moving right from 0.3 with next keys at 0.5 and 0.4 lands on 0.4.
    double p = direction < 0 ? 0.0 : 1.0;
    for (Parameter_cls& m : group->mVCParameter) {
        const double k = m.GetKeyXNormalizeEX(m.GetAdjuscentKeyIndex(direction < 0 ? -1 : 1, t));
        p = direction < 0 ? std::max(p, k) : std::min(p, k);
    }
    mCNaviCurrent.SetBodyFromData(p);
    UpdateGraphs();
    UpdateNumPanels();
    // Colour curves also refresh the key colour button for the new position.
    if (IsColorCurveEditor()) static_cast<ColorCurveEditor_cls*>(this)->UpdateColorButton();
}

void EditorBase_cls::OnAddKey(wxCommandEvent& event)
{
    (void)event;
    ParamGroup_cls* group = GetPCParamGroup();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!group || !time) return;
    // Type 1 and ease 1.0 are the initial values, passed by pointer to the time control for its
    // default key settings.
    int type = 1;
    double ease = 1.0;
    time->GetDefaultKeyTypeAndEase(&type, &ease);
    // Inserts keys for the whole group at the stored navigator position, addressed by the command
    // path.
    group->InsertKeyCommand(mCNaviCurrent.GetBodyDOUBLE(), GetStrCommandPath(), type, ease);
}

void EditorBase_cls::OnRemKey(wxCommandEvent& event)
{
    (void)event;
    // Deletes the group's keys at the navigator position; without a link nothing happens.
    if (ParamGroup_cls* group = GetPCParamGroup()) group->DeleteKeyCommand(mCNaviCurrent.GetBodyDOUBLE(), GetStrCommandPath());
}

void EditorBase_cls::OnDeleteSelectedKey(wxCommandEvent& event)
{
    (void)event;
    // Deletes the selected keys rather than the keys at the navigator.
    if (ParamGroup_cls* group = GetPCParamGroup()) group->DeleteSelectedTLKeyCommand(GetStrCommandPath());
}

void EditorBase_cls::OnLinked(wxCommandEvent& event)
{
    if (!GetPCParamGroup()) return;
    // Writes the group's Linked= setting from the button's state, addressed by the stored link
    // path rather than the command path.
    ParamPath_cls::SetParamGroupConfCommand(mCLinkedParamGroup.GetBodySTR(), "Linked=", event.GetInt() != 0);
}

void EditorBase_cls::OnLock(wxCommandEvent& event)
{
    // Lock buttons have consecutive ids, so the id offset is the channel index, e.g.
    // ID_BTN_GE_LOCK0 + 2 is channel 2.
    const int i = event.GetId() - ID_BTN_GE_LOCK0;
    ParamGroup_cls* group = GetPCParamGroup();
    if (!group || i < 0 || i >= (int)group->mVCParameter.size()) return;
    // The button's own status is preferred over the event's int whenever the button exists.
    const bool state = mpCButtonLock[i] ? mpCButtonLock[i]->mStatus != 0 : event.GetInt() != 0;
    // Built from the link path, unlike the key commands, which use GetStrCommandPath.
    const wxString member = mCLinkedParamGroup.GetBodySTR() + "::" + group->mVCParameter[(size_t)i].GetStrName();
    ParamPath_cls::SetParameterConfCommand(member, "Locked=", state, false);
    // Reads the flags again so the buttons show the stored state.
    UpdateLock();
}

void EditorBase_cls::OnPinMode(wxCommandEvent& event)
{
    mCPinned.SetBodyFromDataBOOL(event.GetInt() != 0);
}

void EditorBase_cls::OnLR(wxCommandEvent& event)
{
    // The previous-key button steps left, and every other id in the range steps right.
    MoveNextKey(event.GetId() == ID_BTN_GE_PREV_KEY ? -1 : 1);
}

void EditorBase_cls::OnSize(wxSizeEvent& event)
{
    // Layout runs before the redraw so the canvas ranges use the new sizes; Skip lets default size
    // handling continue.
    Layout();
    UpdateGraphs();
    event.Skip();
}

void EditorBase_cls::OnKeyDown(wxKeyEvent& event)
{
    // A shortcut the editor handles consumes the key, and any other key is passed on.
    if (ShortcutGUI_cls::ProcShortcutKey(GetPCShortcut(), event, this)) return;
    event.Skip();
}
