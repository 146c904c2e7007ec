#include "SCENEOBJ/clsWorld.h"

World_cls::World_cls(ParentObj_cls* parent, wxString name) : SceneObj_cls(parent)
{
    mDrawOrder = 3;
    mStrClassTag = "World_cls";
    Initialize(name);
}
