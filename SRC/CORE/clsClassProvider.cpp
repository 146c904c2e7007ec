/*
 * Defines the registry's global service pointers and the calls that reach the main controller and
 * its frames. Each of those calls gets the model's hook table from ModelHooks_cls::Get and calls
 * the matching function pointer only when both the table and that entry are set. Otherwise it does
 * nothing or returns a neutral value: null, false, or the current working directory for the start
 * directory. This library therefore names none of the classes that answer the calls, and the calls
 * still work before the hooks are connected and after they are removed.
 */
#include "CORE/clsClassProvider.h"

#include <wx/string.h>
#include <wx/thread.h>
#include <wx/filefn.h>


#include "CORE/clsModelHooks.h"
#include "CORE/clsThreadCommon.h"

ClassProvider_cls GCClassProvider;
Main_cls* ClassProvider_cls::mspCMainLink = nullptr;

// Every service pointer starts null, and nothing in this file assigns one, so a GetPC accessor
// returns null until the pointer is set elsewhere.
MotionBlurCtrl_cls* GpCBlurCtrl = nullptr;
ColorCurveProvider_cls* GpCColorCurveProvider = nullptr;
ColorProvider_cls* GpCColorProvider = nullptr;
EnsembleCtrl_cls* GpCEnsembleCtrl = nullptr;
FilterCtrl_cls* GpCFilterCtrl = nullptr;
ParamDialog_cls* GpCParamDialog = nullptr;
ParamGroupDialog_cls* GpCParamGroupDialog = nullptr;
Scene_cls* GpCScene = nullptr;
GLExtentions_cls* GpCGLExtention = nullptr;
GLInfo_cls* GpCGLInfo = nullptr;
GLSL_cls* GpCGLSL = nullptr;
Halton_cls* GpCHalton = nullptr;
TextureProvider_cls* GpCTextureProvider = nullptr;
TextureProvider1D_cls* GpCTextureProvider1D = nullptr;
PenBrushProvider_cls* GpCPenBrushProvider = nullptr;
Preference_cls* GpCPreference = nullptr;
MousePreference_cls* GpCMousePreference = nullptr;
Shortcut_cls* GpCShortcut = nullptr;
Shortcut_cls* GpCTextShortcut = nullptr;
ReadPNG_cls* GpCReadPNG = nullptr;
WritePNG_cls* GpCWritePNG = nullptr;
ImageOutput_cls* GpCImageOutput = nullptr;
ImageIO_cls* GpCImageIO = nullptr;
ProjectReader_cls* GpCProjectReader = nullptr;
StringProvider_cls* GpCStringProvider = nullptr;
Queue_cls* GpCQueue = nullptr;
SceneObjCtrl_cls* GpCSceneObjCtrl = nullptr;
ShaderCtrl_cls* GpCShaderCtrl = nullptr;
ShadowBufferCtrl_cls* GpCShadowBufferCtrl = nullptr;
ShadowMapCtrl_cls* GpCShadowMapCtrl = nullptr;
ShadowVolumeCtrl_cls* GpCShadowVolumeCtrl = nullptr;
TextDataCtrl_cls* GpCTextDataCtrl = nullptr;
TimeCtrl_cls* GpCTimeCtrl = nullptr;
SizeAdjuster_cls* GpCSizeAdjuster = nullptr;
UndoManager_cls* GpCUndo = nullptr;
LuaInterpreter_cls* GpCLuaInterpreter = nullptr;
AutoComplete_cls* GpCAutoCompleteLua = nullptr;
AutoComplete_cls* GpCAutoCompleteGLSL = nullptr;
LuaMiniCalc_cls* GpCLuaMinicalc = nullptr;
VBOCameraBox_cls* GpCVBOCameraBox = nullptr;
VBOCone_cls* GpCVBOCone = nullptr;
VBOCube_cls* GpCVBOCube = nullptr;
VBOCylinder_cls* GpCVBOCylinder = nullptr;
VBOEmpty_cls* GpCVBOEmpty = nullptr;
VBOHFProvider_cls* GpCVBOHFProvider = nullptr;
VBOPlane_cls* GpCVBOPlane = nullptr;
VBOSphere_cls* GpCVBOSphere = nullptr;
IconProvider_cls* GpCIconProvider = nullptr;
WideCamera_cls* GpCWideCamera = nullptr;
ImageComposer_cls* GpCImageComposer = nullptr;
Stereogram_cls* GpCStereogram = nullptr;
wxLogGuiEX* GpCwxLogGuiEX = nullptr;
wxColourDialogEX* GpCClrDialog = nullptr;
wxFileDialogEX* GpCFileDialog = nullptr;

// Without a hook table or a frame hook, the result is null for every index.
FrameMain_cls* ClassProvider_cls::GetPCFrameMain(int i)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    return hooks && hooks->mpGetFrameMain ? hooks->mpGetFrameMain(i) : nullptr;
}

wxWindow* ClassProvider_cls::GetPCwxWindowTop()
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    return hooks && hooks->mpGetWindowTop ? hooks->mpGetWindowTop() : nullptr;
}

void ClassProvider_cls::UpdatePanels(const wxString& tags)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpUpdatePanels) hooks->mpUpdatePanels(tags);
}

void ClassProvider_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpProcAfterMath) hooks->mpProcAfterMath(word, argument);
}

bool ClassProvider_cls::SetClipboardText(const wxString& text)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    return hooks && hooks->mpSetClipboardText ? hooks->mpSetClipboardText(text) : false;
}

// The fallback reads the current directory at the time of the call, so it can differ from the
// start-up directory if the process has changed directory since.
wxString ClassProvider_cls::GetStrStartDir()
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    return hooks && hooks->mpGetStartDir ? hooks->mpGetStartDir() : wxGetCwd();
}

// Without a log hook the text is dropped, with no error and no queue for later.
void PostLogToFrameMain(const wxString& text)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpPostLog) hooks->mpPostLog(text);
}

void PostDataReadToFrameMain()
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpPostDataRead) hooks->mpPostDataRead();
}

void SetStatusTextOfFrameMain(const wxString& text)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpSetStatusText) hooks->mpSetStatusText(text);
}

void ShowMessageOfFrameMain(const wxString& text, const wxString& caption)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpMessageBox) hooks->mpMessageBox(text, caption);
}

// wxThread::GetCPUCount gives -1 when the count cannot be determined, and that value is stored as
// it is.
void ClassProvider_cls::InitializeStaticMembers()
{
    ThreadCommon_cls::msCPUCount = wxThread::GetCPUCount();
}

// The percent and force flag go to the hook unchanged; no range is checked here.
void SetGaugeOfFrameMain(int percent, bool force)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpSetGauge) hooks->mpSetGauge(percent, force);
}

void SetGaugeMessageOfFrameMain(const wxString& text)
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpSetGaugeMessage) hooks->mpSetGaugeMessage(text);
}

void CheckAbortionOfFrameMain()
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpCheckAbortion) hooks->mpCheckAbortion();
}

void SetStatusAbortedOfFrameMain()
{
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpSetStatusAborted) hooks->mpSetStatusAborted();
}
