/*
 * Rotates a light's matrix toward one of the six cube faces by quarter or half turns, and places
 * each face in a 3 x 3 atlas.
 */
#include "MYGL/clsCubeMapping.h"

#include "CORE/clsTensorMath.h"

namespace {
const double kHalfPi = 1.570795;
const double kPi = 3.14159;
// One column and row pair per face; for example, face 3 sits in column 0, row 1.
const int kCells[6][2] = {{1, 0}, {0, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}};
}  // namespace

void CubeMapping_cls::GetModifiedMatrix16(double* matrix, int face)
{
    TensorMath_cls tm;
    switch (face) {
    case 1: tm.RotateZ(matrix, kHalfPi); break;
    case 2: tm.RotateZ(matrix, -kHalfPi); break;
    case 3: tm.RotateY(matrix, -kHalfPi); break;
    case 4: tm.RotateY(matrix, kHalfPi); break;
    case 5: tm.RotateZ(matrix, kPi); break;
    default: break;  // face 0 looks along the light's own x axis
    }
}

void CubeMapping_cls::GetOffset(int face, int& column, int& row)
{
    if (face < 0 || face > 5) return;
    column = kCells[face][0];
    row = kCells[face][1];
}
