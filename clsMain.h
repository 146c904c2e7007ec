// The main controller: owns the main frames and the program-wide state of the shell (the
// settings list "MainConfList", the recent project paths, the pending panel refreshes and the
// start-up timings), starts and ends the program, opens and saves projects and resolves the
// parameter paths of the panels.
#pragma once
#include <wx/arrstr.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsParser.h"

class FrameMain_cls;
class ParamGroup_cls;
class Parameter_cls;

class Main_cls : public ConfListContainer_cls, public ClassProvider_cls, public Parser_cls {
public:
    // Links the controller into the registry and declares its settings; the services are not
    // made here (StartUp does that), so tests can bring their own.
    Main_cls();
    ~Main_cls();
    Main_cls(const Main_cls&) = delete;
    Main_cls& operator=(const Main_cls&) = delete;

    // The program's start: art provider, fonts and panel types, the services and the default
    // scene on the start-up thread while the first main frame is built, then the icon
    // provider, the ribbon's help texts and the configuration file beside the executable.
    // False when the services did not come within the start-up limit; nothing is usable then.
    bool StartUp();
    // The first idle event's step: reads "Resource/InitLayout.hvp"; 1 when it was read.
    int InitLayout();

    // Version text: number, a blank and the build date in parentheses.
    static wxString GetStrVersion();
    static wxString GetStrTitle() { return "Helvoran4 ver " + GetStrVersion(); }

    // Refresh queue: each distinct text once, delivered on the next idle event (which a new
    // request asks for), last queued first, tag by tag to every frame and then to the
    // preference window.
    void UpdatePanels(wxString tags);
    void UpdatePanelsFlush();
    // Broadcasts a notification word at once; "Quit" also clears the scene and the filter stack
    // and writes the recent list and the configuration file.
    void ProcAfterMath(wxString word, wxString argument);

    // Projects. OpenProjectMain returns 1 when the file was read, 0 when it could not be read
    // (then nothing changes).
    int OpenProjectMain(wxString path, bool reinitialize);
    void OpenProject(wxString path);
    void ReInitialize();
    // 1 when the project was written; 0 when the write failed or the dialog was cancelled.
    int SaveProject();
    int SaveProjectAs();
    // 1 when written. A failed save leaves the project path, the recent list and the working
    // directory as they were and says so.
    int SaveProjectMain(wxString path, int flag = 1);
    // The scene holds edits made since it was opened or last saved (edits undone back to that
    // point do not count).
    bool IsSceneModified();
    // The project's file name for prompts and the title; "Untitled" while it has none.
    wxString GetStrProjectName() const;
    // Before the scene is replaced or the program ends: asks whether to save unsaved edits.
    // False when the user cancelled or the save did not happen; then nothing may change.
    bool MayDiscardScene();
    // Written at quit; a failure is told with its reason.
    void SaveConfigureFile(wxString path);
    void SaveRecentFile(wxString path);
    void OpenRecentFile(wxString path);
    void PushBackRecent(wxString path);
    wxString GetStrConfigurePath() const { return mstrExeDir + "/Helvoran4Configure.txt"; }
    wxString GetStrRecentPath() const { return mstrExeDir + "/Helvoran4Recent.txt"; }

    // Parameter paths: scene objects first, then the filter stack ("Scene Filter::...").
    ParamGroup_cls* GetPCParamGroup(wxString path);
    Parameter_cls* GetPCParameter(wxString path);
    void DeselectKeyFrame(wxString path);
    int SelectKeyFrame(wxString path, int index, bool select, bool add, double time);
    int ChangeKeyTypeByModKey(wxString path, int index, bool ctrl, bool shift, bool alt);
    void SetSelectedTLKeyTypeCommand(int type, double ease);
    void MoveSelectedTLKeyCommand(double deltaTime, double deltaValue);
    void RescaleParameters(double factor);
    // The head of every command line addressed to the group of the path; empty when the path
    // names no group or has a broken head.
    wxString GetStrCommandParamGroup(wxString path);
    int SetParamGroupConfCommand(wxString path, wxString key, wxString text);
    int SetParamGroupConfCommand(wxString path, wxString key, bool flag);
    void SetParameterConfCommand(wxString path, wxString key, bool flag, bool onlySelected);

    // Shows a warning to the user (a message box over the first frame) and logs it. Tests
    // replace it to collect the texts.
    static void (*msfnWarn)(const wxString& text);
    // Asks "Save changes to <name>?"; answers wxID_YES (Save), wxID_NO (Don't Save) or
    // wxID_CANCEL. Tests replace it to answer without a dialog.
    static int (*msfnAskSave)(const wxString& name);

    bool mbProjectFileOpened = false;
    int mnInitializeTimeParallel = 0;  // ms, written by the start-up thread
    int mnInitializeTimeTotal = 0;     // ms, written by InitLayout
    ConfItemSTR_cls mCLastFileHVP;
    ConfItemSTR_cls mCLastFileIMG;
    ConfItemSTR_cls mCLastFilePARTICLE;
    ConfItemSTR_cls mCLastFileVOLUME;
    ConfItemSTR_cls mCLastFileMESH;
    ConfItemSTR_cls mCLastFileHF;
    ConfItemSTR_cls mCLastFileSTREAM;
    ConfItemSTR_cls mCVersionProject;
    wxArrayString mastrPendingUpdate;
    wxString mstrExeDir;    // where the configuration and recent files lie
    wxString mstrStartDir;  // working directory when the program started
    static constexpr int RECENT_NUM = 10;
    wxString mastrRecentFile[RECENT_NUM];  // 0 the most recent; empty entries are free
    wxStopWatch mStopWatch;
    std::vector<FrameMain_cls*> mVpCFrameMain;  // in creation order; not owned

private:
    // One undoable change of a group item: values gives the old and the new text.
    int PushParamGroupConfCommand(const wxString& path, const wxString& key,
                                  const std::function<std::pair<wxString, wxString>(ConfItem_cls*)>& values);
    bool mbServicesOwned = false;  // StartUp made the services; the destructor deletes them
};
