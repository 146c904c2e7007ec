#include "CORE/clsTensorMath.h"

#include <cmath>
#include <cstdio>

int TensorMath_cls::sign[16] = {1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, -1, -1, 1, -1, 1};

void TensorMath_cls::LoadIdentity(double* m)
{
    for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void TensorMath_cls::Translate(double* m, double* d)
{
    m[12] += d[0];
    m[13] += d[1];
    m[14] += d[2];
}

void TensorMath_cls::Scale(double* m, double* s)
{
    for (int c = 0; c < 4; c++) {
        m[c * 4 + 0] *= s[0];
        m[c * 4 + 1] *= s[1];
        m[c * 4 + 2] *= s[2];
    }
}

namespace {
// Turns the rows p and q of all four columns: (p, q) = (p c - q s, p s + q c). The translation
// column turns too, so the turn is about the world axis through the origin, applied after m.
void RotateRows(double* m, int p, int q, double rad)
{
    double c = cos(rad), s = sin(rad);
    for (int k = 0; k < 4; k++) {
        double rp = m[k * 4 + p], rq = m[k * 4 + q];
        m[k * 4 + p] = rp * c - rq * s;
        m[k * 4 + q] = rp * s + rq * c;
    }
}
}  // namespace

void TensorMath_cls::RotateX(double* m, double rad) { RotateRows(m, 1, 2, rad); }
void TensorMath_cls::RotateY(double* m, double rad) { RotateRows(m, 2, 0, rad); }
void TensorMath_cls::RotateZ(double* m, double rad) { RotateRows(m, 0, 1, rad); }

void TensorMath_cls::QuaternionToMatrix(double* m, double w, double x, double y, double z)
{
    double len = sqrt(w * w + x * x + y * y + z * z);
    w /= len;
    x /= len;
    y /= len;
    z /= len;
    for (int i = 0; i < 16; i++) m[i] = 0.0;
    m[0] = 1.0 - 2.0 * y * y - 2.0 * z * z;
    m[1] = 2.0 * x * y + 2.0 * w * z;
    m[2] = 2.0 * x * z - 2.0 * w * y;
    m[4] = 2.0 * x * y - 2.0 * w * z;
    m[5] = 1.0 - 2.0 * x * x - 2.0 * z * z;
    m[6] = 2.0 * y * z + 2.0 * w * x;
    m[8] = 2.0 * x * z + 2.0 * w * y;
    m[9] = 2.0 * y * z - 2.0 * w * x;
    m[10] = 1.0 - 2.0 * x * x - 2.0 * y * y;
    m[15] = 1.0;
}

namespace {
template <typename T>
void MultiplyInto(const T* a, T* b)
{
    T r[16];
    for (int c = 0; c < 4; c++) {
        for (int row = 0; row < 4; row++) {
            T sum = 0;
            for (int k = 0; k < 4; k++) sum += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = sum;
        }
    }
    for (int i = 0; i < 16; i++) b[i] = r[i];
}
}  // namespace

void TensorMath_cls::Multiply(double* a, double* b) { MultiplyInto(a, b); }
void TensorMath_cls::Multiply(float* a, float* b) { MultiplyInto(a, b); }

void TensorMath_cls::MultiplyV(double* m, double* v)
{
    double r[4];
    for (int row = 0; row < 4; row++)
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    for (int i = 0; i < 4; i++) v[i] = r[i];
}

void TensorMath_cls::MultiplyVFast(double* m, double* v)
{
    double r[3];
    for (int row = 0; row < 3; row++)
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row];
    for (int i = 0; i < 3; i++) v[i] = r[i];
}

// m = m x P: the new first column is the old second, the second the old third, the third the
// old first, so a frame looking along z then looks along x.
void TensorMath_cls::ZfwdToXfwd(double* m)
{
    for (int row = 0; row < 4; row++) {
        double c0 = m[row], c1 = m[4 + row], c2 = m[8 + row];
        m[row] = c1;
        m[4 + row] = c2;
        m[8 + row] = c0;
    }
}

double TensorMath_cls::GetDeterminant3x3(double* m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

void TensorMath_cls::GetSmallMatrix4to3(double* m4, double* m3, int i, int j)
{
    int k = 0;
    for (int idx = 0; idx < 16; idx++) {
        if (idx / 4 == i || idx % 4 == j) continue;
        m3[k++] = m4[idx];
    }
}

namespace {
const float kSingularDet = 0x1p-52f;  // 2^-52, compared after rounding to single precision

// Writes the inverse into b unless the matrix counts as singular; det gets the rounded determinant.
bool InvertByCofactors(TensorMath_cls& tm, double* a, double* b, float& det)
{
    double cof[4][4];
    double minor[9];
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++) {
            tm.GetSmallMatrix4to3(a, minor, i, j);
            cof[i][j] = tm.GetDeterminant3x3(minor) * TensorMath_cls::sign[i * 4 + j];
        }
    }
    det = (float)(a[0] * cof[0][0] + a[1] * cof[0][1] + a[2] * cof[0][2] + a[3] * cof[0][3]);
    if (fabsf(det) < kSingularDet) {
        printf("Can't calculate inverse matrix\n");
        return false;
    }
    float k = (float)(1.0 / (double)det);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) b[r * 4 + c] = cof[c][r] * k;
    return true;
}
}  // namespace

// Inverse by cofactors. The determinant and its reciprocal are rounded to single precision,
// so a matrix whose determinant rounds below 2^-52 counts as singular.
double TensorMath_cls::GetInvMatrix4x4(double* a, double* b)
{
    float det = 0.0f;
    InvertByCofactors(*this, a, b, det);
    return det;
}

float TensorMath_cls::GetInvMatrix4x4(float* a, float* b)
{
    double ad[16], bd[16];
    for (int i = 0; i < 16; i++) ad[i] = a[i];
    float det = 0.0f;
    if (InvertByCofactors(*this, ad, bd, det))
        for (int i = 0; i < 16; i++) b[i] = (float)bd[i];
    return det;
}

void TensorMath_cls::Transpose4x4(double* a, double* b, double d)
{
    double k = (float)(1.0 / d);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) b[r * 4 + c] = a[c * 4 + r] * k;
}

void TensorMath_cls::Transpose4x4(float* a, float* b, float d)
{
    float k = 1.0f / d;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) b[r * 4 + c] = a[c * 4 + r] * k;
}

// Written row by row: read column-major it turns by -rad (the billboard shaders expect this).
void TensorMath_cls::GetRotationMatrix4x4(float* out, float* axis, float rad)
{
    double v[3] = {axis[0], axis[1], axis[2]};
    double len = sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    double x = v[0] / len, y = v[1] / len, z = v[2] / len;
    double c = cos(rad), s = sin(rad), t = 1.0 - c;
    out[0] = (float)(t * x * x + c);
    out[1] = (float)(t * x * y - z * s);
    out[2] = (float)(t * x * z + y * s);
    out[3] = 0.0f;
    out[4] = (float)(t * x * y + z * s);
    out[5] = (float)(t * y * y + c);
    out[6] = (float)(t * y * z - x * s);
    out[7] = 0.0f;
    out[8] = (float)(t * x * z - y * s);
    out[9] = (float)(t * y * z + x * s);
    out[10] = (float)(t * z * z + c);
    out[11] = 0.0f;
    out[12] = out[13] = out[14] = 0.0f;
    out[15] = 1.0f;
}

void TensorMath_cls::ConvertToFloat(float* out, double* in, int n)
{
    for (int i = 0; i < n; i++) out[i] = (float)in[i];
}
