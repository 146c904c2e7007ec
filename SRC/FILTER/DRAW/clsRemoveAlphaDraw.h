// The alpha-removal filter's pass: the "RemoveAlpha" program with its three switches.
// GUI thread, with the painting canvas's context current.
#pragma once
class RemoveAlpha_cls;

class RemoveAlphaDraw_cls {
public:
    static void Begin(RemoveAlpha_cls& f);
    static void End(RemoveAlpha_cls& f);
};
