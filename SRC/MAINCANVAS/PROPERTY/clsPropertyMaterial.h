// The material page: the colours, shader, texture, options and colour curves of the linked
// object, in the panels its class asks for, with the material link row under the header.
// Colours of surface and light materials are edited in the page's own "Coloring" copies and
// keyed into the material's groups at the current time; every other row edits its item as an
// undoable command.
#pragma once
#include "CORE/clsConfListContainer.h"
#include "CORE/clsHookItem.h"
#include "CORE/clsIdRanges.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class ColorCurve_cls;
class CustomGrid_cls;
class LightSource_cls;
class Material_cls;
class MeshObj_cls;
class MultiInputPanel_cls;
class Particle_cls;
class Streamline_cls;
class HeightField_cls;
class Isosurface_cls;
class VolumeBox_cls;
class Primitive_cls;
class TextObj_cls;

enum {
    ID_BTN_MATERIAL_AMBIENT = ID_MATERIAL_COLOR_BTN_FIRST,
    ID_BTN_MATERIAL_DIFFUSE,
    ID_BTN_MATERIAL_SPECULAR,
    ID_BTN_MATERIAL_LINK_CLEAR = ID_MATERIAL_PAGE_BTN_FIRST,
    ID_BTN_MATERIAL_VOLUME_CLEAR = ID_MATERIAL_PAGE_BTN_LAST,
};

class PropertyMaterial_cls : public wxPanelEX, public PropertyBase_cls, public ConfListContainer_cls, public HookItem_cls {
public:
    PropertyMaterial_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyMaterial_cls() override;

    void SetToDefaultParam();
    void Disconnect() override;
    void Reconnect() override;
    // Acts on "PROPERTY_MATERIAL" and "ALL"; a link that resolves to nothing keeps the pane.
    void UpdatePanels(const wxString& tag) override;

    // The page's panels: "Coloring" (the six copies), "Shader" (of a surface material) and the
    // link panel, built once.
    MultiInputPanel_cls* GetPCNewPanelMaterial(wxWindow* parent);
    MultiInputPanel_cls* GetPCNewPanelShader(wxWindow* parent, Material_cls* material);
    void SetMNumLink();

    void ConnectPrimitive(Primitive_cls* primitive);
    void ConnectMeshObj(MeshObj_cls* mesh);
    void ConnectTextObj(TextObj_cls* text);
    void ConnectCustomGrid(CustomGrid_cls* grid);
    void ConnectLightSource(LightSource_cls* light);
    void ConnectParticle(Particle_cls* particle);
    void ConnectVolumeBox(VolumeBox_cls* box);
    void ConnectIsosurface(Isosurface_cls* iso);
    void ConnectStreamline(Streamline_cls* object);
    void ConnectHeightField(HeightField_cls* hf);

    void HideAndShow();
    // The rows of "Shader" by the material's "ShaderType="; true when any changed visibility.
    bool HideAndShowShader(MultiInputPanel_cls* shaderPanel, Material_cls* material);
    // The material's colours at the current time into the page's copies.
    void SetMaterialInfo();
    void SetMaterialInfoLightSource();
    // Edited copies as keys at the current time, in one undo step "ClrChange" when asked.
    void SyncMaterial(bool withBlock);
    // A particle object whose materials, colour curves or texture slots changed since the
    // pane was built has every bound page rebuilt.
    void CheckColorCurveAndTexture();
    void UpdateButtonColor();
    // Shows or hides the link value and its "Clear" button (the label and arrow stay).
    void UseLink(bool use);

    // The colour item behind a button id: the page's copies for 5059 to 5061, a particle
    // material's for the ranges from 5062; null otherwise.
    ConfItem_cls* GetPCItemColor(int id);
    // The colour curve of curve button i: the i-th of a particle object; null for others.
    ColorCurve_cls* GetPCColorCurve(int i);

    // Enter in the link panel; Enter in a colour panel.
    void HookFunc01(wxCommandEvent& event) override;
    void HookFunc02(wxCommandEvent& event) override;
    // A box ticked or a choice made in a panel: the rows it shows or hides follow at once.
    void HookFunc05(wxCommandEvent& event) override
    {
        (void)event;
        HideAndShow();
    }

    void OnDropDown(wxCommandEvent& event) override;
    void OnPopMenu(wxCommandEvent& event) override;
    void OnClearLink(wxCommandEvent& event);
    void OnClearVolume(wxCommandEvent& event);
    void OnAddItem(wxCommandEvent& event);
    void OnDeleteMaterial(wxCommandEvent& event);
    // Colours, colour curves and textures.
    void OnBtnAmbient(wxCommandEvent& event);
    void OnBtnDiffuse(wxCommandEvent& event);
    void OnBtnSpecular(wxCommandEvent& event);
    void OnBtnMaterialEmit(wxCommandEvent& event);
    void OnBtnMaterialDiffuse(wxCommandEvent& event);
    void OnBtnMaterialAmbient(wxCommandEvent& event);
    void OnBtnMaterialSpecular(wxCommandEvent& event);
    void OnBtnMaterialCustomEdit(wxCommandEvent& event);
    void OnCopyColor(wxCommandEvent& event);
    void OnPasteColor(wxCommandEvent& event);
    void OnColorCurve(wxCommandEvent& event);
    void OnAddColorCurve(wxCommandEvent& event);
    void OnDeleteColorCurve(wxCommandEvent& event);
    void OnCopyColorCurve(wxCommandEvent& event);
    void OnPasteColorCurve(wxCommandEvent& event);
    void OnTexture(wxCommandEvent& event);
    void OnClearTexture(wxCommandEvent& event);
    void OnParticleTexture(wxCommandEvent& event);
    void OnAddTexture(wxCommandEvent& event);
    void OnDeleteTexture(wxCommandEvent& event);

    // The clipboard text of a colour item: "COLOR=" and its values as the item holds them.
    static wxString GetStrColorCopy(ConfItem_cls& item);
    // The first three numbers of a pasted colour text as "%f" values; false (item unchanged)
    // for a text that is not a colour or holds fewer than three numbers.
    static bool PasteColorText(const wxString& text, ConfItem_cls& item);

    // Mirrors of the linked material's colours, shown and edited in "Coloring".
    ConfItemFLOATARRAY_cls mCAmbient;
    ConfItemFLOATARRAY_cls mCDiffuse;
    ConfItemFLOATARRAY_cls mCSpecular;
    ConfItemFLOAT_cls mCShininess;
    ConfItemFLOAT_cls mCAlpha;
    ConfItemFLOAT_cls mCStrength;
    ConfItemSTR_cls mCDummy;  // bound to the link row while no link applies

    int miRowBtnAmbient = -1;
    int miRowBtnDiffuse = -1;
    int miRowBtnSpecular = -1;
    int miRowAmbient = -1;
    int miRowDiffuse = -1;
    int miRowSpecular = -1;
    int miRowAlphaShine = -1;
    int miRowStrength = -1;
    int miRowLink = -1;
    int miRowLinkClear = -1;
    int miRowTexture = -1;
    int miRowFlat = -1;
    int miRowThresholdBold = -1;
    int miRowVolumeBox = -1;
    int miRowVolumeClear = -1;
    int miRowIgnoreAlpha = -1;

    // Counts of the linked particle object when its pane was built.
    int miNumMaterial = 0;
    int miNumColorCurve = 0;
    int miNumTexture = 0;

    MultiInputPanel_cls* mpCMNumLink = nullptr;

private:
    // Adds the panels of a surface material ("Texture" when asked) and ends the connection.
    void ConnectSurface(Material_cls* material, bool texture, bool link);
    // Ends every connection: the pane lays out its panels, rules apply, the page lays out.
    void FinishConnect(bool relayout);
    // Binds the link row to an item and shows it, or hides it.
    void SetLinkItem(ConfItem_cls* item);
    // A colour dialog on the item; its choice keyed as one "ClrChange" step.
    void PickColor(ConfItem_cls* item);
    // Colour item i of a particle material (member: 0 emit, 1 diffuse, 2 ambient, 3
    // specular), or a grid material's emission for member 0.
    ConfItem_cls* GetPCMaterialColor(int i, int member, bool pickOnly);
    // The file dialog for a texture; the chosen path, empty when cancelled.
    wxString ChooseTexture();
    MultiInputPanel_cls* GetPCPanel(const wxString& name);
    SceneObj_cls* GetPCLinkedOf(const char* classTag);

    bool mbCheckingCounts = false;
    wxDECLARE_EVENT_TABLE();
};
