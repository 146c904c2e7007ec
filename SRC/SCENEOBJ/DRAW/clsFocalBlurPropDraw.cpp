/*
 * Shifts a camera pose for focal blur. Each sample after the first moves the eye sideways by a
 * Halton point spread over the blur width, then turns it back toward the focal distance so that
 * points there stay put.
 */
#include "SCENEOBJ/DRAW/clsFocalBlurPropDraw.h"

#include <cmath>

#include "CORE/clsHalton.h"
#include "MYGL/clsPosition.h"
#include "SCENEOBJ/clsFocalBlurProp.h"

float FocalBlurPropDraw_cls::GetFocalDistance(FocalBlurProp_cls& blur, const PositionAndDirection_cls& pose, double t)
{
    const double position[3] = {pose.mPosition.x, pose.mPosition.y, pose.mPosition.z};
    return blur.GetFocalDistance(position, t);
}

void FocalBlurPropDraw_cls::BlurRotate(FocalBlurProp_cls& blur, PositionAndDirection_cls& pose, int sample, double t)
{
    if (sample == 0 || blur.mCFocalBlur.GetBodyINT() != 1) return;
    Halton_cls* halton = ClassProvider_cls::GetPCHalton();
    if (!halton) return;
    const float w = blur.GetWidthBase(t);
    const float d = GetFocalDistance(blur, pose, t);
    // The values are centred by -0.5, so 0.75 with a width of 2 shifts the eye by 0.5.
    const float dx = (float)(((double)halton->GetX(sample - 1) - 0.5) * w);
    const float dy = (float)(((double)halton->GetY(sample - 1) - 0.5) * w);
    pose.TranslateInWC(dx, dy);
    // At a focal distance of (nearly) 0 there is no point to turn back to.
    if (std::fabs(d) < 1e-6f) return;
    // dx = 0.5 at d = 2 turns the view by atan 0.25, about 14°.
    const float yaw = std::atan(dx / d);
    const float pitch = std::atan(dy / d);
    pose.mDirection.RotateYaw((float)(-(double)(yaw * 180.0f) / 3.14159));
    pose.mDirection.RotatePitch((float)(-(double)(pitch * 180.0f) / 3.14159));
}
