/*
 * Draws the scene tree by a fresh recursive walk on each paint. The walk rebuilds per-row arrays
 * of names, depths, label ends and hit rectangles for label, collapse, eye and light. The mouse
 * handlers read these arrays between paints, so they always describe the last painted picture.
 * Collapsed state is kept as a list of object names and follows rename and delete notices. A left
 * press selects and arms a drag, motion draws the drop markers, and release sends a move or child
 * command. The rename box opens by F2, double click or the menu.
 */
#include "MAINCANVAS/clsOutlinerMain.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "MAINCANVAS/clsOutliner.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"

wxBEGIN_EVENT_TABLE(OutlinerMain_cls, wxPanelEX)
    EVT_PAINT(OutlinerMain_cls::OnPaint)
    EVT_MENU(ID_MENU_OUTLINER_RENAME, OutlinerMain_cls::OnRename)
    EVT_LEFT_UP(OutlinerMain_cls::OnLeftUp)
    EVT_LEFT_DOWN(OutlinerMain_cls::OnLeftDown)
    EVT_RIGHT_DOWN(OutlinerMain_cls::OnRightDown)
    EVT_MOUSEWHEEL(OutlinerMain_cls::OnMouseWheel)
    EVT_MOTION(OutlinerMain_cls::OnMouseMotion)
    EVT_LEFT_DCLICK(OutlinerMain_cls::OnDoubleClick)
    EVT_LEAVE_WINDOW(OutlinerMain_cls::OnMouseLeave)
    EVT_KEY_DOWN(OutlinerMain_cls::OnKeyDown)
    EVT_IDLE(OutlinerMain_cls::OnIdle)
wxEND_EVENT_TABLE()

namespace {
// The names and the enum share their index; the light icons reuse the eye names.
const char* const kIconName[7] = {"GROUP_OPEN", "GROUP_CLOSE", "EYE_P", "EYE_N", "EYE_P", "EYE_N", "ARROW"};
enum { ICON_OPEN, ICON_CLOSE, ICON_EYE_ON, ICON_EYE_OFF, ICON_LIGHT_ON, ICON_LIGHT_OFF, ICON_ARROW };

// A missing item counts as off.
bool ItemOn(SceneObj_cls* object, const char* key)
{
    ConfItem_cls* item = object->GetPCItem(key);
    return item && item->GetBodyBOOL();
}

wxColour Named(const char* name, const wxColour& fallback)
{
    // The fallback is used when there is no provider or when the named colour is not valid.
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    if (!colors) return fallback;
    const wxColour c = colors->GetColor(name);
    return c.IsOk() ? c : fallback;
}
}  // namespace

OutlinerMain_cls::OutlinerMain_cls(Outliner_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), mpCOwner(owner)
{
    SetName("OUTLINER");
    SetTgtPanel(this);
    mFuncRenamer = wxCommandEventHandler(OutlinerMain_cls::OnRenamer);
    mFuncRenamerFocus = wxFocusEventHandler(OutlinerMain_cls::OnRenamerFocus);
    mFuncRenamerKey = wxKeyEventHandler(OutlinerMain_cls::OnRenamerKey);
    // The memory DC on a small bitmap lets label widths be measured with the current font apart
    // from the paint DC.
    mpCMeasureBitmap = new wxBitmap(240, 36);
    mpCMeasureDC = new wxMemoryDC(*mpCMeasureBitmap);
    // Each drawer is called once per row in DrawItem, with either Draw or DrawEmpty, and the click
    // handlers index the linked rectangle lists by row.
    mCNameDrawer.SetLink(mpCMeasureDC, &mVRectItem);
    mCCollapseDrawer.SetLink(&mVRectCollapse);
    mCEyeDrawer.SetLink(&mVRectEye);
    mCLightDrawer.SetLink(&mVRectLight);
    // The paint background style lets wxAutoBufferedPaintDC draw the whole area without a separate
    // erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(Named("EditPanel", wxColour(48, 48, 48)));
    mpCPopupMenu = new wxMenu;
    mpCPopupMenu->Append(ID_MENU_OUTLINER_RENAME, _("Rename"));
    mpCPopupMenu->Append(ID_MENU_OUTLINER_DELETE, _("Delete"));
}

OutlinerMain_cls::~OutlinerMain_cls()
{
    delete mpCPopupMenu;
    // The bitmap is deselected before the DC and the bitmap are deleted, in that order.
    mpCMeasureDC->SelectObject(wxNullBitmap);
    delete mpCMeasureDC;
    delete mpCMeasureBitmap;
}

int OutlinerMain_cls::GetFontSize()
{
    // The clamp keeps the index valid for mpCIcon's second dimension; without an owner the index
    // is 1.
    return std::clamp(mpCOwner ? mpCOwner->GetFontSize() : 1, 0, 6);
}

int OutlinerMain_cls::GetLineHeight()
{
    const int h = FontProvider_cls::GetHeight(GetFontSize());
    return h > 0 ? h : 16;  // the fonts are not measured before the main controller starts
}

int OutlinerMain_cls::GetYPos(int row)
{
    // Example: row 3 with a line height of 16 and an offset of -20 gives y = 28.
    return (int)((float)(row * GetLineHeight()) + mOffset);
}

void OutlinerMain_cls::ToggleOpenClose(wxString name)
{
    // Collapse state is keyed by name, so objects sharing a name open and close together.
    const int at = mAstrCollapsed.Index(name);
    if (at == wxNOT_FOUND)
        mAstrCollapsed.Add(name);
    else
        mAstrCollapsed.RemoveAt((size_t)at);
}

void OutlinerMain_cls::ClearDisplayedItems()
{
    mAstrItemName.clear();
    mVDepth.clear();
    mVLabelEnd.clear();
    mVRectItem.clear();
    mVRectCollapse.clear();
    mVRectEye.clear();
    mVRectLight.clear();
}

bool OutlinerMain_cls::IsActiveListed()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    if (!active) return false;
    const int row = GetItemIndexByName(active->GetStrName());
    // The bound is mVDepth rather than the names list, because the names list also holds the extra
    // "End" entry.
    return row >= 0 && row < (int)mVDepth.size();
}

void OutlinerMain_cls::OpenRenameBox()
{
    if (!IsActiveListed()) return;
    ConstructRenameTextCtrl(this, GetFontSize(), this);
    Refresh(true);
}

bool OutlinerMain_cls::IsInsertPointAdditional(int row)
{
    // A pointer right of kInsertX at a row whose upper neighbour is deeper means "after that
    // subtree". Example: depths [0, 1, 0] at row 2 gives 1 > 0, which qualifies. OnLeftUp applies
    // the same rule.
    return row > 0 && row < (int)mVDepth.size() && mVDepth[(size_t)row - 1] > mVDepth[(size_t)row] &&
           mPointCurrent.x >= kInsertX;
}

// ---------------------------------------------------------------------------------------------
// Painting

void OutlinerMain_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    // The client size is refreshed first; every position and hit test that follows uses mWidth and
    // mVisibleHeight.
    GetClientSize(&mWidth, &mVisibleHeight);
    DCDisplayList(dc);
    DrawScrollBar(dc, false);
}

void OutlinerMain_cls::DCDisplayList(wxDC& dc)
{
    const int index = GetFontSize();
    IconProvider_cls* icons = GetPCIconProvider();
    // Icons are fetched lazily for all 7 kinds and 7 sizes; any that are still null are asked for
    // again on the next paint.
    for (int k = 0; k < 7; ++k)
        for (int s = 0; s < 7; ++s)
            if (!mpCIcon[k][s] && icons) mpCIcon[k][s] = icons->GetPCIcon(kIconName[k], s);

    dc.SetTextForeground(wxColour(255, 255, 255));
    dc.SetFont(FontProvider_cls::GetFontOrDefault(index));
    mpCMeasureDC->SetFont(FontProvider_cls::GetFontOrDefault(index));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, mWidth, mVisibleHeight);

    // The row arrays are rebuilt from scratch in every paint.
    ClearDisplayedItems();
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    int row = 0;
    if (scene) DrawItem(dc, scene, row, active, 0);
    // This entry makes the names list one longer than the depths, so a drop target may be the row
    // after the last real row.
    mAstrItemName.Add("End");  // the place after the last top-level object

    if (mbItemDrag && active) {
        const int under = GetIndex(GetLineHeight());
        // Ctrl without Shift shows the child arrow, matching the release rule in OnLeftUp.
        if (mbDragCtrl && !mbDragShift)
            DCDisplayChildTarget(dc, under, active->GetStrName());
        else
            DCDisplayInsertPoint(dc, under, active->GetStrName());
    }
    dc.SetPen(wxPen(wxColour(128, 128, 128), 1));
    // The line marks off the 60 px icon column at the right edge.
    dc.DrawLine(mWidth - 60, 0, mWidth - 60, mVisibleHeight);
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Only rows actually painted count, so the children of collapsed objects add no height.
    mContentHeight = GetLineHeight() * (int)mVDepth.size();
}

void OutlinerMain_cls::DrawItem(wxDC& dc, ParentObj_cls* parent, int& row, SceneObj_cls* active, int depth)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    ColorProvider_cls* colors = GetPCColorProvider();
    const int lh = GetLineHeight();
    const int size = GetFontSize();
    auto icon = [&](IconButtonCtrl_cls& drawer, int kind, int x, int y) {
        if (mpCIcon[kind][size])
            drawer.Draw(dc, mpCIcon[kind][size], x, y);
        else
            drawer.DrawEmpty();
    };
    // The walk is depth-first, and row is passed by reference, so numbering continues across
    // levels.
    for (SceneObj_cls* child : parent->mLpCChild) {
        const wxString name = child->GetStrName();
        wxCoord w = 0, h = 0;
        mpCMeasureDC->GetTextExtent(name, &w, &h);
        const int y = GetYPos(row);
        if (child == active) {
            dc.SetBrush(wxBrush(Named("BasePanel", wxColour(80, 80, 80))));
            dc.DrawRectangle(0, y, mWidth, lh);
            dc.SetBrush(wxBrush(Named("Active", wxColour(200, 120, 40))));
            // The highlight starts 4 px left of the label. Example: at depth 2 the label is at x
            // 101 and the highlight at 97, w + 8 wide.
            dc.DrawRectangle(49 + 24 * depth, y, (int)w + 8, lh);
        }
        const bool selected = scene && scene->IsSelected(child);
        if (colors)
            colors->SetTextColorDC(dc, selected);
        else
            dc.SetTextForeground(selected ? wxColour(255, 200, 0) : wxColour(255, 255, 255));
        // The rename box covers the active object's label; its row keeps an empty place.
        if (mbRenameOpen && child == active)
            mCNameDrawer.DrawEmpty();
        else
            mCNameDrawer.Draw(dc, name, 53 + 24 * depth, y, false);
        icon(mCEyeDrawer, ItemOn(child, "Visible=") ? ICON_EYE_ON : ICON_EYE_OFF, mWidth - 56, y + 2);
        if (child->IsSameAs("LightSource_cls"))
            icon(mCLightDrawer, ItemOn(child, "Valid=") ? ICON_LIGHT_ON : ICON_LIGHT_OFF, mWidth - 56 + size + 16, y + 2);
        else
            mCLightDrawer.DrawEmpty();
        const bool collapsed = mAstrCollapsed.Index(name) != wxNOT_FOUND;
        if (child->GetChildNum() > 0)
            icon(mCCollapseDrawer, collapsed ? ICON_CLOSE : ICON_OPEN, (int)(24 * depth + 51 - 0.5 * lh),
                 (int)(y + 0.2 * lh));
        else
            mCCollapseDrawer.DrawEmpty();
        mAstrItemName.Add(name);
        mVDepth.push_back(depth);
        // The label end positions the child arrow. Example: depth 0 with a 40 px label gives 101.
        mVLabelEnd.push_back(24 * depth + 61 + (int)w);
        ++row;
        // Collapsed children get no rows at all, so later clicks cannot reach them.
        if (!collapsed) DrawItem(dc, child, row, active, depth + 1);
    }
}

void OutlinerMain_cls::DCDisplayInsertPoint(wxDC& dc, int row, wxString activeName)
{
    // The line appears only once the drag distance reaches 7.
    if (GetDragDistance() < 7) return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(64, 0, 0)));
    // An "after subtree" point gets a short line; otherwise a full-width line is drawn, except on
    // the active object's own row.
    if (IsInsertPointAdditional(row)) {
        dc.DrawRectangle(120, GetYPos(row), mWidth - 180, 2);
    } else if (row >= 0 && row < (int)mAstrItemName.size() && mAstrItemName[(size_t)row] != activeName) {
        dc.DrawRectangle(0, GetYPos(row), mWidth - 60, 2);
    }
}

void OutlinerMain_cls::DCDisplayChildTarget(wxDC& dc, int row, wxString activeName)
{
    // No arrow is shown on the active object's own row or past the real rows, including "End".
    if (row < 0 || row >= (int)mVDepth.size() || mAstrItemName[(size_t)row] == activeName) return;
    wxIcon* arrow = mpCIcon[ICON_ARROW][GetFontSize()];
    if (arrow) dc.DrawIcon(*arrow, mVLabelEnd[(size_t)row], GetYPos(row) + GetLineHeight() / 8);
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

void OutlinerMain_cls::SelectItemByMouse(bool shift, bool ctrl)
{
    mbItemDrag = false;
    mbBarGrabbed = false;
    // A press within 15 px of the right edge grabs the scroll bar and selects nothing.
    if (mPointDown.x >= mWidth - 15) {
        mbBarGrabbed = true;
        Refresh(true);
        return;
    }
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!scene) return;
    // mPointCurrent is set to the press point before the row is looked up, as in OnDoubleClick.
    mPointCurrent = mPointDown;
    const int row = GetIndex(GetLineHeight());
    // A press below the painted rows deselects and drops the range anchor.
    if (row >= (int)mVRectItem.size()) {
        scene->Select("", shift, true, false);
        mnAnchor = -1;
        return;
    }
    const wxString name = mAstrItemName[(size_t)row];
    // The icon toggles are checked before the label, so a press on an icon toggles it and then
    // returns without selecting.
    if (mVRectEye[(size_t)row].Contains(mPointDown)) scene->ToggleVisibleCommand(name);
    if (mVRectCollapse[(size_t)row].Contains(mPointDown)) ToggleOpenClose(name);
    if (mVRectLight[(size_t)row].Contains(mPointDown)) scene->ToggleValidCommand(name);
    if (!mVRectItem[(size_t)row].Contains(mPointDown)) {
        if (!mbItemDrag) SetCursor(wxNullCursor);
        return;
    }
    if (ctrl && mnAnchor >= 0) {
        // The anchor may come from a longer picture: the range keeps to the rows listed now.
        const int last = (int)mVDepth.size() - 1;
        // Example: anchor 5 and row 2 with 4 rows painted gives a range of 2 to 3.
        const int from = std::min(std::min(mnAnchor, row), last), to = std::min(std::max(mnAnchor, row), last);
        // The names are copied first, so the loop reads a fixed list.
        const wxArrayString names = mAstrItemName;
        for (int k = from; k <= to; ++k) scene->Select(names[(size_t)k], shift, true, false);
    } else {
        scene->Select(name, shift, true, false);
    }
    // A drag is armed only by a press on a label.
    mbItemDrag = true;
    mnAnchor = row;
}

void OutlinerMain_cls::OnLeftDown(wxMouseEvent& event)
{
    // While the rename box is open, a press posts a text-enter to finish the rename and does
    // nothing else.
    if (mbRenameOpen && mpCTextCtrl) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, mpCTextCtrl->GetId());
        enter.SetEventObject(mpCTextCtrl);
        wxPostEvent(this, enter);
        return;
    }
    LeftDownBase(event);
    // The modifiers are stored for the paint's choice between the child arrow and the insert line.
    mbDragCtrl = event.ControlDown();
    mbDragShift = event.ShiftDown();
    SelectItemByMouse(event.ShiftDown(), event.ControlDown());
    SetFocus();
    Refresh(true);
}

void OutlinerMain_cls::OnLeftUp(wxMouseEvent& event)
{
    LeftUpBase(event);
    if (mbItemDrag) {
        mPointCurrent = event.GetPosition();
        SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
        const int lh = GetLineHeight();
        // This inverts GetYPos. Example: y 50 with an offset of -14 and a line height of 16 gives
        // target 4.
        int target = (int)(((float)mPointCurrent.y - mOffset) / (float)lh);
        bool after = false;
        // This is the same rule as IsInsertPointAdditional, but it uses the release position: the
        // target moves up one row and the drop goes after it.
        if (target > 0 && target < (int)mVDepth.size() && mVDepth[(size_t)target - 1] > mVDepth[(size_t)target] &&
            mPointCurrent.x >= kInsertX) {
            --target;
            after = true;
        }
        // The target may be the "End" entry. Ctrl without Shift makes the object a child; any
        // other drop moves it.
        if (scene && target >= 0 && target < (int)mAstrItemName.size() && GetDragDistance() > 7) {
            const wxString name = mAstrItemName[(size_t)target];
            if (event.ControlDown() && !event.ShiftDown())
                scene->SetToChildCommand(name);
            else
                scene->MoveItemToCommand(name, after);
        }
    }
    // Both the drag and the bar grab end on every release, dropped or not.
    mbItemDrag = false;
    mbBarGrabbed = false;
    SetCursor(wxNullCursor);
    Refresh(true);
    event.Skip();
}

void OutlinerMain_cls::OnMouseMotion(wxMouseEvent& event)
{
    mPointCurrent = event.GetPosition();
    mbDragCtrl = event.ControlDown();
    mbDragShift = event.ShiftDown();
    if (event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown()) {
        // The second flag is true only when neither an item drag nor a bar grab is under way.
        MotionBase(event, !mbItemDrag && !mbBarGrabbed, mbBarGrabbed);
        CheckOffsetBase();
        Refresh(true);
    }
    // Hover starts at width - 29 and ends below width - 30, so at width - 30 the current state
    // holds.
    if (!mbHover && mPointCurrent.x >= mWidth - 29) {
        mbHover = true;
        Refresh(true);
    } else if (mbHover && mPointCurrent.x < mWidth - 30) {
        mbHover = false;
        Refresh(true);
    }
    event.Skip();
}

void OutlinerMain_cls::OnMouseWheel(wxMouseEvent& event)
{
    const float before = mOffset;
    WheelBase(event);
    // A repaint happens only when the wheel actually changed the offset.
    if (mOffset != before) Refresh(true);
}

void OutlinerMain_cls::OnDoubleClick(wxMouseEvent& event)
{
    mPointDown = mPointCurrent = event.GetPosition();
    const int row = GetIndex(GetLineHeight());
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    // The row lookup uses the rectangles of the last paint; only a double click on a label selects
    // and opens the box.
    if (scene && row < (int)mVRectItem.size() && mVRectItem[(size_t)row].Contains(mPointDown)) {
        scene->Select(mAstrItemName[(size_t)row], event.ShiftDown(), true, false);
        OpenRenameBox();
    }
    event.Skip();
}

void OutlinerMain_cls::OnMouseLeave(wxMouseEvent& event)
{
    mbHover = false;
    Refresh(true);
    event.Skip();
}

void OutlinerMain_cls::OnRightDown(wxMouseEvent& event)
{
    if (mbRenameOpen) {
        // While renaming, a right press only requests the finish and shows no menu.
        mbFinishRequest = true;
        return;
    }
    // The menu acts on the active object, not on the row under the pointer.
    if (IsActiveListed()) PopupMenu(mpCPopupMenu, event.GetPosition());
}

void OutlinerMain_cls::OnKeyDown(wxKeyEvent& event)
{
    // F2 opens the box; every other key travels on.
    if (event.GetKeyCode() == WXK_F2) {
        OpenRenameBox();
        return;
    }
    event.Skip();
}

void OutlinerMain_cls::OnRename(wxCommandEvent& event)
{
    (void)event;
    OpenRenameBox();
}

void OutlinerMain_cls::OnIdle(wxIdleEvent& event)
{
    // The renamer state is handled on every idle event.
    ProcRenamerIdle(this, this);
    event.Skip();
}

void OutlinerMain_cls::OnRenamer(wxCommandEvent& event)
{
    ProcRenamer(event);
}

void OutlinerMain_cls::OnRenamerFocus(wxFocusEvent& event)
{
    ProcRenamerFocus(event);
}

void OutlinerMain_cls::OnRenamerKey(wxKeyEvent& event)
{
    ProcRenamerKey(event);
}

// ---------------------------------------------------------------------------------------------
// Notifications: the collapsed names follow renames and deletions.

void OutlinerMain_cls::ProcAfterMath(const wxString& word, wxString argument)
{
    if (word == "RenameObject") {
        // The part before "::" is taken as the old name and the rest of argument as the new one,
        // so a collapsed object stays collapsed after a rename.
        const wxString oldName = PopStrItemFromStrLine(argument, "::");
        const int at = mAstrCollapsed.Index(oldName);
        if (at != wxNOT_FOUND) {
            mAstrCollapsed.RemoveAt((size_t)at);
            mAstrCollapsed.Add(argument);
        }
    } else if (word == "DeleteObject") {
        // The name is dropped so that a later object with the same name starts open.
        const int at = mAstrCollapsed.Index(argument);
        if (at != wxNOT_FOUND) mAstrCollapsed.RemoveAt((size_t)at);
    }
}
