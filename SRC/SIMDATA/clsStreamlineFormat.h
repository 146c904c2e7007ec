// The file layout setting of one streamline viewer ("Version=": 0 for lines "x y z u index",
// 1 for "x y z u value index") and the value copy of it that a reader owns.
#pragma once
#include <wx/string.h>

#include "CORE/clsConfListContainer.h"
#include "SIMDATA/clsDataFormatClone.h"

class Streamline_cls;

class StreamlineFormat_cls : public ConfListContainer_cls {
public:
    StreamlineFormat_cls(Streamline_cls* owner, wxString name);

    // "SceneObj::" + name + "::Format".
    void SyncConfListTag(wxString name);

    Streamline_cls* mpOwner;  // not owned
    ConfItemUINT_cls mCVersion;
};

class StreamlineFormatClone_cls : public DataFormatClone_cls {
public:
    void CloneFromFormat(StreamlineFormat_cls& format) { CloneFrom(format); }
    // "Version=" as an integer; 0 when the copy lacks it.
    long long GetVersion() { return GetInt("Version=", 0); }
};
