#include "CORE/clsClassProvider.h"

#include "CORE/clsHalton.h"
#include "CORE/clsLuaMiniCalc.h"
#include "CORE/clsQueue.h"
#include "CORE/clsThreadCommon.h"
#include "FILEIO/clsProjectReader.h"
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
#include "SCRIPT/clsLuaInterpreter.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/WX/clsColorCurveProvider.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"
#include "WIDGETCTRL/WX/clsPenBrushProvider.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"
#include "clsFrameMain.h"
#include "clsMain.h"

ClassProvider_cls GCClassProvider;
Main_cls* ClassProvider_cls::mspCMainLink = nullptr;

MotionBlurCtrl_cls* GpCBlurCtrl = nullptr;
ColorCurveProvider_cls* GpCColorCurveProvider = nullptr;
ColorProvider_cls* GpCColorProvider = nullptr;
EnsembleCtrl_cls* GpCEnsembleCtrl = nullptr;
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
ShaderCtrl_cls* GpCShaderCtrl = nullptr;
ShadowBufferCtrl_cls* GpCShadowBufferCtrl = nullptr;
ShadowMapCtrl_cls* GpCShadowMapCtrl = nullptr;
ShadowVolumeCtrl_cls* GpCShadowVolumeCtrl = nullptr;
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

FrameMain_cls* ClassProvider_cls::GetPCFrameMain(int i)
{
    Main_cls* main = mspCMainLink;
    if (!main || i < 0 || i >= (int)main->mVpCFrameMain.size()) return nullptr;
    return main->mVpCFrameMain[(size_t)i];
}

wxWindow* ClassProvider_cls::GetPCwxWindowTop()
{
    return GetPCFrameMain(0);
}

void ClassProvider_cls::InitializeStaticMembers()
{
    ThreadCommon_cls::msCPUCount = wxThread::GetCPUCount();
}

// Creates every service in a fixed order; no constructor here makes a GL call.
void ClassProvider_cls::CreateSingleton()
{
    GpCBlurCtrl = new MotionBlurCtrl_cls;
    GpCColorCurveProvider = new ColorCurveProvider_cls;
    GpCColorProvider = new ColorProvider_cls;
    GpCEnsembleCtrl = new EnsembleCtrl_cls;
    GpCGLExtention = new GLExtentions_cls;
    GpCGLInfo = new GLInfo_cls;
    GpCGLSL = new GLSL_cls;
    GpCHalton = new Halton_cls;
    GpCTextureProvider = new TextureProvider_cls;
    GpCTextureProvider1D = new TextureProvider1D_cls;
    GpCPenBrushProvider = new PenBrushProvider_cls;
    GpCPreference = new Preference_cls;
    GpCReadPNG = new ReadPNG_cls;
    GpCWritePNG = new WritePNG_cls;
    GpCMousePreference = new MousePreference_cls;
    GpCImageOutput = new ImageOutput_cls;
    GpCImageIO = new ImageIO_cls;
    GpCProjectReader = new ProjectReader_cls;
    GpCStringProvider = new StringProvider_cls;
    GpCQueue = new Queue_cls;
    GpCShaderCtrl = new ShaderCtrl_cls;
    GpCShadowBufferCtrl = new ShadowBufferCtrl_cls;
    GpCShadowMapCtrl = new ShadowMapCtrl_cls;
    GpCShadowVolumeCtrl = new ShadowVolumeCtrl_cls;
    GpCTimeCtrl = new TimeCtrl_cls;
    GpCShortcut = new Shortcut_cls(0);
    GpCSizeAdjuster = new SizeAdjuster_cls;
    GpCTextShortcut = new Shortcut_cls(1);
    GpCUndo = new UndoManager_cls;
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
}

void ClassProvider_cls::CreateSingletonSerial()
{
    GpCIconProvider = new IconProvider_cls;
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
    delete GpCQueue;
    GpCQueue = nullptr;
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
    delete GpCProjectReader;
    GpCProjectReader = nullptr;
    delete GpCStringProvider;
    GpCStringProvider = nullptr;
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
    delete GpCWritePNG;
    GpCWritePNG = nullptr;
    delete GpCLuaInterpreter;
    GpCLuaInterpreter = nullptr;
    delete GpCLuaMinicalc;
    GpCLuaMinicalc = nullptr;
}
