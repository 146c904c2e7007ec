/*
 * Fits a window rectangle into the display's client area. It first moves the rectangle left and
 * up, then shrinks it if it is still too large, and can apply the result to a window.
 */
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"

#include <wx/window.h>

#include <algorithm>
#include <cstdio>

wxRect SizeAdjuster_cls::FitRect(wxRect r, const wxRect& display)
{
    const int dx = display.x, dy = display.y;
    const int R = dx + display.width, B = dy + display.height;
    std::printf("%d %d %d %d\n", r.x, r.x + r.width - 1, r.y, r.y + r.height - 1);
    std::printf("%d %d %d %d\n", dx, R - 1, dy, B - 1);
    // The shift never takes x below 0. With x 900 and width 300 on a display 1024 wide, the
    // overshoot is 176, so x becomes 724.
    if (r.x + r.width > R) r.x -= std::min(r.x + r.width - R, r.x);
    if (r.y + r.height > B) {
        int s = std::min(r.y + r.height - B, r.y);
        r.y -= s;
        std::printf("offsetY = %d\n", s);
    }
    // The left edge is then pulled onto the display.
    if (r.x < dx) r.x = dx;
    // Still too large: shrink on both sides as wxRect::Inflate does.
    if (r.x + r.width > R) r.Inflate(-(r.x + r.width - R), 0);
    if (r.y + r.height > B) r.Inflate(0, -(r.y + r.height - B));
    return r;
}

wxRect SizeAdjuster_cls::GetCRectWindowFitting(wxRect rect)
{
    return FitRect(rect, wxGetClientDisplayRect());
}

void SizeAdjuster_cls::AdjustWindowFitting(wxWindow* window)
{
    if (!window) return;
    AdjustWindowFitting(window, wxRect(window->GetScreenPosition(), window->GetSize()));
}

void SizeAdjuster_cls::AdjustWindowFitting(wxWindow* window, wxRect rect)
{
    if (!window) return;
    wxRect r = GetCRectWindowFitting(rect);
    window->SetSize(r.x, r.y, r.width, r.height, wxSIZE_AUTO_WIDTH | wxSIZE_AUTO_HEIGHT);
    std::printf("Final Pos=%d %d\n", r.x, r.y);
}
