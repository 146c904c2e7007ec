// The world: the scene object that carries the scene-wide render settings. It draws no
// geometry; it is drawn before every other object.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsSceneObj.h"

class World_cls : public SceneObj_cls {
public:
    World_cls(ParentObj_cls* parent, wxString name);
};
