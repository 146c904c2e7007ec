// Moves, turns and scales the texture coordinates of its object without touching the geometry:
// a texture matrix about the texture centre, built from the animatable groups "translate",
// "rotate" (degrees about x, then y, then z) and "scale". With "AdjustScale=" on the transform
// works in the object's proportions, so that a stretched object is textured as if it were not.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsTensorMath.h"
#include "MODIFIER/clsModifierBase.h"

class SceneObj_cls;
class TexSpaceModBuffer_cls;

class TexSpaceMod_cls : public TensorMath_cls, public ModifierBase_cls {
public:
    TexSpaceMod_cls(wxString name, wxString ownerObjectName);

    // m := m x this modifier's transform at the current time (column-major; the caller has
    // centred the texture space). objectScale: the owner's "Scale" at that time. Nothing when
    // switched off.
    void Execute(std::vector<double> objectScale, double* m);
    void SyncFromBuffer(TexSpaceModBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemBOOL_cls mCAdjustScale;  // "AdjustScale="
};

// The panel copy: the switch and the three groups at the current time.
class TexSpaceModBuffer_cls : public ModifierBase_cls {
public:
    explicit TexSpaceModBuffer_cls(TexSpaceMod_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    TexSpaceMod_cls* mpCSource;  // not owned
    ConfItemBOOL_cls mCAdjustScale;
    ConfItemFLOATARRAY_cls mCTranslate;  // "Translate=", group "translate"
    ConfItemFLOATARRAY_cls mCRotate;     // "Rotate=", group "rotate"
    ConfItemFLOATARRAY_cls mCScale;      // "Scale=", group "scale"
};
