// Playing a text particle sequence as a user does: 11 text dumps of a molecular-dynamics run
// (a header of nine lines, then "id type x y z" per atom, the atoms in another order in every
// file) of 256k and of 1M atoms, sorted by ID, played with the timeline's play step, the main
// window's idle step and the view's paint of the particle object (points into a 1024 x 768
// target). The first pass over the frames reads them (the read-ahead threads race the play);
// then every frame is held, and the steps of the play are timed one by one, as many as fill
// about 15 s (at least 21): frames per second and the milliseconds a frame shown (median and
// range) are the figures (goal: within 100 ms at 256k). There is no peer: the figure is a frame
// time of the program's own play, measured on the same shared machine as the benches with peers
// (the load is printed). The files are made once under /tmp/hv-play-bench (or HV_PLAY_BENCH_DIR).
// Needs an X display (Xvfb gives Mesa's software renderer):
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_ParticlePlay
#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <GL/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "ParticleBench.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"

namespace {

const int kW = 1024, kH = 768;
const int kFrames = 11;
Particle_cls* gParticle = nullptr;

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

std::string DataDir(long long atoms)
{
    const char* base = std::getenv("HV_PLAY_BENCH_DIR");
    std::string dir = base && *base ? base : "/tmp/hv-play-bench";
    ::mkdir(dir.c_str(), 0755);
    dir += "/atoms" + std::to_string(atoms);
    ::mkdir(dir.c_str(), 0755);
    return dir;
}

std::string FramePath(const std::string& dir, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/dump_%04d.txt", frame);
    return dir + name;
}

// The dumps of a run: atoms on a lattice in a box of edge 64, drifting a little every frame,
// written in a new order each time as a parallel run writes them. Made once; returns the
// first file.
std::string MakeRun(long long atoms)
{
    const std::string dir = DataDir(atoms);
    struct stat st;
    if (::stat(FramePath(dir, kFrames - 1).c_str(), &st) == 0 && st.st_size > atoms * 20)
        return FramePath(dir, 0);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> step(-0.05f, 0.05f);
    const long long edge = (long long)std::ceil(std::cbrt((double)atoms));
    const float spacing = 64.0f / (float)edge;
    std::vector<float> xyz((size_t)atoms * 3);
    for (long long i = 0; i < atoms; i++) {
        xyz[(size_t)i * 3] = spacing * (float)(i % edge);
        xyz[(size_t)i * 3 + 1] = spacing * (float)((i / edge) % edge);
        xyz[(size_t)i * 3 + 2] = spacing * (float)(i / (edge * edge));
    }
    std::vector<long long> order((size_t)atoms);
    std::iota(order.begin(), order.end(), 0LL);
    std::vector<char> line(96);
    for (int f = 0; f < kFrames; f++) {
        const std::string path = FramePath(dir, f);
        FILE* out = std::fopen((path + ".part").c_str(), "wb");
        if (!out) return std::string();
        std::fprintf(out, "ITEM: TIMESTEP\n%d\nITEM: NUMBER OF ATOMS\n%lld\nITEM: BOX BOUNDS pp pp pp\n", f * 1000,
                     atoms);
        std::fprintf(out, "0 64\n0 64\n0 64\nITEM: ATOMS id type x y z\n");
        std::shuffle(order.begin(), order.end(), rng);
        for (long long k = 0; k < atoms; k++) {
            const long long i = order[(size_t)k];
            float* p = &xyz[(size_t)i * 3];
            for (int c = 0; c < 3; c++) p[c] += step(rng);
            std::fprintf(out, "%lld %d %.6f %.6f %.6f\n", i + 1, (int)(i % 3) + 1, p[0], p[1], p[2]);
        }
        if (std::fclose(out) != 0 || std::rename((path + ".part").c_str(), path.c_str()) != 0) return std::string();
    }
    return FramePath(dir, 0);
}

// The particle object reads the run: the dump's layout, sorted by ID, drawn as points.
void UseRun(const std::string& first)
{
    ParticleFormat_cls& format = *gParticle->mpCFormat;
    format.mCDataType.SetBodyFromData(0LL);
    format.mCArrayDirection.SetBodyFromData(0LL);
    format.mCPreSortByID.SetBodyFromData(1LL);
    format.mAstrHeader.Clear();
    for (const char* token : {"Dummy", "Time", "Dummy", "ParticleNumber", "Dummy", "Dummyx3", "Dummy"})
        format.mAstrHeader.Add(token);
    format.mAstrBodyAscii.Clear();
    for (const char* token : {"ID", "Type", "XYZ"}) format.mAstrBodyAscii.Add(token);
    // Points of one pixel (the files have no size: 1 each), as bench_ParticleDraw draws them.
    gParticle->mCPointSizeFactor.SetBodyFromData(1.0);
    gParticle->mCDataSequence.SetBodyFromData(1LL);
    gParticle->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
    gParticle->Reload();
}

TimeCtrl_cls* Time()
{
    return ClassProvider_cls::GetPCTimeCtrl();
}

// Milliseconds of the parts of the last step: the idle step, the preparation, the draw issued
// and the renderer's finish.
double gPart[4];

// The main window's idle step while playing: the play step, then the budget kept (the
// read-ahead waits while the play keeps the loop busy, as there).
void IdleStep()
{
    const auto t0 = Clock::now();
    const bool busy = Time()->ProcPlay();
    int heldMB = 0;
    ClassProvider_cls::GetPCSceneObjCtrl()->KeepMemoryBudget(!busy, heldMB);
    gPart[0] = MsSince(t0);
}

// The view's paint of the object as its drawer does it (its preparation, then its points),
// finished.
void Paint()
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 68, -4, 50, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene->InitializeStatusForDrawing();
    scene->CheckStatusForDrawing();
    scene->ClearProcessedMarkInInstanceLoop();
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    auto t0 = Clock::now();
    gParticle->PrepareDraw(0, 0, true);
    gPart[1] = MsSince(t0);
    t0 = Clock::now();
    ParticleForRenderDraw_cls::SetColorCurveTexture(*gParticle->mpCCurrent);
    ParticleDraw_cls::GLDraw(*gParticle, true, false, 1, 0, 0, identity, identity, identity, true);
    gPart[2] = MsSince(t0);
    t0 = Clock::now();
    glFinish();
    gPart[3] = MsSince(t0);
}

bool Settled()
{
    ParticleSequence_cls& seq = *gParticle->mpCParticleSequence;
    return seq.mReadingLock.load() == 0 && gParticle->mbNextFinished.load();
}

int FramesHeld()
{
    ParticleSequence_cls& seq = *gParticle->mpCParticleSequence;
    int held = 0;
    for (int s = 0; s < seq.GetNumSlot(); s++) {
        auto* snap = static_cast<ParticleSnap_cls*>(seq.GetSnapAt(s));
        if (snap && snap->mbReadDone.load() && snap->mnParticle > 0) held++;
    }
    return held;
}

// Steps of the play over the whole working area (two sub-frames a frame).
int StepsPerPass()
{
    return (kFrames - 1) * (int)std::max<long long>(1, Time()->mCSubFrameMax.GetBodyINT()) + 1;
}

void BM_PlayText(benchmark::State& state)
{
    const long long atoms = state.range(0);
    const std::string first = MakeRun(atoms);
    if (first.empty()) {
        state.SkipWithError("the run's files could not be written");
        return;
    }
    TimeCtrl_cls* time = Time();
    time->mCFrameMax.SetBodyFromData((long long)(kFrames - 1));
    time->mCWAMin.SetBodyFromData(0LL);
    time->mCWAMax.SetBodyFromData((long long)(kFrames - 1));
    time->mCRepeat.SetBodyFromData(1LL);
    time->mCFrameCurrent.SetBodyFromData(0LL);
    time->mCSubFrameCurrent.SetBodyFromData(0LL);
    UseRun(first);

    // The first pass: every frame is read while the play goes on.
    Paint();
    time->mnPlayDirection = 1;
    const int steps = StepsPerPass();
    const auto cold0 = Clock::now();
    for (int i = 0; i < steps; i++) {
        IdleStep();
        Paint();
    }
    const double coldMs = MsSince(cold0) / steps;
    for (int i = 0; i < 2000 && !Settled(); i++) wxMilliSleep(5);
    const int held = FramesHeld();

    // Steps enough for the frame time: about 15 s of them, at least 21.
    const auto probe = Clock::now();
    IdleStep();
    Paint();
    const int timed = hvbench::RoundsFor(MsSince(probe) / 1000.0, 15.0, 21, 401);
    std::vector<double> ms, parts[4];
    for (auto _ : state)
        for (int i = 0; i < timed; i++) {
            const auto t0 = Clock::now();
            IdleStep();
            Paint();
            ms.push_back(MsSince(t0));
            for (int k = 0; k < 4; k++) parts[k].push_back(gPart[k]);
        }
    time->mnPlayDirection = 0;
    using hvbench::PairedRounds;
    const double median = PairedRounds::Median(ms);
    state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = PairedRounds::Most(ms);
    state.counters["first_pass_ms"] = coldMs;
    state.counters["frames_held"] = held;
    std::printf("%lld atoms: %.1f ms a frame shown (median of %zu steps, range %.1f\u2013%.1f), %.1f frames per "
                "second; first pass, reading as it plays, %.1f ms a step; %d of %d frames held\n",
                atoms, median, ms.size(), PairedRounds::Least(ms), PairedRounds::Most(ms),
                median > 0 ? 1000.0 / median : 0, coldMs, held, kFrames);
    if (!ms.empty())
        std::printf("  where a frame's time goes (medians): idle step %.1f ms, preparation %.1f ms, draw issued "
                    "%.1f ms, the renderer's finish %.1f ms\n",
                    PairedRounds::Median(parts[0]), PairedRounds::Median(parts[1]), PairedRounds::Median(parts[2]),
                    PairedRounds::Median(parts[3]));
}

}  // namespace

// One iteration holds all the timed steps of a size (as many as its frame time allows).
BENCHMARK(BM_PlayText)->Arg(256000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int status = hvbench::RunWithParticleObject(argc, argv, kW, kH, 0.1f, [](Particle_cls* particle) {
        wxLog::EnableLogging(false);  // the reader logs each read start
        gParticle = particle;
        Preference_cls* pref = ClassProvider_cls::GetPCPreference();
        std::printf("target %d x %d, points; %d text frames per run, sorted by ID, two steps a frame; memory "
                    "budget %lld MB\n",
                    kW, kH, kFrames, pref->mCMemoryLimitMB.GetBodyINT());
        double load[2] = {0.0, 0.0};
        const bool loadKnown = getloadavg(&load[0], 1) == 1;
        benchmark::RunSpecifiedBenchmarks();
        if (loadKnown && getloadavg(&load[1], 1) == 1)
            std::printf("load (1-minute average) %.2f at the start, %.2f at the end of this run\n", load[0], load[1]);
        gParticle = nullptr;
    });
    benchmark::Shutdown();
    return status;
}
