// Lit particle spheres ("Phong") as a person sees them: the outline and shading of the finest
// mesh, brightest toward the light, the nearer surface in front where two spheres cut into each
// other, and each particle in its material's colour. The same frame drawn through the mesh
// (a user clip plane far from everything sends the drawer there) is the reference.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GLSL/clsShaderCtrl.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticle.h"
#include "SCENEOBJ/DATAVIEWER/ParticleDrawFixture.h"

using namespace ptest;

namespace {

struct Px {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class LitSpheres : public ParticleGL {
protected:
    // An object of these particles with one Phong sphere material per type; radius = size.
    Particle_cls* Spheres(const wxString& name, const std::vector<P>& ps, int materials)
    {
        Particle_cls* p = AddParticles(name, ps);
        if (!p) return nullptr;
        while (p->GetNumMaterial() < materials) p->AddMaterialCommand();
        for (int i = 0; i < materials; i++) {
            MaterialParticle_cls* m = p->GetPCMaterial(i);
            m->mCBaseType.SetBodyFromData(2);
            m->mCShaderTypeSphere.SetBodyFromData(1);
            SetGroup(m, "SizeFactor", 1, 1);
        }
        return p;
    }
    // One frame of the whole-sphere drawer at this division depth with one white directional
    // light from (1, 1, 1) in eye space, the view h units either way of the middle; mesh forces
    // the mesh.
    std::vector<unsigned char> Draw(Particle_cls* p, Target& t, bool perspective, bool mesh, int depth = 4,
                                    double h = 1.25)
    {
        Prepare(p);
        BeginFrame(t, h, perspective);
        glPushMatrix();
        glLoadIdentity();
        const float sun[4] = {1, 1, 1, 0}, lamp[4] = {4, 4, -3, 1}, white[4] = {1, 1, 1, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, mLamp ? lamp : sun);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_SPECULAR, white);
        glPopMatrix();
        if (!std::isnan(mPlaneZ)) {
            // A blue plane square to the view, drawn first with its depth.
            glUseProgram(0);
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_BLEND);
            glColor3f(0, 0, 1);
            glBegin(GL_QUADS);
            glVertex3f(-3, -3, mPlaneZ);
            glVertex3f(3, -3, mPlaneZ);
            glVertex3f(3, 3, mPlaneZ);
            glVertex3f(-3, 3, mPlaneZ);
            glEnd();
        }
        const double far[4] = {0, 0, 1, 1000};
        glClipPlane(GL_CLIP_PLANE0, far);
        if (mesh) glEnable(GL_CLIP_PLANE0);
        MaterialParticle_cls* slots[DrawParticle_cls::SLOT_NUM] = {};
        for (int i = 0; i < p->GetNumMaterial() && i < DrawParticle_cls::SLOT_NUM; i++) slots[i] = p->GetPCMaterial(i);
        DrawParticle_cls::Of(*p).DrawSphere(*p->mpCCurrent, 1, 0, 0, depth, true, false, slots);
        glDisable(GL_CLIP_PLANE0);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        return t.Read();
    }
    bool mLamp = false;  // a point light up and to the right of the spheres instead
    float mPlaneZ = NAN;  // a plane z = mPlaneZ drawn before the spheres, when a number

    // The red sphere (type 0) about the origin and the green one (type 1) whose centre is nearer
    // the eye, cutting into each other, then the rest; emission and diffuse light only, in each
    // type's colour.
    Particle_cls* RedAndGreen(const wxString& name, std::vector<P> rest)
    {
        std::vector<P> ps = {{0, 0, 0, 0, 0.5f}, {0.6f, 0, 0.2f, 1, 0.5f}};
        ps.insert(ps.end(), rest.begin(), rest.end());
        return Coloured(name, ps);
    }
    // These particles, type 0 red and type 1 green as above.
    Particle_cls* Coloured(const wxString& name, const std::vector<P>& ps)
    {
        Particle_cls* p = Spheres(name, ps, 2);
        for (int i = 0; p && i < 2; i++) {
            MaterialParticle_cls* m = p->GetPCMaterial(i);
            SetGroup(m, "Emission", i == 0 ? 0.3 : 0, i == 1 ? 0.3 : 0, 0);
            SetGroup(m, "Diffuse", i == 0 ? 0.7 : 0, i == 1 ? 0.7 : 0, 0);
            SetGroup(m, "Specular", 0, 0, 0);
        }
        return p;
    }
    // Where the red surface stands out of the green one red shows, though the green centre is
    // nearer: pixel columns at x = -0.3, 0.12, 0.45 and 0.95 on the line y = 0 (80 pixels a
    // unit in both views at z = 0).
    static void ExpectCut(const Target& t, const std::vector<unsigned char>& px, bool perspective)
    {
        struct Probe {
            float x;
            bool red;
        } probes[] = {{-0.3f, true}, {0.12f, true}, {0.45f, false}, {0.95f, false}};
        for (const Probe& q : probes) {
            const int x = (int)std::lround((q.x + 1.25) * 80.0 - 0.5), y = 100;
            const Px c = At(t, px, x, y);
            if (q.red) {
                EXPECT_GT(c.r, c.g + 40) << perspective << " x " << q.x;
            } else {
                EXPECT_GT(c.g, c.r + 40) << perspective << " x " << q.x;
            }
            EXPECT_EQ(c.b, 0) << perspective << " x " << q.x;
        }
    }

    static Px At(const Target& t, const std::vector<unsigned char>& px, int x, int y)
    {
        const unsigned char* c = t.At(px, x, y);
        return {c[0], c[1], c[2]};
    }
};

}  // namespace

TEST_F(LitSpheres, OutlineAndShadingAreThoseOfTheFinestMesh)
{
    // A sphere of radius 0.5 in the middle of an orthographic view (80 pixels a unit), one off
    // the axis of a perspective view, whose outline is an ellipse, one whose centre lies beyond
    // the view's edge, one wider than the largest point, one in fog (which the lean programs
    // leave to the full one) and one under a point light (which the leanest leaves to the lean).
    struct Case {
        const char* what;
        bool perspective;
        P ball;
        int fog;
        bool lamp;
    } cases[] = {{"ortho", false, {0, 0, 0, 0, 0.5f}, 0, false},
                 {"perspective", true, {0.55f, 0.45f, 0.5f, 0, 0.5f}, 0, false},
                 {"edge", false, {1.35f, -0.3f, 0, 0, 0.4f}, 0, false},
                 {"wide", true, {0.2f, 0.1f, 0, 0, 1.6f}, 0, false},
                 {"fogged", true, {-0.3f, 0.2f, 0, 0, 0.6f}, 1, false},
                 {"lamp", true, {-0.2f, -0.2f, 0, 0, 0.5f}, 0, true}};
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    const float fogColor[4] = {0.0f, 0.0f, 0.6f, 1.0f};
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_START, 4.0f);
    glFogf(GL_FOG_END, 9.0f);
    glFogf(GL_FOG_DENSITY, 0.1f);
    Target t(200, 200);
    for (const Case& c : cases) {
        Particle_cls* p = Spheres(c.what, {c.ball}, 1);
        ASSERT_NE(p, nullptr);
        // Dim enough that the highlight does not saturate.
        SetGroup(p->GetPCMaterial(0), "Emission", 0.1, 0.1, 0.1);
        SetGroup(p->GetPCMaterial(0), "Diffuse", 0.5, 0.5, 0.5);
        SetGroup(p->GetPCMaterial(0), "Specular", 0.3, 0.3, 0.3);
        shaders->mFogMode = c.fog;
        mLamp = c.lamp;
        const std::vector<unsigned char> ours = Draw(p, t, c.perspective, false);
        const std::vector<unsigned char> mesh = Draw(p, t, c.perspective, true);
        shaders->mFogMode = 0;
        // The lean programs draw them: they must build.
        const int lean = c.lamp ? ShaderCtrl_cls::SPHERE_LEAN_LIGHTS : ShaderCtrl_cls::SPHERE_LEAN_SUN_ONE;
        EXPECT_TRUE(shaders->mCSpherePhongLean[lean].mbLinked) << c.what;
        hvtest::SaveTestPicture(std::string("lit_sphere_") + c.what + ".png", ours, t.mW, t.mH);
        hvtest::SaveTestPicture(std::string("lit_sphere_") + c.what + "_mesh.png", mesh, t.mW, t.mH);
        long long covered = 0, meshCovered = 0, differ = 0, sx = 0, sy = 0;
        int bx = 0, by = 0, best = -1;
        for (int y = 0; y < t.mH; y++)
            for (int x = 0; x < t.mW; x++) {
                const Px a = At(t, ours, x, y), b = At(t, mesh, x, y);
                covered += a.Sum() > 0;
                meshCovered += b.Sum() > 0;
                differ += std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24;
                if (a.Sum() > 0) {
                    sx += x;
                    sy += y;
                }
                if (a.Sum() > best) {
                    best = a.Sum();
                    bx = x;
                    by = y;
                }
            }
        ASSERT_GT(covered, 0) << c.what;
        if (c.ball.x == 0) {
            EXPECT_NEAR((double)covered, M_PI * 40 * 40, 0.02 * M_PI * 40 * 40) << c.what;
        }
        // The mesh of 5120 faces is a little smaller than the sphere: its outline pixels only.
        EXPECT_NEAR((double)covered, (double)meshCovered, 0.02 * (double)meshCovered) << c.what;
        EXPECT_LT((double)differ, 0.03 * (double)covered) << c.what;
        // Brightest up and to the right of the middle of the outline, toward the light.
        const double cx = (double)sx / (double)covered, cy = (double)sy / (double)covered;
        if (c.ball.x < 1) {
            EXPECT_GT(bx, cx + 5) << c.what;
            EXPECT_GT(by, cy + 5) << c.what;
        }
        // A coarser division keeps its mesh: the icosahedron's facets, whose outline covers
        // about a tenth less than the sphere.
        shaders->mFogMode = c.fog;
        const std::vector<unsigned char> coarse = Draw(p, t, c.perspective, false, 0);
        const std::vector<unsigned char> coarseMesh = Draw(p, t, c.perspective, true, 0);
        shaders->mFogMode = 0;
        long long coarseCovered = 0, coarseMeshCovered = 0;
        for (size_t k = 0; k + 3 < coarse.size(); k += 4) {
            coarseCovered += coarse[k] + coarse[k + 1] + coarse[k + 2] > 0;
            coarseMeshCovered += coarseMesh[k] + coarseMesh[k + 1] + coarseMesh[k + 2] > 0;
        }
        EXPECT_EQ(coarseCovered, coarseMeshCovered) << c.what;
        EXPECT_LT((double)coarseCovered, 0.97 * (double)covered) << c.what;
    }
    // Every lean copy builds, those these frames did not need too.
    for (ShaderItem_cls& item : shaders->mCSpherePhongLean) {
        if (!item.mbTried) item.MakeShader();
        EXPECT_TRUE(item.mbLinked);
    }
}

TEST_F(LitSpheres, TheNearerSurfaceShowsWhereSpheresCut)
{
    Particle_cls* p = RedAndGreen("Cut", {});
    ASSERT_NE(p, nullptr);
    Target t(200, 200);
    for (bool perspective : {false, true}) {
        const std::vector<unsigned char> px = Draw(p, t, perspective, false);
        hvtest::SaveTestPicture(perspective ? "lit_spheres_cut_perspective.png" : "lit_spheres_cut.png", px, t.mW,
                                t.mH);
        ExpectCut(t, px, perspective);
    }
}

TEST_F(LitSpheres, SmallSpheresBesideWideOnesLookAsTheFinestMesh)
{
    // The cutting pair (80 pixels across) and a row of eleven small red spheres (6.4 pixels
    // across) in one frame: the wide ones show their exact cut, the small ones cover the same
    // pixels as the finest mesh, as bright.
    std::vector<P> row;
    for (int i = 0; i <= 10; i++) row.push_back({-1.0f + 0.2f * (float)i, -0.9f, 0, 0, 0.04f});
    Particle_cls* p = RedAndGreen("Small", row);
    ASSERT_NE(p, nullptr);
    Target t(200, 200);
    for (bool perspective : {false, true}) {
        const std::vector<unsigned char> px = Draw(p, t, perspective, false);
        const std::vector<unsigned char> mesh = Draw(p, t, perspective, true);
        hvtest::SaveTestPicture(perspective ? "lit_spheres_small_perspective.png" : "lit_spheres_small.png", px, t.mW,
                                t.mH);
        ExpectCut(t, px, perspective);
        // Each small sphere in the square of 13 pixels about its centre (row 28 from the bottom).
        for (int i = 0; i <= 10; i++) {
            const int cx = (int)std::lround((-1.0 + 0.2 * i + 1.25) * 80.0 - 0.5);
            long long covered = 0, meshCovered = 0, sum = 0, meshSum = 0;
            for (int y = 28 - 6; y <= 28 + 6; y++)
                for (int x = cx - 6; x <= cx + 6; x++) {
                    const Px a = At(t, px, x, y), b = At(t, mesh, x, y);
                    covered += a.Sum() > 0;
                    meshCovered += b.Sum() > 0;
                    sum += a.Sum();
                    meshSum += b.Sum();
                    EXPECT_EQ(a.g + a.b, 0) << perspective << " sphere " << i;
                }
            EXPECT_GT(covered, 20) << perspective << " sphere " << i;
            EXPECT_NEAR((double)covered, (double)meshCovered, 0.2 * (double)meshCovered + 2) << perspective << " " << i;
            EXPECT_NEAR((double)sum, (double)meshSum, 0.15 * (double)meshSum) << perspective << " sphere " << i;
        }
    }
}

TEST_F(LitSpheres, SurfacesThroughSpheresOfAnySizeCutThemAsTheFinestMesh)
{
    // At 80 pixels a unit a sphere of radius 0.045 is 7.2 pixels across, one of 0.5 80 pixels.
    // Red (type 0) and green (type 1) spheres, opaque, cut by a blue plane square to the view
    // or by each other: what shows of each is what shows of the finest mesh, in count and place.
    const float none = NAN;
    struct Case {
        const char* what;
        std::vector<P> balls;
        float plane;
    } cases[] = {
        {"small, plane at 0.03", {{0, 0, 0, 0, 0.045f}}, 0.03f},
        {"small, plane at 0.04", {{0, 0, 0, 0, 0.045f}}, 0.04f},
        {"large, plane at 0.45", {{0, 0, 0, 0, 0.5f}}, 0.45f},
        {"small pair", {{0, 0, 0, 0, 0.045f}, {0.03f, 0, 0.02f, 1, 0.045f}}, none},
        {"small in large", {{0, 0, 0, 0, 0.5f}, {0.1f, 0.1f, 0.44f, 1, 0.045f}}, none},
        {"small pair through a plane", {{0, 0, 0, 0, 0.045f}, {0.05f, 0, 0.02f, 1, 0.045f}}, 0.035f},
    };
    Target t(200, 200);
    // Pixels shown red, green and blue.
    auto count = [&](const std::vector<unsigned char>& px, int which) {
        long long n = 0;
        for (int y = 0; y < t.mH; y++)
            for (int x = 0; x < t.mW; x++) {
                const Px c = At(t, px, x, y);
                const int v[3] = {c.r, c.g, c.b};
                n += v[which] > v[(which + 1) % 3] + 40 && v[which] > v[(which + 2) % 3] + 40;
            }
        return n;
    };
    int k = 0;
    for (const Case& c : cases) {
        Particle_cls* p = Coloured(wxString::Format("Cut%d", k++), c.balls);
        ASSERT_NE(p, nullptr);
        mPlaneZ = c.plane;
        for (bool perspective : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (perspective ? ", perspective" : ", orthographic"));
            const std::vector<unsigned char> ours = Draw(p, t, perspective, false);
            const std::vector<unsigned char> mesh = Draw(p, t, perspective, true);
            if (!perspective)
                hvtest::SaveTestPicture(std::string("lit_spheres_through_") + std::to_string(k) + ".png", ours, t.mW,
                                        t.mH);
            long long differ = 0, shown = 0;
            for (int y = 0; y < t.mH; y++)
                for (int x = 0; x < t.mW; x++) {
                    const Px a = At(t, ours, x, y), b = At(t, mesh, x, y);
                    const int sa = a.r > a.g + 40 ? 0 : (a.g > a.r + 40 ? 1 : (a.b > 0 ? 2 : 3));
                    const int sb = b.r > b.g + 40 ? 0 : (b.g > b.r + 40 ? 1 : (b.b > 0 ? 2 : 3));
                    differ += sa != sb;
                    shown += sb < 2;
                }
            for (int which = 0; which < 2; which++) {
                const long long a = count(ours, which), b = count(mesh, which);
                if (which == 0 || c.balls.size() > 1) {
                    EXPECT_GT(b, 0) << which;
                }
                EXPECT_NEAR((double)a, (double)b, 2.0 + 0.08 * (double)b) << (which == 0 ? "red" : "green");
            }
            // The outline of the mesh is a little inside the sphere's.
            EXPECT_LE((double)differ, 3.0 + 0.04 * (double)shown);
        }
    }
    mPlaneZ = none;
}

TEST_F(LitSpheres, SmallSpheresFarFromTheNearPlaneCoverTheirDiscs)
{
    // 100 spheres 6 pixels across (radius 0.006 at 500 pixels a unit), at random sub-pixel
    // places and depths, in an orthographic view whose near plane lies 10 units in front of
    // them: together they cover the pixels whose centres lie within the radius of a centre (the
    // finest mesh, inside the sphere, a little fewer). Measured from the near plane, the squares
    // of the ray's distances swamped the sphere's in rounding: 15 % more here, ragged rims.
    const double h = 0.2;
    const double perUnit = 100.0 / h;
    const float r = (float)(3.0 / perUnit);
    Target t(200, 200);
    std::vector<P> balls;
    unsigned int seed = 3u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (double)(seed >> 8) / 16777216.0;
    };
    long long inside = 0;
    for (int j = 0; j < 10; j++)
        for (int i = 0; i < 10; i++) {
            const float x = (float)((15.0 + 18.0 * i + 2.0 * next() - 1.0) / perUnit - h);
            const float y = (float)((15.0 + 18.0 * j + 2.0 * next() - 1.0) / perUnit - h);
            balls.push_back({x, y, (float)(next() - 0.5), 0, r});
            const double cx = (x + h) * perUnit, cy = (y + h) * perUnit, rp = r * perUnit;
            for (int py = (int)(cy - rp) - 1; py <= (int)(cy + rp) + 1; py++)
                for (int px = (int)(cx - rp) - 1; px <= (int)(cx + rp) + 1; px++)
                    inside += (px + 0.5 - cx) * (px + 0.5 - cx) + (py + 0.5 - cy) * (py + 0.5 - cy) <= rp * rp;
        }
    Particle_cls* p = Spheres("Far", balls, 1);
    ASSERT_NE(p, nullptr);
    SetGroup(p->GetPCMaterial(0), "Emission", 0.3, 0.3, 0.3);
    const std::vector<unsigned char> ours = Draw(p, t, false, false, 4, h);
    const std::vector<unsigned char> mesh = Draw(p, t, false, true, 4, h);
    hvtest::SaveTestPicture("lit_spheres_far.png", ours, t.mW, t.mH);
    long long covered = 0, meshCovered = 0;
    for (size_t k = 0; k + 3 < ours.size(); k += 4) {
        covered += ours[k] + ours[k + 1] + ours[k + 2] > 0;
        meshCovered += mesh[k] + mesh[k + 1] + mesh[k + 2] > 0;
    }
    EXPECT_NEAR((double)covered, (double)inside, 0.01 * (double)inside);
    EXPECT_LE(meshCovered, covered);
}
