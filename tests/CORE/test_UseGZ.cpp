#include <gtest/gtest.h>
#include <wx/log.h>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <future>
#include <memory>
#include <string>

#include "CORE/clsUseGZ.h"
#include "PREFERENCE/clsPreference.h"
#include "support/FailingRead.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

using UseGZ = ModelRegistryFixture;

namespace {

wxString W(const std::string& path)
{
    return wxString::FromUTF8(path.c_str());
}

using hvtest::GzipBytes;

// Reads a file through every whole-file reader; all must agree.
std::string ReadAllWays(const wxString& path)
{
    unsigned char* buf = nullptr;
    long long len = -5;
    std::string str = "untouched";
    int a = UseGZ_cls::CopyToMemory(&buf, path, len);
    int b = UseGZ_cls::CopyToString(&str, path, -1);
    EXPECT_EQ(a, b);
    if (!a) {
        EXPECT_EQ(buf, nullptr);
        EXPECT_EQ(len, -5);
        EXPECT_EQ(str, "untouched");
        return "FAILED";
    }
    std::string mem((const char*)buf, (size_t)len);
    delete[] buf;
    EXPECT_EQ(mem, str);
    EXPECT_EQ(mem.back(), '\0');
    return mem.substr(0, mem.size() - 1);
}

// 1 GiB of zeros in members of 1 MiB: about 1 MB on disk.
std::string ZeroBomb()
{
    const std::string member = GzipBytes(std::string(1 << 20, '\0'));
    std::string bomb;
    for (int i = 0; i < 1024; i++) bomb += member;
    return bomb;
}

bool LastErrorHas(const char* text)
{
    return UseGZ_cls::GetStrLastError().Contains(text);
}

}  // namespace

TEST_F(UseGZ, WholeFileReadsAndLineCounts)
{
    hvtest::TempDir dir;
    struct Case {
        std::string bytes;
        int lines;
    };
    const Case cases[] = {
        {"", 0}, {"a\nb", 2}, {"a\nb\n", 2}, {"\n", 1}, {"\n\n", 2}, {"a\r\nb\r\n", 2}, {std::string(20000, 'x') + "\ny", 2},
    };
    int i = 0;
    for (const Case& c : cases) {
        wxString plain = W(dir.Write("p" + std::to_string(i) + ".txt", c.bytes));
        wxString gz = W(dir.Write("g" + std::to_string(i) + ".txt.gz", GzipBytes(c.bytes)));
        EXPECT_EQ(ReadAllWays(plain), c.bytes);
        EXPECT_EQ(ReadAllWays(gz), c.bytes);
        EXPECT_EQ(UseGZ_cls::GetLineNumber(plain), c.lines) << i;
        EXPECT_EQ(UseGZ_cls::GetLineNumber(gz), c.lines) << i;
        i++;
    }
    unsigned char* buf = nullptr;
    long long len = 0;
    ASSERT_EQ(UseGZ_cls::CopyToMemory(&buf, W(dir.File("p0.txt")), len), 1);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(buf[0], 0);
    delete[] buf;
}

TEST_F(UseGZ, ExtensionSelectsTheReader)
{
    hvtest::TempDir dir;
    const std::string packed = GzipBytes("hello");
    EXPECT_EQ(ReadAllWays(W(dir.Write("a.txt.gz", packed))), "hello");
    EXPECT_EQ(ReadAllWays(W(dir.Write("a.GZ", packed))), packed);
    EXPECT_EQ(ReadAllWays(W(dir.Write("a.gzip", packed))), packed);
    // zlib passes data that is not compressed through unchanged
    EXPECT_EQ(ReadAllWays(W(dir.Write("b.gz", "plain text"))), "plain text");
    // several members: the trailer of the last one says little about the whole size
    std::string big(300000, 'q');
    EXPECT_EQ(ReadAllWays(W(dir.Write("multi.gz", GzipBytes(big) + GzipBytes("end")))), big + "end");
    // a non-ASCII name opens
    EXPECT_EQ(ReadAllWays(W(dir.Write("d\xc3\xa9j\xc3\xa0.txt", "x"))), "x");
    EXPECT_EQ(ReadAllWays(W(dir.Write("d\xc3\xa9j\xc3\xa0.gz", packed))), "hello");

    // The gzip readers called by name decompress whatever the file is called, and a plain file
    // passes through them unchanged.
    for (const char* name : {"c.GZ", "c.dat", "c"}) {
        const wxString path = W(dir.Write(name, packed));
        std::string str = "untouched";
        EXPECT_EQ(UseGZ_cls::CopyToStringGZ(&str, path, -1), 1) << name;
        EXPECT_EQ(str, std::string("hello", 6)) << name;
        unsigned char* buf = nullptr;
        long long len = 0;
        ASSERT_EQ(UseGZ_cls::CopyToMemoryGZ(&buf, path, len), 1) << name;
        EXPECT_EQ(std::string((const char*)buf, (size_t)len), std::string("hello", 6)) << name;
        delete[] buf;
        EXPECT_EQ(UseGZ_cls::GetLineNumberGZ(path), 1) << name;
    }
    std::string str;
    ASSERT_EQ(UseGZ_cls::CopyToStringGZ(&str, W(dir.Write("p.txt", "as is")), -1), 1);
    EXPECT_EQ(str, std::string("as is", 6));
}

// Data larger than the pieces a gzip read is decompressed in, behind a trailer that tells only
// the small last member: every byte arrives in its place.
TEST_F(UseGZ, LargeDataArrivesWhole)
{
    hvtest::TempDir dir;
    std::string big;
    big.reserve(24u << 20);
    char line[16];
    for (unsigned i = 0; big.size() < (24u << 20); i++) big.append(line, (size_t)std::snprintf(line, sizeof line, "%08x\n", i));
    EXPECT_TRUE(ReadAllWays(W(dir.Write("big.gz", GzipBytes(big) + GzipBytes("end")))) == big + "end");
}

TEST_F(UseGZ, FailuresLeaveOutputsUntouched)
{
    hvtest::TempDir dir;
    std::string data;
    for (int i = 0; i < 20000; i++) data += std::to_string(i * 7919 % 10007) + "\n";
    std::string packed = GzipBytes(data);
    std::string corrupt = packed;
    corrupt[corrupt.size() / 2] ^= 0x55;
    const std::string paths[] = {
        dir.File("missing.txt"),
        dir.File("missing.gz"),
        dir.Path(),  // a folder
        dir.Write("cut.gz", packed.substr(0, packed.size() / 2)),
        dir.Write("notrailer.gz", packed.substr(0, packed.size() - 4)),
        dir.Write("corrupt.gz", corrupt),
    };
    for (const std::string& p : paths) {
        EXPECT_EQ(ReadAllWays(W(p)), "FAILED") << p;
        EXPECT_EQ(UseGZ_cls::GetLineNumber(W(p)), 0) << p;
    }
}

TEST_F(UseGZ, BlockLimitReadsOnlyTheBeginning)
{
    hvtest::TempDir dir;
    std::string data(5 << 20, '\0');
    for (size_t i = 0; i < data.size(); i++) data[i] = (char)('a' + i % 23);
    wxString path = W(dir.Write("big.df3.gz", GzipBytes(data)));
    std::string out;
    ASSERT_EQ(UseGZ_cls::CopyToString(&out, path, 3), 1);
    ASSERT_EQ(out.size(), (size_t)(2 << 20) + 1);
    EXPECT_EQ(out.compare(0, 2 << 20, data, 0, 2 << 20), 0);
    EXPECT_EQ(out.back(), '\0');
    ASSERT_EQ(UseGZ_cls::CopyToString(&out, path, -1), 1);
    EXPECT_EQ(out.size(), data.size() + 1);
    EXPECT_EQ(out.compare(0, data.size(), data), 0);
}

// The stream unpacks a piece at a time: a first line costs one piece of a large file. Seeks
// go back to the start, forward, and from the end (which unpacks the rest); a cut stream ends
// where it is cut and says so.
TEST_F(UseGZ, StreamUnpacksOnlyWhatIsRead)
{
    hvtest::TempDir dir;
    std::string data;
    for (int i = 0; data.size() < (8u << 20); i++) data += std::to_string(i * 2654435761u) + " line\n";
    const std::string packed = GzipBytes(data);
    GZStreamBuf_cls buf;
    ASSERT_TRUE(buf.Open(W(dir.Write("big.txt.gz", packed))));
    EXPECT_EQ(buf.GetFileBytes(), (long long)packed.size());
    std::istream in(&buf);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line + "\n", data.substr(0, line.size() + 1));
    EXPECT_LE(buf.GetUnpackedBytes(), (long long)GZStreamBuf_cls::PIECE);

    const long long at = 3000000;
    char got[8];
    ASSERT_TRUE(in.seekg(at) && in.read(got, 8));
    EXPECT_EQ(std::string(got, 8), data.substr((size_t)at, 8));
    ASSERT_TRUE(in.seekg(-5, std::ios::cur) && in.read(got, 8));
    EXPECT_EQ(std::string(got, 8), data.substr((size_t)at + 3, 8));
    ASSERT_TRUE(in.seekg(0, std::ios::end));
    EXPECT_EQ((long long)in.tellg(), (long long)data.size());
    ASSERT_TRUE(in.seekg(-4, std::ios::end) && in.read(got, 4));
    EXPECT_EQ(std::string(got, 4), data.substr(data.size() - 4));
    EXPECT_FALSE(buf.IsDamaged());

    GZStreamBuf_cls cut;
    const wxString cutPath = W(dir.Write("cut.txt.gz", packed.substr(0, packed.size() / 2)));
    ASSERT_TRUE(cut.Open(cutPath));
    std::istream part(&cut);
    ASSERT_TRUE(std::getline(part, line));
    EXPECT_FALSE(cut.IsDamaged());
    EXPECT_FALSE(part.seekg(0, std::ios::end));
    EXPECT_TRUE(cut.IsDamaged());
    EXPECT_EQ(UseGZ_cls::GetStrLastError(), cutPath + ": the gzip data is damaged or cut short");

    GZStreamBuf_cls none;
    EXPECT_FALSE(none.Open(W(dir.File("missing.gz"))));
    EXPECT_TRUE(UseGZ_cls::GetStrLastError().StartsWith(W(dir.File("missing.gz")) + ": "));
}

// A file whose reads fail, at its start (/proc/self/mem, also under a name ending in ".gz") or
// part way, plain or gzip: every reader fails with the system's reason, never as damaged data,
// the path named once. A plain file is read to where its read fails, though its status gives
// it no bytes.
TEST_F(UseGZ, FailedReadsGiveTheSystemsReason)
{
    hvtest::TempDir dir;
    std::string data;
    for (unsigned i = 0; data.size() < (2u << 20); i++) data += std::to_string(i * 2654435761u) + " line\n";
    const std::string packed = GzipBytes(data);
    ASSERT_EQ(::symlink("/proc/self/mem", dir.File("mem.txt.gz").c_str()), 0);
    struct Case {
        std::string path;
        long long good;  // bytes read before the reads fail; -1: the file fails by itself
    } cases[] = {{"/proc/self/mem", -1},
                 {dir.File("mem.txt.gz"), -1},
                 {dir.Write("half.txt", data), (long long)data.size() / 2},
                 {dir.Write("half.txt.gz", packed), (long long)packed.size() / 2}};
    const wxString reason = ": the file could not be read to its end: " + wxSysErrorMsgStr(EIO);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const wxString path = W(c.path);
        std::unique_ptr<hvtest::FailingRead> failing;
        if (c.good >= 0) failing = std::make_unique<hvtest::FailingRead>(c.path, c.good);
        EXPECT_EQ(ReadAllWays(path), "FAILED");
        EXPECT_EQ(UseGZ_cls::GetStrLastError(), path + reason);
        std::string text = "untouched";
        EXPECT_EQ(UseGZ_cls::CopyToText(&text, path), 0);
        EXPECT_EQ(text, "untouched");
        EXPECT_EQ(UseGZ_cls::GetStrLastError(), path + reason);
        EXPECT_EQ(UseGZ_cls::GetLineNumber(path), 0);
        EXPECT_EQ(UseGZ_cls::GetStrLastError(), path + reason);
        if (!path.EndsWith(".gz")) continue;
        GZStreamBuf_cls buf;
        ASSERT_TRUE(buf.Open(path));
        std::istream in(&buf);
        EXPECT_FALSE(in.seekg(0, std::ios::end));
        EXPECT_TRUE(buf.IsDamaged());
        EXPECT_EQ(UseGZ_cls::GetStrLastError(), path + reason);
    }
}

TEST_F(UseGZ, WritesReadableByGzipAtThePreferredLevel)
{
    hvtest::TempDir dir;
    std::string data;
    for (int i = 0; i < 5000; i++) data += "line " + std::to_string(i) + "\n";
    struct Case {
        const char* quality;
        int xfl;  // gzip header byte 8: 4 for the fastest level, 2 for the smallest
    };
    const Case cases[] = {{"1", 4}, {"0", 2}, {"2", 2}, {"fast", 2}};
    for (const Case& c : cases) {
        ClassProvider_cls::GetPCPreference()->mCPrefGZQuality.mstrBody = c.quality;
        std::string path = dir.File(std::string("w\xc3\xa9") + c.quality + ".gz");
        ASSERT_EQ(UseGZ_cls::SaveMemoryToGZ(W(path), data.data(), (long long)data.size()), 1);
        std::string written = hvtest::ReadFileBytes(path);
        ASSERT_GT(written.size(), 10u);
        EXPECT_EQ((int)(unsigned char)written[8], c.xfl) << c.quality;
        std::string cmd = "gzip -dc '" + path + "' > '" + path + ".out'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_EQ(hvtest::ReadFileBytes(path + ".out"), data);
    }
    // a file that gzip wrote is read by us
    std::string plain = dir.Write("g.txt", data);
    ASSERT_EQ(std::system(("gzip -k '" + plain + "'").c_str()), 0);
    EXPECT_EQ(ReadAllWays(W(plain + ".gz")), data);
    EXPECT_EQ(UseGZ_cls::GetLineNumber(W(plain + ".gz")), 5000);
}

TEST_F(UseGZ, FailedWriteReturnsZeroAndKeepsTheOldFile)
{
    hvtest::TempDir dir;
    char data[] = "abc";
    EXPECT_EQ(UseGZ_cls::SaveMemoryToGZ(W(dir.File("no/such/dir.gz")), data, 3), 0);
    // the target is a folder: nothing replaces it and nothing is left beside it
    std::string folder = dir.File("folder.gz");
    ASSERT_EQ(std::system(("mkdir '" + folder + "'").c_str()), 0);
    EXPECT_EQ(UseGZ_cls::SaveMemoryToGZ(W(folder), data, 3), 0);
    EXPECT_EQ(std::system(("test $(ls '" + dir.Path() + "' | wc -l) -eq 1").c_str()), 0);
    EXPECT_EQ(UseGZ_cls::SaveMemoryToGZ(W(dir.File("neg.gz")), data, -1), 0);
    // an existing file is replaced
    std::string path = dir.Write("old.gz", "old");
    ASSERT_EQ(UseGZ_cls::SaveMemoryToGZ(W(path), data, 3), 1);
    EXPECT_EQ(ReadAllWays(W(path)), "abc");
}

// FIFOs, devices and folders are refused at once by every reader: a read never blocks on a
// FIFO and never reads a device for ever, whatever the name says.
TEST_F(UseGZ, OnlyRegularFilesAreRead)
{
    hvtest::TempDir dir;
    const std::string fifos[] = {dir.File("pipe.txt"), dir.File("pipe.hvp.gz")};
    for (const std::string& f : fifos) ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.gz").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.txt").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("folder.gz").c_str(), 0700), 0);
    const std::string paths[] = {fifos[0], fifos[1], dir.File("zero.gz"), dir.File("zero.txt"),
                                 "/dev/null", dir.File("folder.gz"), dir.Path()};
    auto reads = std::async(std::launch::async, [&] {
        for (const std::string& p : paths) {
            EXPECT_EQ(ReadAllWays(W(p)), "FAILED") << p;
            EXPECT_TRUE(LastErrorHas("not a regular file")) << UseGZ_cls::GetStrLastError();
            std::string text = "untouched";
            EXPECT_EQ(UseGZ_cls::CopyToText(&text, W(p)), 0) << p;
            EXPECT_EQ(text, "untouched");
            EXPECT_EQ(UseGZ_cls::GetLineNumber(W(p)), 0) << p;
            EXPECT_EQ(UseGZ_cls::OpenRegularFile(W(p)), nullptr) << p;
            EXPECT_FALSE(UseGZ_cls::IsRegularFile(W(p))) << p;
        }
    });
    if (reads.wait_for(std::chrono::milliseconds(hvtest::kHangGuardMs)) != std::future_status::ready) {
        for (const std::string& f : fifos) ::close(::open(f.c_str(), O_WRONLY | O_NONBLOCK));  // release it
        ADD_FAILURE() << "a read blocked";
    }
    reads.get();
    FILE* file = UseGZ_cls::OpenRegularFile(W(dir.Write("ok.txt", "ok")));
    ASSERT_NE(file, nullptr);
    char buf[3] = {};
    EXPECT_EQ(std::fread(buf, 1, 2, file), 2u);
    EXPECT_STREQ(buf, "ok");
    std::fclose(file);
}

// Every reader stops with a message at the size its caller accepts; a file of exactly that
// size is read, and the header read of a gzip file still stops at its blocks without error.
TEST_F(UseGZ, ReadsStopAtTheLimitOfTheirReader)
{
    hvtest::TempDir dir;
    const wxString plain = W(dir.Write("p.txt", std::string(1000, 'a')));
    const wxString bomb = W(dir.Write("bomb.hvp.gz", ZeroBomb()));
    const long long limit = 128LL << 20;
    struct Case {
        wxString path;
        long long max;
    };
    for (const Case& c : {Case{plain, 999}, Case{bomb, limit}}) {
        unsigned char* buf = nullptr;
        long long len = -5;
        std::string str = "untouched";
        EXPECT_EQ(UseGZ_cls::CopyToMemory(&buf, c.path, len, c.max), 0);
        EXPECT_TRUE(LastErrorHas("larger than")) << UseGZ_cls::GetStrLastError();
        EXPECT_EQ(UseGZ_cls::CopyToString(&str, c.path, -1, c.max), 0);
        EXPECT_EQ(UseGZ_cls::CopyToText(&str, c.path, c.max), 0);
        EXPECT_TRUE(LastErrorHas("larger than")) << UseGZ_cls::GetStrLastError();
        EXPECT_EQ(buf, nullptr);
        EXPECT_EQ(len, -5);
        EXPECT_EQ(str, "untouched");
    }
    unsigned char* buf = nullptr;
    long long len = 0;
    ASSERT_EQ(UseGZ_cls::CopyToMemory(&buf, plain, len, 1000), 1);
    EXPECT_EQ(len, 1001);
    delete[] buf;
    std::string head;
    ASSERT_EQ(UseGZ_cls::CopyToString(&head, bomb, 3, limit), 1);
    EXPECT_EQ(head.size(), (size_t)(2 << 20) + 1);
}

// A read that does not fit in memory fails with a message instead of throwing. A child process
// gets little address space and reads 1 GiB with no limit of its own.
TEST_F(UseGZ, RunningOutOfMemoryIsAFailure)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer needs more address space than the child is given";
#endif
    hvtest::TempDir dir;
    const wxString bomb = W(dir.Write("bomb.gz", ZeroBomb()));
    long long vmKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 7, "VmSize:") == 0) vmKb = std::atoll(line.c_str() + 7);
    ASSERT_GT(vmKb, 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        struct rlimit r;
        r.rlim_cur = r.rlim_max = (rlim_t)(vmKb * 1024 + (256LL << 20));
        if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(3);
        unsigned char* buf = nullptr;
        long long len = 0;
        std::string str;
        int a = UseGZ_cls::CopyToMemory(&buf, bomb, len);
        bool aSays = LastErrorHas("not enough memory");
        int b = UseGZ_cls::CopyToString(&str, bomb, -1);
        bool bSays = LastErrorHas("memory") || LastErrorHas("too large");
        ::_exit(a == 0 && b == 0 && aSays && bSays ? 0 : 1);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st)) << "signal " << WTERMSIG(st);
    EXPECT_EQ(WEXITSTATUS(st), 0);
}

TEST(UseGZVersion, VersionDigits)
{
    UseGZ_cls::VersionCheck();
    EXPECT_EQ(UseGZ_cls::msstrZLib, wxString::FromAscii(zlibVersion()));
    EXPECT_EQ(UseGZ_cls::msVersionMajor, (long)(zlibVersion()[0] - '0'));
    EXPECT_EQ(UseGZ_cls::msVersionSub, (long)(zlibVersion()[2] - '0'));
}
