// A read-only drop-down list of texts whose value is exchanged as the index of the chosen text.
#pragma once
#include <wx/combobox.h>

#include <vector>

class AtoiComboCtrl_cls : public wxComboBox {
public:
    // The style argument is not used: the box is always a read-only drop-down.
    AtoiComboCtrl_cls(wxWindow* parent, int id, wxString value, unsigned int count, wxString* choices,
                      unsigned int style = 0, wxSize size = wxDefaultSize);
    ~AtoiComboCtrl_cls() override;

    // The index of the first choice equal to the shown text; -1 when none matches.
    int GetValueInt();
    // Shows the choice of that index; an index outside the choices is ignored.
    void SetValueInt(int index);

private:
    std::vector<wxString> mVstrChoice;
    unsigned int mChoiceNum = 0;
};
