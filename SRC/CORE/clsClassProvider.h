// The service registry: the one place that creates, holds and deletes every service.
// Each service has a global pointer GpC<Name> and an accessor GetPC<Name>; the accessors
// only read the pointers, so any instance (or the global GCClassProvider) serves.
#pragma once

class wxWindow;
class Main_cls;
class FrameMain_cls;

// Services; each class is defined in its own file when its subsystem is built.
class Halton_cls;
class ProjectReader_cls;
class Queue_cls;
class TimeCtrl_cls;
class UndoManager_cls;
class LuaMiniCalc_cls;
class Preference_cls;
class MotionBlurCtrl_cls;
class EnsembleCtrl_cls;

extern Halton_cls* GpCHalton;
extern ProjectReader_cls* GpCProjectReader;
extern Queue_cls* GpCQueue;
extern TimeCtrl_cls* GpCTimeCtrl;
extern UndoManager_cls* GpCUndo;
extern LuaMiniCalc_cls* GpCLuaMinicalc;
extern Preference_cls* GpCPreference;
extern MotionBlurCtrl_cls* GpCBlurCtrl;
extern EnsembleCtrl_cls* GpCEnsembleCtrl;

class ClassProvider_cls {
public:
    static Main_cls* mspCMainLink;

    static void InitializeStaticMembers();
    static void CreateSingleton();
    static void CreateSingletonSerial();
    static void DeleteSingleton();

    static Main_cls* GetPCMain() { return mspCMainLink; }
    // The i-th main frame in creation order; null for any index outside the list.
    static FrameMain_cls* GetPCFrameMain(int i);
    static wxWindow* GetPCwxWindowTop();

    static Halton_cls* GetPCHalton() { return GpCHalton; }
    static ProjectReader_cls* GetPCProjectReader() { return GpCProjectReader; }
    static Queue_cls* GetPCQueue() { return GpCQueue; }
    static TimeCtrl_cls* GetPCTimeCtrl() { return GpCTimeCtrl; }
    static UndoManager_cls* GetPCUndo() { return GpCUndo; }
    static LuaMiniCalc_cls* GetPCLuaMinicalc() { return GpCLuaMinicalc; }
    static Preference_cls* GetPCPreference() { return GpCPreference; }
    static MotionBlurCtrl_cls* GetPCBlurCtrl() { return GpCBlurCtrl; }
    static EnsembleCtrl_cls* GetPCEnsembleCtrl() { return GpCEnsembleCtrl; }
};

extern ClassProvider_cls GCClassProvider;
