/*
 * Tests the streamline snapshot and sequence. Each file line holds x y z, a value and a strand
 * index; files are read through a format clone, and the vertex, value and index arrays are
 * checked. ReadInline shows the call order the tests use: set the file, read the header, then read
 * the data, deleting the clone only when ReadData returns 0. The sequence tests set a clock frame
 * and the PrefetchLength preference, then drive PrefetchData one step at a time. After each step
 * they wait on every slot's reading thread before checking which snapshots exist and what memory
 * they hold.
 */
#include <gtest/gtest.h>

#include <wx/utils.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "PARAMETER/clsParamGroup.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "support/TestUtil.h"

namespace {

class StreamlineTest : public ModelRegistryFixture {
protected:
    // The version is set on mFormat before copying, so the clone carries it. Later edits to
    // mFormat do not reach the clone, as FormatSettingAndClone checks.
    StreamlineFormatClone_cls* Clone(int version)
    {
        mFormat.mCVersion.SetBodyFromData(version);
        auto* c = new StreamlineFormatClone_cls();
        c->CloneFromFormat(mFormat);
        return c;
    }
    // Reads one file into a fresh snapshot on the calling thread.
    void ReadInline(StreamlineSnap_cls& snap, const wxString& path, int version = 0)
    {
        snap.SetStrFile(path);
        snap.ReadHeader(nullptr);
        StreamlineFormatClone_cls* c = Clone(version);
        // A return of 0 means the clone was not kept, so the test deletes it; otherwise it is left
        // alone.
        if (snap.ReadData(c, false) == 0) delete c;
    }
    std::vector<int> Indices(StreamlineSnap_cls& s)
    {
        // Leaves out the first and last vertex, the added end vertices, so one index remains per
        // file line.
        return std::vector<int>(s.mpIndex + 1, s.mpIndex + s.mNumVertex - 1);
    }
    // The helix shown for "None" has 130 vertices. Vertex i has x = sin(0.1 i), y = cos(0.1 i), z
    // = 0.025 i, value i/10 and strand i/10, so vertex 129 lies on strand 12. No file was read, so
    // the header stays invalid.
    static void ExpectHelix(StreamlineSnap_cls& s)
    {
        ASSERT_EQ(s.mNumVertex, 130);
        EXPECT_EQ(s.mStrFileData, "None");
        EXPECT_FALSE(s.mbHeaderValid);
        for (int i : {0, 7, 129}) {
            EXPECT_FLOAT_EQ(s.mpXYZ[i][0], (float)std::sin(0.1 * i));
            EXPECT_FLOAT_EQ(s.mpXYZ[i][1], (float)std::cos(0.1 * i));
            EXPECT_FLOAT_EQ(s.mpXYZ[i][2], (float)(i * 0.1 * 0.25));
            EXPECT_FLOAT_EQ(s.mpU[i], (float)(i / 10.0));
            EXPECT_EQ(s.mpIndex[i], i / 10);
        }
    }

    hvtest::TempDir mDir;
    StreamlineFormat_cls mFormat{nullptr, "Stream"};
    StreamlineSequence_cls mSeq;
};

TEST_F(StreamlineTest, FormatSettingAndClone)
{
    // The tag joins SceneObj, the name given to the format ("Stream") and Format.
    EXPECT_EQ(mFormat.mCConfList.mstrTag, "SceneObj::Stream::Format");
    wxString text;
    mFormat.Serialize(text);
    // The serialized form holds only the Version item, at its default 0.
    EXPECT_EQ(text, "ConfItemList::Begin::SceneObj::Stream::Format\nVersion=0\nConfItemList::End\n");
    StreamlineFormatClone_cls* c = Clone(1);
    mFormat.mCVersion.SetBodyFromData(0);  // an edit after the copy is not seen by the reader
    EXPECT_EQ(c->GetVersion(), 1);
    delete c;
}

TEST_F(StreamlineTest, TwoLineFileGetsEndVertices)
{
    StreamlineSnap_cls s(&mSeq, 0);
    // Lines at x=0 and x=1 get an end vertex on each side, extended along the line: x = -1 and x =
    // 2.
    ReadInline(s, mDir.Write("two.txt", "0 0 0 0.5 0\n1 0 0 0.5 0\n"));
    ASSERT_EQ(s.mNumVertex, 4);
    EXPECT_TRUE(s.mbHeaderValid);
    EXPECT_TRUE(s.mbReadDone);
    const float xs[] = {-1, 0, 1, 2};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(s.mpXYZ[i][0], xs[i]);
        EXPECT_FLOAT_EQ(s.mpXYZ[i][1], 0);
        EXPECT_FLOAT_EQ(s.mpU[i], 0.5f);
    }
    // 96 bytes for 4 vertices, 24 bytes each.
    EXPECT_EQ(s.GetUsedMemoryByte(), 96);
    // The info text gives the full path, the file name, the vertex count and the highest strand
    // index.
    EXPECT_EQ(s.GetStrInfo(), wxString(mDir.File("two.txt")) + "\ntwo.txt\nvertexNum = 4\nmaxIndex = 0\n");
}

TEST_F(StreamlineTest, StrandIndexRule)
{
    // The cases trace the rule. A positive value is stored as is and becomes the current strand. A
    // 0 takes the current strand. A -1 is stored as -1 and raises the current strand by one, so
    // "-1 -1 0" ends with 2 and "5 0 7 0" gives 5 5 7 7.
    struct {
        const char* column;
        std::vector<int> stored;
        int maxIndex;
    } cases[] = {
        {"0 0 -1 0 0", {0, 0, -1, 1, 1}, 1},
        {"5 0 7 0", {5, 5, 7, 7}, 7},
        {"-1 -1 0", {-1, -1, 2}, 2},
    };
    int k = 0;
    for (auto& c : cases) {
        std::string text;
        std::istringstream col(c.column);
        int v;
        while (col >> v) text += "1 2 3 0.25 " + std::to_string(v) + "\n";
        StreamlineSnap_cls s(&mSeq, 0);
        ReadInline(s, mDir.Write("idx" + std::to_string(k++) + ".txt", text));
        EXPECT_EQ(Indices(s), c.stored) << c.column;
        EXPECT_EQ(s.mMaxIndex.load(), c.maxIndex) << c.column;
    }
}

// Only an object that names no file shows the helix: a named file that cannot be read, or holds
// fewer than two lines, shows nothing and says why.
TEST_F(StreamlineTest, OnlyNoneShowsTheHelixUnreadableFilesShowNothing)
{
    StreamlineSnap_cls none(&mSeq, 0);
    testing::internal::CaptureStdout();
    ReadInline(none, "None");
    testing::internal::GetCapturedStdout();
    ExpectHelix(none);
    EXPECT_FALSE(none.IsReadFailed());
    EXPECT_EQ(none.DefaultData(), 0);  // already shown: nothing to do

    struct Case {
        std::string path;
        const char* why;
    } cases[] = {{mDir.Write("one.txt", "1 2 3 4 0\n"), "the file holds 1 line(s), a streamline needs two"},
                 {mDir.Write("empty.txt", ""), "the file holds 0 line(s), a streamline needs two"},
                 {mDir.File("missing.txt"), "No such file or directory"},
                 {mDir.Path(), "not a regular file"}};
    for (const Case& c : cases) {
        StreamlineSnap_cls s(&mSeq, 0);
        testing::internal::CaptureStdout();
        ReadInline(s, c.path);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.mNumVertex, 0) << c.path;
        EXPECT_EQ(s.mpXYZ, nullptr) << c.path;
        EXPECT_FALSE(s.mbReadDone);
        EXPECT_TRUE(s.IsReadFailed()) << c.path;
        EXPECT_EQ(s.mStrReadError, wxString::FromUTF8(c.path.c_str()) + ": " + c.why);
        EXPECT_TRUE(s.GetStrInfo().Contains(c.why)) << s.GetStrInfo();
        // Only the missing file and the directory fail in the header reader, which prints to
        // stdout. Files with too few lines fail later and print nothing.
        const bool unreadable = c.path == cases[2].path || c.path == cases[3].path;
        EXPECT_EQ(out, unreadable ? "Read Header Fails!!\n" : "") << c.path;
    }
}

TEST_F(StreamlineTest, GzipReadsLikePlainAndTwinsAreFound)
{
    // With and without a last line feed, with CR LF.
    const std::string texts[] = {"0 0 0 0.5 0\n1 1 0 0.25 -1\n2 0 3 1 0\n", "0 0 0 0.5 0\n1 1 0 0.25 -1\n2 0 3 1 0",
                                 "0 0 0 0.5 0\r\n1 1 0 0.25 -1\r\n2 0 3 1 0\r\n"};
    int k = 0;
    for (const std::string& text : texts) {
        std::string plain = mDir.Write("p" + std::to_string(k) + ".txt", text);
        std::string gz = mDir.File("g" + std::to_string(k) + ".txt.gz");
        // Each text has a gzip copy, and both must give identical arrays.
        simtest::WriteGZ(gz, text);
        StreamlineSnap_cls a(&mSeq, 0), b(&mSeq, 0);
        ReadInline(a, plain);
        ReadInline(b, gz);
        // Three lines plus two end vertices make 5.
        ASSERT_EQ(a.mNumVertex, 5) << k;
        ASSERT_EQ(b.mNumVertex, 5) << k;
        for (int i = 0; i < 5; i++) {
            for (int c = 0; c < 3; c++) EXPECT_EQ(a.mpXYZ[i][c], b.mpXYZ[i][c]);
            EXPECT_EQ(a.mpU[i], b.mpU[i]);
            EXPECT_EQ(a.mpIndex[i], b.mpIndex[i]);
        }
        // Index column 0, -1, 0 stores as 0, -1, 1 by the strand rule.
        EXPECT_EQ(Indices(a), (std::vector<int>{0, -1, 1})) << k;
        // Vertex 3 is the third file line, whose z is 3.
        EXPECT_FLOAT_EQ(a.mpXYZ[3][2], 3.0f);
        k++;
    }

    // A missing name finds its twin either way.
    StreamlineSnap_cls s(&mSeq, 0);
    // A name that does not exist is swapped for its twin with or without ".gz" when that twin
    // exists. With neither present, the name stays as given.
    s.SetStrFile(mDir.File("g0.txt"));
    EXPECT_EQ(s.mStrFile, wxString(mDir.File("g0.txt.gz")));
    s.SetStrFile(mDir.File("p0.txt.gz"));
    EXPECT_EQ(s.mStrFile, wxString(mDir.File("p0.txt")));
    s.SetStrFile(mDir.File("nothing.txt"));
    EXPECT_EQ(s.mStrFile, wxString(mDir.File("nothing.txt")));
}

TEST_F(StreamlineTest, VersionOneAndShortLines)
{
    std::string path = mDir.Write("v.txt", "1 2 3 0.5 7\n4 5 6 0.5 8 2\n7\n");
    StreamlineSnap_cls v1(&mSeq, 0);
    ReadInline(v1, path, 1);
    ASSERT_EQ(v1.mNumVertex, 5);
    EXPECT_FLOAT_EQ(v1.mpValue[1], 7);  // a version 0 line read as version 1
    EXPECT_EQ(v1.mpIndex[1], 0);
    EXPECT_FLOAT_EQ(v1.mpValue[2], 8);
    EXPECT_EQ(v1.mpIndex[2], 2);
    EXPECT_FLOAT_EQ(v1.mpXYZ[3][0], 7);  // missing fields read as 0
    EXPECT_FLOAT_EQ(v1.mpXYZ[3][1], 0);
    EXPECT_EQ(v1.mpIndex[3], 2);

    StreamlineSnap_cls v5(&mSeq, 0);  // an unknown layout reads no line
    ReadInline(v5, path, 5);
    EXPECT_FLOAT_EQ(v5.mpXYZ[2][0], 0);
    EXPECT_EQ(v5.mpIndex[2], 0);
}

TEST_F(StreamlineTest, NonAsciiNameReadsItsFile)
{
    StreamlineSnap_cls s(&mSeq, 0);
    // The name is passed as UTF-8 and converted to wxString; the read must reach the same file on
    // disk. Two lines give 4 vertices, and vertex 2 is the second line.
    ReadInline(s, wxString::FromUTF8(mDir.Write("str\xc3\xb6mung_\xe6\xb5\x81.txt", "0 0 0 0 0\n3 0 0 0 0\n")));
    EXPECT_TRUE(s.mbHeaderValid);
    ASSERT_EQ(s.mNumVertex, 4);
    EXPECT_FLOAT_EQ(s.mpXYZ[2][0], 3);
}

TEST_F(StreamlineTest, BackgroundReadReportsAndSyncReadWaitsForIt)
{
    // Counts the posts sent when a frame read finishes.
    simtest::FrameReadCounter posts;
    std::string big;
    for (int i = 0; i < 200000; i++) big += std::to_string(i) + " 0 0 0.5 0\n";
    std::string path = mDir.Write("big.txt", big);

    StreamlineSnap_cls s(&mSeq, 0);
    s.SetStrFile(path);
    // ReadHeader returns 1 when it reads the header and 0 when the header is already current for
    // this file.
    ASSERT_EQ(s.ReadHeader(nullptr), 1);
    EXPECT_EQ(s.ReadHeader(nullptr), 0);  // current header: nothing to do
    // true starts the read on a background thread; the snapshot keeps this clone.
    ASSERT_EQ(s.ReadData(Clone(0), true), 1);
    // A synchronous read of the same snapshot waits and finds the file read.
    StreamlineFormatClone_cls* c = Clone(0);
    // The synchronous read waits for the background one and returns 0, as there is nothing left to
    // read, so the test deletes its own clone.
    EXPECT_EQ(s.ReadData(c, false), 0);
    delete c;
    EXPECT_TRUE(s.mbReadDone);
    // Vertex 200000 is the last file line, shifted by the leading end vertex, so x = 199999.
    EXPECT_FLOAT_EQ(s.mpXYZ[200000][0], 199999);
    EXPECT_EQ(mSeq.mReadingLock.load(), 0);
    // The post arrives asynchronously, so the test waits for it, then checks that the one read
    // posted exactly once.
    EXPECT_TRUE(hvtest::WaitUntil([&] { return posts.Count() != 0; }));
    EXPECT_EQ(posts.Count(), 1);
}

class StreamlineSequenceTest : public StreamlineTest {
protected:
    void MakeSequence(int n)
    {
        // Writes n numbered two-line files, starting with sl_0000.txt. mbSequence is set only when
        // more than one file is found.
        std::string first = simtest::WriteNumbered(mDir, "sl", ".txt", n, "0 0 0 0 0\n1 0 0 0 0\n");
        mSeq.Set(first, 0, 1);
        mSeq.CalcMaxOffset(true);
        mSeq.mbSequence = mSeq.GetCount() != 1;
    }
    // One read-ahead step; waits for the read it started.
    int Prefetch(SequenceRemap_cls* remap = nullptr)
    {
        StreamlineFormatClone_cls* c = Clone(0);
        int started = mSeq.PrefetchData(c, remap);
        // A step that starts nothing keeps no clone, so it is deleted here.
        if (!started) delete c;
        // Waits on every slot, since a step may have started a read in any of them.
        for (int i = 0; i < mSeq.GetNumSlot(); i++)
            if (StreamlineSnap_cls* s = mSeq.GetPCSnap(i)) s->WaitReadingThread(3);
        return started;
    }
};

TEST_F(StreamlineSequenceTest, ReadAheadWithinTheFilesAndOneAtATime)
{
    MakeSequence(5);
    simtest::SetClock(100, 4);
    simtest::SetPrefInt("PrefetchLength=", 3);
    // With look-ahead 3 from frame 4, the first step reads index 4. The next indices lie past the
    // 5 files, so the second step has nothing to do.
    EXPECT_EQ(Prefetch(), 1);
    EXPECT_EQ(Prefetch(), 0);  // indices 5 and 6 lie past the files
    for (int i = 0; i < 4; i++) EXPECT_EQ(mSeq.mppSnap[i], nullptr);
    ASSERT_NE(mSeq.GetPCSnap(4), nullptr);
    EXPECT_EQ(mSeq.GetPCSnap(4)->mStrFileData, wxString(mDir.File("sl_0004.txt")));

    // Frame 0 reads index 0, then index 1 on the next step.
    simtest::SetClock(100, 0);
    EXPECT_EQ(Prefetch(), 1);
    EXPECT_EQ(Prefetch(), 1);
    EXPECT_NE(mSeq.GetPCSnap(1), nullptr);

    // Nothing while a reader of the sequence runs, or with no look-ahead.
    mSeq.PushLock();
    EXPECT_EQ(Prefetch(), 0);
    EXPECT_EQ(mSeq.GetPCSnap(2), nullptr);
    mSeq.PopLock();
    simtest::SetPrefInt("PrefetchLength=", 0);
    EXPECT_EQ(Prefetch(), 0);
    simtest::SetPrefInt("PrefetchLength=", 10);

    // A remap that holds frame 3 reads index 3 and its successor.
    SequenceRemap_cls remap("SequenceRemap", "Stream");
    remap.GetPCRemapGroup()->SetInitValue(3, 0, 0, 0);
    EXPECT_EQ(Prefetch(&remap), 1);
    EXPECT_NE(mSeq.GetPCSnap(3), nullptr);

    // Out-of-range indices clamp: -3 gives slot 0 and 15 gives slot 4.
    EXPECT_EQ(mSeq.GetPCSnap(-3), mSeq.GetPCSnap(0));
    EXPECT_EQ(mSeq.GetPCSnap(15), mSeq.GetPCSnap(4));
    // Slots 0, 1, 3 and 4 hold 96 bytes each: 4 * 24 * 4 = 384 bytes, which rounds down to 0 MB.
    EXPECT_EQ(mSeq.GetTotalUsedMemoryMB(), 0);
    EXPECT_EQ(mSeq.mUsedMemoryByte, 4 * 24 * 4);
}

TEST_F(StreamlineSequenceTest, ReadAheadWithinRoomSizesBeforeItAllocates)
{
    MakeSequence(3);  // two lines a file: 4 vertices, 96 bytes
    simtest::SetClock(100, 0);
    simtest::SetPrefInt("PrefetchLength=", 1);
    auto prefetch = [this](long long& room) {
        StreamlineFormatClone_cls* c = Clone(0);
        int started = mSeq.PrefetchData(c, nullptr, &room);
        if (!started) delete c;
        if (StreamlineSnap_cls* s = mSeq.GetPCSnap(0)) s->WaitReadingThread(3);
        return started;
    };
    // Too little room and nothing to release: the header is read, no array is made.
    long long room = 95;
    EXPECT_EQ(prefetch(room), 0);
    StreamlineSnap_cls* s = mSeq.GetPCSnap(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mpXYZ, nullptr);
    // The pending size is the 96 bytes the read would need, one more than the room allows.
    EXPECT_EQ(s->GetPendingByte(), 96);
    EXPECT_EQ(room, 95);
    // With room the same snapshot is read (its header being current does not skip it).
    room = 96;
    EXPECT_EQ(prefetch(room), 1);
    // The read takes its 96 bytes from the room, leaving 0.
    EXPECT_EQ(room, 0);
    EXPECT_TRUE(s->mbReadDone.load());
    EXPECT_EQ(s->GetUsedMemoryByte(), 96);
    EXPECT_EQ(s->GetPendingByte(), 0);
    // The next file takes the room of the one read, which is not the one wanted.
    simtest::SetClock(100, 2);
    // With no room, reading index 2 must first release snapshot 0, whose bytes become the room.
    room = 0;
    EXPECT_EQ(prefetch(room), 1);
    mSeq.GetPCSnap(2)->WaitReadingThread(3);
    EXPECT_EQ(mSeq.GetPCSnap(0), nullptr);
    EXPECT_TRUE(mSeq.GetPCSnap(2)->mbReadDone.load());
}

TEST_F(StreamlineSequenceTest, SingleFileUsesItsPathForEveryIndex)
{
    std::string path = mDir.Write("single.txt", "0 0 0 0 0\n2 0 0 0 0\n");
    mSeq.Set(path, 0, 1);
    // false makes a one-file object, so every index maps to the same path.
    mSeq.CalcMaxOffset(false);
    EXPECT_FALSE(mSeq.mbSequence);
    simtest::SetClock(100, 0);
    EXPECT_EQ(Prefetch(), 1);
    // The one file is read, so the next step has nothing to read.
    EXPECT_EQ(Prefetch(), 0);
    ASSERT_NE(mSeq.GetPCSnap(7), nullptr);
    EXPECT_EQ(mSeq.GetPCSnap(7)->mStrFileData, wxString(path));
}

TEST_F(StreamlineSequenceTest, ReleaseDropsTheOldestOutsideTheWindow)
{
    MakeSequence(40);
    simtest::SetPrefInt("PrefetchLength=", 2);
    simtest::SetClock(100, 0);
    // All 40 snapshots are drawn at frame 0, in index order.
    for (int i = 0; i < 40; i++) mSeq.GenerateIfNot(i)->MarkDraw();
    // Moving to frame 30 with look-ahead 2 puts snapshots 0 and 1 far outside the window.
    simtest::SetClock(100, 30);
    mSeq.ReleaseMemoryData(nullptr);
    EXPECT_EQ(mSeq.GetPCSnap(0), nullptr);  // drawn first, furthest away
    // Snapshot 1 is also outside the window, yet this call leaves it in place.
    EXPECT_NE(mSeq.GetPCSnap(1), nullptr);
}

}  // namespace
