/*
 * Implements points, orthonormal frames and poses made of a position, a frame and a pivot.
 * Direction_cls keeps target, top and right as double vectors. Its rotations turn pairs of them,
 * and NormalizeAndOrthogonalize restores unit length, orthogonality and right = target x top.
 * PositionAndDirection_cls converts the pose to and from 4x4 column-major matrices and moves it by
 * trackball, zoom and translation around mPivot. Trackball, zoom, mixing and look-at each end by
 * renormalising the frame.
 */
#include "CORE/clsPosition.h"

#include <cmath>
#include <limits>

#include "CORE/clsTensorMath.h"
#include "CORE/clsVectorMath.h"

namespace {
const double kPiRot = 3.1415926;     // degrees to radians of the frame rotations
const float kPiF = 3.1415926f;       // 3.1415925025939941
const float kRadToDeg = 57.295784f;

// Missing elements read as 0, so a vector shorter than three is padded with zeros; extra elements
// are ignored.
template <typename T>
double Element(const std::vector<T>& v, size_t i)
{
    return i < v.size() ? (double)v[i] : 0.0;
}

double Dot(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// asin of a value that rounding may have pushed just outside [-1, 1].
double SafeAsin(double v)
{
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return std::asin(v);
}
}  // namespace

// ---- Position_cls ----

Position_cls::Position_cls(std::vector<float> v) : x(Element(v, 0)), y(Element(v, 1)), z(Element(v, 2)) {}

Position_cls::Position_cls(std::vector<double> v) : x(Element(v, 0)), y(Element(v, 1)), z(Element(v, 2)) {}

bool Position_cls::IsSimilarPosition(Position_cls& other, double tolerance) const
{
    // Bounds are inclusive: x = 1.5 against other.x = 1.0 with tolerance 0.5 still passes.
    return other.x - tolerance <= x && x <= other.x + tolerance && other.y - tolerance <= y &&
           y <= other.y + tolerance && other.z - tolerance <= z && z <= other.z + tolerance;
}

double Position_cls::GetLength() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void Position_cls::NormalizePos(double length)
{
    const double current = GetLength();
    if (current == 0.0) return;
    // Divides by the current length before scaling, so (3, 0, 4) with length 10 becomes (6, 0, 8).
    x = x / current * length;
    y = y / current * length;
    z = z / current * length;
}

// ---- Direction_cls ----

Direction_cls::Direction_cls(double tx, double ty, double tz, double ux, double uy, double uz,
                             double rx, double ry, double rz)
    : mTarget{tx, ty, tz}, mTop{ux, uy, uz}, mRight{rx, ry, rz}
{
}

Direction_cls::Direction_cls(std::vector<float> target, std::vector<float> top,
                             std::vector<float> right)
    : mTarget{Element(target, 0), Element(target, 1), Element(target, 2)},
      mTop{Element(top, 0), Element(top, 1), Element(top, 2)},
      mRight{Element(right, 0), Element(right, 1), Element(right, 2)}
{
}

bool Direction_cls::Orthogonalize(double* a, double* b)
{
    // k is the projection of b on a only when a is unit length, as NormalizeAndOrthogonalize makes
    // it before calling. Example: a = (0, 0, -1), b = (0, 1, 0.5) gives k = -0.5 and b = (0, 1,
    // 0).
    const float k = (float)Dot(a, b);
    bool left = false;
    for (int i = 0; i < 3; ++i) {
        b[i] -= k * a[i];
        // A NaN component fails both comparisons, so a NaN b counts as nothing left.
        if (b[i] > 1e-12 || b[i] < -1e-12) left = true;
    }
    return left;
}

void Direction_cls::NormalizeAndOrthogonalize()
{
    VectorMath_cls vm;
    vm.Normalize(mTarget, 1.0);
    // A top along the target (or a target that was zero and is now not a number) leaves nothing
    // to orthogonalise: fall back to the default frame.
    if (!Orthogonalize(mTarget, mTop)) {
        mTarget[0] = 0;
        mTarget[1] = 0;
        mTarget[2] = -1;
        mTop[0] = 0;
        mTop[1] = 1;
        mTop[2] = 0;
    }
    // Top is normalised only after its projection is removed, because removing it shortens top.
    vm.Normalize(mTop, 1.0);
    // Right is rebuilt from the other two, so whatever mRight held before is discarded.
    vm.GetCrossedVector(mTarget, mTop, mRight);
}

// Turns the pair of axes (a, b) in their plane: a' = c a - s b, b' = c b + s a.
static void RotateAxes(double* a, double* b, double degrees)
{
    const double theta = degrees * kPiRot / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    // Both old components are read before either is written, so the pair turns rigidly: near 90
    // degrees a becomes about -b and b about a.
    for (int i = 0; i < 3; ++i) {
        const double va = a[i], vb = b[i];
        a[i] = c * va - s * vb;
        b[i] = c * vb + s * va;
    }
}

void Direction_cls::RotateYaw(double degrees)
{
    RotateAxes(mTarget, mRight, degrees);
}

void Direction_cls::RotatePitch(double degrees)
{
    RotateAxes(mTarget, mTop, degrees);
}

void Direction_cls::RotateRoll(double degrees)
{
    RotateAxes(mRight, mTop, degrees);
}

void Direction_cls::RotateYPR(double yaw, double pitch, double roll)
{
    // Renormalising after yaw and after pitch makes each later turn use the axes the previous one
    // left; no renormalisation follows the roll.
    RotateYaw(yaw);
    NormalizeAndOrthogonalize();
    RotatePitch(pitch);
    NormalizeAndOrthogonalize();
    RotateRoll(roll);
}

std::vector<float> Direction_cls::GetYPR()
{
    const double* t = mTarget;
    const double* u = mTop;
    const double* r = mRight;
    float yaw, pitch, roll;
    // A target within 0.0001 of the z axis in x and y has no heading, so yaw is 0 and roll is read
    // from the top vector's direction in the x-y plane.
    if (std::fabs(t[0]) < 0.0001 && std::fabs(t[1]) < 0.0001) {
        yaw = 0.0f;
        // Pitch is asin(-t.z) in both branches: a target (0, 0, -1) gives about +90 degrees.
        pitch = (float)SafeAsin(-t[2]);
        roll = (float)(std::atan2(u[1], u[0]) - kPiF);
    } else {
        // Adding pi to atan2 of the negated target gives a yaw in [0, 2 pi]: target (0, 1, 0)
        // yields about 90 degrees, (1, 0, 0) yields 0.
        yaw = (float)(std::atan2(-t[1], -t[0]) + kPiF);
        pitch = (float)SafeAsin(-t[2]);
        const float c = std::cos(pitch);
        // Away from the poles |t.x| or |t.y| >= 0.0001 keeps c clear of zero.
        const float q = (float)SafeAsin(r[2] / c);
        // The sign of top's z picks which of the two asin solutions is the roll.
        roll = u[2] < 0 ? kPiF + q : -q;
    }
    // One turn is enough to wrap each angle: yaw starts in [0, 2 pi], roll in [-2 pi, 0] at the
    // poles and within [-pi/2, 3 pi/2] otherwise; pitch from asin needs no wrap.
    if (yaw > 3.1415926) yaw = (float)(yaw - 6.2831852);
    if (yaw < -3.1415926) yaw = (float)(yaw + 6.2831852);
    if (roll > 3.1415926) roll = (float)(roll - 6.2831852);
    if (roll < -3.1415926) roll = (float)(roll + 6.2831852);
    return {yaw * kRadToDeg, pitch * kRadToDeg, roll * kRadToDeg};
}

std::vector<float> Direction_cls::GetRPY()
{
    // GetYPR always returns three values, so indexing 0 to 2 is in range.
    std::vector<float> ypr = GetYPR();
    return {ypr[2], ypr[1], ypr[0]};
}

bool Direction_cls::IsSimilarTgtDirection(Direction_cls& other, float criterion) const
{
    // The dot product is the cosine of the angle between the targets when both are unit length: a
    // criterion of 0.99 accepts targets within about 8 degrees.
    return (float)Dot(mTarget, other.mTarget) >= criterion;
}

// ---- PositionAndDirection_cls ----

PositionAndDirection_cls::PositionAndDirection_cls()
    : mPosition(0, 0, 0), mDirection(0, 0, -1, 0, 1, 0, 1, 0, 0), mbLockX(false), mbLockY(false),
      mbLockZ(false), mPivot{0, 0, 0}, mTranslationScale(1.0)
{
}

// Delegating first gives locks, pivot and translation scale their defaults; only the frame and the
// position are overwritten.
PositionAndDirection_cls::PositionAndDirection_cls(double* m, bool cameraMatrix)
    : PositionAndDirection_cls()
{
    double* target = mDirection.mTarget;
    double* top = mDirection.mTop;
    double* right = mDirection.mRight;
    for (int i = 0; i < 3; ++i) {
        if (cameraMatrix) {
            right[i] = m[i];
            top[i] = m[4 + i];
            target[i] = -m[8 + i];
        } else {
            target[i] = m[i];
            right[i] = -m[4 + i];
            top[i] = m[8 + i];
        }
    }
    mPosition = Position_cls(m[12], m[13], m[14]);
}

void PositionAndDirection_cls::GetMatrix16(double* out)
{
    // The layout matches the constructor with cameraMatrix false, so that constructor rebuilds the
    // same frame and position from this matrix.
    for (int i = 0; i < 3; ++i) {
        out[i] = mDirection.mTarget[i];
        out[4 + i] = -mDirection.mRight[i];
        out[8 + i] = mDirection.mTop[i];
    }
    out[12] = mPosition.x;
    out[13] = mPosition.y;
    out[14] = mPosition.z;
    out[3] = out[7] = out[11] = 0.0;
    out[15] = 1.0;
}

void PositionAndDirection_cls::GetMatrix16Inv(double* out)
{
    double m[16];
    GetMatrix16(m);
    TensorMath_cls tm;
    tm.GetInvMatrix4x4(m, out);
}

void PositionAndDirection_cls::GetMatrix16f(float* out)
{
    double m[16];
    GetMatrix16(m);
    TensorMath_cls tm;
    tm.ConvertToFloat(out, m, 16);
}

void PositionAndDirection_cls::GetMatrix16fInv(float* out)
{
    double m[16], inv[16];
    GetMatrix16(m);
    // A singular matrix leaves inv as it is; starting from out keeps out unchanged then.
    for (int i = 0; i < 16; ++i) inv[i] = out[i];
    TensorMath_cls tm;
    tm.GetInvMatrix4x4(m, inv);
    tm.ConvertToFloat(out, inv, 16);
}

void PositionAndDirection_cls::FromModelView(float* m)
{
    // Rows of the rotation part hold right, top and minus target, the layout that ToModelView
    // writes.
    for (int i = 0; i < 3; ++i) {
        mDirection.mRight[i] = m[4 * i];
        mDirection.mTop[i] = m[4 * i + 1];
        mDirection.mTarget[i] = -m[4 * i + 2];
    }
    float inv[16];
    // NaN marks an inverse that was never written, which the check below detects.
    for (float& v : inv) v = std::numeric_limits<float>::quiet_NaN();
    TensorMath_cls tm;
    tm.GetInvMatrix4x4(m, inv);
    // No inverse, no eye point: the position stays where it was.
    if (std::isnan(inv[0])) return;
    // With its translation cleared, the inverse keeps only its rotation to act on m's translation
    // column; the product is formed on a copy of m.
    inv[12] = inv[13] = inv[14] = 0.0f;
    float product[16];
    for (int i = 0; i < 16; ++i) product[i] = m[i];
    tm.Multiply(inv, product);
    mPosition = Position_cls(-product[12], -product[13], -product[14]);
}

void PositionAndDirection_cls::ToModelView(float* out)
{
    float r[3], u[3], t[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = (float)mDirection.mRight[i];
        u[i] = (float)mDirection.mTop[i];
        t[i] = (float)mDirection.mTarget[i];
        out[4 * i] = r[i];
        out[4 * i + 1] = u[i];
        out[4 * i + 2] = -t[i];
    }
    const double p[3] = {mPosition.x, mPosition.y, mPosition.z};
    // Each translation term is minus an axis dotted with the position, over the float-rounded
    // axes. The target row is stored negated, so its term has the opposite sign: right (1, 0, 0)
    // and position (2, 0, 0) give out[12] = -2.
    out[12] = (float)-((double)r[0] * p[0] + (double)r[1] * p[1] + (double)r[2] * p[2]);
    out[13] = (float)-((double)u[0] * p[0] + (double)u[1] * p[1] + (double)u[2] * p[2]);
    out[14] = (float)((double)t[0] * p[0] + (double)t[1] * p[1] + (double)t[2] * p[2]);
    out[3] = out[7] = out[11] = 0.0f;
    out[15] = 1.0f;
}

void PositionAndDirection_cls::SetPivotPos(Position_cls p)
{
    mPivot[0] = (float)p.x;
    mPivot[1] = (float)p.y;
    mPivot[2] = (float)p.z;
}

void PositionAndDirection_cls::TrackBall(float px, float py, float dx, float dy)
{
    // Each drag step is clamped to 0.2 per axis, which bounds the turn per call.
    if (dx > 0.2) dx = 0.2f;
    if (dx < -0.2) dx = -0.2f;
    if (dy > 0.2) dy = 0.2f;
    if (dy < -0.2) dy = -0.2f;

    // p is the position relative to the pivot; d below is its length, restored after the move so
    // the orbit radius is kept.
    double p[3] = {mPosition.x - (double)mPivot[0], mPosition.y - (double)mPivot[1],
                   mPosition.z - (double)mPivot[2]};
    float R[3], U[3];
    for (int i = 0; i < 3; ++i) {
        R[i] = (float)mDirection.mRight[i];
        U[i] = (float)mDirection.mTop[i];
    }
    VectorMath_cls vm;
    vm.Normalize(R, 1.0f);
    vm.Normalize(U, 1.0f);
    const float d = (float)std::sqrt(Dot(p, p));
    // kx and ky fade the horizontal and vertical turn toward the edges: at py = 1 a horizontal
    // drag has no effect, and values past 1 clamp to 0.
    float kx = 1.0f - py * py;
    float ky = 1.0f - px * px;
    if (kx < 0.0f) kx = 0.0f;
    if (ky < 0.0f) ky = 0.0f;

    double m[3];
    // The target is nudged by m while the offset moves the other way, scaled by the radius. With d
    // = 10 and m = (0.1, 0, 0), the target gains 0.1 in x and p loses 1.0.
    for (int i = 0; i < 3; ++i) m[i] = (double)(dx * kx * R[i]) + (double)(dy * ky * U[i]);
    for (int i = 0; i < 3; ++i) {
        mDirection.mTarget[i] += m[i];
        p[i] -= (double)d * m[i];
    }
    // w tilts top toward right by the cross term of drag and pointer position: px = 1, py = 0, dy
    // = 0.1 adds 0.1 of right to top.
    const float w = dy * px - dx * py;
    for (int i = 0; i < 3; ++i) mDirection.mTop[i] += (double)(w * R[i]);

    // A pose at its pivot has no orbit radius: it only turns in place.
    const double len = std::sqrt(Dot(p, p));
    if (len > 0.0) {
        mPosition.x = p[0] / len * d + (double)mPivot[0];
        mPosition.y = p[1] / len * d + (double)mPivot[1];
        mPosition.z = p[2] / len * d + (double)mPivot[2];
    }
    // Target and top were changed by plain addition, so the frame is no longer unit and orthogonal
    // until this call.
    mDirection.NormalizeAndOrthogonalize();
}

void PositionAndDirection_cls::Zoom(float a, float b)
{
    const double p[3] = {mPosition.x - (double)mPivot[0], mPosition.y - (double)mPivot[1],
                         mPosition.z - (double)mPivot[2]};
    const double len = std::sqrt(Dot(p, p));
    // At the pivot there is no direction to move along.
    if (len > 0.0) {
        const float d = (float)len;
        // The distance becomes (b + 1 - 0.2 a) times the current one: a = 0, b = 0 keeps it, a = 1
        // gives 0.8 of it, b = 0.5 gives 1.5 times. A factor at or below zero puts the position on
        // or past the pivot.
        const float f = (float)((b + 1.0 - 0.2 * a) * d);
        mPosition.x = (double)mPivot[0] + p[0] / len * f;
        mPosition.y = (double)mPivot[1] + p[1] / len * f;
        mPosition.z = (double)mPivot[2] + p[2] / len * f;
    }
    mDirection.NormalizeAndOrthogonalize();
}

void PositionAndDirection_cls::TranslateInWC(float dx, float dy)
{
    // Moves against right and top without scale or locks, so a positive dx shifts the position
    // toward minus right.
    mPosition.x -= dx * mDirection.mRight[0] + dy * mDirection.mTop[0];
    mPosition.y -= dx * mDirection.mRight[1] + dy * mDirection.mTop[1];
    mPosition.z -= dx * mDirection.mRight[2] + dy * mDirection.mTop[2];
}

void PositionAndDirection_cls::Translate(float dx, float dy, PositionAndDirection_cls* /*reference*/)
{
    // The same move as TranslateInWC, scaled by mTranslationScale and skipping each locked world
    // axis.
    const double s = mTranslationScale;
    if (!mbLockX) mPosition.x -= (dx * mDirection.mRight[0] + dy * mDirection.mTop[0]) * s;
    if (!mbLockY) mPosition.y -= (dx * mDirection.mRight[1] + dy * mDirection.mTop[1]) * s;
    if (!mbLockZ) mPosition.z -= (dx * mDirection.mRight[2] + dy * mDirection.mTop[2]) * s;
}

void PositionAndDirection_cls::SetMixed(PositionAndDirection_cls& a, PositionAndDirection_cls& b,
                                        double t)
{
    // The blend is linear per component: t = 0 gives a and t = 1 gives b. Blended axes are shorter
    // than unit, and opposite targets sum to zero, which the renormalisation turns into its
    // default frame.
    auto mix = [t](double va, double vb) { return (1.0 - t) * va + t * vb; };
    mPosition.x = mix(a.mPosition.x, b.mPosition.x);
    mPosition.y = mix(a.mPosition.y, b.mPosition.y);
    mPosition.z = mix(a.mPosition.z, b.mPosition.z);
    for (int i = 0; i < 3; ++i) {
        mDirection.mTarget[i] = mix(a.mDirection.mTarget[i], b.mDirection.mTarget[i]);
        mDirection.mTop[i] = mix(a.mDirection.mTop[i], b.mDirection.mTop[i]);
        mDirection.mRight[i] = mix(a.mDirection.mRight[i], b.mDirection.mRight[i]);
    }
    mDirection.NormalizeAndOrthogonalize();
}

void PositionAndDirection_cls::LookAtPivot()
{
    const double pv[3] = {mPivot[0], mPivot[1], mPivot[2]};
    // A pose exactly at the pivot has no direction toward it, so the frame is left unchanged.
    if (mPosition.x == pv[0] && mPosition.y == pv[1] && mPosition.z == pv[2]) return;
    mDirection.mTarget[0] = pv[0] - mPosition.x;
    mDirection.mTarget[1] = pv[1] - mPosition.y;
    mDirection.mTarget[2] = pv[2] - mPosition.z;
    // Only the target is set; the old top serves as a hint and is made orthogonal to the new
    // target.
    mDirection.NormalizeAndOrthogonalize();
}

bool operator==(const PositionAndDirection_cls& a, const PositionAndDirection_cls& b)
{
    // Compares position and all nine axis components exactly; locks, pivot and translation scale
    // are not compared.
    if (a.mPosition.x != b.mPosition.x || a.mPosition.y != b.mPosition.y ||
        a.mPosition.z != b.mPosition.z)
        return false;
    for (int i = 0; i < 3; ++i)
        if (a.mDirection.mTarget[i] != b.mDirection.mTarget[i] ||
            a.mDirection.mTop[i] != b.mDirection.mTop[i] ||
            a.mDirection.mRight[i] != b.mDirection.mRight[i])
            return false;
    return true;
}
