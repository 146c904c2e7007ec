/*
 * Registers the threshold item and a one-value "Threshold" group, both starting at 0.5, which the
 * header's two syncs keep mirrored.
 */
#include "SCENEOBJ/clsIsosurfProp.h"

IsosurfProp_cls::IsosurfProp_cls(wxString owner, wxString unused) : Attribute_cls("IsosurfProp_cls", "IsosurfProp")
{
    (void)unused;
    SetConfListTagForSceneObjAttribute("IsosurfProp", owner);
    mCConfList.Add(&mCThreshold, "Threshold=", "0.5", "VIEW3D::PROPERTY_OBJECT");
    AddOneDimParam("Threshold", "T", 0.5);
}
