// Whole-file gzip reads of a 200 MB (decompressed) text file against plain zlib gzread loops
// over the same file that make the same output (a new[] buffer, a string, each of its final
// size with a closing zero byte); prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <zlib.h>

#include <algorithm>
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

// The uncompressed size from the gzip trailer (the last four bytes, modulo 2^32), as a plain
// reader would size its buffer.
size_t TrailerSize()
{
    FILE* f = std::fopen(GPath.c_str(), "rb");
    unsigned char t[4] = {0, 0, 0, 0};
    if (f) {
        if (std::fseek(f, -4, SEEK_END) != 0 || std::fread(t, 1, 4, f) != 4) t[0] = t[1] = t[2] = t[3] = 0;
        std::fclose(f);
    }
    return (size_t)t[0] | (size_t)t[1] << 8 | (size_t)t[2] << 16 | (size_t)t[3] << 24;
}

// The anchors make what ours make: the whole text with a closing zero byte, in a buffer of its
// final size (new[] like CopyToMemory, a string like CopyToString), read with plain gzread.
void BM_GzreadIntoBuffer(benchmark::State& state)
{
    for (auto _ : state) {
        const size_t size = TrailerSize();
        unsigned char* buf = new unsigned char[size + 1];
        gzFile in = gzopen(GPath.c_str(), "rb");
        gzbuffer(in, 0x80000);
        size_t total = 0;
        int got;
        while (total < size && (got = gzread(in, buf + total, (unsigned)std::min<size_t>(size - total, 1u << 30))) > 0)
            total += (size_t)got;
        gzclose(in);
        buf[total] = 0;
        if (total != GFileBytes) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buf);
        delete[] buf;
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)GFileBytes);
}

void BM_GzreadIntoString(benchmark::State& state)
{
    for (auto _ : state) {
        const size_t size = TrailerSize();
        std::string data;
        data.resize(size + 1);
        gzFile in = gzopen(GPath.c_str(), "rb");
        gzbuffer(in, 0x80000);
        size_t total = 0;
        int got;
        while (total < size && (got = gzread(in, &data[total], (unsigned)std::min<size_t>(size - total, 1u << 30))) > 0)
            total += (size_t)got;
        gzclose(in);
        data.resize(total + 1);
        if (total != GFileBytes) state.SkipWithError("short read");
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

// Five repetitions of each side, interleaved in random order (see main); medians compared.
BENCHMARK(BM_GzreadIntoBuffer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_CopyToMemoryGZ)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_GzreadIntoString)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_CopyToStringGZ)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    MakeFile();
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hvbench::PrintRatio(reporter, "gzip whole read into a buffer", "BM_CopyToMemoryGZ", "BM_GzreadIntoBuffer",
                        "a gzread loop");
    hvbench::PrintRatio(reporter, "gzip whole read into a string", "BM_CopyToStringGZ", "BM_GzreadIntoString",
                        "a gzread loop");
    std::printf("fair: both sides read the same gzip file (in the page cache) into new memory; their "
                "repetitions run interleaved in random order in one process and the medians are compared\n");
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(GPath).parent_path(), ec);
    benchmark::Shutdown();
    return 0;
}
