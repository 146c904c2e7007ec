// Holds a flag set while a scope runs and clears it however the scope ends: the guard of
// walks that could come back into themselves.
#pragma once

class FlagScope_cls {
public:
    explicit FlagScope_cls(bool& flag) : mrFlag(flag) { mrFlag = true; }
    ~FlagScope_cls() { mrFlag = false; }
    FlagScope_cls(const FlagScope_cls&) = delete;
    FlagScope_cls& operator=(const FlagScope_cls&) = delete;

private:
    bool& mrFlag;
};
