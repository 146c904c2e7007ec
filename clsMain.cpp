#include "clsMain.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <atomic>
#include <cstdio>
#include <functional>

#include "CORE/clsAsciiReader.h"
#include "CORE/clsNoticeBatch.h"
#include "CORE/clsQueue.h"
#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WX/myArtProv.h"
#include "clsFrameMain.h"
#include "clsInitializeParallel.h"
#include "clsRibbonUI.h"

static void WarnUser(const wxString& text)
{
    wxLogWarning("%s\n", text);
    // A box only while the program's own event loop runs (not during start-up or shutdown).
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app || !app->IsGUI() || !app->IsMainLoopRunning()) return;
    wxMessageBox(text, _("Warning"), wxOK | wxICON_WARNING, ClassProvider_cls::GetPCwxWindowTop());
}

void (*Main_cls::msfnWarn)(const wxString& text) = WarnUser;

static int AskSave(const wxString& name)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app || !app->IsGUI()) return wxID_NO;
    wxMessageDialog dialog(ClassProvider_cls::GetPCwxWindowTop(), wxString::Format(_("Save changes to %s?"), name),
                           Main_cls::GetStrTitle(), wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_WARNING);
    dialog.SetExtendedMessage(_("Your changes will be lost if you don't save them."));
    dialog.SetYesNoCancelLabels(_("Save"), _("Don't Save"), _("Cancel"));
    return dialog.ShowModal();
}

int (*Main_cls::msfnAskSave)(const wxString& name) = AskSave;

namespace {
// The busy cursor needs a display; headless callers have none.
class BusyWhileGui {
public:
    BusyWhileGui()
    {
        wxAppConsole* app = wxAppConsole::GetInstance();
        mbGui = app && app->IsGUI();
        if (mbGui) wxBeginBusyCursor();
    }
    ~BusyWhileGui()
    {
        if (mbGui) wxEndBusyCursor();
    }

private:
    bool mbGui = false;
};

// What the start-up thread reports. It lives on the heap: should the wait give up, the thread
// may still write it after the controller has gone.
struct StartUpReport {
    std::atomic<bool> mbDone{false};
    int mnMilliseconds = 0;
};

constexpr int kStartUpLimitMs = 120000;

wxString DirOf(const wxString& path)
{
    return wxFileName(path).GetPath(wxPATH_GET_VOLUME);
}

// A project path from the working folder of now: opening and saving change that folder, after
// which a relative path would name another file. Joined as it stands, so that ".." and links on
// the way keep their meaning.
wxString AbsoluteOf(const wxString& path)
{
    if (path.empty() || wxIsAbsolutePath(path)) return path;
    wxString cwd = wxGetCwd();
    if (!cwd.EndsWith("/")) cwd += "/";
    return cwd + path;
}

// A line end in a name would split its entry of the recent list into two bogus ones.
bool HoldsLineEnd(const wxString& path)
{
    return path.find_first_of("\r\n") != wxString::npos;
}
}  // namespace

Main_cls::Main_cls()
{
    mStopWatch.Start();
    ClassProvider_cls::mspCMainLink = this;
    ClassProvider_cls::ConnectHooks();

    mstrExeDir = DirOf(wxStandardPaths::Get().GetExecutablePath());
    mstrStartDir = wxGetCwd();

    mCConfList.SetTag("MainConfList");
    ConfItemSTR_cls* paths[] = {&mCLastFileHVP,  &mCLastFileIMG, &mCLastFilePARTICLE, &mCLastFileVOLUME,
                                &mCLastFileMESH, &mCLastFileHF,  &mCLastFileSTREAM};
    const char* keys[] = {"LastFileHVP=",  "LastFileIMG=", "LastFilePARTICLE=", "LastFileVOLUME=",
                          "LastFileMESH=", "LastFileHF=",  "LastFileSTREAM="};
    for (int i = 0; i < 7; ++i) {
        mCConfList.Add(paths[i], keys[i], "", "");
        paths[i]->mbPath = true;
    }
    mCConfList.Add(&mCVersionProject, "VersionProject=", GetStrVersion(), "");
}

Main_cls::~Main_cls()
{
    if (mbServicesOwned) ClassProvider_cls::DeleteSingleton();
    if (ClassProvider_cls::mspCMainLink == this) {
        ClassProvider_cls::mspCMainLink = nullptr;
        ClassProvider_cls::DisconnectHooks();
    }
}

wxString Main_cls::GetStrVersion()
{
    return "4.0.0 (2026/12/14)";
}

bool Main_cls::StartUp()
{
    wxArtProvider::Push(new MyArtProvider(wxGetCwd()));
    FontProvider_cls::InitializeStatic();
    wxPanelEX::InitializeStatic();
    wxToolTip::SetAutoPop(10);
    wxToolTip::SetDelay(1000);
    wxToolTip::SetReshow(10);

    // Services and the default scene are built off the GUI thread while the frame is built;
    // when no thread can be had the job runs here at once.
    StartUpReport* report = new StartUpReport;
    InitializeParallel_cls* thread = new InitializeParallel_cls;
    thread->SetParameters(&report->mbDone, &report->mnMilliseconds, GetStrRecentPath());
    thread->RunOrDoHere();

    FrameMain_cls* frame = new FrameMain_cls(GetStrTitle(), this, 0, 0, 1280, 960);

    wxStopWatch wait;
    while (!report->mbDone.load(std::memory_order_acquire)) {
        if (wait.Time() > kStartUpLimitMs) {
            // The services are half made and still being made: nothing can run, nothing may
            // be deleted. The report is left to the thread.
            std::fprintf(stderr, "Helvoran4: the services were not ready after %d s; giving up.\n",
                         kStartUpLimitMs / 1000);
            return false;
        }
        wxMilliSleep(3);
    }
    mnInitializeTimeParallel = report->mnMilliseconds;
    delete report;
    mbServicesOwned = true;

    ClassProvider_cls::CreateSingletonSerial();
    if (frame->mpCRibbonUI) frame->mpCRibbonUI->UpdateRibbonHelp(true);
    OpenProjectMain(GetStrConfigurePath(), false);
    return true;
}

int Main_cls::InitLayout()
{
    const int read = OpenProjectMain("Resource/InitLayout.hvp", false);
    mnInitializeTimeTotal = (int)(mStopWatch.TimeInMicro().GetValue() / 1000);
    return read;
}

// ---------------------------------------------------------------------------------------------
// Refresh and notifications

void Main_cls::UpdatePanels(wxString tags)
{
    if (mastrPendingUpdate.Index(tags) != wxNOT_FOUND) return;
    mastrPendingUpdate.Add(tags);
    // A request made in a paint (a frame read while drawing) or in any handler after which the
    // toolkit sends no idle event of its own would otherwise wait for the next input.
    wxWakeUpIdle();
}

void Main_cls::UpdatePanelsFlush()
{
    while (!mastrPendingUpdate.empty()) {
        wxString entry = mastrPendingUpdate.Last();
        mastrPendingUpdate.RemoveAt(mastrPendingUpdate.size() - 1);
        for (;;) {
            const wxString tag = PopStrItemFromStrLine(entry, "::");
            if (tag.empty()) break;
            // The list may change while panels refresh; index it afresh each time.
            for (size_t i = 0; i < mVpCFrameMain.size(); ++i) mVpCFrameMain[i]->UpdatePanels(tag);
            if (Preference_cls* pref = GetPCPreference()) pref->UpdatePanels(tag);
        }
    }
    if (Queue_cls* queue = GetPCQueue()) queue->ClearQueue();
}

void Main_cls::ProcAfterMath(wxString word, wxString argument)
{
    for (size_t i = 0; i < mVpCFrameMain.size(); ++i) mVpCFrameMain[i]->ProcAfterMath(word, argument);
    if (word != "Quit") return;
    {
        // Every object's deletion is announced; the panels rebuild once, for the empty scene.
        NoticeBatch_cls batch;
        if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->Clear();
        if (FilterCtrl_cls* filters = GetPCFilterCtrl()) filters->Clear();
    }
    SaveRecentFile(GetStrRecentPath());
    SaveConfigureFile(GetStrConfigurePath());
}

// ---------------------------------------------------------------------------------------------
// Projects

int Main_cls::OpenProjectMain(wxString path, bool reinitialize)
{
    path = AbsoluteOf(path);
    ProjectReader_cls* reader = GetPCProjectReader();
    if (!reader) return 0;
    int read = 0;
    wxString why;
    {
        BusyWhileGui busy;
        unsigned char* text = reader->GetPBuffer(path, &why);
        // An empty file or a text with no project line would clear the scene for nothing.
        if (text && reinitialize && !ProjectReader_cls::HasProjectLine(text, &why)) {
            delete[] text;
            text = nullptr;
        }
        if (text) {
            // Only a readable text replaces anything: recent list and scene change after the
            // text was found good.
            read = reader->ReadProject(text, false, [&] {
                if (!wxMatchWild("*Helvoran4Configure.txt", path) && !wxMatchWild("*InitLayout.hvp", path))
                    PushBackRecent(path);
                if (reinitialize) ReInitialize();
            }, &why);
        }
    }
    if (!read) {
        if (reinitialize) msfnWarn(wxString::Format(_("The project could not be opened: %s"), path) + (why.empty() ? wxString() : "\n" + why));
        return 0;
    }
    if (UndoManager_cls* undo = GetPCUndo()) undo->Clear();
    UpdatePanels("PROPERTY_OBJECT");
    if (Preference_cls* pref = GetPCPreference()) pref->UpdatePanels("ALL");
    if (reinitialize) {
        mbProjectFileOpened = true;
        mCLastFileHVP.SetBodyFromData(path);
        if (!mVpCFrameMain.empty()) mVpCFrameMain[0]->UpdateTitle();
    }
    return 1;
}

void Main_cls::OpenProject(wxString path)
{
    if (path.empty()) {
        wxFileDialogEX* dialog = GetPCFileDialog();
        if (!dialog) return;
        dialog->MakeDialog(nullptr, wxFD_OPEN);
        dialog->SetMessage(_("Select project file"));
        dialog->SetWildcard("Project file (*.hvp)|*.hvp");
        if (!mCLastFileHVP.GetBodySTR().empty()) dialog->SetInitPathFull(mCLastFileHVP.GetBodySTR());
        if (dialog->ShowModal() == wxID_OK) path = dialog->GetPath();
        dialog->DestroyDialog();
        if (path.empty()) return;
    }
    if (!MayDiscardScene()) return;
    if (OpenProjectMain(path, true)) wxSetWorkingDirectory(DirOf(path));
}

void Main_cls::ReInitialize()
{
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->Clear();
    if (FilterCtrl_cls* filters = GetPCFilterCtrl()) filters->Clear();
    if (TextDataCtrl_cls* texts = GetPCTextDataCtrl()) texts->Clear();
    // Every frame but the first goes; their layout blocks are read into the first.
    while (mVpCFrameMain.size() > 1) {
        FrameMain_cls* frame = mVpCFrameMain.back();
        mVpCFrameMain.pop_back();
        frame->mpCMain = nullptr;  // already out of the list
        frame->Destroy();
    }
}

bool Main_cls::IsSceneModified()
{
    UndoManager_cls* undo = GetPCUndo();
    return undo && undo->IsModified();
}

wxString Main_cls::GetStrProjectName() const
{
    if (!mbProjectFileOpened || mCLastFileHVP.IsEmpty()) return _("Untitled");
    return wxFileName(mCLastFileHVP.GetBodySTR()).GetFullName();
}

bool Main_cls::MayDiscardScene()
{
    if (!IsSceneModified()) return true;
    const int answer = msfnAskSave(GetStrProjectName());
    if (answer == wxID_NO) return true;
    if (answer != wxID_YES) return false;
    return SaveProject() == 1;
}

int Main_cls::SaveProject()
{
    if (!mCLastFileHVP.IsEmpty() && mbProjectFileOpened) return SaveProjectMain(mCLastFileHVP.GetBodySTR());
    return SaveProjectAs();
}

int Main_cls::SaveProjectAs()
{
    wxFileDialogEX* dialog = GetPCFileDialog();
    if (!dialog) return 0;
    int saved = 0;
    dialog->MakeDialog(nullptr, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog->SetMessage(_("Select project file name to save"));
    dialog->SetWildcard("Project file (*.hvp)|*.hvp");
    const wxString last = mCLastFileHVP.GetBodySTR();
    if (!last.empty()) dialog->SetInitPath(DirOf(last), mbProjectFileOpened ? wxFileName(last).GetFullName() : ".hvp");
    if (dialog->ShowModal() == wxID_OK) {
        const wxString path = AbsoluteOf(dialog->GetPath());
        if (SaveProjectMain(path) == 1) {
            saved = 1;
            mbProjectFileOpened = true;
            mCLastFileHVP.SetBodyFromData(path);
            if (!mVpCFrameMain.empty()) mVpCFrameMain[0]->UpdateTitle();
        }
    }
    dialog->DestroyDialog();
    return saved;
}

int Main_cls::SaveProjectMain(wxString path, int flag)
{
    ProjectReader_cls* reader = GetPCProjectReader();
    if (!reader) return 0;
    // Made absolute before the working folder changes below.
    path = AbsoluteOf(path);
    mCVersionProject.SetBodyFromData(GetStrVersion());
    const bool project = !wxMatchWild("*Helvoran4Configure.txt", path);
    // Path items are written relative to the project's folder: it becomes the working
    // directory before the text is made, and everything goes back when the write fails.
    const wxString oldLast = mCLastFileHVP.mstrBody;
    const wxString oldDir = wxGetCwd();
    if (project) {
        mCLastFileHVP.mstrBody = path;
        wxSetWorkingDirectory(DirOf(path));
    }
    int result = 0;
    wxString why;
    {
        BusyWhileGui busy;
        result = reader->SaveProject(path, flag, &why);
    }
    if (!result) {
        if (project) {
            mCLastFileHVP.mstrBody = oldLast;
            wxSetWorkingDirectory(oldDir);
        }
        msfnWarn(wxString::Format(_("The project could not be saved: %s"), path) + "\n" + why);
        return 0;
    }
    if (project) {
        PushBackRecent(path);
        if (UndoManager_cls* undo = GetPCUndo()) undo->MarkSaved();
        if (!mVpCFrameMain.empty()) mVpCFrameMain[0]->UpdateTitle();
    }
    return result;
}

void Main_cls::SaveConfigureFile(wxString path)
{
    wxString text;
    Serialize(text);
    wxString why;
    if (!ProjectReader_cls::WriteStrToFile(path, text, &why))
        msfnWarn(wxString::Format(_("The settings could not be saved: %s"), path) + "\n" + why);
}

void Main_cls::PushBackRecent(wxString path)
{
    if (HoldsLineEnd(path) || mastrRecentFile[0] == path) return;
    int k = 1;
    while (k < RECENT_NUM && mastrRecentFile[k] != path) ++k;
    if (k == RECENT_NUM) k = RECENT_NUM - 1;  // not listed: the oldest drops out
    for (int i = k; i > 0; --i) mastrRecentFile[i] = mastrRecentFile[i - 1];
    mastrRecentFile[0] = path;
}

void Main_cls::SaveRecentFile(wxString path)
{
    wxString text;
    for (const wxString& entry : mastrRecentFile)
        if (!entry.empty() && !HoldsLineEnd(entry)) text += entry + "\n";
    wxString why;
    if (!ProjectReader_cls::WriteStrToFile(path, text, &why))
        msfnWarn(wxString::Format(_("The list of recent projects could not be saved: %s"), path) + "\n" + why);
}

void Main_cls::OpenRecentFile(wxString path)
{
    if (!wxFileName::FileExists(path)) return;
    std::vector<wxString> lines;
    if (!AsciiReader_cls::GetVLineFromFile(path, lines, UseGZ_cls::mscTextMaxBytes)) {
        wxLogWarning(_("The list of recent projects cannot be read: %s\n"), UseGZ_cls::GetStrLastError());
        return;
    }
    const size_t n = std::min(lines.size(), (size_t)RECENT_NUM);
    for (size_t i = 0; i < n; ++i) {
        wxString line = lines[i];
        line.Trim(true);
        // A byte-order mark left inside the text (a second one, or one in a later line) is no
        // part of a path; kept, the list would lose it on the next save and read.
        while (!line.empty() && line[0] == wxUniChar(0xFEFF)) line.erase(0, 1);
        mastrRecentFile[i] = line;
    }
}

// ---------------------------------------------------------------------------------------------
// Parameter paths and key commands: scene objects first, then the filter stack, whose paths
// begin with "Scene Filter".

ParamGroup_cls* Main_cls::GetPCParamGroup(wxString path)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (ParamGroup_cls* group = scene ? scene->GetPCParamGroup(path) : nullptr) return group;
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    return filters ? filters->GetPCParamGroup(path) : nullptr;
}

Parameter_cls* Main_cls::GetPCParameter(wxString path)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (Parameter_cls* parameter = scene ? scene->GetPCParameter(path) : nullptr) return parameter;
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    return filters ? filters->GetPCParameter(path) : nullptr;
}

void Main_cls::DeselectKeyFrame(wxString path)
{
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->DeselectKeyFrame(path);
    if (FilterCtrl_cls* filters = GetPCFilterCtrl()) filters->DeselectKeyFrame(path);
}

int Main_cls::SelectKeyFrame(wxString path, int index, bool select, bool add, double time)
{
    wxString rest = path;
    if (PopStrItemFromStrLine(rest, "::") == "Scene Filter") {
        FilterCtrl_cls* filters = GetPCFilterCtrl();
        return filters && filters->SelectKeyFrame(rest, index, select, add, time) ? 1 : 0;
    }
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    return scene && scene->SelectKeyFrame(path, index, select, add, time) ? 1 : 0;
}

int Main_cls::ChangeKeyTypeByModKey(wxString path, int index, bool ctrl, bool shift, bool alt)
{
    wxString rest = path;
    if (PopStrItemFromStrLine(rest, "::") == "Scene Filter") {
        FilterCtrl_cls* filters = GetPCFilterCtrl();
        return filters && filters->ChangeKeyTypeByModKey(rest, index, ctrl, shift, alt) ? 1 : 0;
    }
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    return scene && scene->ChangeKeyTypeByModKey(path, index, ctrl, shift, alt) ? 1 : 0;
}

// One undo step around the scene's block and the filter stack's.
static void InMainBlock(const wxString& name, const std::function<void(SceneObjCtrl_cls&)>& scenePart,
                        const std::function<void(FilterCtrl_cls&)>& filterPart)
{
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (!undo) return;
    undo->OpenBlock(name);
    if (SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl()) scenePart(*scene);
    if (FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl()) filterPart(*filters);
    undo->CloseBlock(name);
}

void Main_cls::SetSelectedTLKeyTypeCommand(int type, double ease)
{
    InMainBlock(
        "SetSelectedTLKeyType_Main", [&](SceneObjCtrl_cls& s) { s.SetSelectedTLKeyTypeCommand(type, ease); },
        [&](FilterCtrl_cls& f) { f.SetSelectedTLKeyTypeCommand(type, ease); });
}

void Main_cls::MoveSelectedTLKeyCommand(double deltaTime, double deltaValue)
{
    InMainBlock(
        "MoveSelectedTLKey_Main", [&](SceneObjCtrl_cls& s) { s.MoveSelectedTLKeyCommand(deltaTime, deltaValue); },
        [&](FilterCtrl_cls& f) { f.MoveSelectedTLKeyCommand(deltaTime, deltaValue); });
}

void Main_cls::RescaleParameters(double factor)
{
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->RescaleParametersRoot(factor);
}

wxString Main_cls::GetStrCommandParamGroup(wxString path)
{
    ParamGroup_cls* group = GetPCParamGroup(path);
    if (!group) return "";
    wxString first = PopStrItemFromStrLine(path, "::");
    if (first == "Scene Filter") {
        const wxString filter = PopStrItemFromStrLine(path, "::");
        return "FilterCtrl::" + filter + "::" + group->GetStrName() + "::";
    }
    if (first == "SceneObjCtrl") {
        if (PopStrItemFromStrLine(path, "::") != "Obj") return "";
        first = PopStrItemFromStrLine(path, "::");
    }
    const wxString item = PopStrItemFromStrLine(path, "::");
    const wxString head = "SceneObjCtrl::Obj::" + first + "::";
    if (item == "Position" || item == "RotationEuler" || item == "Scale") return head + group->GetStrName() + "::";
    return head + item + "::" + group->GetStrName() + "::";
}

int Main_cls::SetParamGroupConfCommand(wxString path, wxString key, wxString text)
{
    // Encoded as the item's own line: a backslash before "n" in the text (a Lua string) must
    // come back as it was, not as a line break.
    text = ConfItemBase_cls::GetStrEncoded(text);
    return PushParamGroupConfCommand(path, key, [&text](ConfItem_cls* item) {
        return std::make_pair(ConfItemBase_cls::GetStrEncoded(item->GetBodySTR()), text);
    });
}

int Main_cls::SetParamGroupConfCommand(wxString path, wxString key, bool flag)
{
    return PushParamGroupConfCommand(path, key, [flag](ConfItem_cls* item) {
        return std::make_pair(wxString::Format("%d", item->GetBodyBOOL() ? 1 : 0), wxString::Format("%d", flag ? 1 : 0));
    });
}

int Main_cls::PushParamGroupConfCommand(const wxString& path, const wxString& key,
                                        const std::function<std::pair<wxString, wxString>(ConfItem_cls*)>& values)
{
    ParamGroup_cls* group = GetPCParamGroup(path);
    const wxString prefix = GetStrCommandParamGroup(path);
    UndoManager_cls* undo = GetPCUndo();
    if (!group || prefix.empty() || !undo) return 0;
    ConfItem_cls* item = group->GetPCItem(key);
    if (!item) return 0;
    const std::pair<wxString, wxString> texts = values(item);
    undo->PushCommandPair(prefix + key + texts.first, prefix + key + texts.second);
    undo->Redo();
    return 1;
}

void Main_cls::SetParameterConfCommand(wxString path, wxString key, bool flag, bool onlySelected)
{
    ParamGroup_cls* group = GetPCParamGroup(path);
    const wxString prefix = GetStrCommandParamGroup(path);
    UndoManager_cls* undo = GetPCUndo();
    if (!group || prefix.empty() || !undo) return;
    auto pair = [&](Parameter_cls& p) {
        ConfItem_cls* item = p.GetPCItem(key);
        if (!item) return;
        const wxString head = prefix + p.GetStrName() + "::" + key;
        undo->PushCommandPair(head + wxString::Format("%d", item->GetBodyBOOL() ? 1 : 0),
                              head + wxString::Format("%d", flag ? 1 : 0));
        undo->Redo();
    };
    ConfItem_cls* linked = group->GetPCItem("Linked=");
    if (linked && linked->GetBodyBOOL()) {
        if (onlySelected && !group->IsSelectedKeyExist()) return;
        bool differs = false;
        for (Parameter_cls& p : group->mVCParameter) {
            ConfItem_cls* item = p.GetPCItem(key);
            if (item && item->GetBodyBOOL() != flag) differs = true;
        }
        if (!differs) return;
        undo->OpenBlock(prefix);
        for (Parameter_cls& p : group->mVCParameter) pair(p);
        undo->CloseBlock(prefix);
        return;
    }
    Parameter_cls* p = group->GetPCParameter(GetLastItem(path, "::"));
    if (!p || (onlySelected && !p->IsSelectedKeyExist())) return;
    ConfItem_cls* item = p->GetPCItem(key);
    if (item && item->GetBodyBOOL() == flag) return;  // already so: no step
    pair(*p);
}
