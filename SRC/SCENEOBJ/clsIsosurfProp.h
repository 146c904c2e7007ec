// The isosurface threshold: a keyed group that drawing reads and its panel mirror.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class IsosurfProp_cls : public Attribute_cls {
public:
    IsosurfProp_cls(wxString owner, wxString unused);

    void SyncronizeConf(double t) { SyncronizeConfAndParam(t, "Threshold", mCThreshold); }
    void SyncronizeParam(wxString owner) { SyncronizeParamAndConf(owner, "Threshold", mCThreshold); }

    ConfItemFLOAT_cls mCThreshold;
};
