#include "clsMain.h"

#include <wx/filefn.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPanelNotify.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"

Main_cls::Main_cls()
{
    ClassProvider_cls::mspCMainLink = this;
    mstrStartDir = wxGetCwd();
    mCConfList.SetTag("MainConfList");
    // The model reaches the panels through these hooks (it cannot include this header).
    PanelNotify_cls::msFuncUpdatePanels = [](const wxString& tags) {
        if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->UpdatePanels(tags);
    };
    PanelNotify_cls::msFuncAfterMath = [](const wxString& word, const wxString& argument) {
        if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->ProcAfterMath(word, argument);
    };
}

Main_cls::~Main_cls()
{
    if (ClassProvider_cls::mspCMainLink == this) ClassProvider_cls::mspCMainLink = nullptr;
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

int Main_cls::OpenProjectMain(wxString path, bool flag)
{
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    if (!reader) return 0;
    unsigned char* text = reader->GetPBuffer(path);
    if (!text) return 0;
    if (!reader->ReadProject(text, flag)) return 0;
    if (UndoManager_cls* undo = ClassProvider_cls::GetPCUndo()) undo->Clear();
    return 1;
}

int Main_cls::SaveProjectMain(wxString path, int flag)
{
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    return reader ? reader->SaveProject(path, flag) : 0;
}
