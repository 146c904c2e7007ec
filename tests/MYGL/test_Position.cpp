/*
 * Checks the camera pose types. Position_cls is a 3-vector; Direction_cls is a target, top and
 * right frame; PositionAndDirection_cls joins a position, a direction, a pivot, per-axis locks and
 * a translation scale. The helpers compare vectors, test a frame for unit length and right angles,
 * and measure the eye's distance to its pivot. The tests cover the default pose, the fallback for
 * degenerate frames, and rotations read back through GetYPR. They also cover trackball and zoom
 * about the pivot, translation, mixing two poses, and round trips through 4 x 4 and model-view
 * matrices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CORE/clsPosition.h"

namespace {

// A tolerance of 0 demands exact values, used where a field is set directly rather than computed.
void ExpectVec(const double* v, double x, double y, double z, double tol = 1e-6)
{
    EXPECT_NEAR(v[0], x, tol);
    EXPECT_NEAR(v[1], y, tol);
    EXPECT_NEAR(v[2], z, tol);
}

double Dot(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Target and top must have unit length and all three must be perpendicular; the length of right is
// not checked.
void ExpectOrthonormal(const Direction_cls& d)
{
    EXPECT_NEAR(Dot(d.mTarget, d.mTarget), 1.0, 1e-9);
    EXPECT_NEAR(Dot(d.mTop, d.mTop), 1.0, 1e-9);
    EXPECT_NEAR(Dot(d.mTarget, d.mTop), 0.0, 1e-6);
    EXPECT_NEAR(Dot(d.mRight, d.mTarget), 0.0, 1e-6);
    EXPECT_NEAR(Dot(d.mRight, d.mTop), 0.0, 1e-6);
}

double DistanceToPivot(const PositionAndDirection_cls& p)
{
    const double dx = p.mPosition.x - p.mPivot[0], dy = p.mPosition.y - p.mPivot[1],
                 dz = p.mPosition.z - p.mPivot[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Looks along +x with z up: yaw, pitch and roll all 0.
Direction_cls LevelFrame()
{
    // Arguments are target, top and right in turn: target +x, top +z, right -y, which is target x
    // top.
    return Direction_cls(1, 0, 0, 0, 0, 1, 0, -1, 0);
}

}  // namespace

TEST(Position, DefaultPoseAndItsAngles)
{
    PositionAndDirection_cls p;
    ExpectVec(&p.mPosition.x, 0, 0, 0, 0);
    ExpectVec(p.mDirection.mTarget, 0, 0, -1, 0);
    ExpectVec(p.mDirection.mTop, 0, 1, 0, 0);
    ExpectVec(p.mDirection.mRight, 1, 0, 0, 0);
    EXPECT_FALSE(p.mbLockX || p.mbLockY || p.mbLockZ);
    EXPECT_EQ(p.mPivot[0], 0.0f);
    EXPECT_EQ(p.mTranslationScale, 1.0);
    // The default frame looks along -z with y up, which GetYPR reports as yaw 0, pitch 90 and roll
    // -90. GetRPY returns the same angles in reverse order.
    std::vector<float> ypr = p.mDirection.GetYPR();
    EXPECT_NEAR(ypr[0], 0.0f, 1e-4);
    EXPECT_NEAR(ypr[1], 90.0f, 1e-3);
    EXPECT_NEAR(ypr[2], -90.0f, 1e-3);
    std::vector<float> rpy = p.mDirection.GetRPY();
    EXPECT_EQ(rpy[0], ypr[2]);
    EXPECT_EQ(rpy[1], ypr[1]);
    EXPECT_EQ(rpy[2], ypr[0]);
}

TEST(Position, VectorsAndSimilarity)
{
    Position_cls a(std::vector<float>{1, 2, 3});
    Position_cls b(std::vector<double>{1.5, 2, 3});
    EXPECT_TRUE(a.IsSimilarPosition(a, 0));
    EXPECT_FALSE(b.IsSimilarPosition(a, 0));
    EXPECT_TRUE(b.IsSimilarPosition(a, 0.5));   // exactly the tolerance counts
    EXPECT_FALSE(b.IsSimilarPosition(a, 0.49));
    Position_cls c(3, 4, 0);
    EXPECT_DOUBLE_EQ(c.GetLength(), 5.0);
    // Scales to length 10: (3, 4, 0) of length 5 becomes (6, 8, 0).
    c.NormalizePos(10);
    EXPECT_DOUBLE_EQ(c.x, 6.0);
    EXPECT_DOUBLE_EQ(c.y, 8.0);
    // Too short a vector and a zero vector stay usable.
    Position_cls shortV(std::vector<float>{7});
    EXPECT_EQ(shortV.x, 7.0);
    EXPECT_EQ(shortV.z, 0.0);
    Position_cls zero(0, 0, 0);
    // A zero vector has no direction to scale and stays zero.
    zero.NormalizePos(3);
    EXPECT_EQ(zero.GetLength(), 0.0);
}

TEST(Position, DegenerateFramesFallBackToDefault)
{
    struct Case {
        const char* name;
        Direction_cls d;
    } cases[] = {
        {"top along target", Direction_cls(0, 2, 0, 0, 5, 0, 0, 0, 0)},
        {"top against target", Direction_cls(0, 0, 3, 0, 0, -2, 0, 0, 0)},
        {"zero target", Direction_cls(0, 0, 0, 0, 1, 0, 1, 0, 0)},
        {"zero top", Direction_cls(1, 0, 0, 0, 0, 0, 0, 0, 0)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each degenerate frame resets to the default pose: target -z, top +y, right +x.
        c.d.NormalizeAndOrthogonalize();
        ExpectVec(c.d.mTarget, 0, 0, -1, 0);
        ExpectVec(c.d.mTop, 0, 1, 0, 0);
        ExpectVec(c.d.mRight, 1, 0, 0, 0);
    }
    Direction_cls skew(2, 0, 0, 1, 3, 0, 0, 0, 0);
    // A top with a component along the target keeps only its perpendicular part, so (1, 3, 0)
    // against target (2, 0, 0) becomes (0, 1, 0).
    skew.NormalizeAndOrthogonalize();
    ExpectVec(skew.mTarget, 1, 0, 0);
    ExpectVec(skew.mTop, 0, 1, 0);
    ExpectVec(skew.mRight, 0, 0, 1);  // target x top
}

TEST(Position, RotationsRaiseTheMatchingAngle)
{
    Direction_cls yaw = LevelFrame(), pitch = LevelFrame(), roll = LevelFrame();
    // Each 30-degree rotation must show up in its own angle and leave the other two at 0.
    yaw.RotateYaw(30);
    pitch.RotatePitch(30);
    roll.RotateRoll(30);
    struct Case {
        Direction_cls* d;
        float y, p, r;
    } cases[] = {{&yaw, 30, 0, 0}, {&pitch, 0, 30, 0}, {&roll, 0, 0, 30}};
    for (auto& c : cases) {
        std::vector<float> a = c.d->GetYPR();
        EXPECT_NEAR(a[0], c.y, 1e-3);
        EXPECT_NEAR(a[1], c.p, 1e-3);
        EXPECT_NEAR(a[2], c.r, 1e-3);
    }
    std::vector<float> level = LevelFrame().GetYPR();
    EXPECT_NEAR(level[0], 0, 1e-4);
    EXPECT_NEAR(level[1], 0, 1e-4);
    EXPECT_NEAR(level[2], 0, 1e-4);

    PositionAndDirection_cls p;
    // Yawing the default frame by 90 turns target -z to -x and right +x to -z, while top y stays
    // exact.
    p.mDirection.RotateYaw(90);
    ExpectVec(p.mDirection.mTarget, -1, 0, 0);
    ExpectVec(p.mDirection.mRight, 0, 0, -1);
    ExpectVec(p.mDirection.mTop, 0, 1, 0, 0);

    Direction_cls same = LevelFrame();
    // Zero angles must leave the frame within 1e-12.
    same.RotateYPR(0, 0, 0);
    ExpectVec(same.mTarget, 1, 0, 0, 1e-12);
    ExpectVec(same.mTop, 0, 0, 1, 1e-12);

    Direction_cls combo = LevelFrame();
    // GetYPR must invert RotateYPR for mixed angles, not only for single ones.
    combo.RotateYPR(20, -15, 10);
    std::vector<float> a = combo.GetYPR();
    EXPECT_NEAR(a[0], 20, 1e-3);
    EXPECT_NEAR(a[1], -15, 1e-3);
    EXPECT_NEAR(a[2], 10, 1e-3);
}

TEST(Position, TargetSimilarity)
{
    Direction_cls a = LevelFrame(), b = LevelFrame();
    b.RotateYaw(60);  // cos 60 = 0.5
    // A dot product of 0.5 passes threshold 0.49 but not 0.51, and identical targets pass 1.0.
    EXPECT_TRUE(a.IsSimilarTgtDirection(b, 0.49f));
    EXPECT_FALSE(a.IsSimilarTgtDirection(b, 0.51f));
    EXPECT_TRUE(a.IsSimilarTgtDirection(a, 1.0f));
}

TEST(Position, TrackBallKeepsDistanceAndClampsMotion)
{
    PositionAndDirection_cls base;
    base.mPosition = Position_cls(0, 0, 10);
    base.SetPivotPos(Position_cls(0, 0, 0));

    PositionAndDirection_cls still = base;
    // Orbiting keeps the eye 10 from the pivot and the frame orthonormal.
    still.TrackBall(0.3f, -0.2f, 0, 0);
    EXPECT_NEAR(DistanceToPivot(still), 10.0, 1e-5);
    ExpectOrthonormal(still.mDirection);

    PositionAndDirection_cls big = base, clamped = base;
    big.TrackBall(0, 0, 0.5f, 0);
    clamped.TrackBall(0, 0, 0.2f, 0);
    // A drag of 0.5 gives exactly the pose of 0.2, so motion is clamped to 0.2 or less.
    EXPECT_TRUE(big == clamped);
    EXPECT_NEAR(DistanceToPivot(big), 10.0, 1e-5);
    EXPECT_LT(big.mPosition.x, -0.1);  // orbit to the left when dragging right
    ExpectOrthonormal(big.mDirection);

    // At the left or right edge vertical motion has no orbit effect, at the top or bottom
    // edge horizontal motion has none.
    PositionAndDirection_cls edgeX = base;
    // A pointer at x = 1 with vertical motion 0.1 must leave y at 0 within 1e-9.
    edgeX.TrackBall(1, 0, 0, 0.1f);
    EXPECT_NEAR(edgeX.mPosition.y, 0, 1e-9);
    PositionAndDirection_cls edgeY = base;
    edgeY.TrackBall(0, -1, 0.1f, 0);
    EXPECT_NEAR(edgeY.mPosition.x, 0, 1e-9);
}

TEST(Position, ZoomScalesDistanceToPivot)
{
    struct Case {
        float a, b;
        double distance;
    } cases[] = {{0, 0, 10}, {1, 0, 8}, {0, 1, 20}, {-1, 0, 12}};
    for (const auto& c : cases) {
        PositionAndDirection_cls p;
        p.mPosition = Position_cls(1, 2, 13);
        p.SetPivotPos(Position_cls(1, 2, 3));
        p.Zoom(c.a, c.b);
        EXPECT_NEAR(DistanceToPivot(p), c.distance, 1e-5) << c.a << " " << c.b;
        EXPECT_NEAR(p.mPosition.x, 1, 1e-9);
        // z above 3 keeps the eye on the same side of the pivot.
        EXPECT_GT(p.mPosition.z, 3);
    }
    PositionAndDirection_cls through;
    through.mPosition = Position_cls(0, 0, 10);
    through.Zoom(10, 0);  // factor -1: the eye passes through the pivot
    EXPECT_NEAR(through.mPosition.z, -10, 1e-5);
}

TEST(Position, PoseAtItsPivotStaysFinite)
{
    PositionAndDirection_cls p;
    p.mPosition = Position_cls(1, 2, 3);
    // Eye and pivot coincide, so there is no direction to look along and no distance to scale. The
    // checked coordinates must stay put through each call below.
    p.SetPivotPos(Position_cls(1, 2, 3));
    PositionAndDirection_cls before = p;
    p.LookAtPivot();
    EXPECT_TRUE(p == before);
    p.Zoom(1, 0);
    EXPECT_EQ(p.mPosition.x, 1.0);
    EXPECT_EQ(p.mPosition.z, 3.0);
    p.TrackBall(0, 0, 0.1f, 0.1f);
    EXPECT_EQ(p.mPosition.y, 2.0);
    EXPECT_EQ(p.mPosition.z, 3.0);
    ExpectOrthonormal(p.mDirection);  // still turns in place
}

TEST(Position, TranslateHonoursLocksAndScale)
{
    PositionAndDirection_cls world, scaled, locked;
    // Translation moves the eye opposite to the offsets, so (1, 2) gives (-1, -2, 0), and scale 2
    // doubles that to (-2, -4, 0).
    world.TranslateInWC(1, 2);
    ExpectVec(&world.mPosition.x, -1, -2, 0);
    scaled.mTranslationScale = 2;
    scaled.Translate(1, 2, nullptr);
    ExpectVec(&scaled.mPosition.x, -2, -4, 0);

    locked.mDirection = Direction_cls(1, 0, 0, 0, 0, 1, 0, -1, 0);
    locked.mbLockZ = true;
    locked.Translate(1, 3, &world);
    ExpectVec(&locked.mPosition.x, 0, 1, 0);
}

TEST(Position, LookAtPivotAndMixing)
{
    PositionAndDirection_cls p;
    p.mPosition = Position_cls(0, -5, 0);
    p.mDirection = Direction_cls(1, 0, 0, 0, 0, 1, 0, -1, 0);
    p.SetPivotPos(Position_cls(0, 0, 0));
    // The eye at (0, -5, 0) with the pivot at the origin gives target +y; top +z is already
    // perpendicular and stays.
    p.LookAtPivot();
    ExpectVec(p.mDirection.mTarget, 0, 1, 0);
    ExpectVec(p.mDirection.mTop, 0, 0, 1);

    PositionAndDirection_cls a, b;
    a.mPosition = Position_cls(1, 2, 3);
    a.mDirection = Direction_cls(2, 0, 0, 0, 0, 3, 0, 0, 0);  // not normalised
    b.mPosition = Position_cls(-1, 0, 5);
    b.mDirection = LevelFrame();
    b.mDirection.RotateYaw(90);
    PositionAndDirection_cls m;
    m.SetPivotPos(Position_cls(7, 7, 7));
    // Mixing at 0 copies a's pose with its frame normalised, so (2, 0, 0) becomes (1, 0, 0). m
    // keeps its own pivot at 7.
    m.SetMixed(a, b, 0);
    ExpectVec(&m.mPosition.x, 1, 2, 3, 0);
    ExpectVec(m.mDirection.mTarget, 1, 0, 0);
    ExpectVec(m.mDirection.mTop, 0, 0, 1);
    EXPECT_EQ(m.mPivot[0], 7.0f);
    m.SetMixed(a, b, 1);
    ExpectVec(&m.mPosition.x, -1, 0, 5, 0);
    ExpectVec(m.mDirection.mTarget, b.mDirection.mTarget[0], b.mDirection.mTarget[1],
              b.mDirection.mTarget[2]);
    // At 0.5 the position is the midpoint (0, 1, 4), and the blended frame must still be
    // orthonormal.
    m.SetMixed(a, b, 0.5);
    ExpectVec(&m.mPosition.x, 0, 1, 4);
    ExpectOrthonormal(m.mDirection);
}

TEST(Position, MatricesRoundTrip)
{
    PositionAndDirection_cls p;
    p.mPosition = Position_cls(3, -2, 7);
    p.mDirection = LevelFrame();
    p.mDirection.RotateYPR(35, 20, -10);
    p.mDirection.NormalizeAndOrthogonalize();

    double m[16];
    p.GetMatrix16(m);
    // Column-major: m[3] ends the first column and m[15] is the homogeneous corner.
    EXPECT_EQ(m[3], 0.0);
    EXPECT_EQ(m[15], 1.0);
    // The false flag reads m as a pose matrix, unlike the true flag used for the camera matrix
    // below.
    PositionAndDirection_cls back(m, false);
    double m2[16];
    back.GetMatrix16(m2);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m[i], m2[i]) << i;

    double inv[16];
    p.GetMatrix16Inv(inv);
    float f[16], finv[16];
    p.GetMatrix16f(f);
    p.GetMatrix16fInv(finv);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0;
            // s is entry (r, c) of m times inv in column-major layout, which must be the identity.
            for (int k = 0; k < 4; ++k) s += m[4 * k + r] * inv[4 * c + k];
            EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 1e-6);
            EXPECT_NEAR(finv[4 * c + r], inv[4 * c + r], 1e-5);
            // The float matrix is the double one cast element by element.
            EXPECT_EQ(f[4 * c + r], (float)m[4 * c + r]);
        }

    // A camera matrix: right, top, -target as columns.
    double cam[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 4, 5, 6, 1};
    // Target is the negated third column, so (0, -1, 0) becomes (0, 1, 0), and the fourth column
    // gives the position.
    PositionAndDirection_cls c(cam, true);
    ExpectVec(c.mDirection.mRight, 1, 0, 0, 0);
    ExpectVec(c.mDirection.mTop, 0, 0, 1, 0);
    ExpectVec(c.mDirection.mTarget, 0, 1, 0, 0);
    ExpectVec(&c.mPosition.x, 4, 5, 6, 0);
}

TEST(Position, ModelViewRoundTrip)
{
    PositionAndDirection_cls p;
    p.mPosition = Position_cls(2, 3, 9);
    p.mDirection.RotateYPR(25, -30, 5);
    p.mDirection.NormalizeAndOrthogonalize();
    float mv[16];
    p.ToModelView(mv);
    // The eye point maps to the origin of the view.
    for (int r = 0; r < 3; ++r) {
        // Row r of mv applied to the eye: translation plus the upper 3 x 3 times the position.
        double s = mv[12 + r];
        s += mv[r] * p.mPosition.x + mv[4 + r] * p.mPosition.y + mv[8 + r] * p.mPosition.z;
        EXPECT_NEAR(s, 0, 1e-5);
    }
    EXPECT_EQ(mv[15], 1.0f);
    PositionAndDirection_cls q;
    q.FromModelView(mv);
    ExpectVec(&q.mPosition.x, 2, 3, 9, 1e-4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(q.mDirection.mTarget[i], p.mDirection.mTarget[i], 1e-6);
        EXPECT_NEAR(q.mDirection.mTop[i], p.mDirection.mTop[i], 1e-6);
    }

    // Singular: the frame comes from the rows, the position stays.
    float flat[16] = {0};
    flat[0] = 1;
    flat[15] = 1;
    q.FromModelView(flat);
    ExpectVec(&q.mPosition.x, 2, 3, 9, 1e-4);
    // Right is taken from the first row, which is (1, 0, 0).
    EXPECT_EQ(q.mDirection.mRight[0], 1.0);
}
