// The window of the key dialogs and the scene dialog: a plain modal dialog that appends the
// Cancel/OK row, refits itself after rows were shown or hidden and keeps itself on screen.
#pragma once
#include <wx/dialog.h>

class wxBoxSizer;

class DialogBase_cls : public wxDialog {
public:
    DialogBase_cls(wxWindow* parent, int id, wxString title, wxPoint pos);
    ~DialogBase_cls() override;

    // A right-aligned row of "Cancel" (5101) and "OK" (5100); a press ends the modal loop
    // with the button's id.
    void AddBasicButtons(wxBoxSizer* sizer);
    void ResizeDialog();
    // Moves the dialog into the display's client area, keeping its size.
    void AdjustWindowFitting();
    // The rectangle moved, and shrunk where still too large, into the display's client area.
    static wxRect GetCRectWindowFitting(wxRect r);
    static wxRect GetCRectWindowFitting(wxRect r, const wxRect& display);
};
