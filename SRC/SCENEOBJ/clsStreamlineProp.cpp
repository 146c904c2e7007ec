/*
 * Holds the streamline line width: a "LineWidth=" item, default 2, mirrored by the keyed
 * one-dimensional "Width" group.
 */
#include "SCENEOBJ/clsStreamlineProp.h"

StreamlineProp_cls::StreamlineProp_cls(wxString owner, wxString unused)
    : Attribute_cls("StreamlineProp_cls", "StreamlineProp")
{
    (void)unused;
    SetConfListTagForSceneObjAttribute("StreamlineProp", owner);
    mCConfList.Add(&mCLineWidth, "LineWidth=", "2", "VIEW3D::PROPERTY_OBJECT");
    AddOneDimParam("Width", "W", 2.0);
}
