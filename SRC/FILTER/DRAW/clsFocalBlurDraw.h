// The focal-blur filter's pass: the "FocalBlur" or "FocalBlurB" program with the camera's
// focal distance and blur width; the chain binds the depth copy on texture unit 1.
// GUI thread, with the painting canvas's context current.
#pragma once
#include "CORE/clsPosition.h"

class FocalBlur_cls;
class FBO_cls;
class Camera_cls;

class FocalBlurDraw_cls {
public:
    static void Begin(FocalBlur_cls& f, FBO_cls* input, PositionAndDirection_cls pose, Camera_cls* camera, double nt);
    static void End(FocalBlur_cls& f);
};
