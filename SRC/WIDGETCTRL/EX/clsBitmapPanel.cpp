/*
 * Implements a self-painted panel that serves as a multi-state bitmap button, a captioned
 * placeholder or a colour-curve preview. Images are art-provider ids kept in two parallel arrays,
 * normal and pressed, both indexed by mStatus. Each click advances mStatus cyclically and, when
 * mbSendEvent is set, sends the new status to the parent. OnMouse tracks hover and press. OnPaint
 * clears a buffered DC and passes it to UpdateDisplay, which sets out the drawing area from
 * mBitmapSize or mBorder and then draws one of these: the colour curve, shading plus the current
 * image, the disabled image, or the default frame and caption. The static factories build
 * ready-made buttons with fixed ids and sizes.
 */
#include "WIDGETCTRL/EX/clsBitmapPanel.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>

#include <algorithm>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

namespace {
// Client id passed with every art-provider lookup in this file.
const wxString kArtClient = "wxART_OTHER_C";

// Channel values outside 0 to 1 clamp instead of wrapping to their low 8 bits.
unsigned char ToByte(double v)
{
    // Example: -3 gives 0, 300 gives 255, and 127.9 gives 127 by truncation.
    double c = std::clamp(v, 0.0, 255.0);
    return (unsigned char)(int)c;
}
}  // namespace

wxBEGIN_EVENT_TABLE(BitmapPanel_cls, wxPanel)
    EVT_PAINT(BitmapPanel_cls::OnPaint)
    EVT_MOUSE_EVENTS(BitmapPanel_cls::OnMouse)
wxEND_EVENT_TABLE()

BitmapPanel_cls::BitmapPanel_cls(wxWindow* parent, int id, wxPoint pos, wxSize size)
    : wxPanel(parent, id, pos, size, wxNO_BORDER)
{
    // The paint handler draws the whole background itself, as wxAutoBufferedPaintDC needs.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (parent) SetBackgroundColour(parent->GetBackgroundColour());
}

BitmapPanel_cls::~BitmapPanel_cls() = default;

void BitmapPanel_cls::AddBitmapStr(const char* normal, const char* pressed)
{
    mAstrBitmap.Add(normal ? normal : "");
    // A missing pressed image falls back to the normal one, so both arrays keep the same length
    // for mStatus.
    mAstrBitmapPressed.Add(pressed ? pressed : (normal ? normal : ""));
}

void BitmapPanel_cls::SetBitmapStr(int i, const char* normal, const char* pressed)
{
    // An index outside the arrays is ignored.
    if (i < 0 || (size_t)i >= mAstrBitmap.size()) return;
    mAstrBitmap[i] = normal ? normal : "";
    mAstrBitmapPressed[i] = pressed ? wxString(pressed) : mAstrBitmap[i];
    Refresh(false);
}

void BitmapPanel_cls::SetStatus(unsigned int status)
{
    mStatus = status;
    Refresh(false);
}

void BitmapPanel_cls::SetDefaultButton()
{
    mbHoverLook = true;
    mbSendEvent = true;
    mbDrawFrame = true;
}

void BitmapPanel_cls::SetBGColour(wxColour colour)
{
    // Skips the refresh when the colour is unchanged.
    if (colour == GetBackgroundColour()) return;
    SetBackgroundColour(colour);
    Refresh(false);
}

int BitmapPanel_cls::GetDevCoordFromN(double n, int offset)
{
    // Maps n in 0–1 across the inner width. Example: width 100, offset 0, border 2 and n 0.5 give
    // 96 × 0.5 + 2 = 50.
    double v = (double)(mClientSize.x - offset - 2 * mBorder.x) * n + offset + mBorder.x;
    return (int)v;  // truncates towards zero
}

void BitmapPanel_cls::Click()
{
    mStatus += 1;
    // Wraps around: with two images the status goes 0, 1, 0; with no images it stays 0.
    if (mStatus >= mAstrBitmap.size()) mStatus = 0;
    // Cleared before the refresh, so the new state is drawn with its normal image.
    mbPressed = false;
    Refresh(false);
    if (!mbSendEvent) return;
    // With mstrEventText set, the event also carries that text.
    if (mstrEventText.empty())
        SendBtnEventInt(GetParent(), GetId(), (int)mStatus);
    else
        SendBtnEventIntStr(GetParent(), GetId(), (int)mStatus, mstrEventText);
}

void BitmapPanel_cls::OnMouse(wxMouseEvent& event)
{
    if (event.Leaving()) {
        mbHover = false;
        Refresh(false);
        // Leaving cancels a press, so a release outside the panel is not a click.
        mbPressed = false;
        if (mbPressedLook) Refresh(false);
    }
    if (event.Entering()) {
        mbHover = true;
        Refresh(false);
    }
    if (event.LeftDown()) {
        mbPressed = true;
        if (mbPressedLook) Refresh(false);
    }
    // wx reports a fast second click as a double click instead of a press, so counting it here
    // keeps it advancing the status.
    if ((event.LeftUp() && mbPressed) || event.LeftDClick()) Click();
    event.Skip();
}

void BitmapPanel_cls::OnPaint(wxPaintEvent& event)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    UpdateDisplay(dc);
    event.Skip();
}

void BitmapPanel_cls::UpdateDisplay(wxDC& dc)
{
    mClientSize = GetClientSize();
    const int w = mClientSize.x, h = mClientSize.y;
    wxSize area;
    // A fixed bitmap size centres the image and recomputes mBorder: client 30×30 with bitmap 24×24
    // gives border 3,3. Otherwise the area is the client size less the borders.
    if (mBitmapSize.x != -1 || mBitmapSize.y != -1) {
        area = mBitmapSize;
        mBorder = wxPoint((w - area.x) / 2, (h - area.y) / 2);
    } else {
        area = wxSize(w - 2 * mBorder.x, h - 2 * mBorder.y);
    }
    // When the area comes out negative, nothing is drawn beyond the cleared background.
    if (area.x < 0 || area.y < 0) return;

    // A colour curve replaces every other kind of drawing.
    if (mpCColorCurve) {
        DrawColorCurve(dc);
        return;
    }

    double factor = -1;
    // Press shading (0.5) takes precedence over hover shading (0.2).
    if (mbPressedLook && mbPressed)
        factor = 0.5;
    else if (mbHoverLook && mbHover)
        factor = 0.2;
    if (factor > 0) {
        ColorProvider_cls* colors = GetPCColorProvider();
        // A fixed blue stands in when there is no colour provider.
        wxColour selected = colors ? colors->GetColor("Selected") : wxColour(0, 128, 255);
        wxColour fill = ColorProvider_cls::AlphaBlend(GetBackgroundColour(), selected, factor);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(fill));
        dc.DrawRectangle(0, 0, w, h);
    }

    // Without images, the panel shows the default frame and caption.
    if (mAstrBitmap.empty()) {
        DrawDefault(dc);
        return;
    }
    // A disabled panel with a disabled image shows only that image, without the frame.
    if (!IsEnabled() && !mstrBitmapDisable.empty()) {
        wxBitmap bmp = wxArtProvider::GetBitmap(mstrBitmapDisable, kArtClient, area);
        if (bmp.IsOk()) dc.DrawBitmap(bmp, mBorder.x, mBorder.y, true);
        return;
    }
    // A status beyond the images, which SetStatus can set, draws no image.
    if (mStatus >= mAstrBitmap.size()) return;
    if (!mAstrBitmap[mStatus].empty()) {
        const wxString& id = mbPressed ? mAstrBitmapPressed[mStatus] : mAstrBitmap[mStatus];
        // The art provider keeps every (id, size) it has cut, so a paint only looks it up.
        wxBitmap bmp = wxArtProvider::GetBitmap(id, kArtClient, area);
        if (bmp.IsOk()) dc.DrawBitmap(bmp, mBorder.x, mBorder.y, true);
    }
    if (mbDrawFrame) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(1, 1, w - 2, h - 2);
    }
}

void BitmapPanel_cls::DrawDefault(wxDC& dc)
{
    const int w = mClientSize.x, h = mClientSize.y;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(196, 196, 196), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, w, h);
    dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(1, 1, w - 2, h - 2);
    if (!mstrCaption.empty()) {
        dc.SetFont(GetFont());
        dc.SetTextForeground(GetForegroundColour());
        wxSize ext = dc.GetTextExtent(mstrCaption);
        dc.DrawText(mstrCaption, (w - ext.x) / 2, (h - ext.y) / 2);
    }
}

void BitmapPanel_cls::DrawColorCurve(wxDC& dc)
{
    ParamGroup_cls* group = mpCColorCurve;
    const int w = mClientSize.x, h = mClientSize.y;
    const int W = w - 2 * mBorder.x;
    group->PrecalcBegin();
    for (int i = 0; i < W; ++i) {
        const int x = mBorder.x + i;
        // The curve is sampled at i/W, from 0 at the left edge to just under 1 at the right.
        std::vector<double> v = group->GetVInterpolatedValue((double)i / W, true, nullptr, false);
        double r = v.size() > 0 ? v[0] : 0, g = v.size() > 1 ? v[1] : 0, b = v.size() > 2 ? v[2] : 0;
        double a = v.size() > 3 ? v[3] : 1;  // a curve without alpha is opaque
        // Type 0 draws a plain strip 24 pixels high. Type 1 draws the colour over a grey
        // checkerboard to show alpha.
        if (mColorCurveDrawType == 0) {
            wxColour c(ToByte(255 * r), ToByte(255 * g), ToByte(255 * b));
            dc.SetPen(wxPen(c));
            dc.SetBrush(wxBrush(c));
            dc.DrawRectangle(x, 0, 1, 24);
        } else if (mColorCurveDrawType == 1) {
            // Checker cells are 14 pixels wide, and the halves swap greys every cell: x 0–13 has
            // upper 98 and lower 162, x 14–27 has upper 162 and lower 98.
            const int k = x / 14;
            const int H = h / 2;
            const double upper = 98 + 64 * (k % 2);
            const double lower = 98 + 64 * ((k + 1) % 2);
            // Alpha above 1 brightens the colour instead, with each channel capped at 1: r 0.6
            // with a 2 gives 1.
            if (a > 1) {
                r = std::min(r * a, 1.0);
                g = std::min(g * a, 1.0);
                b = std::min(b * a, 1.0);
                a = 1;
            }
            // Blends the channel over the grey: c 1, grey 98 and a 0.5 give 127.5 + 49 = 176.5,
            // stored as 176.
            auto mix = [&](double c, double grey) { return ToByte(255 * c * a + grey * (1 - a)); };
            wxColour cu(mix(r, upper), mix(g, upper), mix(b, upper));
            wxColour cl(mix(r, lower), mix(g, lower), mix(b, lower));
            dc.SetPen(wxPen(cu));
            dc.SetBrush(wxBrush(cu));
            dc.DrawRectangle(x, mBorder.y, 1, H - mBorder.y);
            dc.SetPen(wxPen(cl));
            dc.SetBrush(wxBrush(cl));
            dc.DrawRectangle(x, H, 1, H - mBorder.y);
        }
    }
    // The caption appears only while the panel is pressed.
    if (mbPressed && !mstrCaption.empty()) {
        dc.SetFont(GetFont());
        dc.DrawText(mstrCaption, 0, 0);
    }
    // Closes the bracket opened by PrecalcBegin after all samples are taken.
    group->PrecalcEnd();
}

static BitmapPanel_cls* NewButton(wxWindow* parent, int id, wxSize size)
{
    BitmapPanel_cls* b = new BitmapPanel_cls(parent, id, wxDefaultPosition, size);
    // Every factory button sends its status to its parent on click.
    b->mbSendEvent = true;
    return b;
}

BitmapPanel_cls* BitmapPanel_cls::GetNewPCButtonPin(wxWindow* parent)
{
    BitmapPanel_cls* b = NewButton(parent, 5118, wxSize(20, 20));
    // Status 0 uses the unpin images and status 1 the pin images.
    b->AddBitmapStr("wxART_UNPIN_N", "wxART_UNPIN_P");
    b->AddBitmapStr("wxART_PIN_N", "wxART_PIN_P");
    b->SetBorder(1, 1);
    return b;
}

BitmapPanel_cls* BitmapPanel_cls::GetNewPCButtonDropDown(wxWindow* parent, int id)
{
    BitmapPanel_cls* b = NewButton(parent, id == -1 ? 5117 : id, wxSize(14, 14));
    b->AddBitmapStr("wxART_DROPDOWN");
    b->SetBorder(1, 1);
    // This button gets no pressed shading.
    b->mbPressedLook = false;
    return b;
}

BitmapPanel_cls* BitmapPanel_cls::GetNewPCButtonPanelHide(wxWindow* parent)
{
    BitmapPanel_cls* b = NewButton(parent, 5297, wxSize(20, 20));
    b->AddBitmapStr("wxART_SHOW", "wxART_SHOW_P");
    b->SetBorder(1, 1);
    return b;
}

BitmapPanel_cls* BitmapPanel_cls::GetNewPCButtonLink(wxWindow* parent)
{
    BitmapPanel_cls* b = NewButton(parent, 5119, wxSize(16, 16));
    b->AddBitmapStr("wxART_LINK_N");
    b->AddBitmapStr("wxART_LINK_P");
    b->SetBitmapStrDisable("wxART_LINK_D");
    // Starts disabled, so it shows its disabled image until it is enabled.
    b->Enable(false);
    return b;
}

BitmapPanel_cls* BitmapPanel_cls::GetNewPCButtonLock(wxWindow* parent, int id)
{
    BitmapPanel_cls* b = NewButton(parent, id, wxSize(16, 16));
    b->AddBitmapStr("wxART_LOCK_N");
    b->AddBitmapStr("wxART_LOCK_P");
    b->SetBitmapStrDisable("wxART_LOCK_D");
    // Like the link button, it starts disabled and shows its disabled image.
    b->Enable(false);
    return b;
}
