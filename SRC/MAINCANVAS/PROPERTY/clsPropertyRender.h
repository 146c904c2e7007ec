// The render page of the property window: the background colours, the output image (size
// template, path, type, stereo), shadow maps and volumes, motion blur and ensemble sampling,
// and the two buttons that record one image or the animation from the active 3D view. Every
// row is bound to an item of its service; the page keeps nothing of its own but the two size
// fields that show the chosen template.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsFileSequence.h"
#include "CORE/clsHookItem.h"
#include "CORE/clsIdRanges.h"
#include "GRAPHIC/clsImgSizeTemplate.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class ImageOutput_cls;

enum {
    ID_BTN_RENDER_GLBG = ID_RENDER_PAGE_BTN_FIRST,
    ID_BTN_RENDER_MASKBG,
    ID_BTN_RENDER_PATH,
    ID_BTN_RENDER_SNAP,
    ID_BTN_RENDER_ANIM,
};

class PropertyRender_cls : public wxPanelEX, public PropertyBase_cls, public ImgSizeTemplate_cls, public HookItem_cls {
public:
    PropertyRender_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyRender_cls() override;

    void SetToDefaultParam();
    MultiInputPanel_cls* GetPCNewPanelBG(wxWindow* parent);
    MultiInputPanel_cls* GetPCNewPanelOutput(wxWindow* parent);
    MultiInputPanel_cls* GetPCNewPanelShadowMap(wxWindow* parent);
    MultiInputPanel_cls* GetPCNewPanelShadowVolume(wxWindow* parent);
    MultiInputPanel_cls* GetPCNewPanelMotionBlur(wxWindow* parent);
    MultiInputPanel_cls* GetPCNewPanelEnsemble(wxWindow* parent);
    void SetMNum();
    void HideAndShow();
    void SyncDummySize();
    void UpdateButtonColor();
    void UpdatePanels(const wxString& tag) override;
    void Reconnect() override {}
    bool IsBGTransparent();

    void OnRenderSnap(wxCommandEvent& event);
    void OnRenderAnim(wxCommandEvent& event);
    void OnRenderPath(wxCommandEvent& event);
    void OnRenderPathChange(wxCommandEvent& event);
    void OnGLBG(wxCommandEvent& event);
    void OnMaskBG(wxCommandEvent& event);
    void OnCopyColor(wxCommandEvent& event);
    void OnPasteColor(wxCommandEvent& event);
    void OpenColorDialog(wxString key);
    void HookFunc01(wxCommandEvent& event) override { OnRenderPathChange(event); }
    // A box ticked or a choice made in a pane: the rows it shows or hides follow at once.
    void HookFunc05(wxCommandEvent& event) override
    {
        (void)event;
        HideAndShow();
    }

    // Rules of the page, without windows.
    // The path with the extension of the image type (0 png ... 5 bmp); unchanged for "NONE"
    // or a type outside the list.
    static wxString GetStrPathForType(const wxString& path, long long type);
    // Whether the path names a numbered sequence; when not, tagged is the path with "%04d"
    // before its extension.
    static bool IsSequencePath(const wxString& path, wxString& tagged);
    // "COLOR=r g b" from colour values in 0 to 1.
    static wxString GetStrColorCopy(const std::vector<float>& rgb);
    // The colour text "r g b" (0 to 255) of a pasted "COLOR=" text of exactly three numbers;
    // false for anything else.
    static bool GetStrColorPaste(const wxString& text, wxString& out);
    // The colour key of a colour button id; empty for any other id.
    static wxString GetStrColorKey(int id);
    // A message box or question; replaced in tests. Returns wxYES, wxNO or wxOK.
    static int (*msfnMessage)(const wxString& text, const wxString& caption, long style);

    ConfItemINT_cls mCDummyWidth;
    ConfItemINT_cls mCDummyHeight;
    wxArrayString mAstrNoName;
    int miRowGLBG = -1, miRowMaskBG = -1;
    int miRowSizeIndex[4] = {-1, -1, -1, -1};
    int miRowDummyWidth = -1, miRowDummyHeight = -1, miRowWidth = -1, miRowHeight = -1;
    int miRowPath = -1;
    int miRowStereo = -1;
    int miRowSnap = -1, miRowAnim = -1;
    int miRowBufferSize = -1, miRowOrthoMapSize = -1, miRowClip = -1;
    int miRowLengthOffset = -1, miRowShadowOption = -1, miRowTranspShadow = -1;
    int miRowBlurLength = -1, miRowBlurGamma = -1;
    int miRowSampleNumber = -1, miRowEnsembleHalf = -1;
    MultiInputPanel_cls* mpCButtonPanel = nullptr;
    MultiInputPanel_cls* mpCBG = nullptr;
    MultiInputPanel_cls* mpCOutput = nullptr;
    MultiInputPanel_cls* mpCShadowMap = nullptr;
    MultiInputPanel_cls* mpCShadowVolume = nullptr;
    MultiInputPanel_cls* mpCMotionBlur = nullptr;
    MultiInputPanel_cls* mpCEnsemble = nullptr;

private:
    // Writes a path into the output's path field as a typed edit would (undoable).
    void SetPathAsTyped(const wxString& path);
    // The checks both render buttons share; false stops the render.
    bool AskTransparency();
    // Two eyes asked for (by "Separately" or by the camera) where the view renders one: names
    // what is missing; false stops the render.
    bool AskStereoMissing(class View3D_cls* view);
    void AskStereogram(class View3D_cls* view);
    wxDECLARE_EVENT_TABLE();
};
