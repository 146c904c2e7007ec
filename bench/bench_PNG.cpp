// Writing 3840 x 2160 16-bit RGB PNG files and reading them back: our writer and reader against
// libpng's simplified API (libpng's default compression) on the same pictures, in one run.
// Two pictures: a synthetic one (smooth gradients with noise in the low bits, as dithered or
// grainy renders have) and a frame of the shadow test scene (bench/data/shadow-scene-frame.png,
// rendered by the shadow GL test at 256 x 256 and scaled up smoothly, so that its rows differ
// from the row above as those of a frame rendered at full size do, and its flat regions stay
// flat).
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "GRAPHIC/clsReadPNG.h"
#include "GRAPHIC/clsWritePNG.h"

namespace {

const int kW = 3840, kH = 2160;

const std::vector<unsigned short>& Synthetic()
{
    static std::vector<unsigned short> data;
    if (data.empty()) {
        data.resize((size_t)kW * kH * 3);
        unsigned int seed = 12345;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c) {
                    seed = seed * 1664525u + 1013904223u;
                    unsigned int base = (unsigned int)(x * 17 + y * 29 + c * 9000) & 0xFFFF;
                    data[((size_t)y * kW + x) * 3 + c] = (unsigned short)((base & 0xFFC0) | (seed >> 26));
                }
    }
    return data;
}

const std::vector<unsigned short>& ShadowFrame()
{
    static std::vector<unsigned short> data;
    if (data.empty()) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        std::vector<unsigned char> px;
        if (png_image_begin_read_from_file(&image, "bench/data/shadow-scene-frame.png")) {
            image.format = PNG_FORMAT_RGB;
            px.resize(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) px.clear();
        }
        if (px.empty()) return data;  // run from the source folder
        const int w = (int)image.width, h = (int)image.height;
        data.resize((size_t)kW * kH * 3);
        // Bilinear, in 16 bits: neighbouring rows differ wherever the picture is not flat, as
        // in a frame rendered at this size (repeating pixels would make 2,145 of the 2,159
        // rows equal to the row above).
        for (int y = 0; y < kH; ++y) {
            const double fy = std::max(0.0, (y + 0.5) * h / kH - 0.5);
            const int y0 = std::min((int)fy, h - 1), y1 = std::min(y0 + 1, h - 1);
            const double wy = fy - y0;
            for (int x = 0; x < kW; ++x) {
                const double fx = std::max(0.0, (x + 0.5) * w / kW - 0.5);
                const int x0 = std::min((int)fx, w - 1), x1 = std::min(x0 + 1, w - 1);
                const double wx = fx - x0;
                for (int c = 0; c < 3; ++c) {
                    auto at = [&](int yy, int xx) { return (double)px[((size_t)yy * w + xx) * 3 + c] * 257.0; };
                    const double v = (1 - wy) * ((1 - wx) * at(y0, x0) + wx * at(y0, x1)) +
                                     wy * ((1 - wx) * at(y1, x0) + wx * at(y1, x1));
                    data[((size_t)y * kW + x) * 3 + c] = (unsigned short)std::lround(v);
                }
            }
        }
    }
    return data;
}

const std::vector<unsigned short>& Picture(int which)
{
    return which == 0 ? Synthetic() : ShadowFrame();
}

std::string TempPath(const char* name)
{
    return std::string("/tmp/hv_bench_png_") + std::to_string(getpid()) + "_" + name;
}

// File sizes of the last write: [0] ours, [1] libpng's, per picture.
double gBytes[2][2] = {};

double FileBytes(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (double)st.st_size : 0.0;
}

void BM_Write_Ours(benchmark::State& state)
{
    std::vector<unsigned short> data = Picture((int)state.range(0));
    if (data.empty()) return state.SkipWithError("bench/data/shadow-scene-frame.png not found");
    std::string path = TempPath("ours.png");
    WritePNG_cls writer;
    for (auto _ : state)
        if (!writer.WritePNG(path, data.data(), wxSize(kW, kH), 2, true)) state.SkipWithError("write failed");
    state.counters["bytes"] = gBytes[0][state.range(0)] = FileBytes(path);
    remove(path.c_str());
}

void BM_Write_LibpngDefaults(benchmark::State& state)
{
    std::vector<unsigned short> data = Picture((int)state.range(0));
    if (data.empty()) return state.SkipWithError("bench/data/shadow-scene-frame.png not found");
    std::string path = TempPath("simple.png");
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kW;
        image.height = kH;
        image.format = PNG_FORMAT_LINEAR_RGB;
        // A negative stride writes the last buffer row first, as our flip does.
        if (!png_image_write_to_file(&image, path.c_str(), 0, data.data(), -(png_int_32)(kW * 3), nullptr))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = gBytes[1][state.range(0)] = FileBytes(path);
    remove(path.c_str());
}

// Repeated reads of one size into the same images, as a sequence of frames is read.
void BM_Read_Ours(benchmark::State& state)
{
    std::string path = TempPath("read.png");
    WritePNG_cls().WritePNG(path, const_cast<unsigned short*>(Synthetic().data()), wxSize(kW, kH), 2, false);
    ReadPNG_cls reader;
    wxImage high, low;
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "rb");
        if (!reader.ReadPNG(f, path, high, low)) state.SkipWithError("read failed");
        if (f) fclose(f);
    }
    remove(path.c_str());
}

// A first read: new images every time, as when a picture is opened (the rows land in fresh
// memory).
void BM_Read_OursNewImages(benchmark::State& state)
{
    std::string path = TempPath("read3.png");
    WritePNG_cls().WritePNG(path, const_cast<unsigned short*>(Synthetic().data()), wxSize(kW, kH), 2, false);
    ReadPNG_cls reader;
    for (auto _ : state) {
        wxImage high, low;
        FILE* f = fopen(path.c_str(), "rb");
        if (!reader.ReadPNG(f, path, high, low)) state.SkipWithError("read failed");
        if (f) fclose(f);
        state.PauseTiming();
        high.Destroy();
        low.Destroy();
        state.ResumeTiming();
    }
    remove(path.c_str());
}

// The simplified API into one buffer reused by every read, as ours reuses its images.
void BM_Read_LibpngSimplified(benchmark::State& state)
{
    std::string path = TempPath("read2.png");
    WritePNG_cls().WritePNG(path, const_cast<unsigned short*>(Synthetic().data()), wxSize(kW, kH), 2, false);
    std::vector<unsigned short> out((size_t)kW * kH * 3);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) state.SkipWithError("open failed");
        image.format = PNG_FORMAT_LINEAR_RGB;
        if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(out.data());
    }
    remove(path.c_str());
}

}  // namespace

// Argument: 0 the synthetic picture, 1 the shadow scene frame.
// Writes: five rounds of each side and picture, interleaved in random order with each other and
// with the reads (see main); the ratio is that of the medians.
BENCHMARK(BM_Write_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Write_LibpngDefaults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
// Rounds of reads: the rounds of ours and of the peer run interleaved in random order (see
// main), and the best round of each is compared, so that a burst of load on the shared machine
// does not fall on one side only.
BENCHMARK(BM_Read_Ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Read_LibpngSimplified)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Read_OursNewImages)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

int main(int argc, char** argv)
{
    wxInitializer init;
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hvbench::RatioReporter reporter;
    double load[1] = {0.0};
    const bool loadKnown = getloadavg(load, 1) == 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double writeRatio[2] = {0.0, 0.0};  // libpng's time over ours, per picture
    for (int which = 0; which < 2; ++which) {
        const std::string arg = "/" + std::to_string(which);
        const double ours = reporter.Median("BM_Write_Ours" + arg), peer = reporter.Median("BM_Write_LibpngDefaults" + arg);
        if (ours <= 0 || peer <= 0) continue;
        writeRatio[which] = peer / ours;
        std::printf("write %s 16-bit, median of 5 interleaved rounds: ours %s by %.2f\u00d7 than libpng defaults "
                    "(ours %.4g ms, libpng defaults %.4g ms)\n",
                    which == 0 ? "synthetic" : "shadow frame", ours <= peer ? "faster" : "slower",
                    ours <= peer ? peer / ours : ours / peer, ours, peer);
    }
    const double oursBest = reporter.Best("BM_Read_Ours"), peerBest = reporter.Best("BM_Read_LibpngSimplified");
    if (oursBest > 0 && peerBest > 0)
        std::printf("read 16-bit, best of 5 interleaved rounds: ours %s by %.2f\u00d7 than libpng simplified API "
                    "(ours %.4g ms, libpng simplified API %.4g ms)\n",
                    oursBest <= peerBest ? "faster" : "slower",
                    oursBest <= peerBest ? peerBest / oursBest : oursBest / peerBest, oursBest, peerBest);
    const double newBest = reporter.Best("BM_Read_OursNewImages");
    if (newBest > 0 && oursBest > 0)
        std::printf("read 16-bit into new images, best of 5 rounds: %.4g ms (%.2f\u00d7 the time into reused ones)\n",
                    newBest, newBest / oursBest);
    for (int which = 0; which < 2; ++which)
        if (gBytes[0][which] > 0 && gBytes[1][which] > 0) {
            const double size = gBytes[0][which] / gBytes[1][which];
            std::printf("%s file: ours %.0f bytes, libpng defaults %.0f bytes: ours %.3f of theirs\n",
                        which == 0 ? "synthetic" : "shadow frame", gBytes[0][which], gBytes[1][which], size);
            if (writeRatio[which] > 0)
                std::printf("%s write goal (at least 5\u00d7 libpng defaults' speed, at most 2 %% larger): %s\n",
                            which == 0 ? "synthetic" : "shadow frame",
                            writeRatio[which] >= 5.0 && size <= 1.02 ? "met" : "not met");
        }
    std::printf("fair: both sides write the same 16-bit rows bottom-up to files in /tmp and read the same file; "
                "their rounds run interleaved in random order in one process\n");
    // The machine may be shared: the figures above hold for this load.
    double loadEnd[1] = {0.0};
    if (loadKnown && getloadavg(loadEnd, 1) == 1)
        std::printf("load (1-minute average) %.2f at the start, %.2f at the end of this run\n", load[0], loadEnd[0]);
    benchmark::Shutdown();
    return 0;
}
