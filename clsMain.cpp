#include "clsMain.h"

#include <wx/filefn.h>

#include "CORE/clsClassProvider.h"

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
