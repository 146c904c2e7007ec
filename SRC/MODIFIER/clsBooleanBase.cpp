/*
 * Stores the boolean settings and builds change signatures. A signature is a string that joins
 * every value that affects processing, so any change makes the string differ. Object lookup by
 * name goes through the scene controller. The signature of the shape object is reused by both the
 * snapshot version (GetStrProcCounterClone) and the live version (GetStrProcCounterParam). The
 * panel copy binds the box and radius groups to one float item per member.
 */
#include "MODIFIER/clsBooleanBase.h"

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

namespace {

SceneObj_cls* FindObject(const wxString& name)
{
    // The result is null when there is no scene controller or no object with that name.
    SceneObjCtrl_cls* ctrl = ClassProvider_cls::GetPCSceneObjCtrl();
    return ctrl ? ctrl->GetPCFromName(name) : nullptr;
}

wxString Matrix16Text(const double* m)
{
    wxString s;
    // The 16 elements are appended in index order, each formatted with "%g".
    for (int i = 0; i < 16; i++) s << wxString::Format("%g", m[i]);
    return s;
}

wxString GroupValues(ParamGroup_cls* g, double t)
{
    // A missing group adds nothing to the signature.
    return g ? g->GetStrValues(t, true) : wxString();
}

}  // namespace

BooleanBase_cls::BooleanBase_cls(wxString className, wxString name, wxString ownerObjectName)
    : ModifierBase_cls(className, name)
{
    SetConfListTagForSceneObjAttribute(name, ownerObjectName);
    // The defaults are operation 0 (intersect), shape 0 (box) and no shape object.
    mCConfList.Add(&mCBooleanType, "BooleanType=", "0", "VIEW3D::PROPERTY_DATAPROC");
    mCConfList.Add(&mCBooleanShape, "BooleanShape=", "0", "VIEW3D::PROPERTY_DATAPROC");
    mCConfList.Add(&mCBooleanObject, "BooleanObject=", "None", "VIEW3D::PROPERTY_DATAPROC");
    InitializeAndPushParam(GetPCNewParamGroup("X Min/Max", "Min", "Max", ""), 0, 1, 0);
    InitializeAndPushParam(GetPCNewParamGroup("Y Min/Max", "Min", "Max", ""), 0, 1, 0);
    InitializeAndPushParam(GetPCNewParamGroup("Z Min/Max", "Min", "Max", ""), 0, 1, 0);
    AddOneDimParam("Radius", "R", 1);
}

void BooleanBase_cls::SelectObject(wxString objectName)
{
    mCBooleanObject.PushCommandPair(objectName);
}

void BooleanBase_cls::GetMatrix16TgtInv(AttributeClone_cls* clone, double* m, double t)
{
    TensorMath_cls math;
    // The object name is read from the snapshot's own item, not from the live attribute, so a
    // worker uses the name captured with the snapshot.
    ConfItem_cls* item = clone ? clone->GetPCItem("BooleanObject=") : nullptr;
    SceneObj_cls* target = item ? FindObject(item->GetBodySTR()) : nullptr;
    if (!target) {
        math.LoadIdentity(m);
        return;
    }
    double model[16];
    target->GetMatrix16(model, t, nullptr);
    // A singular matrix leaves the output unwritten: start from the identity.
    math.LoadIdentity(m);
    math.GetInvMatrix4x4(model, m);
}

wxString BooleanBase_cls::GetStrProcCounterForTgtObj(wxString objectName, double t)
{
    wxString s;
    TensorMath_cls math;
    double inverse[16];
    // The identity is loaded first, so the signature holds the identity when there is no object or
    // when the object's matrix cannot be inverted.
    math.LoadIdentity(inverse);
    if (SceneObj_cls* target = FindObject(objectName)) {
        // Only meshes and primitives add a source part; for other kinds, only the matrix counts.
        if (target->IsSameAs("MeshObj_cls")) {
            // The file the store holds: a new path counts once it has been read.
            if (auto* mesh = dynamic_cast<MeshObj_cls*>(target)) s << mesh->mStrLoadedPath;
        } else if (target->IsSameAs("Primitive_cls")) {
            if (ConfItem_cls* type = target->GetPCItem("Type=")) s << wxString::Format("%lld", type->GetBodyINT());
        }
        double model[16];
        target->GetMatrix16(model, t, nullptr);
        // The inverse is appended so that moving, turning or scaling the shape object changes the
        // signature.
        math.GetInvMatrix4x4(model, inverse);
    }
    return s + Matrix16Text(inverse);
}

wxString BooleanBase_cls::GetStrProcCounterClone(ViewerClone_cls* viewer, AttributeClone_cls* clone, double t,
                                                 const wxString* targetSignature)
{
    ConfItem_cls* validity = clone ? clone->GetPCItem("Validity=") : nullptr;
    // A snapshot with no "Validity=" item, or one set off, gives the empty string, so all disabled
    // snapshots compare equal.
    if (!validity || !validity->GetBodyBOOL()) return wxString();
    wxString s = clone->mCConfList.GetStrProcCounter();
    ConfItem_cls* shape = clone->GetPCItem("BooleanShape=");
    ConfItem_cls* object = clone->GetPCItem("BooleanObject=");
    const wxString objectName = object ? object->GetBodySTR() : wxString("None");
    // A missing shape item becomes -1 and falls to the default case, leaving only the item
    // counters.
    switch (shape ? shape->GetBodyINT() : -1) {
    case 0:
        for (const char* g : {"X Min/Max", "Y Min/Max", "Z Min/Max"}) s << GroupValues(clone->GetPCParamGroup(g), t);
        break;
    case 1:
        // The sphere includes the shape object's signature as well as the radius.
        s << GroupValues(clone->GetPCParamGroup("Radius"), t)
          << (targetSignature ? *targetSignature : GetStrProcCounterForTgtObj(objectName, t));
        break;
    case 2:
        // The viewer's matrix is added only when a viewer is given.
        if (viewer) s << Matrix16Text(viewer->mMatrix);
        // A signature supplied by the caller replaces the live lookup, so a worker thread never
        // searches the scene.
        s << (targetSignature ? *targetSignature : GetStrProcCounterForTgtObj(objectName, t));
        break;
    default:
        break;
    }
    return s;
}

wxString BooleanBase_cls::GetStrProcCounterParam(SceneObj_cls* owner, double t)
{
    wxString s;
    // This is the live form of the snapshot signature. It has no validity test and no item
    // counters, and for shape 2 it uses the owner's own matrix instead of a viewer's.
    switch (mCBooleanShape.GetBodyINT()) {
    case 0:
        for (const char* g : {"X Min/Max", "Y Min/Max", "Z Min/Max"}) s << GroupValues(GetPCParamGroup(g), t);
        break;
    case 1:
        s << GroupValues(GetPCParamGroup("Radius"), t) << GetStrProcCounterForTgtObj(mCBooleanObject.GetBodySTR(), t);
        break;
    case 2:
        // A null owner adds no matrix, only the shape object's signature.
        if (owner) {
            double m[16];
            owner->GetMatrix16(m, t, nullptr);
            s << Matrix16Text(m);
        }
        s << GetStrProcCounterForTgtObj(mCBooleanObject.GetBodySTR(), t);
        break;
    default:
        break;
    }
    return s;
}

void BooleanBase_cls::SyncFromBuffer(BooleanBufferBase_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

BooleanBufferBase_cls::BooleanBufferBase_cls(BooleanBase_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCBooleanShape, "BooleanShape=", "0", "VIEW3D::PROPERTY_DATAPROC");
    mCConfList.Add(&mCBooleanType, "BooleanType=", "0", "VIEW3D");
    mCConfList.Add(&mCBooleanObject, "BooleanObject=", "None", "VIEW3D");
    // Min defaults to 0, and Max and the radius to 1. These hold only until SyncFromSrc loads the
    // source.
    for (ConfItemFLOAT_cls* item : {&mCXMin, &mCYMin, &mCZMin}) item->mstrBody = "0";
    for (ConfItemFLOAT_cls* item : {&mCXMax, &mCYMax, &mCZMax, &mCR}) item->mstrBody = "1";
    // These are float mirrors with one item per member, so box ranges and radius keep their
    // fractions.
    AddMirror("X Min/Max", {&mCXMin, &mCXMax});
    AddMirror("Y Min/Max", {&mCYMin, &mCYMax});
    AddMirror("Z Min/Max", {&mCZMin, &mCZMax});
    AddMirror("Radius", {&mCR});
}

void BooleanBufferBase_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}
