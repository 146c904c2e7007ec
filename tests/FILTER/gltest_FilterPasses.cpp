// The filters' passes on a GL context: what each Begin hands its program, read back by name from
// the program it made current, and what the chain's passes make of a small test image.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "FILTER/clsBlur.h"
#include "FILTER/clsExposure.h"
#include "FILTER/DRAW/clsBlurDraw.h"
#include "FILTER/DRAW/clsExposureDraw.h"
#include "FILTER/DRAW/clsFilterCtrlDraw.h"
#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/DRAW/clsLegendDraw.h"
#include "FILTER/DRAW/clsOverlayDraw.h"
#include "FILTER/DRAW/clsSSAODraw.h"
#include "FILTER/DRAW/clsFocalBlurDraw.h"
#include "FILTER/DRAW/clsGlareDraw.h"
#include "FILTER/DRAW/clsRemoveAlphaDraw.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterTable.h"
#include "FILTER/clsFocalBlur.h"
#include "FILTER/clsGlare.h"
#include "FILTER/clsLegend.h"
#include "FILTER/clsOverlay.h"
#include "FILTER/clsRemoveAlpha.h"
#include "FILTER/clsSSAO.h"
#include "GLCANVAS/CanvasTestUtil.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "MYGL/clsTextureProvider.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "clsMain.h"
#include "support/GLRegistryFixture.h"

namespace {

// A perspective from 1 to 100: the two projection entries the depth programs use.
const float kP10 = -101.0f / 99.0f, kP14 = -200.0f / 99.0f;

class FilterPassGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        mpStack = ClassProvider_cls::GetPCFilterCtrl();
        mpLib = ClassProvider_cls::GetPCShaderCtrl();
        mpLib->mProjMatrix10 = kP10;
        mpLib->mProjMatrix14 = kP14;
    }
    template <class T>
    T* Add(const char* cls, const char* name)
    {
        mpStack->AddFilterCommand(cls, name);
        return dynamic_cast<T*>(mpStack->GetPCFromName(name));
    }
    void Key(const wxString& path, double value)
    {
        mpStack->GetPCParameter(path)->SetValueAtCommand(0, value, "FilterCtrl::" + path, -1, 1.0);
    }
    static GLuint Current()
    {
        GLint p = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &p);
        return (GLuint)p;
    }
    GLuint Prog(int i) { return mpLib->mVCShaderItem[(size_t)i].mProgram; }
    static GLint I(const char* name)
    {
        GLint v = -12345;
        glGetUniformiv(Current(), glGetUniformLocation(Current(), name), &v);
        return v;
    }
    static std::vector<float> F(const char* name, int n = 1)
    {
        float v[4] = {-1, -1, -1, -1};
        glGetUniformfv(Current(), glGetUniformLocation(Current(), name), v);
        return std::vector<float>(v, v + n);
    }
    static std::vector<float> Same4(float v) { return {v, v, v, v}; }
    // The red channel averaged over the square of half size r around (x, y).
    static int Avg(const canvastest::Image& img, int x, int y, int r)
    {
        int sum = 0, n = 0;
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i, ++n) sum += img.At(i, j)[0];
        return sum / n;
    }

    // A w x h colour buffer filled by the callback, which draws in pixel coordinates.
    template <class Draw>
    static void Paint(FBO_cls& fbo, Draw draw)
    {
        fbo.Begin(true, false);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, fbo.mWidthFBO, 0, fbo.mHeightFBO, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        draw();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        fbo.End();
    }
    static void Rect(float x0, float y0, float x1, float y1, float r, float g, float b, float a = 1.0f, float z = 0.0f)
    {
        glColor4f(r, g, b, a);
        glBegin(GL_QUADS);
        glVertex3f(x0, y0, z);
        glVertex3f(x1, y0, z);
        glVertex3f(x1, y1, z);
        glVertex3f(x0, y1, z);
        glEnd();
    }
    // The depth buffer value of a point at this eye distance, under kP10 and kP14.
    static float DepthAt(float distance) { return 0.5f * (-kP10 + kP14 / distance) + 0.5f; }
    // A depth buffer with the left half at distance nearLeft, the right half at farRight.
    static void PaintDepth(FBO_cls& fbo, float left, float right)
    {
        ASSERT_TRUE(fbo.MakeFBO(true, true));
        Paint(fbo, [&] {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_ALWAYS);
            // glOrtho's -1..1 depth: z = -ndc.
            const float w = (float)fbo.mWidthFBO, h = (float)fbo.mHeightFBO;
            Rect(0, 0, w / 2, h, 1, 1, 1, 1, -(2 * DepthAt(left) - 1));
            Rect(w / 2, 0, w, h, 1, 1, 1, 1, -(2 * DepthAt(right) - 1));
            glDisable(GL_DEPTH_TEST);
        });
    }
    canvastest::Image Run(FBO_cls* source, FBO_cls* depth = nullptr, Camera_cls* camera = nullptr)
    {
        FBO_cls* out = FilterCtrlDraw_cls::Of(*mpStack).GetNewPCFilterProcessed(source, {-1, -1, 1}, PositionAndDirection_cls(), camera, depth,
                                                        false, 0);
        EXPECT_NE(out, source);
        return canvastest::ReadFBO(out);
    }
    void Only(const wxString& name)
    {
        for (FilterBase_cls* f : mpStack->mLpCFilter)
            if (f->IsValid() != (f->GetStrName() == name)) mpStack->SetFilterValidityCommand(f->GetStrName(), !f->IsValid());
    }

    FilterCtrl_cls* mpStack = nullptr;
    ShaderCtrl_cls* mpLib = nullptr;
};

}  // namespace

TEST_F(FilterPassGL, EachBeginHandsItsProgramTheSettingsAtTheCurrentTime)
{
    // Exposure: the defaults, then hue and saturation truncated toward zero.
    Exposure_cls* exposure = Add<Exposure_cls>("Exposure_cls", "Exposure");
    ExposureDraw_cls::Begin(*exposure);
    ASSERT_EQ(Current(), Prog(SHADER_EXPOSURE));
    EXPECT_EQ(F("levelMin", 4), Same4(0.0f));
    EXPECT_EQ(F("levelMax", 4), Same4(1.0f));
    EXPECT_EQ(F("gamma", 4), Same4(1.0f));
    EXPECT_EQ(I("hueOffset"), 0);
    EXPECT_EQ(I("saturation"), 0);
    EXPECT_EQ(I("blendMode"), 1);
    EXPECT_EQ(F("alpha")[0], 1.0f);
    ExposureDraw_cls::End(*exposure);
    EXPECT_EQ(Current(), 0u);
    for (double hue : {12.7, -12.7}) {
        Key("Exposure::Hue::H", hue);
        Key("Exposure::Saturation::S", 49.9);
        Key("Exposure::Level::Min", 0.25);
        ExposureDraw_cls::Begin(*exposure);
        EXPECT_EQ(I("hueOffset"), (int)hue);
        EXPECT_EQ(I("saturation"), 49);
        EXPECT_EQ(F("levelMin", 4), std::vector<float>({0.25f, 0.25f, 0.25f, 0.0f}));
        ExposureDraw_cls::End(*exposure);
    }

    // Blur: the pass table.
    Blur_cls* blur = Add<Blur_cls>("Blur_cls", "Blur");
    struct Pass {
        int program, type;
        float gamma;
    };
    struct Case {
        int type;
        bool gamma;
        std::vector<Pass> passes;
    } cases[] = {
        {0, true, {{SHADER_BLUR, 0, 2.2f}, {SHADER_EXPOSURE, -1, 0.4545f}}},
        {1, false, {{SHADER_BLUR, 1, 1.0f}}},
        {2, false, {{SHADER_BLUR, 0, 1.0f}, {SHADER_BLUR, 1, 1.0f}}},
        {2, true, {{SHADER_BLUR, 0, 2.2f}, {SHADER_EXPOSURE, -1, 0.4545f}, {SHADER_BLUR, 1, 2.2f}, {SHADER_EXPOSURE, -1, 0.4545f}}},
    };
    for (const Case& c : cases) {
        blur->mCType.SetBodyFromData(c.type);
        blur->mCUseGamma.SetBodyFromData(c.gamma ? 1 : 0);
        ASSERT_EQ(blur->GetIterNum(), (int)c.passes.size()) << c.type << c.gamma;
        for (size_t p = 0; p < c.passes.size(); ++p) {
            BlurDraw_cls::Begin(*blur, (int)p);
            SCOPED_TRACE(testing::Message() << "type " << c.type << " gamma " << c.gamma << " pass " << p);
            ASSERT_EQ(Current(), Prog(c.passes[p].program));
            EXPECT_EQ(F("gamma", 4), Same4(c.passes[p].gamma));
            if (c.passes[p].program == SHADER_BLUR) {
                EXPECT_EQ(I("type"), c.passes[p].type);
                EXPECT_EQ(I("kernel"), 1);
                EXPECT_EQ(I("quality"), 3);
                EXPECT_EQ(F("width")[0], 0.01f);
            } else {
                EXPECT_NE(F("gamma")[0], 1.0f / 2.2f) << "the decimal 0.4545, not 1/2.2";
                EXPECT_EQ(F("levelMax", 4), Same4(1.0f));
            }
            BlurDraw_cls::End(*blur);
        }
    }
    Key("Blur::Width::W", 0.2);
    BlurDraw_cls::Begin(*blur, 0);
    EXPECT_EQ(F("width")[0], 0.2f);
    BlurDraw_cls::End(*blur);

    // Focal blur: "Type=" 1 is the high-quality program, anything else the simple one.
    FocalBlur_cls* focal = Add<FocalBlur_cls>("FocalBlur_cls", "FocalBlur");
    for (int type : {1, 0, 2}) {
        focal->mCType.SetBodyFromData(type);
        FocalBlurDraw_cls::Begin(*focal, nullptr, PositionAndDirection_cls(), nullptr, 0.0);
        EXPECT_EQ(Current(), Prog(type == 1 ? SHADER_FOCAL_BLUR_B : SHADER_FOCAL_BLUR)) << type;
        EXPECT_EQ(F("focalDistance")[0], 10.0f) << "no camera";
        EXPECT_FLOAT_EQ(F("widthBase")[0], 0.003f);
        EXPECT_EQ(F("gamma", 4), Same4(2.2f));
        EXPECT_EQ(I("textureImage1"), 1);
        EXPECT_FLOAT_EQ(F("projMatrix14")[0], kP14);
        FocalBlurDraw_cls::End(*focal);
    }
    focal->mCQuality.SetBodyFromData(-4);
    focal->mCUseGamma.SetBodyFromData(0);
    GLRegistryFixture::ReadText("SceneObjCtrl::New::Camera_cls::ANY::Cam\n");
    Camera_cls* camera = dynamic_cast<Camera_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Cam"));
    ASSERT_NE(camera, nullptr);
    ParamGroup_cls* distance = camera->mpCFocalBlurProp->GetPCParamGroup("Distance");
    for (double d : {10.0, 20.0, 0.0}) {
        distance->mVCParameter[0].mVCKey[0].mdValue = d;
        FocalBlurDraw_cls::Begin(*focal, nullptr, PositionAndDirection_cls(), camera, 0.0);
        EXPECT_EQ(I("quality"), -4);
        EXPECT_EQ(F("gamma", 4), Same4(1.0f));
        EXPECT_EQ(F("focalDistance")[0], (float)d);
        // Size 0.3 over the distance; a distance of 0 gives no blur instead of a division by 0.
        EXPECT_FLOAT_EQ(F("widthBase")[0], d == 0 ? 0.0f : 0.3f / (float)d) << d;
        FocalBlurDraw_cls::End(*focal);
    }

    // Glare and ambient occlusion: their defaults.
    Glare_cls* glare = Add<Glare_cls>("Glare_cls", "Glare");
    GlareDraw_cls::Begin(*glare);
    ASSERT_EQ(Current(), Prog(SHADER_GLARE));
    EXPECT_EQ(I("type"), 0);
    EXPECT_EQ(I("quality"), 3);
    EXPECT_EQ(I("rayNum"), 3);
    EXPECT_EQ(F("width")[0], 0.01f);
    EXPECT_EQ(F("offset")[0], 0.0f);
    EXPECT_EQ(F("crit")[0], 0.7f);
    EXPECT_EQ(F("enhance")[0], 1.0f);
    EXPECT_EQ(F("fade")[0], 0.9f);
    EXPECT_EQ(I("textureImage"), 0);
    GlareDraw_cls::End(*glare);

    SSAO_cls* ssao = Add<SSAO_cls>("SSAO_cls", "SSAO");
    SSAODraw_cls::Begin(*ssao, nullptr);
    ASSERT_EQ(Current(), Prog(SHADER_SSAO));
    EXPECT_EQ(I("textureImage1"), 1);
    EXPECT_EQ(I("quality"), 3);
    EXPECT_EQ(F("factor")[0], 0.5f);
    EXPECT_EQ(F("radius")[0], 1.0f);
    EXPECT_EQ(F("baseColor", 3), std::vector<float>({0, 0, 0}));
    EXPECT_EQ(I("type"), 0);
    SSAODraw_cls::End(*ssao);
    ssao->mCType.SetBodyFromData(2);
    ssao->mCRadius.SetBodyFromData(10.0);
    Key("SSAO::BaseColor::R", 0.5);
    SSAODraw_cls::Begin(*ssao, nullptr);
    EXPECT_EQ(I("type"), 2);
    EXPECT_EQ(F("radius")[0], 10.0f);
    EXPECT_EQ(F("baseColor", 3), std::vector<float>({0.5f, 0, 0}));
    SSAODraw_cls::End(*ssao);

    // Alpha removal: the switches, whatever the time.
    RemoveAlpha_cls* alpha = Add<RemoveAlpha_cls>("RemoveAlpha_cls", "Remove Alpha");
    RemoveAlphaDraw_cls::Begin(*alpha);
    ASSERT_EQ(Current(), Prog(SHADER_REMOVE_ALPHA));
    EXPECT_EQ(I("extremeAlpha") + I("convert") + I("backgroundTile"), 0);
    RemoveAlphaDraw_cls::End(*alpha);
    alpha->mCConvert.SetBodyFromData(1);
    for (double nt : {0.0, 0.7}) {
        ClassProvider_cls::GetPCTimeCtrl()->SetCurrentNTCommand(nt);
        RemoveAlphaDraw_cls::Begin(*alpha);
        EXPECT_EQ(I("extremeAlpha"), 0);
        EXPECT_EQ(I("convert"), 1);
        EXPECT_EQ(I("backgroundTile"), 0);
        RemoveAlphaDraw_cls::End(*alpha);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FilterPassGL, TheChainsPassesChangeTheImageAsTheSettingsSay)
{
    const int W = 64, H = 64;
    // Grey 0.5 left, white right, a black bar along the bottom.
    FBO_cls source(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Paint(source, [&] {
        Rect(0, 0, W / 2, H, 0.5f, 0.5f, 0.5f);
        Rect(W / 2, 0, W, H, 1, 1, 1);
        Rect(0, 0, W, 8, 0, 0, 0);
    });

    // Exposure: gamma 2 squares the grey; a level maximum of 0.5 makes it white.
    Add<Exposure_cls>("Exposure_cls", "Exposure");
    Key("Exposure::Gamma::G", 2.0);
    canvastest::Image img = Run(&source);
    canvastest::Keep("filter_exposure_gamma.png", img);
    EXPECT_NEAR(img.At(8, 32)[0], 64, 3);
    EXPECT_EQ(img.At(48, 32)[0], 255);
    Key("Exposure::Gamma::G", 1.0);
    Key("Exposure::Level::Max", 0.5);
    img = Run(&source);
    EXPECT_EQ(img.At(8, 32)[1], 255);
    EXPECT_EQ(img.At(8, 2)[1], 0);

    // Blur: across the grey-white edge only along the rows; gamma correction keeps the blurred
    // edge brighter than a plain average.
    Blur_cls* blur = Add<Blur_cls>("Blur_cls", "Blur");
    Only("Blur");
    Key("Blur::Width::W", 0.1);
    img = Run(&source);
    canvastest::Keep("filter_blur_rows.png", img);
    const int edgeGamma = img.At(W / 2 - 1, 32)[0];
    EXPECT_GT(edgeGamma, 140);
    EXPECT_LT(edgeGamma, 250);
    EXPECT_NEAR(img.At(2, 32)[0], 128, 2) << "far from the edge";
    EXPECT_EQ(img.At(48, 4)[0], 0) << "the black bar is not spread upward by a row blur";
    blur->mCUseGamma.SetBodyFromData(0);
    img = Run(&source);
    EXPECT_LT(img.At(W / 2 - 1, 32)[0], edgeGamma);
    blur->mCType.SetBodyFromData(1);
    img = Run(&source);
    canvastest::Keep("filter_blur_columns.png", img);
    EXPECT_NEAR(img.At(W / 2 - 1, 32)[0], 128, 2) << "a column blur leaves the vertical edge";
    EXPECT_GT(img.At(48, 8)[0], 40) << "but spreads the bottom bar";
    EXPECT_LT(img.At(48, 8)[0], 215);

    // Alpha removal over a half-transparent red.
    FBO_cls clear(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(clear.MakeFBO(true, false));
    Paint(clear, [&] {
        Rect(0, 0, W, H, 0, 0, 0, 0);
        Rect(0, 0, W / 2, H, 1, 0, 0, 0.5f);
    });
    RemoveAlpha_cls* alpha = Add<RemoveAlpha_cls>("RemoveAlpha_cls", "Remove Alpha");
    Only("Remove Alpha");
    img = Run(&clear);
    EXPECT_NEAR(img.At(8, 8)[0], 128, 2);
    EXPECT_EQ(img.At(8, 8)[3], 255);
    EXPECT_EQ(img.At(48, 8)[0], 0);
    alpha->mCExtremeAlpha.SetBodyFromData(1);
    alpha->mCConvert.SetBodyFromData(1);
    alpha->mCBackgroundTile.SetBodyFromData(1);
    img = Run(&clear);
    canvastest::Keep("filter_remove_alpha.png", img);
    EXPECT_NEAR(img.At(8, 8)[0], 76, 2) << "opaque red as grey";
    EXPECT_EQ(img.At(8, 8)[0], img.At(8, 8)[2]);
    EXPECT_NE(img.At(40, 8)[0], img.At(56, 8)[0]) << "tiles behind the clear half";

    // Glare: a bright dot in the dark lights the pixels along its rays only.
    FBO_cls dot(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(dot.MakeFBO(true, false));
    Paint(dot, [&] {
        Rect(0, 0, W, H, 0, 0, 0);
        Rect(30, 30, 34, 34, 1, 1, 1);
    });
    Glare_cls* glare = Add<Glare_cls>("Glare_cls", "Glare");
    Only("Glare");
    Key("Glare::Width::W", 0.3);
    Key("Glare::Crit::C", 0.2);
    Key("Glare::Enh./Fade::En", 4.0);
    glare->mCNumber.SetBodyFromData(2);
    img = Run(&dot);
    canvastest::Keep("filter_glare_streaks.png", img);
    EXPECT_GT(img.At(44, 32)[0], 20) << "along the row";
    EXPECT_GT(img.At(32, 44)[0], 20) << "along the column";
    EXPECT_LT(img.At(42, 42)[0], 5) << "not on the diagonal";
    glare->mCType.SetBodyFromData(1);
    img = Run(&dot);
    canvastest::Keep("filter_glare_fog.png", img);
    EXPECT_GT(Avg(img, 39, 39, 2), 5) << "a fog glow also reaches the diagonal";
    EXPECT_LT(Avg(img, 39, 39, 2), Avg(img, 36, 36, 1)) << "and fades outward";
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FilterPassGL, AHalfTransparentFrameKeepsItsColourAndAlphaThroughEveryPass)
{
    // A frame with a transparent background (an RGBA render): each pass writes the program's
    // output as it is. Blended over the cleared target it would lose colour and square its
    // alpha at every pass.
    const int W = 32, H = 32;
    FBO_cls source(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Paint(source, [&] { Rect(0, 0, W, H, 1, 0, 0, 0.5f); });
    Add<Exposure_cls>("Exposure_cls", "Exposure");
    Add<Exposure_cls>("Exposure_cls", "Exposure.001");
    Add<Exposure_cls>("Exposure_cls", "Exposure.002");
    canvastest::Image img = Run(&source);
    canvastest::Keep("filter_half_transparent.png", img);
    EXPECT_NEAR(img.At(16, 16)[0], 255, 2) << "the red stays red";
    EXPECT_NEAR(img.At(16, 16)[3], 128, 2) << "the alpha stays one half";
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FilterPassGL, TheDepthFiltersFollowTheSceneDepth)
{
    // The canvas's frame buffers, and so the chain's images, are square.
    const int W = 96, H = 96;
    // Vertical stripes two pixels wide: sharp, they alternate black and white.
    FBO_cls source(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Paint(source, [&] {
        Rect(0, 0, W, H, 0, 0, 0);
        for (int x = 0; x < W; x += 4) Rect((float)x, 0, (float)x + 2, H, 1, 1, 1);
    });
    FBO_cls depth(W, H, nullptr, "");
    PaintDepth(depth, 10.0f, 40.0f);

    // Focal blur at 10 units with a wide blur: the near half stays sharp, the far half greys.
    GLRegistryFixture::ReadText("SceneObjCtrl::New::Camera_cls::ANY::Cam\n");
    Camera_cls* camera = dynamic_cast<Camera_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Cam"));
    ASSERT_NE(camera, nullptr);
    camera->mpCFocalBlurProp->GetPCParamGroup("Size")->mVCParameter[0].mVCKey[0].mdValue = 1.0;
    FocalBlur_cls* focal = Add<FocalBlur_cls>("FocalBlur_cls", "FocalBlur");
    for (int type : {1, 0}) {
        focal->mCType.SetBodyFromData(type);
        canvastest::Image img = Run(&source, &depth, camera);
        canvastest::Keep(type ? "filter_focal_blur_b.png" : "filter_focal_blur.png", img);
        SCOPED_TRACE(type);
        EXPECT_GT(img.At(20, 32)[0], 240);
        EXPECT_LT(img.At(22, 32)[0], 15);
        const int a = Avg(img, 80, 32, 0), b = Avg(img, 82, 32, 0);
        EXPECT_LT(std::abs(a - b), 60) << a << " " << b;
        EXPECT_GT(a, 60);
        EXPECT_LT(a, 230);
    }

    // Ambient occlusion on a white image: the far side of the depth step darkens toward the
    // base colour, the open near side and the far side away from the step stay white.
    FBO_cls white(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(white.MakeFBO(true, false));
    Paint(white, [&] { Rect(0, 0, W, H, 1, 1, 1); });
    PaintDepth(depth, 5.0f, 6.0f);
    SSAO_cls* ssao = Add<SSAO_cls>("SSAO_cls", "SSAO");
    Only("SSAO");
    ssao->mCRadius.SetBodyFromData(2.0);
    ssao->mCFactor.SetBodyFromData(2.0);
    Key("SSAO::BaseColor::B", 1.0);
    canvastest::Image img = Run(&white, &depth);
    canvastest::Keep("filter_ssao.png", img);
    const unsigned char* step = img.At(W / 2 + 1, 32);
    EXPECT_LT(step[0], 200) << "occluded: toward blue";
    EXPECT_EQ(step[2], 255);
    EXPECT_EQ(img.At(W - 3, 32)[0], 255);
    EXPECT_EQ(img.At(W / 2 - 3, 32)[0], 255);
    // Without a depth copy the program reads nothing there and leaves the image as it is.
    img = Run(&white);
    EXPECT_EQ(img.At(W / 2 + 1, 32)[0], 255);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FilterPassGL, TheOverlayShowsTheFileOfEachFrameAndNothingForNone)
{
    simtest::SetClock(100, 0);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    hvtest::TempDir dir;
    // Five pictures of 4 x 2 pixels numbered 10 to 14, each its own grey.
    for (int i = 10; i < 15; ++i) {
        std::vector<unsigned char> rgba(4 * 2 * 4, 255);
        for (size_t k = 0; k < rgba.size(); k += 4) rgba[k] = rgba[k + 1] = rgba[k + 2] = (unsigned char)(i * 10);
        ASSERT_TRUE(hvtest::SaveRGBAPng(dir.File(wxString::Format("pic_%04d.png", i).ToStdString()), rgba, 4, 2));
    }
    const wxString pattern = wxString::FromUTF8(dir.File("pic_%04d.png").c_str());
    FBO_cls source(32, 32, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Paint(source, [&] { Rect(0, 0, 32, 32, 0, 0, 0); });
    ConfItem_cls* last = mpMain->GetPCItem("LastFileIMG=");
    ASSERT_NE(last, nullptr);
    last->SetBodyFromData("earlier.png");
    TextureProvider_cls* cache = ClassProvider_cls::GetPCTextureProvider();
    const size_t cached = cache->mVpCTexture.size();

    // The default "NONE": no picture, nothing cached for it, and the last image path follows it.
    Overlay_cls* overlay = Add<Overlay_cls>("Overlay_cls", "Overlay");
    OverlayDraw_cls::Begin(*overlay, {-1, -1, 1});
    EXPECT_EQ(F("texAlpha")[0], 0.0f);
    EXPECT_EQ(F("texXScale")[0], 1.0f);
    EXPECT_EQ(F("texYScale")[0], 1.0f);
    OverlayDraw_cls::End(*overlay);
    EXPECT_EQ(last->GetBodySTR(), "NONE");
    for (size_t i = cached; i < cache->mVpCTexture.size(); ++i)
        EXPECT_TRUE(cache->mVpCTexture[i]->mstrPath.EndsWith("Black.png")) << cache->mVpCTexture[i]->mstrPath;

    // A numbered sequence from 10: frames 0 to 4 show the files in order, then nothing.
    overlay->mCPath.SetBodyFromData(pattern);
    overlay->mCSequenceOffset.SetBodyFromData(10);
    overlay->mCSequence.SetBodyFromData(1);
    Key("Overlay::Alpha::A", 1.0);
    for (int frame = 0; frame < 6; ++frame) {
        time->SetCurrentFrameCommand(frame);
        canvastest::Image img = Run(&source);
        SCOPED_TRACE(frame);
        EXPECT_EQ((int)img.At(16, 16)[0], frame < 5 ? (10 + frame) * 10 : 0);
    }
    EXPECT_EQ(last->GetBodySTR(), pattern);
    OverlayDraw_cls::Begin(*overlay, {-1, -1, 1});
    EXPECT_EQ(F("texAlpha")[0], 0.0f) << "past the last file";
    OverlayDraw_cls::End(*overlay);
    // A new first number rebuilds at once, without a change of the path.
    overlay->mCSequenceOffset.SetBodyFromData(11);
    time->SetCurrentFrameCommand(0);
    EXPECT_EQ((int)Run(&source).At(16, 16)[0], 110);
    // Switched to a single file, the path names one picture for every frame.
    overlay->mCPath.SetBodyFromData(wxString::FromUTF8(dir.File("pic_0012.png").c_str()));
    overlay->mCSequence.SetBodyFromData(0);
    time->SetCurrentFrameCommand(7);
    EXPECT_EQ((int)Run(&source).At(16, 16)[0], 120);
    // The picture cleared: nothing shows and the last image path is "NONE" again.
    overlay->mCPath.SetBodyFromData("NONE");
    EXPECT_EQ((int)Run(&source).At(16, 16)[0], 0);
    EXPECT_EQ(last->GetBodySTR(), "NONE");
    overlay->mCPath.SetBodyFromData(wxString::FromUTF8(dir.File("pic_0012.png").c_str()));
    EXPECT_EQ((int)Run(&source).At(16, 16)[0], 120);

    // Scales of a 4 x 2 picture with and without a camera frame and Fit.
    struct Case {
        std::vector<float> v;
        bool fit;
        float x, y;
    } cases[] = {
        {{-1, -1, 1}, false, 1, 1},
        {{-1, -1, 1}, true, 1, 0.5f},
        {{1.5f, 1, 2}, false, 0.75f, 0.375f},
        {{1.5f, 1, 2}, true, 0.75f, 0.5f},
    };
    for (const Case& c : cases) {
        overlay->mCFit.SetBodyFromData(c.fit ? 1 : 0);
        OverlayDraw_cls::Begin(*overlay, c.v);
        EXPECT_EQ(F("texXScale")[0], c.x) << c.v[0] << " fit " << c.fit;
        EXPECT_EQ(F("texYScale")[0], c.y) << c.v[0] << " fit " << c.fit;
        EXPECT_EQ(F("texAlpha")[0], 1.0f);
        OverlayDraw_cls::End(*overlay);
    }
    // With a camera frame the picture fills that frame only: 0.75 x 0.5 of the height, centred.
    canvastest::Image img = canvastest::ReadFBO(
        FilterCtrlDraw_cls::Of(*mpStack).GetNewPCFilterProcessed(&source, {1.5f, 1, 2}, PositionAndDirection_cls(), nullptr, nullptr, false, 0));
    canvastest::Keep("filter_overlay_frame.png", img);
    EXPECT_EQ(img.At(16, 16)[0], 120);
    EXPECT_EQ(img.At(16, 4)[0], 0);
    EXPECT_EQ(img.At(2, 16)[0], 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FilterPassGL, TheLegendDrawsItsTimeTextOnceAndABarPerColourCurve)
{
    simtest::SetClock(100, 0);
    const int W = 200, H = 200;
    FBO_cls source(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Paint(source, [&] { Rect(0, 0, W, H, 0, 0, 0); });
    Legend_cls* legend = Add<Legend_cls>("Legend_cls", "Legend");
    legend->mCTextFontDesc.SetBodyFromData("Sans 12");
    ClassProvider_cls::GetPCTimeCtrl()->SetCurrentNTCommand(0.5);
    canvastest::Image img = Run(&source);
    canvastest::Keep("filter_legend_time.png", img);
    const double nt = ClassProvider_cls::GetPCTimeCtrl()->GetCurrentNT(false);
    EXPECT_EQ(LegendDraw_cls::Of(*legend).mstrCachedText, wxString::Format("Time=%f", (double)(float)nt));
    EXPECT_EQ(LegendDraw_cls::Of(*legend).mpCLayer, nullptr) << "the layer lives for one pass";
    // The text starts at (int(0.03 W), int(0.03 H)) from the bottom left; nothing lies left of
    // or below that corner.
    const int x0 = (int)(W * 0.03f), y0 = (int)(H * 0.03f);
    int lit = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (img.At(x, y)[0] < 128) continue;
            if (x < x0 || y < y0 || x >= x0 + LegendDraw_cls::Of(*legend).mTextWidth || y >= y0 + LegendDraw_cls::Of(*legend).mTextHeight) ++outside;
            else ++lit;
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(outside, 0);

    // The same text is not rendered again: a mark put into its texture stays.
    ASSERT_NE(LegendDraw_cls::Of(*legend).mCTextTexture.mTexName, 0u);
    const unsigned char mark[2] = {255, 77};
    glBindTexture(GL_TEXTURE_2D, LegendDraw_cls::Of(*legend).mCTextTexture.mTexName);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, mark);
    auto markKept = [&] {
        std::vector<unsigned char> all((size_t)LegendDraw_cls::Of(*legend).mTextWidth * LegendDraw_cls::Of(*legend).mTextHeight * 2 + 16);
        glBindTexture(GL_TEXTURE_2D, LegendDraw_cls::Of(*legend).mCTextTexture.mTexName);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, all.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return all[1] == 77;
    };
    Run(&source);
    EXPECT_TRUE(markKept());
    // A format with anything but one floating conversion falls back to the default.
    legend->mCFormatTime.SetBodyFromData("%s%n");
    Run(&source);
    EXPECT_TRUE(markKept()) << "the fallback gives the same text";
    legend->mCFormatTime.SetBodyFromData("t = %.2f");
    Run(&source);
    EXPECT_EQ(LegendDraw_cls::Of(*legend).mstrCachedText, "t = 0.50");
    EXPECT_FALSE(markKept());

    // A particle target with three colour curves: three bars stacked u + bh apart, each with
    // its ruler in the gap above it. Its frames are not read: the text keeps the normalised time.
    GLRegistryFixture::ReadText("SceneObjCtrl::New::Particle_cls::ANY::Dust\n");
    Particle_cls* dust = dynamic_cast<Particle_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Dust"));
    ASSERT_NE(dust, nullptr);
    for (const char* name : {"C1", "C2", "C3"}) {
        if (dust->GetNumAttribute("ColorCurve_cls") < 3) {
            ASSERT_EQ(dust->ProcNewColorCurve(name), 1);
        }
    }
    ASSERT_EQ(dust->GetNumAttribute("ColorCurve_cls"), 3);
    legend->mCTarget.SetBodyFromData("Dust");
    legend->mCFormatTime.SetBodyFromData("Time=%f");
    img = Run(&source);
    canvastest::Keep("filter_legend_bars.png", img);
    EXPECT_EQ(LegendDraw_cls::Of(*legend).mstrCachedText, wxString::Format("Time=%f", (double)(float)nt));
    const int X = (int)(0.6 * W), bw = (int)(W * 0.3), bh = (int)(H * 0.05), u = (int)(H * 0.05);
    for (int i = 0; i < 3; ++i) {
        const int y = y0 + i * (u + bh) + bh / 2;
        SCOPED_TRACE(i);
        const unsigned char* right = img.At(X + bw - 2, y);
        EXPECT_GT(right[0], 200) << "the curve's right end is opaque red";
        EXPECT_LT(right[1], 60);
        EXPECT_LT(img.At(X + 1, y)[0], 40) << "its left end is transparent";
    }
    EXPECT_LT(img.At(X + bw - 2, y0 + 3 * (u + bh) + bh / 2)[0], 30) << "no fourth bar";
    int ruler = 0;
    for (int x = X; x < X + bw; ++x)
        for (int y = y0 + bh; y < y0 + bh + u; ++y) ruler += img.At(x, y)[0] > 128;
    EXPECT_GT(ruler, 10) << "marks and labels above the first bar";

    // A numbered sequence a quarter of the way from a frame of time 1.0 to one of time 2.0.
    hvtest::TempDir dir;
    const std::string first = simtest::WriteNumbered(dir, "dust", ".bin", 2, std::string(8, '\0'));
    ParticleSequence_cls* seq = dust->mpCParticleSequence;
    seq->FileSequence_cls::Set(wxString::FromUTF8(first.c_str()), 0, 1);
    seq->CalcMaxOffset(true);
    seq->mbSequence = true;
    ASSERT_EQ(seq->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ParticleSnap_cls* snap = seq->GenerateIfNot(i);
        ASSERT_NE(snap, nullptr);
        snap->mdTime = 1.0 + i;
        snap->mbReadDone = true;
    }
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCSubFrameMax.SetBodyFromData(4LL);
    const double quarter = 0.25 * time->GetNormalizedValue(1, 0, 0) + 0.75 * time->GetNormalizedValue(0, 0, 0);
    time->SetCurrentNTCommand(quarter);
    int a, b, c, d, e;
    ASSERT_NEAR(dust->GetFrameInfo(a, b, c, d, e, time->GetCurrentNT(false)), 0.25, 1e-6);
    EXPECT_EQ(legend->GetTimeShown(), 1.25);
    legend->mCFormatTime.SetBodyFromData("%.2f");
    Run(&source);
    EXPECT_EQ(LegendDraw_cls::Of(*legend).mstrCachedText, "1.25");
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FilterPassGL, EveryKindOfTheTableHasPassesThatStartAProgramAndEndIt)
{
    const int W = 32, H = 32;
    FBO_cls source(W, H, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Paint(source, [&] { Rect(0, 0, W, H, 0.5f, 0.5f, 0.5f); });
    const std::vector<float> passepartout = {-1, -1, 1};
    const PositionAndDirection_cls pose;
    for (const FilterKindRow_cls& row : FilterTable_cls::GetVRows()) {
        SCOPED_TRACE(row.mpClassName);
        const FilterPassKind_cls* kind = FilterPassKind_cls::GetPC(row.mpClassName);
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(kind->mpBegin, nullptr);
        ASSERT_NE(kind->mpEnd, nullptr);
        FilterBase_cls* filter = Add<FilterBase_cls>(row.mpClassName, row.mpDefaultName);
        ASSERT_NE(filter, nullptr);
        const int count = kind->mpPassCount ? kind->mpPassCount(*filter) : 1;
        EXPECT_GE(count, 1);
        for (int p = 0; p < count; ++p) {
            kind->mpBegin(*filter, FilterPass_cls{&source, p, passepartout, pose, nullptr, 0.0, W, H});
            EXPECT_NE(Current(), 0u) << "pass " << p;
            kind->mpEnd(*filter);
            EXPECT_EQ(Current(), 0u) << "pass " << p;
        }
        // The chain runs the kind alone as those passes.
        Only(row.mpDefaultName);
        Run(&source);
    }
    EXPECT_EQ(FilterPassKind_cls::GetPC("FilterBase_cls"), nullptr);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
