/*
 * Cuts volume data by a box, a sphere or another scene object, on several worker threads at once.
 * The Set...Mask methods read the shape and the boolean type from an attribute snapshot, then
 * clear or set bytes of a char mask, one z slice per job; GatherBooleanMask then multiplies 8-bit
 * and 16-bit voxel data by that mask. An object shape is first resolved into a
 * VolumeBooleanTarget_cls on the GUI thread, which keeps a primitive or claims a mesh's inside
 * tests until it is destroyed. Type 0 keeps only the inside, type 1 clears the inside, and type 2
 * sets the inside to 1.
 */
#include "MODIFIER/clsVolumeBoolean.h"

#include <algorithm>
#include <functional>

#include <wx/thread.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsRangeJob.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

namespace {

// Runs the slices on k workers, which take them one by one as they free up, and waits for them.
// Each slice's result depends on that slice alone.
void RunSlices(int nz, int k, const std::function<void(int)>& slice)
{
    // Asking for zero or fewer workers still runs one.
    RangeJob_cls::RunEach(nz, std::max(1, k), slice);
}

std::vector<double> Values(AttributeClone_cls& clone, const char* group, double t, size_t n)
{
    std::vector<double> v;
    if (ParamGroup_cls* g = clone.GetPCParamGroup(group)) v = g->GetVInterpolatedValue(t, true, nullptr, false);
    // Missing groups or short value lists are padded with zeros up to n.
    v.resize(n, 0.0);
    return v;
}

int BooleanType(AttributeClone_cls& clone)
{
    ConfItem_cls* item = clone.GetPCItem("BooleanType=");
    // With no "BooleanType=" item the type is 0, keep the inside.
    return item ? (int)item->GetBodyINT() : 0;
}

// Voxel centre along an axis, normalised: (i + 0.5) / n in single precision.
inline float Centre(int i, int n)
{
    // For example, i = 0 with n = 4 gives 0.125, and i = 3 gives 0.875.
    return (float)((double)i + 0.5) / (float)n;
}

}  // namespace

VolumeBoolean_cls::VolumeBoolean_cls(wxString name, wxString ownerObjectName)
    : BooleanBase_cls("VolumeBoolean_cls", name, ownerObjectName)
{
}

int VolumeBoolean_cls::GetThreadNumber(long long voxels, int slices, float scale)
{
    // One more worker for each step from 1 to 5 where the voxel count reaches 8, 16, 32, 64 or 128
    // times M and there are at least step + 2 slices, so 1 to 6 workers. Example with scale 1:
    // 20,000,000 voxels are about 19 M, so steps 1 and 2 pass and, given four or more slices,
    // three workers run.
    const float M = scale * 1048576.0f;
    const float v = (float)voxels;
    int k = 1;
    for (int step = 1; step <= 5; step++)
        if (v >= (float)(8 << (step - 1)) * M && slices >= step + 2) k++;
    return k;
}

void VolumeBoolean_cls::SetBooleanMaskBox(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz, double t)
{
    if (!mask || nx <= 0 || ny <= 0 || nz <= 0) return;
    const std::vector<double> X = Values(clone, "X Min/Max", t, 2), Y = Values(clone, "Y Min/Max", t, 2),
                              Z = Values(clone, "Z Min/Max", t, 2);
    const int type = BooleanType(clone);
    auto clamp01 = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
    // x is cut by index: with nx = 10 and X = {0.25, 0.75}, xlo = 2 and xhi = 7, so columns 2 to 6
    // are inside. y and z compare voxel centres with the unclamped values instead.
    const int xlo = (int)(clamp01(X[0]) * nx), xhi = (int)(clamp01(X[1]) * nx);
    const size_t row = (size_t)nx, plane = (size_t)nx * ny;
    RunSlices(nz, GetThreadNumber((long long)plane * nz, nz, 1.0f), [=](int k) {
        const float w = Centre(k, nz);
        char* slice = mask + plane * k;
        // Keep: voxels outside the box are zeroed. A centre lying exactly on a face counts as
        // inside, because the tests are strict.
        if (type == 0) {
            if (w < Z[0] || w > Z[1]) {
                std::fill(slice, slice + plane, 0);
                return;
            }
            for (int j = 0; j < ny; j++) {
                const float v = Centre(j, ny);
                char* r = slice + row * j;
                if (v < Y[0] || v > Y[1]) {
                    std::fill(r, r + row, 0);
                    continue;
                }
                std::fill(r, r + std::min(xlo, nx), 0);
                if (xhi < nx) std::fill(r + std::max(xhi, 0), r + row, 0);
            }
        } else if (type == 1 || type == 2) {
            // Cut and add act only where the centre lies strictly inside the range, and do nothing
            // when the x range is empty.
            if (!(w > Z[0] && w < Z[1]) || xlo >= xhi) return;
            for (int j = 0; j < ny; j++) {
                const float v = Centre(j, ny);
                if (v > Y[0] && v < Y[1]) std::fill(slice + row * j + xlo, slice + row * j + xhi, type == 1 ? 0 : 1);
            }
        }
    });
}

void VolumeBoolean_cls::SetBooleanMaskSphere(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz, double t)
{
    if (!mask || nx <= 0 || ny <= 0 || nz <= 0) return;
    const float R = (float)Values(clone, "Radius", t, 1)[0];
    const float R2 = R * R;
    const int type = BooleanType(clone);
    // A type outside 0..2 leaves the mask unchanged.
    if (type < 0 || type > 2) return;
    const size_t plane = (size_t)nx * ny;
    RunSlices(nz, GetThreadNumber((long long)plane * nz, nz, 1.0f), [=](int k) {
        // Centres are mapped to -1..1 on each axis, so a radius of 1 touches the faces of the
        // volume; the sphere is stretched with the grid.
        const float w = 2 * Centre(k, nz) - 1;
        for (int j = 0; j < ny; j++) {
            const float v = 2 * Centre(j, ny) - 1;
            char* r = mask + plane * k + (size_t)nx * j;
            for (int i = 0; i < nx; i++) {
                const float u = 2 * Centre(i, nx) - 1;
                // Strictly inside: with R = 1, a centre at distance exactly 1 is outside.
                const bool inside = R2 > u * u + v * v + w * w;
                if (type == 0 && !inside) r[i] = 0;
                else if (type == 1 && inside) r[i] = 0;
                else if (type == 2 && inside) r[i] = 1;
            }
        }
    });
}

void VolumeBoolean_cls::SetBooleanMaskObject(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz,
                                             double* volumeMatrix, double t)
{
    // The target is destroyed on return, after RunSlices has waited for the workers, so a claimed
    // mesh stays claimed throughout the test.
    VolumeBooleanTarget_cls target;
    target.Resolve(clone, t);
    SetBooleanMaskTarget(clone, mask, nx, ny, nz, volumeMatrix, target);
}

void VolumeBoolean_cls::SetBooleanMaskTarget(AttributeClone_cls& clone, char* mask, int nx, int ny, int nz,
                                             const double* volumeMatrix, const VolumeBooleanTarget_cls& target)
{
    // With no primitive or mesh resolved, the mask is left as it is.
    if (!mask || nx <= 0 || ny <= 0 || nz <= 0 || !target.HasShape()) return;
    const int type = BooleanType(clone);
    if (type < 0 || type > 2) return;
    // Voxel centre (centred coordinates) to the object's own space: inverse target x volume.
    double m[16], inverse[16];
    std::copy(volumeMatrix, volumeMatrix + 16, m);
    std::copy(target.mMatrixInv, target.mMatrixInv + 16, inverse);
    // m becomes inverse x volume: centred voxel coordinates are taken to the volume's placement,
    // then into the target's own space.
    TensorMath_cls().Multiply(inverse, m);
    const Primitive_cls* primitive = target.mpCPrimitive;
    const MeshObj_cls* mesh = target.mpCMesh;
    const int tagCount = mesh ? mesh->mCMesh.GetTagBufferSize() : 0;
    const size_t plane = (size_t)nx * ny;
    // A scale of 1/64 lowers every worker threshold 64 times, so 131,072 voxels already bring a
    // second worker.
    RunSlices(nz, GetThreadNumber((long long)plane * nz, nz, 1.0f / 64), [=](int k) {
        // Each slice job has its own scratch buffer: mesh tests run on several threads at once.
        std::vector<int> tags(mesh ? (size_t)tagCount : 0);
        double matrix[16];
        // Each job works on its own copy of the matrix and its own TensorMath_cls.
        std::copy(m, m + 16, matrix);
        TensorMath_cls math;
        const double w = 2 * Centre(k, nz) - 1;
        for (int j = 0; j < ny; j++) {
            const double v = 2 * Centre(j, ny) - 1;
            char* r = mask + plane * k + (size_t)nx * j;
            for (int i = 0; i < nx; i++) {
                double p[3] = {2 * Centre(i, nx) - 1, v, w};
                math.MultiplyVFast(matrix, p);
                const bool inside = primitive ? primitive->IsInside((float)p[0], (float)p[1], (float)p[2])
                                              : mesh->mCMesh.IsInside((float)p[0], (float)p[1], (float)p[2],
                                                                      tagCount, tags.data());
                if (type == 0 && !inside) r[i] = 0;
                else if (type == 1 && inside) r[i] = 0;
                else if (type == 2 && inside) r[i] = 1;
            }
        }
    });
}

// ---------------------------------------------------------------------------------------------
// VolumeBooleanTarget_cls

VolumeBooleanTarget_cls::VolumeBooleanTarget_cls()
{
    // Identity until Resolve fills in the target's inverse matrix.
    TensorMath_cls().LoadIdentity(mMatrixInv);
}

VolumeBooleanTarget_cls::~VolumeBooleanTarget_cls()
{
    // Ends the claim taken in Resolve; a target that claimed nothing does nothing here.
    if (mpCClaimed) mpCClaimed->EndInsideTests();
}

void VolumeBooleanTarget_cls::Resolve(AttributeClone_cls& clone, double t)
{
    // Resolves only on the GUI thread and only once; a target that already has a shape is kept.
    if (!wxThread::IsMain() || HasShape()) return;
    ConfItem_cls* item = clone.GetPCItem("BooleanObject=");
    ConfItem_cls* shape = clone.GetPCItem("BooleanShape=");
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const wxString name = item ? item->GetBodySTR() : wxString("None");
    // Only shape 2 refers to an object; any other shape, or a name that no object has, resolves to
    // no object, and HasShape is then false.
    SceneObj_cls* object = scene && shape && shape->GetBodyINT() == 2 ? scene->GetPCFromName(name) : nullptr;
    // Filled whether or not an object is found.
    BooleanBase_cls::GetMatrix16TgtInv(&clone, mMatrixInv, t);
    if (object && object->IsSameAs("Primitive_cls")) {
        if (auto* primitive = dynamic_cast<Primitive_cls*>(object)) {
            // Called here, before any worker calls IsInside on the primitive.
            primitive->PublishType();
            mpCPrimitive = primitive;
        }
    } else if (object && object->IsSameAs("MeshObj_cls")) {
        if (auto* mesh = dynamic_cast<MeshObj_cls*>(object)) {
            mesh->CheckLoad();
            // The mesh is loaded and its tree built before the claim, so that the workers only
            // read.
            mesh->CheckTree();
            // A store that cannot be claimed (being read) cannot be tested: the shape cuts nothing.
            if (mesh->BeginInsideTests()) {
                mpCClaimed = mesh;
                mpCMesh = mesh;
            }
        }
    }
    // After the read, so that it names the file the workers test against.
    mStrSignature = BooleanBase_cls::GetStrProcCounterForTgtObj(name, t);
}

void VolumeBoolean_cls::GatherBooleanMask(unsigned char* data8, unsigned short* data16, char* mask, int nx, int ny,
                                          int nz)
{
    if (!mask || nx <= 0 || ny <= 0 || nz <= 0) return;
    const long long n = (long long)nx * ny * nz;
    // 1 worker, plus one above each of 8,388,607, 16,777,215 and 33,554,431 voxels: 10,000,000
    // voxels give 2.
    const int k = 1 + (n > 8388607) + (n > 16777215) + (n > 33554431);
    const size_t plane = (size_t)nx * ny;
    RunSlices(nz, k, [=](int z) {
        const size_t begin = plane * z, end = begin + plane;
        if (data16)
            for (size_t i = begin; i < end; i++) data16[i] = (unsigned short)(data16[i] * mask[i]);
        if (data8)
            for (size_t i = begin; i < end; i++) data8[i] = (unsigned char)(data8[i] * mask[i]);
    });
}
