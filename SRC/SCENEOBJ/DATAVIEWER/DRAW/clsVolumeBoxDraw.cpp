/*
 * Draws a volume box as a stack of textured slices and sets up the volume program that shades
 * them. The scene entry prepares the box for the pass, then the main draw takes the slice geometry
 * from the inverted modelview scaled by the box's "Scale" group. It then rebuilds the shared
 * program when the box's modifiers or the scene's nesting changed, binds the 3-D textures and
 * colour curve, fills and begins the program's record and blends the slices. ModifierOnShader must
 * run before the program is begun. Every return from the main draw waits on the box's preparation
 * threads. Cross sections reuse the texture and rewrite steps between BeginCrossSection and
 * EndCrossSection, which push and pop the GL attributes and matrix.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "CORE/clsTensorMath.h"
#include "GLSL/clsShaderCtrl.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeMask.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsColorCurveDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeShaderStatus.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/DRAW/clsBoxDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsCrossSection.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/DRAW/clsDataSequenceDraw.h"
#include "SIMDATA/DRAW/clsVolumeFoRenderDraw.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// The fields every record of the volume family shares.
void FillBase(VolumeParamBase_cls& p, Material_cls* material, VolumeBox_cls& box, const double* lower,
              const double* upper, float interval, float length, const float* sizes, const float* rims, int nestType)
{
    p.mIntervalGlobal = interval;
    p.mBlend = material ? (int)material->mCBlendType.GetBodyINT() : 0;
    // Clamped to ±1000000 while still a long long, so a huge setting cannot wrap when narrowed to
    // int.
    p.mSubQuality = (int)std::clamp<long long>(box.mCSubQuality.GetBodyINT(), -1000000, 1000000);
    p.mScaleZdash = length;
    p.mNestType = nestType;
    for (int k = 0; k < 3; k++) {
        p.mNestSize[k] = sizes[k];
        p.mNestRim[k] = rims[k];
        // The clip box is the trimmed part of the unit texture cube, narrowed from double to
        // float.
        p.mClipBoxMin[k] = (float)lower[k];
        p.mClipBoxMax[k] = (float)upper[k];
    }
}

// Without a material the record's colour fields keep whatever its constructor gave them.
template <class T>
void FillColours(T& p, Material_cls* material)
{
    if (material) material->GetColorInfo(p.mAmbient, p.mDiffuse, p.mSpecular, p.mShininess);
}

// Flags go to the record as 0 or 1 ints; trimming is off when there is no material.
template <class T>
void FillSwitches(T& p, Material_cls* material, VolumeBox_cls& box)
{
    p.mForceDiscard0 = box.mCDiscard0.GetBodyBOOL() ? 1 : 0;
    p.mTrim = material && material->mCVolumeTrim.GetBodyBOOL() ? 1 : 0;
}

}  // namespace

// PrepareDraw brings the box to the pass's ensemble sample and composite even when it draws
// nothing. A nested box is shown by the box that nests it, so it stops here.
void VolumeBoxDraw_cls::GLDraw(VolumeBox_cls& box, const SceneDrawPass_cls& pass, int status, int lights)
{
    box.PrepareDraw(pass.mEnsemble, pass.mComposite, true);
    if (box.mbNested) return;
    GLDraw(box, pass.mbData, pass.mbGuide, lights, pass.mEnsemble, status);
}

// Returns early, without drawing slices, when the volume is off, an export runs or the view cannot
// be inverted; each of those paths still waits for the preparation threads.
void VolumeBoxDraw_cls::GLDraw(VolumeBox_cls& box, bool drawVolume, bool drawBox, int lights, int k, int status)
{
    if (drawBox) BoxDraw_cls::GLDrawBox(status);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const bool exporting = drawVolume && box.IsExportRunning();
    if (!drawVolume || exporting) {
        // Written once a step, however often it is drawn; marked done for playback only when
        // written.
        if (exporting) box.ExportSnap(box.mpCVolumeSequence->GetPCSnap(box.GetCurrentFrame()));
        // No preparation ahead outlives the pass that started it.
        box.WaitThreadsNOTDeleteFlag(&box.mbNextFinished, 1, 3);
        return;
    }
    const double nt = time ? time->GetCurrentNT(true) : 0.0;
    double modelView[16], inverse[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    // The inverse modelview gives the camera's pose in the box's own space, from which the slices
    // are cut.
    const double det = TensorMath_cls().GetInvMatrix4x4(modelView, inverse);
    // A singular view of the box (a zero scale) has no slices to speak of.
    if (!(det > 2.220446e-16 || det < -2.220446e-16)) {
        box.WaitThreadsNOTDeleteFlag(&box.mbNextFinished, 1, 3);
        return;
    }
    std::vector<double> scale(3, 1.0);
    // Missing or short groups leave 1.0 on each absent axis, because of the default vector and the
    // resize after it.
    if (ParamGroup_cls* g = box.GetPCParamGroup("Scale", "")) scale = g->GetVInterpolatedValue(nt, true, nullptr, false);
    scale.resize(3, 1.0);
    PositionAndDirection_cls pose(inverse, true);
    Direction_cls view = pose.mDirection;
    // Each view axis is multiplied by the squared scale of its component. For example, scale
    // (2,1,1) and target (1,0,0) give (4,0,0), so the length becomes 4.
    for (int c = 0; c < 3; c++) {
        const double s2 = scale[(size_t)c] * scale[(size_t)c];
        view.mTarget[c] *= s2;
        view.mTop[c] *= s2;
        view.mRight[c] *= s2;
    }
    // This length feeds CalcAllSlices and goes to the program as mScaleZdash.
    const double length = std::sqrt(view.mTarget[0] * view.mTarget[0] + view.mTarget[1] * view.mTarget[1] +
                                    view.mTarget[2] * view.mTarget[2]);
    Material_cls* material = box.GetPCDrawMaterial();
    int quality = (int)std::clamp<long long>(box.mCQuality.GetBodyINT(), -100000, 100000);
    const float alpha = material ? material->GetAlpha() : 1.0f;
    double lower[3] = {0, 0, 0}, upper[3] = {1, 1, 1};
    box.ProcTrimming(lower, upper);
    EnsembleCtrl_cls* ensemble = ClassProvider_cls::GetPCEnsembleCtrl();
    // At least 1, so the quality division below never divides by zero.
    const int samples = std::max(1, ensemble ? ensemble->GetEnsembleSampleNum() : 1);
    const float offset = DrawVolumeBox_cls::GetEnsembleOffset(k, samples);
    // Splits the quality across ensemble samples with a floor of 4. Quality 100 with 8 samples
    // gives 12, and quality 20 with 8 samples gives 2, which is raised to 4.
    if (box.mCEnsembleMod.GetBodyBOOL()) quality = std::max(quality / samples, 4);
    DrawVolumeBox_cls& slices = *box.mpCDrawVolumeBox;
    // CalcAllSlices fills the slice polygons and weights in the draw object and returns the slice
    // spacing that the program reads as mIntervalGlobal.
    const float interval =
        slices.CalcAllSlices(view, length, quality, lower, upper, offset, (int)box.mCThinOutType.GetBodyINT(),
                             (int)std::clamp<long long>(box.mCThinOutFactor.GetBodyINT(), -100, 100),
                             (float)box.mCThinOutCrit.GetBodyDOUBLE());
    const int type = (int)box.mCShader.GetBodyINT();
    const bool selfShadow = box.mCSelfShadow.GetBodyBOOL();
    // Runs before the program is begun, so the begin binds the program as rewritten for this box.
    ModifierOnShader(box, type, selfShadow);

    // Everything changed from here on is undone by the matching pop at the end of the draw.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    if (material) MaterialOptionDraw_cls::SetDepthMask(*material);
    glPushMatrix();
    float sizes[3] = {0, 0, 0}, rims[3] = {0, 0, 0};
    // Must run before SetVolumeShader: it fills the nest sizes and rims that the record carries.
    PrepareTextureAll(box, material, sizes, rims);
    const int nestType = box.GetNestType();
    // False for type 0 (fixed-function slices), for an unknown type and without a shader
    // controller; only a begun program is ended.
    const bool begun = SetVolumeShader(box, type, material, lights, lower, upper, selfShadow, alpha, interval,
                                       (float)length, sizes, rims, nestType, k);
    // Slice vertices lie in -0.5..0.5, since their texture coordinate is the position plus 0.5, so
    // doubling spreads them over -1..1.
    glScaled(2, 2, 2);
    SceneObjDraw_cls::ProcTexSpaceModBegin(box);
    glEnable(GL_BLEND);
    if (material) {
        // Type 0 has no program and uses the material's alpha blending; program types use its
        // general blend function.
        if (type == 0) MaterialOptionDraw_cls::SetAlphaBlendFunc(*material);
        else MaterialOptionDraw_cls::SetBlendFunc(*material);
    }
    DrawAllSlice(slices, quality, alpha);
    if (begun)
        if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
    SceneObjDraw_cls::ProcTexSpaceModEnd();
    glScaled(0.5, 0.5, 0.5);
    glDisable(GL_TEXTURE_3D);
    glPopMatrix();
    glPopAttrib();
    box.WaitThreadsNOTDeleteFlag(&box.mbNextFinished, 1, 3);
    GLCheckError_cls().CheckGLError("VolumeBox::End");
}

// The shadow-map pass overrides every type. Type 0 gives -1, meaning fixed-function drawing; an
// unknown type gives -2, which SetVolumeShader treats as "change nothing". For example, type 3
// with self shadow gives SHADER_VOLUME_SCATTER_SHADOW.
int VolumeBoxDraw_cls::GetShaderIndex(int type, bool selfShadow, bool makingShadowMap)
{
    if (makingShadowMap || type == 4) return SHADER_VOLUME_SHADOW_MAP;
    switch (type) {
    case 0: return -1;
    case 1: return SHADER_VOLUME_BASIC;
    case 2: return selfShadow ? SHADER_VOLUME_PHONG_SHADOW : SHADER_VOLUME_PHONG;
    case 3: return selfShadow ? SHADER_VOLUME_SCATTER_SHADOW : SHADER_VOLUME_SCATTER;
    default: return -2;
    }
}

// Unlike GetShaderIndex, type 4 maps to the cross-section program here, and the shadow-map pass is
// not considered. The result points into the controller's item vector.
ShaderItem_cls* VolumeBoxDraw_cls::GetPCShaderItem(int type, bool selfShadow)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return nullptr;
    int index = -1;
    switch (type) {
    case 1: index = SHADER_VOLUME_BASIC; break;
    case 2: index = selfShadow ? SHADER_VOLUME_PHONG_SHADOW : SHADER_VOLUME_PHONG; break;
    case 3: index = selfShadow ? SHADER_VOLUME_SCATTER_SHADOW : SHADER_VOLUME_SCATTER; break;
    case 4: index = SHADER_VOLUME_CROSS_SECTION; break;
    default: return nullptr;
    }
    return &shaders->mVCShaderItem[(size_t)index];
}

namespace {
// The same text is both inserted and searched for, so a program built from a rewritten source can
// be recognised.
const char* const kWithoutNests = "#define HV_VOLUME_NO_NEST\n";
}  // namespace

// "#version 120\nmain" becomes "#version 120\n#define HV_VOLUME_NO_NEST\nmain". A source without a
// version line gets the define prepended. A lone version line with no newline gets a newline and
// the define appended.
wxString VolumeBoxDraw_cls::WithoutNests(const wxString& fragment)
{
    // After the version line, which must stay first.
    if (!fragment.StartsWith("#version")) return kWithoutNests + fragment;
    const size_t end = fragment.find('\n');
    if (end == wxString::npos) return fragment + "\n" + kWithoutNests;
    return fragment.Left(end + 1) + kWithoutNests + fragment.Mid(end + 1);
}

// A plain substring test on the working source, the text the program was last built from.
bool VolumeBoxDraw_cls::IsBuiltWithoutNests(const ShaderItem_cls& item)
{
    return item.mStrWorkingFragment.Contains(kWithoutNests);
}

void VolumeBoxDraw_cls::ModifierOnShader(VolumeBox_cls& box, int type, bool selfShadow)
{
    ShaderItem_cls* item = GetPCShaderItem(type, selfShadow);
    if (!item) return;
    // Null when the box has no such modifier or one of another class; a program still built with a
    // modifier then needs a rebuild without it.
    auto* coord = dynamic_cast<VolumeCoord_cls*>(box.GetPCVolumeCoord());
    auto* mask = dynamic_cast<VolumeMask_cls*>(box.GetPCVolumeMask());
    VolumeCoord_cls::State coordState;
    int maskType = 0;
    float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    bool rebuild = false;
    if (coord) {
        coordState = coord->GetState();
        rebuild = VolumeShaderStatus_cls::IsStatusChanged(item->mCStatusVolumeCoord, coordState);
    } else {
        rebuild = item->mCStatusVolumeCoord.mbPresentBuilt;
    }
    if (mask) {
        mask->GetState(maskType, lo, hi);
        rebuild = VolumeShaderStatus_cls::IsStatusChanged(item->mCStatusVolumeMask, maskType, lo, hi) || rebuild;
    } else {
        rebuild = item->mCStatusVolumeMask.mbPresentBuilt || rebuild;
    }
    // While no box nests another the program is built without the nests' code; one box that
    // nests, anywhere in the scene, keeps it in for all, so that boxes drawn one after the
    // other do not rebuild the shared program back and forth.
    const bool withoutNests = !VolumeBox_cls::IsNestingInScene();
    // A change of nesting alone also forces a rebuild.
    rebuild = rebuild || withoutNests != IsBuiltWithoutNests(*item);
    if (!rebuild) return;
    // The coordinate text first, then the mask's, both on the source as read.
    ShaderStatusVolumeCoord_cls coordStatus;
    ShaderStatusVolumeMask_cls maskStatus;
    // Starts from the source as read, not the working one, so rewrites never pile onto an earlier
    // rewrite.
    wxString text = item->mStrFragment;
    if (withoutNests) text = WithoutNests(text);
    if (coord) {
        VolumeShaderStatus_cls::SetStatus(coordStatus, coordState);
        text = coord->GetStrModifiedShader(text);
    }
    if (mask) {
        VolumeShaderStatus_cls::SetStatus(maskStatus, maskType, lo, hi);
        text = mask->GetStrModifiedShader(text);
    }
    // The statuses are handed over with the text; an absent modifier's status is passed as
    // constructed.
    item->RebuildWithFragment(text, coordStatus, maskStatus);
}

// Acts on whichever 3-D texture is bound on the active unit. Any nonzero filter setting means
// linear. An unknown wrap value returns after the filters, so the wrap modes stay as they were.
void VolumeBoxDraw_cls::SetTexture3DParameter(Material_cls* material)
{
    if (!material) return;
    const GLint filter = material->mCTexFilter.GetBodyINT() != 0 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = -1;
    switch (material->mCTexWrap.GetBodyINT()) {
    case 0: wrap = GL_CLAMP_TO_EDGE; break;
    case 1: wrap = GL_REPEAT; break;
    case 2: wrap = GL_CLAMP; break;
    default: return;
    }
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, wrap);
}

void VolumeBoxDraw_cls::PrepareTextureAll(VolumeBox_cls& box, Material_cls* material, float* sizes, float* rims)
{
    glEnable(GL_TEXTURE_3D);
    // Units 1 to 4: this box and its chain of first nested boxes, each at most once.
    const std::vector<VolumeBox_cls*> chain = box.GetVpCChain(4);
    // Every texture of the chain is prepared first, then all are bound; box i goes on unit i+1.
    for (size_t i = 0; i < chain.size(); i++) VolumeFoRenderDraw_cls::PrepareTexture(*chain[i]->mpCCurrent, (int)i + 1);
    for (size_t i = 0; i < chain.size(); i++) {
        VolumeFoRenderDraw_cls::BindTexture(*chain[i]->mpCCurrent, (int)i + 1);
        // Repeated after each bind, because texture parameters belong to the texture object bound
        // at that moment.
        SetTexture3DParameter(material);
    }
    std::vector<float> nestSizes, nestRims;
    box.GetVNest(nestSizes, nestRims);
    // At most three values each are copied; entries the box does not supply stay as the caller set
    // them.
    for (size_t i = 0; i < 3 && i < nestSizes.size(); i++) sizes[i] = nestSizes[i];
    for (size_t i = 0; i < 3 && i < nestRims.size(); i++) rims[i] = nestRims[i];
    // Unit 0 is left active when this returns, whether or not a colour curve is bound.
    glActiveTexture(GL_TEXTURE0);
    if (ColorCurve_cls* curve = box.GetPCColorCurve(0)) {
        ColorCurveDraw_cls::PrepareTexture(*curve, box.mCRepeatCC.GetBodyBOOL(), 1.0f, true);
        ColorCurveDraw_cls::BindTexture(*curve, 0, false);
    }
}

// Returns false without touching the program when the index is -1, -2 or there is no shader
// controller.
bool VolumeBoxDraw_cls::SetVolumeShader(VolumeBox_cls& box, int type, Material_cls* material, int lights,
                                        const double* lower, const double* upper, bool selfShadow, float alpha,
                                        float interval, float length, const float* sizes, const float* rims,
                                        int nestType, int k)
{
    const bool shadowMap = ShadowMapCtrl_cls::IsMakingShadowMap();
    const int index = GetShaderIndex(type, selfShadow, shadowMap);
    // Returns before the store, so the slices keep their previous index.
    if (index == -2) return false;
    // DrawAllSlice passes this index to SetIntervalFactorVolume; -1 is stored for type 0.
    box.mpCDrawVolumeBox->mShaderIndex = index;
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (index == -1 || !shaders) return false;
    const int quality = (int)std::clamp<long long>(box.mCShaderQuality.GetBodyINT(), -1000000, 1000000);
    const float shadowFactor = (float)box.mCShadowFactor.GetBodyDOUBLE();
    const float scatter = (float)box.mCShaderFactor.GetBodyDOUBLE();
    const float delta = (float)box.mCShaderDelta.GetBodyDOUBLE();
    // Each record: made, filled with what its program reads, handed to its begin and deleted.
    auto common = [&](auto& p) {
        FillBase(p, material, box, lower, upper, interval, length, sizes, rims, nestType);
        FillSwitches(p, material, box);
    };
    auto lit = [&](auto& p) {
        common(p);
        FillColours(p, material);
        p.mLightNumber = lights;
    };
    auto shadowed = [&](auto& p) {
        lit(p);
        p.mShadowQuality = quality;
        p.mShadowScale = shadowFactor;
        p.mShadowOpacity = alpha;
    };
    switch (index) {
    case SHADER_VOLUME_SHADOW_MAP: {
        // The record lives only for the Begin call and is deleted as soon as it returns.
        auto* p = new VolumeShadowMapParam_cls();
        common(*p);
        // Only the shadow-map record carries the ensemble sample.
        p->mEnsembleIndex = k;
        shaders->BeginVolumeShadowMap(p);
        delete p;
        break;
    }
    case SHADER_VOLUME_BASIC: {
        auto* p = new VolumeBasicParams_cls();
        common(*p);
        shaders->BeginVolumeBasic(p);
        delete p;
        break;
    }
    case SHADER_VOLUME_PHONG: {
        auto* p = new VolumePhongParams_cls();
        lit(*p);
        p->mDelta = delta;
        shaders->BeginVolumePhong(p);
        delete p;
        break;
    }
    case SHADER_VOLUME_PHONG_SHADOW: {
        auto* p = new VolumePhongShadowParams_cls();
        shadowed(*p);
        p->mDelta = delta;
        shaders->BeginVolumePhongShadow(p);
        delete p;
        break;
    }
    case SHADER_VOLUME_SCATTER: {
        auto* p = new VolumeScatterParams_cls();
        lit(*p);
        p->mScatterFactor = scatter;
        shaders->BeginVolumeScatter(p);
        delete p;
        break;
    }
    case SHADER_VOLUME_SCATTER_SHADOW: {
        auto* p = new VolumeScatterShadowParams_cls();
        shadowed(*p);
        p->mScatterFactor = scatter;
        shaders->BeginVolumeScatterShadow(p);
        delete p;
        break;
    }
    default: return false;
    }
    return true;
}

// Each slice's alpha is the opacity from GetSliceColor times that slice's weight, and the same
// weight goes to the program's interval factor.
void VolumeBoxDraw_cls::DrawAllSlice(DrawVolumeBox_cls& slices, int quality, float alpha)
{
    float factor = 1.0f, opacity = 1.0f;
    DrawVolumeBox_cls::GetSliceColor(alpha, quality, factor, opacity);
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    for (size_t k = 0; k < slices.mVVCSlice.size(); k++) {
        // Checks at slices 0, 20, 40 and so on. After a forced abort the loop runs on but skips
        // every remaining slice.
        if (k % 20 == 0) CheckAbortionOfFrameMain();
        if (TimeCtrl_cls::IsForceAbort()) continue;
        glColor4f(factor, factor, factor, opacity * slices.mVWeight[k]);
        if (shaders) shaders->SetIntervalFactorVolume(slices.mShaderIndex, slices.mVWeight[k]);
        DrawSingleSlice(slices, (int)k);
    }
    // Leaves the standard alpha blend set for colour and alpha alike, whatever blend the slices
    // used.
    if (GLExtentions_cls* gl = ClassProvider_cls::GetPCGLExtentions())
        gl->BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void VolumeBoxDraw_cls::DrawSingleSlice(DrawVolumeBox_cls& slices, int k)
{
    glBegin(GL_POLYGON);
    for (const Position_cls& p : slices.mVVCSlice[(size_t)k]) {
        // A slice vertex at (-0.5, 0, 0.5) samples texture coordinate (0, 0.5, 1).
        glTexCoord3d(p.x + 0.5, p.y + 0.5, p.z + 0.5);
        glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
}

VolumeBox_cls* VolumeBoxDraw_cls::BeginCrossSection(SceneObj_cls& shape, int type, Material_cls* material, int sample,
                                                    int composite)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    // A null material leaves the object null, so every later use of the material is on a non-null
    // pointer.
    SceneObj_cls* object = scene && material ? scene->GetPCFromName(material->mCLinkedVolume.GetBodySTR()) : nullptr;
    // Requires the exact class name; a scene object of any other class is refused.
    if (!object || !object->IsSameAs("VolumeBox_cls")) return nullptr;
    auto* volume = static_cast<VolumeBox_cls*>(object);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    double shapeMatrix[16], volumeMatrix[16], texture[16];
    shape.GetMatrix16(shapeMatrix, nt, nullptr);
    volume->GetMatrix16(volumeMatrix, nt, nullptr);
    // A volume of zero scale has no inverse: there is no place on it to show.
    if (!CrossSection_cls::GetTexMatrix(type, shapeMatrix, volumeMatrix, texture)) return nullptr;
    volume->PrepareDraw(sample, composite, false);
    // Type 4 selects the cross-section program for the rewrite.
    ModifierOnShader(*volume, 4, false);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    float sizes[3] = {0, 0, 0}, rims[3] = {0, 0, 0};
    PrepareTextureAll(*volume, volume->GetPCDrawMaterial(), sizes, rims);
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) {
        auto* p = new VolumeCrossSectionParam_cls();
        p->mIgnoreAlpha = material->mCIgnoreAlphaForCR.GetBodyBOOL() ? 1 : 0;
        p->mNestType = volume->GetNestType();
        // The clip box is the whole unit cube: cross sections ignore the box's trimming.
        for (int k = 0; k < 3; k++) {
            p->mNestSize[k] = sizes[k];
            p->mNestRim[k] = rims[k];
            p->mClipBoxMin[k] = 0.0f;
            p->mClipBoxMax[k] = 1.0f;
        }
        shaders->BeginVolumeCrossSection(p);
        delete p;
    }
    SceneObjDraw_cls::ProcTexSpaceModBegin(*volume);
    // Multiplies onto the texture matrix as ProcTexSpaceModBegin left it, then returns to
    // modelview for the caller's shape.
    glMatrixMode(GL_TEXTURE);
    glMultMatrixd(texture);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_BLEND);
    MaterialOptionDraw_cls::SetAlphaBlendFunc(*material);
    MaterialOptionDraw_cls::SetDepthMask(*material);
    MaterialDraw_cls::SetCulling(*material);
    float rgba[4];
    CrossSection_cls::GetColor(material->GetAlpha(), rgba);
    glColor4fv(rgba);
    // The attributes and matrix pushed above stay pushed until EndCrossSection.
    return volume;
}

// The lighting and 2-D texture disables come after the pop, so both are off afterwards whatever
// the pushed state held.
void VolumeBoxDraw_cls::EndCrossSection(VolumeBox_cls&)
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
    SceneObjDraw_cls::ProcTexSpaceModEnd();
    glDisable(GL_TEXTURE_3D);
    glDisable(GL_BLEND);
    glPopMatrix();
    glPopAttrib();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
}

void VolumeBoxDraw_cls::DrawTL(VolumeBox_cls& box, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left, int top,
                               int right, int height, double bandStart, double bandEnd)
{
    auto* remap = dynamic_cast<SequenceRemap_cls*>(box.GetPCValidModifier("SequenceRemap"));
    // Without a valid "SequenceRemap" modifier the strip gets no remap group and no repeat.
    DataSequenceDraw_cls::DrawTL(*box.mpCVolumeSequence, dc, geom, strip, left, top, right, height, bandStart, bandEnd,
                                 remap ? remap->GetPCRemapGroup() : nullptr, remap && remap->IsRepeat());
}
