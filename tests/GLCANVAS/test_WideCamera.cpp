/*
 * Checks the wide camera's arithmetic without drawing anything. It covers the per-type tables for
 * part count, vertical angle and fit index, the direction ModifyCamera gives each part, and the
 * mappings from a direction to a dome or equirectangular position and from a coordinate to a part.
 * Every table row tags its failures with its type, so a changed mapping shows as one failing row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CORE/clsPosition.h"
#include "GLCANVAS/clsWideCamera.h"

namespace {

TEST(WideCameraTables, PartCountAngleAndFit)
{
    const struct {
        int type;
        int parts;
    } counts[] = {{0, 1}, {1, 1}, {7, 1}, {-1, 1}, {2, 4}, {3, 3}, {4, 6}, {5, 6}, {6, 6}};
    for (const auto& c : counts) EXPECT_EQ(WideCamera_cls::GetFBONum(c.type), c.parts) << c.type;

    // Type 0 caps the angle at 120 (150 gives 120, while 45 passes through) and type 1 passes 150
    // unchanged. Type 3 gives 126.8698 and type 6 gives 90 whatever angle is passed. Types 2, 4
    // and 5 give 94 for an angle of 10, and unlisted type 9 passes 70 through.
    const struct {
        int type;
        double angle, degree;
    } angles[] = {{0, 150, 120}, {0, 45, 45},       {1, 150, 150}, {3, 45, 126.8698},
                  {6, 45, 90},   {9, 70, 70},       {2, 10, 94},   {4, 10, 94},
                  {5, 10, 94}};
    for (const auto& c : angles)
        EXPECT_DOUBLE_EQ(WideCamera_cls::GetDegreeV(c.type, c.angle), c.degree) << c.type;

    // Each row pairs a type and an image aspect with the expected fit index. For type 2 the result
    // depends on the aspect: 1.7778 gives 1 and 0.5 gives 0.
    const struct {
        int type;
        double aspect;
        int fit;
    } fits[] = {{2, 1.7778, 1}, {2, 0.5, 0}, {5, 1.0, 1}, {6, 2.0, 0}, {4, 0.5, 1}, {0, 1.0, 0}};
    for (const auto& c : fits)
        EXPECT_EQ(WideCamera_cls::GetFitIndex(c.type, c.aspect), c.fit) << c.type << " " << c.aspect;
}

// Components of the pose's target along the unturned right, top and view directions.
void TargetInFrame(const PositionAndDirection_cls& pose, double* out)
{
    // The target is read as a direction from the pose's position. The z sign is flipped so that
    // looking straight ahead gives a view component of +1.
    const double* t = pose.mDirection.mTarget;
    out[0] = t[0];   // right (1, 0, 0)
    out[1] = t[1];   // top (0, 1, 0)
    out[2] = -t[2];  // view (0, 0, -1)
}

TEST(WideCameraTables, PartDirections)
{
    WideCamera_cls wide;
    double c[3];
    {
        PositionAndDirection_cls pose;
        // Part 2 of the equirectangular type looks straight behind, so the view component is -1.
        wide.ModifyCamera(&pose, 2, 6, 0);  // equirectangular back part
        TargetInFrame(pose, c);
        EXPECT_NEAR(c[2], -1.0, 1e-6);
    }
    {
        PositionAndDirection_cls pose;
        // The tilt argument turns a plain view down by 10 degrees. That gives a top component of
        // -sin(10 degrees), about -0.1736, no sideways part, and a position that stays at z 0.
        wide.ModifyCamera(&pose, 0, 0, 10);  // a plain view tilted 10 degrees down
        TargetInFrame(pose, c);
        EXPECT_NEAR(c[0], 0, 1e-9);
        EXPECT_NEAR(c[1], -std::sin(10 * 3.1415926 / 180), 1e-6);
        EXPECT_NEAR(pose.mPosition.z, 0, 0);
    }
    {
        PositionAndDirection_cls pose;
        // Part 0 of the three-part type points along (-1/sqrt 2, 1/sqrt 6, 1/sqrt 3). Its squares
        // sum to 0.5 + 0.1667 + 0.3333 = 1, and it lies acos(1/sqrt 3), about 54.74 degrees, off
        // the view direction.
        wide.ModifyCamera(&pose, 0, 3, 0);
        TargetInFrame(pose, c);
        EXPECT_NEAR(c[0], -0.7071, 1e-4);
        EXPECT_NEAR(c[1], 0.4082, 1e-4);
        EXPECT_NEAR(c[2], 0.5774, 1e-4);
        EXPECT_NEAR(std::acos(c[2]) * 180 / 3.1415926, 54.74, 0.01);
    }
    {
        // Parts outside the table turn nothing.
        PositionAndDirection_cls pose;
        // The equirectangular type has parts 0..5 only, so part 6 leaves the target looking
        // forward.
        wide.ModifyCamera(&pose, 6, 6, 0);
        TargetInFrame(pose, c);
        EXPECT_NEAR(c[2], 1.0, 1e-12);
    }
}

TEST(WideCameraMeshes, DomeFitAndEquirectangularPositions)
{
    double x, y;
    // The view direction lands on the centre (within the truncated half pi).
    WideCamera_cls::GetDomePosition(0, 0, 1, 180, x, y);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 0, 1e-12);
    // A direction 90 degrees off axis reaches radius 0.9999998 at 180 degrees and half that,
    // 0.4999999, at 360. So the radius is the angle off axis divided by half the field, and the
    // shortfall from 1 follows the truncated pi.
    WideCamera_cls::GetDomePosition(1, 0, 0, 180, x, y);
    EXPECT_NEAR(x, 0.9999998, 5e-8);
    EXPECT_NEAR(y, 0, 1e-12);
    WideCamera_cls::GetDomePosition(0, 1, 0, 180, x, y);
    EXPECT_NEAR(y, 0.9999998, 5e-8);
    WideCamera_cls::GetDomePosition(-1, 0, 0, 180, x, y);
    EXPECT_NEAR(x, -0.9999998, 5e-8);
    WideCamera_cls::GetDomePosition(1, 0, 0, 360, x, y);
    EXPECT_NEAR(x, 0.4999999, 5e-8);

    // The rows fit a straight line through (0.5, 0.5) with slope about 0.9325. The input -2/480
    // follows it too: 0.5 - 0.5042 x 0.9325 is about 0.0298.
    EXPECT_NEAR(WideCamera_cls::FitToPart(0), 0.0337424, 1e-7);
    EXPECT_NEAR(WideCamera_cls::FitToPart(1), 0.9662575, 1e-7);
    EXPECT_DOUBLE_EQ(WideCamera_cls::FitToPart(0.5), 0.5);
    EXPECT_NEAR(WideCamera_cls::FitToPart(-2.0 / 480), 0.0298, 1e-4);

    // R, U and F are the right, up and forward components and need not form a unit vector. x is
    // the longitude over 180 degrees and y the latitude over 180 degrees. For example, (0.5, 0.5,
    // 0.5) has longitude 45 degrees, giving x 0.25, and latitude atan(0.5/0.7071), about 35.26
    // degrees, giving y 0.1959. Straight back gives x 1. The extra 4e-7 follows the truncated pi.
    const struct {
        double R, U, F, X, Y;
    } er[] = {{0, 0, 0.5, 0, 0},
              {-0.5, 0, 0, -0.5000004, 0},
              {0.5, 0, 0, 0.5000004, 0},
              {0, 0.5, 0.5, 0, 0.2500002},
              {0.5, 0.5, 0.5, 0.2500002, 0.1959134},
              {0, 0, -0.5, 1.0000008, 0}};
    for (const auto& c : er) {
        WideCamera_cls::GetERPosition(c.R, c.U, c.F, x, y);
        EXPECT_NEAR(x, c.X, 1e-7) << c.R << " " << c.U << " " << c.F;
        EXPECT_NEAR(y, c.Y, 1e-7) << c.R << " " << c.U << " " << c.F;
    }
}

}  // namespace
