// The volume boolean: a data process of volume boxes that cuts the render-ready voxels by a
// box or a centred sphere in the volume's own coordinates, or by a primitive or mesh placed in
// the scene. Its static operations build the per-voxel byte mask (1 keep, 0 cut) and multiply
// it into the voxels, each on worker threads that split the slices.
#pragma once
#include <wx/string.h>

#include <vector>

#include "MODIFIER/clsBooleanBase.h"

class AttributeClone_cls;
class MeshObj_cls;
class Primitive_cls;
class SceneObj_cls;

// What the mask workers need of a boolean's shape object, taken from the live scene on the GUI
// thread before they start: the workers never look objects up, read matrices or load meshes.
// A mesh stays claimed for inside tests (no reload) until the target is destroyed.
class VolumeBooleanTarget_cls {
public:
    VolumeBooleanTarget_cls();
    ~VolumeBooleanTarget_cls();
    VolumeBooleanTarget_cls(const VolumeBooleanTarget_cls&) = delete;
    VolumeBooleanTarget_cls& operator=(const VolumeBooleanTarget_cls&) = delete;

    // Resolves the object named by the snapshot's "BooleanObject=" at t (GUI thread only;
    // elsewhere nothing is resolved): a primitive publishes its type, a mesh is read when its
    // path changed and gets its tree; the inverse of the object's matrix and its change
    // signature are kept.
    void Resolve(AttributeClone_cls& clone, double t);
    bool HasShape() const { return mpCPrimitive || mpCMesh; }

    const Primitive_cls* mpCPrimitive = nullptr;
    const MeshObj_cls* mpCMesh = nullptr;  // claimed for inside tests
    double mMatrixInv[16];
    wxString mStrSignature;  // BooleanBase_cls::GetStrProcCounterForTgtObj at t

private:
    MeshObj_cls* mpCClaimed = nullptr;
};

class VolumeBoolean_cls : public BooleanBase_cls {
public:
    VolumeBoolean_cls(wxString name, wxString ownerObjectName);

    static void SetBooleanMaskBox(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz, double t);
    static void SetBooleanMaskSphere(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz, double t);
    // Resolves the shape object itself (GUI thread) and cuts by it; objects that are neither a
    // primitive nor a mesh leave the mask as it is.
    static void SetBooleanMaskObject(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz,
                                     double* volumeMatrix, double t);
    // Cuts by a resolved shape object: every voxel centre taken through the volume's matrix
    // and the object's inverse into the object's own space and tested there.
    static void SetBooleanMaskTarget(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz,
                                     const double* volumeMatrix, const VolumeBooleanTarget_cls& target);
    // Every voxel of the array that exists times its mask byte.
    static void GatherBooleanMask(unsigned char* data8, unsigned short* data16, char* mask, int nx, int ny, int nz);
    static int GetThreadNumber(long long voxels, int slices, float scale);
};

class VolumeBooleanBuffer_cls : public BooleanBufferBase_cls {
public:
    explicit VolumeBooleanBuffer_cls(VolumeBoolean_cls* source) : BooleanBufferBase_cls(source) {}
};
