// The isosurface drawn as the scene draws it, linked to a volume box of a 64^3 field of two
// balls: only the outline until the link names a volume box, the surface lit from the blocks'
// buffers and casting stencil shadow volumes onto a floor, the wireframe material, and the
// export run that writes one OBJ file per frame instead of drawing (and stops, with a warning,
// when there is no volume to export).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsIsosurfaceDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "TIME/clsTimeCtrl.h"
#include "support/GLRegistryFixture.h"
#include "support/HookSwap.h"
#include "support/TestUtil.h"

namespace {

const int W = 320, H = 240;

// A DF3 file of n^3 8-bit samples: two balls side by side along x, 255 at their centres
// falling to 0 at radius 0.8 of the half edge (the level 0.5 lies at radius 0.4).
std::string TwoBalls(int n)
{
    std::string out;
    for (int k : {n, n, n}) {
        out += (char)((k >> 8) & 0xFF);
        out += (char)(k & 0xFF);
    }
    for (int z = 0; z < n; z++)
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                const double p[3] = {(x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1, (z + 0.5) / n * 2 - 1};
                double v = 0;
                for (double cx : {-0.5, 0.5}) {
                    const double d = std::sqrt((p[0] - cx) * (p[0] - cx) + p[1] * p[1] + p[2] * p[2]);
                    v = std::max(v, 1 - d / 0.8);
                }
                out += (char)(unsigned char)std::lround(v * 255);
            }
    return out;
}

std::vector<wxString>& Boxes()
{
    static std::vector<wxString> boxes;
    return boxes;
}

class IsosurfaceGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        simtest::SetClock(100, 0);
        Boxes().clear();
        mpHooks = std::make_unique<hvtest::HookSwap<ModelHooks_cls>>();
        mpHooks->mHooks.mpMessageBox = [](const wxString& text, const wxString&) { Boxes().push_back(text); };
        glViewport(0, 0, W, H);
        const std::string field = mDir.Write("balls.df3", TwoBalls(64));
        ReadText("SceneObjCtrl::New::VolumeBox_cls::ANY::Vol\n");
        ReadText("SceneObjCtrl::New::Isosurface_cls::ANY::Iso\n");
        mpBox = static_cast<VolumeBox_cls*>(Scene()->GetPCFromName("Vol"));
        mpIso = static_cast<Isosurface_cls*>(Scene()->GetPCFromName("Iso"));
        ASSERT_TRUE(mpBox && mpIso);
        mpBox->mCPath.SetBodyFromData(wxString::FromUTF8(field.c_str()));
        mpBox->mCDataSequence.SetBodyFromData(0LL);
    }
    void TearDown() override
    {
        mpHooks.reset();
        GLRegistryFixture::TearDown();
    }
    static SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }

    // Looking from above and in front at the origin, light 0 from above.
    static void Camera(bool lit)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, (double)W / H, 1.0, 50.0);
        ClassProvider_cls::GetPCShaderCtrl()->PrepareViewportInfo();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 4, 4, 0, 0.5, 0, 0, 1, 0);
        const float up[4] = {0.2f, 1, 0.3f, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, up);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, lit ? white : black);
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
        glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
        glEnable(GL_LIGHT0);
    }
    // The isosurface as the scene places it: its own frame lifted 1.5 above the floor.
    void DrawIso(bool box)
    {
        glPushMatrix();
        glTranslated(0, 1.5, 0);
        mpIso->mProcessedMark = 0;
        IsosurfaceDraw_cls::GLDraw(*mpIso, true, box, 1, 0, 0, 0);
        glPopMatrix();
    }
    static void Clear()
    {
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Pixels that are grey or white (the default material), not the outline's green.
    static int CountGrey(const std::vector<unsigned char>& px)
    {
        int n = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            const int r = px[i], g = px[i + 1], b = px[i + 2];
            n += r > 40 && std::abs(r - g) < 30 && std::abs(r - b) < 30;
        }
        return n;
    }
    static std::vector<int> At(const std::vector<unsigned char>& px, int x, int y)
    {
        const size_t i = 4 * ((size_t)y * W + (size_t)x);
        return {px[i], px[i + 1], px[i + 2]};
    }

    hvtest::TempDir mDir;
    std::unique_ptr<hvtest::HookSwap<ModelHooks_cls>> mpHooks;
    VolumeBox_cls* mpBox = nullptr;
    Isosurface_cls* mpIso = nullptr;
};

}  // namespace

TEST_F(IsosurfaceGL, OnlyTheOutlineUntilLinkedThenTheSurface)
{
    for (const char* link : {"None", "Nothing", "Iso"}) {  // no name, no object, not a volume box
        mpIso->mCVolumeLink.SetBodyFromData(link);
        Clear();
        Camera(true);
        DrawIso(true);
        const std::vector<unsigned char> px = ReadFrame(W, H);
        EXPECT_GT(CountLit(px), 100) << link << ": the outline";
        EXPECT_EQ(0, CountGrey(px)) << link;
        EXPECT_EQ(0, mpIso->mpCMarchingCube->GetTotalTriangle()) << link;
    }
    mpIso->mCVolumeLink.SetBodyFromData("Vol");
    for (const char* vbo : {"0", "1"}) {
        mpIso->mCUseVBO.SetBodyFromData(vbo);
        Clear();
        Camera(true);
        DrawIso(false);
        const std::vector<unsigned char> px = ReadFrame(W, H);
        EXPECT_GT(CountGrey(px), 2000) << "vbo " << vbo;
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("isosurface_vbo") + vbo + ".png", px, W, H));
    }
    EXPECT_GT(mpIso->mpCMarchingCube->GetTotalTriangle(), 1000);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(IsosurfaceGL, CastsShadowVolumesOntoTheFloorFromItsBlocksBuffers)
{
    mpIso->mCVolumeLink.SetBodyFromData("Vol");
    ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::Floor\n");
    auto* floor = static_cast<MeshObj_cls*>(Scene()->GetPCFromName("Floor"));
    ASSERT_TRUE(floor);
    floor->mCPath.SetBodyFromData(
        wxString::FromUTF8(mDir.Write("floor.obj", "v -6 0 -6\nv 6 0 -6\nv 6 0 6\nv -6 0 6\nf 1 4 3 2\n").c_str()));
    floor->mCCastShadow.SetBodyFromData(0);
    floor->mCUseMaterial.SetBodyFromData(0);
    ShadowVolumeCtrl_cls* sv = ClassProvider_cls::GetPCShadowVolumeCtrl();
    sv->mCUseShadowVolume.SetBodyFromData(1);
    ClassProvider_cls::GetPCShadowMapCtrl()->BindShadowMap(0, 0);
    auto all = [&]() {
        MeshObjDraw_cls::GLDraw(*floor, 1, 0, 0, 0);
        DrawIso(false);
    };
    struct Case {
        const char* vbo;
        const char* cast;
        bool shadowed;
    } cases[] = {{"1", "1", true}, {"1", "0", false}, {"0", "1", false}};
    for (const Case& c : cases) {
        mpIso->mCUseVBO.SetBodyFromData(c.vbo);
        mpIso->mCCastShadow.SetBodyFromData(c.cast);
        Clear();
        Camera(true);
        all();
        sv->PushState();
        sv->SetStencilState();
        all();
        sv->SetShadowedArea();
        Camera(false);
        all();
        sv->PopState();
        glDisable(GL_LIGHTING);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        const std::vector<unsigned char> px = ReadFrame(W, H);
        const std::string name = std::string("isosurface_shadow_vbo") + c.vbo + "_cast" + c.cast + ".png";
        EXPECT_TRUE(hvtest::SaveTestPicture(name, px, W, H));
        // The floor where the light (leaning toward +x and +z) puts the shadow of the right
        // ball's centre, and an open spot of the floor beside the balls.
        GLdouble mv[16], pr[16], ux, uy, uz, ox, oy, oz;
        GLint vp[4] = {0, 0, W, H};
        Camera(true);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        gluProject(0.2, 0, -0.45, mv, pr, vp, &ux, &uy, &uz);
        gluProject(-2.5, 0, 1.5, mv, pr, vp, &ox, &oy, &oz);
        const std::vector<int> under = At(px, (int)ux, (int)uy), open = At(px, (int)ox, (int)oy);
        const int sumUnder = under[0] + under[1] + under[2], sumOpen = open[0] + open[1] + open[2];
        EXPECT_GT(sumOpen, 200) << name;
        if (c.shadowed) EXPECT_LT(sumUnder, sumOpen / 2) << name;
        else EXPECT_GT(sumUnder, sumOpen * 3 / 4) << name;
    }
    glDisable(GL_LIGHT0);
}

TEST_F(IsosurfaceGL, WireframeMaterialDrawsLines)
{
    // Lines one pixel wide, whatever width a test before this one in the program left.
    glLineWidth(1.0f);
    mpIso->mCVolumeLink.SetBodyFromData("Vol");
    Clear();
    Camera(true);
    DrawIso(false);
    const int solid = CountGrey(ReadFrame(W, H));
    mpIso->mpCMaterial->mCWireframe.SetBodyFromData(1);
    Clear();
    Camera(true);
    DrawIso(false);
    const std::vector<unsigned char> px = ReadFrame(W, H);
    EXPECT_TRUE(hvtest::SaveTestPicture("isosurface_wireframe.png", px, W, H));
    const int lines = CountGrey(px);
    EXPECT_GT(lines, 200);
    EXPECT_LT(lines, solid);
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(GL_FILL, mode[0]);
}

TEST_F(IsosurfaceGL, ExportRunWritesOneObjFilePerStepAndDrawsNothing)
{
    mpIso->mCVolumeLink.SetBodyFromData("Vol");
    mpIso->mCPathExporter.SetBodyFromData(wxString::FromUTF8(mDir.File("iso_0000.obj").c_str()));
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    ASSERT_TRUE(mpIso->Export());
    time->ExportCommand();
    for (int frame : {0, 3}) {
        time->mCFrameCurrent.SetBodyFromData(frame);
        time->mbExportStepDone = false;
        for (int draw = 0; draw < 2; draw++) {
            Clear();
            Camera(true);
            DrawIso(false);
            EXPECT_EQ(0, CountLit(ReadFrame(W, H))) << frame;
        }
        EXPECT_TRUE(time->mbExportStepDone) << frame;
        EXPECT_TRUE(time->mbExporting) << "the second draw of the step is not refused";
        char name[32];
        std::snprintf(name, sizeof name, "iso_%04d.obj", time->GetCurrentStep());
        const std::string text = hvtest::ReadFileBytes(mDir.File(name));
        EXPECT_EQ(0u, text.find("v ")) << name;
        EXPECT_NE(std::string::npos, text.find("\nf ")) << name;
    }

    // Without a volume the run cannot write its frame: it stops with the reason, no box.
    mpIso->mCVolumeLink.SetBodyFromData("None");
    time->mCFrameCurrent.SetBodyFromData(5);
    time->mbExportStepDone = false;
    DrawIso(false);
    EXPECT_FALSE(mpIso->mbExporting);
    EXPECT_FALSE(time->mbExporting);
    EXPECT_TRUE(time->mstrRunStopped.EndsWith("The isosurface is linked to no volume box.")) << time->mstrRunStopped;
    EXPECT_TRUE(Boxes().empty());
}

// A step whose box holds no data is never written: drawn in an export run, the isosurface stops
// the run at that step with the box's reason, writes nothing and leaves the step undone.
TEST_F(IsosurfaceGL, ExportStopsAtAStepWhoseBoxHoldsNoDataWithTheReason)
{
    mpIso->mCVolumeLink.SetBodyFromData("Vol");
    std::string shortFile = TwoBalls(16);
    shortFile.resize(100);
    std::string huge = TwoBalls(2);
    for (int k : {0, 2, 4}) {  // 32767^3 voxels
        huge[(size_t)k] = (char)0x7F;
        huge[(size_t)k + 1] = (char)0xFF;
    }
    struct Case {
        const char* what;
        std::string path;
        bool numbered;
        const char* reason;
    } cases[] = {
        {"a file that is gone", mDir.File("gone.df3"), false, "gone.df3: No such file or directory"},
        {"numbered files none of which is there", mDir.File("gone_0000.df3"), true, "gone_0000.df3\" names no file"},
        {"a file cut short", mDir.Write("short.df3", shortFile), false, "short.df3: the file is cut short"},
        {"a read refused", mDir.Write("huge.df3", huge), false,
         "huge.df3: DF3 volume of 32767 x 32767 x 32767 voxels is too large"},
        {"no path", "", false, "holds no data for this step: it has no path"},
    };
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mpBox->mCPath.SetBodyFromData(wxString::FromUTF8(c.path.c_str()));
        mpBox->mCDataSequence.SetBodyFromData(c.numbered ? 1LL : 0LL);
        const std::string out = mDir.File("none" + std::to_string(run++) + "_0000.obj");
        mpIso->mCPathExporter.SetBodyFromData(wxString::FromUTF8(out.c_str()));
        ASSERT_TRUE(mpIso->Export());
        time->ExportCommand();
        mpBox->mProcessedMark = 0;
        DrawIso(false);
        EXPECT_FALSE(mpIso->mbExporting);
        EXPECT_FALSE(time->mbExporting);
        EXPECT_FALSE(time->mbExportStepDone);
        EXPECT_TRUE(time->mstrRunStopped.StartsWith("The export stopped at step 0 (frame 0, sub-frame 0)"))
            << time->mstrRunStopped;
        EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find("The volume box \"Vol\" holds no data for this step: "))
            << time->mstrRunStopped;
        EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find(c.reason)) << time->mstrRunStopped;
        EXPECT_FALSE(wxFileExists(wxString::FromUTF8(out.c_str())));
    }
    EXPECT_TRUE(Boxes().empty());
}
