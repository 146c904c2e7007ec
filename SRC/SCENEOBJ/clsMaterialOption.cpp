#include "SCENEOBJ/clsMaterialOption.h"

#include "CORE/clsConfListContainer.h"

void MaterialOption_cls::AddItemToConfList(ConfItemList_cls& list, wxString tag)
{
    list.Add(&mCAdditive, "Additive=", "0", tag);
    list.Add(&mCCullBack, "CullBack=", "1", tag);
    list.Add(&mCDepthMask, "DepthMask=", "1", tag);
    list.Add(&mCWireframe, "Wireframe=", "0", tag);
    list.Add(&mCBlendType, "BlendType=", "0", tag);
}
