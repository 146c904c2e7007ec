// The whole-frame drawer of a particle object: fills the point and billboard buffers from the
// current render data (uploading only what changed), draws objects whose materials are all
// spheres and their shadow volumes, and draws objects that mix points, billboards and spheres
// particle by particle. Spheres are the shared sphere mesh placed with the GL matrix stack and
// shaded by the sphere programs, each particle's values sent as constant attributes; lit
// (Phong) spheres are ray-cast instead where that shows the same image.
#pragma once
#include <memory>
#include <vector>

#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticleBase.h"

class ArrayAndIndex_cls;
class MaterialParticle_cls;
class ObjectNormalParam_cls;
class Particle_cls;
class SphereGouraudParam_cls;
class SpherePhongParam_cls;
class SphereToonParam_cls;

class DrawParticle_cls : public DrawParticleBase_cls {
public:
    enum { SLOT_NUM = 10, SPHERE_KIND_NUM = 5, SPHERE_ATTRIB_NUM = 3, RUN_LENGTH = 500 };

    // The object's drawer, made on first use.
    static DrawParticle_cls& Of(Particle_cls& particle);
    DrawParticle_cls() = default;
    ~DrawParticle_cls() override;

    // Fills the buffers from the render data, as far as they changed; the IDs go up only for a
    // drawer that reads them (ids: billboards).
    void SetVBOBuffer(ParticleForRender_cls& data, bool twoPass, bool ids = true);
    // The element buffer `which` (0 first pass, 1 second) from the visible particles, in sort
    // order, whose parameter bit 0 equals pass.
    void SetVBOElementArraySelective(int which, int count, const ArrayAndIndex_cls* sort, const float* alpha,
                                     const unsigned int* bits, unsigned char pass);
    void AllocateElemenyArray(int n);
    void AllocateParamBitArray(int n);

    void DrawSphere(ParticleForRender_cls& data, int lights, int sample, int dissolve, int depth, bool single,
                    bool twist, MaterialParticle_cls** slots);
    void DrawSphereSV(ParticleForRender_cls& data, int depth, int sample, MaterialParticle_cls** slots, bool twist);
    void DrawSereal(ParticleForRender_cls& data, int lights, int sample, int dissolve, int depth, bool twist,
                    MaterialParticle_cls** slots, float* base, float* baseInverse, float* modelView,
                    float* modelViewInverse, bool ortho);

    // Records of the sphere programs; the caller owns them. Each builds its program when it is
    // not built yet and looks up its attribute locations once.
    SphereGouraudParam_cls* GetPCNewGouraudParam(int lights, int sample, int dissolve);
    SpherePhongParam_cls* GetPCNewPhongParam(int lights, int sample, int dissolve, bool flat);
    SphereToonParam_cls* GetPCNewToonParam(int lights, int sample, int dissolve, float threshold, float boldness,
                                           bool flat);
    ObjectNormalParam_cls* GetPCNewNormalParam(bool flat);

    // The twist of a particle: b degrees about z, then a degrees about x, from its ID taken as
    // an unsigned 32-bit number (ID x 137 and ID x 107 wrap, never overflow).
    static void GetTwistAngles(int id, float& a, float& b);

    std::vector<unsigned int> mElement;   // host copy of the element indices last built
    std::vector<unsigned int> mParamBit;  // the parameter bits widened to 32 bits
    float mShadowClip = -1.0f;            // set by the object's draw; 0 or less: no limit
    int mSphereLoc[SPHERE_ATTRIB_NUM][SPHERE_KIND_NUM] = {
        {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}};
    bool mbSphereLocDone[SPHERE_KIND_NUM] = {false, false, false, false, false};
    bool mbTwoPassSeen = false;
    bool mbIDsUploaded = false;

private:
    // The records of the ten slots for one sphere or mixed draw.
    struct SlotRecords {
        int kind[SLOT_NUM];
        std::unique_ptr<SphereGouraudParam_cls> gouraud[SLOT_NUM];
        std::unique_ptr<SpherePhongParam_cls> phong[SLOT_NUM];
        std::unique_ptr<SphereToonParam_cls> toon[SLOT_NUM];
        std::unique_ptr<ObjectNormalParam_cls> normal[SLOT_NUM];
    };
    // Builds the records and sets face culling (off when a toon material draws outlines).
    void BuildRecords(SlotRecords& records, int lights, int sample, int dissolve, MaterialParticle_cls** slots);
    void BeginSphereProgram(SlotRecords& records, int slot);
    void LookUpSphereLocations(int kind);

    // Lit spheres ray-cast over points (squares where a point cannot cover them) where that
    // shows the same image as the mesh: every material Phong without flat facets or images, a
    // view without clip planes and with even scale. False leaves the drawing to the mesh.
    bool DrawSphereImpostors(ParticleForRender_cls& data, SlotRecords& records, MaterialParticle_cls** slots);
    // Fills the instance buffer in sort order unless it holds this data already; false when a
    // drawn particle shows an image.
    bool UploadImpostors(ParticleForRender_cls& data, MaterialParticle_cls** slots, int slotMask);

    unsigned int mImpostorVBO = 0;
    int mImpostorCount = 0;
    float mImpostorMaxSize = 0.0f;  // the largest radius among them
    bool mbImpostorOpaque = false;  // every one of them unblended and of alpha 1
    const ParticleForRender_cls* mpImpostorOf = nullptr;  // not owned
    int mImpostorContents = -1, mImpostorOrder = -1, mImpostorSlots = -1;
    bool mbImpostorFit = false;
};
