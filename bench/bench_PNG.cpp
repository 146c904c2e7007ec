// Writing PNG files and reading them back, ours against libpng on the same pictures, in one run:
// - frames the program renders: the main window's view (1024 x 1024, its render buffer) with
//   the start-up scene, a height field of a photograph, lit particle spheres, and a volume box
//   with an isosurface, each alone, read from the render target as 8-bit samples (the frames
//   the program saves) and as 16-bit samples (the same renders at the target's half-float
//   depth, as a 16-bit export holds them);
// - two synthetic pictures, 3840 x 2160 16-bit, that favour our writer and are kept apart:
//   smooth gradients with six random low bits per sample (zlib's worst case at its default
//   level, which our writer detects and packs by run-length matching), and the shadow test
//   scene's 256 x 256 frame (bench/data/shadow-scene-frame.png) scaled up 15 times.
// Our sides: 16-bit, the 16-bit writer (`WritePNG_cls`); 8-bit, the program's frame saver run on
// this thread (`ThreadImageSave_cls`: rows flipped, the toolkit's PNG handler over libpng, the
// file written beside the target and renamed); reading, `ReadPNG_cls` into the two images it
// fills (high and low bytes), kept from read to read as a sequence of frames is read.
// The peer is libpng 1.6 as a program would call it, a program a user would pick: png_write_row
// at libpng's defaults (deflate level 6, 32 KiB window, all five filters chosen per row by the
// least sum of absolute values, strategy Z_FILTERED) from the same rows bottom-up, saved as ours
// saves a file (written beside it, synced to the disk, renamed onto it), and png_read_row into
// one buffer of native samples kept from read to read. Ours uses the same level, filters and
// heuristic; for 16-bit it may choose run-length matching where sample rows show it at most 1 %
// larger, and writes rows equal to the row above as copies of one compressed piece. Both files
// are decoded and checked against the picture; their sizes are printed side by side. The 8-bit
// frames come out as libpng's bytes but for one chunk, in 1.2 to 1.4 times libpng's own time:
// that is the toolkit's handler around libpng (flipping the rows first costs under 1 ms).
//
// Rounds: one run of each side, who goes first alternating, as many as fill about 20 s (at
// least 7, an expensive side's few seconds each); the figure is the median of the rounds'
// ratios with their range, never best against best. --pictures=DIR writes the rendered 8-bit
// frames there, to look at. Needs an X display for the rendered frames (Xvfb gives Mesa's
// software renderer; without one only the synthetic pictures are measured); run from the
// source folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_PNG
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsReadPNG.h"
#include "GRAPHIC/clsWritePNG.h"
#include "MYGL/clsFBO.h"
#include "MainWindowBench.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A picture as the program holds a frame read back from GL: RGB rows, bottom row first.
struct Picture {
    std::string name;
    bool synthetic = false;
    int w = 0, h = 0, depth = 16;
    std::vector<unsigned short> s16;
    std::vector<unsigned char> s8;
    const void* Data() const { return depth == 16 ? (const void*)s16.data() : (const void*)s8.data(); }
    size_t RowBytes() const { return (size_t)w * 3 * (size_t)(depth / 8); }
};

std::vector<Picture> gPictures;
std::string gPictureDir;  // --pictures=DIR

// ---------------------------------------------------------------------------------------------
// The synthetic pictures

const int kSynthW = 3840, kSynthH = 2160;

Picture Noisy()
{
    Picture p;
    p.name = "synthetic noisy gradients";
    p.synthetic = true;
    p.w = kSynthW;
    p.h = kSynthH;
    p.s16.resize((size_t)kSynthW * kSynthH * 3);
    unsigned int seed = 12345;
    for (int y = 0; y < kSynthH; ++y)
        for (int x = 0; x < kSynthW; ++x)
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                unsigned int base = (unsigned int)(x * 17 + y * 29 + c * 9000) & 0xFFFF;
                p.s16[((size_t)y * kSynthW + x) * 3 + c] = (unsigned short)((base & 0xFFC0) | (seed >> 26));
            }
    return p;
}

// The shadow test scene's frame scaled up bilinearly in 16 bits; empty when the file is not
// there (run from the source folder).
Picture ScaledUp()
{
    Picture p;
    p.name = "synthetic 256x256 render scaled up 15x";
    p.synthetic = true;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> px;
    if (png_image_begin_read_from_file(&image, "bench/data/shadow-scene-frame.png")) {
        image.format = PNG_FORMAT_RGB;
        px.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) px.clear();
    }
    if (px.empty()) return p;
    const int w = (int)image.width, h = (int)image.height;
    p.w = kSynthW;
    p.h = kSynthH;
    p.s16.resize((size_t)kSynthW * kSynthH * 3);
    for (int y = 0; y < kSynthH; ++y) {
        const double fy = std::max(0.0, (y + 0.5) * h / kSynthH - 0.5);
        const int y0 = std::min((int)fy, h - 1), y1 = std::min(y0 + 1, h - 1);
        const double wy = fy - y0;
        for (int x = 0; x < kSynthW; ++x) {
            const double fx = std::max(0.0, (x + 0.5) * w / kSynthW - 0.5);
            const int x0 = std::min((int)fx, w - 1), x1 = std::min(x0 + 1, w - 1);
            const double wx = fx - x0;
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int yy, int xx) { return (double)px[((size_t)yy * w + xx) * 3 + c] * 257.0; };
                const double v =
                    (1 - wy) * ((1 - wx) * at(y0, x0) + wx * at(y0, x1)) + wy * ((1 - wx) * at(y1, x0) + wx * at(y1, x1));
                p.s16[((size_t)y * kSynthW + x) * 3 + c] = (unsigned short)std::lround(v);
            }
        }
    }
    return p;
}

// ---------------------------------------------------------------------------------------------
// The rendered frames

// A sum of blobs on [0, 1]^3, 0 to 1.
double Blobs(double x, double y, double z)
{
    const double c[4][4] = {{0.35, 0.4, 0.45, 0.12}, {0.65, 0.55, 0.5, 0.1}, {0.5, 0.7, 0.35, 0.08}, {0.45, 0.3, 0.65, 0.09}};
    double v = 0;
    for (const auto& b : c) {
        const double d2 = (x - b[0]) * (x - b[0]) + (y - b[1]) * (y - b[1]) + (z - b[2]) * (z - b[2]);
        v += std::exp(-d2 / (2 * b[3] * b[3]));
    }
    return std::min(1.0, v);
}

// Grey 8-bit slices vol_0000.png ... of the blobs, n x n x n.
void WriteVolume(const hvbench::ScratchFolder& dir, int n)
{
    wxImage slice(n, n);
    for (int k = 0; k < n; k++) {
        unsigned char* p = slice.GetData();
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++, p += 3)
                p[0] = p[1] = p[2] = (unsigned char)std::lround(255.0 * Blobs((i + 0.5) / n, (j + 0.5) / n, (k + 0.5) / n));
        char name[32];
        std::snprintf(name, sizeof name, "vol_%04d.png", k);
        slice.SaveFile(wxString::FromUTF8(dir.File(name).c_str()), wxBITMAP_TYPE_PNG);
    }
}

// A landscape-like photograph: rolling hills under a sky, with some grain.
void WritePhoto(const std::string& path, int w, int h)
{
    wxImage image(w, h);
    unsigned char* p = image.GetData();
    unsigned int seed = 99u;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++, p += 3) {
            seed = seed * 1664525u + 1013904223u;
            const double x = (double)i / w, y = (double)j / h;
            const double ground = 0.45 + 0.2 * std::sin(5 * x) * std::cos(3 * y) + 0.1 * std::sin(17 * x + 11 * y);
            const double grain = (seed >> 24) / 255.0 * 0.06;
            const double v = std::clamp(ground + grain, 0.0, 1.0);
            p[0] = (unsigned char)(255 * std::clamp(0.3 + 0.5 * v, 0.0, 1.0));
            p[1] = (unsigned char)(255 * std::clamp(0.25 + 0.6 * v, 0.0, 1.0));
            p[2] = (unsigned char)(255 * std::clamp(0.2 + 0.3 * v, 0.0, 1.0));
        }
    image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

// 3,000 particles of one type in a ball, in the default binary layout.
void WriteParticles(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    const int n = 3000;
    const float time = 0;
    out.write((const char*)&n, 4);
    out.write((const char*)&time, 4);
    unsigned int seed = 5u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < n; i++) {
        float xyz[3];
        do {
            for (float& c : xyz) c = 2.0f * next() - 1.0f;
        } while (xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2] > 1.0f);
        const int type = 0;
        const float size = 0.06f;
        out.write((const char*)xyz, 12);
        out.write((const char*)&type, 4);
        out.write((const char*)&size, 4);
    }
}

// The view's last rendered picture (before the overlays) at 8 and 16 bits.
void KeepFrame(GLCanvas_cls* canvas, const std::string& name)
{
    FBO_cls* fbo = canvas->mpCFBORenderOut;
    if (!fbo) return;
    canvas->SetGLContext(true);
    Picture p8, p16;
    p8.name = p16.name = name;
    p8.w = p16.w = fbo->mWidthFBO;
    p8.h = p16.h = fbo->mHeightFBO;
    p8.depth = 8;
    p8.s8.resize((size_t)p8.w * p8.h * 3);
    p16.s16.resize((size_t)p16.w * p16.h * 3);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p8.w, p8.h, GL_RGB, GL_UNSIGNED_BYTE, p8.s8.data());
    glReadPixels(0, 0, p16.w, p16.h, GL_RGB, GL_UNSIGNED_SHORT, p16.s16.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)previous);
    std::printf("rendered %s: %d x %d, render target of %d bits\n", name.c_str(), p8.w, p8.h, fbo->mMadeColorDepth);
    if (!gPictureDir.empty()) {
        wxImage image(p8.w, p8.h);
        for (int y = 0; y < p8.h; y++)
            std::memcpy(image.GetData() + (size_t)y * p8.w * 3, &p8.s8[(size_t)(p8.h - 1 - y) * p8.w * 3], (size_t)p8.w * 3);
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '_');
        image.SaveFile(wxString::FromUTF8((gPictureDir + "/" + file + ".png").c_str()), wxBITMAP_TYPE_PNG);
    }
    gPictures.push_back(std::move(p16));
    gPictures.push_back(std::move(p8));
}

// The scenes, built with the window's own commands, each object shown alone with "Follow
// Camera"; their frames kept.
void RenderScenes()
{
    hvbench::ScratchFolder data("hv_bench_png_data");
    WriteVolume(data, 32);
    WritePhoto(data.File("photo.png"), 320, 240);
    WriteParticles(data.File("particles.bin"));
    hvbench::MainWindow window;
    View3D_cls* view = window.View();
    if (!view) return;
    GLCanvas_cls* canvas = view->mpCGLCanvas;
    auto paint = [&] {
        canvas->RefreshEX();
        hvbench::UntilPainted(canvas, std::chrono::seconds(300));
        for (int i = 0; i < 5; i++) {
            hvbench::PumpEvents();
            hvbench::UntilPainted(canvas, std::chrono::seconds(300));
        }
    };
    auto follow = [&] {
        wxCommandEvent event(wxEVT_MENU, View3D_cls::ID_MENU_FOLLOW);
        view->GetEventHandler()->ProcessEvent(event);
        paint();
    };
    paint();
    KeepFrame(canvas, "start-up scene");

    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    auto add = [&](const char* kind) { return scene->GetPCFromName(scene->AppendSceneObjCommand(kind, "")); };
    auto path = [&](const char* name) { return wxString::FromUTF8(data.File(name).c_str()); };
    std::vector<SceneObj_cls*> shown;
    for (const char* name : {"Box"})
        if (SceneObj_cls* o = scene->GetPCFromName(name)) shown.push_back(o);
    auto alone = [&](SceneObj_cls* one) {
        for (SceneObj_cls* o : shown)
            if (o->mCVisible.GetBodyBOOL() != (o == one)) o->mCVisible.PushCommandPair(o == one ? "1" : "0");
        follow();
    };

    auto* field = static_cast<HeightField_cls*>(add("HeightField"));
    field->mCPath.PushCommandPair(path("photo.png"));
    shown.push_back(field);
    alone(field);
    KeepFrame(canvas, "height field");

    auto* particles = static_cast<Particle_cls*>(add("Particle"));
    // Lit spheres of the particles' sizes.
    particles->GetPCMaterial(0)->mCBaseType.SetBodyFromData(2);
    particles->GetPCMaterial(0)->GetPCParamGroup("SizeFactor")->SetInitValue(1.0, 1.0, 0.0, 0.0);
    particles->mCPath.PushCommandPair(path("particles.bin"));
    shown.push_back(particles);
    alone(particles);
    KeepFrame(canvas, "particle spheres");

    auto* box = static_cast<VolumeBox_cls*>(add("VolumeBox"));
    box->mCZStack.PushCommandPair("1");
    box->mCPath.PushCommandPair(path("vol_0000.png"));
    auto* iso = static_cast<Isosurface_cls*>(add("Isosurface"));
    iso->mCVolumeLink.PushCommandPair(box->GetStrName());
    shown.push_back(box);
    shown.push_back(iso);
    alone(box);
    iso->mCVisible.PushCommandPair("1");
    paint();
    KeepFrame(canvas, "volume box and isosurface");
}

// ---------------------------------------------------------------------------------------------
// The two sides

std::string TempPath(const std::string& name)
{
    return std::string("/tmp/hv_bench_png_") + std::to_string(getpid()) + "_" + name;
}

double FileBytes(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (double)st.st_size : 0.0;
}

// The rows bottom-up into the file at libpng's defaults; false on a libpng error.
bool WriteRows(png_structp png, png_infop info, FILE* f, const Picture& p)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)p.w, (png_uint_32)p.h, p.depth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (p.depth == 16) png_set_swap(png);  // native samples, as ours takes them
    const unsigned char* base = (const unsigned char*)p.Data();
    for (int y = p.h - 1; y >= 0; --y) png_write_row(png, base + (size_t)y * p.RowBytes());
    png_write_end(png, nullptr);
    return true;
}

// libpng's side of a write, saved as ours saves: written beside the target, synced, then renamed
// onto it.
bool LibpngWrite(const std::string& path, const Picture& p)
{
    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && WriteRows(png, info, f, p);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

// The program's side of a write.
bool OursWrite(const std::string& path, const Picture& p, double& ms)
{
    if (p.depth == 16) {
        const auto t0 = Clock::now();
        const bool ok = WritePNG_cls().WritePNG(wxString::FromUTF8(path.c_str()), const_cast<unsigned short*>(p.s16.data()),
                                               wxSize(p.w, p.h), 2, true);
        ms = MsSince(t0);
        return ok;
    }
    // The frame saver's job, its copy of the rows made before (the view's thread does that).
    std::atomic<bool> done{false};
    auto* job = new ThreadImageSave_cls(&done);
    job->mSizeSRC = job->mSizeDST = wxSize(p.w, p.h);
    job->mstrPath = wxString::FromUTF8(path.c_str());
    if (!job->Allocate(false)) {
        delete job;
        return false;
    }
    std::memcpy(job->mpSRC, p.s8.data(), p.s8.size());
    const auto t0 = Clock::now();
    job->RunOrDoHere();  // no thread was made for it: it runs here and lets the job go
    ms = MsSince(t0);
    return done.load() && FileBytes(path) > 0;
}

// The rows of the file into `out` (native samples, rows top first); false on a libpng error.
bool ReadRows(png_structp png, png_infop info, FILE* f, std::vector<unsigned char>& out, int& w, int& h, int& depth)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_read_info(png, info);
    w = (int)png_get_image_width(png, info);
    h = (int)png_get_image_height(png, info);
    depth = png_get_bit_depth(png, info);
    if (depth == 16) png_set_swap(png);
    png_read_update_info(png, info);
    const size_t row = png_get_rowbytes(png, info);
    if (out.size() != row * (size_t)h) out.resize(row * (size_t)h);
    for (int y = 0; y < h; ++y) png_read_row(png, out.data() + row * (size_t)y, nullptr);
    png_read_end(png, nullptr);
    return true;
}

// libpng's regular reader into `out`.
bool LibpngRead(const std::string& path, std::vector<unsigned char>& out, int& w, int& h, int& depth)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && ReadRows(png, info, f, out, w, h, depth);
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    return ok;
}

// Whether the file decodes to the picture (upright: its last GL row first).
bool SameAsPicture(const std::string& path, const Picture& p)
{
    std::vector<unsigned char> out;
    int w = 0, h = 0, depth = 0;
    if (!LibpngRead(path, out, w, h, depth) || w != p.w || h != p.h || depth != p.depth) return false;
    const size_t row = p.RowBytes();
    const unsigned char* base = (const unsigned char*)p.Data();
    for (int y = 0; y < h; ++y)
        if (std::memcmp(out.data() + row * (size_t)y, base + row * (size_t)(h - 1 - y), row) != 0) return false;
    return true;
}

std::string Label(const Picture& p)
{
    return p.name + ", " + std::to_string(p.w) + "x" + std::to_string(p.h) + " " + std::to_string(p.depth) + "-bit";
}

// Rounds for a pair of sides taking `pairMs`: about 20 s, at least 7.
int Rounds(double pairMs)
{
    return hvbench::RoundsFor(pairMs / 1000.0, 20.0, 7, 51);
}

void BM_Write(benchmark::State& state, size_t which)
{
    const Picture& p = gPictures[which];
    const std::string ours = TempPath("ours.png"), peer = TempPath("libpng.png");
    double ms = 0;
    auto oursSide = [&] { return OursWrite(ours, p, ms) ? ms : -1.0; };
    auto peerSide = [&] {
        const auto t0 = Clock::now();
        return LibpngWrite(peer, p) ? MsSince(t0) : -1.0;
    };
    const double first = oursSide() + peerSide();
    if (!SameAsPicture(ours, p) || !SameAsPicture(peer, p)) {
        state.SkipWithError("a file does not hold the picture");
        return;
    }
    const int rounds = Rounds(first);
    hvbench::PairedRounds pairs;
    for (auto _ : state)
        for (int r = 0; r < rounds; r++) pairs.Take(r, oursSide, peerSide);
    const double oursBytes = FileBytes(ours), peerBytes = FileBytes(peer);
    pairs.Print(("write " + Label(p)).c_str(), "libpng defaults");
    std::printf("  files (both decode to the picture): ours %.0f bytes, libpng %.0f bytes, ours %.3f of libpng's\n",
                oursBytes, peerBytes, oursBytes / peerBytes);
    state.counters["ours_over_libpng"] = hvbench::PairedRounds::Median(pairs.ratio);
    state.counters["size_ratio"] = oursBytes / peerBytes;
    std::remove(ours.c_str());
    std::remove(peer.c_str());
}

void BM_Read(benchmark::State& state, size_t which)
{
    const Picture& p = gPictures[which];
    const std::string path = TempPath("read.png");
    double ms = 0;
    if (!OursWrite(path, p, ms)) {
        state.SkipWithError("write failed");
        return;
    }
    ReadPNG_cls reader;
    wxImage high, low;
    std::vector<unsigned char> buffer;
    auto oursSide = [&] {
        const auto t0 = Clock::now();
        FILE* f = std::fopen(path.c_str(), "rb");
        const bool ok = reader.ReadPNG(f, wxString::FromUTF8(path.c_str()), high, low);
        if (f) std::fclose(f);
        return ok ? MsSince(t0) : -1.0;
    };
    auto peerSide = [&] {
        int w = 0, h = 0, depth = 0;
        const auto t0 = Clock::now();
        return LibpngRead(path, buffer, w, h, depth) ? MsSince(t0) : -1.0;
    };
    const int rounds = Rounds(oursSide() + peerSide());
    if (high.GetWidth() != p.w || high.GetHeight() != p.h || low.IsOk() != (p.depth == 16)) {
        state.SkipWithError("our read does not hold the picture");
        return;
    }
    hvbench::PairedRounds pairs;
    for (auto _ : state)
        for (int r = 0; r < rounds; r++) pairs.Take(r, oursSide, peerSide);
    pairs.Print(("read " + Label(p)).c_str(), "libpng png_read_row");
    state.counters["ours_over_libpng"] = hvbench::PairedRounds::Median(pairs.ratio);
    std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    gPictureDir = hvbench::TakeOption(argc, argv, "--pictures=");
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const double load = hvbench::LoadAverage();
    auto run = [&]() {
        for (size_t i = 0; i < gPictures.size(); i++) {
            const std::string name = gPictures[i].name + "/" + std::to_string(gPictures[i].depth);
            benchmark::RegisterBenchmark(("Write/" + name).c_str(), BM_Write, i)
                ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark(("Read/" + name).c_str(), BM_Read, i)
                ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
        }
        benchmark::RunSpecifiedBenchmarks();
        std::printf("fair: both sides write the same rows bottom-up to files in /tmp at the same settings and read the "
                    "same file; rounds take turns in one process; the synthetic pictures favour our writer\n");
        hvbench::PrintLoad(load);
        return 0;
    };
    int status = 0;
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        status = hvbench::RunWithToolkit(argc, argv, [&] {
            wxInitAllImageHandlers();
            RenderScenes();
            gPictures.push_back(Noisy());
            gPictures.push_back(ScaledUp());
            if (gPictures.back().w == 0) gPictures.pop_back();
            return run();
        });
    } else {
        std::printf("no X display: the rendered frames are left out\n");
        wxInitializer init;
        wxInitAllImageHandlers();
        gPictures.push_back(Noisy());
        gPictures.push_back(ScaledUp());
        if (gPictures.back().w == 0) gPictures.pop_back();
        status = run();
    }
    benchmark::Shutdown();
    return status;
}
