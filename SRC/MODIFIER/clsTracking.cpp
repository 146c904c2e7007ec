/*
 * Aims an object at a target object or one of its particles, inside the object's matrix
 * computation. On the GUI thread Execute calls GetAim, which places the target's point and z axis
 * in world coordinates, and stores the result under a lock; other threads reuse that stored aim.
 * Execute then moves the aim into the local frame, builds the aimed frame, blends it with the
 * object's own by Influence, rolls it by Rotate, turns it so that the chosen base axis points
 * along the line of sight, and writes the matrix only when every entry is finite. The panel copy
 * lists the five settings and mirrors the two groups.
 */
#include "MODIFIER/clsTracking.h"

#include <wx/thread.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "CORE/clsPosition.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleForRender.h"
#include "TIME/clsTimeCtrl.h"


// Stays null until the scene's control sets it; until then GetParticlePosition always returns
// false.
ParticleForRender_cls* (*Tracking_cls::mspPrepareParticleData)(SceneObj_cls* object) = nullptr;

Tracking_cls::Tracking_cls(wxString name, wxString ownerObjectName) : ModifierBase_cls("Tracking_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, ownerObjectName);
    const wxString tag = "VIEW3D::PROPERTY_MODIFIER";
    mCConfList.Add(&mCTarget, "Target=", "None", tag);
    mCConfList.Add(&mCBaseDirection, "BaseDirection=", "4", tag);
    mCConfList.Add(&mCBaseTopDirection, "BaseTopDirection=", "1", tag);
    mCConfList.Add(&mCParticleTarget, "ParticleTarget=", "0", tag);
    mCConfList.Add(&mCParticleTargetType, "ParticleTargetType=", "0", tag);
    AddOneDimParam("Influence", "I", 1.0);
    AddOneDimParam("Rotate", "R", 0.0);
}

void Tracking_cls::SelectObject(wxString objectName)
{
    mCTarget.PushCommandPair(objectName);
}

static double FirstValue(Attribute_cls& attribute, const char* group, double t, double fallback)
{
    ParamGroup_cls* g = attribute.GetPCParamGroup(group);
    if (!g) return fallback;
    const std::vector<double> v = g->GetVInterpolatedValue(t, true, nullptr, false);
    return v.empty() ? fallback : v[0];
}

bool Tracking_cls::GetParticlePosition(SceneObj_cls* particles, int type, long long particle, double* position)
{
    // Both the hook and the object must be present before any particle data are prepared.
    ParticleForRender_cls* data = mspPrepareParticleData && particles ? mspPrepareParticleData(particles) : nullptr;
    if (!data || !data->mpXYZ) return false;
    // Type 2 turns the ID into an index by SearchID; any other type uses the number directly as an
    // index.
    const long long k = type == 2 ? data->SearchID(particle) : particle;
    // The count as the 32-bit index the render data use.
    const long long count = (int)std::min<long long>(data->mNumParticle, INT_MAX);
    // Out of range, including a negative index from an unknown ID, gives false and leaves position
    // unwritten.
    if (k < 0 || k >= count) return false;
    for (int i = 0; i < 3; ++i) position[i] = (double)data->mpXYZ[k][i];
    return true;
}

bool Tracking_cls::GetAim(SceneObj_cls* target, Aim& aim)
{
    // The target's own placement, never the copy of it drawn last.
    target->ClearModifierMatrix();
    double w[16];
    target->GetMatrix16(w, ClassProvider_cls::GetCurrentNT(), nullptr);
    // Homogeneous point with w = 1, so the matrix moves it as a point; the object target is its
    // own origin.
    double q[4] = {0, 0, 0, 1};
    const long long type = mCParticleTargetType.GetBodyINT();
    if (target->IsSameAs("Particle_cls") && type != 0) {
        double p[3];
        // Any type but "ID" selects by index; a particle that is not there leaves the origin.
        if (GetParticlePosition(target, type == 2 ? 2 : 1, mCParticleTarget.GetBodyINT(), p)) {
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
    for (int i = 0; i < 4; ++i) aim.mPoint[i] = q[i];
    MultiplyV(w, aim.mPoint);
    // Entries 8..10 are the third column of the column-major matrix: the target's z axis in world
    // coordinates, with w = 0 so that only rotation and scale apply to it.
    aim.mUp[0] = w[8];
    aim.mUp[1] = w[9];
    aim.mUp[2] = w[10];
    aim.mUp[3] = 0;
    aim.mbSet = true;
    return true;
}

void Tracking_cls::Execute(double* local, double* parent)
{
    if (!IsValid()) return;
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* target = scene ? scene->GetPCFromName(mCTarget.GetBodySTR()) : nullptr;
    if (!target) return;

    Aim aim;
    if (wxThread::IsMain()) {
        // mBusy stays 1 while GetAim runs, so a nested Execute on the same object returns at once
        // instead of recursing.
        if (mBusy == 1) return;  // aiming already: a target that depends on this object
        mBusy = 1;
        GetAim(target, aim);
        mBusy = 0;
        // Stored under the lock so that worker threads never read a half-written aim.
        std::lock_guard<std::mutex> lock(mAimLock);
        mLastAim = aim;
    } else {
        std::lock_guard<std::mutex> lock(mAimLock);
        aim = mLastAim;
    }
    // A worker that runs before the GUI thread has aimed once has nothing to use and leaves local
    // as it is.
    if (!aim.mbSet) return;

    const double t = ClassProvider_cls::GetCurrentNT();
    const double influence = FirstValue(*this, "Influence", t, 1.0);
    const double rotate = FirstValue(*this, "Rotate", t, 0.0);

    // Aim point and up hint in the coordinates of local. A parent that cannot be inverted
    // (scaled to nothing) leaves no such coordinates: the object keeps its own orientation.
    double inverse[16];
    // The returned value, taken as float, must be at least 2.220446e-16 in magnitude; a NaN fails
    // the test too.
    if (!(std::fabs((float)GetInvMatrix4x4(parent, inverse)) >= 2.220446e-16f)) return;
    MultiplyV(inverse, aim.mPoint);
    // The up hint keeps w = 0, so the inverse only turns and scales it.
    MultiplyV(inverse, aim.mUp);

    PositionAndDirection_cls own(local, false), aimed(local, false);
    aimed.SetPivotPos(Position_cls(aim.mPoint[0], aim.mPoint[1], aim.mPoint[2]));
    aimed.LookAtPivot();
    const long long top = mCBaseTopDirection.GetBodyINT();
    // 1 takes the target's z axis as the top, 2 takes global Z; 0 keeps the object's own top from
    // LookAtPivot.
    if (top == 1 || top == 2) {
        double* hint = aimed.mDirection.mTop;
        hint[0] = top == 1 ? aim.mUp[0] : 0;
        hint[1] = top == 1 ? aim.mUp[1] : 0;
        hint[2] = top == 1 ? aim.mUp[2] : 1;
        aimed.mDirection.NormalizeAndOrthogonalize();
    }

    PositionAndDirection_cls mixed;
    // Opposite axes blended half and half leave no direction: keep the object's own.
    double blended[3];
    // Example: influence 0.5 with own direction (1, 0, 0) and aimed (-1, 0, 0) blends to (0, 0,
    // 0), below 1e-9, so the object keeps its own frame.
    for (int i = 0; i < 3; ++i)
        blended[i] = (1.0 - influence) * own.mDirection.mTarget[i] + influence * aimed.mDirection.mTarget[i];
    if (std::sqrt(blended[0] * blended[0] + blended[1] * blended[1] + blended[2] * blended[2]) < 1e-9) {
        mixed.SetMixed(own, own, 0.0);
    } else {
        mixed.SetMixed(own, aimed, influence);
    }
    Direction_cls& frame = mixed.mDirection;
    frame.RotateRoll(rotate);
    // Turns the frame so that the chosen base axis lies along the line of sight: 0 (+X) needs no
    // turn, 1 (-X) a half turn, and 4 and 5 (+Z, -Z) a pitch and a yaw.
    switch (mCBaseDirection.GetBodyINT()) {
    case 1: frame.RotateYaw(180); break;
    case 2: frame.RotateYaw(90); break;
    case 3: frame.RotateYaw(-90); break;
    case 4:
        frame.RotatePitch(90);
        frame.RotateYaw(90);
        break;
    case 5:
        frame.RotatePitch(-90);
        frame.RotateYaw(-90);
        break;
    default: break;
    }
    double result[16];
    mixed.GetMatrix16(result);
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(result[i])) return;  // keys that are not numbers aim nowhere
    }
    // Only a complete, finite matrix replaces local.
    for (int i = 0; i < 16; ++i) local[i] = result[i];
}

void Tracking_cls::SyncFromBuffer(TrackingBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

// Influence and Rotate are listed here and also mirror their groups, so the panel shows their
// values at the current time.
TrackingBuffer_cls::TrackingBuffer_cls(Tracking_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCTarget, "Target=", "None", "");
    mCConfList.Add(&mCBaseDirection, "BaseDirection=", "4", "");
    mCConfList.Add(&mCBaseTopDirection, "BaseTopDirection=", "1", "");
    mCConfList.Add(&mCParticleTarget, "ParticleTarget=", "0", "");
    mCConfList.Add(&mCParticleTargetType, "ParticleTargetType=", "0", "");
    mCConfList.Add(&mCInfluence, "Influence=", "1", "");
    mCConfList.Add(&mCRotate, "Rotate=", "0", "");
    AddMirror("Influence", {&mCInfluence});
    AddMirror("Rotate", {&mCRotate});
}

void TrackingBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}

bool TrackingBuffer_cls::IsParticleTarget()
{
    // An empty or unknown name, or a missing scene control, gives false.
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* target = scene ? scene->GetPCFromName(mCTarget.GetBodySTR()) : nullptr;
    return target && target->IsSameAs("Particle_cls");
}
