// The overlay filter's pass: binds the picture of the current frame on unit 1 and starts the
// "Overlay" program; passepartout: the frame's half width and height as tangents (-1 without a
// camera's frame) and the tangent of half the view's vertical angle. The pictures stay in the
// texture cache. GUI thread, with the painting canvas's context current.
#pragma once
#include <vector>

class Overlay_cls;

class OverlayDraw_cls {
public:
    static void Begin(Overlay_cls& f, std::vector<float> passepartout);
    static void End(Overlay_cls& f);
};
