// Turns its object so that a chosen axis points at a target: another scene object, or one
// particle of a particle object picked by index or ID. "Influence" blends between the object's
// own orientation and the aimed one, "Rotate" rolls about the line of sight. It acts inside the
// object's transform, each time the object's matrix is computed.
//
// The aim is computed on the GUI thread only: that is where the target's placement may be
// reset and a particle target's data prepared. Other threads (data preparations that ask for a
// boolean target's matrix) aim at the target as the GUI thread last saw it.
#pragma once
#include <wx/string.h>

#include <mutex>

#include "CORE/clsTensorMath.h"
#include "MODIFIER/clsModifierBase.h"

class MultiInputPanel_cls;
class ParticleForRender_cls;
class SceneObj_cls;
class TrackingBuffer_cls;

class Tracking_cls : public TensorMath_cls, public ModifierBase_cls {
public:
    Tracking_cls(wxString name, wxString ownerObjectName);

    // Rewrites local (the object's translation and rotation, column-major) so that the object
    // aims at the target; parent is the matrix that precedes it. Nothing when switched off,
    // without a target, when re-entered, or when parent cannot be inverted.
    void Execute(double* local, double* parent);
    // Sets "Target=" as one undoable change.
    void SelectObject(wxString objectName);
    void SyncFromBuffer(TrackingBuffer_cls* copy, SceneObj_cls* owner);

    // A particle of a particle object's render data of the current time, by index (type 1)
    // or ID (type 2): its position in the object's own coordinates; false when there is none.
    static bool GetParticlePosition(SceneObj_cls* particles, int type, long long particle, double* position);
    // Prepares a particle object's render data for the current time, as its first draw of a
    // frame does, and returns them; null for any other object. So a hidden set is aimed at too,
    // and a shown one is never a frame behind its drawing. Particle objects sit above the
    // modifiers, so the scene's control fills this when it is made; unset, no object has
    // particles to aim at.
    static ParticleForRender_cls* (*mspPrepareParticleData)(SceneObj_cls* object);

    ConfItemSTR_cls mCTarget;              // "Target="
    ConfItemUINT_cls mCBaseDirection;      // "BaseDirection=": +X -X +Y -Y +Z -Z
    ConfItemUINT_cls mCBaseTopDirection;   // "BaseTopDirection=": object, target or global Z
    ConfItemINT_cls mCParticleTarget;      // "ParticleTarget=": index or ID
    ConfItemUINT_cls mCParticleTargetType;  // "ParticleTargetType=": as object, index, ID

private:
    // What the GUI thread last aimed at: the aim point and up hint in world coordinates.
    struct Aim {
        bool mbSet = false;
        double mPoint[4] = {0, 0, 0, 1};
        double mUp[4] = {0, 0, 1, 0};
    };
    bool GetAim(SceneObj_cls* target, Aim& aim);
    std::mutex mAimLock;
    Aim mLastAim;
};

// The panel copy: the five settings and the influence and roll at the current time.
class TrackingBuffer_cls : public ModifierBase_cls {
public:
    explicit TrackingBuffer_cls(Tracking_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }
    // Whether "Target=" names a particle object, whose particle row the panel then shows.
    bool IsParticleTarget();

    Tracking_cls* mpCSource;  // not owned
    ConfItemSTR_cls mCTarget;
    ConfItemUINT_cls mCBaseDirection;
    ConfItemUINT_cls mCBaseTopDirection;
    ConfItemINT_cls mCParticleTarget;
    ConfItemUINT_cls mCParticleTargetType;
    ConfItemFLOAT_cls mCInfluence;  // "Influence=", group "Influence"
    ConfItemFLOAT_cls mCRotate;     // "Rotate=", group "Rotate"
    int miRowParticle = -1;               // the "Particle" row of the panel
    MultiInputPanel_cls* mpCPanel = nullptr;  // the panel last built; not owned
};
