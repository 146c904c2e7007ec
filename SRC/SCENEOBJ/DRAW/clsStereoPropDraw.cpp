/*
 * Moves a camera pose to one eye of a stereo pair. Eye type 1 forces eye 0 and type 2 forces eye
 * 1. The pose is shifted sideways by the parallax at time t, and for stereo type 2 it is also
 * yawed by the toe angle, with opposite signs for the two eyes.
 */
#include "SCENEOBJ/DRAW/clsStereoPropDraw.h"

#include "MYGL/clsPosition.h"
#include "SCENEOBJ/clsStereoProp.h"

void StereoPropDraw_cls::StereoRotate(StereoProp_cls& stereo, PositionAndDirection_cls& pose, int eye, double t)
{
    const long long eyeType = stereo.mCEyeType.GetBodyINT();
    if (eyeType == 1) eye = 0;
    if (eyeType == 2) eye = 1;
    if (eye != 0 && eye != 1) return;
    const float parallax = stereo.GetParallax(t);
    const bool toeIn = stereo.mCStereoType.GetBodyINT() == 2;
    const double toe = stereo.mCToeAngle.GetBodyDOUBLE();
    if (eye == 0) {
        pose.TranslateInWC(parallax, 0.0f);
        if (toeIn) pose.mDirection.RotateYaw(-toe);
    } else {
        pose.TranslateInWC(-parallax, 0.0f);
        if (toeIn) pose.mDirection.RotateYaw(toe);
    }
}
