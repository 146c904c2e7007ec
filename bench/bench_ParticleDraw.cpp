// One frame of particles drawn as points: new data (every buffer uploaded again) drawn by the
// particle object's drawing into a 1024 x 768 target, against a bare GL program on the same
// server, the floor this drawing can reach: for the same picture it uploads what the particles
// bring, as ours does (positions, a size per particle, a colour key per particle: three types of
// three materials, sizes between 2 and 3 pixels), into one buffer each, and draws GL_POINTS in
// the colour of the particle's material (square, as the materials' default). 1 million particles
// are drawn whole, 10 million in chunks. The bench prints what ours uploaded per particle beside
// the bare side's, and the pixels where the two pictures differ. Ours uploaded the parameter bits
// per particle too as soon as the particles were of several types, though every type's were
// alike, and so drew with the full point program (the colour looked up for every pixel, the
// bits read for every fragment): 3.3 to 3.6 times the bare side's time at 1 and 10 million;
// types of alike materials now share their bits.
//
// Rounds: one frame of each side, who goes first alternating, as many as fill about 15 s (at
// least 11); the figure is the median of the rounds' ratios with their range. Before the rounds,
// each side's two frames alone give the memory they add to the process (the peak resident set
// over what it held before) and that peak itself. On 10,000 sparse one-pixel points of one type
// it prints the pixels each side lights.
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

#include "BenchRatio.h"
#include "ParticleBench.h"
#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticle.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticleLargeVBO.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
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

const int kTypes = 3;
unsigned char gTypeBits[kTypes];  // the materials' parameter bits, as the preparation left them

// The object's render data replaced by n one-pixel particles of type 0 spread over the view.
void FillParticles(long long n)
{
    hvbench::FillRandomParticles(*gParticle->mpCCurrent, n, 1.0f, 0.0f, gTypeBits[0]);
}

// The render data replaced by n particles of the three types at random, 2 to 3 pixels across.
void FillMixedParticles(long long n)
{
    hvbench::FillRandomParticles(*gParticle->mpCCurrent, n, 2.0f, 0.0f, gTypeBits[0], kTypes, gTypeBits, 3.0f);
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

// Square points (the materials' default) of a size and a colour per particle: the colour of its
// type's material.
GLuint BareProgram()
{
    static GLuint program = 0;
    if (program) return program;
    const char* vs =
        "#version 330 compatibility\n"
        "layout(location = 1) in float size;\n"
        "layout(location = 2) in float type;\n"
        "uniform vec3 colours[3];\n"
        "flat out vec3 vColour;\n"
        "void main() {\n"
        "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
        "  gl_PointSize = size;\n"
        "  vColour = colours[int(type)];\n"
        "}\n";
    const char* fs =
        "#version 330 compatibility\n"
        "flat in vec3 vColour;\n"
        "void main() { gl_FragColor = vec4(vColour, 1.0); }\n";
    GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &vs, nullptr);
    glShaderSource(f, 1, &fs, nullptr);
    glCompileShader(v);
    glCompileShader(f);
    program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Each type's colour from the colour table, as ours looks it up.
    const ParticleForRender_cls& d = *gParticle->mpCCurrent;
    float colours[3 * kTypes];
    for (int k = 0; k < kTypes; k++) hvbench::TableRow(d, 0.0f, d.mColorCurveTOfType[k], 0, colours + 3 * k);
    glUseProgram(program);
    glUniform3fv(glGetUniformLocation(program, "colours"), kTypes, colours);
    glUseProgram(0);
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
// its positions, sizes and types and draws them as GL_POINTS. Each returns its time in ms.
class Sides {
    using Clock = std::chrono::steady_clock;

public:
    explicit Sides(long long n) : mN(n)
    {
        glGenBuffers(3, mVBO);
        mProgram = BareProgram();
    }
    ~Sides() { glDeleteBuffers(3, mVBO); }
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
        const ParticleForRender_cls& d = *gParticle->mpCCurrent;
        const auto t0 = Clock::now();
        Clear();
        glUseProgram(mProgram);
        glBindBuffer(GL_ARRAY_BUFFER, mVBO[0]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(mN * 3 * sizeof(float)), d.mpXYZ, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, mVBO[1]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(mN * sizeof(float)), d.mpSize, GL_STATIC_DRAW);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(1);
        // The type as a float per particle, as ours writes a colour key per particle.
        mType.resize((size_t)mN);
        for (long long i = 0; i < mN; i++) mType[(size_t)i] = (float)d.mpType[i];
        glBindBuffer(GL_ARRAY_BUFFER, mVBO[2]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(mN * sizeof(float)), mType.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(2);
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        hvbench::DrawBarePoints(mVBO[0], mN);
        glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
        glDisableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        glUseProgram(0);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

private:
    long long mN;
    GLuint mVBO[3] = {0, 0, 0}, mProgram = 0;
    std::vector<float> mType;
};

// The attributes ours uploaded for the last frame of n particles, per particle: the buffers the
// whole-frame drawer holds, or what the chunked drawer copies into every chunk.
std::string OursUploads(long long n)
{
    int chunk = 0, staticNum = 0;
    bool large = false;
    ParticleDraw_cls::GetChunkPlan(n, chunk, staticNum, large);
    std::string held;
    auto add = [&held](bool on, const char* name) {
        if (on) held += std::string(held.empty() ? "" : " ") + name;
    };
    if (large) {
        const DrawParticleLargeVBO_cls& drawer = DrawParticleLargeVBO_cls::Of(*gParticle);
        add(true, "position");
        add(drawer.mbCopyST, "S T");
        add(drawer.mbCopyAlpha, "alpha");
        add(drawer.mbCopySize, "size");
        add(drawer.mbCopyBits, "bits");
        add(drawer.mbCopyIDs, "ID");
        return held;
    }
    const DrawParticle_cls& drawer = DrawParticle_cls::Of(*gParticle);
    const char* names[DrawParticleBase_cls::VBO_ELEMENT1] = {"position", "S", "T", "alpha", "size", "bits", "ID"};
    for (int b = 0; b < DrawParticleBase_cls::VBO_ELEMENT1; b++) add(drawer.mVBO[b] != 0, names[b]);
    return held;
}

// Pixels where some channel of the two pictures differs by more than 3/255.
long long Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    long long n = 0;
    for (size_t k = 0; k < a.size(); k += 4)
        n += std::abs(a[k] - b[k]) > 3 || std::abs(a[k + 1] - b[k + 1]) > 3 || std::abs(a[k + 2] - b[k + 2]) > 3;
    return n;
}

std::vector<unsigned char> Pixels()
{
    std::vector<unsigned char> px((size_t)kW * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

long long Covered(const std::vector<unsigned char>& px)
{
    long long lit = 0;
    for (size_t k = 0; k < px.size(); k += 4) lit += px[k] + px[k + 1] + px[k + 2] > 0;
    return lit;
}

// The pixels of the target that the last frame lit.
long long LitPixels()
{
    return Covered(Pixels());
}

// Rounds of one frame of ours and one of the bare program (hvbench::PairedRounds), as many as
// fill about 15 s, at least 11.
void BM_Points(benchmark::State& state)
{
    const long long n = state.range(0);
    FillMixedParticles(n);
    int chunk = 0, staticNum = 0;
    bool large = false;
    ParticleDraw_cls::GetChunkPlan(n, chunk, staticNum, large);
    Sides sides(n);
    auto ours = [&]() { return sides.Ours(); };
    auto bare = [&]() { return sides.Bare(); };
    // The programs are compiled on their first use, outside the measures.
    double oursPeak = 0, barePeak = 0;
    ours();
    const std::vector<unsigned char> oursPx = Pixels();
    const std::string uploads = OursUploads(n);
    const double oursExtra = ExtraMB(ours, oursPeak);
    bare();
    const std::vector<unsigned char> barePx = Pixels();
    const double bareExtra = ExtraMB(bare, barePeak);
    const int rounds = hvbench::RoundsFor((ours() + bare()) / 1000.0, 15.0, 11, 101);
    hvbench::PairedRounds pairs;
    for (auto _ : state)
        for (int r = 0; r < rounds; r++) pairs.Take(r, ours, bare);
    const double ratio = hvbench::PairedRounds::Median(pairs.ratio);
    state.counters["chunks"] = large ? (double)((n + chunk - 1) / chunk) : 1.0;
    state.counters["ours_ms"] = hvbench::PairedRounds::Median(pairs.ours);
    state.counters["bare_ms"] = hvbench::PairedRounds::Median(pairs.peer);
    state.counters["ours_over_bare"] = ratio;
    std::printf("points, %lld%s: ours filled the buffers: %s; the bare program: position size T (its type as a "
                "float); pixels lit: ours %lld, bare %lld, differing by more than 3/255: %lld\n",
                n, large ? " (chunked)" : "", uploads.c_str(), Covered(oursPx), Covered(barePx),
                Differing(oursPx, barePx));
    std::printf("  memory added by the frames: ours %.0f MB (process peak %.0f MB), bare %.0f MB (process peak %.0f "
                "MB)\n",
                oursExtra, oursPeak, bareExtra, barePeak);
    char what[64];
    std::snprintf(what, sizeof what, "  points, %lld%s", n, large ? " (chunked)" : "");
    pairs.Print(what, "bare GL_POINTS");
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
    hvbench::PairedRounds pairs;
    for (auto _ : state)
        for (int r = 0; r < 11; r++) pairs.Take(r, [&] { return sides.Ours(); }, [&] { return sides.Bare(); });
    state.counters["ours_lit"] = (double)oursLit;
    state.counters["bare_lit"] = (double)bareLit;
    std::printf("sparse points, %lld of one pixel: pixels lit: ours %lld, bare GL_POINTS %lld\n", n, oursLit, bareLit);
    pairs.Print("  sparse points", "bare GL_POINTS");
}

}  // namespace

// One iteration holds all the rounds of a case (as many as its frame time allows).
BENCHMARK(BM_Points)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SparsePoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The object is prepared once from its file, for its materials and colour table; its
    // render data are then replaced by the benchmark's particles.
    const int status = hvbench::RunWithParticleObject(argc, argv, kW, kH, 0.1f, [](Particle_cls* particle) {
        gParticle = particle;
        // Three materials of their own colours, square points as a material draws them unless told.
        while (gParticle->GetNumMaterial() < kTypes) gParticle->AddMaterialCommand();
        const double colours[kTypes][3] = {{0.9, 0.3, 0.2}, {0.2, 0.8, 0.3}, {0.3, 0.4, 0.9}};
        for (int k = 0; k < kTypes; k++)
            gParticle->GetPCMaterial(k)->GetPCParamGroup("Emission")->SetInitValue(colours[k][0], colours[k][1],
                                                                                    colours[k][2], 0.0);
        gParticle->PrepareDraw(0, 0, true);
        ParticleForRenderDraw_cls::SetColorCurveTexture(*gParticle->mpCCurrent);
        for (int k = 0; k < kTypes; k++) gTypeBits[k] = gParticle->mpCCurrent->mStateBitsOfType[k];
        Preference_cls* pref = ClassProvider_cls::GetPCPreference();
        std::printf("target %d x %d, square points; chunks of %lld particles, memory budget %lld MB\n", kW, kH,
                    pref->GetParticleVBOMax() * 1000, pref->mCMemoryLimitMB.GetBodyINT());
        const double load = hvbench::LoadAverage();
        benchmark::RunSpecifiedBenchmarks();
        std::printf("fair: same particles, target and uploads (new data each frame on both sides); the bare program "
                    "is a floor\n");
        hvbench::PrintLoad(load);
        gParticle = nullptr;
    });
    benchmark::Shutdown();
    return status;
}
