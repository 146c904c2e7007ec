#include "CORE/clsClassProvider.h"

#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "PREFERENCE/clsPreference.h"
#include "WIDGETCTRL/WX/clsColorCurveProvider.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"
#include "WIDGETCTRL/WX/clsPenBrushProvider.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

ClassProvider_cls GCClassProvider;
Main_cls* ClassProvider_cls::mspCMainLink = nullptr;

Halton_cls* GpCHalton = nullptr;
ProjectReader_cls* GpCProjectReader = nullptr;
Queue_cls* GpCQueue = nullptr;
TimeCtrl_cls* GpCTimeCtrl = nullptr;
UndoManager_cls* GpCUndo = nullptr;
LuaMiniCalc_cls* GpCLuaMinicalc = nullptr;
Preference_cls* GpCPreference = nullptr;
ColorCurveProvider_cls* GpCColorCurveProvider = nullptr;
ColorProvider_cls* GpCColorProvider = nullptr;
PenBrushProvider_cls* GpCPenBrushProvider = nullptr;
StringProvider_cls* GpCStringProvider = nullptr;
SizeAdjuster_cls* GpCSizeAdjuster = nullptr;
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
}

// Services are added here in the fixed creation order as their subsystems are built.
void ClassProvider_cls::CreateSingleton()
{
    GpCColorCurveProvider = new ColorCurveProvider_cls;
    GpCColorProvider = new ColorProvider_cls;
    GpCPenBrushProvider = new PenBrushProvider_cls;
    GpCPreference = new Preference_cls;
    GpCProjectReader = new ProjectReader_cls;
    GpCStringProvider = new StringProvider_cls;
    GpCSizeAdjuster = new SizeAdjuster_cls;
    GpCUndo = new UndoManager_cls;
}

void ClassProvider_cls::CreateSingletonSerial()
{
    GpCIconProvider = new IconProvider_cls;
}

void ClassProvider_cls::DeleteSingleton()
{
    delete GpCColorCurveProvider;
    GpCColorCurveProvider = nullptr;
    delete GpCColorProvider;
    GpCColorProvider = nullptr;
    delete GpCPenBrushProvider;
    GpCPenBrushProvider = nullptr;
    delete GpCPreference;
    GpCPreference = nullptr;
    delete GpCIconProvider;
    GpCIconProvider = nullptr;
    delete GpCProjectReader;
    GpCProjectReader = nullptr;
    delete GpCSizeAdjuster;
    GpCSizeAdjuster = nullptr;
    delete GpCStringProvider;
    GpCStringProvider = nullptr;
    delete GpCUndo;
    GpCUndo = nullptr;
}
