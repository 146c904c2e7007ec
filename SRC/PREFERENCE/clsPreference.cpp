#include "PREFERENCE/clsPreference.h"

Preference_cls::Preference_cls()
{
    SetToDefaultParam();
}

void Preference_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("Preference");
    list.Add(&mCPrefGZQuality, "PrefGZQuality=", "0", "");
    list.Add(&mCGLDepthIndex, "GLDepthIndex=", "0", "VIEW3D::PREFERENCE_GL");
    list.Add(&mCMemoryLimitTexMB, "MemoryLimitTexMB=", "512", "PREFERENCE_PERFORMANCE");
    list.Add(&mCRelativePath, "RelativePath=", "0", "PREFERENCE_PERFORMANCE");
    list.Add(&mCImageInterpTimeRemap, "ImageInterpTimeRemap=", "1", "");
    list.Add(&mCReplacePathFrom, "ReplacePathFrom=", "C:", "PREFERENCE_PERFORMANCE");
    list.Add(&mCReplacePathTo, "ReplacePathTo=", "C:", "PREFERENCE_PERFORMANCE");
}
