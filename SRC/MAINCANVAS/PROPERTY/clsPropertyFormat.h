// The format page: how the linked object's data files are read (time interpolation, file
// layouts, volume options, the Wavefront axis order), in the panels that the object's class
// builds.
#pragma once
#include "CORE/clsConfListContainer.h"
#include "CORE/clsHookItem.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class MeshObj_cls;
class Particle_cls;
class Streamline_cls;
class HeightField_cls;
class VolumeBox_cls;
class Primitive_cls;

class PropertyFormat_cls : public wxPanelEX, public PropertyBase_cls, public ConfListContainer_cls, public HookItem_cls {
public:
    PropertyFormat_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyFormat_cls() override;

    void SetToDefaultParam();
    // The page has nothing of its own to clear (the name also hides the event handler's).
    void Disconnect() override { PropertyBase_cls::Disconnect(); }
    void Reconnect() override;
    void UpdatePanels(const wxString& tag) override;

    void ConnectParticle(Particle_cls* particle);
    void ConnectPrimitive(Primitive_cls* primitive);
    void ConnectMesh(MeshObj_cls* mesh);
    void ConnectVolumeBox(VolumeBox_cls* box);
    void ConnectStreamline(Streamline_cls* object);
    void ConnectHeightField(HeightField_cls* hf);
    // Ends every connect: the pane applies its panels' open states and the page lays out.
    void FinishConnect();
    // The linked object when it is a particle object, else null.
    Particle_cls* GetPCLinkedParticle();
    // A particle format that no longer fits its panels (data type, header or body row count)
    // rebuilds every page linked to the object, this one included.
    void CheckFormat();

    // A choice changed in the header or body panel: the list is read back as one command.
    void HookFunc01(wxCommandEvent& event) override;
    void HookFunc02(wxCommandEvent& event) override;
    // The row buttons of the header and body panels.
    void OnDeleteHeader(wxCommandEvent& event);
    void OnAddHeader(wxCommandEvent& event);
    void OnUpHeader(wxCommandEvent& event);
    void OnDownHeader(wxCommandEvent& event);
    void OnDeleteBody(wxCommandEvent& event);
    void OnAddBody(wxCommandEvent& event);
    void OnUpBody(wxCommandEvent& event);
    void OnDownBody(wxCommandEvent& event);

    // "DataType=" of the particle format when its panels were built.
    int mnConnectedDataType = 0;

private:
    // A row added or deleted (the format is then checked), or moved by a step.
    void ChangeRows(wxCommandEvent& event, int first, void (Particle_cls::*command)(int));
    void MoveRow(wxCommandEvent& event, int first, void (Particle_cls::*command)(int, int), int step);

    bool mbCheckingFormat = false;
    wxDECLARE_EVENT_TABLE();
};
