// How a volume box's files are read: the sample type of gzip-compressed DF3 files and the
// options of VDB files; and the value copy of these settings that a reader owns.
#pragma once
#include <wx/string.h>

#include "CORE/clsConfListContainer.h"
#include "SIMDATA/clsDataFormatClone.h"

class VolumeBox_cls;

class VolumeFormat_cls : public ConfListContainer_cls {
public:
    VolumeFormat_cls(VolumeBox_cls* box, wxString name);

    // "SceneObj::" + name + "::Format".
    void SyncConfListTag(wxString name);

    VolumeBox_cls* mpCVolumeBox;      // not owned
    ConfItemUINT_cls mCDF3GZBitType;  // 0 8-bit, 1 16-bit, 2 float
    ConfItemINTARRAY_cls mCVDBBoxSize;
    ConfItemBOOL_cls mCVDBUseInactive;
    ConfItemSTR_cls mCVDBGridName;
};

class VolumeFormatClone_cls : public DataFormatClone_cls {
public:
    void CloneFromFormat(VolumeFormat_cls& format) { CloneFrom(format); }
};
