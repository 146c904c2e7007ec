#include <gtest/gtest.h>
#include <wx/log.h>

#include <zlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>

#include "support/ModelRegistryFixture.h"
#include "CORE/clsConfItem.h"
#include "CORE/clsTextCaps.h"
#include "FILEIO/clsProjectReader.h"
#include "FILEIO/clsProjectTextBuf.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/FailingFiles.h"
#include "support/TestUtil.h"

namespace {

// Collects log messages instead of printing them.
class LogCapture_cls : public wxLog {
public:
    LogCapture_cls() { mpOld = wxLog::SetActiveTarget(this); }
    ~LogCapture_cls() override { wxLog::SetActiveTarget(mpOld); }
    wxString mstrText;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { mstrText << msg << "\n"; }

private:
    wxLog* mpOld;
};

unsigned char* NewText(const std::string& bytes)
{
    unsigned char* text = new unsigned char[bytes.size() + 1];
    std::memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = 0;
    return text;
}

// The main controller's list with two settings, read and written through the dispatcher.
class ProjectReaderTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpReader = ClassProvider_cls::GetPCProjectReader();
        ConfItemList_cls& list = mpMain->mCConfList;
        list.Add(&mAlpha, "Alpha=", "a0", "");
        list.Add(&mBeta, "Beta=", "0", "TIMELINE");
    }
    int Read(const std::string& bytes) { return mpReader->ReadProject(NewText(bytes), false); }

    ProjectReader_cls* mpReader = nullptr;
    ConfItemSTR_cls mAlpha;
    ConfItemINT_cls mBeta;
};

// The main controller's list with a path besides, for the caps of settings and names.
class ProjectCapsTest : public ProjectReaderTest {
protected:
    void SetUp() override
    {
        ProjectReaderTest::SetUp();
        mPath.mbPath = true;
        mpMain->mCConfList.Add(&mPath, "Path=", "None", "");
    }
    ConfItemSTR_cls mPath;
};

TEST_F(ProjectReaderTest, CommentsLineEndsAndBlocks)
{
    const std::string block = "ConfItemList::Begin::MainConfList\nAlpha=set\nConfItemList::End\n";
    struct Case {
        const char* what;
        std::string text;
        const char* alpha;
    } cases[] = {
        {"a block", block, "set"},
        {"only comments and empty lines", "-- x\n\n/* c\n" + block + "*/\n\n", "a0"},
        {"a line comment", "-- " + block, "a0"},
        {"leading blank is no comment", " -- x\n" + block, "set"},
        {"leading blank in a tag", " " + block, "a0"},
        {"one-line block still skips to the next */", "/* a */\n" + block + "*/\n", "a0"},
        {"text after */ is skipped", "/* a\nb */ " + block + "ConfItemList::End\n", "a0"},
        {"-- inside a line means nothing", "ConfItemList::Begin::MainConfList\nAlpha=x -- y\n", "x -- y"},
        {"carriage returns are removed",
         "ConfItemList::Begin::MainConfList\r\nAlpha=cr\r\nConfItemList::End\r\n", "cr"},
        {"comment lines inside a block belong to the block",
         "ConfItemList::Begin::MainConfList\n/* x\nAlpha=inner\nConfItemList::End\n", "inner"},
        {"a block of another list", "ConfItemList::Begin::Other\nAlpha=no\nConfItemList::End\n", "a0"},
        {"cut-off block keeps what was read", "ConfItemList::Begin::MainConfList\nAlpha=cut", "cut"},
        {"unknown tags and one-liners", "Skip\nNoSuchTag::x::y\nAlpha=loose\n::\nTimeCtrl::Nope\n",
         "a0"},
        {"a comment block never closed", "/*\n" + block, "a0"},
    };
    // Also with the text decoded in blocks of a few bytes, so that lines and blocks of lines
    // cross block boundaries.
    const size_t blockBytes = ProjectTextBuf_cls::msnBlockByte;
    for (size_t block : {blockBytes, (size_t)1, (size_t)6}) {
        ProjectTextBuf_cls::msnBlockByte = block;
        for (const Case& c : cases) {
            mAlpha.SetBodyFromData(wxString("a0"));
            EXPECT_EQ(Read(c.text), 1) << c.what;
            EXPECT_EQ(mAlpha.GetBodySTR(), c.alpha) << c.what << ", block " << block;
        }
    }
    ProjectTextBuf_cls::msnBlockByte = blockBytes;
}

TEST_F(ProjectReaderTest, SaveAndReadBackRestoresTheSections)
{
    hvtest::TempDir dir;
    mAlpha.SetBodyFromData(wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f" "e, line\nbreak"));
    mBeta.SetBodyFromData(42LL);
    const wxString saved = mpReader->GetStrProject();
    // The main controller's section first, then the filter stack's, then the preferences (the
    // sections of the services above the model come between them: tests/APP/test_ProjectMain.cpp).
    EXPECT_TRUE(saved.StartsWith(
        wxString::FromUTF8("ConfItemList::Begin::MainConfList\nAlpha=Gr\xc3\xbc\xc3\x9f"
                           "e, line\\nbreak\nBeta=42\nConfItemList::End\n"
                           "FilterCtrl::Begin\nConfItemList::Begin::FilterCtrl\nDUMMYNONE\nConfItemList::End\n"
                           "FilterCtrl::End\nConfItemList::Begin::Preference\n")))
        << saved.utf8_str();
    EXPECT_TRUE(saved.EndsWith("ConfItemList::End\n"));
    const wxString path = wxString(dir.File("p.hvp"));
    ASSERT_EQ(mpReader->SaveProject(path, 0), 1);

    // Written as UTF-8; read back in the C locale and in a UTF-8 locale alike.
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::string old = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        mAlpha.SetBodyFromData(wxString("changed"));
        mBeta.SetBodyFromData(0LL);
        ClassProvider_cls::GetPCPreference()->mCPrefGZQuality.SetBodyFromData(7LL);
        unsigned char* text = mpReader->GetPBuffer(path);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(mpReader->ReadProject(text, false), 1);
        std::setlocale(LC_ALL, old.c_str());
        EXPECT_EQ(mpReader->GetStrProject(), saved) << locale;
    }

    // The same text gzip-compressed under a ".gz" name reads the same.
    const std::string bytes = hvtest::ReadFileBytes(dir.File("p.hvp"));
    const std::string gzPath = dir.File("p.hvp.gz");
    gzFile gz = gzopen(gzPath.c_str(), "wb9");
    ASSERT_NE(gz, nullptr);
    ASSERT_EQ(gzwrite(gz, bytes.data(), (unsigned)bytes.size()), (int)bytes.size());
    ASSERT_EQ(gzclose(gz), Z_OK);
    mAlpha.SetBodyFromData(wxString("changed"));
    unsigned char* text = mpReader->GetPBuffer(wxString(gzPath));
    ASSERT_NE(text, nullptr);
    mpReader->ReadProject(text, false);
    EXPECT_EQ(mpReader->GetStrProject(), saved);
}

TEST_F(ProjectReaderTest, BadFilesLeaveTheSettingsAlone)
{
    hvtest::TempDir dir;
    LogCapture_cls log;
    // Missing files: null, and a log line unless it is the configuration file.
    const wxString missing = wxString(dir.File("none.hvp"));
    EXPECT_EQ(mpReader->GetPBuffer(missing), nullptr);
    EXPECT_NE(log.mstrText.Find("Read Configure Fails " + missing), wxNOT_FOUND);
    log.mstrText.clear();
    EXPECT_EQ(mpReader->GetPBuffer(wxString(dir.File("Helvoran4Configure.txt"))), nullptr);
    EXPECT_TRUE(log.mstrText.empty());
    EXPECT_EQ(mpReader->ReadProject(nullptr, false), 0);

    // Binary garbage: invalid in every encoding, so nothing runs.
    std::mt19937 rng(5);
    std::string garbage = "ConfItemList::Begin::MainConfList\nAlpha=garbage\n";
    for (int i = 0; i < 4096; i++) garbage += (char)(rng() % 255 + 1);
    EXPECT_EQ(Read(garbage), 0);
    EXPECT_EQ(mAlpha.GetBodySTR(), "a0");

    // A zero byte inside a file: refused as a whole rather than read up to it.
    const std::string withZero("ConfItemList::Begin::MainConfList\nAlpha=z\n\0Beta=3\n", 50);
    EXPECT_EQ(mpReader->GetPBuffer(wxString(dir.Write("zero.hvp", withZero))), nullptr);

    // Random printable lines through a real file: read without effect.
    std::string lines;
    for (int i = 0; i < 2000; i++) {
        for (int k = (int)(rng() % 40); k > 0; k--) lines += (char)(' ' + rng() % 95);
        lines += "\n";
    }
    unsigned char* text = mpReader->GetPBuffer(wxString(dir.Write("junk.hvp", lines)));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(mpReader->ReadProject(text, false), 1);
    EXPECT_EQ(mAlpha.GetBodySTR(), "a0");
    EXPECT_EQ(mBeta.GetBodySTR(), "0");
}

// A project that inflates far beyond any real one, a FIFO and a device are refused at once
// with a message that says why; nothing blocks, nothing is read.
TEST_F(ProjectReaderTest, HostileFilesAreRefusedWithAMessage)
{
    hvtest::TempDir dir;
    LogCapture_cls log;
    const std::string packed = hvtest::GzipBytes(std::string(1 << 20, '\0'));
    std::string bomb;  // members of 1 MiB each: 256 MiB of text
    for (int i = 0; i < 256; i++) bomb += packed;
    const std::string fifo = dir.File("pipe.hvp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.hvp.gz").c_str()), 0);
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {{dir.Write("bomb.hvp.gz", bomb), "larger than"},
                          {fifo, "not a regular file"},
                          {dir.File("zero.hvp.gz"), "not a regular file"}};
    for (const Case& c : cases) {
        log.mstrText.clear();
        EXPECT_EQ(mpReader->GetPBuffer(wxString(c.path)), nullptr) << c.path;
        EXPECT_NE(log.mstrText.Find("Read Configure Fails"), wxNOT_FOUND) << log.mstrText;
        EXPECT_NE(log.mstrText.Find(c.why), wxNOT_FOUND) << log.mstrText;
    }
    EXPECT_EQ(mAlpha.GetBodySTR(), "a0");
}

// A project whose read fails part way (a failing disk or share), plain or compressed: no text,
// a message with the system's reason, and the settings as they were.
TEST_F(ProjectReaderTest, ReadErrorsFailWithTheirReason)
{
    hvtest::FailingFiles files;
    if (!files.IsMounted()) GTEST_SKIP() << files.GetStrWhy();
    std::string text = "ConfItemList::Begin::MainConfList\nAlpha=read\nConfItemList::End::MainConfList\n";
    while (text.size() < 300000) text += "-- padding of a long project\n";
    const std::string packed = hvtest::GzipBytes(text);
    const std::string paths[] = {files.Add("p.hvp", text, 150000), files.Add("p.hvp.gz", packed, packed.size() / 2)};
    ASSERT_TRUE(hvtest::FailsMidRead(paths[0], 150000));
    LogCapture_cls log;
    for (const std::string& path : paths) {
        log.mstrText.clear();
        EXPECT_EQ(mpReader->GetPBuffer(wxString(path)), nullptr) << path;
        EXPECT_NE(log.mstrText.Find("Read Configure Fails " + wxString(path)), wxNOT_FOUND) << log.mstrText;
        EXPECT_NE(log.mstrText.Find(wxSysErrorMsgStr(EIO)), wxNOT_FOUND) << log.mstrText;
    }
    EXPECT_EQ(mAlpha.GetBodySTR(), "a0");
}

// A project of many short lines, as keys on many settings make: list blocks of settings with
// comments and one-line commands between them.
std::string ShortLines(long lines)
{
    std::string text;
    long n = 0;
    while (n < lines) {
        text += "-- keys\nSkip\nConfItemList::Begin::MainConfList\n";
        n += 3;
        for (int i = 0; i < 100 && n < lines - 1; i++, n++) text += (i % 2 ? "Beta=" : "Alpha=v") + std::to_string(n) + "\n";
        text += "ConfItemList::End\n";
        n++;
    }
    return text;
}

// Opening a project looks at each byte a bounded number of times, however short its lines:
// 1,000,000 lines cost a hundred times what 10,000 do, not ten thousand times (the work counted
// by the scans of the text, from the file to the last line read).
TEST_F(ProjectReaderTest, OpeningLooksAtEachByteABoundedNumberOfTimes)
{
    hvtest::TempDir dir;
    struct Opened {
        size_t bytes;
        unsigned long long looked;
    };
    auto open = [&](long lines) {
        const std::string text = ShortLines(lines);
        const std::string path = dir.Write("p" + std::to_string(lines) + ".hvp", text);
        const unsigned long long before = ProjectTextBuf_cls::msnBytesExamined.load();
        unsigned char* buffer = mpReader->GetPBuffer(wxString(path));
        EXPECT_TRUE(ProjectReader_cls::HasProjectLine(buffer));
        EXPECT_EQ(mpReader->ReadProject(buffer, false), 1);
        return Opened{text.size(), ProjectTextBuf_cls::msnBytesExamined.load() - before};
    };
    const Opened small = open(10000), large = open(1000000);
    EXPECT_EQ(mBeta.GetBodySTR(), "999998");
    ASSERT_GT(small.looked, small.bytes);
    EXPECT_LE(large.looked, 8 * large.bytes) << large.looked << " looks at " << large.bytes << " bytes";
    const double ratio = (double)large.looked / (double)small.looked;
    EXPECT_LE(ratio, 1.1 * (double)large.bytes / (double)small.bytes) << ratio;
}

// Where the lines end and which is the first one longer than any setting can use: at the cap
// it is taken, one byte more is not; the last line need not end with a line end.
TEST(ProjectLines, TheFirstLineOverTheCapIsFound)
{
    const size_t cap = ProjectReader_cls::msnMaxLineBytes;
    const std::string atCap(cap, 'a'), overCap(cap + 1, 'b');
    struct Case {
        const char* what;
        std::string text;
        size_t line;  // 0: none
    } cases[] = {
        {"empty", "", 0},
        {"short lines", "a\n\nb\r\nc", 0},
        {"a line at the cap", "x\n" + atCap + "\ny\n", 0},
        {"the last line at the cap", "x\n" + atCap, 0},
        {"a line over it", "x\r\n" + atCap + "\n" + overCap + "\n" + overCap + "\n", 3},
        {"the last line over it", atCap + "\n" + overCap, 2},
    };
    for (const Case& c : cases) {
        size_t number = 0;
        const unsigned char* found = ProjectReader_cls::FindOverlongLine((const unsigned char*)c.text.c_str(), number);
        if (!c.line) {
            EXPECT_EQ(found, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_EQ(number, c.line) << c.what;
        EXPECT_EQ(*found, 'b') << c.what;
    }
}

// A line longer than any setting can hold (a name of tens of megabytes) refuses the file before
// anything is read, in little more memory than the text itself, with a message naming the line.
TEST_F(ProjectReaderTest, ALineLongerThanAnySettingRefusesTheFileBeforeAnythingIsRead)
{
    LogCapture_cls log;
    std::string text = "ConfItemList::Begin::MainConfList\nAlpha=set\nConfItemList::End\n";
    text += "SceneObjCtrl::New::Primitive_cls::ANY::" + std::string(ProjectReader_cls::msnMaxLineBytes, 'n') + "\n";
    bool began = false;
    unsigned char* bytes = NewText(text);
    ASSERT_TRUE(hvtest::ResetPeakResident());
    const long long before = hvtest::PeakResidentBytes();
    EXPECT_EQ(mpReader->ReadProject(bytes, false, [&] { began = true; }), 0);
    const long long grown = hvtest::PeakResidentBytes() - before;
    EXPECT_FALSE(began);
    EXPECT_EQ(mAlpha.GetBodySTR(), "a0");
    EXPECT_NE(log.mstrText.Find("Line 4 of the project text"), wxNOT_FOUND) << log.mstrText;
    EXPECT_NE(log.mstrText.Find("It begins: SceneObjCtrl::New::Primitive_cls::ANY::n"), wxNOT_FOUND) << log.mstrText;
    // Nothing of the line was decoded or copied.
    EXPECT_LT(grown, (long long)ProjectReader_cls::msnMaxLineBytes / 4) << grown;
}

// Lines within the cap whose value is longer than its setting, or whose name is longer than a
// name, are left out with a message naming them; the rest of the file is read. Values at their
// caps are taken, and the longest text the program writes reads back the same.
TEST_F(ProjectCapsTest, ValuesAndNamesLongerThanTheirCapsAreLeftOut)
{
    LogCapture_cls log;
    const std::string longPath = "/" + std::string(TextCaps_cls::mscnPath, 'p');
    const std::string longName(TextCaps_cls::mscnName + 1, 'o');
    std::string text = "ConfItemList::Begin::MainConfList\nPath=" + longPath + "\nAlpha=" +
                       std::string(TextCaps_cls::mscnScript + 1, 't') + "\nBeta=7\nConfItemList::End\n";
    text += "SceneObjCtrl::New::Primitive_cls::ANY::" + longName + "\n";
    text += "SceneObjCtrl::New::Primitive_cls::ANY::Short\n";
    text += "SceneObjCtrl::Rename::Short::To::" + longName + "\n";
    text += "TextDataCtrl::New::" + longName + "\n";
    EXPECT_EQ(Read(text), 1);
    EXPECT_EQ(mPath.GetBodySTR(), "None");
    EXPECT_EQ(mAlpha.GetBodySTR(), "a0");
    EXPECT_EQ(mBeta.GetBodySTR(), "7");
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    EXPECT_EQ(scene->GetPCFromName(wxString(longName)), nullptr);
    EXPECT_NE(scene->GetPCFromName("Short"), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCTextDataCtrl()->GetAstrNames().size(), 0u);
    const wxString all = log.mstrText;
    EXPECT_NE(all.Find("The value of Path= in MainConfList has 4096 characters, more than the 4095"), wxNOT_FOUND)
        << all;
    EXPECT_NE(all.Find("The value of Alpha= in MainConfList has 1048577 characters"), wxNOT_FOUND) << all;
    for (const char* command : {"SceneObjCtrl::New: the name", "SceneObjCtrl::Rename: the name", "TextDataCtrl::New: the name"})
        EXPECT_NE(all.Find(command), wxNOT_FOUND) << command << "\n" << all;

    // An edit no line could carry back changes nothing and leaves no step.
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    const size_t steps = undo->mVstrDo.size();
    mAlpha.PushCommandPair(wxString(TextCaps_cls::mscnScript + 1, 'e'));
    EXPECT_EQ(mAlpha.GetBodySTR(), "a0");
    EXPECT_EQ(undo->mVstrDo.size(), steps);

    // At their caps: a path, and a text of four-byte characters, line ends and backslashes, the
    // longest line the writer makes.
    wxString script;
    const wxString wide = wxString::FromUTF8("\xf0\x9f\x98\x80");
    while (script.length() + wide.length() <= TextCaps_cls::mscnScript - 3) script += wide;
    script += "\n\\n";
    ASSERT_LE(script.length(), TextCaps_cls::mscnScript);
    mAlpha.SetBodyFromData(script);
    mPath.SetBodyFromData(wxString(longPath).Left(TextCaps_cls::mscnPath));
    const wxString saved = mpReader->GetStrProject();
    mAlpha.SetBodyFromData(wxString("a0"));
    mPath.SetBodyFromData(wxString("None"));
    const wxScopedCharBuffer bytes = saved.utf8_str();
    EXPECT_EQ(Read(std::string(bytes.data(), bytes.length())), 1);
    EXPECT_TRUE(mAlpha.GetBodySTR() == script);
    EXPECT_EQ(mPath.GetBodySTR().length(), TextCaps_cls::mscnPath);
}

}  // namespace
