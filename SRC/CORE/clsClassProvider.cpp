#include "CORE/clsClassProvider.h"

#include "CORE/clsLuaMiniCalc.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"
#include "CORE/clsHalton.h"
#include "CORE/clsQueue.h"
#include "CORE/clsThreadCommon.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "PREFERENCE/clsPreference.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"

ClassProvider_cls GCClassProvider;
Main_cls* ClassProvider_cls::mspCMainLink = nullptr;

Halton_cls* GpCHalton = nullptr;
ProjectReader_cls* GpCProjectReader = nullptr;
Queue_cls* GpCQueue = nullptr;
TimeCtrl_cls* GpCTimeCtrl = nullptr;
UndoManager_cls* GpCUndo = nullptr;
LuaMiniCalc_cls* GpCLuaMinicalc = nullptr;
Preference_cls* GpCPreference = nullptr;
MotionBlurCtrl_cls* GpCBlurCtrl = nullptr;
EnsembleCtrl_cls* GpCEnsembleCtrl = nullptr;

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

// Services are added here in the fixed creation order as their subsystems are built.
void ClassProvider_cls::CreateSingleton()
{
    GpCBlurCtrl = new MotionBlurCtrl_cls;
    GpCEnsembleCtrl = new EnsembleCtrl_cls;
    GpCPreference = new Preference_cls;
    GpCProjectReader = new ProjectReader_cls;
    GpCUndo = new UndoManager_cls;
    GpCLuaMinicalc = new LuaMiniCalc_cls;
    GpCHalton = new Halton_cls;
    GpCQueue = new Queue_cls;
    GpCTimeCtrl = new TimeCtrl_cls;
}

void ClassProvider_cls::CreateSingletonSerial()
{
}

void ClassProvider_cls::DeleteSingleton()
{
    delete GpCBlurCtrl;
    GpCBlurCtrl = nullptr;
    delete GpCEnsembleCtrl;
    GpCEnsembleCtrl = nullptr;
    delete GpCPreference;
    GpCPreference = nullptr;
    delete GpCProjectReader;
    GpCProjectReader = nullptr;
    delete GpCUndo;
    GpCUndo = nullptr;
    delete GpCLuaMinicalc;
    GpCLuaMinicalc = nullptr;
    delete GpCHalton;
    GpCHalton = nullptr;
    delete GpCQueue;
    GpCQueue = nullptr;
    delete GpCTimeCtrl;
    GpCTimeCtrl = nullptr;
}
