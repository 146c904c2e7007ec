/*
 * Implements the curve canvas. Each paint samples every member of the editor's group across the
 * panel width, draws the curves, keys and time lines, and rebuilds a table of key hit rectangles
 * with their key indices. The mouse handlers read that table as the last paint left it: left-down
 * selects by click or starts a rubber band, motion pans or zooms the value axis and repaints
 * through the editor, and left-up applies the band or commits the dragged offset as one move
 * command. The pixel mapping uses miWidth and miHeight, and only OnPaint refreshes them.
 */
#include "GRAPH/clsGraphPanel.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <cmath>

#include "GRAPH/clsEditorBase.h"
#include "PARAMETER/DRAW/clsKeyFrameDraw.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsMousePreference.h"
#include "TIMELINE/clsParamDialog.h"
#include "TIMELINE/clsParamPath.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsPenBrushProvider.h"

// Curve and key colours by member index, red, green, blue, then white; SetPenColor gives every
// member past the third the white entry.
const wxColour GraphPanel_cls::msColorRGBA[4] = {wxColour(255, 0, 0, 255), wxColour(0, 255, 0, 255),
                                                 wxColour(0, 0, 255, 255), wxColour(255, 255, 255, 255)};
// The same four colours, paler, for members whose locked flag is set.
const wxColour GraphPanel_cls::msColorLockedRGBA[4] = {wxColour(208, 164, 164, 255), wxColour(164, 208, 164, 255),
                                                       wxColour(164, 164, 208, 255), wxColour(208, 208, 208, 255)};

wxBEGIN_EVENT_TABLE(GraphPanel_cls, wxPanel)
    EVT_PAINT(GraphPanel_cls::OnPaint)
    EVT_LEFT_DOWN(GraphPanel_cls::OnLeftDown)
    EVT_RIGHT_DOWN(GraphPanel_cls::OnRightDown)
    EVT_LEFT_UP(GraphPanel_cls::OnLeftUp)
    EVT_LEFT_DCLICK(GraphPanel_cls::OnDoubleClick)
    EVT_MOUSE_EVENTS(GraphPanel_cls::OnMotion)
wxEND_EVENT_TABLE()

namespace {
// Tag line handed to UpdatePanels after every selection change, so the panels it names redraw
// together.
const char* const kUpdateTags = "TIMELINE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_MATERIAL";
}

GraphPanel_cls::GraphPanel_cls(EditorBase_cls* editor, bool colorCurveMode)
    : wxPanel(editor, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      mpCEditor(editor),
      mpCMouse(new MouseCtrl_cls),
      mbColorCurve(colorCurveMode)
{
    // wxAutoBufferedPaintDC needs the paint background style; it also keeps wx from erasing the
    // panel before each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (ColorProvider_cls* colours = GetPCColorProvider()) colours->SetBGColor(this, "EditPanel");
}

GraphPanel_cls::~GraphPanel_cls()
{
    // wx must not destroy a window that still holds the mouse capture, and a drag may still be
    // running when the panel goes.
    if (HasCapture()) ReleaseMouse();
    delete mpCMouse;
}

void GraphPanel_cls::SetXViewRange(double min, double max)
{
    mdXViewMin = min;
    mdXViewMax = max;
}

void GraphPanel_cls::SetYViewRange(double min, double max)
{
    mdYViewMin = min;
    mdYViewMax = max;
}

void GraphPanel_cls::SetYValueRange(double min, double max)
{
    mdYValueMin = min;
    mdYValueMax = max;
}

namespace {

// A pixel position as an int; spans of zero (equal bounds read with a layout) and values far off
// the canvas give finite positions instead of an out-of-range conversion.
int ToPixel(double p)
{
    if (!std::isfinite(p)) return 0;
    return (int)std::clamp(p, -1.0e6, 1.0e6);
}

}  // namespace

int GraphPanel_cls::GetCoordX(double x)
{
    // The span passes through float, so coordinates follow float precision. Example: width 104
    // with both margins 2 gives an inner run of 97 pixels, so x at mdXViewMin lands on 3 and x at
    // mdXViewMax on 100.
    const double span = (float)(mdXViewMax - mdXViewMin);
    if (span == 0.0) return 1 + miMarginL;
    return ToPixel((double)(miWidth - 3 - miMarginL - miMarginR) * (x - mdXViewMin) / span + 1 + miMarginL);
}

int GraphPanel_cls::GetCoordY(double y)
{
    const double span = (float)(mdYViewMax - mdYViewMin);
    if (span == 0.0) return miHeight / 2;
    // Value grows upward. Example: with height 102, y at mdYViewMin maps to 101 and y at
    // mdYViewMax to 1.
    return ToPixel((double)(miHeight - 2) - (y - mdYViewMin) / span * (double)(miHeight - 2) + 1);
}

double GraphPanel_cls::GetXNormalized(int px)
{
    const double span = (float)(mdXViewMax - mdXViewMin);
    const int inner = miWidth - 2 - miMarginL - miMarginR;
    // Nearly the inverse of GetCoordX, with a half-pixel offset and an inner width one larger. The
    // result is clamped to mdXClampMin..mdXClampMax, so sampling past the margins repeats the end
    // values.
    const double x = inner > 0 ? ((double)px - 0.5 - miMarginL) / (double)inner * span + mdXViewMin : mdXViewMin;
    return std::clamp(x, mdXClampMin, mdXClampMax);
}

double GraphPanel_cls::GetYNormalized(int py, bool clamp)
{
    const double span = (float)(mdYViewMax - mdYViewMin);
    // Example: height 102 maps py 1 to mdYViewMin plus the full span, which is mdYViewMax, and py
    // 101 to mdYViewMin. With clamp set, the result is held within the value range in either bound
    // order.
    const double y = miHeight > 2 ? (1.0 - ((double)py - 1) / (double)(miHeight - 2)) * span + mdYViewMin : mdYViewMin;
    return clamp ? std::clamp(y, std::min(mdYValueMin, mdYValueMax), std::max(mdYValueMin, mdYValueMax)) : y;
}

void GraphPanel_cls::SnapToAxis(int& dx, int& dy)
{
    const int ax = std::abs(dx), ay = std::abs(dy);
    // Traces: (1,2) keeps both offsets; (2,10) drops dx; (10,4) drops dy; (4,10) drops dx; (10,10)
    // keeps both. Dropping dy is tested before dropping dx.
    if (ax <= 2 && ay <= 2) return;
    if (ax <= 2) {
        dx = 0;
    } else if (ay <= 4) {
        dy = 0;
    } else if (ax <= 4) {
        dx = 0;
    }
}

void GraphPanel_cls::GetMouseDPos(int& dx, int& dy)
{
    dx = mPointCurrent.x - mPointDown.x;
    dy = mPointCurrent.y - mPointDown.y;
    SnapToAxis(dx, dy);
}

void GraphPanel_cls::GetMouseDNPos(double& dx, double& dy)
{
    int px, py;
    GetMouseDPos(px, py);
    // On a snapped axis the down point is reused, so that axis's normalized delta is exactly zero
    // rather than a stray float difference.
    const int cx = px == 0 ? mPointDown.x : mPointCurrent.x;
    const int cy = py == 0 ? mPointDown.y : mPointCurrent.y;
    dx = GetXNormalized(cx) - GetXNormalized(mPointDown.x);
    // Both ends are clamped to the value range, so a drag cannot carry keys past it.
    dy = GetYNormalized(cy, true) - GetYNormalized(mPointDown.y, true);
}

void GraphPanel_cls::UpdateYValueRange(ParamGroup_cls* group)
{
    if (!group) return;  // the callers check; a null group leaves the extremes as they are
    if (miWidth <= 0 || group->mVCParameter.empty()) return;
    // Samples every pixel up to 320 wide, every second up to 640, and every fourth beyond.
    const int step = miWidth <= 320 ? 1 : (miWidth <= 640 ? 2 : 4);
    bool first = true;
    for (int px = 0; px < miWidth; px += step) {
        const std::vector<double> v = group->GetVInterpolatedValue(GetXNormalized(px), true, nullptr, false);
        for (double d : v) {
            // The first sample seeds both extremes, so earlier results never leak in; if the group
            // yields no values at all, the extremes stay as they were.
            if (first) {
                mdValueLowest = mdValueHighest = d;
                first = false;
            }
            mdValueLowest = std::min(mdValueLowest, d);
            mdValueHighest = std::max(mdValueHighest, d);
        }
    }
}

void GraphPanel_cls::SendUpdate()
{
    ClassProvider_cls::UpdatePanels(kUpdateTags);
}

void GraphPanel_cls::SetPenColor(wxAutoBufferedPaintDC& dc, ParamGroup_cls* group, int i)
{
    const int c = std::clamp(i, 0, 3);
    // The unclamped index reads the member, so the caller must pass a valid member index.
    const bool locked = group->mVCParameter[(size_t)i].mCLocked.GetBodyBOOL();
    dc.SetPen(wxPen(locked ? msColorLockedRGBA[c] : msColorRGBA[c], 1, wxPENSTYLE_SOLID));
}

void GraphPanel_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    // Stored before any drawing, because every coordinate helper and the hit table depend on the
    // current client size.
    miWidth = size.x;
    miHeight = size.y;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(*wxLIGHT_GREY, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, miWidth, miHeight);
    if (ParamGroup_cls* group = mpCEditor->GetPCParamGroup()) DrawGraphOfParamGroup(dc, group);
    DrawDraggingRegion(dc, wxRect(0, 0, 0, 0));
    if (!mbColorCurve) DrawCurrentTime(dc);
    DrawNaviCurrent(dc);
}

void GraphPanel_cls::DrawGraphOfParamGroup(wxAutoBufferedPaintDC& dc, ParamGroup_cls* group)
{
    // The hit tables are rebuilt on every paint; clicks are tested against the keys as last drawn.
    mVVRectKey.clear();
    mVVIndexKey.clear();
    const size_t n = group->mVCParameter.size();
    const int step = miWidth >= 641 ? 2 : 1;
    const int period = miWidth >= 641 ? 6 : 3;
    std::vector<std::vector<wxPoint>> points(n);
    // All sampling happens between PrecalcBegin and PrecalcEnd.
    group->PrecalcBegin();
    for (int px = 0; px < miWidth; px += step) {
        const double t = GetXNormalized(px);
        const std::vector<double> v = group->GetVInterpolatedValue(t, true, nullptr, false);
        for (size_t i = 0; i < n && i < v.size(); ++i) points[i].emplace_back(GetCoordX(t), GetCoordY(v[i]));
    }
    group->PrecalcEnd();
    for (size_t i = 0; i < n; ++i) {
        SetPenColor(dc, group, (int)i);
        if (points[i].size() > 1) dc.DrawLines((int)points[i].size(), points[i].data());
    }
    // Members 0 and 1 once more in alternating pieces, so curves lying on top of each other
    // show both colours.
    if (n >= 3) {
        for (size_t i = 0; i < 2; ++i) {
            SetPenColor(dc, group, (int)i);
            const std::vector<wxPoint>& p = points[i];
            for (int o = (i == 0 ? 0 : step); o < miWidth - 6; o += period) {
                const size_t s = (size_t)(o / step);
                if (s + 1 < p.size()) dc.DrawLine(p[s], p[s + 1]);
            }
        }
    }
    int dx = 0, dy = 0;
    GetMouseDPos(dx, dy);
    mVVRectKey.resize(n);
    mVVIndexKey.resize(n);
    PenBrushProvider_cls* pens = GetPCPenBrushProvider();
    for (size_t i = 0; i < n; ++i) {
        Parameter_cls& p = group->mVCParameter[i];
        if (!p.mCTimeDepend.GetBodyBOOL()) continue;
        SetPenColor(dc, group, (int)i);
        const bool locked = p.mCLocked.GetBodyBOOL();
        for (size_t k = 0; k < p.mVCKey.size(); ++k) {
            KeyFrame_cls& key = p.mVCKey[k];
            const int kx = GetCoordX(key.mdX), ky = GetCoordY(key.mdValue);
            // Keys of a locked member are drawn as ghosts and get no hit rectangle below, so they
            // cannot be clicked, banded or opened in a dialog.
            key.mbGhost = locked;
            KeyFrameDraw_cls::DrawKey(key, dc, kx, ky);
            if (mbKeyDragging && key.mbSelected && (dx != 0 || dy != 0)) {
                // While a drag runs, each selected key also shows a ghost at its snapped offset. A
                // guide line is drawn from the key only when the offset has been snapped onto one
                // axis.
                KeyFrameDraw_cls::DrawKeyGhost(key, dc, kx + dx, ky + dy);
                const wxPen keep = dc.GetPen();
                if (pens) dc.SetPen(pens->GetPen(1));
                if (dy == 0) dc.DrawLine(kx, ky, kx + dx, ky);
                if (dx == 0) dc.DrawLine(kx, ky, kx, ky + dy);
                dc.SetPen(keep);
            }
            if (!locked) {
                // A 7x7 hit square centred on the key. mVVIndexKey keeps the key's real index,
                // because locked and time-independent members leave gaps.
                mVVRectKey[i].emplace_back(kx - 3, ky - 3, 7, 7);
                mVVIndexKey[i].push_back((int)k);
            }
        }
    }
}

void GraphPanel_cls::DrawCurrentTime(wxDC& dc)
{
    const int x = GetCoordX(mpCEditor->GetTimeNormalized());
    dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, 0, 1, miHeight);
}

void GraphPanel_cls::DrawNaviCurrent(wxDC& dc)
{
    const int x = GetCoordX(mpCEditor->GetNaviCurrent());
    dc.SetPen(wxPen(wxColour(255, 255, 255), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, 0, 1, miHeight);
}

bool GraphPanel_cls::SelectItemByMouse(bool additive)
{
    mbKeyDragging = false;
    ParamGroup_cls* group = mpCEditor->GetPCParamGroup();
    if (!group) return false;
    // Passed unchanged to both SelectKeyFrame calls: 1/1024 in colour-curve mode, -1 otherwise.
    const double tolerance = mbColorCurve ? 1.0 / 1024.0 : -1.0;
    const wxString path = mpCEditor->mCLinkedParamGroup.GetBodySTR();
    const wxPoint at = GetPointAtDown();
    bool hit = false;
    bool onSelected = false;
    if (!mVVRectKey.empty() && !group->mVCParameter.empty()) {
        bool done = false;
        for (size_t i = 0; i < mVVRectKey.size() && i < group->mVCParameter.size() && !done; ++i) {
            Parameter_cls& p = group->mVCParameter[i];
            const wxString address = path + "::" + p.GetStrName();
            for (size_t j = 0; j < mVVRectKey[i].size() && !done; ++j) {
                if (!mVVRectKey[i][j].Contains(at)) continue;
                const int k = mVVIndexKey[i][j];
                if (k < 0 || k >= (int)p.mVCKey.size()) continue;
                const bool wasSelected = p.mVCKey[(size_t)k].mbSelected;
                // A shift-click, or a click on an unselected key, toggles that key and makes its
                // member the active one, and the scan stops there. A plain click on an already
                // selected key keeps the selection so that the whole group can be dragged.
                if (additive || !wasSelected) {
                    hit |= ParamPath_cls::SelectKeyFrame(address, k, !wasSelected, additive, tolerance);
                    mpCEditor->mCActiveParamIndex.SetBodyFromData((long long)i);
                } else {
                    hit = true;
                    onSelected = true;
                }
                // Runs for every hit key, so a modifier click changes the key type and may change
                // its selection.
                ParamPath_cls::ChangeKeyTypeByModKey(address, k, mbCtrl, mbShift, mbAlt);
                if (additive || !wasSelected) {
                    done = true;
                } else if (k >= (int)p.mVCKey.size() || !p.mVCKey[(size_t)k].mbSelected) {
                    Refresh(false);
                    return true;
                }
            }
        }
    }
    if (hit) {
        if (!onSelected && !additive) ParamPath_cls::DeselectKeyFrame(path);
        SendUpdate();
        mbKeyDragging = true;
        return true;
    }
    // A shift-click on empty space keeps the selection. Both misses return false, so OnLeftDown
    // starts a rubber band.
    if (additive) return false;
    // A plain click on empty space clears the selection under the empty path.
    ParamPath_cls::DeselectKeyFrame("");
    SendUpdate();
    return false;
}

void GraphPanel_cls::SelectItemByRegion()
{
    ParamGroup_cls* group = mpCEditor->GetPCParamGroup();
    if (!group) return;
    const double tolerance = mbColorCurve ? 1.0 / 1024.0 : -1.0;
    const wxString path = mpCEditor->mCLinkedParamGroup.GetBodySTR();
    for (size_t i = 0; i < mVVRectKey.size() && i < group->mVCParameter.size(); ++i) {
        const wxString address = path + "::" + group->mVCParameter[i].GetStrName();
        for (size_t j = 0; j < mVVRectKey[i].size(); ++j) {
            wxRect r = mVVRectKey[i][j];
            // The 7x7 square shrinks to 5x5, which must lie wholly inside the band. Selection is
            // additive, so keys already selected stay selected.
            r.Deflate(1);
            if (mDraggedRegion.Contains(r)) ParamPath_cls::SelectKeyFrame(address, mVVIndexKey[i][j], true, true, tolerance);
        }
    }
    ClassProvider_cls::UpdatePanels(kUpdateTags);
}

bool GraphPanel_cls::ProcKeyDialogCheck(wxPoint at)
{
    ParamGroup_cls* group = mpCEditor->GetPCParamGroup();
    if (!group || group->mVCParameter.empty()) return false;
    wxString path = mpCEditor->mCLinkedParamGroup.GetBodySTR();
    // Pop removes items from path. Example: "SceneObjCtrl::Obj::o::Position" becomes
    // "o::Position". Any other path has its first item removed by the test, so it is read back
    // whole.
    if (PopStrItemFromStrLine(path, "::") == "SceneObjCtrl") PopStrItemFromStrLine(path, "::");
    else path = mpCEditor->mCLinkedParamGroup.GetBodySTR();
    for (size_t i = 0; i < mVVRectKey.size() && i < group->mVCParameter.size(); ++i) {
        Parameter_cls& p = group->mVCParameter[i];
        const wxString address = path + "::" + p.GetStrName();
        for (size_t j = 0; j < mVVRectKey[i].size(); ++j) {
            if (!mVVRectKey[i][j].Contains(at)) continue;
            const int k = mVVIndexKey[i][j];
            if (k < 0 || k >= (int)p.mVCKey.size()) return false;
            ParamDialog_cls* single = GetPCParamDialog();
            ParamGroupDialog_cls* all = GetPCParamGroupDialog();
            if (!single || !all) return false;
            // Both dialogs get the same spot, 20 pixels left of and 30 above the click, in screen
            // coordinates.
            single->mPos = all->mPos = GetScreenPosition() + at - wxPoint(20, 30);
            if (p.IsKeyLinkedAll(k))
                all->OpenWindow(this, &p, k, address);
            else
                single->OpenWindow(this, &p, k, address);
            return true;
        }
    }
    return false;
}

void GraphPanel_cls::MoveCenter(MouseNormalized_cls& mouse)
{
    // Example: a span of 1 and a mouse dy of 0.2 give a shift of 0.1, so the view [-0.5, 0.5]
    // becomes [-0.6, 0.4]. The value range follows the view, so clamped drags match what is
    // visible.
    const double shift = (double)((float)(mdYViewMax - mdYViewMin) * (float)mouse.GetDY() * 0.5f);
    mdYViewMin = (float)(mdYViewMin - shift);
    mdYViewMax = (float)(mdYViewMax - shift);
    mdYValueMin = mdYViewMin;
    mdYValueMax = mdYViewMax;
    mpCEditor->SyncronizeTicsToGraph();
}

void GraphPanel_cls::Zoom(MouseNormalized_cls& mouse)
{
    double f = mpCMouse->IsWheel() ? (double)mpCMouse->mWheelDirection : 0.0;
    if (mpCMouse->IsZoom()) f = 3.0 * mouse.GetDY();
    MousePreference_cls* pref = GetPCMousePreference();
    if (pref && pref->mCZoomInvert.GetBodyBOOL()) f = -f;
    const double c = (mdYViewMin + mdYViewMax) / 2;
    // Example: view [-0.5, 0.5] with a wheel step f = 1 gives a half span of 0.6 and a view of
    // [-0.6, 0.6]; with f = -1 the view becomes [-0.4, 0.4]. The centre stays fixed.
    const double h = (mdYViewMax - mdYViewMin) / 2 * (1 + 0.2 * f);
    mdYViewMin = mdYValueMin = (float)(c - h);
    mdYViewMax = mdYValueMax = (float)(c + h);
    mpCEditor->SyncronizeTicsToGraph();
}

void GraphPanel_cls::OnLeftDown(wxMouseEvent& event)
{
    LeftDownBase(event);
    mbDraggingRegion = false;
    // A miss starts a rubber band; a hit may have set mbKeyDragging instead.
    if (!SelectItemByMouse(event.ShiftDown())) mbDraggingRegion = true;
    // Capture keeps the release event coming to this panel when the button goes up outside it.
    if (!HasCapture()) CaptureMouse();
    SetFocus();
    Refresh(false);
}

void GraphPanel_cls::OnLeftUp(wxMouseEvent& event)
{
    (void)event;
    if (HasCapture()) ReleaseMouse();
    if (mbDraggingRegion) {
        SelectItemByRegion();
        mbDraggingRegion = false;
        mpCEditor->UpdateGraphs();
    }
    // The drag becomes a single move command with normalized, axis-snapped deltas. A click without
    // movement still issues it, with both deltas zero.
    if (mbKeyDragging) {
        double dx = 0, dy = 0;
        GetMouseDNPos(dx, dy);
        ParamPath_cls::MoveSelectedTLKeyCommand(dx, dy);
        mbKeyDragging = false;
    }
}

void GraphPanel_cls::OnRightDown(wxMouseEvent& event)
{
    LeftDownBase(event);
    ProcKeyDialogCheck(GetPointAtDown());
}

void GraphPanel_cls::OnDoubleClick(wxMouseEvent& event)
{
    LeftDownBase(event);
    if (!mbShift && !mbCtrl && !mbAlt) ProcKeyDialogCheck(GetPointAtDown());
}

void GraphPanel_cls::OnMotion(wxMouseEvent& event)
{
    // Skipped so that the specific button handlers in the table also see these events.
    event.Skip();
    mPointCurrent = event.GetPosition();
    mpCMouse->SetMouseInformation(event, true);
    MouseNormalized_cls mouse(mpCMouse, GetClientSize());
    bool dragging = event.Dragging();
    if (mpCMouse->IsMoveCenter()) {
        // Panning cancels a rubber band and forces a repaint through the editor.
        mbDraggingRegion = false;
        dragging = true;
        MoveCenter(mouse);
    }
    if (mpCMouse->IsWheel() || mpCMouse->IsZoom()) {
        mbDraggingRegion = false;
        Zoom(mouse);
        // The previous position is reset after each pan or zoom step, so the next mouse delta is
        // measured from here.
        mpCMouse->SetPreviousPosition();
        mpCEditor->UpdateGraphs();
        return;
    }
    mpCMouse->SetPreviousPosition();
    if (dragging) mpCEditor->UpdateGraphs();
}
