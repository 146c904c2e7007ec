#include "MODIFIER/clsModifierBase.h"

ModifierBase_cls::ModifierBase_cls(wxString className, wxString name, wxString owner)
    : Attribute_cls(className, name)
{
    mCConfList.Add(&mCValidity, "Validity=", "1", "");
    SetConfListTagForSceneObjAttribute(name, owner);
}
