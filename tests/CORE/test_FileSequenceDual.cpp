/*
 * Checks FileSequenceDual_cls, which names files from a path with up to two number tags, a time
 * step and a slice, and counts both on disk. SetDual takes the path, two offsets and two steps;
 * GetModifiedStrDual fills the first tag from i and the second from j; CalcMaxOffsetDual counts
 * time steps into miFileNum1, and CalcMaxOffsetZ counts the slices of one time step into
 * miFileNum2 and sets mbValid.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CORE/clsFileSequenceDual.h"
#include "support/TestUtil.h"

namespace {

void Touch(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fclose(f);
}

// Formats up to two numbers into a name; a pattern with one tag leaves the second argument unused.
std::string Name(const char* fmt, int a, int b = 0)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

TEST(FileSequenceDual, NamingFromPaths)
{
    struct Case {
        const char* path;
        int offset1, offset2;
        const char* format;
        int digit1, offset1After, digit2, offset2After;
        int i, j;
        const char* name;
    };
    // A lone tag is taken as the second, slice, index, so slice0000 gets digit1 -1 and j = 5 names
    // slice0005; with two tags, i and j fill them in text order, giving t002_z0007 for 2 and 7.
    const Case cases[] = {
        {"/data/slice0000.png", 3, 4, "/data/slice%04d.png", -1, -1, 4, 0, 0, 5, "/data/slice0005.png"},
        {"/data/vol_t%03d_z0000.png", 0, 0, "/data/vol_t%03d_z%04d.png", 3, 0, 4, 0, 2, 7,
         "/data/vol_t002_z0007.png"},
        {"/data/vol_t%03d_z%04d.png", 5, 9, "/data/vol_t%03d_z%04d.png", 3, 0, 4, 0, 2, 7,
         "/data/vol_t002_z0007.png"},
        // The narrower tag is found first: no pair, no first index, text order still holds.
        {"/data/vol_t%04d_z%03d.png", 0, 0, "/data/vol_t%04d_z%03d.png", -1, 0, 3, 0, 2, 7,
         "/data/vol_t0002_z007.png"},
        {"/data/slice%04d.png", 0, 0, "/data/slice%04d.png", -1, 0, 4, 0, 1, 6, "/data/slice0006.png"},
        {"/data/plain.png", 0, 0, "/data/plain.png", -1, 0, -1, -1, 3, 3, "/data/plain.png"},
        {"/d/50%/t%02d_0010.png", 0, 0, "/d/50%%/t%02d_%04d.png", 2, 0, 4, 10, 1, 2, "/d/50%/t01_0012.png"},
        {"/d/50%/s0003.png", 0, 0, "/d/50%%/s%04d.png", -1, -1, 4, 3, 0, 1, "/d/50%/s0004.png"},
    };
    for (const Case& c : cases) {
        FileSequenceDual_cls seq;
        seq.SetDual(c.path, c.offset1, c.offset2, 1, 1);
        EXPECT_EQ(seq.GetFormatDual(), c.format) << c.path;
        EXPECT_EQ(seq.miDigit1, c.digit1) << c.path;
        EXPECT_EQ(seq.miOffset1, c.offset1After) << c.path;
        EXPECT_EQ(seq.miDigit2, c.digit2) << c.path;
        EXPECT_EQ(seq.miOffset2, c.offset2After) << c.path;
        EXPECT_EQ(seq.GetModifiedStrDual(c.i, c.j, 0, ""), c.name) << c.path;
    }

    // Eye 1 puts L before the first tag and the script remaps only the first index, 3 times 10
    // giving t030; with one tag the letter goes before it, with none before the extension.
    FileSequenceDual_cls eyes("/o/t%03d_z%04d.png");
    EXPECT_EQ(eyes.GetModifiedStrDual(1, 2, 1, ""), "/o/tL001_z0002.png");
    EXPECT_EQ(eyes.GetModifiedStrDual(1, 2, 3, ""), "/o/t001_z0002.png");
    EXPECT_EQ(eyes.GetModifiedStrDual(3, 2, 0, "return index * 10"), "/o/t030_z0002.png");
    FileSequenceDual_cls one("/o/s0000.png");
    EXPECT_EQ(one.GetModifiedStrDual(1, 2, 2, ""), "/o/sR0002.png");
    FileSequenceDual_cls none("/o/s.png");
    EXPECT_EQ(none.GetModifiedStrDual(1, 2, 1, ""), "/o/sL.png");
}

TEST(FileSequenceDual, CountsTimeStepsAndSlices)
{
    hvtest::TempDir tmp;
    const std::string dir = tmp.Path();
    for (const char* sub : {"/s", "/v", "/g", "/p"}) std::filesystem::create_directories(dir + sub);
    for (int z = 0; z < 64; ++z) Touch(dir + Name("/s/slice%04d.png", z));
    for (int t = 0; t < 10; ++t)
        for (int z = 0; z < 32; ++z)
            Touch(dir + Name("/v/vol_t%03d_z%04d.png", t, z));
    for (int z = 0; z < 8; ++z) Touch(dir + Name(z == 5 ? "/g/g_%04d.png.gz" : "/g/g_%04d.png", z));
    Touch(dir + "/p/plain.png");

    // A path with one tag has a single time step; its 64 slices are counted by CalcMaxOffsetZ for
    // time step 0.
    FileSequenceDual_cls slices((dir + "/s/slice0000.png").c_str());
    EXPECT_TRUE(slices.CalcMaxOffsetDual(true));
    EXPECT_EQ(slices.miFileNum1, 1);
    EXPECT_TRUE(slices.CalcMaxOffsetZ(0, true));
    EXPECT_EQ(slices.miFileNum2, 64);
    EXPECT_EQ(slices.GetModifiedStrDual(0, 5, 0, ""), dir + "/s/slice0005.png");

    FileSequenceDual_cls vol((dir + "/v/vol_t%03d_z0000.png").c_str());
    EXPECT_TRUE(vol.CalcMaxOffsetDual(false));
    EXPECT_EQ(vol.miFileNum1, 10);
    EXPECT_TRUE(vol.CalcMaxOffsetZ(2, false));
    EXPECT_EQ(vol.miFileNum2, 32);
    EXPECT_TRUE(vol.mbValid);
    // Removing the first slice of time step 3 makes its count fail, zeroes the slice count and
    // clears mbValid.
    std::filesystem::remove(dir + "/v/vol_t003_z0000.png");
    EXPECT_FALSE(vol.CalcMaxOffsetZ(3, false));  // time step 3 has no slice 0
    EXPECT_EQ(vol.miFileNum2, 0);
    EXPECT_FALSE(vol.mbValid);

    // Slice 5 exists only as .gz, and the count still runs to 8.
    FileSequenceDual_cls gz((dir + "/g/g_0000.png").c_str());
    EXPECT_TRUE(gz.CalcMaxOffsetZ(0, false));
    EXPECT_EQ(gz.miFileNum2, 8);

    FileSequenceDual_cls plain((dir + "/p/plain.png").c_str());
    EXPECT_TRUE(plain.CalcMaxOffsetDual(false));
    EXPECT_TRUE(plain.CalcMaxOffsetZ(0, false));
    EXPECT_EQ(plain.miFileNum1, 1);
    EXPECT_EQ(plain.miFileNum2, 1);
    EXPECT_TRUE(plain.mbValid);
    // For a missing file without tags CalcMaxOffsetZ still returns true; only mbValid shows the
    // file is absent.
    FileSequenceDual_cls missing((dir + "/p/none.png").c_str());
    EXPECT_TRUE(missing.CalcMaxOffsetZ(0, false));
    EXPECT_FALSE(missing.mbValid);

    // Steps below 1 read from a project end the count.
    FileSequenceDual_cls flat;
    flat.SetDual((dir + "/s/slice0000.png").c_str(), 0, 0, 1, 0);
    EXPECT_TRUE(flat.CalcMaxOffsetZ(0, false));
    EXPECT_EQ(flat.miFileNum2, 1);
}
