/*
 * Draws the parameter rows of a timeline. These form a tree of scene objects with their
 * attributes, data processors, parameter groups and parameters, followed by a filter section. Each
 * row has icons in the name column left of the sash and its track or keys to the right, within the
 * AA range. Each paint clears and rebuilds the per-row lists (tags, name, value and icon
 * rectangles, key rectangles and key indices) in drawing order, so indices into them match the
 * rows of the last paint. Expanded rows are kept by tag in mAstrOpen, which ProcAfterMath keeps in
 * step with renames and deletions.
 */
#include "TIMELINE/clsTimelineParam.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>
#include <wx/menu.h>

#include <algorithm>

#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "PARAMETER/DRAW/clsParamGroupDraw.h"
#include "PARAMETER/DRAW/clsParameterDraw.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsStreamlineDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIMELINE/clsAACtrl.h"
#include "TIMELINE/clsParamPath.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"

wxBEGIN_EVENT_TABLE(TimelineParam_cls, TimelineBase_cls)
    EVT_PAINT(TimelineParam_cls::OnPaint)
    EVT_MOUSEWHEEL(TimelineParam_cls::OnMouseWheel)
    EVT_MOTION(TimelineParam_cls::OnMouseMotion)
    EVT_LEAVE_WINDOW(TimelineParam_cls::OnMouseLeave)
    EVT_MOUSE_CAPTURE_LOST(TimelineParam_cls::OnCaptureLost)
    EVT_LEFT_DOWN(TimelineParam_cls::OnLeftDown)
    EVT_LEFT_UP(TimelineParam_cls::OnLeftUp)
    EVT_LEFT_DCLICK(TimelineParam_cls::OnDoubleClick)
    EVT_RIGHT_DOWN(TimelineParam_cls::OnRightDown)
    EVT_KEY_DOWN(TimelineParam_cls::OnKeyDown)
    EVT_IDLE(TimelineParam_cls::OnIdle)
    EVT_MENU(ID_MENU_TL_RENAME, TimelineParam_cls::OnRename)
    EVT_MENU(ID_MENU_TL_INSERT_KEY, TimelineParam_cls::OnInsertKey)
wxEND_EVENT_TABLE()

const std::vector<wxRect> TimelineParam_cls::msAEmptyRect;
const std::vector<int> TimelineParam_cls::msAEmptyIndex;

namespace {

// The row icons, by the names the icon service knows them.
enum {
    ICON_GROUP_OPEN,
    ICON_GROUP_CLOSE,
    ICON_KILROY_P,
    ICON_KILROY_N,
    ICON_LINK,
    ICON_UNLINK,
    ICON_EXPRESSION_N,
    ICON_EXPRESSION_P,
    ICON_EXPRESSION_E,
    ICON_TEXT_BTN_P,
    ICON_TEXT_BTN_N,
    ICON_TIME_P,
    ICON_TIME_N,
    ICON_LEFT_P,
    ICON_LEFT_N,
    ICON_RIGHT_P,
    ICON_RIGHT_N,
    ICON_CHECK,
    ICON_UNCHECK,
};
// One name per index of the enum above; the constructor fetches icons by this index, so the two
// lists must keep the same order.
const char* const kTimelineIconName[TimelineParam_cls::ICON_NUM] = {
    "GROUP_OPEN", "GROUP_CLOSE", "KILROY_P", "KILROY_N", "LINK",   "UNLINK", "EXPRESSION_N",
    "EXPRESSION_P", "EXPRESSION_E", "TEXT_BTN_P", "TEXT_BTN_N", "TIME_P", "TIME_N", "LEFT_P",
    "LEFT_N",     "RIGHT_P",    "RIGHT_N",    "CHECK",    "UNCHECK",
};

// Falls back to the given colour only when no colour provider exists.
wxColour NamedColour(const char* name, const wxColour& fallback)
{
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    return colors ? colors->GetColor(name) : fallback;
}

void SetTextColour(wxDC& dc, bool selected)
{
    if (ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider())
        colors->SetTextColorDC(dc, selected);
    else
        dc.SetTextForeground(selected ? wxColour(0, 128, 255) : *wxBLACK);
}

// Copies a list into a vector so DrawAttribute can take both attributes and data processors.
std::vector<Attribute_cls*> AsVector(const std::list<Attribute_cls*>& list)
{
    return std::vector<Attribute_cls*>(list.begin(), list.end());
}

}  // namespace

TimelineParam_cls::TimelineParam_cls(Timeline_cls* owner)
    : TimelineBase_cls(owner, TL_STRIP_PARAM, wxDefaultSize), mpCOwner(owner)
{
    SetName("TimelineParam");
    SetTgtPanel(this);
    mFuncRenamer = wxCommandEventHandler(TimelineParam_cls::OnRenamer);
    mFuncRenamerFocus = wxFocusEventHandler(TimelineParam_cls::OnRenamerFocus);
    mFuncRenamerKey = wxKeyEventHandler(TimelineParam_cls::OnRenamerKey);
    if (IconProvider_cls* icons = GetPCIconProvider()) {
        // Each icon is fetched in 7 sizes; at draw time, GetFontSize's 0..6 result picks the size.
        for (int i = 0; i < ICON_NUM; ++i)
            for (int s = 0; s < 7; ++s) mpCIcon[i][s] = icons->GetPCIcon(kTimelineIconName[i], s);
    }
    // The buttons receive the addresses of the per-row rectangle lists that each paint clears and
    // FinishRow refills.
    for (int b = 0; b < BTN_NUM; ++b) mCIconButton[b].SetLink(&mVRectIcon[b]);
    mCNameButton.SetLink(&owner->mDCScratch, &mVRectItem);
    mCValueButton.SetLink(&owner->mDCScratch, &mVRectValue);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(NamedColour("EditPanel", wxColour(196, 196, 196)));
    // The wider right margin keeps time clear of the edge zone where hover is tracked (x at or
    // past miWidth - 19).
    miBorderR = 18;
    // The menus are owned by this window and freed in the destructor.
    mpCItemMenu = new wxMenu;
    mpCItemMenu->Append(ID_MENU_TL_RENAME, _("Rename"));
    mpCItemMenu->Append(6030, _("Delete"));
    mpCKeyMenu = new wxMenu;
    mpCKeyMenu->Append(ID_MENU_TL_INSERT_KEY, _("Insert Key at Current Time"));
}

TimelineParam_cls::~TimelineParam_cls()
{
    delete mpCItemMenu;
    delete mpCKeyMenu;
}

// ---------------------------------------------------------------------------------------------
// Geometry

int TimelineParam_cls::GetOffsetX()
{
    // Without an owner, the name column is taken as 180 pixels wide.
    return mpCOwner ? mpCOwner->GetSashX() : 180;
}

int TimelineParam_cls::GetFontSize()
{
    // Clamped to 0..6 because it indexes the seven icon sizes in mpCIcon.
    return mpCOwner ? (int)std::clamp<long long>(mpCOwner->mCFontSize.GetBodyINT(), 0, 6) : 1;
}

int TimelineParam_cls::GetLineHeight()
{
    const int h = mpCOwner ? mpCOwner->GetLineHeight() : 0;
    return h > 0 ? h : 16;  // the fonts are not measured before the main controller starts
}

int TimelineParam_cls::GetYPos(int row)
{
    // Rows have a fixed height and are shifted by the scroll offset: with height 16 and mOffset
    // -40, row 3 sits at y 8.
    return (int)((float)(row * GetLineHeight()) + mOffset);
}

wxRect TimelineParam_cls::GetTimelineRect(int margin)
{
    const int S = GetOffsetX();
    // The time area runs from the sash plus the left margin to the width less the right margin,
    // widened by margin on both sides, over the full height.
    return wxRect(wxPoint(S + miBorderL - margin, 0), wxPoint(miWidth + margin - miBorderR, miHeight - 1));
}

double TimelineParam_cls::GetMouseDNT()
{
    const int S = GetOffsetX();
    // The pointer's shift in normalised time since the press, used to draw dragged keys offset.
    return GetNFromDevCoord(mPointCurrent.x, S) - GetNFromDevCoord(mPointDown.x, S);
}

bool TimelineParam_cls::IsVisible(int y)
{
    // A row is visible when any part of its height overlaps the window: with height 16, y -15
    // counts and y -16 does not.
    return y + GetLineHeight() > 0 && y < miHeight;
}

wxString TimelineParam_cls::GetRowTag(int row) const
{
    // A row outside the list gives an empty tag.
    return row >= 0 && row < GetRowNum() ? mAstrItemName[(size_t)row] : wxString();
}

void TimelineParam_cls::SendUpdate()
{
    ClassProvider_cls::UpdatePanels("TIMELINE::GRAPH::PROPERTY_MATERIAL");
}

wxString TimelineParam_cls::GetParamGroupTagLong(wxString tag)
{
    // Empty when the tag names no parameter group.
    if (!ParamPath_cls::GetPCParamGroup(tag)) return "";
    return ParamPath_cls::GetStrCommandAddress(tag);
}

// ---------------------------------------------------------------------------------------------
// Painting

void TimelineParam_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    // The size is read here rather than taken from OnSize, and copied into mWidth and
    // mVisibleHeight.
    GetClientSize(&miWidth, &miHeight);
    mWidth = miWidth;
    mVisibleHeight = miHeight;
    UpdateDisplay(dc);
}

// Must run before the rows are drawn again, since FinishRow only grows each list to the current
// row count.
void TimelineParam_cls::ClearDisplayedItems()
{
    mAstrItemName.clear();
    mVRectItem.clear();
    mVRectValue.clear();
    for (std::vector<wxRect>& list : mVRectIcon) list.clear();
    mVVRectKey.clear();
    mVVIndexKey.clear();
}

void TimelineParam_cls::UpdateDisplay(wxDC& dc)
{
    UpdateState();
    // Unlike the AA strip, the rows show only the AA range.
    SetTLRegion(mdAAMinNT, mdAAMaxNT);
    const int fs = GetFontSize();
    const int S = GetOffsetX();
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(FontProvider_cls::GetFontOrDefault(fs));
    // The owner's scratch DC gets the same font, since the name and value buttons are linked to
    // that DC.
    if (mpCOwner) mpCOwner->mDCScratch.SetFont(FontProvider_cls::GetFontOrDefault(fs));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBrush(wxBrush(NamedColour("Active", wxColour(242, 196, 9))));

    // row counts rows in drawing order; each Draw function advances it through its reference
    // argument.
    int row = 0;
    ClearDisplayedItems();
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (scene) DrawItem(dc, scene, row, scene->GetPCActive(), 0);
    DrawFilter(dc, row, 0);
    // The content height counts only the drawn rows, taken before the extra "End" tag is added.
    mContentHeight = GetLineHeight() * row;
    mAstrItemName.Add("End");

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    // The sash line is drawn light while the sash is being dragged.
    dc.SetPen(wxPen(mbDraggingSash ? wxColour(240, 255, 255) : *wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(S, 0, 1, miHeight);
    DrawScrollBar(dc, mbDraggingRegion);
    DrawDraggingRegion(dc, wxRect(wxPoint(S + miBorderL - 4, 0), wxPoint(miWidth - miBorderR + 4, miHeight - 1)));
    // Drawn last, with the sash x as offset, so the line lies over the tracks and never enters the
    // name column.
    DrawCurrentTime(dc, S);
}

void TimelineParam_cls::DrawIcon(wxDC& dc, int button, int icon, int x, int y)
{
    // Icons are drawn at the size that the current font size picks.
    mCIconButton[button].Draw(dc, mpCIcon[icon][GetFontSize()], x, y);
}

void TimelineParam_cls::FinishRow(const wxString& tag, int row)
{
    // Every per-row list grows to row + 1 entries, so index row is valid in each whether or not
    // this row drew anything into it.
    const size_t n = (size_t)row + 1;
    mAstrItemName.Add(tag);
    for (std::vector<wxRect>* list : {&mVRectItem, &mVRectValue}) list->resize(n, wxRect());
    for (std::vector<wxRect>& list : mVRectIcon) list.resize(n, wxRect());
    mVVRectKey.resize(n);
    mVVIndexKey.resize(n);
}

void TimelineParam_cls::DrawItem(wxDC& dc, ParentObj_cls* parent, int& row, SceneObj_cls* active, int depth)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    const int lh = GetLineHeight();
    const int S = GetOffsetX();
    const bool kilroy = mpCOwner && mpCOwner->mCKilroy.GetBodyBOOL();
    const bool timeOnly = mpCOwner && mpCOwner->mCTimeDepend.GetBodyBOOL();
    const bool selectOnly = mpCOwner && mpCOwner->mCSelectOnly.GetBodyBOOL();
    for (SceneObj_cls* object : parent->mLpCChild) {
        const bool shy = object->mCShy.GetBodyBOOL();
        const bool timeDep = object->IsAttributesTimeDepend() || object->IsParamGroupTimeDepend();
        const bool selected = scene && scene->IsSelected(object);
        // An object is hidden when it is shy while mCKilroy is on, when only time-dependent rows
        // are shown and it has none, or when only selected rows are shown and it is not selected.
        // Its children are still drawn.
        const bool hidden = (shy && kilroy) || (timeOnly && !timeDep) || (selectOnly && !selected);
        if (!hidden) {
            const wxString tag = object->GetStrName();
            const int y = GetYPos(row);
            const int yIcon = (int)(y + 0.2 * lh);
            SetTextColour(dc, selected);
            // While the active object is being renamed, its name slot is left empty.
            if (mbRenameOpen && object == active)
                mCNameButton.DrawEmpty();
            else
                mCNameButton.Draw(dc, tag, lh + 16, y, object == active);
            // The open icon moves left as rows grow taller: with line height 16 it sits at x 6.
            DrawIcon(dc, BTN_OPEN, IsOpen(tag) ? ICON_GROUP_OPEN : ICON_GROUP_CLOSE, (int)(14 - 0.5 * lh), yIcon);
            DrawIcon(dc, BTN_KILROY, shy ? ICON_KILROY_P : ICON_KILROY_N, 16, yIcon);
            FinishRow(tag, row);
            // Particle, streamline and volume-box objects draw their own track into the row, and
            // only when the row is visible.
            if (IsVisible(y) && object->IsSameAs("Particle_cls")) {
                ParticleDraw_cls::DrawTL(*static_cast<Particle_cls*>(object), dc, this, mpCOwner->mBitmapScratch, S, y,
                                         miWidth - 12, lh, mfWAMinN, mfWAMaxN);
            }
            if (IsVisible(y) && object->IsSameAs("Streamline_cls")) {
                StreamlineDraw_cls::DrawTL(*static_cast<Streamline_cls*>(object), dc, this, mpCOwner->mBitmapScratch, S,
                                           y, miWidth - 12, lh, mfWAMinN, mfWAMaxN);
            }
            if (IsVisible(y) && object->IsSameAs("VolumeBox_cls")) {
                VolumeBoxDraw_cls::DrawTL(*static_cast<VolumeBox_cls*>(object), dc, this, mpCOwner->mBitmapScratch, S, y,
                                          miWidth - 12, lh, mfWAMinN, mfWAMaxN);
            }
            // The row index advances before the object's groups, attributes and data processors
            // are drawn beneath it.
            ++row;
            if (IsOpen(tag)) {
                DrawParamGroup(dc, tag, object->mVpCParamGroup, row, 16);
                DrawAttribute(dc, tag, AsVector(object->mLpCAttribute), row, 16);
                DrawAttribute(dc, tag, AsVector(object->mLpCDataProc), row, 16);
            }
        }
        // Children follow at the same indentation, whether the object is open, closed or hidden.
        DrawItem(dc, object, row, active, depth + 1);
    }
}

void TimelineParam_cls::DrawAttribute(wxDC& dc, wxString parentTag, const std::vector<Attribute_cls*>& list, int& row,
                                      int indent)
{
    const int lh = GetLineHeight();
    const bool kilroy = mpCOwner && mpCOwner->mCKilroy.GetBodyBOOL();
    const bool timeOnly = mpCOwner && mpCOwner->mCTimeDepend.GetBodyBOOL();
    dc.SetTextForeground(*wxBLACK);
    for (Attribute_cls* attribute : list) {
        const bool shy = attribute->mCShy.GetBodyBOOL();
        // The same filters as for objects, without the selection filter.
        if ((shy && kilroy) || (timeOnly && !attribute->IsParamGroupTimeDepend())) continue;
        // Tags are the path of names joined by "::", the key under which mAstrOpen records an
        // expanded row.
        const wxString tag = parentTag + "::" + attribute->GetStrName();
        const int y = GetYPos(row);
        const int yIcon = (int)(y + 0.2 * lh);
        mCNameButton.Draw(dc, attribute->GetStrName(), indent + 16 + lh, y, false);
        DrawIcon(dc, BTN_OPEN, IsOpen(tag) ? ICON_GROUP_OPEN : ICON_GROUP_CLOSE, (int)(indent + 14 - 0.5 * lh), yIcon);
        DrawIcon(dc, BTN_KILROY, shy ? ICON_KILROY_P : ICON_KILROY_N, indent + 16, yIcon);
        FinishRow(tag, row);
        ++row;
        if (IsOpen(tag)) DrawParamGroup(dc, tag, attribute->mVpCParamGroup, row, indent + 16);
    }
}

void TimelineParam_cls::DrawParamGroup(wxDC& dc, wxString parentTag, std::vector<ParamGroup_cls*>& groups, int& row,
                                       int indent)
{
    const int lh = GetLineHeight();
    const int fs = GetFontSize();
    const int S = GetOffsetX();
    const bool kilroy = mpCOwner && mpCOwner->mCKilroy.GetBodyBOOL();
    const bool timeOnly = mpCOwner && mpCOwner->mCTimeDepend.GetBodyBOOL();
    dc.SetTextForeground(*wxBLACK);
    for (ParamGroup_cls* group : groups) {
        if (!group) continue;
        const bool shy = group->mCShy.GetBodyBOOL();
        if ((shy && kilroy) || (timeOnly && !group->IsTimeDepend())) continue;
        const wxString tag = parentTag + "::" + group->GetStrName();
        const int y = GetYPos(row);
        const int yIcon = (int)(y + 0.2 * lh);
        const int left = indent + 16 + lh;
        // The name button returns its drawn width, which places the link, expression and text
        // icons after the name.
        const int w = mCNameButton.Draw(dc, group->GetStrName(), left, y, false);
        DrawIcon(dc, BTN_OPEN, IsOpen(tag) ? ICON_GROUP_OPEN : ICON_GROUP_CLOSE, (int)(indent + 14 - 0.5 * lh), yIcon);
        DrawIcon(dc, BTN_KILROY, shy ? ICON_KILROY_P : ICON_KILROY_N, indent + 16, yIcon);
        DrawIcon(dc, BTN_LINK, group->mCLinked.GetBodyBOOL() ? ICON_LINK : ICON_UNLINK, left + w + 4, yIcon);
        // The text button appears only for groups that use an expression.
        if (!group->mCUseExpr.GetBodyBOOL()) {
            DrawIcon(dc, BTN_EXPR, ICON_EXPRESSION_N, left + w + 18 + 2 * fs, yIcon);
        } else {
            // A group whose expression state is not open has not run its expression yet.
            DrawIcon(dc, BTN_EXPR, group->mpLuaState ? ICON_EXPRESSION_P : ICON_EXPRESSION_E,
                     left + w + 18 + 2 * fs, yIcon);
            // mstrPushedText names the group whose text button is drawn pressed.
            DrawIcon(dc, BTN_TEXT, mstrPushedText == tag ? ICON_TEXT_BTN_P : ICON_TEXT_BTN_N,
                     left + w + 32 + 3 * fs, yIcon);
        }
        FinishRow(tag, row);
        if (IsVisible(y)) {
            ParamGroupDraw_cls::DrawTL(*group, dc, this, mpCOwner->mBitmapScratch, S, y, miWidth - 12, lh, mfWAMinN,
                                       mfWAMaxN);
        }
        ++row;
        // Parameters get parentTag and add the group name to it themselves.
        if (IsOpen(tag)) DrawParameter(dc, parentTag, group, row);
    }
}

void TimelineParam_cls::DrawParameter(wxDC& dc, wxString parentTag, ParamGroup_cls* group, int& row)
{
    const int lh = GetLineHeight();
    const int fs = GetFontSize();
    const int S = GetOffsetX();
    // Key presence and values are shown at the owner's current normalised time, or at 0 without an
    // owner.
    const double t = mpCOwner ? mpCOwner->GetTimeNormalized() : 0.0;
    // The navigation icons move right once the sash passes 180 and left as the line and font grow:
    // sash 250, height 16 and font 1 give x 206, with the icons k = 12 apart.
    const int xL = (int)(std::max(S - 180, 0) + 154 - lh - 2 * fs);
    const int k = (int)(0.8 * lh);
    for (Parameter_cls& p : group->mVCParameter) {
        const wxString tag = parentTag + "::" + group->GetStrName() + "::" + p.GetStrName();
        const int y = GetYPos(row);
        const int yIcon = (int)(y + 0.2 * lh);
        const bool timeDep = p.mCTimeDepend.GetBodyBOOL();
        const bool keyHere = p.IsKeyExist(t);
        // The name turns yellow when the parameter has a selected key.
        dc.SetTextForeground(p.IsSelectedKeyExist() ? wxColour(255, 255, 0) : *wxBLACK);
        mCNameButton.Draw(dc, p.GetStrName(), 30, y, false);
        // The value is grey when the parameter is not time-dependent, black on a key at the
        // current time and green between keys.
        dc.SetTextForeground(!timeDep ? wxColour(64, 64, 64) : (keyHere ? *wxBLACK : wxColour(0, 128, 0)));
        mCValueButton.Draw(dc, wxString::Format("%g", p.GetValue(t)), 58 + 2 * fs, y, false);
        dc.SetTextForeground(*wxBLACK);
        DrawIcon(dc, BTN_TIME, timeDep ? ICON_TIME_P : ICON_TIME_N, 15 - 2 * fs, yIcon);
        DrawIcon(dc, BTN_PREV, timeDep ? ICON_LEFT_P : ICON_LEFT_N, xL, yIcon);
        DrawIcon(dc, BTN_KEY, timeDep && keyHere ? ICON_CHECK : ICON_UNCHECK, xL + k, yIcon);
        DrawIcon(dc, BTN_NEXT, timeDep ? ICON_RIGHT_P : ICON_RIGHT_N, xL + 2 * k, yIcon);
        if (timeDep && p.mCExtrapolate.GetBodyBOOL()) dc.DrawText("E", xL - 12, y);
        FinishRow(tag, row);
        if (IsVisible(y)) {
            // While keys are dragged they are drawn shifted by the pointer's time offset.
            const double drag = mbDraggingKey ? GetMouseDNT() : 0.0;
            // The draw fills this row's key rectangles and key indices, which FinishRow has just
            // made sure exist.
            ParameterDraw_cls::DrawTL(p, dc, this, mpCOwner->mBitmapScratch, drag, S, y, miWidth - 12, lh, mfWAMinN,
                                      mfWAMaxN, mVVRectKey[(size_t)row], mVVIndexKey[(size_t)row]);
        }
        ++row;
    }
}

void TimelineParam_cls::DrawFilter(wxDC& dc, int& row, int unused)
{
    (void)unused;
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    // No filter section is drawn without filters.
    if (!filters || filters->mLpCFilter.empty()) return;
    const wxString tag = "Scene Filter";
    const int lh = GetLineHeight();
    const int y = GetYPos(row);
    SetTextColour(dc, false);
    mCNameButton.Draw(dc, tag, 16, y, false);
    DrawIcon(dc, BTN_OPEN, IsOpen(tag) ? ICON_GROUP_OPEN : ICON_GROUP_CLOSE, (int)(14 - 0.5 * lh), (int)(y + 0.2 * lh));
    FinishRow(tag, row);
    ++row;
    if (!IsOpen(tag)) return;
    // Filters are listed like attributes under the "Scene Filter" tag.
    DrawAttribute(dc, tag, std::vector<Attribute_cls*>(filters->mLpCFilter.begin(), filters->mLpCFilter.end()), row, 16);
}

// ---------------------------------------------------------------------------------------------
// Open rows

void TimelineParam_cls::ToggleOpenClose(wxString tag)
{
    // Toggles membership by the exact tag.
    const int at = mAstrOpen.Index(tag);
    if (at == wxNOT_FOUND)
        mAstrOpen.Add(tag);
    else
        mAstrOpen.RemoveAt((size_t)at);
}

void TimelineParam_cls::ProcAfterMath(const wxString& word, wxString argument)
{
    if (word == "RenameObject") {
        // The argument holds the old name, then "::", then the new name.
        const wxString oldName = PopStrItemFromStrLine(argument, "::");
        const wxString& newName = argument;
        if (oldName.empty()) return;
        // Only the leading name changes: an attribute may be named like its object.
        for (wxString& entry : mAstrOpen) {
            // Example: renaming "A" to "B" turns "A::Color" into "B::Color" but leaves "AB::x"
            // alone, because the match includes the "::".
            if (entry.StartsWith(oldName + "::")) entry = newName + entry.Mid(oldName.length());
        }
        // The object's own row tag has no "::", so it is renamed separately.
        const int at = mAstrOpen.Index(oldName);
        if (at != wxNOT_FOUND) {
            mAstrOpen.RemoveAt((size_t)at);
            mAstrOpen.Add(newName);
        }
    } else if (word == "DeleteObject" || word == "DeleteModifier") {
        // Only the exact tag is removed; open entries for rows beneath it stay.
        const int at = mAstrOpen.Index(argument);
        if (at != wxNOT_FOUND) mAstrOpen.RemoveAt((size_t)at);
    }
}

// ---------------------------------------------------------------------------------------------
// Scrolling and the sash

void TimelineParam_cls::OnMouseWheel(wxMouseEvent& event)
{
    // Repaints without erasing, and only when the scroll base reports a change.
    if (WheelBase(event)) Refresh(false);
}

void TimelineParam_cls::OnMouseMotion(wxMouseEvent& event)
{
    mPointCurrent = event.GetPosition();
    // A drag with any button either moves the sash or goes to the scroll base.
    if (event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown()) {
        if (mbDraggingSash) {
            MotionSash(event.GetX());
            return;
        }
        // The scroll base takes the press height as its own start; the press keeps it.
        const wxPoint down = mPointDown;
        MotionBase(event, false, mbBarGrabbed);
        mPointDown = down;
        Refresh(false);
        // While the scroll bar is held, hover and sash-cursor tracking are skipped.
        if (mbBarGrabbed) return;
    }
    const int x = event.GetX();
    // Entering at miWidth - 19 and leaving below miWidth - 20 leaves a one-pixel band where hover
    // keeps its state, so it does not flicker at the border.
    if (!mbHover && x >= miWidth - 19) {
        mbHover = true;
        Refresh(false);
    } else if (mbHover && x < miWidth - 20) {
        mbHover = false;
        Refresh(false);
    }
    const int S = GetOffsetX();
    // A 7-pixel band around the sash shows the resize cursor; mbSashCursor prevents setting it
    // again on every motion.
    if (x >= S - 3 && x <= S + 3) {
        if (!mbSashCursor) SetCursor(wxCursor(wxCURSOR_SIZEWE));
        mbSashCursor = true;
    } else if (mbSashCursor) {
        SetCursor(wxNullCursor);
        mbSashCursor = false;
    }
    event.Skip();
}

void TimelineParam_cls::MotionSash(int x)
{
    if (!mpCOwner) return;
    // At least 180 pixels stay on each side of the sash: with width 500, x 400 becomes 320 and x
    // 100 becomes 180.
    const int sash = std::min(std::max(x, 180), miWidth - 180);
    // Stored in the owner's sash value; then every panel repaints at the new split.
    mpCOwner->mCSashX.SetBodyFromData((long long)sash);
    mpCOwner->UpdatePanels("ALL", false);
}

void TimelineParam_cls::OnMouseLeave(wxMouseEvent& event)
{
    LeaveBase(event);
    event.Skip();
}

// A capture taken away ends every drag without committing it.
void TimelineParam_cls::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    (void)event;
    mbDraggingKey = mbDraggingSash = mbBarGrabbed = mbDraggingRegion = false;
    Refresh(false);
}
