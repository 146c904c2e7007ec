// Writes PNG fixtures of any kind straight through libpng, and runs the independent checker.
#pragma once
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pngfix {

// Samples row after row, top row first; 16-bit samples as native values. filters: libpng's
// PNG_FILTER_* mask (0: its own choice); idatBytes: the compressed bytes per IDAT chunk (0: its
// default).
inline bool Write(const std::string& path, int w, int h, int bitDepth, int colorType,
                  const std::vector<unsigned short>& samples, bool interlace = false, int filters = 0,
                  size_t idatBytes = 0)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    if (filters != 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    if (idatBytes != 0) png_set_compression_buffer_size(png, idatBytes);
    png_set_IHDR(png, info, w, h, bitDepth, colorType,
                 interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, 0, 0);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color pal[2] = {{10, 20, 30}, {200, 100, 50}};
        png_set_PLTE(png, info, pal, 2);
    }
    png_write_info(png, info);
    int ch = png_get_channels(png, info);
    std::vector<png_byte> row;
    if (interlace) png_set_interlace_handling(png);
    int passes = interlace ? 7 : 1;
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y) {
            row.assign((size_t)w * ch * 2 + 1, 0);
            for (int x = 0; x < w * ch; ++x) {
                unsigned short v = samples[(size_t)y * w * ch + x];
                if (bitDepth == 16) {
                    row[2 * x] = (png_byte)(v >> 8);
                    row[2 * x + 1] = (png_byte)(v & 255);
                } else if (bitDepth == 8) {
                    row[x] = (png_byte)v;
                } else {
                    int perByte = 8 / bitDepth;
                    row[x / perByte] |= (png_byte)(v << (8 - bitDepth * (x % perByte + 1)));
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(f);
    return true;
}

// Runs pngcheck on the file; true when it finds no error.
inline bool PngCheckOk(const std::string& path, std::string* output = nullptr)
{
    std::string cmd = "pngcheck -v '" + path + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    int rc = pclose(p);
    if (output) *output = out;
    return rc == 0 && out.find("No errors detected") != std::string::npos;
}

}  // namespace pngfix
