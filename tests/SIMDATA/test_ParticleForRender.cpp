#include <gtest/gtest.h>
#include <wx/log.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "support/HookSwap.h"
#include "support/KilledWrites.h"
#include "support/PrintWx.h"
#include "support/TestUtil.h"

namespace {

const bool GNoValues[3] = {false, false, false};

}  // namespace

// What the render arrays report for the memory budget is what the heap gave them, whichever
// optional arrays they keep.
TEST(ParticleForRender, ReportsTheBytesItsArraysTake)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator does not answer mallinfo2";
#endif
    auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return (long long)(m.uordblks + m.hblkhd);
    };
    const bool allValues[3] = {true, true, true};
    struct {
        bool alphaInterp, alpha, sizeMod, id, idLongLong;
        const bool* values;
    } cases[] = {
        {false, false, false, false, false, GNoValues},
        {true, true, true, true, true, allValues},
        {false, true, false, true, false, GNoValues},
    };
    const long long n = 1 << 20;
    for (const auto& c : cases) {
        ParticleForRender_cls r;
        const long long before = heap();
        ASSERT_TRUE(r.Allocate(n, c.alphaInterp, c.alpha, c.sizeMod, c.id, c.idLongLong, c.values));
        const long long taken = heap() - before;
        EXPECT_NEAR((double)r.GetUsedMemoryByte(), (double)taken, taken / 50.0)
            << "alphaInterp " << c.alphaInterp << " alpha " << c.alpha << " sizeMod " << c.sizeMod << " id " << c.id
            << " idLongLong " << c.idLongLong;
        r.Clear();
        EXPECT_EQ(r.GetUsedMemoryByte(), 0);
    }
}

TEST(ParticleForRender, AllocationKeepsFixedColumnsAndInitialises)
{
    ParticleForRender_cls r;
    EXPECT_EQ(r.SearchID(3), -1);
    ASSERT_TRUE(r.Allocate(5, true, true, false, true, false, GNoValues));
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(r.mpAlpha[i], 1.0f);
        EXPECT_EQ(r.mpSortIndex[i].mIndex, i);
    }
    EXPECT_EQ(r.mpSizeMod, nullptr);
    float* xyz = &r.mpXYZ[0][0];
    r.mpXYZ[2][1] = 7.0f;
    r.mpSize[4] = 3.0f;
    const bool values[3] = {false, true, false};
    ASSERT_TRUE(r.Allocate(5, false, true, true, true, false, values));
    EXPECT_EQ(&r.mpXYZ[0][0], xyz);
    EXPECT_EQ(r.mpXYZ[2][1], 7.0f);
    EXPECT_EQ(r.mpSize[4], 3.0f);
    EXPECT_EQ(r.mpAlphaInterp, nullptr);
    EXPECT_NE(r.mpSizeMod, nullptr);
    EXPECT_NE(r.mpValue[1], nullptr);

    r.Clear();
    EXPECT_EQ(r.mNumParticle, 0);
    ASSERT_TRUE(r.Allocate(20001, false, true, true, false, false, GNoValues));  // two fill workers
    bool init = true;
    for (int i = 0; i < 20001; i++) init = init && r.mpAlpha[i] == 1.0f && r.mpSortIndex[i].mIndex == i;
    EXPECT_TRUE(init);

    // The reset before the modifiers: opacity not 0 back to 1, size factors 1.
    r.mpAlpha[0] = 0.25f;
    r.mpAlpha[1] = 0.0f;
    r.mpSizeMod[2] = 5.0f;
    ThreadFillInitDataParticle_cls reset;
    reset.SetParameters(r.mpAlpha, r.mpSortIndex, r.mpSizeMod, true);
    reset.SetRange(0, 3);
    reset.DummyEntry();
    EXPECT_EQ(r.mpAlpha[0], 1.0f);
    EXPECT_EQ(r.mpAlpha[1], 0.0f);
    EXPECT_EQ(r.mpSizeMod[2], 1.0f);
}

// Frames whose counts differ write into the arrays they have, which hold at least the count:
// a count that fits and needs at least half of them keeps them, one that grows past them gets
// room for a sixteenth more, and one that needs less than half gets arrays of its own size.
TEST(ParticleForRender, ArraysAreKeptForCountsTheyHold)
{
    ParticleForRender_cls r;
    ASSERT_TRUE(r.Allocate(1000, false, true, false, true, false, GNoValues));
    const float* xyz = &r.mpXYZ[0][0];
    struct Step {
        long long n;
        bool same;
        long long held;
    } steps[] = {{900, true, 1000}, {1000, true, 1000}, {500, true, 1000}, {1600, false, 1700},
                 {1700, true, 1700}, {849, false, 849}, {0, false, 0}, {3, false, 3}};
    for (const Step& s : steps) {
        r.mpAlpha[0] = 0.0f;
        r.mpSortIndex[0].mIndex = 77;
        ASSERT_TRUE(r.Allocate(s.n, false, true, false, true, false, GNoValues)) << s.n;
        // (Arrays made anew may come back at the same address.)
        if (s.same) {
            EXPECT_EQ(&r.mpXYZ[0][0], xyz) << s.n;
        }
        EXPECT_EQ(r.mNumParticle, s.n);
        EXPECT_EQ(r.mNumAllocated, s.held) << s.n;
        // Position, colour S and T, opacity, bits, the sort pair, size, type and ID.
        EXPECT_EQ(r.GetUsedMemoryByte(), s.held * (12 + 4 + 4 + 4 + 1 + 8 + 4 + 1 + 4)) << s.n;
        bool init = true;
        for (long long i = 0; i < s.n; i++) init = init && r.mpAlpha[i] == 1.0f && r.mpSortIndex[i].mIndex == i;
        EXPECT_TRUE(init) << s.n;
        // An optional array asked for later is made for all the room.
        ASSERT_TRUE(r.Allocate(s.n, false, true, true, true, false, GNoValues));
        r.mpSizeMod[std::max(s.held, 1LL) - 1] = 2.0f;
        ASSERT_TRUE(r.Allocate(s.n, false, true, false, true, false, GNoValues));
        xyz = &r.mpXYZ[0][0];
    }
}

TEST(ParticleForRender, SearchID)
{
    ParticleForRender_cls r;
    ASSERT_TRUE(r.Allocate(3000, false, false, false, true, true, GNoValues));
    for (int i = 0; i < 3000; i++) {
        r.mpID[i] = 2 * i;
        r.mpIDLongLong[i] = i;  // all below the IDs sought in the 32-bit array
    }
    EXPECT_EQ(r.SearchID(2500), 2500);
    EXPECT_EQ(r.SearchID(2 * 2999), 2999);  // the 64-bit array runs out; the 32-bit one has it
    EXPECT_EQ(r.SearchID(2 * 2999 + 1), -1);
    r.Allocate(3000, false, false, false, true, false, GNoValues);
    EXPECT_EQ(r.SearchID(2 * 1234), 1234);
    EXPECT_EQ(r.SearchID(2 * 1234 + 1), -1);
}

TEST(ParticleForRender, ChangeTests)
{
    ParticleForRender_cls r;
    EXPECT_TRUE(r.CheckUpdate(3, 0.5f, "sig", 0.1));
    EXPECT_FALSE(r.CheckUpdate(3, 0.5f, "sig", 0.1));
    r.mbUpdateOnTime = false;
    EXPECT_FALSE(r.CheckUpdate(3, 0.5f, "sig", 0.2));
    r.mbUpdateOnTime = true;
    EXPECT_TRUE(r.CheckUpdate(3, 0.5f, "sig", 0.3));
    EXPECT_TRUE(r.CheckUpdate(3, 0.5f, "sih", 0.3));
    EXPECT_TRUE(r.CheckUpdate(4, 0.5f, "sih", 0.3));
    EXPECT_TRUE(r.CheckUpdate(4, 0.6f, "sih", 0.3));

    wxString unused;
    PositionAndDirection_cls cam;
    EXPECT_TRUE(r.CheckUpdateSort(1, cam, 0.999f, unused));  // the first call always sorts
    EXPECT_FALSE(r.CheckUpdateSort(1, cam, 0.999f, unused));
    EXPECT_TRUE(r.CheckUpdateSort(1, cam, 1.0f, unused));
    PositionAndDirection_cls turned = cam;
    turned.mDirection.RotateYaw(5.0);
    EXPECT_TRUE(r.CheckUpdateSort(1, turned, 0.999f, unused));
    turned.mDirection.RotateYaw(1.0);  // cosine 0.99985: within the frequency
    EXPECT_FALSE(r.CheckUpdateSort(1, turned, 0.999f, unused));
    EXPECT_TRUE(r.CheckUpdateSort(3, cam, 0.999f, unused));
    PositionAndDirection_cls moved = cam;
    moved.mPosition.x += 1e-7;
    EXPECT_FALSE(r.CheckUpdateSort(3, moved, 0.999f, unused));
    moved.mPosition.x += 1e-5;
    EXPECT_TRUE(r.CheckUpdateSort(3, moved, 0.999f, unused));
    EXPECT_TRUE(r.CheckUpdateSort(5, moved, 0.999f, unused));
    EXPECT_FALSE(r.CheckUpdateSort(5, cam, 0.999f, unused));
}

TEST(ParticleForRender, DownsizingCountsAndHiddenMaterials)
{
    ParticleSnap_cls snap(nullptr, 0);
    snap.AllocateIfNot(10, 10);
    EXPECT_EQ(ParticleForRender_cls::GetNumDownsized(&snap, 3, 0), 4);
    EXPECT_EQ(ParticleForRender_cls::GetNumDownsized(&snap, 3, 1), 10);
    EXPECT_EQ(ParticleForRender_cls::GetDownsizeIncrement(&snap, 3, 0, 10, 4), 2);
    EXPECT_EQ(ParticleForRender_cls::GetDownsizeIncrement(&snap, 3, 1, 10, 4), 6);
    EXPECT_EQ(ParticleForRender_cls::GetDownsizeIncrement(&snap, 3, 0, 10000, 0), 3334);
    EXPECT_EQ(ParticleForRender_cls::GetDownsizeIncrement(&snap, 3, 0, 4, 4), 0);
    EXPECT_TRUE(ParticleForRender_cls::IsHide(0, 3, 0, 0));
    EXPECT_TRUE(ParticleForRender_cls::IsHide(1, 0, 0, 4));
    EXPECT_TRUE(ParticleForRender_cls::IsHide(2, 0, 4, 0));
    EXPECT_FALSE(ParticleForRender_cls::IsHide(2, 3, 0, 4));
}

TEST(ParticleForRender, ColourBySortQuantity)
{
    float S[3] = {-1, -1, -1}, T[3] = {-1, -1, -1};
    int use[10] = {1, 1, 0}, depend[10] = {9, 9, 9};
    unsigned char type[3] = {0, 1, 2};
    ArrayAndIndex_cls rec[3];
    rec[0].mfKey = -3.0f;
    rec[1].mfKey = -7.0f;
    std::vector<double> ranges[10];
    ranges[0] = {1.0, 5.0};
    ranges[1] = {2.0, 2.0};
    ThreadCurveDependOnSort_cls job;
    job.SetParameters(S, T, use, depend, type, rec, ranges, 3, 0.0);
    job.SetRange(0, 3);
    job.DummyEntry();
    EXPECT_FLOAT_EQ(S[0], 0.5f);
    EXPECT_EQ(S[1], 1.0f);
    EXPECT_EQ(S[2], -1.0f);  // another material keeps its coordinates
    // Rows of the first of four blocks of three materials.
    EXPECT_FLOAT_EQ(T[0], 0.5f / 3.0f / 4.0f);
    EXPECT_FLOAT_EQ(T[1], 1.5f / 3.0f / 4.0f);
}

TEST(ParticleForRender, ExportAndInformation)
{
    hvtest::TempDir dir;
    ParticleForRender_cls r;
    const bool values[3] = {true, false, true};
    ASSERT_TRUE(r.Allocate(2, false, true, false, true, false, values));
    for (int i = 0; i < 2; i++) {
        r.mpXYZ[i][0] = (float)i;
        r.mpID[i] = 10 + i;
        r.mpType[i] = i ? 200 : 3;
        r.mpSize[i] = 0.5f;
        r.mpValue[0][i] = 1.5f;
        r.mpValue[2][i] = 2.5f;
    }
    EXPECT_EQ(r.GetStrExportFormat(0), "x y z ID type(int) size value0 value2 \nx y z ID type(int) size value0 value2 \n...\n");
    EXPECT_EQ(r.GetStrExportFormat(1), "xyz : float[2][3]\nID : int[2]\ntype : int[2]\nsize : float[2]\n"
                                       "value0 : float[2]\nvalue2 : float[2]\n");
    EXPECT_EQ(r.GetStrExportFormat(2), "");
    ASSERT_TRUE(r.ExportSnap(dir.File("h.bin"), 0));
    ASSERT_TRUE(r.ExportSnap(dir.File("v.bin"), 1));
    const std::string h = hvtest::ReadFileBytes(dir.File("h.bin"));
    const std::string v = hvtest::ReadFileBytes(dir.File("v.bin"));
    ASSERT_EQ(h.size(), 2u * 32u);
    ASSERT_EQ(v.size(), 2u * 32u);
    int type1;
    float value2;
    std::memcpy(&type1, h.data() + 32 + 16, 4);
    std::memcpy(&value2, h.data() + 32 + 28, 4);
    EXPECT_EQ(type1, 200);
    EXPECT_EQ(value2, 2.5f);
    std::memcpy(&type1, v.data() + 24 + 8 + 4, 4);
    EXPECT_EQ(type1, 200);
    EXPECT_EQ(r.GetStrInfo(1), "PNum(current):2\nValue0(current): 1.500000\nValue2(current): 2.500000\n");
    EXPECT_EQ(r.GetStrInfo(2), "PNum(current):2\n");
    {
        // The failure reaches the main window with its reason.
        static wxString posted;
        hvtest::HookSwap<ModelHooks_cls> hooks;
        hooks.mHooks.mpPostLog = [](const wxString& text) { posted = text; };
        EXPECT_FALSE(r.ExportSnap(dir.File("no/such/dir.bin"), 0));
        EXPECT_EQ(posted, wxString(dir.File("no/such/dir.bin")) + "::Export Failed: the folder may not be written: " +
                              wxSysErrorMsgStr(ENOENT) + "\n");
    }

    // Root passes every permission check, yet another user's read-only file stays as it is,
    // whichever snapshot is exported.
    if (::geteuid() != 0) return;
    const std::string theirs = dir.Write("theirs.bin", "theirs\n");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
    EXPECT_FALSE(r.ExportSnap(theirs, 0));
    ParticleSequence_cls seq;
    ParticleSnap_cls snap(&seq, 0);
    EXPECT_FALSE(snap.ExportSnap(theirs, 0));
    EXPECT_EQ(hvtest::ReadFileBytes(theirs), "theirs\n");
}

// An export over an earlier one, killed at any moment, leaves one of the two files whole
// (the two layouts of the same particles give different bytes).
TEST(ParticleForRender, KilledExportsLeaveAWholeFile)
{
    hvtest::TempDir dir;
    ParticleForRender_cls r;
    const int n = 100000;
    const bool values[3] = {true, false, false};
    ASSERT_TRUE(r.Allocate(n, false, true, false, true, false, values));
    for (int i = 0; i < n; i++) {
        r.mpXYZ[i][0] = (float)i;
        r.mpID[i] = i;
        r.mpType[i] = (unsigned char)(i % 7);
        r.mpSize[i] = 0.5f;
        r.mpValue[0][i] = (float)i * 0.25f;
    }
    const std::string path = dir.File("render.bin");
    hvtest::ExpectKilledWritesLeaveWholeFiles(path, [&](int k) { return r.ExportSnap(path, k); });
}
