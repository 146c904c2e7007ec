// Ten thousand particles through each particle modifier and data process, drawn by the scene's
// drawing call into an off-screen target: what the picture shows, and a PNG of each.
#include <algorithm>
#include <string>
#include <vector>

#include "MODIFIER/clsModifyApparentSize.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsParticleDownsizing.h"
#include "MODIFIER/clsParticleExclude.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleMerge.h"
#include "SCENEOBJ/DATAVIEWER/ParticleDrawFixture.h"
#include "SIMDATA/clsParticleFormat.h"

using namespace ptest;

namespace {

// A file of the layout x y z, type, size, 32-bit ID.
std::string FileWithIDs(const std::vector<P>& ps, const std::vector<int>& ids)
{
    std::string s;
    hvtest::Put<int>(s, (int)ps.size());
    hvtest::Put<float>(s, 0.0f);
    for (size_t i = 0; i < ps.size(); i++) {
        hvtest::Put<float>(s, ps[i].x);
        hvtest::Put<float>(s, ps[i].y);
        hvtest::Put<float>(s, ps[i].z);
        hvtest::Put<int>(s, ps[i].type);
        hvtest::Put<float>(s, ps[i].size);
        hvtest::Put<int>(s, ids[i]);
    }
    return s;
}

class ModifierShots : public ParticleGL {
protected:
    enum { SIDE = 100, W = 240 };

    // The grid of 100 x 100 particles (row by row from the bottom left), as points, or as
    // billboards of the given size.
    Particle_cls* Cloud(const wxString& name, float billboard = 0.0f)
    {
        Particle_cls* p = AddParticles(name, Grid(SIDE, 2, billboard > 0 ? billboard : 0.5f));
        if (!p) return nullptr;
        for (int i = 0; i < p->GetNumMaterial(); i++) {
            MaterialParticle_cls* m = p->GetPCMaterial(i);
            m->mCBaseType.SetBodyFromData(billboard > 0 ? 1 : 0);
            m->mCShaderTypePoint.SetBodyFromData(0);
            m->mCShaderTypeBillboard.SetBodyFromData(0);
            SetGroup(m, "SizeFactor", 1, 1);
        }
        return p;
    }
    // Points the object at a file of these particles with these IDs.
    void SetFileWithIDs(Particle_cls* p, const std::vector<P>& ps, const std::vector<int>& ids)
    {
        p->mpCFormat->mAstrBodyBinary.Clear();
        for (const char* t : {"XYZ(float)", "Type(int)", "Size(float)", "ID(int)"}) p->mpCFormat->mAstrBodyBinary.Add(t);
        const std::string file = mDir.Write(std::string(p->GetStrName().utf8_str()) + wxString::Format("_id%d.bin", mFiles++).ToStdString(),
                                            FileWithIDs(ps, ids));
        p->mCDataSequence.SetBodyFromData(0LL);
        p->mCPath.SetBodyFromData(wxString::FromUTF8(file.c_str()));
    }
    template <class T>
    T* Modifier(Particle_cls* p, const char* cls, const char* name)
    {
        p->AddModifierCommand(cls, name);
        return dynamic_cast<T*>(p->GetPCAttribute(name, 0));
    }
    template <class T>
    T* Process(Particle_cls* p, const char* cls, const char* name)
    {
        p->AddDataProcCommand(cls, name);
        return dynamic_cast<T*>(p->GetPCDataProc(name, 0));
    }
    // Draws the scene, keeps the picture and returns its pixels.
    std::vector<unsigned char> Shot(const char* name, bool perspective = false, double h = 1.25)
    {
        for (SceneObj_cls* o : mObjects) static_cast<Particle_cls*>(o)->mProcessedMark = 0;
        DrawScene(mTarget, h, perspective);
        std::vector<unsigned char> px = mTarget.Read();
        hvtest::SaveTestPicture(std::string("particle_modifier_") + name + ".png", px, mTarget.mW, mTarget.mH);
        return px;
    }
    // Lit pixels in the rows [y0, y1) and the columns [x0, x1) of the picture (row 0 at the
    // bottom, as GL reads).
    int LitIn(const std::vector<unsigned char>& px, int x0, int x1, int y0, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const unsigned char* c = &px[(size_t)(4 * (y * mTarget.mW + x))];
                n += c[0] + c[1] + c[2] > 30;
            }
        return n;
    }
    // Changes between lit and dark along row y.
    int Stripes(const std::vector<unsigned char>& px, int y)
    {
        int n = 0;
        for (int x = 1; x < W; x++) n += (LitIn(px, x, x + 1, y, y + 1) != LitIn(px, x - 1, x, y, y + 1));
        return n;
    }
    int Bottom(const std::vector<unsigned char>& px) { return LitIn(px, 0, W, 0, W / 2 - 2); }
    int Top(const std::vector<unsigned char>& px) { return LitIn(px, 0, W, W / 2 + 2, W); }

    Target mTarget{W, W};
    std::vector<SceneObj_cls*> mObjects;
};

}  // namespace

TEST_F(ModifierShots, FilteringBooleanAndDownsizingCutTheCloud)
{
    Particle_cls* p = Cloud("Cloud");
    ASSERT_NE(p, nullptr);
    mObjects = {p};
    const std::vector<unsigned char> all = Shot("none");
    const int whole = Lit(all);
    EXPECT_GT(whole, 8000);
    EXPECT_NEAR(Bottom(all), Top(all), whole / 10);

    // Show the first half by index: the lower fifty rows.
    auto* filter = Modifier<ParticleFiltering_cls>(p, "ParticleFiltering_cls", "Filter");
    ASSERT_NE(filter, nullptr);
    filter->mCFilteringString.SetBodyFromData("0-4999");
    std::vector<unsigned char> px = Shot("filtering");
    EXPECT_GT(Bottom(px), whole / 3);
    EXPECT_EQ(Top(px), 0);
    filter->mCValidity.SetBodyFromData(0);

    // Intersect with a sphere of radius 0.6 about the origin: a disc in the middle.
    auto* boolean = Modifier<ParticleBoolean_cls>(p, "ParticleBoolean_cls", "Cut");
    ASSERT_NE(boolean, nullptr);
    boolean->mCBooleanShape.SetBodyFromData(1);
    boolean->GetPCParamGroup("Radius")->SetInitValue(0.6, 0, 0, 0);
    px = Shot("boolean");
    EXPECT_EQ(LitIn(px, 0, W / 5, 0, W / 5) + LitIn(px, W - W / 5, W, W - W / 5, W), 0) << "corners cut";
    EXPECT_GT(LitIn(px, W / 2 - 20, W / 2 + 20, W / 2 - 20, W / 2 + 20), 100) << "the middle kept";
    EXPECT_NEAR(Lit(px), whole * 3.14159 * 0.36 / 4, whole / 20);
    boolean->mCValidity.SetBodyFromData(0);

    // One of every four by index.
    auto* down = Process<ParticleDownsizing_cls>(p, "ParticleDownsizing_cls", "Down");
    ASSERT_NE(down, nullptr);
    down->mCDownsize.SetBodyFromData(4);
    px = Shot("downsizing");
    EXPECT_EQ(p->mpCCurrent->mNumParticle, 2500);
    // Every fourth column of the grid is left: stripes across a row, gaps where it was full.
    EXPECT_GE(Stripes(px, W / 2), 40);
    EXPECT_LT(Stripes(all, W / 2), 10);
}

TEST_F(ModifierShots, ExclusionAndMergeWithAPartner)
{
    // A: the whole grid with IDs 0..9999; B: IDs 0..4999 placed far outside the view.
    std::vector<P> grid = Grid(SIDE, 2, 0.5f);
    std::vector<int> ids;
    for (int i = 0; i < SIDE * SIDE; i++) ids.push_back(i);
    Particle_cls* a = Cloud("A");
    Particle_cls* b = Cloud("B");
    ASSERT_TRUE(a && b);
    mObjects = {a, b};
    SetFileWithIDs(a, grid, ids);
    std::vector<P> away(grid.begin(), grid.begin() + 5000);
    for (P& q : away) q.x += 50.0f;
    SetFileWithIDs(b, away, std::vector<int>(ids.begin(), ids.begin() + 5000));
    auto* exclude = Process<ParticleExclude_cls>(a, "ParticleExclude_cls", "Ex");
    ASSERT_NE(exclude, nullptr);
    exclude->mCTarget.SetBodyFromData("B");
    std::vector<unsigned char> px = Shot("exclusion");
    EXPECT_LT(Bottom(px), 50) << "IDs 0..4999 hidden: the lower rows";
    EXPECT_GT(Top(px), 3000);
    exclude->mCValidity.SetBodyFromData(0);

    // B in the right half instead, merged into A shown in its left half: both halves drawn,
    // B only through A.
    std::vector<P> left, right;
    for (const P& q : grid) (q.x < 0 ? left : right).push_back(q);
    SetFileWithIDs(a, left, std::vector<int>(left.size(), 1));
    SetFileWithIDs(b, right, std::vector<int>(right.size(), 2));
    px = Shot("merge_before");
    const int before = Lit(px);
    b->mCVisible.SetBodyFromData(1);
    auto* merge = Process<ParticleMerge_cls>(a, "ParticleMerge_cls", "Mg");
    ASSERT_NE(merge, nullptr);
    merge->mCTarget.SetBodyFromData("B");
    px = Shot("merge");
    EXPECT_EQ(a->mpCCurrent->mNumParticle, 10000);
    EXPECT_TRUE(b->mbMerged);
    EXPECT_NEAR(Lit(px), before, before / 20);
    EXPECT_GT(LitIn(px, W / 2 + 2, W, 0, W), 3000);
}

TEST_F(ModifierShots, SizeModifiersChangeTheBillboards)
{
    // Billboards of 0.004 seen in perspective from 6 units, the middle of the grid filling the
    // picture (about 8 pixels between neighbours): dots.
    Particle_cls* p = Cloud("Cloud", 0.004f);
    ASSERT_NE(p, nullptr);
    mObjects = {p};
    p->mCSortType.SetBodyFromData(1);
    const int small = Lit(Shot("billboards", true, 0.3));

    // The default minimum, 0.001 of the distance: each grows to 0.006, one and a half times.
    auto* apparent = Modifier<ModifyApparentSize_cls>(p, "ModifyApparentSize_cls", "Apparent");
    ASSERT_NE(apparent, nullptr);
    apparent->mCModifyAlphaMin.SetBodyFromData(0);
    const std::vector<unsigned char> grown = Shot("apparent_size", true, 0.3);
    EXPECT_GT(Lit(grown), 3 * small / 2);
    int gaps = 0;
    for (int y = W / 2; y < W / 2 + 8; y++) gaps = std::max(gaps, Stripes(grown, y));
    EXPECT_GE(gaps, 40) << "still apart";

    // Then by x through the red of the object's colour curve, which rises from 0 at x = 0 to 1
    // at x = 1 (the curve's range): the left half shrinks to nothing, the right grows again
    // from nothing toward its edge.
    auto* size = Modifier<ModifyParticleSize_cls>(p, "ModifyParticleSize_cls", "Size");
    ASSERT_NE(size, nullptr);
    size->mCDependType.SetBodyFromData(6);
    size->mCChannelType.SetBodyFromData(0);
    const std::vector<unsigned char> shrunk = Shot("size_by_dependency", true, 0.3);
    EXPECT_EQ(LitIn(shrunk, 0, W / 2 - 4, 0, W), 0);
    EXPECT_GT(LitIn(shrunk, W / 2 + 4, W, 0, W), 200);
    EXPECT_LT(LitIn(shrunk, W / 2 + 4, W, 0, W), LitIn(grown, W / 2 + 4, W, 0, W) / 2);
}
