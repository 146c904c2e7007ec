/*
 * Paints a strip of icon cells, each mItemWidth wide with a one-pixel gap between them, with the
 * selected cell filled in the "Active" colour and a caption after the strip. A left press selects
 * the cell under the pointer and sends wxEVT_COMBOBOX to the parent. The cell count mItemNum is
 * taken from mVstrArt at each paint, and hit testing relies on it, so clicks only work after the
 * first paint.
 */
#include "WIDGETCTRL/EX/clsIconSelector.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>

#include "WIDGETCTRL/WX/clsColorProvider.h"

wxBEGIN_EVENT_TABLE(IconSelector_cls, wxPanel)
    EVT_PAINT(IconSelector_cls::OnPaint)
    EVT_MOUSE_EVENTS(IconSelector_cls::OnMouse)
wxEND_EVENT_TABLE()

IconSelector_cls::IconSelector_cls(wxWindow* parent, int id, unsigned int selected, std::vector<wxString> artIds,
                                   wxPoint pos, wxSize size, long style)
    : wxPanel(parent, id, pos, size, style), mVstrArt(artIds), mSelected((int)selected), mSizeAtConstruction(size)
{
    SetBackgroundColour(wxColour(216, 216, 216));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A fixed height given at construction makes square cells of that height; with wxDefaultSize's
    // -1 the cells stay 16 by 16.
    if (size.y != -1) mItemWidth = mItemHeight = size.y;
}

void IconSelector_cls::SetItemSize(wxSize size)
{
    mItemWidth = size.x;
    mItemHeight = size.y;
}

void IconSelector_cls::SetValueInt(int index)
{
    mSelected = index;
    Refresh(false);
}

int IconSelector_cls::GetIndexAt(int x) const
{
    if (x < 0) return -1;
    // Cells repeat every mItemWidth + 1 pixels, so with width 16, x = 35 gives 35 / 17 = 2, the
    // third cell.
    const int index = x / (mItemWidth + 1);
    return index < mItemNum ? index : -1;
}

int IconSelector_cls::GetSelected(wxMouseEvent& event)
{
    return GetIndexAt(event.GetX());
}

wxString IconSelector_cls::GetStrCaption() const
{
    if (!mVStrLabel.empty()) {
        // A selection without a label of its own shows nothing.
        return (mSelected >= 0 && (size_t)mSelected < mVStrLabel.size()) ? mVStrLabel[(size_t)mSelected] : wxString();
    }
    if (mVstrArt.empty()) return wxString();
    // The index is zero-based: the third of five icons reads "2/5".
    return wxString::Format("%d/%d", mSelected, (int)mVstrArt.size());
}

void IconSelector_cls::OnPaint(wxPaintEvent& event)
{
    wxAutoBufferedPaintDC dc(this);
    mItemNum = (int)mVstrArt.size();
    GetClientSize(&mClientWidth, &mClientHeight);
    // Centres the cells vertically in the client area.
    const int top = (mClientHeight - mItemHeight) / 2;
    // The owner may have given the strip a colour of its own.
    dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetFont(*wxNORMAL_FONT);

    dc.SetPen(wxPen(wxColour(128, 128, 164), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Each frame lies one pixel outside its cell, so the frames of neighbouring cells share the
    // gap column between them.
    for (int i = 0; i < mItemNum; ++i) dc.DrawRectangle((mItemWidth + 1) * i, top - 1, mItemWidth + 2, mItemHeight + 2);

    dc.SetPen(*wxTRANSPARENT_PEN);
    ColorProvider_cls* colors = GetPCColorProvider();
    dc.SetBrush(wxBrush(colors ? colors->GetColor("Active") : wxColour(128, 128, 128)));
    for (int i = 0; i < mItemNum; ++i) {
        const int x = (mItemWidth + 1) * i + 1;
        if (i == mSelected) dc.DrawRectangle(x, top, mItemWidth, mItemHeight);
        // Bitmaps are fetched at cell size on every paint; a missing one leaves the cell blank, or
        // filled if it is selected.
        wxBitmap bmp = wxArtProvider::GetBitmap(mVstrArt[(size_t)i], "wxART_OTHER_C", wxSize(mItemWidth, mItemHeight));
        if (bmp.IsOk()) dc.DrawBitmap(bmp, x, top, false);
    }
    wxString caption = GetStrCaption();
    if (!caption.empty()) dc.DrawText(caption, mItemWidth * mItemNum + 12, (mClientHeight - mCaptionHeight) / 2);
    event.Skip();
}

void IconSelector_cls::OnMouse(wxMouseEvent& event)
{
    // Every mouse event is consumed; only a left press on a cell does anything.
    if (!event.LeftDown()) return;
    const int index = GetIndexAt(event.GetX());
    if (index < 0) return;
    mSelected = index;
    // The parent is told before the repaint and can read the new index with GetValueInt;
    // SetValueInt sends no event.
    SendEvent(GetParent(), wxEVT_COMBOBOX, GetId());
    Refresh(false);
}
