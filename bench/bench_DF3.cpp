// Reading a 256^3 16-bit DF3 volume with the volume snapshot's header and DF3 reader, against
// a plain fread of the same file followed by a byte swap; prints the speed ratio at the end
// (fread time / reader time: 1 is as fast, above 1 faster), and against the same fread into a
// buffer offered for huge pages first, as the reader's is.
#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchRatio.h"
#include "CORE/clsMisc.h"
#include "SIMDATA/clsVolumeSnap.h"

namespace {

const int GEdge = 256;
const size_t GVoxels = (size_t)GEdge * GEdge * GEdge;
std::string GPath;

void MakeFile()
{
    char tmpl[] = "/tmp/hvbench-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    GPath = std::string(tmpl) + "/volume.df3";
    FILE* f = std::fopen(GPath.c_str(), "wb");
    if (!f) std::abort();
    const unsigned char head[6] = {GEdge >> 8, GEdge & 255, GEdge >> 8, GEdge & 255, GEdge >> 8, GEdge & 255};
    std::fwrite(head, 1, 6, f);
    std::unique_ptr<unsigned short[]> body(new unsigned short[GVoxels]);
    for (size_t i = 0; i < GVoxels; i++) body[i] = (unsigned short)(i * 2654435761u >> 16);
    std::fwrite(body.get(), 2, GVoxels, f);
    std::fclose(f);
}

// fread and swap into a new buffer; with advise the buffer is offered for huge pages before
// fread fills it, as the reader's is: where a page fault costs much (some virtual machines) the
// plain peer mostly measures faults.
void FreadAndSwap(benchmark::State& state, bool advise)
{
    for (auto _ : state) {
        FILE* f = std::fopen(GPath.c_str(), "rb");
        unsigned char head[6];
        if (!f || std::fread(head, 1, 6, f) != 6) state.SkipWithError("open failed");
        std::unique_ptr<unsigned short[]> data(new unsigned short[GVoxels]);
        if (advise) Misc_cls::AdviseHugePages(data.get(), 2 * GVoxels);
        if (std::fread(data.get(), 2, GVoxels, f) != GVoxels) state.SkipWithError("short read");
        for (size_t i = 0; i < GVoxels; i++) data[i] = __builtin_bswap16(data[i]);
        std::fclose(f);
        benchmark::DoNotOptimize(data.get());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)(2 * GVoxels));
}
void BM_FreadAndSwap(benchmark::State& state) { FreadAndSwap(state, false); }
void BM_FreadAndSwapHugePages(benchmark::State& state) { FreadAndSwap(state, true); }

void BM_VolumeSnapDF3(benchmark::State& state)
{
    for (auto _ : state) {
        VolumeSnap_cls snap(nullptr, 0);
        snap.SetStrFile(wxString(GPath));
        snap.ReadHeader(nullptr, false);
        if (!snap.mbUShort || !snap.ReadData(nullptr, false)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(snap.mpData_ushort);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)(2 * GVoxels));
}

// Five repetitions of each side, interleaved in random order (see main); medians compared.
BENCHMARK(BM_FreadAndSwap)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_FreadAndSwapHugePages)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_VolumeSnapDF3)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    wxLog::EnableLogging(false);  // the reader logs each read start
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    MakeFile();
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hvbench::PrintRatio(reporter, "256^3 16-bit DF3 read", "BM_VolumeSnapDF3", "BM_FreadAndSwap", "fread + swap");
    const double peer = reporter.Median("BM_FreadAndSwap"), ours = reporter.Median("BM_VolumeSnapDF3");
    if (peer > 0 && ours > 0) std::printf("speed ratio fread+swap / DF3 reader: %.3f (goal >= 0.9)\n", peer / ours);
    hvbench::PrintRatio(reporter, "256^3 16-bit DF3 read", "BM_VolumeSnapDF3", "BM_FreadAndSwapHugePages",
                        "fread + swap into memory offered for huge pages");
    std::printf("fair: all sides read the same file (in the page cache) into new memory; their "
                "repetitions run interleaved in random order in one process and the medians are compared\n");
    double load[1] = {0.0};
    if (getloadavg(load, 1) == 1) std::printf("load (1-minute average) %.2f\n", load[0]);
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(GPath).parent_path(), ec);
    benchmark::Shutdown();
    return 0;
}
