// Frames of particles drawn as spheres: the particle object's pseudo spheres (points shaded as
// spheres, "PseudoSphere") and lit spheres (a sphere mesh per particle, "Phong"), 256k and 1M of
// them, against a bare point-sprite impostor program on the same server: one buffer of
// positions drawn as GL_POINTS whose fragment program shades the disc as a sphere lit by the
// same light (diffuse and specular, discarding outside the disc). Both sides draw the same
// particles (same positions, same diameter in pixels, depth tested, one light) into the same
// 1024 x 768 target with data already uploaded, so the frame is the drawing alone. Frames of the
// two sides are taken in turn, one of each at a time, and the ratio is the median over these
// pairs of ours over the peer's, so that a busy moment of the shared machine falls on both
// frames of a pair alike. Needs an X display (Xvfb gives Mesa's software renderer):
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
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleForRender.h"
#include "clsMain.h"

namespace {

const int kW = 1024, kH = 768;
const float kDiameterPx = 6.0f;  // every sphere's diameter on screen, both sides
Particle_cls* gParticle = nullptr;
GLuint gTarget = 0;

void ReadText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
    std::memcpy(buf, bytes.data(), bytes.length() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
}

// The render target, an orthographic view of [-1, 1] x [-0.75, 0.75] and one directional light.
void MakeTarget()
{
    GLuint rb[2];
    glGenFramebuffers(1, &gTarget);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
    glBindFramebuffer(GL_FRAMEBUFFER, gTarget);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    glViewport(0, 0, kW, kH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -0.75, 0.75, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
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
// the drawer's: pixels for points, the radius in view units for sphere meshes.
void FillParticles(long long n, float size)
{
    ParticleForRender_cls& d = *gParticle->mpCCurrent;
    const bool values[3] = {false, false, false};
    const unsigned char bits0[1] = {d.GetStateBits(0)};
    d.SetPerTypeValues(1, bits0, 1);
    if (!d.Allocate(n, false, true, false, true, false, values, false, false, false)) {
        std::fprintf(stderr, "no memory for %lld particles\n", n);
        std::exit(1);
    }
    unsigned int seed = 1u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / 16777216.0f;
    };
    for (long long i = 0; i < n; i++) {
        d.mpXYZ[i][0] = 2.0f * next() - 1.0f;
        d.mpXYZ[i][1] = 1.5f * next() - 0.75f;
        d.mpXYZ[i][2] = next() - 0.5f;
        d.mpSize[i] = size;
        d.mpType[i] = 0;
        d.mpID[i] = (int)i;
        d.mpSortIndex[i].mIndex = (int)i;
    }
    d.mChangeCounter++;
    d.mSortCounter++;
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

double Median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glDrawArrays(GL_POINTS, 0, (GLsizei)n);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glUseProgram(0);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    ours();  // uploads and compiles once
    peer();
    std::vector<double> oursT, peerT, ratio;
    for (auto _ : state) {
        const double a = ours(), b = peer();
        oursT.push_back(a);
        peerT.push_back(b);
        ratio.push_back(a / b);
    }
    state.counters["ours_ms"] = Median(oursT);
    state.counters["peer_ms"] = Median(peerT);
    state.counters["ours_over_peer"] = Median(ratio);
    state.counters["pairs"] = (double)ratio.size();
    std::printf("%s, %lld: ours %.1f ms, impostor peer %.1f ms (medians of %zu pairs); ours %s by %.2fx "
                "(median of the pairs' ratios)\n",
                kind == 0 ? "pseudo spheres" : "lit spheres", n, Median(oursT), Median(peerT), ratio.size(),
                Median(ratio) > 1.0 ? "slower" : "faster",
                Median(ratio) > 1.0 ? Median(ratio) : 1.0 / std::max(Median(ratio), 1e-9));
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
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(320, 240));
        wxGLAttributes attrs;
        attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        auto* canvas = new wxGLCanvas(frame, attrs, wxID_ANY, wxDefaultPosition, wxSize(320, 240));
        frame->Show();
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        wxGLContextAttrs ctxAttrs;
        ctxAttrs.PlatformDefaults().CompatibilityProfile().OGLVersion(3, 3).EndList();
        wxGLContext context(canvas, nullptr, &ctxAttrs);
        if (!context.IsOK() || !canvas->SetCurrent(context)) {
            std::fprintf(stderr, "no GL context\n");
            return 1;
        }
        auto main = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        MakeTarget();

        // A particle object prepared from a small file, for its material and colour table; its
        // render data are then replaced by the benchmark's particles.
        wxString dir = wxFileName::CreateTempFileName("hv_bench_spheres");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir);
        const std::string file = std::string(dir.utf8_str()) + "/seed.bin";
        {
            std::ofstream out(file, std::ios::binary);
            const int count = 1;
            const float header = 0, xyz[3] = {0, 0, 0}, size = 1.0f;
            const int type = 0;
            out.write((const char*)&count, 4);
            out.write((const char*)&header, 4);
            out.write((const char*)xyz, 12);
            out.write((const char*)&type, 4);
            out.write((const char*)&size, 4);
        }
        ReadText("SceneObjCtrl::New::Particle_cls::ANY::Bench\n");
        gParticle = static_cast<Particle_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Bench"));
        gParticle->mCDataSequence.SetBodyFromData(0LL);
        gParticle->mCPath.SetBodyFromData(wxString::FromUTF8(file.c_str()));
        std::printf("target %d x %d, spheres of %.0f pixels across, one directional light, data uploaded before "
                    "the frames; one frame of ours and one of the peer in turn\n",
                    kW, kH, kDiameterPx);

        benchmark::RunSpecifiedBenchmarks();
        gParticle = nullptr;
        ClassProvider_cls::DeleteSingleton();
        frame->Destroy();
        for (int i = 0; i < 10; ++i) wxYield();
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
