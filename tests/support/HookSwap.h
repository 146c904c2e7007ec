// One floor's hooks changed for a scope: the connected set (or an empty one) is copied and the
// copy connected at once, so that changing mHooks changes what the code under test reaches;
// the set connected before comes back at the end of the scope.
#pragma once

namespace hvtest {

template <class Hooks>
class HookSwap {
public:
    HookSwap() : mpOld(Hooks::Get())
    {
        if (mpOld) mHooks = *mpOld;
        Hooks::Set(&mHooks);
    }
    ~HookSwap() { Hooks::Set(mpOld); }
    HookSwap(const HookSwap&) = delete;
    HookSwap& operator=(const HookSwap&) = delete;

    Hooks mHooks;

private:
    const Hooks* mpOld;
};

}  // namespace hvtest
