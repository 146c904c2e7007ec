// One frame of particles drawn as points: new data (every buffer uploaded again) drawn by the
// particle object's drawing into a 1024 x 768 target, against a bare program on the same
// server that uploads the same positions into one buffer and draws GL_POINTS with a one-line
// shader, the floor this drawing can reach. 1 million particles are drawn whole, 10 million in
// chunks. Frames of the two sides are taken in turn and the ratio is the median of the pairs'
// ratios; before the timed pairs, each side's two frames alone give the memory they add to the
// process (the peak resident set over what it held before) and that peak itself. On 10,000
// sparse one-pixel points it prints the pixels each side lights.
// Needs an X display (Xvfb gives Mesa's software renderer):
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_ParticleDraw
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ParticleBench.h"
#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleForRender.h"
#include "clsMain.h"

namespace {

const int kW = 1024, kH = 768;
Particle_cls* gParticle = nullptr;

void Clear()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The object's render data replaced by n particles of size 1 pixel spread over the view.
void FillParticles(long long n)
{
    // As the preparation leaves them for one material that colours by nothing: S, T and the
    // parameter bits kept per type, without arrays; 0.1 x "PointSizeFactor=" 10 is one pixel.
    hvbench::FillRandomParticles(*gParticle->mpCCurrent, n, 0.1f, 0.0f, 0);
}

// A process's resident set and its peak, in MB (Linux).
void Memory(double& now, double& peak)
{
    now = peak = 0;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb) now = kb / 1024.0;
        if (key == "VmHWM:" && status >> kb) peak = kb / 1024.0;
    }
}

void ResetPeakMemory()
{
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
}

GLuint BareProgram()
{
    static GLuint program = 0;
    if (program) return program;
    const char* vs = "#version 330 compatibility\nvoid main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
    const char* fs = "#version 330 compatibility\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &vs, nullptr);
    glShaderSource(f, 1, &fs, nullptr);
    glCompileShader(v);
    glCompileShader(f);
    program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    return program;
}

// The memory a side's frames add: the peak of two frames over what the process held before.
template <class Frame>
double ExtraMB(Frame frame, double& peakMB)
{
    double before = 0, unused = 0;
    Memory(before, unused);
    ResetPeakMemory();
    frame();
    frame();
    Memory(unused, peakMB);
    return peakMB - before;
}

// The two sides' frames of the object's current render data: ours draws it through the
// particle object's drawing as new data (every buffer goes up again), the bare program uploads
// its positions and draws them as GL_POINTS. Each returns its time in ms.
class Sides {
    using Clock = std::chrono::steady_clock;

public:
    explicit Sides(long long n) : mN(n)
    {
        glGenBuffers(1, &mVBO);
        mProgram = BareProgram();
    }
    ~Sides() { glDeleteBuffers(1, &mVBO); }
    double Ours()
    {
        const auto t0 = Clock::now();
        gParticle->mpCCurrent->mChangeCounter++;
        gParticle->mProcessedMark = 0;
        Clear();
        float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ParticleDraw_cls::GLDraw(*gParticle, true, false, 1, 0, 0, identity, identity, identity, true);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    double Bare()
    {
        const auto t0 = Clock::now();
        Clear();
        glUseProgram(mProgram);
        glPointSize(1.0f);
        glBindBuffer(GL_ARRAY_BUFFER, mVBO);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(mN * 3 * sizeof(float)), gParticle->mpCCurrent->mpXYZ,
                     GL_STATIC_DRAW);
        hvbench::DrawBarePoints(mVBO, mN);
        glUseProgram(0);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

private:
    long long mN;
    GLuint mVBO = 0, mProgram = 0;
};

// The pixels of the target that the last frame lit.
long long LitPixels()
{
    std::vector<unsigned char> px((size_t)kW * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    long long lit = 0;
    for (size_t k = 0; k < px.size(); k += 4) lit += px[k] + px[k + 1] + px[k + 2] > 0;
    return lit;
}

// One frame of ours and one of the bare program in turn (hvbench::TimedPairs).
void BM_Points(benchmark::State& state)
{
    const long long n = state.range(0);
    FillParticles(n);
    int chunk = 0, staticNum = 0;
    bool large = false;
    ParticleDraw_cls::GetChunkPlan(n, chunk, staticNum, large);
    Sides sides(n);
    auto ours = [&]() { return sides.Ours(); };
    auto bare = [&]() { return sides.Bare(); };
    // The programs are compiled on their first use, outside the measures.
    double oursPeak = 0, barePeak = 0;
    ours();
    const double oursExtra = ExtraMB(ours, oursPeak);
    bare();
    const double bareExtra = ExtraMB(bare, barePeak);
    hvbench::TimedPairs pairs;
    for (auto _ : state) {
        const double a = ours();
        pairs.Add(a, bare());
    }
    const double oursMs = pairs.Median(pairs.ours), bareMs = pairs.Median(pairs.peer), ratio = pairs.Median(pairs.ratio);
    state.counters["chunks"] = large ? (double)((n + chunk - 1) / chunk) : 1.0;
    state.counters["ours_ms"] = oursMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ours_over_bare"] = ratio;
    std::printf("points, %lld%s: ours %.1f ms, bare GL_POINTS %.1f ms (medians of %zu pairs); ours %s by %.2fx "
                "(median of the pairs' ratios); memory added by the frames: ours %.0f MB (process peak %.0f MB), "
                "bare %.0f MB (process peak %.0f MB)\n",
                n, large ? " (chunked)" : "", oursMs, bareMs, pairs.ratio.size(), ratio > 1.0 ? "slower" : "faster",
                ratio > 1.0 ? ratio : 1.0 / std::max(ratio, 1e-9), oursExtra, oursPeak, bareExtra, barePeak);
}

// Sparse points: 10,000 of one pixel, 8 pixels apart across and 7 up, each moved by up to 2
// pixels either way, so that each should light a pixel of its own. Prints the pixels each side
// lights.
void BM_SparsePoints(benchmark::State& state)
{
    const int columns = 125, rows = 80;
    const long long n = (long long)columns * rows;
    FillParticles(n);
    ParticleForRender_cls& d = *gParticle->mpCCurrent;
    unsigned int seed = 5u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / 16777216.0f;
    };
    // 512 pixels a unit over [-1, 1] x [-0.75, 0.75].
    for (int j = 0; j < rows; j++)
        for (int i = 0; i < columns; i++) {
            float* p = d.mpXYZ[(long long)j * columns + i];
            p[0] = (12.0f + 8.0f * (float)i + 4.0f * next() - 2.0f) / 512.0f - 1.0f;
            p[1] = (12.0f + 7.0f * (float)j + 4.0f * next() - 2.0f) / 512.0f - 0.75f;
        }
    Sides sides(n);
    sides.Ours();
    const long long oursLit = LitPixels();
    sides.Bare();
    const long long bareLit = LitPixels();
    hvbench::TimedPairs pairs;
    for (auto _ : state) {
        const double a = sides.Ours();
        pairs.Add(a, sides.Bare());
    }
    state.counters["ours_lit"] = (double)oursLit;
    state.counters["bare_lit"] = (double)bareLit;
    std::printf("sparse points, %lld of one pixel: pixels lit: ours %lld, bare GL_POINTS %lld; ours %.1f ms, bare %.1f ms "
                "(medians of %zu pairs)\n",
                n, oursLit, bareLit, pairs.Median(pairs.ours), pairs.Median(pairs.peer), pairs.ratio.size());
}

}  // namespace

// A fixed number of pairs: a 10-million frame takes seconds on a software renderer.
BENCHMARK(BM_Points)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);
BENCHMARK(BM_Points)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SparsePoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The object is prepared once from its file, for its materials and colour table; its
    // render data are then replaced by the benchmark's particles.
    const int status = hvbench::RunWithParticleObject(argc, argv, kW, kH, 0.1f, [](Particle_cls* particle) {
        gParticle = particle;
        gParticle->PrepareDraw(0, 0, true);
        ParticleForRenderDraw_cls::SetColorCurveTexture(*gParticle->mpCCurrent);
        Preference_cls* pref = ClassProvider_cls::GetPCPreference();
        std::printf("target %d x %d, points of 1 pixel; chunks of %lld particles, memory budget %lld MB\n", kW, kH,
                    pref->GetParticleVBOMax() * 1000, pref->mCMemoryLimitMB.GetBodyINT());

        benchmark::RunSpecifiedBenchmarks();
        gParticle = nullptr;
    });
    benchmark::Shutdown();
    return status;
}
