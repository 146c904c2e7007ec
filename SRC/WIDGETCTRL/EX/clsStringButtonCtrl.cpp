/*
 * Draws icon and text buttons and records the hit rectangle of each one in the linked vector.
 * DrawEmpty records a zero rectangle, so indices stay matched to the owner's items even where an
 * item has no button.
 */
#include "WIDGETCTRL/EX/clsStringButtonCtrl.h"

#include <wx/dcmemory.h>
#include <wx/icon.h>

#include <algorithm>

void IconButtonCtrl_cls::Draw(wxDC& dc, wxIcon* icon, int x, int y)
{
    if (!icon) return;
    dc.DrawIcon(*icon, x, y);
    if (mpVRect) mpVRect->push_back(wxRect(x, y, icon->GetWidth(), icon->GetHeight()));
}

void IconButtonCtrl_cls::DrawEmpty()
{
    if (mpVRect) mpVRect->push_back(wxRect(0, 0, 0, 0));
}

void StringButtonCtrl_cls::SetLink(wxMemoryDC* measure, std::vector<wxRect>* rects)
{
    mpCMeasureDC = measure;
    mpVRect = rects;
}

int StringButtonCtrl_cls::Draw(wxDC& dc, wxString text, int x, int y, bool frame)
{
    wxCoord w = 0, h = 0;
    if (mpCMeasureDC)
        mpCMeasureDC->GetTextExtent(text, &w, &h);
    else
        dc.GetTextExtent(text, &w, &h);
    if (frame) dc.DrawRectangle(x - 4, y, w + 8, h);
    dc.DrawText(text, x, y);
    // The recorded width is at least 30 pixels, giving short text a usable hit area; the frame's
    // extra 4 pixels on each side are not recorded.
    if (mpVRect) mpVRect->push_back(wxRect(x, y, std::max(30, (int)w), (int)h));
    return w;
}

void StringButtonCtrl_cls::DrawEmpty()
{
    if (mpVRect) mpVRect->push_back(wxRect(0, 0, 0, 0));
}
