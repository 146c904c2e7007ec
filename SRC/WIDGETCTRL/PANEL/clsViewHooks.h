// What the views floor (canvas, panels, pages, DRAW folders) asks of the application. One set
// is connected at a time; clsClassProviderCreate.cpp fills it. Unconnected, every call does
// nothing.
#pragma once

struct ViewHooks_cls {
    // Gives every selected key of the scene a key type and ease factor as one undoable step
    // (the default-key indicator of the play strip and the curve editors).
    void (*mpApplyKeyType)(int type, double ease) = nullptr;

    // The set in force; null while none is connected. Any thread may read it.
    static const ViewHooks_cls* Get();
    // Connects a set (null: none). The set must stay alive while it is connected.
    static void Set(const ViewHooks_cls* hooks);
};
