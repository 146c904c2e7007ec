// The sampled depth of field on a pose: each ensemble sample above 0 moves the eye across
// the square aperture and turns it back toward the focal point.
#pragma once

class FocalBlurProp_cls;
class PositionAndDirection_cls;

class FocalBlurPropDraw_cls {
public:
    static float GetFocalDistance(FocalBlurProp_cls& blur, const PositionAndDirection_cls& pose, double t);
    static void BlurRotate(FocalBlurProp_cls& blur, PositionAndDirection_cls& pose, int sample, double t);
};
