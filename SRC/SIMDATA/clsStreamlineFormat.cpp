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

StreamlineFormatClone_cls::~StreamlineFormatClone_cls()
{
    mCConfList.DeleteAllItems();
}

void StreamlineFormatClone_cls::CloneFromFormat(StreamlineFormat_cls& format)
{
    mCConfList.DeleteAllItems();
    CloneConfListFrom(format);
}

long long StreamlineFormatClone_cls::GetVersion()
{
    ConfItem_cls* item = GetPCItem("Version=");
    return item ? item->GetBodyINT() : 0;
}
