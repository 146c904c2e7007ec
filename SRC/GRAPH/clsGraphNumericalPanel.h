// The number column beside both curve editors: the members' values at the navigator, the
// active key's time, value, type and ease factor and, in the colour-curve editor, the data range
// and the twelve colour-map templates. Every row edits an item of the editor; the hooks then
// ask the editor to carry the edit into the parameter group.
#pragma once
#include <wx/arrstr.h>

#include "CORE/clsHookItem.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"

class EditorBase_cls;
class MultiInputPanel_cls;
class ParamGroup_cls;

class GraphNumericalPanel_cls : public MNumPainBase_cls, public HookItem_cls, public WidgetCommon_cls {
public:
    GraphNumericalPanel_cls(EditorBase_cls* editor, wxSize& minSize);
    ~GraphNumericalPanel_cls() override;

    void SetMNumValue();
    void SetMNumKey();
    void SetMNumTemplate();
    // Shows the rows the group needs, named after its members; hides them without a group.
    void UpdateLabels(ParamGroup_cls* group);
    void UpdateTemplateButtons();

    void HookFunc01(wxCommandEvent& event) override;
    void HookFunc02(wxCommandEvent& event) override;
    void HookFunc03(wxCommandEvent& event) override;
    void OnTemplate(wxCommandEvent& event);

    EditorBase_cls* mpCEditor;
    MultiInputPanel_cls* mpCMNumValue = nullptr;
    MultiInputPanel_cls* mpCMNumKey = nullptr;
    MultiInputPanel_cls* mpCMNumTemplate = nullptr;
    wxArrayString mastrClosedItem;
    int miRowRange = -1;
    int miRowColor = -1;
    int miRowMember0 = -1;
    int miRowKeyTimeValue = -1;
    int miRowKeyType = -1;
    int miRowKeyEase = -1;
    int miRowTemplate[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

private:
    wxDECLARE_EVENT_TABLE();
};
