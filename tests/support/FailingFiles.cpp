/*
 * Runs a minimal FUSE server on its own thread. The constructor makes a fresh folder, opens
 * /dev/fuse, mounts it there with the device descriptor in the options, and starts Serve. Serve
 * answers one kernel request at a time with a reply header plus payload. File i of the fixed array
 * is node 2 + i and the root is node 1. The destructor detaches the mount, wakes Serve through a
 * pipe and joins it before closing the descriptors.
 */
#include "support/FailingFiles.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace hvtest {

namespace {

constexpr uint64_t kRootNode = 1;  // FUSE_ROOT_ID
// Sent as max_write in the FUSE_INIT reply. The request buffer is this size plus 64 KiB, so that a
// request with its header fits.
constexpr uint32_t kMaxWrite = 128 * 1024;

// Blocks round the size up to 512-byte units: size 1000 gives (1000 + 511) / 512 = 2.
void FillAttr(fuse_attr& a, uint64_t node, uint64_t size, uint32_t mode)
{
    std::memset(&a, 0, sizeof a);
    a.ino = node;
    a.size = size;
    a.blocks = (size + 511) / 512;
    a.mode = mode;
    a.nlink = 1;
    a.uid = ::geteuid();
    a.gid = ::getegid();
    a.blksize = 4096;
}

}  // namespace

// Each failed step sets mWhy and returns with mbMounted false; the destructor then removes the
// folder and closes the device.
FailingFiles::FailingFiles()
{
    // mkdtemp rewrites the XXXXXX in place, so the name must be a writable array.
    char dir[] = "/tmp/hvfail-XXXXXX";
    if (!::mkdtemp(dir)) {
        mWhy = "no folder for the mount";
        return;
    }
    mDir = dir;
    mDevice = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (mDevice < 0) {
        mWhy = std::string("/dev/fuse: ") + std::strerror(errno);
        return;
    }
    const std::string options = "fd=" + std::to_string(mDevice) + ",rootmode=40000,user_id=" +
                                std::to_string(::geteuid()) + ",group_id=" + std::to_string(::getegid());
    if (::mount("hvfail", mDir.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        mWhy = std::string("mount: ") + std::strerror(errno);
        return;
    }
    // mbMounted is still false here, so the destructor would not unmount; this branch unmounts
    // itself.
    if (::pipe2(mStop, O_CLOEXEC) != 0) {
        ::umount2(mDir.c_str(), MNT_DETACH);
        mWhy = "no pipe";
        return;
    }
    mbMounted = true;
    mServer = std::thread([this] { Serve(); });
}

FailingFiles::~FailingFiles()
{
    // Detaching first stops new requests. The stop byte then wakes poll, and the device is closed
    // only after Serve has returned.
    if (mbMounted) {
        ::umount2(mDir.c_str(), MNT_DETACH);
        (void)!::write(mStop[1], "x", 1);
        mServer.join();
        ::close(mStop[0]);
        ::close(mStop[1]);
    }
    if (mDevice >= 0) ::close(mDevice);  // ends the connection, should anything still hold it
    if (!mDir.empty()) ::rmdir(mDir.c_str());
}

// The entry is written before the count is stored, so Serve sees only complete entries. More than
// kMaxFiles calls abort.
std::string FailingFiles::Add(const std::string& name, const std::string& bytes, size_t failAt)
{
    const size_t n = mFileCount.load();
    if (n >= kMaxFiles) abort();
    mFiles[n] = File{name, bytes, failAt};
    mFileCount.store(n + 1);
    return mDir + "/" + name;
}

void FailingFiles::Serve()
{
    std::vector<char> in(kMaxWrite + 64 * 1024);
    std::vector<char> out;
    for (;;) {
        pollfd fds[2] = {{mDevice, POLLIN, 0}, {mStop[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // A stop byte ends the loop even when a request is waiting.
        if (fds[1].revents) return;
        const ssize_t got = ::read(mDevice, in.data(), in.size());
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == ENOENT) continue;
            return;  // ENODEV: unmounted
        }
        if ((size_t)got < sizeof(fuse_in_header)) continue;
        fuse_in_header head;
        std::memcpy(&head, in.data(), sizeof head);
        const char* arg = in.data() + sizeof head;

        int error = 0;
        out.clear();
        auto put = [&](const void* p, size_t n) { out.insert(out.end(), (const char*)p, (const char*)p + n); };
        const size_t count = mFileCount.load();
        // Node n maps to mFiles[n - 2]: node 3 is mFiles[1] when count is at least 2. Checking n >
        // 1 first keeps n - 2 from wrapping; the root and unknown nodes give nullptr.
        const File* file = head.nodeid > kRootNode && head.nodeid - 2 < count ? &mFiles[head.nodeid - 2] : nullptr;

        switch (head.opcode) {
        case FUSE_INIT: {
            fuse_init_in init;
            std::memcpy(&init, arg, sizeof init);
            fuse_init_out reply{};
            reply.major = FUSE_KERNEL_VERSION;
            // Answers with the lower of the kernel's minor version and the header's.
            reply.minor = std::min<uint32_t>(init.minor, FUSE_KERNEL_MINOR_VERSION);
            reply.max_readahead = init.max_readahead;
            reply.max_write = kMaxWrite;
            reply.time_gran = 1;
            put(&reply, sizeof reply);
            break;
        }
        case FUSE_LOOKUP: {
            const std::string name(arg);
            error = -ENOENT;
            // Only names directly in the root are found.
            for (size_t i = 0; head.nodeid == kRootNode && i < count; i++) {
                if (mFiles[i].name != name) continue;
                fuse_entry_out entry{};
                entry.nodeid = 2 + i;
                FillAttr(entry.attr, entry.nodeid, mFiles[i].bytes.size(), S_IFREG | 0644);
                put(&entry, sizeof entry);
                error = 0;
                break;
            }
            break;
        }
        case FUSE_GETATTR: {
            fuse_attr_out attr{};
            if (head.nodeid == kRootNode)
                FillAttr(attr.attr, kRootNode, 0, S_IFDIR | 0755);
            else if (file)
                FillAttr(attr.attr, head.nodeid, file->bytes.size(), S_IFREG | 0644);
            else
                error = -ENOENT;
            if (!error) put(&attr, sizeof attr);
            break;
        }
        case FUSE_OPEN:
        case FUSE_OPENDIR: {
            fuse_open_out open{};
            open.open_flags = FOPEN_DIRECT_IO;  // every read reaches this server
            put(&open, sizeof open);
            break;
        }
        case FUSE_READ: {
            fuse_read_in read;
            std::memcpy(&read, arg, sizeof read);
            if (!file) {
                error = -EBADF;
            } else if (read.offset >= file->failAt && read.offset < file->bytes.size()) {
                error = -EIO;
            } else if (read.offset < file->bytes.size()) {
                const size_t end = std::min<size_t>({(size_t)read.offset + read.size, file->failAt, file->bytes.size()});
                put(file->bytes.data() + read.offset, end - (size_t)read.offset);
            }
            break;
        }
        // Each of these gets a bare header with error 0.
        case FUSE_READDIR:  // an empty listing
        case FUSE_RELEASE:
        case FUSE_RELEASEDIR:
        case FUSE_FLUSH:
        case FUSE_ACCESS:
        case FUSE_DESTROY:
            break;
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
            continue;  // no reply
        default:
            error = -ENOSYS;
            break;
        }
        fuse_out_header reply{};
        // len counts the header and the payload; unique pairs the reply with its request.
        reply.len = (uint32_t)(sizeof reply + out.size());
        reply.error = error;
        reply.unique = head.unique;
        std::vector<char> whole(sizeof reply + out.size());
        std::memcpy(whole.data(), &reply, sizeof reply);
        if (!out.empty()) std::memcpy(whole.data() + sizeof reply, out.data(), out.size());
        (void)!::write(mDevice, whole.data(), whole.size());
    }
}

// Reads until end or error, taking errno before close can change it. It is true only when the last
// read failed with EIO after exactly failAt bytes, with failAt above zero.
bool FailsMidRead(const std::string& path, size_t failAt)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<char> buffer(64 * 1024);
    size_t total = 0;
    ssize_t n;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) total += (size_t)n;
    const int error = errno;
    ::close(fd);
    return n < 0 && error == EIO && total == failAt && failAt > 0;
}

}  // namespace hvtest
