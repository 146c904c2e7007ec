/*
 * Tests the ASCII particle reader in two layers. The number scanner is checked against the C
 * library on fixed and random strings. Whole files are then read through hvtest::ReadRun, with
 * layouts built from header and body field names. The file cases cover horizontal lines with odd
 * spacing, vertical blocks with a particle limiter, bodies shorter than announced, and a sparse
 * file with no line breaks. A final case reads one text under every block and part size, as plain
 * text and as gzip. Tests that change the reader's static block and part sizes set them back at
 * their end.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/READTHREAD/clsParticleTextScan.h"
#include "SIMDATA/READTHREAD/clsThreadParticleAsciiRead.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

using hvtest::Layout;
using AsciiRun = hvtest::ReadRun<ThreadParticleAsciiRead>;

namespace {

// Compares bit patterns so that -0 and +0 differ and a last-bit rounding slip fails, while any two
// NaNs match whatever their sign or payload.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

}  // namespace

TEST(ParticleTextScan, ConversionsMatchTheCLibraryOnTheLine)
{
    // A C locale makes strtod_l read '.' as the decimal point whatever the process locale is, so
    // "1,5" parses as 1 on both sides.
    locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    // Edge inputs: signs, leading blanks, missing digits around the point or exponent, hex, inf
    // and nan, overflow and underflow, long digit strings, and values that need exact rounding.
    // Each must give the C library's result bit for bit.
    const char* fixed[] = {"1.5",   "-2",     "3e-1",     "0.25",   "  7",    "-0",     "+.5",  "5.",
                           ".e3",   "1e",     "1e+",      "1.5.3",  "0x1A",   "inf",    "-nan", "1e400",
                           "1e-400", "0.1",   "123456789012345678901234", "9007199254740993", "0.000000000001234",
                           "4.9406564584124654e-324", "1e22", "1e23", "-", "", "abc", "1,5", "\t\v3"};
    // A fixed seed makes the 30000 random strings the same on every run, so a failing input
    // printed by the assertion can be replayed.
    std::mt19937 rng(7);
    // sizeof alphabet - 1 leaves out the trailing NUL. The mix favours characters that start,
    // continue or break a number.
    const char alphabet[] = "0123456789..eE+- x\tin";
    for (int k = 0; k < 30000 + (int)(sizeof fixed / sizeof *fixed); k++) {
        std::string s;
        if (k < (int)(sizeof fixed / sizeof *fixed)) {
            s = fixed[k];
        } else {
            // Lengths 0 to 13, so empty strings also occur among the random inputs.
            int len = (int)(rng() % 14);
            for (int i = 0; i < len; i++) s += alphabet[rng() % (sizeof alphabet - 1)];
        }
        // The line's text ends here: what follows in the buffer must not count.
        std::string buffer = s + "\n77";
        const char* b = buffer.data();
        // e points at the newline; a scanner that read past e would see the digits 77 and differ
        // from the reference.
        const char* e = b + s.size();
        double want = strtod_l(s.c_str(), nullptr, c);
        ASSERT_TRUE(SameBits(ParticleTextScan_cls::ParseDouble(b, e), want)) << "'" << s << "'";
        // Compared with base-10 strtoll, so "1.5" must give 1, "0x1A" 0 and "1e3" 1.
        ASSERT_EQ(ParticleTextScan_cls::ParseLong(b, e), std::strtoll(s.c_str(), nullptr, 10)) << "'" << s << "'";
    }
    // Twenty nines overflow long long: strtoll saturates to LLONG_MAX without the sign and
    // LLONG_MIN with it, and ParseLong must do the same.
    const char* big = "-99999999999999999999";
    EXPECT_EQ(ParticleTextScan_cls::ParseLong(big + 1, big + 21), LLONG_MAX);
    EXPECT_EQ(ParticleTextScan_cls::ParseLong(big, big + 21), LLONG_MIN);
    freelocale(c);
}

TEST(ParticleTextRead, HorizontalLines)
{
    hvtest::TempDir dir;
    // Fields are placed by name, not position: body X Z Y with "1 3 2" still gives xyz 1 2 3. A
    // leading space acts like a doubled one, reading the first value twice. A trailing CR does not
    // spoil the last value. Dummyx3 skips three values and Dummy one.
    struct Case {
        std::vector<const char*> body;
        const char* line;
        std::vector<float> xyz;
        float size;
    } cases[] = {
        {{"XYZ", "Size"}, "1.5 -2 3e-1 0.25", {1.5f, -2.0f, 0.3f}, 0.25f},
        {{"X", "Z", "Y"}, "1 3 2", {1.0f, 2.0f, 3.0f}, 1.0f},
        // Two spaces: the value is read again for the next field.
        {{"XYZ", "Size"}, "1  2 3", {1.0f, 2.0f, 2.0f}, 3.0f},
        {{"XYZ"}, " 1 2 3", {1.0f, 1.0f, 2.0f}, 1.0f},
        // A tab is no separator: too few values, the missing ones are 0.
        {{"XYZ", "Size"}, "1\t2\t3", {1.0f, 0.0f, 0.0f}, 0.0f},
        {{"XYZ", "Size"}, "4 5 6 7\r", {4.0f, 5.0f, 6.0f}, 7.0f},
        {{"Dummyx3", "XYZ", "Dummy", "Size"}, "9 9 9 1 2 3 9 4", {1.0f, 2.0f, 3.0f}, 4.0f},
        {{"XYZ", "Size"}, "", {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    int k = 0;
    for (const Case& c : cases) {
        Layout l;
        l.type = 0;
        l.header = {"Time"};
        l.body = c.body;
        // Header line "0.5" is the Time. It is followed by the case's body line and a third line,
        // which must stay unread because the run asks for 1 particle.
        std::string path = dir.Write("h" + std::to_string(k++) + ".txt", std::string("0.5\n") + c.line + "\nnot read\n");
        AsciiRun run(l, path, 1);
        EXPECT_FALSE(run.reader.mbFailed) << c.line;
        EXPECT_EQ(run.a.xyz, c.xyz) << c.line;
        // A layout without Size may leave the size array empty, so the expected size is checked
        // only when the array is filled.
        if (!run.a.size.empty()) {
            EXPECT_EQ(run.a.size[0], c.size) << c.line;
        }
    }

    Layout l;
    l.type = 0;
    l.header = {};
    // Type is stored as unsigned char, so 258 wraps to 2 and -1 to 255. ID(long long) keeps 64
    // bits, LLONG_MIN included. VZ fills only the third velocity component, leaving the other two
    // 0.
    l.body = {"Type", "ID(long long)", "VZ"};
    AsciiRun run(l, dir.Write("ids.txt", "258 12345678901234 -7\n-1 -9223372036854775808 1e3\n"), 2);
    EXPECT_EQ(run.a.type, (std::vector<unsigned char>{2, 255}));
    EXPECT_EQ(run.a.id64, (std::vector<long long>{12345678901234LL, LLONG_MIN}));
    EXPECT_EQ(run.a.vel, (std::vector<float>{0, 0, -7, 0, 0, 1000}));
}

TEST(ParticleTextRead, VerticalBlocksAndTheLimiter)
{
    hvtest::TempDir dir;
    Layout l;
    l.type = 0;
    // Direction 1 stores the body field by field: each field is a block of lines, one line per
    // particle.
    l.direction = 1;
    l.header = {"Dummy"};
    l.body = {"XYZ", "ID"};
    // "head" is passed over by the Dummy header. Three XYZ lines follow, then three ID lines.
    AsciiRun run(l, dir.Write("v.txt", "head\n1 2 3\n4 5 6\n7 8 9\n10\n20\n30\n"), 3);
    EXPECT_FALSE(run.reader.mbFailed);
    EXPECT_EQ(run.a.xyz, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(run.a.id, (std::vector<int>{10, 20, 30}));

    // Cut by the limiter to 2 of 5: the lines of the other 3 are passed over in every block.
    l.header = {};
    l.body = {"Size", "Type"};
    AsciiRun cut(l, dir.Write("cut.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"), 2, 5);
    EXPECT_EQ(cut.a.size, (std::vector<float>{1, 2}));
    EXPECT_EQ(cut.a.type, (std::vector<unsigned char>{6, 7}));
}

TEST(ParticleTextRead, ShortBodies)
{
    hvtest::TempDir dir;
    Layout l;
    l.type = 0;
    l.header = {"ParticleNumber"};
    l.body = {"X"};
    {
        // More particles announced than lines present: the lines present are the particles.
        hvtest::LogCapture log;
        // ParticleNumber announces 5, but only 3 lines follow, the last without a line break.
        AsciiRun run(l, dir.Write("few.txt", "5\n1\n2\n3"), 5);
        EXPECT_FALSE(run.reader.mbFailed);
        EXPECT_EQ(run.reader.mnParticle, 3);
        EXPECT_TRUE(log.All().Contains("3 of 5")) << log.All();
    }
    {
        // A vertical body cut inside a block cannot be placed: the read fails.
        l.direction = 1;
        l.body = {"X", "Y"};
        // Two particles: the X block holds 1 and 2, and the Y block holds only 3 before the file
        // ends.
        AsciiRun run(l, dir.Write("cutv.txt", "2\n1\n2\n3\n"), 2);
        EXPECT_TRUE(run.reader.mbFailed);
        EXPECT_TRUE(run.reader.mstrError.Contains("cut short")) << run.reader.mstrError;
    }
    {
        // The header reader reports a file it cannot open on stdout.
        testing::internal::CaptureStdout();
        AsciiRun run(l, dir.File("missing.txt"), 2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Read Header Fails!!\n");
        EXPECT_TRUE(run.reader.mbFailed);
    }
}

// A body without line breaks (20 GiB, sparse) is refused once a line passes 1 MiB, with at
// most one block in memory.
TEST(ParticleTextRead, BodyWithoutLineBreaksIsRefusedAtTheLineCap)
{
    hvtest::TempDir dir;
    const std::string path = dir.Write("endless.txt", "5\n");
    // truncate extends the 2-byte file to 20 GiB of zero bytes without writing them, so the body
    // is one line with no line break.
    ASSERT_EQ(::truncate(path.c_str(), 20LL << 30), 0);
    Layout l;
    l.type = 0;
    l.header = {"ParticleNumber"};
    l.body = {"X"};
    const long long oldBlock = ThreadParticleAsciiRead::msnBlockByte;
    // A 1000-byte block makes the line span many blocks; a 64 MiB block holds the whole capped
    // line in one.
    for (long long block : {1000LL, 64LL << 20}) {
        ThreadParticleAsciiRead::msnBlockByte = block;
        // Resetting the peak makes the measure below count only this read.
        ASSERT_TRUE(hvtest::ResetPeakResident());
        const long long before = hvtest::PeakResidentBytes();
        AsciiRun run(l, path, 5);
        EXPECT_TRUE(run.reader.mbFailed) << block;
        EXPECT_TRUE(run.reader.mstrError.Contains("a line is longer than 1 MiB")) << run.reader.mstrError;
        // One 64 MB block (several times that under a sanitizer's shadow), not the gigabytes of
        // a line grown without end.
        EXPECT_LT(hvtest::PeakResidentBytes() - before, 1LL << 30) << block;
    }
    ThreadParticleAsciiRead::msnBlockByte = oldBlock;
}

// Every way of cutting the text into blocks and parts, and its gzip twin, read the same.
TEST(ParticleTextRead, BlocksPartsAndGzipGiveTheSameParticles)
{
    hvtest::TempDir dir;
    std::mt19937 rng(3);
    const int n = 4000;
    // The header line ends in CR LF and is passed over by the Dummy header field.
    std::string text = "header line\r\n";
    std::vector<float> expectX;
    for (int i = 0; i < n; i++) {
        // Every 97th value gets 300 trailing zeros in its fraction. That keeps its value but makes
        // a line longer than the small block and part sizes, so it must be joined across them.
        std::string word = std::to_string((int)(rng() % 100000) - 50000) + "." + std::to_string(rng() % 1000);
        if (i % 97 == 0) word += std::string(300, '0');  // some long lines
        // Each line holds X, then Y as the index, Z as 12.5 and Type as i mod 256. Lines whose
        // index is a multiple of 5 end in CR LF, the others in LF.
        text += word + " " + std::to_string(i) + " 1.25e1 " + std::to_string(i % 256) + (i % 5 ? "\n" : "\r\n");
        expectX.push_back((float)std::strtod(word.c_str(), nullptr));
    }
    text.pop_back();  // the last line has no line break
    const std::string plain = dir.Write("p.txt", text);
    const std::string gz = dir.File("p.txt.gz");
    hvtest::WriteGZ(gz, text);

    Layout l;
    l.type = 0;
    l.header = {"Dummy"};
    l.body = {"XYZ", "Type"};
    const long long oldBlock = ThreadParticleAsciiRead::msnBlockByte, oldPart = ThreadParticleAsciiRead::msnPartByte;
    // Three block sizes times two part sizes. At 16 bytes nearly every line crosses a block
    // boundary.
    for (long long block : {16LL, 1000LL, 64LL << 20})
        for (long long part : {64LL, 4LL << 20}) {
            ThreadParticleAsciiRead::msnBlockByte = block;
            ThreadParticleAsciiRead::msnPartByte = part;
            for (const std::string& path : {plain, gz}) {
                AsciiRun run(l, path, n);
                ASSERT_FALSE(run.reader.mbFailed) << path;
                for (int i = 0; i < n; i++) {
                    ASSERT_EQ(run.a.xyz[(size_t)(3 * i)], expectX[(size_t)i]) << path << " block " << block << " i " << i;
                    ASSERT_EQ(run.a.xyz[(size_t)(3 * i + 1)], (float)i);
                    ASSERT_EQ(run.a.xyz[(size_t)(3 * i + 2)], 12.5f);
                    ASSERT_EQ(run.a.type[(size_t)i], (unsigned char)(i % 256));
                }
            }
        }
    ThreadParticleAsciiRead::msnBlockByte = oldBlock;
    ThreadParticleAsciiRead::msnPartByte = oldPart;
}
