/*
 * Draws the colour bar of the colour-curve editor and decides when it needs a repaint.
 * CheckRefresh compares a state string from GetStrState, plus the curve pointer, with the last
 * values it saw, and calls Refresh only when either changed. The paint handler then runs
 * UpdateDisplay, which either draws a "Not Defined" placeholder or paints the curve pixel column
 * by pixel column in the editor's current mode. mpCDrawnCurve is shared by both paths, so a
 * vanished curve and a newly linked one are both noticed.
 */
#include "GRAPH/clsGraphColorCurve.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>

#include "GRAPH/clsColorCurveEditor.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

wxBEGIN_EVENT_TABLE(GraphColorCurve_cls, TimelineBase_cls)
    EVT_PAINT(GraphColorCurve_cls::OnPaint)
    EVT_SIZE(GraphColorCurve_cls::OnSize)
    EVT_RIGHT_DOWN(GraphColorCurve_cls::OnBtnRight)
wxEND_EVENT_TABLE()

GraphColorCurve_cls::GraphColorCurve_cls(EditorBase_cls* owner)
    : TimelineBase_cls(owner, TL_STRIP_EDITOR, wxSize(-1, 25)), mpCOwner(owner)
{
}

GraphColorCurve_cls::~GraphColorCurve_cls() = default;

// Builds the text that CheckRefresh compares: the group's processing counter followed by the
// display mode and the displayed range. A change in any of these parts changes the string.
wxString GraphColorCurve_cls::GetStrState()
{
    ParamGroup_cls* group = mpCOwner->GetPCParamGroup();
    if (!group) return wxString();
    // Refreshes mdAAMinNT and mdAAMaxNT first, so the string reflects the range that the next
    // paint will use.
    UpdateStateForCC();
    const long long mode = static_cast<ColorCurveEditor_cls*>(mpCOwner)->mCColorCurveMode.GetBodyINT();
    return group->GetStrProcCounter() + wxString::Format("%lld%g%g", mode, mdAAMinNT, mdAAMaxNT);
}

bool GraphColorCurve_cls::CheckRefresh()
{
    ParamGroup_cls* group = mpCOwner->GetPCParamGroup();
    if (!group) {
        // With no group, the first call clears the drawn curve and asks for one repaint. Later
        // calls return false until a group appears.
        if (!mpCDrawnCurve) return false;
        mpCDrawnCurve = nullptr;  // the next paint turns the strip to "Not Defined"
        Refresh(false);
        return true;
    }
    const wxString state = GetStrState();
    ColorCurve_cls* curve = EditorBase_cls::GetPCColorCurveOf(group);
    // Both the state text and the curve identity must match to skip the repaint. A different curve
    // with identical state still redraws.
    if (state == mstrState && curve == mpCDrawnCurve) return false;
    mstrState = state;
    mpCDrawnCurve = curve;
    Refresh(false);
    return true;
}

void GraphColorCurve_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    UpdateDisplay();
}

void GraphColorCurve_cls::OnSize(wxSizeEvent& event)
{
    // Caches the new size for UpdateDisplay, which centres the placeholder text on mSize.x and
    // takes the pixel count from it.
    mSize = event.GetSize();
    miWidth = mSize.x;
    miHeight = mSize.y;
    // Erasing the whole strip avoids leftover columns when it shrinks. Skip lets the base class
    // also handle the resize.
    Refresh(true);
    event.Skip();
}

void GraphColorCurve_cls::UpdateDisplay()
{
    UpdateStateForCC();
    SetTLRegion(mdAAMinNT, mdAAMaxNT);
    wxAutoBufferedPaintDC dc(this);
    ColorProvider_cls* colours = GetPCColorProvider();
    if (colours) colours->SetBGColorDC(dc, "BasePanel");
    dc.Clear();
    ParamGroup_cls* group = mpCOwner->GetPCParamGroup();
    ColorCurve_cls* curve = EditorBase_cls::GetPCColorCurveOf(group);
    if (!curve) {
        mpCDrawnCurve = nullptr;
        const wxString text = "Not Defined";
        dc.SetFont(FontProvider_cls::GetFont(0));
        if (colours) colours->SetTextColorWeakDC(dc);
        // Centres the text horizontally. For example, width 300 and text width 60 put it at x 120.
        dc.DrawText(text, (mSize.x - FontProvider_cls::GetTextWidth(0, text)) / 2, 4);
        dc.SetPen(wxPen(colours ? colours->GetColor("TextWeak") : *wxLIGHT_GREY, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        const int x0 = GetDevCoordFromN(0.0, 0), x1 = GetDevCoordFromN(1.0, 0);
        // Outlines the normalised span 0 to 1 in device pixels, so the frame follows the current
        // zoom.
        dc.DrawRectangle(x0, 0, x1 - x0, 24);
        return;
    }
    mpCDrawnCurve = curve;
    const long long mode = static_cast<ColorCurveEditor_cls*>(mpCOwner)->mCColorCurveMode.GetBodyINT();
    // One column per interior pixel, excluding the left and right borders.
    const int w = mSize.x - miBorderL - miBorderR;
    const double start = mdAAMinNT, end = mdAAMaxNT;
    curve->PrecalcBegin();
    // Every path through the loop reaches PrecalcEnd, because the loop has no early exit. A mode
    // other than 0 or 1 leaves only the cleared background.
    for (int i = 0; i < w; ++i) {
        // Column i covers [xa, xb). For example, w 200 over 0 to 1 gives i 50 the span 0.25 to
        // 0.255. Drawing from pa to pb leaves no gaps between columns.
        const double xa = start + (end - start) * i / w;
        const double xb = start + (end - start) * (i + 1) / w;
        const int pa = GetDevCoordFromN(xa, 0), pb = GetDevCoordFromN(xb, 0);
        if (mode == 0) {
            const ColorRGBA_cls c = curve->GetColor(xa, nullptr, true);
            const wxColour colour(c.r, c.g, c.b);
            dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(pa, 0, pb - pa, 24);
        } else if (mode == 1) {
            double a = 0.0;
            const ColorRGBA_cls c = curve->GetColor(xa, &a, false);
            const wxColour colour(c.r, c.g, c.b);
            // Builds a checkerboard of 14-pixel-wide, 12-pixel-high cells. For pa 20, q is 1, so
            // g1 is 162 on top and g2 is 98 below. The next cell swaps them.
            const int q = pa / 14;
            const int g1 = 98 + 64 * (q % 2), g2 = 98 + 64 * ((q + 1) % 2);
            // Blends the colour over each grey by the curve's alpha a, so transparency shows as
            // the visible checker.
            const wxColour top = ColorProvider_cls::AlphaBlend(wxColour(g1, g1, g1), colour, a);
            const wxColour bottom = ColorProvider_cls::AlphaBlend(wxColour(g2, g2, g2), colour, a);
            dc.SetPen(wxPen(top, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(top, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(pa, 0, pb - pa, 12);
            dc.SetPen(wxPen(bottom, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(bottom, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(pa, 12, pb - pa, 12);
        }
    }
    curve->PrecalcEnd();
}

// Offers copy and paste of the curve at the click position. The choices are dispatched as menu
// commands by their IDs.
void GraphColorCurve_cls::OnBtnRight(wxMouseEvent& event)
{
    wxMenu menu;
    menu.Append(ID_MENU_COPY_COLOR_CURVE, _("Copy Color Curve"));
    menu.Append(ID_MENU_PASTE_COLOR_CURVE, _("Paste Color Curve"));
    PopupMenu(&menu, event.GetPosition());
}
