// Files are replaced as a whole by both writers (project text and gzip): a save that fails or
// is killed leaves the old file and nothing else, links are written through, modes are kept
// and read-only files refused.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "CORE/clsSaveFile.h"
#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectReader.h"
#include "support/PrintWx.h"
#include "support/TestUtil.h"

namespace {

std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Runs fn in a child process and gives its exit status (or the signal that ended it + 1000).
template <class F>
int InChild(F fn)
{
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// A process id that no process has now.
long DeadPid()
{
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return (long)pid;
}

bool WriteString(int fd, const std::string& s)
{
    return ::write(fd, s.data(), s.size()) == (ssize_t)s.size();
}

std::string Gunzip(const std::string& path)
{
    std::string text;
    return UseGZ_cls::CopyToText(&text, wxString(path)) ? text : "FAILED";
}

// The writers both go through the same replacement; each case saves "new" over "old".
struct Writer {
    const char* name;
    const char* ext;
    int (*save)(const std::string& path, const std::string& text);
    std::string (*read)(const std::string& path);
};

const Writer kWriters[] = {
    {"project", ".hvp",
     [](const std::string& p, const std::string& t) { return ProjectReader_cls::WriteStrToFile(wxString(p), t); },
     [](const std::string& p) { return hvtest::ReadFileBytes(p); }},
    {"gzip", ".gz",
     [](const std::string& p, const std::string& t) {
         std::string copy = t;
         return UseGZ_cls::SaveMemoryToGZ(wxString(p), &copy[0], (long long)copy.size());
     },
     Gunzip},
};

}  // namespace

// A save killed at any moment leaves the old or the new file and nothing beside it; the kill
// may come while the content is written or at any point of a large gzip save.
TEST(SaveFile, KilledSavesLeaveNoDebris)
{
    hvtest::TempDir dir;
    const std::string path = dir.Write("a.hvp", "old\n");
    int status = InChild([&] {
        SaveFile_cls::Replace(wxString(path), [](int fd) {
            WriteString(fd, std::string(100000, 'x'));
            ::raise(SIGKILL);
            return true;
        });
        return 0;
    });
    EXPECT_EQ(status, 1000 + SIGKILL);
    EXPECT_EQ(hvtest::ReadFileBytes(path), "old\n");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a.hvp"});

    std::string big(64 << 20, '\0');
    for (size_t i = 0; i < big.size(); i++) big[i] = (char)(i * 2654435761u >> 13);
    const std::string gz = dir.File("b.gz");
    ASSERT_EQ(UseGZ_cls::SaveMemoryToGZ(wxString(gz), (char*)"old\n", 4), 1);
    for (int delayMs : {1, 20, 80, 200}) {
        pid_t pid = ::fork();
        if (pid == 0) ::_exit(UseGZ_cls::SaveMemoryToGZ(wxString(gz), &big[0], (long long)big.size()) ? 0 : 1);
        ::usleep(delayMs * 1000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"a.hvp", "b.gz"})) << delayMs;
        std::string now = Gunzip(gz);
        EXPECT_TRUE(now == "old\n" || now == big) << delayMs;
    }
}

// Temporary files that earlier versions or killed saves left beside a target are removed at
// its next save, unless their process still runs; other files are not touched, nor are files
// of those names that the writer cannot have left: another user's (in a folder shared with
// others, root's save too) and a second name of some other file.
TEST(SaveFile, LeftoversOfDeadSavesAreRemoved)
{
    hvtest::TempDir dir;
    const std::string dead = std::to_string(DeadPid());
    const std::string alive = std::to_string((long)::getpid());
    for (const std::string& name : std::initializer_list<std::string>{".p.hvp.hvsave-" + dead + "-0", ".hvsave-" + dead + "-3-123", "p.gz.tmp" + dead + "-1",
                                  ".p.hvp.hvsave-" + alive + "-9", "p.gz.tmp" + alive + "-2",
                                  ".other.hvsave-" + dead + "-0", "p.hvp.bak", "unrelated.txt"})
        dir.Write(name, std::string(1000, 'd'));
    // A second name of a file kept elsewhere.
    const std::string kept = dir.Write("kept.txt", "kept\n");
    ASSERT_EQ(::link(kept.c_str(), dir.File(".p.hvp.hvsave-" + dead + "-7").c_str()), 0);
    std::set<std::string> theirs;
    if (::geteuid() == 0) {
        for (const std::string& name : {".p.hvp.hvsave-" + dead + "-5", ".hvsave-" + dead + "-6-9", "p.gz.tmp" + dead + "-8"}) {
            ASSERT_EQ(::chown(dir.Write(name, "theirs\n").c_str(), 65534, 65534), 0);
            theirs.insert(name);
        }
    } else {
        std::printf("Not root: other users' files of leftover names are not planted (needs chown).\n");
    }
    ASSERT_EQ(ProjectReader_cls::WriteStrToFile(wxString(dir.File("p.hvp")), "text\n"), 1);
    ASSERT_EQ(UseGZ_cls::SaveMemoryToGZ(wxString(dir.File("p.gz")), (char*)"z", 1), 1);
    std::set<std::string> expected{"p.hvp", "p.gz", ".p.hvp.hvsave-" + alive + "-9", "p.gz.tmp" + alive + "-2",
                                   ".other.hvsave-" + dead + "-0", "p.hvp.bak", "unrelated.txt", "kept.txt",
                                   ".p.hvp.hvsave-" + dead + "-7"};
    expected.insert(theirs.begin(), theirs.end());
    EXPECT_EQ(Entries(dir.Path()), expected);
    for (const std::string& name : theirs) EXPECT_EQ(hvtest::ReadFileBytes(dir.File(name)), "theirs\n") << name;
}

// The temporary names cannot be taken beforehand: another user who makes, in a folder both may
// write, the names a save would have tried in order (process id and a count from 0, as beside
// project and gzip files before) does not block the save, and none of their files is touched.
TEST(SaveFile, PlantedTemporaryNamesDoNotBlockTheSave)
{
    hvtest::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 01777), 0);
    const std::string pid = std::to_string((long)::getpid());
    std::set<std::string> planted;
    for (const Writer& w : kWriters) {
        const std::string base = std::string("p") + w.ext;
        for (int n = 0; n < 1000; n++)
            for (const std::string& name : {"." + base + ".hvsave-" + pid + "-" + std::to_string(n), base + ".tmp" + pid + "-" + std::to_string(n)}) {
                const std::string path = dir.Write(name, "theirs\n");
                if (::geteuid() == 0) {
                    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
                }
                planted.insert(name);
            }
    }
    if (::geteuid() != 0) std::printf("Not root: the planted names are the writer's own user's (needs chown).\n");
    for (const Writer& w : kWriters) {
        const std::string path = dir.File(std::string("p") + w.ext);
        ASSERT_EQ(w.save(path, "old\n"), 1) << w.name;
        ASSERT_EQ(w.save(path, "new\n"), 1) << w.name;
        EXPECT_EQ(w.read(path), "new\n") << w.name;
    }
    std::set<std::string> expected = planted;
    expected.insert({"p.hvp", "p.gz"});
    EXPECT_EQ(Entries(dir.Path()), expected);
    for (const std::string& name : {*planted.begin(), *planted.rbegin()}) EXPECT_EQ(hvtest::ReadFileBytes(dir.File(name)), "theirs\n");
}

// Both writers keep an existing file's mode, write through links (also one whose file does not
// exist yet), refuse what is no regular file, and leave a read-only file as it is.
TEST(SaveFile, ModesLinksAndReadOnlyFiles)
{
    for (const Writer& w : kWriters) {
        hvtest::TempDir dir;
        const std::string path = dir.File(std::string("f") + w.ext);
        ASSERT_EQ(w.save(path, "old\n"), 1) << w.name;
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        ASSERT_EQ(w.save(path, "new\n"), 1) << w.name;
        EXPECT_EQ(w.read(path), "new\n") << w.name;
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << w.name;

        const std::string link = dir.File(std::string("link") + w.ext);
        ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
        ASSERT_EQ(w.save(link, "via link\n"), 1) << w.name;
        EXPECT_EQ(w.read(path), "via link\n") << w.name;
        const std::string dangling = dir.File(std::string("dangling") + w.ext);
        ASSERT_EQ(::symlink((std::string("later") + w.ext).c_str(), dangling.c_str()), 0);
        ASSERT_EQ(w.save(dangling, "created\n"), 1) << w.name;
        EXPECT_EQ(w.read(dir.File(std::string("later") + w.ext)), "created\n") << w.name;
        for (const std::string& l : {link, dangling}) {
            ASSERT_EQ(::lstat(l.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << w.name;
        }

        std::filesystem::create_directory(dir.File(std::string("folder") + w.ext));
        EXPECT_EQ(w.save(dir.File(std::string("folder") + w.ext), "x"), 0) << w.name;
        EXPECT_EQ(w.save(dir.File(std::string("missing/x") + w.ext), "x"), 0) << w.name;

        // Read-only: checked as an ordinary user (root may write anything).
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        int refused = InChild([&] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
            return w.save(path, "overwritten\n") == 0 ? 0 : 1;
        });
        EXPECT_EQ(refused, 0) << w.name;
        EXPECT_EQ(w.read(path), "via link\n") << w.name;
        EXPECT_EQ(Entries(dir.Path()).size(), 5u) << w.name;  // file, two links, the later file, folder
    }
}

// Root may write any file, but a save replaces it with a new file: root is refused what the
// file's modes refuse everyone else, and another user's file it may write keeps its owner.
TEST(SaveFile, RootKeepsToTheModesOfOtherUsersFiles)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    struct Case {
        uid_t owner;
        mode_t mode;
        bool saved;
    };
    const Case cases[] = {
        {65534, 0444, false}, {65534, 0644, false}, {65534, 0666, true}, {0, 0444, false}, {0, 0644, true},
    };
    for (const Writer& w : kWriters)
        for (const Case& c : cases) {
            hvtest::TempDir dir;
            const std::string path = dir.File(std::string("f") + w.ext);
            ASSERT_EQ(w.save(path, "old\n"), 1);
            ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            EXPECT_EQ(w.save(path, "new\n"), c.saved ? 1 : 0) << w.name << " " << c.owner << " " << std::oct << c.mode;
            EXPECT_EQ(w.read(path), c.saved ? "new\n" : "old\n") << w.name;
            struct stat st;
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            // A replaced file keeps its owner, group and modes.
            EXPECT_EQ(st.st_uid, c.owner) << w.name << " " << std::oct << c.mode;
            EXPECT_EQ(st.st_gid, (gid_t)c.owner) << w.name << " " << std::oct << c.mode;
            EXPECT_EQ(st.st_mode & 07777, c.mode) << w.name << " " << std::oct << c.mode;
            EXPECT_EQ(Entries(dir.Path()).size(), 1u) << w.name;
        }
}

// As the kernel does for links it follows itself: a link that another user planted in a folder
// everyone may write (sticky) is not followed, wherever it stands on the path: as the file's own
// name (naming a file or nowhere) or as a folder on the way (to a folder only root may enter).
// The writer's own links, links of the folder's owner and links in other folders still are.
TEST(SaveFile, PlantedLinksInSharedFoldersAreNotFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root (to plant another user's link with lchown)";
    const uid_t other = 65534;
    enum Names { kFile, kNowhere, kFolder };
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        Names names;
        bool followed;
    };
    const Case cases[] = {
        {"planted", 01777, 0, other, kFile, false},
        {"planted, dangling", 01777, 0, other, kNowhere, false},
        {"planted folder", 01777, 0, other, kFolder, false},
        {"the writer's own", 01777, 0, 0, kFile, true},
        {"the writer's own folder", 01777, 0, 0, kFolder, true},
        {"the folder owner's", 01777, other, other, kFile, true},
        {"the folder owner's folder", 01777, other, other, kFolder, true},
        {"not sticky", 0777, 0, other, kFile, true},
        {"not sticky, folder", 0777, 0, other, kFolder, true},
        {"sticky, not writable by all", 01775, 0, other, kFile, true},
    };
    for (const Writer& w : kWriters)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            hvtest::TempDir dir;
            const std::string safe = dir.File("safe");
            const std::string shared = dir.File("shared");
            ASSERT_EQ(::mkdir(safe.c_str(), 0700), 0);
            ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
            ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
            ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
            const std::string victim = safe + "/victim" + w.ext;
            ASSERT_EQ(w.save(victim, "root's\n"), 1);
            ASSERT_EQ(::chmod(victim.c_str(), 0644), 0);
            const std::string target = c.names == kFolder ? safe : c.names == kNowhere ? safe + "/new" + w.ext : victim;
            const std::string link = shared + (c.names == kFolder ? "/evdir" : std::string("/link") + w.ext);
            ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
            ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
            // A link of the writer's own in a private folder leads to the planted one; a folder
            // link is reached also through a relative link and a ".." on the way.
            const std::string chain = safe + (c.names == kFolder ? "/chaindir" : std::string("/chain") + w.ext);
            ASSERT_EQ(::symlink(link.c_str(), chain.c_str()), 0);
            std::vector<std::string> vias{link, chain};
            if (c.names == kFolder) {
                const std::string relative = safe + "/relative";
                ASSERT_EQ(::symlink("../shared/evdir", relative.c_str()), 0);
                vias = {link + "/victim" + w.ext, chain + "/victim" + w.ext, relative + "/victim" + w.ext,
                        shared + "/../shared/evdir/victim" + w.ext};
            }

            for (const std::string& via : vias) {
                EXPECT_EQ(SaveFile_cls::MayOverwrite(wxString(via)), c.followed) << via;
                wxString why;
                const int saved = SaveFile_cls::Replace(wxString(via), [&](int fd) { return WriteString(fd, "planted\n"); }, &why);
                EXPECT_EQ(saved, c.followed ? 1 : 0) << via;
                if (!c.followed) {
                    EXPECT_TRUE(why.Contains("the link " + wxString(link) + " belongs to another user")) << why;
                    EXPECT_TRUE(why.Contains("not followed")) << why;
                }
                EXPECT_EQ(w.save(via, "new\n"), c.followed ? 1 : 0) << via;
            }
            if (c.names == kNowhere) {
                EXPECT_EQ(::access(target.c_str(), F_OK), -1);
            } else {
                EXPECT_EQ(w.read(victim), c.followed ? "new\n" : "root's\n");
            }
            // Nothing was left in the folder the link leads to, nor in the shared one.
            EXPECT_EQ(Entries(safe).size(), c.names == kFolder ? 3u : 2u);
            struct stat st;
            ASSERT_EQ(::lstat(link.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        }
}

// Each failure names its reason, with the system's error text where the system gave one.
TEST(SaveFile, FailuresGiveTheirReason)
{
    hvtest::TempDir dir;
    wxString why;
    auto write = [](int fd) { return WriteString(fd, "x"); };
    EXPECT_EQ(SaveFile_cls::Replace(wxString(dir.File("missing/x.hvp")), write, &why), 0);
    EXPECT_EQ(why, "the folder may not be written: " + wxSysErrorMsgStr(ENOENT));
    EXPECT_EQ(SaveFile_cls::Replace(wxString(dir.Path()), write, &why), 0);
    EXPECT_EQ(why, "not a regular file");
    EXPECT_EQ(SaveFile_cls::Replace(wxString(dir.File("a.hvp")), [](int) {
        errno = ENOSPC;
        return false;
    }, &why), 0);
    EXPECT_EQ(why, "the file could not be written: " + wxSysErrorMsgStr(ENOSPC));
    // A stream writer's failure keeps the error of the write that failed.
    EXPECT_EQ(SaveFile_cls::ReplaceStream(wxString(dir.File("b.hvp")), [](FILE* f) {
        std::fputs("x", f);
        errno = EIO;
        return false;
    }, &why), 0);
    EXPECT_EQ(why, "the file could not be written: " + wxSysErrorMsgStr(EIO));
    // A full disk: a small file system of its own (root only).
    const std::string small = dir.File("small");
    ASSERT_EQ(::mkdir(small.c_str(), 0700), 0);
    if (::mount("hvsmall", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0) {
        EXPECT_EQ(SaveFile_cls::Replace(wxString(small + "/big.hvp"), [](int fd) {
            return SaveFile_cls::WriteAll(fd, std::string(1 << 20, 'x').data(), 1 << 20);
        }, &why), 0);
        EXPECT_EQ(why, "the file could not be written: " + wxSysErrorMsgStr(ENOSPC));
        EXPECT_TRUE(Entries(small).empty());
        ::umount2(small.c_str(), MNT_DETACH);
    }
    // No inode left for the new file: the reason names the file that could not be made, not the
    // folder's permissions.
    if (::mount("hvsmall", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,nr_inodes=1") == 0) {
        EXPECT_EQ(SaveFile_cls::Replace(wxString(small + "/new.hvp"), write, &why), 0);
        EXPECT_EQ(why, "the new file could not be made in the folder: " + wxSysErrorMsgStr(ENOSPC));
        EXPECT_TRUE(Entries(small).empty());
        ::umount2(small.c_str(), MNT_DETACH);
    } else {
        std::printf("Not root: the full disk and the folder out of inodes are not tried (needs mount).\n");
    }
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"small"}));
}
