/*
 * Computes dot and cross products, lengths, distances, normalisation and rotations given in
 * degrees for 3-vectors, writing results in place or into output arrays and keeping no state.
 */
#include "CORE/clsVectorMath.h"

#include <cmath>

namespace {
// The rotations use this value of pi, not the full-precision one.
const double kPi = 3.14159;
}

void VectorMath_cls::Normalize(double* v, double)
{
    // The length is taken once before any division, so all three components share one divisor.
    double len = GetNorm(v);
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}

void VectorMath_cls::Normalize(float* v, float)
{
    float len = GetNorm(v);
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}

double VectorMath_cls::GetScalarProduct(double* a, double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float VectorMath_cls::GetScalarProduct(float* a, float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double VectorMath_cls::GetNorm(double* v) { return sqrt(GetScalarProduct(v, v)); }
float VectorMath_cls::GetNorm(float* v) { return sqrtf(GetScalarProduct(v, v)); }

double VectorMath_cls::GetDistance(double* a, double* b)
{
    double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return GetNorm(d);
}

float VectorMath_cls::GetDistance(float* a, float* b)
{
    float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return GetNorm(d);
}

namespace {
template <typename T>
void Cross(T const* a, T const* b, T* c)
{
    // All three results are held before any is written, so c may be the same array as a or b.
    T r0 = a[1] * b[2] - a[2] * b[1];
    T r1 = a[2] * b[0] - a[0] * b[2];
    T r2 = a[0] * b[1] - a[1] * b[0];
    c[0] = r0;
    c[1] = r1;
    c[2] = r2;
}
}  // namespace

void VectorMath_cls::GetCrossedVector(float const* a, float const* b, float* c) { Cross(a, b, c); }
void VectorMath_cls::GetCrossedVector(double const* a, double const* b, double* c) { Cross(a, b, c); }

float VectorMath_cls::GetCrossedVectorZ(float const* a, float const* b)
{
    // Only the first two components enter; this is the z of the cross product, e.g. (1,0) with
    // (0,1) gives 1.
    return a[0] * b[1] - a[1] * b[0];
}

void VectorMath_cls::Rotate(double* v, double deg, int axis)
{
    // With kPi at 3.14159, 90 degrees leaves cos near 1.3e-6 rather than 0, so right-angle turns
    // are not exact.
    double rad = deg * kPi / 180.0;
    double c = cos(rad), s = sin(rad);
    // The old components are kept because each new one reads two of them.
    double x = v[0], y = v[1], z = v[2];
    switch (axis) {
    case 0:
        v[1] = y * c - z * s;
        v[2] = y * s + z * c;
        break;
    case 1:
        v[0] = x * c + z * s;
        v[2] = -x * s + z * c;
        break;
    case 2:
        v[0] = x * c - y * s;
        v[1] = x * s + y * c;
        break;
    default:
        break;
    }
}

void VectorMath_cls::RotateAround(double* v, double* axis, double deg)
{
    double rad = deg * kPi / 180.0;
    double c = cos(rad), s = sin(rad), t = 1.0 - c;
    double x = axis[0], y = axis[1], z = axis[2];
    double X = v[0], Y = v[1], Z = v[2];
    // Example: axis (0,0,1), 90 degrees and v (1,0,0) give about (0,-1,0), where Rotate about axis
    // 2 gives (0,1,0); an axis whose length is not 1 also scales and skews v.
    v[0] = (t * x * x + c) * X + (t * x * y + z * s) * Y + (t * x * z - y * s) * Z;
    v[1] = (t * x * y - z * s) * X + (t * y * y + c) * Y + (t * y * z + x * s) * Z;
    v[2] = (t * x * z + y * s) * X + (t * y * z - x * s) * Y + (t * z * z + c) * Z;
}
