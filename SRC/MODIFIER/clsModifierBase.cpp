#include "MODIFIER/clsModifierBase.h"

ModifierBase_cls::ModifierBase_cls(wxString className, wxString instanceName)
    : Attribute_cls(className, instanceName)
{
    mCConfList.Add(&mCValidity, "Validity=", "1", "");
}
