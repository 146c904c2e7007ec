// The exposure filter's pass: the "Exposure" program with the groups at the current time,
// expressions applied; hue and saturation truncated to integers.
// GUI thread, with the painting canvas's context current.
#pragma once
class Exposure_cls;

class ExposureDraw_cls {
public:
    static void Begin(Exposure_cls& f);
    static void End(Exposure_cls& f);
};
