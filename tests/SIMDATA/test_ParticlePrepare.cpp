#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MODIFIER/clsModifierTable.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "support/ModelRegistryFixture.h"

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

// What a particle viewer would hand each preparation: its typed settings, and a fresh value
// snapshot (attributes and matrix) that the preparation deletes.
struct Viewer {
    ParticlePrepareSettings_cls prep;
    std::vector<std::function<void(AttributeClone_cls*)>> attribs;
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Add(const wxString& cls, const wxString& name, std::function<void(AttributeClone_cls*)> fill)
    {
        attribs.push_back([cls, name, fill](AttributeClone_cls* a) {
            a->mCAttributeName.SetBodyFromData(cls);
            a->mCItemName.SetBodyFromData(name);
            fill(a);
        });
    }
    ViewerClone_cls* Make() const
    {
        ViewerClone_cls* clone = new ViewerClone_cls;
        for (const auto& fill : attribs) {
            AttributeClone_cls* a = new AttributeClone_cls;
            fill(a);
            clone->mvpAttribClone.push_back(a);
        }
        std::copy(matrix, matrix + 16, clone->mMatrix);
        return clone;
    }
    static void Item(ConfListContainer_cls* list, const wxString& key, const wxString& value)
    {
        ConfItemSTR_cls* item = new ConfItemSTR_cls;
        list->mCConfList.Add(item, key, value, "");
    }
    // One material and one grey colour curve over [0, 1].
    void Standard()
    {
        Add("ColorCurve_cls", "Curve", [](AttributeClone_cls* c) {
            c->mVCParamGroup.push_back(Group("Curve", {"R", "G", "B", "A"}, {0.5, 0.5, 0.5, 1.0}));
            c->mVCParamGroup.push_back(Group("Range", {"Min", "Max"}, {0.0, 1.0}));
        });
        ParticleMaterialRow_cls row;
        row.mColorCurveType = 1;
        row.mColorCurveDepend = 0;
        row.mBaseType = 1;
        prep.mVCMaterial.push_back(row);
        Add("MaterialParticle_cls", "Mat", [](AttributeClone_cls* m) {
            m->mVCParamGroup.push_back(Group("Emission", {"R", "G", "B"}, {1.0, 0.5, 0.25}));
            m->mVCParamGroup.push_back(Group("SizeFactor", {"Pt", "Sp"}, {1.0, 2.0}));
            m->mVCParamGroup.push_back(Group("AlphaFactor", {"A"}, {0.75}));
        });
    }
};

std::unique_ptr<ParticleSnap_cls> Snap(int n, float shift)
{
    auto s = std::make_unique<ParticleSnap_cls>(nullptr, 0);
    s->mbHasSize = true;
    s->AllocateIfNot(n, n);
    for (int i = 0; i < n; i++) {
        s->mpXYZ[3 * i] = (float)i + shift;
        s->mpXYZ[3 * i + 2] = -(float)i;
        s->mpSize[i] = 1.0f;
    }
    s->mstrFileHeader = "frame.bin";
    return s;
}

class ParticlePrepare : public ModelRegistryFixture {
protected:
    void Prepare(ParticleForRender_cls& r, ParticleSnap_cls* a, ParticleSnap_cls* b, double factor, double nt,
                 Viewer& v, PositionAndDirection_cls cam = PositionAndDirection_cls())
    {
        r.PrepareData(Input(a, b, factor, nt, v, cam));
    }
    static ParticlePrepareInput_cls Input(ParticleSnap_cls* a, ParticleSnap_cls* b, double factor, double nt,
                                          Viewer& v, PositionAndDirection_cls cam)
    {
        ParticlePrepareInput_cls in;
        in.SetTime(a, b, nullptr, nullptr, 0, 0, 0, factor, nt);
        in.mCCameraPose = cam;
        in.mCSettings = v.prep;
        in.mpClone.reset(v.Make());
        return in;
    }
};

}  // namespace

TEST_F(ParticlePrepare, CountersTellWhatChanged)
{
    Viewer v;
    v.Standard();
    v.prep.mSortType = 1;
    auto a = Snap(100, 0.0f), b = Snap(100, 1.0f);
    ParticleForRender_cls r;
    Prepare(r, a.get(), b.get(), 0.5, 0.1, v);
    ASSERT_EQ(r.mNumParticle, 100);
    EXPECT_FLOAT_EQ(r.mpXYZ[10][0], 10.5f);
    EXPECT_EQ(r.mpSize[3], 2.0f);  // billboard: the "Sp" factor
    const int change = r.mChangeCounter, sort = r.mSortCounter;
    EXPECT_EQ(change, 0);
    EXPECT_EQ(sort, 1);  // one for the interpolation, one for the sort, from -1

    // The same call: nothing moves.
    Prepare(r, a.get(), b.get(), 0.5, 0.1, v);
    EXPECT_EQ(r.mChangeCounter, change);
    EXPECT_EQ(r.mSortCounter, sort);

    // A turned camera re-sorts only; farthest (largest -z toward the view) first.
    PositionAndDirection_cls turned;
    turned.mDirection.RotateYaw(90.0);
    Prepare(r, a.get(), b.get(), 0.5, 0.1, v, turned);
    EXPECT_EQ(r.mChangeCounter, change);
    EXPECT_EQ(r.mSortCounter, sort + 1);

    // A new factor rebuilds and sorts; a separate material snapshot goes as well.
    ParticlePrepareInput_cls in = Input(a.get(), b.get(), 0.25, 0.1, v, turned);
    in.mpCloneMaterial.reset(v.Make());
    r.PrepareData(std::move(in));
    EXPECT_EQ(r.mChangeCounter, change + 1);
    EXPECT_EQ(r.mSortCounter, sort + 3);
    EXPECT_FLOAT_EQ(r.mpXYZ[10][0], 10.25f);
}

TEST_F(ParticlePrepare, SortKeysAndDrawOrder)
{
    Viewer v;
    v.Standard();
    auto a = Snap(5, 0.0f);
    // One render data for all: a frame without sorting after a sorted one keeps no old key.
    ParticleForRender_cls r;
    double t = 0.0;
    for (int kind : {0, 1, 7, 0}) {
        v.prep.mSortType = kind;
        Prepare(r, a.get(), nullptr, t, t, v);  // a new interpolation every time
        t += 0.25;
        // The default camera looks along -z from the origin; particle i lies at depth i.
        for (int k = 0; k < 5; k++) {
            const int expected = kind == 1 ? 4 - k : k;  // far first, or file order
            EXPECT_EQ(r.mpSortIndex[k].mIndex, expected) << kind;
            if (kind == 0) {
                EXPECT_EQ(r.mpSortIndex[k].mfKey, 0.0f);
            }
        }
    }
}

TEST_F(ParticlePrepare, DownsizingSplitsOutputsBetweenWorkers)
{
    Viewer v;
    v.Standard();
    v.Add("ParticleDownsizing_cls", "Down", [](AttributeClone_cls* d) {
        Viewer::Item(d, "Validity=", "1");
        Viewer::Item(d, "Downsize=", "3");
        Viewer::Item(d, "DownsizeType=", "0");
    });
    auto a = Snap(20000, 0.0f);
    ParticleForRender_cls r;
    Prepare(r, a.get(), nullptr, 0.0, 0.0, v);
    ASSERT_EQ(r.mNumParticle, 6667);
    bool ok = true;
    for (int k = 0; k < 6667; k++) ok = ok && r.mpXYZ[k][0] == (float)(3 * k);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.mpXYZ[3334][0], 10002.0f);  // the second worker's first slot
}

TEST_F(ParticlePrepare, EmptyFramesAndTimeDependentScripts)
{
    Viewer v;
    v.Standard();
    auto empty = Snap(0, 0.0f);
    ParticleForRender_cls r;
    Prepare(r, empty.get(), nullptr, 0.0, 0.0, v);
    EXPECT_EQ(r.mNumParticle, 0);
    EXPECT_EQ(r.mChangeCounter, 0);
    EXPECT_EQ(r.mSortCounter, -1);

    // Classification by script rebuilds at every new time, even within one frame.
    v.prep.mClassifyType = 1;
    v.prep.mStrClassify = "return 0";
    auto a = Snap(4, 0.0f);
    ParticleForRender_cls s;
    s.mbUpdateOnTime = false;
    Prepare(s, a.get(), nullptr, 0.0, 0.1, v);
    const int change = s.mChangeCounter;
    Prepare(s, a.get(), nullptr, 0.0, 0.2, v);
    EXPECT_EQ(s.mChangeCounter, change + 1);
}

TEST_F(ParticlePrepare, ColourCurveTexelsAndLocalCamera)
{
    Viewer v;
    v.Standard();
    v.prep.mTextureNum = 1;
    v.prep.mStrTexturePath[0] = "a.png";
    v.prep.mStrTexturePath[1] = "b.png";
    v.prep.mbDependDistance = false;
    v.prep.mDistanceBase = 5.0;
    // A matrix that cannot be inverted: keys as from the world.
    for (double& x : v.matrix) x = 0.0;
    v.prep.mSortType = 3;
    auto a = Snap(3, 0.0f);
    ParticleForRender_cls r;
    Prepare(r, a.get(), nullptr, 0.0, 0.0, v);
    EXPECT_EQ(r.mStrTexturePath[0], "a.png");
    EXPECT_EQ(r.mStrTexturePath[1], "None");
    EXPECT_EQ(r.mDistanceBase, 0.0f);
    ASSERT_EQ(r.mNumColorCurveMaterial, 1);
    EXPECT_EQ(r.mColorCurveTexCounter.load(), 1);
    // Emission row: curve grey 0.5 times the emission colour, alpha 0.75.
    const float* e = r.mpColorCurveTexData;
    EXPECT_FLOAT_EQ(e[0], 0.5f);
    EXPECT_FLOAT_EQ(e[1], 0.25f);
    EXPECT_FLOAT_EQ(e[2], 0.125f);
    EXPECT_FLOAT_EQ(e[3], 0.75f);
    // Diffuse row: plain (no diffuse group: black) with the alpha factor.
    EXPECT_FLOAT_EQ(e[1020 + 3], 0.75f);
    // Distances from the world origin: particle 2 is farthest and drawn first.
    EXPECT_EQ(r.mpSortIndex[0].mIndex, 2);
}

TEST_F(ParticlePrepare, MaterialTableRows)
{
    using T = ParticleMaterialTable_cls;
    // Blend, base, point, billboard and sphere shaders, texture type and index.
    EXPECT_EQ(T::GetStateBits(1, 0, 0, 0, 0, 0, 0), 129);
    EXPECT_EQ(T::GetStateBits(0, 2, 1, 0, 4, 1, 2), 88);
    EXPECT_EQ(T::GetStateBits(0, 1, 1, 2, 0, 0, 0) & 12, 4);

    Viewer v;
    for (int c = 0; c < 3; c++)
        v.Add("ColorCurve_cls", wxString::Format("Curve%d", c), [c](AttributeClone_cls* a) {
            a->mVCParamGroup.push_back(Group(wxString::Format("Curve%d", c), {"R", "G", "B", "A"}, {1, 1, 1, 1}));
            a->mVCParamGroup.push_back(Group("Range", {"Min", "Max"}, {(double)c, 10.0}));
        });
    for (int m = 0; m < 11; m++) {
        ParticleMaterialRow_cls row;
        row.mBaseType = m == 0 ? 0 : 1;
        row.mColorCurveIndex = m == 1 ? 5 : 0;
        v.prep.mVCMaterial.push_back(row);
        v.Add("MaterialParticle_cls", wxString::Format("Mat%d", m), [](AttributeClone_cls* a) {
            a->mVCParamGroup.push_back(Group("SizeFactor", {"Pt", "Sp"}, {0.5, 0.01}));
        });
    }
    v.prep.mPointSizeFactor = 2.0;
    std::unique_ptr<ViewerClone_cls> clone(v.Make());
    T table;
    std::vector<bool> used(3, false);
    wxString signature;
    bool timeDepend = false;
    table.Build(v.prep, clone.get(), 3, 0.0, used, signature, timeDepend);
    EXPECT_EQ(table.mNum, 10);  // the eleventh material gets no row
    EXPECT_FLOAT_EQ(table.mSizeFactor[0], 1.0f);   // point: 2 x 0.5
    EXPECT_FLOAT_EQ(table.mSizeFactor[1], 0.01f);  // billboard: "Sp" only
    EXPECT_EQ(used, (std::vector<bool>{true, false, true}));  // index 5 of three curves is the last
    EXPECT_EQ(table.mColorRange[1], (std::vector<double>{2.0, 10.0}));
    EXPECT_FALSE(timeDepend);
}

// ---------------------------------------------------------------------------------------------
// The particle modifiers inside the preparation

namespace {

std::unique_ptr<ParticleSnap_cls> SnapWithIDs(const std::vector<int>& ids)
{
    auto s = std::make_unique<ParticleSnap_cls>(nullptr, 0);
    s->mbHasSize = true;
    s->mbHasID = true;
    s->AllocateIfNot((long long)ids.size(), (long long)ids.size());
    for (size_t i = 0; i < ids.size(); i++) {
        s->mpXYZ[3 * i] = (float)i;
        s->mpXYZ[3 * i + 2] = -(float)i;
        s->mpID[i] = ids[i];
    }
    s->mstrFileHeader = "ids.bin";
    return s;
}

void Downsize(Viewer& v, const char* step, const char* kind)
{
    v.Add("ParticleDownsizing_cls", "Down", [step, kind](AttributeClone_cls* d) {
        Viewer::Item(d, "Validity=", "1");
        Viewer::Item(d, "Downsize=", step);
        Viewer::Item(d, "DownsizeType=", kind);
    });
}

std::vector<float> Xs(const ParticleForRender_cls& r)
{
    std::vector<float> x;
    for (long long i = 0; i < r.mNumParticle; i++) x.push_back(r.mpXYZ[i][0]);
    return x;
}

std::vector<int> Shown(const ParticleForRender_cls& r)
{
    std::vector<int> v;
    for (long long i = 0; i < r.mNumParticle; i++)
        if (r.mpAlpha[i] != 0.0f) v.push_back((int)i);
    return v;
}

}  // namespace

TEST_F(ParticlePrepare, DownsizingByIndexAndByID)
{
    struct Case {
        const char* step;
        const char* kind;
        std::vector<int> ids;  // empty: no IDs in the data
        int n;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"3", "0", {}, 10, {0, 3, 6, 9}},
        {"3", "0", {}, 9, {0, 3, 6}},
        {"2", "1", {5, 6, 7, 8}, 4, {1, 3}},     // IDs 6 and 8, and no slot more
        {"2", "1", {}, 5, {0, 2, 4}},            // no IDs: by index
        {"0", "0", {}, 3, {0, 1, 2}},            // a step below 1 keeps every particle
        {"2", "7", {}, 4, {0, 2}},               // an unknown kind goes by index
    };
    for (const Case& c : cases) {
        Viewer v;
        v.Standard();
        Downsize(v, c.step, c.kind);
        auto a = c.ids.empty() ? Snap(c.n, 0.0f) : SnapWithIDs(c.ids);
        ParticleForRender_cls r;
        Prepare(r, a.get(), nullptr, 0.0, 0.0, v);
        EXPECT_EQ(Xs(r), c.xs) << c.step << " " << c.kind << " " << c.n;
        EXPECT_EQ(Shown(r).size(), c.xs.size());
    }
    // By ID across workers: IDs 0, 2, 4, ... step 3 keeps the multiples of 6, in order.
    std::vector<int> ids;
    for (int i = 0; i < 30000; i++) ids.push_back(2 * i);
    Viewer v;
    v.Standard();
    Downsize(v, "3", "1");
    auto a = SnapWithIDs(ids);
    ParticleForRender_cls r;
    Prepare(r, a.get(), nullptr, 0.0, 0.0, v);
    ASSERT_EQ(r.mNumParticle, 10000);
    bool ordered = true;
    for (int k = 0; k < 10000; k++) ordered = ordered && r.mpID[k] == 6 * k && r.mpAlpha[k] == 1.0f;
    EXPECT_TRUE(ordered);
}

TEST_F(ParticlePrepare, ModifiersRunInTheirPasses)
{
    // Ten particles at x = 0..9, depth i from the default camera.
    auto a = Snap(10, 0.0f);
    auto filter = [](const char* index, const char* type, const char* list) {
        return [=](AttributeClone_cls* f) {
            Viewer::Item(f, "Validity=", "1");
            Viewer::Item(f, "IndexType=", index);
            Viewer::Item(f, "FilteringType=", type);
            Viewer::Item(f, "DistanceType=", "0");
            Viewer::Item(f, "FilteringString=", list);
            f->mVCParamGroup.push_back(Group("Distance", {"Crit"}, {3.0}));  // i·√2 from the camera
        };
    };
    // A distance filter listed first still acts after the index filter: "force showing" of
    // the near ones brings back what "hide 0-9" took.
    {
        Viewer v;
        v.Standard();
        v.prep.mSortType = 3;
        v.Add("ParticleFiltering_cls", "Near", filter("2", "2", ""));
        v.Add("ParticleFiltering_cls", "All", filter("0", "1", "0-9"));
        ParticleForRender_cls r;
        Prepare(r, a.get(), nullptr, 0.0, 0.0, v);
        EXPECT_EQ(Shown(r), (std::vector<int>{0, 1, 2}));
        // Without a sort there is no distance: the index filter alone.
        v.prep.mSortType = 0;
        ParticleForRender_cls s;
        Prepare(s, a.get(), nullptr, 0.0, 0.0, v);
        EXPECT_EQ(Shown(s), std::vector<int>{});
    }
    // A box boolean (x in [2, 5]) then a size-by-index modifier on the viewer's curve.
    {
        Viewer v;
        v.Standard();
        v.Add("ParticleBoolean_cls", "Cut", [](AttributeClone_cls* b) {
            Viewer::Item(b, "Validity=", "1");
            Viewer::Item(b, "BooleanType=", "0");
            Viewer::Item(b, "BooleanShape=", "0");
            Viewer::Item(b, "BooleanObject=", "None");
            b->mVCParamGroup.push_back(Group("X Min/Max", {"Min", "Max"}, {2, 5}));
            b->mVCParamGroup.push_back(Group("Y Min/Max", {"Min", "Max"}, {-1, 1}));
            b->mVCParamGroup.push_back(Group("Z Min/Max", {"Min", "Max"}, {-10, 1}));
            b->mVCParamGroup.push_back(Group("Radius", {"R"}, {1}));
        });
        v.Add("ModifyParticleSize_cls", "Size", [](AttributeClone_cls* m) {
            Viewer::Item(m, "Validity=", "1");
            Viewer::Item(m, "DependType=", "0");
            Viewer::Item(m, "ChannelType=", "0");
            Viewer::Item(m, "ColorCurveIndex=", "0");
            Viewer::Item(m, "TargetAttrib=", "0");
            Viewer::Item(m, "TargetType=", "0");
        });
        ParticleForRender_cls r;
        Prepare(r, a.get(), nullptr, 0.0, 0.0, v);
        EXPECT_EQ(Shown(r), (std::vector<int>{2, 3, 4, 5}));
        ASSERT_NE(r.mpSizeMod, nullptr);
        EXPECT_EQ(r.mpSizeMod[3], 0.5f);  // the grey curve's red
        EXPECT_EQ(r.mpSizeMod[8], 1.0f);  // cut before: left alone
    }
}

// The render data's cache key takes the part of each switched-on particle kind that the kind
// table gives one, and nothing of the others.
TEST_F(ParticlePrepare, TheCacheKeyTakesTheKindsTheTableNames)
{
    int keyed = 0;
    for (const ModifierClassRow_cls& row : ModifierTable_cls::GetVRows()) {
        if (row.mFamily != MODIFIER_FAMILY_PARTICLE) continue;
        Viewer v;
        v.Add(row.mpClassName, "M", [](AttributeClone_cls* m) {
            Viewer::Item(m, "Validity=", "1");
            Viewer::Item(m, "BooleanType=", "0");
            Viewer::Item(m, "BooleanShape=", "0");
            Viewer::Item(m, "BooleanObject=", "None");
            m->mVCParamGroup.push_back(Group("X Min/Max", {"Min", "Max"}, {2, 5}));
        });
        std::unique_ptr<ViewerClone_cls> clone(v.Make());
        ParticleForRender_cls r;
        const wxString key = r.GetStrProcCounterClone(clone.get(), 0.0);
        EXPECT_EQ(!key.empty(), row.mpRenderKey != nullptr) << row.mpClassName << ": " << key;
        keyed += row.mpRenderKey != nullptr;
    }
    EXPECT_GT(keyed, 0);
}

TEST_F(ParticlePrepare, MergeAndExcludeWithAPartner)
{
    Viewer v;
    v.Standard();
    auto target = SnapWithIDs({3, 4, 5, 6, 7});
    ParticleForRender_cls partner;
    Prepare(partner, target.get(), nullptr, 0.0, 0.0, v);
    ASSERT_EQ(partner.mNumParticle, 5);

    auto process = [](const char* cls) {
        return [cls](AttributeClone_cls* p) {
            Viewer::Item(p, "Validity=", "1");
            Viewer::Item(p, "Target=", "Other");
        };
    };
    auto own = SnapWithIDs({1, 2, 3, 4});
    // Exclusion: IDs 3 and 4 are the target's.
    {
        Viewer w;
        w.Standard();
        w.Add("ParticleExclude_cls", "Ex", process("ParticleExclude_cls"));
        ParticlePrepareInput_cls in = Input(own.get(), nullptr, 0.0, 0.0, w, PositionAndDirection_cls());
        in.mVpCPartner.assign(in.mpClone->mvpAttribClone.size(), nullptr);
        in.mVpCPartner.back() = &partner;
        ParticleForRender_cls r;
        r.PrepareData(std::move(in));
        EXPECT_EQ(Shown(r), (std::vector<int>{0, 1}));
    }
    // Merge: 4 + 5 particles in the target's order, drawn by this object from then on.
    {
        Viewer w;
        w.Standard();
        w.Add("ParticleMerge_cls", "Mg", process("ParticleMerge_cls"));
        ParticleForRender_cls r;
        auto prepare = [&](bool ahead) {
            ParticlePrepareInput_cls in = Input(own.get(), nullptr, 0.0, 0.0, w, PositionAndDirection_cls());
            in.mVpCPartner.assign(in.mpClone->mvpAttribClone.size(), nullptr);
            in.mVpCPartner.back() = &partner;
            in.mbNext = ahead;
            r.PrepareData(std::move(in));
        };
        prepare(false);
        ASSERT_EQ(r.mNumParticle, 9);
        EXPECT_EQ(r.mpID[4], 3);
        EXPECT_EQ(r.mpID[8], 7);
        EXPECT_EQ(Shown(r).size(), 9u);
        // A new frame of the target prepares this one again, merged again (not twice).
        partner.mChangeCounter++;
        prepare(false);
        EXPECT_EQ(r.mNumParticle, 9);
        // A frame prepared ahead never merges.
        partner.mChangeCounter++;
        prepare(true);
        EXPECT_EQ(r.mNumParticle, 4);
    }
}

TEST_F(ParticlePrepare, MaterialValuesAreKeptPerTypeUntilAMergeJoinsOthers)
{
    // One point material that colours by nothing and leaves alpha alone: T, the parameter
    // bits, S and the alpha modifier are the same for all its particles, so no array holds them.
    Viewer v;
    v.Standard();
    v.prep.mVCMaterial[0].mColorCurveType = 0;
    v.prep.mVCMaterial[0].mBaseType = 0;
    v.prep.mVCMaterial[0].mBlendType = 1;
    auto own = SnapWithIDs({1, 2, 3});
    ParticleForRender_cls r;
    Prepare(r, own.get(), nullptr, 0.0, 0.0, v);
    ASSERT_EQ(r.mNumParticle, 3);
    EXPECT_EQ(r.mpColorCurveT, nullptr);
    EXPECT_EQ(r.mpStateBits, nullptr);
    EXPECT_EQ(r.mpColorCurveS, nullptr);
    EXPECT_EQ(r.mpAlphaInterp, nullptr);
    const unsigned char ownBits = ParticleMaterialTable_cls::GetStateBits(1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(r.GetColorCurveT(2), 0.125f);  // the middle of the only row
    EXPECT_EQ(r.GetStateBits(2), ownBits);
    EXPECT_EQ(r.GetColorCurveS(2), 0.0f);

    // A partner of two materials whose first colours by index and modifies alpha: its
    // particles bring their own T, bits, S and modifier, so the joined ones get arrays.
    Viewer w;
    w.Standard();
    w.Standard();
    w.prep.mVCMaterial[0].mAlphaType = 1;
    auto other = SnapWithIDs({7, 8});
    ParticleForRender_cls partner;
    Prepare(partner, other.get(), nullptr, 0.0, 0.0, w);
    ASSERT_NE(partner.mpAlphaInterp, nullptr);
    ASSERT_NE(partner.mpColorCurveS, nullptr);
    v.Add("ParticleMerge_cls", "Mg", [](AttributeClone_cls* p) {
        Viewer::Item(p, "Validity=", "1");
        Viewer::Item(p, "Target=", "Other");
    });
    ParticlePrepareInput_cls in = Input(own.get(), nullptr, 0.0, 0.0, v, PositionAndDirection_cls());
    in.mVpCPartner.assign(in.mpClone->mvpAttribClone.size(), nullptr);
    in.mVpCPartner.back() = &partner;
    r.PrepareData(std::move(in));
    ASSERT_EQ(r.mNumParticle, 5);
    ASSERT_TRUE(r.mpColorCurveT && r.mpStateBits && r.mpColorCurveS && r.mpAlphaInterp);
    const std::vector<float> t(r.mpColorCurveT.Get(), r.mpColorCurveT.Get() + 5);
    EXPECT_EQ(t, (std::vector<float>{0.125f, 0.125f, 0.125f, 0.0625f, 0.0625f}));
    EXPECT_EQ(r.mpStateBits[0], ownBits);
    EXPECT_EQ(r.mpStateBits[3], partner.GetStateBits(0));
    EXPECT_NE(ownBits, partner.GetStateBits(0));
    EXPECT_EQ(r.mpColorCurveS[0], 0.0f);
    EXPECT_EQ(r.mpColorCurveS[4], partner.mpColorCurveS[1]);
    EXPECT_EQ(r.mpAlphaInterp[0], 1.0f);
    EXPECT_EQ(r.mpAlphaInterp[3], partner.mpAlphaInterp[0]);

    // Prepared again without the merge: back to the values per type.
    v.attribs.pop_back();
    Prepare(r, own.get(), nullptr, 0.5, 0.5, v);
    ASSERT_EQ(r.mNumParticle, 3);
    EXPECT_EQ(r.mpColorCurveT, nullptr);
    EXPECT_EQ(r.mpStateBits, nullptr);
    EXPECT_EQ(r.GetColorCurveT(0), 0.125f);
}

TEST_F(ParticlePrepare, PreviousPartnersAreFoundWhateverFramesCameBefore)
{
    // Previous (IDs 1, 2 at x 0, 10), current (1, 2, 3 at 1, 12, 100), next (1, 3). ID 2
    // vanishes: with extrapolation it moves on by half its last step, to 13.
    auto make = [](std::vector<int> ids, std::vector<float> xs) {
        auto s = SnapWithIDs(ids);
        for (size_t i = 0; i < xs.size(); i++) s->mpXYZ[3 * i] = xs[i];
        return s;
    };
    auto p = make({1, 2}, {0, 10}), c = make({1, 2, 3}, {1, 12, 100}), n = make({1, 3}, {2, 200});
    auto frame = [&](ParticleSnap_cls* a, ParticleSnap_cls* b, ParticleSnap_cls* before, int extrapolate) {
        Viewer v;
        v.Standard();
        v.prep.mbByID = true;
        v.prep.mInterpType = 1;
        v.prep.mExtrapolateType = extrapolate;
        ParticlePrepareInput_cls in = Input(a, b, 0.5, 0.5, v, PositionAndDirection_cls());
        in.SetTime(a, b, before, nullptr, 0, 0, 0, 0.5, 0.5);
        ParticleForRender_cls r;
        r.PrepareData(std::move(in));
        return Xs(r);
    };
    // Reached directly: the previous pair is matched first.
    EXPECT_EQ(frame(c.get(), n.get(), p.get(), 1), (std::vector<float>{1.5f, 13.0f, 150.0f}));
    // The previous frame's search leaves them, with or without extrapolation, marked as from
    // that snapshot; the kind changed after it reads them.
    for (int before : {0, 1}) {
        for (auto* s : {p.get(), c.get(), n.get()}) s->CheckAllocateNextIndex(false);
        frame(p.get(), c.get(), nullptr, before);
        ASSERT_NE(c->GetPrevIndexFrom(p.get()), nullptr) << before;
        EXPECT_EQ(std::vector<int>(c->mpPrevIndex, c->mpPrevIndex + 3), (std::vector<int>{0, 1, -1})) << before;
        EXPECT_EQ(frame(c.get(), n.get(), p.get(), 0), (std::vector<float>{1.5f, 12.0f, 150.0f}));
        EXPECT_EQ(frame(c.get(), n.get(), p.get(), 1), (std::vector<float>{1.5f, 13.0f, 150.0f}));
    }
    // Previous arrays read anew (ID 2 now first, at 11): the old back links are not used.
    p->Clear();
    p->mbHasID = true;
    p->AllocateIfNot(2, 2);
    p->mpID[0] = 2;
    p->mpID[1] = 5;
    p->mpXYZ[0] = 11.0f;
    EXPECT_EQ(frame(c.get(), n.get(), p.get(), 1), (std::vector<float>{1.5f, 12.5f, 150.0f}));
    // A first frame is its own previous one: nothing to extrapolate from.
    EXPECT_EQ(frame(c.get(), n.get(), c.get(), 1), (std::vector<float>{1.5f, 12.0f, 150.0f}));
}

// Matched by ID, every search fills the previous partners of the snapshot it searches in, made
// with the next partners: the information page shows them ("Prev:", -1 where none was found or
// no search into the snapshot ran yet), and the memory count holds both tables.
TEST_F(ParticlePrepare, LinearByIDShowsPreviousPartnersOnTheInformationPage)
{
    // Previous (IDs 1, 2), current (1, 2, 3), next (1, 3).
    auto p = SnapWithIDs({1, 2}), c = SnapWithIDs({1, 2, 3}), n = SnapWithIDs({1, 3});
    const long long bare = c->GetUsedMemoryByte();
    auto frame = [&](ParticleSnap_cls* a, ParticleSnap_cls* b, ParticleSnap_cls* before) {
        Viewer v;
        v.Standard();
        v.prep.mbByID = true;
        v.prep.mInterpType = 1;
        ParticlePrepareInput_cls in = Input(a, b, 0.5, 0.5, v, PositionAndDirection_cls());
        in.SetTime(a, b, before, nullptr, 0, 0, 0, 0.5, 0.5);
        ParticleForRender_cls r;
        r.PrepareData(std::move(in));
    };
    auto partners = [](ParticleSnap_cls& s, int i) {
        const wxString info = s.GetStrInfo(i);
        const int at = info.Find("Next:");
        return at < 0 ? wxString() : info.Mid((size_t)at);
    };
    // The current frame reached directly: its own back links are not searched yet.
    frame(c.get(), n.get(), p.get());
    EXPECT_EQ(partners(*c, 1), "Next:-1\nPrev:-1\n");
    EXPECT_EQ(partners(*c, 2), "Next:1\nPrev:-1\n");
    EXPECT_EQ(partners(*n, 1), "Next:1\nPrev:2\n");
    EXPECT_EQ(c->GetUsedMemoryByte(), bare + 3 * (4 + 4));
    // Played from the frame before: that frame's search found them.
    for (auto* s : {p.get(), c.get(), n.get()}) s->CheckAllocateNextIndex(false);
    EXPECT_EQ(c->GetUsedMemoryByte(), bare);
    EXPECT_EQ(c->GetStrInfo(1).Find("Prev:"), wxNOT_FOUND);
    frame(p.get(), c.get(), nullptr);
    frame(c.get(), n.get(), p.get());
    EXPECT_EQ(partners(*c, 0), "Next:0\nPrev:0\n");
    EXPECT_EQ(partners(*c, 1), "Next:-1\nPrev:1\n");
    EXPECT_EQ(partners(*c, 2), "Next:1\nPrev:-1\n");
    EXPECT_EQ(partners(*p, 1), "Next:1\nPrev:-1\n");
    EXPECT_EQ(c->GetUsedMemoryByte(), bare + 3 * (4 + 4));
}

namespace {

// A binary file of x and ID per particle (y and z 0), with its count in the header.
std::string XIDFile(const std::vector<float>& xs, const std::vector<int>& ids)
{
    std::string s;
    hvtest::Put<int>(s, (int)ids.size());
    hvtest::Put<float>(s, 0.0f);
    for (size_t i = 0; i < ids.size(); i++) {
        for (float v : {xs[i], 0.0f, 0.0f}) hvtest::Put<float>(s, v);
        hvtest::Put<int>(s, ids[i]);
    }
    return s;
}

}  // namespace

// A snapshot whose body is read again in place (same count and fields, other IDs: a file that
// changed, or another path) pairs by its new IDs: the partner tables made from its old data,
// its own and those of its neighbours, are searched again.
TEST_F(ParticlePrepare, PartnerTablesFollowASnapshotReadAgainInPlace)
{
    hvtest::TempDir dir;
    ParticleSequence_cls seq;
    hvtest::Layout layout;
    layout.body = {"XYZ(float)", "ID(int)"};
    int files = 0;
    auto read = [&](ParticleSnap_cls& s, const std::vector<float>& xs, const std::vector<int>& ids) {
        const std::string path = dir.Write("f" + std::to_string(files++) + ".bin", XIDFile(xs, ids));
        s.SetStrFile(wxString::FromUTF8(path.c_str()));
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(layout));
        ASSERT_TRUE(s.ReadHeader(f.get()));
        ASSERT_TRUE(s.ReadData(f.get(), false));
        f.release();
        s.WaitReadingThread(3);
        ASSERT_FALSE(s.IsReadFailed());
        ASSERT_EQ(s.mnParticle, (int)ids.size());
    };
    // Previous (IDs 1, 2 at x 0, 10), current (1, 2, 3 at 1, 12, 100), next (1, 3 at 2, 200),
    // as in the test above: with extrapolation ID 2 moves on by half its last step.
    ParticleSnap_cls p(&seq, 0), c(&seq, 1), n(&seq, 2);
    read(p, {0, 10}, {1, 2});
    read(c, {1, 12, 100}, {1, 2, 3});
    read(n, {2, 200}, {1, 3});
    auto frame = [&]() {
        Viewer v;
        v.Standard();
        v.prep.mbByID = true;
        v.prep.mInterpType = 1;
        v.prep.mExtrapolateType = 1;
        ParticlePrepareInput_cls in = Input(&c, &n, 0.5, 0.5, v, PositionAndDirection_cls());
        in.SetTime(&c, &n, &p, nullptr, 0, 0, 0, 0.5, 0.5);
        ParticleForRender_cls r;
        r.PrepareData(std::move(in));
        return Xs(r);
    };
    EXPECT_EQ(frame(), (std::vector<float>{1.5f, 13.0f, 150.0f}));
    ASSERT_TRUE(c.HasNextIndex());
    const int* const ids = c.mpID;
    const int* const next = c.mpNextIndex;

    struct Step {
        const char* what;
        ParticleSnap_cls* snap;
        std::vector<float> xs;
        std::vector<int> ids;
        std::vector<float> expected;
    } steps[] = {
        // ID 2 was at 11 before: it moves on by half of 12 - 11.
        {"previous read again", &p, {11, 0}, {2, 5}, {1.5f, 12.5f, 150.0f}},
        // IDs 2, 3 and 4 now: 2 leaves (and moves on), 3 blends, 4 is new and leaves at once.
        {"current read again", &c, {12, 100, 7}, {2, 3, 4}, {12.5f, 150.0f, 7.0f}},
        // IDs 2 and 4 next: 3 leaves, with no previous position, and stays.
        {"next read again", &n, {20, 9}, {2, 4}, {16.0f, 100.0f, 8.0f}},
    };
    for (const Step& s : steps) {
        read(*s.snap, s.xs, s.ids);
        EXPECT_EQ(frame(), s.expected) << s.what;
    }
    // Read in place: the arrays and the table were kept, only their contents are new.
    EXPECT_EQ(c.mpID, ids);
    EXPECT_EQ(c.mpNextIndex, next);
    EXPECT_EQ(std::vector<int>(c.mpNextIndex, c.mpNextIndex + 3), (std::vector<int>{0, -1, 1}));
}

TEST_F(ParticlePrepare, SourcesTheDataLackFallBackToTheMaterialAndAreNamed)
{
    // A curve clear at 0, where a missing column would put every particle; the material's
    // emission is (1, 0.5, 0.25) at alpha 0.75.
    struct Case {
        const char* what;
        int depend, alphaType, sizeType;
        bool size, value0;
        const char* named;  // in the note, or null for no note
        bool ownColour, alphaKept;
    } cases[] = {
        {"value0 present", 3, 0, 1, true, true, nullptr, false, false},
        {"value0 missing", 3, 0, 1, true, false, "\"Value0\"", true, false},
        {"value2 missing", 5, 0, 1, true, true, "\"Value2\"", true, false},
        {"id missing", 2, 0, 1, true, true, "\"ID\"", true, false},
        {"index needs no column", 0, 0, 1, false, false, nullptr, false, false},
        {"size missing: colour, size and alpha", 1, 1, 0, false, true, "\"Size\"", true, true},
    };
    for (const Case& c : cases) {
        Viewer v;
        v.Add("ColorCurve_cls", "Curve", [](AttributeClone_cls* a) {
            a->mVCParamGroup.push_back(Group("Curve", {"R", "G", "B", "A"}, {0.5, 0.5, 0.5, 0.0}));
            a->mVCParamGroup.push_back(Group("Range", {"Min", "Max"}, {0.0, 1.0}));
        });
        ParticleMaterialRow_cls row;
        row.mColorCurveType = 1;
        row.mColorCurveDepend = c.depend;
        row.mAlphaType = c.alphaType;
        row.mSizeType = c.sizeType;
        v.prep.mVCMaterial.push_back(row);
        v.Add("MaterialParticle_cls", "Mat", [](AttributeClone_cls* m) {
            m->mVCParamGroup.push_back(Group("Emission", {"R", "G", "B"}, {1.0, 0.5, 0.25}));
            m->mVCParamGroup.push_back(Group("SizeFactor", {"Pt", "Sp"}, {1.0, 2.0}));
            m->mVCParamGroup.push_back(Group("AlphaFactor", {"A"}, {0.75}));
            m->mVCParamGroup.push_back(Group("Alpha Modifier", {"Base", "Max"}, {0.1, 1.0}));
        });
        auto s = std::make_unique<ParticleSnap_cls>(nullptr, 0);
        s->mbHasSize = c.size;
        s->mbHasValue[0] = c.value0;
        s->mbHasValue[2] = c.depend != 5;  // value 2 only where no case depends on it
        s->AllocateIfNot(4, 4);
        for (int i = 0; i < 4; i++) {
            s->mpXYZ[3 * i] = (float)i;
            if (c.size) s->mpSize[i] = 10.0f;
            if (c.value0) s->mpValue[0][i] = 0.5f;
            if (s->mpValue[2]) s->mpValue[2][i] = 0.5f;
        }
        s->mstrFileHeader = "frame.bin";
        ParticleForRender_cls r;
        Prepare(r, s.get(), nullptr, 0.0, 0.0, v);
        ASSERT_EQ(r.mNumParticle, 4) << c.what;
        const float* e = r.mpColorCurveTexData;
        ASSERT_NE(e, nullptr) << c.what;
        if (c.ownColour) {
            // The emission row is the material's colour at its alpha along its whole width.
            EXPECT_FLOAT_EQ(e[0], 1.0f) << c.what;
            EXPECT_FLOAT_EQ(e[4 * 100 + 1], 0.5f) << c.what;
            EXPECT_FLOAT_EQ(e[3], 0.75f) << c.what;
            EXPECT_EQ(r.GetColorCurveS(0), 0.0f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(e[0], 0.5f) << c.what;  // the curve times the emission
            EXPECT_FLOAT_EQ(e[3], 0.0f) << c.what;
        }
        if (c.alphaKept) {
            // Without sizes the square-inverse alpha would be 0.1² / 2² = 0.0025, under the cut-off.
            EXPECT_EQ(r.mpAlphaInterp, nullptr) << c.what;
            EXPECT_TRUE(r.mStrMissingSource.Contains("alpha")) << c.what;
            EXPECT_TRUE(r.mStrMissingSource.Contains("sizes by")) << c.what;
        }
        if (c.named) {
            EXPECT_TRUE(r.mStrMissingSource.Contains(c.named)) << c.what << ": " << r.mStrMissingSource;
            EXPECT_TRUE(r.mStrMissingSource.StartsWith("Material.0")) << c.what;
            EXPECT_TRUE(r.GetStrInfo(0).Contains(c.named)) << c.what;
        } else {
            EXPECT_EQ(r.mStrMissingSource, "") << c.what;
        }
    }
}
