#include <gtest/gtest.h>

#include <wx/utils.h>

#include <algorithm>
#include <thread>
#include <cstdio>
#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "PARAMETER/clsParamGroup.h"
#include "CORE/clsThreadCommon.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/READTHREAD/clsThreadParticleAsciiRead.h"
#include "SIMDATA/READTHREAD/clsThreadParticleBinaryRead.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

using hvtest::Layout;
using hvtest::Put;

namespace {

class ParticleSnapTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        simtest::SetPrefInt("ParticleMax=", 20000);
        simtest::SetPrefInt("PrefetchLength=", 10);
    }
    // Header and body read of the file on this thread.
    void Read(ParticleSnap_cls& s, const std::string& path, const Layout& l = Layout(), bool async = false)
    {
        s.SetStrFile(wxString::FromUTF8(path.c_str()));
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(l));
        if (s.ReadHeader(f.get()) && s.ReadData(f.get(), async)) f.release();
        s.WaitReadingThread(3);
    }
    hvtest::TempDir mDir;
    ParticleSequence_cls mSeq;
};

}  // namespace

TEST_F(ParticleSnapTest, HeaderThenBodyOnDemandAndInTheBackground)
{
    ParticleSnap_cls s(&mSeq, 4);
    const std::string path = mDir.Write("a.bin", hvtest::DefaultBinary(1000));
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(Layout()));
    s.SetStrFile(path);
    EXPECT_TRUE(s.ReadHeader(f.get()));
    EXPECT_FALSE(s.ReadHeader(f.get()));  // same path: already read
    EXPECT_EQ(s.mnParticle, 1000);
    EXPECT_EQ(s.mdTime, 0.25);
    EXPECT_TRUE(s.mbHasType && s.mbHasSize && !s.mbHasID && !s.mbHasVXVYVZ);
    // The arrays are made (12 + 1 + 4 bytes per particle); the body read gives their values.
    EXPECT_EQ(s.GetUsedMemoryByte(), 17000);
    {
        hvtest::LogCapture log;
        ASSERT_TRUE(s.ReadData(f.release(), true));
        s.WaitReadingThread(3);
        // Whoever sees the flag may delete the sequence: the reader has let go of it by then.
        EXPECT_EQ(mSeq.mReadingLock.load(), 0);
        EXPECT_TRUE(log.All().Contains(":: Read Start :: index = 4")) << log.All();
    }
    EXPECT_EQ(s.mpXYZ[3 * 999], 999.0f);
    EXPECT_EQ(s.mpType[7], 2);
    EXPECT_EQ(s.mpSize[5], 0.5f);
    EXPECT_FALSE(s.IsReadFailed());
    std::unique_ptr<ParticleFormatClone_cls> g(hvtest::MakeClone(Layout()));
    EXPECT_FALSE(s.ReadData(g.get(), false));  // this path is read
}

namespace {

// A body reader whose created thread is refused its start.
class RefusedBinaryRead : public ThreadParticleBinaryRead {
protected:
    wxThreadError StartSystemThread() override { return wxTHREAD_MISC_ERROR; }
};

}  // namespace

TEST_F(ParticleSnapTest, BodyIsReadHereWhenTheReaderThreadCannotStart)
{
    ASSERT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    const int before = hvtest::ThreadCount();
    ParticleSnap_cls s(&mSeq, 2);
    s.SetStrFile(wxString::FromUTF8(mDir.Write("r.bin", hvtest::DefaultBinary(300)).c_str()));
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(Layout()));
    ASSERT_TRUE(s.ReadHeader(f.get()));
    s.SetReadStarted(true);
    auto* reader = new RefusedBinaryRead;
    reader->SetParameters(&s.mbReadDone, &s, f.release());
    EXPECT_FALSE(reader->StartOrRunHere(&mSeq, &s.mbReadDone));
    EXPECT_TRUE(s.mbReadDone.load());
    EXPECT_EQ(mSeq.mReadingLock.load(), 0);
    EXPECT_EQ(s.mpXYZ[3 * 299], 299.0f);
    EXPECT_EQ(s.mpSize[299], 0.5f);
    // The thread made for the read and never started ends as well.
    EXPECT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    EXPECT_TRUE(hvtest::ThreadCountFallsTo(before));
}

// Arrays are made without values that the binary body overwrites: what it leaves (a field
// it lacks, or everything when it fails) has its initial values afterwards.
TEST_F(ParticleSnapTest, BinaryBodyLeavesInitialValuesWhereItWritesNothing)
{
    Layout l;
    l.body = {"Size(float)", "ID(int)"};
    std::string bytes;
    Put<int>(bytes, 400);
    Put<float>(bytes, 0.0f);
    for (int i = 0; i < 400; i++) {
        Put<float>(bytes, 3.0f);
        Put<int>(bytes, 1000 + i);
    }
    ParticleSnap_cls s(&mSeq, 0);
    Read(s, mDir.Write("ok.bin", bytes), l);
    ASSERT_FALSE(s.IsReadFailed());
    EXPECT_EQ(s.mpSize[399], 3.0f);
    EXPECT_EQ(s.mpID[399], 1399);
    bool zero = true;
    for (int i = 0; i < 3 * 400; i++) zero = zero && s.mpXYZ[i] == 0.0f;
    EXPECT_TRUE(zero);

    // Cut short by its writer between header and body.
    hvtest::LogCapture log;
    ParticleSnap_cls t(&mSeq, 0);
    t.SetStrFile(wxString::FromUTF8(mDir.Write("cut.bin", bytes).c_str()));
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(l));
    ASSERT_TRUE(t.ReadHeader(f.get()));
    mDir.Write("cut.bin", bytes.substr(0, bytes.size() - 3));
    ASSERT_TRUE(t.ReadData(f.release(), false));
    ASSERT_TRUE(t.IsReadFailed());
    ASSERT_TRUE(t.mbAllocated);
    EXPECT_EQ(t.mpID[399], 399);
    EXPECT_EQ(t.mpSize[5], 1.0f);
    EXPECT_EQ(t.mpXYZ[3 * 399], 0.0f);
}

// A read ahead that releases a frame to make room takes that frame's arrays when they fit;
// the values the new body does not write are reset, not left from the frame before.
TEST_F(ParticleSnapTest, ReadAheadTakesTheArraysOfTheFrameItReleases)
{
    std::string a, b;
    for (std::string* f : {&a, &b}) {
        Put<int>(*f, 1000);
        Put<float>(*f, 0.0f);
    }
    for (int i = 0; i < 1000; i++) {
        for (float v : {(float)i + 1.0f, 2.0f, 3.0f}) Put<float>(a, v);
        Put<float>(a, 0.5f);
        Put<float>(b, 2.0f);
    }
    const std::string first = mDir.Write("f_0000.bin", a);
    mDir.Write("f_0001.bin", b);
    mDir.Write("f_0002.bin", hvtest::DefaultBinary(10, 10));
    mSeq.Set(first, 0, 1);
    mSeq.CalcMaxOffset(true);
    mSeq.mbSequence = true;
    ASSERT_EQ(mSeq.GetCount(), 3);
    Layout la, lb;
    la.body = {"XYZ(float)", "Size(float)"};
    lb.body = {"Size(float)"};

    // Room for one frame of 1000 × (12 + 4) bytes.
    long long room = 16000;
    auto readAhead = [&](int index, const Layout& l) {
        std::vector<int> wanted;
        bool noRoom = false;
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(l));
        const bool started = mSeq.ReadAheadWithinRoom(index, f.get(), wanted, room, nullptr, noRoom);
        if (started) {
            f.release();
            mSeq.GetPCSnap(index)->WaitReadingThread(3);
            EXPECT_TRUE(hvtest::WaitUntil([this] { return mSeq.mReadingLock.load() == 0; }));
        }
        return started;
    };
    ASSERT_TRUE(readAhead(0, la));
    EXPECT_EQ(room, 0);
    const float* sizes = mSeq.GetPCSnap(0)->mpSize;
    EXPECT_EQ(mSeq.GetPCSnap(0)->mpXYZ[3 * 999], 1000.0f);

    ASSERT_TRUE(readAhead(1, lb));
    EXPECT_EQ(mSeq.GetPCSnap(0), nullptr);
    ParticleSnap_cls* s = mSeq.GetPCSnap(1);
    EXPECT_EQ(s->mpSize, sizes);
    EXPECT_EQ(s->mpSize[999], 2.0f);
    bool zero = true;
    for (int i = 0; i < 3 * 1000; i++) zero = zero && s->mpXYZ[i] == 0.0f;
    EXPECT_TRUE(zero);
    EXPECT_EQ(room, 0);

    // Another count: frame 1 goes, its arrays with it.
    ASSERT_TRUE(readAhead(2, Layout()));
    EXPECT_EQ(mSeq.GetPCSnap(1), nullptr);
    EXPECT_EQ(mSeq.GetPCSnap(2)->mnParticle, 10);
    EXPECT_EQ(mSeq.GetPCSnap(2)->mpXYZ[3 * 9], 9.0f);
    EXPECT_EQ(room, 16000 - 170);
}

TEST_F(ParticleSnapTest, LimiterKeepsTheTrueCountIn64Bits)
{
    const std::string path = mDir.Write("big.bin", hvtest::DefaultBinary(3000));
    simtest::SetPrefInt("ParticleMax=", 1);
    ParticleSnap_cls s(&mSeq, 0);
    Read(s, path);
    EXPECT_EQ(s.mnParticle, 1000);
    EXPECT_EQ(s.mnParticleTrue, 3000);
    EXPECT_TRUE(s.mbTrimmed);
    EXPECT_EQ(s.mpXYZ[3 * 999], 999.0f);

    // A limit of 3,000,000 thousand is beyond 32 bits: nothing is cut.
    simtest::SetPrefInt("ParticleMax=", 3000000);
    ParticleSnap_cls t(&mSeq, 0);
    Read(t, path);
    EXPECT_EQ(t.mnParticle, 3000);
    EXPECT_FALSE(t.mbTrimmed);
}

// The placeholder particles stand only for an object that names no file.
TEST_F(ParticleSnapTest, NoneGivesRandomParticlesOnce)
{
    ParticleSnap_cls s(&mSeq, 0);
    Layout text;
    text.type = 0;
    text.body = {"XYZ", "Type", "Size", "Value1"};
    testing::internal::CaptureStdout();
    Read(s, "None", text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Read Header Fails!!\n");
    ASSERT_EQ(s.mnParticle, 32768);
    EXPECT_FALSE(s.mbHeaderValid);
    EXPECT_FALSE(s.IsReadFailed());
    EXPECT_EQ(s.mstrFileData, "#DefaultData");
    bool inRange = true;
    for (int i = 0; i < 32768; i++) {
        inRange = inRange && s.mpXYZ[3 * i] >= -1.0f && s.mpXYZ[3 * i] <= 1.0f && s.mpType[i] < 4 &&
                  s.mpSize[i] >= 1.0f && s.mpSize[i] < 4.0f && s.mpValue[1][i] >= 0.0f && s.mpValue[1][i] < 1.0f;
    }
    EXPECT_TRUE(inRange);
    const float first = s.mpXYZ[0];
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(text));
    EXPECT_FALSE(s.ReadData(f.get(), false));
    EXPECT_EQ(s.mpXYZ[0], first);
    EXPECT_FALSE(s.mbReadDone.load());
}

// A named file that is missing, a folder or a FIFO shows no particles: the log and the
// information text name the file and why, once, until the file changes.
TEST_F(ParticleSnapTest, FilesThatCannotBeReadShowNothingAndSayWhy)
{
    const std::string fifo = mDir.File("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int type;
        const char* why;
        const char* out;
    } cases[] = {{mDir.File("gone.txt"), 0, "the file does not exist", "Read Header Fails!!\n"},
                 {mDir.File("gone.bin"), 1, "the file does not exist", ""},
                 {mDir.Path(), 0, "it is a folder, not a file", "Read Header Fails!!\n"},
                 {fifo, 1, "it is a FIFO, not a file", "Read Header Fails!!\n"}};
    for (const Case& c : cases) {
        Layout l;
        l.type = c.type;
        if (c.type == 0) l.body = {"XYZ"};
        ParticleSnap_cls s(&mSeq, 0);
        hvtest::LogCapture log;
        testing::internal::CaptureStdout();
        Read(s, c.path, l);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.path;
        EXPECT_TRUE(s.IsReadFailed()) << c.path;
        EXPECT_EQ(s.mnParticle, 0) << c.path;
        EXPECT_FALSE(s.mbAllocated) << c.path;
        const wxString said = wxString::FromUTF8(c.path.c_str()) + ": " + c.why;
        EXPECT_EQ(s.mStrReadError, said);
        EXPECT_TRUE(log.All().Contains(said)) << log.All();
        EXPECT_TRUE(s.GetStrInfo(0).Contains(said)) << s.GetStrInfo(0);
        EXPECT_TRUE(s.GetStrInfo(0).Contains("PNum:0(TrueNum0)")) << s.GetStrInfo(0);
        // Said once: the same file, unchanged, is not read again.
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(l));
        hvtest::LogCapture again;
        EXPECT_FALSE(s.ReadHeader(f.get()));
        EXPECT_TRUE(again.mMessages.empty());
    }
}

TEST_F(ParticleSnapTest, FailedBodiesShowNothingAndAreReadAgainOnceChanged)
{
    Layout text;
    text.type = 0;
    text.direction = 1;
    text.header = {"ParticleNumber"};
    text.body = {"X", "Y"};
    const std::string path = mDir.Write("v.txt", "3\n1\n2\n3\n4\n");
    ParticleSnap_cls s(&mSeq, 0);
    hvtest::LogCapture log;
    Read(s, path, text);
    EXPECT_TRUE(s.IsReadFailed());
    EXPECT_EQ(s.mnParticle, 0);
    EXPECT_TRUE(s.mbReadDone.load());
    EXPECT_TRUE(log.All().Contains("cut short")) << log.All();
    // Unchanged: not read again.
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(text));
    EXPECT_FALSE(s.ReadHeader(f.get()));
    // Completed by its writer: read again.
    wxMilliSleep(20);
    mDir.Write("v.txt", "3\n1\n2\n3\n4\n5\n6\n");
    Read(s, path, text);
    EXPECT_FALSE(s.IsReadFailed());
    ASSERT_EQ(s.mnParticle, 3);
    EXPECT_EQ(s.mpXYZ[4], 5.0f);

    // A layout that gives no count allocates nothing.
    Layout none;
    none.body = {"Bogus"};
    ParticleSnap_cls t(&mSeq, 0);
    Read(t, mDir.Write("n.bin", hvtest::DefaultBinary(10)), none);
    EXPECT_TRUE(t.IsReadFailed());
    EXPECT_FALSE(t.mbAllocated);
    EXPECT_EQ(t.mnParticle, 0);

    // A gzip text cut short after its header: the header is read, the body's read fails
    // with the reason and nothing is shown.
    std::string body = "4000\n";
    for (int i = 0; i < 4000; i++) body += std::to_string(i * 7919 % 10007) + " 1 2\n";
    const std::string packed = hvtest::GzipBytes(body);
    Layout gz;
    gz.type = 0;
    gz.header = {"ParticleNumber"};
    ParticleSnap_cls g(&mSeq, 0);
    hvtest::LogCapture cut;
    Read(g, mDir.Write("cut.txt.gz", packed.substr(0, packed.size() / 2)), gz);
    EXPECT_TRUE(g.IsReadFailed());
    EXPECT_EQ(g.mnParticle, 0);
    EXPECT_TRUE(cut.All().Contains("the gzip data is damaged or cut short")) << cut.All();
}

TEST_F(ParticleSnapTest, ArraysAndTheirReuse)
{
    ParticleSnap_cls s(&mSeq, 0);
    s.mbHasID = true;
    s.AllocateIfNot(10, 10);
    EXPECT_EQ(s.mpID[9], 9);
    s.mpXYZ[0] = 5.0f;
    s.AllocateIfNot(10, 10);
    EXPECT_EQ(s.mpXYZ[0], 5.0f);  // same count and fields: kept as they are
    s.mbHasSize = true;
    s.AllocateIfNot(10, 10);      // other fields: made anew
    EXPECT_EQ(s.mpXYZ[0], 0.0f);
    ASSERT_NE(s.mpSize, nullptr);
    s.AllocateIfNot(4, 4);
    EXPECT_EQ(s.mnParticle, 4);

    const long long bare = s.GetUsedMemoryByte();
    s.CheckAllocateNextIndex(true);
    ASSERT_NE(s.mpNextIndex, nullptr);
    EXPECT_EQ(s.mpNextIndex[3], 3);
    // The previous partners are made with them, empty, and counted (4 bytes a particle each).
    // Both tables count for no snapshot until a search marks them with the stamps of both
    // sides' data, and go stale when either side's data changes.
    ASSERT_NE(s.mpPrevIndex, nullptr);
    EXPECT_EQ(s.mpPrevIndex[3], -1);
    EXPECT_EQ(s.GetUsedMemoryByte(), bare + 2 * 4 * 4);
    ParticleSnap_cls before(nullptr, 0);
    ASSERT_TRUE(s.PreparePrevIndex());
    s.mpPrevIndex[3] = 7;  // a search's back link
    ASSERT_TRUE(s.PreparePrevIndex());  // emptied for the next search
    EXPECT_EQ(s.mpPrevIndex[3], -1);
    EXPECT_EQ(s.GetPrevIndexFrom(&before), nullptr);
    EXPECT_FALSE(s.IsNextIndexFor(&before));
    EXPECT_FALSE(s.HasNextIndex());
    s.SetPrevIndexFrom(s.GetStamp(), before.GetStamp());
    s.SetNextIndexFor(s.GetStamp(), before.GetStamp());
    EXPECT_EQ(s.GetPrevIndexFrom(&before), s.mpPrevIndex);
    EXPECT_TRUE(s.IsNextIndexFor(&before));
    EXPECT_TRUE(s.HasNextIndex());
    EXPECT_EQ(s.GetPrevIndexFrom(&s), nullptr);
    EXPECT_EQ(s.GetPrevIndexFrom(nullptr), nullptr);
    EXPECT_FALSE(s.IsNextIndexFor(&s) || s.IsNextIndexFor(nullptr));
    before.Clear();
    EXPECT_EQ(s.GetPrevIndexFrom(&before), nullptr);
    EXPECT_FALSE(s.IsNextIndexFor(&before));
    EXPECT_TRUE(s.HasNextIndex());
    // New data on this side (a body written in place): stale, and a search that took the
    // stamps before the change marks nothing.
    const unsigned long long old = s.GetStamp();
    s.SetPrevIndexFrom(old, before.GetStamp());
    s.SetNextIndexFor(old, before.GetStamp());
    s.DefaultData();
    EXPECT_NE(s.GetStamp(), old);
    EXPECT_EQ(s.GetPrevIndexFrom(&before), nullptr);
    EXPECT_FALSE(s.IsNextIndexFor(&before) || s.HasNextIndex());
    s.SetPrevIndexFrom(s.GetStamp(), before.GetStamp());
    ASSERT_TRUE(s.PreparePrevIndex());  // emptied for a new search
    EXPECT_EQ(s.GetPrevIndexFrom(&before), nullptr);
    s.SetNextIndexFor(s.GetStamp(), before.GetStamp());
    s.CheckAllocateNextIndex(true);  // kept
    EXPECT_TRUE(s.IsNextIndexFor(&before));
    s.CheckAllocateNextIndex(false);
    EXPECT_EQ(s.mpNextIndex, nullptr);
    EXPECT_EQ(s.mpPrevIndex, nullptr);
    EXPECT_EQ(s.GetUsedMemoryByte(), bare);
    EXPECT_FALSE(s.PreparePrevIndex());
    EXPECT_FALSE(s.IsNextIndexFor(&before));
    s.CheckAllocateNextIndex(true);  // made anew: not whole until searched
    EXPECT_FALSE(s.IsNextIndexFor(&before));

    // The gzip twin stands in for a missing path, and the other way round.
    const std::string plain = mDir.Write("p.bin", "x");
    mDir.Write("q.bin.gz", "x");
    s.SetStrFile(mDir.File("q.bin"));
    EXPECT_EQ(s.mstrFile, mDir.File("q.bin.gz"));
    s.SetStrFile(plain + ".gz");
    EXPECT_EQ(s.mstrFile, plain);
    s.SetStrFile(mDir.File("none.bin"));
    EXPECT_EQ(s.mstrFile, mDir.File("none.bin"));
}


// The information page reads the partner tables on the window's thread while preparations on
// other threads make them (matched by ID) and free them (matched by index), as when the
// setting changes while the next frame is prepared.
TEST_F(ParticleSnapTest, PartnerTablesMadeAndFreedWhileOthersUseAndShowThem)
{
    const int n = 300000;  // tables large enough to go back to the system when freed
    ParticleSnap_cls s(&mSeq, 0);
    s.mbHasID = true;
    s.AllocateIfNot(n, n);
    std::atomic<bool> stop{false};
    std::atomic<long long> wrong{0};
    std::thread byID([&] {
        while (!stop.load()) {
            if (!s.UseIndexTables(true)) continue;
            // Held: nobody frees them while this preparation's workers read them.
            for (int k = 0; k < 100; k++)
                if (s.mpNextIndex[n - 1 - k] != n - 1 - k || s.mpPrevIndex[k] != -1) wrong++;
            s.mnIndexUsers--;
        }
    });
    std::thread byIndex([&] {
        while (!stop.load()) s.CheckAllocateNextIndex(false);
    });
    int withTables = 0;
    for (int i = 0; i < 3000; i++) {
        const wxString info = s.GetStrInfo(n - 1);
        const bool next = info.Contains(wxString::Format("Next:%d\n", n - 1));
        EXPECT_EQ(next, info.Contains("Prev:-1\n")) << info;
        withTables += next;
    }
    stop = true;
    byID.join();
    byIndex.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_FALSE(s.UseIndexTables(false));
    EXPECT_EQ(s.mpNextIndex, nullptr);
    EXPECT_EQ(s.mnIndexUsers.load(), 0);
    std::printf("information shown with the tables %d of 3000 times\n", withTables);
}

TEST_F(ParticleSnapTest, SequenceSlotsPrefetchAndRelease)
{
    const std::string first = simtest::WriteNumbered(mDir, "p", ".bin", 10, hvtest::DefaultBinary(100));
    mSeq.Set(first, 0, 1);
    mSeq.CalcMaxOffset(true);
    mSeq.mbSequence = mSeq.GetCount() != 1;
    ASSERT_EQ(mSeq.GetCount(), 10);
    EXPECT_EQ(mSeq.GetPCSnap(3), nullptr);
    EXPECT_EQ(mSeq.GenerateIfNot(100)->mIndex, 9);
    EXPECT_EQ(mSeq.GenerateIfNot(-3)->mIndex, 0);
    EXPECT_EQ(mSeq.GetPCSnap(100), mSeq.GenerateIfNot(9));

    simtest::SetClock(100, 3);
    simtest::SetPrefInt("PrefetchLength=", 3);
    // One file per call, each after the previous read has ended: frames 3, 4, 5 and 6 (the
    // partner of the last), then nothing.
    int started = 0;
    for (int call = 0; call < 8; call++) {
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(Layout()));
        if (!mSeq.PrefetchData(f.get(), nullptr)) continue;
        f.release();
        started++;
        for (int i = 0; i < 10; i++)
            if (ParticleSnap_cls* s = mSeq.GetPCSnap(i)) s->WaitReadingThread(3);
        EXPECT_TRUE(hvtest::WaitUntil([this] { return mSeq.mReadingLock.load() == 0; }));
    }
    EXPECT_EQ(started, 4);
    for (int i = 3; i <= 6; i++) {
        ASSERT_NE(mSeq.GetPCSnap(i), nullptr) << i;
        EXPECT_TRUE(mSeq.GetPCSnap(i)->mbReadDone.load()) << i;
    }
    EXPECT_EQ(mSeq.GetPCSnap(7), nullptr);
    // 0, 3 and 9 were made above; 0 and 9 have no arrays.
    EXPECT_EQ(mSeq.GetTotalUsedMemoryMB(), 0);
    EXPECT_EQ(mSeq.mUsedMemoryByte, 4 * 1700);

    // While a read of the sequence runs, nothing is started.
    mSeq.mReadingLock = 1;
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(Layout()));
    simtest::SetClock(100, 0);
    EXPECT_FALSE(mSeq.PrefetchData(f.get(), nullptr));
    mSeq.mReadingLock = 0;
    simtest::SetPrefInt("PrefetchLength=", 0);
    EXPECT_FALSE(mSeq.PrefetchData(f.get(), nullptr));

    // Release: one snapshot per call, outside the priority window around frame 3.
    simtest::SetClock(100, 3);
    simtest::SetPrefInt("PrefetchLength=", 1);
    mSeq.ReleaseMemoryData(nullptr);
    int left = 0;
    for (int i = 0; i < 10; i++) left += mSeq.GetPCSnap(i) && mSeq.GetPCSnap(i)->mIndex == i ? 1 : 0;
    EXPECT_EQ(left, 5);
}

TEST_F(ParticleSnapTest, RemapWithRepeatBringsTheFirstFilesBack)
{
    const std::string first = simtest::WriteNumbered(mDir, "r", ".bin", 10, hvtest::DefaultBinary(10));
    mSeq.Set(first, 0, 1);
    mSeq.CalcMaxOffset(true);
    mSeq.mbSequence = true;
    SequenceRemap_cls remap("Remap", "Dust");
    remap.GetPCRemapGroup()->SetInitValue(12.0, 0, 0, 0);  // every time shows data index 12
    remap.mCRepeat.SetBodyFromData(1LL);
    simtest::SetClock(100, 50);
    simtest::SetPrefInt("PrefetchLength=", 2);
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(Layout()));
    ASSERT_TRUE(mSeq.PrefetchData(f.get(), &remap));
    f.release();
    ASSERT_NE(mSeq.GetPCSnap(2), nullptr);  // 12 wraps to 2
    mSeq.GetPCSnap(2)->WaitReadingThread(3);
    EXPECT_EQ(mSeq.GetPCSnap(2)->mnParticle, 10);
    EXPECT_TRUE(hvtest::WaitUntil([this] { return mSeq.mReadingLock.load() == 0; }));
    // Clamped instead: the last file.
    remap.mCRepeat.SetBodyFromData(0LL);
    std::unique_ptr<ParticleFormatClone_cls> g(hvtest::MakeClone(Layout()));
    ASSERT_TRUE(mSeq.PrefetchData(g.get(), &remap));
    g.release();
    ASSERT_NE(mSeq.GetPCSnap(9), nullptr);
    mSeq.GetPCSnap(9)->WaitReadingThread(3);
    EXPECT_TRUE(hvtest::WaitUntil([this] { return mSeq.mReadingLock.load() == 0; }));
}

// Calls of the read-ahead, each after the previous read has ended: the files read, in order,
// and the most remap evaluations one call made.
struct AheadCalls {
    std::vector<int> read;
    long long most = 0;
};
AheadCalls CallAhead(ParticleSequence_cls& seq, SequenceRemap_cls& remap, int calls)
{
    AheadCalls out;
    std::vector<bool> seen((size_t)seq.GetCount(), false);
    long long before = simtest::Evaluations(remap.GetPCRemapGroup());
    for (int call = 0; call < calls; call++) {
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(Layout()));
        const bool started = seq.PrefetchData(f.get(), &remap);
        const long long now = simtest::Evaluations(remap.GetPCRemapGroup());
        out.most = std::max(out.most, now - before);
        before = now;
        if (!started) continue;
        f.release();
        for (int i = 0; i < seq.GetCount(); i++) {
            ParticleSnap_cls* s = seq.GetPCSnap(i);
            if (!s) continue;
            s->WaitReadingThread(3);
            if (s->mbReadDone.load() && !seen[(size_t)i]) out.read.push_back(i);
            seen[(size_t)i] = s->mbReadDone.load();
        }
        EXPECT_TRUE(hvtest::WaitUntil([&seq] { return seq.mReadingLock.load() == 0; }));
    }
    return out;
}

// The longest look-ahead with a remap. Over two files and a million frames each call evaluates
// the remap once, reads the files in the frames' order and, once both are read, does nothing
// more instead of walking a million frames ahead. A remap that reaches few of ten files (frame
// 0 for the first 0.3 of the scene, then 7, which the frames ahead reach after 60,000
// sub-frames): a call looks at no more than its share of the frames ahead and the next goes on
// from there, so the file far ahead is still read, in its turn.
TEST_F(ParticleSnapTest, ALongLookAheadCostsTheFilesAndGoesOnWhereTheLastCallStopped)
{
    simtest::SetPrefInt("PrefetchLength=", 2147483647);
    struct Case {
        int files, frames, calls;
        const char* remap;
        std::vector<int> read;
        long long most;
    } cases[] = {{2, 1000000, 4, "return 0", {0, 1}, 1},
                 {10, 100000, 40, "if nt < 0.3 then return 0 end return 7", {0, 1, 7, 8}, AheadScan_cls::msnShare}};
    for (const Case& c : cases) {
        ParticleSequence_cls seq;
        seq.Set(simtest::WriteNumbered(mDir, "f" + std::to_string(c.files), ".bin", c.files, hvtest::DefaultBinary(10)), 0, 1);
        seq.CalcMaxOffset(true);
        seq.mbSequence = true;
        SequenceRemap_cls remap("Remap", "Dust");
        simtest::CountEvaluations(remap.GetPCRemapGroup(), c.remap);
        simtest::SetClock(c.frames, 0);
        const AheadCalls calls = CallAhead(seq, remap, c.calls);
        EXPECT_EQ(calls.read, c.read) << c.files;
        EXPECT_LE(calls.most, c.most) << c.files;
    }
}

TEST_F(ParticleSnapTest, SingleFileReadsOnlyForFrameZero)
{
    const std::string path = mDir.Write("one.bin", hvtest::DefaultBinary(10));
    mSeq.Set(path, 0, 1);
    mSeq.CalcMaxOffset(false);
    simtest::SetClock(100, 5);
    std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(Layout()));
    EXPECT_FALSE(mSeq.PrefetchData(f.get(), nullptr));
    simtest::SetClock(100, 0);
    ASSERT_TRUE(mSeq.PrefetchData(f.get(), nullptr));
    f.release();
    mSeq.GetPCSnap(0)->WaitReadingThread(3);
    EXPECT_EQ(mSeq.GetPCSnap(0)->mnParticle, 10);
    EXPECT_TRUE(hvtest::WaitUntil([this] { return mSeq.mReadingLock.load() == 0; }));
    mSeq.ReleaseMemoryData(nullptr);
    EXPECT_NE(mSeq.GetPCSnap(0), nullptr);
}

// A plain text body is read through a buffer of up to one block, which the read-ahead counts
// against the memory budget beside the arrays; binary files and gzip texts have none.
TEST_F(ParticleSnapTest, TextReadBufferIsCounted)
{
    ParticleSnap_cls snap(&mSeq, 0);
    Layout text;
    text.type = 0;
    std::unique_ptr<ParticleFormatClone_cls> t(hvtest::MakeClone(text)), b(hvtest::MakeClone(Layout()));
    const std::string body = "3\n1 2 3\n4 5 6\n7 8 9\n";
    snap.SetStrFile(wxString::FromUTF8(mDir.Write("p.txt", body).c_str()));
    EXPECT_EQ(snap.GetReadBufferByte(t.get()), (long long)body.size() + 1);
    EXPECT_EQ(snap.GetReadBufferByte(b.get()), 0);
    const long long oldBlock = ThreadParticleAsciiRead::msnBlockByte;
    ThreadParticleAsciiRead::msnBlockByte = 8;
    EXPECT_EQ(snap.GetReadBufferByte(t.get()), 16);  // the smallest block
    ThreadParticleAsciiRead::msnBlockByte = oldBlock;
    snap.SetStrFile(wxString::FromUTF8(mDir.Write("p.txt.gz", hvtest::GzipBytes(body)).c_str()));
    EXPECT_EQ(snap.GetReadBufferByte(t.get()), 0);
}

// A text layout that reads more columns than the lines hold says how many each has, once per
// change of the layout, not once per frame; the information text gives it for the frame.
TEST_F(ParticleSnapTest, LayoutReadingMoreColumnsThanTheLinesHoldSaysSo)
{
    std::string lines;
    for (int i = 0; i < 50; i++) lines += std::to_string(i) + " 1 0.5 0.25 0.125 0.1 0.2 0.3\n";  // 8 columns
    Layout l;
    l.type = 0;
    l.header = {};
    l.body = {"ID", "Type", "XYZ", "VXVYVZ", "Value0"};
    const wxString note = "the format reads 9 columns (ID Type XYZ VXVYVZ Value0), the lines hold 8";
    hvtest::LogCapture log;
    std::vector<std::unique_ptr<ParticleSnap_cls>> snaps;
    for (int f = 0; f < 3; f++) {
        snaps.push_back(std::make_unique<ParticleSnap_cls>(&mSeq, f));
        Read(*snaps.back(), mDir.Write("m_" + std::to_string(f) + ".txt", lines), l);
        EXPECT_FALSE(snaps.back()->IsReadFailed());
        EXPECT_EQ(snaps.back()->mnParticle, 50);
        EXPECT_TRUE(snaps.back()->GetStrInfo(0).Contains(note)) << snaps.back()->GetStrInfo(0);
    }
    int said = 0;
    for (const wxString& m : log.mMessages) said += m.Contains(note) ? 1 : 0;
    EXPECT_EQ(said, 1) << log.All();
    EXPECT_TRUE(log.All().Contains(wxString::FromUTF8(mDir.File("m_0.txt").c_str()) + ": " + note));

    // The columns fit again: no note; a new misfit is said again.
    l.body = {"ID", "Type", "XYZ", "VXVYVZ"};
    ParticleSnap_cls fits(&mSeq, 0);
    Read(fits, mDir.File("m_0.txt"), l);
    EXPECT_FALSE(fits.GetStrInfo(0).Contains("columns"));
    l.body = {"ID", "Type", "XYZ", "VXVYVZ", "Value1"};
    ParticleSnap_cls again(&mSeq, 0);
    hvtest::LogCapture log2;
    Read(again, mDir.File("m_1.txt"), l);
    EXPECT_TRUE(log2.All().Contains("the format reads 9 columns (ID Type XYZ VXVYVZ Value1), the lines hold 8"))
        << log2.All();
}

// A run numbered in steps (dump.melt.0, 25, ..., 250) is no sequence of consecutive numbers:
// the count's strides of 100, 10 and 1 find 0, 100 and 200 and claim the numbers between, whose
// frames show nothing and name the missing file. Linked under consecutive numbers, its eleven
// files play as eleven frames, each once and in order.
TEST_F(ParticleSnapTest, ARunNumberedInStepsPlaysLinkedUnderConsecutiveNumbers)
{
    Layout l;
    l.type = 0;
    l.header = {"ParticleNumber"};
    l.body = {"ID", "XYZ"};
    for (int n = 0; n <= 250; n += 25) {
        std::string text = "3\n";
        for (int i = 0; i < 3; i++) text += std::to_string(i) + " " + std::to_string(n) + " 0 0\n";
        mDir.Write("dump.melt." + std::to_string(n), text);
    }
    mSeq.Set(wxString::FromUTF8(mDir.File("dump.melt.%d").c_str()), 0, 1);
    mSeq.CalcMaxOffset(true);
    mSeq.mbSequence = true;
    EXPECT_EQ(mSeq.GetCount(), 201);
    EXPECT_TRUE(mSeq.GetStrInfo(false).EndsWith("\n0 - 200\n")) << mSeq.GetStrInfo(false);
    {
        hvtest::LogCapture log;
        ParticleSnap_cls* s = mSeq.GenerateIfNot(1);
        ASSERT_NE(s, nullptr);
        s->SetStrFile(mSeq.GetAlternativeFile(mSeq.GetModifiedStr(1, 0, wxString())));
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(l));
        const bool read = s->ReadHeader(f.get()) && s->ReadData(f.get(), false);
        if (read) f.release();
        EXPECT_FALSE(read);
        EXPECT_EQ(s->mnParticle, 0);
        EXPECT_TRUE(s->GetStrInfo(0).Contains("dump.melt.1: ")) << s->GetStrInfo(0);
        EXPECT_TRUE(log.All().Contains("dump.melt.1: ")) << log.All();
    }

    // The README's way: links melt_0 ... melt_10, and the first of them picked.
    for (int i = 0; i <= 10; i++)
        ASSERT_EQ(symlink(("dump.melt." + std::to_string(25 * i)).c_str(), mDir.File("melt_" + std::to_string(i)).c_str()), 0);
    ParticleSequence_cls run;
    run.Set(wxString::FromUTF8(mDir.File("melt_0").c_str()), 0, 1);
    run.CalcMaxOffset(true);
    run.mbSequence = run.GetCount() != 1;
    ASSERT_EQ(run.GetCount(), 11);
    EXPECT_TRUE(run.GetStrInfo(false).EndsWith("\n0 - 10\n")) << run.GetStrInfo(false);
    std::vector<float> shown;
    for (int frame = 0; frame < 11; frame++) {
        ParticleSnap_cls* s = run.GenerateIfNot(frame);
        ASSERT_NE(s, nullptr);
        s->SetStrFile(run.GetAlternativeFile(run.GetModifiedStr(frame, 0, wxString())));
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(l));
        if (s->ReadHeader(f.get()) && s->ReadData(f.get(), false)) f.release();
        ASSERT_EQ(s->mnParticle, 3) << frame;
        shown.push_back(s->mpXYZ[0]);
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250}));
}
