// Frames per second of a 3D view rendering 100 lit spheres on a floor in a 1280 x 960 window,
// without and with shadow maps of the one point light, against a bare GL peer drawing the same
// spheres and floor with per-pixel lighting into a frame buffer of the same size and format in
// the same window. Needs an X display (Xvfb gives Mesa's software renderer):
// xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_Canvas
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchRatio.h"
#include "GLBenchApp.h"
#include "CORE/clsClassProvider.h"
#include "CORE/clsSaveFile.h"
#include "GLSL/clsShaderCtrl.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

namespace {

GLCanvas_cls* gCanvas = nullptr;

// A UV sphere of radius 0.4 (24 segments, 12 rings) as OBJ text.
std::string SphereObj()
{
    std::string obj;
    const int seg = 24, ring = 12;
    for (int j = 0; j <= ring; ++j) {
        const double v = M_PI * j / ring;
        for (int i = 0; i < seg; ++i) {
            const double u = 2 * M_PI * i / seg;
            char line[96];
            std::snprintf(line, sizeof line, "v %g %g %g\n", 0.4 * std::sin(v) * std::cos(u),
                          0.4 * std::sin(v) * std::sin(u), 0.4 * std::cos(v));
            obj += line;
        }
    }
    for (int j = 0; j < ring; ++j)
        for (int i = 0; i < seg; ++i) {
            const int a = j * seg + i + 1, b = j * seg + (i + 1) % seg + 1;
            char line[96];
            std::snprintf(line, sizeof line, "f %d %d %d %d\n", a, a + seg, b + seg, b);  // counter-clockwise outside
            obj += line;
        }
    return obj;
}

bool WriteText(const wxString& path, const std::string& text)
{
    FILE* f = std::fopen(path.utf8_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

void BuildScene(const wxString& dir)
{
    const wxString sphere = dir + "/sphere.obj", floor = dir + "/floor.obj";
    WriteText(sphere, SphereObj());
    WriteText(floor, "v -8 -8 -0.4\nv 8 -8 -0.4\nv 8 8 -0.4\nv -8 8 -0.4\nf 1 2 3 4\n");
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    auto mesh = [&](const wxString& name, const wxString& path, double x, double y) {
        hvbench::ReadProjectText("SceneObjCtrl::New::MeshObj_cls::ANY::" + name + "\n");
        auto* m = static_cast<MeshObj_cls*>(scene->GetPCFromName(name));
        m->mCPath.SetBodyFromData(path);
        m->mCUseMaterial.SetBodyFromData(0);  // opaque, in the file's colours
        m->GetPCParamGroup("Position", "")->SetInitValue(x, y, 0.0, 0.0);
    };
    mesh("Floor", floor, 0, 0);
    for (int i = 0; i < 100; ++i) mesh(wxString::Format("S%d", i), sphere, (i % 10) * 1.2 - 5.4, (i / 10) * 1.2 - 5.4);
    hvbench::ReadProjectText("SceneObjCtrl::New::LightSource_cls::PointLight::Sun\n");
    auto* light = static_cast<LightSource_cls*>(scene->GetPCFromName("Sun"));
    light->GetPCParamGroup("Position", "")->SetInitValue(3.0, 2.0, 8.0, 0.0);
    scene->Select("", false, false, false);
}

// One frame: a redraw request and the paint that renders it.
bool Frame()
{
    gCanvas->RefreshEX();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        if (!gCanvas->mbRequestRedraw && !gCanvas->mbPainting) return true;
        wxMilliSleep(1);
    }
    return false;
}

// With HV_BENCH_SHOT_DIR set, the picture in the frame buffer is kept there for a person to
// look at.
void KeepPicture(const char* name, GLuint framebuffer, int w, int h)
{
    const char* dir = std::getenv("HV_BENCH_SHOT_DIR");
    if (!dir || w <= 0 || h <= 0) return;
    gCanvas->SetGLContext(true);
    std::vector<unsigned char> px((size_t)w * h * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) std::memcpy(image.GetData() + (size_t)y * w * 3, &px[(size_t)(h - 1 - y) * w * 3], (size_t)w * 3);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString(dir) + "/" + name, wxBITMAP_TYPE_PNG);
}

// CPU milliseconds per frame of the last run of each benchmark: [0] ours, [1] ours with shadow
// maps, [2] the peer, [3] ours with the full programs, [4] ours with every mesh's state set
// afresh. Less sensitive to a busy machine than the frame time.
double gCpuMs[5] = {0, 0, 0, 0, 0};
// The same for the thread that issues the draws (the renderer rasterises on threads of its own).
double gIssueMs[5] = {0, 0, 0, 0, 0};

// CPU seconds of the whole process (the renderer's threads included).
double ProcessCpuSeconds()
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (double)u.ru_utime.tv_sec + (double)u.ru_stime.tv_sec + 1e-6 * (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// CPU seconds of the calling thread.
double ThreadCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

// slot: where the CPU per frame goes in gCpuMs; picture: the name of the kept picture.
void RunFrames(benchmark::State& state, bool shadows, int slot, const char* picture)
{
    ClassProvider_cls::GetPCShadowMapCtrl()->mCUseShadowMap.SetBodyFromData(shadows ? 1 : 0);
    Frame();  // the first frame reads the meshes and makes the buffers
    long long frames = 0;
    const double cpu0 = ProcessCpuSeconds(), issue0 = ThreadCpuSeconds();
    for (auto _ : state) {
        if (!Frame()) state.SkipWithError("the view did not paint");
        ++frames;
    }
    // The picture of the last frame: what the frames settled on.
    if (FBO_cls* fbo = gCanvas->mpCFBORenderOut)
        KeepPicture(picture, fbo->mFramebuffer, fbo->mWidthFBO, fbo->mHeightFBO);
    state.counters["fps"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
    if (frames) {
        state.counters["cpu_ms"] = gCpuMs[slot] = 1e3 * (ProcessCpuSeconds() - cpu0) / (double)frames;
        gIssueMs[slot] = 1e3 * (ThreadCpuSeconds() - issue0) / (double)frames;
    }
}

// The peer: what a bare program does for the same picture. One vertex buffer with the sphere
// (the same 24 x 12 grid of vertices, normals from the centre) and the floor, one program that
// lights every fragment by the point light (Blinn-Phong: ambient, diffuse, specular), the
// spheres drawn one call each; then the buffer is scaled onto the window and shown.
class PerPixelPeer {
public:
    bool Setup(int size, const std::array<float, 16>& view, const std::array<float, 16>& proj, const float lightEye[3])
    {
        mSize = size;
        mView = view;
        mProj = proj;
        std::copy(lightEye, lightEye + 3, mLight);
        static const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec3 uOffset;
out vec3 vEye;
out vec3 vNormal;
void main()
{
    vec4 eye = uView * vec4(aPos + uOffset, 1.0);
    vEye = eye.xyz;
    vNormal = mat3(uView) * aNormal;
    gl_Position = uProj * eye;
})";
        static const char* fs = R"(#version 330 core
in vec3 vEye;
in vec3 vNormal;
uniform vec3 uLight;
out vec4 fragColor;
void main()
{
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) N = -N;
    vec3 L = normalize(uLight - vEye);
    vec3 V = normalize(-vEye);
    float nl = max(dot(N, L), 0.0);
    float s = nl > 0.0 ? pow(max(dot(N, normalize(L + V)), 0.0), 30.0) : 0.0;
    fragColor = vec4(vec3(0.2 + 0.8 * nl) + vec3(0.3 * s), 1.0);
})";
        mProgram = glCreateProgram();
        for (int k = 0; k < 2; ++k) {
            const GLuint sh = glCreateShader(k == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
            const char* text = k == 0 ? vs : fs;
            glShaderSource(sh, 1, &text, nullptr);
            glCompileShader(sh);
            GLint ok = 0;
            glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
            if (!ok) {
                char log[1024] = {0};
                glGetShaderInfoLog(sh, sizeof log, nullptr, log);
                std::fprintf(stderr, "peer shader: %s\n", log);
                return false;
            }
            glAttachShader(mProgram, sh);
            glDeleteShader(sh);
        }
        glLinkProgram(mProgram);
        GLint linked = 0;
        glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
        if (!linked) return false;

        std::vector<float> v;  // position, normal
        std::vector<GLuint> idx;
        const int seg = 24, ring = 12;
        for (int j = 0; j <= ring; ++j)
            for (int i = 0; i < seg; ++i) {
                const double a = M_PI * j / ring, b = 2 * M_PI * i / seg;
                const float n[3] = {(float)(std::sin(a) * std::cos(b)), (float)(std::sin(a) * std::sin(b)),
                                    (float)std::cos(a)};
                for (float c : n) v.push_back(0.4f * c);
                for (float c : n) v.push_back(c);
            }
        for (int j = 0; j < ring; ++j)
            for (int i = 0; i < seg; ++i) {
                const GLuint a = j * seg + i, b = j * seg + (i + 1) % seg;
                for (GLuint k : {a, b + seg, b, a, a + seg, b + seg}) idx.push_back(k);  // counter-clockwise outside
            }
        mSphereCount = (GLsizei)idx.size();
        const GLuint base = (GLuint)(v.size() / 6);
        const float floor[4][2] = {{-8, -8}, {8, -8}, {8, 8}, {-8, 8}};
        for (const auto& c : floor)
            for (float x : {c[0], c[1], -0.4f, 0.0f, 0.0f, 1.0f}) v.push_back(x);
        for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);

        glGenVertexArrays(1, &mVao);
        glBindVertexArray(mVao);
        glGenBuffers(1, &mVbo);
        glBindBuffer(GL_ARRAY_BUFFER, mVbo);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mIbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), (const void*)(3 * sizeof(float)));
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);

        // The same kind of buffer as the view renders into: half-float RGBA, depth and stencil.
        glGenTextures(1, &mColor);
        glBindTexture(GL_TEXTURE_2D, mColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, size, size, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &mDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size, size);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &mFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete && glGetError() == GL_NO_ERROR;
    }

    // One frame into the buffer, scaled onto the window (the square fitted to the width, as the
    // view shows its buffer) and shown.
    void Frame(int windowW, int windowH)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glViewport(0, 0, mSize, mSize);
        glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        // Back faces culled, as the view's meshes are by their materials' default.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glUseProgram(mProgram);
        glUniformMatrix4fv(glGetUniformLocation(mProgram, "uView"), 1, GL_FALSE, mView.data());
        glUniformMatrix4fv(glGetUniformLocation(mProgram, "uProj"), 1, GL_FALSE, mProj.data());
        glUniform3fv(glGetUniformLocation(mProgram, "uLight"), 1, mLight);
        const GLint offset = glGetUniformLocation(mProgram, "uOffset");
        glBindVertexArray(mVao);
        glUniform3f(offset, 0, 0, 0);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, (const void*)(mSphereCount * sizeof(GLuint)));
        for (int i = 0; i < 100; ++i) {
            glUniform3f(offset, (float)((i % 10) * 1.2 - 5.4), (float)((i / 10) * 1.2 - 5.4), 0.0f);
            glDrawElements(GL_TRIANGLES, mSphereCount, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_CULL_FACE);  // the context is the view's too
        glBindVertexArray(0);
        glUseProgram(0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, windowW, windowH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const int y0 = (windowH - windowW) / 2;
        glBlitFramebuffer(0, 0, mSize, mSize, 0, y0, windowW, y0 + windowW, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        gCanvas->SwapBuffers();
    }

    void Release()
    {
        glDeleteFramebuffers(1, &mFbo);
        glDeleteRenderbuffers(1, &mDepth);
        glDeleteTextures(1, &mColor);
        glDeleteBuffers(1, &mVbo);
        glDeleteBuffers(1, &mIbo);
        glDeleteVertexArrays(1, &mVao);
        glDeleteProgram(mProgram);
    }

    GLuint mFbo = 0;
    int mSize = 0;

private:
    std::array<float, 16> mView{}, mProj{};
    float mLight[3] = {0, 0, 0};
    GLuint mProgram = 0, mVao = 0, mVbo = 0, mIbo = 0, mColor = 0, mDepth = 0;
    GLsizei mSphereCount = 0;
};

// The camera of the view as matrices: the view's pose and its frustum for a square buffer.
void ViewMatrices(std::array<float, 16>& view, std::array<float, 16>& proj)
{
    PositionAndDirection_cls pose = gCanvas->mCGLCamera;
    pose.mDirection.NormalizeAndOrthogonalize();
    const double* r = pose.mDirection.mRight;
    const double* u = pose.mDirection.mTop;
    const double* t = pose.mDirection.mTarget;
    const double p[3] = {pose.mPosition.x, pose.mPosition.y, pose.mPosition.z};
    // Rows right, top, -target, column-major.
    const double rows[3][3] = {{r[0], r[1], r[2]}, {u[0], u[1], u[2]}, {-t[0], -t[1], -t[2]}};
    view.fill(0.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) view[j * 4 + i] = (float)rows[i][j];
        view[12 + i] = (float)-(rows[i][0] * p[0] + rows[i][1] * p[1] + rows[i][2] * p[2]);
    }
    view[15] = 1.0f;
    const std::vector<double> clip = gCanvas->GetVMinMax();
    const double n = clip.size() > 0 ? clip[0] : 0.01, f = clip.size() > 1 ? clip[1] : 1000.0;
    const double angle = std::min(gCanvas->GetViewAngle(), 120.0);
    const double top = std::tan(angle * M_PI / 360.0) * n;
    proj.fill(0.0f);
    proj[0] = proj[5] = (float)(n / top);
    proj[10] = (float)(-(f + n) / (f - n));
    proj[11] = -1.0f;
    proj[14] = (float)(-2.0 * f * n / (f - n));
}

std::unique_ptr<PerPixelPeer> gPeer;
bool gPeerTried = false;

// Made on first use, after a frame of the view has set its camera and buffer size.
PerPixelPeer* Peer()
{
    if (gPeerTried) return gPeer.get();
    gPeerTried = true;
    ClassProvider_cls::GetPCShadowMapCtrl()->mCUseShadowMap.SetBodyFromData(0);
    if (!Frame() || !gCanvas->mpCFBORenderOut) return nullptr;
    std::array<float, 16> view, proj;
    ViewMatrices(view, proj);
    const double light[4] = {3.0, 2.0, 8.0, 1.0};  // the scene's point light
    float lightEye[3];
    for (int i = 0; i < 3; ++i)
        lightEye[i] = (float)(view[i] * light[0] + view[4 + i] * light[1] + view[8 + i] * light[2] + view[12 + i]);
    gCanvas->SetGLContext(true);
    auto peer = std::make_unique<PerPixelPeer>();
    if (peer->Setup(gCanvas->mpCFBORenderOut->mWidthFBO, view, proj, lightEye)) gPeer = std::move(peer);
    return gPeer.get();
}

void BM_PerPixelPeer(benchmark::State& state)
{
    PerPixelPeer* peer = Peer();
    if (!peer) return state.SkipWithError("the peer could not be set up");
    int cw, ch;
    gCanvas->GetClientSize(&cw, &ch);
    gCanvas->SetGLContext(true);
    peer->Frame(cw, ch);
    KeepPicture("bench_canvas_peer.png", peer->mFbo, peer->mSize, peer->mSize);
    long long frames = 0;
    const double cpu0 = ProcessCpuSeconds(), issue0 = ThreadCpuSeconds();
    for (auto _ : state) {
        peer->Frame(cw, ch);
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
    if (frames) {
        state.counters["cpu_ms"] = gCpuMs[2] = 1e3 * (ProcessCpuSeconds() - cpu0) / (double)frames;
        gIssueMs[2] = 1e3 * (ThreadCpuSeconds() - issue0) / (double)frames;
    }
}

// Milliseconds of one frame of ours (shadow maps off), and of one of the peer's.
double OursFrameMs()
{
    const auto t0 = std::chrono::steady_clock::now();
    Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
double PeerFrameMs(PerPixelPeer& peer, int cw, int ch)
{
    gCanvas->SetGLContext(true);
    const auto t0 = std::chrono::steady_clock::now();
    peer.Frame(cw, ch);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_HundredSpheres(benchmark::State& state) { RunFrames(state, false, 0, "bench_canvas.png"); }

// The older way: every object drawn with the full programs, none with the lean ones.
void BM_HundredSpheresFullPrograms(benchmark::State& state)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    shaders->mbUseLean = false;
    RunFrames(state, false, 3, "bench_canvas_full_programs.png");
    shaders->mbUseLean = true;
}
// Every mesh begins and ends its program and sets its material, as if each were the first of
// the scene.
void BM_HundredSpheresStateAfresh(benchmark::State& state)
{
    MeshObjDraw_cls::msbRunKeepsState = false;
    RunFrames(state, false, 4, "bench_canvas_state_afresh.png");
    MeshObjDraw_cls::msbRunKeepsState = true;
}
void BM_HundredSpheresShadowMaps(benchmark::State& state) { RunFrames(state, true, 1, "bench_canvas_shadows.png"); }

}  // namespace

BENCHMARK(BM_HundredSpheres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_PerPixelPeer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_HundredSpheresShadowMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_HundredSpheresFullPrograms)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_HundredSpheresStateAfresh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int rc = hvbench::RunWithToolkit(argc, argv, [] { return hvbench::RunWithServices([] {
        hvbench::ScratchFolder dir("hv_bench_canvas");
        BuildScene(dir.Path());
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1280, 960));
        View3D_cls* view = new View3D_cls(frame);
        view->mCNumPanelShown.SetBodyFromData(0);
        view->HideAndShowNumPanel();
        view->mCViewPos.SetBodyFromData("0 -12 9");
        frame->Show();
        hvbench::Settle(30, 5);
        gCanvas = view->mpCGLCanvas;
        int vw, vh, cw, ch;
        gCanvas->GetWindowSize(&vw, &vh, &cw, &ch);
        std::printf("canvas %d x %d, render buffer %d, 100 spheres of 576 faces and a floor, one point light\n", cw,
                    ch, view->GetBufferSize());
        double load[2] = {0.0, 0.0};
        const bool loadKnown = getloadavg(&load[0], 1) == 1;
        hvbench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        hvbench::PrintRatio(reporter, "100 spheres", "BM_HundredSpheres", "BM_PerPixelPeer", "the per-pixel peer");
        // The goal's figure: frames of ours and of the peer's taken in turn, one of each at a time
        // (the side that goes first changing every pair), and the median over the pairs of the
        // peer's time over ours. A busy moment of the shared machine falls on both frames of a
        // pair alike, and the median leaves out the pairs it spoiled; rounds of many frames of
        // one side and then of the other, best round of each, left the figure to whichever side
        // happened on the quietest stretch (0.72 to 0.94 between runs of one build within an hour).
        if (PerPixelPeer* peer = Peer()) {
            int cw, ch;
            gCanvas->GetClientSize(&cw, &ch);
            ClassProvider_cls::GetPCShadowMapCtrl()->mCUseShadowMap.SetBodyFromData(0);
            OursFrameMs();
            PeerFrameMs(*peer, cw, ch);
            const int pairs = 120;
            std::vector<double> ours, theirs, ratios;
            for (int i = 0; i < pairs; ++i) {
                double o, p;
                if (i % 2 == 0) {
                    o = OursFrameMs();
                    p = PeerFrameMs(*peer, cw, ch);
                } else {
                    p = PeerFrameMs(*peer, cw, ch);
                    o = OursFrameMs();
                }
                ours.push_back(o);
                theirs.push_back(p);
                if (o > 0) ratios.push_back(p / o);
            }
            std::printf("frame rate, %d frames of each taken in turn: median ours %.1f ms, the per-pixel peer %.1f ms; "
                        "the median over the pairs of the peer's time over ours: ours %.2f of the peer's (goal 0.9)\n",
                        pairs, Median(ours), Median(theirs), Median(ratios));
        }
        if (gCpuMs[0] > 0 && gCpuMs[2] > 0)
            std::printf("CPU per frame, all threads: ours %.1f ms, the peer %.1f ms: ours %.2f of the peer's rate\n",
                        gCpuMs[0], gCpuMs[2], gCpuMs[2] / gCpuMs[0]);
        if (gIssueMs[0] > 0 && gIssueMs[2] > 0)
            std::printf("CPU per frame, the thread that issues the draws: ours %.1f ms, the peer %.1f ms; the "
                        "renderer's own threads: ours %.1f ms, the peer %.1f ms\n",
                        gIssueMs[0], gIssueMs[2], gCpuMs[0] - gIssueMs[0], gCpuMs[2] - gIssueMs[2]);
        std::printf("where the work differs: both light each fragment by one point light (ambient, diffuse and "
                    "specular; ours from GL's light and material products, written into its program as constants "
                    "once a run of meshes has kept its material for a few frames, the light's position from a "
                    "uniform; the peer's colours constants of its program) "
                    "into the same half-float buffer with the same per-fragment state (no blending, stencil test "
                    "or second colour buffer; depth and stencil in one 24/8 buffer), from the same indexed sphere "
                    "of 312 vertices, and both copy the picture onto the window in the pass that clears the window "
                    "(our textured quad, a decal over white drawn by a program of its own, the peer's blit). "
                    "Ours draws its opaque meshes nearest first, so the "
                    "renderer's threads shade fewer of its fragments than of the peer's, which draws the floor "
                    "first. What ours adds is on the thread that issues the draws, which the software renderer "
                    "does not overlap with its rasterising. A little of it is in the draws, which cost little as "
                    "draws and mostly per triangle: the renderer shades the vertices and sets up every "
                    "triangle's inputs on that thread (the same two interpolated inputs on both sides once "
                    "ours has its products written into its program); every sphere is a mesh object of its own "
                    "placed by the modelview matrix (the "
                    "peer changes one uniform; the spheres, read from one file, draw from one upload whose "
                    "vertex array stays bound from sphere to sphere, as the peer's one vertex array does). "
                    "Most of it is outside the draws: every frame walks the scene objects (placement from their parameter "
                    "groups, material colours, the nearest-first order), draws the world's grid lines, its "
                    "buttons and axis indicator (rendered again only when the view turns), and is a paint "
                    "event reached through the toolkit's event loop\n");
        hvbench::PrintRatio(reporter, "100 spheres, lean programs", "BM_HundredSpheres", "BM_HundredSpheresFullPrograms",
                            "the full programs only");
        if (gCpuMs[0] > 0 && gCpuMs[3] > 0)
            std::printf("CPU per frame, all threads: lean programs %.1f ms, the full programs only %.1f ms\n", gCpuMs[0],
                        gCpuMs[3]);
        hvbench::PrintRatio(reporter, "100 spheres, state kept from mesh to mesh", "BM_HundredSpheres",
                            "BM_HundredSpheresStateAfresh", "every mesh's state set afresh");
        if (gCpuMs[0] > 0 && gCpuMs[4] > 0)
            std::printf("CPU per frame, all threads: state kept %.1f ms, set afresh %.1f ms\n", gCpuMs[0], gCpuMs[4]);
        hvbench::PrintRatio(reporter, "100 spheres with shadow maps", "BM_HundredSpheresShadowMaps",
                            "BM_PerPixelPeer", "the per-pixel peer");
        std::printf("where the work differs: with shadow maps the view first renders the scene from the light "
                    "into its shadow maps and looks them up per fragment; the peer casts no shadows\n");
        if (loadKnown && getloadavg(&load[1], 1) == 1)
            std::printf("load (1-minute average) %.2f at the start, %.2f at the end of this run\n", load[0], load[1]);
        if (gPeer) {
            gCanvas->SetGLContext(true);
            gPeer->Release();
            gPeer.reset();
        }
        frame->Destroy();
        hvbench::Settle(10, 0);
        return 0;
    }); });
    benchmark::Shutdown();
    return rc;
}
