// The projection and framing settings of a camera: view angle or orthographic size, clipping,
// the dome tilt and first buffer size of wide-angle cameras, an image size of its own and the
// passepartout overlays. "AngleV", "TiltAngle" and "Clip Min/Max" are keyed groups mirrored
// in their items both ways.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class CameraProp_cls : public Attribute_cls {
public:
    CameraProp_cls(wxString owner, wxString unused);

    // "Width=" over "Height="; 1 when the height is not positive.
    float GetAspectRatioWonH();
    // Keyed values at nt into the items, for showing.
    void SyncronizeConf(double nt);
    // Edited items as keys at the current time on the camera named owner.
    void SyncronizeParam(wxString owner);

    ConfItemBOOL_cls mCPassepartout;
    ConfItemBOOL_cls mCCenterGuide;
    ConfItemBOOL_cls mCOverwriteGeometry;
    ConfItemINT_cls mCWidth;
    ConfItemINT_cls mCHeight;
    ConfItemFLOAT_cls mCAngleV;
    ConfItemFLOAT_cls mCSizeOrthoV;
    ConfItemFLOAT_cls mCTiltAngle;
    ConfItemFLOAT_cls mCClipMin;
    ConfItemFLOAT_cls mCClipMax;
    ConfItemUINT_cls mC1stBufSizeIdx;
};
