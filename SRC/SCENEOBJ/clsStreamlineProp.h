// The streamline line width: a keyed group that drawing reads and its panel mirror.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class StreamlineProp_cls : public Attribute_cls {
public:
    StreamlineProp_cls(wxString owner, wxString unused);

    void SyncronizeConf(double t) { SyncronizeConfAndParam(t, "Width", mCLineWidth); }
    void SyncronizeParam(wxString owner) { SyncronizeParamAndConf(owner, "Width", mCLineWidth); }

    ConfItemFLOAT_cls mCLineWidth;
};
