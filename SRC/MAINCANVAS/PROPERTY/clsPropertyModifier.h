// The modifier page (mode 0) and the data-process page (mode 1) of the property window: the
// linked object's modifiers or data processes, one panel each on its edit copy, under headers
// with an eye (on/off), a close button (delete) and a drag handle (move). The add button's
// menu offers the classes that suit the object. Every change is a command of the object; the
// page rebuilds when the object announces it.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsIdRanges.h"
#include "MAINCANVAS/PROPERTY/clsPropertyStack.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"

class wxButton;
struct ModifierClassRow_cls;

enum {
    ID_BTN_PROPERTY_ADD_MODIFIER = ID_PAGE_ADD_BTN_FIRST,
};

class PropertyModifier_cls : public wxPanelEX, public PropertyStack_cls, public ConfListContainer_cls {
public:
    PropertyModifier_cls(Property_cls* owner, int mode, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyModifier_cls() override;

    void SetToDefaultParam();
    bool IsDataProcPage() const { return mPanelType == _PANEL_PROPERTY_DATAPROC; }

    void Reconnect() override;
    void Disconnect() override;
    void UpdatePanels(const wxString& tag) override;
    void ProcAfterMathModifier(wxString what, wxString arg);
    void HideAndShowStack() override;

    std::vector<Attribute_cls*> GetVpCListed() override;
    bool HasPanel(Attribute_cls* attribute) override;
    Attribute_cls* GetPCNewBuffer(Attribute_cls* source) override;
    MultiInputPanel_cls* GetPCNewPanelOf(Attribute_cls* buffer, MNumPainBase_cls* pane) override;
    void SyncBuffer(Attribute_cls* buffer) override;
    void CommitBuffer(Attribute_cls* buffer) override;
    MNumPainBase_cls* GetPCNewStackPane() override;
    bool CanCommit() override { return GetPCLinkedObj() != nullptr; }

    // Commands.
    // The add menu's entries for an object class on this kind of page: those whose class
    // has an edit copy, so that an added entry always shows its panel.
    static std::vector<const ModifierClassRow_cls*> GetVMenuEntries(const wxString& objectClass, bool dataProc);
    // The object kinds the picker of the object's modifier or data process named key lists,
    // from its class's row ("ALL" when there is no such attribute).
    static wxString GetStrPickKind(SceneObj_cls* object, const wxString& key);
    // Hands a picked object to the attribute named key on the object; false when the object
    // has no such attribute (the pick then selects the object instead).
    static bool PickTarget(SceneObj_cls* object, const wxString& key, const wxString& picked);
    void AddModifierCommand(wxString className, wxString baseName);
    void AddDProcCommand(wxString className, wxString baseName);
    void OnAddItem(wxCommandEvent& event);
    void OnAddMenu(wxCommandEvent& event);
    void OnDeleteModifier(wxCommandEvent& event);
    void OnToggleValidity(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event) override;
    void OnPopMenu(wxCommandEvent& event) override;
    void OnVolumeCoordEdit(wxCommandEvent& event);

    wxButton* mpCAddButton = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
