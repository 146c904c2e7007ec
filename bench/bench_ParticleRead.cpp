// Reading particle frames of 10 thousand, 100 thousand, 1 million and 10 million particles:
// text files of "x y z type size" lines and the same particles as binary records (x y z as
// floats, type as int, size as float), each read as a particle viewer reads a frame on demand
// (header step, arrays, body), ours on one thread and on all; the binary file also as the next
// frame of a sequence read ahead under a memory budget of one frame, which takes the arrays of
// the frame it releases; and the ID ordering of 10 million particles against a single-thread
// std::sort with the same reordering of the arrays.
//
// The files are made once in the folder named by HV_PARTICLE_BENCH_DIR (default
// /tmp/hv-particle-bench): the 10-million files and their first 10 thousand, 100 thousand and
// 1 million particles. This program prints the sort ratio itself; the reads' peers (pandas and
// numpy, one thread each) live in bench/particle_peers.py.
//
// With --peer the program runs no benchmark: it prints the "files" line and then answers
// bench/particle_peers.py, which holds the peers in its own process and takes turns with this
// one round by round: each line "read KIND COUNT THREADS" (KIND text, binary or next; THREADS 1
// or 0 for all) reads once as the benchmark of that name does and answers
// "ours SECONDS PARTICLES".
#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"
#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsThreadCommon.h"
#include "SIMDATA/READTHREAD/clsThreadParticleBinaryRead.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"

namespace {

const long long GN = 10000000;
// The frame sizes read; the smaller files are the first particles of the largest.
const long long GSizes[] = {10000, 100000, 1000000, GN};
std::string GDir, GText, GBinary;

// The text or binary file of n particles.
std::string PathOf(int type, long long n)
{
    if (n == GN) return type == 1 ? GBinary : GText;
    return GDir + "/particles_" + std::to_string(n) + (type == 1 ? ".bin" : ".txt");
}

bool Exists(const std::string& path, long long minBytes)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (long long)st.st_size >= minBytes;
}

void MakeLargest();

void MakeFiles()
{
    const char* env = std::getenv("HV_PARTICLE_BENCH_DIR");
    GDir = env && *env ? env : "/tmp/hv-particle-bench";
    mkdir(GDir.c_str(), 0755);
    GText = GDir + "/particles.txt";
    GBinary = GDir + "/particles.bin";
    if (!Exists(GText, GN * 20) || !Exists(GBinary, GN * 20)) MakeLargest();
    for (long long n : GSizes) {
        if (n == GN || (Exists(PathOf(0, n), n * 20) && Exists(PathOf(1, n), n * 20))) continue;
        // The first n lines and the first n records.
        // Written beside and renamed when whole: a bench stopped meanwhile leaves no cut file
        // that the next run would take for a made one.
        std::ifstream text(GText, std::ios::binary), binary(GBinary, std::ios::binary);
        std::ofstream t(PathOf(0, n) + ".part", std::ios::binary), b(PathOf(1, n) + ".part", std::ios::binary);
        std::string line;
        for (long long i = 0; i < n && std::getline(text, line); i++) t << line << '\n';
        std::vector<char> records((size_t)(n * 20));
        binary.read(records.data(), (std::streamsize)records.size());
        b.write(records.data(), binary.gcount());
        t.close();
        b.close();
        if (!t || !b || std::rename((PathOf(0, n) + ".part").c_str(), PathOf(0, n).c_str()) != 0 ||
            std::rename((PathOf(1, n) + ".part").c_str(), PathOf(1, n).c_str()) != 0)
            std::abort();
    }
}

void MakeLargest()
{
    std::fprintf(stderr, "making %s and %s ...\n", GText.c_str(), GBinary.c_str());
    // Written beside and renamed when whole, as the copies above.
    FILE* t = std::fopen((GText + ".part").c_str(), "wb");
    FILE* b = std::fopen((GBinary + ".part").c_str(), "wb");
    if (!t || !b) std::abort();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> coord(-100.0f, 100.0f), size(0.5f, 2.0f);
    char line[160];
    for (long long i = 0; i < GN; i++) {
        float rec[3] = {coord(rng), coord(rng), coord(rng)};
        int type = (int)(rng() % 4);
        float s = size(rng);
        int n = std::snprintf(line, sizeof line, "%.6f %.6f %.6f %d %.5f\n", rec[0], rec[1], rec[2], type, s);
        std::fwrite(line, 1, (size_t)n, t);
        // The binary file holds the values as the text gives them.
        float x = std::strtof(line, nullptr);
        char* p = std::strchr(line, ' ');
        float y = std::strtof(p, &p);
        float z = std::strtof(p, &p);
        std::fwrite(&x, 4, 1, b);
        std::fwrite(&y, 4, 1, b);
        std::fwrite(&z, 4, 1, b);
        std::fwrite(&type, 4, 1, b);
        float sz = std::strtof(std::strrchr(line, ' '), nullptr);
        std::fwrite(&sz, 4, 1, b);
    }
    const bool closed = std::fclose(t) == 0;
    if (std::fclose(b) != 0 || !closed || std::rename((GText + ".part").c_str(), GText.c_str()) != 0 ||
        std::rename((GBinary + ".part").c_str(), GBinary.c_str()) != 0)
        std::abort();
}

ParticleFormatClone_cls* Layout(int type)
{
    ParticleFormat_cls format(nullptr, "Bench");
    format.mCDataType.SetBodyFromData(type);
    format.mAstrHeader.Clear();
    ParticleFormatClone_cls* clone = new ParticleFormatClone_cls;
    clone->CloneFromFormat(format, false);
    return clone;
}

// The arrays a snapshot holds for the layout, made with their initial values as it makes them.
struct Arrays {
    std::unique_ptr<float[]> xyz, size;
    std::unique_ptr<unsigned char[]> type;
    std::unique_ptr<int[]> id;
    void Make(long long n, bool withID)
    {
        xyz.reset(new float[(size_t)(3 * n)]());
        type.reset(new unsigned char[(size_t)n]());
        size.reset(new float[(size_t)n]);
        std::fill(size.get(), size.get() + n, 1.0f);
        if (withID) {
            id.reset(new int[(size_t)n]);
            for (long long i = 0; i < n; i++) id[(size_t)i] = (int)i;
        }
    }
    void Wire(ParticleReadBase_cls& r)
    {
        r.mpXYZ = xyz.get();
        r.mpType = type.get();
        r.mpSize = size.get();
        r.mpID = id.get();
    }
};

// Ours on one thread (threads 1) or on all (0) while it lives.
class Threads {
public:
    explicit Threads(int threads) : mSaved(ThreadCommon_cls::msUsableCPUCount.load())
    {
        if (threads > 0) ThreadCommon_cls::msUsableCPUCount = threads;
    }
    ~Threads() { ThreadCommon_cls::msUsableCPUCount = mSaved; }

private:
    int mSaved;
};

// A frame of n particles read on demand: header step, arrays, body on this thread; false when
// it failed.
bool ReadOnce(int type, long long n)
{
    const std::string path = PathOf(type, n);
    ParticleSnap_cls snap(nullptr, 0);
    snap.SetStrFile(path);
    std::unique_ptr<ParticleFormatClone_cls> clone(Layout(type));
    if (snap.ReadHeader(clone.get()) && snap.ReadData(clone.get(), false)) clone.release();
    benchmark::DoNotOptimize(snap.mpXYZ);
    return snap.mnParticle == n && !snap.IsReadFailed();
}

// Arguments: particles, threads (1, or 0 for all).
void ReadFile(benchmark::State& state, int type)
{
    Threads threads((int)state.range(1));
    for (auto _ : state)
        if (!ReadOnce(type, state.range(0))) state.SkipWithError("read failed");
}

void BM_ReadText(benchmark::State& state)
{
    ReadFile(state, 0);
}

void BM_ReadBinary(benchmark::State& state)
{
    ReadFile(state, 1);
}

// Frames 0 and 1 of a sequence (both the binary file) read ahead in turn with room for one:
// each read releases the other frame and takes its arrays.
class NextFrames {
public:
    // Frames of n particles; false when the sequence's files cannot be made.
    bool Open(long long n)
    {
        mN = n;
        const std::string seqDir = GDir + "/sequence_" + std::to_string(n);
        mkdir(seqDir.c_str(), 0755);
        for (const char* name : {"/f_0000.bin", "/f_0001.bin"}) {
            const std::string link = seqDir + name;
            if (!Exists(link, n * 20) && (std::remove(link.c_str()), symlink(PathOf(1, n).c_str(), link.c_str()) != 0))
                return false;
        }
        mSeq.Set(seqDir + "/f_0000.bin", 0, 1);
        mSeq.CalcMaxOffset(true);
        mSeq.mbSequence = true;
        return true;
    }
    // The next frame read ahead and waited for; false when it failed.
    bool Read()
    {
        std::unique_ptr<ParticleFormatClone_cls> clone(Layout(1));
        std::vector<int> wanted;
        long long room = 0;
        bool noRoom = false;
        if (!mSeq.GetPCSnap(1 - mIndex)) room = 1LL << 40;  // the first frame
        if (mSeq.ReadAheadWithinRoom(mIndex, clone.get(), wanted, room, nullptr, noRoom)) clone.release();
        ParticleSnap_cls* snap = mSeq.GetPCSnap(mIndex);
        // Waited for without sleeping, so that the figure is the read's and not a sleep's step
        // (a sleep of 1 ms took 1 to 3 ms on the loaded machine, longer than a small frame's
        // read).
        while (snap && snap->IsReading()) std::this_thread::yield();
        while (mSeq.mReadingLock.load() > 0) std::this_thread::yield();
        const bool ok = snap && snap->mnParticle == mN && !snap->IsReadFailed() && !mSeq.GetPCSnap(1 - mIndex);
        mIndex = 1 - mIndex;
        return ok;
    }

private:
    ParticleSequence_cls mSeq;
    int mIndex = 0;
    long long mN = 0;
};

void BM_ReadBinaryNextFrame(benchmark::State& state)
{
    Threads threads((int)state.range(1));
    NextFrames frames;
    if (!frames.Open(state.range(0))) {
        state.SkipWithError("no sequence files");
        return;
    }
    frames.Read();
    for (auto _ : state)
        if (!frames.Read()) state.SkipWithError("read ahead failed");
}

// Shuffled IDs with the positions, types and sizes that follow them.
struct SortData {
    Arrays a;
    std::vector<int> ids;
    SortData()
    {
        a.Make(GN, true);
        std::mt19937 rng(9);
        std::shuffle(a.id.get(), a.id.get() + GN, rng);
        for (long long i = 0; i < 3 * GN; i++) a.xyz[(size_t)i] = (float)i;
        ids.assign(a.id.get(), a.id.get() + GN);
    }
    void Reset() { std::copy(ids.begin(), ids.end(), a.id.get()); }
};

SortData* GSort = nullptr;

void BM_IDSortOurs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        GSort->Reset();
        ThreadParticleBinaryRead r;
        GSort->a.Wire(r);
        r.mnParticle = (int)GN;
        state.ResumeTiming();
        r.SortDataByID(true, false);
    }
}

// The same ordering on one thread: records sorted by std::sort, then every array reordered.
void BM_IDSortStdSort(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        GSort->Reset();
        state.ResumeTiming();
        Arrays& a = GSort->a;
        std::vector<LongLongArrayAndIndex_cls> rec((size_t)GN);
        for (long long i = 0; i < GN; i++) {
            rec[(size_t)i].mIndex = i;
            rec[(size_t)i].mKey = a.id[(size_t)i];
        }
        std::sort(rec.begin(), rec.end());
        std::vector<float> xyz(a.xyz.get(), a.xyz.get() + 3 * GN);
        std::vector<float> size(a.size.get(), a.size.get() + GN);
        std::vector<unsigned char> type(a.type.get(), a.type.get() + GN);
        std::vector<int> id(a.id.get(), a.id.get() + GN);
        for (long long k = 0; k < GN; k++) {
            const long long i = rec[(size_t)k].mIndex;
            std::memcpy(a.xyz.get() + 3 * k, xyz.data() + 3 * i, 12);
            a.size[(size_t)k] = size[(size_t)i];
            a.type[(size_t)k] = type[(size_t)i];
            a.id[(size_t)k] = id[(size_t)i];
        }
    }
}

// Answers the peer script's requests until its input ends.
int Serve()
{
    wxLog::EnableLogging(false);  // the readers log each read; the script reads our answers
    std::printf("files %s", GDir.c_str());
    for (long long n : GSizes) std::printf(" %lld %s %s", n, PathOf(0, n).c_str(), PathOf(1, n).c_str());
    std::printf("\n");
    std::fflush(stdout);
    // One sequence per frame size, its first read untimed (no frame to take arrays from).
    std::map<long long, std::unique_ptr<NextFrames>> sequences;
    std::string word, what;
    long long n = 0;
    int threadCount = 0;
    while (std::cin >> word >> what >> n >> threadCount) {
        if (word != "read" || std::find(std::begin(GSizes), std::end(GSizes), n) == std::end(GSizes)) break;
        Threads threads(threadCount);
        bool ok = false;
        std::unique_ptr<NextFrames>& frames = sequences[n];
        if (what == "next" && !frames) {
            frames.reset(new NextFrames);
            if (!frames->Open(n) || !frames->Read()) frames.reset();
        }
        const auto t0 = std::chrono::steady_clock::now();
        if (what == "text") ok = ReadOnce(0, n);
        else if (what == "binary") ok = ReadOnce(1, n);
        else if (what == "next") ok = frames && frames->Read();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("ours %.6f %lld\n", ok ? seconds : -1.0, ok ? n : 0LL);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

// One read per repetition; bench/particle_peers.py takes turns with the peers through --peer.
// Each size on one thread and on all (threads 0).
static void Sizes(benchmark::internal::Benchmark* b)
{
    for (long long n : GSizes)
        for (long long threads : {1, 0}) b->Args({n, threads});
    b->ArgNames({"particles", "threads"});
}
BENCHMARK(BM_ReadText)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.2)->Repetitions(3);
BENCHMARK(BM_ReadBinary)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_ReadBinaryNextFrame)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.2)->Repetitions(5);
// The two ID sorts: five repetitions each, interleaved in random order (see main); medians
// compared.
BENCHMARK(BM_IDSortOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_IDSortStdSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

int main(int argc, char** argv)
{
    wxInitializer init;
    // The first data sequence fixes the allocator's thresholds, and the program makes one with
    // its first particle object: made here before any read, every read is timed as the program
    // reads, whatever ran before it (a "next" read used to switch them on halfway through).
    ParticleSequence_cls allocatorAsInTheProgram;
    (void)allocatorAsInTheProgram;
    if (argc > 1 && std::strcmp(argv[1], "--peer") == 0) {
        MakeFiles();
        return Serve();
    }
    // The readers log each read; in the app that goes to the log window, here it would flood
    // the report and be timed with the reads.
    wxLog::EnableLogging(false);
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    MakeFiles();
    SortData sort;
    GSort = &sort;
    std::printf("files: %s %s\n", GText.c_str(), GBinary.c_str());
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hvbench::PrintRatio(reporter, "ID sort of 10 million particles (goal 3x on 4 cores)", "BM_IDSortOurs",
                        "BM_IDSortStdSort", "single-thread std::sort");
    if (reporter.Median("BM_IDSortOurs") > 0) {
        hvbench::PrintAgainstProbe("ID sort against single-thread std::sort",
                                   reporter.Median("BM_IDSortStdSort") / reporter.Median("BM_IDSortOurs"), 4,
                                   hvbench::ProbeSpeedup(4));
        std::printf("fair: both sorts order the same IDs; their repetitions run interleaved in random order in one "
                    "process and the medians are compared (the reads' peers run in bench/particle_peers.py)\n");
    }
    benchmark::Shutdown();
    return 0;
}
