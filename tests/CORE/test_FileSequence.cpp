/*
 * Checks how FileSequence_cls turns a path into a printf-style format with one number tag, builds
 * numbered names from it, and counts matching files on disk. Set takes a path, start offset and
 * step and fills the format, prefix, suffix, digit count and offset; GetModifiedStr names a file
 * from an index, an eye letter and an optional Lua index script; CalcMaxOffset stores the count in
 * miFileNum and the outcome in mbValid. The last test sets a global preference so a missing
 * directory is searched again under a replacement path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsFileSequence.h"
#include "PREFERENCE/clsPreference.h"
#include "support/TestUtil.h"

namespace {

wxString SeqStr(const std::string& s)
{
    return wxString::FromUTF8(s.c_str());
}

// Writes files named by the pattern for each number in [from, to], skipping `skip`.
void MakeFiles(const std::string& dir, const char* fmt, int from, int to, int skip = -1)
{
    for (int i = from; i <= to; ++i) {
        if (i == skip) continue;
        // The pattern is a printf format, so a literal "%" in a directory must be written "%%";
        // each name must fit 256 bytes.
        char name[256];
        std::snprintf(name, sizeof name, fmt, i);
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fputs("x", f);
        std::fclose(f);
    }
}

}  // namespace

TEST(FileSequence, NamingFromPaths)
{
    struct Case {
        const char* path;
        int offset;
        const char* format;
        const char* prefix;
        const char* suffix;
        int digits;
        int offsetAfter;
        int index;
        const char* name;
    };
    // Each row: path and offset for Set, expected format, prefix, suffix, digit count and parsed
    // offset, then an index and its name. In the first, 12 from the name plus index 3 at step 1
    // gives data_0015; a path with no tag keeps digits -1 and names the same file for every index.
    const Case cases[] = {
        {"/data/run/data_0012.txt", 0, "/data/run/data_%04d.txt", "/data/run/data_", ".txt", 4, 12, 3,
         "/data/run/data_0015.txt"},
        {"/data/run/data_%04d.txt", 5, "/data/run/data_%04d.txt", "/data/run/data_%", ".txt", 4, 5, 0,
         "/data/run/data_0005.txt"},
        {"/data/run/data_%d.txt", 7, "/data/run/data_%d.txt", "", "", 0, 7, 0, "/data/run/data_7.txt"},
        {"/data/run/data_0012.txt.gz", 0, "/data/run/data_%04d.txt.gz", "/data/run/data_", ".txt.gz", 4,
         12, 1, "/data/run/data_0013.txt.gz"},
        {"/data/run5/data.txt", 0, "/data/run5/data.txt", "/data/run5/data", ".txt", -1, 0, 4,
         "/data/run5/data.txt"},
        {"/data/frame.0012.png", 0, "/data/frame.0012.png", "/data/frame", ".0012.png", -1, 0, 2,
         "/data/frame.0012.png"},
        // The narrower tag wins, wherever it stands.
        {"/d/a%04d_b%02d.txt", 0, "/d/a%%04d_b%02d.txt", "/d/a%04d_b%", ".txt", 2, 0, 3,
         "/d/a%04d_b03.txt"},
        // A "%" that is no tag is kept as it stands, in directories and names alike.
        {"/data/100%/run_0012.txt", 0, "/data/100%%/run_%04d.txt", "/data/100%/run_", ".txt", 4, 12, 1,
         "/data/100%/run_0013.txt"},
        {"/data/%s%n%x/r%u_0012.txt", 0, "/data/%%s%%n%%x/r%%u_%04d.txt", "/data/%s%n%x/r%u_", ".txt", 4,
         12, 0, "/data/%s%n%x/r%u_0012.txt"},
        {"/data/100%/single.txt", 0, "/data/100%%/single.txt", "/data/100%/single", ".txt", -1, 0, 3,
         "/data/100%/single.txt"},
        // A bare name stays bare.
        {"data_0012.txt", 0, "data_%04d.txt", "data_", ".txt", 4, 12, 1, "data_0013.txt"},
        // Digit runs beyond the widest tag keep their leading digits in the prefix.
        {"/d/img_20231201120000.png", 0, "/d/img_20231%09d.png", "/d/img_20231", ".png", 9, 201120000,
         1, "/d/img_20231201120001.png"},
    };
    for (const Case& c : cases) {
        FileSequence_cls seq;
        seq.Set(SeqStr(c.path), c.offset, 1);
        EXPECT_EQ(seq.GetFormat(), c.format) << c.path;
        // An empty prefix or suffix in a row means that field is not checked.
        if (*c.prefix) {
            EXPECT_EQ(seq.mstrPrefix, c.prefix) << c.path;
        }
        if (*c.suffix) {
            EXPECT_EQ(seq.mstrSuffix, c.suffix) << c.path;
        }
        EXPECT_EQ(seq.miDigit, c.digits) << c.path;
        EXPECT_EQ(seq.miOffset, c.offsetAfter) << c.path;
        EXPECT_EQ(seq.GetModifiedStr(c.index, 0, ""), c.name) << c.path;
        EXPECT_TRUE(seq.mbValid);
    }
}

TEST(FileSequence, EyeNamesStepsAndUnchangedNaming)
{
    struct Case {
        const char* path;
        int index;
        int eye;
        const char* name;
    };
    // Eye 1 inserts L and eye 2 inserts R just before the number tag, or before the extension when
    // there is no tag; eye 3 inserts nothing.
    const Case cases[] = {
        {"/out/render0012.png", 0, 1, "/out/renderL0012.png"},
        {"/out/render0012.png", 0, 2, "/out/renderR0012.png"},
        {"/out/render0012.png", 0, 3, "/out/render0012.png"},
        {"/out/render.png", 0, 2, "/out/renderR.png"},
        {"/out/render", 0, 1, "/out/renderL"},
        {"/o/100%/render.png", 0, 1, "/o/100%/renderL.png"},
        {"/o/100%/r_0012.png", 0, 1, "/o/100%/r_L0012.png"},
    };
    for (const Case& c : cases) {
        FileSequence_cls seq(c.path);
        EXPECT_EQ(seq.GetModifiedStr(c.index, c.eye, ""), c.name) << c.path << " eye " << c.eye;
    }

    FileSequence_cls seq;
    // Offset 10 with step 3 gives 10 + 2 * 3 = 16 at index 2; with step -2, index 6 gives 10 - 12
    // = -2, padded to four characters with the sign.
    seq.Set("/d/f_0010.txt", 0, 3);
    EXPECT_EQ(seq.GetModifiedStr(2, 0, ""), "/d/f_0016.txt");
    seq.Set("/d/f_0010.txt", 0, -2);
    EXPECT_EQ(seq.GetModifiedStr(6, 0, ""), "/d/f_-002.txt");
    // 2e9 + 2 * 2e9 = 6000000000 at index 2; the width in %04d is only a minimum.
    seq.Set("/d/f_%04d.txt", 2000000000, 2000000000);  // no 32-bit overflow
    EXPECT_EQ(seq.GetModifiedStr(2, 0, ""), "/d/f_6000000000.txt");

    // An empty path or an over-long stem leaves the naming as it was.
    seq.Set("/d/f_0010.txt", 0, 1);
    seq.mbValid = false;
    seq.Set("", 0, 1);
    EXPECT_FALSE(seq.mbValid);
    EXPECT_EQ(seq.GetFormat(), "/d/f_%04d.txt");
    // A stem of over a thousand characters keeps the old format too, and mbValid is expected true
    // afterwards.
    seq.Set("/d/" + wxString('a', 1001) + "7.txt", 0, 1);
    EXPECT_EQ(seq.GetFormat(), "/d/f_%04d.txt");
    EXPECT_TRUE(seq.mbValid);
}

TEST(FileSequence, AppendDefaultSequenceTag)
{
    // Without a tag miDigit is -1; AppendDefaultSequenceTag puts a four-digit tag before the
    // extension in both path and format, with offset 0.
    FileSequence_cls seq("/out/render.png");
    ASSERT_EQ(seq.miDigit, -1);
    seq.AppendDefaultSequenceTag();
    EXPECT_EQ(seq.mstrPath, "/out/render%04d.png");
    EXPECT_EQ(seq.GetFormat(), "/out/render%04d.png");
    EXPECT_EQ(seq.miDigit, 4);
    EXPECT_EQ(seq.miOffset, 0);
    EXPECT_EQ(seq.GetModifiedStr(7, 0, ""), "/out/render0007.png");

    FileSequence_cls pct("/out/50%/render.png");
    pct.AppendDefaultSequenceTag();
    EXPECT_EQ(pct.GetModifiedStr(7, 0, ""), "/out/50%/render0007.png");
}

TEST(FileSequence, IndexClampAndRepeat)
{
    struct Case {
        int files;
        int index;
        int clamp;
        int repeat;
    };
    // Each row: file count, index, expected clamped and repeated index. With 3 files, index 7
    // clamps to 2 and repeats to 7 mod 3 = 1; a count of 0, -1 or 1 gives 0 both ways.
    const Case cases[] = {
        {3, -3, 0, 0}, {3, 7, 2, 1}, {5, 9, 4, 4}, {5, 2, 2, 2}, {0, 4, 0, 0}, {-1, 4, 0, 0}, {1, 5, 0, 0},
    };
    for (const Case& c : cases) {
        FileSequence_cls seq;
        seq.miFileNum = c.files;
        EXPECT_EQ(seq.GetIndexClamp(c.index), c.clamp) << c.files << " " << c.index;
        EXPECT_EQ(seq.GetIndexRepeat(c.index), c.repeat) << c.files << " " << c.index;
    }
}

TEST(FileSequence, CountsFilesOnDisk)
{
    hvtest::TempDir tmp;
    std::string dir = tmp.Path();
    std::filesystem::create_directories(dir + "/a 100%");
    std::filesystem::create_directories(dir + "/b");
    std::filesystem::create_directories(dir + "/c");
    std::filesystem::create_directories(dir + "/d");
    std::filesystem::create_directories(dir + "/e");
    std::filesystem::create_directories(dir + "/f");
    MakeFiles(dir, "a 100%%/data_%04d.txt", 12, 20);
    MakeFiles(dir, "b/s_%04d.txt", 0, 150, 57);
    MakeFiles(dir, "c/p_%04d.txt", 0, 99);
    // c holds 0 to 99 as .txt and 100 to 104 only as .txt.gz; d is the reverse.
    MakeFiles(dir, "c/p_%04d.txt.gz", 100, 104);
    MakeFiles(dir, "d/g_%04d.txt.gz", 0, 99);
    MakeFiles(dir, "d/g_%04d.txt", 100, 100);
    MakeFiles(dir, "e/n_%04d.txt", 0, 5);
    MakeFiles(dir, "f/t_%04d.txt", 0, 5, 3);

    struct Case {
        std::string path;
        int offset;
        int step;
        bool result;
        int count;
        bool valid;
    };
    // Each row: path, offset and step for Set, then the expected return of CalcMaxOffset, count
    // and validity. Counting down from 5 finds six files; a missing single file returns true with
    // count 1 but leaves mbValid false.
    const Case cases[] = {
        {dir + "/a 100%/data_0012.txt", 0, 1, true, 9, true},
        {dir + "/b/s_0000.txt", 0, 1, true, 151, true},  // the gap at 57 is jumped over
        {dir + "/f/t_0000.txt", 0, 1, true, 3, true},    // ... but ends a count that meets it
        {dir + "/c/p_0000.txt", 0, 1, true, 105, true},  // ".gz" twins count
        {dir + "/d/g_0000.txt.gz", 0, 1, true, 101, true},
        {dir + "/e/n_0005.txt", 0, 0, true, 1, true},    // step 0 names one file: no endless count
        {dir + "/e/n_%04d.txt", 5, -1, true, 6, true},   // counting down ends at the first gap
        {dir + "/e/n_0006.txt", 0, 1, false, 0, false},  // first file missing
        {dir + "/e/single.txt", 0, 1, true, 1, false},   // single file missing
        {dir + "/c/p_0104.txt.gz", 0, 1, true, 1, true}, // the first file is tested without twin
    };
    for (const Case& c : cases) {
        FileSequence_cls seq;
        seq.Set(SeqStr(c.path), c.offset, c.step);
        EXPECT_EQ(seq.CalcMaxOffset(false), c.result) << c.path;
        EXPECT_EQ(seq.miFileNum, c.count) << c.path;
        EXPECT_EQ(seq.mbValid, c.valid) << c.path;
    }

    // Only p_0100.txt.gz exists, so a first file named without .gz fails even though its twin is
    // on disk.
    FileSequence_cls twinFirst;
    twinFirst.Set(SeqStr(dir + "/c/p_0100.txt"), 0, 1);
    EXPECT_FALSE(twinFirst.CalcMaxOffset(false));

    FileSequence_cls single;
    single.Set(SeqStr(dir + "/e/n_0003.txt"), 0, 1);
    // The count of 1 is set by hand; CheckSingleFileValidity is then expected to track whether the
    // named file exists.
    single.miFileNum = 1;
    single.CheckSingleFileValidity();
    EXPECT_TRUE(single.mbValid);
    single.Set(SeqStr(dir + "/e/none.txt"), 0, 1);
    single.CheckSingleFileValidity();
    EXPECT_FALSE(single.mbValid);
}

TEST(FileSequence, IndexScriptRemapsTheNumber)
{
    // The script's result replaces the whole number instead of adding to offset 10: index 3 times
    // 2 gives f_0006. Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3, and the
    // string '5' is read as 5.
    FileSequence_cls seq("/d/f_0010.txt");
    EXPECT_EQ(seq.GetModifiedStr(3, 0, "return index * 2"), "/d/f_0006.txt");
    EXPECT_EQ(seq.GetModifiedStr(3, 0, "return index + 0.9"), "/d/f_0003.txt");
    EXPECT_EQ(seq.GetModifiedStr(3, 0, "return -index - 0.9"), "/d/f_-003.txt");
    EXPECT_EQ(seq.GetModifiedStr(3, 1, "return math.floor(index / 2)"), "/d/f_L0001.txt");
    EXPECT_EQ(seq.GetModifiedStr(3, 0, "return '5'"), "/d/f_0005.txt");
}

// Data whose project moved: a missing path is looked up again with the preference's
// replacement, and the sequence counts there.
TEST(FileSequence, SecondSearchPathFromPreferences)
{
    hvtest::TempDir tmp;
    std::filesystem::create_directories(tmp.Path() + "/new");
    MakeFiles(tmp.Path(), "new/f_%04d.txt", 3, 7);
    // GpCPreference is global; it is cleared before the delete so no later test sees a freed
    // object.
    Preference_cls* pref = new Preference_cls;
    GpCPreference = pref;
    pref->mCReplacePathFrom.SetBodyFromData(SeqStr(tmp.Path() + "/old"));
    pref->mCReplacePathTo.SetBodyFromData(SeqStr(tmp.Path() + "/new"));

    FileSequence_cls seq;
    // Nothing exists under old, so the count is made under new, where f_0003 to f_0007 give five
    // files.
    seq.Set(SeqStr(tmp.Path() + "/old/f_0003.txt"), 0, 1);
    EXPECT_TRUE(seq.CalcMaxOffset(false));
    EXPECT_EQ(seq.miFileNum, 5);
    // A missing path is rewritten to its new counterpart and mbAlternativeUsed set; an existing
    // path comes back unchanged with the flag cleared.
    EXPECT_EQ(seq.GetAlternativeFile(seq.GetModifiedStr(2, 0, "")), SeqStr(tmp.Path() + "/new/f_0005.txt"));
    EXPECT_TRUE(seq.mbAlternativeUsed);
    EXPECT_EQ(seq.GetAlternativeFile(SeqStr(tmp.Path() + "/new/f_0004.txt")), SeqStr(tmp.Path() + "/new/f_0004.txt"));
    EXPECT_FALSE(seq.mbAlternativeUsed);

    pref->mCReplacePathFrom.SetBodyFromData("");  // an empty text changes nothing
    EXPECT_EQ(seq.GetAlternativeFile("/x/old/y"), "/x/old/y");

    GpCPreference = nullptr;
    delete pref;
}
