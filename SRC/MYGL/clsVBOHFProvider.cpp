/*
 * Keeps the meshes in two parallel vectors where mVSize[i] is the size of mVpCVBO[i]; lookup scans
 * linearly by width and height, and a miss appends a new mesh.
 */
#include "MYGL/clsVBOHFProvider.h"

#include "MYGL/clsVBOBaseObject.h"

VBOHFProvider_cls::~VBOHFProvider_cls()
{
    ClearAll();
}

VBOBaseObject_cls* VBOHFProvider_cls::GetPCVBO(wxSize size)
{
    for (size_t i = 0; i < mVSize.size(); ++i)
        if (mVSize[i].GetWidth() == size.GetWidth() && mVSize[i].GetHeight() == size.GetHeight())
            return mVpCVBO[i];
    VBOBaseObject_cls* mesh = new VBOBaseObject_cls();
    mVpCVBO.push_back(mesh);
    mVSize.push_back(size);
    return mesh;
}

void VBOHFProvider_cls::ClearAll()
{
    for (VBOBaseObject_cls* mesh : mVpCVBO) delete mesh;
    mVpCVBO.clear();
    mVSize.clear();
}
