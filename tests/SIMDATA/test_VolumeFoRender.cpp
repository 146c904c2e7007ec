#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "MODIFIER/clsModifierBase.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "MODIFIER/clsVolumeDownsize.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

Attribute_cls* Downsize(int x, int y, int z)
{
    auto* d = new VolumeDownsize_cls("VolumeDownsize", "Volume");
    d->mCDownsizeX.SetBodyFromData(x);
    d->mCDownsizeY.SetBodyFromData(y);
    d->mCDownsizeZ.SetBodyFromData(z);
    return d;
}

class VolumeFoRenderTest : public ModelRegistryFixture {
protected:
    // A snapshot of the given sizes whose voxel (i, j, k) holds f(i, j, k).
    template <class F>
    VolumeSnap_cls* Snap(int x, int y, int z, bool wide, F f)
    {
        auto* s = new VolumeSnap_cls(&mSeq, 0);
        mSnaps.emplace_back(s);
        s->mNumX = x;
        s->mNumY = y;
        s->mNumZ = z;
        s->mbUShort = wide;
        s->AllocateIfNot();
        for (int k = 0; k < z; k++)
            for (int j = 0; j < y; j++)
                for (int i = 0; i < x; i++) {
                    size_t n = (size_t)i + (size_t)x * (j + (size_t)y * k);
                    if (wide) s->mpData_ushort[n] = (unsigned short)f(i, j, k);
                    else s->mpData_uchar[n] = (unsigned char)f(i, j, k);
                }
        s->mStrFileData = wxString::Format("file%d", (int)mSnaps.size());
        return s;
    }
    ViewerClone_cls* Clone() { return simtest::CloneOf(mProcesses); }
    int At(int i, int j, int k)
    {
        size_t n = (size_t)i + (size_t)mRender.mNumX * (j + (size_t)mRender.mNumY * k);
        return mRender.mpData_ushort ? mRender.mpData_ushort[n] : mRender.mpData_uchar[n];
    }

    VolumeSequence_cls mSeq;
    std::vector<std::unique_ptr<VolumeSnap_cls>> mSnaps;
    std::vector<std::unique_ptr<Attribute_cls>> mProcesses;
    VolumeFoRender_cls mRender;
};

TEST_F(VolumeFoRenderTest, BlendOnlyBetweenEqualVolumesAndSkipSameStep)
{
    VolumeSnap_cls* a = Snap(2, 2, 2, false, [](int, int, int) { return 10; });
    VolumeSnap_cls* b = Snap(2, 2, 2, false, [](int, int, int) { return 20; });
    VolumeSnap_cls* small = Snap(1, 1, 1, false, [](int, int, int) { return 90; });
    mRender.PrepareData(a, b, 4, 0.5, Clone(), false, 0.1);
    EXPECT_EQ(At(1, 1, 1), 15);
    EXPECT_EQ(mRender.mPrepareCounter, 1);
    EXPECT_EQ(mRender.mStrFileCurrent, "file1");
    EXPECT_EQ(mRender.mStrFileNext, "file2");

    mRender.PrepareData(a, b, 4, 0.5, Clone(), false, 0.1);  // nothing changed
    EXPECT_EQ(mRender.mPrepareCounter, 1);
    mRender.PrepareData(a, b, 4, 0.26, Clone(), false, 0.1);
    EXPECT_EQ(At(0, 0, 0), 12);  // 12.6 truncated
    mRender.PrepareData(a, small, 5, 0.5, Clone(), false, 0.1);
    EXPECT_EQ(At(0, 0, 0), 10);  // another size: never blended
    mRender.PrepareData(a, nullptr, 6, 0.0, Clone(), false, 0.1);
    EXPECT_EQ(mRender.mStrFileNext, "file3");  // kept without a second snapshot

    // The same step within 1e-5 of the stored factor.
    mRender.PrepareData(a, nullptr, 7, 0.0, Clone(), false, 0.1);
    EXPECT_TRUE(mRender.IsSameStep(7, 0.000005));
    EXPECT_FALSE(mRender.IsSameStep(7, 0.00002));
    EXPECT_FALSE(mRender.IsSameStep(8, 0.0));
    const int before = mRender.mPrepareCounter;
    mRender.PrepareData(a, nullptr, 7, 0.000005, Clone(), false, 0.1);
    EXPECT_EQ(mRender.mPrepareCounter, before);
    mRender.PrepareData(a, nullptr, 7, 0.000005, Clone(), true, 0.1);  // forced
    EXPECT_EQ(mRender.mPrepareCounter, before + 1);
}

TEST_F(VolumeFoRenderTest, DownsizingTakesEveryOtherVoxel)
{
    VolumeSnap_cls* a = Snap(64, 64, 64, true, [](int i, int j, int k) { return i + 64 * j + 4096 * (k % 16); });
    mProcesses.emplace_back(Downsize(2, 2, 2));
    mRender.PrepareData(a, nullptr, 0, 0, Clone(), false, 0);
    ASSERT_EQ(mRender.mNumX * 10000 + mRender.mNumY * 100 + mRender.mNumZ, 323232);
    ASSERT_NE(mRender.mpData_ushort, nullptr);
    for (int k : {0, 5, 31})
        for (int j : {0, 17})
            for (int i : {0, 9, 31}) EXPECT_EQ(At(i, j, k), 2 * i + 64 * 2 * j + 4096 * ((2 * k) % 16));

    // Sizes after the processes in turn: below 1 becomes 1, a divisor of 0 counts as 1, a
    // switched-off process counts not at all.
    struct {
        std::vector<int> divisors;  // x of each process (y and z as x)
        int in[3];
        int out[3];
    } cases[] = {{{2}, {256, 256, 128}, {128, 128, 64}}, {{3}, {100, 100, 100}, {33, 33, 33}},
                 {{16}, {5, 5, 5}, {1, 1, 1}},         {{2, 3}, {100, 60, 7}, {16, 10, 1}},
                 {{0}, {7, 7, 7}, {7, 7, 7}},          {{-2}, {9, 9, 9}, {1, 1, 1}}};
    for (auto& c : cases) {
        mProcesses.clear();
        for (int d : c.divisors) mProcesses.emplace_back(Downsize(d, d, d));
        mProcesses.emplace_back(Downsize(5, 5, 5));
        static_cast<ModifierBase_cls*>(mProcesses.back().get())->mCValidity.SetBodyFromDataBOOL(false);
        int sizes[3] = {c.in[0], c.in[1], c.in[2]};
        ViewerClone_cls* clone = Clone();
        mRender.ProcDownSize(sizes, clone);
        delete clone;
        EXPECT_EQ(std::vector<int>(sizes, sizes + 3), std::vector<int>(c.out, c.out + 3)) << c.in[0] << "/" << c.divisors[0];
    }
    // The factor 16 on a size of 5 still prepares the one voxel.
    mProcesses.clear();
    mProcesses.emplace_back(Downsize(16, 16, 16));
    VolumeSnap_cls* small = Snap(5, 5, 5, false, [](int i, int, int) { return 40 + i; });
    mRender.PrepareData(small, nullptr, 3, 0, Clone(), false, 0);
    ASSERT_EQ(mRender.GetNumVoxel(), 1);
    EXPECT_EQ(At(0, 0, 0), 40);
}

TEST_F(VolumeFoRenderTest, BooleansMaskTheVoxels)
{
    VolumeSnap_cls* a = Snap(4, 4, 4, false, [](int, int, int) { return 9; });
    // Without a boolean no mask is made.
    mRender.PrepareData(a, nullptr, 0, 0, Clone(), false, 0);
    EXPECT_EQ(mRender.mpMask, nullptr);

    auto* box = new VolumeBoolean_cls("Box", "Volume");
    box->GetPCParamGroup("X Min/Max")->SetInitValue(0.5, 1, 0, 0);
    auto* sphere = new VolumeBoolean_cls("Sphere", "Volume");
    sphere->mCBooleanShape.SetBodyFromData(1);
    sphere->mCBooleanType.SetBodyFromData(1);  // difference: cut the centre
    sphere->GetPCParamGroup("Radius")->SetInitValue(0.5, 0, 0, 0);
    mProcesses.emplace_back(box);
    mProcesses.emplace_back(sphere);
    mRender.PrepareData(a, nullptr, 1, 0, Clone(), false, 0);
    ASSERT_NE(mRender.mpMask, nullptr);
    EXPECT_TRUE(mRender.mbBooleanDone);
    EXPECT_EQ(At(0, 0, 0), 0);  // x below 0.5: cut by the box
    EXPECT_EQ(At(1, 2, 2), 0);
    EXPECT_EQ(At(3, 0, 0), 9);  // inside the box, outside the sphere
    EXPECT_EQ(At(2, 1, 1), 0);  // centre (0.25, -0.25, -0.25): inside the sphere
    EXPECT_EQ(At(2, 1, 3), 9);

    // The change signature follows an edit of a boolean, and is empty for switched-off ones.
    ViewerClone_cls* clone = Clone();
    const wxString s1 = mRender.GetStrProcCounterForProcessClone(clone, 0);
    delete clone;
    EXPECT_EQ(s1, mRender.mStrProcCounter);
    box->GetPCParamGroup("X Min/Max")->SetInitValue(0.25, 1, 0, 0);
    clone = Clone();
    EXPECT_NE(mRender.GetStrProcCounterForProcessClone(clone, 0), s1);
    delete clone;
    box->mCValidity.SetBodyFromDataBOOL(false);
    sphere->mCValidity.SetBodyFromDataBOOL(false);
    clone = Clone();
    EXPECT_EQ(mRender.GetStrProcCounterForProcessClone(clone, 0), "");
    delete clone;
}

// Booleans in list order on a 4^3 volume (voxel centres at 0.125 ... 0.875, centred +-0.25
// and +-0.75): the count of voxels kept.
TEST_F(VolumeFoRenderTest, BooleansCombineInListOrder)
{
    VolumeSnap_cls* a = Snap(4, 4, 4, false, [](int, int, int) { return 9; });
    struct Step {
        int shape, type;
        double lo, hi;  // the x range of a box, or the radius of a sphere (lo)
    };
    const Step box = {0, 0, 0, 1}, diff = {0, 1, 0, 1}, half = {0, 0, 0, 0.5}, ball = {1, 0, 1, 0};
    struct {
        const char* what;
        std::vector<Step> steps;
        int kept;
    } cases[] = {{"default box intersect", {box}, 64},
                 {"default box difference", {diff}, 0},
                 {"min above max, intersect", {{0, 0, 0.75, 0.25}}, 0},
                 {"min above max, difference", {{0, 1, 0.75, 0.25}}, 64},
                 {"min above max, add", {diff, {0, 2, 0.75, 0.25}}, 0},
                 {"sphere radius 1 cuts the corners", {ball}, 32},
                 {"sphere radius 0", {{1, 0, 0, 0}}, 0},
                 {"box then add sphere: the union", {half, {1, 2, 1, 0}}, 48},
                 {"add sphere then box: the box", {{1, 2, 1, 0}, half}, 32},
                 {"unknown shape", {diff, {3, 2, 0, 1}}, 0}};
    int step = 0;
    for (auto& c : cases) {
        mProcesses.clear();
        for (const Step& st : c.steps) {
            auto* b = new VolumeBoolean_cls(wxString::Format("B%d", (int)mProcesses.size()), "Volume");
            b->mCBooleanShape.SetBodyFromData(st.shape);
            b->mCBooleanType.SetBodyFromData(st.type);
            if (st.shape == 1) b->GetPCParamGroup("Radius")->SetInitValue(st.lo, 0, 0, 0);
            else b->GetPCParamGroup("X Min/Max")->SetInitValue(st.lo, st.hi, 0, 0);
            mProcesses.emplace_back(b);
        }
        mRender.PrepareData(a, nullptr, step++, 0, Clone(), true, 0);
        int kept = 0;
        for (int n = 0; n < 64; n++) kept += mRender.mpData_uchar[n] == 9;
        EXPECT_EQ(kept, c.kept) << c.what;
        if (c.steps.size() == 1 && c.steps[0].shape == 1 && c.kept == 32) {
            EXPECT_EQ(At(0, 0, 0), 0);
            EXPECT_EQ(At(1, 2, 1), 9);
        }
    }
}

// Drawn as read (no blend, boolean or change of size), the buffer shows the snapshot's own
// voxels: no copy, and nothing counted twice. It keeps showing what it was prepared from, as a
// copy would: a snapshot read again takes new storage, and one released leaves its voxels with
// the buffer, which then counts them. Blends, booleans, downsizing and a preparation on a
// worker make a copy of their own and never write the snapshot's voxels.
TEST_F(VolumeFoRenderTest, DrawnAsReadItSharesTheSnapshotsVoxels)
{
    const long long n = 4 * 3 * 2;
    hvtest::TempDir dir;
    // Read again from another file (by a reader), or as the test volume for "None".
    const std::string file = dir.Write("again.df3", std::string("\0\4\0\3\0\2", 6) + std::string((size_t)n, '\x63'));
    VolumeSnap_cls* a = nullptr;
    for (const char* again : {file.c_str(), "None"}) {
        SCOPED_TRACE(again);
        a = Snap(4, 3, 2, false, [](int i, int j, int k) { return 10 + i + 4 * j + 12 * k; });
        mRender.PrepareData(a, nullptr, 0, 0.0, Clone(), true, 0.0);
        EXPECT_EQ(mRender.mpData_uchar, a->mpData_uchar);
        EXPECT_EQ(mRender.GetUsedMemoryByte(), 0);
        EXPECT_EQ(a->GetUsedMemoryByte(), n);
        EXPECT_EQ(At(3, 2, 1), 33);

        a->SetStrFile(wxString::FromUTF8(again));
        a->SetFileSequenceDual(nullptr, 0);
        auto* format = new VolumeFormatClone_cls();
        if (again == file.c_str()) a->ReadHeader(format, false);  // the same sizes: the storage is kept for the read
        if (!a->ReadData(format, false)) delete format;
        EXPECT_EQ(a->mpData_uchar[0], again == file.c_str() ? 0x63 : 255);
        EXPECT_NE(mRender.mpData_uchar, a->mpData_uchar);
        EXPECT_EQ(At(0, 0, 0), 10);
        EXPECT_EQ(mRender.GetUsedMemoryByte(), n);
        EXPECT_EQ(a->GetUsedMemoryByte(), n);
    }
    mRender.PrepareData(a, nullptr, 0, 0.0, Clone(), true, 0.0);
    EXPECT_EQ(At(0, 0, 0), 255);
    EXPECT_EQ(mRender.GetUsedMemoryByte(), 0);

    // A second buffer showing the same voxels: once the snapshot is gone, one of them counts.
    VolumeFoRender_cls next;
    next.PrepareData(a, nullptr, 0, 0.0, Clone(), false, 0.0);
    EXPECT_EQ(next.mpData_uchar, a->mpData_uchar);
    mSnaps.back().reset();
    EXPECT_EQ(At(0, 0, 0), 255);
    EXPECT_EQ(mRender.GetUsedMemoryByte(), n);
    EXPECT_EQ(mRender.GetUsedMemoryByte() + next.GetUsedMemoryByte(&mRender), n);
    next.Clear();
    EXPECT_EQ(mRender.GetUsedMemoryByte(), n);

    VolumeSnap_cls* b = Snap(4, 3, 2, false, [](int i, int, int) { return 20 + i; });
    VolumeSnap_cls* c = Snap(4, 3, 2, false, [](int i, int, int) { return 40 + i; });
    const std::vector<unsigned char> bVoxels(b->mpData_uchar, b->mpData_uchar + n);
    auto boolean = [] {
        auto* cut = new VolumeBoolean_cls("Cut", "Volume");
        cut->GetPCParamGroup("X Min/Max")->SetInitValue(0.5, 1, 0, 0);
        return cut;
    };
    struct Case {
        const char* what;
        std::function<Attribute_cls*()> process;  // none: blended with c
        int copyBytes;                            // of voxels and mask
        int at000;
    } cases[] = {{"blended", nullptr, (int)n, 30},
                 {"boolean", boolean, 2 * (int)n, 0},
                 {"downsized", [] { return Downsize(2, 1, 1); }, (int)n / 2, 20}};
    int step = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        mProcesses.clear();
        if (k.process) mProcesses.emplace_back(k.process());
        mRender.Clear();
        mRender.PrepareData(b, k.process ? nullptr : c, step++, k.process ? 0.0 : 0.5, Clone(), false, 0.0);
        EXPECT_NE(mRender.mpData_uchar, b->mpData_uchar);
        EXPECT_EQ(mRender.GetUsedMemoryByte(), k.copyBytes);
        EXPECT_EQ(At(0, 0, 0), k.at000);
        EXPECT_EQ(std::vector<unsigned char>(b->mpData_uchar, b->mpData_uchar + n), bVoxels);
    }
    // Divisors of one keep the size: shared again.
    mProcesses.clear();
    mProcesses.emplace_back(Downsize(1, 1, 1));
    mRender.PrepareData(b, nullptr, step++, 0.0, Clone(), false, 0.0);
    EXPECT_EQ(mRender.mpData_uchar, b->mpData_uchar);
    EXPECT_EQ(mRender.GetUsedMemoryByte(), 0);

    // Prepared on a worker (the next sample ahead): a copy.
    std::thread worker([&] { next.PrepareData(b, nullptr, 0, 0.0, Clone(), false, 0.0); });
    worker.join();
    EXPECT_NE(next.mpData_uchar, b->mpData_uchar);
    EXPECT_EQ(next.GetUsedMemoryByte(), n);
    EXPECT_EQ(next.mpData_uchar[3], 23);

    // Shared voxels let go of (before a worker prepares the buffer, or a rebuild) take the
    // step with them: prepared again for that step, the buffer shows the voxels again.
    mRender.PrepareData(b, nullptr, 30, 0.0, Clone(), false, 0.0);
    ASSERT_EQ(mRender.mpData_uchar, b->mpData_uchar);
    mRender.DropSharedVoxels();
    EXPECT_FALSE(mRender.IsSameStep(30, 0.0));
    mRender.PrepareData(b, nullptr, 30, 0.0, Clone(), false, 0.0);
    EXPECT_EQ(mRender.mpData_uchar, b->mpData_uchar);
    EXPECT_TRUE(mRender.IsSameStep(30, 0.0));
}

}  // namespace
