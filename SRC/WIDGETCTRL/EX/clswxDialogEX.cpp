#include "WIDGETCTRL/EX/clswxDialogEX.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxDialogEX::wxDialogEX(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name)
{
}

wxDialogEX::~wxDialogEX() = default;

void wxDialogEX::CreateDefaultButtons(wxBoxSizer* sizer)
{
    wxButton* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(ok, 1, wxEXPAND);
    row->Add(cancel, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND);
}

void wxDialogEX::ShowMessage(const wxString& text, const wxString& title)
{
    wxDialogEX box(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "message");
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&box, wxID_ANY, text), 0, wxALL, 16);
    sizer->Add(box.CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // The frame draws the title in a bolder font and keeps an icon and three buttons beside it.
    sizer->SetMinSize(wxSize(box.GetTextExtent(title).x * 3 / 2 + 160, -1));
    box.SetSizerAndFit(sizer);
    box.Centre(wxBOTH);
    box.ShowModal();
}

wxButtonEX::wxButtonEX(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                       long style, const wxValidator& validator, const wxString& name)
    : wxButton(parent, id, label, pos, size, style, validator, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
#ifdef __WXGTK3__
    // A button whose width the panel sets: the theme's side padding only takes room from the
    // label, and a narrow button (30 pixels) was left with none and drew no label at all.
    if (size.GetWidth() > 0) GTKApplyCssStyle("* { padding-left: 2px; padding-right: 2px; min-width: 0; }");
#endif
    Bind(wxEVT_BUTTON, &wxButtonEX::ProcButton, this, GetId());
}

wxButtonEX::~wxButtonEX() = default;

void wxButtonEX::ProcButton(wxCommandEvent& event)
{
    event.SetString(mstrEventText);
    event.Skip();
}
