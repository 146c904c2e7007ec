/*
 * Builds the column-major texture matrix of a cross section and the section's colour from the
 * material's alpha. Small local helpers post-multiply a 4 x 4 matrix the way glMultMatrix does.
 * GetTexMatrix starts from the identity and appends scale, translate, the volume's inverse and the
 * shape's matrix in that order. A point is therefore transformed by the last-appended matrix
 * first.
 */
#include "SCENEOBJ/clsCrossSection.h"

#include <cmath>

#include "CORE/clsTensorMath.h"

namespace {

void Identity(double* m)
{
    // Entries 0, 5, 10 and 15 are the diagonal of a column-major 4 x 4 array, and i % 5 == 0 picks
    // exactly those.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// m = m * n (both column-major), as glMultMatrix does.
void MultRight(TensorMath_cls& math, double* m, const double* n)
{
    double right[16];
    // n is const and may be a caller's matrix such as shape, so the product is built in a scratch
    // copy and copied back into m.
    for (int i = 0; i < 16; ++i) right[i] = n[i];
    // Multiply(a, b) writes a x b over b.
    math.Multiply(m, right);
    for (int i = 0; i < 16; ++i) m[i] = right[i];
}

void Scale(TensorMath_cls& math, double* m, double s)
{
    double n[16];
    Identity(n);
    n[0] = n[5] = n[10] = s;
    MultRight(math, m, n);
}

void Translate(TensorMath_cls& math, double* m, double x, double y, double z)
{
    double n[16];
    Identity(n);
    n[12] = x;
    n[13] = y;
    n[14] = z;
    MultRight(math, m, n);
}

}  // namespace

bool CrossSection_cls::GetTexMatrix(int type, const double* shape, const double* volume, double* out)
{
    TensorMath_cls math;
    double m[16];
    Identity(m);
    if (type < 1 || type > 5) {
        // Unknown types map [-1, 1] onto [0, 1]. With m = T(0.5) * S(0.5), a coordinate of -1
        // gives 0.5 * -1 + 0.5 = 0, and 1 gives 1.
        Translate(math, m, 0.5, 0.5, 0.5);
        Scale(math, m, 0.5);
        for (int i = 0; i < 16; ++i) out[i] = m[i];
        return true;
    }
    double v[16], inverse[16];
    for (int i = 0; i < 16; ++i) v[i] = volume[i];
    const double det = math.GetInvMatrix4x4(v, inverse);
    // A singular or non-finite volume matrix returns false before anything is written to out.
    if (det == 0.0 || !std::isfinite(det)) return false;
    Scale(math, m, 0.5);
    // The scale is appended first, so it applies last and gives 0.5 * (p + 1). For p = -1 that is
    // 0, and for p = 1 it is 1.
    Translate(math, m, 1, 1, 1);
    MultRight(math, m, inverse);
    MultRight(math, m, shape);
    // For the plane, S(2) applies before T(-1, -1, 0). So u = 0 becomes -1, u = 1 becomes 1, and a
    // z of 0 stays 0.
    if (type == 3) {
        Translate(math, m, -1, -1, 0);
        Scale(math, m, 2);
    }
    for (int i = 0; i < 16; ++i) out[i] = m[i];
    return true;
}

void CrossSection_cls::GetColor(float alpha, float* rgba)
{
    // An alpha above 1 is read as the brightness of an opaque grey, so 1.5 gives (1.5, 1.5, 1.5,
    // 1).
    if (alpha > 1.0f) {
        rgba[0] = rgba[1] = rgba[2] = alpha;
        rgba[3] = 1.0f;
    } else {
        rgba[0] = rgba[1] = rgba[2] = 1.0f;
        rgba[3] = alpha;
    }
}
