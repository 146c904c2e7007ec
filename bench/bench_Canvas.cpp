// Frames per second of a 3D view rendering 100 lit spheres on a floor in a 1280 x 960 window,
// without and with shadow maps of the one point light. Needs an X display (Xvfb gives Mesa's
// software renderer): xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_Canvas
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <vector>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsSaveFile.h"
#include "FILEIO/clsProjectReader.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "clsMain.h"

namespace {

GLCanvas_cls* gCanvas = nullptr;

void ReadText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
    std::memcpy(buf, bytes.data(), bytes.length() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
}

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
            std::snprintf(line, sizeof line, "f %d %d %d %d\n", a, b, b + seg, a + seg);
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
        ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::" + name + "\n");
        auto* m = static_cast<MeshObj_cls*>(scene->GetPCFromName(name));
        m->mCPath.SetBodyFromData(path);
        m->mCUseMaterial.SetBodyFromData(0);  // opaque, in the file's colours
        m->GetPCParamGroup("Position", "")->SetInitValue(x, y, 0.0, 0.0);
    };
    mesh("Floor", floor, 0, 0);
    for (int i = 0; i < 100; ++i) mesh(wxString::Format("S%d", i), sphere, (i % 10) * 1.2 - 5.4, (i / 10) * 1.2 - 5.4);
    ReadText("SceneObjCtrl::New::LightSource_cls::PointLight::Sun\n");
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

// With HV_BENCH_SHOT_DIR set, the rendered picture is kept there for a person to look at.
void KeepPicture(const char* name)
{
    const char* dir = std::getenv("HV_BENCH_SHOT_DIR");
    FBO_cls* fbo = gCanvas->mpCFBORenderOut;
    if (!dir || !fbo) return;
    gCanvas->SetGLContext(true);
    const int w = fbo->mWidthFBO, h = fbo->mHeightFBO;
    std::vector<unsigned char> px((size_t)w * h * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) std::memcpy(image.GetData() + (size_t)y * w * 3, &px[(size_t)(h - 1 - y) * w * 3], (size_t)w * 3);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString(dir) + "/" + name, wxBITMAP_TYPE_PNG);
}

void RunFrames(benchmark::State& state, bool shadows)
{
    ClassProvider_cls::GetPCShadowMapCtrl()->mCUseShadowMap.SetBodyFromData(shadows ? 1 : 0);
    Frame();  // the first frame reads the meshes and makes the buffers
    KeepPicture(shadows ? "bench_canvas_shadows.png" : "bench_canvas.png");
    long long frames = 0;
    for (auto _ : state) {
        if (!Frame()) state.SkipWithError("the view did not paint");
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
}

void BM_HundredSpheres(benchmark::State& state) { RunFrames(state, false); }
void BM_HundredSpheresShadowMaps(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_HundredSpheres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_HundredSpheresShadowMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    int rc = 0;
    {
        auto main = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        wxString dir = wxFileName::CreateTempFileName("hv_bench_canvas");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir);
        BuildScene(dir);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1280, 960));
        View3D_cls* view = new View3D_cls(frame);
        view->mCNumPanelShown.SetBodyFromData(0);
        view->HideAndShowNumPanel();
        view->mCViewPos.SetBodyFromData("0 -12 9");
        frame->Show();
        for (int i = 0; i < 30; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        gCanvas = view->mpCGLCanvas;
        int vw, vh, cw, ch;
        gCanvas->GetWindowSize(&vw, &vh, &cw, &ch);
        std::printf("canvas %d x %d, render buffer %d, 100 spheres of 576 faces and a floor, one point light\n", cw,
                    ch, view->GetBufferSize());
        benchmark::RunSpecifiedBenchmarks();
        frame->Destroy();
        for (int i = 0; i < 10; ++i) wxYield();
        ClassProvider_cls::DeleteSingleton();
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return rc;
}
