#include "clsMain.h"

#include <wx/filefn.h>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"

Main_cls::Main_cls()
{
    ClassProvider_cls::mspCMainLink = this;
    mstrStartDir = wxGetCwd();
    mCConfList.SetTag("MainConfList");
}

Main_cls::~Main_cls()
{
    if (ClassProvider_cls::mspCMainLink == this) ClassProvider_cls::mspCMainLink = nullptr;
}

void Main_cls::UpdatePanels(wxString tags)
{
    if (mastrPendingUpdate.Index(tags) == wxNOT_FOUND) mastrPendingUpdate.Add(tags);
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
