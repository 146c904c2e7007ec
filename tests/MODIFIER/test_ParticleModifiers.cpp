// The particle modifiers' executors on small hand-made frames, and on frames of many blocks,
// which must give the same bits for any number of workers.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/arrstr.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "MODIFIER/clsModifyApparentSize.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsParticleDownsizing.h"
#include "MODIFIER/clsParticleExclude.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleJobs.h"
#include "MODIFIER/clsParticleMerge.h"
#include "MODIFIER/clsParticleTweak.h"
#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SIMDATA/clsParticleForRender.h"
#include "support/TestUtil.h"

namespace {

// A frame of n particles with opacity 1, size 1, multiplier 1 and pairs in index order.
std::unique_ptr<ParticleForRender_cls> Frame(long long n, bool sizeMod = true, bool ids = true, bool ids64 = false,
                                             bool value0 = false)
{
    auto r = std::make_unique<ParticleForRender_cls>();
    const bool values[3] = {value0, false, false};
    r->Allocate(n, true, true, sizeMod, ids, ids64, values);
    for (long long i = 0; i < n; i++) {
        r->mpXYZ[i][0] = r->mpXYZ[i][1] = r->mpXYZ[i][2] = 0.0f;
        r->mpSize[i] = 1.0f;
        r->mpType[i] = 0;
        r->mpStateBits[i] = 0;
        r->mpColorCurveS[i] = r->mpColorCurveT[i] = 0.0f;
        r->mpAlphaInterp[i] = 1.0f;
        if (r->mpSizeMod) r->mpSizeMod[i] = 1.0f;
        if (r->mpID) r->mpID[i] = (int)i;
        if (r->mpIDLongLong) r->mpIDLongLong[i] = i;
        if (r->mpValue[0]) r->mpValue[0][i] = 0.0f;
    }
    return r;
}

template <class A>
std::unique_ptr<AttributeClone_cls> Snapshot(A& attribute)
{
    auto clone = std::make_unique<AttributeClone_cls>();
    attribute.Clone(*clone);
    return clone;
}

std::vector<float> Alphas(const ParticleForRender_cls& r)
{
    return std::vector<float>(r.mpAlpha.Get(), r.mpAlpha.Get() + r.mNumParticle);
}

std::vector<int> Visible(const ParticleForRender_cls& r)
{
    std::vector<int> v;
    for (long long i = 0; i < r.mNumParticle; i++)
        if (r.mpAlpha[i] != 0.0f) v.push_back((int)i);
    return v;
}

}  // namespace

TEST(ParticleModifiers, TweakDefaultsAndGroups)
{
    ParticleTweak_cls tweak("ParticleTweak", "Cloud");
    const std::pair<const char*, const char*> items[] = {{"BillboardRotOrder=", "0"}, {"StoreValue=", "0"},
                                                         {"StoreIDLongLong=", "0"}, {"TexAtrasX=", "1"},
                                                         {"TexAtrasY=", "1"}};
    for (const auto& item : items) {
        ASSERT_NE(tweak.GetPCItem(item.first), nullptr) << item.first;
        EXPECT_EQ(tweak.GetPCItem(item.first)->GetBodySTR(), item.second) << item.first;
    }
    float y = 1, p = 1, r = 1;
    int order = 5;
    tweak.GetBillboartFocus(y, p, r, order);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(p, -60.0f);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(order, 0);
    ASSERT_NE(tweak.GetPCParamGroup("ShadowClip"), nullptr);
    EXPECT_EQ(tweak.GetPCParamGroup("ShadowClip")->GetVInterpolatedValue(0.0, true, nullptr, false),
              std::vector<double>{-1.0});

    // The panel copy shows the focus and the clip, which the source keeps only in its groups.
    ParticleTweakBuffer_cls copy(&tweak);
    tweak.GetPCParamGroup("ShadowClip")->SetInitValue(10, 0, 0, 0);
    copy.SyncFromSrc();
    EXPECT_EQ(copy.mCP.GetBodyDOUBLE(), -60.0);
    EXPECT_EQ(copy.mCShadowClipMax.GetBodyDOUBLE(), 10.0);
    EXPECT_EQ(tweak.GetPCItem("ShadowClipMax="), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Boolean

class ParticleBooleanTest : public SceneFixture {
protected:
    // Particles at the given x (y = z = 0.5) through the booleans in order, from opacity 1.
    std::vector<int> Run(const std::vector<float>& xs, std::vector<std::function<void(ParticleBoolean_cls&)>> setups,
                         SceneObj_cls* shape = nullptr)
    {
        auto r = Frame((long long)xs.size());
        for (size_t i = 0; i < xs.size(); i++) {
            r->mpXYZ[i][0] = xs[i];
            r->mpXYZ[i][1] = r->mpXYZ[i][2] = 0.5f;
        }
        double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (auto& setup : setups) {
            ParticleBoolean_cls b("B", "Cloud");
            setup(b);
            auto clone = Snapshot(b);
            ParticleBooleanExec_cls(clone.get(), 0.0, identity, identity, shape)
                .CheckBoolean(r->mpAlpha, r->mpXYZ, r->mNumParticle, false);
        }
        return Visible(*r);
    }
    // A closed cube mesh (-1..1) with outward normals, its file in dir, not read yet.
    MeshObj_cls* CubeMesh(hvtest::TempDir& dir)
    {
        const std::string cube = dir.Write("cube.obj",
                                           "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
                                           "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
                                           "f 1 4 3\nf 1 3 2\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\n"
                                           "f 4 8 7\nf 4 7 3\nf 1 5 8\nf 1 8 4\nf 2 3 7\nf 2 7 6\n");
        Read("SceneObjCtrl::New::MeshObj_cls::ANY::Mesh\n");
        auto* mesh = dynamic_cast<MeshObj_cls*>(Obj("Mesh"));
        if (mesh) mesh->mCPath.SetBodyFromData(wxString::FromUTF8(cube.c_str()));
        return mesh;
    }
};

TEST_F(ParticleBooleanTest, BoxSphereAndTheirCombination)
{
    const std::vector<float> xs = {-0.5f, 0.0f, 0.5f, 1.0f, 1.5f};
    // Defaults: Intersect with the box [0, 1]^3 keeps the faces.
    EXPECT_EQ(Run(xs, {[](ParticleBoolean_cls&) {}}), (std::vector<int>{1, 2, 3}));
    // Difference hides only what is strictly inside.
    EXPECT_EQ(Run(xs, {[](ParticleBoolean_cls& b) { b.mCBooleanType.SetBodyFromData(1); }}),
              (std::vector<int>{0, 1, 3, 4}));
    // X Min above X Max: Intersect hides all.
    EXPECT_EQ(Run(xs, {[](ParticleBoolean_cls& b) { b.GetPCParamGroup("X Min/Max")->SetInitValue(1, 0, 0, 0); }}),
              std::vector<int>{});
    auto sphere = [](int type, double radius) {
        return [type, radius](ParticleBoolean_cls& b) {
            b.mCBooleanType.SetBodyFromData(type);
            b.mCBooleanShape.SetBodyFromData(1);
            b.GetPCParamGroup("Radius")->SetInitValue(radius, 0, 0, 0);
        };
    };
    // A sphere of radius 0 about the world origin: only a particle exactly there stays.
    auto atOrigin = [&](std::function<void(ParticleBoolean_cls&)> s) {
        auto r = Frame(2);
        r->mpXYZ[1][0] = 0.1f;
        double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ParticleBoolean_cls b("B", "Cloud");
        s(b);
        auto clone = Snapshot(b);
        ParticleBooleanExec_cls(clone.get(), 0.0, identity, identity, nullptr)
            .CheckBoolean(r->mpAlpha, r->mpXYZ, 2, false);
        return Visible(*r);
    };
    EXPECT_EQ(atOrigin(sphere(0, 0.0)), std::vector<int>{0});
    EXPECT_EQ(atOrigin(sphere(1, 0.0)), (std::vector<int>{0, 1}));
    // Box, then Add with a sphere of radius 1.2 about the origin: the union (the sphere also
    // shows x = -0.5 again; 1.5 lies outside both).
    EXPECT_EQ(Run(xs, {[](ParticleBoolean_cls&) {}, sphere(2, 1.2)}), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ParticleBooleanTest, ObjectShapes)
{
    const std::vector<float> xs = {0.5f, 5.0f};
    auto object = [](int type) {
        return [type](ParticleBoolean_cls& b) {
            b.mCBooleanType.SetBodyFromData(type);
            b.mCBooleanShape.SetBodyFromData(2);
        };
    };
    // No object, or one without an inside (a camera): nothing changes for any type.
    Camera_cls camera(nullptr, "Cam");
    for (int type : {0, 1, 2}) {
        EXPECT_EQ(Run(xs, {object(type)}), (std::vector<int>{0, 1})) << type;
        EXPECT_EQ(Run(xs, {object(type)}, &camera), (std::vector<int>{0, 1})) << type;
    }
    // A unit box primitive (-1..1): Intersect keeps the particle inside it; an Empty primitive
    // holds every point.
    Primitive_cls box(nullptr, "Box", "Box");
    box.mCType.SetBodyFromData(1);
    box.PublishType();
    EXPECT_EQ(Run(xs, {object(0)}, &box), std::vector<int>{0});
    EXPECT_EQ(Run(xs, {object(1)}, &box), std::vector<int>{1});
    box.mCType.SetBodyFromData(0);
    box.PublishType();
    EXPECT_EQ(Run(xs, {object(0)}, &box), (std::vector<int>{0, 1}));
    EXPECT_EQ(Run(xs, {object(1)}, &box), std::vector<int>{});

    // A closed cube mesh (-1..1) with outward normals; while it is being read it cuts nothing.
    hvtest::TempDir dir;
    MeshObj_cls* mesh = CubeMesh(dir);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(Run(xs, {object(0)}, mesh), (std::vector<int>{0, 1})) << "no tree yet";
    mesh->CheckLoad();
    mesh->CheckTree();
    EXPECT_EQ(Run(xs, {object(0)}, mesh), std::vector<int>{0});
    EXPECT_EQ(Run(xs, {object(1)}, mesh), std::vector<int>{1});
}

// ---------------------------------------------------------------------------------------------
// Apparent size

namespace {

struct Apparent {
    float mult, alpha;
};

// One particle of the given size at key k through the modifier set up by setup.
Apparent ApparentOne(float size, float key, int sortType, std::function<void(ModifyApparentSize_cls&)> setup,
                     float alpha = 1.0f, unsigned char type = 0)
{
    auto r = Frame(1);
    r->mpSize[0] = size;
    r->mpSortIndex[0].mfKey = key;
    r->mpAlpha[0] = alpha;
    r->mpType[0] = type;
    ModifyApparentSize_cls m("M", "Cloud");
    setup(m);
    auto clone = Snapshot(m);
    ModifyApparentSizeExec_cls(clone.get(), 0.0)
        .Execute(r->mpAlpha, r->mpSize, r->mpSizeMod, r->mpType, r->mpSortIndex, sortType, 1, false);
    return {r->mpSizeMod[0], r->mpAlpha[0]};
}

}  // namespace

TEST(ParticleModifiers, ApparentSizeLimits)
{
    auto defaults = [](ModifyApparentSize_cls&) {};
    // Minimum 0.001, power 1.5: size 0.5 at depth 1000 (key -1000 for View-Z) doubles.
    Apparent a = ApparentOne(0.5f, -1000.0f, 1, defaults);
    EXPECT_FLOAT_EQ(a.mult, 2.0f);
    EXPECT_NEAR(a.alpha, 0.35355f, 1e-4);
    // The inverse kinds keep their keys positive; a distance kind acts the same.
    EXPECT_FLOAT_EQ(ApparentOne(0.5f, 1000.0f, 2, defaults).mult, 2.0f);
    EXPECT_FLOAT_EQ(ApparentOne(0.5f, -1000.0f, 7, defaults).mult, 2.0f);
    // Large enough already: unchanged. Exactly at the limit: ratio 1, alpha 1.
    a = ApparentOne(2.0f, -1000.0f, 1, defaults, 0.5f);
    EXPECT_EQ(a.mult, 1.0f);
    EXPECT_EQ(a.alpha, 0.5f);
    a = ApparentOne(1.0f, -1000.0f, 1, defaults, 0.5f);
    EXPECT_FLOAT_EQ(a.mult, 1.0f);
    EXPECT_FLOAT_EQ(a.alpha, 1.0f);
    // Maximum 0.01 with power 2: apparent size 0.02 halves, alpha 4.
    auto maxOnly = [](ModifyApparentSize_cls& m) {
        m.mCLimitApparentMin.SetBodyFromData(0);
        m.mCLimitApparentMax.SetBodyFromData(1);
        m.mCModifyAlphaMax.SetBodyFromData(1);
    };
    a = ApparentOne(20.0f, -1000.0f, 1, maxOnly);
    EXPECT_FLOAT_EQ(a.mult, 0.5f);
    EXPECT_FLOAT_EQ(a.alpha, 4.0f);
    // Sort kinds without a depth key, a hidden particle, a key of 0, another type, a particle
    // behind the camera or of size 0: nothing changes.
    for (int kind : {0, 5, 6}) EXPECT_EQ(ApparentOne(0.5f, -1000.0f, kind, defaults).mult, 1.0f) << kind;
    EXPECT_EQ(ApparentOne(0.5f, -1000.0f, 1, defaults, 0.0f).mult, 1.0f);
    EXPECT_EQ(ApparentOne(0.5f, 0.0f, 1, defaults).mult, 1.0f);
    auto type1 = [](ModifyApparentSize_cls& m) { m.mCTargetType.SetBodyFromData(2); };
    EXPECT_EQ(ApparentOne(0.5f, -1000.0f, 1, type1, 1.0f, 0).mult, 1.0f);
    EXPECT_FLOAT_EQ(ApparentOne(0.5f, -1000.0f, 1, type1, 1.0f, 1).mult, 2.0f);
    a = ApparentOne(0.5f, 1000.0f, 1, defaults);
    EXPECT_EQ(a.mult, 1.0f);
    EXPECT_EQ(a.alpha, 1.0f);
    a = ApparentOne(0.0f, -1000.0f, 1, defaults);
    EXPECT_EQ(a.mult, 1.0f);
    EXPECT_TRUE(std::isfinite(a.alpha));
    // A power index out of range with alpha on changes nothing at all.
    auto badPower = [](ModifyApparentSize_cls& m) { m.mCPowerAlphaMin.SetBodyFromData(7); };
    EXPECT_EQ(ApparentOne(0.5f, -1000.0f, 1, badPower).mult, 1.0f);
    // Both limits, minimum above the maximum: grown, then shrunk to the maximum.
    auto both = [](ModifyApparentSize_cls& m) {
        m.mCLimitApparentMax.SetBodyFromData(1);
        m.GetPCParamGroup("Parameters")->SetInitValue(0.02, 0.01, 0, 0);
    };
    EXPECT_FLOAT_EQ(ApparentOne(1.0f, -1000.0f, 1, both).mult, 10.0f);
}

TEST(ParticleModifiers, ApparentSizeSignature)
{
    ModifyApparentSize_cls m("M", "Cloud");
    auto clone = Snapshot(m);
    const wxString s = ModifyApparentSize_cls::GetStrProcCounterClone(clone.get(), 0.0);
    EXPECT_TRUE(s.EndsWith("1120003")) << s;
    m.mCValidity.SetBodyFromData(0);
    clone = Snapshot(m);
    EXPECT_EQ(ModifyApparentSize_cls::GetStrProcCounterClone(clone.get(), 0.0), "");
}

// ---------------------------------------------------------------------------------------------
// Size and alpha by dependency

namespace {

ParamGroup_cls Group(const wxString& name, std::vector<const char*> members, std::vector<double> values)
{
    wxArrayString m;
    for (const char* s : members) m.Add(s);
    ParamGroup_cls g(name, m);
    values.resize(4, 0.0);
    g.SetInitValue(values[0], values[1], values[2], values[3]);
    return g;
}

// A viewer snapshot with one constant colour curve "Curve" over the range [lo, hi].
std::unique_ptr<ViewerClone_cls> CurveViewer(std::vector<double> rgba, double lo = 0.0, double hi = 1.0)
{
    auto viewer = std::make_unique<ViewerClone_cls>();
    AttributeClone_cls* c = new AttributeClone_cls;
    c->mCAttributeName.SetBodyFromData("ColorCurve_cls");
    c->mCItemName.SetBodyFromData("Curve");
    c->mVCParamGroup.push_back(Group("Curve", {"R", "G", "B", "A"}, rgba));
    c->mVCParamGroup.push_back(Group("Range", {"Min", "Max"}, {lo, hi}));
    viewer->mvpAttribClone.push_back(c);
    return viewer;
}

}  // namespace

TEST(ParticleModifiers, DependencyTableEntries)
{
    // A table whose entry i is i shows which entry each value picks.
    std::vector<float> table(1024);
    for (int i = 0; i < 1024; i++) table[(size_t)i] = (float)i;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> values = {0.5f, -0.2f, 1.7f, 1.0f, 0.0f, nan};
    const std::vector<float> expected = {511, 0, 1023, 1023, 0, 0};
    auto r = Frame((long long)values.size(), true, true, false, true);
    std::copy(values.begin(), values.end(), r->mpValue[0].Get());
    ThreadModifyParticleSize_cls job;
    job.SetParameters(3, nullptr, nullptr, nullptr, r->mpValue[0], r->mpAlpha, r->mpSizeMod, r->mpType, 0.0, -1, 0,
                      table.data(), {0.0, 1.0});
    job.SetRange(0, (int)values.size());
    job.DummyEntry();
    EXPECT_EQ(std::vector<float>(r->mpSizeMod.Get(), r->mpSizeMod.Get() + values.size()), expected);
    // A span of 0 counts as 1: x = d - min.
    EXPECT_EQ(ThreadModifyParticleSize_cls::GetRemapX(1.0, 2.0, 2.5), 0.5);
}

TEST(ParticleModifiers, DependencyChannelsTargetsAndMissingArrays)
{
    auto run = [](ModifyParticleSize_cls& m, ViewerClone_cls* viewer, ParticleForRender_cls& r) {
        auto clone = Snapshot(m);
        ModifyParticleSizeExec_cls(clone.get()).Execute(viewer, &r, 0.0, 0.0, false);
    };
    auto viewer = CurveViewer({1.0, 0.5, 0.25, 0.5});
    struct Case {
        int channel;
        float factor;
    };
    const Case cases[] = {{0, 1.0f}, {1, 0.5f}, {2, 0.25f}, {3, 0.5f},
                          {4, (float)((0.298912 + 0.586611 * 0.5 + 0.114478 * 0.25) * 0.5)},
                          {5, 0.5f},
                          {-3, 1.0f},   // clamped on read to red
                          {42, 0.5f}};  // clamped to brightness
    for (const Case& c : cases) {
        ModifyParticleSize_cls m("M", "Cloud");
        m.mCDependType.SetBodyFromData(0);  // by index
        m.mCChannelType.SetBodyFromData((long long)c.channel);
        auto r = Frame(3);
        run(m, viewer.get(), *r);
        EXPECT_FLOAT_EQ(r->mpSizeMod[2], c.factor) << c.channel;
    }
    // Alpha as the target, a type filter, and a hidden particle left alone.
    {
        ModifyParticleSize_cls m("M", "Cloud");
        m.mCDependType.SetBodyFromData(6);
        m.mCTargetAttrib.SetBodyFromData(1);
        m.mCTargetType.SetBodyFromData(2);  // type 1
        auto r = Frame(3);
        r->mpType[1] = r->mpType[2] = 1;
        r->mpAlpha[2] = 0.0f;
        run(m, viewer.get(), *r);
        EXPECT_EQ(Alphas(*r), (std::vector<float>{1.0f, 0.5f, 0.0f}));
        EXPECT_EQ(r->mpSizeMod[1], 1.0f);
    }
    // The default (Value0) without stored values, a curve index past the viewer's curves, a
    // dependency above 8 and the switch off: nothing changes.
    std::vector<std::function<void(ModifyParticleSize_cls&)>> none = {
        [](ModifyParticleSize_cls&) {},
        [](ModifyParticleSize_cls& m) {
            m.mCDependType.SetBodyFromData(0);
            m.mCColorCurveIndex.SetBodyFromData(1);
        },
        [](ModifyParticleSize_cls& m) { m.mCDependType.SetBodyFromData(9); },
        [](ModifyParticleSize_cls& m) {
            m.mCDependType.SetBodyFromData(0);
            m.mCValidity.SetBodyFromData(0);
        }};
    for (size_t k = 0; k < none.size(); k++) {
        ModifyParticleSize_cls m("M", "Cloud");
        none[k](m);
        auto r = Frame(3);
        run(m, viewer.get(), *r);
        EXPECT_EQ(std::vector<float>(r->mpSizeMod.Get(), r->mpSizeMod.Get() + 3), std::vector<float>(3, 1.0f)) << k;
    }
    // Every "ColorCurveIndex=" reads as 0..8 for the preparation's nine-entry table.
    ModifyParticleSize_cls m("M", "Cloud");
    for (auto c : {std::make_pair(-5, 0), std::make_pair(4, 4), std::make_pair(99, 8)}) {
        m.mCColorCurveIndex.SetBodyFromData(c.first);
        auto clone = Snapshot(m);
        EXPECT_EQ(ModifyParticleSize_cls::GetCurveIndex(clone.get()), c.second);
    }
}

// ---------------------------------------------------------------------------------------------
// Filtering

namespace {

std::vector<int> Listed(const wxString& text, int count, int indexType = 0)
{
    ParticleFiltering_cls f("F", "Cloud");
    f.mCFilteringString.SetBodyFromData(text);
    f.mCIndexType.SetBodyFromData(indexType);
    auto clone = Snapshot(f);
    ParticleFilteringExec_cls exec(clone.get(), 0.0);
    bool* list = exec.GetNewPbFilterList(count);
    std::vector<int> out;
    if (!list) return {-1};
    for (long long i = 0; i < exec.mListNum; i++)
        if (list[i]) out.push_back((int)i);
    delete[] list;
    return out;
}

}  // namespace

TEST(ParticleModifiers, FilteringLists)
{
    struct Case {
        const char* text;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"3-7", {3, 4, 5, 6, 7}},   {"0-2-10", {0, 2, 4, 6, 8, 10}}, {"5,10-12", {5, 10, 11, 12}},
        {"-3-2", {0, 1, 2}},        {"7-3", {}},                     {"2-0-6", {2, 3, 4, 5, 6}},
        {" 4 , 6 ", {4, 6}},        {"", {}},
        // Blocks that do not read as whole numbers are left out, the others still count.
        {"x,3", {3}},               {"2,,4", {2, 4}},                {"1-y", {}},
        {"1-z-5,8,", {8}},          {"1e3", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Listed(c.text, 100), c.listed) << c.text;
    // By index the list stops at the particle count; by ID it runs to the largest ID.
    EXPECT_EQ(Listed("8-20", 10), (std::vector<int>{8, 9}));
    EXPECT_EQ(Listed("8-12", 10, 1), (std::vector<int>{8, 9, 10, 11, 12}));
    // Longer than 41,942,783 entries: no list.
    EXPECT_EQ(Listed("41942782", 100, 1), std::vector<int>{41942782});
    EXPECT_EQ(Listed("41942783", 100, 1), std::vector<int>{-1});
    EXPECT_EQ(Listed("1-9223372036854775807", 100, 1), std::vector<int>{-1});
}

TEST(ParticleModifiers, FilteringByIndexIDAndDistance)
{
    auto run = [](ParticleForRender_cls& r, std::function<void(ParticleFiltering_cls&)> setup) {
        ParticleFiltering_cls f("F", "Cloud");
        setup(f);
        auto clone = Snapshot(f);
        ParticleFilteringExec_cls(clone.get(), 0.0).CheckFiltering(r.mpAlpha, r.mpSortIndex, &r);
    };
    // Defaults: only particle 0.
    auto r = Frame(5);
    run(*r, [](ParticleFiltering_cls&) {});
    EXPECT_EQ(Visible(*r), std::vector<int>{0});
    // Show keeps hidden particles hidden; force showing brings them back.
    r = Frame(5);
    r->mpAlpha[1] = 0.0f;
    run(*r, [](ParticleFiltering_cls& f) { f.mCFilteringString.SetBodyFromData("1-3"); });
    EXPECT_EQ(Visible(*r), (std::vector<int>{2, 3}));
    run(*r, [](ParticleFiltering_cls& f) {
        f.mCFilteringString.SetBodyFromData("0,1");
        f.mCFilteringType.SetBodyFromData(2);
    });
    EXPECT_EQ(Visible(*r), (std::vector<int>{0, 1, 2, 3}));
    run(*r, [](ParticleFiltering_cls& f) {
        f.mCFilteringString.SetBodyFromData("0");
        f.mCFilteringType.SetBodyFromData(3);
    });
    EXPECT_EQ(Visible(*r), (std::vector<int>{1, 2, 3}));
    // By ID: IDs 10..14; negative and out-of-list IDs are not listed.
    auto byID = [](const char* list, int type) {
        return [list, type](ParticleFiltering_cls& f) {
            f.mCIndexType.SetBodyFromData(1);
            f.mCFilteringType.SetBodyFromData(type);
            f.mCFilteringString.SetBodyFromData(list);
        };
    };
    r = Frame(5, true, true, true);
    for (int i = 0; i < 5; i++) r->mpID[i] = 10 + i, r->mpIDLongLong[i] = 10 + i;
    r->mpIDLongLong[4] = -12;
    run(*r, byID("11-12", 1));
    EXPECT_EQ(Visible(*r), (std::vector<int>{0, 3, 4}));
    // Made-up IDs (data without IDs) or no ID arrays: the ID filter leaves the frame alone.
    r = Frame(5);
    r->mbIDFromIndex = true;
    run(*r, byID("1", 0));
    EXPECT_EQ(Visible(*r).size(), 5u);
    r = Frame(5, true, false);
    run(*r, byID("1", 0));
    EXPECT_EQ(Visible(*r).size(), 5u);
    // A list too long for memory leaves the frame alone.
    r = Frame(5);
    run(*r, byID("50000000", 0));
    EXPECT_EQ(Visible(*r).size(), 5u);

    // By distance: keys hold minus the distance; "Less than" and "Greater than" are strict.
    auto byDistance = [](int distanceType, int type) {
        return [distanceType, type](ParticleFiltering_cls& f) {
            f.mCIndexType.SetBodyFromData(2);
            f.mCDistanceType.SetBodyFromData(distanceType);
            f.mCFilteringType.SetBodyFromData(type);
        };
    };
    const float distances[5] = {5, 10, 15, 10, 20};
    auto withKeys = [&]() {
        auto f = Frame(5);
        for (int k = 0; k < 5; k++) f->mpSortIndex[k].mfKey = -distances[k];
        return f;
    };
    r = withKeys();
    r->mpAlpha[4] = 0.0f;
    run(*r, byDistance(0, 0));
    EXPECT_EQ(Visible(*r), std::vector<int>{0});
    r = withKeys();
    r->mpAlpha[4] = 0.0f;
    run(*r, byDistance(1, 1));  // hide the far ones, and show the rest outright
    EXPECT_EQ(Visible(*r), (std::vector<int>{0, 1, 3}));
}

// ---------------------------------------------------------------------------------------------
// Exclusion and merging

namespace {

// A frame whose particles carry the given IDs (32-bit, or 64-bit as well).
std::unique_ptr<ParticleForRender_cls> WithIDs(const std::vector<long long>& ids, bool ids32, bool ids64)
{
    auto r = Frame((long long)ids.size(), true, ids32, ids64);
    for (size_t i = 0; i < ids.size(); i++) {
        if (r->mpID) r->mpID[i] = (int)ids[i];
        if (r->mpIDLongLong) r->mpIDLongLong[i] = ids[i];
    }
    return r;
}

std::vector<long long> Range(long long a, long long b)
{
    std::vector<long long> v;
    for (long long i = a; i <= b; i++) v.push_back(i);
    return v;
}

std::vector<long long> VisibleIDs(const ParticleForRender_cls& r)
{
    std::vector<long long> v;
    for (int i : Visible(r)) v.push_back(r.mpIDLongLong ? r.mpIDLongLong[i] : r.mpID[i]);
    return v;
}

}  // namespace

TEST(ParticleModifiers, ExclusionByIDs)
{
    // 1..10 against 5..15 hides 5..10, in either width and in any order of the records.
    for (int width : {32, 64}) {
        auto to = WithIDs(Range(1, 10), true, width == 64), from = WithIDs(Range(5, 15), true, width == 64);
        ParticleExcludeExe_cls(nullptr, to.get(), from.get()).Execute();
        EXPECT_EQ(VisibleIDs(*to), Range(1, 4)) << width;
    }
    auto to = WithIDs({9, 1, 7, 3, 5}, true, false), from = WithIDs({5, 3, 8}, true, false);
    ParticleExcludeExe_cls(nullptr, to.get(), from.get()).Execute();
    EXPECT_EQ(VisibleIDs(*to), (std::vector<long long>{9, 1, 7}));
    // A target particle of size 0 hides nothing; another of the same ID with a size does.
    to = WithIDs({1, 2, 3}, true, false);
    from = WithIDs({2, 3, 3}, true, false);
    from->mpSize[0] = 0.0f;
    from->mpSize[1] = 0.0f;
    ParticleExcludeExe_cls(nullptr, to.get(), from.get()).Execute();
    EXPECT_EQ(VisibleIDs(*to), (std::vector<long long>{1, 2}));
    // Owner with 64-bit IDs, target with 32-bit ones only: matched across the widths.
    to = WithIDs({1, 2, 3}, false, true);
    from = WithIDs({2}, true, false);
    ParticleExcludeExe_cls(nullptr, to.get(), from.get()).Execute();
    EXPECT_EQ(VisibleIDs(*to), (std::vector<long long>{1, 3}));
    // Either side without IDs of its data, or empty: nothing changes.
    to = WithIDs({1, 2, 3}, true, false);
    from = WithIDs({1, 2, 3}, false, false);
    ParticleExcludeExe_cls(nullptr, to.get(), from.get()).Execute();
    EXPECT_EQ(Visible(*to).size(), 3u);
    from = WithIDs({1, 2, 3}, true, false);
    from->mbIDFromIndex = true;
    ParticleExcludeExe_cls(nullptr, to.get(), from.get()).Execute();
    EXPECT_EQ(Visible(*to).size(), 3u);
    from = WithIDs({}, true, false);
    ParticleExcludeExe_cls(nullptr, to.get(), from.get()).Execute();
    EXPECT_EQ(Visible(*to).size(), 3u);
}

TEST(ParticleModifiers, MergeAppendsTheTarget)
{
    auto to = Frame(50, true, true, false, true);
    auto from = Frame(100, false, false, false, false);
    for (int j = 0; j < 100; j++) {
        from->mpXYZ[j][0] = (float)j;
        from->mpSize[j] = 2.0f;
        from->mpSortIndex[j].mfKey = -(float)j;
        from->mpType[j] = 3;
    }
    ParticleForRender_cls* fromRaw = from.get();
    fromRaw->mpAlpha.Reset();
    ASSERT_TRUE(ParticleMergeExe_cls(nullptr, to.get(), from.get()).Execute());
    ASSERT_EQ(to->mNumParticle, 150);
    EXPECT_EQ(to->mpXYZ[49][0], 0.0f);
    EXPECT_EQ(to->mpXYZ[50][0], 0.0f);
    EXPECT_EQ(to->mpXYZ[149][0], 99.0f);
    EXPECT_EQ(to->mpType[120], 3);
    EXPECT_EQ(to->mpAlpha[149], 1.0f);                 // the target had no alpha
    EXPECT_EQ(to->mpSizeMod[149], 2.0f);               // its size without multipliers
    EXPECT_EQ(to->mpID[149], 149);                     // no IDs: the merged index
    EXPECT_EQ(to->mpValue[0][149], 0.0f);              // no Value0 there
    EXPECT_EQ(to->mpSortIndex[149].mIndex, 149);       // pairs name the appended particles
    EXPECT_EQ(to->mpSortIndex[149].mfKey, -99.0f);
    EXPECT_EQ(to->mpIDLongLong, nullptr);              // the owner's absent arrays stay absent
    // An empty target changes nothing.
    auto empty = Frame(0);
    ASSERT_TRUE(ParticleMergeExe_cls(nullptr, to.get(), empty.get()).Execute());
    EXPECT_EQ(to->mNumParticle, 150);
}

// ---------------------------------------------------------------------------------------------
// Workers: just above the one-part threshold the executors split the frame; the result must be
// that of one part over the whole frame.

namespace {

// A frame just above the one-part threshold: positions, sizes, depth keys and types spread out,
// every thirteenth particle hidden.
// Eleven blocks, the last one short: enough for 7 workers to share.
const int GnSplit = 10 * RangeJob_cls::BLOCK + 4321;

// The executors' worker count and block size for a scope (0: their own).
struct Workers {
    explicit Workers(int n, long long block = 0)
    {
        ParticleJobs_cls::msWorkers = n;
        ParticleJobs_cls::msBlock = block;
    }
    ~Workers()
    {
        ParticleJobs_cls::msWorkers = 0;
        ParticleJobs_cls::msBlock = 0;
    }
};

void FillSpread(ParticleForRender_cls& r)
{
    const int n = GnSplit;
    for (int i = 0; i < n; i++) {
        r.mpXYZ[i][0] = (float)((i * 37) % 101) / 50.0f - 0.5f;
        r.mpXYZ[i][1] = (float)((i * 53) % 97) / 48.0f - 0.5f;
        r.mpXYZ[i][2] = (float)((i * 11) % 89) / 44.0f - 0.5f;
        r.mpSize[i] = 0.001f * (float)(1 + i % 17);
        r.mpSortIndex[i].mfKey = -(float)(1 + i % 300);
        r.mpType[i] = (unsigned char)(i % 3);
        r.mpAlpha[i] = (i % 13 == 0) ? 0.0f : 1.0f;
    }
}

// A sphere boolean, the apparent-size limit, the size by index and a distance filter, on split
// through the executors (on their own worker count unless one is set) and on one through their
// jobs over the whole frame on the calling thread.
bool RunModifiers(ParticleForRender_cls& split, ParticleForRender_cls& one)
{
    const int n = GnSplit;
    double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    ParticleBoolean_cls boolean("B", "Cloud");
    boolean.mCBooleanShape.SetBodyFromData(1);
    auto bc = Snapshot(boolean);
    ParticleBooleanExec_cls be(bc.get(), 0.0, identity, identity, nullptr);
    be.CheckBoolean(split.mpAlpha, split.mpXYZ, n, false);
    ThreadParticleBoolean_cls bj;
    bj.SetParameters(be.mType, be.mShape, be.mRange, one.mpAlpha, one.mpXYZ, identity, identity, nullptr);
    bj.SetRange(0, n);
    bj.DummyEntry();

    ModifyApparentSize_cls apparent("A", "Cloud");
    apparent.mCLimitApparentMax.SetBodyFromData(1);
    apparent.mCModifyAlphaMax.SetBodyFromData(1);
    auto ac = Snapshot(apparent);
    ModifyApparentSizeExec_cls ae(ac.get(), 0.0);
    ae.Execute(split.mpAlpha, split.mpSize, split.mpSizeMod, split.mpType, split.mpSortIndex, 1, n, false);
    ThreadModifyApparentSize_cls aj;
    aj.SetParameters(one.mpAlpha, one.mpSize, one.mpSizeMod, one.mpType, one.mpSortIndex, 1, ae.mTargetType,
                     ae.mMin, ae.mPowerMin, ae.mbLimitMin, ae.mbModifyAlphaMin, ae.mMax, ae.mPowerMax, ae.mbLimitMax,
                     ae.mbModifyAlphaMax);
    aj.SetRange(0, n);
    aj.DummyEntry();

    auto viewer = CurveViewer({0.5, 0.5, 0.5, 1.0}, 0.0, (double)n);
    ModifyParticleSize_cls size("S", "Cloud");
    size.mCDependType.SetBodyFromData(0);
    size.mCChannelType.SetBodyFromData(0);
    auto sc = Snapshot(size);
    ModifyParticleSizeExec_cls se(sc.get());
    se.Execute(viewer.get(), &split, 0.0, 0.0, false);
    std::vector<double> range;
    if (!se.FillTable(viewer.get(), 0.0, range)) return false;
    ThreadModifyParticleSize_cls sj;
    sj.SetParameters(0, nullptr, nullptr, nullptr, nullptr, one.mpAlpha, one.mpSizeMod, one.mpType, 0.0, -1, 0,
                     se.mTable, range);
    sj.SetRange(0, n);
    sj.DummyEntry();

    ParticleFiltering_cls filter("F", "Cloud");
    filter.mCIndexType.SetBodyFromData(2);
    filter.mCFilteringType.SetBodyFromData(3);
    auto fc = Snapshot(filter);
    ParticleFilteringExec_cls(fc.get(), 0.0).CheckFiltering(split.mpAlpha, split.mpSortIndex, &split);
    ThreadParticleFilteringDistance_cls fj;
    fj.SetParameters(one.mpAlpha, one.mpSortIndex, 3, 0, 10.0f);
    fj.SetRange(0, n);
    fj.DummyEntry();
    return true;
}

}  // namespace

TEST(ParticleModifiers, WorkersAgreeWithOneJobOverTheWholeFrame)
{
    const int n = GnSplit;
    for (int workers : {0, 1, 2, 4, 7}) {
        Workers w(workers);
        auto split = Frame(n, true, true, false, true), one = Frame(n, true, true, false, true);
        FillSpread(*split);
        FillSpread(*one);
        ASSERT_TRUE(RunModifiers(*split, *one));
        EXPECT_EQ(0, std::memcmp(split->mpAlpha, one->mpAlpha, sizeof(float) * n)) << workers;
        EXPECT_EQ(0, std::memcmp(split->mpSizeMod, one->mpSizeMod, sizeof(float) * n)) << workers;
        // The work did something: some particles were cut, some resized.
        const std::vector<int> visible = Visible(*split);
        EXPECT_GT(visible.size(), 100u);
        EXPECT_LT(visible.size(), (size_t)n - 100);
        int resized = 0;
        for (int i = 0; i < n; i++) resized += split->mpSizeMod[i] != 0.5f;
        EXPECT_GT(resized, 100);
    }
}

// Every family's kinds (the boolean's four shapes, the size by each kind of dependency, the
// apparent size's two limits, the distance filter) give on 1, 2, 4 and 7 workers taking blocks
// the same bits as one job over the whole frame on the calling thread.
TEST_F(ParticleBooleanTest, EveryKindGivesTheSameBitsForAnyWorkerCount)
{
    const int n = GnSplit;
    double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Primitive_cls box(nullptr, "Box", "Box");
    box.mCType.SetBodyFromData(1);
    box.PublishType();
    hvtest::TempDir dir;
    MeshObj_cls* mesh = CubeMesh(dir);
    ASSERT_NE(mesh, nullptr);
    mesh->CheckLoad();
    mesh->CheckTree();

    using Apply = std::function<void(ParticleForRender_cls&)>;
    auto boolean = [&](int type, int shape, SceneObj_cls* object) -> Apply {
        return [=, &identity](ParticleForRender_cls& r) {
            ParticleBoolean_cls b("B", "Cloud");
            b.mCBooleanType.SetBodyFromData(type);
            b.mCBooleanShape.SetBodyFromData(shape);
            b.GetPCParamGroup("X Min/Max")->SetInitValue(-0.2, 0.9, 0, 0);
            auto clone = Snapshot(b);
            ParticleBooleanExec_cls(clone.get(), 0.0, identity, identity, object)
                .CheckBoolean(r.mpAlpha, r.mpXYZ, r.mNumParticle, false);
        };
    };
    // A curve that rises over its whole range in every channel, so that every entry differs.
    auto viewer = CurveViewer({0.25, 0.5, 0.75, 0.9}, -0.5, 1.5);
    for (int k = 0; k < 4; k++)
        hvtest::SetKeys(viewer->mvpAttribClone[0]->mVCParamGroup[0].mVCParameter[(size_t)k],
                        {{0, 0.1 + 0.1 * k, 1, 1}, {1, 1.9 - 0.2 * k, 1, 1}});
    auto size = [&](int depend, int channel, int target) -> Apply {
        return [=, &viewer](ParticleForRender_cls& r) {
            ModifyParticleSize_cls m("S", "Cloud");
            m.mCDependType.SetBodyFromData(depend);
            m.mCChannelType.SetBodyFromData(channel);
            m.mCTargetAttrib.SetBodyFromData(target);
            auto clone = Snapshot(m);
            ModifyParticleSizeExec_cls(clone.get()).Execute(viewer.get(), &r, 0.0, 0.0, false);
        };
    };
    auto apparent = [](bool min, bool max) -> Apply {
        return [=](ParticleForRender_cls& r) {
            ModifyApparentSize_cls m("A", "Cloud");
            m.mCLimitApparentMin.SetBodyFromData(min);
            m.mCLimitApparentMax.SetBodyFromData(max);
            m.mCModifyAlphaMax.SetBodyFromData(1);
            m.GetPCParamGroup("Parameters")->SetInitValue(0.00002, 0.0001, 0, 0);
            auto clone = Snapshot(m);
            ModifyApparentSizeExec_cls(clone.get(), 0.0)
                .Execute(r.mpAlpha, r.mpSize, r.mpSizeMod, r.mpType, r.mpSortIndex, 1, r.mNumParticle, false);
        };
    };
    auto distance = [](int filtering, int side) -> Apply {
        return [=](ParticleForRender_cls& r) {
            ParticleFiltering_cls m("F", "Cloud");
            m.mCIndexType.SetBodyFromData(2);
            m.mCFilteringType.SetBodyFromData(filtering);
            m.mCDistanceType.SetBodyFromData(side);
            m.GetPCParamGroup("Distance")->SetInitValue(150.0, 0, 0, 0);
            auto clone = Snapshot(m);
            ParticleFilteringExec_cls(clone.get(), 0.0).CheckFiltering(r.mpAlpha, r.mpSortIndex, &r);
        };
    };
    const std::vector<std::pair<const char*, Apply>> kinds = {
        {"boolean box", boolean(0, 0, nullptr)},
        {"boolean sphere", boolean(1, 1, nullptr)},
        {"boolean primitive", boolean(0, 2, &box)},
        {"boolean mesh", boolean(1, 2, mesh)},
        {"size by index", size(0, 0, 0)},
        {"size by size", size(1, 4, 0)},
        {"size by ID", size(2, 5, 0)},
        {"size by value", size(3, 3, 0)},
        {"alpha by x", size(6, 1, 1)},
        {"size by z", size(8, 2, 0)},
        {"apparent min", apparent(true, false)},
        {"apparent max", apparent(false, true)},
        {"distance", distance(3, 0)},
        {"distance far", distance(0, 1)},
    };
    auto fresh = [n] {
        auto r = Frame(n, true, true, false, true);
        FillSpread(*r);
        for (int i = 0; i < n; i++) {
            r->mpValue[0][i] = (float)((i * 7) % 1000) / 500.0f - 0.5f;
            r->mpID[i] = (i * 7919) % n;
        }
        return r;
    };
    for (const auto& kind : kinds) {
        auto before = fresh(), one = fresh();
        {
            Workers w(1, n);
            kind.second(*one);
        }
        const bool changed = std::memcmp(before->mpAlpha, one->mpAlpha, sizeof(float) * n) != 0 ||
                             std::memcmp(before->mpSizeMod, one->mpSizeMod, sizeof(float) * n) != 0;
        EXPECT_TRUE(changed) << kind.first << " does nothing here";
        for (int workers : {1, 2, 4, 7}) {
            auto r = fresh();
            Workers w(workers);
            kind.second(*r);
            EXPECT_EQ(0, std::memcmp(r->mpAlpha, one->mpAlpha, sizeof(float) * n)) << kind.first << " " << workers;
            EXPECT_EQ(0, std::memcmp(r->mpSizeMod, one->mpSizeMod, sizeof(float) * n)) << kind.first << " " << workers;
        }
    }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// With no thread to be had (the address space capped, every cached stack taken) the parts run
// on the calling thread and every wait ends, with the same result. In a child process, so that
// the cap stays there; an alarm turns a hang into a failure.
TEST(ParticleModifiers, PartsRunHereWhenNoThreadCanBeCreated)
{
    auto split = Frame(GnSplit, true, true, false, true), one = Frame(GnSplit, true, true, false, true);
    FillSpread(*split);
    FillSpread(*one);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(20);
        long vm = -1;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0) vm = std::stol(line.substr(7)) * 1024;
        if (vm <= 0) _exit(10);
        // Room for the modifiers' own small allocations, none for a thread's stack.
        struct rlimit lim = {(rlim_t)vm + (4 << 20), (rlim_t)vm + (4 << 20)};
        if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(11);
        static std::atomic<bool> release{false};
        for (int k = 0; k < 256; k++) {
            pthread_t t;
            auto park = [](void*) -> void* {
                while (!release.load()) usleep(1000);
                return nullptr;
            };
            if (pthread_create(&t, nullptr, park, nullptr) != 0) break;
        }
        pthread_t probe;
        if (pthread_create(&probe, nullptr, [](void*) -> void* { return nullptr; }, nullptr) == 0) _exit(12);
        if (!RunModifiers(*split, *one)) _exit(13);
        if (std::memcmp(split->mpAlpha, one->mpAlpha, sizeof(float) * GnSplit) != 0) _exit(14);
        if (std::memcmp(split->mpSizeMod, one->mpSizeMod, sizeof(float) * GnSplit) != 0) _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
