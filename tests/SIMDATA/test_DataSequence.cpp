#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "support/ModelRegistryFixture.h"
#include "PARAMETER/clsParamGroup.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsImageSequence.h"

namespace {

// A remap group whose one member holds a constant value.
std::unique_ptr<ParamGroup_cls> ConstRemap(double value)
{
    wxArrayString members;
    members.Add("idx");
    auto g = std::make_unique<ParamGroup_cls>("Remap", members);
    g->SetInitValue(value, 0, 0, 0);
    return g;
}

class DataSequenceTest : public ModelRegistryFixture {
protected:
    // A numbered image sequence of n files, every slot filled.
    void MakeSequence(int n, bool fill = true)
    {
        std::string first = simtest::WriteNumbered(mDir, "out", ".bin", n, "x");
        mSeq.Set(first, 0, 1);
        mSeq.CalcMaxOffset(true);
        mSeq.mbSequence = mSeq.GetCount() != 1;
        if (fill)
            for (int i = 0; i < n; i++) mSeq.GenerateIfNot(i);
    }
    hvtest::TempDir mDir;
    ImageSequence_cls mSeq;
};

TEST_F(DataSequenceTest, FramesMapToDataIndicesWithWrapClampAndRemap)
{
    MakeSequence(10, false);
    ASSERT_EQ(mSeq.GetCount(), 10);
    ASSERT_EQ(mSeq.GetNumSlot(), 10);
    struct {
        int frame;
        bool wrap;
        int expected;
    } cases[] = {{12, true, 2}, {12, false, 9}, {5, false, 5}, {10, true, 0}, {-3, true, -3}, {-3, false, -3}};
    for (auto& c : cases) EXPECT_EQ(mSeq.GetRemappedIndex(c.frame, nullptr, 0.0, c.wrap), c.expected) << c.frame;

    // The remap value is floored after adding 0.000001.
    EXPECT_EQ(mSeq.GetRemappedIndex(0, ConstRemap(2.9999995).get(), 0.5, false), 3);
    EXPECT_EQ(mSeq.GetRemappedIndex(0, ConstRemap(2.99999).get(), 0.5, false), 2);
    EXPECT_EQ(mSeq.GetRemappedIndex(0, ConstRemap(1e30).get(), 0.5, false), 9);
}

// The read-ahead looks no further than there are files and frames, whatever the length: a
// huge length over no files costs nothing.
TEST_F(DataSequenceTest, ReadAheadStepsAreBoundedByFilesAndFrames)
{
    simtest::SetPrefInt("PrefetchLength=", 2147483647);
    struct {
        int frameMax, frame, files;
        bool remapped;
        int steps;
    } cases[] = {{100, 3, 0, true, 0},   {100, 3, 0, false, 0},  {100, 3, 10, false, 7},
                 {100, 3, 10, true, 98}, {100, 12, 10, false, 0}, {0, 0, 5, true, 1}};
    for (auto& c : cases) {
        simtest::SetClock(c.frameMax, c.frame);
        EXPECT_EQ(mSeq.GetPrefetchSteps(c.frame, c.files, c.remapped), c.steps) << c.frameMax << " " << c.frame << " " << c.files;
    }
    simtest::SetPrefInt("PrefetchLength=", 4);
    simtest::SetClock(100, 3);
    EXPECT_EQ(mSeq.GetPrefetchSteps(3, 10, true), 4);
}

TEST_F(DataSequenceTest, PriorityWindowRunsFromOneBehindToPrefetchAhead)
{
    MakeSequence(100);
    simtest::SetPrefInt("PrefetchLength=", 10);
    struct {
        int current, lo, hi;
    } cases[] = {{10, 9, 20}, {95, 94, 99}, {0, 0, 10}};
    for (auto& c : cases) {
        simtest::SetClock(100, c.current);
        mSeq.MarkPriority(nullptr, false);
        for (int i = 0; i < 100; i++) {
            DataSnap_cls* s = mSeq.GetPCSnap(i);
            EXPECT_EQ(s->mbPriority, i >= c.lo && i <= c.hi) << "current " << c.current << " frame " << i;
            EXPECT_EQ(s->mDistance, std::abs(i - c.current));
        }
    }

    // A scene of length 0 changes nothing.
    mSeq.GetPCSnap(50)->mbPriority = true;
    simtest::SetClock(0, 0);
    mSeq.MarkPriority(nullptr, false);
    EXPECT_TRUE(mSeq.GetPCSnap(50)->mbPriority);

    // Every frame remapped to slot 5: the last frame decides.
    simtest::SetClock(100, 10);
    mSeq.MarkPriority(ConstRemap(5).get(), false);
    EXPECT_FALSE(mSeq.GetPCSnap(5)->mbPriority);
    EXPECT_EQ(mSeq.GetPCSnap(5)->mDistance, 89);
}

// The marks are those of the walk through every frame, where the last frame that maps to a slot
// decides, for remapped, wrapped and clamped frames alike. A remap is walked once and not again
// while it stands; without a remap no frame is walked at all.
TEST_F(DataSequenceTest, PriorityMarksAreThoseOfEveryFrameWithTheRemapWalkedOnce)
{
    const int n = 40;
    MakeSequence(n);
    simtest::SetPrefInt("PrefetchLength=", 7);
    const std::unique_ptr<ParamGroup_cls> ramp = simtest::RampRemap(-3, 57);
    auto walk = [&](ParamGroup_cls* remap, bool wrap, int F, int C) {
        std::vector<std::pair<bool, int>> marks((size_t)n, {false, -7});
        const long long e = (long long)C + 7 + 1, E = e <= 0 ? 0 : std::min<long long>(e, F);
        for (int i = 0; i < F; i++) {
            const int s = mSeq.GetRemappedIndex(i, remap, (double)i / F, wrap);
            if (s >= 0 && s < n) marks[(size_t)s] = {i < E && i >= C - 1, std::abs(i - C)};
        }
        return marks;
    };
    auto unmark = [&] {
        for (int s = 0; s < n; s++) {
            mSeq.GetPCSnap(s)->mbPriority = false;
            mSeq.GetPCSnap(s)->mDistance = -7;
        }
    };
    for (ParamGroup_cls* remap : {(ParamGroup_cls*)nullptr, ramp.get()})
        for (bool wrap : {false, true})
            for (int F : {7, 40, 41, 1000})
                for (int C : {0, 5, F - 1}) {
                    unmark();
                    simtest::SetClock(F, C);
                    mSeq.MarkPriority(remap, wrap);
                    const auto marks = walk(remap, wrap, F, C);
                    for (int s = 0; s < n; s++)
                        EXPECT_EQ(std::make_pair(mSeq.GetPCSnap(s)->mbPriority, mSeq.GetPCSnap(s)->mDistance),
                                  marks[(size_t)s])
                            << (remap ? "remap" : "plain") << " wrap " << wrap << " F " << F << " C " << C << " slot " << s;
                }

    const std::unique_ptr<ParamGroup_cls> counted = simtest::RampRemap(0, n - 1);
    simtest::CountEvaluations(counted.get(), "return idx");
    unmark();
    simtest::SetClock(100000, 10);
    mSeq.MarkPriority(counted.get(), false);
    const long long once = simtest::Evaluations(counted.get());
    EXPECT_GT(once, 0);
    EXPECT_LE(once, 100000);
    simtest::SetClock(100000, 51280);
    mSeq.MarkPriority(counted.get(), false);
    EXPECT_EQ(simtest::Evaluations(counted.get()), once);
    const auto marks = walk(counted.get(), false, 100000, 51280);
    for (int s = 0; s < n; s++)
        EXPECT_EQ(std::make_pair(mSeq.GetPCSnap(s)->mbPriority, mSeq.GetPCSnap(s)->mDistance), marks[(size_t)s]) << s;
    const long long walked = simtest::Evaluations(counted.get());
    counted->mVCParameter[0].mVCKey[1].mdValue = n / 2;  // a changed key: walked again
    mSeq.MarkPriority(counted.get(), false);
    EXPECT_GT(simtest::Evaluations(counted.get()), walked);
}

TEST_F(DataSequenceTest, ReleaseCandidateByStampAndDistance)
{
    MakeSequence(4);
    for (int i = 0; i < 4; i++) mSeq.GetPCSnap(i)->mbPriority = true;
    EXPECT_EQ(mSeq.GetOldestDrawnIndex(), -1);

    DataSnap_cls* a = mSeq.GetPCSnap(1);
    DataSnap_cls* b = mSeq.GetPCSnap(3);
    a->mbPriority = b->mbPriority = false;
    a->mDrawStamp = 5;
    a->mDistance = 0;  // score 5
    b->mDrawStamp = 7;
    b->mDistance = 6;  // score 4
    EXPECT_EQ(mSeq.GetOldestDrawnIndex(), 3);
    b->mDistance = 4;  // score 5: the tie goes to the lower slot
    EXPECT_EQ(mSeq.GetOldestDrawnIndex(), 1);
    b->mDistance = 5;  // 7 - 2.5 = 4.5 truncates to 4
    EXPECT_EQ(mSeq.GetOldestDrawnIndex(), 3);
}

TEST_F(DataSequenceTest, SingleFileUsesSlotZeroAndIsNeverReleased)
{
    std::string path = mDir.Write("one.bin", "x");
    mSeq.Set(path, 0, 1);
    mSeq.CalcMaxOffset(false);
    EXPECT_EQ(mSeq.GetCount(), 1);
    EXPECT_FALSE(mSeq.mbSequence);
    EXPECT_TRUE(mSeq.IsDataValid());
    ImageSnap_cls* s = mSeq.GenerateIfNot(50);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mIndex, 0);
    EXPECT_EQ(mSeq.GenerateIfNot(-4), s);
    s->mbPriority = true;
    simtest::SetClock(100, 40);
    mSeq.MarkPriority(nullptr, false);
    EXPECT_FALSE(s->mbPriority);
    EXPECT_EQ(mSeq.GetOldestDrawnIndex(), -1);

    // A missing single file leaves the sequence invalid.
    mSeq.Set(mDir.File("missing.bin"), 0, 1);
    mSeq.CalcMaxOffset(false);
    EXPECT_FALSE(mSeq.IsDataValid());
}

TEST_F(DataSequenceTest, ImageSlotsClampAndSnapshotsAreCreatedOnce)
{
    MakeSequence(10, false);
    EXPECT_EQ(mSeq.GetPCSnap(3), nullptr);
    ImageSnap_cls* s = mSeq.GenerateIfNot(50);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mIndex, 9);
    EXPECT_EQ(mSeq.GenerateIfNot(9), s);
    EXPECT_EQ(mSeq.GetPCSnap(1000), s);
    ImageSnap_cls* zero = mSeq.GenerateIfNot(0);
    EXPECT_EQ(mSeq.GetPCSnap(-3), zero);
    s->mWidth = 640;
    s->mHeight = 480;
    EXPECT_EQ(s->GetStrInfo(), "640x480\n");
    EXPECT_EQ(mSeq.GetTotalUsedMemoryMB(), 0);

    // A pattern without files: no slots, nothing created.
    mSeq.Set(mDir.File("none_0000.bin"), 0, 1);
    mSeq.CalcMaxOffset(true);
    EXPECT_EQ(mSeq.GetCount(), 0);
    EXPECT_EQ(mSeq.mppSnap, nullptr);
    EXPECT_EQ(mSeq.GenerateIfNot(0), nullptr);
    EXPECT_EQ(mSeq.GetOldestDrawnIndex(), -1);
    EXPECT_FALSE(mSeq.IsDataValid());
}

TEST_F(DataSequenceTest, ClearResetsCountsWithOrWithoutSlots)
{
    mSeq.FileSequenceDual_cls::miFileNum1 = 4;
    mSeq.FileSequenceDual_cls::miFileNum2 = 7;
    mSeq.ClearSequence();
    EXPECT_EQ(mSeq.FileSequence_cls::miFileNum, -1);
    EXPECT_EQ(mSeq.FileSequenceDual_cls::miFileNum1, -1);
    EXPECT_EQ(mSeq.FileSequenceDual_cls::miFileNum2, -1);

    MakeSequence(3);
    mSeq.ClearSequence();
    EXPECT_EQ(mSeq.mppSnap, nullptr);
    EXPECT_EQ(mSeq.GetCount(), -1);
    EXPECT_EQ(mSeq.GetPCSnap(0), nullptr);
}

TEST_F(DataSequenceTest, DrawClockStampsAndReadFlags)
{
    MakeSequence(3);
    DataSnap_cls* s = mSeq.GetPCSnap(1);
    s->MarkDraw();
    EXPECT_EQ(s->mDrawStamp, -1);
    EXPECT_EQ(mSeq.mDrawClock, 0);
    mSeq.GetPCSnap(2)->MarkDraw();
    EXPECT_EQ(mSeq.GetPCSnap(2)->mDrawStamp, 0);

    EXPECT_FALSE(s->IsReading());
    s->WaitReadingThread(3);  // nothing started: returns at once
    s->SetReadStarted(true);
    EXPECT_TRUE(s->IsReading());
    s->mbReadDone = true;
    EXPECT_FALSE(s->IsReading());
    s->WaitReadingThread(3);

    mSeq.PushLock();
    mSeq.PushLock();
    EXPECT_EQ(mSeq.mReadingLock.load(), 2);
    mSeq.PopLock();
    mSeq.PopLock();
    EXPECT_EQ(mSeq.mReadingLock.load(), 0);
}

TEST_F(DataSequenceTest, InfoTextNamesFolderPatternAndRange)
{
    EXPECT_EQ(mSeq.GetStrInfo(false), "");
    MakeSequence(100, false);
    EXPECT_EQ(mSeq.GetStrInfo(false), wxString(mDir.Path()) + "/\nout_%04d.bin\n0 - 99\n");

    mSeq.SetDual(mDir.File("vol_%03d_%04d.png"), 0, 0, 1, 1);
    mSeq.FileSequenceDual_cls::miFileNum1 = 3;
    EXPECT_EQ(mSeq.GetStrInfo(true), wxString(mDir.Path()) + "/\nvol_%03d_%04d.png\n0 - 2\n");

    // Slices numbered without a frame number are one volume, frame 0 (they showed "-1 - -1").
    for (const char* name : {"slice0000.png", "slice_0.png"}) {
        SCOPED_TRACE(name);
        mSeq.SetDual(mDir.File(name), 0, 0, 1, 1);
        mSeq.FileSequenceDual_cls::CalcMaxOffsetDual(false);
        const wxString pattern = wxString(name).StartsWith("slice_") ? "slice_%01d.png" : "slice%04d.png";
        EXPECT_EQ(mSeq.GetStrInfo(true), wxString(mDir.Path()) + "/\n" + pattern + "\n0 - 0\n");
    }
}

// Once a sequence exists, a block under the 1 MiB mapping threshold that is freed at the heap's
// top stays there for the next: the heap's end does not move back, so taking the block again
// costs no fresh pages (the software renderer frees and takes such blocks for every draw and
// frame). Before, every free past 128 KiB at the top gave the pages back to the system.
TEST_F(DataSequenceTest, BlocksFreedAtTheHeapsTopStayForTheNext)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator is not the one the program runs with";
#endif
    for (size_t size : {size_t(200) << 10, size_t(900) << 10}) {
        SCOPED_TRACE(size);
        int givenBack = 0;
        for (int i = 0; i < 5; i++) {
            char* block = static_cast<char*>(std::malloc(size));
            ASSERT_NE(block, nullptr);
            std::memset(block, 1, size);
            const void* end = sbrk(0);
            std::free(block);
            if (sbrk(0) < end) givenBack++;
        }
        EXPECT_EQ(givenBack, 0);
    }
}

TEST_F(DataSequenceTest, TimelineColours)
{
    EXPECT_EQ(mSeq.mCColorRow, ColorRGBA_cls(204, 204, 164));
    EXPECT_EQ(mSeq.mCColorSpan, ColorRGBA_cls(248, 248, 196));
}

}  // namespace
