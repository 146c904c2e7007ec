// The small modal dialog in which the main frame shows a block of information text (about,
// OpenGL and status information): the text, a link line and a centred OK button.
#pragma once
#include <wx/dialog.h>

class wxHyperlinkCtrl;

class AboutBox_cls : public wxDialog {
public:
    AboutBox_cls(wxWindow* parent, int id, wxString title, wxString text);
    ~AboutBox_cls() override = default;

    void HideURL();
    void OnOk(wxCommandEvent& event);

    wxHyperlinkCtrl* mpCHyperLink;
};
