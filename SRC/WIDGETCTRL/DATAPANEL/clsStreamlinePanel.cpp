/*
 * Builds the streamline object's input panels by filling a MultiInputPanel_cls row by row: each
 * CombineSizer opens a row, the config items, buttons and bitmap panels after it fill that row,
 * and FinishSetting closes the panel. SetChoiceList, SetChoices, SetLimit, mdNextStep and
 * mbNextNoUndo are each called right before the item they go with. Row indices returned while
 * building are stored on the object or its materials (mRowPath, mIndexMappingRow, mIndexSwatch).
 * HideAndShowShader and UpdateButtonColor later find those rows again through these stored
 * indices, and through the material panel names kept in mStrPanelName.
 */
#include "WIDGETCTRL/DATAPANEL/clsStreamlinePanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"

MultiInputPanel_cls* StreamlinePanel_cls::GetPCNewPanel(Streamline_cls& object, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, object.GetStrName(), false);
    // The index of the path row is kept on the object so this row can be found again after the
    // panel is built.
    object.mRowPath = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(object.mCPath, "", true);
    // The page maps this button id back to the object's path chooser.
    panel->CombineButton(ID_BTN_STREAMLINE_PATH, "..", 30, true);
    panel->CombineSizer(2, _("Offset"), true);
    panel->CombineConfItem(object.mCSeqOffset, "", true);
    panel->CombineConfItem(object.mCDataSequence, _("Sequential"), true);
    panel->CombineSizer(1, _("Option"), true);
    panel->CombineConfItem(object.mCXRay, _("XRay"), true);
    panel->CombineButton(ID_BTN_STREAMLINE_RELOAD, _("Reload"), -1, true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* StreamlinePanel_cls::GetPCNewPanelLineProp(Streamline_cls& object, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "LineProperty", false);
    panel->CombineSizer(2, _("Line Width/Dissolve"), true);
    // The width item is added only when the object has a line-property object. Without one, the
    // row holds only the dissolve choice.
    if (StreamlineProp_cls* prop = object.mpCStreamlineProp) {
        panel->SetLimit(0, 128);
        panel->mdNextStep = 10;
        panel->CombineConfItem(prop->mCLineWidth, "", true);
    }
    PanelRows_cls::SetChoices(panel, "ShaderDissolve", 3);
    panel->CombineConfItem(object.mCDissolve, "", true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* StreamlinePanel_cls::GetPCNewPanelShader(Streamline_cls& object, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "StreamlineShader", false);
    wxString shaders[2] = {"Streamline Basic", "Streamline Polygon Line"};
    panel->SetChoiceList(2, shaders);
    panel->CombineConfItem(object.mCStreamlineShader, _("Streamline Shader"), true);
    // Reset before building, so that without a first material HideAndShowShader gets -1 and not a
    // stale index from an earlier panel.
    object.mIndexMappingRow = -1;
    // The mapping type is read from material 0 only, whatever the number of materials.
    if (MaterialStreamline_cls* first = object.GetPCMaterial(0)) {
        wxString mappings[2] = {"Segment UV", "Streamline UV"};
        panel->SetChoiceList(2, mappings);
        object.mIndexMappingRow = panel->CombineConfItem(first->mCMappingType, _("Mapping Type"), true);
    }
    panel->FinishSetting();
    // Applied once on the finished panel, so the mapping row starts hidden unless the polygon-line
    // shader is already chosen.
    HideAndShowShader(object, panel);
    return panel;
}

MultiInputPanel_cls* StreamlinePanel_cls::GetPCNewPanelMaterial(Streamline_cls& object, wxWindow* parent, int i)
{
    MaterialStreamline_cls* material = object.GetPCMaterial(i);
    // An index with no material yields no panel, so callers must handle nullptr.
    if (!material) return nullptr;
    const int n = object.GetNumMaterial();
    // With n = 3, i = 2 gets both "+" and Delete, while i = 0 and i = 1 get neither. With n = 1
    // the only panel gets "+" but no Delete, so the last material cannot be removed.
    const bool last = i == n - 1;
    // For i = 2 the panel is named "Material.2".
    return GetPCNewPanelMaterial(*material, parent, "Material." + wxString::Format("%d", i), i, last, last && n >= 2);
}

MultiInputPanel_cls* StreamlinePanel_cls::GetPCNewPanelMaterial(MaterialStreamline_cls& m, wxWindow* parent,
                                                                wxString name, int index, bool canAdd, bool canDelete)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, name, false);
    // UpdateButtonColor finds this panel again through GetPCMNum with this stored name, so it must
    // match the panel's name.
    m.mStrPanelName = name;
    panel->mLabelWidth = 90;

    panel->CombineSizer(3, "", true);
    panel->CombineConfItem(m.mCCustomName, "", true);
    panel->CombineButton(ID_BTN_STREAMLINE_MATERIAL_ADD, "+", 30, canAdd);
    // The delete control's row index is needed by SetCloseButton once the panel is finished.
    const int remove = panel->CombineBitmapPanel(ID_BTN_STREAMLINE_MATERIAL_DELETE, "Delete", 24, canDelete);

    // The mirror items are in no list: an edit changes the copy, and the page keys it into the
    // groups.
    panel->CombineSizer(2, _("Emit"), true);
    panel->SetLimit(0, 1);
    panel->mdNextStep = 0.1;
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(m.mCEmit, "", true);
    // Each material gets its own swatch id: material 3 gets ID_BTN_STREAMLINE_EMIT_COLOR + 3, so
    // the page can tell whose colour was clicked.
    m.mIndexSwatch = panel->CombineBitmapPanel(ID_BTN_STREAMLINE_EMIT_COLOR + index, " ", 30, true);

    panel->CombineSizer(2, _("Alpha Factor"), true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(m.mCAlphaFactor, "", true);
    PanelRows_cls::SetChoices(panel, "BlendType", 2);
    panel->CombineConfItem(m.mCBlendTypeOwn, "", true);
    panel->FinishSetting();

    // Works on the finished panel, with the delete row recorded above.
    PanelRows_cls::SetCloseButton(panel, remove, 3, 4);
    // The swatch must send events for a click to reach the page. The cast leaves a row alone if
    // its window is not a BitmapPanel_cls.
    if (InputItem_cls* swatch = PanelRows_cls::GetPCRow(panel, m.mIndexSwatch))
        if (auto* button = dynamic_cast<BitmapPanel_cls*>(swatch->mpCWindow)) button->mbSendEvent = true;
    return panel;
}

MultiInputPanel_cls* StreamlinePanel_cls::GetPCNewPanelFormatMain(Streamline_cls& object, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Format.Main", false);
    panel->mLabelWidth = 100;
    wxString versions[2] = {"Verion 0 (xyz u index)", "Version1 (xyz u value index)"};
    panel->SetChoiceList(2, versions);
    // mpCFormat is dereferenced unchecked, so the object must have a format before this panel is
    // built.
    panel->CombineConfItem(object.mpCFormat->mCVersion, "", true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* StreamlinePanel_cls::GetPCNewPanelInterpolate(Streamline_cls& object, wxWindow* parent)
{
    return SceneObjPanel_cls::GetPCNewPanelInterpolateBase(object, parent);
}

void StreamlinePanel_cls::SetPathGUI(Streamline_cls& object, MultiInputPanel_cls* panel, wxString path)
{
    PanelRows_cls::SetPathGUI(panel, &object.mCPath, path);
}

bool StreamlinePanel_cls::HideAndShowShader(Streamline_cls& object, MultiInputPanel_cls* panel)
{
    // Shader index 1 is "Streamline Polygon Line" in the list built by GetPCNewPanelShader. Any
    // other choice hides the mapping row.
    return PanelRows_cls::ShowRow(panel, object.mIndexMappingRow, object.mCStreamlineShader.GetBodyINT() == 1);
}

bool StreamlinePanel_cls::HideAndShowTexture(Streamline_cls& object, MultiInputPanel_cls* pane, int firstRow)
{
    MaterialStreamline_cls* m = object.GetPCMaterial(0);
    if (!m || !pane) return false;
    // A texture path equal to "None" means the material has no texture.
    const bool on = m->mCTexturePath.GetBodySTR() != "None";
    // The Clear row is taken as the third row after firstRow: with firstRow 5, row 8 is enabled or
    // disabled.
    if (InputItem_cls* clear = PanelRows_cls::GetPCRow(pane, firstRow + 3)) clear->Enable(on);
    bool changed = PanelRows_cls::ShowRow(pane, m->mIndexPanelInterpolate, on);
    // ShowRow is placed before the || so it runs even when an earlier row already changed. The
    // result is true if any of the three rows changed.
    changed = PanelRows_cls::ShowRow(pane, m->mIndexPanelOffset, on) || changed;
    changed = PanelRows_cls::ShowRow(pane, m->mIndexPanelMapping, false) || changed;
    return changed;
}

void StreamlinePanel_cls::UpdateButtonColor(Streamline_cls& object, MNumPainBase_cls* pane)
{
    // The loop ends at the first index for which GetPCMaterial returns null.
    for (int i = 0; MaterialStreamline_cls* m = object.GetPCMaterial(i); i++) UpdateButtonColor(*m, pane);
}

void StreamlinePanel_cls::UpdateButtonColor(MaterialStreamline_cls& m, MNumPainBase_cls* pane)
{
    // A null pane, a panel not found by name, or a missing swatch row or window all end in a
    // silent return.
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum(m.mStrPanelName) : nullptr;
    InputItem_cls* row = PanelRows_cls::GetPCRow(panel, m.mIndexSwatch);
    if (!row || !row->mpCWindow) return;
    const ColorRGBA_cls c = m.mCEmit.GetBodyWXColor();
    // The swatch is painted fully opaque, whatever the alpha of the emit colour.
    row->mpCWindow->SetBackgroundColour(wxColour(c.r, c.g, c.b, 255));
    row->mpCWindow->Refresh();
}
