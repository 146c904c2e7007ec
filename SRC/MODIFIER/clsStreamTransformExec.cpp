/*
 * Reads one transform process from an attribute snapshot and moves an array of float positions in
 * place. The constructor takes the validity switch and the rotation order from items, and the
 * Offset, Rotate and Scale groups from their interpolated values at the current time. Transform
 * then runs the steps in a fixed order, skipping each step whose values leave points unchanged.
 * The static axis rotations work on any point array by themselves.
 */
#include "MODIFIER/clsStreamTransformExec.h"

#include <cmath>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "TIME/clsTimeCtrl.h"

StreamTransformExec_cls::StreamTransformExec_cls(AttributeClone_cls* clone)
{
    // Without a snapshot the process stays invalid, so Transform does nothing.
    if (!clone) return;
    if (ConfItem_cls* item = clone->GetPCItem("Validity=")) mbValid = item->GetBodyBOOL();
    if (ConfItem_cls* item = clone->GetPCItem("RotateOrder=")) mRotateOrder = (int)item->GetBodyINT();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // With no time control the groups are read at time 0.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    struct {
        const char* name;
        std::vector<double>* out;
    } groups[] = {{"Offset", &mOffset}, {"Rotate", &mRotate}, {"Scale", &mScale}};
    for (auto& g : groups) {
        ParamGroup_cls* group = clone->GetPCParamGroup(g.name);
        if (!group) continue;
        std::vector<double> v = group->GetVInterpolatedValue(t, true, nullptr, false);
        // A group that yields fewer than three values leaves that member at its default (0 0 0 or
        // 1 1 1).
        if (v.size() >= 3) g.out->assign(v.begin(), v.begin() + 3);
    }
}

void StreamTransformExec_cls::RotateX(float (*xyz)[3], int n, float angle)
{
    // Right-handed turn about X: with angle pi/2, the point (0, 1, 0) goes to (0, 0, 1).
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < n; i++) {
        const float y = xyz[i][1], z = xyz[i][2];
        xyz[i][1] = y * c - z * s;
        xyz[i][2] = y * s + z * c;
    }
}

void StreamTransformExec_cls::RotateY(float (*xyz)[3], int n, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < n; i++) {
        const float x = xyz[i][0], z = xyz[i][2];
        xyz[i][0] = x * c + z * s;
        xyz[i][2] = -x * s + z * c;
    }
}

void StreamTransformExec_cls::RotateZ(float (*xyz)[3], int n, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < n; i++) {
        const float x = xyz[i][0], y = xyz[i][1];
        xyz[i][0] = x * c - y * s;
        xyz[i][1] = x * s + y * c;
    }
}

void StreamTransformExec_cls::Transform(float (*xyz)[3], int n)
{
    // An invalid process, a null array or a count of zero or less leaves the positions untouched.
    if (!mbValid || !xyz || n <= 0) return;
    // Sums and products are taken in double and rounded back to float once per coordinate.
    if (mOffset[0] != 0 || mOffset[1] != 0 || mOffset[2] != 0)
        for (int i = 0; i < n; i++)
            for (int k = 0; k < 3; k++) xyz[i][k] = (float)((double)xyz[i][k] + mOffset[k]);
    if (mScale[0] != 1 || mScale[1] != 1 || mScale[2] != 1)
        for (int i = 0; i < n; i++)
            for (int k = 0; k < 3; k++) xyz[i][k] = (float)((double)xyz[i][k] * mScale[k]);
    // All three angles zero: no rotation step at all.
    if (mRotate[0] == 0 && mRotate[1] == 0 && mRotate[2] == 0) return;
    const float a[3] = {(float)(mRotate[0] * 3.14159 / 180), (float)(mRotate[1] * 3.14159 / 180),
                        (float)(mRotate[2] * 3.14159 / 180)};
    // Each row lists the axes (0 X, 1 Y, 2 Z) in the order they are applied; order 0 applies Z,
    // then Y, then X.
    static const int kOrder[6][3] = {{2, 1, 0}, {2, 0, 1}, {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}};
    // An order outside 0..5 leaves the points offset and scaled but not rotated.
    if (mRotateOrder < 0 || mRotateOrder > 5) return;
    for (int axis : kOrder[mRotateOrder]) {
        if (axis == 0) RotateX(xyz, n, a[0]);
        else if (axis == 1) RotateY(xyz, n, a[1]);
        else RotateZ(xyz, n, a[2]);
    }
}
