/*
 * Applies the particle Boolean to one frame's filter alpha. The executor reads validity,
 * operation, shape and object name from an attribute snapshot, interpolates the X/Y/Z ranges and
 * the radius at t, and keeps the particle and shape matrices. CheckBoolean hands the particles to
 * ThreadParticleBoolean_cls jobs. Each job gets copies of the settings and matrices, tests every
 * particle of its block against the shape, and zeroes or restores its alpha. A mesh shape is
 * bracketed by BeginInsideTests and EndInsideTests around the jobs.
 */
#include "MODIFIER/clsParticleBoolean.h"

#include <cstring>
#include <vector>

#include "MODIFIER/clsParticleJobs.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"

namespace {

// Returns a group's values at t, padded with zeros to n entries, so a missing or short group reads
// as zeros instead of past the end.
std::vector<double> GroupAt(AttributeClone_cls* clone, const char* name, double t, size_t n)
{
    std::vector<double> v;
    if (ParamGroup_cls* g = clone->GetPCParamGroup(name)) v = g->GetVInterpolatedValue(t, true, nullptr, false);
    v.resize(n, 0.0);
    return v;
}

}  // namespace

ParticleBooleanExec_cls::ParticleBooleanExec_cls(AttributeClone_cls* clone, double t, const double* model,
                                                 const double* shapeInverse, SceneObj_cls* shape)
    : mdT(t), mpCClone(clone), mpCShape(shape)
{
    // Both matrices start as identity, so a null pointer leaves an identity transform rather than
    // uninitialised values.
    TensorMath_cls math;
    math.LoadIdentity(mModel);
    math.LoadIdentity(mShapeInverse);
    if (model) std::memcpy(mModel, model, sizeof mModel);
    if (shapeInverse) std::memcpy(mShapeInverse, shapeInverse, sizeof mShapeInverse);
    // Without a snapshot mbValid stays false and CheckBoolean does nothing.
    if (!clone) return;
    auto item = [clone](const char* key) { return clone->GetPCItem(key); };
    if (ConfItem_cls* v = item("Validity=")) mbValid = v->GetBodyBOOL();
    if (ConfItem_cls* v = item("BooleanType=")) mType = (int)v->GetBodyINT();
    if (ConfItem_cls* v = item("BooleanShape=")) mShape = (int)v->GetBodyINT();
    if (ConfItem_cls* v = item("BooleanObject=")) mStrObject = v->GetBodySTR();
    // mRange holds min/max pairs for X, Y, Z at 0..5 and the radius at 6; an X group of {-2, 3}
    // gives mRange[0] = -2, mRange[1] = 3.
    const char* groups[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    for (int a = 0; a < 3; a++) {
        const std::vector<double> r = GroupAt(clone, groups[a], t, 2);
        mRange[2 * a] = (float)r[0];
        mRange[2 * a + 1] = (float)r[1];
    }
    mRange[6] = (float)GroupAt(clone, "Radius", t, 1)[0];
}

void ParticleBooleanExec_cls::CheckBoolean(float* alpha, float (*xyz)[3], long long count, bool fewer)
{
    if (!mbValid || !alpha || !xyz) return;
    // A mesh is tested only while it is claimed; one being read (or without its tree yet)
    // cannot be tested, and its shape cuts nothing this time.
    MeshObj_cls* mesh = mShape == 2 && mpCShape && mpCShape->IsSameAs("MeshObj_cls") ? static_cast<MeshObj_cls*>(mpCShape)
                                                                                      : nullptr;
    if (mesh && !mesh->BeginInsideTests()) return;
    RunParticleJobs<ThreadParticleBoolean_cls>(count, fewer, [&](ThreadParticleBoolean_cls& job) {
        // Alpha, coordinates and the shape object stay shared pointers; the range and both
        // matrices are copied into each job.
        job.SetParameters(mType, mShape, mRange, alpha, xyz, mModel, mShapeInverse, mpCShape);
    });
    if (mesh) mesh->EndInsideTests();
}

void ThreadParticleBoolean_cls::SetParameters(int type, int shape, const float* range, float* alpha,
                                              float (*xyz)[3], const double* model, const double* shapeInverse,
                                              SceneObj_cls* object)
{
    mType = type;
    mShape = shape;
    std::memcpy(mRange, range, sizeof mRange);
    mpAlpha = alpha;
    mpXYZ = xyz;
    std::memcpy(mModel, model, sizeof mModel);
    std::memcpy(mShapeInverse, shapeInverse, sizeof mShapeInverse);
    mpCObject = object;
}

void ThreadParticleBoolean_cls::DummyEntry()
{
    // An unknown operation or an empty block [mIni, mFin) changes nothing.
    if (mType < 0 || mType > 2 || mIni >= mFin) return;
    // Changes the alpha of particle i by the operation, given whether it lies inside (strictly
    // for the Box and the Sphere) and, for Intersect, whether it lies outside.
    auto apply = [this](int i, bool inside, bool outside) {
        // Intersect zeroes only outside particles, Difference zeroes inside ones, Add sets inside
        // ones to 1; a particle that is neither keeps its alpha.
        if (mType == 0) {
            if (outside) mpAlpha[i] = 0.0f;
        } else if (inside) {
            mpAlpha[i] = mType == 1 ? 0.0f : 1.0f;
        }
    };
    const float* r = mRange;
    if (mShape == 0) {
        for (int i = mIni; i < mFin; i++) {
            const float x = mpXYZ[i][0], y = mpXYZ[i][1], z = mpXYZ[i][2];
            // The box is tested in the data's raw coordinates, without any matrix; a particle
            // exactly on a face (x == r[0]) is neither inside nor outside.
            const bool outside = x < r[0] || x > r[1] || y < r[2] || y > r[3] || z < r[4] || z > r[5];
            const bool inside = x > r[0] && x < r[1] && y > r[2] && y < r[3] && z > r[4] && z < r[5];
            apply(i, inside, outside);
        }
        return;
    }
    if (mShape != 1 && mShape != 2) return;
    // Particle data coordinates to the shape object's own coordinates (the world's without one).
    double M[16];
    std::memcpy(M, mModel, sizeof M);
    Multiply(mShapeInverse, M);
    if (mShape == 1) {
        // Squared distance against squared radius: radius 2 gives R2 = 4, and a point at (1, 1, 1)
        // in shape coordinates has d = 3, so it is inside; d exactly 4 keeps its alpha.
        const float R2 = r[6] * r[6];
        for (int i = mIni; i < mFin; i++) {
            double p[3] = {mpXYZ[i][0], mpXYZ[i][1], mpXYZ[i][2]};
            MultiplyVFast(M, p);
            const float d = (float)(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            apply(i, d < R2, d > R2);
        }
        return;
    }
    // An object shape without an object, or with an object that is neither a primitive nor a mesh,
    // cuts nothing.
    if (!mpCObject) return;
    if (mpCObject->IsSameAs("Primitive_cls")) {
        const Primitive_cls* primitive = static_cast<const Primitive_cls*>(mpCObject);
        for (int i = mIni; i < mFin; i++) {
            double p[3] = {mpXYZ[i][0], mpXYZ[i][1], mpXYZ[i][2]};
            MultiplyVFast(M, p);
            const bool in = primitive->IsInside((float)p[0], (float)p[1], (float)p[2]);
            apply(i, in, !in);
        }
    } else if (mpCObject->IsSameAs("MeshObj_cls")) {
        const MeshBase2_cls& mesh = static_cast<const MeshObj_cls*>(mpCObject)->mCMesh;
        const int tagCount = mesh.GetTagBufferSize();
        // The scratch holds at least one int even when the mesh reports no tag buffer; it only
        // grows and stays with the job.
        const size_t tagSize = (size_t)(tagCount > 0 ? tagCount : 1);
        if (mvTags.size() < tagSize) mvTags.resize(tagSize);
        int* tags = mvTags.data();
        for (int i = mIni; i < mFin; i++) {
            double p[3] = {mpXYZ[i][0], mpXYZ[i][1], mpXYZ[i][2]};
            MultiplyVFast(M, p);
            const bool in = mesh.IsInside((float)p[0], (float)p[1], (float)p[2], tagCount, tags);
            apply(i, in, !in);
        }
    }
}
