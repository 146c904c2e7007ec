/*
 * Registers the five drawing switches in the owning attribute's list with their default texts:
 * additive blending off, back-face culling on, depth writing on, wire frame off.
 */
#include "SCENEOBJ/clsMaterialOption.h"

#include "CORE/clsConfListContainer.h"

void MaterialOption_cls::AddItemToConfList(ConfItemList_cls& list, wxString tag)
{
    list.Add(&mCAdditive, L"Additive=", L"0", tag);
    list.Add(&mCCullBack, L"CullBack=", L"1", tag);
    list.Add(&mCDepthMask, L"DepthMask=", L"1", tag);
    list.Add(&mCWireframe, L"Wireframe=", L"0", tag);
    list.Add(&mCBlendType, L"BlendType=", L"0", tag);
}
