/*
 * Registers the viewer's format setting "Version=", default 0, under a configuration tag built
 * from the object's name.
 */
#include "SIMDATA/clsStreamlineFormat.h"

StreamlineFormat_cls::StreamlineFormat_cls(Streamline_cls* owner, wxString name) : mpOwner(owner)
{
    SyncConfListTag(name);
    mCConfList.Add(&mCVersion, "Version=", "0", "PROPERTY_FORMAT");
}

void StreamlineFormat_cls::SyncConfListTag(wxString name)
{
    mCConfList.SetTag("SceneObj::" + name + "::Format");
}
