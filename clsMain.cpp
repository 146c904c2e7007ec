#include "clsMain.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "clsFrameMain.h"

// How the layers below reach the main controller (see MainLink_cls).
static FrameMain_cls* LinkGetFrameMain(int i)
{
    Main_cls* main = ClassProvider_cls::GetPCMain();
    if (!main || i < 0 || i >= (int)main->mVpCFrameMain.size()) return nullptr;
    return main->mVpCFrameMain[(size_t)i];
}

static wxWindow* LinkGetWindowTop()
{
    return LinkGetFrameMain(0);
}

static void LinkUpdatePanels(const wxString& tags)
{
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->UpdatePanels(tags);
}

static wxString LinkGetStartDir()
{
    Main_cls* main = ClassProvider_cls::GetPCMain();
    return main ? main->mstrStartDir : wxGetCwd();
}

static ConfListContainer_cls* LinkMainReceiver()
{
    return ClassProvider_cls::GetPCMain();
}

static void LinkProcAfterMath(const wxString& word, const wxString& argument)
{
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->ProcAfterMath(word, argument);
}

static bool LinkSetClipboardText(const wxString& text)
{
    if (!wxTheClipboard->Open()) return false;
    const bool done = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return done;
}

// Filled by member, so that a new entry of the link never shifts the others.
static MainLink_cls MakeMainLink()
{
    MainLink_cls link;
    link.mpUpdatePanels = LinkUpdatePanels;
    link.mpGetFrameMain = LinkGetFrameMain;
    link.mpGetWindowTop = LinkGetWindowTop;
    link.mpPostLog = PostLogToFrameMainNow;
    link.mpGetStartDir = LinkGetStartDir;
    link.mpProcAfterMath = LinkProcAfterMath;
    link.mpSetClipboardText = LinkSetClipboardText;
    link.mpPostDataRead = PostDataReadToFrameMainNow;
    link.mpSetStatusText = SetStatusTextOfFrameMainNow;
    link.mpMessageBox = ShowMessageOfFrameMainNow;
    return link;
}

static const MainLink_cls gsMainLink = MakeMainLink();

Main_cls::Main_cls()
{
    ClassProvider_cls::mspCMainLink = this;
    ClassProvider_cls::SetMainLink(&gsMainLink);
    ProjectReader_cls::SetUpperReceiver(ProjectReader_cls::kPlaceMain, LinkMainReceiver);
    mstrStartDir = wxGetCwd();
    // Dropping a modifier's panel in a pane reorders the object's modifiers.
    MNumPainBase_cls::mspMoveModifierCommand = [](const wxString& objectAndName, int index) {
        if (SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl()) scene->MoveModifierCommand(objectAndName, index);
    };
    mCConfList.SetTag("MainConfList");
}

Main_cls::~Main_cls()
{
    if (ClassProvider_cls::mspCMainLink == this) {
        ClassProvider_cls::mspCMainLink = nullptr;
        ClassProvider_cls::SetMainLink(nullptr);
    }
}

void Main_cls::UpdatePanels(wxString tags)
{
    if (mastrPendingUpdate.Index(tags) == wxNOT_FOUND) mastrPendingUpdate.Add(tags);
}

void Main_cls::ProcAfterMath(wxString word, wxString argument)
{
    // The outliner, timeline and property pages join this broadcast as they are built.
    (void)word;
    (void)argument;
}

// The busy cursor needs a display; headless callers have none.
namespace {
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
}  // namespace

int Main_cls::OpenProjectMain(wxString path, bool flag)
{
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    if (!reader) return 0;
    BusyWhileGui busy;
    unsigned char* text = reader->GetPBuffer(path);
    if (!text) return 0;
    if (!reader->ReadProject(text, flag)) return 0;
    if (UndoManager_cls* undo = ClassProvider_cls::GetPCUndo()) undo->Clear();
    return 1;
}

int Main_cls::SaveProjectMain(wxString path, int flag)
{
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    if (!reader) return 0;
    BusyWhileGui busy;
    return reader->SaveProject(path, flag);
}
