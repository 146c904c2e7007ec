/*
 * Builds the render property page from six collapsible panes plus a row of two record buttons, and
 * binds each row to a config item of the image output, shadow, blur, ensemble or colour services.
 * The constructor creates the panes in a fixed order and stores each pane pointer and the row
 * indices it needs later. HideAndShow, SyncDummySize and UpdateButtonColor use those indices to
 * show, fill and paint rows, and UpdatePanels runs all three when its tag matches. The render
 * buttons stop a running recording first, then check the output path, the active 3D view and the
 * transparency and stereo settings before starting one. Message boxes go through the replaceable
 * msfnMessage pointer, and colours round-trip through a "COLOR=" clipboard text.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cmath>

#include "GLCANVAS/clsView3D.h"
#include "GRAPHIC/clsImageOutput.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsWorld.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PANEL/clsViewHooks.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {

// Extensions indexed by the ImageType choice value, so their order must match the ImageType
// choices built in GetPCNewPanelOutput; GetStrPathForType never reads the last entry because it
// stops below index 6.
const char* const GaImageType[] = {"png", "jpg", "exr", "tiff", "tga", "bmp", "NONE"};

int ShowMessage(const wxString& text, const wxString& caption, long style)
{
    // Shown without a parent window.
    return wxMessageBox(text, caption, style, nullptr);
}

// A row's colour; "Null" (an invalid colour) gives the control its own colour back. Repainted
// only when it changes.
void PaintRow(MultiInputPanel_cls* panel, int row, const wxColour& colour)
{
    // A null panel or an out-of-range row gives no window, so a row that was never created (index
    // -1) is ignored.
    wxWindow* w = panel && row >= 0 && row < (int)panel->mVCInputItem.size() ? panel->mVCInputItem[(size_t)row].mpCWindow
                                                                             : nullptr;
    if (!w) return;
    if (!colour.IsOk()) {
        // UseBackgroundColour is true only once a colour was set, so a row that was never painted
        // is left untouched and not refreshed.
        if (!w->UseBackgroundColour()) return;
        w->SetBackgroundColour(wxNullColour);
    } else {
        // Skipping an equal colour avoids a Refresh on every UpdatePanels call.
        if (w->UseBackgroundColour() && w->GetBackgroundColour() == colour) return;
        w->SetBackgroundColour(colour);
    }
    w->Refresh();
}

// Choices of the next row, as given (translated where the texts are words).
void Choices(MultiInputPanel_cls* panel, std::vector<wxString> texts)
{
    // texts is taken by value, so its data() pointer stays valid for the whole call.
    panel->SetChoiceList((unsigned)texts.size(), texts.data());
}

}  // namespace

int (*PropertyRender_cls::msfnMessage)(const wxString& text, const wxString& caption, long style) = ShowMessage;

// The copy and paste menu items carry the colour button id in the event's int, which
// GetStrColorKey turns into a colour key.
wxBEGIN_EVENT_TABLE(PropertyRender_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_RENDER_SNAP, PropertyRender_cls::OnRenderSnap)
    EVT_BUTTON(ID_BTN_RENDER_ANIM, PropertyRender_cls::OnRenderAnim)
    EVT_BUTTON(ID_BTN_RENDER_PATH, PropertyRender_cls::OnRenderPath)
    EVT_BUTTON(ID_BTN_RENDER_GLBG, PropertyRender_cls::OnGLBG)
    EVT_BUTTON(ID_BTN_RENDER_MASKBG, PropertyRender_cls::OnMaskBG)
    EVT_MENU(ID_MENU_COPY_COLOR, PropertyRender_cls::OnCopyColor)
    EVT_MENU(ID_MENU_PASTE_COLOR, PropertyRender_cls::OnPasteColor)
wxEND_EVENT_TABLE()

PropertyRender_cls::PropertyRender_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyBase_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_RENDER, _PANEL_UNDEFINED);
    mpCPage = this;
    // Gives the two dummy size fields their keys and starting text before any pane binds them.
    SetToDefaultParam();

    mpCSizer = new wxBoxSizer(wxVERTICAL);
    wxSize paneSize = wxDefaultSize;
    mpCMNumPain = new MNumPainBase_cls(this, paneSize, false);
    mpCMNumPain->mbPanelHideButton = false;
    mpCMNumPain->mstrOwnerAddress = "Property_Render";
    // Each entry pairs a pane builder with its title; the array order is the order in which the
    // panes appear.
    struct {
        MultiInputPanel_cls* (PropertyRender_cls::*make)(wxWindow*);
        const char* title;
    } panes[] = {{&PropertyRender_cls::GetPCNewPanelBG, "BG"},
                 {&PropertyRender_cls::GetPCNewPanelOutput, "Output"},
                 {&PropertyRender_cls::GetPCNewPanelShadowMap, "Shadow Map"},
                 {&PropertyRender_cls::GetPCNewPanelShadowVolume, "Shadow Volume"},
                 {&PropertyRender_cls::GetPCNewPanelMotionBlur, "Motion Blur"},
                 {&PropertyRender_cls::GetPCNewPanelEnsemble, "Ensemble"}};
    for (const auto& pane : panes)
        mpCMNumPain->SetMNum((this->*pane.make)(mpCMNumPain), mAstrNoName, wxGetTranslation(pane.title), true, true);
    // The first layout places the six panes before their sizer is built from them.
    mpCMNumPain->LayoutNumPanels(false);
    wxBoxSizer* paneSizer = new wxBoxSizer(wxVERTICAL);
    mpCMNumPain->InitLayoutNumPanels(paneSizer);
    mpCMNumPain->SetSizer(paneSizer);
    mpCSizer->Add(mpCMNumPain, 0, wxEXPAND);
    // SetMNum creates mpCButtonPanel, so it must run before that panel is added to mpCSizer.
    SetMNum();
    mpCSizer->Add(mpCButtonPanel, 0, wxEXPAND);
    mpCMNumPain->LayoutNumPanels(false);
    ShowRowsAtOnce(this);
    // Rows are hidden before SetSizerAndFit, so the first fit measures only the rows the current
    // settings show.
    HideAndShow();
    SetSizerAndFit(mpCSizer);
    // SetSizerAndFit also fixes a minimum size; clearing it lets the page shrink later when
    // HideAndShow hides rows.
    SetMinSize(wxSize(-1, -1));
    // The parent lays out again so it takes up the page's fitted height.
    if (wxWindow* parent = GetParent()) parent->Layout();
}

PropertyRender_cls::~PropertyRender_cls() = default;

void PropertyRender_cls::SetToDefaultParam()
{
    // These texts only show until SyncDummySize writes the template size into the dummy fields.
    mCDummyWidth.SetItem("Width=", "640");
    mCDummyHeight.SetItem("Height=", "360");
}

// ---------------------------------------------------------------------------------------------
// Panes

MultiInputPanel_cls* PropertyRender_cls::GetPCNewPanelBG(wxWindow* parent)
{
    // Without a colour provider the BG Alpha row is not created, though both colour buttons still
    // are.
    ColorProvider_cls* colors = GetPCColorProvider();
    MultiInputPanel_cls* p = new MultiInputPanel_cls(parent, wxGetTranslation("BG"), false);
    mpCBG = p;
    p->CombineSizer(2, _("BG Color"), true);
    p->mNextMenuType = 0;
    // The button row indices are kept so UpdateButtonColor can paint each button with the colour
    // it edits.
    miRowGLBG = p->CombineButton(ID_BTN_RENDER_GLBG, " ", -1, true);
    p->mNextMenuType = 0;
    miRowMaskBG = p->CombineButton(ID_BTN_RENDER_MASKBG, " ", -1, true);
    Choices(p, {_("Not Transparent"), _("Transparent")});
    if (colors) p->CombineConfItem(colors->mCGLBGAlphaType, _("BG Alpha"), true);
    p->FinishSetting();
    return p;
}

MultiInputPanel_cls* PropertyRender_cls::GetPCNewPanelOutput(wxWindow* parent)
{
    ImageOutput_cls* out = GetPCImageOutput();
    MultiInputPanel_cls* p = new MultiInputPanel_cls(parent, wxGetTranslation("Output"), false);
    mpCOutput = p;
    p->CombineSizer(5, _("Template"), true);
    Choices(p, {"4:3", "16:9", "1:1", "2:1"});
    // mCSizeType selects which of the four category rows below is shown; HideAndShow shows only
    // the matching one.
    p->CombineConfItem(out->mCSizeType, "", true);
    // Four combo rows, one per category, all bound to the same mCSizeIndex; each gets the seven
    // labels GetStrGeom gives for its category, so one index value stands for a different size in
    // each category.
    for (int category = 0; category < 4; ++category) {
        std::vector<wxString> labels;
        for (int index = 0; index < 7; ++index) labels.push_back(GetStrGeom(category, index));
        Choices(p, labels);
        miRowSizeIndex[category] = p->CombineConfItem(out->mCSizeIndex, "", true);
    }
    p->CombineSizer(4, _("size"), true);
    // The two dummy fields are added with false, unlike every other item here, and are shown
    // instead of the editable width and height unless the size index is 0.
    miRowDummyWidth = p->CombineConfItem(mCDummyWidth, "", false);
    miRowDummyHeight = p->CombineConfItem(mCDummyHeight, "", false);
    // The limit is set again right before each side, so width and height each get the range 1 to
    // msMaxSide.
    p->SetLimit(1, ImageOutput_cls::msMaxSide);
    miRowWidth = p->CombineConfItem(out->mCWidth, "", true);
    p->SetLimit(1, ImageOutput_cls::msMaxSide);
    miRowHeight = p->CombineConfItem(out->mCHeight, "", true);
    // miRowPath is the sizer row; the path field added next is row miRowPath + 1, which the hook,
    // SetPathAsTyped and the Error paint all address.
    miRowPath = p->CombineSizer(2, "", true);
    p->CombineConfItem(out->mCFileFormat, "", true);
    p->CombineButton(ID_BTN_RENDER_PATH, "..", 30, true);
    p->CombineSizer(2, _("ImageType"), true);
    // Same order as GaImageType, because the value of mCImageType indexes that array.
    Choices(p, {"png", "jpg", "exr", "tiff", "tga", "bmp", "NONE"});
    p->CombineConfItem(out->mCImageType, "", true);
    Choices(p, {"RGB", "RGBA"});
    p->CombineConfItem(out->mCImageAlpha, "", true);
    Choices(p, {_("Combined"), _("Separately")});
    miRowStereo = p->CombineConfItem(out->mCStereoOutput, _("Stereo Output"), true);
    p->CombineSizer(1, _("Option"), true);
    p->CombineConfItem(out->mCRenderFromIn, _("Render From Start Frame"), true);
    p->FinishSetting();
    // Enter in the path field and combo-box events both reach HookFunc01 and so
    // OnRenderPathChange, which makes choosing another image type rewrite the path's extension.
    p->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_TEXT_ENTER, miRowPath + 1, "");
    p->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_COMBOBOX, -1, "");
    return p;
}

MultiInputPanel_cls* PropertyRender_cls::GetPCNewPanelShadowMap(wxWindow* parent)
{
    ShadowMapCtrl_cls* map = GetPCShadowMapCtrl();
    StringProvider_cls* strings = GetPCStringProvider();
    MultiInputPanel_cls* p = new MultiInputPanel_cls(parent, wxGetTranslation("Shadow Map"), false);
    mpCShadowMap = p;
    p->CombineSizer(2, _("Shadow Map"), true);
    p->CombineConfItem(map->mCUseShadowMap, _("Use"), true);
    p->CombineConfItem(map->mCFixShadowMap, _("Static Map"), true);
    // Eight buffer sizes come from the string provider; without it this row gets no choice list
    // from here.
    if (strings) p->SetChoiceList(8, strings->GetAstr("BufferSize"));
    miRowBufferSize = p->CombineConfItem(map->mCBufferSizeIdx, _("Buffer Size"), true);
    miRowOrthoMapSize = p->CombineConfItem(map->mCOrthoMapSize, _("Ortho Map Size"), true);
    miRowClip = p->CombineSizer(2, _("Clip Min/Max"), true);
    p->CombineConfItem(map->mCClipMin, "", true);
    p->CombineConfItem(map->mCClipMax, "", true);
    p->FinishSetting();
    // The row's window is null-checked before the tooltip is set.
    if (wxWindow* w = p->mVCInputItem[(size_t)miRowOrthoMapSize].mpCWindow)
        w->SetToolTip(_("Size of shadow map for parallel light"));
    return p;
}

MultiInputPanel_cls* PropertyRender_cls::GetPCNewPanelShadowVolume(wxWindow* parent)
{
    ShadowVolumeCtrl_cls* volume = GetPCShadowVolumeCtrl();
    MultiInputPanel_cls* p = new MultiInputPanel_cls(parent, wxGetTranslation("Shadow Volume"), false);
    mpCShadowVolume = p;
    p->CombineSizer(1, _("Shadow Volume"), true);
    p->CombineConfItem(volume->mCUseShadowVolume, _("Use"), true);
    miRowLengthOffset = p->CombineSizer(2, _("Length/Offset"), true);
    p->CombineConfItem(volume->mCShadowVolumeLength, "", true);
    // Limit and step are set after the length item is added, so the range 0.00001 to 0.01 in steps
    // of 0.001 is set for the offset item.
    p->SetLimit(0.00001, 0.01);
    p->mdNextStep = 0.001;
    p->CombineConfItem(volume->mCShadowVolumeOffset, "", true);
    miRowShadowOption = p->CombineSizer(2, _("Option"), true);
    p->CombineConfItem(volume->mCShadowVolumeClipCheck, _("Check Clipping"), true);
    p->CombineConfItem(volume->mCForClosed, _("Closed Object Only"), true);
    miRowTranspShadow = p->CombineSizer(1, " ", true);
    p->CombineConfItem(volume->mCUseTransparentShadow, _("Transp. Shadow"), true);
    p->FinishSetting();
    return p;
}

MultiInputPanel_cls* PropertyRender_cls::GetPCNewPanelMotionBlur(wxWindow* parent)
{
    MotionBlurCtrl_cls* blur = GetPCBlurCtrl();
    MultiInputPanel_cls* p = new MultiInputPanel_cls(parent, wxGetTranslation("Motion Blur"), false);
    mpCMotionBlur = p;
    p->CombineSizer(1, _("Motion Blur"), true);
    p->CombineConfItem(blur->mCUseMotionBlur, _("Use"), true);
    miRowBlurLength = p->CombineSizer(2, _("Lenghth/Quality"), true);
    // Length takes 0 to 4 in steps of 0.1 and quality 1 to 32 in steps of 1, each set just before
    // its own item.
    p->SetLimit(0, 4);
    p->mdNextStep = 0.1;
    p->CombineConfItem(blur->mCBlurLength, "", true);
    p->SetLimit(1, 32);
    p->mdNextStep = 1;
    p->CombineConfItem(blur->mCBlurQuality, "", true);
    miRowBlurGamma = p->CombineConfItem(blur->mCUseGammaForBlur, _("Gamma Correction"), true);
    p->FinishSetting();
    return p;
}

MultiInputPanel_cls* PropertyRender_cls::GetPCNewPanelEnsemble(wxWindow* parent)
{
    EnsembleCtrl_cls* ensemble = GetPCEnsembleCtrl();
    MultiInputPanel_cls* p = new MultiInputPanel_cls(parent, wxGetTranslation("Ensemble"), false);
    mpCEnsemble = p;
    p->CombineSizer(2, _("Ensemble"), true);
    p->CombineConfItem(ensemble->mCUseEnsemble, _("Use"), true);
    miRowEnsembleHalf = p->CombineConfItem(ensemble->mCEnsembleHalf, _("Half Size Buffer"), true);
    miRowSampleNumber = p->CombineSizer(2, _("Sample Number"), true);
    // Sample count ranges from 1 to 511, stepped by 4.
    p->SetLimit(1, 511);
    p->mdNextStep = 4;
    p->CombineConfItem(ensemble->mCEnsembleSampleNum, "", true);
    p->CombineConfItem(ensemble->mCUseGammaForEnsemble, _("Gamma Correction"), true);
    p->FinishSetting();
    return p;
}

void PropertyRender_cls::SetMNum()
{
    // A separate panel outside the collapsible panes keeps the two render buttons visible;
    // painting it at once shows a recording that is already running.
    MultiInputPanel_cls* p = new MultiInputPanel_cls(this, "PropertyRender", false);
    mpCButtonPanel = p;
    p->CombineSizer(2, "", true);
    miRowSnap = p->CombineButton(ID_BTN_RENDER_SNAP, _("Render Snap"), -1, true);
    miRowAnim = p->CombineButton(ID_BTN_RENDER_ANIM, _("Render Anim"), -1, true);
    p->FinishSetting();
    UpdateButtonColor();
}

// ---------------------------------------------------------------------------------------------
// Refresh

void PropertyRender_cls::HideAndShow()
{
    ImageOutput_cls* out = GetPCImageOutput();
    bool changed = false;
    // Show is evaluated before the ||, so every row is updated; with changed first, the remaining
    // Show calls would be skipped once any row had changed.
    auto show = [&changed](MultiInputPanel_cls* p, int row, bool on) {
        if (!p || row < 0 || row >= (int)p->mVCInputItem.size()) return;
        changed = p->mVCInputItem[(size_t)row].Show(on) || changed;
    };
    // Size index 0 is the custom size: the editable width and height rows show and the dummy
    // mirror rows hide, and any other index swaps them.
    const bool custom = out->mCSizeIndex.GetBodyINT() == 0;
    show(mpCOutput, miRowDummyWidth, !custom);
    show(mpCOutput, miRowDummyHeight, !custom);
    show(mpCOutput, miRowWidth, custom);
    show(mpCOutput, miRowHeight, custom);
    const long long category = out->mCSizeType.GetBodyINT();
    // Only the category row whose index equals mCSizeType is shown; a type outside 0 to 3 hides
    // all four.
    for (int c = 0; c < 4; ++c) show(mpCOutput, miRowSizeIndex[c], category == c);
    const bool map = GetPCShadowMapCtrl()->mCUseShadowMap.GetBodyBOOL();
    show(mpCShadowMap, miRowBufferSize, map);
    show(mpCShadowMap, miRowOrthoMapSize, map);
    show(mpCShadowMap, miRowClip, map);
    const bool volume = GetPCShadowVolumeCtrl()->mCUseShadowVolume.GetBodyBOOL();
    show(mpCShadowVolume, miRowLengthOffset, volume);
    show(mpCShadowVolume, miRowShadowOption, volume);
    show(mpCShadowVolume, miRowTranspShadow, volume);
    const bool blur = GetPCBlurCtrl()->mCUseMotionBlur.GetBodyBOOL();
    show(mpCMotionBlur, miRowBlurLength, blur);
    show(mpCMotionBlur, miRowBlurGamma, blur);
    const bool ensemble = GetPCEnsembleCtrl()->mCUseEnsemble.GetBodyBOOL();
    show(mpCEnsemble, miRowSampleNumber, ensemble);
    show(mpCEnsemble, miRowEnsembleHalf, ensemble);
    // The layout pass below runs only when some row's visibility actually changed.
    if (!changed) return;
    for (MultiInputPanel_cls* p : mpCMNumPain->mVpCMNumPanelLink) p->Layout();
    mpCMNumPain->Layout();
    Layout();
    // The width is kept and the height follows the best size, so hiding rows shrinks the page.
    SetSize(wxSize(GetSize().x, GetBestSize().y));
    if (wxWindow* parent = GetParent()) parent->Layout();
    Refresh();
}

void PropertyRender_cls::SyncDummySize()
{
    ImageOutput_cls* out = GetPCImageOutput();
    long long width = -1, height = -1;
    // Width stays -1 when the call gives no template size, and then the typed custom width and
    // height are left as they are.
    GetGeometryFromIndex((int)out->mCSizeType.GetBodyINT(), (int)out->mCSizeIndex.GetBodyINT(), width, height);
    if (width == -1) return;
    // Each write is guarded, so an unchanged value is not written again; the output's own width
    // and height follow the template too, so a render uses the size the page shows.
    if (mCDummyWidth.GetBodyINT() != width) mCDummyWidth.SetBodyFromData(width);
    if (mCDummyHeight.GetBodyINT() != height) mCDummyHeight.SetBodyFromData(height);
    if (out->mCWidth.GetBodyINT() != width) out->mCWidth.SetBodyFromData(width);
    if (out->mCHeight.GetBodyINT() != height) out->mCHeight.SetBodyFromData(height);
}

void PropertyRender_cls::UpdateButtonColor()
{
    ColorProvider_cls* colors = GetPCColorProvider();
    if (!colors) return;
    PaintRow(mpCBG, miRowGLBG, colors->GetColor("GLBG"));
    PaintRow(mpCBG, miRowMaskBG, colors->GetColor("MaskBG"));
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const bool recording = time && time->mbRecording;
    // single implies recording, so the snap button is active only during a snapshot-only recording
    // while the anim button is active during any recording.
    const bool single = recording && time->mbSnapshotOnly;
    PaintRow(mpCButtonPanel, miRowAnim, colors->GetColor(recording ? "Active" : "Null"));
    PaintRow(mpCButtonPanel, miRowSnap, colors->GetColor(single ? "Active" : "Null"));
    // The path field takes the Error colour while the output directory does not exist.
    PaintRow(mpCOutput, miRowPath + 1, colors->GetColor(GetPCImageOutput()->DoesOutputDirExist() ? "Null" : "Error"));
}

void PropertyRender_cls::UpdatePanels(const wxString& tag)
{
    // Only "PropertyRender", the page's own name or "ALL" refresh it.
    if (tag != "PropertyRender" && tag != GetName() && tag != "ALL") return;
    // Visibility comes first; the template sync then writes width and height, and only after that
    // are values pushed to the widgets so they show the synced numbers.
    HideAndShow();
    SyncDummySize();
    mpCButtonPanel->UpdateValues(-1);
    UpdateButtonColor();
    mpCMNumPain->UpdateValues();
}

bool PropertyRender_cls::IsBGTransparent()
{
    ColorProvider_cls* colors = GetPCColorProvider();
    // Alpha type 0 is the first BG Alpha choice, "Not Transparent".
    if (!colors || colors->mCGLBGAlphaType.GetBodyINT() == 0) return false;
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    // A missing scene, world or fog leaves the background transparent.
    World_cls* world = scene ? dynamic_cast<World_cls*>(scene->GetPCWorld()) : nullptr;
    FogProp_cls* fog = world ? world->mpCFogProp : nullptr;
    // Fog that covers the background leaves nothing transparent.
    return !(fog && fog->mCFogType.GetBodyINT() != 0 && fog->mCFogOverwrite.GetBodyBOOL());
}

// ---------------------------------------------------------------------------------------------
// Rendering

bool PropertyRender_cls::AskTransparency()
{
    // Image alpha 0 is RGB; only a transparent background with RGB output asks, and any answer but
    // No continues.
    if (!IsBGTransparent() || GetPCImageOutput()->mCImageAlpha.GetBodyINT() != 0) return true;
    return msfnMessage(_("BG is transparent, but File format is not RGBA. Continue?"), _("Warning"), wxYES_NO) != wxNO;
}

bool PropertyRender_cls::AskStereoMissing(View3D_cls* view)
{
    // The flag is true when Separately (1) is chosen; an empty text means nothing is missing and
    // the render goes on.
    const wxString missing = view->GetStrStereoMissing(GetPCImageOutput()->mCStereoOutput.GetBodyINT() == 1);
    if (missing.empty()) return true;
    return msfnMessage(missing + "\n" + _("Render one image without stereo?"), _("Warning"), wxYES_NO) != wxNO;
}

void PropertyRender_cls::AskStereogram(View3D_cls* view)
{
    ImageOutput_cls* out = GetPCImageOutput();
    // Only a stereogram view with Combined output (0) asks; Yes keeps Combined, and No switches to
    // Separately and refreshes the output pane to show it.
    if (!view->IsStereogram() || out->mCStereoOutput.GetBodyINT() != 0) return;
    if (msfnMessage(_("Output combined stereogram ?"), _("Warning"), wxYES_NO) != wxNO) return;
    out->mCStereoOutput.SetBodyFromData(wxString("1"));
    mpCOutput->UpdateValues(-1);
}

static View3D_cls* ActiveView3D()
{
    const ViewHooks_cls* hooks = ViewHooks_cls::Get();
    // Null when no hooks are registered or no getter is set, which the buttons report as no active
    // 3D view.
    return hooks && hooks->mpGetPCActiveView3D ? hooks->mpGetPCActiveView3D() : nullptr;
}

// A render button pressed while a recording runs only stops it: no question may stand between
// the user and the stop.
static bool StopRecording(TimeCtrl_cls* time)
{
    if (!time || !time->mbRecording) return false;
    time->AnimCommand(false);
    return true;
}

void PropertyRender_cls::OnRenderSnap(wxCommandEvent& event)
{
    (void)event;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (StopRecording(time)) {
        UpdateButtonColor();
        return;
    }
    // The path is checked before the view, so a bad path is reported even when no 3D view is
    // active.
    if (!GetPCImageOutput()->CheckFileSequence()) {
        msfnMessage(_("Filepath is invalid"), _("Warning"), wxICON_EXCLAMATION);
        return;
    }
    View3D_cls* view = ActiveView3D();
    if (!view) {
        msfnMessage(_("No Active 3DView Panel"), _("Warning"), wxICON_ERROR);
        return;
    }
    // A No to either question stops; the stereogram question only adjusts the stereo setting and
    // never stops the render.
    if (!AskTransparency() || !AskStereoMissing(view)) return;
    AskStereogram(view);
    // Started with true where the anim button passes false; UpdateButtonColor then paints the
    // button of the recording that now runs.
    if (time) time->AnimCommand(true);
    UpdateButtonColor();
}

void PropertyRender_cls::OnRenderAnim(wxCommandEvent& event)
{
    (void)event;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (StopRecording(time)) {
        UpdateButtonColor();
        return;
    }
    ImageOutput_cls* out = GetPCImageOutput();
    if (!out->CheckFileSequence()) {
        msfnMessage(_("Filepath is invalid"), _("Warning"), 0);
        return;
    }
    wxString tagged;
    // An animation needs a numbered path; declining the tag stops the render.
    if (!IsSequencePath(out->mCFileSequence.mstrPath, tagged)) {
        if (msfnMessage(_("Not Sequence. Append 4-digit tag ?"), _("Warning"), wxYES_NO) == wxNO) return;
        SetPathAsTyped(tagged);
        // Run again so the sequence matches the tagged path; its result is not checked a second
        // time.
        out->CheckFileSequence();
    }
    // Unlike the snap button, transparency is asked here before the view is looked up.
    if (!AskTransparency()) return;
    View3D_cls* view = ActiveView3D();
    if (!view) {
        msfnMessage(_("No Active 3DView Panel"), _("Warning"), wxICON_ERROR);
        return;
    }
    if (!AskStereoMissing(view)) return;
    AskStereogram(view);
    if (time) time->AnimCommand(false);
    UpdateButtonColor();
}

bool PropertyRender_cls::IsSequencePath(const wxString& path, wxString& tagged)
{
    FileSequence_cls sequence;
    // miDigit stays -1 when the path holds no digit tag.
    sequence.Set(path, 0, 1);
    if (sequence.miDigit != -1) return true;
    sequence.AppendDefaultSequenceTag();
    // The path as typed, not the pattern: a "%" of a directory name stays single.
    tagged = sequence.mstrPath;
    return false;
}

void PropertyRender_cls::SetPathAsTyped(const wxString& path)
{
    ImageOutput_cls* out = GetPCImageOutput();
    // An equal path is not pushed, so no empty undo step is recorded.
    if (out->mCFileFormat.GetBodySTR() == path) return;
    out->mCFileFormat.PushCommandPair(path);
    // Only the path row is refreshed.
    if (mpCOutput) mpCOutput->UpdateValues(miRowPath + 1);
    UpdateButtonColor();
}

wxString PropertyRender_cls::GetStrPathForType(const wxString& path, long long type)
{
    if (type < 0 || type >= 6) return path;
    wxFileName name(path, wxPATH_NATIVE);
    if (name.GetExt() == GaImageType[type]) return path;
    // Example: "out/img%04d.jpg" with type 0 becomes "out/img%04d.png"; a path that already ends
    // in the type's extension was returned unchanged above.
    name.SetExt(GaImageType[type]);
    return name.GetFullPath(wxPATH_NATIVE);
}

void PropertyRender_cls::OnRenderPathChange(wxCommandEvent& event)
{
    (void)event;
    ImageOutput_cls* out = GetPCImageOutput();
    const wxString path = out->mCFileFormat.GetBodySTR();
    const wxString fixed = GetStrPathForType(path, out->mCImageType.GetBodyINT());
    // Only a real change is written, so pressing Enter on a path that already fits adds no undo
    // step.
    if (fixed != path) SetPathAsTyped(fixed);
}

void PropertyRender_cls::OnRenderPath(wxCommandEvent& event)
{
    wxString last;
    // The last used image path, if the main settings hold one, is where the file dialog starts.
    if (ConfListContainer_cls* main = ProjectReader_cls::GetUpperReceiver(ProjectReader_cls::kPlaceMain))
        if (ConfItem_cls* item = main->GetPCItem("LastFileIMG=")) last = item->GetBodySTR();
    const wxString path = ChooseFilePath(_("Select output file path"), "IMAGE", wxFileName(last));
    // An empty result means the dialog was cancelled.
    if (path.empty()) return;
    SetPathAsTyped(path);
    // The chosen file's extension is then fitted to the current image type.
    OnRenderPathChange(event);
}

// ---------------------------------------------------------------------------------------------
// Colours

wxString PropertyRender_cls::GetStrColorKey(int id)
{
    if (id == ID_BTN_RENDER_GLBG) return "GLBG";
    if (id == ID_BTN_RENDER_MASKBG) return "MaskBG";
    return wxString();
}

void PropertyRender_cls::OnGLBG(wxCommandEvent& event)
{
    (void)event;
    OpenColorDialog("GLBG");
}

void PropertyRender_cls::OnMaskBG(wxCommandEvent& event)
{
    (void)event;
    OpenColorDialog("MaskBG");
}

void PropertyRender_cls::OpenColorDialog(wxString key)
{
    ColorProvider_cls* colors = GetPCColorProvider();
    if (!colors) return;
    const std::vector<float> rgb = GetColorFromDialog(colors->GetColor(key));
    // Anything but three values is taken as a cancelled dialog.
    if (rgb.size() != 3) return;
    // Channels in 0 to 1 are scaled and rounded: 0.5 gives lround(127.5) = 128.
    const wxString text = wxString::Format("%d %d %d", (int)std::lround(rgb[0] * 255), (int)std::lround(rgb[1] * 255),
                                           (int)std::lround(rgb[2] * 255));
    colors->SetColourCommand(key, text);
    UpdateButtonColor();
    // The 3D views are told to update so they draw the new background colour.
    ClassProvider_cls::UpdatePanels("VIEW3D");
}

wxString PropertyRender_cls::GetStrColorCopy(const std::vector<float>& rgb)
{
    if (rgb.size() < 3) return wxString();
    // Example: {1, 0.5, 0} gives "COLOR=1.000000 0.500000 0.000000"; values after the third are
    // dropped.
    return wxString::Format("COLOR=%f %f %f", rgb[0], rgb[1], rgb[2]);
}

bool PropertyRender_cls::GetStrColorPaste(const wxString& text, wxString& out)
{
    // Wildcard match: the text must start with "COLOR=".
    if (!text.Matches("COLOR=*")) return false;
    ConfItemFLOATARRAY_cls pasted("COLOR=", "0.5 0.5 0.5 1");
    // Only the first line is read, cut at either kind of line break.
    pasted.ReadStrLine(text.BeforeFirst('\n').BeforeFirst('\r'));
    std::vector<int> rgb;
    wxStringTokenizer numbers(pasted.GetBodySTR(), " \t", wxTOKEN_STRTOK);
    while (numbers.HasMoreTokens()) {
        double v = 0;
        if (!numbers.GetNextToken().ToCDouble(&v) || !std::isfinite(v)) return false;
        // Truncated toward zero; a value that is no colour channel makes no colour.
        if (!(v * 255 > -1 && v * 255 < 256)) return false;
        rgb.push_back((int)std::trunc(v * 255));
    }
    // Example: "COLOR=1 0.5 0" gives "255 127 0", with 127.5 truncated; two or four numbers fail.
    if (rgb.size() != 3) return false;
    out = wxString::Format("%d %d %d", rgb[0], rgb[1], rgb[2]);
    return true;
}

void PropertyRender_cls::OnCopyColor(wxCommandEvent& event)
{
    // An id other than the two colour buttons gives an empty key, and nothing is copied.
    const wxString key = GetStrColorKey(event.GetInt());
    ColorProvider_cls* colors = GetPCColorProvider();
    if (key.empty() || !colors) return;
    PutClipboardText(GetStrColorCopy(colors->GetVGLColor(key, false)));
}

void PropertyRender_cls::OnPasteColor(wxCommandEvent& event)
{
    const wxString key = GetStrColorKey(event.GetInt());
    ColorProvider_cls* colors = GetPCColorProvider();
    wxString text, colour;
    // Any failure, whether an unknown id, no provider, no clipboard text or a text that is not
    // three channels, leaves the colour as it was.
    if (key.empty() || !colors || !ReadClipboardText(text) || !GetStrColorPaste(text, colour)) return;
    colors->SetColourCommand(key, colour);
    UpdateButtonColor();
    ClassProvider_cls::UpdatePanels("VIEW3D");
}
