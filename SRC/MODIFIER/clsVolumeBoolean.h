// The volume boolean: a data process of volume boxes that cuts the render-ready voxels by a
// box or a centred sphere in the volume's own coordinates (or a scene object). Its static
// operations build the per-voxel byte mask (1 keep, 0 cut) and multiply it into the voxels,
// each on worker threads that split the slices.
#pragma once
#include <wx/string.h>

#include <vector>

#include "MODIFIER/clsBooleanBase.h"

class AttributeClone_cls;
class SceneObj_cls;

class VolumeBoolean_cls : public BooleanBase_cls {
public:
    VolumeBoolean_cls(wxString name, wxString ownerObjectName);

    static void SetBooleanMaskBox(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz, double t);
    static void SetBooleanMaskSphere(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz, double t);
    // Objects that offer no inside test leave the mask as it is.
    static void SetBooleanMaskObject(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz,
                                     double* volumeMatrix, double* targetInverse);
    // Every voxel of the array that exists times its mask byte.
    static void GatherBooleanMask(unsigned char* data8, unsigned short* data16, char* mask, int nx, int ny, int nz);
    static int GetThreadNumber(long long voxels, int slices, float scale);
};

class VolumeBooleanBuffer_cls : public BooleanBufferBase_cls {
public:
    explicit VolumeBooleanBuffer_cls(VolumeBoolean_cls* source) : BooleanBufferBase_cls(source) {}
};
