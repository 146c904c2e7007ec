// Places one eye of a stereo camera on a pose.
#pragma once

class PositionAndDirection_cls;
class StereoProp_cls;

class StereoPropDraw_cls {
public:
    // Eye 0 left, 1 right ("LEFT" and "RIGHT" eye types force theirs): shifted by the parallax
    // along the right vector and, toe-in, turned inward by the toe angle. Other eyes: unchanged.
    static void StereoRotate(StereoProp_cls& stereo, PositionAndDirection_cls& pose, int eye, double t);
};
