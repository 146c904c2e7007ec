// The fog of the world: kind, distance measure, density, the start and end of linear fog, the
// fog colour, a colour for objects and the background and object overwrite switches. The
// groups carry the animation; the items mirror them for the world's "Fog" panel.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class FogProp_cls : public Attribute_cls {
public:
    FogProp_cls();

    // The list holds the nine fog items only, tagged "FogProp" until the world is renamed.
    void SetToDefaultParam();
    // Edited items as keys at the current time on the world named owner.
    void SyncProp(wxString owner);
    // The groups' keyed values at the current time into the items.
    void SetPropInfo();

    ConfItemUINT_cls mCFogType;       // 0 none, 1 exp, 2 exp2, 3 linear
    ConfItemUINT_cls mCFogDistance;   // 0 z distance, 1 distance from the camera
    ConfItemFLOAT_cls mCFogDensity;
    ConfItemFLOAT_cls mCFogStart;
    ConfItemFLOAT_cls mCFogEnd;
    ConfItemFLOATARRAY_cls mCFogColor;
    ConfItemFLOATARRAY_cls mCObjColor;
    ConfItemBOOL_cls mCFogOverwrite;     // the background takes the fog colour
    ConfItemBOOL_cls mCFogOverwriteObj;  // objects take the object colour
};
