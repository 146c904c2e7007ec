// The height field drawn as the scene draws it, from a PNG whose red channel holds a bump and
// whose green channel a ramp: the surface rises where the chosen channel is bright, the rim
// closes the block, grids are shared by images of one size and built again after the cache
// was emptied, the heights follow every change of image, also to one of the same size, and the
// surface casts stencil shadow volumes. Without the heights worked out ahead the picture is the
// same.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GLSL/clsShaderCtrl.h"
#include "GLSL/clsShaderItem.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsTextureProvider.h"
#include "MYGL/clsVBOHFProvider.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsHeightFieldDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "support/GLRegistryFixture.h"
#include "support/GLTestContext.h"
#include "support/TestUtil.h"

namespace {

const int FieldW = 320, FieldH = 240;

// A w x h RGBA picture: red a round bump in the middle (1 at the centre, 0 from half the
// width on), green a ramp along x, blue 0.
std::string HeightImage(hvtest::TempDir& dir, const std::string& name, int w, int h, bool flat = false)
{
    std::vector<unsigned char> rgba((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
            const double r = flat ? 0.0 : std::max(0.0, 1 - std::sqrt(u * u + v * v) / 0.6);
            unsigned char* p = &rgba[4 * ((size_t)y * w + x)];
            p[0] = (unsigned char)std::lround(255 * r);
            p[1] = (unsigned char)std::lround(255.0 * x / (w - 1));
            p[2] = 0;
            p[3] = 255;
        }
    const std::string path = dir.File(name);
    EXPECT_TRUE(hvtest::SaveRGBAPng(path, rgba, w, h));
    return path;
}

class HeightFieldGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        simtest::SetClock(100, 0);
        glViewport(0, 0, FieldW, FieldH);
        mImage = HeightImage(mDir, "bump.png", 40, 30);
    }
    static SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    HeightField_cls* Add(const wxString& name, const std::string& path)
    {
        ReadText("SceneObjCtrl::New::HeightField_cls::ANY::" + name + "\n");
        auto* hf = static_cast<HeightField_cls*>(Scene()->GetPCFromName(name));
        if (hf) hf->mCPath.SetBodyFromData(wxString::FromUTF8(path.c_str()));
        return hf;
    }
    static void Clear()
    {
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    static void Light(bool lit)
    {
        const float from[4] = {0.3f, -0.2f, 1, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, from);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, lit ? white : black);
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
        glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
        glEnable(GL_LIGHT0);
    }
    // Looking down at the block from the front right, z up.
    static void Oblique(bool lit = true)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40.0, (double)FieldW / FieldH, 0.5, 50.0);
        ClassProvider_cls::GetPCShaderCtrl()->PrepareViewportInfo();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(2.6, -3.6, 3.4, 0, 0, 0.4, 0, 0, 1);
        Light(lit);
    }
    // From -y and a little above, x to the right and z up, x from -1.25 to 1.25.
    static void Side()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -0.25, -0.25 + 2.5 * FieldH / FieldW, -10, 10);
        ClassProvider_cls::GetPCShaderCtrl()->PrepareViewportInfo();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, -5, 1, 0, 0, 0, 0, 0, 1);
        Light(true);
    }
    static void Draw(HeightField_cls* hf, bool box = false)
    {
        hf->mProcessedMark = 0;
        HeightFieldDraw_cls::GLDraw(*hf, box, 1, 0, 0, 0, false);
    }
    // The height (in rows from the bottom) of the lit run of a pixel column.
    static int ColumnTop(const std::vector<unsigned char>& px, int x)
    {
        int top = -1;
        for (int y = 0; y < FieldH; y++) {
            const unsigned char* p = &px[4 * ((size_t)y * FieldW + x)];
            if (p[0] + p[1] + p[2] > 20) top = y;
        }
        return top;
    }

    hvtest::TempDir mDir;
    std::string mImage;
};

}  // namespace

TEST_F(HeightFieldGL, TheChosenChannelLiftsTheSurface)
{
    HeightField_cls* hf = Add("HF", mImage);
    ASSERT_TRUE(hf);
    hf->mCUseRim.SetBodyFromData(1);
    Clear();
    Oblique();
    Draw(hf, true);
    std::vector<unsigned char> px = ReadFrame(FieldW, FieldH);
    EXPECT_TRUE(hvtest::SaveTestPicture("heightfield_bump.png", px, FieldW, FieldH));
    EXPECT_GT(CountLit(px), 8000);
    EXPECT_TRUE(hf->IsDataValid());
    EXPECT_EQ(wxString::FromUTF8(mImage.c_str()), hf->mStrPathChecked);
    EXPECT_EQ(40, hf->mRimWidth);
    EXPECT_EQ(30, hf->mRimHeight);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // From the side: red (a bump) is tallest in the middle; green (a ramp) rises to the right.
    struct Case {
        int channel;
        const char* shot;
    } cases[] = {{0, "heightfield_side_red.png"}, {1, "heightfield_side_green.png"}};
    for (const Case& c : cases) {
        hf->mCChannel.SetBodyFromData(c.channel);
        Clear();
        Side();
        Draw(hf);
        px = ReadFrame(FieldW, FieldH);
        EXPECT_TRUE(hvtest::SaveTestPicture(c.shot, px, FieldW, FieldH));
        const int left = ColumnTop(px, FieldW / 2 - 100), middle = ColumnTop(px, FieldW / 2), right = ColumnTop(px, FieldW / 2 + 100);
        if (c.channel == 0) {
            EXPECT_GT(middle, left + 40) << c.shot;
            EXPECT_GT(middle, right + 40) << c.shot;
        } else {
            EXPECT_GT(right, middle + 20) << c.shot;
            EXPECT_GT(middle, left + 20) << c.shot;
        }
    }
}

TEST_F(HeightFieldGL, ImagesOfOneSizeShareAGridUntilTheCacheIsEmptied)
{
    const std::string other = HeightImage(mDir, "wide.png", 64, 30);
    HeightField_cls* a = Add("A", mImage);
    HeightField_cls* b = Add("B", mImage);
    ASSERT_TRUE(a && b);
    VBOHFProvider_cls* provider = ClassProvider_cls::GetPCVBOHFProvider();
    provider->ClearAll();
    Clear();
    Oblique();
    Draw(a);
    Draw(b);
    EXPECT_EQ(1u, provider->mVpCVBO.size());
    b->mCPath.SetBodyFromData(wxString::FromUTF8(other.c_str()));
    Draw(b);
    EXPECT_EQ(2u, provider->mVpCVBO.size());
    EXPECT_EQ(64, b->mRimWidth);
    provider->ClearAll();
    Draw(a);
    ASSERT_EQ(1u, provider->mVpCVBO.size());
    EXPECT_NE(0u, provider->mVpCVBO[0]->mVBOXYZ);
    EXPECT_EQ(wxSize(40, 30), provider->mVSize[0]);

    // Without an image the grid of one square over the black blank texture.
    HeightField_cls* none = Add("None", "None");
    Draw(none);
    EXPECT_EQ(1, none->mRimWidth);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The heights are worked out once per image: an image of the same size at another path, the
// texture cache emptied, and the image the object showed before each lift the surface anew.
TEST_F(HeightFieldGL, EveryImageLiftsTheSurfaceAnew)
{
    const std::string flat = HeightImage(mDir, "flat.png", 40, 30, true);
    HeightField_cls* hf = Add("HF", mImage);
    ASSERT_TRUE(hf);
    auto bump = [&](const char* shot) {
        Clear();
        Side();
        Draw(hf);
        const std::vector<unsigned char> px = ReadFrame(FieldW, FieldH);
        EXPECT_TRUE(hvtest::SaveTestPicture(shot, px, FieldW, FieldH));
        return ColumnTop(px, FieldW / 2) - ColumnTop(px, FieldW / 2 - 100);
    };
    EXPECT_GT(bump("heightfield_lift_bump.png"), 40);
    hf->mCPath.SetBodyFromData(wxString::FromUTF8(flat.c_str()));
    EXPECT_LT(bump("heightfield_lift_flat.png"), 3);
    hf->mCPath.SetBodyFromData(wxString::FromUTF8(mImage.c_str()));
    EXPECT_GT(bump("heightfield_lift_bump_again.png"), 40);
    ClassProvider_cls::GetPCTextureProvider()->ClearAll();
    EXPECT_GT(bump("heightfield_lift_reloaded.png"), 40);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Where the heights cannot be worked out ahead the program samples the image at every vertex:
// the same lifted, lit surface with its rim, not a flat one, for a bump and a ramp.
TEST_F(HeightFieldGL, WithoutTheLiftAheadTheSurfaceIsTheSame)
{
    HeightField_cls* hf = Add("HF", mImage);
    ASSERT_TRUE(hf);
    hf->mCUseRim.SetBodyFromData(1);
    struct Restore {
        ~Restore() { HeightFieldDraw_cls::msbLiftAhead = true; }
    } restore;
    auto shot = [&](bool ahead, bool side, const std::string& name) {
        HeightFieldDraw_cls::msbLiftAhead = ahead;
        Clear();
        if (side) Side();
        else Oblique();
        Draw(hf);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << name;
        std::vector<unsigned char> px = ReadFrame(FieldW, FieldH);
        EXPECT_TRUE(hvtest::SaveTestPicture(name, px, FieldW, FieldH));
        return px;
    };
    for (int channel : {0, 1})
        for (bool side : {false, true}) {
            hf->mCChannel.SetBodyFromData(channel);
            const std::string tag =
                std::string("heightfield_") + (channel == 0 ? "red" : "green") + (side ? "_side" : "_oblique");
            const std::vector<unsigned char> ahead = shot(true, side, tag + "_ahead.png");
            const std::vector<unsigned char> sampled = shot(false, side, tag + "_sampled.png");
            ASSERT_EQ(ahead.size(), sampled.size());
            int worst = 0, differ = 0;
            for (size_t i = 0; i < ahead.size(); i++) {
                const int d = std::abs((int)ahead[i] - (int)sampled[i]);
                worst = std::max(worst, d);
                differ += d > 0;
            }
            EXPECT_LE(worst, 1) << tag << ", " << differ << " channels differ";
            EXPECT_GT(CountLit(sampled), 8000) << tag;
            if (!side) continue;
            // Lifted: the bump is tallest in the middle, the ramp rises to the right.
            const int left = ColumnTop(sampled, FieldW / 2 - 100), middle = ColumnTop(sampled, FieldW / 2),
                      right = ColumnTop(sampled, FieldW / 2 + 100);
            if (channel == 0) EXPECT_GT(middle, left + 40) << tag;
            else EXPECT_GT(right, middle + 20) << tag;
        }
}

TEST_F(HeightFieldGL, CastsShadowVolumesOntoAFloor)
{
    HeightField_cls* hf = Add("HF", mImage);
    ASSERT_TRUE(hf);
    hf->mCUseRim.SetBodyFromData(1);
    ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::Floor\n");
    auto* floor = static_cast<MeshObj_cls*>(Scene()->GetPCFromName("Floor"));
    ASSERT_TRUE(floor);
    floor->mCPath.SetBodyFromData(
        wxString::FromUTF8(mDir.Write("floor.obj", "v -6 -6 -1\nv 6 -6 -1\nv 6 6 -1\nv -6 6 -1\nf 1 2 3 4\n").c_str()));
    floor->mCCastShadow.SetBodyFromData(0);
    floor->mCUseMaterial.SetBodyFromData(0);
    ShadowVolumeCtrl_cls* sv = ClassProvider_cls::GetPCShadowVolumeCtrl();
    ClassProvider_cls::GetPCShadowMapCtrl()->BindShadowMap(0, 0);
    auto all = [&]() {
        MeshObjDraw_cls::GLDraw(*floor, 1, 0, 0, 0);
        // The block lifted to hover above the floor.
        glPushMatrix();
        glTranslated(0, 0, 0.5);
        Draw(hf);
        glPopMatrix();
    };
    for (const char* cast : {"1", "0"}) {
        hf->mCCastShadow.SetBodyFromData(cast);
        Clear();
        Oblique(true);
        all();
        sv->PushState();
        sv->SetStencilState();
        all();
        sv->SetShadowedArea();
        Oblique(false);
        all();
        sv->PopState();
        glDisable(GL_LIGHTING);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        const std::vector<unsigned char> px = ReadFrame(FieldW, FieldH);
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("heightfield_shadow_") + cast + ".png", px, FieldW, FieldH));
        // A spot of the floor in the shadow of the block's base (the light leans toward +x and
        // -y; the spot lies left of the block as the camera sees it), and an open corner.
        GLdouble mv[16], pr[16], ux, uy, uz, ox, oy, oz;
        GLint vp[4] = {0, 0, FieldW, FieldH};
        Oblique(true);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        gluProject(-1.25, 0.0, -1, mv, pr, vp, &ux, &uy, &uz);
        gluProject(2.0, 0.5, -1, mv, pr, vp, &ox, &oy, &oz);
        ASSERT_TRUE(ux > 0 && ux < FieldW && uy > 0 && uy < FieldH && ox > 0 && ox < FieldW && oy > 0 && oy < FieldH);
        auto sum = [&](double x, double y) {
            const unsigned char* p = &px[4 * ((size_t)y * FieldW + (size_t)x)];
            return p[0] + p[1] + p[2];
        };
        const int under = sum(ux, uy), open = sum(ox, oy);
        EXPECT_GT(open, 200) << cast;
        if (cast[0] == '1') EXPECT_LT(under, open / 2) << cast;
        else EXPECT_GT(under, open * 3 / 4) << cast;
    }
    // The volume rises from the channel the surface rises from, not always from red.
    hf->mCChannel.SetBodyFromData(2);
    hf->mCCastShadow.SetBodyFromData(1);
    sv->PushState();
    sv->SetStencilState();
    all();
    sv->SetShadowedArea();
    sv->PopState();
    ShaderItem_cls& volume = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_SV_TRIANGLE_MESH_HF];
    ASSERT_NE(0u, volume.mProgram);
    GLint channel = -1;
    glGetUniformiv(volume.mProgram, glGetUniformLocation(volume.mProgram, "channel"), &channel);
    EXPECT_EQ(2, channel);
    glDisable(GL_LIGHT0);
}
