// The service registry: the one place that holds every service. Each service has a global
// pointer GpC<Name> and an accessor GetPC<Name>; the accessors only read the pointers, so any
// instance (or the global GCClassProvider) serves. The pointers live here, in the model
// library; CreateSingleton and DeleteSingleton, which know every class, belong to the
// application (clsClassProviderCreate.cpp at the top of the source tree). The calls below that
// reach the main controller and its frames go through the model's hooks (clsModelHooks.h).
#pragma once

class wxString;
class wxWindow;
class Main_cls;
class FrameMain_cls;

// Services; each class is defined in its own file.
class MotionBlurCtrl_cls;
class ColorCurveProvider_cls;
class ColorProvider_cls;
class EnsembleCtrl_cls;
class FilterCtrl_cls;
class GLExtentions_cls;
class GLInfo_cls;
class GLSL_cls;
class Halton_cls;
class TextureProvider_cls;
class TextureProvider1D_cls;
class PenBrushProvider_cls;
class Preference_cls;
class MousePreference_cls;
class Shortcut_cls;
class ReadPNG_cls;
class WritePNG_cls;
class ImageOutput_cls;
class ImageIO_cls;
class ProjectReader_cls;
class StringProvider_cls;
class Queue_cls;
class ParamDialog_cls;
class ParamGroupDialog_cls;
class Scene_cls;
class SceneObjCtrl_cls;
class ShaderCtrl_cls;
class ShadowBufferCtrl_cls;
class ShadowMapCtrl_cls;
class ShadowVolumeCtrl_cls;
class TextDataCtrl_cls;
class TimeCtrl_cls;
class SizeAdjuster_cls;
class UndoManager_cls;
class UndoSink_cls;
class FilePreference_cls;
class ProjectCommand_cls;
struct luaL_Reg;
class LuaInterpreter_cls;
class AutoComplete_cls;
class LuaMiniCalc_cls;
class VBOCameraBox_cls;
class VBOCone_cls;
class VBOCube_cls;
class VBOCylinder_cls;
class VBOEmpty_cls;
class VBOHFProvider_cls;
class VBOPlane_cls;
class VBOSphere_cls;
class IconProvider_cls;
class WideCamera_cls;
class ImageComposer_cls;
class Stereogram_cls;
class wxLogGuiEX;
class wxColourDialogEX;
class wxFileDialogEX;

extern MotionBlurCtrl_cls* GpCBlurCtrl;
extern ColorCurveProvider_cls* GpCColorCurveProvider;
extern ColorProvider_cls* GpCColorProvider;
extern EnsembleCtrl_cls* GpCEnsembleCtrl;
extern FilterCtrl_cls* GpCFilterCtrl;
extern ParamDialog_cls* GpCParamDialog;
extern ParamGroupDialog_cls* GpCParamGroupDialog;
extern Scene_cls* GpCScene;
extern GLExtentions_cls* GpCGLExtention;
extern GLInfo_cls* GpCGLInfo;
extern GLSL_cls* GpCGLSL;
extern Halton_cls* GpCHalton;
extern TextureProvider_cls* GpCTextureProvider;
extern TextureProvider1D_cls* GpCTextureProvider1D;
extern PenBrushProvider_cls* GpCPenBrushProvider;
extern Preference_cls* GpCPreference;
extern MousePreference_cls* GpCMousePreference;
extern Shortcut_cls* GpCShortcut;
extern Shortcut_cls* GpCTextShortcut;
extern ReadPNG_cls* GpCReadPNG;
extern WritePNG_cls* GpCWritePNG;
extern ImageOutput_cls* GpCImageOutput;
extern ImageIO_cls* GpCImageIO;
extern ProjectReader_cls* GpCProjectReader;
extern StringProvider_cls* GpCStringProvider;
extern Queue_cls* GpCQueue;
extern SceneObjCtrl_cls* GpCSceneObjCtrl;
extern ShaderCtrl_cls* GpCShaderCtrl;
extern ShadowBufferCtrl_cls* GpCShadowBufferCtrl;
extern ShadowMapCtrl_cls* GpCShadowMapCtrl;
extern ShadowVolumeCtrl_cls* GpCShadowVolumeCtrl;
extern TextDataCtrl_cls* GpCTextDataCtrl;
extern TimeCtrl_cls* GpCTimeCtrl;
extern SizeAdjuster_cls* GpCSizeAdjuster;
extern UndoManager_cls* GpCUndo;
extern LuaInterpreter_cls* GpCLuaInterpreter;
extern AutoComplete_cls* GpCAutoCompleteLua;
extern AutoComplete_cls* GpCAutoCompleteGLSL;
extern LuaMiniCalc_cls* GpCLuaMinicalc;
extern VBOCameraBox_cls* GpCVBOCameraBox;
extern VBOCone_cls* GpCVBOCone;
extern VBOCube_cls* GpCVBOCube;
extern VBOCylinder_cls* GpCVBOCylinder;
extern VBOEmpty_cls* GpCVBOEmpty;
extern VBOHFProvider_cls* GpCVBOHFProvider;
extern VBOPlane_cls* GpCVBOPlane;
extern VBOSphere_cls* GpCVBOSphere;
extern IconProvider_cls* GpCIconProvider;
extern WideCamera_cls* GpCWideCamera;
extern ImageComposer_cls* GpCImageComposer;
extern Stereogram_cls* GpCStereogram;
extern wxLogGuiEX* GpCwxLogGuiEX;
extern wxColourDialogEX* GpCClrDialog;
extern wxFileDialogEX* GpCFileDialog;

class ClassProvider_cls {
public:
    static Main_cls* mspCMainLink;

    static void InitializeStaticMembers();
    // Every service in its fixed order and the log target.
    static void CreateSingleton();
    // The camera, box, light and world the program starts with; the start-up thread builds
    // them right after the services (tests that make the services start from an empty scene).
    static void BuildDefaultScene();
    static void CreateSingletonSerial();
    static void DeleteSingleton();
    // Connects the hooks through which each floor reaches the floors above it, and removes
    // them; the main controller does both. Both live with CreateSingleton, the one file that
    // names who answers each hook.
    static void ConnectHooks();
    static void DisconnectHooks();

    static Main_cls* GetPCMain() { return mspCMainLink; }
    // The i-th main frame in creation order; null for any index outside the list.
    static FrameMain_cls* GetPCFrameMain(int i);
    static wxWindow* GetPCwxWindowTop();
    // Queues a refresh of the panels named by the "::"-joined tags (Main_cls::UpdatePanels).
    static void UpdatePanels(const wxString& tags);
    // Broadcasts a notification word and its argument to the panels (Main_cls::ProcAfterMath).
    static void ProcAfterMath(const wxString& word, const wxString& argument);
    // Puts the text on the system clipboard; false when it could not be opened.
    static bool SetClipboardText(const wxString& text);
    // The working directory at start-up; the current one without a main controller.
    static wxString GetStrStartDir();

    static MotionBlurCtrl_cls* GetPCBlurCtrl() { return GpCBlurCtrl; }
    static ColorCurveProvider_cls* GetPCColorCurveProvider() { return GpCColorCurveProvider; }
    static ColorProvider_cls* GetPCColorProvider() { return GpCColorProvider; }
    static EnsembleCtrl_cls* GetPCEnsembleCtrl() { return GpCEnsembleCtrl; }
    static FilterCtrl_cls* GetPCFilterCtrl() { return GpCFilterCtrl; }
    static ParamDialog_cls* GetPCParamDialog() { return GpCParamDialog; }
    static ParamGroupDialog_cls* GetPCParamGroupDialog() { return GpCParamGroupDialog; }
    static Scene_cls* GetPCScene() { return GpCScene; }
    static GLExtentions_cls* GetPCGLExtentions() { return GpCGLExtention; }
    static GLInfo_cls* GetPCGLInfo() { return GpCGLInfo; }
    static GLSL_cls* GetPCGLSL() { return GpCGLSL; }
    static Halton_cls* GetPCHalton() { return GpCHalton; }
    static TextureProvider_cls* GetPCTextureProvider() { return GpCTextureProvider; }
    static TextureProvider1D_cls* GetPCTextureProvider1D() { return GpCTextureProvider1D; }
    static PenBrushProvider_cls* GetPCPenBrushProvider() { return GpCPenBrushProvider; }
    static Preference_cls* GetPCPreference() { return GpCPreference; }
    static MousePreference_cls* GetPCMousePreference() { return GpCMousePreference; }
    // The main-window table "Frame" and the text-editing table "Text".
    static Shortcut_cls* GetPCShortcut() { return GpCShortcut; }
    static Shortcut_cls* GetPCTextShortcut() { return GpCTextShortcut; }
    static ReadPNG_cls* GetPCReadPNG() { return GpCReadPNG; }
    static WritePNG_cls* GetPCWritePNG() { return GpCWritePNG; }
    static ImageOutput_cls* GetPCImageOutput() { return GpCImageOutput; }
    static ImageIO_cls* GetPCImageIO() { return GpCImageIO; }
    static ProjectReader_cls* GetPCProjectReader() { return GpCProjectReader; }
    static StringProvider_cls* GetPCStringProvider() { return GpCStringProvider; }
    static Queue_cls* GetPCQueue() { return GpCQueue; }
    static SceneObjCtrl_cls* GetPCSceneObjCtrl() { return GpCSceneObjCtrl; }
    static ShaderCtrl_cls* GetPCShaderCtrl() { return GpCShaderCtrl; }
    static ShadowBufferCtrl_cls* GetPCShadowBufferCtrl() { return GpCShadowBufferCtrl; }
    static ShadowMapCtrl_cls* GetPCShadowMapCtrl() { return GpCShadowMapCtrl; }
    static ShadowVolumeCtrl_cls* GetPCShadowVolumeCtrl() { return GpCShadowVolumeCtrl; }
    static TextDataCtrl_cls* GetPCTextDataCtrl() { return GpCTextDataCtrl; }
    static TimeCtrl_cls* GetPCTimeCtrl() { return GpCTimeCtrl; }
    static SizeAdjuster_cls* GetPCSizeAdjuster() { return GpCSizeAdjuster; }
    static UndoManager_cls* GetPCUndo() { return GpCUndo; }
    // The undo history, the preferences and the project reader's command lines as the floors
    // below them see them (null while they are unset). Defined beside the classes that answer
    // them, so that a folder needs no header from above it.
    static UndoSink_cls* GetPCUndoSink();
    static FilePreference_cls* GetPCFilePreference();
    static ProjectCommand_cls* GetPCProjectCommand();
    // The time control's current time, motion blur left out; 0 without a time control. Defined
    // beside the time control.
    static double GetCurrentNT();
    // The Lua interpreter's "Data" and "This" tables for expressions; false (both null)
    // without an interpreter.
    static bool GetLuaSceneTables(luaL_Reg*& data, luaL_Reg*& self);
    static LuaInterpreter_cls* GetPCLuaInterpreter() { return GpCLuaInterpreter; }
    static AutoComplete_cls* GetPCAutoCompleteLua() { return GpCAutoCompleteLua; }
    static AutoComplete_cls* GetPCAutoCompleteGLSL() { return GpCAutoCompleteGLSL; }
    static LuaMiniCalc_cls* GetPCLuaMinicalc() { return GpCLuaMinicalc; }
    static VBOCameraBox_cls* GetPCVBOCameraBox() { return GpCVBOCameraBox; }
    static VBOCone_cls* GetPCVBOCone() { return GpCVBOCone; }
    static VBOCube_cls* GetPCVBOCube() { return GpCVBOCube; }
    static VBOCylinder_cls* GetPCVBOCylinder() { return GpCVBOCylinder; }
    static VBOEmpty_cls* GetPCVBOEmpty() { return GpCVBOEmpty; }
    static VBOHFProvider_cls* GetPCVBOHFProvider() { return GpCVBOHFProvider; }
    static VBOPlane_cls* GetPCVBOPlane() { return GpCVBOPlane; }
    static VBOSphere_cls* GetPCVBOSphere() { return GpCVBOSphere; }
    static IconProvider_cls* GetPCIconProvider() { return GpCIconProvider; }
    static WideCamera_cls* GetPCWideCamera() { return GpCWideCamera; }
    static ImageComposer_cls* GetPCImageComposer() { return GpCImageComposer; }
    static Stereogram_cls* GetPCStereogram() { return GpCStereogram; }
    static wxLogGuiEX* GetPCwxLogGuiEX() { return GpCwxLogGuiEX; }
    // The colour dialog is a window: CreateSingletonSerial makes it on the GUI thread.
    static wxColourDialogEX* GetPCColourDialog() { return GpCClrDialog; }
    static wxFileDialogEX* GetPCFileDialog() { return GpCFileDialog; }
};

extern ClassProvider_cls GCClassProvider;

// Posts (queues) the text as log event 6184 to the first main frame; safe from any thread.
// Does nothing when no main frame exists.
void PostLogToFrameMain(const wxString& text);
// The first main frame's progress gauge (percent; force shows it also when not busy), the
// gauge message, the poll of the abort button and the aborted status. Nothing without a frame.
void SetGaugeOfFrameMain(int percent, bool force);
void SetGaugeMessageOfFrameMain(const wxString& text);
void CheckAbortionOfFrameMain();
void SetStatusAbortedOfFrameMain();
// Posts menu event 6044 (a data reader finished a frame) to the first main frame; safe from
// any thread. Does nothing when no main frame exists.
void PostDataReadToFrameMain();
// Writes field 0 of the first main frame's status bar (GUI thread); nothing without one.
void SetStatusTextOfFrameMain(const wxString& text);
// Shows a modal warning box (exclamation icon) over the main window (GUI thread); nothing
// without a main controller.
void ShowMessageOfFrameMain(const wxString& text, const wxString& caption);
