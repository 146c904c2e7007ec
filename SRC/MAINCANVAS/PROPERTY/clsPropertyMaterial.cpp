/*
 * Builds the panels that edit the linked object's material, choosing them by class, along with a
 * link row kept in its own panel above the pane. For plain materials the page holds copies of
 * ambient, diffuse, specular, shininess, alpha and strength. SetMaterialInfo fills these copies
 * from the material's parameter groups at the current time, and SyncMaterial writes them back when
 * Enter is pressed in a row (HookFunc02). Particles, streamlines and custom grids fill and sync
 * their own items instead. UpdatePanels refreshes in a fixed order: copies, then a count check
 * that may reselect and rebuild, then row visibility, values and button colours. Drop-downs open
 * the object selector, and OnPopMenu writes the choice into the link row or the linked-volume row.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyMaterial.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsTextObj.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsDataViewerPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticleMaterialPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsStreamlinePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialCustomGridPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialOptionPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialTexturePanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/SCENE/clsPrimitivePanel.h"

// A range covers count consecutive button IDs from first: three for the particle texture paths,
// ten for the colour-curve buttons, and one per possible material up to
// Particle_cls::MAX_MATERIAL.
#define ID_RANGE(first, count, handler) \
    EVT_COMMAND_RANGE(first, first + (count) - 1, wxEVT_BUTTON, PropertyMaterial_cls::handler)

wxBEGIN_EVENT_TABLE(PropertyMaterial_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_MATERIAL_LINK_CLEAR, PropertyMaterial_cls::OnClearLink)
    EVT_BUTTON(ID_BTN_PARTICLE_MATERIAL_ADD, PropertyMaterial_cls::OnAddItem)
    EVT_BUTTON(ID_BTN_MATERIAL_AMBIENT, PropertyMaterial_cls::OnBtnAmbient)
    EVT_BUTTON(ID_BTN_MATERIAL_DIFFUSE, PropertyMaterial_cls::OnBtnDiffuse)
    EVT_BUTTON(ID_BTN_MATERIAL_SPECULAR, PropertyMaterial_cls::OnBtnSpecular)
    EVT_BUTTON(ID_BTN_TEXTURE_OPEN, PropertyMaterial_cls::OnTexture)
    EVT_BUTTON(ID_BTN_TEXTURE_CLEAR, PropertyMaterial_cls::OnClearTexture)
    EVT_BUTTON(ID_BTN_MATERIAL_VOLUME_CLEAR, PropertyMaterial_cls::OnClearVolume)
    ID_RANGE(ID_BTN_PARTICLE_TEXTURE_PATH, 3, OnParticleTexture)
    ID_RANGE(ID_BTN_PARTICLE_CUSTOM_EDIT, Particle_cls::MAX_MATERIAL, OnBtnMaterialCustomEdit)
    ID_RANGE(ID_BTN_PARTICLE_EMIT_COLOR, Particle_cls::MAX_MATERIAL, OnBtnMaterialEmit)
    ID_RANGE(ID_BTN_PARTICLE_DIFFUSE_COLOR, Particle_cls::MAX_MATERIAL, OnBtnMaterialDiffuse)
    ID_RANGE(ID_BTN_PARTICLE_SPECULAR_COLOR, Particle_cls::MAX_MATERIAL, OnBtnMaterialSpecular)
    ID_RANGE(ID_BTN_PARTICLE_AMBIENT_COLOR, Particle_cls::MAX_MATERIAL, OnBtnMaterialAmbient)
    ID_RANGE(ID_BTN_PARTICLE_CURVE_SEND, 10, OnColorCurve)
    EVT_BUTTON(ID_BTN_PARTICLE_CURVE_ADD, PropertyMaterial_cls::OnAddColorCurve)
    EVT_BUTTON(ID_BTN_PARTICLE_CURVE_DELETE, PropertyMaterial_cls::OnDeleteColorCurve)
    EVT_BUTTON(ID_BTN_PARTICLE_TEXTURE_ADD, PropertyMaterial_cls::OnAddTexture)
    EVT_BUTTON(ID_BTN_PARTICLE_TEXTURE_DELETE, PropertyMaterial_cls::OnDeleteTexture)
    EVT_BUTTON(ID_BTN_PARTICLE_MATERIAL_DELETE, PropertyMaterial_cls::OnDeleteMaterial)
    EVT_MENU(ID_MENU_COPY_COLOR, PropertyMaterial_cls::OnCopyColor)
    EVT_MENU(ID_MENU_PASTE_COLOR, PropertyMaterial_cls::OnPasteColor)
    EVT_MENU(ID_MENU_COPY_COLOR_CURVE, PropertyMaterial_cls::OnCopyColorCurve)
    EVT_MENU(ID_MENU_PASTE_COLOR_CURVE, PropertyMaterial_cls::OnPasteColorCurve)
wxEND_EVENT_TABLE()

#undef ID_RANGE

namespace {

// A drop-down arrow in a line, sending the tag as its event's text.
void DropDownRow(MultiInputPanel_cls* panel, const wxString& tag)
{
    // The row index that CombineBitmapPanel returns reaches the new item. Its mstrEvent carries
    // the tag, which OnDropDown reads back with GetString to tell "Link" from "LinkedVolume".
    const int row = panel->CombineBitmapPanel(ID_BTN_PROPERTY_DROPDOWN, "", 14, true);
    InputItem_cls& drop = panel->mVCInputItem[(size_t)row];
    drop.mBitmapType = 0;
    drop.mbVCenter = true;
    drop.mstrEvent = tag;
}

int ClearRow(MultiInputPanel_cls* panel, int id)
{
    // The row is returned so that callers can keep it for ShowRow and SetCloseButton.
    const int row = panel->CombineBitmapPanel(id, "Clear", 24, true);
    panel->mVCInputItem[(size_t)row].mbVCenter = true;
    return row;
}

}  // namespace

PropertyMaterial_cls::PropertyMaterial_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size,
                                           long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyBase_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_MATERIAL, _PANEL_UNDEFINED);
    InitPage(this);
    SetToDefaultParam();
    miPaneSizerIndex = 2;  // below the header and the link panel

    mpCSizer = new wxBoxSizer(wxVERTICAL);
    mpCSizer->Add(GetNewPCBoxSizerInfoWithItems(this), 0, wxEXPAND);
    // The link panel must exist before it can be added. The sizer order of header, link panel and
    // then pane is what miPaneSizerIndex = 2 counts on.
    SetMNumLink();
    mpCSizer->Add(mpCMNumLink, 0, wxEXPAND);
    SetSizerAndFit(mpCSizer);
    LinkToActive();
}

PropertyMaterial_cls::~PropertyMaterial_cls() = default;

void PropertyMaterial_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.SetTag("PropertyMaterial");
    DeclareLinkItems();
    // The copies are no settings of the page: they belong to no list.
    mCAmbient.SetItem("Ambient=", "0.2 0.2 0.2");
    // The copies show these values until SetMaterialInfo loads a material's own. The colours are
    // three numbers, the rest single values.
    mCDiffuse.SetItem("Diffuse=", "0.8 0.8 0.8");
    mCSpecular.SetItem("Specular=", "0.2 0.2 0.2");
    mCShininess.SetItem("Shininess=", "24");
    mCAlpha.SetItem("Alpha=", "1");
    mCStrength.SetItem("Strength=", "1");
}

// ---------------------------------------------------------------------------------------------
// Panels

MultiInputPanel_cls* PropertyMaterial_cls::GetPCNewPanelMaterial(wxWindow* parent)
{
    // The panel is made anew on each connect. Its rows bind to the page's copies, and the hidden
    // rows are chosen afterwards from the row indices stored here.
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Coloring", false);
    panel->mLabelWidth = 80;
    // The rows edit the page's copies: the page keys them, so they record nothing themselves.
    auto colour = [&](ConfItem_cls& item, const wxString& label, int id, int& valueRow, int& buttonRow) {
        // Each colour line has a value in [0, 1] stepping by 0.1, followed by a bitmap button that
        // UpdateButtonColor paints with the copy's colour. Both rows' indices are written back
        // through the references.
        panel->CombineSizer(2, label, true);
        panel->SetLimit(0, 1);
        panel->mdNextStep = 0.1;
        panel->mbNextNoUndo = true;
        valueRow = panel->CombineConfItem(item, "", true);
        panel->mNextMenuType = 0;
        buttonRow = panel->CombineBitmapPanel(id, " ", 30, true);
    };
    colour(mCAmbient, _("Ambient"), ID_BTN_MATERIAL_AMBIENT, miRowAmbient, miRowBtnAmbient);
    colour(mCDiffuse, _("Diffuse"), ID_BTN_MATERIAL_DIFFUSE, miRowDiffuse, miRowBtnDiffuse);
    colour(mCSpecular, _("Specular"), ID_BTN_MATERIAL_SPECULAR, miRowSpecular, miRowBtnSpecular);
    // Alpha and shininess share one line, each limited to [0, 127], with steps of 0.2 and 50.
    miRowAlphaShine = panel->CombineSizer(2, _("Alpha/Shine"), true);
    panel->SetLimit(0, 127);
    panel->mdNextStep = 0.2;
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(mCAlpha, "", true);
    panel->SetLimit(0, 127);
    panel->mdNextStep = 50;
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(mCShininess, "", true);
    panel->mdNextStep = 0.1;
    panel->mbNextNoUndo = true;
    // Strength's row is kept because every surface connect hides it. Only the light shows it,
    // hiding the Alpha/Shine line instead.
    miRowStrength = panel->CombineConfItem(mCStrength, _("Strength"), true);
    panel->FinishSetting();
    // Enter in any row calls HookFunc02, which writes the copies back into the material.
    panel->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, -1, "");
    return panel;
}

MultiInputPanel_cls* PropertyMaterial_cls::GetPCNewPanelShader(wxWindow* parent, Material_cls* material)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Shader", false);
    panel->mLabelWidth = 100;
    panel->CombineSizer(2, _("Shader"), true);
    // For every class except a height field the line is shader type, dissolve and Flat; a height
    // field has Flat first and no type choice. miRowFlat is set in both cases, so
    // HideAndShowShader can always find it.
    if (material->mstrOwnerClass != "HeightField_cls") {
        PanelRows_cls::SetChoices(panel, "ShaderObject");
        panel->CombineConfItem(material->mCShaderType, "", true);
        PanelRows_cls::SetChoices(panel, "ShaderDissolve");
        panel->CombineConfItem(material->mCShaderDissolve, "", true);
        miRowFlat = panel->CombineConfItem(material->mCShaderFlat, _("Flat"), true);
    } else {
        // A height field has one shader: its line starts with "Flat".
        miRowFlat = panel->CombineConfItem(material->mCShaderFlat, _("Flat"), true);
        PanelRows_cls::SetChoices(panel, "ShaderDissolve");
        panel->CombineConfItem(material->mCShaderDissolve, "", true);
    }
    miRowThresholdBold = panel->CombineSizer(2, _("Threshold/Bold"), true);
    panel->SetLimit(0, 1);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(material->mCToonThreshold, "", true);
    panel->SetLimit(0, 1);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(material->mCToonBoldness, "", true);
    // The VolumeBox line holds the drop-down, the linked-volume value and a clear button, in that
    // order. OnPopMenu and OnClearVolume reach the value as miRowVolumeBox + 2, which depends on
    // this order.
    miRowVolumeBox = panel->CombineSizer(3, _("VolumeBox"), true);
    DropDownRow(panel, "LinkedVolume");
    panel->CombineConfItem(material->mCLinkedVolume, "", true);
    miRowVolumeClear = ClearRow(panel, ID_BTN_MATERIAL_VOLUME_CLEAR);
    miRowIgnoreAlpha = panel->CombineConfItem(material->mCIgnoreAlphaForCR, _("Ignore Alpha"), true);
    panel->FinishSetting();
    PanelRows_cls::SetCloseButton(panel, miRowVolumeClear, 4, 4);
    return panel;
}

void PropertyMaterial_cls::SetMNumLink()
{
    // Made once, in the constructor, and placed outside the pane. Its value row starts bound to
    // mCDummy and is rebound to each object's link by SetLinkItem.
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(this, "PropertyMaterialLink", false);
    mpCMNumLink = panel;
    panel->mLabelWidth = 80;
    panel->CombineSizer(3, _("Link"), true);
    DropDownRow(panel, "Link");
    miRowLink = panel->CombineConfItem(mCDummy, "", true);
    miRowLinkClear = ClearRow(panel, ID_BTN_MATERIAL_LINK_CLEAR);
    panel->FinishSetting();
    PanelRows_cls::SetCloseButton(panel, miRowLinkClear, 4, 4);
    // Enter in the link row calls HookFunc01, which reapplies row visibility and lays the page
    // out.
    panel->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_TEXT_ENTER, -1, "");
}

// ---------------------------------------------------------------------------------------------
// Connection

void PropertyMaterial_cls::UseLink(bool use)
{
    // Called before the link panel exists, there is nothing to show or hide.
    if (!mpCMNumLink) return;
    PanelRows_cls::ShowRow(mpCMNumLink, miRowLink, use);
    PanelRows_cls::ShowRow(mpCMNumLink, miRowLinkClear, use);
}

void PropertyMaterial_cls::SetLinkItem(ConfItem_cls* item)
{
    if (!item) {
        UseLink(false);
        return;
    }
    // The value row is rebound to the object's link item and its shown value refreshed before the
    // two rows appear.
    mpCMNumLink->mVCInputItem[(size_t)miRowLink].RecombineConfItem(*item, "", false);
    mpCMNumLink->UpdateValues(miRowLink);
    UseLink(true);
}

void PropertyMaterial_cls::Disconnect()
{
    // No link row while nothing is linked: its "Clear" would have nothing to clear.
    if (mpCMNumLink) mpCMNumLink->CombineToDummy(miRowLink, mCDummy);
    // The rows are hidden only after the value row is back on mCDummy, and then the shared steps
    // run.
    UseLink(false);
    PropertyBase_cls::Disconnect();
}

void PropertyMaterial_cls::Reconnect()
{
    SceneObj_cls* object = BeginReconnect();
    // With nothing linked, the link row stays as Disconnect left it.
    if (!object) return;
    // The world and cameras have no material: their pane stays empty.
    if (object->IsSameAs("Primitive_cls"))
        ConnectPrimitive(static_cast<Primitive_cls*>(object));
    else if (object->IsSameAs("MeshObj_cls"))
        ConnectMeshObj(static_cast<MeshObj_cls*>(object));
    else if (object->IsSameAs("TextObj_cls"))
        ConnectTextObj(static_cast<TextObj_cls*>(object));
    else if (object->IsSameAs("CustomGrid_cls"))
        ConnectCustomGrid(static_cast<CustomGrid_cls*>(object));
    else if (object->IsSameAs("LightSource_cls"))
        ConnectLightSource(static_cast<LightSource_cls*>(object));
    else if (object->IsSameAs("Particle_cls"))
        ConnectParticle(static_cast<Particle_cls*>(object));
    else if (object->IsSameAs("VolumeBox_cls"))
        ConnectVolumeBox(static_cast<VolumeBox_cls*>(object));
    else if (object->IsSameAs("Isosurface_cls"))
        ConnectIsosurface(static_cast<Isosurface_cls*>(object));
    else if (object->IsSameAs("Streamline_cls"))
        ConnectStreamline(static_cast<Streamline_cls*>(object));
    else if (object->IsSameAs("HeightField_cls"))
        ConnectHeightField(static_cast<HeightField_cls*>(object));
    // Registered after every class's panels are in the pane, and before FinishReconnect places the
    // pane.
    ShowRowsAtOnce(this);
    FinishReconnect();
}

void PropertyMaterial_cls::FinishConnect(bool relayout)
{
    // Visibility is applied after the pane's first layout, and HideAndShow lays the pane out again
    // only if a row changed.
    mpCMNumPain->LayoutNumPanels(relayout);
    HideAndShow();
    Layout();
}

void PropertyMaterial_cls::ConnectSurface(Material_cls* material, bool texture, bool link)
{
    // Used for primitives, meshes, text objects and isosurfaces. Strength is hidden because these
    // materials are shown only with Alpha/Shine.
    MultiInputPanel_cls* colouring = GetPCNewPanelMaterial(mpCMNumPain);
    PanelRows_cls::ShowRow(colouring, miRowStrength, false);
    AddPanel(colouring, "Coloring");
    if (texture)
        AddPanel(MaterialTexturePanel_cls::GetPCNewPanelTexture(*material, mpCMNumPain, mCDummy, miRowTexture), "Texture");
    AddPanel(GetPCNewPanelShader(mpCMNumPain, material), "Shader");
    AddPanel(MaterialOptionPanel_cls::GetPCNewPanelOption(*material, mpCMNumPain, true, true), "Option");
    // Text objects pass false and get no link row; the others show their material's mCLink.
    SetLinkItem(link ? &material->mCLink : nullptr);
    FinishConnect(true);
}

void PropertyMaterial_cls::ConnectPrimitive(Primitive_cls* primitive)
{
    // A primitive without a material leaves the pane empty and skips FinishConnect; only
    // primitives get the texture panel.
    if (primitive->GetPCMaterial()) ConnectSurface(primitive->GetPCMaterial(), true, true);
}

void PropertyMaterial_cls::ConnectMeshObj(MeshObj_cls* mesh)
{
    if (Material_cls* material = mesh->GetPCMaterial()) ConnectSurface(material, false, true);
}

void PropertyMaterial_cls::ConnectTextObj(TextObj_cls* text)
{
    if (text->mpCMaterial) ConnectSurface(text->mpCMaterial, false, false);
}

void PropertyMaterial_cls::ConnectIsosurface(Isosurface_cls* iso)
{
    if (Material_cls* material = iso->GetPCMaterial()) ConnectSurface(material, false, true);
}

void PropertyMaterial_cls::ConnectLightSource(LightSource_cls* light)
{
    (void)light;
    // A light shows strength but not alpha and shininess, the same groups that
    // SetMaterialInfoLightSource copies. The light itself is not read here.
    MultiInputPanel_cls* colouring = GetPCNewPanelMaterial(mpCMNumPain);
    PanelRows_cls::ShowRow(colouring, miRowAlphaShine, false);
    AddPanel(colouring, "Coloring");
    SetLinkItem(nullptr);
    FinishConnect(true);
}

void PropertyMaterial_cls::ConnectCustomGrid(CustomGrid_cls* grid)
{
    MaterialCustomGrid_cls* material = grid->GetPCMaterial();
    if (material) {
        // The grid's own material panel binds to its own items; HookFunc02 still triggers the
        // sync, which the grid performs itself.
        MultiInputPanel_cls* panel = MaterialCustomGridPanel_cls::GetPCNewPanelMaterial(*material, mpCMNumPain, "Material");
        panel->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, -1, "");
        AddPanel(panel, "Material");
        AddPanel(MaterialOptionPanel_cls::GetPCNewPanelOption(*material, mpCMNumPain, true, true), "Option");
    }
    // The link row is hidden, and the page is laid out, even when the grid has no material.
    SetLinkItem(nullptr);
    FinishConnect(true);
}

void PropertyMaterial_cls::ConnectParticle(Particle_cls* particle)
{
    AddPanel(ParticleMaterialPanel_cls::GetPCNewPanelCommon(*particle, mpCMNumPain), "Material.Common");
    const int n = particle->GetNumMaterial();
    for (int i = 0; i < n; i++) {
        MultiInputPanel_cls* panel = ParticleMaterialPanel_cls::GetPCNewPanelMaterial(*particle, mpCMNumPain, i);
        // A material without a panel is skipped, but miNumMaterial below still counts it.
        if (!panel) continue;
        panel->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, -1, "");
        AddPanel(panel, "Material" + wxString::Format(".%d", i));
    }
    AddPanel(ParticleMaterialPanel_cls::GetPCNewPanelColorCurve(*particle, mpCMNumPain), "ColorCurve");
    // The three counts are recorded so that CheckColorCurveAndTexture can tell when they change.
    // For example, three materials recorded and a fourth added gives 4, which reselects the
    // object.
    miNumMaterial = n;
    miNumColorCurve = particle->GetNumAttribute("ColorCurve_cls");
    miNumTexture = (int)particle->mCTextureNum.GetBodyINT();
    SetLinkItem(&particle->mCLink);
    // Unlike the other classes, particles lay out with false.
    FinishConnect(false);
}

void PropertyMaterial_cls::ConnectVolumeBox(VolumeBox_cls* box)
{
    MultiInputPanel_cls* colouring = GetPCNewPanelMaterial(mpCMNumPain);
    PanelRows_cls::ShowRow(colouring, miRowStrength, false);
    AddPanel(colouring, "Coloring");
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanelTexture(*box, mpCMNumPain), "Texture");
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanelShader(*box, mpCMNumPain), "VolumeShader");
    AddPanel(DataViewerPanel_cls::GetPCNewPanelColorCurve(*box, mpCMNumPain, nullptr, &box->mCRepeatCC), "ColorCurve");
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanelOption(*box, mpCMNumPain), "Option");
    SetLinkItem(&box->GetPCMaterial()->mCLink);
    FinishConnect(true);
}

void PropertyMaterial_cls::ConnectStreamline(Streamline_cls* object)
{
    MultiInputPanel_cls* line = StreamlinePanel_cls::GetPCNewPanelLineProp(*object, mpCMNumPain);
    line->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, -1, "");
    AddPanel(line, "LineProperty");
    const int n = object->GetNumMaterial();
    for (int i = 0; i < n; i++) {
        MultiInputPanel_cls* panel = StreamlinePanel_cls::GetPCNewPanelMaterial(*object, mpCMNumPain, i);
        if (!panel) continue;
        panel->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, -1, "");
        AddPanel(panel, "Material" + wxString::Format(".%d", i));
    }
    AddPanel(StreamlinePanel_cls::GetPCNewPanelShader(*object, mpCMNumPain), "StreamlineShader");
    // A streamline without a first material gets neither the texture panel nor the option panel.
    if (MaterialStreamline_cls* first = object->GetPCMaterial(0)) {
        AddPanel(MaterialTexturePanel_cls::GetPCNewPanelTexture(*first, mpCMNumPain, mCDummy, miRowTexture), "Texture");
    }
    AddPanel(DataViewerPanel_cls::GetPCNewPanelColorCurve(*object, mpCMNumPain, &object->mCUseColorCurve, &object->mCRepeatCC),
             "ColorCurve");
    if (MaterialStreamline_cls* first = object->GetPCMaterial(0))
        AddPanel(MaterialOptionPanel_cls::GetPCNewPanelOption(*first, mpCMNumPain, false, true), "Option");
    // Only the material count is recorded for streamlines, and that is all the count check
    // compares for them.
    miNumMaterial = n;
    SetLinkItem(nullptr);
    FinishConnect(true);
}

void PropertyMaterial_cls::ConnectHeightField(HeightField_cls* hf)
{
    MultiInputPanel_cls* colouring = GetPCNewPanelMaterial(mpCMNumPain);
    PanelRows_cls::ShowRow(colouring, miRowStrength, false);
    AddPanel(colouring, "Coloring");
    AddPanel(MaterialTexturePanel_cls::GetPCNewPanelTexture(*hf->mpCMaterial, mpCMNumPain, mCDummy, miRowTexture),
             "Texture");
    AddPanel(GetPCNewPanelShader(mpCMNumPain, hf->mpCMaterial), "Shader");
    AddPanel(DataViewerPanel_cls::GetPCNewPanelColorCurve(*hf, mpCMNumPain, &hf->mCUseColorCurve, nullptr), "ColorCurve");
    AddPanel(MaterialOptionPanel_cls::GetPCNewPanelOption(*hf->mpCMaterial, mpCMNumPain, true, true), "Option");
    SetLinkItem(&hf->mpCMaterial->mCLink);
    FinishConnect(true);
}

// ---------------------------------------------------------------------------------------------
// Refresh

MultiInputPanel_cls* PropertyMaterial_cls::GetPCPanel(const wxString& name)
{
    // Before the first rebuild there is no pane, and every lookup gives null.
    return mpCMNumPain ? mpCMNumPain->GetPCMNum(name) : nullptr;
}

SceneObj_cls* PropertyMaterial_cls::GetPCLinkedOf(const char* classTag)
{
    SceneObj_cls* object = GetPCLinkedObj();
    return object && object->IsSameAs(classTag) ? object : nullptr;
}

bool PropertyMaterial_cls::HideAndShowShader(MultiInputPanel_cls* shaderPanel, Material_cls* material)
{
    if (!shaderPanel || !material) return false;
    const long long type = material->mCShaderType.GetBodyINT();
    // Shader types 2 to 4 show Flat, 3 shows Threshold/Bold, and 6 shows the volume and Ignore
    // Alpha rows. For example, type 3 shows Flat and Threshold/Bold and hides both volume rows.
    bool changed = PanelRows_cls::ShowRow(shaderPanel, miRowFlat, type >= 2 && type <= 4);
    // ShowRow is called before the "|| changed" test, so every row gets its state even after an
    // earlier row already changed.
    changed = PanelRows_cls::ShowRow(shaderPanel, miRowThresholdBold, type == 3) || changed;
    changed = PanelRows_cls::ShowRow(shaderPanel, miRowVolumeBox, type == 6) || changed;
    changed = PanelRows_cls::ShowRow(shaderPanel, miRowIgnoreAlpha, type == 6) || changed;
    return changed;
}

void PropertyMaterial_cls::HideAndShow()
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object || !mpCMNumPain) return;
    bool changed = false;
    // Only surfaces and height fields have a "Shader" panel.
    if (MultiInputPanel_cls* shader = GetPCPanel("Shader")) changed = HideAndShowShader(shader, object->GetPCMaterial());
    if (object->IsSameAs("Particle_cls")) {
        Particle_cls* particle = static_cast<Particle_cls*>(object);
        changed = ParticleMaterialPanel_cls::HideAndShowMaterialCommon(*particle, mpCMNumPain) != 0 || changed;
        // The loop runs until GetPCMaterial gives null, and each panel is looked up by its
        // material's mstrPanelName.
        for (int i = 0; MaterialParticle_cls* m = particle->GetPCMaterial(i); i++)
            if (MultiInputPanel_cls* panel = GetPCPanel(m->mstrPanelName))
                changed = ParticleMaterialPanel_cls::HideAndShowMaterial(*m, panel) != 0 || changed;
    } else if (object->IsSameAs("Streamline_cls")) {
        Streamline_cls* lines = static_cast<Streamline_cls*>(object);
        changed = StreamlinePanel_cls::HideAndShowShader(*lines, GetPCPanel("StreamlineShader")) || changed;
        changed = StreamlinePanel_cls::HideAndShowTexture(*lines, GetPCPanel("Texture"), miRowTexture) || changed;
    } else if (object->IsSameAs("HeightField_cls")) {
        // The height field's texture rows depend on its material's mIndexPanelPath.
        changed = HeightFieldPanel_cls::HideAndShowTexture(*static_cast<HeightField_cls*>(object), GetPCPanel("Texture"),
                                                           static_cast<HeightField_cls*>(object)->mpCMaterial->mIndexPanelPath) ||
                  changed;
    } else if (object->IsSameAs("Primitive_cls")) {
        changed = PrimitivePanel_cls::HideAndShowTexture(*static_cast<Primitive_cls*>(object), GetPCPanel("Texture")) ||
                  changed;
    }
    // Nothing is laid out unless some row actually changed visibility.
    if (!changed) return;
    mpCMNumPain->LayoutNumPanels(true);
    Layout();
    // The window scrolls over its pages: its scrolled area follows their height.
    if (mpCProperty) {
        // The property window is laid out and its scrolled area refitted after the page, since the
        // page's height has just changed.
        mpCProperty->Layout();
        mpCProperty->FitInside();
    }
}

void PropertyMaterial_cls::UpdatePanels(const wxString& tag)
{
    if (tag != GetName() && tag != "ALL") return;
    // The copies are loaded first, so that the values shown next are those at the current time.
    SetMaterialInfo();
    // This may reselect the object, which rebuilds the page before the steps below run.
    CheckColorCurveAndTexture();
    HideAndShow();
    if (mpCMNumLink) mpCMNumLink->UpdateValues(-1);
    if (mpCMNumPain) mpCMNumPain->UpdateValues();
    // Button colours come last, from the copies and items just refreshed.
    UpdateButtonColor();
}

void PropertyMaterial_cls::SetMaterialInfo()
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    // Particles, streamlines and custom grids fill their own items; lights copy strength instead
    // of alpha and shininess.
    if (object->IsSameAs("Particle_cls")) {
        static_cast<Particle_cls*>(object)->SetMaterialInfo();
        return;
    }
    if (object->IsSameAs("Streamline_cls")) {
        static_cast<Streamline_cls*>(object)->SetMaterialInfo();
        return;
    }
    if (object->IsSameAs("CustomGrid_cls")) {
        static_cast<CustomGrid_cls*>(object)->SetMaterialInfo();
        return;
    }
    if (object->IsSameAs("LightSource_cls")) {
        SetMaterialInfoLightSource();
        return;
    }
    Material_cls* material = object->GetPCMaterial();
    if (!material) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control the groups are read at time 0.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    auto copy = [&](const char* group, ConfItem_cls& item) {
        if (ParamGroup_cls* g = material->GetPCParamGroup(group)) item.SetBodyFromData(g->GetStrValues(t, false));
    };
    copy("Ambient", mCAmbient);
    copy("Diffuse", mCDiffuse);
    copy("Specular", mCSpecular);
    // Without an "Alpha" group, shininess and alpha are not copied, and the copies keep whatever
    // they held before.
    if (material->GetPCParamGroup("Alpha")) {
        copy("Shininess", mCShininess);
        copy("Alpha", mCAlpha);
    }
}

void PropertyMaterial_cls::SetMaterialInfoLightSource()
{
    LightSource_cls* light = static_cast<LightSource_cls*>(GetPCLinkedOf("LightSource_cls"));
    MaterialLight_cls* material = light ? light->GetPCMaterial() : nullptr;
    if (!material) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    const std::pair<const char*, ConfItem_cls*> groups[] = {
        {"Ambient", &mCAmbient}, {"Diffuse", &mCDiffuse}, {"Specular", &mCSpecular}, {"Strength", &mCStrength}};
    // A group missing from the light's material leaves its copy unchanged.
    for (const auto& [name, item] : groups)
        if (ParamGroup_cls* g = material->GetPCParamGroup(name)) item->SetBodyFromData(g->GetStrValues(t, false));
}

void PropertyMaterial_cls::SyncMaterial(bool withBlock)
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    Attribute_cls* material = nullptr;
    if (object->IsSameAs("LightSource_cls"))
        material = static_cast<LightSource_cls*>(object)->GetPCMaterial();
    // These three classes sync their own items, so they go ahead even when GetPCMaterial gives
    // nothing.
    const bool own = object->IsSameAs("Particle_cls") || object->IsSameAs("CustomGrid_cls") ||
                     object->IsSameAs("Streamline_cls");
    if (!own && !object->IsSameAs("LightSource_cls")) material = object->GetPCMaterial();
    // For example, a mesh without a material returns here, before any undo block is opened.
    if (!material && !own) return;

    UndoManager_cls* undo = GetPCUndo();
    // With withBlock set, every write below falls between OpenBlock and CloseBlock of "ClrChange".
    if (withBlock && undo) undo->OpenBlock("ClrChange");
    if (object->IsSameAs("Particle_cls")) {
        static_cast<Particle_cls*>(object)->SyncMaterialParticle();
    } else if (object->IsSameAs("Streamline_cls")) {
        static_cast<Streamline_cls*>(object)->SyncMaterialStreamline();
    } else if (object->IsSameAs("CustomGrid_cls")) {
        static_cast<CustomGrid_cls*>(object)->SyncMaterialCustomGrid();
    } else {
        const wxString name = object->GetStrName();
        // The colour copies go through SyncronizeParamAndConf3, and the single values through
        // SyncronizeParamAndConf, each keyed by the object's name and the group.
        material->SyncronizeParamAndConf3(name, "Ambient", mCAmbient);
        material->SyncronizeParamAndConf3(name, "Diffuse", mCDiffuse);
        material->SyncronizeParamAndConf3(name, "Specular", mCSpecular);
        if (material->GetPCParamGroup("Alpha")) {
            material->SyncronizeParamAndConf(name, "Shininess", mCShininess);
            material->SyncronizeParamAndConf(name, "Alpha", mCAlpha);
        }
        // Strength is written only to materials that have a "Strength" group, as a light's does.
        if (material->GetPCParamGroup("Strength")) material->SyncronizeParamAndConf(name, "Strength", mCStrength);
    }
    if (withBlock && undo) undo->CloseBlock("ClrChange");
    // The keys show at the next refresh of the page.
    ClassProvider_cls::UpdatePanels(GetName());
}

void PropertyMaterial_cls::CheckColorCurveAndTexture()
{
    // A rebuild refreshes the page, which checks again: once is enough.
    if (mbCheckingCounts) return;
    Particle_cls* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"));
    Streamline_cls* lines = static_cast<Streamline_cls*>(GetPCLinkedOf("Streamline_cls"));
    // A streamline whose material count is unchanged needs nothing more; its colour curves and
    // textures are not compared.
    if (lines && miNumMaterial == lines->GetNumMaterial()) return;
    if (!particle && !lines) return;
    // For a particle, all three counts must match what ConnectParticle recorded.
    if (particle && miNumMaterial == particle->GetNumMaterial() &&
        miNumColorCurve == particle->GetNumAttribute("ColorCurve_cls") &&
        miNumTexture == (int)particle->mCTextureNum.GetBodyINT())
        return;
    // The flag covers the reselect, whose refresh calls this check again; the inner call returns
    // at once.
    mbCheckingCounts = true;
    ClassProvider_cls::ProcAfterMath("SelectObject", mCLinkedObject.GetBodySTR());
    mbCheckingCounts = false;
}

void PropertyMaterial_cls::UpdateButtonColor()
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object || !mpCMNumPain) return;
    if (object->IsSameAs("Particle_cls")) {
        ParticleMaterialPanel_cls::UpdateButtonColorMaterial(*static_cast<Particle_cls*>(object), mpCMNumPain);
        return;
    }
    if (object->IsSameAs("Streamline_cls")) {
        StreamlinePanel_cls::UpdateButtonColor(*static_cast<Streamline_cls*>(object), mpCMNumPain);
        return;
    }
    if (object->IsSameAs("CustomGrid_cls")) {
        if (MaterialCustomGrid_cls* material = static_cast<CustomGrid_cls*>(object)->GetPCMaterial())
            MaterialCustomGridPanel_cls::UpdateButtonColor(*material, mpCMNumPain);
        return;
    }
    if (MultiInputPanel_cls* colouring = GetPCPanel("Coloring")) {
        const std::pair<int, ConfItem_cls*> buttons[] = {
            {miRowBtnAmbient, &mCAmbient}, {miRowBtnDiffuse, &mCDiffuse}, {miRowBtnSpecular, &mCSpecular}};
        for (const auto& [row, item] : buttons) {
            // A stored row outside the panel's items is skipped instead of indexing past the end.
            if (row < 0 || row >= (int)colouring->mVCInputItem.size()) continue;
            const ColorRGBA_cls c = item->GetBodyWXColor();
            colouring->mVCInputItem[(size_t)row].SetBackgroundColour(wxColour(c.r, c.g, c.b));
        }
    }
    // Primitives also colour their texture path rows.
    if (object->IsSameAs("Primitive_cls"))
        PrimitivePanel_cls::UpdatePathColor(*static_cast<Primitive_cls*>(object), GetPCPanel("Texture"));
}

// ---------------------------------------------------------------------------------------------
// Hooks, drop-downs and the link

void PropertyMaterial_cls::HookFunc01(wxCommandEvent& event)
{
    (void)event;
    // Enter in the link row reapplies row visibility and lays the page out, without writing any
    // material values.
    HideAndShow();
    Layout();
}

void PropertyMaterial_cls::HookFunc02(wxCommandEvent& event)
{
    (void)event;
    // The sync runs without the "ClrChange" block.
    SyncMaterial(false);
}

void PropertyMaterial_cls::OnDropDown(wxCommandEvent& event)
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    const wxString tag = event.GetString();
    wxString kind = "SOLID";
    // "LinkedVolume", or any volume box, lists volume boxes, and particles list particles;
    // everything else lists "SOLID". OnPopMenu compares the selector's mstrKey with these same
    // tags.
    if (tag == "LinkedVolume" || object->IsSameAs("VolumeBox_cls"))
        kind = "VolumeBox_cls";
    else if (object->IsSameAs("Particle_cls"))
        kind = "Particle_cls";
    mCSelectorPopup.PopupObjectSelector(this, tag, kind, object->GetStrName());
}

void PropertyMaterial_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString value = mCSelectorPopup.GetStr(event.GetId());
    // An empty string means no choice was made.
    if (value.empty()) return;
    const wxString key = mCSelectorPopup.mstrKey;
    if (key == "LinkedVolume" || key == "Link") {
        MultiInputPanel_cls* panel = key == "Link" ? mpCMNumLink : GetPCPanel("Shader");
        // The link value is at miRowLink, and the linked volume's value two rows after
        // miRowVolumeBox.
        const int row = key == "Link" ? miRowLink : miRowVolumeBox + 2;
        if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return;
        ConfItem_cls* item = panel->mVCInputItem[(size_t)row].mpCConfItem;
        // A row still bound to mCDummy is refused, so a choice is never written into the
        // placeholder.
        if (!item || item == &mCDummy) return;
        item->PushCommandPair(value);
        // The page is refreshed at once, so the new link shows without waiting for a notice.
        UpdatePanels(GetName());
        return;
    }
    // Any other key comes from the header's drop-down and selects the chosen object in the
    // property window.
    if (mpCProperty) mpCProperty->SelectObject(value);
}

void PropertyMaterial_cls::OnClearLink(wxCommandEvent& event)
{
    (void)event;
    // With the row on mCDummy nothing is linked, and there is nothing to clear.
    if (!mpCMNumLink || mpCMNumLink->mVCInputItem[(size_t)miRowLink].mpCConfItem == &mCDummy) return;
    mpCMNumLink->SetItemSTR(miRowLink, "None");
}

void PropertyMaterial_cls::OnClearVolume(wxCommandEvent& event)
{
    (void)event;
    // Writes "None" into the linked-volume value, two rows after miRowVolumeBox, when a shader
    // panel exists.
    if (MultiInputPanel_cls* shader = GetPCPanel("Shader")) shader->SetItemSTR(miRowVolumeBox + 2, "None");
}

void PropertyMaterial_cls::OnAddItem(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    // After the material is added, the page's refresh runs the count check, which rebuilds
    // particle and streamline pages with the new material's panel.
    object->AddMaterialCommand();
    ClassProvider_cls::UpdatePanels(GetName());
}

void PropertyMaterial_cls::OnDeleteMaterial(wxCommandEvent& event)
{
    (void)event;
    Particle_cls* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"));
    Streamline_cls* lines = static_cast<Streamline_cls*>(GetPCLinkedOf("Streamline_cls"));
    // The last material; one always stays, as the panels offer "Delete" from two on.
    const int n = particle ? particle->GetNumMaterial() : lines ? lines->GetNumMaterial() : 0;
    // For example, with three materials the one at index 2 is deleted; with fewer than two nothing
    // happens.
    if (n < 2) return;
    if (particle) particle->ProcDeleteMaterial(n - 1);
    if (lines) lines->ProcDeleteMaterial(n - 1);
    ClassProvider_cls::UpdatePanels(GetName());
}
