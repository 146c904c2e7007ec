/*
 * The base scene object owns four transform groups, its attributes and its data processors, and
 * keeps its name in step with the controller's index and the config tags. A world matrix is built
 * by recursing through the parents and combining scale, rotation and translation at a time. Groups
 * are looked up by plain name or by "attribute::group" paths. Per-class work is dispatched by
 * comparing class tags rather than through virtual calls. Instances copy their modifier into the
 * shared object only while measuring its distance from the eye, for draw ordering.
 */
#include "SCENEOBJ/clsSceneObj.h"

#include <wx/debug.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "CORE/clsMisc.h"
#include "CORE/clsPosition.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "TIME/clsTimeCtrl.h"

namespace {

ParamGroup_cls* NewGroup(const wchar_t* name, std::initializer_list<const wchar_t*> members)
{
    wxArrayString names;
    names.Alloc(members.size());
    for (const wchar_t* m : members) names.Add(m);
    return new ParamGroup_cls(name, names);
}

}  // namespace

// Kind 1 marks a scene object for ParentObj_cls. The default draw order is 2.
SceneObj_cls::SceneObj_cls(ParentObj_cls* parent) : ParentObj_cls(1), mpCParent(parent)
{
    mDrawOrder = 2;
    LoadIdentity(mModifierMatrix);
    // The push order matters: indices 2 and 3 below are Quaternion and Scale.
    mVpCParamGroup.push_back(NewGroup(L"Position", {L"x", L"y", L"z"}));
    mVpCParamGroup.push_back(NewGroup(L"RotationEuler", {L"x", L"y", L"z"}));
    mVpCParamGroup.push_back(NewGroup(L"Quaternion", {L"w", L"x", L"y", L"z"}));
    mVpCParamGroup.push_back(NewGroup(L"Scale", {L"x", L"y", L"z"}));
    // The quaternion starts at w = 1 and the scale at 1 on each axis.
    mVpCParamGroup[2]->SetInitValue(1.0, 0.0, 0.0, 0.0);
    mVpCParamGroup[3]->SetInitValue(1.0, 1.0, 1.0, 0.0);
}

SceneObj_cls::~SceneObj_cls()
{
    wxASSERT_MSG(mReferenceCounter == 0, "SRC/SCENEOBJ/clsSceneObj: mReferenceCounter == 0");
    for (ParamGroup_cls* g : mVpCParamGroup) delete g;
    mVpCParamGroup.clear();
    // Attributes and data processors are removed from the back, each through
    // Attribute_cls::Delete.
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        while (!list->empty()) {
            Attribute_cls* a = list->back();
            list->pop_back();
            Attribute_cls::Delete(a);
        }
    }
    // The children go while this object is still whole, then the object leaves the index.
    Clear();
    if (mpCIndexOwner) mpCIndexOwner->IndexRemove(this, GetStrName());
}

void SceneObj_cls::Initialize(wxString name)
{
    if (mStrClassTag.empty()) mStrClassTag = "BaseSceneObj";
    if (name.empty()) {
        SceneObjCtrl_cls* ctrl = GetPCSceneObjCtrl();
        // Without a controller, the name is the class tag itself.
        name = ctrl ? ctrl->GetStrUniqueName(mStrClassTag) : mStrClassTag;
    }
    mCName.SetItem(L"Name=", name);
    mCConfList.Add(&mCVisible, L"Visible=", L"1", L"");
    mCConfList.Add(&mCShy, L"Shy=", L"0", L"TIMELINE");
    mCConfList.Add(&mCUseImageInterp, L"UseImageInterp=", L"1", L"VIEW3D::PROPERTY_OBJECT");
    mCConfList.Add(&mCUseQuaternion, L"UseQuaternion=", L"0", L"VIEW3D::PROPERTY_OBJECT");
    SyncConfListTag();
    mReferenceCounter = 0;
}

wxString SceneObj_cls::GetStrParentName() const
{
    // Both a missing parent and the controller give "ROOT".
    if (!mpCParent || !mpCParent->mIsSceneObj) return "ROOT";
    return static_cast<SceneObj_cls*>(mpCParent)->GetStrName();
}

// Only primitives and lights have a base name; every other class gives an empty string.
wxString SceneObj_cls::GetStrBaseName()
{
    if (IsSameAs("Primitive_cls")) return static_cast<Primitive_cls*>(this)->GetStrInitName();
    if (IsSameAs("LightSource_cls")) return static_cast<LightSource_cls*>(this)->GetStrInitName();
    return "";
}

int SceneObj_cls::GetChildIndex()
{
    return mpCParent ? mpCParent->GetIndexFromPC(this) : -1;
}

wxString SceneObj_cls::GetStrTag() const
{
    // This prefix begins each command path built in SetParam3Command.
    return "SceneObjCtrl::Obj::" + GetStrName();
}

void SceneObj_cls::SyncConfListTag()
{
    // Everything is retagged with the current name, so this must run after any rename, as
    // ProcRename does.
    mCConfList.SetTag(L"SceneObj::" + GetStrName());
    const wxString owner = GetStrName();
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) a->SetConfListTagForSceneObjAttribute(a->GetStrName(), owner);
    }
    if (IsSameAs("Particle_cls")) static_cast<Particle_cls*>(this)->SyncConfListTagParticleFormat();
    if (IsSameAs("VolumeBox_cls")) static_cast<VolumeBox_cls*>(this)->SyncConfListTagVolumeFormat();
    if (IsSameAs("Streamline_cls")) static_cast<Streamline_cls*>(this)->SyncConfListTagStreamlineFormat();
}

void SceneObj_cls::ProcRename(wxString name)
{
    SceneObjCtrl_cls* ctrl = mpCIndexOwner;
    // The object leaves the index under its old name before the name changes and is added again
    // after. The other way round would leave an entry under the old name.
    if (ctrl) ctrl->IndexRemove(this, GetStrName());
    mCName.SetBodyFromData(name);
    if (ctrl) ctrl->IndexAdd(this);
    SyncConfListTag();
}

// Only this object's attribute and data-processor names are checked. New candidates are drawn
// until one is free.
wxString SceneObj_cls::GetStrUniqueName(wxString name)
{
    auto taken = [this](const wxString& n) {
        for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
            for (Attribute_cls* a : *list) {
                if (a->GetStrName() == n) return true;
            }
        }
        return false;
    };
    while (taken(name)) name = GetStrNewCandidate(name);
    return name;
}

// ---------------------------------------------------------------------------------------------
// Transform

std::vector<double> SceneObj_cls::GetGroupValues(const wxString& group, double t)
{
    // Names are compared where they are kept: every frame places every object through here.
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g->mCItemName.mstrBody == group) return g->GetVInterpolatedValue(t, true, nullptr, false);
    }
    return {};
}

void SceneObj_cls::ApplyTranslate(double* m, double t)
{
    static const wxString name("Position");  // made once, as the other group names below
    std::vector<double> p = GetGroupValues(name, t);
    // Missing keys are padded with zeros, so an empty group gives (0, 0, 0).
    p.resize(3, 0.0);
    Translate(m, p.data());
}

void SceneObj_cls::ApplyRotate(double* m, double t)
{
    if (mCUseQuaternion.GetBodyBOOL()) {
        ApplyQuaternion(m, t);
        return;
    }
    static const wxString name("RotationEuler");
    std::vector<double> e = GetGroupValues(name, t);
    e.resize(3, 0.0);
    // The Euler keys are in degrees and are applied about X, then Y, then Z.
    const double toRad = 3.14159 / 180.0;
    RotateX(m, e[0] * toRad);
    RotateY(m, e[1] * toRad);
    RotateZ(m, e[2] * toRad);
}

void SceneObj_cls::ApplyQuaternion(double* m, double t)
{
    static const wxString name("Quaternion");
    std::vector<double> q = GetGroupValues(name, t);
    q.resize(4, 0.0);
    // A zero (or broken) quaternion from the keys has no rotation to normalise: no turn.
    const double len2 = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    // A NaN length fails the test len2 > 0.0, so it also gives no turn.
    if (!(len2 > 0.0) || !std::isfinite(len2)) return;
    double r[16];
    QuaternionToMatrix(r, q[0], q[1], q[2], q[3]);
    Multiply(r, m);
}

void SceneObj_cls::GetMatrix16(double* out, double t, double* offset)
{
    double p[16], s[16], e[16], tr[16];
    LoadIdentity(p);
    // The parent's full matrix comes first, by recursion; at the root it stays the identity.
    if (mpCParent && mpCParent->mIsSceneObj) static_cast<SceneObj_cls*>(mpCParent)->GetMatrix16(p, t, nullptr);
    LoadIdentity(s);
    static const wxString scaleName("Scale"), modifierPass("TransformRot");
    std::vector<double> scale = GetGroupValues(scaleName, t);
    // Missing scale values are padded with 1, so a group holding only x = 2 scales by (2, 1, 1).
    scale.resize(3, 1.0);
    Scale(s, scale.data());
    LoadIdentity(e);
    ApplyRotate(e, t);
    LoadIdentity(tr);
    ApplyTranslate(tr, t);
    // The offset is added to the translation elements 12 to 14 before rotation and scale are
    // combined.
    if (offset) {
        tr[12] += offset[0];
        tr[13] += offset[1];
        tr[14] += offset[2];
    }
    Multiply(tr, e);  // e = T.R
    // The modifier pass gets T.R and the parent matrix before the scale is multiplied in.
    ProcModifier(modifierPass, e, p);
    Multiply(e, s);   // s = E.S
    Multiply(p, s);   // s = P.E.S
    std::memcpy(out, s, sizeof s);
}

std::vector<double> SceneObj_cls::GetPositionGlobal(double t, double* offset)
{
    double m[16];
    GetMatrix16(m, t, offset);
    // The translation part of the world matrix is the global position.
    return {m[12], m[13], m[14]};
}

// ---------------------------------------------------------------------------------------------
// Groups

ParamGroup_cls* SceneObj_cls::GetPCParamGroup(wxString name, wxString further)
{
    // Names are compared where they are kept: every line an object reads may ask here.
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g->mCItemName.mstrBody == name) return g;
    }
    // A joined path is split only when no further part was given. For example, "Material::Color"
    // becomes the name "Material" with the further part "Color".
    if (further.empty() && name.Contains("::")) {
        wxString rest = name;
        name = PopStrItemFromStrLine(rest, "::");
        further = rest;
    }
    for (Attribute_cls* a : mLpCAttribute) {
        if (a->mCItemName.mstrBody != name) continue;
        wxString rest = further;
        const wxString group = PopStrItemFromStrLine(rest, "::");
        // If the further part names no group, the attribute's own group of the same name is tried.
        // For example, "RenderProp" with no further part asks for the group "RenderProp".
        if (ParamGroup_cls* g = a->GetPCParamGroup(group)) return g;
        return a->GetPCParamGroup(name);
    }
    for (Attribute_cls* a : mLpCDataProc) {
        if (a->mCItemName.mstrBody != name) continue;
        wxString rest = further;
        const wxString group = PopStrItemFromStrLine(rest, "::");
        for (ParamGroup_cls* g : a->mVpCParamGroup) {
            if (g && g->mCItemName.mstrBody == group) return g;
        }
        return nullptr;  // a data processor has no group of its own name
    }
    return nullptr;
}

// k steps through the attributes of that name. The first one whose "Validity=" is on is returned,
// and the first missing one ends the search.
Attribute_cls* SceneObj_cls::GetPCValidModifier(wxString name)
{
    for (int k = 0;; k++) {
        Attribute_cls* a = GetPCAttribute(name, k);
        if (!a) return nullptr;
        ConfItem_cls* validity = a->GetPCItem("Validity=");
        if (validity && validity->GetBodyBOOL()) return a;
    }
}

bool SceneObj_cls::IsParamGroupExist(ParamGroup_cls* group) const
{
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g == group) return true;
    }
    return false;
}

void SceneObj_cls::SetParam3Command(wxString group, double* values, bool force, int count)
{
    ParamGroup_cls* g = GetPCParamGroup(group, "");
    if (!g || !values) return;
    const double t = ClassProvider_cls::GetCurrentNT();
    // The count is capped by the number of parameters, so count 3 on a four-member group sets only
    // x, y and z.
    const int n = std::min(count, (int)g->mVCParameter.size());
    Misc_cls misc;
    for (int i = 0; i < n; i++) {
        Parameter_cls& p = g->mVCParameter[(size_t)i];
        const double v = p.GetValue(t);
        // Unless forced, values within 1e-6 of the current value are left alone.
        if (!force && misc.IsNearlySame(v, values[i], 1e-6)) continue;
        // The command path reads, for example, "SceneObjCtrl::Obj::Box::Position::x".
        p.SetValueAtCommand(t, values[i], GetStrTag() + "::" + g->GetStrName() + "::" + p.GetStrName(), -1, 1.0);
    }
}

void SceneObj_cls::SetParamD3Command(wxString group, double* delta)
{
    ParamGroup_cls* g = GetPCParamGroup(group, "");
    if (!g || !delta || g->mVCParameter.size() < 3) return;
    const double t = ClassProvider_cls::GetCurrentNT();
    double values[3];
    // The delta is added to the current values. Components with a zero delta are then skipped as
    // unchanged.
    for (int i = 0; i < 3; i++) values[i] = g->mVCParameter[(size_t)i].GetValue(t) + delta[i];
    SetParam3Command(group, values, false, 3);
}

Material_cls* SceneObj_cls::GetPCMaterial()
{
    // Only these classes report a material; any other class gives null.
    static const char* const classes[] = {"Primitive_cls", "MeshObj_cls",    "TextObj_cls",
                                          "VolumeBox_cls", "Isosurface_cls", "HeightField_cls"};
    for (const char* c : classes) {
        if (IsSameAs(c)) return dynamic_cast<Material_cls*>(GetPCAttributeFromAttribName("Material_cls", 0));
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Per-class dispatch. The data viewers hold data sequences, which count, read ahead and
// release; a mesh counts the data it holds; no other class holds data.

int SceneObj_cls::GetUsedMemoryMB()
{
    // Bytes are floored to whole megabytes, so 3,145,728 bytes gives 3, capped at INT_MAX.
    return (int)std::min<long long>(GetUsedMemoryByte() / 1048576, INT_MAX);
}

long long SceneObj_cls::GetUsedMemoryByte()
{
    if (IsSameAs("Particle_cls")) return static_cast<Particle_cls*>(this)->GetUsedMemoryByte();
    if (IsSameAs("VolumeBox_cls")) return static_cast<VolumeBox_cls*>(this)->GetUsedMemoryByte();
    if (IsSameAs("Streamline_cls")) return static_cast<Streamline_cls*>(this)->GetUsedMemoryByte();
    if (IsSameAs("MeshObj_cls")) return static_cast<MeshObj_cls*>(this)->mCMesh.GetUsedMemoryByte();
    return 0;
}

void SceneObj_cls::PrefetchData(long long* room)
{
    if (IsSameAs("Particle_cls")) static_cast<Particle_cls*>(this)->PrefetchData(room);
    if (IsSameAs("VolumeBox_cls")) static_cast<VolumeBox_cls*>(this)->PrefetchData(room);
    if (IsSameAs("Streamline_cls")) static_cast<Streamline_cls*>(this)->PrefetchData(room);
}

long long SceneObj_cls::GetMemoryRoomByte()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    return scene ? scene->GetMemoryRoomByte() : Preference_cls::GetMemoryLimitByte();
}

void SceneObj_cls::PrefetchDataWithinBudget()
{
    long long room = GetMemoryRoomByte();
    PrefetchData(&room);
}

DataSequence_cls* SceneObj_cls::GetPCDataSequence(SequenceRemap_cls** remap)
{
    DataSequence_cls* sequence = nullptr;
    if (IsSameAs("Particle_cls")) sequence = static_cast<Particle_cls*>(this)->mpCParticleSequence;
    if (IsSameAs("VolumeBox_cls")) sequence = static_cast<VolumeBox_cls*>(this)->mpCVolumeSequence;
    if (IsSameAs("Streamline_cls")) sequence = static_cast<Streamline_cls*>(this)->mpCSequence;
    // A remap is fetched only when the object holds a sequence.
    if (remap) *remap = sequence ? static_cast<DataViewerBase_cls*>(this)->GetPCRemap(false) : nullptr;
    return sequence;
}

void SceneObj_cls::ReleaseMemoryData()
{
    if (IsSameAs("Particle_cls")) static_cast<Particle_cls*>(this)->ReleaseMemoryData();
    if (IsSameAs("VolumeBox_cls")) static_cast<VolumeBox_cls*>(this)->ReleaseMemoryData();
    if (IsSameAs("Streamline_cls")) static_cast<Streamline_cls*>(this)->ReleaseMemoryData();
}

// ---------------------------------------------------------------------------------------------
// Lights

bool SceneObj_cls::IsActiveLight(bool shadowOnly)
{
    // A light is active when "Valid=" is on. For a shadow count, "CastShadow=" must also be on.
    if (!IsSameAs("LightSource_cls")) return false;
    ConfItem_cls* valid = GetPCItem("Valid=");
    if (!valid || !valid->GetBodyBOOL()) return false;
    if (!shadowOnly) return true;
    ConfItem_cls* cast = GetPCItem("CastShadow=");
    return cast && cast->GetBodyBOOL();
}

SceneObj_cls* SceneObj_cls::GetPCActiveLight(int& counter, int index, bool shadowOnly)
{
    // Counting is pre-order: this light takes its number before its children do.
    if (IsActiveLight(shadowOnly)) {
        if (counter == index) return this;
        counter++;
    }
    for (SceneObj_cls* c : mLpCChild) {
        if (SceneObj_cls* found = c->GetPCActiveLight(counter, index, shadowOnly)) return found;
    }
    return nullptr;
}

int SceneObj_cls::GetActiveLightNum(bool shadowOnly)
{
    int n = IsActiveLight(shadowOnly) ? 1 : 0;
    for (SceneObj_cls* c : mLpCChild) n += c->GetActiveLightNum(shadowOnly);
    return n;
}

bool SceneObj_cls::ComparePointer(const SceneObj_cls* a, const SceneObj_cls* b)
{
    // A higher draw order ranks first.
    return a->mDrawOrder > b->mDrawOrder;
}

bool operator>(const SceneObj_cls& a, const SceneObj_cls& b)
{
    return a.mDrawOrder > b.mDrawOrder;
}

SceneObjInstance_cls::SceneObjInstance_cls(SceneObj_cls* object) : mpCObj(object)
{
    TensorMath_cls().LoadIdentity(mInstanceMatrix);
}

void SceneObjInstance_cls::ApplyToObject()
{
    std::memcpy(mpCObj->mModifierMatrix, mInstanceMatrix, sizeof mInstanceMatrix);
    mpCObj->mModifierIndex = mInstanceModifierIndex;
}

void SceneObjInstance_cls::RestoreObject()
{
    mpCObj->ClearModifierMatrix();
    mpCObj->mModifierIndex = 0;
}

void SceneObjInstance_cls::SetDistance(Position_cls eye, double nt)
{
    // The instance's modifier is put into the shared object only for this matrix, then cleared, so
    // the object carries no instance's state afterwards. The matrix is kept in mMatrix and marked
    // by mbMatrix.
    ApplyToObject();
    double* m = mMatrix;
    mpCObj->GetMatrix16(m, nt, nullptr);
    mbMatrix = true;
    RestoreObject();
    const double dx = m[12] - eye.x, dy = m[13] - eye.y, dz = m[14] - eye.z;
    // The squared distance is enough for ordering, so no square root is taken.
    mDistance = dx * dx + dy * dy + dz * dz;
}

bool SceneObjInstance_cls::ComparePointer(const SceneObjInstance_cls* a, const SceneObjInstance_cls* b)
{
    return *a > *b;
}

bool operator>(const SceneObjInstance_cls& a, const SceneObjInstance_cls& b)
{
    // Ranks first, distances only between equal ranks: comparing ranks only when the classes
    // differ (and distances otherwise) is no order at all once two classes share a rank.
    if (a.mpCObj->mDrawOrder != b.mpCObj->mDrawOrder) return a.mpCObj->mDrawOrder > b.mpCObj->mDrawOrder;
    // Between equal ranks the farther instance comes first; for example, distances 9 and 4 rank 9
    // before 4.
    return a.mDistance > b.mDistance;
}
