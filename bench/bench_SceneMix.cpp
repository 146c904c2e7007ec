// Frame times of the main window's 3D view with a scene of ordinary size, built as a user builds
// it in the window: the start-up scene's box deleted, a streamline object (3 frames of 60 lines,
// 86,000 to 100,000 vertices each, drawn as polygon lines), a height field (a photograph of
// 640 x 480, 3 frames; --photo=WxH for another size), a volume box reading a stack of 64 PNG
// slices of a 64^3 wavelet volume, with an isosurface linked to it, and 4,000 particles; then
// "Follow Camera". The data are generated into a scratch folder. Prints how long the window was
// busy after each step and the frames it painted meanwhile, then, in rounds that take every case
// once in random order (--rounds=N, or as many as fit about --budget=SECONDS, 180 by default,
// at least 15), the time and the CPU of repainted frames and of frames stepped to the next data
// frame, with all five objects, none of them and each alone, and the draws of the streamlines,
// the height field and the volume box against a bare GL peer of each, with medians and ranges
// over the rounds, and whether the frame with all five takes at most the frame with none plus
// each one's share. --no-peers leaves the peers out (a large --photo would make theirs too).
// The peers: bare GL in the view's own context, drawing into the view's render buffer (put back
// as a frame with none of the objects left it) with the matrices, lights and depth state the
// program's drawer started from, each object's draw and its peer's timed between two glFinish
// calls in turn. A peer is a floor, not a program a user would pick: its geometry is made once
// (per data frame, and for the standing view where it depends on the view) and lies ready in
// buffers, its vertex stage only places it, and its fragment stage is the text the program's
// own program was built from, with the uniform values the program's last draw left: the same
// triangles, the same pixels, the same shading. The bench prints how far each peer's picture
// is from the program's.
// --pictures=DIR writes the view's picture of each of these as DIR/<name>.png, so that two
// builds can be compared pixel by pixel, and beside them alone_<name>.png and peer_<name>.png,
// each of the three drawn by the program and by its peer, without the outline boxes. Needs an
// X display (Xvfb gives Mesa's software renderer); run from the source folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_SceneMix
//
// Where the thread that issues the draws spends its time (perf by thread and library, the draws
// between glFinish calls, shaders cut down to find each stage's share; Mesa 22.3 llvmpipe, 2
// renderer threads, load about 20). Nothing is rebuilt per frame: the grid lives in buffers per
// image size, the streamlines are uploaded only when their data change, and the volume box's
// voxels only when they change; the renderer itself does the rest, on this thread for every
// vertex and triangle, and on its own threads for every pixel.
// - Height field (640 x 480: 308,000 vertices, 614,000 triangles in 5 draws, which light 33,000
//   pixels): the vertex stage sampled the height image five times per vertex (the height and
//   the slopes to either side), and the renderer shades an indexed vertex again in each run of
//   indices that meets it, about twice: 55-69 ms of this thread per draw, the peer 37-53. The
//   heights and slopes depend on the image alone: they are now worked out once per image (the
//   program's own vertex text, kept by transform feedback) and read as a vertex input, 41-48 ms
//   (the peer 38-48), the pictures unchanged to the byte. What is left is setting up and binning
//   614,000 triangles, nearly all smaller than a pixel, and the renderer's threads take each of
//   them in turn again; the peer pays both alike.
// - Streamlines (about 100,000 vertices as one line strip with adjacency; the geometry stage
//   widens each segment into a quad, about 200,000 triangles): 27-42 ms of this thread per draw,
//   of which the vertex and geometry stages take about 8 (measured with a geometry stage that
//   emits nothing); the rest is setting up and binning the quads, which the peer, with the quads
//   ready in a buffer, pays alike (22-35 ms). The buffers are uploaded once per data frame.
// - Volume box (128 slices of at most six corners in immediate mode, as its drawing gives them):
//   1-2 ms of this thread per draw, slicing and 3-D texture included; its time is the renderer's
//   threads shading 5.2 million fragments a frame, four samples of the 3-D texture and of the
//   colour curve each (0.45 s of CPU), which the peer, with the same slices in one buffer and the
//   same fragment stage, shades alike. Fewer slices, fewer samples or a smaller picture would
//   cost less, and would change the picture.
#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "GLSL/clsShaderCtrl.h"
#include "MainWindowBench.h"
#include "MYGL/clsFBO.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsStreamlineForRender.h"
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
// The three objects the peers draw, by their place in gObjects.
constexpr int kLines = 0, kField = 1, kVolume = 2, kParts = 3;
const char* const kClassTags[kParts] = {"Streamline_cls", "HeightField_cls", "VolumeBox_cls"};

const char* CaseName(int which)
{
    return which == kAll ? "all" : which == kNone ? "none" : kNames[which];
}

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

// Median and range of a sample.
struct Spread {
    double median = 0, low = 0, high = 0;
    bool Empty() const { return high <= 0; }
};
Spread SpreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.low = v.front();
    s.high = v.back();
    return s;
}
double Median(const std::vector<double>& v)
{
    return SpreadOf(v).median;
}
std::string Text(const Spread& s, const char* unit = "ms")
{
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %s (%.1f-%.1f)", s.median, unit, s.low, s.high);
    return text;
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

// The view's last rendered picture (before the overlays), rows from the top, RGB.
std::vector<unsigned char> ReadPicture(int& w, int& h)
{
    FBO_cls* fbo = gCanvas->mpCFBORenderOut;
    w = h = 0;
    if (!fbo) return {};
    gCanvas->SetGLContext(true);
    w = fbo->mWidthFBO;
    h = fbo->mHeightFBO;
    std::vector<unsigned char> rgb((size_t)w * h * 3), rows(rgb.size());
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)previous);
    for (int y = 0; y < h; y++) std::copy_n(&rgb[(size_t)(h - 1 - y) * w * 3], (size_t)w * 3, &rows[(size_t)y * w * 3]);
    return rows;
}

void WritePicture(const std::vector<unsigned char>& rows, int w, int h, const std::string& dir, const std::string& name)
{
    if (rows.empty()) return;
    wxImage image(w, h);
    std::copy(rows.begin(), rows.end(), image.GetData());
    image.SaveFile(wxString::FromUTF8((dir + "/" + name + ".png").c_str()), wxBITMAP_TYPE_PNG);
}

// Writes the view's last rendered picture (before the overlays) as <dir>/<name>.png, so that
// two builds can be compared pixel by pixel.
void SavePicture(const std::string& dir, const std::string& name)
{
    int w = 0, h = 0;
    const std::vector<unsigned char> rows = ReadPicture(w, h);
    WritePicture(rows, w, h, dir, name);
}
// ---------------------------------------------------------------------------------------------
// The program's drawer of an object, timed between two glFinish calls inside the view's frame,
// and the GL state it starts from, which the peer takes over.

struct LightState {
    GLboolean on = GL_FALSE;
    GLfloat ambient[4], diffuse[4], specular[4], position[4], spotDirection[3], spotExponent, spotCutoff;
    GLfloat attenuation[3];
};
struct DrawState {
    bool valid = false;
    GLdouble projection[16], modelView[16];
    GLint viewport[4];
    LightState lights[8];
    GLfloat modelAmbient[4];
    GLint depthFunc = GL_LESS;
    GLboolean cull = GL_FALSE;
    GLint cullMode = GL_BACK, frontFace = GL_CCW;
};

void CaptureState(DrawState& s)
{
    glGetDoublev(GL_PROJECTION_MATRIX, s.projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, s.modelView);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    for (int i = 0; i < 8; i++) {
        const GLenum light = GL_LIGHT0 + (GLenum)i;
        LightState& l = s.lights[i];
        l.on = glIsEnabled(light);
        glGetLightfv(light, GL_AMBIENT, l.ambient);
        glGetLightfv(light, GL_DIFFUSE, l.diffuse);
        glGetLightfv(light, GL_SPECULAR, l.specular);
        glGetLightfv(light, GL_POSITION, l.position);  // in eye space, as stored
        glGetLightfv(light, GL_SPOT_DIRECTION, l.spotDirection);
        glGetLightfv(light, GL_SPOT_EXPONENT, &l.spotExponent);
        glGetLightfv(light, GL_SPOT_CUTOFF, &l.spotCutoff);
        glGetLightfv(light, GL_CONSTANT_ATTENUATION, &l.attenuation[0]);
        glGetLightfv(light, GL_LINEAR_ATTENUATION, &l.attenuation[1]);
        glGetLightfv(light, GL_QUADRATIC_ATTENUATION, &l.attenuation[2]);
    }
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, s.modelAmbient);
    glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
    s.cull = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
    glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
    s.valid = true;
}

// The state as captured; the model-view matrix is left selected.
void ApplyState(const DrawState& s)
{
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(s.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();  // the lights' positions and directions are in eye space already
    for (int i = 0; i < 8; i++) {
        const GLenum light = GL_LIGHT0 + (GLenum)i;
        const LightState& l = s.lights[i];
        if (l.on) glEnable(light);
        else glDisable(light);
        glLightfv(light, GL_AMBIENT, l.ambient);
        glLightfv(light, GL_DIFFUSE, l.diffuse);
        glLightfv(light, GL_SPECULAR, l.specular);
        glLightfv(light, GL_POSITION, l.position);
        glLightfv(light, GL_SPOT_DIRECTION, l.spotDirection);
        glLightf(light, GL_SPOT_EXPONENT, l.spotExponent);
        glLightf(light, GL_SPOT_CUTOFF, l.spotCutoff);
        glLightf(light, GL_CONSTANT_ATTENUATION, l.attenuation[0]);
        glLightf(light, GL_LINEAR_ATTENUATION, l.attenuation[1]);
        glLightf(light, GL_QUADRATIC_ATTENUATION, l.attenuation[2]);
    }
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, s.modelAmbient);
    glLoadMatrixd(s.modelView);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc((GLenum)s.depthFunc);
    if (s.cull) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glCullFace((GLenum)s.cullMode);
    glFrontFace((GLenum)s.frontFace);
}

SceneObjDrawer_t gOriginal[kParts] = {};
DrawState gState[kParts];
bool gCapture = false;
// The part whose draws are timed between glFinish calls (none: -1), and what they took.
int gBracket = -1;
double gBracketMs = 0, gBracketCpu = 0;

template <int P>
void Wrapped(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    if (gCapture) CaptureState(gState[P]);
    if (!gOriginal[P]) return;
    if (gBracket != P) {
        gOriginal[P](object, pass, status, lights);
        return;
    }
    glFinish();
    const double cpu = CpuSeconds(RUSAGE_THREAD);
    const auto t0 = std::chrono::steady_clock::now();
    gOriginal[P](object, pass, status, lights);
    glFinish();
    gBracketMs += Ms(t0);
    gBracketCpu += 1000 * (CpuSeconds(RUSAGE_THREAD) - cpu);
}

template <int P>
void Wrap()
{
    const auto before = SceneObjDraw_cls::SetDrawer(kClassTags[P], Wrapped<P>, nullptr);
    gOriginal[P] = before.first;
    SceneObjDraw_cls::SetDrawer(kClassTags[P], Wrapped<P>, before.second);
}

// ---------------------------------------------------------------------------------------------
// The peers: bare GL in the view's context, drawing into the view's render buffer with the
// matrices, lights and depth state the program's drawer started from. Each has its geometry
// ready in buffers, made once (per data frame, and for the view where it depends on it), and a
// vertex stage of its own; its fragment stage is the text the program's own program was built
// from, with the uniform values the program's last draw left in it: the same shading, the
// same pixels to shade.

// A program of a vertex and a fragment text, attribute i bound to the i-th name; 0, with the
// compiler's or the linker's log on stderr, when it does not build.
GLuint LinkProgram(const std::string& vertex, const std::string& fragment, const std::vector<const char*>& attributes)
{
    GLuint program = glCreateProgram();
    GLint ok = 1;
    char log[4096] = "";
    for (const auto& [type, text] : {std::pair{GL_VERTEX_SHADER, &vertex}, std::pair{GL_FRAGMENT_SHADER, &fragment}}) {
        const GLuint shader = glCreateShader(type);
        const GLchar* source = text->c_str();
        const GLint length = (GLint)text->size();
        glShaderSource(shader, 1, &source, &length);
        glCompileShader(shader);
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled && ok) glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ok = ok && compiled;
        glAttachShader(program, shader);
        glDeleteShader(shader);  // goes with the program
    }
    for (size_t i = 0; i < attributes.size(); i++) glBindAttribLocation(program, (GLuint)i, attributes[i]);
    if (ok) {
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) glGetProgramInfoLog(program, sizeof log, nullptr, log);
    }
    if (!ok) {
        std::fprintf(stderr, "peer: a program did not build:\n%s\n", log);
        glDeleteProgram(program);
        program = 0;
    }
    return program;
}

// Every uniform of `to` (elements of arrays each) takes the value it has in `from`.
void CopyUniforms(GLuint from, GLuint to)
{
    GLint count = 0;
    glGetProgramiv(to, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; i++) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(to, (GLuint)i, sizeof name, &length, &size, &type, name);
        std::string base(name, (size_t)length);
        if (base.compare(0, 3, "gl_") == 0) continue;
        if (base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0) base.resize(base.size() - 3);
        for (GLint k = 0; k < size; k++) {
            const std::string element = size > 1 ? base + "[" + std::to_string(k) + "]" : base;
            const GLint src = glGetUniformLocation(from, element.c_str());
            const GLint dst = glGetUniformLocation(to, element.c_str());
            if (src < 0 || dst < 0) continue;
            GLfloat f[16];
            GLint n[4];
            switch (type) {
            case GL_FLOAT: glGetUniformfv(from, src, f); glProgramUniform1fv(to, dst, 1, f); break;
            case GL_FLOAT_VEC2: glGetUniformfv(from, src, f); glProgramUniform2fv(to, dst, 1, f); break;
            case GL_FLOAT_VEC3: glGetUniformfv(from, src, f); glProgramUniform3fv(to, dst, 1, f); break;
            case GL_FLOAT_VEC4: glGetUniformfv(from, src, f); glProgramUniform4fv(to, dst, 1, f); break;
            case GL_FLOAT_MAT3: glGetUniformfv(from, src, f); glProgramUniformMatrix3fv(to, dst, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT4: glGetUniformfv(from, src, f); glProgramUniformMatrix4fv(to, dst, 1, GL_FALSE, f); break;
            case GL_INT_VEC2:
            case GL_BOOL_VEC2: glGetUniformiv(from, src, n); glProgramUniform2iv(to, dst, 1, n); break;
            case GL_INT_VEC3:
            case GL_BOOL_VEC3: glGetUniformiv(from, src, n); glProgramUniform3iv(to, dst, 1, n); break;
            case GL_INT_VEC4:
            case GL_BOOL_VEC4: glGetUniformiv(from, src, n); glProgramUniform4iv(to, dst, 1, n); break;
            default: glGetUniformiv(from, src, n); glProgramUniform1iv(to, dst, 1, n); break;  // int, bool, sampler
            }
        }
    }
}

GLuint SolidTexture(GLenum target, const GLfloat* rgba)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    if (target == GL_TEXTURE_1D) glTexImage1D(target, 0, GL_RGBA8, 1, 0, GL_RGBA, GL_FLOAT, rgba);
    else glTexImage2D(target, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_FLOAT, rgba);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(target, 0);
    return name;
}

// A copy of a texture of the program (level 0, with its filter and wrap).
GLuint CopyTexture(GLenum target, GLuint source)
{
    GLint w = 0, h = 1, d = 1, format = 0, parameters[5];
    const GLenum names[5] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T,
                             GL_TEXTURE_WRAP_R};
    glBindTexture(target, source);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &w);
    if (target != GL_TEXTURE_1D) glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &h);
    if (target == GL_TEXTURE_3D) glGetTexLevelParameteriv(target, 0, GL_TEXTURE_DEPTH, &d);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    for (int i = 0; i < 5; i++) glGetTexParameteriv(target, names[i], &parameters[i]);
    std::vector<GLfloat> texels((size_t)w * h * d * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, GL_RGBA, GL_FLOAT, texels.data());
    // A luminance texture reads back with its value in red, green and blue.
    const bool luminance = format == GL_LUMINANCE || format == GL_LUMINANCE8 || format == GL_LUMINANCE16;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (target == GL_TEXTURE_1D) glTexImage1D(target, 0, format, w, 0, GL_RGBA, GL_FLOAT, texels.data());
    else if (target == GL_TEXTURE_2D) glTexImage2D(target, 0, format, w, h, 0, GL_RGBA, GL_FLOAT, texels.data());
    else if (luminance) {
        std::vector<GLfloat> values((size_t)w * h * d);
        for (size_t i = 0; i < values.size(); i++) values[i] = texels[4 * i];
        glTexImage3D(target, 0, format, w, h, d, 0, GL_LUMINANCE, GL_FLOAT, values.data());
    } else {
        glTexImage3D(target, 0, format, w, h, d, 0, GL_RGBA, GL_FLOAT, texels.data());
    }
    for (int i = 0; i < 5; i++) glTexParameteri(target, names[i], parameters[i]);
    glBindTexture(target, 0);
    return name;
}

// The blend of a material that is not premultiplied: alpha blending, or additive.
void PeerBlend(bool additive)
{
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

class Peer {
public:
    virtual ~Peer() { glDeleteProgram(mProgram); }
    // Draws into the bound buffer, matrices, lights and depth state set as the program's
    // drawer found them; data frame f of the three.
    virtual void Draw(int f) = 0;

protected:
    // The peer's program: its own vertex text with the fragment text of the library's program
    // of that index, and the uniform values the program's last draw left in it. The library's
    // program (null when the index is none); mProgram is 0 when the peer's does not build.
    const ShaderItem_cls* MakeProgram(int index, const char* vertex, const std::vector<const char*>& attributes)
    {
        ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
        if (!shaders || index < 0 || (size_t)index >= shaders->mVCShaderItem.size()) return nullptr;
        const ShaderItem_cls& ours = shaders->mVCShaderItem[(size_t)index];
        mProgram = LinkProgram(vertex, std::string(ours.mStrWorkingFragment.utf8_str()), attributes);
        if (mProgram) CopyUniforms(ours.mProgram, mProgram);
        return &ours;
    }
    GLuint mProgram = 0;
};

// The height field: the grid of one vertex per pixel corner, its vertices lifted and their
// normals worked out once per image on the CPU, as the program's vertex stage does per frame
// (twice the height that channel gives at the corner, the normal from the central differences
// a texel to either side), the same triangles in the same order.
class FieldPeer : public Peer {
public:
    FieldPeer(HeightField_cls& hf, const std::vector<std::string>& photos)
    {
        const char* vertex =
            "#version 330 compatibility\n"
            "in vec3 aPos; in vec3 aNormal; in vec2 aUV; in float aHeight;\n"
            "out vec3 vEyePos; out vec3 vNormal; out vec2 vTexCoord; out float vHeight;\n"
            "void main() {\n"
            "  vec4 eye = gl_ModelViewMatrix * vec4(aPos, 1.0);\n"
            "  vEyePos = eye.xyz / eye.w;\n"
            "  vNormal = normalize(gl_NormalMatrix * aNormal);\n"
            "  vTexCoord = (gl_TextureMatrix[0] * vec4(aUV, 0.0, 1.0)).st;\n"
            "  vHeight = aHeight;\n"
            "  gl_ClipVertex = eye;\n"
            "  gl_Position = gl_ProjectionMatrix * eye;\n"
            "  gl_FrontColor = gl_Color;\n"
            "}\n";
        MakeProgram(SHADER_HF, vertex, {"aPos", "aNormal", "aUV", "aHeight"});
        if (!mProgram) return;
        Material_cls* material = hf.mpCMaterial->GetPCLinked("HeightField_cls::Primitive_cls::MeshObj_cls::Isosurface_cls");
        material->GetColorInfo(mAmbient, mDiffuse, mSpecular, mShininess, &mAmbient[3]);
        mDiffuse[3] = mSpecular[3] = 1.0f;
        mbCull = material->mCCullBack.GetBodyBOOL();
        mbDepthMask = material->mCDepthMask.GetBodyBOOL();
        mbAdditive = material->mCAdditive.GetBodyBOOL();
        hf.GetTexSpaceMatrix16(mTexture);
        const GLfloat white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
        mWhite = SolidTexture(GL_TEXTURE_2D, white);
        mBlack = SolidTexture(GL_TEXTURE_1D, black);
        const int channel = (int)hf.mCChannel.GetBodyINT();
        for (const std::string& photo : photos) AddFrame(photo, channel);
    }
    ~FieldPeer() override
    {
        for (GLuint b : mBuffers) glDeleteBuffers(1, &b);
        for (GLuint a : mArrays) glDeleteVertexArrays(1, &a);
        glDeleteTextures(1, &mWhite);
        glDeleteTextures(1, &mBlack);
    }
    void Draw(int f) override
    {
        if (!mProgram || mArrays.empty()) return;
        glUseProgram(mProgram);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_1D, mBlack);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mWhite);
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixd(mTexture);
        glMatrixMode(GL_MODELVIEW);
        glMaterialfv(GL_FRONT, GL_AMBIENT, mAmbient);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, mDiffuse);
        glMaterialfv(GL_FRONT, GL_SPECULAR, mSpecular);
        glMaterialf(GL_FRONT, GL_SHININESS, mShininess);
        PeerBlend(mbAdditive);
        glDepthMask(mbDepthMask ? GL_TRUE : GL_FALSE);
        if (mbCull) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        glBindVertexArray(mArrays[(size_t)f % mArrays.size()]);
        glDrawElements(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    void AddFrame(const std::string& photo, int channel)
    {
        wxImage image;
        if (!image.LoadFile(wxString::FromUTF8(photo.c_str()), wxBITMAP_TYPE_PNG)) return;
        const int w = image.GetWidth(), h = image.GetHeight();
        const unsigned char* rgb = image.GetData();
        // Channel of texel (x, y) of the texture, whose rows run from the picture's bottom, in
        // 8 bits; 0 to 2 are the three colours, 3 and 4 mix them.
        auto texel = [&](int x, int y, int c) {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
            return (int)rgb[3 * ((size_t)(h - 1 - y) * w + x) + (size_t)c];
        };
        // The linear sample halfway between two texels, as the renderer's float path takes it.
        auto half = [](float a, float b) { return a + 0.5f * (b - a); };
        // The linear sample at corner (i, j): the four texels around it, then the channel.
        auto corner = [&](int i, int j) {
            float v[3];
            for (int c = 0; c < 3; c++) {
                auto at = [&](int x, int y) { return (float)texel(x, y, c) * (1.0f / 255.0f); };
                v[c] = half(half(at(i - 1, j - 1), at(i, j - 1)), half(at(i - 1, j), at(i, j)));
            }
            switch (channel) {
            case 1: return v[1];
            case 2: return v[2];
            case 3: return 0.299f * v[0] + 0.587f * v[1] + 0.114f * v[2];
            case 4: return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) / std::sqrt(3.0f);
            default: return v[0];
            }
        };
        const size_t n = (size_t)(w + 1) * (h + 1);
        std::vector<GLfloat> vertices(7 * n), uv(2 * n);
        for (int j = 0; j <= h; j++)
            for (int i = 0; i <= w; i++) {
                GLfloat* v = &vertices[7 * ((size_t)j * (w + 1) + i)];
                const float u = (float)i / (float)w, t = (float)j / (float)h, height = corner(i, j);
                v[0] = 2.0f * u - 1.0f;
                v[1] = 2.0f * t - 1.0f;
                v[2] = 2.0f * height;
                v[3] = -(corner(i + 1, j) - corner(i - 1, j)) * (float)w / 2.0f;
                v[4] = -(corner(i, j + 1) - corner(i, j - 1)) * (float)h / 2.0f;
                v[5] = 1.0f;
                v[6] = height;
                uv[2 * ((size_t)j * (w + 1) + i)] = u;
                uv[2 * ((size_t)j * (w + 1) + i) + 1] = t;
            }
        if (mIndexCount == 0) {
            std::vector<GLuint> index;
            index.reserve((size_t)6 * w * h);
            for (int j = 0; j < h; j++)
                for (int i = 0; i < w; i++) {
                    const GLuint a = (GLuint)(j * (w + 1) + i), b = a + 1, c = a + (GLuint)w + 1, d = c + 1;
                    index.insert(index.end(), {a, b, c, b, d, c});
                }
            mIndexCount = (GLsizei)index.size();
            mIndex = Buffer(GL_ELEMENT_ARRAY_BUFFER, index.size() * 4, index.data());
            mUV = Buffer(GL_ARRAY_BUFFER, uv.size() * 4, uv.data());
        }
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        const GLuint vbo = Buffer(GL_ARRAY_BUFFER, vertices.size() * 4, vertices.data());
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 28, (const void*)12);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 28, (const void*)24);
        glBindBuffer(GL_ARRAY_BUFFER, mUV);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        for (GLuint a = 0; a < 4; a++) glEnableVertexAttribArray(a);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndex);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        mArrays.push_back(vao);
    }
    GLuint Buffer(GLenum target, size_t bytes, const void* data)
    {
        GLuint name = 0;
        glGenBuffers(1, &name);
        glBindBuffer(target, name);
        glBufferData(target, (GLsizeiptr)bytes, data, GL_STATIC_DRAW);
        mBuffers.push_back(name);
        return name;
    }

    GLuint mWhite = 0, mBlack = 0, mIndex = 0, mUV = 0;
    GLsizei mIndexCount = 0;
    std::vector<GLuint> mBuffers, mArrays;
    GLfloat mAmbient[4] = {0, 0, 0, 1}, mDiffuse[4] = {0, 0, 0, 1}, mSpecular[4] = {0, 0, 0, 1}, mShininess = 0;
    GLdouble mTexture[16];
    bool mbCull = false, mbDepthMask = true, mbAdditive = false;
};

// The streamlines: the same quads, lineWidth pixels wide on the screen with their ends on the
// bisectors, worked out on the CPU once per data frame for the view (which stands still in
// these frames) as the program's geometry stage works them out every frame; each quad two
// triangles in the order of the strip.
class LinesPeer : public Peer {
public:
    explicit LinesPeer(Streamline_cls& lines)
    {
        const char* vertex =
            "#version 330 compatibility\n"
            "in vec4 aClip; in vec3 aEye; in vec3 aClipPos; in vec4 aUAlphaST; in int aLine;\n"
            "out vec3 vEyePos; out vec3 vClipPos; out float vU; out float vAlpha; out vec2 vST; flat out int vLine;\n"
            "void main() {\n"
            "  gl_Position = aClip;\n"
            "  gl_ClipVertex = vec4(aEye, 1.0);\n"
            "  gl_FrontColor = gl_Color;\n"
            "  vEyePos = aEye; vClipPos = aClipPos; vU = aUAlphaST.x; vAlpha = aUAlphaST.y; vST = aUAlphaST.zw;\n"
            "  vLine = aLine;\n"
            "}\n";
        const ShaderItem_cls* ours =
            MakeProgram(SHADER_STREAMLINE_TRIANGLES, vertex, {"aClip", "aEye", "aClipPos", "aUAlphaST", "aLine"});
        if (!mProgram) return;
        // What the program's geometry stage was given.
        const GLuint program = ours->mProgram;
        glGetUniformfv(program, glGetUniformLocation(program, "lineWidth"), &mLineWidth);
        glGetUniformfv(program, glGetUniformLocation(program, "viewport"), mViewport);
        glGetUniformiv(program, glGetUniformLocation(program, "mappingType"), &mMapping);
        glGetUniformfv(program, glGetUniformLocation(program, "matrix16"), mMatrix);
        MaterialStreamline_cls* material = lines.GetPCMaterial(0);
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        const double nt = time ? time->GetCurrentNT(false) : 0.0;
        if (material) {
            if (ParamGroup_cls* g = material->GetPCParamGroup("Emission")) {
                const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
                for (size_t c = 0; c < 3 && c < v.size(); c++) mColour[c] = (GLfloat)v[c];
            }
            if (ParamGroup_cls* g = material->GetPCParamGroup("AlphaFactor")) {
                const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
                if (!v.empty()) mAlpha = (GLfloat)v[0];
            }
            mbDepthMask = material->mCDepthMask.GetBodyBOOL();
            mbAdditive = material->mCBlendType.GetBodyINT() == 1;
        }
        const GLfloat white[4] = {1, 1, 1, 1}, curve[4] = {1, 1, 1, mAlpha};
        mWhite = SolidTexture(GL_TEXTURE_2D, white);
        mCurve = SolidTexture(GL_TEXTURE_1D, curve);
    }
    ~LinesPeer() override
    {
        for (const FrameBuffers& f : mFrames) {
            glDeleteBuffers(1, &f.vertices);
            glDeleteBuffers(1, &f.index);
            glDeleteVertexArrays(1, &f.array);
        }
        glDeleteTextures(1, &mWhite);
        glDeleteTextures(1, &mCurve);
    }
    // The quads of data frame f from the render data the program drew it with.
    void SetFrame(int f, const StreamlineForRender_cls& data, const DrawState& s)
    {
        if (!mProgram || f < 0 || f > 2) return;
        const int n = data.mpXYZ && data.mpU && data.mpIndex && data.mpAlpha ? data.mNumVertex : 0;
        float mv[16], p[16];
        for (int i = 0; i < 16; i++) {
            mv[i] = (float)s.modelView[i];
            p[i] = (float)s.projection[i];
        }
        auto times = [](const float* m, const float* v, float* out) {
            for (int r = 0; r < 4; r++) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
        };
        struct Point {
            float clip[4], eye[3], clipPos[3];
        };
        std::vector<Point> points((size_t)std::max(n, 0));
        for (int i = 0; i < n; i++) {
            const float v[4] = {data.mpXYZ[i][0], data.mpXYZ[i][1], data.mpXYZ[i][2], 1.0f};
            float eye[4], q[4];
            times(mv, v, eye);
            times(p, eye, points[(size_t)i].clip);
            for (int c = 0; c < 3; c++) points[(size_t)i].eye[c] = eye[c] / eye[3];
            times(mMatrix, v, q);
            for (int c = 0; c < 3; c++) points[(size_t)i].clipPos[c] = q[c] / q[3];
        }
        auto screen = [&](int i, float* out) {
            const float* c = points[(size_t)i].clip;
            const float w = std::max(std::fabs(c[3]), 1e-6f);
            out[0] = c[0] / w * 0.5f * mViewport[2];
            out[1] = c[1] / w * 0.5f * mViewport[3];
        };
        auto normalize = [](float* v) {
            const float l = std::sqrt(v[0] * v[0] + v[1] * v[1]);
            if (l > 0) v[0] /= l, v[1] /= l;
        };
        // The bisector end of a segment with normal nrm, against the neighbouring segment d.
        auto bisector = [&](const float* d, const float* nrm, float* out) {
            out[0] = nrm[0];
            out[1] = nrm[1];
            if (d[0] * d[0] + d[1] * d[1] <= 1e-12f) return;
            float m[2] = {-d[1] + nrm[0], d[0] + nrm[1]};
            normalize(m);
            const float k = std::max(m[0] * nrm[0] + m[1] * nrm[1], 0.5f);
            out[0] = m[0] / k;
            out[1] = m[1] / k;
        };
        std::vector<GLfloat> vertices;
        std::vector<GLint> lineIndex;
        std::vector<GLuint> index;
        const float halfWidth = 0.5f * std::max(mLineWidth, 1.0f);
        for (int k = 0; k + 3 < n; k++) {
            const int a = k + 1, b = k + 2;
            if (data.mpIndex[a] != data.mpIndex[b]) continue;
            float pa[2], pb[2], d[2];
            screen(a, pa);
            screen(b, pb);
            d[0] = pb[0] - pa[0];
            d[1] = pb[1] - pa[1];
            if (d[0] * d[0] + d[1] * d[1] < 1e-12f) d[0] = 1, d[1] = 0;
            normalize(d);
            const float nrm[2] = {-d[1], d[0]};
            float n1[2] = {nrm[0], nrm[1]}, n2[2] = {nrm[0], nrm[1]};
            if (data.mpIndex[k] == data.mpIndex[a]) {
                float p0[2];
                screen(k, p0);
                const float d0[2] = {pa[0] - p0[0], pa[1] - p0[1]};
                bisector(d0, nrm, n1);
            }
            if (data.mpIndex[k + 3] == data.mpIndex[b]) {
                float p3[2];
                screen(k + 3, p3);
                const float d3[2] = {p3[0] - pb[0], p3[1] - pb[1]};
                bisector(d3, nrm, n2);
            }
            const float s0 = mMapping == 1 ? data.mpU[a] : 0.0f, s1 = mMapping == 1 ? data.mpU[b] : 1.0f;
            const GLuint first = (GLuint)(vertices.size() / 14);
            auto emit = [&](int i, const float* offset, float sign, float s, float t) {
                const Point& q = points[(size_t)i];
                float c[4] = {q.clip[0], q.clip[1], q.clip[2], q.clip[3]};
                c[0] += sign * offset[0] * halfWidth / (0.5f * mViewport[2]) * c[3];
                c[1] += sign * offset[1] * halfWidth / (0.5f * mViewport[3]) * c[3];
                vertices.insert(vertices.end(), {c[0], c[1], c[2], c[3], q.eye[0], q.eye[1], q.eye[2], q.clipPos[0],
                                                 q.clipPos[1], q.clipPos[2], data.mpU[i], data.mpAlpha[i], s, t});
                lineIndex.push_back(data.mpIndex[a]);
            };
            emit(a, n1, 1.0f, s0, 0.0f);
            emit(a, n1, -1.0f, s0, 1.0f);
            emit(b, n2, 1.0f, s1, 0.0f);
            emit(b, n2, -1.0f, s1, 1.0f);
            index.insert(index.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        }
        FrameBuffers& fb = mFrames[(size_t)f];
        glGenVertexArrays(1, &fb.array);
        glBindVertexArray(fb.array);
        const size_t count = lineIndex.size();
        std::vector<unsigned char> packed(count * 60);
        for (size_t i = 0; i < count; i++) {
            std::memcpy(&packed[60 * i], &vertices[14 * i], 56);
            std::memcpy(&packed[60 * i + 56], &lineIndex[i], 4);
        }
        glGenBuffers(1, &fb.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, fb.vertices);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)packed.size(), packed.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 60, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 60, (const void*)16);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 60, (const void*)28);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 60, (const void*)40);
        glVertexAttribIPointer(4, 1, GL_INT, 60, (const void*)56);
        for (GLuint i = 0; i < 5; i++) glEnableVertexAttribArray(i);
        glGenBuffers(1, &fb.index);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fb.index);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(index.size() * 4), index.data(), GL_STATIC_DRAW);
        fb.count = (GLsizei)index.size();
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    void Draw(int f) override
    {
        const FrameBuffers& fb = mFrames[(size_t)std::clamp(f, 0, 2)];
        if (!mProgram || !fb.array) return;
        glUseProgram(mProgram);
        glDisable(GL_LIGHTING);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_1D, mCurve);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mWhite);
        glColor4f(mColour[0], mColour[1], mColour[2], 1.0f);
        PeerBlend(mbAdditive);
        glDepthMask(mbDepthMask ? GL_TRUE : GL_FALSE);
        glBindVertexArray(fb.array);
        glDrawElements(GL_TRIANGLES, fb.count, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    struct FrameBuffers {
        GLuint array = 0, vertices = 0, index = 0;
        GLsizei count = 0;
    };
    FrameBuffers mFrames[3];
    GLuint mWhite = 0, mCurve = 0;
    GLfloat mLineWidth = 1, mViewport[4] = {0, 0, 1, 1}, mMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLint mMapping = 0;
    GLfloat mColour[3] = {1, 1, 1}, mAlpha = 1;
    bool mbDepthMask = true, mbAdditive = false;
};

// The volume box: the same slice polygons (those of the program's slicer for this view), all
// in one buffer, drawn as fans from back to front, one draw per run of slices of one weight;
// copies of the program's 3-D texture and colour curve.
class VolumePeer : public Peer {
public:
    explicit VolumePeer(VolumeBox_cls& box)
    {
        const char* vertex =
            "#version 330 compatibility\n"
            "in vec3 aPos; in vec3 aTex;\n"
            "out vec3 vTexCoord; out vec3 vEyePos;\n"
            "void main() {\n"
            "  vec4 eye = gl_ModelViewMatrix * vec4(aPos, 1.0);\n"
            "  vEyePos = eye.xyz / eye.w;\n"
            "  vTexCoord = (gl_TextureMatrix[0] * vec4(aTex, 1.0)).xyz;\n"
            "  gl_ClipVertex = eye;\n"
            "  gl_Position = gl_ProjectionMatrix * eye;\n"
            "  gl_FrontColor = gl_Color;\n"
            "}\n";
        MakeProgram(box.mpCDrawVolumeBox->mShaderIndex, vertex, {"aPos", "aTex"});
        if (!mProgram) return;
        mIntervalFactor = glGetUniformLocation(mProgram, "intervalFactor");
        Material_cls* material = box.GetPCDrawMaterial();
        const int quality = (int)box.mCQuality.GetBodyINT();
        DrawVolumeBox_cls::GetSliceColor(material ? material->GetAlpha() : 1.0f, quality, mFactor, mOpacity);
        mbDepthMask = material ? material->mCDepthMask.GetBodyBOOL() : true;
        mbPremultiplied = box.mCShader.GetBodyINT() != 0;
        box.GetTexSpaceMatrix16(mTexture);
        mVolume = CopyTexture(GL_TEXTURE_3D, box.mpCCurrent->mTextureID);
        if (ColorCurve_cls* curve = box.GetPCColorCurve(0)) mCurve = CopyTexture(GL_TEXTURE_1D, curve->mTextureID);
        // The slices, back to front, and their runs of one weight.
        std::vector<GLfloat> vertices;
        const DrawVolumeBox_cls& slicer = *box.mpCDrawVolumeBox;
        for (size_t k = 0; k < slicer.mVVCSlice.size(); k++) {
            const std::vector<Position_cls>& polygon = slicer.mVVCSlice[k];
            if (polygon.size() < 3) continue;  // draws nothing
            const float weight = slicer.mVWeight[k];
            if (mRuns.empty() || mRuns.back().weight != weight) mRuns.push_back(Run{weight, {}, {}});
            mRuns.back().first.push_back((GLint)(vertices.size() / 6));
            mRuns.back().count.push_back((GLsizei)polygon.size());
            for (const Position_cls& p : polygon)
                vertices.insert(vertices.end(), {(GLfloat)p.x, (GLfloat)p.y, (GLfloat)p.z, (GLfloat)(p.x + 0.5),
                                                 (GLfloat)(p.y + 0.5), (GLfloat)(p.z + 0.5)});
        }
        glGenVertexArrays(1, &mArray);
        glBindVertexArray(mArray);
        glGenBuffers(1, &mBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (const void*)12);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ~VolumePeer() override
    {
        glDeleteBuffers(1, &mBuffer);
        glDeleteVertexArrays(1, &mArray);
        glDeleteTextures(1, &mVolume);
        glDeleteTextures(1, &mCurve);
    }
    void Draw(int) override
    {
        if (!mProgram || !mArray) return;
        glUseProgram(mProgram);
        glDisable(GL_LIGHTING);
        glDepthMask(mbDepthMask ? GL_TRUE : GL_FALSE);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_3D, mVolume);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_1D, mCurve);
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixd(mTexture);
        glMatrixMode(GL_MODELVIEW);
        glScaled(2, 2, 2);
        glEnable(GL_BLEND);
        if (mbPremultiplied) glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(mArray);
        for (const Run& run : mRuns) {
            glColor4f(mFactor, mFactor, mFactor, mOpacity * run.weight);
            if (mIntervalFactor >= 0) glUniform1f(mIntervalFactor, run.weight);
            glMultiDrawArrays(GL_TRIANGLE_FAN, run.first.data(), run.count.data(), (GLsizei)run.first.size());
        }
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    struct Run {
        float weight;
        std::vector<GLint> first;
        std::vector<GLsizei> count;
    };
    std::vector<Run> mRuns;
    GLuint mArray = 0, mBuffer = 0, mVolume = 0, mCurve = 0;
    GLint mIntervalFactor = -1;
    GLfloat mFactor = 1, mOpacity = 1;
    GLdouble mTexture[16];
    bool mbDepthMask = true, mbPremultiplied = true;
};

// What the view's render buffer holds after a frame with none of the objects, put back under
// every peer's draw, so that the peer's depth test and blending meet what the program's drawer
// met.
class Background {
public:
    ~Background()
    {
        if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
        if (mColour) glDeleteTextures(1, &mColour);
        if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    }
    bool Save(FBO_cls& view)
    {
        mWidth = view.mWidthFBO;
        mHeight = view.mHeightFBO;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, view.mFramebuffer);
        GLint type = 0, name = 0, colourFormat = 0, depthFormat = 0;
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        glGetTextureLevelParameteriv((GLuint)name, 0, GL_TEXTURE_INTERNAL_FORMAT, &colourFormat);
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        if (type == GL_RENDERBUFFER) glGetNamedRenderbufferParameteriv((GLuint)name, GL_RENDERBUFFER_INTERNAL_FORMAT, &depthFormat);
        else if (type == GL_TEXTURE) glGetTextureLevelParameteriv((GLuint)name, 0, GL_TEXTURE_INTERNAL_FORMAT, &depthFormat);
        if (!colourFormat || !depthFormat) return false;
        mbStencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8 || depthFormat == GL_DEPTH_STENCIL;
        glGenTextures(1, &mColour);
        glBindTexture(GL_TEXTURE_2D, mColour);
        glTexStorage2D(GL_TEXTURE_2D, 1, (GLenum)colourFormat, mWidth, mHeight);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &mDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, (GLenum)depthFormat, mWidth, mHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColour, 0);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, mbStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, mDepth);
        const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) Blit(view.mFramebuffer, mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }
    void Restore(FBO_cls& view) { Blit(mFramebuffer, view.mFramebuffer); }

private:
    void Blit(GLuint from, GLuint to)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        const GLbitfield mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (mbStencil ? GL_STENCIL_BUFFER_BIT : 0);
        glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, mask, GL_NEAREST);
    }
    GLuint mFramebuffer = 0, mColour = 0, mDepth = 0;
    int mWidth = 0, mHeight = 0;
    bool mbStencil = false;
};

std::unique_ptr<Peer> gPeers[kParts];
std::unique_ptr<Background> gBackground;

// One peer frame: the view's buffer as after a frame with none of the objects (not timed),
// then the peer's draw of the current data frame between two glFinish calls; the time in
// milliseconds, the CPU of this thread in gBracketCpu, and with `fragments` the number of
// fragments that passed the depth test. The program's GL state is kept.
double PeerFrame(int part, GLuint* fragments = nullptr)
{
    FBO_cls* fbo = gCanvas->mpCFBORenderOut;
    if (!fbo || !gBackground || !gPeers[part] || !gState[part].valid) return 0;
    gCanvas->SetGLContext(true);
    GLint framebuffer = 0, program = 0, array = 0, activeTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glActiveTexture(GL_TEXTURE0);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
    }
    gBackground->Restore(*fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo->mFramebuffer);
    ApplyState(gState[part]);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const int frame = time ? time->GetFrameCurrent() : 0;
    glFinish();
    const double cpu = CpuSeconds(RUSAGE_THREAD);
    const auto t0 = std::chrono::steady_clock::now();
    GLuint query = 0;
    if (fragments) {
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
    }
    gPeers[part]->Draw(frame);
    if (fragments) glEndQuery(GL_SAMPLES_PASSED);
    glFinish();
    const double ms = Ms(t0);
    if (fragments) {
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, fragments);
        glDeleteQueries(1, &query);
    }
    gBracketCpu = 1000 * (CpuSeconds(RUSAGE_THREAD) - cpu);
    glActiveTexture(GL_TEXTURE0);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glPopClientAttrib();
    glPopAttrib();
    glActiveTexture((GLenum)activeTexture);
    glBindVertexArray((GLuint)array);
    glUseProgram((GLuint)program);
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)framebuffer);
    return ms;
}

// How far the peer's picture is from the program's: pixels each changed against the picture
// with none of the objects, pixels where the two differ, and by how much at most.
void ComparePictures(const char* name, const std::vector<unsigned char>& none, const std::vector<unsigned char>& ours,
                     const std::vector<unsigned char>& peer, GLuint fragments)
{
    if (none.empty() || none.size() != ours.size() || ours.size() != peer.size()) return;
    long changedOurs = 0, changedPeer = 0, differ = 0, differMore = 0;
    int most = 0;
    for (size_t i = 0; i < none.size(); i += 3) {
        int d = 0;
        bool o = false, p = false;
        for (size_t c = 0; c < 3; c++) {
            o = o || ours[i + c] != none[i + c];
            p = p || peer[i + c] != none[i + c];
            d = std::max(d, std::abs((int)ours[i + c] - (int)peer[i + c]));
        }
        changedOurs += o;
        changedPeer += p;
        differ += d > 0;
        differMore += d > 8;
        most = std::max(most, d);
    }
    std::printf("  %-13s ours changes %ld pixels, the peer %ld; the two differ in %ld (by more than 8 levels in %ld, "
                "at most %d); the peer shades %u fragments\n",
                name, changedOurs, changedPeer, differ, differMore, most, fragments);
}
// The peers, from what the program drew: each object alone, without the guides (the outline
// boxes), its state captured as its drawer starts; then how far each peer's picture is from the
// program's.
void MakePeers(Streamline_cls& lines, HeightField_cls& hf, VolumeBox_cls& box, const std::vector<std::string>& photos,
               const std::string& pictures)
{
    gView->mCDispGuideObj.PushCommandPair("0");
    gCapture = true;
    int pw = 0, ph = 0;
    Show(kNone);
    const std::vector<unsigned char> none = ReadPicture(pw, ph);
    gBackground = std::make_unique<Background>();
    if (!gBackground->Save(*gCanvas->mpCFBORenderOut)) gBackground.reset();
    std::vector<unsigned char> ours[kParts];
    TimeCtrl_cls* clock = ClassProvider_cls::GetPCTimeCtrl();
    for (int part = 0; part < kParts; part++) {
        Show(part);
        ours[part] = ReadPicture(pw, ph);
        gCanvas->SetGLContext(true);
        if (part == kField) gPeers[part] = std::make_unique<FieldPeer>(hf, photos);
        if (part == kVolume) gPeers[part] = std::make_unique<VolumePeer>(box);
        if (part == kLines) {
            auto peer = std::make_unique<LinesPeer>(lines);
            for (int f : {1, 2, 0}) {
                clock->SetCurrentFrameCommand(f);
                UntilPainted();
                gCanvas->SetGLContext(true);
                peer->SetFrame(f, *lines.mpCCurrent, gState[kLines]);
            }
            gPeers[part] = std::move(peer);
        }
    }
    gCapture = false;
    std::printf("the peers' pictures against the program's (each alone, data frame 0, no outline boxes):\n");
    for (int part = 0; part < kParts; part++) {
        GLuint fragments = 0;
        PeerFrame(part, &fragments);
        const std::vector<unsigned char> peer = ReadPicture(pw, ph);
        ComparePictures(kNames[part], none, ours[part], peer, fragments);
        if (!pictures.empty()) {
            WritePicture(ours[part], pw, ph, pictures, std::string("alone_") + kFileNames[part]);
            WritePicture(peer, pw, ph, pictures, std::string("peer_") + kFileNames[part]);
        }
    }
    gView->mCDispGuideObj.PushCommandPair("1");
    Show(kAll);
}

// ---------------------------------------------------------------------------------------------
// The rounds. Every case below is one Google Benchmark run of two frames, repeated once per
// round; random interleaving puts the repetitions of all cases in random order, so that a busy
// stretch of the shared machine falls on every case alike. Each case keeps the mean of its two
// frames per round.

std::map<int, std::vector<double>> gFrames, gFramesCpu, gFramesCpuMain, gSteps, gStepPaints;
std::vector<double> gDraw[kParts], gDrawCpu[kParts], gPeer[kParts], gPeerCpu[kParts], gPairRatio[kParts];

// Figures summed over the frames of one round, kept as their means at the round's end.
class RoundMeans {
public:
    explicit RoundMeans(std::vector<std::vector<double>*> to) : mTo(std::move(to)), mSum(mTo.size(), 0.0) {}
    ~RoundMeans()
    {
        for (size_t i = 0; i < mTo.size(); i++) mTo[i]->push_back(mCount > 0 ? mSum[i] / mCount : 0.0);
    }
    RoundMeans(const RoundMeans&) = delete;
    RoundMeans& operator=(const RoundMeans&) = delete;
    void Add(std::initializer_list<double> values)
    {
        size_t i = 0;
        for (double v : values) mSum[i++] += v;
        mCount++;
    }

private:
    std::vector<std::vector<double>*> mTo;
    std::vector<double> mSum;
    int mCount = 0;
};

// Repaints of an unchanged view (as while the window waits, or shows another page) with all
// five objects, none of them, or one alone.
void BM_Frame(benchmark::State& state)
{
    const int which = (int)state.range(0);
    Show(which);
    RoundMeans means({&gFrames[which], &gFramesCpu[which], &gFramesCpuMain[which]});
    for (auto _ : state) {
        const double ms = Frame();
        means.Add({ms, gFrameCpu, gFrameCpuMain});
    }
    state.SetLabel(CaseName(which));
}

// One of the three alone: a frame with its drawer timed between two glFinish calls, and the
// peer's draw of it into the same buffer, taken in turn (which first alternates), so that a
// busy moment of the shared machine falls on both of a pair alike.
void BM_Pair(benchmark::State& state)
{
    const int part = (int)state.range(0);
    Show(part);
    RoundMeans means({&gDraw[part], &gDrawCpu[part], &gPeer[part], &gPeerCpu[part]});
    int n = 0;
    for (auto _ : state) {
        double ours = 0, oursCpu = 0, peer = 0, peerCpu = 0;
        for (int side : {n % 2, 1 - n % 2}) {
            if (side == 0) {
                gBracketMs = gBracketCpu = 0;
                gBracket = part;
                Frame();
                gBracket = -1;
                ours = gBracketMs;
                oursCpu = gBracketCpu;
            } else {
                peer = PeerFrame(part);
                peerCpu = gBracketCpu;
            }
        }
        state.SetIterationTime((ours + peer) / 1000);
        if (peer > 0) gPairRatio[part].push_back(ours / peer);
        means.Add({ours, oursCpu, peer, peerCpu});
        n++;
    }
    state.SetLabel(std::string(kNames[part]) + ": the program's drawer and the peer in turn");
}

// The time stepped to the next of the data's three frames (read ahead already) and painted,
// with all five objects, none of them, or one alone.
void BM_Step(benchmark::State& state)
{
    const int which = (int)state.range(0);
    Show(which);
    state.SetLabel(CaseName(which));
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    int f = time->GetFrameCurrent();
    RoundMeans means({&gSteps[which], &gStepPaints[which]});
    for (auto _ : state) {
        f = (f + 1) % 3;
        const int painted = Painted();
        const auto t0 = std::chrono::steady_clock::now();
        time->SetCurrentFrameCommand(f);
        UntilPainted();
        const double ms = Ms(t0);
        means.Add({ms, (double)(Painted() - painted)});
    }
}

double Lowest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}
double Highest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

double Load()
{
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Our options, taken out before the toolkit reads the command line.
    int photoW = 640, photoH = 480, rounds = 0;
    double budget = 180;
    bool peers = true;
    std::string pictures;
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        if (std::sscanf(argv[i], "--photo=%dx%d", &photoW, &photoH) == 2) continue;
        if (std::sscanf(argv[i], "--rounds=%d", &rounds) == 1) continue;
        if (std::sscanf(argv[i], "--budget=%lf", &budget) == 1) continue;
        if (std::strcmp(argv[i], "--no-peers") == 0) {
            peers = false;
            continue;
        }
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
        const double loadAtStart = Load();
        hvbench::ScratchFolder data("hv_bench_mix_data");
        WriteImageStack(data, 64);
        std::vector<std::string> photos;
        for (int f = 0; f < 3; f++) {
            char name[64];
            std::snprintf(name, sizeof name, "lines_%04d.txt", f);
            WriteStreamlines(data.File(name), 1433 + 117 * f, 0.1 * f);
            std::snprintf(name, sizeof name, "photo_%04d.png", f);
            WritePhoto(data.File(name), photoW, photoH, f);
            photos.push_back(data.File(name));
            std::snprintf(name, sizeof name, "particles_%04d.bin", f);
            WriteParticles(data.File(name), 4000, f);
        }

        hvbench::MainWindow window;
        gView = window.View();
        if (!gView) return 1;
        gCanvas = gView->mpCGLCanvas;
        Frame();
        Painted();
        Wrap<kLines>();
        Wrap<kField>();
        Wrap<kVolume>();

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

        if (peers) MakePeers(*lines, *hf, *box, photos, pictures);

        // Enough rounds for the frame time: about the budget, at least 15.
        if (rounds <= 0) {
            std::vector<double> all;
            for (int i = 0; i < 3; i++) all.push_back(Frame());
            rounds = std::clamp((int)(budget * 1000 / (36 * std::max(Median(all), 1.0))), 15, 61);
        }
        auto common = [&](benchmark::internal::Benchmark* b) {
            b->Iterations(2)->Repetitions(rounds)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", [](const std::vector<double>& v) { return Lowest(v); })
                ->ComputeStatistics("max", [](const std::vector<double>& v) { return Highest(v); });
        };
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4}) common(benchmark::RegisterBenchmark("Frame", BM_Frame)->Arg(w)->UseRealTime());
        for (int part = 0; part < kParts && peers; part++)
            common(benchmark::RegisterBenchmark("Pair", BM_Pair)->Arg(part)->UseManualTime());
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4}) common(benchmark::RegisterBenchmark("Step", BM_Step)->Arg(w)->UseRealTime());
        const int prepared = box->mpCCurrent->mPrepareCounter + box->mpCNext->mPrepareCounter;
        benchmark::RunSpecifiedBenchmarks();
        const int preparedAfter = box->mpCCurrent->mPrepareCounter + box->mpCNext->mPrepareCounter;
        gPeers[0].reset();
        gPeers[1].reset();
        gPeers[2].reset();
        gBackground.reset();

        std::printf("\n%d rounds, each case in every round in random order, each the mean of 2 frames; medians and "
                    "(range) over the rounds\n",
                    rounds);
        std::printf("repainted frames:");
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4})
            if (!gFrames[w].empty()) std::printf(" %s %s;", CaseName(w), Text(SpreadOf(gFrames[w])).c_str());
        std::printf("\n");
        const double all = Median(gFrames[kAll]), none = Median(gFrames[kNone]);
        if (all > 0 && none > 0) {
            double sum = none;
            std::printf("each alone, less the frame with none:");
            for (int w = 0; w < 5; w++)
                if (!gFrames[w].empty()) {
                    std::printf(" %s %.1f ms;", kNames[w], Median(gFrames[w]) - none);
                    sum += Median(gFrames[w]) - none;
                }
            std::printf("\nframe with all five %.1f ms, none plus each one's share %.1f ms: %s the sum of its parts\n",
                        all, sum, all <= sum ? "at most" : "MORE than");
        }
        std::printf("CPU per frame, all threads / the thread that issues the draws (median ms):");
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4})
            if (!gFramesCpu[w].empty())
                std::printf(" %s %.1f / %.1f;", CaseName(w), Median(gFramesCpu[w]), Median(gFramesCpuMain[w]));
        std::printf("\n");
        std::printf("drawn between two glFinish calls, the program's drawer and the bare peer in turn (the peer is a "
                    "floor: its geometry made once, the program's own fragment stage); the ratio is the median of the "
                    "pairs' ratios:\n");
        for (int part = 0; part < kParts; part++) {
            if (gDraw[part].empty() || gPeer[part].empty()) continue;
            const Spread ratio = SpreadOf(gPairRatio[part]);
            std::printf("  %-13s ours %s, peer %s: %.2f\u00d7 the peer's time (%.2f-%.2f over %zu pairs; goal at most "
                        "1.5\u00d7: %s); CPU of the thread that issues the draws: ours %.1f ms, peer %.1f ms\n",
                        kNames[part], Text(SpreadOf(gDraw[part])).c_str(), Text(SpreadOf(gPeer[part])).c_str(),
                        ratio.median, ratio.low, ratio.high, gPairRatio[part].size(),
                        ratio.median <= 1.5 ? "met" : "NOT met", Median(gDrawCpu[part]), Median(gPeerCpu[part]));
        }
        std::printf("step to the next data frame and paint:");
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4})
            if (!gSteps[w].empty()) std::printf(" %s %s;", CaseName(w), Text(SpreadOf(gSteps[w])).c_str());
        std::printf("\n");
        std::printf("frames painted per step (median):");
        for (int w : {kAll, kNone, 0, 1, 2, 3, 4})
            if (!gStepPaints[w].empty()) std::printf(" %s %.1f;", CaseName(w), Median(gStepPaints[w]));
        std::printf("\n");
        std::printf("volume render data (the isosurface's input) prepared %d times during the timed frames\n",
                    preparedAfter - prepared);
        std::printf("load (1-minute average) %.2f at the start, %.2f at the end\n", loadAtStart, Load());
        return 0;
    });
    benchmark::Shutdown();
    return status;
}
