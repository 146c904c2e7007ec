/*
 * Builds the property window's object page: a Name row above a pane whose panels depend on the
 * linked object's class. Reconnect fills the name, calls the Connect method for the class, which
 * adds that class's panels and hooks Enter on chosen rows, and then lays the pane out.
 * UpdatePanels later pulls the current time's values into the items through SetObjectInfo, shows
 * or hides rows, and refreshes values and button colours. Enter in the name row renames the object
 * through the scene controller. Enter in a hooked parameter row hands the edited values back
 * through OnParamChange, and fonts, fog colours and drop-down picks are written to the object's
 * items.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"

#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsIsosurfProp.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "SCENEOBJ/clsWorld.h"
#include "SIMDATA/clsImageSequence.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsDataViewerPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsIsosurfacePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsStreamlinePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsCameraPanel.h"
#include "WIDGETCTRL/SCENE/clsCustomGridPanel.h"
#include "WIDGETCTRL/SCENE/clsLightSourcePanel.h"
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/SCENE/clsPrimitivePanel.h"
#include "WIDGETCTRL/SCENE/clsTextObjPanel.h"
#include "WIDGETCTRL/SCENE/clsWorldPanel.h"

wxBEGIN_EVENT_TABLE(PropertyObject_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_PARTICLE_RELOAD, PropertyObject_cls::OnReload)
    EVT_BUTTON(ID_BTN_PARTICLE_EXPORT, PropertyObject_cls::OnExport)
    EVT_BUTTON(ID_BTN_PARTICLE_EXPORT_FORMAT, PropertyObject_cls::OnExportFormat)
    EVT_BUTTON(ID_BTN_PARTICLE_CLASSIFY_EDIT, PropertyObject_cls::OnClassify)
    EVT_BUTTON(ID_BTN_PARTICLE_PATH, PropertyObject_cls::OnParticlePath)
    EVT_BUTTON(ID_BTN_PARTICLE_EXPORT_PATH, PropertyObject_cls::OnParticlePathExporter)
    EVT_BUTTON(ID_BTN_VOLUME_PATH, PropertyObject_cls::OnVolumePath)
    EVT_BUTTON(ID_BTN_STREAMLINE_PATH, PropertyObject_cls::OnStreamlinePath)
    EVT_BUTTON(ID_BTN_VOLUME_EXPORT_PATH, PropertyObject_cls::OnVolumePathExporter)
    EVT_BUTTON(ID_BTN_VOLUME_AUTOSCALE, PropertyObject_cls::OnAutoscale)
    EVT_BUTTON(ID_BTN_HEIGHTFIELD_PATH, PropertyObject_cls::OnHeightFieldPath)
    EVT_BUTTON(ID_BTN_MESH_PATH, PropertyObject_cls::OnMeshPath)
    EVT_BUTTON(ID_BTN_TEXT_PATH, PropertyObject_cls::OnTextPath)
    EVT_BUTTON(ID_BTN_TEXT_FONT, PropertyObject_cls::OnTextFont)
    EVT_BUTTON(ID_BTN_GRID_FONT, PropertyObject_cls::OnGridFont)
    EVT_BUTTON(ID_BTN_FOG_COLOR, PropertyObject_cls::OnBtnFogColor)
    EVT_BUTTON(ID_BTN_FOG_OBJ_COLOR, PropertyObject_cls::OnBtnObjColor)
wxEND_EVENT_TABLE()

PropertyObject_cls::PropertyObject_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyBase_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_OBJECT, _PANEL_UNDEFINED);
    InitPage(this);
    SetToDefaultParam();
    miPaneSizerIndex = 2;  // below the header and the Name panel

    mpCSizer = new wxBoxSizer(wxVERTICAL);
    mpCSizer->Add(GetNewPCBoxSizerInfoWithItems(this), 0, wxEXPAND);
    SetMNum();
    mpCSizer->Add(mpCMNumName, 0, wxEXPAND);
    // The sizer holds the header at index 0 and the Name panel at index 1.
    SetSizerAndFit(mpCSizer);
    // Linking comes after the Name panel exists, since Disconnect and Reconnect show or hide its
    // row.
    LinkToActive();
}

PropertyObject_cls::~PropertyObject_cls() = default;

void PropertyObject_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.SetTag("PropertyObject");
    DeclareLinkItems();
}

void PropertyObject_cls::SetMNum()
{
    mpCMNumName = new MultiInputPanel_cls(this, "PropertyObject", false);
    // The page records the rename itself, as the scene's command.
    mpCMNumName->mbNextNoUndo = true;
    // miRowName is kept for showing or hiding the row and for the Enter hook.
    miRowName = mpCMNumName->CombineConfItem(mCName, _("Name"), true);
    mpCMNumName->FinishSetting();
    // Enter in the name row reaches HookFunc01 and so OnObjectChange.
    mpCMNumName->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_TEXT_ENTER, miRowName, "");
}

// ---------------------------------------------------------------------------------------------
// Connection

void PropertyObject_cls::Disconnect()
{
    // The Name row is hidden while no object is linked.
    PanelRows_cls::ShowRow(mpCMNumName, miRowName, false);
    PropertyBase_cls::Disconnect();
}

void PropertyObject_cls::Reconnect()
{
    SceneObj_cls* object = BeginReconnect();
    // BeginReconnect gives nullptr when there is nothing to show, and the page is then left as it
    // is.
    if (!object) return;
    PanelRows_cls::ShowRow(mpCMNumName, miRowName, true);
    mCName.SetBodyFromData(object->GetStrName());
    // The pane is frozen while the panels are added so it redraws once, at the Thaw below.
    mpCMNumPain->Freeze();
    // Other classes get an empty pane under the Name field.
    if (object->IsSameAs("Primitive_cls"))
        ConnectPrimitive(static_cast<Primitive_cls*>(object));
    else if (object->IsSameAs("CustomGrid_cls"))
        ConnectCustomGrid(static_cast<CustomGrid_cls*>(object));
    else if (object->IsSameAs("MeshObj_cls"))
        ConnectMesh(static_cast<MeshObj_cls*>(object));
    else if (object->IsSameAs("TextObj_cls"))
        ConnectTextObj(static_cast<TextObj_cls*>(object));
    else if (object->IsSameAs("LightSource_cls"))
        ConnectLightSource(static_cast<LightSource_cls*>(object));
    else if (object->IsSameAs("Camera_cls"))
        ConnectCamera(static_cast<Camera_cls*>(object));
    else if (object->IsSameAs("World_cls"))
        ConnectWorld(static_cast<World_cls*>(object));
    else if (object->IsSameAs("Particle_cls"))
        ConnectParticle(static_cast<Particle_cls*>(object));
    else if (object->IsSameAs("VolumeBox_cls"))
        ConnectVolumeBox(static_cast<VolumeBox_cls*>(object));
    else if (object->IsSameAs("Streamline_cls"))
        ConnectStreamline(static_cast<Streamline_cls*>(object));
    else if (object->IsSameAs("Isosurface_cls"))
        ConnectIsosurface(static_cast<Isosurface_cls*>(object));
    else if (object->IsSameAs("HeightField_cls"))
        ConnectHeightField(static_cast<HeightField_cls*>(object));
    // The frozen pane is kept in a local so the Thaw reaches it whatever ShowRowsAtOnce or
    // FinishReconnect do with mpCMNumPain.
    MNumPainBase_cls* pane = mpCMNumPain;
    ShowRowsAtOnce(this);
    FinishReconnect();
    pane->Thaw();
    // An argument of -1 refreshes every row of the Name panel.
    mpCMNumName->UpdateValues(-1);
}

void PropertyObject_cls::LayoutForConnect()
{
    // Panels are laid out, rows are hidden by the object's state, and then the page is laid out.
    mpCMNumPain->LayoutNumPanels(true);
    HideAndShow();
    Layout();
}

namespace {

// Enter in the row (or any row for -1) keys its parameter.
void HookParam(PropertyObject_cls* page, MultiInputPanel_cls* panel, int row)
{
    // HookFunc02 leads to OnParamChange. The empty string passes no extra data.
    panel->SetHook(page, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, row, "");
}

}  // namespace

void PropertyObject_cls::ConnectPrimitive(Primitive_cls* primitive)
{
    AddPanel(PrimitivePanel_cls::GetPCNewPanel(*primitive, mpCMNumPain), "Primitive");
    LayoutForConnect();
}

void PropertyObject_cls::ConnectCustomGrid(CustomGrid_cls* grid)
{
    AddPanel(CustomGridPanel_cls::GetPCNewPanel(*grid, mpCMNumPain), "Custom Grid");
    LayoutForConnect();
}

void PropertyObject_cls::ConnectMesh(MeshObj_cls* mesh)
{
    AddPanel(MeshObjPanel_cls::GetPCNewPanel(*mesh, mpCMNumPain), "Mesh");
    LayoutForConnect();
}

void PropertyObject_cls::ConnectTextObj(TextObj_cls* text)
{
    MultiInputPanel_cls* panel = TextObjPanel_cls::GetPCNewPanel(*text, mpCMNumPain);
    AddPanel(panel, "Text");
    // The scale row is found by its item's address, and it is hooked only if the text object has a
    // property.
    if (text->mpCTextProp) HookParam(this, panel, PanelRows_cls::GetRowOf(panel, &text->mpCTextProp->mCTextScale));
    LayoutForConnect();
}

void PropertyObject_cls::ConnectLightSource(LightSource_cls* light)
{
    MultiInputPanel_cls* panel = LightSourcePanel_cls::GetPCNewPanel(*light, mpCMNumPain);
    AddPanel(panel, "LightSource");
    // Enter in the two rows after miRowSpot runs OnParamChange, which keys mCSpotAngle and
    // mCSpotExponent.
    HookParam(this, panel, light->miRowSpot + 1);
    HookParam(this, panel, light->miRowSpot + 2);
    LayoutForConnect();
}

void PropertyObject_cls::ConnectCamera(Camera_cls* camera)
{
    MultiInputPanel_cls* main = CameraPanel_cls::GetPCNewPanelCamera(*camera, mpCMNumPain);
    MultiInputPanel_cls* blur = CameraPanel_cls::GetPCNewPanelFocalBlur(*camera, mpCMNumPain);
    MultiInputPanel_cls* stereo = CameraPanel_cls::GetPCNewPanelStereo(*camera, mpCMNumPain);
    // HideAndShow looks these panels up by the same translated titles, so titles and lookups must
    // stay equal.
    AddPanel(main, _("Camera"));
    AddPanel(blur, _("Focal Blur"));
    AddPanel(stereo, _("Stereogram"));
    // Only the listed rows of each camera panel are hooked. Enter elsewhere is not handled here.
    HookParam(this, main, camera->miRowTypeAngleV + 2);
    HookParam(this, main, camera->miRowClipMinMax + 1);
    HookParam(this, main, camera->miRowClipMinMax + 2);
    HookParam(this, main, camera->miRowTiltAngle);
    HookParam(this, blur, camera->miRowSizeDistance + 1);
    HookParam(this, blur, camera->miRowSizeDistance + 2);
    HookParam(this, stereo, camera->miRowAngleParallax + 2);
    LayoutForConnect();
}

void PropertyObject_cls::ConnectWorld(World_cls* world)
{
    MultiInputPanel_cls* fog = WorldPanel_cls::GetPCNewPanelFog(*world, mpCMNumPain);
    MultiInputPanel_cls* render = WorldPanel_cls::GetPCNewPanelRender(*world, mpCMNumPain);
    AddPanel(fog, _("Fog"));
    AddPanel(render, _("Render"));
    // An argument of -1 hooks every row of both world panels. OnParamChange then runs
    // SyncPropWorld(false) for a world.
    HookParam(this, fog, -1);
    HookParam(this, render, -1);
    LayoutForConnect();
}

void PropertyObject_cls::ConnectParticle(Particle_cls* particle)
{
    // The path handlers take the object panel first and the exporter second.
    AddPanel(ParticlePanel_cls::GetPCNewPanel(*particle, mpCMNumPain), "Particle");
    AddPanel(ParticlePanel_cls::GetPCNewPanelExporter(*particle, mpCMNumPain), "Exporter");
    LayoutForConnect();
}

void PropertyObject_cls::ConnectVolumeBox(VolumeBox_cls* box)
{
    // The path handlers take the volume panel first and the exporter second.
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanel(*box, mpCMNumPain), "VolumeBox");
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanelExporter(*box, mpCMNumPain), "Exporter");
    LayoutForConnect();
}

void PropertyObject_cls::ConnectStreamline(Streamline_cls* object)
{
    AddPanel(StreamlinePanel_cls::GetPCNewPanel(*object, mpCMNumPain), "Streamline");
    LayoutForConnect();
}

void PropertyObject_cls::ConnectHeightField(HeightField_cls* hf)
{
    AddPanel(HeightFieldPanel_cls::GetPCNewPanel(*hf, mpCMNumPain), "HeightField");
    LayoutForConnect();
}

void PropertyObject_cls::ConnectIsosurface(Isosurface_cls* iso)
{
    // The path handler takes the exporter as the second panel.
    MultiInputPanel_cls* panel = IsosurfacePanel_cls::GetPCNewPanel(*iso, mpCMNumPain);
    AddPanel(panel, "Isosurface");
    // Enter in the threshold row runs OnParamChange, which syncs the isosurface's property.
    HookParam(this, panel, iso->mRowThreshold);
    AddPanel(IsosurfacePanel_cls::GetPCNewPanelExporter(*iso, mpCMNumPain), "Exporter");
    LayoutForConnect();
}

// ---------------------------------------------------------------------------------------------
// Refresh

MultiInputPanel_cls* PropertyObject_cls::GetPCPanelAt(size_t index)
{
    // An index past the pane's panels, or a missing pane, gives nullptr.
    if (!mpCMNumPain || index >= mpCMNumPain->mVpCMNumPanelLink.size()) return nullptr;
    return mpCMNumPain->mVpCMNumPanelLink[index];
}

SceneObj_cls* PropertyObject_cls::GetPCLinkedOf(const char* classTag)
{
    SceneObj_cls* object = GetPCLinkedObj();
    // The object is returned only when its class matches the tag. This is why the callers'
    // static_casts follow no other check.
    return object && object->IsSameAs(classTag) ? object : nullptr;
}

void PropertyObject_cls::HideAndShow()
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object || !mpCMNumPain) return;
    MNumPainBase_cls* pane = mpCMNumPain;
    bool changed = false;
    // The untranslated titles "LightSource" and "Primitive" match the AddPanel calls above. Each
    // HideAndShow reports whether any row changed.
    if (object->IsSameAs("LightSource_cls"))
        changed = LightSourcePanel_cls::HideAndShow(*static_cast<LightSource_cls*>(object), pane->GetPCMNum("LightSource"));
    if (object->IsSameAs("Primitive_cls"))
        changed = PrimitivePanel_cls::HideAndShow(*static_cast<Primitive_cls*>(object), pane->GetPCMNum("Primitive"));
    if (object->IsSameAs("Camera_cls")) {
        Camera_cls& camera = *static_cast<Camera_cls*>(object);
        changed = CameraPanel_cls::HideAndShowCamera(camera, pane->GetPCMNum(_("Camera")));
        // changed sits after the || so all three camera panels are updated.
        changed = CameraPanel_cls::HideAndShowStereo(camera, pane->GetPCMNum(_("Stereogram"))) || changed;
        changed = CameraPanel_cls::HideAndShowFocalBlur(camera, pane->GetPCMNum(_("Focal Blur"))) || changed;
    }
    if (object->IsSameAs("Particle_cls"))
        changed = ParticlePanel_cls::HideAndShow(*static_cast<Particle_cls*>(object), pane);
    if (object->IsSameAs("World_cls"))
        changed = WorldPanel_cls::HideAndShow(*static_cast<World_cls*>(object), pane->GetPCMNum(_("Fog")));
    if (object->IsSameAs("TextObj_cls"))
        changed = TextObjPanel_cls::HideAndShow(*static_cast<TextObj_cls*>(object), pane->GetPCMNum(_("Text")));
    // Without a change the relayout is skipped.
    if (!changed) return;
    pane->LayoutNumPanels(true);
    Layout();
    // The window scrolls over its pages: its scrolled area follows their height.
    if (mpCProperty) {
        mpCProperty->Layout();
        mpCProperty->FitInside();
    }
}

void PropertyObject_cls::SetObjectInfo()
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    mCName.SetBodyFromData(object->GetStrName());
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // With no time control the values are taken at t = 0.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    if (object->IsSameAs("Camera_cls")) {
        Camera_cls* camera = static_cast<Camera_cls*>(object);
        if (camera->mpCCameraProp) camera->mpCCameraProp->SyncronizeConf(t);
        if (camera->mpCFocalBlurProp) camera->mpCFocalBlurProp->SyncronizeConf(t);
        if (camera->mpCStereoProp) camera->mpCStereoProp->SyncronizeConf(t);
    }
    if (object->IsSameAs("LightSource_cls")) {
        LightSource_cls* light = static_cast<LightSource_cls*>(object);
        // The spot parameters are interpolated at t. Fewer than two values leave both items as
        // they are. v[0] goes to the angle and v[1] to the exponent, matching members 0 and 1 in
        // OnParamChange.
        ParamGroup_cls* spot = light->GetPCMaterial() ? light->GetPCMaterial()->GetPCParamGroup("SpotParam") : nullptr;
        const std::vector<double> v = spot ? spot->GetVInterpolatedValue(t, false, nullptr, false) : std::vector<double>();
        if (v.size() >= 2) {
            light->mCSpotAngle.SetBodyFromData(v[0]);
            light->mCSpotExponent.SetBodyFromData(v[1]);
        }
    }
    if (object->IsSameAs("Particle_cls")) {
        Particle_cls* particle = static_cast<Particle_cls*>(object);
        // The path colours reflect the particle's sequence, and then the exporter's.
        DataViewerPanel_cls::UpdatePathColor(*particle, mpCMNumPain, particle->mpCParticleSequence);
        DataViewerPanel_cls::UpdatePathColorExporter(*particle, mpCMNumPain);
    }
    if (object->IsSameAs("VolumeBox_cls")) {
        VolumeBox_cls* box = static_cast<VolumeBox_cls*>(object);
        DataViewerPanel_cls::UpdatePathColor(*box, mpCMNumPain, box->mpCVolumeSequence);
        DataViewerPanel_cls::UpdatePathColorExporter(*box, mpCMNumPain);
    }
    if (object->IsSameAs("Streamline_cls")) {
        Streamline_cls* lines = static_cast<Streamline_cls*>(object);
        DataViewerPanel_cls::UpdatePathColor(*lines, mpCMNumPain, lines->mpCSequence);
        if (lines->mpCStreamlineProp) lines->mpCStreamlineProp->SyncronizeConf(t);
    }
    if (object->IsSameAs("TextObj_cls")) {
        TextObj_cls* text = static_cast<TextObj_cls*>(object);
        if (text->mpCTextProp) text->mpCTextProp->SyncronizeConf(t);
    }
    if (object->IsSameAs("HeightField_cls")) {
        HeightField_cls* hf = static_cast<HeightField_cls*>(object);
        DataViewerPanel_cls::UpdatePathColor(*hf, mpCMNumPain, hf->mpCImageSequence);
    }
    if (object->IsSameAs("Isosurface_cls")) {
        Isosurface_cls* iso = static_cast<Isosurface_cls*>(object);
        // This runs with no null check on mpCProp.
        iso->mpCProp->SyncronizeConf(t);
        DataViewerPanel_cls::UpdatePathColorExporter(*iso, mpCMNumPain);
    }
    if (object->IsSameAs("World_cls")) static_cast<World_cls*>(object)->SetPropInfo();
}

void PropertyObject_cls::UpdatePanels(const wxString& tag)
{
    // The page answers "PropertyObject", its own name or "ALL". SetObjectInfo runs before the
    // value refreshes so the panels show the values it just pulled.
    if (tag != "PropertyObject" && tag != GetName() && tag != "ALL") return;
    SetObjectInfo();
    HideAndShow();
    mpCMNumName->UpdateValues(-1);
    if (mpCMNumPain) mpCMNumPain->UpdateValues();
    UpdateButtonColor();
}

void PropertyObject_cls::UpdateButtonColor()
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object || !mpCMNumPain) return;
    if (object->IsSameAs("World_cls"))
        WorldPanel_cls::UpdateButtonColor(*static_cast<World_cls*>(object), mpCMNumPain);
    else if (object->IsSameAs("Particle_cls"))
        DataViewerPanel_cls::UpdateButtonColorExporter(*static_cast<Particle_cls*>(object), mpCMNumPain);
    else if (object->IsSameAs("VolumeBox_cls"))
        DataViewerPanel_cls::UpdateButtonColorExporter(*static_cast<VolumeBox_cls*>(object), mpCMNumPain);
    else if (object->IsSameAs("Isosurface_cls"))
        DataViewerPanel_cls::UpdateButtonColorExporter(*static_cast<Isosurface_cls*>(object), mpCMNumPain);
}

// ---------------------------------------------------------------------------------------------
// Name, fonts, fog colours and drop-downs

void PropertyObject_cls::HookFunc01(wxCommandEvent& event)
{
    OnObjectChange(event);
}

void PropertyObject_cls::HookFunc02(wxCommandEvent& event)
{
    OnParamChange(event);
}

void PropertyObject_cls::OnObjectChange(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!object || !scene) return;
    // The scene controller receives the old and the new name as one rename command.
    scene->RenameCommand(object->GetStrName(), mCName.GetBodySTR());
    // A refused name gives way to the object's actual one.
    UpdatePanels("ALL");
}

void PropertyObject_cls::PickFont(ConfItem_cls& item)
{
    wxFont font;
    // The item's description seeds the dialog. A cancelled dialog returns a font that is not Ok,
    // and nothing changes.
    font.SetNativeFontInfoUserDesc(item.GetBodySTR());
    const wxFont chosen = wxGetFontFromUser(this, font, "");
    if (!chosen.IsOk()) return;
    const wxString desc = chosen.GetNativeFontInfoUserDesc();
    // Choosing the same font pushes no command.
    if (desc == item.GetBodySTR()) return;
    item.PushCommandPair(desc);
    // Every panel is refreshed so the new font shows wherever the item appears.
    ClassProvider_cls::UpdatePanels("ALL");
}

void PropertyObject_cls::OnTextFont(wxCommandEvent& event)
{
    (void)event;
    auto* text = static_cast<TextObj_cls*>(GetPCLinkedOf("TextObj_cls"));
    if (text && text->mpCTextProp) PickFont(text->mpCTextProp->mCTextFontDesc);
}

void PropertyObject_cls::OnGridFont(wxCommandEvent& event)
{
    (void)event;
    if (auto* grid = static_cast<CustomGrid_cls*>(GetPCLinkedOf("CustomGrid_cls"))) PickFont(grid->mCTextFontDesc);
}

void PropertyObject_cls::PickFogColor(bool fog)
{
    auto* world = static_cast<World_cls*>(GetPCLinkedOf("World_cls"));
    if (!world || !world->mpCFogProp) return;
    // true picks the fog colour and false the object colour of the world's fog property.
    ConfItemFLOATARRAY_cls& item = fog ? world->mpCFogProp->mCFogColor : world->mpCFogProp->mCObjColor;
    const ColorRGBA_cls c = item.GetBodyWXColor();
    const std::vector<float> chosen = GetColorFromDialog(wxColour(c.r, c.g, c.b));
    // An empty result means the dialog was cancelled.
    if (chosen.empty()) return;
    item.SetBodyFromData(chosen);
    // true groups the world's sync under one "ClrChange" block.
    SyncPropWorld(true);
}

void PropertyObject_cls::OnBtnFogColor(wxCommandEvent& event)
{
    (void)event;
    PickFogColor(true);
}

void PropertyObject_cls::OnBtnObjColor(wxCommandEvent& event)
{
    (void)event;
    PickFogColor(false);
}

void PropertyObject_cls::SyncPropWorld(bool block)
{
    auto* world = static_cast<World_cls*>(GetPCLinkedOf("World_cls"));
    if (!world) return;
    UndoManager_cls* undo = GetPCUndo();
    // The block wraps the world's sync only when asked and when an undo manager exists.
    // OnParamChange passes false, so its sync is not wrapped.
    if (block && undo) undo->OpenBlock("ClrChange");
    world->SyncPropWorld();
    if (block && undo) undo->CloseBlock("ClrChange");
    ClassProvider_cls::UpdatePanels(GetName());
}

void PropertyObject_cls::OnDropDown(wxCommandEvent& event)
{
    const wxString key = event.GetString();
    // The isosurface's "Link" offers volume boxes; the others every object.
    mCSelectorPopup.PopupObjectSelector(this, key, key == "Isosurface_cls" ? "VolumeBox_cls" : "ALL", "");
}

void PropertyObject_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString value = mCSelectorPopup.GetStr(event.GetId());
    if (value.empty()) return;
    const wxString key = mCSelectorPopup.mstrKey;
    // "FocalBlurObj" sets the camera's focus object as a command. It does nothing without a camera
    // or a focal-blur property.
    if (key == "FocalBlurObj") {
        auto* camera = static_cast<Camera_cls*>(GetPCLinkedOf("Camera_cls"));
        if (!camera || !camera->mpCFocalBlurProp) return;
        camera->mpCFocalBlurProp->mCBlurFocusObj.PushCommandPair(value);
        UpdatePanels("ALL");
        return;
    }
    // "Isosurface_cls" sets the isosurface's "VolumeLink=" item as a command to the picked volume
    // box.
    if (key == "Isosurface_cls") {
        SceneObj_cls* iso = GetPCLinkedOf("Isosurface_cls");
        ConfItem_cls* link = iso ? iso->GetPCItem("VolumeLink=") : nullptr;
        if (!link) return;
        link->PushCommandPair(value);
        UpdatePanels("ALL");
        return;
    }
    // Any other key selects the picked object in the property window.
    if (mpCProperty) mpCProperty->SelectObject(value);
}

// ---------------------------------------------------------------------------------------------
// Parameter edits

void PropertyObject_cls::OnParamChange(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    const wxString name = object->GetStrName();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // With no time control the edits apply at t = 0.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    if (object->IsSameAs("Camera_cls")) {
        Camera_cls* camera = static_cast<Camera_cls*>(object);
        // Each camera property present takes its new values, addressed by the object's name.
        if (camera->mpCFocalBlurProp) camera->mpCFocalBlurProp->SyncronizeParam(name);
        if (camera->mpCStereoProp) camera->mpCStereoProp->SyncronizeParam(name);
        if (camera->mpCCameraProp) camera->mpCCameraProp->SyncronizeParam(name);
    }
    if (object->IsSameAs("LightSource_cls")) {
        LightSource_cls* light = static_cast<LightSource_cls*>(object);
        MaterialLight_cls* material = light->GetPCMaterial();
        ParamGroup_cls* spot = material ? material->GetPCParamGroup("SpotParam") : nullptr;
        if (spot) {
            // Member 0 is the spot angle and member 1 the exponent, both compared and keyed as
            // floats at the current time.
            CheckParamChange(light, material, spot, 0, (float)t, (float)light->mCSpotAngle.GetBodyDOUBLE());
            CheckParamChange(light, material, spot, 1, (float)t, (float)light->mCSpotExponent.GetBodyDOUBLE());
        }
    }
    if (object->IsSameAs("TextObj_cls")) {
        TextObj_cls* text = static_cast<TextObj_cls*>(object);
        if (text->mpCTextProp) text->mpCTextProp->SyncronizeParam(name);
    }
    if (object->IsSameAs("Isosurface_cls")) static_cast<Isosurface_cls*>(object)->mpCProp->SyncronizeParam(name);
    // The world's sync goes unwrapped here. For a world, edits leave through SyncPropWorld.
    if (object->IsSameAs("World_cls")) SyncPropWorld(false);
    // The keys show at the next refresh.
    ClassProvider_cls::UpdatePanels(GetName());
}

void PropertyObject_cls::CheckParamChange(SceneObj_cls* object, Attribute_cls* attribute, ParamGroup_cls* group,
                                          int member, float t, float value)
{
    // Missing pieces or a member outside the group's parameters do nothing.
    if (!object || !attribute || !group || member < 0 || member >= (int)group->mVCParameter.size()) return;
    Parameter_cls& parameter = group->mVCParameter[(size_t)member];
    const double current = parameter.GetValue((double)t);
    // A default key kind the time control does not know: a plain key with a linear ease.
    int type = -1;
    double ease = 1.0;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->GetDefaultKeyTypeAndEase(&type, &ease);
    // The values are compared as floats, so a difference below float precision writes no key. For
    // example, 30.0000001 against 30.0f counts as equal.
    if ((float)current == value) return;
    const wxString address = "SceneObjCtrl::Obj::" + object->GetStrName() + "::" + attribute->GetStrName() +
                             "::" + group->GetStrName() + "::" + parameter.GetStrName();
    // The key is written at t with the new value, using the time control's default type and ease,
    // or -1 and 1.0 when there is none.
    parameter.SetValueAtCommand((double)t, (double)value, address, type, ease);
}
