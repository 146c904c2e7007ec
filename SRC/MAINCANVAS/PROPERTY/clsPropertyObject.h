// The object page: the linked object's name, which renames it, and the input panels of its
// class. Rows that mirror keyed parameters (a camera's angle, a light's spot cone, a text's
// scale, the world's fog and render values) record nothing themselves: Enter keys the edited
// value at the current time. The buttons of the panels (paths, reload, export, fonts, fog
// colours, object drop-downs) end in this page's handlers.
#pragma once
#include "CORE/clsConfListContainer.h"
#include "CORE/clsHookItem.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class Attribute_cls;
class Camera_cls;
class CustomGrid_cls;
class LightSource_cls;
class MeshObj_cls;
class MultiInputPanel_cls;
class ParamGroup_cls;
class Particle_cls;
class Streamline_cls;
class HeightField_cls;
class Isosurface_cls;
class VolumeBox_cls;
class Primitive_cls;
class TextObj_cls;
class World_cls;

class PropertyObject_cls : public wxPanelEX, public PropertyBase_cls, public ConfListContainer_cls, public HookItem_cls {
public:
    PropertyObject_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyObject_cls() override;

    void SetToDefaultParam();
    // The Name panel under the header.
    void SetMNum();
    void Disconnect() override;
    void Reconnect() override;
    // Acts on "PropertyObject", "PROPERTY_OBJECT" and "ALL"; a link that resolves to nothing
    // keeps the pane.
    void UpdatePanels(const wxString& tag) override;

    void ConnectPrimitive(Primitive_cls* primitive);
    void ConnectCustomGrid(CustomGrid_cls* grid);
    void ConnectMesh(MeshObj_cls* mesh);
    void ConnectTextObj(TextObj_cls* text);
    void ConnectLightSource(LightSource_cls* light);
    void ConnectCamera(Camera_cls* camera);
    void ConnectWorld(World_cls* world);
    void ConnectParticle(Particle_cls* particle);
    void ConnectVolumeBox(VolumeBox_cls* box);
    void ConnectStreamline(Streamline_cls* object);
    void ConnectIsosurface(Isosurface_cls* iso);
    void ConnectHeightField(HeightField_cls* hf);
    // The pane lays out its panels, the visibility rules apply, the page lays out.
    void LayoutForConnect();

    void HideAndShow();
    // The object's name and its keyed values at the current time into the shown items.
    void SetObjectInfo();
    void UpdateButtonColor();
    // The world's edited fog and render items as keys, in one step "ClrChange" when asked.
    void SyncPropWorld(bool block);

    // Enter in the Name field; Enter in a row that mirrors a parameter.
    void HookFunc01(wxCommandEvent& event) override;
    void HookFunc02(wxCommandEvent& event) override;
    // A box ticked or a choice made in a panel: the rows it shows or hides follow at once.
    void HookFunc05(wxCommandEvent& event) override
    {
        (void)event;
        HideAndShow();
    }
    void OnObjectChange(wxCommandEvent& event);
    void OnParamChange(wxCommandEvent& event);
    // Keys one member of a group at the time when the value differs from it there (compared in
    // single precision, no tolerance).
    void CheckParamChange(SceneObj_cls* object, Attribute_cls* attribute, ParamGroup_cls* group, int member, float t,
                          float value);

    void OnTextFont(wxCommandEvent& event);
    void OnGridFont(wxCommandEvent& event);
    void OnBtnFogColor(wxCommandEvent& event);
    void OnBtnObjColor(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event) override;
    void OnPopMenu(wxCommandEvent& event) override;

    // Data paths, reload and export.
    void OnParticlePath(wxCommandEvent& event);
    void OnMeshPath(wxCommandEvent& event);
    void OnTextPath(wxCommandEvent& event);
    void OnParticlePathExporter(wxCommandEvent& event);
    void OnVolumePath(wxCommandEvent& event);
    void OnStreamlinePath(wxCommandEvent& event);
    void OnVolumePathExporter(wxCommandEvent& event);
    void OnHeightFieldPath(wxCommandEvent& event);
    void OnAutoscale(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnExportFormat(wxCommandEvent& event);
    void OnClassify(wxCommandEvent& event);

    ConfItemSTR_cls mCName;  // the Name field's text; no setting of the page
    int miRowName = -1;
    MultiInputPanel_cls* mpCMNumName = nullptr;

private:
    // The start path of a data-path dialog: the object's record of what it loaded, else the
    // main controller's remembered path of the key, else none.
    static wxString GetStrStartPath(const wxString& loaded, const char* lastKey);
    // The pane's panel of an index (0 the class's main panel, 1 the exporter), or null.
    MultiInputPanel_cls* GetPCPanelAt(size_t index);
    SceneObj_cls* GetPCLinkedOf(const char* classTag);
    // The font dialog on a "TextFontDesc=" item; the choice as one undoable change.
    void PickFont(ConfItem_cls& item);
    void PickFogColor(bool fog);

    wxDECLARE_EVENT_TABLE();
};
