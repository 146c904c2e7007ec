// The glare filter's pass: the "Glare" program with the values at the current time,
// expressions applied.
// GUI thread, with the painting canvas's context current.
#pragma once
class Glare_cls;

class GlareDraw_cls {
public:
    static void Begin(Glare_cls& f);
    static void End(Glare_cls& f);
};
