// Writing a 3840 x 2160 16-bit RGB PNG and reading it back: our writer and reader against
// libpng's simplified API on the same picture, in one run.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GRAPHIC/clsReadPNG.h"
#include "GRAPHIC/clsWritePNG.h"

namespace {

const int kW = 3840, kH = 2160;

// A rendered-looking picture: smooth gradients with a little noise in the low bits.
const std::vector<unsigned short>& Picture()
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

std::string TempPath(const char* name)
{
    return std::string("/tmp/hv_bench_png_") + std::to_string(getpid()) + "_" + name;
}

void BM_Write_WritePNG(benchmark::State& state)
{
    std::vector<unsigned short> data = Picture();
    std::string path = TempPath("ours.png");
    WritePNG_cls writer;
    for (auto _ : state)
        if (!writer.WritePNG(path, data.data(), wxSize(kW, kH), 2, true)) state.SkipWithError("write failed");
    remove(path.c_str());
}

void BM_Write_Simplified(benchmark::State& state)
{
    std::vector<unsigned short> data = Picture();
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
    remove(path.c_str());
}

void BM_Read_ReadPNG(benchmark::State& state)
{
    std::string path = TempPath("read.png");
    WritePNG_cls().WritePNG(path, const_cast<unsigned short*>(Picture().data()), wxSize(kW, kH), 2, false);
    ReadPNG_cls reader;
    wxImage high, low;
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "rb");
        if (!reader.ReadPNG(f, path, high, low)) state.SkipWithError("read failed");
        if (f) fclose(f);
    }
    remove(path.c_str());
}

void BM_Read_Simplified(benchmark::State& state)
{
    std::string path = TempPath("read2.png");
    WritePNG_cls().WritePNG(path, const_cast<unsigned short*>(Picture().data()), wxSize(kW, kH), 2, false);
    std::vector<unsigned short> out((size_t)kW * kH * 3);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) state.SkipWithError("open failed");
        image.format = PNG_FORMAT_LINEAR_RGB;
        if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) state.SkipWithError("read failed");
    }
    remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_Write_WritePNG)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write_Simplified)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read_ReadPNG)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Read_Simplified)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
