// Applies one streamline transform process (from its attribute snapshot) to render-ready
// positions: offset, then scale, then the three axis rotations in the chosen order, with the
// groups evaluated at the clock's current time.
#pragma once
#include <vector>

class AttributeClone_cls;

class StreamTransformExec_cls {
public:
    explicit StreamTransformExec_cls(AttributeClone_cls* clone);
    void Transform(float (*xyz)[3], int n);
    static void RotateX(float (*xyz)[3], int n, float angle);
    static void RotateY(float (*xyz)[3], int n, float angle);
    static void RotateZ(float (*xyz)[3], int n, float angle);

    bool mbValid = false;
    std::vector<double> mOffset{0, 0, 0};
    std::vector<double> mRotate{0, 0, 0};  // degrees
    std::vector<double> mScale{1, 1, 1};
    int mRotateOrder = 0;
};
