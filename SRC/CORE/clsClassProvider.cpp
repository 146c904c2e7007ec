#include "CORE/clsClassProvider.h"

#include "GLSL/clsGLSL.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLInfo.h"
#include "clsFrameMain.h"
#include "clsMain.h"

ClassProvider_cls GCClassProvider;
Main_cls* ClassProvider_cls::mspCMainLink = nullptr;

GLExtentions_cls* GpCGLExtention = nullptr;
GLInfo_cls* GpCGLInfo = nullptr;
GLSL_cls* GpCGLSL = nullptr;
Halton_cls* GpCHalton = nullptr;
ProjectReader_cls* GpCProjectReader = nullptr;
Queue_cls* GpCQueue = nullptr;
TimeCtrl_cls* GpCTimeCtrl = nullptr;
UndoManager_cls* GpCUndo = nullptr;
LuaMiniCalc_cls* GpCLuaMinicalc = nullptr;
Preference_cls* GpCPreference = nullptr;
ShaderCtrl_cls* GpCShaderCtrl = nullptr;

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
}

// Services are added here in the fixed creation order as their subsystems are built.
void ClassProvider_cls::CreateSingleton()
{
    GpCGLExtention = new GLExtentions_cls;
    GpCGLInfo = new GLInfo_cls;
    GpCGLSL = new GLSL_cls;
    GpCShaderCtrl = new ShaderCtrl_cls;
}

void ClassProvider_cls::CreateSingletonSerial()
{
}

void ClassProvider_cls::DeleteSingleton()
{
    delete GpCGLExtention;
    delete GpCGLInfo;
    delete GpCGLSL;
    delete GpCShaderCtrl;
}
