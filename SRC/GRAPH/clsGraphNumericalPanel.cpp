/*
 * Builds the graph editor's side panel of input pages. It always has "parameter" and "active key"
 * pages, plus a "template" page for colour curves. Each page binds the editor's configuration
 * items to rows and records row indices so that UpdateLabels can show, hide and rename rows for
 * the linked group. Hooks route edits back to the editor's sync methods. Template buttons send
 * button events whose IDs map to the preset index.
 */
#include "GRAPH/clsGraphNumericalPanel.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "GRAPH/clsColorCurveEditor.h"
#include "GRAPH/clsEditorBase.h"
#include "PARAMETER/clsParamGroup.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorCurveProvider.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

wxBEGIN_EVENT_TABLE(GraphNumericalPanel_cls, MNumPainBase_cls)
    EVT_COMMAND_RANGE(ID_BTN_CC_TEMPLATE0, ID_BTN_CC_TEMPLATE11, wxEVT_BUTTON, GraphNumericalPanel_cls::OnTemplate)
wxEND_EVENT_TABLE()

namespace {
const char* const kPageName = "GraphNumericalPanel";
}

GraphNumericalPanel_cls::GraphNumericalPanel_cls(EditorBase_cls* editor, wxSize& minSize)
    : MNumPainBase_cls(editor, minSize, true), mpCEditor(editor)
{
    if (ColorProvider_cls* colours = GetPCColorProvider()) SetBackgroundColour(colours->GetColor("EditPanel"));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNumValue();
    SetMNumKey();
    SetMNum(mpCMNumValue, mastrClosedItem, "parameter", true, false);
    SetMNum(mpCMNumKey, mastrClosedItem, "active key", true, false);
    // Only colour curve editors get the template page. In other editors mpCMNumTemplate stays
    // unset, and UpdateTemplateButtons returns early.
    if (editor->IsColorCurveEditor()) {
        SetMNumTemplate();
        SetMNum(mpCMNumTemplate, mastrClosedItem, "template", true, false);
    }
    InitLayoutNumPanels(sizer);
    // No group yet, so the group-dependent rows start hidden.
    UpdateLabels(nullptr);
    SetSizer(sizer);
    sizer->Fit(this);
    // Applied after Fit so the given minimum wins over the fitted size.
    SetMinSize(minSize);
}

GraphNumericalPanel_cls::~GraphNumericalPanel_cls() = default;

void GraphNumericalPanel_cls::SetMNumValue()
{
    EditorBase_cls& e = *mpCEditor;
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumValue, this, kPageName, false);
    p->mMinWidth = 180;
    p->mLabelWidth = 80;
    // UpdateLabels reads four consecutive rows starting at miRowMember0, so the member rows must
    // be combined in order.
    if (!e.IsColorCurveEditor()) {
        for (int i = 0; i < 4; ++i) {
            // The step is set again before each item because every combined item takes the current
            // step.
            p->mdNextStep = 0.1;
            const int row = p->CombineConfItem(e.mCCurrent[i], wxString::Format("%d", i), true);
            if (i == 0) miRowMember0 = row;
        }
    } else {
        ColorCurveEditor_cls& cc = static_cast<ColorCurveEditor_cls&>(e);
        // The range and colour rows exist only here. Elsewhere they stay as set at construction,
        // and UpdateLabels skips them when negative.
        miRowRange = p->CombineSizer(2, "Mix/Max", true);
        p->mdNextStep = 0.1;
        p->CombineConfItem(cc.mCXRangeMin, "", true);
        p->mdNextStep = 0.1;
        p->CombineConfItem(cc.mCXRangeMax, "", true);
        p->mLabelWidth = 30;
        miRowColor = p->CombineSizer(3, "RGB", true);
        p->mdNextStep = 0.1;
        miRowMember0 = p->CombineConfItem(e.mCCurrent[0], "", true);
        p->CombineConfItem(e.mCCurrent[1], "", true);
        p->CombineConfItem(e.mCCurrent[2], "", true);
        p->CombineConfItem(e.mCCurrent[3], "alpha", true);
    }
    p->FinishSetting();
    // Pressing Enter in any row pushes the page's values back to the parameter.
    p->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_TEXT_ENTER, -1, "parameter");
}

void GraphNumericalPanel_cls::SetMNumKey()
{
    EditorBase_cls& e = *mpCEditor;
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumKey, this, kPageName, false);
    p->mMinWidth = 180;
    p->mLabelWidth = 80;
    miRowKeyTimeValue = p->CombineSizer(2, "NT/Value", true);
    p->CombineConfItem(e.mCActiveKeyXnorm, "", true);
    p->CombineConfItem(e.mCActiveKeyValue, "", true);
    if (StringProvider_cls* strings = GetPCStringProvider()) p->SetChoiceList(3, strings->GetAstr("KeyFrameType"));
    miRowKeyType = p->CombineConfItem(e.mCActiveKeyType, "Type", true);
    miRowKeyEase = p->CombineConfItem(e.mCActiveKeyEaseFactor, "Ease Factor", true);
    p->FinishSetting();
    // Both text entry and choice changes sync the active key.
    p->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, -1, "active key");
    p->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_COMBOBOX, -1, "active key");
}

void GraphNumericalPanel_cls::SetMNumTemplate()
{
    ColorCurveEditor_cls& cc = static_cast<ColorCurveEditor_cls&>(*mpCEditor);
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumTemplate, this, kPageName, false);
    p->mMinWidth = 180;
    p->CombineConfItem(cc.mCTemplateAlpha, "Use Alpha", true);
    // Four rows of three give buttons 0 to 11, with IDs consecutive from ID_BTN_CC_TEMPLATE0,
    // matching the event range and OnTemplate.
    for (int line = 0; line < 4; ++line) {
        p->CombineSizer(3, "", true);
        for (int k = line * 3; k < line * 3 + 3; ++k)
            miRowTemplate[k] = p->CombineBitmapPanel(ID_BTN_CC_TEMPLATE0 + k, wxString::Format("template%d", k), -1, true);
    }
    p->FinishSetting();
    p->SetHook(this, &HookItem_cls::HookFunc03, wxEVT_CHECKBOX, -1, "template");
    ColorCurveProvider_cls* presets = GetPCColorCurveProvider();
    for (int k = 0; k < 12; ++k) {
        // Skips any row whose window is not a bitmap panel.
        BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(p->mVCInputItem[(size_t)miRowTemplate[k]].mpCWindow);
        if (!b) continue;
        // Makes the panel emit a button event on click, which the event table routes to
        // OnTemplate.
        b->mbSendEvent = true;
        b->SetBorder(1, 1);
        if (presets) b->SetColorCurveLink(presets->GetPCColorCurve(k));
    }
    UpdateTemplateButtons();
}

void GraphNumericalPanel_cls::UpdateLabels(ParamGroup_cls* group)
{
    MultiInputPanel_cls* v = mpCMNumValue;
    MultiInputPanel_cls* k = mpCMNumKey;
    // At most four members are shown. For example, three parameters show rows 0 to 2 and hide row
    // 3, and no group hides all four.
    const int m = group ? (int)std::min<size_t>(group->mVCParameter.size(), 4) : 0;
    for (int row : {miRowRange, miRowColor})
        if (row >= 0) v->mVCInputItem[(size_t)row].Show(group != nullptr);
    for (int i = 0; i < 4; ++i) {
        InputItem_cls& item = v->mVCInputItem[(size_t)(miRowMember0 + i)];
        if (i < m) {
            item.mstrLabel = group->mVCParameter[(size_t)i].GetStrName();
            item.UpdateLabel();
        }
        item.Show(i < m);
    }
    for (int row : {miRowKeyTimeValue, miRowKeyType, miRowKeyEase}) k->mVCInputItem[(size_t)row].Show(group != nullptr);
    LayoutNumPanels(true);
}

void GraphNumericalPanel_cls::UpdateTemplateButtons()
{
    if (!mpCMNumTemplate || !mpCEditor->IsColorCurveEditor()) return;
    const bool alpha = static_cast<ColorCurveEditor_cls*>(mpCEditor)->mCTemplateAlpha.GetBodyBOOL();
    for (int k = 0; k < 12; ++k) {
        if (miRowTemplate[k] < 0) continue;
        BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(mpCMNumTemplate->mVCInputItem[(size_t)miRowTemplate[k]].mpCWindow);
        if (!b) continue;
        // Draw type 1 shows the preset with alpha, and type 0 shows it without.
        b->mColorCurveDrawType = alpha ? 1 : 0;
        b->Refresh();
    }
}

void GraphNumericalPanel_cls::HookFunc01(wxCommandEvent& event)
{
    (void)event;
    mpCEditor->SyncronizeParamToPanel(false);
}

void GraphNumericalPanel_cls::HookFunc02(wxCommandEvent& event)
{
    (void)event;
    mpCEditor->SyncronizeKeyToPanel();
}

void GraphNumericalPanel_cls::HookFunc03(wxCommandEvent& event)
{
    if (!mpCEditor->IsColorCurveEditor()) return;
    // The checkbox state is stored, then all twelve previews redraw.
    static_cast<ColorCurveEditor_cls*>(mpCEditor)->mCTemplateAlpha.SetBodyFromDataBOOL(event.GetInt() != 0);
    UpdateTemplateButtons();
}

void GraphNumericalPanel_cls::OnTemplate(wxCommandEvent& event)
{
    // The index is the ID's offset from the first template. For example, ID_BTN_CC_TEMPLATE0 + 5
    // applies preset 5.
    if (mpCEditor->IsColorCurveEditor())
        static_cast<ColorCurveEditor_cls*>(mpCEditor)->SetColorCurveTemplate(event.GetId() - ID_BTN_CC_TEMPLATE0);
}
