// A camera: the projection kind a 3D view looks through, placed like any scene object.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsSceneObj.h"

class Camera_cls : public SceneObj_cls {
public:
    Camera_cls(ParentObj_cls* parent, wxString name);

    ConfItemUINT_cls mCType;  // projection kind: 0 perspective, 1 orthographic, 2..6 wide angle
};
