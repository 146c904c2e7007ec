// Frames of particles drawn as spheres: the particle object's pseudo spheres (points shaded as
// spheres, "PseudoSphere") and lit spheres ("Phong": each sphere ray-cast over a point, with the
// depth of its surface, where the mesh would show the same), 256k and 1M of them, against a
// bare point-sprite impostor program on the same server: one buffer of
// positions drawn as GL_POINTS whose fragment program shades the disc as a sphere lit by the
// same light (diffuse and specular, discarding outside the disc). Both sides draw the same
// particles (same positions, same diameter in pixels, depth tested, one light) into the same
// 1024 x 768 target with data already uploaded, so the frame is the drawing alone. Frames of the
// two sides are taken in turn, one of each at a time, and the ratio is the median over these
// pairs of ours over the peer's, so that a busy moment of the shared machine falls on both
// frames of a pair alike. The peer writes no depth of its own, so the renderer can skip hidden
// fragments before shading them; lit spheres write their surface's depth, after which it cannot.
// Needs an X display (Xvfb gives Mesa's software renderer):
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_ParticleSpheres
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

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "MYGL/clsVBOSphere.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleForRender.h"
#include "ParticleBench.h"

namespace {

const int kW = 1024, kH = 768;
const float kDiameterPx = 6.0f;  // every sphere's diameter on screen, both sides
Particle_cls* gParticle = nullptr;

// One directional light, for both sides.
void SetLight()
{
    const float position[4] = {1, 1, 1, 0}, white[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glEnable(GL_LIGHT0);
}

void Clear()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// The object's render data replaced by n particles spread over the view and in depth; size is
// the drawer's: pixels for points, the radius in view units for lit spheres.
void FillParticles(long long n, float size)
{
    ParticleForRender_cls& d = *gParticle->mpCCurrent;
    hvbench::FillRandomParticles(d, n, size, 1.0f, d.GetStateBits(0));
}

GLuint Compile(const char* vs, const char* fs)
{
    GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &vs, nullptr);
    glShaderSource(f, 1, &fs, nullptr);
    glCompileShader(v);
    glCompileShader(f);
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    return program;
}

// The peer: a point sprite shaded as a lit sphere.
GLuint ImpostorProgram()
{
    static GLuint program = 0;
    if (program) return program;
    const char* vs =
        "#version 330 compatibility\n"
        "uniform float diameter;\n"
        "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; gl_PointSize = diameter; }\n";
    const char* fs =
        "#version 330 compatibility\n"
        "void main() {\n"
        "  vec2 p = gl_PointCoord * 2.0 - 1.0;\n"
        "  float r2 = dot(p, p);\n"
        "  if (r2 > 1.0) discard;\n"
        "  vec3 N = vec3(p.x, -p.y, sqrt(1.0 - r2));\n"
        "  vec3 L = normalize(gl_LightSource[0].position.xyz);\n"
        "  float nl = max(dot(N, L), 0.0);\n"
        "  float s = nl > 0.0 ? pow(max(dot(N, normalize(L + vec3(0.0, 0.0, 1.0))), 0.0), 32.0) : 0.0;\n"
        "  gl_FragColor = vec4(vec3(0.5, 0.2, 0.1) + nl * vec3(0.5) + s * vec3(0.2), 1.0);\n"
        "}\n";
    program = Compile(vs, fs);
    return program;
}

struct Side {
    std::vector<double> ours, peer;
};

double Median(const std::vector<double>& v)
{
    return hvbench::TimedPairs::Median(v);
}

// kind 0: pseudo spheres, 1: lit sphere meshes.
void BM_Spheres(benchmark::State& state)
{
    const int kind = (int)state.range(0);
    const long long n = state.range(1);
    MaterialParticle_cls* m = gParticle->GetPCMaterial(0);
    m->mCBaseType.SetBodyFromData(kind == 0 ? 0 : 2);
    m->mCShaderTypePoint.SetBodyFromData(2);   // "PseudoSphere"
    m->mCShaderTypeSphere.SetBodyFromData(1);  // "Phong"
    gParticle->mCSphereDepth.SetBodyFromData(4);  // the finest division, which lit spheres ray-cast
    // The render data's parameter bits for this material, as a preparation leaves them.
    gParticle->mProcessedMark = 0;
    gParticle->mpCCurrent->mChangeCounter++;
    gParticle->PrepareDraw(0, 0, true);
    ParticleForRenderDraw_cls::SetColorCurveTexture(*gParticle->mpCCurrent);
    const float pixel = 2.0f / (float)kW;  // view units per pixel
    FillParticles(n, kind == 0 ? kDiameterPx : 0.5f * kDiameterPx * pixel);
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    const ParticleForRender_cls& d = *gParticle->mpCCurrent;
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(n * 3 * sizeof(float)), d.mpXYZ, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLuint program = ImpostorProgram();

    using Clock = std::chrono::steady_clock;
    auto ours = [&]() {
        const auto t0 = Clock::now();
        Clear();
        gParticle->mProcessedMark = 0;
        ParticleDraw_cls::GLDraw(*gParticle, true, false, 1, 0, 0, identity, identity, identity, true);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    auto peer = [&]() {
        const auto t0 = Clock::now();
        Clear();
        glUseProgram(program);
        glUniform1f(glGetUniformLocation(program, "diameter"), kDiameterPx);
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        hvbench::DrawBarePoints(vbo, n);
        glUseProgram(0);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    ours();  // uploads and compiles once
    peer();
    hvbench::TimedPairs pairs;
    for (auto _ : state) {
        const double a = ours();
        pairs.Add(a, peer());
    }
    const std::vector<double>&oursT = pairs.ours, &peerT = pairs.peer, &ratio = pairs.ratio;
    // Both sides must cover the same pixels for the ratio to mean anything.
    auto covered = [&]() {
        std::vector<unsigned char> px((size_t)kW * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        long long lit = 0;
        for (size_t k = 0; k < px.size(); k += 4) lit += px[k] + px[k + 1] + px[k + 2] > 0;
        return lit;
    };
    ours();
    const long long oursLit = covered();
    peer();
    const long long peerLit = covered();
    state.counters["ours_ms"] = Median(oursT);
    state.counters["peer_ms"] = Median(peerT);
    state.counters["ours_over_peer"] = Median(ratio);
    state.counters["pairs"] = (double)ratio.size();
    std::printf("%s, %lld: ours %.1f ms, impostor peer %.1f ms (medians of %zu pairs); ours %s by %.2fx "
                "(median of the pairs' ratios); pixels covered: ours %lld, peer %lld\n",
                kind == 0 ? "pseudo spheres" : "lit spheres", n, Median(oursT), Median(peerT), ratio.size(),
                Median(ratio) > 1.0 ? "slower" : "faster",
                Median(ratio) > 1.0 ? Median(ratio) : 1.0 / std::max(Median(ratio), 1e-9), oursLit, peerLit);
    glDeleteBuffers(1, &vbo);
}

}  // namespace

BENCHMARK(BM_Spheres)
    ->Args({0, 262144})
    ->Args({0, 1000000})
    ->Args({1, 262144})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int status = hvbench::RunWithParticleObject(argc, argv, kW, kH, 1.0f, [](Particle_cls* particle) {
        gParticle = particle;
        // The sphere mesh, as a view's first paint makes it.
        ClassProvider_cls::GetPCVBOSphere()->Initialize();
        SetLight();
        std::printf("target %d x %d, spheres of %.0f pixels across, one directional light, data uploaded before "
                    "the frames; one frame of ours and one of the peer in turn\n",
                    kW, kH, kDiameterPx);
        benchmark::RunSpecifiedBenchmarks();
        gParticle = nullptr;
    });
    benchmark::Shutdown();
    return status;
}
