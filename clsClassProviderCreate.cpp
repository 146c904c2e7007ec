// Creates and deletes every service of the registry, in their fixed orders, and connects the
// hooks through which each floor reaches the floors above it: this file names who answers
// each of them. It knows every class of every floor, so it belongs to the application; the
// service pointers themselves live in the model library (SRC/CORE/clsClassProvider.cpp).
#include "CORE/clsClassProvider.h"

#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include "CORE/clsHalton.h"
#include "CORE/clsLuaMiniCalc.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsQueue.h"
#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterCtrl.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsImageComposer.h"
#include "GLCANVAS/clsStereogram.h"
#include "GLCANVAS/clsWideCamera.h"
#include "GLSL/clsGLSL.h"
#include "GLSL/clsShaderCtrl.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsImageOutput.h"
#include "GRAPHIC/clsReadPNG.h"
#include "GRAPHIC/clsWritePNG.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLInfo.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsTextureBase.h"
#include "MYGL/clsTextureProvider.h"
#include "MYGL/clsTextureProvider1D.h"
#include "MYGL/clsVBOCameraBox.h"
#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"
#include "MYGL/clsVBOCylinder.h"
#include "MYGL/clsVBOEmpty.h"
#include "MYGL/clsVBOHFProvider.h"
#include "MYGL/clsVBOPlane.h"
#include "MYGL/clsVBOSphere.h"
#include "PREFERENCE/clsMousePreference.h"
#include "PREFERENCE/clsPreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsWorld.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/DRAW/clsVolumeFoRenderDraw.h"
#include "SCRIPT/clsAutoComplete.h"
#include "SCRIPT/clsLuaInterpreter.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsParamDialog.h"
#include "TIMELINE/clsScene.h"
#include "WIDGETCTRL/EX/clsWidgetHooks.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WIDGETCTRL/EX/clswxLogGuiEX.h"
#include "WIDGETCTRL/PANEL/clsPanelFactory.h"
#include "WIDGETCTRL/PANEL/clsViewHooks.h"
#include "WIDGETCTRL/PREFERENCE/clsPreferenceGUI.h"
#include "WIDGETCTRL/WX/clsColorCurveProvider.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"
#include "WIDGETCTRL/WX/clsPenBrushProvider.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"
#include "clsFrameMain.h"
#include "clsMain.h"

// ---------------------------------------------------------------------------------------------
// The hooks of each floor and who answers them. Every answer that needs the main controller or
// a service looks for it first, so that a set connected without them does nothing.

// Model: the main controller and its first frame.
static FrameMain_cls* FrameMainAt(int i)
{
    Main_cls* main = ClassProvider_cls::GetPCMain();
    if (!main || i < 0 || i >= (int)main->mVpCFrameMain.size()) return nullptr;
    return main->mVpCFrameMain[(size_t)i];
}

static wxWindow* WindowTop()
{
    return FrameMainAt(0);
}

static void UpdatePanelsOfMain(const wxString& tags)
{
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->UpdatePanels(tags);
}

static wxString StartDirOfMain()
{
    Main_cls* main = ClassProvider_cls::GetPCMain();
    return main ? main->mstrStartDir : wxGetCwd();
}

static void ProcAfterMathOfMain(const wxString& word, const wxString& argument)
{
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->ProcAfterMath(word, argument);
}

static bool SetClipboardTextOfMain(const wxString& text)
{
    if (!ClassProvider_cls::GetPCMain() || !wxTheClipboard->Open()) return false;
    const bool done = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return done;
}

static void MessageBoxOfMain(const wxString& text, const wxString& caption)
{
    if (ClassProvider_cls::GetPCMain()) ShowMessageOfFrameMainNow(text, caption);
}

// The progress gauge, the abort button and the status of the first main frame, for long
// renderings on the GUI thread.
static void SetGaugeOfFrame(int percent, bool force)
{
    if (FrameMain_cls* frame = FrameMainAt(0)) frame->SetGauge(percent, force);
}

static void SetGaugeMessageOfFrame(const wxString& text)
{
    if (FrameMain_cls* frame = FrameMainAt(0)) frame->SetGaugeMessage(text);
}

static void CheckAbortionOfFrame()
{
    if (FrameMain_cls* frame = FrameMainAt(0)) frame->CheckAbortion();
}

// The first frame's title carries the unsaved mark.
static void UpdateTitleOfFrame()
{
    if (FrameMain_cls* frame = FrameMainAt(0)) frame->UpdateTitle();
}

static void SetStatusAbortedOfFrame()
{
    if (FrameMain_cls* frame = FrameMainAt(0)) frame->SetStatusAborted();
}

// The project reader's receivers above the model, as their settings lists, and the window
// layout: read by the first frame, written by every frame.
static ConfListContainer_cls* MainReceiver() { return ClassProvider_cls::GetPCMain(); }
static ConfListContainer_cls* ColorProviderReceiver() { return GpCColorProvider; }
static ConfListContainer_cls* ImageOutputReceiver() { return GpCImageOutput; }
static ConfListContainer_cls* ShadowMapReceiver() { return GpCShadowMapCtrl; }
static ConfListContainer_cls* ShadowVolumeReceiver() { return GpCShadowVolumeCtrl; }

static void LayoutRead(std::wistream& stream, const wxString& tag, const wxString& rest)
{
    if (FrameMain_cls* frame = FrameMainAt(0)) frame->ReadStrLine(stream, tag, rest);
}

static void LayoutWrite(wxString& text)
{
    Main_cls* main = ClassProvider_cls::GetPCMain();
    if (!main) return;
    for (size_t i = 0; i < main->mVpCFrameMain.size(); ++i) main->mVpCFrameMain[i]->Serialize(text, (int)i);
}

// The slice pictures are saved in the format the name's extension names, as the image writer
// does.
static bool CanSaveSliceAs(const wxString& path)
{
    return wxImage::FindHandler(path.AfterLast('.').Lower(), wxBITMAP_TYPE_ANY) != nullptr;
}

// Filled by member, so that a new entry never shifts the others.
static ModelHooks_cls MakeModelHooks()
{
    ModelHooks_cls hooks;
    hooks.mpUpdatePanels = UpdatePanelsOfMain;
    hooks.mpGetFrameMain = FrameMainAt;
    hooks.mpGetWindowTop = WindowTop;
    hooks.mpPostLog = PostLogToFrameMainNow;
    hooks.mpGetStartDir = StartDirOfMain;
    hooks.mpProcAfterMath = ProcAfterMathOfMain;
    hooks.mpSetGauge = SetGaugeOfFrame;
    hooks.mpSetGaugeMessage = SetGaugeMessageOfFrame;
    hooks.mpCheckAbortion = CheckAbortionOfFrame;
    hooks.mpSetStatusAborted = SetStatusAbortedOfFrame;
    hooks.mpSetClipboardText = SetClipboardTextOfMain;
    hooks.mpPostDataRead = PostDataReadToFrameMainNow;
    hooks.mpSetStatusText = SetStatusTextOfFrameMainNow;
    hooks.mpMessageBox = MessageBoxOfMain;
    hooks.mpUndoModifiedChanged = UpdateTitleOfFrame;
    hooks.mpMainReceiver = MainReceiver;
    hooks.mpColorProviderReceiver = ColorProviderReceiver;
    hooks.mpImageOutputReceiver = ImageOutputReceiver;
    hooks.mpShadowMapReceiver = ShadowMapReceiver;
    hooks.mpShadowVolumeReceiver = ShadowVolumeReceiver;
    hooks.mpLayoutRead = LayoutRead;
    hooks.mpLayoutWrite = LayoutWrite;
    hooks.mpSetParamGroupConfText = [](const wxString& path, const wxString& key, const wxString& text) {
        Main_cls* main = ClassProvider_cls::GetPCMain();
        return main ? main->SetParamGroupConfCommand(path, key, text) : 0;
    };
    hooks.mpSetParamGroupConfBool = [](const wxString& path, const wxString& key, bool value) {
        Main_cls* main = ClassProvider_cls::GetPCMain();
        return main ? main->SetParamGroupConfCommand(path, key, value) : 0;
    };
    hooks.mpSetParameterConfBool = [](const wxString& path, const wxString& key, bool value, bool selectedOnly) {
        if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->SetParameterConfCommand(path, key, value, selectedOnly);
    };
    hooks.mpNewPreferenceGUI = PreferenceGUI_cls::NewGUI;
    hooks.mpDeleteTexture = ParticleForRenderDraw_cls::DeleteTexture;
    hooks.mpDeleteTextureName = TextureBaseBase_cls::DeleteName;
    hooks.mpGetVolumeTextureShape = VolumeFoRenderDraw_cls::GetTextureShape;
    hooks.mpReadSliceImage = ReadPNG_cls::ReadSliceImage;
    hooks.mpWeighSliceImage = ReadPNG_cls::WeighSliceImage;
    hooks.mpSaveSlices8 = ImageIO_cls::SaveSlices8;
    hooks.mpSaveSlices16 = ImageIO_cls::SaveSlices16;
    hooks.mpCanSaveSlice = CanSaveSliceAs;
    return hooks;
}

// Widgets: the panel types come from the views' panel factory; the frame takes a split
// survivor as its top node; the filter stack (views) reorders its filters.
static bool ReplaceTopOfFrame(SplittableWindow_cls* top, SplittableWindow_cls* survivor)
{
    FrameMain_cls* frame = dynamic_cast<FrameMain_cls*>(top->mpCParent);
    if (!frame || frame->mpCSplittableWindow != top) return false;
    frame->ReplaceTopSplitterbleWindow(survivor);
    return true;
}

static WidgetHooks_cls MakeWidgetHooks()
{
    WidgetHooks_cls hooks;
    hooks.mpNewPanel = PanelFactory_cls::NewPanel;
    hooks.mpPanelUpdate = PanelFactory_cls::UpdatePanels;
    hooks.mpPanelProcAfterMath = PanelFactory_cls::ProcAfterMath;
    hooks.mpPanelSerialize = PanelFactory_cls::Serialize;
    hooks.mpPanelReadStrLine = PanelFactory_cls::ReadStrLine;
    hooks.mpPanelIsInnertiaExist = PanelFactory_cls::IsInnertiaExist;
    hooks.mpPanelZoom = PanelFactory_cls::Zoom;
    hooks.mpPanelCheckChange = PanelFactory_cls::CheckChange;
    hooks.mpReplaceTop = ReplaceTopOfFrame;
    return hooks;
}

// Views: the main controller applies a key type to the selected keys as one undo block.
static void ApplyKeyTypeOfMain(int type, double ease)
{
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->SetSelectedTLKeyTypeCommand(type, ease);
}

// Views: the timeline rows and the key and scene dialogs resolve and edit parameter paths
// through the main controller, which spans the scene and the filter stack.
static Main_cls* MainOf() { return ClassProvider_cls::GetPCMain(); }
static ParamGroup_cls* ParamGroupOfMain(const wxString& path)
{
    return MainOf() ? MainOf()->GetPCParamGroup(path) : nullptr;
}
static Parameter_cls* ParameterOfMain(const wxString& path)
{
    return MainOf() ? MainOf()->GetPCParameter(path) : nullptr;
}
static void DeselectKeyFrameOfMain(const wxString& path)
{
    if (MainOf()) MainOf()->DeselectKeyFrame(path);
}
static bool SelectKeyFrameOfMain(const wxString& path, int index, bool select, bool add, double t)
{
    return MainOf() && MainOf()->SelectKeyFrame(path, index, select, add, t) != 0;
}
static bool ChangeKeyTypeOfMain(const wxString& path, int index, bool ctrl, bool shift, bool alt)
{
    return MainOf() && MainOf()->ChangeKeyTypeByModKey(path, index, ctrl, shift, alt) != 0;
}
static void MoveSelectedKeysOfMain(double dt, double dv)
{
    if (MainOf()) MainOf()->MoveSelectedTLKeyCommand(dt, dv);
}
static void SetParameterConfOfMain(const wxString& path, const wxString& key, bool value, bool onlySelected)
{
    if (MainOf()) MainOf()->SetParameterConfCommand(path, key, value, onlySelected);
}
static void SetParamGroupConfOfMain(const wxString& path, const wxString& key, bool value)
{
    if (MainOf()) MainOf()->SetParamGroupConfCommand(path, key, value);
}
static void RescaleParametersOfMain(double factor)
{
    if (MainOf()) MainOf()->RescaleParameters(factor);
}

static View3D_cls* ActiveView3DOfMain()
{
    FrameMain_cls* frame = FrameMainAt(0);
    return frame ? frame->GetPCActiveView3D() : nullptr;
}

static ViewHooks_cls MakeViewHooks()
{
    ViewHooks_cls hooks;
    hooks.mpApplyKeyType = ApplyKeyTypeOfMain;
    hooks.mpGetPCParamGroup = ParamGroupOfMain;
    hooks.mpGetPCParameter = ParameterOfMain;
    hooks.mpDeselectKeyFrame = DeselectKeyFrameOfMain;
    hooks.mpSelectKeyFrame = SelectKeyFrameOfMain;
    hooks.mpChangeKeyTypeByModKey = ChangeKeyTypeOfMain;
    hooks.mpMoveSelectedTLKeyCommand = MoveSelectedKeysOfMain;
    hooks.mpSetParameterConfCommand = SetParameterConfOfMain;
    hooks.mpSetParamGroupConfCommand = SetParamGroupConfOfMain;
    hooks.mpRescaleParameters = RescaleParametersOfMain;
    hooks.mpGetPCActiveView3D = ActiveView3DOfMain;
    hooks.mpGetStrWindows = [] {
        FrameMain_cls* frame = FrameMainAt(0);
        return frame ? frame->GetStrWindows() : wxString();
    };
    return hooks;
}

static const ModelHooks_cls gsModelHooks = MakeModelHooks();
static const WidgetHooks_cls gsWidgetHooks = MakeWidgetHooks();
static const ViewHooks_cls gsViewHooks = MakeViewHooks();

void ClassProvider_cls::ConnectHooks()
{
    ModelHooks_cls::Set(&gsModelHooks);
    WidgetHooks_cls::Set(&gsWidgetHooks);
    ViewHooks_cls::Set(&gsViewHooks);
}

void ClassProvider_cls::DisconnectHooks()
{
    ModelHooks_cls::Set(nullptr);
    WidgetHooks_cls::Set(nullptr);
    ViewHooks_cls::Set(nullptr);
}

// ---------------------------------------------------------------------------------------------

// The log target that was active before the registry installed its own.
static wxLog* GpCLogBefore = nullptr;

// Creates every service in a fixed order; no constructor here makes a GL call.
void ClassProvider_cls::CreateSingleton()
{
    ConnectHooks();  // also without a main controller (tests), whose answers then do nothing

    GpCBlurCtrl = new MotionBlurCtrl_cls;
    GpCColorCurveProvider = new ColorCurveProvider_cls;
    GpCColorProvider = new ColorProvider_cls;
    GpCEnsembleCtrl = new EnsembleCtrl_cls;
    GpCFilterCtrl = new FilterCtrl_cls;
    GpCParamDialog = new ParamDialog_cls;
    GpCParamGroupDialog = new ParamGroupDialog_cls;
    GpCScene = new Scene_cls;
    GpCGLExtention = new GLExtentions_cls;
    GpCGLInfo = new GLInfo_cls;
    GpCGLSL = new GLSL_cls;
    GpCHalton = new Halton_cls;
    GpCTextureProvider = new TextureProvider_cls;
    GpCTextureProvider1D = new TextureProvider1D_cls;
    GpCWideCamera = new WideCamera_cls;
    GpCPenBrushProvider = new PenBrushProvider_cls;
    GpCPreference = new Preference_cls;
    GpCReadPNG = new ReadPNG_cls;
    GpCWritePNG = new WritePNG_cls;
    GpCMousePreference = new MousePreference_cls;
    GpCImageOutput = new ImageOutput_cls;
    GpCImageIO = new ImageIO_cls;
    GpCFileDialog = new wxFileDialogEX;
    GpCImageComposer = new ImageComposer_cls;
    GpCProjectReader = new ProjectReader_cls;
    GpCStereogram = new Stereogram_cls;
    GpCStringProvider = new StringProvider_cls;
    GpCQueue = new Queue_cls;
    GpCSceneObjCtrl = new SceneObjCtrl_cls;
    GpCShaderCtrl = new ShaderCtrl_cls;
    GpCShadowBufferCtrl = new ShadowBufferCtrl_cls;
    GpCShadowMapCtrl = new ShadowMapCtrl_cls;
    GpCShadowVolumeCtrl = new ShadowVolumeCtrl_cls;
    GpCTextDataCtrl = new TextDataCtrl_cls;
    GpCTimeCtrl = new TimeCtrl_cls;
    GpCShortcut = new Shortcut_cls(0);
    GpCSizeAdjuster = new SizeAdjuster_cls;
    GpCTextShortcut = new Shortcut_cls(1);
    GpCUndo = new UndoManager_cls;
    GpCAutoCompleteLua = new AutoComplete_cls(0);
    GpCAutoCompleteGLSL = new AutoComplete_cls(1);
    GpCLuaInterpreter = new LuaInterpreter_cls;
    GpCLuaMinicalc = new LuaMiniCalc_cls;
    GpCVBOCameraBox = new VBOCameraBox_cls;
    GpCVBOCone = new VBOCone_cls;
    GpCVBOCube = new VBOCube_cls;
    GpCVBOCylinder = new VBOCylinder_cls;
    GpCVBOEmpty = new VBOEmpty_cls;
    GpCVBOHFProvider = new VBOHFProvider_cls;
    GpCVBOPlane = new VBOPlane_cls;
    GpCVBOSphere = new VBOSphere_cls;
    // Last: from here on the log keeps every message for the console.
    GpCwxLogGuiEX = new wxLogGuiEX;
    GpCLogBefore = wxLog::SetActiveTarget(GpCwxLogGuiEX);
    wxLog::SetLogLevel(wxLOG_Debug);
}

// The scene the program starts with; each object goes in at index 0, so the controller lists
// World, Initial Light, Box, Camera.
void ClassProvider_cls::BuildDefaultScene()
{
    SceneObjCtrl_cls* scene = GpCSceneObjCtrl;
    auto insert = [scene](SceneObj_cls* object) { scene->InsertSceneObjNative(object, 0); };
    insert(new Camera_cls(scene, "Camera"));
    insert(new Primitive_cls(scene, "Box", "Box"));
    LightSource_cls* light = new LightSource_cls(scene, "PointLight", "Initial Light");
    if (ParamGroup_cls* g = light->GetPCParamGroup("Position", "")) g->SetInitValue(5, 5, 5, 0);
    if (ParamGroup_cls* g = light->GetPCParamGroup("RotationEuler", "")) g->SetInitValue(0, -45, 45, 0);
    insert(light);
    insert(new World_cls(scene, "World"));
}

void ClassProvider_cls::CreateSingletonSerial()
{
    GpCIconProvider = new IconProvider_cls;
    GpCClrDialog = new wxColourDialogEX(nullptr);
}

// Deletes every service in a fixed order (the texture caches first); pointers are reset so
// that the services can be created again.
void ClassProvider_cls::DeleteSingleton()
{
    delete GpCTextureProvider;
    GpCTextureProvider = nullptr;
    delete GpCTextureProvider1D;
    GpCTextureProvider1D = nullptr;
    delete GpCBlurCtrl;
    GpCBlurCtrl = nullptr;
    delete GpCColorCurveProvider;
    GpCColorCurveProvider = nullptr;
    delete GpCColorProvider;
    GpCColorProvider = nullptr;
    delete GpCEnsembleCtrl;
    GpCEnsembleCtrl = nullptr;
    delete GpCFilterCtrl;
    GpCFilterCtrl = nullptr;
    delete GpCParamDialog;
    GpCParamDialog = nullptr;
    delete GpCParamGroupDialog;
    GpCParamGroupDialog = nullptr;
    delete GpCScene;
    GpCScene = nullptr;
    delete GpCGLExtention;
    GpCGLExtention = nullptr;
    delete GpCGLInfo;
    GpCGLInfo = nullptr;
    delete GpCGLSL;
    GpCGLSL = nullptr;
    delete GpCHalton;
    GpCHalton = nullptr;
    delete GpCPenBrushProvider;
    GpCPenBrushProvider = nullptr;
    delete GpCPreference;
    GpCPreference = nullptr;
    delete GpCReadPNG;
    GpCReadPNG = nullptr;
    delete GpCMousePreference;
    GpCMousePreference = nullptr;
    delete GpCIconProvider;
    GpCIconProvider = nullptr;
    delete GpCImageOutput;
    GpCImageOutput = nullptr;
    delete GpCImageIO;
    GpCImageIO = nullptr;
    delete GpCClrDialog;
    GpCClrDialog = nullptr;
    delete GpCFileDialog;
    GpCFileDialog = nullptr;
    delete GpCQueue;
    GpCQueue = nullptr;
    delete GpCSceneObjCtrl;
    GpCSceneObjCtrl = nullptr;
    delete GpCShaderCtrl;
    GpCShaderCtrl = nullptr;
    delete GpCShadowBufferCtrl;
    GpCShadowBufferCtrl = nullptr;
    delete GpCShadowMapCtrl;
    GpCShadowMapCtrl = nullptr;
    delete GpCShadowVolumeCtrl;
    GpCShadowVolumeCtrl = nullptr;
    delete GpCShortcut;
    GpCShortcut = nullptr;
    delete GpCSizeAdjuster;
    GpCSizeAdjuster = nullptr;
    delete GpCImageComposer;
    GpCImageComposer = nullptr;
    delete GpCProjectReader;
    GpCProjectReader = nullptr;
    delete GpCStereogram;
    GpCStereogram = nullptr;
    delete GpCStringProvider;
    GpCStringProvider = nullptr;
    delete GpCTextDataCtrl;
    GpCTextDataCtrl = nullptr;
    delete GpCTextShortcut;
    GpCTextShortcut = nullptr;
    delete GpCTimeCtrl;
    GpCTimeCtrl = nullptr;
    delete GpCVBOCameraBox;
    GpCVBOCameraBox = nullptr;
    delete GpCVBOCone;
    GpCVBOCone = nullptr;
    delete GpCVBOCube;
    GpCVBOCube = nullptr;
    delete GpCVBOCylinder;
    GpCVBOCylinder = nullptr;
    delete GpCVBOEmpty;
    GpCVBOEmpty = nullptr;
    delete GpCVBOHFProvider;
    GpCVBOHFProvider = nullptr;
    delete GpCVBOPlane;
    GpCVBOPlane = nullptr;
    delete GpCVBOSphere;
    GpCVBOSphere = nullptr;
    delete GpCUndo;
    GpCUndo = nullptr;
    delete GpCWideCamera;
    GpCWideCamera = nullptr;
    delete GpCWritePNG;
    GpCWritePNG = nullptr;
    delete GpCLuaInterpreter;
    GpCLuaInterpreter = nullptr;
    delete GpCAutoCompleteLua;
    GpCAutoCompleteLua = nullptr;
    delete GpCAutoCompleteGLSL;
    GpCAutoCompleteGLSL = nullptr;
    delete GpCLuaMinicalc;
    GpCLuaMinicalc = nullptr;
    // Last: the log target is detached, then deleted.
    if (GpCwxLogGuiEX) {
        if (wxLog::GetActiveTarget() == GpCwxLogGuiEX) wxLog::SetActiveTarget(GpCLogBefore);
        GpCLogBefore = nullptr;
        delete GpCwxLogGuiEX;
        GpCwxLogGuiEX = nullptr;
    }
    // Then the GL context of all canvases; the GL set-up made in it goes with it.
    GLCanvasBase_cls::DeleteSharedContext();
    GLCanvas_cls::msbInitializedCommon = false;
}
