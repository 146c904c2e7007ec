// A drop-down of texts with icons. A read-only one has no text field under GTK, yet the
// toolkit hands the keys pressed while it has the focus (after its list was closed with
// Escape) to that missing field's input method, which prints criticals: such keys go the
// way of any other window's.
#pragma once
#include <wx/bmpcbox.h>

class wxBitmapComboBoxEX : public wxBitmapComboBox {
public:
    wxBitmapComboBoxEX(wxWindow* parent, int id, const wxString& value, long style);

protected:
#ifdef __WXGTK__
    int GTKIMFilterKeypress(GdkEventKey* event) const override;
#endif
};
