/*
 * Renders a wide-angle picture in two stages: ordinary perspective views are first rendered into
 * square part framebuffers, and the parts are then gathered onto a target. Each part's texture is
 * drawn through precompiled GL display lists that map it onto a fisheye dome, a dual fisheye, a
 * spherical fisheye or an equirectangular layout. The type number picks the scheme: GetFBONum
 * gives the part count, GetDegreeV the angle each part is rendered with, and ModifyCamera turns
 * the pose for each part. SetRenderPartParam must create the parts before GatherPart binds a
 * target and dispatches to a gather routine. The lists are built on the first gather of each kind,
 * and the fisheye lists are rebuilt when the angle changes.
 */
#include "GLCANVAS/clsWideCamera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "CORE/clsVectorMath.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLPerspective.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

namespace {
// The fisheye tables' turn of the cube, (yaw, pitch) per part.
const double kFishEyeTurn[6][2] = {{45, 0}, {-45, 0}, {-45, 90}, {45, -90}, {-135, 0}, {135, 0}};
// There is one row per part: four quarter turns in yaw around the horizon, then two 90-degree
// pitches in opposite senses, giving the six faces of a cube.
const double kCubeTurn[6][2] = {{0, 0}, {90, 0}, {180, 0}, {270, 0}, {0, 90}, {0, -90}};
// The three-part fisheye looks up by the angle between a face diagonal and a space diagonal.
const double kFisheye3Pitch = -35.2643;
}  // namespace

// A zero list name marks a fisheye list not yet made, which MakeListFisheye4 and MakeListFisheye3
// test before freeing. The dual, spherical and equirectangular lists rely on their made flags
// instead.
WideCamera_cls::WideCamera_cls()
{
    // No angle ever equals this, so the first fisheye gather builds its lists.
    mdFisheyeListDegree = -1.0e30;
    std::fill(std::begin(mpCFBOParts), std::end(mpCFBOParts), nullptr);
    std::fill(std::begin(miListsFisheye4), std::end(miListsFisheye4), 0u);
    std::fill(std::begin(miListsFisheye3), std::end(miListsFisheye3), 0u);
    std::fill(std::begin(miListsER), std::end(miListsER), 0u);
    std::fill(std::begin(miListsSpherical), std::end(miListsSpherical), 0u);
    std::fill(std::begin(miListsDual), std::end(miListsDual), 0u);
}

// Frees the part framebuffers that SetRenderPartParam created; display lists are not freed here.
WideCamera_cls::~WideCamera_cls()
{
    for (FBO_cls*& part : mpCFBOParts) {
        delete part;
        part = nullptr;
    }
}

// Part count per type: four for type 2, three for type 3, six for types 4 to 6, and one otherwise,
// where GetPCFBO hands back the caller's own target.
int WideCamera_cls::GetFBONum(int type)
{
    switch (type) {
    case 2: return 4;
    case 3: return 3;
    case 4:
    case 5:
    case 6: return 6;
    default: return 1;
    }
}

// Types 2, 4 and 5 use 94 degrees because their lists crop textures through FitToPart to the
// central 90. Type 6 uses exactly 90 since the equirectangular lists use raw texture coordinates,
// and type 0 is capped at 120.
double WideCamera_cls::GetDegreeV(int type, double viewAngle)
{
    switch (type) {
    case 0: return std::min(viewAngle, 120.0);
    case 2:
    case 4:
    case 5: return 94.0;
    case 3: return 126.8698;
    case 6: return 90.0;
    default: return viewAngle;
    }
}

// Landscape aspects give 1 for types 2, 3 and 5, and portrait aspects give 1 for the rest. At
// aspect exactly 1.0, types 2, 3 and 5 return 1 and the others 0.
int WideCamera_cls::GetFitIndex(int type, double aspect)
{
    if (type == 2 || type == 3 || type == 5) return aspect >= 1.0 ? 1 : 0;
    return aspect < 1.0 ? 1 : 0;
}

// Types 0 and 1 draw straight into the caller's target. Other types get their part framebuffer, or
// null for an index out of range or a part not yet created.
FBO_cls* WideCamera_cls::GetPCFBO(int type, int part, FBO_cls* canvasTarget, bool)
{
    if (type == 0 || type == 1) return canvasTarget;
    if (part < 0 || part >= PART_MAX) return nullptr;
    return mpCFBOParts[part];
}

// Creates or resizes the first count parts as squares of size pixels, with count capped at
// PART_MAX; parts beyond count keep their old size. The size is kept for the type 3 viewport.
void WideCamera_cls::SetRenderPartParam(int size, int colorDepth, int count, bool)
{
    miPartSize = size;
    count = std::min(count, (int)PART_MAX);
    for (int i = 0; i < count; ++i) {
        if (mpCFBOParts[i]) {
            mpCFBOParts[i]->SetGeometryFBO(size, size);
        } else {
            mpCFBOParts[i] = new FBO_cls(size, size, nullptr,
                                         wxString::Format("WideCamera.mpCFBOParts[%d]", i));
        }
        mpCFBOParts[i]->SetColorDepth(colorDepth);
    }
}

void WideCamera_cls::ModifyForFishEye(PositionAndDirection_cls* pose, int part)
{
    if (!pose || part < 0 || part >= PART_MAX) return;
    pose->mDirection.RotateYPR(kFishEyeTurn[part][0], kFishEyeTurn[part][1], 0);
}

void WideCamera_cls::ModifyForEquirectangular(PositionAndDirection_cls* pose, int part)
{
    if (!pose || part < 0 || part >= PART_MAX) return;
    pose->mDirection.RotateYPR(kCubeTurn[part][0], kCubeTurn[part][1], 0);
}

// The tilt is applied before any part turn, and type 3 adds its extra pitch before the fisheye
// turn, so each part is turned from the already tilted pose.
void WideCamera_cls::ModifyCamera(PositionAndDirection_cls* pose, int part, int type, double tilt)
{
    if (!pose) return;
    pose->mDirection.RotateYPR(0, tilt, 0);
    switch (type) {
    case 2:
    case 4:
    case 5: ModifyForFishEye(pose, part); break;
    case 3:
        pose->mDirection.RotateYPR(0, kFisheye3Pitch, 0);
        ModifyForFishEye(pose, part);
        break;
    case 6: ModifyForEquirectangular(pose, part); break;
    default: break;
    }
}

// Only the three-part fisheye widens its viewport, to four thirds of the part, shifted by a third.
// With parts of 600 pixels, part 0 draws into (0, -200, 800, 800) and part 1 into (-200, -200,
// 800, 800).
void WideCamera_cls::ModifyViewportIfNeeded(int type, int part)
{
    if (type != 3) return;
    const int a = miPartSize / 3;
    switch (part) {
    case 0: glViewport(0, -a, 4 * a, 4 * a); break;
    case 1: glViewport(-a, -a, 4 * a, 4 * a); break;
    case 2: glViewport(-a, 0, 4 * a, 4 * a); break;
    default: break;
    }
}

// Gathers all parts of a type into the target inside saved GL state; only the two fisheye types
// use viewAngle, and types 0 and 1 draw nothing. The target height is kept for the stencil
// circle's margin.
void WideCamera_cls::GatherPart(FBO_cls* target, int type, double viewAngle)
{
    if (!target) return;
    target->Begin(true, false);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    miGatherHeight = target->mHeightFBO;
    const int w = target->mWidthFBO, h = target->mHeightFBO;
    switch (type) {
    case 2: GatherFishEye(viewAngle, false, w, h, 0, false, 4); break;
    case 3: GatherFishEye(viewAngle, false, w, h, 0, false, 3); break;
    case 4: GatherDualFishEye(false, w, h, 0, false); break;
    case 5: GatherSphericalFishEye(false, w, h, 0, false); break;
    case 6: GatherEquirectangular(false, w, h, 0, false); break;
    default: break;
    }
    // Selects the modelview stack before popping, whatever matrix mode the gather left.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    target->End();
}

double WideCamera_cls::FitToPart(double f)
{
    // tan 43 degrees in single precision: a 90-degree face inside a 94-degree part.
    return (2.0 * f - 1.0) * 0.9325151443481445 * 0.5 + 0.5;
}

// Works in place, on three coordinates here and on four in AdjustUVB.
void WideCamera_cls::AdjustUV(double& a, double& b, double& c)
{
    a = FitToPart(a);
    b = FitToPart(b);
    c = FitToPart(c);
}

void WideCamera_cls::AdjustUVB(double& a, double& b, double& c, double& d)
{
    AdjustUV(a, b, c);
    d = FitToPart(d);
}

// Projects a direction onto the dome picture: theta is the angle from the +z axis, and the radius
// is 2·theta/A with theta in degrees. With A = 180 the point (1,0,0) has theta 90 and lands at
// (1,0) on the unit circle; with A = 360 only the backward direction reaches radius 1. The ratio
// is clamped against rounding, and a zero vector counts as lying on the axis.
void WideCamera_cls::GetDomePosition(double x, double y, double z, double A, double& px, double& py)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    const double ratio = len > 0 ? std::max(-1.0, std::min(1.0, z / len)) : 1.0;
    const double theta = 1.570796 - std::asin(ratio);
    const double phi = std::atan2(y, x);
    const double rho = theta / 3.1415926 * 180.0 / A;
    px = 2.0 * rho * std::cos(phi);
    py = 2.0 * rho * std::sin(phi);
}

// Adds one column to the current quad strip, the vertex at t1 first and the one at t0 second, both
// sharing texture coordinate s.
void WideCamera_cls::DrawDomeTexSegment(double s, double t0, double t1, double x0, double x1,
                                        double y0, double y1, double z0, double z1, double A)
{
    double px, py;
    glTexCoord2f((float)s, (float)t1);
    GetDomePosition(x1, y1, z1, A, px, py);
    glVertex3d(px, py, 0.0);
    glTexCoord2f((float)s, (float)t0);
    GetDomePosition(x0, y0, z0, A, px, py);
    glVertex3d(px, py, 0.0);
}

// Like DrawDomeTexSegment, but with a texture coordinate per vertex; point 1 is again emitted
// before point 0.
void WideCamera_cls::DrawDomeTexSegmentB(double s0, double s1, double t0, double t1, double x0,
                                         double x1, double y0, double y1, double z0, double z1,
                                         double A)
{
    double px0, py0, px1, py1;
    GetDomePosition(x0, y0, z0, A, px0, py0);
    GetDomePosition(x1, y1, z1, A, px1, py1);
    // A point on the axis has no azimuth of its own: it takes its partner's.
    const bool axis0 = x0 == 0 && y0 == 0, axis1 = x1 == 0 && y1 == 0;
    if (axis0 && !axis1) {
        const double r = std::hypot(px0, py0), phi = std::atan2(py1, px1);
        px0 = r * std::cos(phi);
        py0 = r * std::sin(phi);
    } else if (axis1 && !axis0) {
        const double r = std::hypot(px1, py1), phi = std::atan2(py0, px0);
        px1 = r * std::cos(phi);
        py1 = r * std::sin(phi);
    }
    glTexCoord2f((float)s1, (float)t1);
    glVertex3d(px1, py1, 0.0);
    glTexCoord2f((float)s0, (float)t0);
    glVertex3d(px0, py0, 0.0);
}

namespace {
const double kSqrt2 = 1.4142135623730951;

// Face point of the four-part fisheye lists at (u, v).
void FisheyeFacePoint(int face, double u, double v, double* p)
{
    // These are the faces of a cube with half size 1, turned 45 degrees about y, so +z looks
    // through the edge shared by faces 0 and 1. Faces 2 and 3 are the diamond-shaped bottom at y =
    // -1 and top at y = 1. Face 0 at u = 1, v = 0.5 gives (0.001, 0, 1.414), while face 1 at u = 0
    // gives (0, 0, 1.414).
    switch (face) {
    case 0:
        p[0] = (u - 1) * kSqrt2 + 0.001;
        p[1] = 2 * v - 1;
        p[2] = u * kSqrt2;
        break;
    case 1:
        p[0] = u * kSqrt2;
        p[1] = 2 * v - 1;
        p[2] = (1 - u) * kSqrt2;
        break;
    case 2:
        p[0] = (v + u - 1) * kSqrt2;
        p[1] = -1;
        p[2] = (v - u) * kSqrt2;
        break;
    default:
        p[0] = (v + u - 1) * kSqrt2;
        p[1] = 1;
        p[2] = (u - v) * kSqrt2;
        break;
    }
}
}  // namespace

// Compiles 480 rows of quad strips over columns i0 to i1, each column 1/480 of the face, with
// texture coordinates cropped by FitToPart. Columns outside 0 to 480 reach past the face edge;
// mirrored negates x and z, a half turn about y.
void WideCamera_cls::CompileFisheyeFace(GLuint list, int face, double A, int i0, int i1, bool mirrored)
{
    glNewList(list, GL_COMPILE);
    const double sign = mirrored ? -1.0 : 1.0;
    for (int j = 0; j < 480; ++j) {
        const double v0 = j / 480.0, v1 = (j + 1) / 480.0;
        glBegin(GL_QUAD_STRIP);
        for (int i = i0; i <= i1; ++i) {
            const double u = i / 480.0;
            double p0[3], p1[3];
            FisheyeFacePoint(face, u, v0, p0);
            FisheyeFacePoint(face, u, v1, p1);
            DrawDomeTexSegment(FitToPart(u), FitToPart(v0), FitToPart(v1), sign * p0[0],
                               sign * p1[0], p0[1], p1[1], sign * p0[2], sign * p1[2], A);
        }
        glEnd();
    }
    glEndList();
}

// Rebuilds the four lists for angle A, freeing any earlier ones first.
void WideCamera_cls::MakeListFisheye4(double A)
{
    for (int k = 0; k < 4; ++k) {
        if (miListsFisheye4[k]) glDeleteLists(miListsFisheye4[k], 1);
        miListsFisheye4[k] = glGenLists(1);
        CompileFisheyeFace(miListsFisheye4[k], k, A, 0, 480, false);
    }
}

// Draws three faces meeting at the corner (-1, -1, 1), each stretched to three units, so face 0
// spans y from -1 to 2 and z from -2 to 1. The points are turned by 45 degrees and by
// kFisheye3Pitch, matching the turns ModifyCamera gives type 3, and texture coordinates stay raw.
void WideCamera_cls::MakeListFisheye3(double A)
{
    VectorMath_cls vm;
    for (int k = 0; k < 3; ++k) {
        if (miListsFisheye3[k]) glDeleteLists(miListsFisheye3[k], 1);
        miListsFisheye3[k] = glGenLists(1);
        glNewList(miListsFisheye3[k], GL_COMPILE);
        auto point = [&](double u, double v, double* p) {
            switch (k) {
            case 0: p[0] = -1; p[1] = 3 * v - 1; p[2] = 3 * u - 2; break;
            case 1: p[0] = 3 * u - 1; p[1] = 3 * v - 1; p[2] = 1; break;
            default: p[0] = 3 * u - 1; p[1] = -1; p[2] = 3 * v - 2; break;
            }
            vm.Rotate(p, 45.0, 1);
            vm.Rotate(p, kFisheye3Pitch, 0);
        };
        for (int j = 0; j < 480; ++j) {
            const double v0 = j / 480.0, v1 = (j + 1) / 480.0;
            glBegin(GL_QUAD_STRIP);
            for (int i = 0; i <= 480; ++i) {
                const double u = i / 480.0;
                double p0[3], p1[3];
                point(u, v0, p0);
                point(u, v1, p1);
                DrawDomeTexSegment(u, v0, v1, p0[0], p1[0], p0[1], p1[1], p0[2], p1[2], A);
            }
            glEnd();
        }
        glEndList();
    }
}

// Built once, guarded by mbMadeListsDual, and with A = 180 each hemisphere fills a unit disc. Face
// 0 extends two columns before u = 0 and face 1 two past u = 1; lists 4 and 5 are mirrored copies
// of faces 2 and 3.
void WideCamera_cls::MakeListsDual()
{
    for (GLuint& list : miListsDual) list = glGenLists(1);
    CompileFisheyeFace(miListsDual[0], 0, 180.0, -2, 480, false);
    CompileFisheyeFace(miListsDual[1], 1, 180.0, 0, 482, false);
    CompileFisheyeFace(miListsDual[2], 2, 180.0, 0, 480, false);
    CompileFisheyeFace(miListsDual[3], 3, 180.0, 0, 480, false);
    // The bottom and top faces as the backward view sees them.
    CompileFisheyeFace(miListsDual[4], 2, 180.0, 0, 480, true);
    CompileFisheyeFace(miListsDual[5], 3, 180.0, 0, 480, true);
    mbMadeListsDual = true;
}

// With A = 360 the whole sphere fits one disc, and the backward direction reaches the rim. Faces 0
// to 3 come from CompileFisheyeFace, while lists 4 and 5 cover the two back faces.
void WideCamera_cls::MakeListsSpherical()
{
    for (GLuint& list : miListsSpherical) list = glGenLists(1);
    for (int k = 0; k < 4; ++k) CompileFisheyeFace(miListsSpherical[k], k, 360.0, 0, 480, false);
    // The two back faces fan out from the antipode, which lies on their shared edge.
    double A[361], B[361];
    // A and B trace three sides of a unit square in 360 steps. The first 120 run A from -0.5 to
    // 0.5 at B = -0.5, the next 120 run B up at A = 0.5, and the last 120 run A back at B = 0.5; k
    // = 360 closes at (-0.5, 0.5). The missing side, A = -0.5, maps to x = 0, the shared edge.
    for (int k = 0; k < 360; ++k) {
        if (k < 120) {
            A[k] = (k / 360.0) * 3 - 0.5;
            B[k] = -0.5;
        } else if (k < 240) {
            A[k] = 0.5;
            B[k] = ((k - 120) / 360.0) * 3 - 0.5;
        } else {
            A[k] = 0.5 - ((k - 240) / 360.0) * 3;
            B[k] = 0.5;
        }
    }
    A[360] = -0.5;
    B[360] = 0.5;
    for (int list = 4; list <= 5; ++list) {
        const double side = list == 4 ? 1.0 : -1.0;
        glNewList(miListsSpherical[list], GL_COMPILE);
        for (int j = 0; j < 360; ++j) {
            const double ra = j / 360.0, rb = (j + 1) / 360.0;
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k <= 360; ++k) {
                // The ring fraction grows from the antipode at r = 0 to the face perimeter at r =
                // 1. At k = 120 and r = 1, A = 0.5 and B = -0.5 give w = 1 and the point
                // (side·1.414, -1, 0), a side corner of the face.
                const double wa = ra * (A[k] + 0.5), wb = rb * (A[k] + 0.5);
                const double sa = list == 4 ? FitToPart(1 - wa) : FitToPart(wa);
                const double sb = list == 4 ? FitToPart(1 - wb) : FitToPart(wb);
                const double ta = FitToPart(0.5 + ra * B[k]), tb = FitToPart(0.5 + rb * B[k]);
                const double xa = side * wa * kSqrt2, xb = side * wb * kSqrt2;
                const double ya = 2 * ra * B[k], yb = 2 * rb * B[k];
                const double za = -(1 - wa) * kSqrt2, zb = -(1 - wb) * kSqrt2;
                // List 4 emits the outer ring first, list 5 the inner one.
                if (list == 4)
                    DrawDomeTexSegmentB(sa, sb, ta, tb, xa, xb, ya, yb, za, zb, 360.0);
                else
                    DrawDomeTexSegmentB(sb, sa, tb, ta, xb, xa, yb, ya, zb, za, 360.0);
            }
            glEnd();
        }
        glEndList();
    }
    mbMadeListsSpherical = true;
}

// Gives longitude and latitude divided by pi, so X runs from -1 to 1 and Y from -0.5 to 0.5; R = F
// = 1 gives X = 0.25.
void WideCamera_cls::GetERPosition(double R, double U, double F, double& X, double& Y)
{
    X = std::atan2(R, F) / 3.14159;
    Y = std::atan(U / std::sqrt(R * R + F * F)) / 3.14159;
}

void WideCamera_cls::MakeListsER()
{
    for (GLuint& list : miListsER) list = glGenLists(1);
    const double pi = 3.14159;
    // Front, left and right: rows of quad strips; every column keeps one longitude.
    const int sideLists[3] = {0, 1, 3};
    // Each side face is a square of half size 0.5 at distance 0.5. A column has fixed R and F,
    // hence one X, and v changes only the latitude: at the front centre, u = 0.5 and v = 1 give X
    // = 0 and Y = atan(1)/pi = 0.25.
    for (int list : sideLists) {
        glNewList(miListsER[list], GL_COMPILE);
        for (int j = 0; j < 480; ++j) {
            const double vLo = j / 480.0, vHi = (j + 1) / 480.0;
            glBegin(GL_QUAD_STRIP);
            for (int i = 0; i <= 480; ++i) {
                const double u = i / 480.0;
                double R, F;
                if (list == 0) {
                    R = u - 0.5;
                    F = 0.5;
                } else if (list == 1) {
                    R = -0.5;
                    F = u - 0.5;
                } else {
                    R = 0.5;
                    F = 0.5 - u;
                }
                const double X = std::atan2(R, F) / pi;
                const double rho = std::sqrt(R * R + F * F);
                glTexCoord2f((float)u, (float)vHi);
                glVertex3d(X, std::atan((vHi - 0.5) / rho) / pi, 0.0);
                glTexCoord2f((float)u, (float)vLo);
                glVertex3d(X, std::atan((vLo - 0.5) / rho) / pi, 0.0);
            }
            glEnd();
        }
        glEndList();
    }
    // Back: column bands, since the face straddles the seam at 180 degrees.
    glNewList(miListsER[2], GL_COMPILE);
    for (int k = 0; k < 480; ++k) {
        const double u0 = k / 480.0, u1 = (k + 1) / 480.0;
        const double R0 = 0.5 - u0, R1 = 0.5 - u1;
        double X0 = std::atan2(R0, -0.5) / pi;
        const double X1 = std::atan2(R1, -0.5) / pi;
        // Where a column crosses the seam, X0 is near +1 and X1 near -1; at k = 240, X0 = 1 and X1
        // is about -0.9987, so X0 becomes -1 and the band stays narrow.
        if (X0 > X1) X0 -= 2.0;
        const double rho0 = std::sqrt(R0 * R0 + 0.25), rho1 = std::sqrt(R1 * R1 + 0.25);
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= 480; ++i) {
            const double v = i / 480.0;
            glTexCoord2f((float)u0, (float)v);
            glVertex3d(X0, std::atan((v - 0.5) / rho0) / pi, 0.0);
            glTexCoord2f((float)u1, (float)v);
            glVertex3d(X1, std::atan((v - 0.5) / rho1) / pi, 0.0);
        }
        glEnd();
    }
    glEndList();
    // Down and up: rings around the face centre over the perimeter of the face.
    double PX[481], PY[481];
    // PX and PY walk the face perimeter in 480 steps of 1/120. The walk starts at the middle of
    // the edge PY = -0.5 and comes back there at k = 480.
    for (int k = 0; k < 480; ++k) {
        if (k < 60) {
            PX[k] = ((k + 60) / 480.0) * 4 - 0.5;
            PY[k] = -0.5;
        } else if (k < 180) {
            PX[k] = 0.5;
            PY[k] = ((k - 60) / 480.0) * 4 - 0.5;
        } else if (k < 300) {
            PX[k] = 0.5 - ((k - 180) / 480.0) * 4;
            PY[k] = 0.5;
        } else if (k < 420) {
            PX[k] = -0.5;
            PY[k] = 0.5 - ((k - 300) / 480.0) * 4;
        } else {
            PX[k] = ((k - 420) / 480.0) * 4 - 0.5;
            PY[k] = -0.5;
        }
    }
    PX[480] = 0;
    PY[480] = -0.5;
    for (int list = 4; list <= 5; ++list) {
        const bool down = list == 4;
        const double U = down ? -0.5 : 0.5;
        glNewList(miListsER[list], GL_COMPILE);
        for (int j = 0; j < 480; ++j) {
            const double r0 = j / 480.0, r1 = (j + 1) / 480.0;
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k <= 480; ++k) {
                const double p0x = r0 * PX[k], p0y = r0 * PY[k];
                const double p1x = r1 * PX[k], p1y = r1 * PY[k];
                // Both ends of the walk sit where atan2 gives pi, so k = 0 is forced to +1 and k =
                // 480 to -1 to close the strip across the seam.
                double X1 = k == 0 ? 1.0 : k == 480 ? -1.0 : std::atan2(p1x, p1y) / pi;
                double X0 = k == 0 ? 1.0 : k == 480 ? -1.0 : std::atan2(p0x, p0y) / pi;
                if (j == 0) X0 = X1;
                double Y1 = std::atan(U / std::hypot(p1x, p1y)) / pi;
                double Y0 = j == 0 ? (down ? -0.252 : 0.252) : std::atan(U / std::hypot(p0x, p0y)) / pi;
                if (j > 0 && Y0 < -0.498) Y0 = -0.5;
                if (Y1 > 0.498) Y1 = 0.5;
                // Texture coordinates come straight from the face point, and the up face flips t.
                const float s0 = (float)(0.5 + p0x), s1 = (float)(0.5 + p1x);
                const float t0 = (float)(down ? 0.5 + p0y : 0.5 - p0y);
                const float t1 = (float)(down ? 0.5 + p1y : 0.5 - p1y);
                // The down and up faces emit their two vertices in opposite order.
                if (down) {
                    glTexCoord2f(s0, t0);
                    glVertex3d(X0, Y0, 0.0);
                    glTexCoord2f(s1, t1);
                    glVertex3d(X1, Y1, 0.0);
                } else {
                    glTexCoord2f(s1, t1);
                    glVertex3d(X1, Y1, 0.0);
                    glTexCoord2f(s0, t0);
                    glVertex3d(X0, Y0, 0.0);
                }
            }
            glEnd();
        }
        glEndList();
    }
    mbMadeListsER = true;
}

// Every fragment drawn afterwards sets the stencil to 1 without touching colour or depth;
// MakeStencilEnd restores both writes and stops stencil updates.
void WideCamera_cls::MakeStencilBegin()
{
    glStencilFunc(GL_ALWAYS, 1, ~0u);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
}

void WideCamera_cls::MakeStencilEnd()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Draws a 72-segment fan around the origin; a height of 1024 gives a radius of about 1.0039, and a
// height of zero is treated as 1.
void WideCamera_cls::MakeCirclePatternOnStencil()
{
    MakeStencilBegin();
    // Two pixels beyond the unit circle, the target's half height being one unit.
    const double r = 1.0 + 4.0 / std::max(1, miGatherHeight);
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(0, 0, 0);
    glVertex3d(r, 0, 0);
    for (int i = 1; i <= 72; ++i) {
        const double alpha = (i / 72.0) * 2 * 3.1416;
        glVertex3d(r * std::cos(alpha), r * std::sin(alpha), 0);
    }
    glEnd();
    MakeStencilEnd();
}

// Depth and stencil are always cleared, and colour only when not adding. The plane z = 0 is then
// viewed through a 90-degree frustum with clamped, linear texturing.
void WideCamera_cls::GatherGLSetting(bool add, int w, int h)
{
    if (ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider())
        colors->SetGLClearColor("MaskBG", true, 1.0f);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (add ? 0 : GL_COLOR_BUFFER_BIT));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLPerspective_cls::SetProjection(w, h);
    GLPerspective_cls::SetFrustum(w, h, 90.0, 0.1, 10.0);
    // The eye one unit before the plane z = 0, x to the right: y from -1 to 1 fills the height.
    GLPerspective_cls::SetModelView(Position_cls(0, 0, -1), Direction_cls(0, 0, 1, 0, 1, 0, 1, 0, 0));
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glColor4f(1, 1, 1, 1);
}

// Adding switches to additive blending and draws no background. Otherwise a MaskBG quad far larger
// than the view is drawn untextured, clipped by any stencil set up before, and normal alpha
// blending follows.
void WideCamera_cls::DrawBackground(bool add)
{
    glEnable(GL_BLEND);
    if (add) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        return;
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider())
        colors->SetGLColor("MaskBG", true);
    glBegin(GL_QUADS);
    glVertex3d(-10, -10, 0);
    glVertex3d(10, -10, 0);
    glVertex3d(10, 10, 0);
    glVertex3d(-10, 10, 0);
    glEnd();
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Binds the depth texture when asked for and present, otherwise the colour texture. A missing part
// returns false so the caller skips its list.
bool WideCamera_cls::BindPart(int i, bool depth)
{
    FBO_cls* part = i >= 0 && i < PART_MAX ? mpCFBOParts[i] : nullptr;
    if (!part) return false;
    if (depth && part->mpCDepthTexture)
        part->mpCDepthTexture->BindTexture();
    else
        part->BindTexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}


// The stencil discs are set up before the background, so the background is masked as well;
// afterwards only fragments with stencil 1 pass.
void WideCamera_cls::BeginParts(bool add, int w, int h, int discs)
{
    GatherGLSetting(add, w, h);
    glDisable(GL_DEPTH_TEST);
    if (discs > 0) {
        glEnable(GL_STENCIL_TEST);
        if (discs == 1) {
            MakeCirclePatternOnStencil();
        } else {
            // Two discs of half the size side by side.
            glPushMatrix();
            // Halving and moving by -1 puts the first disc's centre at x = -0.5, and a further
            // move by 2 puts the second at +0.5, each with a radius of about 0.5.
            glScaled(0.5, 0.5, 1);
            glTranslated(-1, 0, 0);
            MakeCirclePatternOnStencil();
            glTranslated(2, 0, 0);
            MakeCirclePatternOnStencil();
            glPopMatrix();
        }
        glStencilFunc(GL_EQUAL, 1, ~0u);
    }
    glDisable(GL_POLYGON_SMOOTH);
    DrawBackground(add);
    const GLfloat white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glColor4f(1, 1, 1, 1);
}

// Leaves filtering linear and switches the stencil test off for whatever draws next.
void WideCamera_cls::EndParts()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glDisable(GL_STENCIL_TEST);
}

void WideCamera_cls::GatherFishEye(double A, bool add, int w, int h, int, bool depth, int count)
{
    // Both fisheye list sets are rebuilt whenever A differs exactly from the angle they were built
    // for.
    if (A != mdFisheyeListDegree) {
        MakeListFisheye4(A);
        MakeListFisheye3(A);
        mdFisheyeListDegree = A;
    }
    BeginParts(add, w, h, 1);
    // A count other than 4 or 3 draws only the background.
    if (count == 4) {
        for (int k = 0; k < 4; ++k)
            if (BindPart(k, depth)) glCallList(miListsFisheye4[k]);
    } else if (count == 3) {
        for (int k = 0; k < 3; ++k)
            if (BindPart(k, depth)) glCallList(miListsFisheye3[k]);
    }
    EndParts();
}

void WideCamera_cls::GatherDualFishEye(bool add, int w, int h, int, bool depth)
{
    if (!mbMadeListsDual) MakeListsDual();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    BeginParts(add, w, h, 2);
    // Parts 4 and 5 look backward where parts 0 and 1 look forward: they reuse lists 0 and 1.
    for (int k = 0; k < 6; ++k) {
        if (!BindPart(k, depth)) continue;
        glPushMatrix();
        glScaled(0.5, 0.5, 0.5);
        // Parts 0 and 1 go only to the left disc, and parts 2 and 3 to both, with their mirrored
        // lists 4 and 5 on the right.
        switch (k) {
        case 0:
        case 1:
            glTranslated(-1, 0, 0);
            glCallList(miListsDual[k]);
            break;
        case 2:
        case 3:
            glTranslated(-1, 0, 0);
            glCallList(miListsDual[k]);
            glTranslated(2, 0, 0);
            glCallList(miListsDual[k + 2]);
            break;
        default:
            glTranslated(1, 0, 0);
            glCallList(miListsDual[k - 4]);
            break;
        }
        glPopMatrix();
    }
    EndParts();
    glPopMatrix();
    glPopAttrib();
}

void WideCamera_cls::GatherSphericalFishEye(bool add, int w, int h, int, bool depth)
{
    // Built once, and a single disc masks the picture.
    if (!mbMadeListsSpherical) MakeListsSpherical();
    GatherSixParts(miListsSpherical, add, w, h, depth, 1);
}

void WideCamera_cls::GatherEquirectangular(bool add, int w, int h, int, bool depth)
{
    // Built once, and the picture is drawn without a stencil mask.
    if (!mbMadeListsER) MakeListsER();
    GatherSixParts(miListsER, add, w, h, depth, 0);
}

// Binds each of the six parts and draws its list, skipping any part not yet created.
void WideCamera_cls::GatherSixParts(const GLuint* lists, bool add, int w, int h, bool depth, int discs)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    BeginParts(add, w, h, discs);
    for (int k = 0; k < 6; ++k)
        if (BindPart(k, depth)) glCallList(lists[k]);
    EndParts();
    glPopMatrix();
    glPopAttrib();
}
