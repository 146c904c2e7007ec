// The one connected set of a floor's hooks (ModelHooks_cls, WidgetHooks_cls, ViewHooks_cls
// derive from it): null while none is connected. Any thread may read it; only
// clsClassProviderCreate.cpp connects the program's sets, and tests swap in a changed copy.
#pragma once
#include <atomic>

template <class Hooks>
struct HookSet_cls {
    static const Hooks* Get() { return mspConnected.load(); }
    // Connects a set (null: none). The set must stay alive while it is connected.
    static void Set(const Hooks* hooks) { mspConnected.store(hooks); }

private:
    static inline std::atomic<const Hooks*> mspConnected{nullptr};
};
