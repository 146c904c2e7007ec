// Frames of particles drawn as spheres, 6 and 12 pixels across, 256k and 1M of them, against a
// bare GL program on the same server that draws the same picture:
// - pseudo spheres ("PseudoSphere": points shaded as spheres, no depth of their own) against a
//   point sprite shaded as the same sphere, writing no depth either;
// - lit spheres ("Phong" at the finest division: each sphere ray-cast over a point, writing the
//   depth of its surface, so that planes and other spheres cut it where they cut the mesh)
//   against a point sprite that tests the same disc around the sphere's centre, shades it with
//   the same light and writes the same depth (gl_FragDepth).
// The peers are floors: the least a program written for this one view (orthographic, one
// directional light, one material, data uploaded once) has to do for the same picture. Both
// sides take their colours from the material's colour table and the light from the same GL
// state, draw the same particles (same positions, same radius, depth tested) into the same
// 1024 x 768 target with the data uploaded before the frames, so a frame is the drawing alone.
//
// Rounds: one frame of each side in turn, who goes first alternating, as many rounds as fill
// about 12 s (at least 11); the figure is the median of the rounds' ratios, with their range.
// The pictures are checked twice: on the timed frame, the pixels each side covers (not
// background) and the pixels where the two pictures differ by more than 3/255 in a channel;
// on sparse spheres (none overlapping, centres at random sub-pixel places), the pixels each
// side covers against the count of pixel centres inside the discs, worked out here. (That
// count showed lit spheres covering 7 % more pixels than their discs at 6 pixels, 1.9 % at 12,
// with ragged rims: the ray's distances, squared from the near plane ten units away, rounded
// away the sphere's own square. They are taken from the ray's point nearest the centre now.)
//
// Where the lit spheres' time goes beyond the peer's (1M spheres of 6 pixels, LP_NUM_THREADS=2;
// the bench prints the CPU a frame of both): all threads 1,998 ms against 1,655 at load 11
// (2,356 against 1,703 at load 30), the issuing thread 208 against 80 (224 against 76). Two
// thirds to three quarters of the difference is the fragment stage: a ray set up per fragment
// from the inverse projection (two matrix products, a division and a normalisation) where the
// peer takes the pixel's offset from a centre worked out per sphere.
// The rest is on the issuing thread, where the software renderer runs the vertex stage (four
// rows of the colour table read per sphere, the point's size found from the four corners of
// the square that covers the outline) beside the drawer's own walk over the particles. The
// ray-cast serves any projection and view, which the peer's disc test does not; an ortho-only
// shortcut would round differently and change the pictures.
//
// --pictures=DIR writes both sides' pictures of each case there (sparse and timed frames).
// Needs an X display (Xvfb gives Mesa's software renderer):
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_ParticleSpheres
#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "MYGL/clsVBOSphere.h"
#include "ParticleBench.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleForRender.h"

namespace {

const int kW = 1024, kH = 768;
const float kPixel = 2.0f / (float)kW;  // view units per pixel (the view is [-1, 1] x [-0.75, 0.75])
Particle_cls* gParticle = nullptr;
std::string gPictures;  // --pictures=DIR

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
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "peer program: %s\n", log);
        std::exit(1);
    }
    return program;
}

// The light both peers shade with: the material's four colour rows and light 0 of the GL state,
// as the program's sphere shading sums them (emission and ambient light, then diffuse and a
// specular power of 32 with the view vector towards the eye).
const char* kPeerLight =
    "uniform vec3 emission, kd, ks, ka;\n"
    "vec3 Shade(vec3 N, vec3 P) {\n"
    "  vec3 L = normalize(gl_LightSource[0].position.xyz);\n"
    "  vec3 V = normalize(-P);\n"
    "  vec3 base = emission + gl_LightModel.ambient.rgb * ka + gl_LightSource[0].ambient.rgb * ka;\n"
    "  float nl = max(dot(N, L), 0.0);\n"
    "  float s = nl > 0.0 ? pow(max(dot(N, normalize(L + V)), 0.0), 32.0) : 0.0;\n"
    "  return base + nl * gl_LightSource[0].diffuse.rgb * kd + s * gl_LightSource[0].specular.rgb * ks;\n"
    "}\n";

// The pseudo spheres' peer: a point sprite of the diameter shaded as a sphere, no depth written.
GLuint PseudoPeer()
{
    static GLuint program = 0;
    if (program) return program;
    const char* vs =
        "#version 330 compatibility\n"
        "uniform float diameter;\n"
        "out vec3 vEye;\n"
        "void main() {\n"
        "  vec4 e = gl_ModelViewMatrix * gl_Vertex;\n"
        "  vEye = e.xyz;\n"
        "  gl_Position = gl_ProjectionMatrix * e;\n"
        "  gl_PointSize = diameter;\n"
        "}\n";
    const std::string fs = std::string("#version 330 compatibility\n") + kPeerLight +
                           "in vec3 vEye;\n"
                           "void main() {\n"
                           "  vec2 p = gl_PointCoord * 2.0 - 1.0;\n"
                           "  float r2 = dot(p, p);\n"
                           "  if (r2 > 1.0) discard;\n"
                           "  gl_FragColor = vec4(Shade(vec3(p.x, -p.y, sqrt(1.0 - r2)), vEye), 1.0);\n"
                           "}\n";
    program = Compile(vs, fs.c_str());
    return program;
}

// The lit spheres' peer: a point sprite over the sphere that keeps the pixels whose centres lie
// within its radius of its centre, and writes the depth and shading of the sphere's near side
// there (an orthographic view: the ray through a pixel runs along -z).
GLuint LitPeer()
{
    static GLuint program = 0;
    if (program) return program;
    const char* vs =
        "#version 330 compatibility\n"
        "uniform float radius;\n"      // view units
        "uniform vec2 viewportHalf;\n"  // half the viewport's width and height in pixels
        "flat out vec3 vCentre;\n"
        "flat out vec2 vCentreWin;\n"
        "flat out float vRadiusPx;\n"
        "void main() {\n"
        "  vec4 e = gl_ModelViewMatrix * gl_Vertex;\n"
        "  vCentre = e.xyz / e.w;\n"
        "  vec4 c = gl_ProjectionMatrix * vec4(vCentre, 1.0);\n"
        "  vCentreWin = (c.xy / c.w + 1.0) * viewportHalf;\n"
        "  vRadiusPx = radius * gl_ProjectionMatrix[0][0] * viewportHalf.x;\n"
        "  gl_Position = gl_ProjectionMatrix * vec4(vCentre + vec3(0.0, 0.0, radius), 1.0);\n"
        "  gl_PointSize = ceil(2.0 * vRadiusPx);\n"
        "}\n";
    const std::string fs = std::string("#version 330 compatibility\n") + kPeerLight +
                           "uniform float radius;\n"
                           "flat in vec3 vCentre;\n"
                           "flat in vec2 vCentreWin;\n"
                           "flat in float vRadiusPx;\n"
                           "void main() {\n"
                           "  vec2 d = (gl_FragCoord.xy - vCentreWin) / vRadiusPx;\n"
                           "  float r2 = dot(d, d);\n"
                           "  if (r2 > 1.0) discard;\n"
                           "  vec3 N = vec3(d, sqrt(1.0 - r2));\n"
                           "  vec3 P = vCentre + radius * N;\n"
                           "  vec4 clip = gl_ProjectionMatrix * vec4(P, 1.0);\n"
                           "  gl_FragDepth = 0.5 * (gl_DepthRange.diff * clip.z / clip.w + gl_DepthRange.near + "
                           "gl_DepthRange.far);\n"
                           "  gl_FragColor = vec4(Shade(N, P), 1.0);\n"
                           "}\n";
    program = Compile(vs, fs.c_str());
    return program;
}

void SetPeerColours(GLuint program, const ParticleForRender_cls& d)
{
    const char* names[4] = {"emission", "kd", "ks", "ka"};
    glUseProgram(program);
    for (int r = 0; r < 4; r++) {
        float rgb[3];
        hvbench::TableRow(d, d.GetColorCurveS(0), d.GetColorCurveT(0), r, rgb);
        glUniform3fv(glGetUniformLocation(program, names[r]), 1, rgb);
    }
    glUseProgram(0);
}

// CPU milliseconds so far of the process (RUSAGE_SELF) or of the calling thread (RUSAGE_THREAD).
double CpuMs(int who)
{
    struct rusage u;
    getrusage(who, &u);
    return 1e3 * (u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-3 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The target's pixels.
std::vector<unsigned char> Pixels()
{
    std::vector<unsigned char> px((size_t)kW * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// With --pictures, the target's pixels as DIR/<name>.png.
void SavePicture(const std::vector<unsigned char>& px, const std::string& name)
{
    if (gPictures.empty()) return;
    wxImage image(kW, kH);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            std::copy_n(&px[((size_t)(kH - 1 - y) * kW + x) * 4], 3, image.GetData() + ((size_t)y * kW + x) * 3);
    image.SaveFile(wxString::FromUTF8((gPictures + "/" + name + ".png").c_str()), wxBITMAP_TYPE_PNG);
}

long long Covered(const std::vector<unsigned char>& px)
{
    long long n = 0;
    for (size_t k = 0; k < px.size(); k += 4) n += px[k] + px[k + 1] + px[k + 2] > 0;
    return n;
}

// Pixels where some channel of the two pictures differs by more than tolerance.
long long Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance)
{
    long long n = 0;
    for (size_t k = 0; k < a.size(); k += 4)
        n += std::abs(a[k] - b[k]) > tolerance || std::abs(a[k + 1] - b[k + 1]) > tolerance ||
             std::abs(a[k + 2] - b[k + 2]) > tolerance;
    return n;
}

// The material of kind 0 (pseudo spheres) or 1 (lit spheres), prepared as a preparation leaves
// the render data's parameter bits and colour table.
void UseMaterial(int kind)
{
    MaterialParticle_cls* m = gParticle->GetPCMaterial(0);
    m->mCBaseType.SetBodyFromData(kind == 0 ? 0 : 2);
    m->mCShaderTypePoint.SetBodyFromData(2);      // "PseudoSphere"
    m->mCShaderTypeSphere.SetBodyFromData(1);     // "Phong"
    gParticle->mCSphereDepth.SetBodyFromData(4);  // the finest division, which lit spheres ray-cast
    gParticle->mProcessedMark = 0;
    gParticle->mpCCurrent->mChangeCounter++;
    gParticle->PrepareDraw(0, 0, true);
    ParticleForRenderDraw_cls::SetColorCurveTexture(*gParticle->mpCCurrent);
}

// The drawer's size of a sphere `diameter` pixels across: pixels for points, the radius in view
// units for lit spheres.
float DrawerSize(int kind, float diameter)
{
    return kind == 0 ? diameter : 0.5f * diameter * kPixel;
}

// The two sides' frames of the render data's particles, each returning its time in ms.
class Sides {
    using Clock = std::chrono::steady_clock;

public:
    Sides(int kind, float diameter) : mKind(kind), mDiameter(diameter)
    {
        mProgram = kind == 0 ? PseudoPeer() : LitPeer();
        glGenBuffers(1, &mVBO);
        Upload();
        SetPeerColours(mProgram, *gParticle->mpCCurrent);
    }
    ~Sides() { glDeleteBuffers(1, &mVBO); }
    // After the render data's positions changed.
    void Upload()
    {
        const ParticleForRender_cls& d = *gParticle->mpCCurrent;
        mN = d.mNumParticle;
        glBindBuffer(GL_ARRAY_BUFFER, mVBO);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(mN * 3 * sizeof(float)), d.mpXYZ, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    double Ours()
    {
        const auto t0 = Clock::now();
        Clear();
        gParticle->mProcessedMark = 0;
        float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ParticleDraw_cls::GLDraw(*gParticle, true, false, 1, 0, 0, identity, identity, identity, true);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    double Peer()
    {
        const auto t0 = Clock::now();
        Clear();
        glUseProgram(mProgram);
        if (mKind == 0) {
            glUniform1f(glGetUniformLocation(mProgram, "diameter"), mDiameter);
        } else {
            glUniform1f(glGetUniformLocation(mProgram, "radius"), DrawerSize(1, mDiameter));
            glUniform2f(glGetUniformLocation(mProgram, "viewportHalf"), 0.5f * kW, 0.5f * kH);
        }
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        hvbench::DrawBarePoints(mVBO, mN);
        glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
        glUseProgram(0);
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

private:
    int mKind;
    float mDiameter;
    GLuint mProgram = 0, mVBO = 0;
    long long mN = 0;
};

// Sparse spheres: a grid three diameters apart, each centre moved by up to a pixel either way
// and spread in depth, none overlapping another. Fills the render data and returns the pixel
// centres that lie inside the discs (the analytic coverage).
long long FillSparse(float diameter, float size)
{
    const float step = 3.0f * diameter;  // pixels
    const int columns = (int)((kW - 2 * diameter) / step), rows = (int)((kH - 2 * diameter) / step);
    ParticleForRender_cls& d = *gParticle->mpCCurrent;
    hvbench::FillRandomParticles(d, (long long)columns * rows, size, 1.0f, d.GetStateBits(0));
    unsigned int seed = 11u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / 16777216.0f;
    };
    const float r = 0.5f * diameter;
    long long inside = 0;
    for (int j = 0; j < rows; j++)
        for (int i = 0; i < columns; i++) {
            // Window coordinates of the centre, then the view's.
            const float wx = diameter + step * (float)i + 2.0f * next() - 1.0f;
            const float wy = diameter + step * (float)j + 2.0f * next() - 1.0f;
            float* p = d.mpXYZ[(long long)j * columns + i];
            p[0] = wx * kPixel - 1.0f;
            p[1] = wy * kPixel - 0.75f;
            // The centre as the GPU sees it, in float as the position is stored.
            const double cx = ((double)p[0] + 1.0) / kPixel, cy = ((double)p[1] + 0.75) / kPixel;
            for (int y = (int)std::floor(cy - r) - 1; y <= (int)std::ceil(cy + r) + 1; y++)
                for (int x = (int)std::floor(cx - r) - 1; x <= (int)std::ceil(cx + r) + 1; x++) {
                    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                    inside += dx * dx + dy * dy <= (double)r * r;
                }
        }
    d.mChangeCounter++;
    d.mSortCounter++;
    return inside;
}

// One frame of each side (the first compiles and uploads), their pictures kept (and with
// --pictures written as <name>_ours and <name>_peer).
void BothPictures(Sides& sides, const std::string& name, std::vector<unsigned char>& ours,
                  std::vector<unsigned char>& peer)
{
    sides.Ours();
    ours = Pixels();
    sides.Peer();
    peer = Pixels();
    SavePicture(ours, name + "_ours");
    SavePicture(peer, name + "_peer");
}

// The pixels each side covers on sparse spheres, against the analytic count.
void SparseCoverage(int kind, float diameter, const std::string& name)
{
    const long long inside = FillSparse(diameter, DrawerSize(kind, diameter));
    Sides sides(kind, diameter);
    std::vector<unsigned char> oursPx, peerPx;
    BothPictures(sides, name + "_sparse", oursPx, peerPx);
    const long long ours = Covered(oursPx), peer = Covered(peerPx);
    const long long n = gParticle->mpCCurrent->mNumParticle;
    std::printf("  sparse %lld spheres: pixels covered: ours %lld, peer %lld, pixel centres inside the discs %lld "
                "(ours %.4f of that, peer %.4f; a disc of this diameter holds %.1f on average)\n",
                n, ours, peer, inside, (double)ours / (double)inside, (double)peer / (double)inside,
                M_PI * 0.25 * diameter * diameter);
}

// args: kind (0 pseudo spheres, 1 lit spheres), diameter in pixels, count.
void BM_Spheres(benchmark::State& state)
{
    const int kind = (int)state.range(0);
    const float diameter = (float)state.range(1);
    const long long n = state.range(2);
    const char* name = kind == 0 ? "pseudo spheres" : "lit spheres";
    UseMaterial(kind);
    std::printf("%s, %.0f pixels across, %lld:\n", name, diameter, n);
    const std::string file = std::string(kind == 0 ? "pseudo_" : "lit_") + std::to_string((int)diameter) + "px_" +
                             std::to_string(n);
    SparseCoverage(kind, diameter, file);
    ParticleForRender_cls& d = *gParticle->mpCCurrent;
    hvbench::FillRandomParticles(d, n, DrawerSize(kind, diameter), 1.0f, d.GetStateBits(0));
    Sides sides(kind, diameter);
    std::vector<unsigned char> oursPx, peerPx;
    BothPictures(sides, file, oursPx, peerPx);
    const double pair = (sides.Ours() + sides.Peer()) / 1000.0;
    const int rounds = hvbench::RoundsFor(pair, 12.0, 11, 101);
    // CPU milliseconds of each frame: all threads, and the thread that issues the draws (the
    // software renderer shades the vertices there, the fragments on its own threads).
    std::vector<double> cpu[2][2];
    auto timed = [&](int side) {
        const double all = CpuMs(RUSAGE_SELF), issuing = CpuMs(RUSAGE_THREAD);
        const double ms = side == 0 ? sides.Ours() : sides.Peer();
        cpu[side][0].push_back(CpuMs(RUSAGE_SELF) - all);
        cpu[side][1].push_back(CpuMs(RUSAGE_THREAD) - issuing);
        return ms;
    };
    hvbench::PairedRounds pairs;
    for (auto _ : state)
        for (int r = 0; r < rounds; r++) pairs.Take(r, [&] { return timed(0); }, [&] { return timed(1); });
    state.counters["ours_ms"] = hvbench::PairedRounds::Median(pairs.ours);
    state.counters["peer_ms"] = hvbench::PairedRounds::Median(pairs.peer);
    state.counters["ours_over_peer"] = hvbench::PairedRounds::Median(pairs.ratio);
    state.counters["rounds"] = (double)pairs.Size();
    std::printf("  timed frame: pixels covered: ours %lld, peer %lld of %d; pixels differing by more than 3/255: %lld\n",
                Covered(oursPx), Covered(peerPx), kW * kH, Differing(oursPx, peerPx, 3));
    char what[96];
    std::snprintf(what, sizeof what, "  %s %.0f px, %lld", name, diameter, n);
    pairs.Print(what, kind == 0 ? "point-sprite peer" : "depth-writing point-sprite peer");
    using hvbench::PairedRounds;
    std::printf("  CPU a frame (medians), all threads / the issuing thread: ours %.0f / %.0f ms, peer %.0f / %.0f ms\n",
                PairedRounds::Median(cpu[0][0]), PairedRounds::Median(cpu[0][1]), PairedRounds::Median(cpu[1][0]),
                PairedRounds::Median(cpu[1][1]));
}

}  // namespace

// One iteration holds all the rounds of a case (as many as its frame time allows).
BENCHMARK(BM_Spheres)
    ->ArgsProduct({{0, 1}, {6, 12}, {262144, 1000000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    gPictures = hvbench::TakeOption(argc, argv, "--pictures=");
    const double load = hvbench::LoadAverage();
    const int status = hvbench::RunWithParticleObject(argc, argv, kW, kH, 1.0f, [](Particle_cls* particle) {
        gParticle = particle;
        wxInitAllImageHandlers();
        // The sphere mesh, as a view's first paint makes it.
        ClassProvider_cls::GetPCVBOSphere()->Initialize();
        SetLight();
        std::printf("target %d x %d, orthographic, one directional light, data uploaded before the frames; rounds of "
                    "one frame of each side, who goes first alternating\n",
                    kW, kH);
        benchmark::RunSpecifiedBenchmarks();
        gParticle = nullptr;
    });
    std::printf("fair: same particles, radius, light, colours, target and depth test; the lit spheres' peer writes "
                "its depth as ours does; the peers are floors (this view only)\n");
    hvbench::PrintLoad(load);
    benchmark::Shutdown();
    return status;
}
