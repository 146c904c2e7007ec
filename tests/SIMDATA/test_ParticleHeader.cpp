#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/READTHREAD/clsParticleHeaderRead.h"
#include "support/TestUtil.h"

using hvtest::Layout;
using hvtest::Put;
using H = ParticleHeaderRead_cls;

namespace {

struct Header {
    long long count = -1;
    double time = 7.0;
    wxString why;
};

Header Read(const Layout& l, const std::string& path)
{
    std::unique_ptr<ParticleFormatClone_cls> clone(hvtest::MakeClone(l));
    Header h;
    wxString p = wxString::FromUTF8(path.c_str());
    if (l.type == 1) H::ReadHeaderBinary(clone.get(), p, h.count, h.time, &h.why);
    else H::ReadHeaderAscii(clone.get(), p, h.count, h.time, &h.why);
    return h;
}

std::string Binary(int number, float time, int records, int extra)
{
    std::string s;
    Put<int>(s, number);
    Put<float>(s, time);
    return s + std::string((size_t)(records * 20 + extra), '\0');
}

std::string Lines(int n, const char* first = nullptr)
{
    std::string s;
    if (first) s += std::string(first) + "\n";
    for (int i = 0; i < n; i++) s += "1 2 3\n";
    return s;
}

}  // namespace

TEST(ParticleHeader, BinaryCountsFromTheSize)
{
    hvtest::TempDir dir;
    struct Case {
        int number, records, extra;
        long long count;
    } cases[] = {{1000, 1000, 0, 1000}, {600, 1000, 0, 600}, {5000, 1000, 0, 1000},
                 {-1, 1000, 7, 1000},   {-5, 10, 0, 10},      {0, 10, 0, 0}};
    for (const Case& c : cases) {
        Header h = Read(Layout(), dir.Write("b.bin", Binary(c.number, 3.5f, c.records, c.extra)));
        EXPECT_EQ(h.count, c.count) << c.number;
        EXPECT_EQ(h.time, 3.5);
    }
    // No particle number in the header: the size alone; no time: the time stays.
    Layout l;
    l.header = {"Dummy"};
    Header h = Read(l, dir.Write("n.bin", std::string(4 + 20 * 12, 'x')));
    EXPECT_EQ(h.count, 12);
    EXPECT_EQ(h.time, 7.0);

    // Refused: shorter than the header, or no body fields.
    EXPECT_EQ(Read(Layout(), dir.Write("s.bin", "abc")).count, H::mscRefused);
    Layout none;
    none.body = {"Bogus"};
    EXPECT_EQ(Read(none, dir.Write("z.bin", Binary(1, 0, 4, 0))).count, H::mscRefused);
    // A missing file is refused with the reason; only an object that names no file keeps the
    // count unknown.
    h = Read(Layout(), dir.File("missing.bin"));
    EXPECT_EQ(h.count, H::mscRefused);
    EXPECT_EQ(h.why, "the file does not exist");
    EXPECT_EQ(h.time, 7.0);
    EXPECT_EQ(Read(Layout(), "None").count, -1);
}

TEST(ParticleHeader, TextCountsFromTheNumberOrTheLines)
{
    hvtest::TempDir dir;
    Layout l;
    l.type = 0;
    l.header = {"Time"};
    Header h = Read(l, dir.Write("t.txt", Lines(1000, "12.25")));
    EXPECT_EQ(h.count, 1000);
    EXPECT_EQ(h.time, 12.25);

    l.header = {};
    l.direction = 1;
    l.body = {"XYZ", "Size"};
    EXPECT_EQ(Read(l, dir.Write("v.txt", Lines(2000))).count, 1000);
    EXPECT_EQ(Read(l, dir.Write("v1.txt", Lines(2001))).count, 1000);
    l.body = {"Bogus"};
    EXPECT_EQ(Read(l, dir.Write("v2.txt", Lines(20))).count, H::mscRefused);

    l.direction = 0;
    l.body = {};
    l.header = {"Dummyx10", "ParticleNumber"};
    std::string s;
    for (int i = 0; i < 10; i++) s += "9999\n";
    s += "42\n";
    EXPECT_EQ(Read(l, dir.Write("d.txt", s + Lines(3))).count, 42);
    // A number beyond what the file can hold: no more than one particle per byte.
    l.header = {"ParticleNumber"};
    const std::string huge = "1099511627776\n" + Lines(2);
    EXPECT_EQ(Read(l, dir.Write("h.txt", huge)).count, (long long)huge.size() + 1);
    l.direction = 1;
    l.body = {"XYZ", "Size"};
    EXPECT_EQ(Read(l, dir.Write("h2.txt", huge)).count, ((long long)huge.size() + 1) / 2);
    l.direction = 0;
    l.body = {};

    // A negative number means the line count; the last line without a break counts.
    l.header = {"ParticleNumber", "Time"};
    std::string neg = "-5\n1.0\n" + Lines(4) + "1 2 3";
    EXPECT_EQ(Read(l, dir.Write("n.txt", neg)).count, 5);
    EXPECT_EQ(Read(l, dir.Write("z.txt", "0\n1\n")).count, 0);
    EXPECT_EQ(Read(l, dir.Write("e.txt", "-1\n")).count, H::mscRefused);
    EXPECT_EQ(Read(l, dir.Write("empty.txt", "")).count, H::mscRefused);
}

// A line may be up to 1 MiB long; a file without line breaks (20 GiB, sparse) is refused at
// the cap, by the header line and by the line count alike, without taking it into memory.
TEST(ParticleHeader, OverlongLinesAreRefusedAtTheCap)
{
    hvtest::TempDir dir;
    const long long cap = H::mscMaxLineBytes;
    const std::string longest = std::string((size_t)cap, '7');
    const std::string endless = dir.Write("endless.txt", "");
    ASSERT_EQ(::truncate(endless.c_str(), 20LL << 30), 0);
    Layout l;
    l.type = 0;
    ASSERT_TRUE(hvtest::ResetPeakResident());
    const long long before = hvtest::PeakResidentBytes();
    for (auto header : {std::vector<const char*>{"ParticleNumber"}, std::vector<const char*>{"Time"}, std::vector<const char*>{}}) {
        l.header = header;
        const Header h = Read(l, endless);
        EXPECT_EQ(h.count, H::mscRefused) << header.size();
        EXPECT_EQ(h.why, "a line is longer than 1 MiB") << header.size();
        // The longest line passes; one byte more is refused.
        const std::string first = header.empty() ? "1 2 3\n" : "";
        const Header fits = Read(l, dir.Write("cap.txt", first + longest + "\n1 2 3\n"));
        EXPECT_NE(fits.count, H::mscRefused) << header.size() << " " << fits.why;
        EXPECT_EQ(Read(l, dir.Write("over.txt", first + longest + "7\n1 2 3\n")).why, "a line is longer than 1 MiB")
            << header.size();
    }
    EXPECT_LT(hvtest::PeakResidentBytes() - before, 256LL << 20);
}

TEST(ParticleHeader, SpecialFilesAreRefusedWithoutWaiting)
{
    hvtest::TempDir dir;
    const std::string fifo = dir.File("pipe.bin");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (int type : {0, 1}) {
        Layout l;
        l.type = type;
        testing::internal::CaptureStdout();
        const Header h = Read(l, fifo);
        EXPECT_EQ(h.count, H::mscRefused);
        EXPECT_EQ(h.why, "it is a FIFO, not a file");
        testing::internal::GetCapturedStdout();
    }
    testing::internal::CaptureStdout();
    wxString why;
    EXPECT_EQ(ParticleHeaderRead_cls::OpenBody(wxString(fifo), &why), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Read Header Fails!!\n");
    EXPECT_EQ(why, "it is a FIFO, not a file");
}

TEST(ParticleHeader, GzipByItsLowerCaseExtensionOnly)
{
    hvtest::TempDir dir;
    const std::string bytes = Binary(-1, 1.5f, 1000, 0);
    hvtest::WriteGZ(dir.File("a.bin.gz"), bytes);
    hvtest::WriteGZ(dir.File("a.bin.GZ"), bytes);
    Header h = Read(Layout(), dir.File("a.bin.gz"));
    EXPECT_EQ(h.count, 1000);
    EXPECT_EQ(h.time, 1.5);
    // Read as it stands: the compressed bytes give another count.
    EXPECT_NE(Read(Layout(), dir.File("a.bin.GZ")).count, 1000);

    Layout l;
    l.type = 0;
    l.header = {"ParticleNumber", "Time"};
    const std::string text = "-1\n2.0\n" + Lines(77);
    hvtest::WriteGZ(dir.File("t.txt.gz"), text);
    EXPECT_EQ(Read(l, dir.File("t.txt.gz")).count, Read(l, dir.Write("t.txt", text)).count);
    EXPECT_EQ(Read(l, dir.File("t.txt.gz")).count, 77);
}

// A gzip file is unpacked only as far as its count needs: a file cut short after its header
// still gives the header's count and time (the body's reader finds the cut), while a count
// that needs the whole data, or a header that is itself cut, is refused with the reason.
TEST(ParticleHeader, GzipIsUnpackedOnlyAsFarAsTheCountNeeds)
{
    hvtest::TempDir dir;
    std::string text = "250000\n4.5\n";
    for (int i = 0; i < 250000; i++) text += std::to_string(i * 7919 % 100003) + " 0.25 " + std::to_string(i) + "\n";
    const std::string packed = hvtest::GzipBytes(text);
    ASSERT_GT(packed.size(), 3u * 65536);
    const std::string cut = dir.Write("cut.txt.gz", packed.substr(0, packed.size() / 2));
    const std::string head = dir.Write("head.txt.gz", packed.substr(0, 14));

    Layout l;
    l.type = 0;
    Header h = Read(l, cut);
    EXPECT_EQ(h.count, 250000) << h.why;
    EXPECT_EQ(h.time, 4.5);

    const struct {
        std::vector<const char*> header;
        std::string path;
    } refused[] = {{{"Time"}, cut}, {Layout::DefaultHeader(), head}, {{"Time"}, head}};
    for (const auto& c : refused) {
        l.header = c.header;
        h = Read(l, c.path);
        EXPECT_EQ(h.count, H::mscRefused) << c.path;
        EXPECT_TRUE(h.why.Contains("the gzip data is damaged or cut short")) << h.why;
    }
    // The binary count is the data's size: the whole of it.
    EXPECT_EQ(Read(Layout(), cut).count, H::mscRefused);

    // Whole, the file counts alike by its number and by its lines.
    const std::string whole = dir.Write("whole.txt.gz", packed);
    l.header = {"ParticleNumber", "Time"};
    EXPECT_EQ(Read(l, whole).count, 250000);
    l.header = {"Dummy", "Time"};
    EXPECT_EQ(Read(l, whole).count, 250000);
    // A number the data cannot hold is cut as the same data's plain file cuts it, whether it
    // lies within what the compressed file could unpack to or beyond.
    l.header = {"ParticleNumber"};
    for (const char* number : {"3105", "1099511627776"}) {
        const std::string data = std::string(number) + "\n" + Lines(2);
        hvtest::WriteGZ(dir.File("many.txt.gz"), data);
        const long long plain = Read(l, dir.Write("many.txt", data)).count;
        EXPECT_EQ(plain, (long long)data.size() + 1) << number;
        EXPECT_EQ(Read(l, dir.File("many.txt.gz")).count, plain) << number;
    }
}
