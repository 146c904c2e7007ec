// Saving replaces a project only when the whole new text reached the disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "FILEIO/clsProjectReader.h"
#include "support/TestUtil.h"

namespace {

size_t CountEntries(const std::string& dir)
{
    size_t n = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        n++;
    }
    return n;
}

TEST(ProjectSave, ReplacesTheFileKeepingItsMode)
{
    hvtest::TempDir dir;
    const std::string path = dir.Write("a.hvp", "old text\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(ProjectReader_cls::WriteStrToFile(wxString(path), "new text\nsecond\n"), 1);
    EXPECT_EQ(hvtest::ReadFileBytes(path), "new text\nsecond\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(CountEntries(dir.Path()), 1u);  // no temporary file left behind

    // A new file, and an empty text.
    EXPECT_EQ(ProjectReader_cls::WriteStrToFile(wxString(dir.File("b.hvp")), ""), 1);
    EXPECT_EQ(hvtest::ReadFileBytes(dir.File("b.hvp")), "");

    // Saving through a link writes the linked file and keeps the link.
    const std::string link = dir.File("link.hvp");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_EQ(ProjectReader_cls::WriteStrToFile(wxString(link), "via link\n"), 1);
    EXPECT_EQ(hvtest::ReadFileBytes(path), "via link\n");
    struct stat lst;
    ASSERT_EQ(::lstat(link.c_str(), &lst), 0);
    EXPECT_TRUE(S_ISLNK(lst.st_mode));
}

TEST(ProjectSave, FailuresReturnZeroAndLeaveTheOldFile)
{
    hvtest::TempDir dir;
    const std::string path = dir.Write("keep.hvp", "precious\n");
    std::filesystem::create_directory(dir.File("folder"));

    EXPECT_EQ(ProjectReader_cls::WriteStrToFile(wxString(dir.File("folder")), "x\n"), 0);
    EXPECT_EQ(ProjectReader_cls::WriteStrToFile(wxString(dir.File("missing/a.hvp")), "x\n"), 0);
    EXPECT_EQ(ProjectReader_cls::WriteStrToFile(wxString(""), "x\n"), 0);

    // A write that runs out of room (file size limit) must not replace the old file.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = ProjectReader_cls::WriteStrToFile(wxString(path), wxString('x', 100000));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);

    // A read-only project is not replaced, by root neither.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(ProjectReader_cls::WriteStrToFile(wxString(path), "x\n"), 0);
    ::chmod(path.c_str(), 0644);

    EXPECT_EQ(hvtest::ReadFileBytes(path), "precious\n");
    EXPECT_EQ(CountEntries(dir.Path()), 2u);  // the project and the folder, nothing else
}

}  // namespace
