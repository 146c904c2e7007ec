// Lets a volume box show another volume box nested inside it: the target is then drawn only
// through its host, whose shader blends the two volumes across the nest's rim. The volume box
// reads these settings when it prepares and draws; the modifier does no work of its own.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class NestedVolume_cls : public ModifierBase_cls {
public:
    NestedVolume_cls(wxString name, wxString owner) : ModifierBase_cls("NestedVolume_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
        const char* tag = "VIEW3D::PROPERTY_DATAPROC";
        mCConfList.Add(&mCTarget, "Target=", "None", tag);
        mCConfList.Add(&mCNestSize, "NestSize=", "0.5", tag);
        mCConfList.Add(&mCNestRim, "NestRim=", "0.01", tag);
        mCConfList.Add(&mCNestType, "NestType=", "0", tag);
    }

    ConfItemSTR_cls mCTarget;     // the nested volume box's name
    ConfItemFLOAT_cls mCNestSize;
    ConfItemFLOAT_cls mCNestRim;
    ConfItemUINT_cls mCNestType;  // 0 box, 1 sphere
};
