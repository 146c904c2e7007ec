// Every data reader meets a file that fails in the middle of a read (and /proc/self/mem, whose
// first read fails): the read fails with the system's reason, nothing is shown in its place,
// and the program goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/READTHREAD/clsParticleHeaderRead.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "SIMDATA/clsStreamlineSnap.h"
#include "SIMDATA/clsVolumeContainer.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "SIMDATA/clsVolumeSnap.h"
#include "support/FailingRead.h"
#include "support/HookSwap.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

using hvtest::Layout;
using hvtest::Put;

namespace {

const char* const kIOError = "Input/output error";

std::vector<wxString>* GpPosted = nullptr;
void RecordPost(const wxString& text)
{
    if (GpPosted) GpPosted->push_back(text);
}

class ReadErrorTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        simtest::SetPrefInt("ParticleMax=", 20000);
        mpHooks = std::make_unique<hvtest::HookSwap<ModelHooks_cls>>();
        mpHooks->mHooks.mpPostLog = &RecordPost;
        GpPosted = &mPosted;
    }
    void TearDown() override
    {
        GpPosted = nullptr;
        mpHooks.reset();
        ModelRegistryFixture::TearDown();
    }
    wxString Posted() const
    {
        wxString all;
        for (const wxString& p : mPosted) all << p << "\n";
        return all;
    }
    // Header and an inline body read, as a frame being drawn is read.
    void ReadParticles(ParticleSnap_cls& s, const std::string& path, const Layout& l)
    {
        s.SetStrFile(wxString::FromUTF8(path.c_str()));
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(l));
        if (s.ReadHeader(f.get()) && s.ReadData(f.get(), false)) f.release();
    }

    hvtest::TempDir mDir;
    std::unique_ptr<hvtest::HookSwap<ModelHooks_cls>> mpHooks;
    std::vector<wxString> mPosted;
};

Layout Text(std::vector<const char*> header)
{
    Layout l;
    l.type = 0;
    l.header = header;
    l.body = {"XYZ"};
    return l;
}

std::string TextLines(int n, const std::string& first)
{
    std::string s = first;
    for (int i = 0; i < n; i++) s += std::to_string(i) + " 1 2\n";
    return s;
}

}  // namespace

// The header of a text file takes its lines character by character from the stream's buffer,
// whose read error comes as an exception; the binary header reads through the stream. Both
// give a refused count with the reason.
TEST_F(ReadErrorTest, ParticleHeadersFailWithTheReason)
{
    struct Case {
        const char* name;
        Layout layout;
        std::string bytes;
        long long good;
    };
    const std::string text = TextLines(2000, "");
    const Case cases[] = {
        {"text, count from the lines", Text({"Time"}), "0.5\n" + text, 1000},
        {"text, inside the header", Text({"Dummyx10", "ParticleNumber"}), "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n7\n" + text, 6},
        {"binary, inside the header", Layout(), hvtest::DefaultBinary(100), 5},
    };
    for (const Case& c : cases) {
        const std::string path = mDir.Write("h.dat", c.bytes);
        std::unique_ptr<ParticleFormatClone_cls> f(hvtest::MakeClone(c.layout));
        long long count = -1;
        double time = 0;
        wxString why;
        hvtest::FailingRead failing(path, c.good);
        const wxString p = wxString::FromUTF8(path.c_str());
        if (c.layout.type == 1) ParticleHeaderRead_cls::ReadHeaderBinary(f.get(), p, count, time, &why);
        else ParticleHeaderRead_cls::ReadHeaderAscii(f.get(), p, count, time, &why);
        EXPECT_GT(failing.GetFailures(), 0) << c.name;
        EXPECT_EQ(count, ParticleHeaderRead_cls::mscRefused) << c.name;
        EXPECT_EQ(why, wxString("the file cannot be read: ") + kIOError) << c.name;
    }
}

TEST_F(ReadErrorTest, ParticleBodiesFailMidReadAndShowNothing)
{
    std::string text = TextLines(50000, "50000\n");
    Layout l = Text({"ParticleNumber"});
    const std::string textPath = mDir.Write("t.txt", text);
    const std::string binPath = mDir.Write("b.bin", hvtest::DefaultBinary(50000));
    for (int vertical : {0, 1}) {
        struct Case {
            std::string path;
            Layout layout;
        } cases[] = {{textPath, l}, {binPath, Layout()}};
        for (Case& c : cases) {
            c.layout.direction = c.layout.type == 1 ? vertical : 0;
            mPosted.clear();
            ParticleSnap_cls s(nullptr, 0);
            // The header is whole; the body's read fails a third of the way in.
            hvtest::FailingRead failing(c.path, (long long)text.size() / 3);
            ReadParticles(s, c.path, c.layout);
            s.WaitReadingThread(3);
            EXPECT_GT(failing.GetFailures(), 0) << c.path;
            EXPECT_TRUE(s.IsReadFailed()) << c.path;
            EXPECT_EQ(s.mnParticle, 0) << c.path;
            EXPECT_TRUE(s.mStrReadError.Contains(kIOError)) << s.mStrReadError;
            EXPECT_TRUE(Posted().Contains(wxString::FromUTF8(c.path.c_str()) + ": the file cannot be read: " + kIOError))
                << Posted();
            EXPECT_TRUE(s.GetStrInfo(0).Contains(kIOError)) << s.GetStrInfo(0);
        }
    }
}

// A gzip particle text that cannot be read names its file once, with the reason: damaged data
// as such, a read that fails (part way, or at once as /proc/self/mem does) with the system's
// reason.
TEST_F(ReadErrorTest, GzipParticleTextsNameTheFileOnceWithTheReason)
{
    const std::string packed = hvtest::GzipBytes(TextLines(50000, "50000\n"));
    const std::string mem = mDir.File("mem.txt.gz");
    ASSERT_EQ(symlink("/proc/self/mem", mem.c_str()), 0);
    const wxString failed = wxString("the file could not be read to its end: ") + kIOError;
    struct Case {
        std::string path;
        long long good;  // bytes read before the reads fail; -1: none fail
        wxString why;
    } cases[] = {{mDir.Write("cut.txt.gz", packed.substr(0, packed.size() / 2)), -1, "the gzip data is damaged or cut short"},
                 {mDir.Write("fails.txt.gz", packed), (long long)packed.size() / 2, failed},
                 {mem, -1, failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ParticleSnap_cls s(nullptr, 0);
        std::unique_ptr<hvtest::FailingRead> failing;
        if (c.good >= 0) failing = std::make_unique<hvtest::FailingRead>(c.path, c.good);
        ReadParticles(s, c.path, Text({"ParticleNumber"}));
        s.WaitReadingThread(3);
        EXPECT_TRUE(s.IsReadFailed());
        EXPECT_EQ(s.mnParticle, 0);
        EXPECT_EQ(s.mStrReadError, wxString::FromUTF8(c.path.c_str()) + ": " + c.why);
    }
}

// /proc/self/mem is a regular file whose reads at offset 0 fail: the readers of every kind
// take it as a file they cannot read.
TEST_F(ReadErrorTest, ProcSelfMemIsAFailedReadForEveryReader)
{
    const std::string mem = "/proc/self/mem";
    struct stat st;
    ASSERT_EQ(stat(mem.c_str(), &st), 0);
    for (int type : {0, 1}) {
        Layout l = type == 0 ? Text({"Time"}) : Layout();
        ParticleSnap_cls s(nullptr, 0);
        testing::internal::CaptureStdout();
        ReadParticles(s, mem, l);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(s.IsReadFailed()) << type;
        EXPECT_EQ(s.mnParticle, 0) << type;
    }
    StreamlineSequence_cls seq;
    StreamlineSnap_cls line(&seq, 0);
    line.SetStrFile(mem);
    StreamlineFormat_cls format(nullptr, "S");
    auto* clone = new StreamlineFormatClone_cls();
    clone->CloneFromFormat(format);
    line.ReadHeader(clone);
    if (!line.ReadData(clone, false)) delete clone;
    EXPECT_TRUE(line.IsReadFailed());
    EXPECT_EQ(line.mNumVertex, 0);
}

TEST_F(ReadErrorTest, VolumeReadersFailMidReadAndShowNothing)
{
    VolumeSequence_cls seq;
    VolumeFormat_cls format(nullptr, "V");
    auto read = [&](VolumeSnap_cls& s, const std::string& path, bool zStack) {
        s.SetStrFile(wxString::FromUTF8(path.c_str()));
        s.SetFileSequenceDual(nullptr, 0);
        auto* c = new VolumeFormatClone_cls();
        c->CloneFromFormat(format);
        s.ReadHeader(c, zStack);
        if (!s.ReadData(c, false)) delete c;
    };
    // DF3, 8-bit and 16-bit: the samples fail half way.
    for (int width : {1, 2}) {
        std::string df3 = {0, 32, 0, 32, 0, 32};
        df3 += std::string((size_t)(32 * 32 * 32 * width), '\x11');
        const std::string path = mDir.Write("v.df3", df3);
        mPosted.clear();
        VolumeSnap_cls s(&seq, 0);
        hvtest::FailingRead failing(path, (long long)df3.size() / 2);
        read(s, path, false);
        EXPECT_GT(failing.GetFailures(), 0);
        EXPECT_TRUE(s.IsReadFailed()) << width;
        EXPECT_TRUE(Posted().Contains(wxString::FromUTF8(path.c_str()) + ": the file cannot be read: " + kIOError))
            << Posted();
        EXPECT_TRUE(s.GetStrInfo(0, 0, 0).Contains(kIOError));
    }
    // Image slices: slice 2 of 4 cannot be read (its reader is the picture layer's).
    hvtest::HookSwap<ModelHooks_cls> slices;
    slices.mHooks.mpReadSliceImage = [](const wxString& path, SliceImage_cls& out) {
        if (path.Contains("_0002")) return false;
        out.mWidth = out.mHeight = 4;
        out.mRed.assign(16, 7);
        return true;
    };
    for (int z = 0; z < 4; z++) mDir.Write("s_000" + std::to_string(z) + ".png", "x");
    VolumeSequence_cls stack;
    stack.SetDual(wxString::FromUTF8(mDir.File("s_0000.png").c_str()), 0, 0, 1, 1);
    stack.CalcMaxOffsetDual();
    VolumeSnap_cls s(&stack, 0);
    s.SetStrFile(wxString::FromUTF8(mDir.File("s_0000.png").c_str()));
    s.SetFileSequenceDual(&stack, 0);
    auto* c = new VolumeFormatClone_cls();
    c->CloneFromFormat(format);
    s.ReadHeader(c, true);
    ASSERT_EQ(s.mNumZ, 4);
    if (!s.ReadData(c, false)) delete c;
    EXPECT_TRUE(s.IsReadFailed());
    EXPECT_TRUE(s.mStrReadError.Contains("slice 2 of 4 cannot be read")) << s.mStrReadError;
}

TEST_F(ReadErrorTest, StreamlineReaderFailsMidReadAndShowsNothing)
{
    std::string text;
    for (int i = 0; i < 20000; i++) text += std::to_string(i) + " 0 0 0.5 0\n";
    StreamlineSequence_cls seq;
    StreamlineFormat_cls format(nullptr, "S");
    for (const char* name : {"l.txt", "l.txt.gz"}) {
        const std::string path = std::string(name).find(".gz") != std::string::npos
                                     ? (hvtest::WriteGZ(mDir.File(name), text), mDir.File(name))
                                     : mDir.Write(name, text);
        mPosted.clear();
        StreamlineSnap_cls s(&seq, 0);
        s.SetStrFile(wxString::FromUTF8(path.c_str()));
        auto* clone = new StreamlineFormatClone_cls();
        clone->CloneFromFormat(format);
        ASSERT_TRUE(s.ReadHeader(clone));
        ASSERT_EQ(s.mNumVertex, 20002);
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // The body's read fails half way through the file.
        hvtest::FailingRead failing(path, (long long)st.st_size / 2);
        if (!s.ReadData(clone, false)) delete clone;
        EXPECT_GT(failing.GetFailures(), 0) << name;
        EXPECT_TRUE(s.IsReadFailed()) << name;
        EXPECT_EQ(s.mNumVertex, 20002);
        EXPECT_TRUE(Posted().Contains(s.mStrReadError + "::Streamline Read Failed")) << Posted();
        EXPECT_TRUE(s.GetStrInfo().Contains(s.mStrReadError));
        // The plain file's reason names the read that failed (a gzip file's, its data).
        if (!wxString(name).EndsWith(".gz")) {
            EXPECT_TRUE(s.mStrReadError.Contains("could not be read to its end")) << s.mStrReadError;
        }
    }
}
