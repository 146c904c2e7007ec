// One frame of particles drawn as points: new data (every buffer uploaded again) drawn by the
// particle object's drawing into a 1024 x 768 target, against a bare program on the same
// server that uploads the same positions into one buffer and draws GL_POINTS with a one-line
// shader, the floor this drawing can reach. 1 million particles are drawn whole, 10 million in
// chunks; for those the memory the chunked drawing adds is printed beside the memory budget.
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

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "BenchRatio.h"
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

void BM_OursPoints(benchmark::State& state)
{
    const long long n = state.range(0);
    FillParticles(n);
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int chunk = 0, staticNum = 0;
    bool large = false;
    ParticleDraw_cls::GetChunkPlan(n, chunk, staticNum, large);
    // New data every frame: every buffer goes up again.
    auto frame = [&]() {
        gParticle->mpCCurrent->mChangeCounter++;
        gParticle->mProcessedMark = 0;
        Clear();
        ParticleDraw_cls::GLDraw(*gParticle, true, false, 1, 0, 0, identity, identity, identity, true);
        glFinish();
    };
    double before = 0, peak = 0, unused = 0;
    Memory(before, unused);
    ResetPeakMemory();
    frame();  // the programs are compiled on their first use
    for (auto _ : state) frame();
    Memory(unused, peak);
    state.counters["chunks"] = large ? (double)((n + chunk - 1) / chunk) : 1.0;
    state.counters["extraMB"] = peak - before;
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

void BM_BarePoints(benchmark::State& state)
{
    const long long n = state.range(0);
    FillParticles(n);
    const ParticleForRender_cls& d = *gParticle->mpCCurrent;
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    const GLuint program = BareProgram();
    auto frame = [&]() {
        Clear();
        glUseProgram(program);
        glPointSize(1.0f);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(n * 3 * sizeof(float)), d.mpXYZ, GL_STATIC_DRAW);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glDrawArrays(GL_POINTS, 0, (GLsizei)n);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glUseProgram(0);
        glFinish();
    };
    double before = 0, peak = 0, unused = 0;
    Memory(before, unused);
    ResetPeakMemory();
    frame();
    for (auto _ : state) frame();
    Memory(unused, peak);
    // What the GL itself keeps for such a frame, beside what the particle drawing adds.
    state.counters["extraMB"] = peak - before;
    glDeleteBuffers(1, &vbo);
}

}  // namespace

BENCHMARK(BM_OursPoints)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BarePoints)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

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

        hvbench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        hvbench::PrintRatio(reporter, "points, 1 million", "BM_OursPoints/1000000", "BM_BarePoints/1000000",
                            "a bare GL_POINTS program");
        hvbench::PrintRatio(reporter, "points, 10 million (chunked)", "BM_OursPoints/10000000",
                            "BM_BarePoints/10000000", "a bare GL_POINTS program");
        gParticle = nullptr;
    });
    benchmark::Shutdown();
    return status;
}
