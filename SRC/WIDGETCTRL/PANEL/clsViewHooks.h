// What the views floor (canvas, panels, pages, DRAW folders) asks of the application. One set
// is connected at a time; clsClassProviderCreate.cpp fills it. Unconnected, every call does
// nothing.
#pragma once
#include "CORE/clsHookSet.h"

struct ViewHooks_cls : HookSet_cls<ViewHooks_cls> {
    // Gives every selected key of the scene a key type and ease factor as one undoable step
    // (the default-key indicator of the play strip and the curve editors).
    void (*mpApplyKeyType)(int type, double ease) = nullptr;
};
