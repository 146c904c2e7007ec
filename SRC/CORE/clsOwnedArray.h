// An array with one owner that reads as a plain pointer: workers, drawers and modifiers index
// it and pass it on as T*, while only the owner makes, drops or takes over the memory, so each
// buffer is freed exactly once (a copy or an assignment from a raw pointer does not compile).
#pragma once
#include <cstddef>
#include <memory>
#include <new>

#include "CORE/clsMisc.h"

template <class T>
class OwnedArray_cls {
public:
    OwnedArray_cls() = default;
    OwnedArray_cls(const OwnedArray_cls&) = delete;
    OwnedArray_cls& operator=(const OwnedArray_cls&) = delete;

    operator T*() const { return mp.get(); }
    T* Get() const { return mp.get(); }
    // count elements (at least one) in place of the old ones; false when memory runs out.
    // The owners fill their arrays whole after making them, so a large one is offered for
    // huge pages first.
    bool Make(size_t count)
    {
        mp.reset();
        mp.reset(Misc_cls::NewFresh<T>(count > 0 ? count : 1));
        return mp != nullptr;
    }
    // Takes over an array made elsewhere (null drops the one held).
    void Reset(std::unique_ptr<T[]> array = nullptr) { mp = std::move(array); }

private:
    std::unique_ptr<T[]> mp;
};
