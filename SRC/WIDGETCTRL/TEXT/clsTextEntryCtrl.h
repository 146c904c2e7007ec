// The text editor panel: its header with the type selector and the fold and split buttons.
// The editor itself joins it with the scripting work.
#pragma once
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class TextEntryCtrl_cls : public wxPanelEX {
public:
    TextEntryCtrl_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~TextEntryCtrl_cls() override;

    void UpdatePanels(const wxString& tags);
    void ProcAfterMath(const wxString& word, const wxString& argument);
    // Asks to apply edits not yet applied to the target; with no editor yet there are none.
    void CheckChange();
};
