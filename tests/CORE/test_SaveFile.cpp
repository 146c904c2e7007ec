// Files are replaced as a whole by both writers (project text and gzip): a save that fails or
// is killed leaves the old file and nothing else, links are written through, modes are kept
// and read-only files refused.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <errno.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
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

// From here on this process makes no unnamed files (openat with O_TMPFILE fails with
// EOPNOTSUPP), as on the file systems that cannot (NFS, FUSE, vfat): saves take their named
// way. Only for a child process: the filter cannot be taken back. False where the kernel or the
// machine's architecture offers no such filter.
bool RefuseUnnamedFiles()
{
#if defined(__x86_64__)
    const unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const unsigned arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
#if defined(__x86_64__) || defined(__aarch64__)
    struct sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2])),  // the flags' low word
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog prog = {(unsigned short)(sizeof code / sizeof code[0]), code};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
#endif
}

// The names of the hidden files in dir now.
std::vector<std::string> HiddenEntries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const std::string& name : Entries(dir))
        if (name[0] == '.') names.push_back(name);
    return names;
}

bool ValidUtf8(const std::string& s)
{
    return !s.empty() && !wxString::FromUTF8(s.c_str(), s.size()).empty();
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
    return UseGZ_cls::CopyToText(&text, wxString::FromUTF8(path)) ? text : "FAILED";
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
     [](const std::string& p, const std::string& t) { return ProjectReader_cls::WriteStrToFile(wxString::FromUTF8(p), t); },
     [](const std::string& p) { return hvtest::ReadFileBytes(p); }},
    {"gzip", ".gz",
     [](const std::string& p, const std::string& t) {
         std::string copy = t;
         return UseGZ_cls::SaveMemoryToGZ(wxString::FromUTF8(p), &copy[0], (long long)copy.size());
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

// A link that another user put in a folder that users other than its owner may write (its
// group or everyone, sticky or not) is not followed, wherever it stands on the path: as the
// file's own name (naming a file or nowhere) or as a folder on the way (to a folder only root
// may enter). The writer's own links, links of the folder's owner and links in folders only
// their owner may write still are.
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
        {"not sticky", 0777, 0, other, kFile, false},
        {"not sticky, dangling", 0777, 0, other, kNowhere, false},
        {"not sticky, folder", 0777, 0, other, kFolder, false},
        {"group-writable", 0770, 0, other, kFile, false},
        {"group-writable, folder", 0775, 0, other, kFolder, false},
        {"sticky, group-writable", 01775, 0, other, kFile, false},
        {"not sticky, the writer's own", 0777, 0, 0, kFile, true},
        {"group-writable, the folder owner's folder", 0770, other, other, kFolder, true},
        {"only its owner writes", 0755, 0, other, kFile, true},
        {"only its owner writes, folder", 0755, 0, other, kFolder, true},
        {"another's folder only they write", 0755, other, 12345, kFile, true},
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
                    EXPECT_TRUE(why.Contains("in a folder that other users may write: it is not followed")) << why;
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

// Any name the file system takes can be saved, up to its 255 bytes: the hidden temporary name
// is cut to fit (at a character's start, with its random part), on each way a save writes (an
// unnamed file; a named one where the file system makes no unnamed files, or where /proc, which
// names an unnamed file, is missing), and the content is written once. A save of such a name
// killed on the named way leaves a hidden file that the next save removes. A name longer than
// the file system takes is refused as such.
TEST(SaveFile, NamesUpToTheLongestAreSavedAndWrittenOnce)
{
    std::string wide;
    while (wide.size() + 3 <= 255) wide += "\xe3\x81\x82";  // 85 three-byte characters
    const std::vector<std::string> names{std::string(200, 'a') + ".hvp", std::string(216, 'b') + ".hvp",
                                         std::string(221, 'c') + ".hvp", std::string(236, 'd') + ".hvp",
                                         std::string(251, 'e') + ".hvp", wide};
    enum Way { kUnnamed, kNoUnnamedFiles, kNoProc };
    for (Way way : {kUnnamed, kNoUnnamedFiles, kNoProc}) {
        SCOPED_TRACE(way == kUnnamed ? "unnamed file" : way == kNoUnnamedFiles ? "no unnamed files" : "no /proc");
        const bool named = way != kUnnamed;
        hvtest::TempDir dir;
        const std::string report = hvtest::ChildReport([&]() -> std::string {
            if (way == kNoUnnamedFiles && !RefuseUnnamedFiles()) return "SKIP: no seccomp filter here";
            if (way == kNoProc && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                   ::mount("hvnoproc", "/proc", "tmpfs", 0, "size=4k") != 0))
                return "SKIP: no mount namespace here (needs root)";
            std::string bad;
            for (const std::string& name : names) {
                const std::string path = dir.File(name);
                int calls = 0;
                std::vector<std::string> seen;
                wxString why;
                const int saved = SaveFile_cls::Replace(wxString::FromUTF8(path.c_str()), [&](int fd) {
                    calls++;
                    seen = HiddenEntries(dir.Path());
                    return WriteString(fd, name);
                }, &why);
                if (saved != 1) bad += std::to_string(name.size()) + " bytes: not saved: " + why.utf8_string() + "\n";
                if (calls != 1) bad += std::to_string(name.size()) + " bytes: written " + std::to_string(calls) + " times\n";
                if (hvtest::ReadFileBytes(path) != name) bad += std::to_string(name.size()) + " bytes: wrong content\n";
                if (named && seen.size() != 1) bad += std::to_string(name.size()) + " bytes: no named temporary file seen\n";
                for (const std::string& t : seen)
                    if (t.size() > 255 || !ValidUtf8(t) || t.find(".hvsave-") == std::string::npos)
                        bad += "temporary name " + t + "\n";
                if (!HiddenEntries(dir.Path()).empty()) bad += std::to_string(name.size()) + " bytes: hidden files left\n";
                // The real writers too.
                for (const Writer& w : kWriters)
                    if (w.save(path, "w\n") != 1) bad += std::to_string(name.size()) + " bytes: " + w.name + " not saved\n";
            }
            if (named) {
                // Killed while writing: its hidden file stays until the next save of the name.
                const std::string path = dir.File(names.back());
                const int status = InChild([&] {
                    SaveFile_cls::Replace(wxString::FromUTF8(path.c_str()), [](int fd) {
                        WriteString(fd, "partial");
                        ::raise(SIGKILL);
                        return true;
                    });
                    return 0;
                });
                if (status != 1000 + SIGKILL) bad += "the killed save ended otherwise\n";
                if (HiddenEntries(dir.Path()).size() != 1) bad += "the killed save left no hidden file\n";
                if (ProjectReader_cls::WriteStrToFile(wxString::FromUTF8(path.c_str()), "after\n") != 1) bad += "not saved after the kill\n";
                if (!HiddenEntries(dir.Path()).empty()) bad += "the killed save's hidden file stayed\n";
            }
            wxString why;
            const std::string tooLong = dir.File(std::string(256, 'z'));
            if (SaveFile_cls::Replace(wxString(tooLong), [](int fd) { return WriteString(fd, "x"); }, &why) != 0 ||
                why != "the name cannot be used in the file system: " + wxSysErrorMsgStr(ENAMETOOLONG))
                bad += "256 bytes: " + why.utf8_string() + "\n";
            return bad;
        });
        if (report.compare(0, 5, "SKIP:") == 0) {
            std::printf("%s: this way is not tried.\n", report.c_str() + 6);
            continue;
        }
        EXPECT_EQ(report, "");
    }
}

// On either way the new file is made only where no file is: a file put beforehand at the very
// temporary name a save would take (here foreseeable: the kernel's random source is replaced by
// fixed bytes in a mount namespace of the test's own), as a second name of another file or as a
// link, is neither written nor followed, and the save is refused as finding no free name.
TEST(SaveFile, TemporaryFilesAreMadeOnlyWhereNoFileIs)
{
    hvtest::TempDir dir;
    const std::string report = hvtest::ChildReport([&]() -> std::string {
        const std::string fixed = dir.Write("fixed", "\x01\x02\x03\x04\x05\x06\x07\x08");
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(fixed.c_str(), "/dev/urandom", nullptr, MS_BIND, nullptr) != 0)
            return "SKIP";
        const std::string work = dir.File("work");
        ::mkdir(work.c_str(), 0700);
        const std::string target = work + "/p.hvp";
        const std::string victim = dir.Write("victim", "victim\n");
        // The name the saves of this process take, as the folder sees it made.
        const int watch = ::inotify_init1(IN_NONBLOCK);
        if (watch < 0 || ::inotify_add_watch(watch, work.c_str(), IN_CREATE) < 0) return "no inotify";
        if (ProjectReader_cls::WriteStrToFile(wxString(target), "first\n") != 1) return "first save failed";
        std::string temp;
        alignas(struct inotify_event) char events[4096];
        const ssize_t n = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < n;) {
            const auto* e = (const struct inotify_event*)(events + at);
            if (e->len && std::string(e->name).find(".hvsave-") != std::string::npos) temp = e->name;
            at += (ssize_t)sizeof(struct inotify_event) + e->len;
        }
        if (temp.empty()) return "no temporary name seen";
        std::string bad;
        auto expectRefused = [&](const std::string& way) {
            wxString why;
            if (ProjectReader_cls::WriteStrToFile(wxString(target), "second\n", &why) != 0) bad += way + ": saved\n";
            if (why != "no free name for the new file was found beside it: " + wxSysErrorMsgStr(EEXIST))
                bad += way + ": " + why.utf8_string() + "\n";
            if (hvtest::ReadFileBytes(target) != "first\n") bad += way + ": the target changed\n";
            if (hvtest::ReadFileBytes(victim) != "victim\n") bad += way + ": the planted file was written\n";
        };
        const std::string planted = work + "/" + temp;
        if (::link(victim.c_str(), planted.c_str()) != 0) return "cannot plant";
        expectRefused("unnamed file, second name planted");
        if (!RefuseUnnamedFiles()) return bad + "SKIP-NAMED";
        expectRefused("named way, second name planted");
        ::unlink(planted.c_str());
        if (::symlink(victim.c_str(), planted.c_str()) != 0) return bad + "cannot plant the link";
        expectRefused("named way, link planted");
        return bad;
    });
    if (report == "SKIP") GTEST_SKIP() << "no mount namespace here (needs root): the random source cannot be fixed";
    if (report.size() >= 10 && report.compare(report.size() - 10, 10, "SKIP-NAMED") == 0) {
        std::printf("No seccomp filter here: the named way is not tried.\n");
        EXPECT_EQ(report.substr(0, report.size() - 10), "");
        return;
    }
    EXPECT_EQ(report, "");
}
