/*
 * Builds the volume box's input panels. Each is a MultiInputPanel_cls filled row by row:
 * CombineSizer opens a row, the config items, buttons and bitmap panels after it fill that row,
 * and FinishSetting closes the panel. Choice lists and limits are set right before the item that
 * takes them. The row indices of the data path, the exporter path and the export button are stored
 * on the box, so other code can reach those rows later. The two SetPathGUI functions pass a chosen
 * path to the shared PanelRows_cls helper, together with the box's matching path item.
 */
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsMaterial.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"

MultiInputPanel_cls* VolumeBoxPanel_cls::GetPCNewPanel(VolumeBox_cls& box, wxWindow* parent)
{
    // The volume panel takes the box's name, unlike the fixed names of the other panels.
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, box.GetStrName(), false);
    // This row takes quality, sub-quality and the biased-sampling choice before the next
    // CombineSizer opens a new row.
    panel->CombineSizer(2, _("Quality"), true);
    panel->CombineConfItem(box.mCQuality, "", true);
    panel->CombineConfItem(box.mCSubQuality, "", true);
    // Thin-out type index 0 shows as "More At Center" and index 1 as "More Near Side".
    wxString biased[2] = {_("More At Center"), _("More Near Side")};
    panel->SetChoiceList(2, biased);
    panel->CombineConfItem(box.mCThinOutType, _("Biased Sampling"), true);
    panel->CombineSizer(2, _("Factor/Crit"), true);
    panel->CombineConfItem(box.mCThinOutFactor, "", true);
    panel->CombineConfItem(box.mCThinOutCrit, "", true);
    panel->CombineSizer(2, _("Data"), true);
    panel->CombineConfItem(box.mCZStack, _("ZStack"), true);
    panel->CombineConfItem(box.mCDataSequence, _("Data Sequence"), true);
    // The index of the path row is stored as box.mRowPath for later lookup.
    box.mRowPath = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(box.mCPath, "", true);
    panel->CombineButton(ID_BTN_VOLUME_PATH, "..", 30, true);
    panel->CombineSizer(2, _("Offset T/Z"), true);
    panel->CombineConfItem(box.mCSeqOffset, "", true);
    panel->CombineConfItem(box.mCSeqOffsetZ, "", true);
    // A row with an empty label that holds only the two action buttons.
    panel->CombineSizer(2, "", true);
    panel->CombineButton(ID_BTN_VOLUME_AUTOSCALE, _("Auto Scale"), -1, true);
    panel->CombineButton(ID_BTN_VOLUME_RELOAD, _("Reload"), -1, true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* VolumeBoxPanel_cls::GetPCNewPanelExporter(VolumeBox_cls& box, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Exporter", false);
    // Like the data path, the exporter path's row index is kept on the box.
    box.mRowPathExporter = panel->CombineSizer(2, "File Path", true);
    panel->CombineConfItem(box.mCPathExporter, "", true);
    panel->CombineButton(ID_BTN_VOLUME_EXPORT_PATH, "..", 30, true);
    panel->CombineSizer(2, "", true);
    // Export type 0 is snap data and 1 is interpolated data. Export file type 0 is DF3 and 1 is an
    // image sequence.
    wxString types[2] = {"Snap Data", "Interpolated Data"};
    panel->SetChoiceList(2, types);
    panel->CombineConfItem(box.mCExportType, "", true);
    wxString files[2] = {"DF3", "Image Sequence"};
    panel->SetChoiceList(2, files);
    panel->CombineConfItem(box.mCExportFileType, "", true);
    // The export button's row index is kept so it can be found after FinishSetting.
    box.mRowButtonExporter = panel->CombineBitmapPanel(ID_BTN_VOLUME_EXPORT, "Export", -1, true);
    panel->FinishSetting();
    // The index is checked against mVCInputItem before use, and the cast skips a window of another
    // type. Only a BitmapPanel_cls gets SetDefaultButton, which turns on hover shading, event
    // sending and a frame.
    if (box.mRowButtonExporter >= 0 && box.mRowButtonExporter < (int)panel->mVCInputItem.size())
        if (auto* button = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)box.mRowButtonExporter].mpCWindow))
            button->SetDefaultButton();
    return panel;
}

MultiInputPanel_cls* VolumeBoxPanel_cls::GetPCNewPanelShader(VolumeBox_cls& box, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "VolumeShader", false);
    panel->CombineSizer(2, "Type/Delta", true);
    // Shader indices run from 0 ("Original") to 4 ("Volume Shadow Map").
    wxString shaders[5] = {"Original", "Volume Basic", "Volume Phong", "Volume Scatter", "Volume Shadow Map"};
    panel->SetChoiceList(5, shaders);
    panel->CombineConfItem(box.mCShader, "", true);
    panel->CombineConfItem(box.mCShaderDelta, "", true);
    panel->CombineSizer(2, "Qual./Scat.", true);
    panel->CombineConfItem(box.mCShaderQuality, "", true);
    panel->CombineConfItem(box.mCShaderFactor, "", true);
    panel->CombineSizer(2, "Shadow", true);
    panel->CombineConfItem(box.mCSelfShadow, "Self Shadow", true);
    // The 0–32 limit and 0.3 step are set just before the shadow factor, the last item of the
    // panel.
    panel->SetLimit(0, 32);
    panel->mdNextStep = 0.3;
    panel->CombineConfItem(box.mCShadowFactor, "", true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* VolumeBoxPanel_cls::GetPCNewPanelTexture(VolumeBox_cls& box, wxWindow* parent)
{
    // GetPCMaterial is dereferenced unchecked, so the box must have a material before this panel
    // is built.
    Material_cls& material = *box.GetPCMaterial();
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Texture", false);
    panel->CombineSizer(2, "Interpolate", true);
    wxString filters[2] = {"Nearest", "Linear"};
    panel->SetChoiceList(2, filters);
    panel->CombineConfItem(material.mCTexFilter, "", true);
    // Wrap index 0 is clamp to edge, 1 is repeat and 2 is clamp.
    wxString wraps[3] = {"Clamp to Edge", "Repeat", "Clamp"};
    panel->SetChoiceList(3, wraps);
    panel->CombineConfItem(material.mCTexWrap, "", true);
    // The clipping check shares the Interpolate row with the filter and wrap choices.
    panel->CombineConfItem(material.mCVolumeTrim, "Clipping", true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* VolumeBoxPanel_cls::GetPCNewPanelOption(VolumeBox_cls& box, wxWindow* parent)
{
    // As with the texture panel, the material must exist before this panel is built.
    Material_cls& material = *box.GetPCMaterial();
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Option", false);
    panel->CombineSizer(2, "", true);
    panel->CombineConfItem(box.mCDiscard0, "Discard 0", true);
    // The blend choices come from the shared "BlendType" list, set just before the blend item.
    PanelRows_cls::SetChoices(panel, "BlendType");
    panel->CombineConfItem(material.mCBlendType, "", true);
    // A second unlabelled row for the depth-mask and cull-back checks.
    panel->CombineSizer(2, "", true);
    panel->CombineConfItem(material.mCDepthMask, "Depth Mask", true);
    panel->CombineConfItem(material.mCCullBack, "Cull Back", true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* VolumeBoxPanel_cls::GetPCNewPanelInterpolate(VolumeBox_cls& box, wxWindow* parent)
{
    // The box uses the shared scene-object interpolation panel.
    return SceneObjPanel_cls::GetPCNewPanelInterpolateBase(box, parent);
}

MultiInputPanel_cls* VolumeBoxPanel_cls::GetPCNewPanelInfo(VolumeBox_cls& box, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Volume.InfoIndex", false);
    // The only item of this panel is the voxel index, labelled "x-y-z".
    panel->CombineConfItem(box.mCInfoIndex, "x-y-z", true);
    panel->FinishSetting();
    return panel;
}

void VolumeBoxPanel_cls::SetPathGUI(VolumeBox_cls& box, MultiInputPanel_cls* panel, wxString path)
{
    // Only the box's data path item is handed to the helper.
    PanelRows_cls::SetPathGUI(panel, &box.mCPath, path);
}

void VolumeBoxPanel_cls::SetPathGUIExporter(VolumeBox_cls& box, MultiInputPanel_cls* panel, wxString path)
{
    // The same helper as SetPathGUI, but given the exporter path item.
    PanelRows_cls::SetPathGUI(panel, &box.mCPathExporter, path);
}
