#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CORE/clsThreadCommon.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/READTHREAD/clsThreadParticleBinaryRead.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleParallel.h"
#include "support/TestUtil.h"

using hvtest::Layout;
using hvtest::Put;
using BinaryRun = hvtest::ReadRun<ThreadParticleBinaryRead>;

namespace {

// Default layout: header count and time, then x y z, type, size per particle.
std::string DefaultFile(int n, int headerCount, int typeOffset = 0)
{
    std::string s;
    Put<int>(s, headerCount);
    Put<float>(s, 2.5f);
    for (int i = 0; i < n; i++) {
        Put<float>(s, (float)i);
        Put<float>(s, (float)-i);
        Put<float>(s, 0.5f * (float)i);
        Put<int>(s, i + typeOffset);
        Put<float>(s, 1.0f + (float)(i % 7));
    }
    return s;
}

void ExpectDefault(BinaryRun& run, int n, int typeOffset = 0)
{
    ASSERT_FALSE(run.reader.mbFailed) << run.reader.mstrError;
    for (int i = 0; i < n; i++) {
        ASSERT_EQ(run.a.xyz[(size_t)(3 * i)], (float)i) << i;
        ASSERT_EQ(run.a.xyz[(size_t)(3 * i + 1)], (float)-i) << i;
        ASSERT_EQ(run.a.xyz[(size_t)(3 * i + 2)], 0.5f * (float)i) << i;
        ASSERT_EQ(run.a.type[(size_t)i], (unsigned char)(i + typeOffset)) << i;
        ASSERT_EQ(run.a.size[(size_t)i], 1.0f + (float)(i % 7)) << i;
    }
}

// Sets the processor counts for a test and puts them back.
struct CPUCounts {
    const int all = ThreadCommon_cls::msCPUCount.load(), usable = ThreadCommon_cls::msUsableCPUCount.load();
    CPUCounts(int a, int u)
    {
        ThreadCommon_cls::msCPUCount = a;
        ThreadCommon_cls::msUsableCPUCount = u;
    }
    ~CPUCounts()
    {
        ThreadCommon_cls::msCPUCount = all;
        ThreadCommon_cls::msUsableCPUCount = usable;
    }
};

}  // namespace

TEST(ParticleBinaryRead, PartsNoMoreThanTheProcessorsItMayRunOn)
{
    const struct {
        int all, usable, parts;
    } cases[] = {{8, 1, 1}, {8, 3, 3}, {2, 6, 2}, {16, 16, 8}};
    for (const auto& c : cases) {
        CPUCounts counts(c.all, c.usable);
        EXPECT_EQ(ParticleParallel_cls::GetPartNum(10000000, 1000, 8), c.parts) << c.all << " " << c.usable;
    }
}

// One part runs on the caller; more each on a thread of its own, none on the caller, and the
// call returns only when every part has written. Every item is covered once.
TEST(ParticleBinaryRead, PartsRunOnThreadsOfTheirOwnAndAllEndBeforeTheCallReturns)
{
    const std::thread::id caller = std::this_thread::get_id();
    const long long n = 1001;
    for (int nPart : {1, 3, 8}) {
        std::vector<int> hits((size_t)n, 0);
        std::vector<std::thread::id> threads((size_t)nPart);
        std::atomic<int> started{0};
        ParticleParallel_cls::Run(n, nPart, [&](int part, long long ini, long long fin) {
            started.fetch_add(1);
            // The parts meet, so their threads live at once and are told apart; a part on the
            // caller does not wait (the parts after it would never start).
            if (std::this_thread::get_id() != caller)
                while (started.load() < nPart) std::this_thread::yield();
            // Only widens the window in which a caller that did not wait would be seen.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            for (long long i = ini; i < fin; i++) hits[(size_t)i]++;
            threads[(size_t)part] = std::this_thread::get_id();
        });
        for (long long i = 0; i < n; i++) ASSERT_EQ(hits[(size_t)i], 1) << nPart << " parts, item " << i;
        for (int i = 0; i < nPart; i++) {
            EXPECT_EQ(threads[(size_t)i] == caller, nPart == 1) << nPart << " parts, part " << i;
            for (int k = 0; k < i; k++) EXPECT_NE(threads[(size_t)i], threads[(size_t)k]) << nPart << " parts";
        }
    }
}

TEST(ParticleBinaryRead, HorizontalPlainAndGzipInChunks)
{
    hvtest::TempDir dir;
    // Parts on threads even where this test may run on one processor only.
    CPUCounts counts(4, 4);
    // Many blocks and a shorter last one, in one part or shared among threads; three whole
    // blocks (3,276 records of 20 bytes each); a small file.
    const long long oldPart = ThreadParticleBinaryRead::msnPartParticle;
    for (int n : {450000, 200000, 3 * 3276, 3})
        for (long long part : {oldPart, 150000LL}) {
            ThreadParticleBinaryRead::msnPartParticle = part;
            std::string bytes = DefaultFile(n, n, 250);
            std::string plain = dir.Write("d.bin", bytes);
            std::string gz = dir.File("d.bin.gz");
            hvtest::WriteGZ(gz, bytes);
            for (const std::string& path : {plain, gz}) {
                BinaryRun run(Layout(), path, n);
                ExpectDefault(run, n, 250);
            }
        }
    ThreadParticleBinaryRead::msnPartParticle = oldPart;
}

TEST(ParticleBinaryRead, FieldsAtTheirOffsets)
{
    hvtest::TempDir dir;
    Layout l;
    l.header = {"Dummyx3"};
    l.body = {"XYZ(float)", "VXVYVZ(float)", "Size(float)", "Dummy(4byte)", "Type(int)", "ID(long long)"};
    std::string s(12, 'h');
    for (int i = 0; i < 2; i++) {
        for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f}) Put<float>(s, v + 10.0f * (float)i);
        Put<int>(s, -1);
        Put<int>(s, i == 0 ? 1 : 258);
        Put<long long>(s, (1LL << 40) + i);
    }
    BinaryRun run(l, dir.Write("r.bin", s), 2);
    ASSERT_FALSE(run.reader.mbFailed);
    EXPECT_EQ(run.a.vel, (std::vector<float>{4, 5, 6, 14, 15, 16}));
    EXPECT_EQ(run.a.size, (std::vector<float>{7, 17}));
    EXPECT_EQ(run.a.type, (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(run.a.id64, (std::vector<long long>{(1LL << 40), (1LL << 40) + 1}));
}

TEST(ParticleBinaryRead, VerticalArraysPassOverTheLimitersCut)
{
    hvtest::TempDir dir;
    Layout l;
    l.direction = 1;
    l.header = {"Time"};
    l.body = {"Size(float)", "Type(int)", "XYZ(float)"};
    // Five particles in the file, two read.
    std::string s;
    Put<float>(s, 9.0f);
    for (int i = 0; i < 5; i++) Put<float>(s, 0.5f + (float)i);
    for (int i = 0; i < 5; i++) Put<int>(s, 256 + i);
    for (int i = 0; i < 15; i++) Put<float>(s, (float)i);
    std::string gz = dir.File("v.bin.gz");
    hvtest::WriteGZ(gz, s);
    for (const std::string& path : {dir.Write("v.bin", s), gz}) {
        BinaryRun run(l, path, 2, 5);
        ASSERT_FALSE(run.reader.mbFailed) << path;
        EXPECT_EQ(run.a.size, (std::vector<float>{0.5f, 1.5f}));
        EXPECT_EQ(run.a.type, (std::vector<unsigned char>{0, 1}));
        EXPECT_EQ(run.a.xyz, (std::vector<float>{0, 1, 2, 3, 4, 5}));
    }
}

// A body that ends before the particles asked for fails: nothing of it is shown.
TEST(ParticleBinaryRead, CutShortBodiesFail)
{
    hvtest::TempDir dir;
    const std::string bytes = DefaultFile(300000, 300000);
    const std::string cut = bytes.substr(0, bytes.size() - 7);
    std::string gz = dir.File("c.bin.gz");
    hvtest::WriteGZ(gz, cut);
    for (const std::string& path : {dir.Write("c.bin", cut), gz}) {
        BinaryRun run(Layout(), path, 300000);
        EXPECT_TRUE(run.reader.mbFailed) << path;
        EXPECT_TRUE(run.reader.mstrError.Contains("cut short")) << run.reader.mstrError;
    }
    Layout v;
    v.direction = 1;
    BinaryRun vertical(v, dir.Write("cv.bin", bytes.substr(0, 8 + 300000 * 12 + 100)), 300000);
    EXPECT_TRUE(vertical.reader.mbFailed);

    testing::internal::CaptureStdout();
    BinaryRun missing(Layout(), dir.File("none.bin"), 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Read Header Fails!!\n");
    EXPECT_TRUE(missing.reader.mbFailed);

    Layout empty;
    empty.body = {"Bogus"};
    BinaryRun noFields(empty, dir.Write("e.bin", bytes), 4);
    EXPECT_TRUE(noFields.reader.mbFailed);
}

// Every field of every particle lands in its array bit for bit as a plain value-by-value copy
// puts it (random bytes, so NaN payloads too): sizes below, at and across the block and part
// bounds, split unevenly over the threads, after a header and before a trailing partial
// record that is not read; records one after another and arrays one after another.
TEST(ParticleBinaryRead, ValuesAsARecordByRecordDecodeGivesThem)
{
    hvtest::TempDir dir;
    CPUCounts counts(4, 4);
    const long long oldPart = ThreadParticleBinaryRead::msnPartParticle;
    Layout narrow;  // the common 20-byte record after a count and a time
    Layout wide;
    wide.header = {"Dummyx3", "Time"};
    wide.body = {"Dummy(4byte)", "XYZ(float)", "ID(long long)", "Type(int)", "VXVYVZ(float)", "Size(float)",
                 "ID(int)",      "Value0(float)", "Value1(float)", "Value2(float)", "Dummyx3(12byte)"};
    Layout vertical = wide;
    vertical.direction = 1;
    std::mt19937 rng(5);
    for (const Layout* l : {&narrow, &wide, &vertical}) {
        std::unique_ptr<ParticleFormatClone_cls> clone(hvtest::MakeClone(*l));
        const std::vector<int> codes = clone->GetVFormatBody(1);
        const long long H = clone->GetHeaderByte(), R = clone->GetBodyParticleByte();
        for (long long n : {1LL, 4099LL, 200000LL, 200001LL, 450017LL})
            for (long long part : {oldPart, 150001LL}) {
                ThreadParticleBinaryRead::msnPartParticle = part;
                std::string bytes((size_t)(H + n * R + 7), '\0');
                for (char& c : bytes) c = (char)rng();
                BinaryRun run(*l, dir.Write("r.bin", bytes), n);
                ASSERT_FALSE(run.reader.mbFailed) << run.reader.mstrError;
                hvtest::Arrays want = run.a;
                long long off = 0;
                for (int code : codes) {
                    const long long w = ParticleFormatTable_cls::GetBodyByteOf(code);
                    const char* src = bytes.data() + H + (l->direction == 1 ? n * off : off);
                    for (long long i = 0; i < n; i++, src += (l->direction == 1 ? w : R)) {
                        switch (code) {
                        case PFB_XYZ: std::memcpy(&want.xyz[(size_t)(3 * i)], src, 12); break;
                        case PFB_VXVYVZ: std::memcpy(&want.vel[(size_t)(3 * i)], src, 12); break;
                        case PFB_TYPE: want.type[(size_t)i] = (unsigned char)src[0]; break;
                        case PFB_SIZE: std::memcpy(&want.size[(size_t)i], src, 4); break;
                        case PFB_ID: std::memcpy(&want.id[(size_t)i], src, 4); break;
                        case PFB_IDLONGLONG: std::memcpy(&want.id64[(size_t)i], src, 8); break;
                        case PFB_VALUE0: std::memcpy(&want.v0[(size_t)i], src, 4); break;
                        case PFB_VALUE1: std::memcpy(&want.v1[(size_t)i], src, 4); break;
                        case PFB_VALUE2: std::memcpy(&want.v2[(size_t)i], src, 4); break;
                        default: break;
                        }
                    }
                    off += w;
                }
                auto same = [](const auto& got, const auto& expect) {
                    return got.size() == expect.size() &&
                           (got.empty() || std::memcmp(got.data(), expect.data(), got.size() * sizeof(got[0])) == 0);
                };
                const std::string what = std::to_string(n) + " particles, R " + std::to_string(R) + ", direction " +
                                         std::to_string(l->direction) + ", parts of " + std::to_string(part);
                EXPECT_TRUE(same(run.a.xyz, want.xyz)) << what;
                EXPECT_TRUE(same(run.a.vel, want.vel)) << what;
                EXPECT_TRUE(same(run.a.type, want.type)) << what;
                EXPECT_TRUE(same(run.a.size, want.size)) << what;
                EXPECT_TRUE(same(run.a.id, want.id)) << what;
                EXPECT_TRUE(same(run.a.id64, want.id64)) << what;
                EXPECT_TRUE(same(run.a.v0, want.v0) && same(run.a.v1, want.v1) && same(run.a.v2, want.v2)) << what;
            }
    }
    ThreadParticleBinaryRead::msnPartParticle = oldPart;
}
