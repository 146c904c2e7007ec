// The stereo settings of a camera: whether it renders two eyes, how the eyes are placed
// (shifted in parallel or also turned inward) and how the eye images are presented. The
// eye placement on a pose is DRAW/clsStereoPropDraw.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class StereoProp_cls : public Attribute_cls {
public:
    StereoProp_cls(wxString owner, wxString unused);

    // 2 for a stereo type with an eye type of 3 to 7, else 1.
    int GetStereoNum();
    // 0 without stereo, else "EyeType=".
    int GetEyeType();
    // The convergence distance of toe-in eyes; 10,000,000 for parallel ones.
    float GetStereoFocusDistance(double t);
    // "Parallax" at t, expression applied.
    float GetParallax(double t);
    void SyncronizeConf(double t);
    void SyncronizeParam(wxString owner);

    ConfItemUINT_cls mCStereoType;  // 0 none, 1 off axis, 2 toe-in
    ConfItemUINT_cls mCEyeType;     // 1 left, 2 right, 3 to 7 two-eye pictures
    ConfItemFLOAT_cls mCParallax;   // mirror of "Parallax"
    ConfItemFLOAT_cls mCToeAngle;   // degrees, not animatable
};
