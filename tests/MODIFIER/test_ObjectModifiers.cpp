// The object modifiers on a real scene: array copies as draw instances, tracking inside the
// object's matrix, the texture-space matrix, and the remap found by its instance name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "CORE/clsPosition.h"
#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsTexSpaceMod.h"
#include "MODIFIER/clsTracking.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "TIME/clsTimeCtrl.h"

namespace {

class ObjectModifiers : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        mpBox = Add("Primitive_cls", "Box");
        ASSERT_NE(mpBox, nullptr);
    }
    template <class T>
    T* AddModifier(SceneObj_cls* object, const char* cls, const char* name)
    {
        Read("SceneObjCtrl::Obj::" + object->GetStrName() + "::New::Modifier::" + cls + "::" + name + "\n");
        return dynamic_cast<T*>(object->GetPCAttribute(name, 0));
    }
    static void Set(SceneObj_cls* o, const char* group, double x, double y, double z)
    {
        o->GetPCParamGroup(group, "")->SetInitValue(x, y, z, 0);
    }
    static void Set(Attribute_cls* a, const char* group, double x, double y, double z = 0)
    {
        a->GetPCParamGroup(group)->SetInitValue(x, y, z, 0);
    }
    // The offsets of the copies, in order.
    std::vector<std::vector<double>> Offsets(SceneObj_cls* o, std::vector<int>* numbers = nullptr)
    {
        std::vector<std::vector<double>> out;
        std::vector<std::unique_ptr<SceneObjInstance_cls>> all;
        for (SceneObjInstance_cls* i : o->GetVNewPCInstance()) all.emplace_back(i);
        EXPECT_FALSE(all.empty());
        for (size_t k = 0; k + 1 < all.size(); ++k) {
            const double* m = all[k]->mInstanceMatrix;
            out.push_back({m[12], m[13], m[14]});
            if (numbers) numbers->push_back(all[k]->mCopyNumber);
        }
        // The object itself comes last, unmoved.
        if (!all.empty()) {
            EXPECT_EQ(all.back()->mInstanceModifierIndex, 0);
            EXPECT_EQ(all.back()->mInstanceMatrix[12], 0);
        }
        return out;
    }
    // The columns X, Y, Z of the object's matrix at the current time.
    static std::vector<std::vector<double>> Axes(SceneObj_cls* o)
    {
        double m[16];
        o->GetMatrix16(m, 0, nullptr);
        return {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    }
    static void ExpectAxes(SceneObj_cls* o, std::vector<std::vector<double>> want, const char* what)
    {
        const auto got = Axes(o);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-6) << what << " column " << c << " row " << r;
    }
    SceneObj_cls* mpBox = nullptr;
};

TEST_F(ObjectModifiers, ArrayCopyGridsRoundingAndLimits)
{
    auto* copies = AddModifier<ArrayCopy_cls>(mpBox, "ArrayCopy_cls", "ArrayCopy");
    ASSERT_NE(copies, nullptr);
    typedef std::vector<std::vector<double>> Points;
    EXPECT_TRUE(Offsets(mpBox).empty());  // (0, 1) everywhere: only the object itself

    Set(copies, "X Min/Max", 0, 3);
    EXPECT_EQ(Offsets(mpBox), (Points{{2, 0, 0}, {4, 0, 0}}));

    Set(copies, "X Min/Max", -1, 2);
    Set(copies, "Y Min/Max", 0, 2);
    std::vector<int> numbers;
    EXPECT_EQ(Offsets(mpBox, &numbers), (Points{{-2, 0, 0}, {2, 0, 0}, {-2, 2, 0}, {0, 2, 0}, {2, 2, 0}}));
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4}));
    {
        std::vector<SceneObjInstance_cls*> made;
        copies->Execute(mpBox, made, 7);
        EXPECT_EQ(made.front()->mInstanceModifierIndex, 7);
        for (auto* i : made) delete i;
    }

    // Ends round halves up; lower ends stop at -30, upper ends do not shrink.
    Set(copies, "Y Min/Max", 0, 1);
    struct {
        double lo, hi;
        size_t copies;
    } ranges[] = {{0, 1.5, 1}, {-0.5, 1, 0}, {-1.5, 1, 1}, {-100, 1, 30}, {0, 100, 99}, {2, 2, 0}, {3, 1, 0}};
    for (auto& r : ranges) {
        Set(copies, "X Min/Max", r.lo, r.hi);
        EXPECT_EQ(Offsets(mpBox).size(), r.copies) << r.lo << " " << r.hi;
    }
    Set(copies, "Z Min/Max", 1, 1);  // an empty range anywhere: no copies at all
    Set(copies, "X Min/Max", 0, 3);
    EXPECT_TRUE(Offsets(mpBox).empty());
    Set(copies, "Z Min/Max", 0, 1);

    // "local" steps turn with the object's rotation, not with its position or scale.
    Set(mpBox, "RotationEuler", 0, 0, 90);
    Set(mpBox, "Position", 5, 5, 5);
    Set(mpBox, "Scale", 3, 3, 3);
    Set(copies, "X Min/Max", 1, 2);
    Points turned = Offsets(mpBox);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0][0], 0, 1e-5);
    EXPECT_NEAR(turned[0][1], 2, 1e-5);
    copies->mCCoord.SetBodyFromData(1);
    EXPECT_EQ(Offsets(mpBox), (Points{{2, 0, 0}}));

    // Two array copies make two grids, each numbered from 0; off, one of them is gone.
    auto* more = AddModifier<ArrayCopy_cls>(mpBox, "ArrayCopy_cls", "More");
    Set(more, "Y Min/Max", 1, 3);
    numbers.clear();
    EXPECT_EQ(Offsets(mpBox, &numbers).size(), 3u);
    EXPECT_EQ(numbers, (std::vector<int>{0, 0, 1}));
    more->mCValidity.SetBodyFromData("0");
    EXPECT_EQ(Offsets(mpBox).size(), 1u);
    mpBox->mCVisible.SetBodyFromData("0");
    std::vector<SceneObjInstance_cls*> none = mpBox->GetVNewPCInstance();
    EXPECT_TRUE(none.empty());
    mpBox->mCVisible.SetBodyFromData("1");

    // A range end mistyped into the millions draws a bounded number of copies.
    Set(copies, "X Min/Max", 0, 1e9);
    Set(copies, "Y Min/Max", 0, 1e9);
    EXPECT_EQ((long long)Offsets(mpBox).size(), ArrayCopy_cls::msMaxCopies);
}

TEST_F(ObjectModifiers, ACopyIsPlacedAtItsPlaceInTheStackAndTheObjectGetsItsOwnPlaceBack)
{
    auto* copies = AddModifier<ArrayCopy_cls>(mpBox, "ArrayCopy_cls", "ArrayCopy");
    Set(copies, "X Min/Max", 1, 2);
    copies->mCCoord.SetBodyFromData(1);
    SceneObj_cls* child = Add("Primitive_cls", "Child", "Box");
    Set(child, "Position", 0, 0, 1);
    std::vector<SceneObjInstance_cls*> instances = mpBox->GetVNewPCInstance();
    ASSERT_EQ(instances.size(), 2u);
    instances[0]->SetDistance(Position_cls(0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(instances[0]->mDistance, 4.0);  // the copy at (2, 0, 0)
    // Measuring the copy left the box (and so its child) at its own place.
    double m[16];
    child->GetMatrix16(m, 0, nullptr);
    EXPECT_EQ(m[12], 0);
    instances[0]->ApplyToObject();
    mpBox->GetMatrix16(m, 0, nullptr);
    EXPECT_EQ(m[12], 2);
    instances[0]->RestoreObject();
    for (auto* i : instances) delete i;
}

TEST_F(ObjectModifiers, TrackingAimsTheChosenAxis)
{
    SceneObj_cls* target = Add("Primitive_cls", "Target");
    auto* tracking = AddModifier<Tracking_cls>(mpBox, "Tracking_cls", "Tracking");
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(Axes(mpBox), (std::vector<std::vector<double>>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));  // "None"
    tracking->mCTarget.SetBodyFromData("Target");

    struct Case {
        double tx, ty, tz;
        int base, top;
        double rotate;
        std::vector<std::vector<double>> axes;
        const char* what;
    } cases[] = {
        {0, 5, 0, 4, 1, 0, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, "defaults"},
        {5, 0, 0, 0, 2, 90, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, "+X global Z rotate 90"},
        {0, 5, 0, 2, 1, 0, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, "+Y: -Y faces the target"},
        {0, 5, 0, 3, 1, 0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "-Y: +Y faces the target"},
        {0, 5, 0, 9, 1, 0, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, "base above 5: +X"},
    };
    for (const Case& c : cases) {
        Set(target, "Position", c.tx, c.ty, c.tz);
        tracking->mCBaseDirection.SetBodyFromData(c.base);
        tracking->mCBaseTopDirection.SetBodyFromData(c.top);
        Set(tracking, "Rotate", c.rotate, 0);
        ExpectAxes(mpBox, c.axes, c.what);
    }
    // No influence: +X keeps the own orientation, +Z still turns it.
    Set(target, "Position", 0, 5, 0);
    Set(tracking, "Rotate", 0, 0);
    Set(tracking, "Influence", 0, 0);
    tracking->mCBaseDirection.SetBodyFromData(0);
    ExpectAxes(mpBox, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "influence 0 +X");
    tracking->mCBaseDirection.SetBodyFromData(4);
    ExpectAxes(mpBox, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, "influence 0 +Z");
    // Half way between opposite axes there is no aim: the object keeps its own frame.
    Set(target, "Position", -5, 0, 0);
    Set(tracking, "Influence", 0.5, 0);
    tracking->mCBaseDirection.SetBodyFromData(0);
    tracking->mCBaseTopDirection.SetBodyFromData(0);
    ExpectAxes(mpBox, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "opposite half way");
    Set(tracking, "Influence", 1, 0);

    // Off, or aimed at a renamed target: unchanged; the position never moves.
    tracking->mCValidity.SetBodyFromData("0");
    ExpectAxes(mpBox, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "off");
    tracking->mCValidity.SetBodyFromData("1");
    Set(mpBox, "Position", 1, 2, 3);
    double m[16];
    mpBox->GetMatrix16(m, 0, nullptr);
    EXPECT_EQ(std::vector<double>(m + 12, m + 15), (std::vector<double>{1, 2, 3}));
    Read("SceneObjCtrl::Rename::Target::To::Other\n");
    ExpectAxes(mpBox, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "target renamed");
}

TEST_F(ObjectModifiers, TrackingUnderParentsMutuallyAndOffTheGuiThread)
{
    SceneObj_cls* parent = Add("Primitive_cls", "Parent");
    SceneObj_cls* child = Add("Primitive_cls", "Child", "Parent");
    SceneObj_cls* target = Add("Primitive_cls", "Target");
    Set(parent, "Position", 0, -5, 0);
    Set(target, "Position", 0, 0, 0);
    auto* tracking = AddModifier<Tracking_cls>(child, "Tracking_cls", "Tracking");
    tracking->mCTarget.SetBodyFromData("Target");
    // The target lies 5 above the child in the parent's coordinates.
    ExpectAxes(child, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, "under a moved parent");
    // A parent squashed to nothing leaves no coordinates to aim in: unchanged.
    Set(parent, "Scale", 0, 0, 0);
    double m[16];
    child->GetMatrix16(m, 0, nullptr);
    for (double v : m) EXPECT_TRUE(std::isfinite(v));
    Set(parent, "Scale", 1, 1, 1);

    // Two objects aiming at each other: both finish, each aims at the other's position.
    auto* back = AddModifier<Tracking_cls>(target, "Tracking_cls", "Back");
    back->mCTarget.SetBodyFromData("Child");
    tracking->mCBaseDirection.SetBodyFromData(0);
    back->mCBaseDirection.SetBodyFromData(0);
    ExpectAxes(child, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, "mutual, child");
    ExpectAxes(target, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, "mutual, target");
    EXPECT_EQ(tracking->mBusy, 0);
    EXPECT_EQ(back->mBusy, 0);

    // Another thread aims where the GUI thread last aimed and leaves the target as it is.
    back->mCValidity.SetBodyFromData("0");
    ExpectAxes(child, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, "GUI");
    Set(target, "Position", 0, -10, 0);  // now below the child: the GUI thread has not seen it
    target->mModifierMatrix[12] = 99;
    std::vector<std::vector<double>> seen;
    std::thread worker([&] { seen = Axes(child); });
    worker.join();
    EXPECT_NEAR(seen[0][1], 1, 1e-6);
    EXPECT_EQ(target->mModifierMatrix[12], 99);
    target->ClearModifierMatrix();
    ExpectAxes(child, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, "GUI again");
}

TEST_F(ObjectModifiers, TrackingAParticlePreparesTheSetHiddenOrShown)
{
    // A set of two files: particles with IDs 10 and 20 at (1, 2, 0) and (4, 5, 0) in frame 0,
    // at (2, -3, 0) and (6, 1, 0) in frame 1, of a particle object at (10, 0, 0).
    hvtest::TempDir dir;
    const float at[2][2][2] = {{{1, 2}, {4, 5}}, {{2, -3}, {6, 1}}};
    std::string first;
    for (int f = 0; f < 2; ++f) {
        std::string bytes;
        hvtest::Put<int>(bytes, 2);
        hvtest::Put<float>(bytes, (float)f);
        for (int k = 0; k < 2; ++k) {
            for (float v : {at[f][k][0], at[f][k][1], 0.0f}) hvtest::Put<float>(bytes, v);
            hvtest::Put<int>(bytes, (k + 1) * 10);
        }
        const std::string path = dir.Write(f == 0 ? "p_0000.bin" : "p_0001.bin", bytes);
        if (f == 0) first = path;
    }
    simtest::SetPrefInt("ParticleMax=", 1000000);
    Read("SceneObjCtrl::New::Particle_cls::ANY::Cloud\n");
    auto* cloud = dynamic_cast<Particle_cls*>(Obj("Cloud"));
    ASSERT_NE(cloud, nullptr);
    Set(cloud, "Position", 10, 0, 0);
    cloud->mpCFormat->mAstrBodyBinary.Clear();
    cloud->mpCFormat->mAstrBodyBinary.Add("XYZ(float)");
    cloud->mpCFormat->mAstrBodyBinary.Add("ID(int)");
    cloud->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
    cloud->CheckFileSequence();
    ASSERT_EQ(cloud->mpCParticleSequence->GetCount(), 2);

    auto* tracking = AddModifier<Tracking_cls>(mpBox, "Tracking_cls", "Tracking");
    tracking->mCTarget.SetBodyFromData("Cloud");
    tracking->mCBaseDirection.SetBodyFromData(0);
    tracking->mCBaseTopDirection.SetBodyFromData(2);
    auto expectAim = [&](double x, double y, const wxString& what) {
        const auto axes = Axes(mpBox);
        const double len = std::hypot(x, y);
        EXPECT_NEAR(axes[0][0], x / len, 1e-6) << what;
        EXPECT_NEAR(axes[0][1], y / len, 1e-6) << what;
    };
    struct {
        int type;
        long long k;
        int particle;  // -1: none, the set's origin
    } cases[] = {{0, 1, -1}, {1, 0, 0}, {1, 1, 1}, {1, 2, -1}, {1, -1, -1}, {2, 20, 1}, {2, 30, -1}, {7, 1, 1}};
    // Hidden, nothing draws the set; shown, the view takes the camera's aim before it prepares
    // the set of that paint (the aim must not be a frame behind).
    for (bool shown : {false, true}) {
        cloud->mCVisible.SetBodyFromData(shown ? 1 : 0);
        for (int f : {0, 1}) {
            simtest::SetClock(100, f);
            for (auto& c : cases) {
                tracking->mCParticleTargetType.SetBodyFromData(c.type);
                tracking->mCParticleTarget.SetBodyFromData(c.k);
                const double x = 10 + (c.particle < 0 ? 0 : at[f][c.particle][0]);
                const double y = c.particle < 0 ? 0 : at[f][c.particle][1];
                expectAim(x, y, wxString::Format("shown %d frame %d type %d k %lld", shown, f, c.type, c.k));
            }
            if (shown) cloud->PrepareDraw(0, 0, false);
        }
    }
}

TEST_F(ObjectModifiers, TextureSpaceMatrix)
{
    double m[16];
    auto apply = [&m](double x, double y) {
        return std::vector<double>{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]};
    };
    auto near = [](std::vector<double> a, std::vector<double> b) {
        return std::fabs(a[0] - b[0]) < 1e-9 && std::fabs(a[1] - b[1]) < 1e-9;
    };
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(0.3, 0.7), {0.3, 0.7}));  // none: the identity

    auto* texture = AddModifier<TexSpaceMod_cls>(mpBox, "TexSpaceMod_cls", "TextureSpaceModifier");
    ASSERT_NE(texture, nullptr);
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(0.3, 0.7), {0.3, 0.7}));  // a new one changes nothing

    Set(texture, "scale", 2, 2, 2);
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(0, 0), {-0.5, -0.5}));
    EXPECT_TRUE(near(apply(1, 1), {1.5, 1.5}));

    // Rotate z 90 about the centre; translate half a texture, or a quarter of one on an object
    // twice as long when the proportions count.
    Set(texture, "scale", 1, 1, 1);
    Set(texture, "rotate", 0, 0, 90);
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(1, 0.5), {0.5, 1}));
    Set(texture, "rotate", 0, 0, 0);
    Set(texture, "translate", 0.5, 0, 0);
    texture->mCAdjustScale.SetBodyFromData("0");
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(0, 0), {0.5, 0}));
    texture->mCAdjustScale.SetBodyFromData("1");
    Set(mpBox, "Scale", 2, 1, 1);
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(0, 0), {0.25, 0}));
    // An object squashed flat along x: that axis is left out of the proportions.
    Set(mpBox, "Scale", 0, 1, 1);
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(0, 0), {0.5, 0}));
    for (double v : m) EXPECT_TRUE(std::isfinite(v));

    // Several apply in list order, the last one first on the coordinate; an off one not at all.
    Set(mpBox, "Scale", 1, 1, 1);
    auto* second = AddModifier<TexSpaceMod_cls>(mpBox, "TexSpaceMod_cls", "Second");
    Set(second, "scale", 2, 2, 2);
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(0.5, 0.5), {1.0, 0.5}));  // scaled about the centre, then moved
    EXPECT_TRUE(near(apply(1, 0.5), {2.0, 0.5}));
    texture->mCValidity.SetBodyFromData("0");
    mpBox->GetTexSpaceMatrix16(m);
    EXPECT_TRUE(near(apply(1, 0.5), {1.5, 0.5}));
}

TEST_F(ObjectModifiers, BooleanShapeMatricesAndSignatures)
{
    auto* boolean = AddModifier<ParticleBoolean_cls>(mpBox, "ParticleBoolean_cls", "ParticleBoolean");
    ASSERT_NE(boolean, nullptr);
    AttributeClone_cls clone;
    boolean->Clone(clone);
    double inverse[16];
    BooleanBase_cls::GetMatrix16TgtInv(&clone, inverse, 0);
    EXPECT_EQ(inverse[0], 1);
    EXPECT_EQ(BooleanBase_cls::GetStrProcCounterForTgtObj("None", 0), "1000010000100001");

    // A box primitive: its type, then the inverse of its matrix; a singular one: the identity.
    Read("SceneObjCtrl::New::Primitive_cls::Box::Shape\n");
    SceneObj_cls* shape = Obj("Shape");
    Set(shape, "Position", 2, 0, 0);
    const wxString moved = BooleanBase_cls::GetStrProcCounterForTgtObj("Shape", 0);
    EXPECT_TRUE(moved.StartsWith("11")) << moved;
    EXPECT_TRUE(moved.Contains("-2")) << moved;  // the inverse moves back by 2
    Set(shape, "Scale", 0, 1, 1);
    EXPECT_EQ(BooleanBase_cls::GetStrProcCounterForTgtObj("Shape", 0), "11000010000100001");
    boolean->SelectObject("Shape");
    AttributeClone_cls withShape;
    boolean->Clone(withShape);
    for (double& v : inverse) v = 7;
    BooleanBase_cls::GetMatrix16TgtInv(&withShape, inverse, 0);
    EXPECT_EQ(inverse[12], 0);
    EXPECT_EQ(inverse[0], 1);
    // A mesh: the file its store holds, not the path typed in.
    Read("SceneObjCtrl::New::MeshObj_cls::ANY::Mesh\n");
    auto* mesh = dynamic_cast<MeshObj_cls*>(Obj("Mesh"));
    mesh->mStrLoadedPath = "/data/shape.obj";
    mesh->mCPath.SetBodyFromData("/data/other.obj");
    const wxString meshSignature = BooleanBase_cls::GetStrProcCounterForTgtObj("Mesh", 0);
    EXPECT_TRUE(meshSignature.StartsWith("/data/shape.obj1")) << meshSignature;
    EXPECT_FALSE(meshSignature.Contains("other"));

    // A snapshot's signature: by shape, empty when off.
    Set(shape, "Scale", 1, 1, 1);
    ViewerClone_cls viewer;
    for (int i = 0; i < 16; ++i) viewer.mMatrix[i] = i == 3 ? 9 : 0;
    struct {
        int shape;
        bool box, radius, viewer, object;
    } cases[] = {{0, true, false, false, false}, {1, false, true, false, true}, {2, false, false, true, true},
                 {5, false, false, false, false}};
    Set(boolean, "X Min/Max", 0.25, 0.75);
    Set(boolean, "Radius", 0.125, 0);
    for (auto& c : cases) {
        boolean->mCBooleanShape.SetBodyFromData(c.shape);
        AttributeClone_cls snapshot;
        boolean->Clone(snapshot);
        const wxString s = BooleanBase_cls::GetStrProcCounterClone(&viewer, &snapshot, 0);
        EXPECT_TRUE(s.StartsWith(snapshot.mCConfList.GetStrProcCounter())) << c.shape;
        EXPECT_EQ(s.Contains("0.25 0.75"), c.box) << c.shape;
        EXPECT_EQ(s.Contains("0.125"), c.radius) << c.shape;
        EXPECT_EQ(s.Contains("0009000000000000"), c.viewer) << c.shape;
        EXPECT_EQ(s.EndsWith(moved), c.object) << c.shape;
    }
    boolean->mCValidity.SetBodyFromData("0");
    AttributeClone_cls off;
    boolean->Clone(off);
    EXPECT_EQ(BooleanBase_cls::GetStrProcCounterClone(&viewer, &off, 0), "");
}

TEST_F(ObjectModifiers, OnlyTheRemapNamedSequenceRemapIsFound)
{
    mpBox->AddModifierCommand("SequenceRemap_cls", "SequenceRemap");
    mpBox->AddModifierCommand("SequenceRemap_cls", "SequenceRemap");
    Attribute_cls* first = mpBox->GetPCAttribute("SequenceRemap", 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(mpBox->GetPCAttribute("SequenceRemap.001", 0), nullptr);
    EXPECT_EQ(mpBox->GetPCValidModifier("SequenceRemap"), first);
    mpBox->SetModifierValidityCommand("SequenceRemap", false);
    EXPECT_EQ(mpBox->GetPCValidModifier("SequenceRemap"), nullptr);
    mpBox->DeleteModifierCommand("SequenceRemap");
    EXPECT_EQ(mpBox->GetPCAttribute("SequenceRemap", 0), nullptr);
    EXPECT_EQ(mpBox->GetPCValidModifier("SequenceRemap"), nullptr);
}

}  // namespace
