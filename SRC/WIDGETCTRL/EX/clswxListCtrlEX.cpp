/*
 * Rows are built from vectors of texts: the first text goes into the item itself, and each later
 * text fills the next column. Both methods drop texts beyond the column count. A right-button
 * release is queued to the parent and the list redraws itself. A scroll forces a repaint by moving
 * one line down and back up.
 */
#include "WIDGETCTRL/EX/clswxListCtrlEX.h"

wxBEGIN_EVENT_TABLE(wxListCtrlEX, wxListCtrl)
    EVT_RIGHT_UP(wxListCtrlEX::OnMouse)
    EVT_SCROLLWIN(wxListCtrlEX::OnScroll)
wxEND_EVENT_TABLE()

wxListCtrlEX::wxListCtrlEX(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style)
{
}

wxListCtrlEX::~wxListCtrlEX() = default;

void wxListCtrlEX::AddListItem(int index, std::vector<wxString> texts)
{
    // An empty vector inserts no row.
    if (texts.empty()) return;
    long row = index;
    if (index == -1) {
        row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (row == -1) row = GetItemCount();
    }
    // An index out of range appends the row: with 5 rows, index 9 gives row 5.
    if (row < 0 || row > GetItemCount()) row = GetItemCount();
    wxListItem item;
    item.SetId(row);
    item.SetText(texts[0]);
    item.SetState(0);
    item.SetData((long)0);
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_DATA);
    long made = InsertItem(item);
    // The insert failed, so no columns are filled.
    if (made < 0) return;
    for (size_t c = 1; c < texts.size() && (int)c < GetColumnCount(); ++c) SetItem(made, (int)c, texts[c], -1);
}

void wxListCtrlEX::SetListItem(int row, std::vector<wxString> texts)
{
    // A row out of range is ignored; texts.size() may be below the column count, which leaves
    // later columns as they were.
    if (row < 0 || row >= GetItemCount()) return;
    for (size_t c = 0; c < texts.size() && (int)c < GetColumnCount(); ++c) SetItem(row, (int)c, texts[c], -1);
}

void wxListCtrlEX::OnScroll(wxScrollWinEvent& event)
{
    // A line down and back up makes the control redraw its rows.
    ScrollList(0, 1);
    ScrollList(0, -1);
    event.Skip();
}

void wxListCtrlEX::OnMouse(wxMouseEvent& event)
{
    // The parent gets a queued copy, which runs after this handler has finished.
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->AddPendingEvent(event);
    Refresh(true);
    Update();
    if (GetItemCount() > 0) RefreshItems(0, GetItemCount() - 1);
    event.Skip();
}
