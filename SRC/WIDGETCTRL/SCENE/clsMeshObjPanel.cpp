/*
 * Builds the mesh object's two input panels and writes a chosen file path into the object panel.
 * SetPathGUI finds the path field by the item bound to it, mCPath. It works on a panel built by
 * GetPCNewPanel and does nothing on a panel without that field.
 */
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsMeshObj.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* MeshObjPanel_cls::GetPCNewPanel(MeshObj_cls& mesh, wxWindow* parent)
{
    // The panel takes the mesh's name as its title instead of a fixed one.
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, mesh.GetStrName(), false);
    panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(mesh.mCPath, "", true);
    panel->CombineButton(ID_BTN_MESH_PATH, "..", 30, true);
    // Position 0 selects the material colour and 1 the original colour in "Base Color".
    wxString colours[2] = {_("Material Color"), _("Original Color")};
    panel->SetChoiceList(2, colours);
    panel->CombineConfItem(mesh.mCUseMaterial, _("Base Color"), true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(mesh.mCXRay, _("X-Ray"), true);
    panel->CombineConfItem(mesh.mCCastShadow, _("Cast Shadow"), true);
    panel->CombineButton(ID_BTN_RELOAD, _("Reload"), -1, true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* MeshObjPanel_cls::GetPCNewPanelFormatWavefrontObj(MeshObj_cls& mesh, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Format.Wavefront", false);
    wxString orders[6] = {"x-y-z", "y-z-x", "z-x-y", "x-z-y (*)", "z-y-x (*)", "y-x-z (*)"};
    panel->SetChoiceList(6, orders);
    panel->CombineConfItem(mesh.mCWavefrontCoord, _("Coordinates"), true);
    panel->CombineSizer(1, _("Option"), true);
    panel->CombineConfItem(mesh.mCWavefrontUseEmit, _("Use emission as ambient"), true);
    panel->FinishSetting();
    return panel;
}

void MeshObjPanel_cls::SetPathGUI(MeshObj_cls& mesh, MultiInputPanel_cls* panel, wxString path)
{
    PanelRows_cls::SetPathGUI(panel, &mesh.mCPath, path);
}
