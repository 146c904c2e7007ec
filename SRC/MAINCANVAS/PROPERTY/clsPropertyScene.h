// The scene filter page of the property window: the post-process filter stack, one panel per
// filter on its edit copy, with "Add Filter" and, in the panels' headers, an eye (on/off), a
// close button (delete) and a drag handle (move). It follows no object. It also answers the
// buttons inside the legend, overlay and occlusion panels (target, clear, font, image path,
// colour).
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsIdRanges.h"
#include "MAINCANVAS/PROPERTY/clsPropertyStack.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class FilterBase_cls;
class wxButton;

enum {
    ID_BTN_PROPERTY_ADD_FILTER = ID_PAGE_ADD_BTN_LAST,
};

class PropertyScene_cls : public wxPanelEX, public ConfListContainer_cls, public PropertyStack_cls {
public:
    PropertyScene_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyScene_cls() override;

    void SetToDefaultParam();
    void Reconnect() override;
    void Disconnect() override;
    void UpdatePanels(const wxString& tag) override;
    void ProcAfterMathScene(wxString what, wxString arg);
    void UpdateButtonColor();

    std::vector<Attribute_cls*> GetVpCListed() override;
    bool HasPanel(Attribute_cls* attribute) override;
    Attribute_cls* GetPCNewBuffer(Attribute_cls* source) override;
    MultiInputPanel_cls* GetPCNewPanelOf(Attribute_cls* buffer, MNumPainBase_cls* pane) override;
    void SyncBuffer(Attribute_cls* buffer) override;
    void CommitBuffer(Attribute_cls* buffer) override;
    MNumPainBase_cls* GetPCNewStackPane() override;

    // Where the overlay's file dialog starts: the overlay's current image, else the last
    // image file used; empty for the dialog's defaults.
    static wxString GetStrOverlayStart(const wxString& currentPath, const wxString& lastImage);

    void OnAddFilter(wxCommandEvent& event);
    void OnAddMenu(wxCommandEvent& event);
    void OnDeleteFilter(wxCommandEvent& event);
    void OnToggleValidity(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event) override;
    void OnPopMenu(wxCommandEvent& event) override;
    void OnLegendTargetClear(wxCommandEvent& event);
    void OnLegendFont(wxCommandEvent& event);
    void OnBtnColorSSAO(wxCommandEvent& event);
    void OnOverlayPath(wxCommandEvent& event);

    // The font dialog; replaced in tests.
    static wxString (*msfnChooseFont)(wxWindow* parent, const wxString& description);

    wxButton* mpCAddButton = nullptr;

private:
    FilterBase_cls* GetPCFilter(const wxString& name);
    wxDECLARE_EVENT_TABLE();
};
