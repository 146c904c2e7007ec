// Whole-file gzip reads of a 200 MB (decompressed) text file against a plain zlib gzread loop
// over the same file (one that discards the data, one that keeps it in a string); prints the
// time ratios at the end.
#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include "BenchRatio.h"
#include "CORE/clsUseGZ.h"

namespace {

const size_t GFileBytes = 200u << 20;
std::string GPath;

// Particle-like text lines: an id and three coordinates.
void MakeFile()
{
    char tmpl[] = "/tmp/hvbench-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    GPath = std::string(tmpl) + "/particles.txt.gz";
    gzFile out = gzopen(GPath.c_str(), "wb6");
    if (!out) std::abort();
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> coord(-100.0, 100.0);
    std::string chunk;
    size_t written = 0;
    char line[128];
    for (long id = 0; written < GFileBytes; id++) {
        int n = std::snprintf(line, sizeof line, "%ld %.6f %.6f %.6f\n", id, coord(rng), coord(rng), coord(rng));
        if (written + (size_t)n > GFileBytes) n = (int)(GFileBytes - written);
        chunk.append(line, (size_t)n);
        written += (size_t)n;
        if (chunk.size() > (1u << 20) || written == GFileBytes) {
            gzwrite(out, chunk.data(), (unsigned)chunk.size());
            chunk.clear();
        }
    }
    gzclose(out);
}

void BM_GzreadLoop(benchmark::State& state)
{
    std::unique_ptr<char[]> buf(new char[0x80000]);
    for (auto _ : state) {
        gzFile in = gzopen(GPath.c_str(), "rb");
        gzbuffer(in, 0x80000);
        long long total = 0;
        int got;
        while ((got = gzread(in, buf.get(), 0x80000)) > 0) total += got;
        gzclose(in);
        if (total != (long long)GFileBytes) state.SkipWithError("short read");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)GFileBytes);
}

// The same loop keeping the data, as a reader without our helper would.
void BM_GzreadLoopKeep(benchmark::State& state)
{
    std::unique_ptr<char[]> buf(new char[0x80000]);
    for (auto _ : state) {
        std::string data;
        gzFile in = gzopen(GPath.c_str(), "rb");
        gzbuffer(in, 0x80000);
        int got;
        while ((got = gzread(in, buf.get(), 0x80000)) > 0) data.append(buf.get(), (size_t)got);
        gzclose(in);
        if (data.size() != GFileBytes) state.SkipWithError("short read");
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)GFileBytes);
}

void BM_CopyToStringGZ(benchmark::State& state)
{
    for (auto _ : state) {
        std::string data;
        if (!UseGZ_cls::CopyToString(&data, wxString(GPath), -1) || data.size() != GFileBytes + 1)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)GFileBytes);
}

void BM_CopyToMemoryGZ(benchmark::State& state)
{
    for (auto _ : state) {
        unsigned char* buf = nullptr;
        long long len = 0;
        if (!UseGZ_cls::CopyToMemory(&buf, wxString(GPath), len) || len != (long long)GFileBytes + 1)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buf);
        delete[] buf;
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)GFileBytes);
}

BENCHMARK(BM_GzreadLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GzreadLoopKeep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyToStringGZ)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyToMemoryGZ)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    MakeFile();
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* base : {"BM_GzreadLoop/iterations:3", "BM_GzreadLoopKeep/iterations:3"}) {
        for (const char* name : {"BM_CopyToStringGZ/iterations:3", "BM_CopyToMemoryGZ/iterations:3"}) {
            if (reporter.mTimes[base] > 0 && reporter.mTimes.count(name))
                std::printf("ratio %s / %s: %.3f\n", name, base, reporter.mTimes[name] / reporter.mTimes[base]);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(GPath).parent_path(), ec);
    benchmark::Shutdown();
    return 0;
}
