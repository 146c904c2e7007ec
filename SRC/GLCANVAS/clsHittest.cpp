#include "GLCANVAS/clsHittest.h"

#include <algorithm>

void Hittest_cls::ClearReferTable()
{
    std::fill(std::begin(mSelectBuffer), std::end(mSelectBuffer), 0xFFFFFFFFu);
    mVpCReferTable.clear();
}

bool Hittest_cls::IsObjectInTable(SceneObj_cls* object) const
{
    return std::find(mVpCReferTable.begin(), mVpCReferTable.end(), object) != mVpCReferTable.end();
}
