// The render settings of the world: the ensemble sample factor, a keyed group that scales the
// number of ensemble samples a frame accumulates.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class RenderProp_cls : public Attribute_cls {
public:
    RenderProp_cls();

    // The list holds only "EnsembleSampleFactor=", tagged "RenderProp" until the world is renamed.
    void SetToDefaultParam();
    void SyncProp(wxString owner);
    void SetPropInfo();

    ConfItemFLOAT_cls mCEnsembleSampleFactor;  // mirror of "Ensemble"
};
