// The graph editor panel: the member curves of one parameter group over normalised time,
// between a time ruler and a value ruler, under the displayed-range strip and the navigator,
// beside the channel column and, on demand, the numerical panel. The group comes from its own
// selector or follows the group another panel selects, unless pinned.
#pragma once
#include <istream>

#include "GRAPH/clsEditorBase.h"
#include "TIMELINE/clsDefaultKey.h"
#include "WIDGETCTRL/EX/clsSelectorPopup.h"

class wxBitmapButton;
class wxCheckBox;

class GraphEditor_cls : public DefaultKey_cls, public EditorBase_cls {
public:
    GraphEditor_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~GraphEditor_cls() override;

    void SetToDefaultParam();
    void UpdatePanels(const wxString& tag, bool flag);
    void ProcAfterMath(const wxString& word, wxString argument, bool force = false);
    void ReadStrLine(std::wistream& stream, wxString tag, wxString line);
    void Serialize(wxString& out);
    void Rescale(bool repaint);
    void UpdateButtonsXYZ();
    void SetTicsMode(int mode);

    void OnMenuView(wxCommandEvent& event);
    void OnMenuChannel(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnTicsMode(wxCommandEvent& event);
    void OnRescale(wxCommandEvent& event);
    void OnButtonDefaultKey(wxCommandEvent& event);
    void OnMenuExtrapolate(wxCommandEvent& event);
    void OnMenuZoom(wxCommandEvent& event);
    void OnPopMenu(wxCommandEvent& event);
    void OnMenuCopyKey(wxCommandEvent& event);
    void OnMenuPasteKey(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void OnZoomAuto(wxCommandEvent& event);
    void OnCmbDefaultKey(wxCommandEvent& event);
    // The key clipboard's texts, under the header "CopySelectedKeys".
    wxString GetStrCopySelectedKeys();
    void PasteKeys(const wxString& text);

    ConfItemBOOL_cls mCZoomAuto;
    SelectorPopup_cls mCSelector;
    wxBitmapButton* mpCButtonZoomIn = nullptr;
    wxBitmapButton* mpCButtonZoomOut = nullptr;
    wxBitmapButton* mpCButtonZoomAuto = nullptr;
    wxButton* mpCButtonRescale = nullptr;
    wxCheckBox* mpCCheckSnapping = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
