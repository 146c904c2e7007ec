// Ten thousand particles in a real 3D view, in every way they can be drawn: points, lit pseudo
// spheres, billboards, spheres shaded Gouraud, Phong and toon, and a mix, lit by a light that
// casts shadow maps onto a floor, the pictures kept for a person to look at.
#include <cmath>

#include "GLCANVAS/ViewTestFrame.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "SCENEOBJ/DATAVIEWER/ParticleDrawFixture.h"
#include "SCENEOBJ/clsPrimitive.h"

namespace {

// Adds three helpers to the view fixture: a repeatable particle cloud, the setting of one particle
// material, and a count of floor pixels that the cloud has darkened.
class ParticleView : public canvastest::ViewFixture {
protected:
    // n particles spread evenly through a ball of radius 1 centred 0.4 above the origin: type 0
    // in the lower part, 1 in the middle band, 2 on top.
    static std::vector<ptest::P> Ball(int n)
    {
        std::vector<ptest::P> ps;
        // A fixed seed gives the same cloud on every run, so the kept pictures and the pixel
        // counts can be repeated.
        unsigned int seed = 12345u;
        auto next = [&seed]() {
            // A linear congruential step; unsigned arithmetic wraps it modulo 2^32.
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits over 2^24 fall in [0, 1) and are mapped to [-1, 1); for example,
            // seed >> 8 = 8388608 gives 0.
            return (double)(seed >> 8) / 16777216.0 * 2.0 - 1.0;
        };
        while ((int)ps.size() < n) {
            const double x = next(), y = next(), z = next();
            // Rejection sampling keeps only points inside the unit ball, so about 1.9 triples are
            // drawn for each kept point.
            if (x * x + y * y + z * z > 1.0) continue;
            // The type is chosen from z before the 0.4 lift: z = -0.5 gives 0, z = 0.1 gives 1,
            // and z = 0.5 gives 2.
            ps.push_back({(float)x, (float)y, (float)(0.4 + z), z < -0.3 ? 0 : (z < 0.3 ? 1 : 2), 1.0f});
        }
        return ps;
    }
    // Sets all four shader selectors and the colours of material i; i must be 0 to 2, because the
    // colour table has three rows.
    void Material(Particle_cls* p, int i, int base, int point, int billboard, int sphere, double size)
    {
        MaterialParticle_cls* m = p->GetPCMaterial(i);
        m->mCBaseType.SetBodyFromData(base);
        m->mCShaderTypePoint.SetBodyFromData(point);
        m->mCShaderTypeBillboard.SetBodyFromData(billboard);
        m->mCShaderTypeSphere.SetBodyFromData(sphere);
        const double colours[3][3] = {{0.9, 0.35, 0.2}, {0.3, 0.8, 0.35}, {0.3, 0.45, 0.95}};
        // Emission is 0.3 of the diffuse colour, so material 0 glows at (0.27, 0.105, 0.06).
        m->GetPCParamGroup("Emission")->SetInitValue(0.3 * colours[i][0], 0.3 * colours[i][1], 0.3 * colours[i][2], 0);
        m->GetPCParamGroup("Diffuse")->SetInitValue(colours[i][0], colours[i][1], colours[i][2], 0);
        m->GetPCParamGroup("Specular")->SetInitValue(0.4, 0.4, 0.4, 0);
        m->GetPCParamGroup("SizeFactor")->SetInitValue(0.3, size, 0, 0);
    }
    // Floor pixels (grey in the picture without the cloud) that are grey and darker now.
    static int Shadowed(const canvastest::Image& img, const canvastest::Image& bare)
    {
        int n = 0;
        // Only whole pixels are read, and bare must be at least as large as img.
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            const unsigned char* a = &img.rgba[i];
            const unsigned char* b = &bare.rgba[i];
            // The baseline pixel must have exactly equal channels above 30.
            const bool floorBefore = b[0] == b[1] && b[1] == b[2] && b[0] > 30;
            const bool greyNow = std::abs(a[0] - a[1]) < 6 && std::abs(a[1] - a[2]) < 6;
            // The pixel must now be more than 15 darker: 120 before and 100 now counts, but 120
            // before and 110 now does not.
            n += floorBefore && greyNow && a[0] + 15 < b[0];
        }
        return n;
    }
};

}  // namespace

TEST_F(ParticleView, TenThousandParticlesInEveryMode)
{
    // The grid, navigator, guide and light camera are hidden so that only the floor and the cloud
    // reach the pixel counts.
    mpView->mCDispGrid.SetBodyFromData(0);
    mpView->mCDiaplayNavigator.SetBodyFromData(0);
    mpView->mCDispGuideObj.SetBodyFromData(0);
    mpView->mCDispLightCam.SetBodyFromData(0);
    // From above and aside, z up, onto the middle of the cloud.
    const double eye[3] = {4.5, -3.0, 3.2}, pivot[3] = {0, 0, 0.2};
    double t[3], n = 0;
    // n is the squared eye-to-pivot distance: 20.25 + 9 + 9 = 38.25.
    for (int i = 0; i < 3; i++) n += (pivot[i] - eye[i]) * (pivot[i] - eye[i]);
    // t is the unit view direction, (-4.5, 3, -3) / 6.18.
    for (int i = 0; i < 3; i++) t[i] = (pivot[i] - eye[i]) / std::sqrt(n);
    // The second vector is z up; the third, (t1, -t0, 0), is horizontal and perpendicular to t.
    Direction_cls direction(t[0], t[1], t[2], 0, 0, 1, t[1], -t[0], 0);
    direction.NormalizeAndOrthogonalize();
    mpView->SetPositionView(Position_cls(eye[0], eye[1], eye[2]));
    mpView->SetPositionPivot(Position_cls(pivot[0], pivot[1], pivot[2]));
    mpView->SetDirectionView(direction);
    ShadowMapCtrl_cls* maps = ClassProvider_cls::GetPCShadowMapCtrl();
    maps->mCUseShadowMap.SetBodyFromData(1);
    maps->mCOrthoMapSize.SetBodyFromData(3.0);
    // Shining down along (1, -1, -1), so that the shadow falls in front of the cloud.
    LightSource_cls* sun = AddLight("Sun", "ParallelLight", -3, 3, 4.2);
    ASSERT_NE(sun, nullptr);
    sun->GetPCParamGroup("RotationEuler", "")->SetInitValue(0, -45, 135, 0);
    ReadText("SceneObjCtrl::New::Primitive_cls::Plane::Floor\n");
    SceneObj_cls* floor = ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Floor");
    ASSERT_NE(floor, nullptr);
    // The floor lies at z = -0.8, below the cloud's lowest point, 0.4 - 1 = -0.6.
    floor->GetPCParamGroup("Position", "")->SetInitValue(0, 0, -0.8, 0);
    floor->GetPCParamGroup("Scale", "")->SetInitValue(4, 4, 4, 0);

    ReadText("SceneObjCtrl::New::Particle_cls::ANY::Cloud\n");
    auto* p = static_cast<Particle_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Cloud"));
    ASSERT_NE(p, nullptr);
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("", false, false, false);
    p->mCDataSequence.SetBodyFromData(0LL);
    // Writes the ten thousand particles to a file in the temporary directory and points the object
    // at it.
    p->mCPath.SetBodyFromData(wxString::FromUTF8(mDir.Write("cloud.bin", ptest::FileOf(Ball(10000))).c_str()));
    p->AddMaterialCommand();
    p->AddMaterialCommand();
    // Two added materials plus the first make three, the count that the types 0 to 2 and the
    // colour table need.
    ASSERT_EQ(p->GetNumMaterial(), 3);
    // The first render has the cloud hidden; it is the bare floor that Shadowed compares against
    // in every later check.
    p->mCVisible.SetBodyFromData(0LL);
    ASSERT_TRUE(Render(60000));
    const canvastest::Image bare = Read(mpCanvas->mpCFBORenderOut);
    p->mCVisible.SetBodyFromData(1LL);

    // base and sphere are set per material; point and billboard are shared by all three.
    struct Mode {
        const char* name;
        int base[3];
        int point, billboard, sphere[3];
        double size;
    } modes[] = {
        {"points", {0, 0, 0}, 0, 0, {1, 1, 1}, 0},
        {"points_lit", {0, 0, 0}, 2, 0, {1, 1, 1}, 0},
        {"billboards", {1, 1, 1}, 0, 2, {1, 1, 1}, 0.035},
        {"spheres_gouraud", {2, 2, 2}, 0, 0, {0, 0, 0}, 0.035},
        {"spheres_phong", {2, 2, 2}, 0, 0, {1, 1, 1}, 0.035},
        {"spheres_toon", {2, 2, 2}, 0, 0, {2, 2, 2}, 0.035},
        {"mixed", {0, 1, 2}, 2, 2, {1, 1, 1}, 0.035},
    };
    for (const Mode& m : modes) {
        // All three materials are set again in each mode, so no setting carries over from the mode
        // before.
        for (int i = 0; i < 3; i++) Material(p, i, m.base[i], m.point, m.billboard, m.sphere[i], m.size);
        ASSERT_TRUE(Render(60000)) << m.name;
        canvastest::Image img = Read(mpCanvas->mpCFBORenderOut);
        canvastest::Keep(std::string("particles_") + m.name + ".png", img);
        EXPECT_EQ(p->mpCCurrent->mNumParticle, 10000) << m.name;
        // The cloud in the middle, in the materials' colours, brighter where lit.
        int cloud = 0, bright = 0;
        for (int y = img.h / 4; y < img.h * 3 / 4; y++)
            for (int x = img.w / 4; x < img.w * 3 / 4; x++) {
                const unsigned char* q = img.At(x, y);
                const int sum = q[0] + q[1] + q[2];
                // Grey floor pixels fail the red-blue difference; the red and blue materials pass
                // it.
                cloud += std::abs(q[0] - q[2]) > 40;
                // A sum above 360 means an average above 120 per channel.
                bright += sum > 360;
            }
        // Only the middle quarter of the area is scanned, so the cloud must cover more than a
        // tenth of it.
        EXPECT_GT(cloud, img.w * img.h / 40) << m.name;
        // Plain points are drawn unlit, so no highlights are required of them.
        if (std::string(m.name) != "points") {
            EXPECT_GT(bright, 20) << m.name << ": highlights of the lit surfaces";
        }
        EXPECT_GT(Shadowed(img, bare), img.w * img.h / 50) << m.name << ": the cloud's shadow on the floor";
    }

    // Spheres cast shadow volumes as well.
    maps->mCUseShadowMap.SetBodyFromData(0);
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    volumes->mCUseShadowVolume.SetBodyFromData(1);
    // Every material is set to sphere base type with sphere shader 1, the same settings as the
    // Phong mode.
    for (int i = 0; i < 3; i++) Material(p, i, 2, 0, 0, 1, 0.035);
    ASSERT_TRUE(Render(60000));
    canvastest::Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("particles_spheres_shadow_volumes.png", img);
    EXPECT_GT(Shadowed(img, bare), img.w * img.h / 50) << "the spheres' volumes on the floor";
    // With casting switched off, the darkened floor must shrink below 1/500 of the picture.
    p->mCCastShadow.SetBodyFromData(0);
    ASSERT_TRUE(Render(60000));
    EXPECT_LT(Shadowed(Read(mpCanvas->mpCFBORenderOut), bare), img.w * img.h / 500) << "\"CastShadow=\" off";
    volumes->mCUseShadowVolume.SetBodyFromData(0);
}
