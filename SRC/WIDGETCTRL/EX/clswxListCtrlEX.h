// A list control whose rows are inserted and rewritten from vectors of texts, and which hands
// right clicks on to its parent after redrawing itself.
#pragma once
#include <wx/listctrl.h>

#include <vector>

class wxListCtrlEX : public wxListCtrl {
public:
    wxListCtrlEX(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);
    ~wxListCtrlEX() override;

    // Inserts a row at the index; -1 means before the first selected row, or at the end.
    void AddListItem(int index, std::vector<wxString> texts);
    // Rewrites the first texts.size() columns of the row.
    void SetListItem(int row, std::vector<wxString> texts);

    void OnScroll(wxScrollWinEvent& event);
    void OnMouse(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
