#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/utils.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "CORE/clsModelHooks.h"
#include "support/HookSwap.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

// A DF3 file: the three big-endian sizes and the sample bytes as given.
std::string DF3(int x, int y, int z, const std::string& body)
{
    std::string s;
    for (int v : {x, y, z}) {
        s += (char)((v >> 8) & 255);
        s += (char)(v & 255);
    }
    return s + body;
}

std::string BE16(const std::vector<unsigned short>& v)
{
    std::string s;
    for (unsigned short x : v) {
        s += (char)(x >> 8);
        s += (char)(x & 255);
    }
    return s;
}

std::string BEFloat(const std::vector<float>& v)
{
    std::string s;
    for (float f : v) {
        unsigned char b[4];
        std::memcpy(b, &f, 4);
        for (int i = 3; i >= 0; i--) s += (char)b[i];
    }
    return s;
}

class VolumeTest : public ModelRegistryFixture {
protected:
    VolumeFormatClone_cls* Clone()
    {
        auto* c = new VolumeFormatClone_cls();
        c->CloneFromFormat(mFormat);
        return c;
    }
    // Header and an inline read of one file.
    void Read(VolumeSnap_cls& s, const std::string& path, bool zStack = false)
    {
        s.SetStrFile(wxString::FromUTF8(path));
        s.SetFileSequenceDual(nullptr, 0);
        VolumeFormatClone_cls* c = Clone();
        s.ReadHeader(c, zStack);
        if (!s.ReadData(c, false)) delete c;
    }
    std::vector<int> Samples(VolumeSnap_cls& s)
    {
        std::vector<int> v;
        for (long long i = 0; i < s.GetNumVoxel(); i++) v.push_back(s.mpData_ushort ? s.mpData_ushort[i] : s.mpData_uchar[i]);
        return v;
    }

    hvtest::TempDir mDir;
    VolumeFormat_cls mFormat{nullptr, "Volume"};
    VolumeSequence_cls mSeq;
};

TEST_F(VolumeTest, FormatSettings)
{
    wxString text;
    mFormat.Serialize(text);
    EXPECT_EQ(text, "ConfItemList::Begin::SceneObj::Volume::Format\nDF3GZBitType=0\nVDBBoxSize=0 0 0\n"
                    "VDBUseInactive=0\nVDBGridName=density\nConfItemList::End\n");
    VolumeFormatClone_cls* c = Clone();
    mFormat.mCDF3GZBitType.SetBodyFromData(2);
    EXPECT_EQ(c->GetInt("DF3GZBitType=", -1), 0);  // a copy made before the edit keeps the old value
    EXPECT_EQ(c->GetStr("VDBGridName=", ""), "density");
    delete c;
}

TEST_F(VolumeTest, DF3LengthChoosesTheSampleWidth)
{
    const int n = 2 * 3 * 4;
    struct {
        std::string body;
        bool ushort, isFloat;
    } cases[] = {
        {std::string(n, 'a'), false, false},
        {std::string(2 * n, 'a'), true, false},
        {std::string(4 * n, 'a'), true, true},
        {std::string(2 * n - 1, 'a'), false, false},  // truncated: 8-bit
    };
    int k = 0;
    for (auto& c : cases) {
        VolumeSnap_cls s(&mSeq, 0);
        s.SetStrFile(mDir.Write("w" + std::to_string(k++) + ".df3", DF3(2, 3, 4, c.body)));
        EXPECT_TRUE(s.ReadHeader(nullptr, false));
        EXPECT_EQ(s.mNumX * 100 + s.mNumY * 10 + s.mNumZ, 234);
        EXPECT_EQ(s.mbUShort, c.ushort) << k;
        EXPECT_EQ(s.mbFloat, c.isFloat) << k;
        EXPECT_EQ(s.mReadType, VolumeSnap_cls::READ_DF3);
        EXPECT_EQ(s.GetUsedMemoryByte(), c.ushort ? 2 * n : n);
        EXPECT_FALSE(s.ReadHeader(nullptr, false));  // same path and mode: nothing again
    }

    // Sizes above 32767 are read unsigned; 0 x 0 x 0 in 6 bytes matches the float length.
    VolumeSnap_cls big(&mSeq, 0);
    big.SetStrFile(mDir.Write("big.df3", DF3(40000, 1, 1, std::string(40000, 'x'))));
    big.ReadHeader(nullptr, false);
    EXPECT_EQ(big.mNumX, 40000);
    EXPECT_FALSE(big.mbUShort);
    VolumeSnap_cls empty(&mSeq, 0);
    empty.SetStrFile(mDir.Write("empty.df3", DF3(0, 0, 0, "")));
    empty.ReadHeader(nullptr, false);
    EXPECT_TRUE(empty.mbFloat);
    EXPECT_EQ(empty.GetUsedMemoryByte(), 0);
}

// A file that cannot be read shows no volume (the test volume is the object's that names no
// file): the reason goes to the log pane and the information text, and no read is left running.
TEST_F(VolumeTest, RefusedFilesShowNoVolumeWithoutAReadLeftRunning)
{
    hvtest::HookSwap<ModelHooks_cls> hooks;
    static std::vector<wxString> posted;
    posted.clear();
    hooks.mHooks.mpPostLog = [](const wxString& text) { posted.push_back(text); };
    struct Case {
        std::string path;
        const char* why;
    } cases[] = {{mDir.Write("short.df3", "abc"), "DF3 file shorter than its 6-byte header"},
                 {mDir.Write("huge.df3", DF3(65535, 65535, 2, "")), "DF3 volume of 65535 x 65535 x 2 voxels is too large"},
                 {mDir.Write("data.raw", "0123456789"), "there is no volume reader for this kind of file"},
                 {mDir.File("gone.df3"), "No such file or directory"},
                 {mDir.File("gone.df3.gz"), "the file does not exist"},
                 {mDir.Path() + "/", "there is no volume reader for this kind of file"},
                 {mDir.Write("cut.df3", DF3(4, 4, 4, std::string(40, 'x'))), "the file is cut short: 40 of 64 samples"}};
    for (auto& c : cases) {
        posted.clear();
        VolumeSnap_cls s(&mSeq, 0);
        Read(s, c.path);
        EXPECT_TRUE(s.IsReadFailed()) << c.path;
        EXPECT_FALSE(s.IsReading()) << c.path;
        const wxString said = wxString::FromUTF8(c.path.c_str()) + ": " + c.why;
        EXPECT_EQ(s.mStrReadError, said);
        ASSERT_EQ(posted.size(), 1u) << c.path;
        EXPECT_EQ(posted[0], said + "::Volume Read Failed\n");
        EXPECT_TRUE(s.GetStrInfo(0, 0, 0).Contains(said));
        EXPECT_NE(s.mStrFileData, "None") << c.path;
        VolumeFormatClone_cls* c2 = Clone();
        EXPECT_FALSE(s.ReadData(c2, true));  // and never a background read either
        delete c2;
        EXPECT_FALSE(s.IsReading());
        EXPECT_EQ(posted.size(), 1u) << c.path;
    }
}

TEST_F(VolumeTest, ReadersByteOrderFloatsAndGzip)
{
    const std::vector<unsigned short> v16 = {1, 0x1234, 0xff00, 3, 4, 5, 6, 7, 0xabcd};  // 8 + 1
    const std::vector<float> fl = {0.0f, 0.5f, 1.0f, 1.5f, -0.5f, NAN};
    const std::vector<int> fl16 = {0, 32767, 65535, 65535, 0, 0};
    const std::string b8 = "\x01\x02\x03\x04\x05\x06";

    struct {
        const char* name;
        std::string file;
        int bitType;  // for the gzip twin
        std::vector<int> expected;
    } cases[] = {
        {"u16.df3", DF3(3, 3, 1, BE16(v16)), 1, std::vector<int>(v16.begin(), v16.end())},
        {"f32.df3", DF3(6, 1, 1, BEFloat(fl)), 2, fl16},
        {"u8.df3", DF3(3, 2, 1, b8), 0, {1, 2, 3, 4, 5, 6}},
    };
    for (auto& c : cases) {
        VolumeSnap_cls plain(&mSeq, 0);
        Read(plain, mDir.Write(c.name, c.file));
        EXPECT_EQ(Samples(plain), c.expected) << c.name;
        EXPECT_TRUE(plain.mbReadDone);

        std::string gz = mDir.File(std::string(c.name) + ".gz");
        simtest::WriteGZ(gz, c.file);
        mFormat.mCDF3GZBitType.SetBodyFromData(c.bitType);
        VolumeSnap_cls packed(&mSeq, 0);
        Read(packed, gz);
        EXPECT_EQ(Samples(packed), c.expected) << c.name << ".gz";
    }
}

TEST_F(VolumeTest, FileGoneBeforeItsReadShowsNothing)
{
    VolumeSnap_cls s(&mSeq, 0);
    std::string path = mDir.Write("v.df3", DF3(2, 2, 2, std::string(16, 'x')));
    s.SetStrFile(path);
    s.ReadHeader(nullptr, false);
    ASSERT_TRUE(s.mbUShort);
    std::remove(path.c_str());
    VolumeFormatClone_cls* c = Clone();
    ASSERT_TRUE(s.ReadData(c, false));
    EXPECT_TRUE(s.IsReadFailed());
    EXPECT_TRUE(s.mStrReadError.EndsWith(": No such file or directory")) << s.mStrReadError;
}

TEST_F(VolumeTest, DefaultVolumeAndVDBSizes)
{
    hvtest::LogCapture log;
    VolumeSnap_cls none(&mSeq, 0);
    Read(none, "None");
    EXPECT_EQ(none.mNumX, 64);
    EXPECT_EQ(none.mStrFileData, "None");
    EXPECT_FALSE(none.mbReadStarted);

    // One cosine period along x, the same in every row and slice.
    VolumeSnap_cls s(&mSeq, 0);
    s.mNumX = 4;
    s.mNumY = s.mNumZ = 2;
    s.mbUShort = true;  // left over from an earlier file
    s.AllocateIfNot();
    EXPECT_FALSE(s.DefaultData());
    EXPECT_EQ(Samples(s), (std::vector<int>{255, 128, 1, 127, 255, 128, 1, 127, 255, 128, 1, 127, 255, 128, 1, 127}));
    s.mpData_uchar[0] = 9;
    EXPECT_FALSE(s.DefaultData());  // shown already: untouched
    EXPECT_EQ(s.mpData_uchar[0], 9);

    VolumeSnap_cls vdb(&mSeq, 0);
    Read(vdb, mDir.Write("a.vdb", "whatever"));
    EXPECT_EQ(vdb.GetNumVoxel(), 0);
    EXPECT_EQ(vdb.GetUsedMemoryByte(), 0);
    mFormat.mCVDBBoxSize.SetItem("VDBBoxSize=", "2 3 4");
    VolumeSnap_cls vdb2(&mSeq, 0);
    Read(vdb2, mDir.Write("b.VDB", "whatever"));
    EXPECT_EQ(Samples(vdb2), std::vector<int>(24, 0));
    EXPECT_EQ(vdb2.mReadType, VolumeSnap_cls::READ_VDB);
}

TEST_F(VolumeTest, ProportionsAndInfoText)
{
    VolumeSnap_cls s(&mSeq, 0);
    double out[3];
    s.GetScaleCandid(out);
    EXPECT_EQ(out[0] + out[1] + out[2], 3);
    s.mNumX = 64;
    s.mNumY = 32;
    s.mNumZ = 16;
    s.GetScaleCandid(out);
    EXPECT_DOUBLE_EQ(out[1], 0.5);
    EXPECT_DOUBLE_EQ(out[2], 0.25);

    std::string path = mDir.Write("i.df3", DF3(2, 1, 1, BE16({7, 65535})));
    Read(s, path);
    wxString head = wxString(path) + "\ni.df3\n2 x 1 x 1\n16bit\n";
    EXPECT_EQ(s.GetStrInfo(1, 0, 0), head + "raw value: 65535\n");
    EXPECT_EQ(s.GetStrInfo(-1, 0, 0), head + "-\n");
    EXPECT_EQ(s.GetStrInfo(2, 0, 0), head + "-\n");

    // Voxels not read yet (their header only) show no value: the buffer holds nothing yet.
    VolumeSnap_cls unread(&mSeq, 0);
    unread.SetStrFile(wxString::FromUTF8(path));
    unread.SetFileSequenceDual(nullptr, 0);
    VolumeFormatClone_cls* c = Clone();
    unread.ReadHeader(c, false);
    delete c;
    EXPECT_EQ(unread.GetStrInfo(1, 0, 0), head + "raw value: -\n");
}

TEST_F(VolumeTest, ReadDataLogsOnceAndBackgroundReadsReport)
{
    simtest::FrameReadCounter posts;
    hvtest::LogCapture log;
    std::string path = mDir.Write("r.df3", DF3(64, 64, 64, std::string(64 * 64 * 64, '\x05')));
    VolumeSnap_cls s(&mSeq, 3);
    s.SetStrFile(path);
    s.SetFileSequenceDual(nullptr, 0);
    s.ReadHeader(nullptr, false);
    ASSERT_TRUE(s.ReadData(Clone(), true));
    s.WaitReadingThread(3);
    EXPECT_TRUE(s.mbReadDone);
    EXPECT_EQ(s.mpData_uchar[64 * 64 * 64 - 1], 5);
    EXPECT_NE(log.All().Find(wxString(path) + ":: Read Start :: index = 3\n"), wxNOT_FOUND);
    EXPECT_TRUE(hvtest::WaitUntil([&] { return posts.Count() != 0 && mSeq.mReadingLock == 0; }));
    EXPECT_EQ(posts.Count(), 1);
    EXPECT_EQ(mSeq.mReadingLock.load(), 0);

    VolumeFormatClone_cls* c = Clone();
    EXPECT_FALSE(s.ReadData(c, false));  // read already
    s.mFrame = -1;
    s.SetStrFile(mDir.File("other.df3"));
    EXPECT_FALSE(s.ReadData(c, false));  // a negative frame refuses
    delete c;
}

TEST_F(VolumeTest, ExportDF3AndSliceNames)
{
    VolumeSnap_cls s(&mSeq, 0);
    std::string src = mDir.Write("s.df3", DF3(2, 2, 2, "\x01\x02\x03\x04\x05\x06\x07\x08"));
    Read(s, src);
    ASSERT_TRUE(s.ExportSnap(wxString(mDir.File("out.df3")), 0));
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out.df3")), hvtest::ReadFileBytes(src));
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out.df3")).size(), 14u);

    // Nine 16-bit samples round-trip through export and read.
    const std::vector<unsigned short> v16 = {1, 0x1234, 0xff00, 3, 4, 5, 6, 7, 0xabcd};
    VolumeSnap_cls w(&mSeq, 0);
    Read(w, mDir.Write("w.df3", DF3(9, 1, 1, BE16(v16))));
    ASSERT_TRUE(w.ExportSnap(wxString(mDir.File("w2.df3")), 0));
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("w2.df3")), DF3(9, 1, 1, BE16(v16)));
    EXPECT_EQ(w.mpData_ushort[1], 0x1234);  // the block's own samples stay as they are

    EXPECT_TRUE(w.ExportSnap(wxString(mDir.File("t2.df3")), 2));
    EXPECT_FALSE(wxFileExists(mDir.File("t2.df3")));
    EXPECT_FALSE(w.ExportSnap(wxString(mDir.File("no/such/dir/x.df3")), 0));

    VolumeSnap_cls wide(&mSeq, 0);
    Read(wide, mDir.Write("wide.df3", DF3(40000, 1, 1, std::string(40000, 'x'))));
    EXPECT_FALSE(wide.ExportSnap(wxString(mDir.File("wide2.df3")), 0));
    EXPECT_FALSE(wxFileExists(mDir.File("wide2.df3")));

    EXPECT_EQ(VolumeContainer_cls::GetStrSliceName("/out/vol", 0), "/out/vol_0000.png");
    EXPECT_EQ(VolumeContainer_cls::GetStrSliceName("/out/vol.tif", 2), "/out/vol_0002.tif");
    EXPECT_EQ(VolumeContainer_cls::GetStrSliceName("/out/vol", 10000), "/out/vol_10000.png");
}

TEST_F(VolumeTest, ExportWaitsForARunningRead)
{
    std::string body(128 * 128 * 128, '\0');
    for (size_t i = 0; i < body.size(); i++) body[i] = (char)(i * 7);
    std::string src = mDir.Write("big.df3", DF3(128, 128, 128, body));
    VolumeSnap_cls s(&mSeq, 0);
    s.SetStrFile(src);
    s.ReadHeader(nullptr, false);
    ASSERT_TRUE(s.ReadData(Clone(), true));
    ASSERT_TRUE(s.ExportSnap(wxString(mDir.File("copy.df3")), 0));
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("copy.df3")), hvtest::ReadFileBytes(src));
}

class VolumeSequenceTest : public VolumeTest {
protected:
    void MakeSequence(int n, int edge)
    {
        std::string first =
            simtest::WriteNumbered(mDir, "vol", ".df3", n, DF3(edge, edge, edge, std::string(edge * edge * edge, '\x07')));
        mSeq.Set(first, 0, 1);
        mSeq.CalcMaxOffset(true);
        mSeq.mbSequence = mSeq.GetCount() != 1;
    }
    // One idle step of read-ahead; waits for the read it started.
    bool Prefetch(bool zStack = false, long long* room = nullptr)
    {
        VolumeFormatClone_cls* c = Clone();
        bool started = mSeq.PrefetchData(c, nullptr, zStack, room);
        if (!started) delete c;
        for (int i = 0; i < mSeq.GetNumSlot(); i++)
            if (VolumeSnap_cls* s = mSeq.GetPCSnap(i)) s->WaitReadingThread(3);
        if (started) {
            EXPECT_TRUE(hvtest::WaitUntil([this] { return mSeq.mReadingLock == 0; }));
        }
        return started;
    }
    // Three idle steps of read-ahead within the limit, as the main window's idle step gives
    // it; false when the bytes held pass the limit.
    bool ReadAheadWithin(long long limit, long long* peak = nullptr)
    {
        for (int step = 0; step < 3; step++) {
            mSeq.GetTotalUsedMemoryMB();
            long long room = limit - mSeq.mUsedMemoryByte;
            Prefetch(false, &room);
            mSeq.GetTotalUsedMemoryMB();
            if (peak) *peak = std::max(*peak, mSeq.mUsedMemoryByte);
            if (mSeq.mUsedMemoryByte > limit) return false;
        }
        return true;
    }
};

TEST_F(VolumeSequenceTest, ReadAheadOnlyFromTheCurrentFrameOn)
{
    MakeSequence(6, 4);
    simtest::SetPrefInt("PrefetchLength=", 3);
    simtest::SetClock(100, 4);
    EXPECT_TRUE(Prefetch());
    EXPECT_TRUE(Prefetch());
    EXPECT_FALSE(Prefetch());  // frame 6 lies past the files
    for (int i = 0; i < 4; i++) EXPECT_EQ(mSeq.mppSnap[i], nullptr) << i;
    EXPECT_EQ(mSeq.GetPCSnap(5)->mpData_uchar[63], 7);

    mSeq.PushLock();  // a reader of the sequence is running: nothing is named or created
    simtest::SetClock(100, 0);
    EXPECT_FALSE(Prefetch());
    EXPECT_EQ(mSeq.mppSnap[0], nullptr);
    mSeq.PopLock();
    simtest::SetPrefInt("PrefetchLength=", 0);
    EXPECT_FALSE(Prefetch());
    EXPECT_EQ(mSeq.GetPCSnap(-3), mSeq.mppSnap[0]);
    EXPECT_EQ(mSeq.GetPCSnap(16), mSeq.mppSnap[5]);
}

TEST_F(VolumeSequenceTest, HundredSixteenBitVolumesHoldFiftyMB)
{
    MakeSequence(100, 1);
    for (int i = 0; i < 100; i++) {
        VolumeSnap_cls* s = mSeq.GenerateIfNot(i);
        s->mNumX = s->mNumY = s->mNumZ = 64;
        s->mbUShort = true;
        s->AllocateIfNot();
    }
    EXPECT_EQ(mSeq.GetTotalUsedMemoryMB(), 50);
    EXPECT_EQ(mSeq.mUsedMemoryByte, 100LL * 524288);
}

// Playing through a sequence that holds several times the budget: each idle step reads ahead
// only what fits in what the limit leaves, snapshots of frames already passed making room, so
// the bytes held never pass the limit and the frame to draw has always been read.
TEST_F(VolumeSequenceTest, MemoryBudgetHoldsWhilePlaying)
{
    const int frames = 40;
    MakeSequence(frames, 64);  // 256 KiB each: 10 MiB in all
    const long long snapBytes = 64 * 64 * 64;
    const long long limit = 2 * 1048576;
    simtest::SetPrefInt("PrefetchLength=", 3);
    long long peak = 0;
    for (int f = 0; f < frames; f++) {
        simtest::SetClock(100, f);
        ASSERT_TRUE(ReadAheadWithin(limit, &peak)) << "frame " << f;
        // The view draws the current frame, which the read-ahead has loaded.
        VolumeSnap_cls* s = mSeq.GetPCSnap(f);
        ASSERT_NE(s, nullptr) << f;
        ASSERT_TRUE(s->mbReadDone) << f;
        s->MarkDraw();
    }
    EXPECT_GT(peak, limit - snapBytes);  // the budget is used, not only one snapshot of it
}

// Sixteen volumes of 40 MiB (640 MiB in all) played under a budget of 64 MiB, read ahead as
// the idle step does: each frame is read when it comes and the process's peak resident memory
// stays within the budget and a fifth of it above what it held before.
TEST_F(VolumeSequenceTest, PlayingFilesTenTimesTheBudgetKeepsResidentMemoryToIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
    const long long limit = 64LL << 20;
    const int frames = 16;
    const std::string first = simtest::WriteNumbered(mDir, "big", ".df3", frames, DF3(256, 256, 640, ""));
    for (int f = 0; f < frames; f++) {
        const std::string path = mDir.File(wxString::Format("big_%04d.df3", f).ToStdString());
        ASSERT_EQ(::truncate(path.c_str(), 6 + (40LL << 20)), 0) << path;  // sparse: samples of 0
    }
    mSeq.Set(first, 0, 1);
    mSeq.CalcMaxOffset(true);
    mSeq.mbSequence = true;
    ASSERT_EQ(mSeq.GetCount(), frames);

    ASSERT_TRUE(hvtest::ResetPeakResident());
    const long long baseline = hvtest::PeakResidentBytes();
    ASSERT_GT(baseline, 0);
    for (int f = 0; f < frames; f++) {
        simtest::SetClock(100, f);
        ASSERT_TRUE(ReadAheadWithin(limit)) << "frame " << f;
        VolumeSnap_cls* s = mSeq.GetPCSnap(f);
        ASSERT_TRUE(s && s->mbReadDone && s->mpData_uchar) << "frame " << f << " was not read ahead";
        s->MarkDraw();
    }
    const long long peak = hvtest::PeakResidentBytes() - baseline;
    EXPECT_LE(peak, limit * 6 / 5) << "peak resident memory " << (peak >> 20) << " MiB above the baseline";
}

}  // namespace
