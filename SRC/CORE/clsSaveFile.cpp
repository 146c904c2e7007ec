#include "CORE/clsSaveFile.h"

#include <wx/log.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace {

// Named temporary files: .<name>.hvsave-<pid>-<random>. The process id lets a later save tell
// a leftover of a killed save; the random part keeps anyone from taking the name beforehand.
const char* const kTempTag = ".hvsave-";
// Tries at a temporary name: a clash of random names means someone else's file is there.
constexpr int kTempAttempts = 16;
// What follows the tag: a process id of up to 10 digits, "-" and 16 hex digits.
constexpr size_t kTempTailMax = 10 + 1 + 16;

std::atomic<unsigned long long> gCounter{0};

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The process id at the start of text such as "1234-5"; -1 when there is none.
long LeadingPid(const std::string& text)
{
    size_t i = 0;
    long pid = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 10) pid = pid * 10 + (text[i++] - '0');
    return (i > 0 && i < text.size() && text[i] == '-') ? pid : -1;
}

bool ProcessIsGone(long pid)
{
    return pid > 0 && ::kill((pid_t)pid, 0) != 0 && errno == ESRCH;
}

// The reason of a failure with the system's error text, when there is one.
wxString WithSysError(const char* what, int error)
{
    return error ? wxString(what) + ": " + wxSysErrorMsgStr(error) : wxString(what);
}

// An open folder (a descriptor that only names it) and the name of the file in it.
struct Place {
    int dir = -1;
    std::string base;
    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place()
    {
        if (dir >= 0) ::close(dir);
    }
    void SetDir(int fd)
    {
        if (dir >= 0) ::close(dir);
        dir = fd;
    }
};

// The names of a path from its first on ("." and empty ones left out).
void PushNames(std::deque<std::string>& names, const std::string& path)
{
    std::deque<std::string> own;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string name = path.substr(start, slash - start);
        if (!name.empty() && name != ".") own.push_back(name);
        start = slash + 1;
    }
    names.insert(names.begin(), own.begin(), own.end());
}

// Whether users other than a folder's owner may write it: its group or everyone. Group-writable
// counts whatever the group (the program cannot tell who else is in it), and an access list
// that lets anyone else write shows in the group bits too.
bool OthersMayWrite(const struct stat& folder)
{
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// A name too long for the file system is said so, not taken for a folder that may not be written.
wxString WhyNotReached(int error)
{
    return WithSysError(error == ENAMETOOLONG ? "the name cannot be used in the file system" : "the folder may not be written", error);
}

// Finds the folder a save writes in, walking the path one name at a time: each folder is opened
// without following a link, and a link met on the way (a folder's or the file's own name, also
// one that points nowhere yet, so that saving through a link writes the file it names) is read
// and its target walked in its place. A link that another user put in a folder users other
// than its owner may write is not followed (the kernel's rule for sticky folders writable by all,
// which many machines leave off, here for every such folder). False, with the reason, for a link
// that the rule refuses and for a path that leads nowhere.
bool Locate(const std::string& path, Place& place, wxString* why)
{
    auto fail = [&](const wxString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return fail("the name cannot be used in the file system");
    // A name that ends in a slash is a folder's.
    if (path.back() == '/') return fail("not a regular file");
    std::deque<std::string> names;
    PushNames(names, path);
    std::string walked = path[0] == '/' ? "" : ".";
    place.SetDir(::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (place.dir < 0) return fail(WithSysError("the folder may not be written", errno));
    int links = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        const bool last = names.empty();
        struct stat st {};
        if (name == "..") {
            st.st_mode = S_IFDIR;
        } else if (::fstatat(place.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (last && errno == ENOENT) {
                place.base = name;  // a file made by the save
                return true;
            }
            return fail(WhyNotReached(errno));
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > 40) return fail(WithSysError("the folder may not be written", ELOOP));
            const std::string link = walked + "/" + name;
            struct stat folder;
            if (::fstat(place.dir, &folder) != 0) return fail(WithSysError("the folder may not be written", errno));
            if (OthersMayWrite(folder) && st.st_uid != ::geteuid() && st.st_uid != folder.st_uid)
                return fail(wxString::FromUTF8(("the link " + link).c_str()) +
                            " belongs to another user in a folder that other users may write: it is not followed");
            std::string dest(4096, '\0');
            const ssize_t n = ::readlinkat(place.dir, name.c_str(), &dest[0], dest.size());
            if (n < 0) return fail(WithSysError("the folder may not be written", errno));
            if (n == 0 || (size_t)n >= dest.size()) return fail(WithSysError("the folder may not be written", ENOENT));
            dest.resize((size_t)n);
            if (dest.back() == '/' && last) return fail("not a regular file");
            PushNames(names, dest);
            if (dest[0] == '/') {
                place.SetDir(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (place.dir < 0) return fail(WithSysError("the folder may not be written", errno));
                walked.clear();
            }
            if (names.empty()) return fail("not a regular file");  // a link to "/"
            continue;
        }
        if (last) {
            place.base = name;
            return true;
        }
        // Opened without following: a name swapped for a link meanwhile is met again above.
        const int next = ::openat(place.dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            if ((error == ELOOP || error == ENOTDIR) && ++links <= 40 &&
                ::fstatat(place.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
                names.push_front(name);
                continue;
            }
            return fail(WhyNotReached(error));
        }
        place.SetDir(next);
        // The folder's path as messages show it: a ".." takes back the name before it.
        const size_t slash = walked.rfind('/');
        if (name != "..")
            walked += "/" + name;
        else if (slash != std::string::npos && walked.compare(slash + 1, std::string::npos, "..") != 0)
            walked.erase(slash);
        else if (!walked.empty())
            walked += "/..";
    }
    return fail("not a regular file");  // the path names a folder ("/", "..")
}

// The longest name the folder's file system takes (255 on the usual ones).
size_t NameMax(int folder)
{
    const long n = ::fpathconf(folder, _PC_NAME_MAX);
    return n > 0 ? (size_t)n : 255;
}

// The temporary names' start for a file: "." + name + tag, where the file's name is cut (at a
// character's start) and followed by "~" and a hash of the whole name when the temporary name
// would be longer than the file system takes. The same file always gets the same start, so that
// its leftovers are found again.
std::string TempStem(const std::string& base, size_t nameMax)
{
    const size_t fixed = 1 + std::strlen(kTempTag) + kTempTailMax;
    if (fixed + base.size() <= nameMax) return "." + base + kTempTag;
    const size_t hashLen = 9;  // "~" and 8 hex digits
    size_t keep = nameMax > fixed + hashLen ? nameMax - fixed - hashLen : 0;
    if (keep > base.size()) keep = base.size();
    while (keep > 0 && ((unsigned char)base[keep] & 0xC0) == 0x80) keep--;
    unsigned hash = 2166136261u;  // FNV-1a
    for (unsigned char c : base) hash = (hash ^ c) * 16777619u;
    char tail[16];
    std::snprintf(tail, sizeof tail, "~%08x", hash);
    return "." + base.substr(0, keep) + tail + kTempTag;
}

// Temporary files of earlier saves of this name whose process is gone: the ones this writer
// names, and those of the writers before it (<name>.tmp<pid>-<n> beside gzip files and
// .hvsave-<pid>-... in the folder of project files). Only files this writer could have left
// go: regular files of the writer's own user with no other name, so that a save in a folder
// shared with others never removes theirs.
void RemoveLeftoversIn(int folder, const std::string& base)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    const std::string own = TempStem(base, NameMax(folder));
    const std::string olderGz = base + ".tmp";
    const std::string olderProject = kTempTag;
    while (struct dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        long pid = -1;
        if (StartsWith(name, own))
            pid = LeadingPid(name.substr(own.size()));
        else if (StartsWith(name, olderGz))
            pid = LeadingPid(name.substr(olderGz.size()));
        else if (StartsWith(name, olderProject))
            pid = LeadingPid(name.substr(olderProject.size()));
        if (pid <= 0 || !ProcessIsGone(pid)) continue;
        struct stat st;
        if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && st.st_nlink == 1)
            ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
    ::closedir(d);
}

// 64 random bits as hex, from the kernel's random source; without it (never seen) the clock and
// a counter mixed, which still differ from call to call.
std::string RandomHex()
{
    unsigned long long r = 0;
    bool got = false;
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ssize_t n;
        do n = ::read(fd, &r, sizeof r);
        while (n < 0 && errno == EINTR);
        got = n == (ssize_t)sizeof r;
        ::close(fd);
    }
    if (!got) {
        struct timespec ts {};
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        unsigned long long x = ((unsigned long long)ts.tv_sec * 1000000007ull) ^ (unsigned long long)ts.tv_nsec ^
                               ((gCounter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        r = x;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", r);
    return text;
}

std::string TempName(const std::string& stem)
{
    return stem + std::to_string((long)::getpid()) + "-" + RandomHex();
}

bool InGroup(gid_t gid)
{
    if (::getegid() == gid) return true;
    gid_t groups[256];
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; i++)
        if (groups[i] == gid) return true;
    return false;
}

// Whether this process may write the existing file. Root passes access() for any file, and
// saving replaces the file by a new one of the writer's: root would swap another user's
// read-only file for a root-owned copy. So root is judged by the mode bits, as anyone else.
bool MayWrite(int dir, const std::string& base, const struct stat& st)
{
    if (::geteuid() != 0) return ::faccessat(dir, base.c_str(), W_OK, 0) == 0;
    if (st.st_uid == 0) return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// The new file takes the old one's owner and group before its modes (a change of owner clears
// the set-id bits). Only root may give a file away: anyone else's copy stays theirs, as it
// would after any editor's save, with the group kept where they belong to it. On failure error
// holds the system's error number (0 when the writer did not leave one).
bool WriteAndSync(int fd, const std::function<bool(int)>& write, const struct stat* keep, int& error)
{
    errno = 0;
    if (!write(fd)) {
        error = errno;
        return false;
    }
    if (keep) {
        if (::geteuid() == 0) {
            if (::fchown(fd, keep->st_uid, keep->st_gid) != 0) {
                error = errno;
                return false;
            }
        } else if (keep->st_gid != ::getegid() && InGroup(keep->st_gid)) {
            (void)::fchown(fd, (uid_t)-1, keep->st_gid);
        }
        if (::fchmod(fd, keep->st_mode & 07777) != 0) {
            error = errno;
            return false;
        }
    }
    if (::fsync(fd) == 0) return true;
    error = errno;
    return false;
}

}  // namespace

bool SaveFile_cls::WriteAll(int fd, const void* data, size_t size)
{
    const char* p = (const char*)data;
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= (size_t)n;
    }
    return true;
}

void SaveFile_cls::RemoveLeftovers(const wxString& path)
{
    wxCharBuffer name = path.fn_str();
    if (!name.data() || !*name.data()) return;
    Place place;
    if (Locate(name.data(), place, nullptr)) RemoveLeftoversIn(place.dir, place.base);
}

bool SaveFile_cls::MayOverwrite(const wxString& path)
{
    wxCharBuffer name = path.fn_str();
    if (!name.data() || !*name.data()) return false;
    Place place;
    if (!Locate(name.data(), place, nullptr)) return false;
    struct stat st;
    if (::fstatat(place.dir, place.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
    return MayWrite(place.dir, place.base, st);
}

int SaveFile_cls::Replace(const wxString& path, const std::function<bool(int fd)>& write, wxString* why)
{
    auto fail = [&](const wxString& reason) {
        if (why) *why = reason;
        return 0;
    };
    wxCharBuffer name = path.fn_str();
    if (!name.data() || !*name.data()) return fail("the name cannot be used in the file system");
    // Everything below is done relative to the folder found, never through the path again: a
    // link put on the way meanwhile is not followed.
    Place place;
    wxString refusal;
    if (!Locate(name.data(), place, &refusal)) return fail(refusal);
    const int dir = place.dir;
    const char* base = place.base.c_str();
    struct stat st;
    const bool exists = ::fstatat(dir, base, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(st.st_mode)) return fail("not a regular file");
    // A file that may not be written stays as it is, even though the folder would allow
    // replacing it.
    if (exists && !MayWrite(dir, place.base, st)) return fail("the file may not be written");
    const struct stat* keep = exists ? &st : nullptr;
    RemoveLeftoversIn(dir, place.base);

    const std::string stem = TempStem(place.base, NameMax(dir));

    // An unnamed file: a save killed while writing leaves nothing behind. It gets a name only
    // for the moment before it replaces the target, through its entry in /proc; where that
    // cannot be had, or the file system makes no unnamed files (NFS, FUSE, vfat, ...), the
    // content goes into a named file instead. The way is chosen before anything is written, so
    // that the content is written once.
    int error = 0;
    int fd = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    char self[64];
    if (fd >= 0) {
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        struct stat made, seen;
        if (::fstat(fd, &made) != 0 || ::stat(self, &seen) != 0 || made.st_ino != seen.st_ino || made.st_dev != seen.st_dev) {
            ::close(fd);
            fd = -1;
        }
    } else if (errno == EACCES || errno == EROFS || errno == ENOENT || errno == ENOTDIR) {
        return fail(WithSysError("the folder may not be written", errno));
    }
    if (fd >= 0) {
        if (!WriteAndSync(fd, write, keep, error)) {
            ::close(fd);
            return fail(WithSysError("the file could not be written", error));
        }
        std::string temp;
        int linked = -1;
        for (int attempt = 0; attempt < kTempAttempts; attempt++) {
            temp = TempName(stem);
            linked = ::linkat(AT_FDCWD, self, dir, temp.c_str(), AT_SYMLINK_FOLLOW);
            if (linked == 0 || errno != EEXIST) break;
        }
        error = errno;
        ::close(fd);
        if (linked == 0) {
            if (::renameat(dir, temp.c_str(), dir, base) == 0) return 1;
            error = errno;
            ::unlinkat(dir, temp.c_str(), 0);
            return fail(WithSysError("the file could not be replaced", error));
        }
        if (error == EEXIST) return fail(WithSysError("no free name for the new file was found beside it", error));
        return fail(WithSysError("the new file could not be named in the folder", error));
    }

    std::string temp;
    error = 0;
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; attempt++) {
        temp = TempName(stem);
        fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) error = errno;
        if (fd < 0 && error != EEXIST) break;
    }
    if (fd < 0) {
        if (error == EACCES || error == EPERM || error == EROFS)
            return fail(WithSysError("the folder may not be written", error));
        if (error == EEXIST) return fail(WithSysError("no free name for the new file was found beside it", error));
        return fail(WithSysError("the new file could not be made in the folder", error));
    }
    bool ok = WriteAndSync(fd, write, keep, error);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::renameat(dir, temp.c_str(), dir, base) == 0) return 1;
    if (ok) error = errno;
    ::unlinkat(dir, temp.c_str(), 0);
    return fail(WithSysError(ok ? "the file could not be replaced" : "the file could not be written", error));
}

int SaveFile_cls::ReplaceStream(const wxString& path, const std::function<bool(FILE* file)>& write, wxString* why)
{
    return Replace(path, [&](int fd) {
        // A stream of its own on a copy of the descriptor: closing it leaves fd to Replace.
        const int own = ::dup(fd);
        FILE* file = own >= 0 ? ::fdopen(own, "wb") : nullptr;
        if (!file) {
            if (own >= 0) ::close(own);
            return false;
        }
        // The first failure's error number is the one reported.
        int error = 0;
        bool ok = write(file);
        if (!ok) error = errno;
        if ((std::fflush(file) != 0 || std::ferror(file)) && ok) {
            ok = false;
            error = errno;
        }
        if (std::fclose(file) != 0 && ok) {
            ok = false;
            error = errno;
        }
        errno = error;
        return ok;
    }, why);
}
