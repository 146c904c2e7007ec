#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>
#include <map>

#include "GLSL/clsShaderCtrl.h"
#include "clsMain.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

const int kShipped[] = {SHADER_CLAMP_ALPHA, SHADER_EXPOSURE, SHADER_DEPTH, SHADER_OBJECT_GOURAUD,
                        SHADER_OBJECT_PHONG, SHADER_OBJECT_TOON, SHADER_OBJECT_PROJECT_NORMAL,
                        SHADER_LINE_BASIC, SHADER_SV_TRIANGLE_MESH};

// Begins program i with a default record through its own begin operation.
void BeginByIndex(ShaderCtrl_cls& lib, int i)
{
    ExposureParams_cls exposure;
    DepthParam_cls depth;
    ObjectGouraudParam_cls gouraud;
    ObjectPhongParam_cls phong;
    ObjectToonParam_cls toon;
    ObjectNormalParam_cls normal;
    LineBasicParam_cls line;
    ShaderSVTriangleMesh_cls sv;
    ShaderParams_cls none;
    switch (i) {
    case SHADER_CLAMP_ALPHA: lib.BeginClampAlpha(&none); break;
    case SHADER_EXPOSURE: lib.BeginExposure(&exposure); break;
    case SHADER_DEPTH: lib.BeginDepth(&depth); break;
    case SHADER_OBJECT_GOURAUD: lib.BeginObjectGouraud(&gouraud); break;
    case SHADER_OBJECT_PHONG: lib.BeginObjectPhong(&phong); break;
    case SHADER_OBJECT_TOON: lib.BeginObjectToon(&toon); break;
    case SHADER_OBJECT_PROJECT_NORMAL: lib.BeginObjectProjectNormal(&normal); break;
    case SHADER_LINE_BASIC: lib.BeginLineBasic(&line); break;
    case SHADER_SV_TRIANGLE_MESH: lib.BeginSVTrinagleMesh(&sv); break;
    default: break;
    }
}

std::vector<wxString> LinesOf(const hvtest::LogCapture& log, const wxString& name)
{
    std::vector<wxString> out;
    for (const wxString& m : log.mMessages)
        if (m.StartsWith(name + "::")) out.push_back(m);
    return out;
}

GLuint Prog(ShaderCtrl_cls& lib, int i) { return lib.mVCShaderItem[(size_t)i].mProgram; }

GLint GetI(GLuint p, const char* name)
{
    GLint v = -12345;
    glGetUniformiv(p, glGetUniformLocation(p, name), &v);
    return v;
}

std::vector<float> GetF(GLuint p, const char* name, int n = 1)
{
    float v[16] = {0};
    glGetUniformfv(p, glGetUniformLocation(p, name), v);
    return std::vector<float>(v, v + n);
}

void ClearErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

// An off-screen colour + depth target made with plain GL calls.
class OffscreenTarget {
public:
    OffscreenTarget(int w, int h) : mW(w), mH(h)
    {
        glGenFramebuffers(1, &mFbo);
        glGenRenderbuffers(2, mRb);
        glBindRenderbuffer(GL_RENDERBUFFER, mRb[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, mRb[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mRb[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mRb[1]);
        mOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, w, h);
    }
    ~OffscreenTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, mRb);
        glDeleteFramebuffers(1, &mFbo);
    }
    bool mOk = false;
    int mW, mH;

private:
    GLuint mFbo = 0, mRb[2] = {0, 0};
};

struct Pixel {
    int r, g, b, a;
    int Sum() const { return r + g + b; }
};

Pixel At(const std::vector<unsigned char>& px, int w, int x, int y)
{
    const unsigned char* p = &px[((size_t)y * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(ShaderCtrl, ShippedProgramsBuildWithTheirLogLines)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    hvtest::LogCapture log;
    for (int i : kShipped) {
        BeginByIndex(lib, i);
        lib.EndShader();
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (int i : kShipped) {
        const ShaderItem_cls& it = lib.mVCShaderItem[(size_t)i];
        ASSERT_TRUE(it.mbLinked) << it.mStrName << "\n" << log.All();
        std::vector<wxString> expected = {it.mStrName + "::Try\n", it.mStrName + "::vertex::Success\n"};
        if (!it.mStrGeometry.empty()) expected.push_back(it.mStrName + "::geom::Success\n");
        expected.push_back(it.mStrName + "::fragment::Success\n");
        expected.push_back(it.mStrName + "::Link::Success\n");
        expected.push_back(it.mStrName + "::FullSuccess\n");
        EXPECT_EQ(LinesOf(log, it.mStrName), expected) << it.mStrName;
        // Every uniform the library sets is really used by the program.
        for (size_t u = 0; u < it.mVStrUniform.size(); ++u)
            EXPECT_NE(it.mVLocation[u], -1) << it.mStrName << " drops " << it.mVStrUniform[u];
        if (it.mbUseEnsemble) {
            for (int l : it.mEnsembleLocation) EXPECT_NE(l, -1) << it.mStrName << " ensemble";
        }
        if (it.mbUseFog) {
            for (int l : it.mFogLocation) EXPECT_NE(l, -1) << it.mStrName << " fog";
        }
        if (it.mbUseShadowMap) {
            for (int l : it.mShadowMapLocation) EXPECT_NE(l, -1) << it.mStrName << " shadow map";
        }
    }
    EXPECT_FALSE(lib.mVCShaderItem[SHADER_SV_TRIANGLE_MESH].mStrGeometry.empty());
}

TEST(ShaderCtrl, MissingOrBrokenSourcesAreLoggedAndSkipped)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    {
        // No sources: every begin tries again and does nothing else.
        hvtest::LogCapture log;
        BlurParams_cls blur;
        lib.BeginBlur(&blur);
        lib.BeginShader("Blur", &blur);
        EXPECT_EQ(log.mMessages, (std::vector<wxString>{"Blur::Try\n", "Blur::Try\n"}));
        EXPECT_EQ(lib.mCurrentProgram, 0u);
        EXPECT_FALSE(lib.mVCShaderItem[SHADER_BLUR].mbTried);
    }
    ShaderItem_cls& it = lib.mVCShaderItem[SHADER_OBJECT_GOURAUD];
    ObjectGouraudParam_cls rec;
    {
        // A fragment text that does not compile: logged once, never retried until Clear.
        hvtest::LogCapture log;
        it.mStrWorkingFragment = "#version 330 compatibility\nvoid main() { this is not glsl; }\n";
        lib.BeginObjectGouraud(&rec);
        std::vector<wxString> lines = LinesOf(log, "ObjectGouraud");
        ASSERT_EQ(lines.size(), 3u) << log.All();
        EXPECT_EQ(lines[0], "ObjectGouraud::Try\n");
        EXPECT_EQ(lines[1], "ObjectGouraud::vertex::Success\n");
        EXPECT_TRUE(lines[2].StartsWith("ObjectGouraud::fragment\n")) << lines[2];
        EXPECT_TRUE(lines[2].Lower().Contains("error")) << lines[2];
        EXPECT_TRUE(it.mbTried);
        EXPECT_FALSE(it.mbLinked);
        EXPECT_EQ(it.mProgram, 0u);
        lib.BeginObjectGouraud(&rec);
        EXPECT_EQ(log.mMessages.size(), 3u);
        EXPECT_EQ(lib.mCurrentProgram, 0u);
        glBegin(GL_TRIANGLES);  // drawing goes on with the fixed-function pipeline
        glVertex2f(0, 0);
        glVertex2f(1, 0);
        glVertex2f(0, 1);
        glEnd();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
    {
        // A link error keeps the program object until Clear.
        hvtest::LogCapture log;
        it.Clear();
        it.mStrWorkingFragment = "#version 330 compatibility\nfloat neverDefined();\n"
                                 "void main() { gl_FragColor = vec4(neverDefined()); }\n";
        lib.BeginObjectGouraud(&rec);
        std::vector<wxString> lines = LinesOf(log, "ObjectGouraud");
        ASSERT_EQ(lines.size(), 4u) << log.All();
        EXPECT_TRUE(lines.back().StartsWith("ObjectGouraud::Link\n")) << lines.back();
        EXPECT_NE(it.mProgram, 0u);
        EXPECT_FALSE(it.mbLinked);
    }
    {
        // Clear returns to the sources as read; the rebuild succeeds with one location per uniform.
        hvtest::LogCapture log;
        it.Clear();
        EXPECT_EQ(it.mProgram, 0u);
        lib.BeginObjectGouraud(&rec);
        EXPECT_TRUE(it.mbLinked) << log.All();
        EXPECT_EQ(it.mVLocation.size(), it.mVStrUniform.size());
        EXPECT_EQ(lib.mCurrentProgram, it.mProgram);
        lib.EndShader();
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(ShaderCtrl, BeginSetsUniformsFromRecords)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    lib.SetCullingSide(1);  // program never built: nothing happens

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    lib.PrepareViewportInfo();
    const float p10 = -101.0f / 99.0f, p14 = -200.0f / 99.0f;
    EXPECT_NEAR(lib.mProjMatrix10, p10, 1e-6);
    EXPECT_NEAR(lib.mProjMatrix14, p14, 1e-6);
    EXPECT_NEAR(lib.mProjInv11, 1.0f / p14, 1e-6);
    EXPECT_NEAR(lib.mProjInv15, -p10 / (p14 * -1.0f), 1e-6);

    lib.mFogMode = 111;
    lib.mFogObjColor[0] = 0.25f;
    lib.mFogObjColor[1] = 0.5f;
    lib.mFogObjColor[2] = 0.75f;
    ObjectPhongParam_cls phong;
    ShaderParamEnsemble_cls ens(0, 2, 3, 1);
    phong.CopyFrom(ens);
    phong.mbFlat = true;
    phong.mUseTexAlpha = 1;
    lib.BeginObjectPhong(&phong);
    GLuint p = Prog(lib, SHADER_OBJECT_PHONG);
    ASSERT_NE(p, 0u);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ((GLuint)current, p);
    EXPECT_EQ(GetI(p, "lightNumber"), 3);
    EXPECT_EQ(GetI(p, "lightRecieve[0]"), 1);
    EXPECT_EQ(GetI(p, "lightRecieve[6]"), 1);
    EXPECT_EQ(GetI(p, "textureImage"), 0);
    EXPECT_EQ(GetI(p, "textureMode"), 1);
    EXPECT_EQ(GetI(p, "useTexAlpha"), 1);
    EXPECT_EQ(GetI(p, "dissolveMode"), 2);
    EXPECT_EQ(GetI(p, "bFlat"), 1);
    EXPECT_EQ(GetI(p, "fogMode"), 111);
    EXPECT_EQ(GetF(p, "fogObjColor", 3), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(GetF(p, "projInv11")[0], lib.mProjInv11);
    EXPECT_FLOAT_EQ(GetF(p, "projInv15")[0], lib.mProjInv15);
    EXPECT_EQ(GetI(p, "SM_Texture"), 6);
    EXPECT_EQ(GetI(p, "SM_Perspective"), -1);
    EXPECT_FLOAT_EQ(GetF(p, "SM_ProjMatrix10")[0], 0.0f);
    // Dissolve on, sample 0 of one sample.
    EXPECT_EQ(GetF(p, "ensembleParamA", 2), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamB")[0], 43758.547f);
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamC", 2)[0], 100.0f * std::sin(0.1f));
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamC", 2)[1], 100.0f * std::cos(0.1f));

    ShaderItem_cls& item = lib.mVCShaderItem[SHADER_OBJECT_PHONG];
    lib.SetEnsembleShaderSetting(item, 2, 4);
    EXPECT_EQ(GetF(p, "ensembleParamA", 2), (std::vector<float>{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamB")[0], 2.0f + 43758.547f);
    // Dissolve off: the ensemble uniforms keep what they had.
    phong.mDissolveMode = 0;
    phong.mEnsembleIndex = 9;
    lib.BeginObjectPhong(&phong);
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamB")[0], 2.0f + 43758.547f);

    // A map in use, then none: the cube flag keeps what the program last received.
    float lightView[16], viewInv[16];
    for (int i = 0; i < 16; ++i) {
        lightView[i] = (float)i;
        viewInv[i] = (float)(16 - i);
    }
    lib.SetShadowMapUniforms(item, 0, lightView, 15.0f, viewInv, -1.5f, -2.5f, 1, 1);
    EXPECT_EQ(GetF(p, "SM_LightViewMatrix", 16), std::vector<float>(lightView, lightView + 16));
    EXPECT_EQ(GetF(p, "SM_ViewMatrixInv", 16), std::vector<float>(viewInv, viewInv + 16));
    EXPECT_FLOAT_EQ(GetF(p, "SM_OrthoSize")[0], 15.0f);
    EXPECT_FLOAT_EQ(GetF(p, "SM_ProjMatrix14")[0], -2.5f);
    EXPECT_EQ(GetI(p, "SM_Perspective"), 1);
    EXPECT_EQ(GetI(p, "SM_CubicMap"), 1);
    lib.SetShadowMapSetting(item);
    EXPECT_EQ(GetI(p, "SM_Perspective"), -1);
    EXPECT_EQ(GetI(p, "SM_CubicMap"), 1);

    // Post-process records, by name.
    ExposureParams_cls exposure;
    lib.BeginShader("Exposure", &exposure);
    p = Prog(lib, SHADER_EXPOSURE);
    EXPECT_EQ(GetF(p, "levelMin", 4), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(GetF(p, "levelMax", 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(GetF(p, "gamma", 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(GetI(p, "hueOffset"), 0);
    EXPECT_EQ(GetI(p, "saturation"), 0);
    EXPECT_EQ(GetI(p, "blendMode"), 1);
    EXPECT_FLOAT_EQ(GetF(p, "alpha")[0], 1.0f);
    exposure.mGamma = 2.2f;
    exposure.mLevelMin = 0.1f;
    exposure.mHueOffset = 12;
    lib.BeginExposure(&exposure);
    EXPECT_EQ(GetF(p, "gamma", 4), (std::vector<float>{2.2f, 2.2f, 2.2f, 2.2f}));
    EXPECT_EQ(GetF(p, "levelMin", 4), (std::vector<float>{0.1f, 0.1f, 0.1f, 0.0f}));
    EXPECT_EQ(GetI(p, "hueOffset"), 12);

    DepthParam_cls depth;
    depth.mDepthMax = 40.0f;
    lib.BeginShader("Depth", &depth);
    p = Prog(lib, SHADER_DEPTH);
    EXPECT_FLOAT_EQ(GetF(p, "depthMax")[0], 40.0f);
    EXPECT_FLOAT_EQ(GetF(p, "projMatrix10")[0], lib.mProjMatrix10);
    EXPECT_FLOAT_EQ(GetF(p, "projMatrix14")[0], lib.mProjMatrix14);

    ObjectToonParam_cls toon;
    toon.mLightNumber = 2;
    toon.mEdgeThreshold = 0.3f;
    toon.mBoldness = 1.5f;
    lib.BeginObjectToon(&toon);
    p = Prog(lib, SHADER_OBJECT_TOON);
    EXPECT_FLOAT_EQ(GetF(p, "edgeThreshold")[0], 0.3f);
    EXPECT_FLOAT_EQ(GetF(p, "boldness")[0], 1.5f);
    EXPECT_EQ(GetI(p, "shadowVolumeMode"), 1);
    EXPECT_EQ(GetI(p, "lightNumber"), 2);
    EXPECT_EQ(GetI(p, "useTexAlpha"), 0);

    LineBasicParam_cls line;
    line.mDissolveMode = 1;
    lib.BeginLineBasic(&line);
    p = Prog(lib, SHADER_LINE_BASIC);
    EXPECT_EQ(GetI(p, "fogMode"), 0);
    EXPECT_EQ(GetI(p, "dissolveMode"), 1);

    ShaderSVTriangleMesh_cls sv;
    sv.mShadowLength = 20.0f;
    sv.mOffsetFactor = 0.0003f;
    sv.mForClosed = 1;
    lib.BeginSVTrinagleMesh(&sv);
    p = Prog(lib, SHADER_SV_TRIANGLE_MESH);
    EXPECT_FLOAT_EQ(GetF(p, "shadowLength")[0], 20.0f);
    EXPECT_FLOAT_EQ(GetF(p, "offsetFactor")[0], 0.0003f);
    EXPECT_EQ(GetI(p, "forClosed"), 1);
    lib.SetCullingSide(1);
    EXPECT_EQ(GetI(p, "cullingSide"), 1);
    lib.SetCullingSide(0);
    EXPECT_EQ(GetI(p, "cullingSide"), 0);

    ObjectNormalParam_cls normal;
    normal.mbFlat = true;
    lib.BeginObjectProjectNormal(&normal);
    EXPECT_EQ(GetI(Prog(lib, SHADER_OBJECT_PROJECT_NORMAL), "bFlat"), 1);

    // Names outside the by-name list do nothing; the same program twice stays current; one end.
    GLuint before = lib.mCurrentProgram;
    lib.BeginShader("VolumeScatter", nullptr);
    lib.BeginShader("ObjectPhong", nullptr);
    EXPECT_EQ(lib.mCurrentProgram, before);
    lib.BeginObjectProjectNormal(&normal);
    EXPECT_EQ(lib.mCurrentProgram, Prog(lib, SHADER_OBJECT_PROJECT_NORMAL));
    lib.EndShader();
    lib.EndShader();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(lib.mCurrentProgram, 0u);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Four lit spheres, light from the upper left: Gouraud, Phong (top row), toon, projected normal.
TEST(ShaderCtrl, RendersLitSpheres)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    const int W = 512, H = 512;
    OffscreenTarget target(W, H);
    ASSERT_TRUE(target.mOk);

    glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, 1.0, 1.0, 30.0);
    lib.PrepareViewportInfo();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float lightPos[4] = {-1.0f, 0.6f, 0.8f, 0.0f};  // eye space, directional
    const float white[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f}, diffuse[4] = {0.8f, 0.35f, 0.2f, 1.0f},
                specular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 32.0f);

    GLUquadric* q = gluNewQuadric();
    gluQuadricNormals(q, GLU_SMOOTH);
    const float cx[4] = {-1.25f, 1.25f, -1.25f, 1.25f}, cy[4] = {1.25f, 1.25f, -1.25f, -1.25f};
    for (int k = 0; k < 4; ++k) {
        ShaderParamEnsemble_cls ens(0, 0, 1, 0);
        if (k == 0) {
            ObjectGouraudParam_cls g;
            g.CopyFrom(ens);
            lib.BeginObjectGouraud(&g);
        } else if (k == 1) {
            ObjectPhongParam_cls ph;
            ph.CopyFrom(ens);
            lib.BeginObjectPhong(&ph);
        } else if (k == 2) {
            ObjectToonParam_cls t;
            t.CopyFrom(ens);
            t.mEdgeThreshold = 0.25f;
            t.mBoldness = 1.5f;
            lib.BeginObjectToon(&t);
        } else {
            ObjectNormalParam_cls n;
            lib.BeginObjectProjectNormal(&n);
        }
        glPushMatrix();
        glTranslatef(cx[k], cy[k], -8.0f);
        gluSphere(q, 1.0, 64, 48);
        glPopMatrix();
        lib.EndShader();
    }
    gluDeleteQuadric(q);
    glFinish();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (int i : {SHADER_OBJECT_GOURAUD, SHADER_OBJECT_PHONG, SHADER_OBJECT_TOON, SHADER_OBJECT_PROJECT_NORMAL})
        ASSERT_TRUE(lib.mVCShaderItem[(size_t)i].mbLinked);

    std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(0, 0, W, H);
    hvtest::TempDir dir;
    ASSERT_TRUE(hvtest::SaveRGBAPng(dir.File("spheres.png"), px, W, H));
    if (const char* keep = std::getenv("HV_KEEP_PNG")) hvtest::SaveRGBAPng(keep, px, W, H);

    // Sphere centres and radius in pixels (perspective: the centres lie at +-1.25 at distance 8).
    const double f = 1.0 / std::tan(20.0 * M_PI / 180.0);
    auto toPx = [&](double v) { return (int)std::lround((v * f / 8.0 * 0.5 + 0.5) * W); };
    const int rad = (int)(f / 8.0 * 0.5 * W);
    for (int k = 0; k < 2; ++k) {
        int x = toPx(cx[k]), y = toPx(cy[k]);
        Pixel lit = At(px, W, x - rad / 2, y + rad / 3), dark = At(px, W, x + rad * 2 / 3, y - rad / 2);
        EXPECT_GT(lit.Sum(), dark.Sum() + 150) << "sphere " << k;
        EXPECT_GT(lit.r, lit.b) << "sphere " << k;  // the material's orange, not the background
        EXPECT_GT(dark.Sum(), 0) << "sphere " << k;  // ambient light keeps the far side visible
    }
    // Toon: a dark outline just inside the silhouette, banded light inside.
    {
        int x = toPx(cx[2]), y = toPx(cy[2]);
        Pixel rim = At(px, W, x + rad - 2, y);
        EXPECT_LT(rim.Sum(), 30);
        EXPECT_GT(At(px, W, x - rad / 2, y + rad / 3).Sum(), At(px, W, x + rad / 2, y - rad / 3).Sum());
    }
    // Projected normal: at the centre's pixel the surface faces back along the view ray.
    {
        const double len = std::sqrt(cx[3] * cx[3] + cy[3] * cy[3] + 64.0);
        Pixel c = At(px, W, toPx(cx[3]), toPx(cy[3]));
        EXPECT_NEAR(c.r, (0.5 - 0.5 * cx[3] / len) * 255, 4);
        EXPECT_NEAR(c.g, (0.5 - 0.5 * cy[3] / len) * 255, 4);
        EXPECT_NEAR(c.b, (0.5 + 0.5 * 8.0 / len) * 255, 4);
    }
    // The background is untouched.
    for (auto xy : {std::pair<int, int>{0, 0}, {W - 1, H - 1}, {W / 2, H / 2}, {W / 2, 3}})
        EXPECT_EQ(At(px, W, xy.first, xy.second).Sum(), 51) << xy.first << "," << xy.second;
}
