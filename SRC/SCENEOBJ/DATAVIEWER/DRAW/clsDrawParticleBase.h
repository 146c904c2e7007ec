// Points and billboards of one particle object drawn from one set of vertex buffers through the
// programs "PointBasic", "PointBillboard" and "PointBillboardLOD". The base of the whole-frame
// drawer, which fills the buffers with a whole frame, and of the large-buffer drawer, which
// fills them chunk by chunk; the element buffers say what is drawn in which order.
#pragma once
#include <wx/string.h>

#include <cstddef>

#include "CORE/clsDrawPart.h"
#include "MYGL/clsGLExtention.h"

class ParticleForRender_cls;
class PointBasicParam_cls;
class ShaderCtrl_cls;
class ShaderItem_cls;

// The matrices of the billboard programs for one pass: base x modelViewInverse x model-view
// (object to the reference frame), its inverse, the base's inverse, and the GL model-view and
// model-view-projection of the pass. Null matrices count as the identity.
struct BillboardMatrices_cls {
    BillboardMatrices_cls(const float* base, const float* baseInverse, const float* modelViewInverse);
    // The fields every billboard record shares; the atlas size or the level of detail are the
    // caller's.
    template <class Param>
    void Fill(Param& p, int lights, int sample, int dissolve, int twist, bool ortho)
    {
        p.mLightNumber = lights;
        p.mEnsembleIndex = sample;
        p.mDissolveMode = dissolve;
        p.mTwistMode = twist;
        p.mOrtho = ortho ? 1 : 0;
        p.mpBaseInvModelMatrix = mBaseInvModel;
        p.mpModelInvBaseMatrix = mModelInvBase;
        p.mpBaseInvMatrix = mBaseInv;
        p.mpModelViewMatrix = mModelView;
        p.mpModelViewProjectionMatrix = mModelViewProjection;
    }

    float mBaseInvModel[16];
    float mModelInvBase[16];
    float mBaseInv[16];
    float mModelView[16];
    float mModelViewProjection[16];
};

// What every particle of a render data shares, found by one pass over it: the attributes that
// need no buffer (the drawers set them as constants) and what a lean point program leaves out.
struct ParticleShared_cls {
    int mBits = -1;  // the material bits of every particle; -1 when they differ
    bool mbSameT = false;
    float mT = 0.0f;
    bool mbSameSize = false;
    float mSize = 0.0f;
    bool mbAlphaOne = false;   // every filter alpha 1, 0 (not drawn) or NaN (read as 1)
    bool mbTableOpaque = false;  // every emission alpha of the colour table exactly 1 (set at draws)

    // All but the table, from the first n particles.
    void Find(const ParticleForRender_cls& data, long long n);
    static bool IsTableOpaque(const ParticleForRender_cls& data);
    // Every fragment of a point comes out with alpha 1, alpha blended: blending changes nothing.
    bool IsOpaque() const { return mBits >= 0 && (mBits & (3 | 16)) == 0 && mbAlphaOne && mbTableOpaque; }
};

class DrawParticleBase_cls : public DrawPart_cls, public GLCheckError_cls {
public:
    // The nine buffers.
    enum {
        VBO_POSITION = 0,
        VBO_S,
        VBO_T,
        VBO_ALPHA,
        VBO_SIZE,
        VBO_BITS,
        VBO_TWIST,
        VBO_ELEMENT1,
        VBO_ELEMENT2,
        VBO_NUM
    };
    enum { POINT_ATTRIB_NUM = 5, BILLBOARD_ATTRIB_NUM = 7 };

    DrawParticleBase_cls() = default;
    ~DrawParticleBase_cls() override;
    DrawParticleBase_cls(const DrawParticleBase_cls&) = delete;
    DrawParticleBase_cls& operator=(const DrawParticleBase_cls&) = delete;

    void DrawPoints(ParticleForRender_cls& data, int lights, int sample, int dissolve);
    // base and baseInverse: the view's reference matrix turned by the billboard focus, and its
    // inverse; modelViewInverse: the inverse of the pass's view matrix (null: the identity).
    void DrawBillboards(ParticleForRender_cls& data, int lights, int sample, int dissolve, int twist, float* base,
                        float* baseInverse, float* modelView, float* modelViewInverse, bool ortho, bool useLOD,
                        float threshold, float radius);
    void BindParticleTexture(ParticleForRender_cls& data);
    // Unit 1 to 3; "None" leaves the unit without a texture.
    static void BindParticleTextureMain(const wxString& path, int unit);
    // The colour-curve table on unit 0 (no texture before its first upload).
    static void BindColorCurveTexture(ParticleForRender_cls& data);
    void SetPointAttribLocation(ShaderItem_cls& item);
    // which: 0 "PointBillboard", 1 "PointBillboardLOD".
    void SetBillboardAttribLocation(ShaderItem_cls& item, int which);
    void ClearVBOBase();

    // Fixed-function state under the point and billboard programs: unlit, untextured white,
    // premultiplied blending.
    static void FixedPointState();
    // The point program's record for a draw of this render data.
    static void FillPointParam(PointBasicParam_cls& p, const ParticleForRender_cls& data, int lights, int sample,
                               int dissolve);
    // The lean point program's part of the record, from what the particles share.
    static void FillPointLean(PointBasicParam_cls& p, const ParticleShared_cls& shared);
    // The colour every particle takes from the colour table when they share S (no array) and T;
    // false when they do not or the table on the GL side is not this one.
    static bool GetSharedColor(const ParticleForRender_cls& data, const ParticleShared_cls& shared, float color[4]);
    // Deletes a buffer if there is one and zeroes its name.
    static void DeleteBuffer(unsigned int& name);
    // Replaces a buffer: deletes the old one, makes a new one filled with bytes from data.
    static void ReplaceBuffer(unsigned int& name, unsigned int target, size_t bytes, const void* data,
                              unsigned int usage);

    int mNumElement[2] = {0, 0};
    // The first element list is 0, 1, 2, ... (no second one): drawn as arrays, which a software
    // renderer takes without its index pass.
    bool mbSequential = false;
    ParticleForRender_cls* mpUploaded = nullptr;  // not owned
    int mContentsSeen = -1;
    int mOrderSeen = -1;
    int mPointLoc[POINT_ATTRIB_NUM] = {-1, -1, -1, -1, -1};
    bool mbPointLocDone = false;
    // One row per billboard program: a location found in one program says nothing of the other.
    int mBillboardLoc[2][BILLBOARD_ATTRIB_NUM] = {{-1, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1}};
    bool mbBillboardLocDone[2] = {false, false};
    int mAtlas[2] = {1, 1};
    // Whether some particle of the render data may be drawn see-through (kept per contents).
    bool MayBeSeeThrough(const ParticleForRender_cls& data);
    const ParticleForRender_cls* mpSeeThroughOf = nullptr;  // not owned
    int mSeeThroughCounter = -1;
    int mSeeThroughTexCounter = -1;
    bool mbSeeThrough = true;
    unsigned int mVBO[VBO_NUM] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // What the particles of the buffers share, found when they were filled; an attribute whose
    // buffer is left out is drawn as this constant.
    ParticleShared_cls mCShared;
    void SetSharedConstants();
    float mConstant[VBO_NUM] = {0, 0, 0, 1, 0, 0, 0, 0, 0};

private:
    // The fixed state and program of a point or billboard draw start alike; null (nothing to
    // draw) without elements or without the shader library.
    ShaderCtrl_cls* BeginPointLike(ParticleForRender_cls& data, const char* tag, bool programPointSize);
};
