/*
 * Builds the height field's object and interpolation panels and toggles its material's texture
 * rows. GetPCNewPanel lays out rows as a label sizer followed by its items and records the
 * file-path row in hf.mRowPath. The channel choices from "HFChannel" are set just before
 * mCChannel. HideAndShowTexture keys the texture rows on whether the material's texture path
 * differs from "None".
 */
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/clsMaterial.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"

MultiInputPanel_cls* HeightFieldPanel_cls::GetPCNewPanel(HeightField_cls& hf, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, hf.GetStrName(), false);
    hf.mRowPath = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(hf.mCPath, "", true);
    panel->CombineButton(ID_BTN_HEIGHTFIELD_PATH, "..", 30, true);
    panel->CombineSizer(2, _("Offset"), true);
    panel->CombineConfItem(hf.mCSeqOffset, "", true);
    panel->CombineConfItem(hf.mCDataSequence, _("Image Sequence"), true);
    panel->CombineSizer(2, _("Rim/Channel"), true);
    panel->CombineConfItem(hf.mCUseRim, _("Rim"), true);
    PanelRows_cls::SetChoices(panel, "HFChannel");
    panel->CombineConfItem(hf.mCChannel, "", true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(hf.mCXRay, _("X-Ray"), true);
    panel->CombineConfItem(hf.mCCastShadow, _("Cast Shadow"), true);
    panel->CombineButton(ID_BTN_HEIGHTFIELD_RELOAD, _("Reload"), -1, true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* HeightFieldPanel_cls::GetPCNewPanelInterpolate(HeightField_cls& hf, wxWindow* parent)
{
    return SceneObjPanel_cls::GetPCNewPanelInterpolateBase(hf, parent);
}

void HeightFieldPanel_cls::SetPathGUI(HeightField_cls& hf, MultiInputPanel_cls* panel, wxString path)
{
    PanelRows_cls::SetPathGUI(panel, &hf.mCPath, path);
}

bool HeightFieldPanel_cls::HideAndShowTexture(HeightField_cls& hf, MultiInputPanel_cls* panel, int first)
{
    if (!panel) return false;
    // Requires hf.mpCMaterial to be set.
    Material_cls& material = *hf.mpCMaterial;
    const bool used = material.mCTexturePath.GetBodySTR() != "None";
    // The Clear item sits three items after first: first 10 enables item 13, and an index outside
    // the list is left untouched.
    const int clear = first + 3;
    if (clear >= 0 && clear < (int)panel->mVCInputItem.size()) panel->mVCInputItem[(size_t)clear].Enable(used);
    bool changed = PanelRows_cls::ShowRow(panel, material.mIndexPanelOffset, used);
    // Each ShowRow call comes before the ||, so every row is updated even after an earlier one
    // reported a change.
    changed = PanelRows_cls::ShowRow(panel, material.mIndexPanelMapping, false) || changed;
    changed = PanelRows_cls::ShowRow(panel, material.mIndexPanelInterpolate, used) || changed;
    return changed;
}
