#include "CORE/clsClassProvider.h"

#include <wx/string.h>
#include <wx/thread.h>
#include <wx/filefn.h>

#include <atomic>

#include "CORE/clsThreadCommon.h"

ClassProvider_cls GCClassProvider;
Main_cls* ClassProvider_cls::mspCMainLink = nullptr;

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

static std::atomic<const MainLink_cls*> gsMainLink{nullptr};

void ClassProvider_cls::SetMainLink(const MainLink_cls* link)
{
    gsMainLink.store(link);
}

const MainLink_cls* ClassProvider_cls::GetMainLink()
{
    return gsMainLink.load();
}

FrameMain_cls* ClassProvider_cls::GetPCFrameMain(int i)
{
    const MainLink_cls* link = GetMainLink();
    return link && link->mpGetFrameMain ? link->mpGetFrameMain(i) : nullptr;
}

wxWindow* ClassProvider_cls::GetPCwxWindowTop()
{
    const MainLink_cls* link = GetMainLink();
    return link && link->mpGetWindowTop ? link->mpGetWindowTop() : nullptr;
}

void ClassProvider_cls::UpdatePanels(const wxString& tags)
{
    const MainLink_cls* link = GetMainLink();
    if (link && link->mpUpdatePanels) link->mpUpdatePanels(tags);
}

void ClassProvider_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    const MainLink_cls* link = GetMainLink();
    if (link && link->mpProcAfterMath) link->mpProcAfterMath(word, argument);
}

bool ClassProvider_cls::SetClipboardText(const wxString& text)
{
    const MainLink_cls* link = GetMainLink();
    return link && link->mpSetClipboardText ? link->mpSetClipboardText(text) : false;
}

wxString ClassProvider_cls::GetStrStartDir()
{
    const MainLink_cls* link = GetMainLink();
    return link && link->mpGetStartDir ? link->mpGetStartDir() : wxGetCwd();
}

void PostLogToFrameMain(const wxString& text)
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpPostLog) link->mpPostLog(text);
}

void PostDataReadToFrameMain()
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpPostDataRead) link->mpPostDataRead();
}

void SetStatusTextOfFrameMain(const wxString& text)
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpSetStatusText) link->mpSetStatusText(text);
}

void ShowMessageOfFrameMain(const wxString& text, const wxString& caption)
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpMessageBox) link->mpMessageBox(text, caption);
}

void ClassProvider_cls::InitializeStaticMembers()
{
    ThreadCommon_cls::msCPUCount = wxThread::GetCPUCount();
}

void SetGaugeOfFrameMain(int percent, bool force)
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpSetGauge) link->mpSetGauge(percent, force);
}

void SetGaugeMessageOfFrameMain(const wxString& text)
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpSetGaugeMessage) link->mpSetGaugeMessage(text);
}

void CheckAbortionOfFrameMain()
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpCheckAbortion) link->mpCheckAbortion();
}

void SetStatusAbortedOfFrameMain()
{
    const MainLink_cls* link = ClassProvider_cls::GetMainLink();
    if (link && link->mpSetStatusAborted) link->mpSetStatusAborted();
}
