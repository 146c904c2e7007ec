/*
 * Builds a modal dialog with the given text, a fixed library link and a centred OK button,
 * arranged in nested sizers with 50-pixel side margins; HideURL takes the link out of the layout,
 * and OnOk closes the dialog with return code 0.
 */
#include "clsAboutBox.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

AboutBox_cls::AboutBox_cls(wxWindow* parent, int id, wxString title, wxString text)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    wxStaticText* label = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxSize(520, -1), 0);
    const wxString link = "https://www.wxwidgets.org/";
    mpCHyperLink = new wxHyperlinkCtrl(this, wxID_ANY, link, link, wxDefaultPosition, wxSize(480, -1),
                                       wxNO_BORDER | wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT);
    mpCHyperLink->SetNormalColour(wxColour(32, 32, 255));
    mpCHyperLink->SetHoverColour(wxColour(255, 32, 32));
    wxButton* ok = new wxButton(this, GetAffirmativeId(), "OK");
    // The OK button uses the affirmative id, so both its click and this binding lead to OnOk.
    Bind(wxEVT_BUTTON, &AboutBox_cls::OnOk, this, GetAffirmativeId());

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    row->Add(ok, 0, wxEXPAND);
    row->AddStretchSpacer(1);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(30);
    column->Add(label, 0, wxEXPAND);
    column->AddSpacer(10);
    column->Add(mpCHyperLink, 0, wxEXPAND);
    column->AddSpacer(10);
    column->Add(row, 0, wxEXPAND);
    column->AddSpacer(10);
    wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->AddSpacer(50);
    outer->Add(column, 1, wxEXPAND);
    outer->AddSpacer(50);
    // The dialog is sized to its contents, which are about 520 pixels of text width plus the two
    // margins.
    SetSizerAndFit(outer);
}

void AboutBox_cls::HideURL()
{
    mpCHyperLink->Hide();
    // Layout is run again after hiding so the remaining controls close up the link's gap.
    Layout();
}

void AboutBox_cls::OnOk(wxCommandEvent& event)
{
    (void)event;
    EndModal(0);
}
