// The editing half of the parameter rows: presses on icons, names, values and keys, key drags
// and rubber bands, value entry, renaming and the pop-up menus. Every change of the model is
// one of its own undoable commands.
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>

#include "CORE/clsLuaMiniCalc.h"
#include "CORE/clsNumberText.h"
#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsParamDialog.h"
#include "TIMELINE/clsParamPath.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineParam.h"
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

namespace {

// Checks the row against the list's size before indexing, so a row past the hit lists of the last
// paint, or a negative one, counts as a miss instead of reading out of range.
bool Contains(const std::vector<wxRect>& list, int row, const wxPoint& at)
{
    return row >= 0 && row < (int)list.size() && list[(size_t)row].Contains(at);
}

}  // namespace

// Forwards to ParamPath_cls, which turns a row tag into the address that the model's commands
// take.
wxString TimelineParam_cls::GetStrCommandAddress(const wxString& tag)
{
    return ParamPath_cls::GetStrCommandAddress(tag);
}

// ---------------------------------------------------------------------------------------------
// Presses

void TimelineParam_cls::OnLeftDown(wxMouseEvent& event)
{
    // An open field or rename box commits first; the press does nothing else.
    if (mbValueOpen && mpCValueCtrl) {
        // The Enter event is posted, not handled here, so the field commits later through
        // OnValueInput, which is bound to this control's id; the press itself selects nothing.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, mpCValueCtrl->GetId());
        wxPostEvent(this, enter);
        return;
    }
    if (mbRenameOpen && mpCTextCtrl) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, mpCTextCtrl->GetId());
        wxPostEvent(this, enter);
        return;
    }
    // mPointCurrent starts at the press point, so a band or key drag measured before any motion
    // has zero extent.
    LeftDownBase(event);
    mPointCurrent = mPointDown;
    const int row = GetIndex(GetLineHeight());
    // A press on a member's value opens the value field and skips selection entirely.
    if (row < GetRowNum() && Contains(mVRectValue, row, mPointDown)) {
        ConstructValueTextCtrl(row);
        return;
    }
    mbDraggingRegion = false;
    // Only a press that hit nothing starts a rubber band; every handled hit returns true.
    if (!SelectItemByMouse(event.ShiftDown(), event.ControlDown())) mbDraggingRegion = true;
    SetFocus();
    Refresh(false);
}

bool TimelineParam_cls::SelectItemByMouse(bool shift, bool ctrl)
{
    mbDraggingKey = false;
    mbBarGrabbed = false;
    const int S = GetOffsetX();
    // The right 15 pixels grab the bar, and the sash takes a press within 3 pixels of the offset,
    // e.g. S = 200 takes x from 197 to 203; both are tested before any row, so they win over icons
    // under them.
    if (mPointDown.x >= miWidth - 15) {
        mbBarGrabbed = true;
        Refresh(false);
        return true;
    }
    if (mPointDown.x >= S - 3 && mPointDown.x <= S + 3) {
        mbDraggingSash = true;
        Refresh(false);
        return true;
    }
    const int row = GetIndex(GetLineHeight());
    // Returns true so a press below the rows starts no rubber band.
    if (row >= GetRowNum()) return true;  // below the last row: nothing
    const wxString tag = GetRowTag(row);
    const wxPoint at = mPointDown;
    if (Contains(mVRectIcon[BTN_OPEN], row, at)) {
        ToggleOpenClose(tag);
        return true;
    }
    // These icons all act on the tag alone and are tried in table order; the first whose rect
    // holds the point acts.
    struct Icon {
        int button;
        void (TimelineParam_cls::*act)(wxString);
    };
    static const Icon icons[] = {
        {BTN_LINK, &TimelineParam_cls::ToggleLink},   {BTN_KILROY, &TimelineParam_cls::ToggleKilroy},
        {BTN_EXPR, &TimelineParam_cls::ToggleExpr},   {BTN_TEXT, &TimelineParam_cls::PushText},
        {BTN_TIME, &TimelineParam_cls::ToggleTimeDepend},
    };
    for (const Icon& icon : icons) {
        if (!Contains(mVRectIcon[icon.button], row, at)) continue;
        (this->*icon.act)(tag);
        return true;
    }
    if (Contains(mVRectIcon[BTN_PREV], row, at)) {
        MoveKey(-1, tag);
        return true;
    }
    if (Contains(mVRectIcon[BTN_NEXT], row, at)) {
        MoveKey(+1, tag);
        return true;
    }
    if (Contains(mVRectIcon[BTN_KEY], row, at)) {
        ToggleKey(tag);
        return true;
    }
    // A press on the name column. With Ctrl and an anchor, every row from the anchor to this one
    // goes to SelectIfObject, which only acts on object rows. For example, anchor 7, five rows now
    // listed, press on row 2: last is 4, and rows 2 to 4 are passed. The pressed row then becomes
    // the new anchor.
    if (Contains(mVRectItem, row, at)) {
        if (ctrl && mnLastNameRow >= 0) {
            // The anchor may lie past the rows of this paint (rows closed since): cut to them.
            const int last = std::min(mnLastNameRow, GetRowNum() - 1);
            for (int i = std::min(last, row); i <= std::max(last, row); ++i) SelectIfObject(GetRowTag(i), shift);
        }
        SelectIfObject(tag, shift);
        mnLastNameRow = row;
        SelectParameter(tag);
        return true;
    }

    // Keys of a member row.
    bool hit = false;
    bool hitSelected = false;
    if (Parameter_cls* p = ParamPath_cls::GetPCParameter(tag)) {
        const std::vector<wxRect>& rects = mVVRectKey[(size_t)row];
        const std::vector<int>& indices = mVVIndexKey[(size_t)row];
        for (size_t i = 0; i < rects.size() && i < indices.size(); ++i) {
            if (!rects[i].Contains(at)) continue;
            const int k = indices[i];
            // Indices come from the last paint and can be stale, so any outside the member's
            // current keys are skipped.
            if (k < 0 || k >= (int)p->mVCKey.size()) continue;
            const bool sel = p->mVCKey[(size_t)k].mbSelected;
            if (!shift && sel) {
                hit = hitSelected = true;
            } else if (ParamPath_cls::SelectKeyFrame(tag, k, !sel, shift, -1)) {
                hit = true;
            }
            ParamPath_cls::ChangeKeyTypeByModKey(tag, k, mbCtrl, mbShift, mbAlt);
            // If the key ended up unselected, the press only updates the panels and starts no
            // drag.
            if (k < (int)p->mVCKey.size() && !p->mVCKey[(size_t)k].mbSelected) {
                // Shift took the key out of the selection: no drag.
                SendUpdate();
                Refresh(true);
                return true;
            }
        }
    }
    if (hit) {
        // The tag passed is the row's tag with its last "::" part removed, e.g. "Obj::Grp::Mem"
        // becomes "Obj::Grp".
        if (!hitSelected && !shift) ParamPath_cls::DeselectKeyFrame(tag.BeforeLast(':').BeforeLast(':'));
        SendUpdate();
        mbDraggingKey = true;
        return true;
    }
    // With Shift the band adds to the existing key selection. Without it, DeselectKeyFrame is
    // called with an empty tag and the panels are updated before the band begins.
    if (shift) return false;
    ParamPath_cls::DeselectKeyFrame("");
    SendUpdate();
    return false;
}

// Only tags without "::" are scene object rows; group, member and filter rows are ignored here.
void TimelineParam_cls::SelectIfObject(wxString tag, bool add)
{
    if (tag.Contains("::")) return;
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->Select(tag, add, true, false);
}

// A member row acts on its parameter. Any other row is tried as a group and announced by its
// command address. A row that is neither does nothing.
void TimelineParam_cls::SelectParameter(wxString tag)
{
    if (Parameter_cls* p = ParamPath_cls::GetPCParameter(tag)) {
        p->SelectKeyAll(false);
        SendUpdate();
        return;
    }
    const wxString address = GetParamGroupTagLong(tag);
    if (!address.empty()) ClassProvider_cls::ProcAfterMath("SelectParamGroup", address);
}

// ---------------------------------------------------------------------------------------------
// Icons

void TimelineParam_cls::ToggleLink(wxString tag)
{
    // The new value is the inverse of the group's current flag and goes through a command, so the
    // toggle is undoable.
    ParamGroup_cls* group = ParamPath_cls::GetPCParamGroup(tag);
    if (group) ParamPath_cls::SetParamGroupConfCommand(tag, "Linked=", !group->mCLinked.GetBodyBOOL());
}

void TimelineParam_cls::ToggleExpr(wxString tag)
{
    ParamGroup_cls* group = ParamPath_cls::GetPCParamGroup(tag);
    if (group) ParamPath_cls::SetParamGroupConfCommand(tag, "UseExpr=", !group->mCUseExpr.GetBodyBOOL());
}

// The tag is tried as an object (only when it has no "::"), then as a group, then as an attribute,
// then as a filter, and the first match is flipped. The flip pushes "0" or "1" as a command pair.
void TimelineParam_cls::ToggleKilroy(wxString tag)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    auto flip = [](ConfItem_cls& item) { item.PushCommandPair(item.GetBodyBOOL() ? "0" : "1"); };
    if (SceneObj_cls* object = scene && !tag.Contains("::") ? scene->GetPCFromName(tag) : nullptr) {
        flip(object->mCShy);
    } else if (ParamGroup_cls* group = ParamPath_cls::GetPCParamGroup(tag)) {
        ParamPath_cls::SetParamGroupConfCommand(tag, "Shy=", !group->mCShy.GetBodyBOOL());
    } else if (Attribute_cls* attribute = scene ? scene->GetPCAttributeFromAddress(tag) : nullptr) {
        flip(attribute->mCShy);
    } else if (FilterBase_cls* filter = GetPCFilterCtrl() ? GetPCFilterCtrl()->GetPCFromAddress(tag) : nullptr) {
        flip(filter->mCShy);
    }
}

void TimelineParam_cls::ToggleTimeDepend(wxString tag)
{
    Parameter_cls* p = ParamPath_cls::GetPCParameter(tag);
    if (p) ParamPath_cls::SetParameterConfCommand(tag, "TimeDepend=", !p->mCTimeDepend.GetBodyBOOL(), false);
}

// Keys are only toggled on time-dependent members. A key at the current time is deleted; otherwise
// one is inserted. Type and ease start at 1 and 1.0 before the time control supplies its defaults.
void TimelineParam_cls::ToggleKey(wxString tag)
{
    Parameter_cls* p = ParamPath_cls::GetPCParameter(tag);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!p || !time || !p->mCTimeDepend.GetBodyBOOL()) return;
    const double t = time->GetCurrentNT(false);
    if (p->IsKeyExist(t)) {
        p->DeleteKeyCommand(t, GetStrCommandAddress(tag), false);
        return;
    }
    int type = 1;
    double ease = 1.0;
    time->GetDefaultKeyTypeAndEase(&type, &ease);
    p->InsertKeyCommand(t, GetStrCommandAddress(tag), type, ease, false);
}

// The held group is remembered for painting; OnLeftUp clears it on release.
void TimelineParam_cls::PushText(wxString tag)
{
    mstrPushedText = tag;
    const wxString address = GetParamGroupTagLong(tag);
    if (!address.empty()) ClassProvider_cls::ProcAfterMath("SelectExpression", address);
    Refresh(true);
}

// The current time is moved to the adjacent key's normalized time. No command is sent when it
// already equals the current time, so a press at that key adds no undo step.
void TimelineParam_cls::MoveKey(int direction, wxString tag)
{
    Parameter_cls* p = ParamPath_cls::GetPCParameter(tag);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!p || !time) return;
    const double x = p->GetKeyXNormalizeEX(p->GetAdjuscentKeyIndex(direction, -1));
    if (x != time->GetCurrentNT(false)) time->SetCurrentNTCommand(x);
}

// ---------------------------------------------------------------------------------------------
// Release, band and double click

void TimelineParam_cls::OnLeftUp(wxMouseEvent& event)
{
    // The band is applied first, then a key drag. A drag moves the selected keys by the pointer's
    // time difference, and only when it is non-zero, so a plain click on a key records no move.
    if (HasCapture()) ReleaseMouse();
    mPointCurrent = event.GetPosition();
    if (mbDraggingRegion) {
        SelectItemByRegion();
        mbDraggingRegion = false;
    }
    if (mbDraggingKey) {
        mbDraggingKey = false;
        const double dt = GetMouseDNT();
        if (dt != 0.0) ParamPath_cls::MoveSelectedTLKeyCommand(dt, 0.0);
    }
    mbBarGrabbed = false;
    mbDraggingSash = false;
    mstrPushedText.clear();
    Refresh(false);
    event.Skip();
}

// The band is clipped to the key area widened by 4 pixels. Each key box is shrunk by a pixel
// before the test, e.g. 9×9 at (100,10) becomes 7×7 at (101,11), so a box only grazed by the
// band's edge is left out.
void TimelineParam_cls::SelectItemByRegion()
{
    const int S = GetOffsetX();
    const wxRect band = GetRegion(mPointDown, mPointCurrent,
                                  wxRect(wxPoint(S + miBorderL - 4, 0), wxPoint(miWidth - miBorderR + 4, miHeight - 1)));
    for (size_t r = 0; r < mVVRectKey.size() && r < (size_t)GetRowNum(); ++r) {
        for (size_t i = 0; i < mVVRectKey[r].size() && i < mVVIndexKey[r].size(); ++i) {
            wxRect inner = mVVRectKey[r][i];
            inner.Deflate(1);
            if (band.Contains(inner)) ParamPath_cls::SelectKeyFrame(GetRowTag((int)r), mVVIndexKey[r][i], true, true, -1);
        }
    }
    // The selection is added to with add set, so keys outside the band keep their state.
    ClassProvider_cls::UpdatePanels("TIMELINE::GRAPH::PROPERTY_MATERIAL");
}

// Without modifiers, a double click on a key opens its dialog and does nothing more. On an
// object's name it selects the object and opens the rename box. In every other case it then acts
// as a normal press, and a miss starts a band.
void TimelineParam_cls::OnDoubleClick(wxMouseEvent& event)
{
    LeftDownBase(event);
    mPointCurrent = mPointDown;
    const int row = GetIndex(GetLineHeight());
    if (row < GetRowNum()) {
        if (!event.ShiftDown() && !event.ControlDown() && !event.AltDown() && ProcKeyDialogCheck(row, mPointDown))
            return;
        if (Contains(mVRectItem, row, mPointDown) && !GetRowTag(row).Contains("::")) {
            if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->Select(GetRowTag(row), event.ShiftDown(), true, false);
            OpenRenameBox();
        }
        mbDraggingRegion = !SelectItemByMouse(event.ShiftDown(), event.ControlDown());
    }
    event.Skip();
}

// Only the first key box holding the point is considered; a stale index ends the search with
// false. The dialog opens 20 pixels left of and 30 above the pointer, in screen coordinates. A key
// linked across the whole group gets the group dialog, and both dialogs must exist for either to
// open.
bool TimelineParam_cls::ProcKeyDialogCheck(int row, wxPoint point)
{
    if (row < 0 || row >= GetRowNum()) return false;
    const wxString tag = GetRowTag(row);
    Parameter_cls* p = ParamPath_cls::GetPCParameter(tag);
    if (!p) return false;
    const std::vector<wxRect>& rects = mVVRectKey[(size_t)row];
    const std::vector<int>& indices = mVVIndexKey[(size_t)row];
    for (size_t i = 0; i < rects.size() && i < indices.size(); ++i) {
        if (!rects[i].Contains(point)) continue;
        const int k = indices[i];
        if (k < 0 || k >= (int)p->mVCKey.size()) return false;
        const wxPoint at = point + GetScreenPosition() - wxPoint(20, 30);
        ParamDialog_cls* single = GetPCParamDialog();
        ParamGroupDialog_cls* group = GetPCParamGroupDialog();
        if (!single || !group) return false;
        single->mPos = group->mPos = at;
        if (p->IsKeyLinkedAll(k))
            group->OpenWindow(this, p, k, tag);
        else
            single->OpenWindow(this, p, k, tag);
        Refresh(true);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Right press, menus and keys

void TimelineParam_cls::OnRightDown(wxMouseEvent& event)
{
    // A right press only closes what is open. The rename box gets a cancel request. The value
    // field is marked to end before any commit, so ProcessInput returns early and the typed value
    // is lost.
    if (mbRenameOpen) {
        mbFinishRequest = true;  // cancelled
        return;
    }
    if (mbValueOpen) {
        mbValueEnd = true;  // the typed value is dropped
        return;
    }
    LeftDownBase(event);
    mPointCurrent = mPointDown;
    const int row = GetIndex(GetLineHeight());
    if (row >= GetRowNum()) return;
    const wxString tag = GetRowTag(row);
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    // The item menu only appears on the active object's own name. Elsewhere a key under the
    // pointer opens its dialog, and any other point on a member row opens the key menu.
    if (scene && scene->GetPCActive() && tag == scene->GetActiveObjectName() && Contains(mVRectItem, row, mPointDown)) {
        PopupMenu(mpCItemMenu, event.GetPosition());
        return;
    }
    if (ProcKeyDialogCheck(row, mPointDown)) return;
    if (ParamPath_cls::GetPCParameter(tag)) PopupMenu(mpCKeyMenu, event.GetPosition());
}

// Unlike ToggleKey, this inserts at the current time without checking TimeDepend or an existing
// key there.
void TimelineParam_cls::OnInsertKey(wxCommandEvent& event)
{
    (void)event;
    const wxString tag = GetRowTag(GetIndex(GetLineHeight()));
    Parameter_cls* p = ParamPath_cls::GetPCParameter(tag);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!p || !time) return;
    int type = 1;
    double ease = 1.0;
    time->GetDefaultKeyTypeAndEase(&type, &ease);
    p->InsertKeyCommand(time->GetCurrentNT(false), GetStrCommandAddress(tag), type, ease, false);
}

// The box only opens when the active object's row was listed by the last paint.
void TimelineParam_cls::OpenRenameBox()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!scene || !scene->GetPCActive()) return;
    const int row = GetItemIndexByName(scene->GetActiveObjectName());
    if (row < 0 || row >= GetRowNum()) return;
    ConstructRenameTextCtrl(this, GetFontSize(), mpCOwner);
    if (mpCTextCtrl) mpCTextCtrl->SetFont(FontProvider_cls::GetFont(GetFontSize()));
    Refresh(true);
}

void TimelineParam_cls::OnRename(wxCommandEvent& event)
{
    (void)event;
    OpenRenameBox();
}

// Delete removes the selected keys of both scene objects and filters, then lets the event go on.
// F2 renames. Other keys are consumed here.
void TimelineParam_cls::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE) {
        if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->DeleteSelectedTLKeyCommand();
        if (FilterCtrl_cls* filters = GetPCFilterCtrl()) filters->DeleteSelectedTLKeyCommand();
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_F2) OpenRenameBox();
}

void TimelineParam_cls::OnRenamer(wxCommandEvent& event)
{
    ProcRenamer(event);
}

void TimelineParam_cls::OnRenamerFocus(wxFocusEvent& event)
{
    ProcRenamerFocus(event);
}

void TimelineParam_cls::OnRenamerKey(wxKeyEvent& event)
{
    ProcRenamerKey(event);
}

// ---------------------------------------------------------------------------------------------
// Value field

void TimelineParam_cls::ConstructValueTextCtrl(int row)
{
    // Only one field exists at a time. The row number is appended to the tag as "tag::row", so Tab
    // can find the next row. The width is at least 4 × font size + 46, e.g. 94 pixels at size 12,
    // or the value box plus 16 when that is wider.
    if (row < 0 || row >= GetRowNum() || mpCValueCtrl) return;
    const wxString tag = GetRowTag(row);
    Parameter_cls* p = ParamPath_cls::GetPCParameter(tag);
    if (!p) return;
    const wxRect r = mVRectValue[(size_t)row];
    const int fs = GetFontSize();
    mbValueOpen = true;
    mbValueEnd = false;
    mstrValueTag = tag + "::" + wxString::Format("%d", row);
    mpCValueCtrl = new TextCtrlWithDrag_cls(this, wxID_ANY, wxString::Format("%g", p->GetCurrentValue()),
                                            wxPoint(r.x - 2, r.y - 2),
                                            wxSize(std::max(r.width + 16, 4 * fs + 46), r.height),
                                            wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB);
    mpCValueCtrl->mdStep = 1.0;
    mpCValueCtrl->SetFont(FontProvider_cls::GetFont(fs));
    // Enter is bound on the panel by the field's id; OnLeftDown posts the same event to commit.
    Bind(wxEVT_TEXT_ENTER, &TimelineParam_cls::OnValueInput, this, mpCValueCtrl->GetId());
    mpCValueCtrl->Bind(wxEVT_KILL_FOCUS, &TimelineParam_cls::OnValueInputFocus, this);
    mpCValueCtrl->Bind(wxEVT_KEY_DOWN, &TimelineParam_cls::OnValueInputKey, this);
    mpCValueCtrl->SetFocus();
    mpCValueCtrl->SelectAll();
    if (mpCOwner) mpCOwner->mbTextInput = true;
}

void TimelineParam_cls::OnValueInput(wxCommandEvent& event)
{
    ProcessInput(mstrValueTag, false);
    event.Skip();
}

void TimelineParam_cls::OnValueInputFocus(wxFocusEvent& event)
{
    ProcessInput(mstrValueTag, false);
    event.Skip();
}

void TimelineParam_cls::OnValueInputKey(wxKeyEvent& event)
{
    if (!mpCValueCtrl) return;
    switch (event.GetKeyCode()) {
    // Escape only marks the field to end; OnIdle closes it and the later focus loss applies
    // nothing.
    case WXK_ESCAPE: mbValueEnd = true; return;
    case WXK_TAB: ProcessInput(mstrValueTag, true); return;
    default: break;
    }
    const long n = (long)mpCValueCtrl->GetLineLength(0);
    switch (ShortcutGUI_cls::GetShortcutEnum(GetPCTextShortcut(), event, "")) {
    case ID_TEXT_BEGINNING_OF_LINE: mpCValueCtrl->SetInsertionPoint(0); return;
    case ID_TEXT_END_OF_LINE: mpCValueCtrl->SetInsertionPoint(n); return;
    case ID_TEXT_SELECT_ALL: mpCValueCtrl->SelectAll(); return;
    // Selects from the caret to the end of the line and cuts it; at the end of the line nothing is
    // cut.
    case ID_TEXT_KILL_LINE: {
        const long from = mpCValueCtrl->GetInsertionPoint();
        mpCValueCtrl->SetSelection(from, n);
        if (from < n) mpCValueCtrl->Cut();
        return;
    }
    default: event.Skip();
    }
}

void TimelineParam_cls::ProcessInput(wxString tagAndRow, bool moveNext)
{
    // One commit per field: after Escape or a commit, the focus lost while closing applies
    // nothing.
    if (!mpCValueCtrl || mbValueEnd) return;
    // The flag is set before applying, so Enter followed by the focus loss during closing commits
    // once.
    mbValueEnd = true;
    wxString text = mpCValueCtrl->GetValue();
    // Plain number text is read first; text that the calculator sees as an expression replaces it
    // with the evaluated result.
    double value = NumberText_cls::ToDouble(text);
    LuaMiniCalc_cls calc;
    if (calc.IsStringExpression(text)) value = calc.GetValue(text);
    long row = -1;
    // For "Obj::Grp::Mem::5", the row is 5 and the tag is "Obj::Grp::Mem".
    tagAndRow.AfterLast(':').ToLong(&row);
    const wxString tag = tagAndRow.BeforeLast(':').BeforeLast(':');
    // The member may have gone meanwhile: the value is dropped.
    if (Parameter_cls* p = ParamPath_cls::GetPCParameter(tag)) p->SetValueCommand(value, GetStrCommandAddress(tag), -1, 1.0);
    // The next row's field only opens in OnIdle after this one is gone. ConstructValueTextCtrl
    // ignores rows past the list and rows that are not members, so Tab there simply closes the
    // field.
    if (moveNext) miValuePending = (int)row + 1;
}

void TimelineParam_cls::OnIdle(wxIdleEvent& event)
{
    // The field is destroyed at idle instead of inside its own event handlers.
    ProcRenamerIdle(this, mpCOwner);
    if (mbValueEnd) {
        mbValueOpen = false;
        mbValueEnd = false;
        if (mpCValueCtrl) {
            TextCtrlWithDrag_cls* field = mpCValueCtrl;
            mpCValueCtrl = nullptr;  // a focus loss while it goes finds no field
            field->Destroy();
        }
        if (mpCOwner) mpCOwner->mbTextInput = false;
        Refresh(true);
        // The pending field is opened only after the old one is cleared, because
        // ConstructValueTextCtrl returns while mpCValueCtrl is still set.
        if (miValuePending >= 0) {
            const int row = miValuePending;
            miValuePending = -1;
            ConstructValueTextCtrl(row);
        }
    }
    event.Skip();
}
