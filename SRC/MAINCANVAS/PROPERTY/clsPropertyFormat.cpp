/*
 * Builds the panels that set how the linked object's data files are read, choosing them by the
 * object's class, and keeps a particle format's header and body rows in step with those panels.
 * Reconnect relies on BeginReconnect to empty the page and resolve the link, picks one Connect
 * method by class tag, and ends in FinishReconnect, which places the pane. Each Connect method
 * adds its panels to mpCMNumPain and ends in FinishConnect. UpdatePanels refreshes values and
 * calls CheckFormat, which compares the particle's format with mnConnectedDataType recorded at
 * build time and reselects the object when it no longer fits. Row buttons arrive through ID
 * ranges, and ChangeRows and MoveRow turn each ID back into a row index.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"

#include <wx/sizer.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SIMDATA/clsParticleFormat.h"
#include "WIDGETCTRL/DATAPANEL/clsDataFormatPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsStreamlinePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/FORMAT/clsParticleFormatPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"

// One button ID per possible row: first up to first + PARTICLE_FORMAT_MAX_ROWS - 1, so a button's
// row is its ID minus first. For example, the third row's delete button carries
// ID_PARTICLE_HEADER_DELETE + 2. An ID past the maximum falls outside the range and reaches no
// handler here.
#define ROW_RANGE(first, handler) \
    EVT_COMMAND_RANGE(first, first + PARTICLE_FORMAT_MAX_ROWS - 1, wxEVT_BUTTON, PropertyFormat_cls::handler)

// Each of the eight row actions (delete, add, up and down, for the header and for the body) has
// its own range. The add and delete handlers go through ChangeRows, and the up and down handlers
// through MoveRow.
wxBEGIN_EVENT_TABLE(PropertyFormat_cls, wxPanelEX)
    ROW_RANGE(ID_PARTICLE_HEADER_DELETE, OnDeleteHeader)
    ROW_RANGE(ID_PARTICLE_HEADER_ADD, OnAddHeader)
    ROW_RANGE(ID_PARTICLE_HEADER_UP, OnUpHeader)
    ROW_RANGE(ID_PARTICLE_HEADER_DOWN, OnDownHeader)
    ROW_RANGE(ID_PARTICLE_BODY_DELETE, OnDeleteBody)
    ROW_RANGE(ID_PARTICLE_BODY_ADD, OnAddBody)
    ROW_RANGE(ID_PARTICLE_BODY_UP, OnUpBody)
    ROW_RANGE(ID_PARTICLE_BODY_DOWN, OnDownBody)
wxEND_EVENT_TABLE()

#undef ROW_RANGE

PropertyFormat_cls::PropertyFormat_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyBase_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_FORMAT, _PANEL_UNDEFINED);
    // InitPage comes before SetToDefaultParam, which clears and retags the page's list and then
    // declares the link items into it.
    InitPage(this);
    SetToDefaultParam();

    // At first the sizer holds only the header. On each rebuild FinishReconnect puts the pane in
    // at miPaneSizerIndex, which keeps its default of 1, just below the header.
    mpCSizer = new wxBoxSizer(wxVERTICAL);
    mpCSizer->Add(GetNewPCBoxSizerInfoWithItems(this), 0, wxEXPAND);
    SetSizerAndFit(mpCSizer);
    // LinkToActive comes last because it needs the header and sizer in place. It either links to
    // the active object or empties the page.
    LinkToActive();
}

PropertyFormat_cls::~PropertyFormat_cls() = default;

void PropertyFormat_cls::SetToDefaultParam()
{
    // Clearing first means a second call leaves exactly the link items declared, not two copies of
    // them.
    mCConfList.Clear();
    mCConfList.SetTag("PropertyFormat");
    DeclareLinkItems();
}

void PropertyFormat_cls::Reconnect()
{
    SceneObj_cls* object = BeginReconnect();
    // A null result means there is nothing to show. The page stays as BeginReconnect emptied it,
    // and FinishReconnect is not reached.
    if (!object) return;
    // In this order; other classes leave the pane empty.
    if (object->IsSameAs("Particle_cls"))
        ConnectParticle(static_cast<Particle_cls*>(object));
    else if (object->IsSameAs("Primitive_cls"))
        ConnectPrimitive(static_cast<Primitive_cls*>(object));
    else if (object->IsSameAs("Streamline_cls"))
        ConnectStreamline(static_cast<Streamline_cls*>(object));
    else if (object->IsSameAs("MeshObj_cls"))
        ConnectMesh(static_cast<MeshObj_cls*>(object));
    else if (object->IsSameAs("VolumeBox_cls"))
        ConnectVolumeBox(static_cast<VolumeBox_cls*>(object));
    else if (object->IsSameAs("HeightField_cls"))
        ConnectHeightField(static_cast<HeightField_cls*>(object));
    // This runs even when no class tag matched, so an object of another class still gets its empty
    // pane placed below the header.
    FinishReconnect();
}

void PropertyFormat_cls::FinishConnect()
{
    mpCMNumPain->LayoutNumPanels(false);
    Layout();
}

void PropertyFormat_cls::ConnectParticle(Particle_cls* particle)
{
    AddPanel(ParticlePanel_cls::GetPCNewPanelInterpolate(*particle, mpCMNumPain), "Interpolate");
    AddPanel(ParticlePanel_cls::GetPCNewPanelFormatMain(*particle, mpCMNumPain), "Format.Main");
    // The header and body panels hook wxEVT_COMBOBOX: a choice made in either list reaches
    // HookFunc01 or HookFunc02 respectively.
    MultiInputPanel_cls* header = ParticlePanel_cls::GetPCNewPanelFormatHeader(*particle, mpCMNumPain);
    header->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_COMBOBOX, -1, "");
    AddPanel(header, "Header");
    MultiInputPanel_cls* body = ParticlePanel_cls::GetPCNewPanelFormatBody(*particle, mpCMNumPain);
    body->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_COMBOBOX, -1, "");
    AddPanel(body, "Body");
    // Recorded after the panels are built, so that it describes them. CheckFormat later hands this
    // value to the particle's CheckFormat, and a false answer reselects the object, which rebuilds
    // this page.
    mnConnectedDataType = (int)particle->mpCFormat->mCDataType.GetBodyINT();
    FinishConnect();
}

void PropertyFormat_cls::ConnectPrimitive(Primitive_cls* primitive)
{
    AddPanel(SceneObjPanel_cls::GetPCNewPanelInterpolateBase(*primitive, mpCMNumPain), "Interpolate");
    FinishConnect();
}

void PropertyFormat_cls::ConnectStreamline(Streamline_cls* object)
{
    AddPanel(StreamlinePanel_cls::GetPCNewPanelInterpolate(*object, mpCMNumPain), "Interpolate");
    AddPanel(StreamlinePanel_cls::GetPCNewPanelFormatMain(*object, mpCMNumPain), "Format.Main");
    FinishConnect();
}

void PropertyFormat_cls::ConnectVolumeBox(VolumeBox_cls* box)
{
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanelInterpolate(*box, mpCMNumPain), "Interpolate");
    // A volume box gets both the DF3 and the VDB option panels, built from its mpCFormat rather
    // than from the box itself.
    AddPanel(DataFormatPanel_cls::GetPCNewPanelDF3(*box->mpCFormat, mpCMNumPain), "DF3Option");
    AddPanel(DataFormatPanel_cls::GetPCNewPanelVDB(*box->mpCFormat, mpCMNumPain), "VDBOption");
    FinishConnect();
}

void PropertyFormat_cls::ConnectHeightField(HeightField_cls* hf)
{
    AddPanel(HeightFieldPanel_cls::GetPCNewPanelInterpolate(*hf, mpCMNumPain), "Interpolate");
    FinishConnect();
}

void PropertyFormat_cls::ConnectMesh(MeshObj_cls* mesh)
{
    AddPanel(MeshObjPanel_cls::GetPCNewPanelFormatWavefrontObj(*mesh, mpCMNumPain), "Format.Wavefront");
    FinishConnect();
}

void PropertyFormat_cls::UpdatePanels(const wxString& tag)
{
    // Any tag except this page's name or "ALL" is ignored.
    if (tag != GetName() && tag != "ALL") return;
    // A link that no longer resolves empties the page, so no panel keeps pointing at a vanished
    // object.
    if (!GetPCLinkedObj()) {
        Disconnect();
        return;
    }
    // A committed format edit: the views draw again, and a data object whose format changed
    // reads its files again for that draw.
    if (tag == GetName()) ClassProvider_cls::UpdatePanels("VIEW3D");
    // The format is checked before the particle panels are refreshed, so a format that no longer
    // fits them asks for a rebuild first.
    CheckFormat();
    // Only particle objects have format, header and body panels to refresh; every other class
    // skips straight to the pane's values.
    if (Particle_cls* particle = GetPCLinkedParticle()) {
        ParticlePanel_cls::UpdateFormatPanel(*particle, mpCMNumPain);
        ParticlePanel_cls::UpdateHeaderPanel(*particle, mpCMNumPain);
        ParticlePanel_cls::UpdateBodyPanel(*particle, mpCMNumPain);
    }
    // Values changed elsewhere (undo, project text) show at once.
    if (mpCMNumPain) mpCMNumPain->UpdateValues();
}

Particle_cls* PropertyFormat_cls::GetPCLinkedParticle()
{
    SceneObj_cls* object = GetPCLinkedObj();
    return object && object->IsSameAs("Particle_cls") ? static_cast<Particle_cls*>(object) : nullptr;
}

void PropertyFormat_cls::CheckFormat()
{
    // A rebuild refreshes the page, which checks again: once is enough.
    if (mbCheckingFormat) return;
    Particle_cls* particle = GetPCLinkedParticle();
    if (!particle || particle->CheckFormat(mnConnectedDataType)) return;
    // The flag brackets the reselect. Reselecting rebuilds and refreshes this page, which calls
    // CheckFormat again, and that inner call must return at once instead of reselecting a second
    // time.
    mbCheckingFormat = true;
    ClassProvider_cls::ProcAfterMath("SelectObject", mCLinkedObject.GetBodySTR());
    mbCheckingFormat = false;
}

void PropertyFormat_cls::HookFunc01(wxCommandEvent& event)
{
    (void)event;
    // Without a linked particle the choice is dropped; otherwise the particle reads its header
    // list back as one command.
    if (Particle_cls* particle = GetPCLinkedParticle()) particle->UpdateHeaderCommand();
}

void PropertyFormat_cls::HookFunc02(wxCommandEvent& event)
{
    (void)event;
    if (Particle_cls* particle = GetPCLinkedParticle()) particle->UpdateBodyCommand();
}

void PropertyFormat_cls::ChangeRows(wxCommandEvent& event, int first, void (Particle_cls::*command)(int))
{
    // The row is the button's ID minus the range start: a header add button with ID
    // ID_PARTICLE_HEADER_ADD + 4 acts on row 4. With no linked particle nothing changes, and
    // CheckFormat then returns at once.
    if (Particle_cls* particle = GetPCLinkedParticle()) (particle->*command)(event.GetId() - first);
    // A row added or deleted changes the row count, which CheckFormat notices, and the panels are
    // then rebuilt with the new number of rows.
    CheckFormat();
}

void PropertyFormat_cls::MoveRow(wxCommandEvent& event, int first, void (Particle_cls::*command)(int, int), int step)
{
    Particle_cls* particle = GetPCLinkedParticle();
    // A button whose row no longer has a particle behind it does nothing, not even a refresh.
    if (!particle) return;
    (particle->*command)(event.GetId() - first, step);
    // The rows stay as they are: their values are shown again, nothing is rebuilt.
    UpdatePanels("ALL");
}

void PropertyFormat_cls::OnDeleteHeader(wxCommandEvent& event)
{
    ChangeRows(event, ID_PARTICLE_HEADER_DELETE, &Particle_cls::DeleteHeaderCommand);
}

void PropertyFormat_cls::OnAddHeader(wxCommandEvent& event)
{
    ChangeRows(event, ID_PARTICLE_HEADER_ADD, &Particle_cls::AddHeaderCommand);
}

// Up passes a step of -1 and down passes 1; the particle's command receives both the row and the
// step.
void PropertyFormat_cls::OnUpHeader(wxCommandEvent& event)
{
    MoveRow(event, ID_PARTICLE_HEADER_UP, &Particle_cls::UpDownHeaderCommand, -1);
}

void PropertyFormat_cls::OnDownHeader(wxCommandEvent& event)
{
    MoveRow(event, ID_PARTICLE_HEADER_DOWN, &Particle_cls::UpDownHeaderCommand, 1);
}

void PropertyFormat_cls::OnDeleteBody(wxCommandEvent& event)
{
    ChangeRows(event, ID_PARTICLE_BODY_DELETE, &Particle_cls::DeleteBodyCommand);
}

void PropertyFormat_cls::OnAddBody(wxCommandEvent& event)
{
    ChangeRows(event, ID_PARTICLE_BODY_ADD, &Particle_cls::AddBodyCommand);
}

void PropertyFormat_cls::OnUpBody(wxCommandEvent& event)
{
    MoveRow(event, ID_PARTICLE_BODY_UP, &Particle_cls::UpDownBodyCommand, -1);
}

void PropertyFormat_cls::OnDownBody(wxCommandEvent& event)
{
    MoveRow(event, ID_PARTICLE_BODY_DOWN, &Particle_cls::UpDownBodyCommand, 1);
}
