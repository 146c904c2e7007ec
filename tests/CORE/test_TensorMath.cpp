/*
 * Checks TensorMath_cls 4x4 matrix operations in double and float against references computed
 * here, and covers VectorMath_cls 3-vector products, norms and rotations and Vertex_cls::Set3f.
 * Matrices are 16-element column-major arrays: At reads them, RefProduct and RefInverse compute
 * products and inverses by plain loops, and RefAxisRotation builds the standard axis-angle
 * rotation. RandomMatrix makes diagonally dominant inputs so the inverses stay well conditioned.
 * The tests pin conventions the library keeps: Multiply(a, b) leaves a times b in b, rotations
 * multiply on the left so they turn about world axes, and the inverse refuses near-singular
 * matrices with a printed message and leaves its output untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "CORE/clsTensorMath.h"
#include "CORE/clsVectorMath.h"
#include "CORE/clsVertex.h"

namespace {

const double kPi = 3.14159265358979323846;

// Element (row r, column c) of a column-major matrix.
double& At(double* m, int r, int c) { return m[c * 4 + r]; }

// out is written while a and b are still being read, so it must not alias either.
void RefProduct(double* a, double* b, double* out)
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            double s = 0;
            for (int k = 0; k < 4; k++) s += At(a, r, k) * At(b, k, c);
            At(out, r, c) = s;
        }
}

// Gauss-Jordan with partial pivoting, as an independent reference for the inverse.
void RefInverse(const double* in, double* out)
{
    // Builds the augmented rows [A | I], transposing from column-major into row-major.
    double a[4][8];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            a[r][c] = in[c * 4 + r];
            a[r][c + 4] = (r == c) ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; col++) {
        int piv = col;
        // Partial pivoting: the row with the largest magnitude in this column becomes the pivot
        // row.
        for (int r = col + 1; r < 4; r++)
            if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
        for (int c = 0; c < 8; c++) std::swap(a[col][c], a[piv][c]);
        // The dominant diagonal from RandomMatrix keeps this pivot away from zero.
        double p = a[col][col];
        for (int c = 0; c < 8; c++) a[col][c] /= p;
        // Clearing the column from every other row, not just those below, leaves the inverse in
        // the right half once all four columns are done.
        for (int r = 0; r < 4; r++) {
            if (r == col) continue;
            double f = a[r][col];
            for (int c = 0; c < 8; c++) a[r][c] -= f * a[col][c];
        }
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) out[c * 4 + r] = a[r][c + 4];
}

// A rotation about the world axis (x, y, z) by rad, built from the textbook formula.
void RefAxisRotation(double x, double y, double z, double rad, double* m)
{
    // Assumes (x, y, z) is a unit vector; t = 1 - cos weighs the axis outer product.
    double c = std::cos(rad), s = std::sin(rad), t = 1 - c;
    double R[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                      {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                      {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    // Zeroing first leaves no translation, and m[15] = 1 completes the homogeneous matrix.
    for (int i = 0; i < 16; i++) m[i] = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) At(m, r, c) = R[r][c];
    m[15] = 1;
}

void ExpectMatNear(const double* a, const double* b, double tol)
{
    // A tolerance of 0 demands exact equality.
    for (int i = 0; i < 16; i++) EXPECT_NEAR(a[i], b[i], tol) << "index " << i;
}

// A random matrix kept well conditioned by a dominant diagonal.
void RandomMatrix(std::mt19937& rng, double* m)
{
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int i = 0; i < 16; i++) m[i] = d(rng);
    // m[k*5] is diagonal entry k; pushing it away from zero by 3 gives a magnitude of at least 3,
    // above the sum of its row's three other entries, each below 1.
    for (int k = 0; k < 4; k++) m[k * 5] += (m[k * 5] < 0 ? -3.0 : 3.0);
}

}  // namespace

TEST(TensorMath, MultiplyAndInverseAgreeWithReference)
{
    TensorMath_cls tm;
    std::mt19937 rng(12345);
    for (int trial = 0; trial < 200; trial++) {
        double a[16], b[16], ref[16];
        RandomMatrix(rng, a);
        RandomMatrix(rng, b);
        RefProduct(a, b, ref);
        double aCopy[16];
        for (int i = 0; i < 16; i++) aCopy[i] = a[i];
        // The product is compared with b, so Multiply writes a times b into its second argument.
        tm.Multiply(a, b);
        ExpectMatNear(b, ref, 1e-12);
        ExpectMatNear(a, aCopy, 0.0);  // the first matrix stays

        double inv[16], refInv[16];
        RefInverse(a, refInv);
        double det = tm.GetInvMatrix4x4(a, inv);
        // The tolerance is far looser than the product's 1e-12.
        ExpectMatNear(inv, refInv, 1e-5);
        EXPECT_GT(std::fabs(det), 1.0);

        float af[16], invf[16];
        tm.ConvertToFloat(af, a, 16);
        tm.GetInvMatrix4x4(af, invf);
        for (int i = 0; i < 16; i++) EXPECT_NEAR(invf[i], refInv[i], 1e-5);

        float bf[16], identf[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (int i = 0; i < 16; i++) bf[i] = identf[i];
        // a times the identity is a, so bf must come back equal to af.
        tm.Multiply(af, bf);  // b = identity becomes a
        for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(bf[i], af[i]);
    }
}

TEST(TensorMath, InverseRefusesNearSingularMatrix)
{
    TensorMath_cls tm;
    struct Case {
        double s;
        // A uniform scale s gives determinant s^3: 1e-15 still inverts and 1e-18 does not, so the
        // cutoff lies between those two determinants.
        bool inverts;
    } cases[] = {{1e-6, false}, {1e-5, true}, {0.0, false}};
    for (const Case& c : cases) {
        double m[16], out[16];
        tm.LoadIdentity(m);
        double s[3] = {c.s, c.s, c.s};
        tm.Scale(m, s);
        // Filling with 42 shows whether a refused inverse writes anything.
        for (int i = 0; i < 16; i++) out[i] = 42.0;
        testing::internal::CaptureStdout();
        double det = tm.GetInvMatrix4x4(m, out);
        std::string printed = testing::internal::GetCapturedStdout();
        // The tolerance is relative; for s = 0 it is 0, so the determinant must be exactly 0.
        EXPECT_NEAR(det, c.s * c.s * c.s, 1e-3 * c.s * c.s * c.s);
        if (c.inverts) {
            EXPECT_EQ(printed, "");
            // The inverse of scale s is 1/s, e.g. 1e5 for s = 1e-5.
            EXPECT_NEAR(out[0], 1.0 / c.s, 1e-6 / c.s);
            EXPECT_NEAR(out[15], 1.0, 1e-6);  // the scale is kept in single precision
        } else {
            EXPECT_EQ(printed, "Can't calculate inverse matrix\n");
            for (int i = 0; i < 16; i++) EXPECT_EQ(out[i], 42.0);
        }
        float mf[16], outf[16];
        tm.ConvertToFloat(mf, m, 16);
        for (int i = 0; i < 16; i++) outf[i] = 7.0f;
        testing::internal::CaptureStdout();
        tm.GetInvMatrix4x4(mf, outf);
        printed = testing::internal::GetCapturedStdout();
        // The float overload prints exactly when it refuses, for the same cases.
        EXPECT_EQ(printed.empty(), c.inverts);
        if (!c.inverts) {
            for (int i = 0; i < 16; i++) EXPECT_EQ(outf[i], 7.0f);
        }
    }
}

TEST(TensorMath, RotationsTurnAboutWorldAxesAfterTheMatrix)
{
    TensorMath_cls tm;
    double m[16];
    tm.LoadIdentity(m);
    // A quarter turn about z sends column 0, the x axis, to (0, 1).
    tm.RotateZ(m, kPi / 2);
    EXPECT_NEAR(m[0], 0.0, 1e-15);
    EXPECT_NEAR(m[1], 1.0, 1e-15);
    EXPECT_NEAR(m[4], -1.0, 1e-15);
    EXPECT_NEAR(m[5], 0.0, 1e-15);
    double m1 = m[1];
    tm.RotateY(m, 0.7);
    // Left-multiplying by a rotation about y changes rows 0 and 2 only.
    EXPECT_EQ(m[1], m1);  // RotateY leaves row 1 alone

    // Translate after a rotation moves in world axes.
    tm.LoadIdentity(m);
    tm.RotateZ(m, kPi / 2);
    double d[3] = {1, 2, 3};
    tm.Translate(m, d);
    // Translation lands unrotated in column 3, so the offset is in world axes.
    EXPECT_EQ(m[12], 1.0);
    EXPECT_EQ(m[13], 2.0);
    EXPECT_EQ(m[14], 3.0);

    // Each rotation equals a left product with the textbook rotation matrix,
    // the translation column turned as well.
    struct Axis {
        // A pointer to member lets one loop test all three axis rotations.
        void (TensorMath_cls::*rot)(double*, double);
        double x, y, z;
    } axes[] = {{&TensorMath_cls::RotateX, 1, 0, 0},
                {&TensorMath_cls::RotateY, 0, 1, 0},
                {&TensorMath_cls::RotateZ, 0, 0, 1}};
    std::mt19937 rng(7);
    for (const Axis& ax : axes) {
        double a[16], ref[16], r[16];
        RandomMatrix(rng, a);
        RefAxisRotation(ax.x, ax.y, ax.z, 0.9, r);
        // ref = r times a, the rotation applied on the left.
        RefProduct(r, a, ref);
        (tm.*ax.rot)(a, 0.9);
        ExpectMatNear(a, ref, 1e-12);
    }
}

TEST(TensorMath, ScaleQuaternionAndPermutation)
{
    TensorMath_cls tm;
    double m[16], ident[16];
    tm.LoadIdentity(ident);
    // A quaternion of length 2 with no vector part still gives exactly the identity.
    tm.QuaternionToMatrix(m, 2, 0, 0, 0);
    ExpectMatNear(m, ident, 0.0);

    // A quaternion about an axis gives the axis rotation by twice its half angle.
    double n = std::sqrt(14.0), ang = 1.1;
    double x = 1 / n, y = 2 / n, z = 3 / n, ref[16];
    tm.QuaternionToMatrix(m, 3 * std::cos(ang / 2), 3 * x * std::sin(ang / 2),
                          3 * y * std::sin(ang / 2), 3 * z * std::sin(ang / 2));
    RefAxisRotation(x, y, z, ang, ref);
    ExpectMatNear(m, ref, 1e-12);

    // Scale multiplies rows 0..2 of every column, the translation too.
    tm.LoadIdentity(m);
    double t[3] = {1, 2, 3}, s[3] = {2, 3, 4};
    tm.Translate(m, t);
    // Scaling after translating scales the offset too: (1, 2, 3) times (2, 3, 4) gives (2, 6, 12).
    tm.Scale(m, s);
    EXPECT_EQ(m[0], 2.0);
    EXPECT_EQ(m[5], 3.0);
    EXPECT_EQ(m[10], 4.0);
    EXPECT_EQ(m[12], 2.0);
    EXPECT_EQ(m[13], 6.0);
    EXPECT_EQ(m[14], 12.0);
    EXPECT_EQ(m[15], 1.0);

    // ZfwdToXfwd: new columns 0, 1, 2 are the old 1, 2, 0.
    double p[16];
    for (int i = 0; i < 16; i++) p[i] = i;
    tm.ZfwdToXfwd(p);
    // Column 3 is left as it was.
    double expect[16] = {4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 12, 13, 14, 15};
    ExpectMatNear(p, expect, 0.0);
}

TEST(TensorMath, VectorsTransposeAxisRotationAndConversion)
{
    TensorMath_cls tm;
    double m[16];
    tm.LoadIdentity(m);
    tm.RotateZ(m, kPi / 2);
    double d[3] = {10, 0, 0};
    tm.Translate(m, d);
    m[3] = 5;  // a fourth row entry that MultiplyVFast must ignore
    double v4[4] = {1, 0, 0, 2};
    // (1, 0, 0, 2) turns to (0, 1, 0) plus twice the offset (10, 0, 0), so x = 20; w = m[3] * 1 +
    // m[15] * 2 = 5 + 2 = 7.
    tm.MultiplyV(m, v4);
    EXPECT_NEAR(v4[0], 20.0, 1e-12);
    EXPECT_NEAR(v4[1], 1.0, 1e-12);
    EXPECT_NEAR(v4[3], 7.0, 1e-12);
    double v3[3] = {1, 0, 0};
    // The 3-vector acts as if w = 1, and row 3 is not used: (0, 1, 0) plus (10, 0, 0).
    tm.MultiplyVFast(m, v3);
    EXPECT_NEAR(v3[0], 10.0, 1e-12);
    EXPECT_NEAR(v3[1], 1.0, 1e-12);
    EXPECT_NEAR(v3[2], 0.0, 1e-12);

    double a[16], b[16];
    for (int i = 0; i < 16; i++) a[i] = i;
    // The result is the transpose divided by the third argument.
    tm.Transpose4x4(a, b, 2.0);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_EQ(b[c * 4 + r], a[r * 4 + c] * 0.5);
    float af[16], bf[16];
    tm.ConvertToFloat(af, a, 16);
    tm.Transpose4x4(af, bf, 4.0f);
    // bf[1] = af[4] / 4 = 4 / 4 = 1.
    EXPECT_EQ(bf[1], 1.0f);  // a[4] / 4

    // The axis-angle matrix read column-major turns by -angle.
    float axis[3] = {0, 0, 2}, rot[16];
    // The axis has length 2, yet the result matches the unit z rotation.
    tm.GetRotationMatrix4x4(rot, axis, (float)(kPi / 2));
    double ref[16];
    RefAxisRotation(0, 0, 1, -kPi / 2, ref);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(rot[i], ref[i], 1e-6) << i;

    float out[6] = {9, 9, 9, 9, 9, 9};
    double in[6] = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
    // A count of 5 converts only the first five, so out[5] keeps its 9.
    tm.ConvertToFloat(out, in, 5);
    EXPECT_EQ(out[4], 5.5f);
    EXPECT_EQ(out[5], 9.0f);
    // With a negative count out[0] still holds 1.5.
    tm.ConvertToFloat(out, in, -1);
    EXPECT_EQ(out[0], 1.5f);

    double minor[9];
    double seq[16];
    for (int i = 0; i < 16; i++) seq[i] = i;
    // The minor drops entries 4 to 7 and every entry whose index % 4 is 2, i.e. column 1 and row 2
    // in column-major terms.
    tm.GetSmallMatrix4to3(seq, minor, 1, 2);
    double expMinor[9] = {0, 1, 3, 8, 9, 11, 12, 13, 15};
    for (int i = 0; i < 9; i++) EXPECT_EQ(minor[i], expMinor[i]);
    double m3[9] = {2, 0, 0, 0, 3, 0, 1, 1, 4};
    // Read as columns, the matrix is triangular, so the determinant is 2 * 3 * 4 = 24.
    EXPECT_EQ(tm.GetDeterminant3x3(m3), 24.0);
}

TEST(VectorMath, ProductsNormsAndRotations)
{
    VectorMath_cls vm;
    double a[3] = {3, 4, 0}, b[3] = {1, 2, 3};
    // 3*1 + 4*2 + 0*3 = 11.
    EXPECT_EQ(vm.GetScalarProduct(a, b), 11.0);
    EXPECT_EQ(vm.GetNorm(a), 5.0);
    // The differences are (2, 2, -3), so the distance is sqrt(4 + 4 + 9).
    EXPECT_EQ(vm.GetDistance(a, b), std::sqrt(4.0 + 4.0 + 9.0));
    // The second argument differs between calls (123.0 here, 0.0f below) and the result is the
    // unit vector both times.
    vm.Normalize(a, 123.0);
    EXPECT_DOUBLE_EQ(a[0], 0.6);
    EXPECT_DOUBLE_EQ(a[1], 0.8);
    float af[3] = {0, 0, 2}, bf[3] = {1, 0, 0}, cf[3];
    vm.Normalize(af, 0.0f);
    EXPECT_EQ(af[2], 1.0f);
    EXPECT_EQ(vm.GetNorm(bf), 1.0f);
    EXPECT_EQ(vm.GetDistance(af, bf), std::sqrt(2.0f));
    vm.GetCrossedVector(bf, af, cf);  // x cross z = -y
    EXPECT_EQ(cf[0], 0.0f);
    EXPECT_EQ(cf[1], -1.0f);
    EXPECT_EQ(cf[2], 0.0f);
    float p[3] = {1, 2, 0}, q[3] = {3, 5, 0};
    // Only the z component of the cross product: 1*5 - 2*3 = -1.
    EXPECT_EQ(vm.GetCrossedVectorZ(p, q), 1.0f * 5 - 2.0f * 3);
    double ad[3] = {1, 2, 3}, bd[3] = {4, 5, 6}, cd[3];
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    vm.GetCrossedVector(ad, bd, cd);
    EXPECT_EQ(cd[0], -3.0);
    EXPECT_EQ(cd[1], 6.0);
    EXPECT_EQ(cd[2], -3.0);
    vm.GetCrossedVector(ad, bd, ad);  // the output may alias an input
    EXPECT_EQ(ad[1], 6.0);

    // Rotate turns counter-clockwise seen from the positive axis; RotateAround the other way.
    const double eps = 1e-5;  // the rotations use 3.14159 for pi
    struct Case {
        int axis;
        double in[3], out[3];
    } cases[] = {{0, {0, 1, 0}, {0, 0, 1}},
                 {1, {0, 0, 1}, {1, 0, 0}},
                 {2, {1, 0, 0}, {0, 1, 0}},
                 {3, {1, 2, 3}, {1, 2, 3}}};
    for (const Case& c : cases) {
        double v[3] = {c.in[0], c.in[1], c.in[2]};
        vm.Rotate(v, 90.0, c.axis);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(v[i], c.out[i], eps) << "axis " << c.axis;
    }
    double v[3] = {1, 0, 0}, zAxis[3] = {0, 0, 1};
    // A quarter turn of x about +z gives -y, the opposite sense to Rotate.
    vm.RotateAround(v, zAxis, 90.0);
    EXPECT_NEAR(v[0], 0.0, eps);
    EXPECT_NEAR(v[1], -1.0, eps);
    EXPECT_NEAR(v[2], 0.0, eps);
    // The constant 3.14159 shows: 180 degrees leaves a tiny y.
    double w[3] = {1, 0, 0};
    vm.Rotate(w, 180.0, 2);
    // sin(3.14159) is about 2.65e-6, which is not zero.
    EXPECT_NEAR(w[1], std::sin(3.14159), 1e-15);
    EXPECT_NE(w[1], 0.0);

    Vertex_cls vx;
    float vert[4] = {0, 0, 0, 9};
    // Set3f writes the first three floats and leaves the fourth as it was.
    vx.Set3f(vert, 1, 2, 3);
    EXPECT_EQ(vert[2], 3.0f);
    EXPECT_EQ(vert[3], 9.0f);
}
