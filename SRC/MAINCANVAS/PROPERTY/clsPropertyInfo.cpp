#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"

void (*PropertyInfo_cls::msfnShowMessage)(const wxString& text, const wxString& title) = wxDialogEX::ShowMessage;

wxBEGIN_EVENT_TABLE(PropertyInfo_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_PARTICLE_SEARCH_ID, PropertyInfo_cls::OnIDSearch)
wxEND_EVENT_TABLE()

PropertyInfo_cls::PropertyInfo_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyBase_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_INFO, _PANEL_UNDEFINED);
    InitPage(this);
    SetToDefaultParam();

    mpCSizer = new wxBoxSizer(wxVERTICAL);
    mpCStaticInfo = new wxStaticText(this, wxID_ANY, "Info", wxDefaultPosition, wxDefaultSize, 0);
    mpCSizer->Add(GetNewPCBoxSizerInfoWithItems(this), 0, wxEXPAND);
    mpCSizer->Add(mpCStaticInfo, 1, wxEXPAND);
    SetSizerAndFit(mpCSizer);
    LinkToActive();
    // The text of a new page comes with the next refresh; ask for one.
    if (GetPCLinkedObj()) ClassProvider_cls::UpdatePanels(GetName());
}

PropertyInfo_cls::~PropertyInfo_cls() = default;

void PropertyInfo_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.SetTag("PropertyInfo");
    DeclareLinkItems();
}

void PropertyInfo_cls::Disconnect()
{
    if (!mpCStaticInfo->GetLabelText().empty()) mpCStaticInfo->SetLabelText("");
    PropertyBase_cls::Disconnect();
}

void PropertyInfo_cls::Reconnect()
{
    SceneObj_cls* object = BeginReconnect();
    if (!object) return;
    if (object->IsSameAs("Particle_cls")) ConnectParticle(static_cast<Particle_cls*>(object));
    if (object->IsSameAs("VolumeBox_cls")) ConnectVolume(static_cast<VolumeBox_cls*>(object));
    FinishReconnect();
}

void PropertyInfo_cls::ConnectParticle(Particle_cls* particle)
{
    AddPanel(ParticlePanel_cls::GetPCNewPanelInfo(*particle, mpCMNumPain), "Particle.InfoIndex");
    mpCMNumPain->LayoutNumPanels(false);
    Layout();
}

void PropertyInfo_cls::ConnectVolume(VolumeBox_cls* box)
{
    AddPanel(VolumeBoxPanel_cls::GetPCNewPanelInfo(*box, mpCMNumPain), "Volume.InfoIndex");
    mpCMNumPain->LayoutNumPanels(false);
    Layout();
}

wxString PropertyInfo_cls::GetStrInfoOf(SceneObj_cls* object)
{
    if (object->IsSameAs("Particle_cls")) return static_cast<Particle_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("MeshObj_cls")) return static_cast<MeshObj_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("VolumeBox_cls")) return static_cast<VolumeBox_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("Streamline_cls")) return static_cast<Streamline_cls*>(object)->GetStrInfo();
    if (object->IsSameAs("HeightField_cls")) return static_cast<HeightField_cls*>(object)->GetStrInfo();
    return "Empty";
}

void PropertyInfo_cls::UpdatePanels(const wxString& tag)
{
    if (tag != GetName() && tag != "ALL") return;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) {
        Disconnect();
        return;
    }
    const wxString text = GetStrInfoOf(object);
    if (text == mpCStaticInfo->GetLabelText()) return;
    Freeze();
    mpCStaticInfo->SetLabelText(text);
    Thaw();
    CheckLineNumber(text);
}

void PropertyInfo_cls::CheckLineNumber(const wxString& text)
{
    const int lines = (int)text.Freq('\n');
    if (lines != mnLineNumber) {
        SetSize(wxSize(GetSize().x, GetBestSize().y));
        if (wxWindow* parent = GetParent()) {
            parent->Layout();
            parent->GetEventHandler()->AddPendingEvent(wxSizeEvent(parent->GetSize(), parent->GetId()));
        }
    }
    mnLineNumber = lines;
}

wxString PropertyInfo_cls::GetStrIDSearch(long long index, long long id)
{
    if (index < 0) return _("Not Found");
    return wxString::Format("index:%lld ID:%lld", index, id);
}

void PropertyInfo_cls::OnIDSearch(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object || !object->IsSameAs("Particle_cls")) return;
    Particle_cls* particle = static_cast<Particle_cls*>(object);
    // The ID the field shows is the one searched, confirmed with Enter or not.
    if (MultiInputPanel_cls* panel = mpCMNumPain ? mpCMNumPain->GetPCMNum("Particle.InfoIndex") : nullptr)
        panel->CommitTypedText(&particle->mCInfoID);
    const long long index = particle->SearchID();
    msfnShowMessage(GetStrIDSearch(index, particle->mCInfoID.GetBodyINT()), _("ID Search"));
}
