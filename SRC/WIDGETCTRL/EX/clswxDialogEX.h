// A dialog with the standard OK and Cancel button row, and a push button whose click events
// carry a text of its own.
#pragma once
#include <wx/button.h>
#include <wx/dialog.h>

class wxBoxSizer;

class wxDialogEX : public wxDialog {
public:
    wxDialogEX(wxWindow* parent, int id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
               const wxString& name = wxDialogNameStr);
    ~wxDialogEX() override;

    // Appends a row of "OK" (5100) and "Cancel" (5101) to the sizer; ShowModal returns the id.
    void CreateDefaultButtons(wxBoxSizer* sizer);
    // A message with an OK button, in a window of its own centred on the screen. The toolkit's
    // message box is only as wide as its text, and the title bar then cuts a short message's
    // title down to a letter or two; this one leaves the title room beside the frame's buttons.
    static void ShowMessage(const wxString& text, const wxString& title);
};

class wxButtonEX : public wxButton {
public:
    wxButtonEX(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0,
               const wxValidator& validator = wxDefaultValidator, const wxString& name = wxButtonNameStr);
    ~wxButtonEX() override;

    void ProcButton(wxCommandEvent& event);

    wxString mstrEventText;
};
