// Frame times of the main window's 3D view with a scene of ordinary size, built as a user builds
// it in the window: the start-up scene's box deleted, a streamline object (3 frames of 60 lines,
// 86,000 to 100,000 vertices each, drawn as polygon lines), a height field (a photograph of
// 640 x 480, 3 frames; --photo=WxH for another size), a volume box reading a stack of 64 PNG
// slices of a 64^3 wavelet volume, with an isosurface linked to it, and 4,000 particles; then
// "Follow Camera". The data are generated into a scratch folder. Prints how long the window was
// busy after each step and the frames it painted meanwhile, then the time and the CPU of
// repainted frames (as while orbiting) and of frames stepped to the next data frame, with all
// five objects, none of them and each alone, repetitions interleaved in random order.
// --pictures=DIR writes the view's picture of each of these as DIR/<name>.png, so that two
// builds can be compared pixel by pixel. Needs an X display (Xvfb gives Mesa's software
// renderer); run from the source folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_SceneMix
#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "MainWindowBench.h"
#include "MYGL/clsFBO.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The data

// A wavelet field on [-0.5, 0.5]^3 as a visualisation toolkit's analytic source gives it: a
// Gaussian peak with three sine ripples, about 40 to 280.
double Wavelet(double x, double y, double z)
{
    return 255.0 * std::exp(-2.0 * (x * x + y * y + z * z)) + 10.0 * std::sin(60.0 * x) + 18.0 * std::sin(30.0 * y) +
           5.0 * std::cos(40.0 * z);
}

// 64 slices named wavelet_0000.png ... wavelet_0063.png, grey, 8-bit: the wavelet over
// [-0.5, 0.5]^3, 30 to 290 mapped onto 0 to 255.
void WriteImageStack(const hvbench::ScratchFolder& dir, int n)
{
    wxImage slice(n, n);
    for (int k = 0; k < n; k++) {
        const double z = (k + 0.5) / n - 0.5;
        unsigned char* p = slice.GetData();
        for (int j = 0; j < n; j++) {
            const double y = (j + 0.5) / n - 0.5;
            for (int i = 0; i < n; i++) {
                const double x = (i + 0.5) / n - 0.5;
                const double v = std::clamp((Wavelet(x, y, z) - 30.0) * 255.0 / 260.0, 0.0, 255.0);
                p[0] = p[1] = p[2] = (unsigned char)v;
                p += 3;
            }
        }
        char name[64];
        std::snprintf(name, sizeof name, "wavelet_%04d.png", k);
        slice.SaveFile(wxString::FromUTF8(dir.File(name).c_str()), wxBITMAP_TYPE_PNG);
    }
}

// Streamlines traced through a swirl, in text version 1 ("x y z u value index"): 60 lines of
// `perLine` vertices from seeds on a ring, u the arc length, the value the wavelet's there.
void WriteStreamlines(const std::string& path, int perLine, double phase)
{
    std::ofstream out(path);
    char line[160];
    const double h = 0.004;
    for (int l = 0; l < 60; l++) {
        const double a = 2 * M_PI * l / 60 + phase;
        const double r = 0.25 + 0.5 * (l % 6) / 6.0;
        double p[3] = {r * std::cos(a), r * std::sin(a), -0.8 + 0.025 * (l % 10)};
        double u = 0;
        for (int k = 0; k < perLine; k++) {
            const double v = Wavelet(0.5 * p[0], 0.5 * p[1], 0.5 * p[2]);
            std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.6f %.6f %d\n", p[0], p[1], p[2], u, v, l);
            out << line;
            // One midpoint step along the swirl, kept inside the unit cube.
            auto field = [](const double* q, double* d) {
                d[0] = -q[1] + 0.3 * std::sin(3.0 * q[2] + 6.0 * q[0]);
                d[1] = q[0] + 0.3 * std::cos(3.0 * q[2]);
                d[2] = 0.25 * std::cos(2.0 * q[0] + q[1]);
                const double s = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + 1e-9;
                for (int c = 0; c < 3; c++) d[c] /= s;
            };
            double d[3], m[3], d2[3];
            field(p, d);
            for (int c = 0; c < 3; c++) m[c] = p[c] + 0.5 * h * d[c];
            field(m, d2);
            for (int c = 0; c < 3; c++) p[c] = std::clamp(p[c] + h * d2[c], -0.95, 0.95);
            u += h;
        }
    }
}

// A photograph-like picture: sky, hills and texture, shifted a little per frame.
void WritePhoto(const std::string& path, int w, int h, int frame)
{
    wxImage image(w, h);
    unsigned char* p = image.GetData();
    unsigned int seed = 12345u + (unsigned)frame;
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            seed = seed * 1664525u + 1013904223u;
            const double x = (double)i / w, y = (double)j / h;
            const double hill = 0.55 + 0.12 * std::sin(7 * x + 0.2 * frame) + 0.05 * std::sin(23 * x);
            const double noise = (seed >> 24) / 255.0 * 0.08;
            double r, g, b;
            if (y < hill) {
                r = 0.45 + 0.3 * y;
                g = 0.6 + 0.3 * y;
                b = 0.9;
            } else {
                const double t = 0.5 + 0.5 * std::sin(40 * x + 30 * y);
                r = 0.25 + 0.2 * t + noise;
                g = 0.35 + 0.25 * t + noise;
                b = 0.15 + 0.1 * t + noise;
            }
            p[0] = (unsigned char)std::clamp(r * 255, 0.0, 255.0);
            p[1] = (unsigned char)std::clamp(g * 255, 0.0, 255.0);
            p[2] = (unsigned char)std::clamp(b * 255, 0.0, 255.0);
            p += 3;
        }
    }
    image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

// 4,000 particles in the default binary layout: count and time, then x y z, type and size.
void WriteParticles(const std::string& path, int n, int frame)
{
    std::ofstream out(path, std::ios::binary);
    const float time = (float)frame;
    out.write((const char*)&n, 4);
    out.write((const char*)&time, 4);
    unsigned int seed = 7u;
    for (int i = 0; i < n; i++) {
        float xyz[3];
        for (float& c : xyz) {
            seed = seed * 1664525u + 1013904223u;
            c = 1.6f * ((seed >> 8) / 16777216.0f) - 0.8f;
        }
        xyz[2] += 0.02f * frame;
        const int type = i % 3;
        const float size = 0.01f;
        out.write((const char*)xyz, 12);
        out.write((const char*)&type, 4);
        out.write((const char*)&size, 4);
    }
}

// ---------------------------------------------------------------------------------------------
// The window

GLCanvas_cls* gCanvas = nullptr;
View3D_cls* gView = nullptr;
std::vector<SceneObj_cls*> gObjects;
const char* const kNames[] = {"streamline", "height field", "volume box", "isosurface", "particles"};
const char* const kFileNames[] = {"streamline", "height_field", "volume_box", "isosurface", "particles"};
constexpr int kNone = -2, kAll = -1;

double Ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Events handled until the view has painted what it was asked to; the time in milliseconds.
double UntilPainted()
{
    return hvbench::UntilPainted(gCanvas, std::chrono::seconds(600));
}

// CPU seconds so far of the whole process (all threads) and of the calling thread.
double CpuSeconds(int who)
{
    struct rusage u;
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The CPU milliseconds of the last frame: all threads, and the thread that issues the draws.
double gFrameCpu = 0, gFrameCpuMain = 0;

// One frame: a redraw request and the paint that renders it.
double Frame()
{
    const double all = CpuSeconds(RUSAGE_SELF), main = CpuSeconds(RUSAGE_THREAD);
    gCanvas->RefreshEX();
    const double ms = UntilPainted();
    gFrameCpu = 1000 * (CpuSeconds(RUSAGE_SELF) - all);
    gFrameCpuMain = 1000 * (CpuSeconds(RUSAGE_THREAD) - main);
    return ms;
}

// The frames the view has painted so far (its overlay counts them round ten slots).
int gPainted = 0, gLastPos = 0;
int Painted()
{
    gPainted += (gCanvas->miFrameTimePos - gLastPos + 10) % 10;
    gLastPos = gCanvas->miFrameTimePos;
    return gPainted;
}

// An action as the window does it, then its events until the view has painted: the time the
// window was busy and the frames it painted meanwhile.
struct Busy {
    double ms = 0;
    int frames = 0;
};
template <class Action>
Busy Timed(Action action)
{
    const int before = Painted();
    const auto t0 = std::chrono::steady_clock::now();
    action();
    UntilPainted();
    // Work queued for the idle events after the paint (panel refreshes, a repaint they ask for).
    for (int i = 0; i < 5; i++) {
        hvbench::PumpEvents();
        UntilPainted();
    }
    return {Ms(t0), Painted() - before};
}

SceneObj_cls* Add(const char* kind)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    return scene->GetPCFromName(scene->AppendSceneObjCommand(kind, ""));
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Show(int which)
{
    for (size_t i = 0; i < gObjects.size(); i++) {
        const bool on = which == kAll || (int)i == which;
        if (gObjects[i]->mCVisible.GetBodyBOOL() != on) gObjects[i]->mCVisible.PushCommandPair(on ? "1" : "0");
    }
    UntilPainted();
    Frame();
}

// Writes the view's last rendered picture (before the overlays) as <dir>/<name>.png, so that
// two builds can be compared pixel by pixel.
void SavePicture(const std::string& dir, const std::string& name)
{
    FBO_cls* fbo = gCanvas->mpCFBORenderOut;
    if (!fbo) return;
    gCanvas->SetGLContext(true);
    const int w = fbo->mWidthFBO, h = fbo->mHeightFBO;
    std::vector<unsigned char> rgb((size_t)w * h * 3);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)previous);
    wxImage image(w, h);
    for (int y = 0; y < h; y++)
        std::copy_n(&rgb[(size_t)(h - 1 - y) * w * 3], (size_t)w * 3, image.GetData() + (size_t)y * w * 3);
    image.SaveFile(wxString::FromUTF8((dir + "/" + name + ".png").c_str()), wxBITMAP_TYPE_PNG);
}

std::map<int, std::vector<double>> gFrames, gFramesCpu, gFramesCpuMain;

// Repaints of an unchanged view (as while orbiting) with all five objects, none of them, or one
// alone.
void BM_Frame(benchmark::State& state)
{
    const int which = (int)state.range(0);
    Show(which);
    for (auto _ : state) {
        gFrames[which].push_back(Frame());
        gFramesCpu[which].push_back(gFrameCpu);
        gFramesCpuMain[which].push_back(gFrameCpuMain);
    }
    state.SetLabel(which == kAll ? "all" : which == kNone ? "none" : kNames[which]);
}

std::map<int, std::vector<double>> gSteps;

// The time stepped to the next of the data's three frames (read ahead already) and painted,
// with all five objects, none of them, or one alone.
void BM_Step(benchmark::State& state)
{
    const int which = (int)state.range(0);
    Show(which);
    state.SetLabel(which == kAll ? "all" : which == kNone ? "none" : kNames[which]);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    int f = time->GetFrameCurrent();
    for (auto _ : state) {
        f = (f + 1) % 3;
        const auto t0 = std::chrono::steady_clock::now();
        time->SetCurrentFrameCommand(f);
        UntilPainted();
        gSteps[which].push_back(Ms(t0));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Our options, taken out before the toolkit reads the command line.
    int photoW = 640, photoH = 480;
    std::string pictures;
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        if (std::sscanf(argv[i], "--photo=%dx%d", &photoW, &photoH) == 2) continue;
        if (std::strncmp(argv[i], "--pictures=", 11) == 0) {
            pictures = argv[i] + 11;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (photoW < 1 || photoH < 1) {
        std::fprintf(stderr, "--photo needs a width and a height of at least 1\n");
        return 1;
    }
    const int status = hvbench::RunWithToolkit(argc, argv, [&] {
        wxInitAllImageHandlers();
        hvbench::ScratchFolder data("hv_bench_mix_data");
        WriteImageStack(data, 64);
        for (int f = 0; f < 3; f++) {
            char name[64];
            std::snprintf(name, sizeof name, "lines_%04d.txt", f);
            WriteStreamlines(data.File(name), 1433 + 117 * f, 0.1 * f);
            std::snprintf(name, sizeof name, "photo_%04d.png", f);
            WritePhoto(data.File(name), photoW, photoH, f);
            std::snprintf(name, sizeof name, "particles_%04d.bin", f);
            WriteParticles(data.File(name), 4000, f);
        }

        hvbench::MainWindow window;
        gView = window.View();
        if (!gView) return 1;
        gCanvas = gView->mpCGLCanvas;
        Frame();
        Painted();

        // The scene, step by step as in the window: each object from the ribbon, then its
        // settings and path as its panels commit them.
        auto path = [&](const char* name) { return wxString::FromUTF8(data.File(name).c_str()); };
        auto set = [](ConfItem_cls& item, const wxString& value) { item.PushCommandPair(value); };
        Streamline_cls* lines = nullptr;
        HeightField_cls* hf = nullptr;
        VolumeBox_cls* box = nullptr;
        Isosurface_cls* iso = nullptr;
        Particle_cls* particles = nullptr;
        std::vector<std::pair<std::string, Busy>> steps;
        steps.emplace_back("delete the start-up scene's box", Timed([&] {
            SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
            scene->Select("Box", false, true, false);
            scene->DeleteItemsCommand();
        }));
        steps.emplace_back("add streamline, version 1, polygon lines, path", Timed([&] {
            lines = static_cast<Streamline_cls*>(Add("Streamline"));
            set(lines->mpCFormat->mCVersion, "1");
            set(lines->mCStreamlineShader, "1");
            set(lines->mCPath, path("lines_0000.txt"));
        }));
        steps.emplace_back("add height field, path", Timed([&] {
            hf = static_cast<HeightField_cls*>(Add("HeightField"));
            set(hf->mCPath, path("photo_0000.png"));
            // Beside the volume, lower, so that neither hides the other.
            double where[3] = {0, 2.5, -1};
            hf->SetParam3Command("Position", where, false, 3);
        }));
        steps.emplace_back("add volume box", Timed([&] { box = static_cast<VolumeBox_cls*>(Add("VolumeBox")); }));
        steps.emplace_back("tick Z Stack", Timed([&] { set(box->mCZStack, "1"); }));
        steps.emplace_back("volume path (slice 0)", Timed([&] { set(box->mCPath, path("wavelet_0000.png")); }));
        steps.emplace_back("add isosurface", Timed([&] { iso = static_cast<Isosurface_cls*>(Add("Isosurface")); }));
        steps.emplace_back("link isosurface", Timed([&] { set(iso->mCVolumeLink, box->GetStrName()); }));
        steps.emplace_back("add particles, path", Timed([&] {
            particles = static_cast<Particle_cls*>(Add("Particle"));
            set(particles->mCPath, path("particles_0000.bin"));
        }));
        steps.emplace_back("Follow Camera", Timed([&] {
            wxCommandEvent follow(wxEVT_MENU, View3D_cls::ID_MENU_FOLLOW);
            gView->GetEventHandler()->ProcessEvent(follow);
        }));
        gObjects = {lines, hf, box, iso, particles};
        int cw, ch, vw, vh;
        gCanvas->GetWindowSize(&vw, &vh, &cw, &ch);
        std::printf("canvas %d x %d, render buffer %d; photograph %d x %d\n", cw, ch, gView->GetBufferSize(), photoW,
                    photoH);
        for (const auto& s : steps)
            std::printf("%-48s window busy %6.0f ms, %d frames\n", s.first.c_str(), s.second.ms, s.second.frames);
        std::printf("view's message after DebugInfo: %s\n", (const char*)GstrVolumeSnap.utf8_str());
        wxString info = box->GetStrInfo();
        info.Replace("\n", " | ");
        std::printf("volume information: %s\n", (const char*)info.utf8_str());
        // Every data frame read once (those the read-ahead has not taken yet on the spot).
        for (int f : {1, 2, 0}) {
            ClassProvider_cls::GetPCTimeCtrl()->SetCurrentFrameCommand(f);
            UntilPainted();
        }

        if (!pictures.empty()) {
            for (int w : {kAll, kNone, 0, 1, 2, 3, 4}) {
                Show(w);
                SavePicture(pictures, w == kAll ? "all" : w == kNone ? "none" : kFileNames[w]);
            }
            Show(kAll);
            for (int f : {1, 2}) {
                ClassProvider_cls::GetPCTimeCtrl()->SetCurrentFrameCommand(f);
                UntilPainted();
                SavePicture(pictures, "all_frame" + std::to_string(f));
            }
            ClassProvider_cls::GetPCTimeCtrl()->SetCurrentFrameCommand(0);
            UntilPainted();
        }
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4})
            benchmark::RegisterBenchmark("Frame", BM_Frame)->Arg(w)->Iterations(8)->Repetitions(3)
                ->Unit(benchmark::kMillisecond)->UseRealTime();
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4})
            benchmark::RegisterBenchmark("Step", BM_Step)->Arg(w)->Iterations(6)->Repetitions(3)
                ->Unit(benchmark::kMillisecond)->UseRealTime();
        const int prepared = box->mpCCurrent->mPrepareCounter + box->mpCNext->mPrepareCounter;
        benchmark::RunSpecifiedBenchmarks();
        const int preparedAfter = box->mpCCurrent->mPrepareCounter + box->mpCNext->mPrepareCounter;

        const double all = Median(gFrames[kAll]), none = Median(gFrames[kNone]);
        if (all > 0)
            std::printf("frame with all five shown: median %.0f ms (goal: at most 200 ms, %s)\n", all,
                        all <= 200 ? "met" : "not met");
        if (none > 0) {
            std::printf("frame with none of them: median %.0f ms; each alone, less that:", none);
            for (int w = 0; w < 5; w++)
                if (!gFrames[w].empty()) std::printf(" %s %.0f ms;", kNames[w], Median(gFrames[w]) - none);
            std::printf("\n");
        }
        std::printf("CPU per frame, all threads / the thread that issues the draws (median ms):");
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4})
            if (!gFramesCpu[w].empty())
                std::printf(" %s %.1f / %.1f;", w == kAll ? "all" : w == kNone ? "none" : kNames[w],
                            Median(gFramesCpu[w]), Median(gFramesCpuMain[w]));
        std::printf("\n");
        if (!gSteps[kAll].empty())
            std::printf("step to the next data frame and paint, all five: median %.0f ms (goal: at most 200 ms, %s)\n",
                        Median(gSteps[kAll]), Median(gSteps[kAll]) <= 200 ? "met" : "not met");
        if (!gSteps[kNone].empty()) {
            const double stepNone = Median(gSteps[kNone]);
            std::printf("step with none of them: median %.0f ms; each alone, less that:", stepNone);
            for (int w = 0; w < 5; w++)
                if (!gSteps[w].empty()) std::printf(" %s %.0f ms;", kNames[w], Median(gSteps[w]) - stepNone);
            std::printf("\n");
        }
        std::printf("volume render data (the isosurface's input) prepared %d times during the timed frames\n",
                    preparedAfter - prepared);
        double load[1] = {0.0};
        if (getloadavg(load, 1) == 1) std::printf("load (1-minute average) %.2f\n", load[0]);

        return 0;
    });
    benchmark::Shutdown();
    return status;
}
