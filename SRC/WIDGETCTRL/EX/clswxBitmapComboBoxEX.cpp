/*
 * Under GTK, a key press on a box with no entry uses the plain window's input-method filter.
 */
#include "WIDGETCTRL/EX/clswxBitmapComboBoxEX.h"

wxBitmapComboBoxEX::wxBitmapComboBoxEX(wxWindow* parent, int id, const wxString& value, long style)
    : wxBitmapComboBox(parent, id, value, wxDefaultPosition, wxDefaultSize, 0, nullptr, style)
{
}

#ifdef __WXGTK__
int wxBitmapComboBoxEX::GTKIMFilterKeypress(GdkEventKey* event) const
{
    // A read-only box has no entry: the combo box's own filter is skipped.
    if (!GetEntry()) return wxWindow::GTKIMFilterKeypress(event);
    return wxBitmapComboBox::GTKIMFilterKeypress(event);
}
#endif
