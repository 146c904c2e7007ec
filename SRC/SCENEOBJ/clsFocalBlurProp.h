// Depth of field of a camera: the sampled blur that moves each ensemble sample's eye across a
// square aperture and turns it back to the focal point, and the aperture and focal distance
// that the focal-blur filter asks for. The focal distance is typed, or the camera's distance
// to the origin, to a named object or to its stereo convergence plane. The pose operations are
// DRAW/clsFocalBlurPropDraw.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class StereoProp_cls;

class FocalBlurProp_cls : public Attribute_cls {
public:
    FocalBlurProp_cls(wxString owner, wxString unused, StereoProp_cls* stereo);

    // "Size" at t, expression applied.
    float GetWidthBase(double t);
    // The focal distance for an eye at the given position (three doubles).
    float GetFocalDistance(const double* position, double t);
    void SyncronizeConf(double t);
    void SyncronizeParam(wxString owner);

    StereoProp_cls* mpCStereo;         // the same camera's; not owned
    ConfItemBOOL_cls mCFocalBlur;      // sampled blur on
    ConfItemFLOAT_cls mCBlurSize;      // mirror of "Size"
    ConfItemFLOAT_cls mCBlurDistance;  // mirror of "Distance"
    ConfItemUINT_cls mCBlurFocusType;  // 0 numerical, 1 origin, 2 object, 3 stereo focus
    ConfItemSTR_cls mCBlurFocusObj;
};
