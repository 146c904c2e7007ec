// Options the particle object reads when it prepares and draws its frames: the billboard focus
// (three angles and their order), whether the render-ready arrays keep the values and the 64-bit
// IDs, the billboard atlas size and the distance beyond which spheres cast no shadow volume.
// It processes no particle itself.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleTweakBuffer_cls;
class SceneObj_cls;

class ParticleTweak_cls : public ModifierBase_cls {
public:
    ParticleTweak_cls(wxString name, wxString owner);

    // The focus at the current time (expression applied) and the turn order.
    void GetBillboartFocus(float& yaw, float& pitch, float& roll, int& order);
    void SyncFromBuffer(ParticleTweakBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCBillboardRotOrder;  // "BillboardRotOrder=": 0 YPR, 1 RPY
    ConfItemBOOL_cls mCStoreValue;         // "StoreValue="
    ConfItemBOOL_cls mCStoreIDLongLong;    // "StoreIDLongLong="
    ConfItemINT_cls mCTexAtrasX;           // "TexAtrasX="
    ConfItemINT_cls mCTexAtrasY;           // "TexAtrasY="
};

// The panel copy: the items, the focus angles at the current time and the shadow clip, which
// the source keeps only as the member "max" of its group "ShadowClip".
class ParticleTweakBuffer_cls : public ModifierBase_cls {
public:
    explicit ParticleTweakBuffer_cls(ParticleTweak_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ParticleTweak_cls* mpCSource;  // not owned
    ConfItemFLOAT_cls mCY, mCP, mCR;  // the focus angles, not listed
    ConfItemUINT_cls mCBillboardRotOrder;
    ConfItemBOOL_cls mCStoreValue;
    ConfItemBOOL_cls mCStoreIDLongLong;
    ConfItemFLOAT_cls mCShadowClipMax;  // "ShadowClipMax="
    ConfItemINT_cls mCTexAtrasX;
    ConfItemINT_cls mCTexAtrasY;
};
