#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"

#include <wx/sizer.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"

PropertyFormat_cls::PropertyFormat_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyBase_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_FORMAT, _PANEL_UNDEFINED);
    InitPage(this);
    SetToDefaultParam();

    mpCSizer = new wxBoxSizer(wxVERTICAL);
    mpCSizer->Add(GetNewPCBoxSizerInfoWithItems(this), 0, wxEXPAND);
    SetSizerAndFit(mpCSizer);
    LinkToActive();
}

PropertyFormat_cls::~PropertyFormat_cls() = default;

void PropertyFormat_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.SetTag("PropertyFormat");
    DeclareLinkItems();
}

void PropertyFormat_cls::Reconnect()
{
    SceneObj_cls* object = BeginReconnect();
    if (!object) return;
    if (object->IsSameAs("Primitive_cls"))
        ConnectPrimitive(static_cast<Primitive_cls*>(object));
    else if (object->IsSameAs("MeshObj_cls"))
        ConnectMesh(static_cast<MeshObj_cls*>(object));
    FinishReconnect();
}

void PropertyFormat_cls::FinishConnect()
{
    mpCMNumPain->LayoutNumPanels(false);
    Layout();
}

void PropertyFormat_cls::ConnectPrimitive(Primitive_cls* primitive)
{
    AddPanel(SceneObjPanel_cls::GetPCNewPanelInterpolateBase(*primitive, mpCMNumPain), "Interpolate");
    FinishConnect();
}

void PropertyFormat_cls::ConnectMesh(MeshObj_cls* mesh)
{
    AddPanel(MeshObjPanel_cls::GetPCNewPanelFormatWavefrontObj(*mesh, mpCMNumPain), "Format.Wavefront");
    FinishConnect();
}

void PropertyFormat_cls::UpdatePanels(const wxString& tag)
{
    if (tag != GetName() && tag != "ALL") return;
    if (!GetPCLinkedObj()) {
        Disconnect();
        return;
    }
    // Values changed elsewhere (undo, project text) show at once.
    if (mpCMNumPain) mpCMNumPain->UpdateValues();
}
