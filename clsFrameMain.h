// The main frame: the ribbon above the tree of splittable panels, a status bar of six fields
// (notes and menu help, progress gauge with the abort button, progress text, recording gauge,
// recording state, memory in use), the idle loop that drives playback and refreshes, and the
// event table through which every ribbon tool, menu command and worker notice arrives.
// Worker threads and Lua report errors to it by posting menu event 6184 with the text.
#pragma once
#include <wx/frame.h>

#include <istream>

#include "CORE/clsClassProvider.h"
#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class Main_cls;
class RibbonUI_cls;
class SplittableWindow_cls;
class View3D_cls;
class BitmapPanel_cls;
class wxGauge;
class wxRibbonToolBarEvent;

enum {
    ID_MENU_IDLE_TICK = ID_MENU_IDLE_TICK_FIRST,
    ID_MENU_RIBBON_OFFSET = 997,  // menu id m stands for ribbon tool m - 997
    ID_MENU_DATA_READ = ID_MENU_DATA_READ_FIRST,
    ID_MENU_TL_PLUS1 = ID_MENU_TIMELINE_EDIT_FIRST + 4,
    ID_MENU_TL_MINUS1,
    ID_MENU_TL_PLUS10,
    ID_MENU_TL_MINUS10,
    ID_MENU_LOG,
    ID_BTN_ABORT = ID_ABORT_BTN_FIRST,
};

// Ribbon tool ids.
enum {
    ID_RBN_OPEN_PROJECT = ID_RIBBON_FIRST,
    ID_RBN_OPEN_RECENT,
    ID_RBN_SAVE_PROJECT,
    ID_RBN_SAVE_PROJECT_AS,
    ID_RBN_SCENE,
    ID_RBN_UNDO,
    ID_RBN_REDO,
    ID_RBN_PREFERENCE,
    ID_RBN_CACHE,
    ID_RBN_CLEAR_CACHE_TEXTURE,
    ID_RBN_CLEAR_CACHE_VBO,
    ID_RBN_OBJECTS,
    ID_RBN_OBJECT_BOX,
    ID_RBN_OBJECT_SPHERE,
    ID_RBN_OBJECT_PLANE,
    ID_RBN_OBJECT_CONE,
    ID_RBN_OBJECT_CYLINDER,
    ID_RBN_OBJECT_MESH,
    ID_RBN_OBJECT_TEXT,
    ID_RBN_CUSTOM_GRID,
    ID_RBN_UNUSED_5025,
    ID_RBN_LIGHT_PARALLEL,
    ID_RBN_LIGHT_POINT,
    ID_RBN_LIGHT_SPOT,
    ID_RBN_CAMERA,
    ID_RBN_EMPTY,
    ID_RBN_WORLD,
    ID_RBN_DUPLICATE,
    ID_RBN_OBJECTS_DELETE,
    ID_RBN_VOLUMEBOX,
    ID_RBN_ISOSURFACE,
    ID_RBN_PARTICLE,
    ID_RBN_STREAMLINE,
    ID_RBN_HEIGHTFIELD,
    ID_RBN_INFO,
    ID_RBN_HELP,
    ID_RBN_TOOLTIP,
    ID_RBN_INFO_GL,
    ID_RBN_INFO_STATUS,  // 5043
};

class FrameMain_cls : public wxFrame, public Parser_cls, public WidgetCommon_cls, public ClassProvider_cls {
public:
    // Built hidden; the first idle event reads the initial layout and shows it. Registers
    // itself in the controller's frame list (when there is a controller).
    FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width, int height);
    ~FrameMain_cls() override;

    void UpdateTitle();
    void SetGauge(int percent, bool force);
    void SetGaugeMessage(wxString text) { mstrGaugeMessage = text; }
    // A note in the first field (a frame read on the GUI thread), shown until the next idle
    // event, which it asks for: the note goes as soon as the work that wrote it is over.
    void SetStatusText(wxString text);
    void SetStatusAborted() { wxFrame::SetStatusText("Aborted", 4); }
    // Long work on the GUI thread polls this: holding the left button on the abort button
    // sets the global abort flag.
    void CheckAbortion();

    void UpdatePanels(const wxString& tag);
    void ProcAfterMath(wxString what, wxString arg);
    View3D_cls* GetPCActiveView3D();
    wxString GetStrWindows();

    // Layout text: "FrameMain::<index>::<width>::<height>", the panel tree, "FrameMain::Close".
    void Serialize(wxString& out, int index);
    void ReadStrLine(std::wistream& stream, wxString tag, wxString rest);
    void ProceedParse(std::wistream& stream, wxString rest);
    void MakeSinglePanel();
    void ReplaceTopSplitterbleWindow(SplittableWindow_cls* tree);

    // The idle loop and the worker notices.
    void OnIdle(wxIdleEvent& event);
    void OnMenuFromSubThread(wxCommandEvent& event);
    void OnMenuLog(wxCommandEvent& event);
    void OnMenuSplitterSize(wxCommandEvent& event);
    void OnMenuTLPlus1(wxCommandEvent& event);
    void OnMenuTLMinus1(wxCommandEvent& event);
    void OnMenuTLPlus10(wxCommandEvent& event);
    void OnMenuTLMinus10(wxCommandEvent& event);

    // Frame events.
    void OnKeyDown(wxKeyEvent& event);
    void OnSizeFrameMain(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnButtonAbort(wxCommandEvent& event);

    // Ribbon commands and their menus.
    void OnMenuCommon(wxCommandEvent& event);
    void OnMenuRecent(wxCommandEvent& event);
    void OnDropRecent(wxRibbonToolBarEvent& event);
    void OnDropSaveFile(wxRibbonToolBarEvent& event);
    void OnDropCache(wxRibbonToolBarEvent& event);
    void OnDropObjects(wxRibbonToolBarEvent& event);
    void OnDropInfo(wxRibbonToolBarEvent& event);
    void OnRbnOpenProject(wxRibbonToolBarEvent& event);
    void OnRbnOpenRecent(wxRibbonToolBarEvent& event);
    void OnRbnSaveProject(wxRibbonToolBarEvent& event);
    void OnRbnSaveProjectAs(wxRibbonToolBarEvent& event);
    void OnRbnScene(wxRibbonToolBarEvent& event);
    void OnRbnUndo(wxRibbonToolBarEvent& event);
    void OnRbnRedo(wxRibbonToolBarEvent& event);
    void OnRbnPreference(wxRibbonToolBarEvent& event);
    void OnRbnClearCacheTexture(wxRibbonToolBarEvent& event);
    void OnRbnClearCacheVBO(wxRibbonToolBarEvent& event);
    void OnRbnNewObject(wxRibbonToolBarEvent& event);
    void OnRbnDuplicate(wxRibbonToolBarEvent& event);
    void OnRbnObjectsDelete(wxRibbonToolBarEvent& event);
    void OnRbnInfo(wxRibbonToolBarEvent& event);
    void OnRbnHelp(wxRibbonToolBarEvent& event);
    void OnRbnToolTip(wxRibbonToolBarEvent& event);
    void OnRbnInfoGL(wxRibbonToolBarEvent& event);
    void OnRbnInfoStatus(wxRibbonToolBarEvent& event);

    // The about text (version, libraries, machine, start-up times).
    wxString GetStrAboutText();
    // Shows an information text in the modal information dialog.
    void ShowInfo(const wxString& title, const wxString& text);

    Main_cls* mpCMain;
    RibbonUI_cls* mpCRibbonUI = nullptr;
    SplittableWindow_cls* mpCSplittableWindow = nullptr;
    wxString mstrTitle;
    wxString mstrGaugeMessage;
    BitmapPanel_cls* mpButtonAbort = nullptr;
    wxGauge* mpGaugeProgress = nullptr;
    wxGauge* mpGaugeRecord = nullptr;
    bool mbInitIdle = true;  // the first idle event completes the start-up
    bool mbStatusNote = false;  // the first field holds a note of SetStatusText
    long long mPrevGaugeTime = -1;

    // Where a pop-up menu of a ribbon tool goes: under the tool when the event has its tool
    // bar, else at the pointer over the frame. Tests replace it to look at the menu.
    static void (*msfnPopup)(FrameMain_cls* frame, wxRibbonToolBarEvent& event, wxMenu* menu);

private:
    void SetGaugeValue(wxGauge* gauge, int value);
    // The gauges and the abort button on their fields of the status bar as it is now.
    void PlaceStatusControls();
    void SetStatusTextIfChanged(const wxString& text, int field);
    // Puts a new top tree into the sizer below the ribbon.
    void InstallTree(SplittableWindow_cls* tree);
    wxDECLARE_EVENT_TABLE();
};

// What PostLogToFrameMain (declared with the registry, CORE/clsClassProvider.h) does once the
// main controller has linked it: posts (queues) the text as event 6184 to the first main
// frame; safe from any thread. Does nothing when no main frame exists.
void PostLogToFrameMainNow(const wxString& text);
// The same for PostDataReadToFrameMain (menu event 6044) and SetStatusTextOfFrameMain, and the
// warning box that model code asks for through the main link.
void PostDataReadToFrameMainNow();
void SetStatusTextOfFrameMainNow(const wxString& text);
void ShowMessageOfFrameMainNow(const wxString& text, const wxString& caption);
