// Keeps or cuts particles by a shape: Intersect hides the particles outside it, Diffierence
// those inside it, Add shows those inside it again. The shape is a box of the particle data's
// own coordinates, a sphere about the shape object's origin (the world's without one), or a
// primitive's or a closed mesh's inside. The executor works on one frame's filter alpha.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsRangeJob.h"
#include "CORE/clsTensorMath.h"
#include "MODIFIER/clsBooleanBase.h"

class AttributeClone_cls;
class SceneObj_cls;

class ParticleBoolean_cls : public BooleanBase_cls {
public:
    ParticleBoolean_cls(wxString name, wxString owner) : BooleanBase_cls("ParticleBoolean_cls", name, owner) {}
};

class ParticleBooleanBuffer_cls : public BooleanBufferBase_cls {
public:
    explicit ParticleBooleanBuffer_cls(ParticleBoolean_cls* source) : BooleanBufferBase_cls(source) {}
};

class ParticleBooleanExec_cls {
public:
    // model: the particle object's matrix at t; shapeInverse: the shape object's inverse (both
    // 16 values, copied); shape: the object named by "BooleanObject=", or null.
    ParticleBooleanExec_cls(AttributeClone_cls* clone, double t, const double* model, const double* shapeInverse,
                            SceneObj_cls* shape);
    void CheckBoolean(float* alpha, float (*xyz)[3], long long count, bool fewer);

    bool mbValid = false;
    int mType = 0;   // 0 Intersect, 1 Diffierence, 2 Add
    int mShape = 0;  // 0 Box, 1 Sphere, 2 Object
    wxString mStrObject;
    double mdT = 0.0;
    AttributeClone_cls* mpCClone = nullptr;
    double mModel[16];
    double mShapeInverse[16];
    SceneObj_cls* mpCShape = nullptr;
    float mRange[7] = {0, 1, 0, 1, 0, 1, 1};  // X Min, X Max, Y Min, Y Max, Z Min, Z Max, R
};

class ThreadParticleBoolean_cls : public RangeJob_cls, public TensorMath_cls {
public:
    void SetParameters(int type, int shape, const float* range, float* alpha, float (*xyz)[3], const double* model,
                       const double* shapeInverse, SceneObj_cls* object);
    void DummyEntry() override;

private:
    float mRange[7] = {0, 1, 0, 1, 0, 1, 1};
    int mType = 0;
    int mShape = 0;
    float* mpAlpha = nullptr;
    float (*mpXYZ)[3] = nullptr;
    double mModel[16];
    double mShapeInverse[16];
    SceneObj_cls* mpCObject = nullptr;
    std::vector<int> mvTags;  // the mesh test's scratch, kept from block to block
};
