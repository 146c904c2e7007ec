// Data process of volume boxes: lowers the resolution at which a volume is prepared for
// drawing by an integer divisor per axis. It only holds the divisors; the render preparation
// (SIMDATA/clsVolumeFoRender) reads them from its snapshot and takes every n-th voxel.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class SceneObj_cls;
class VolumeDownsizeBuffer_cls;

class VolumeDownsize_cls : public ModifierBase_cls {
public:
    VolumeDownsize_cls(wxString name, wxString owner);

    // Writes the panel copy back, one undoable command per changed divisor.
    void SyncFromBuffer(VolumeDownsizeBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemINT_cls mCDownsizeX;  // "DownsizeX=": divisor of the x size
    ConfItemINT_cls mCDownsizeY;
    ConfItemINT_cls mCDownsizeZ;
};

// The panel copy: the three divisors.
class VolumeDownsizeBuffer_cls : public ModifierBase_cls {
public:
    explicit VolumeDownsizeBuffer_cls(VolumeDownsize_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    VolumeDownsize_cls* mpCSource;  // not owned
    ConfItemINT_cls mCDownsizeX;
    ConfItemINT_cls mCDownsizeY;
    ConfItemINT_cls mCDownsizeZ;
};
