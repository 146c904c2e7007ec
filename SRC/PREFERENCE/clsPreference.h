// The program-wide preferences: one settings list with the tag "Preference", written into
// every project file and read back from it. Consumers read the items each time they need them.
#pragma once
#include "CORE/clsConfListContainer.h"

class Preference_cls : public ConfListContainer_cls {
public:
    Preference_cls();

    void SetToDefaultParam();

    ConfItemUINT_cls mCPrefGZQuality;         // gzip level: 1 fast, anything else smallest
    ConfItemUINT_cls mCGLDepthIndex;          // 1: 32-bit float depth, else 24-bit depth
    ConfItemINT_cls mCMemoryLimitTexMB;       // texture cache budget
    ConfItemBOOL_cls mCRelativePath;          // path items written relative to the working dir
    ConfItemBOOL_cls mCImageInterpTimeRemap;  // two renderings per frame with interpolation
    ConfItemSTR_cls mCReplacePathFrom;        // second search path: replace this ...
    ConfItemSTR_cls mCReplacePathTo;          // ... by this
};
