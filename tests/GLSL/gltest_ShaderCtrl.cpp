/*
 * Exercises the program library ShaderCtrl_cls on a live GL context. Every shipped program must
 * build from its sources with the expected log lines, and a failed compile or link must be logged
 * and skipped. Each begin must write its record into the program's uniforms. Rendered pictures
 * check lighting, fog, dissolve, shadow maps and shadow volumes against fixed-function output or
 * worked values. Each test makes its own Main_cls and library, and programs build inside the first
 * begin that needs them, so a program handle is read only after its begin has run.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "CORE/clsClassProvider.h"
#include "FILTER/clsFilterTable.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsGLTexture.h"
#include "clsMain.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"
#include "support/OffscreenTarget.h"
#include "support/ScratchRoot.h"
#include "support/TestUtil.h"

namespace {

// These are the programs the build test begins and checks. The last test also requires at least
// this many programs to build from whatever sources exist.
const int kShipped[] = {SHADER_CLAMP_ALPHA, SHADER_EXPOSURE, SHADER_BLUR, SHADER_FOCAL_BLUR, SHADER_FOCAL_BLUR_B,
                        SHADER_GLARE, SHADER_REMOVE_ALPHA, SHADER_OVERLAY, SHADER_SSAO, SHADER_DEPTH, SHADER_OBJECT_GOURAUD,
                        SHADER_OBJECT_PHONG, SHADER_OBJECT_TOON, SHADER_OBJECT_PROJECT_NORMAL,
                        SHADER_LINE_BASIC, SHADER_SV_TRIANGLE_MESH, SHADER_VOLUME_CROSS_SECTION,
                        SHADER_VOLUME_BASIC, SHADER_VOLUME_PHONG, SHADER_VOLUME_PHONG_SHADOW, SHADER_VOLUME_SCATTER,
                        SHADER_VOLUME_SCATTER_SHADOW, SHADER_VOLUME_SHADOW_MAP};

// Begins program i through its own begin operation with a record whose pointers are all set.
void BeginByIndex(ShaderCtrl_cls& lib, int i)
{
    // Identity matrices and a unit clip box give every pointer field of the records something
    // readable. They are static, so the pointers stored in the records never refer to a finished
    // call's stack.
    static float m16[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static double md16[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static float lo[3] = {-1, -1, -1}, hi[3] = {1, 1, 1};
    // As the other tests use it, the arguments are ensemble sample 0, dissolve mode 1, two lights
    // and texture mode 1.
    ShaderParamEnsemble_cls ens(0, 1, 2, 1);
    ShaderParams_cls none;
    ExposureParams_cls exposure;
    BlurParams_cls blur;
    FocalBlurParams_cls focal;
    FocalBlurParamsB_cls focalB;
    GlareParams_cls glare;
    RemoveAlphaParam_cls removeAlpha;
    OverlayParam_cls overlay;
    SSAOParam_cls ssao;
    DepthParam_cls depth;
    VolumeCrossSectionParam_cls cross;
    VolumeBasicParams_cls vBasic;
    VolumePhongParams_cls vPhong;
    VolumePhongShadowParams_cls vPhongShadow;
    VolumeScatterParams_cls vScatter;
    VolumeScatterShadowParams_cls vScatterShadow;
    VolumeShadowMapParam_cls vShadowMap;
    ObjectGouraudParam_cls gouraud;
    ObjectPhongParam_cls phong;
    ObjectToonParam_cls toon;
    ObjectNormalParam_cls normal;
    LineBasicParam_cls line;
    PointBasicParam_cls point;
    PointBillboardParam_cls billboard;
    PointBillboardLODParam_cls billboardLOD;
    // The billboard records hold raw matrix pointers, and all five are set so that the begin reads
    // identity matrices rather than nulls.
    billboard.mpBaseInvModelMatrix = billboard.mpModelInvBaseMatrix = billboard.mpBaseInvMatrix = m16;
    billboard.mpModelViewMatrix = billboard.mpModelViewProjectionMatrix = m16;
    billboardLOD.mpBaseInvModelMatrix = billboardLOD.mpModelInvBaseMatrix = billboardLOD.mpBaseInvMatrix = m16;
    billboardLOD.mpModelViewMatrix = billboardLOD.mpModelViewProjectionMatrix = m16;
    SphereGouraudParam_cls sGouraud;
    SpherePhongParam_cls sPhong;
    SphereToonParam_cls sToon;
    ShaderSVTriangleMesh_cls sv;
    ShaderHF_cls hf;
    StreamlineBasicParam_cls sBasic(ens);
    StreamlineTriangleParam_cls sTri(ens);
    // Both streamline kinds read the clip box and matrix through pointers, so both get them before
    // their begin.
    for (StreamlineBase_cls* s : {(StreamlineBase_cls*)&sBasic, (StreamlineBase_cls*)&sTri}) {
        s->mpClipBoxMin = lo;
        s->mpClipBoxMax = hi;
        s->mpMatrix = md16;
    }
    // Each index calls the begin written for it. An index without a case does nothing, so such a
    // program is neither begun nor built by this helper.
    switch (i) {
    case SHADER_CLAMP_ALPHA: lib.BeginClampAlpha(&none); break;
    case SHADER_EXPOSURE: lib.BeginExposure(&exposure); break;
    case SHADER_BLUR: lib.BeginBlur(&blur); break;
    case SHADER_FOCAL_BLUR: lib.BeginFocalBlur(&focal); break;
    case SHADER_FOCAL_BLUR_B: lib.BeginFocalBlurB(&focalB); break;
    case SHADER_GLARE: lib.BeginGlare(&glare); break;
    case SHADER_REMOVE_ALPHA: lib.BeginRemoveAlpha(&removeAlpha); break;
    case SHADER_OVERLAY: lib.BeginOverlay(&overlay); break;
    case SHADER_SSAO: lib.BeginSSAO(&ssao); break;
    case SHADER_DEPTH: lib.BeginDepth(&depth); break;
    case SHADER_VOLUME_CROSS_SECTION: lib.BeginVolumeCrossSection(&cross); break;
    case SHADER_VOLUME_BASIC: lib.BeginVolumeBasic(&vBasic); break;
    case SHADER_VOLUME_PHONG: lib.BeginVolumePhong(&vPhong); break;
    case SHADER_VOLUME_PHONG_SHADOW: lib.BeginVolumePhongShadow(&vPhongShadow); break;
    case SHADER_VOLUME_SCATTER: lib.BeginVolumeScatter(&vScatter); break;
    case SHADER_VOLUME_SCATTER_SHADOW: lib.BeginVolumeScatterShadow(&vScatterShadow); break;
    case SHADER_VOLUME_SHADOW_MAP: lib.BeginVolumeShadowMap(&vShadowMap); break;
    case SHADER_OBJECT_GOURAUD: lib.BeginObjectGouraud(&gouraud); break;
    case SHADER_OBJECT_PHONG: lib.BeginObjectPhong(&phong); break;
    case SHADER_OBJECT_TOON: lib.BeginObjectToon(&toon); break;
    case SHADER_OBJECT_PROJECT_NORMAL: lib.BeginObjectProjectNormal(&normal); break;
    case SHADER_LINE_BASIC: lib.BeginLineBasic(&line); break;
    case SHADER_POINT_BASIC: lib.BeginPointBasic(&point); break;
    case SHADER_POINT_BILLBOARD: lib.BeginPointBillboard(&billboard); break;
    case SHADER_POINT_BILLBOARD_LOD: lib.BeginPointBillboardLOD(&billboardLOD); break;
    case SHADER_SPHERE_GOURAUD: lib.BeginSphereGouraud(&sGouraud); break;
    case SHADER_SPHERE_PHONG: lib.BeginSpherePhong(&sPhong); break;
    case SHADER_SPHERE_TOON: lib.BeginSphereToon(&sToon); break;
    case SHADER_SV_TRIANGLE_MESH: lib.BeginSVTrinagleMesh(&sv); break;
    case SHADER_HF: lib.BeginHF(&hf); break;
    case SHADER_SV_TRIANGLE_MESH_HF: lib.BeginSVTrinagleMeshHF(&sv); break;
    case SHADER_STREAMLINE_BASIC: lib.BeginStreamlineBasic(&sBasic); break;
    case SHADER_STREAMLINE_TRIANGLES: lib.BeginStreamlineTriangle(&sTri); break;
    default: break;
    }
}

// Keeps, in their logged order, the lines that start with the program's name followed by "::", so
// one program's sequence can be compared exactly even when several programs log.
std::vector<wxString> LinesOf(const hvtest::LogCapture& log, const wxString& name)
{
    std::vector<wxString> out;
    for (const wxString& m : log.mMessages)
        if (m.StartsWith(name + "::")) out.push_back(m);
    return out;
}

// The program handle stays 0 until the item has been built by a begin or by MakeShader.
GLuint Prog(ShaderCtrl_cls& lib, int i) { return lib.mVCShaderItem[(size_t)i].mProgram; }

// The value starts at -12345, so a read that writes nothing shows that value rather than a
// plausible 0.
GLint GetI(GLuint p, const char* name)
{
    GLint v = -12345;
    glGetUniformiv(p, glGetUniformLocation(p, name), &v);
    return v;
}

// Reads into a zeroed 16-float buffer, which is enough for a mat4, and returns the first n values.
// n must not exceed 16.
std::vector<float> GetF(GLuint p, const char* name, int n = 1)
{
    float v[16] = {0};
    glGetUniformfv(p, glGetUniformLocation(p, name), v);
    return std::vector<float>(v, v + n);
}

// Drains errors queued by earlier work, so the GL_NO_ERROR checks at the end see only this test's
// calls.
void ClearErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

using hvtest::OffscreenTarget;

struct Pixel {
    int r, g, b, a;
    int Sum() const { return r + g + b; }
};

bool SavePicture(const std::string& name, const std::vector<unsigned char>& px, int w, int h)
{
    return hvtest::SaveTestPicture(name, px, w, h);
}

// The picture is tightly packed RGBA bytes in rows from the bottom, as glReadPixels gives them. x
// must lie in 0..w-1 and y inside the image.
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
    // Each begin builds its program on first use and logs the steps. The matching end unbinds it
    // before the next begin.
    for (int i : kShipped) {
        BeginByIndex(lib, i);
        lib.EndShader();
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (int i : kShipped) {
        const ShaderItem_cls& it = lib.mVCShaderItem[(size_t)i];
        ASSERT_TRUE(it.mbLinked) << it.mStrName << "\n" << log.All();
        // The expected sequence is Try, then vertex success, then geometry success only when the
        // item has geometry text, then fragment, link and FullSuccess. Nothing else may be logged
        // under that name.
        std::vector<wxString> expected = {it.mStrName + "::Try\n", it.mStrName + "::vertex::Success\n"};
        if (!it.mStrGeometry.empty()) expected.push_back(it.mStrName + "::geom::Success\n");
        expected.push_back(it.mStrName + "::fragment::Success\n");
        expected.push_back(it.mStrName + "::Link::Success\n");
        expected.push_back(it.mStrName + "::FullSuccess\n");
        EXPECT_EQ(LinesOf(log, it.mStrName), expected) << it.mStrName;
        // Every uniform the library sets is really used by the program.
        for (size_t u = 0; u < it.mVStrUniform.size(); ++u)
            EXPECT_NE(it.mVLocation[u], -1) << it.mStrName << " drops " << it.mVStrUniform[u];
        // The ensemble, fog and shadow-map groups are checked only for programs that flag them.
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
    // The shadow-volume triangle program carries a geometry stage, so the geometry branch of the
    // expected log is exercised at least once.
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
        lib.mVCShaderItem[SHADER_BLUR].mStrVertex.clear();
        lib.mVCShaderItem[SHADER_BLUR].mStrFragment.clear();
        hvtest::LogCapture log;
        BlurParams_cls blur;
        lib.BeginBlur(&blur);
        // The by-name begin takes the same path. Each attempt logs Try again because mbTried stays
        // false when there is nothing to compile, and no program becomes current.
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
        // The working fragment text is what gets compiled. Clear later restores it from the
        // sources as read.
        it.mStrWorkingFragment = "#version 330 compatibility\nvoid main() { this is not glsl; }\n";
        lib.BeginObjectGouraud(&rec);
        std::vector<wxString> lines = LinesOf(log, "ObjectGouraud");
        ASSERT_EQ(lines.size(), 3u) << log.All();
        EXPECT_EQ(lines[0], "ObjectGouraud::Try\n");
        EXPECT_EQ(lines[1], "ObjectGouraud::vertex::Success\n");
        // A failed stage logs its name followed by a newline and the compiler's text. The match on
        // "error" is made on the lowered text, so any capitalisation passes.
        EXPECT_TRUE(lines[2].StartsWith("ObjectGouraud::fragment\n")) << lines[2];
        EXPECT_TRUE(lines[2].Lower().Contains("error")) << lines[2];
        // After a compile failure the item is marked as tried and unlinked, and its program handle
        // stays 0.
        EXPECT_TRUE(it.mbTried);
        EXPECT_FALSE(it.mbLinked);
        EXPECT_EQ(it.mProgram, 0u);
        // The second begin logs nothing more, because the message count stays at 3, and binds no
        // program.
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
        // Clear resets mbTried so that the next begin builds again. This fragment compiles but
        // calls a function that is declared and never defined, so only the link step fails.
        it.Clear();
        it.mStrWorkingFragment = "#version 330 compatibility\nfloat neverDefined();\n"
                                 "void main() { gl_FragColor = vec4(neverDefined()); }\n";
        lib.BeginObjectGouraud(&rec);
        std::vector<wxString> lines = LinesOf(log, "ObjectGouraud");
        // Four lines are expected: Try, vertex success, fragment success, and then the link
        // failure with its log.
        ASSERT_EQ(lines.size(), 4u) << log.All();
        EXPECT_TRUE(lines.back().StartsWith("ObjectGouraud::Link\n")) << lines.back();
        // Unlike a compile failure, a link failure leaves a nonzero program object on the item.
        EXPECT_NE(it.mProgram, 0u);
        EXPECT_FALSE(it.mbLinked);
    }
    {
        // Clear returns to the sources as read; the rebuild succeeds with one location per uniform.
        hvtest::LogCapture log;
        // Clear deletes the program and restores the fragment text as read, so this begin links
        // and binds it.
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
    // For glFrustum(-1, 1, -1, 1, 1, 100), element 10 is -(f + n)/(f - n) = -101/99 and element 14
    // is -2fn/(f - n) = -200/99. PrepareViewportInfo captures them from the current projection,
    // along with the inverse entries 1/p14 and p10/p14.
    glFrustum(-1, 1, -1, 1, 1, 100);
    lib.PrepareViewportInfo();
    const float p10 = -101.0f / 99.0f, p14 = -200.0f / 99.0f;
    EXPECT_NEAR(lib.mProjMatrix10, p10, 1e-6);
    EXPECT_NEAR(lib.mProjMatrix14, p14, 1e-6);
    EXPECT_NEAR(lib.mProjInv11, 1.0f / p14, 1e-6);
    EXPECT_NEAR(lib.mProjInv15, -p10 / (p14 * -1.0f), 1e-6);

    // 111 is not one of the fog codes the fog test uses. It only checks that the mode is passed to
    // the program as it stands.
    lib.mFogMode = 111;
    lib.mFogObjColor[0] = 0.25f;
    lib.mFogObjColor[1] = 0.5f;
    lib.mFogObjColor[2] = 0.75f;
    ObjectPhongParam_cls phong;
    ShaderParamEnsemble_cls ens(0, 2, 3, 1);
    // CopyFrom takes dissolve mode 2, three lights and texture mode 1 from the ensemble.
    phong.CopyFrom(ens);
    phong.mbFlat = true;
    phong.mUseTexAlpha = 1;
    lib.BeginObjectPhong(&phong);
    GLuint p = Prog(lib, SHADER_OBJECT_PHONG);
    ASSERT_NE(p, 0u);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ((GLuint)current, p);
    // Three lights are reported, and the first and last of the seven receive flags read 1.
    EXPECT_EQ(GetI(p, "lightNumber"), 3);
    EXPECT_EQ(GetI(p, "lightRecieve[0]"), 1);
    EXPECT_EQ(GetI(p, "lightRecieve[6]"), 1);
    // The image sampler is on unit 0 and the shadow-map sampler on unit 6. While no map is set,
    // the map is marked non-perspective (-1) with a zero projection entry.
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
    // ensembleParamB is the sample index plus a fixed constant, 0 plus the constant here. ParamC
    // holds 100 x (sin 0.1, cos 0.1).
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamB")[0], 43758.547f);
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamC", 2)[0], 100.0f * std::sin(0.1f));
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamC", 2)[1], 100.0f * std::cos(0.1f));

    ShaderItem_cls& item = lib.mVCShaderItem[SHADER_OBJECT_PHONG];
    // Writes straight into the program: sample 2 of 4 gives ParamA = (2/4, 1/4) = (0.5, 0.25) and
    // ParamB = 2 plus the constant.
    lib.SetEnsembleShaderSetting(item, 2, 4);
    EXPECT_EQ(GetF(p, "ensembleParamA", 2), (std::vector<float>{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamB")[0], 2.0f + 43758.547f);
    // Dissolve off: the ensemble uniforms keep what they had.
    phong.mDissolveMode = 0;
    phong.mEnsembleIndex = 9;
    lib.BeginObjectPhong(&phong);
    // Still 2 plus the constant, although the record now names index 9.
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamB")[0], 2.0f + 43758.547f);

    // A map in use, then none: the cube flag keeps what the program last received.
    float lightView[16], viewInv[16];
    for (int i = 0; i < 16; ++i) {
        lightView[i] = (float)i;
        viewInv[i] = (float)(16 - i);
    }
    // The map-setting values all arrive as given: both matrices, the orthographic size 15,
    // projection entry 14 of -2.5, and the perspective and cube flags of 1.
    lib.SetShadowMapUniforms(item, 0, lightView, 15.0f, viewInv, -1.5f, -2.5f, 1, 1);
    EXPECT_EQ(GetF(p, "SM_LightViewMatrix", 16), std::vector<float>(lightView, lightView + 16));
    EXPECT_EQ(GetF(p, "SM_ViewMatrixInv", 16), std::vector<float>(viewInv, viewInv + 16));
    EXPECT_FLOAT_EQ(GetF(p, "SM_OrthoSize")[0], 15.0f);
    EXPECT_FLOAT_EQ(GetF(p, "SM_ProjMatrix14")[0], -2.5f);
    EXPECT_EQ(GetI(p, "SM_Perspective"), 1);
    EXPECT_EQ(GetI(p, "SM_CubicMap"), 1);
    // With no map current, SetShadowMapSetting sets the perspective flag back to -1 but leaves the
    // cube flag at the 1 it last received.
    lib.SetShadowMapSetting(item);
    EXPECT_EQ(GetI(p, "SM_Perspective"), -1);
    EXPECT_EQ(GetI(p, "SM_CubicMap"), 1);

    // Post-process records, by name.
    ExposureParams_cls exposure;
    // The default exposure record gives levels 0..1, gamma 1, no hue offset, no saturation change,
    // blend mode 1 and alpha 1.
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
    // The scalar gamma is spread over all four channels, while levelMin reaches RGB only and alpha
    // keeps 0.
    lib.BeginExposure(&exposure);
    EXPECT_EQ(GetF(p, "gamma", 4), (std::vector<float>{2.2f, 2.2f, 2.2f, 2.2f}));
    EXPECT_EQ(GetF(p, "levelMin", 4), (std::vector<float>{0.1f, 0.1f, 0.1f, 0.0f}));
    EXPECT_EQ(GetI(p, "hueOffset"), 12);

    DepthParam_cls depth;
    depth.mDepthMax = 40.0f;
    // The depth program also receives projection entries 10 and 14, captured by
    // PrepareViewportInfo.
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
    // The toon begin writes a shadowVolumeMode of 1 that no record field set here controls, and a
    // default useTexAlpha of 0.
    EXPECT_EQ(GetI(p, "shadowVolumeMode"), 1);
    EXPECT_EQ(GetI(p, "lightNumber"), 2);
    EXPECT_EQ(GetI(p, "useTexAlpha"), 0);

    LineBasicParam_cls line;
    line.mDissolveMode = 1;
    lib.BeginLineBasic(&line);
    p = Prog(lib, SHADER_LINE_BASIC);
    // The line program receives fog mode 0 although the library's mFogMode is still 111 from
    // above.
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
    // The culling side is written into the current shadow-volume program, both 1 and 0. The same
    // call before any build did nothing.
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
    // Neither name is in the by-name list, so the current program stays what it was.
    lib.BeginShader("VolumeScatter", nullptr);
    lib.BeginShader("ObjectPhong", nullptr);
    EXPECT_EQ(lib.mCurrentProgram, before);
    // Beginning the program that is already current keeps it current.
    lib.BeginObjectProjectNormal(&normal);
    EXPECT_EQ(lib.mCurrentProgram, Prog(lib, SHADER_OBJECT_PROJECT_NORMAL));
    lib.EndShader();
    // The second end has nothing left to unbind. After both ends, GL and the library agree on
    // program 0.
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
    // PrepareViewportInfo must follow the projection it captures, so it comes right after
    // gluPerspective.
    gluPerspective(40.0, 1.0, 1.0, 30.0);
    lib.PrepareViewportInfo();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The fourth component w = 0 makes LIGHT0 directional, which is what selects the directional
    // lean variant checked below.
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
    // The order is Gouraud at the top left, Phong at the top right, toon at the bottom left and
    // projected normal at the bottom right, each centred 1.25 off both axes.
    const float cx[4] = {-1.25f, 1.25f, -1.25f, 1.25f}, cy[4] = {1.25f, 1.25f, -1.25f, -1.25f};
    for (int k = 0; k < 4; ++k) {
        // One light, no dissolve and no texture.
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
        // Each sphere ends its own program, so the next begin starts with none bound.
        lib.EndShader();
    }
    gluDeleteQuadric(q);
    glFinish();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    for (int i : {SHADER_OBJECT_GOURAUD, SHADER_OBJECT_TOON, SHADER_OBJECT_PROJECT_NORMAL})
        ASSERT_TRUE(lib.mVCShaderItem[(size_t)i].mbLinked);
    // One directional light, no map, no fog: the lean Phong drew.
    ASSERT_TRUE(lib.mVCPhongLean[ShaderCtrl_cls::PhongLeanIndex(false, false, false, ShaderCtrl_cls::LEAN_LIGHT_DIRECTIONAL)].mbLinked);

    std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(0, 0, W, H);
    ASSERT_TRUE(SavePicture("spheres.png", px, W, H));

    // Sphere centres and radius in pixels (perspective: the centres lie at +-1.25 at distance 8).
    const double f = 1.0 / std::tan(20.0 * M_PI / 180.0);
    // f = cot(20 degrees), about 2.747. A centre x of 1.25 at depth 8 maps to NDC 1.25 x 2.747 /
    // 8, about 0.429, and to pixel (0.429 x 0.5 + 0.5) x 512, about 366. The radius, 2.747 / 8 x
    // 0.5 x 512, is about 87.9 and is truncated to 87.
    auto toPx = [&](double v) { return (int)std::lround((v * f / 8.0 * 0.5 + 0.5) * W); };
    const int rad = (int)(f / 8.0 * 0.5 * W);
    for (int k = 0; k < 2; ++k) {
        int x = toPx(cx[k]), y = toPx(cy[k]);
        // The lit probe is up and to the left toward the light, and the dark probe is down and to
        // the right on the far side.
        Pixel lit = At(px, W, x - rad / 2, y + rad / 3), dark = At(px, W, x + rad * 2 / 3, y - rad / 2);
        EXPECT_GT(lit.Sum(), dark.Sum() + 150) << "sphere " << k;
        EXPECT_GT(lit.r, lit.b) << "sphere " << k;  // the material's orange, not the background
        EXPECT_GT(dark.Sum(), 0) << "sphere " << k;  // ambient light keeps the far side visible
    }
    // Toon: a dark outline just inside the silhouette, banded light inside.
    {
        int x = toPx(cx[2]), y = toPx(cy[2]);
        // Two pixels inside the silhouette, the toon outline must be nearly black, under 30 in
        // total.
        Pixel rim = At(px, W, x + rad - 2, y);
        EXPECT_LT(rim.Sum(), 30);
        EXPECT_GT(At(px, W, x - rad / 2, y + rad / 3).Sum(), At(px, W, x + rad / 2, y - rad / 3).Sum());
    }
    // Projected normal: at the centre's pixel the surface faces back along the view ray.
    {
        // At the centre pixel the normal points back along the view ray, encoded as 0.5 + 0.5n per
        // channel. With len = sqrt(1.25^2 + 1.25^2 + 64), about 8.19, red is (0.5 - 0.5 x 1.25 /
        // 8.19) x 255, about 108.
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

namespace {
// Draws a one-texel float texture through the program that `begin` starts into a one-pixel
// float target and returns the unclamped result.
template <class Begin>
std::vector<float> ThroughProgram(ShaderCtrl_cls& lib, const float rgba[4], Begin begin)
{
    GLuint tex = 0, fbo = 0, colour = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The float input texture lets values outside 0..1 reach the program, such as 2.0 or -1.0 in
    // the tests.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glViewport(0, 0, 1, 1);
    // Turning off read and fragment colour clamping keeps the float target's result unclamped on
    // readback.
    glClampColor(GL_CLAMP_READ_COLOR, GL_FALSE);
    glClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    // With identity matrices, the quad from -1 to 1 covers the single pixel exactly. The pushes
    // are popped below so the caller's matrices return.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The begin runs after the input texture is bound on unit 0, where the programs' image sampler
    // reads.
    begin();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    lib.EndShader();
    std::vector<float> out(4);
    // The read happens while the one-pixel target is still bound. The framebuffer is then reset to
    // 0, not to whatever the caller had bound.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, out.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &colour);
    glDeleteTextures(1, &tex);
    return out;
}
}  // namespace

// The lean Phong serves one light without map, fog or dissolve, and draws what the full program
// draws: a point light with or without attenuation, a spot light and a directional light,
// textured or not, flat or smooth, with an emission and a scene ambient.
namespace {
// Light 0 of one lean light kind, set in eye coordinates (the model-view matrix is the identity
// where it is called); a directional light shines from the viewer's side.
void PlaceLeanLight(int light, bool spot)
{
    const bool far = light == ShaderCtrl_cls::LEAN_LIGHT_DIRECTIONAL;
    // The point and spot positions sit up and to the left, 3 units in front of the sphere centre
    // at (0, 0, -8). The spot direction (1.5, -1, -3) added to (-1.5, 1, -5) gives (0, 0, -8), so
    // the 25-degree spot aims at the sphere's centre.
    const float pos[4] = {-1.5f, 1.0f, far ? 5.0f : -5.0f, far ? 0.0f : 1.0f}, dir[3] = {1.5f, -1.0f, -3.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    // Only the attenuated kind gets a linear attenuation of 0.1. The others keep 0, so the lean
    // variant for unattenuated light applies.
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, light == ShaderCtrl_cls::LEAN_LIGHT_ATTENUATED ? 0.1f : 0.0f);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, dir);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, spot ? 25.0f : 180.0f);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 4.0f);
}
}  // namespace

TEST(ShaderCtrl, LeanPhongDrawsAsTheFullProgram)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    const int W = 256, H = 256;
    OffscreenTarget target(W, H);
    ASSERT_TRUE(target.mOk);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, 1.0, 1.0, 30.0);
    lib.PrepareViewportInfo();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float white[4] = {1, 1, 1, 1}, diffuse[4] = {0.8f, 0.35f, 0.2f, 1.0f}, emission[4] = {0.05f, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    const float ambient[4] = {0.3f, 0.2f, 0.1f, 1.0f}, sceneAmbient[4] = {0.15f, 0.2f, 0.25f, 1.0f};
    // The material's alpha is the ambient one's: written as it is (no blending here).
    const float materialAmbient[4] = {0.3f, 0.2f, 0.1f, 0.6f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, materialAmbient);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    GLuint tex = 0;  // a 2 x 2 checker
    // Four RGBA texels, light and dark on the diagonals, sampled with nearest filtering so the
    // checker edges stay sharp.
    const unsigned char checker[16] = {255, 255, 255, 255, 60, 60, 60, 255, 60, 60, 60, 255, 255, 255, 255, 255};
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLUquadric* q = gluNewQuadric();
    gluQuadricNormals(q, GLU_SMOOTH);
    // Generated texture coordinates let the textured cases sample the checker. The untextured
    // cases pass texture mode 0, and the texture is not read.
    gluQuadricTexture(q, GL_TRUE);

    const int attenuated = ShaderCtrl_cls::LEAN_LIGHT_ATTENUATED, unattenuated = ShaderCtrl_cls::LEAN_LIGHT_UNATTENUATED,
              directional = ShaderCtrl_cls::LEAN_LIGHT_DIRECTIONAL;
    struct Case {
        const char* name;
        bool spot, textured, flat;
        int light;
    } cases[] = {{"point", false, false, false, attenuated},
                 {"spot", true, false, false, attenuated},
                 {"textured", false, true, false, attenuated},
                 {"flat", false, false, true, attenuated},
                 {"textured flat spot", true, true, true, attenuated},
                 {"point without attenuation", false, false, false, unattenuated},
                 {"textured spot without attenuation", true, true, false, unattenuated},
                 {"directional", false, false, false, directional},
                 {"directional flat textured", false, true, true, directional}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceLeanLight(c.light, c.spot);
        std::vector<unsigned char> px[2];
        GLint used[2] = {0, 0};
        // Pass 0 allows the lean programs and pass 1 forbids them, so the same scene is drawn both
        // ways under identical GL state.
        for (int full = 0; full < 2; ++full) {
            lib.mbUseLean = full == 0;
            glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            ObjectPhongParam_cls phong;
            ShaderParamEnsemble_cls ens(0, 0, 1, c.textured ? 1 : 0);
            phong.CopyFrom(ens);
            phong.mbFlat = c.flat;
            lib.BeginObjectPhong(&phong);
            glGetIntegerv(GL_CURRENT_PROGRAM, &used[full]);
            glPushMatrix();
            glTranslatef(0.0f, 0.0f, -8.0f);
            gluSphere(q, 1.5, 48, 32);
            glPopMatrix();
            lib.EndShader();
            glFinish();
            px[full] = hvtest::ReadPixelsRGBA(0, 0, W, H);
        }
        // Each case draws with the lean program that leaves out what it does not use.
        const ShaderItem_cls& lean = lib.mVCPhongLean[ShaderCtrl_cls::PhongLeanIndex(c.textured, c.spot, c.flat, c.light)];
        ASSERT_TRUE(lean.mbLinked);
        // The lean pass must bind the variant chosen for this case's texture, spot, flat and light
        // kind, and the other pass must bind the full Phong program.
        EXPECT_EQ((GLuint)used[0], lean.mProgram);
        EXPECT_EQ((GLuint)used[1], lib.mVCShaderItem[SHADER_OBJECT_PHONG].mProgram);
        int worst = 0;
        long lit = 0;
        for (size_t i = 0; i < px[0].size(); ++i) {
            // Every byte of the two pictures may differ by at most 1. The red sum over the lean
            // picture must exceed 500 fully red pixels' worth, which proves the sphere is drawn
            // and lit.
            worst = std::max(worst, std::abs((int)px[0][i] - (int)px[1][i]));
            if (i % 4 == 0) lit += px[0][i];
        }
        EXPECT_LE(worst, 1);
        EXPECT_GT(lit, 255L * 500);  // the sphere is there and lit
        EXPECT_TRUE(SavePicture(std::string("lean-phong-") + c.name + ".png", px[0], W, H));
    }
    // This puts attenuation, spot cut-off, light ambient and scene ambient back to GL's defaults,
    // so the choices below and later tests start from them.
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
    const float black[4] = {0, 0, 0, 1}, defaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, defaultAmbient);

    // What the lean program leaves out takes the full one.
    lib.mbUseLean = true;
    struct Choice {
        const char* name;
        int lights, dissolve, fogMode;
        bool clipPlane;
    } choices[] = {{"two lights", 2, 0, 0, false}, {"no light", 0, 0, 0, false}, {"dissolve", 1, 1, 0, false},
                   {"fog", 1, 0, 1, false}, {"a user clip plane", 1, 0, 0, true}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        lib.mFogMode = c.fogMode;
        if (c.clipPlane) glEnable(GL_CLIP_PLANE3);
        ObjectPhongParam_cls phong;
        ShaderParamEnsemble_cls ens(0, c.dissolve, c.lights, 0);
        phong.CopyFrom(ens);
        lib.BeginObjectPhong(&phong);
        GLint used = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &used);
        EXPECT_EQ((GLuint)used, lib.mVCShaderItem[SHADER_OBJECT_PHONG].mProgram);
        lib.EndShader();
        // The plane is turned off after each choice, so only the clip-plane choice sees it
        // enabled.
        glDisable(GL_CLIP_PLANE3);
    }
    lib.mFogMode = 0;
    gluDeleteQuadric(q);
    glDeleteTextures(1, &tex);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Draws with the light and material products kept take, once asked for often enough, a program
// with the products written in, which draws what the lean program with flat products draws, to
// the bit in a float buffer; another material is drawn with its own products at once, colour
// tracking keeps the flat products, and the number of such programs stays bounded.
TEST(ShaderCtrl, PhongWithProductsWrittenInDrawsAsTheLeanOne)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    const int W = 96, H = 96;
    // Two renderbuffers give a float colour buffer and a depth-stencil buffer of W x H.
    GLuint fbo = 0, rb[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32F, W, H);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
    glViewport(0, 0, W, H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, 1.0, 1.0, 30.0);
    lib.PrepareViewportInfo();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Values that do not round to themselves in a few digits, an emission and a scene ambient.
    const float light[4] = {0.9f, 0.7f, 0.55f, 1}, lightAmbient[4] = {0.3f, 0.2f, 0.1f, 1};
    const float sceneAmbient[4] = {0.15f, 0.2f, 0.25f, 1}, emission[4] = {0.05f, 0.01f, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light);
    glLightfv(GL_LIGHT0, GL_SPECULAR, light);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    // Ambient is a third of the diffuse colour and carries the alpha, and the specular colour is
    // fixed. Only diffuse, alpha and shininess vary between materials.
    auto setMaterial = [](float r, float g, float b, float alpha, float shininess) {
        const float diffuse[4] = {r, g, b, 1}, ambient[4] = {r / 3, g / 3, b / 3, alpha}, specular[4] = {0.7f, 0.6f, 0.5f, 1};
        glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    };
    GLUquadric* q = gluNewQuadric();
    gluQuadricNormals(q, GLU_SMOOTH);
    // Draws the sphere with the products-kept flag as given, stores the program that was current
    // in *program, and returns the float picture.
    auto draw = [&](bool kept, bool flat, GLint* program) {
        glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        ObjectPhongParam_cls phong;
        ShaderParamEnsemble_cls ens(0, 0, 1, 0);
        phong.CopyFrom(ens);
        phong.mbFlat = flat;
        phong.mbProductsKept = kept;
        lib.BeginObjectPhong(&phong);
        glGetIntegerv(GL_CURRENT_PROGRAM, program);
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, -8.0f);
        gluSphere(q, 1.5, 32, 24);
        glPopMatrix();
        lib.EndShader();
        glFinish();
        std::vector<float> px((size_t)W * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_FLOAT, px.data());
        return px;
    };
    // The sum of the red channel only, enough to show that the lit sphere is present.
    auto lit = [](const std::vector<float>& px) {
        double sum = 0;
        for (size_t i = 0; i < px.size(); i += 4) sum += px[i];
        return sum;
    };

    const int attenuated = ShaderCtrl_cls::LEAN_LIGHT_ATTENUATED, unattenuated = ShaderCtrl_cls::LEAN_LIGHT_UNATTENUATED,
              directional = ShaderCtrl_cls::LEAN_LIGHT_DIRECTIONAL;
    struct Case {
        const char* name;
        bool spot, flat;
        int light;
        float shininess;
    } cases[] = {{"point", false, false, attenuated, 20.0f},
                 {"spot", true, false, attenuated, 12.0f},
                 {"flat", false, true, attenuated, 20.0f},
                 {"point without attenuation", false, false, unattenuated, 7.3f},
                 {"spot without attenuation", true, false, unattenuated, 20.0f},
                 {"directional", false, false, directional, 33.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceLeanLight(c.light, c.spot);
        setMaterial(0.8f, 0.35f, 0.2f, 0.6f, c.shininess);
        const ShaderItem_cls& lean = lib.mVCPhongLean[ShaderCtrl_cls::PhongLeanIndex(false, c.spot, c.flat, c.light)];
        GLint program = 0;
        // The first draw does not ask for kept products. It must bind the lean variant, and its
        // picture is the reference for the rest of the case.
        const std::vector<float> flatProducts = draw(false, c.flat, &program);
        ASSERT_TRUE(lean.mbLinked);
        EXPECT_EQ((GLuint)program, lean.mProgram);
        EXPECT_GT(lit(flatProducts), 50.0);
        // Asked for fewer times than the build needs, the flat products serve.
        for (int k = 1; k < ShaderCtrl_cls::PHONG_BAKED_ASKS; ++k) {
            // Each of these kept draws still binds the lean variant and matches the reference
            // float for float.
            const std::vector<float> px = draw(true, c.flat, &program);
            EXPECT_EQ((GLuint)program, lean.mProgram);
            EXPECT_EQ(px, flatProducts);
        }
        // The kept draw right after the loop is the one that switches to another program, and that
        // program's picture must equal the reference exactly.
        const std::vector<float> written = draw(true, c.flat, &program);
        EXPECT_NE(program, 0);
        EXPECT_NE((GLuint)program, lean.mProgram);
        EXPECT_TRUE(written == flatProducts);
        // Another material: its own products at once (the flat ones until it is built).
        setMaterial(0.1f, 0.6f, 0.9f, 1.0f, c.shininess);
        // A new material is served by the lean variant at once. Its picture equals the unkept draw
        // with the same material and differs from the previous material's picture.
        const std::vector<float> other = draw(true, c.flat, &program);
        EXPECT_EQ((GLuint)program, lean.mProgram);
        EXPECT_TRUE(other == draw(false, c.flat, &program));
        EXPECT_FALSE(other == written);
    }

    // Exponents that the compiler would turn into multiplications (1, which a shininess under 1
    // becomes, 2 and 4) keep the flat products, which raise to the power as every other does.
    for (float shininess : {0.5f, 1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(shininess);
        setMaterial(0.5f, 0.5f, 0.5f, 1.0f, shininess);
        GLint used = 0;
        // The loop makes one more kept draw than the count that switched above, and the lean
        // variant must still be bound for each of these exponents.
        for (int k = 0; k <= ShaderCtrl_cls::PHONG_BAKED_ASKS; ++k) draw(true, false, &used);
        EXPECT_EQ((GLuint)used, lib.mVCPhongLean[ShaderCtrl_cls::PhongLeanIndex(false, false, false, directional)].mProgram);
    }
    // Colour tracking changes the material with every colour: the flat products serve.
    setMaterial(0.5f, 0.5f, 0.5f, 1.0f, 10.0f);
    glEnable(GL_COLOR_MATERIAL);
    // No products-written program may be added while colour tracking is enabled.
    const size_t built = lib.mVCPhongBaked.size();
    GLint program = 0;
    for (int k = 0; k <= ShaderCtrl_cls::PHONG_BAKED_ASKS; ++k) draw(true, false, &program);
    glDisable(GL_COLOR_MATERIAL);
    EXPECT_EQ(lib.mVCPhongBaked.size(), built);
    // Every material met often enough gets its program up to the bound; then the flat products
    // serve while all of them are in use.
    for (int m = 0; m < ShaderCtrl_cls::PHONG_BAKED_MAX + 2; ++m) {
        // Each material gets exactly the number of kept draws that built one above. Two more
        // materials than the bound are tried, and the list must end exactly at the bound, with the
        // last draw on the lean variant.
        setMaterial(0.05f * (float)m, 0.4f, 0.3f, 1.0f, 10.0f);
        for (int k = 0; k < ShaderCtrl_cls::PHONG_BAKED_ASKS; ++k) draw(true, false, &program);
    }
    EXPECT_EQ(lib.mVCPhongBaked.size(), (size_t)ShaderCtrl_cls::PHONG_BAKED_MAX);
    const ShaderItem_cls& lean = lib.mVCPhongLean[ShaderCtrl_cls::PhongLeanIndex(false, false, false, directional)];
    EXPECT_EQ((GLuint)program, lean.mProgram);

    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
    const float black[4] = {0, 0, 0, 1}, defaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, defaultAmbient);
    gluDeleteQuadric(q);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, rb);
    glDeleteFramebuffers(1, &fbo);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A picture copied as a decal over white takes the decal program where fixed function would
// give the same, pixel for pixel; with another colour fixed function draws it.
TEST(ShaderCtrl, DecalOnWhiteDrawsAsFixedFunction)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    // The global library pointer is swapped for this test's library so that texture drawing
    // reaches it, and it is restored before the test ends.
    ShaderCtrl_cls* const kept = GpCShaderCtrl;
    GpCShaderCtrl = &lib;
    const int W = 64, H = 64;
    OffscreenTarget target(W, H);
    ASSERT_TRUE(target.mOk);
    // Opaque and see-through texels of several colours, magnified so that the filter blends
    // their alphas too.
    unsigned char rgba[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        rgba[i * 4 + 0] = (unsigned char)(i * 17);
        rgba[i * 4 + 1] = (unsigned char)(255 - i * 13);
        rgba[i * 4 + 2] = (unsigned char)((i * 71) % 256);
        // Every fourth texel is fully see-through and the next is opaque. The rest get i x 16 as
        // their alpha, so magnification blends alphas as well as colours.
        rgba[i * 4 + 3] = (unsigned char)(i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : i * 16);
    }
    GLTexture_cls texture;
    texture.CopyFromDataRGBA(rgba, 4, 4);
    struct Case {
        const char* name;
        bool blend;          // false: drawn in the current colour below
        float colour[4];
        bool onWhite;
    } cases[] = {{"on white, blended", true, {0, 0, 0, 1}, true},
                 {"on white", false, {1, 1, 1, 1}, true},
                 {"on another colour", false, {1.0f, 0.5f, 0.25f, 1.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> px[2];
        // Pass 0 allows the decal program and pass 1 forces fixed function. The two pictures must
        // match byte for byte.
        for (int fixed = 0; fixed < 2; ++fixed) {
            lib.mbUseLean = fixed == 0;
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor4fv(c.colour);
            texture.DrawOnScreen2D(W, H, W, H, 0, 0, !c.blend, 0, 0, GL_DECAL);
            glFinish();
            px[fixed] = hvtest::ReadPixelsRGBA(0, 0, W, H);
        }
        // Only the white-colour cases are required to have linked the decal program.
        if (c.onWhite) {
            EXPECT_TRUE(lib.mCDecalOnWhite.mbLinked);  // the program took the draw
        }
        EXPECT_TRUE(px[0] == px[1]);
        // The see-through texel at the lower left shows what is behind the decal.
        const Pixel corner = At(px[0], W, 2, 2);
        EXPECT_EQ(corner.r, 255);
        // Over the orange colour, green is 0.5 x 255 rounded, which is 128. Over white it is 255.
        EXPECT_EQ(corner.g, c.onWhite ? 255 : 128);
        EXPECT_EQ(corner.a, 255);
        EXPECT_TRUE(SavePicture(std::string("decal-") + (c.onWhite ? "white-" : "tinted-") + (c.blend ? "blend" : "copy") + ".png",
                                px[0], W, H));
    }
    lib.mbUseLean = true;
    GpCShaderCtrl = kept;
    glColor4f(1, 1, 1, 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(ShaderCtrl, ImageProgramsComputeTheirOutput)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    struct Case {
        const char* what;
        float in[4];
        ExposureParams_cls params;
        float out[4];
    };
    auto exposure = [](float lo, float hi, float gamma, int hue, int sat) {
        ExposureParams_cls e;
        e.mLevelMin = lo;
        e.mLevelMax = hi;
        e.mGamma = gamma;
        e.mHueOffset = hue;
        e.mSaturation = sat;
        return e;
    };
    // Gamma raises each colour channel to its power, so 0.5 becomes 0.5^2.2, about 0.2176, while 1
    // stays 1.
    const float g = std::pow(0.5f, 2.2f);
    // Levels map (x - min)/(max - min): with 0.2..0.6, 0.4 becomes 0.5, 0.2 becomes 0 and 0.6
    // becomes 1. A hue turn of 120 degrees takes pure red to pure green. Alpha passes through
    // unchanged in every row.
    const Case cases[] = {
        {"defaults keep the image", {0.25f, 0.5f, 1.0f, 0.8f}, exposure(0, 1, 1, 0, 0), {0.25f, 0.5f, 1.0f, 0.8f}},
        {"unclamped values pass", {2.0f, 0.0f, 0.5f, 1.0f}, exposure(0, 1, 1, 0, 0), {2.0f, 0.0f, 0.5f, 1.0f}},
        {"gamma", {0.5f, 0.5f, 1.0f, 1.0f}, exposure(0, 1, 2.2f, 0, 0), {g, g, 1.0f, 1.0f}},
        {"levels", {0.4f, 0.2f, 0.6f, 1.0f}, exposure(0.2f, 0.6f, 1, 0, 0), {0.5f, 0.0f, 1.0f, 1.0f}},
        {"hue turned by 120 degrees", {1.0f, 0.0f, 0.0f, 1.0f}, exposure(0, 1, 1, 120, 0), {0.0f, 1.0f, 0.0f, 1.0f}},
        {"saturation -100 gives grey", {1.0f, 0.0f, 0.0f, 1.0f}, exposure(0, 1, 1, 0, -100), {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        ExposureParams_cls p = c.params;
        std::vector<float> out = ThroughProgram(lib, c.in, [&] { lib.BeginExposure(&p); });
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[(size_t)i], c.out[i], 2e-3) << c.what << " channel " << i;
    }

    const float wild[4] = {2.0f, -1.0f, 0.5f, 3.0f};
    // Each channel is clamped into 0..1, so 2 becomes 1, -1 becomes 0 and 3 becomes 1, while 0.5
    // stays.
    std::vector<float> clamped = ThroughProgram(lib, wild, [&] { lib.BeginShader("ClampAlpha", nullptr); });
    EXPECT_EQ(clamped, (std::vector<float>{1.0f, 0.0f, 0.5f, 1.0f}));

    // A window depth of a point 10 units in front of a 1..100 frustum, shown against 20 units.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    // The library keeps the frustum's entries captured here. The quad itself is then drawn under
    // the identity that ThroughProgram loads.
    lib.PrepareViewportInfo();
    glLoadIdentity();
    const float a = -101.0f / 99.0f, b = -200.0f / 99.0f;
    // For eye z = -10, clip z is a x -10 + b, about 8.18, and clip w is 10. That gives NDC about
    // 0.818 and window depth about 0.909. The depth program must turn this back into 10 units, and
    // 10 / 20 gives grey 0.5.
    const float ndc = (a * -10.0f + b) / 10.0f;
    const float depth[4] = {ndc * 0.5f + 0.5f, 0.0f, 0.0f, 1.0f};
    DepthParam_cls dp;
    dp.mDepthMax = 20.0f;
    std::vector<float> grey = ThroughProgram(lib, depth, [&] { lib.BeginShader("Depth", &dp); });
    EXPECT_NEAR(grey[0], 0.5f, 1e-3);
    EXPECT_NEAR(grey[1], 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(grey[3], 1.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

namespace {
// A 6 x 6 floor at y 0 with an upward normal, and a ball of radius 0.7 centred 1.2 above it,
// spanning y 0.5..1.9.
void DrawPlaneAndBall(GLUquadric* q)
{
    glNormal3f(0, 1, 0);
    glBegin(GL_QUADS);
    glVertex3f(-3, 0, 3);
    glVertex3f(3, 0, 3);
    glVertex3f(3, 0, -3);
    glVertex3f(-3, 0, -3);
    glEnd();
    glPushMatrix();
    glTranslatef(0, 1.2f, 0);
    gluSphere(q, 0.7, 48, 32);
    glPopMatrix();
}

// Inverse of a rotation-plus-translation model-view matrix (column-major).
void RigidInverse(const float* m, float* inv)
{
    // The rotation part is transposed, and the translation becomes -R^T t. This holds only for
    // matrices without scale or shear, as gluLookAt gives.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) inv[c * 4 + r] = m[r * 4 + c];
    for (int r = 0; r < 3; ++r)
        inv[12 + r] = -(inv[r] * m[12] + inv[4 + r] * m[13] + inv[8 + r] * m[14]);
    inv[3] = inv[7] = inv[11] = 0.0f;
    inv[15] = 1.0f;
}
}  // namespace

// A ball above a plane, lit from straight above; the light's depth map on unit 6 puts the
// ball's shadow on the plane below it.
TEST(ShaderCtrl, AFilterKindsOwnProgramIsReadByNameAndBegunWithItsTextures)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    // Every program the filter kinds name is one of the library's; the nine kinds use its own.
    for (const wxString& name : FilterTable_cls::GetVstrProgram()) {
        bool found = false;
        for (const ShaderItem_cls& item : lib.mVCShaderItem) found = found || item.mStrName == name;
        EXPECT_TRUE(found) << name;
    }
    // Before any filter program is added, the library holds exactly SHADER_NUM items.
    EXPECT_EQ(lib.mVCShaderItem.size(), (size_t)SHADER_NUM);
    {
        hvtest::ScratchRoot root;
        // The sources are written under a scratch root that ends with this block. The program is
        // begun afterwards, so the adds here must read the sources.
        root.Write("GL/FilterProbe.vert",
                   "#version 330 compatibility\nvoid main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n");
        root.Write("GL/FilterProbe.frag",
                   "#version 330 compatibility\nuniform sampler2D textureImage;\nuniform float tint;\n"
                   "void main() { gl_FragColor = texture(textureImage, gl_TexCoord[0].st) * tint; }\n");
        lib.AddFilterProgram("FilterProbe");
        // Adding the same name twice, or a name the library already holds, leaves one item per
        // program, so the count grows by one.
        lib.AddFilterProgram("FilterProbe");
        lib.AddFilterProgram("Blur");
    }
    ASSERT_EQ(lib.mVCShaderItem.size(), (size_t)SHADER_NUM + 1) << "each program once";
    const float in[4] = {0.5f, 0.25f, 1.0f, 1.0f};
    std::vector<float> out = ThroughProgram(lib, in, [&] {
        ShaderItem_cls* it = lib.BeginFilterProgram("FilterProbe");
        ASSERT_NE(it, nullptr);
        glUniform1f(glGetUniformLocation(it->mProgram, "tint"), 2.0f);
    });
    // The texel (0.5, 0.25, 1, 1) times a tint of 2 gives (1, 0.5, 2, 2), unclamped in the float
    // target.
    EXPECT_EQ(out, (std::vector<float>{1.0f, 0.5f, 2.0f, 2.0f}));
    // The dispatcher by name reaches it too (the uniform stays as set).
    out = ThroughProgram(lib, in, [&] { lib.BeginShader("FilterProbe", nullptr); });
    // The tint set on the first pass is still 2, since uniform values stay in the program object.
    EXPECT_EQ(out, (std::vector<float>{1.0f, 0.5f, 2.0f, 2.0f}));
    // An unknown name, or a program the library begins with its own record, gives null from the
    // filter begin.
    EXPECT_EQ(lib.BeginFilterProgram("Nothing"), nullptr);
    EXPECT_EQ(lib.BeginFilterProgram("Blur"), nullptr) << "the table's own programs begin with their records";
    lib.EndShader();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(ShaderCtrl, ShadowMapDarkensTheShadowedPlane)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    lib.mbUseLean = false;  // the map's uniforms are set by hand below, with no map current
    GLUquadric* q = gluNewQuadric();
    gluQuadricNormals(q, GLU_SMOOTH);

    // Depth map of a parallel light looking down the -y axis, orthographic half size 4.
    const int S = 512;
    GLuint depthTex = 0, mapFbo = 0;
    glGenTextures(1, &depthTex);
    glBindTexture(GL_TEXTURE_2D, depthTex);
    // The light's depth map is 512 x 512 with linear filtering and edges clamped, so lookups past
    // the border repeat the edge.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, S, S, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &mapFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mapFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex, 0);
    // The map pass has no colour attachment, so draw and read buffers are set to none for the
    // framebuffer to be complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
    glViewport(0, 0, S, S);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The light looks straight down from y 10 with orthographic half size 4 and depth range 1..20.
    // The up vector is -Z because the look direction is the y axis.
    glOrtho(-4, 4, -4, 4, 1, 20);
    float lightProj[16], lightView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, lightProj);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 10, 0, 0, 0, 0, 0, 0, -1);
    glGetFloatv(GL_MODELVIEW_MATRIX, lightView);
    // The same plane and ball are drawn into the map with the light's matrices. The map's
    // framebuffer is deleted right after, and only the texture is kept.
    DrawPlaneAndBall(q);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &mapFbo);

    // The camera pass, once without and once with the map.
    const int W = 256, H = 256;
    OffscreenTarget target(W, H);
    ASSERT_TRUE(target.mOk);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 1.0, 50.0);
    lib.PrepareViewportInfo();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 7, 7, 0, 0, 0, 0, 1, 0);
    float view[16], viewInv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    // The inverse view lets the program take eye-space positions back to world space before it
    // applies the light's view.
    RigidInverse(view, viewInv);
    const float up[4] = {0, 1, 0, 0}, white[4] = {1, 1, 1, 1}, grey[4] = {0.7f, 0.7f, 0.7f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, up);  // transformed by the camera into eye space
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, grey);
    // The map goes on unit 6, where SM_Texture samples, and unit 0 is made active again for
    // everything else.
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_2D, depthTex);
    glActiveTexture(GL_TEXTURE0);

    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    auto pixelOf = [&](double x, double y, double z) {
        GLdouble wx, wy, wz;
        gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
        return std::pair<int, int>{(int)wx, (int)wy};
    };
    // The under point lies on the floor inside the ball's vertical shadow, since the ball reaches
    // 0.7 from the axis. The open point, at a distance of about 2.66 from the axis, lies outside
    // it.
    const auto under = pixelOf(0, 0, 0.3), open = pixelOf(2.2, 0, 1.5);

    std::vector<unsigned char> px[2];
    for (int withMap = 0; withMap < 2; ++withMap) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ObjectPhongParam_cls phong;
        ShaderParamEnsemble_cls ens(0, 0, 1, 0);
        phong.CopyFrom(ens);
        lib.BeginObjectPhong(&phong);
        // Only the second pass sets the map uniforms, after its begin. It passes the orthographic
        // projection's entries 10 and 14 and turns both the perspective and cube flags off.
        if (withMap)
            lib.SetShadowMapUniforms(lib.mVCShaderItem[SHADER_OBJECT_PHONG], 0, lightView, 4.0f, viewInv,
                                     lightProj[10], lightProj[14], 0, 0);
        DrawPlaneAndBall(q);
        lib.EndShader();
        glFinish();
        px[withMap] = hvtest::ReadPixelsRGBA(0, 0, W, H);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(SavePicture("shadow-map.png", px[1], W, H));

    Pixel litUnder = At(px[0], W, under.first, under.second);
    Pixel shadowed = At(px[1], W, under.first, under.second);
    Pixel openLit = At(px[1], W, open.first, open.second);
    EXPECT_GT(litUnder.Sum(), 300);                   // no map: the plane below the ball is lit
    EXPECT_LT(shadowed.Sum(), litUnder.Sum() / 3);    // with the map: in the ball's shadow
    EXPECT_NEAR(openLit.Sum(), At(px[0], W, open.first, open.second).Sum(), 6);  // outside it unchanged
    gluDeleteQuadric(q);
    glDeleteTextures(1, &depthTex);
}

namespace {
// A closed box as triangles with outward winding, and its adjacency list for volume drawing.
struct BoxMesh {
    std::vector<float> v;             // xyz per vertex
    std::vector<unsigned> tri;        // 3 per triangle
    std::vector<unsigned> adjacency;  // 6 per triangle

    BoxMesh(float cx, float cy, float cz, float h)
    {
        // Bits 0, 1 and 2 of the vertex index choose the + or - side in x, y and z.
        for (int i = 0; i < 8; ++i) {
            v.push_back(cx + ((i & 1) ? h : -h));
            v.push_back(cy + ((i & 2) ? h : -h));
            v.push_back(cz + ((i & 4) ? h : -h));
        }
        // Each face is listed as four corners going round the face. When the winding points
        // inward, swapping b and d reverses it.
        const unsigned quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : quads) {
            unsigned a = f[0], b = f[1], c = f[2], d = f[3];
            if (!Outward(a, b, c, cx, cy, cz)) std::swap(b, d);
            // Every quad becomes the triangles (a, b, c) and (a, c, d), keeping the face's
            // winding.
            for (unsigned i : {a, b, c, a, c, d}) tri.push_back(i);
        }
        // Each triangle writes six indices: each of its vertices, then the far vertex of the
        // neighbour that holds the same edge in the reverse direction. This is the layout
        // GL_TRIANGLES_ADJACENCY reads.
        for (size_t t = 0; t < tri.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                unsigned a = tri[t + e], b = tri[t + (e + 1) % 3];
                adjacency.push_back(a);
                adjacency.push_back(Opposite(b, a));
            }
    }
    // True when the normal (b - a) x (c - a) points away from the centre, that is, when its dot
    // product with a - centre is positive.
    bool Outward(unsigned a, unsigned b, unsigned c, float cx, float cy, float cz) const
    {
        float u[3], w[3], n[3], m[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = v[b * 3 + k] - v[a * 3 + k];
            w[k] = v[c * 3 + k] - v[a * 3 + k];
        }
        n[0] = u[1] * w[2] - u[2] * w[1];
        n[1] = u[2] * w[0] - u[0] * w[2];
        n[2] = u[0] * w[1] - u[1] * w[0];
        m[0] = v[a * 3] - cx;
        m[1] = v[a * 3 + 1] - cy;
        m[2] = v[a * 3 + 2] - cz;
        return n[0] * m[0] + n[1] * m[1] + n[2] * m[2] > 0;
    }
    // Third vertex of the triangle holding the directed edge a -> b.
    unsigned Opposite(unsigned a, unsigned b) const
    {
        for (size_t t = 0; t < tri.size(); t += 3)
            for (int e = 0; e < 3; ++e)
                if (tri[t + e] == a && tri[t + (e + 1) % 3] == b) return tri[t + (e + 2) % 3];
        // Returned when no triangle holds the edge. For this closed box every edge has a partner.
        return a;
    }
    void DrawSurface() const
    {
        glBegin(GL_TRIANGLES);
        for (size_t t = 0; t < tri.size(); t += 3) {
            const float* p0 = &v[tri[t] * 3];
            const float* p1 = &v[tri[t + 1] * 3];
            const float* p2 = &v[tri[t + 2] * 3];
            // The normal is the unnormalised cross product of the triangle's edges and is shared
            // by all three vertices.
            float n[3] = {(p1[1] - p0[1]) * (p2[2] - p0[2]) - (p1[2] - p0[2]) * (p2[1] - p0[1]),
                          (p1[2] - p0[2]) * (p2[0] - p0[0]) - (p1[0] - p0[0]) * (p2[2] - p0[2]),
                          (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p1[1] - p0[1]) * (p2[0] - p0[0])};
            glNormal3fv(n);
            glVertex3fv(p0);
            glVertex3fv(p1);
            glVertex3fv(p2);
        }
        glEnd();
    }
    void DrawAdjacency() const
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, v.data());
        // The adjacency indices feed the geometry stage of the shadow-volume program.
        glDrawElements(GL_TRIANGLES_ADJACENCY, (GLsizei)adjacency.size(), GL_UNSIGNED_INT, adjacency.data());
        glDisableClientState(GL_VERTEX_ARRAY);
    }
};
}  // namespace

// A box above a plane, lit from above, shadowed by stencil volumes: the volume program draws
// one side per pass as the culling side asks, for open (-1) and closed (+1) caster settings.
TEST(ShaderCtrl, ShadowVolumeDarkensThePlaneUnderTheBox)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    const int W = 256, H = 256;
    OffscreenTarget target(W, H);
    ASSERT_TRUE(target.mOk);
    BoxMesh box(0.0f, 1.5f, 0.0f, 0.5f);
    // The slab is 0.1 thick with half size 0.05. Scaling x and z by 60 turns it into a 6 x 6 floor
    // just below y 0.
    BoxMesh plane(0.0f, -0.05f, 0.0f, 0.05f);  // a thin slab as floor
    for (size_t i = 0; i < plane.v.size(); i += 3) {
        plane.v[i] *= 60.0f;
        plane.v[i + 2] *= 60.0f;
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 1.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 7, 7, 0, 0, 0, 0, 1, 0);
    // The light comes nearly straight from above, tilted slightly toward +x and +z, so the shadow
    // shifts a little toward -x and -z.
    const float up[4] = {0.1f, 1, 0.05f, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, up);
    const float grey[4] = {0.7f, 0.7f, 0.7f, 1}, amb[4] = {0.5f, 0.5f, 0.5f, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, grey);
    glMaterialfv(GL_FRONT, GL_AMBIENT, amb);
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    auto pixelOf = [&](double x, double y, double z) {
        GLdouble wx, wy, wz;
        gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
        return std::pair<int, int>{(int)wx, (int)wy};
    };
    // The under point sits on the floor inside the box's shadow, shifted against the light's tilt.
    // The open point lies well outside it, and the top point is on the box's lit upper face.
    const auto under = pixelOf(-0.1, 0, 0.3), open = pixelOf(2.2, 0, 1.5), top = pixelOf(0, 2.0, 0);

    auto scene = [&](bool lit) {
        glLightfv(GL_LIGHT0, GL_DIFFUSE, lit ? white : black);
        ObjectPhongParam_cls phong;
        ShaderParamEnsemble_cls ens(0, 0, 1, 0);
        phong.CopyFrom(ens);
        lib.BeginObjectPhong(&phong);
        plane.DrawSurface();
        box.DrawSurface();
        lib.EndShader();
    };
    for (int forClosed : {-1, 1}) {
        // Which uniform value selects the side, as the shadow-volume service maps it.
        auto side = [&](int s) { return forClosed == 1 ? (s == 1 ? 1 : 0) : (s == 2 ? 1 : 0); };
        // One pass increments the stencil for the side chosen by frontSide, and a second
        // decrements it for backSide.
        auto volumes = [&](int frontSide, int backSide) {
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            lib.SetCullingSide(side(frontSide));
            box.DrawAdjacency();
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            lib.SetCullingSide(side(backSide));
            box.DrawAdjacency();
        };
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        scene(true);
        // Count the volumes into the stencil.
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // Face culling is off because the culling-side uniform chooses which volume faces each
        // pass draws.
        glDisable(GL_CULL_FACE);
        // Depth and colour writes are off while the volumes are counted, so only the stencil
        // changes.
        glDepthMask(GL_FALSE);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        ShaderSVTriangleMesh_cls sv;
        sv.mShadowLength = 20.0f;
        sv.mOffsetFactor = 0.0003f;
        sv.mForClosed = forClosed;
        lib.BeginSVTrinagleMesh(&sv);
        ASSERT_TRUE(lib.mVCShaderItem[SHADER_SV_TRIANGLE_MESH].mbLinked);
        // The volumes are counted twice, first with depth testing off and then with it on and the
        // sides swapped, in that order.
        glDisable(GL_DEPTH_TEST);
        volumes(2, 1);
        glEnable(GL_DEPTH_TEST);
        volumes(1, 2);
        lib.EndShader();
        // Darken what lies inside a volume.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // GL_LESS with reference 0 passes only where the count is positive. There the scene is
        // drawn again with the light off, after a depth clear, so only ambient remains.
        glStencilFunc(GL_LESS, 0, 0xFF);
        scene(false);
        glDisable(GL_STENCIL_TEST);
        glFinish();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

        std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(0, 0, W, H);
        EXPECT_TRUE(SavePicture((forClosed > 0 ? "shadow-volume-closed.png" : "shadow-volume-open.png"), px, W, H));
        Pixel shadowed = At(px, W, under.first, under.second);
        Pixel openLit = At(px, W, open.first, open.second);
        Pixel boxTop = At(px, W, top.first, top.second);
        // Open floor must stay brightly lit, the shadowed floor must be under two thirds of it,
        // and the box's top must keep its light.
        EXPECT_GT(openLit.Sum(), 400) << forClosed;
        EXPECT_LT(shadowed.Sum(), openLit.Sum() * 2 / 3) << forClosed;
        EXPECT_GT(boxTop.Sum(), 400) << forClosed;  // the caster's lit top is not in its own shadow
    }
}

namespace {
struct Decl {
    const char* type;  // GLSL type, "[n]" appended for arrays
    const char* name;
};

// A fragment text that declares the uniforms and uses every one of them.
std::string FragmentUsing(const std::vector<Decl>& decls)
{
    std::string text = "#version 330 compatibility\n";
    std::string use = "    float s = 0.0;\n";
    for (const Decl& d : decls) {
        std::string type = d.type, name = d.name, array;
        // An array type carries its "[n]" suffix. The suffix is moved onto the name in the
        // declaration.
        size_t bracket = type.find('[');
        if (bracket != std::string::npos) {
            array = type.substr(bracket);
            type = type.substr(0, bracket);
        }
        text += "uniform " + type + " " + name + array + ";\n";
        // For an array, every element from 0 to n - 1 is summed.
        int n = array.empty() ? 0 : std::stoi(array.substr(1));
        std::string e = array.empty() ? name : name + "[0]";
        for (int i = 1; i < n; ++i) e += " + " + name + "[" + std::to_string(i) + "]";
        // Each type is reduced to a float. A mat4 contributes one element, and samplers are
        // sampled at the centre. Everything adds into s, which is written out, so the compiler
        // keeps every uniform active.
        if (type == "int") e = "float(" + e + ")";
        else if (type == "vec2") e = "dot(" + e + ", vec2(1.0))";
        else if (type == "vec3") e = "dot(" + e + ", vec3(1.0))";
        else if (type == "vec4") e = "dot(" + e + ", vec4(1.0))";
        else if (type == "mat4") e = "(" + name + "[1][2])";
        else if (type == "sampler2D") {
            e = "texture(" + name + (array.empty() ? "" : "[0]") + ", vec2(0.5)).r";
            for (int i = 1; i < n; ++i) e += " + texture(" + name + "[" + std::to_string(i) + "], vec2(0.5)).r";
        }
        else if (type == "sampler3D") e = "texture(" + name + ", vec3(0.5)).r";
        use += "    s += " + e + ";\n";
    }
    return text + "void main()\n{\n" + use + "    gl_FragColor = vec4(s);\n}\n";
}

// These uniform groups are shared by several programs and are joined onto each program's own list.
const std::vector<Decl> kEnsembleDecls = {{"vec2", "ensembleParamA"}, {"float", "ensembleParamB"}, {"vec2", "ensembleParamC"}};
const std::vector<Decl> kFogDecls = {{"int", "fogMode"}, {"vec3", "fogObjColor"}, {"float", "projInv11"}, {"float", "projInv15"}};
const std::vector<Decl> kShadowDecls = {{"mat4", "SM_LightViewMatrix"}, {"float", "SM_OrthoSize"}, {"mat4", "SM_ViewMatrixInv"},
                                        {"sampler2D", "SM_Texture"}, {"float", "SM_ProjMatrix10"}, {"float", "SM_ProjMatrix14"},
                                        {"int", "SM_Perspective"}, {"int", "SM_CubicMap"}};

// a is taken by value, so the caller's list is copied and left unchanged.
std::vector<Decl> Join(std::vector<Decl> a, const std::vector<Decl>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

// The programs whose sources come later: their begins are checked on stand-in programs that
// declare exactly their uniforms, written into a scratch folder.
TEST(ShaderCtrl, BeginsOfTheOtherProgramsSetTheirUniforms)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    const std::vector<Decl> volumeUnits = {{"sampler2D", "textureCC"}, {"sampler3D", "texVol_1"}, {"sampler3D", "texVol_2"},
                                           {"sampler3D", "texVol_3"}, {"sampler3D", "texVol_4"}, {"float[3]", "nestSize"},
                                           {"float[3]", "nestRim"}, {"int", "nestType"}};
    const std::vector<Decl> phongShadow = Join(volumeUnits, {{"int", "lightNumber"}, {"float", "shadowAlpha"},
        {"int", "shadowQuality"}, {"vec3", "clipBoxMin"}, {"vec3", "clipBoxMax"}, {"vec3", "ambientClr"},
        {"vec3", "diffuseClr"}, {"vec3", "specularClr"}, {"int", "shininess"}, {"int", "forceDiscard0"}, {"int", "trim"},
        {"float", "intervalGlobal"}, {"int", "subQuality"}, {"float", "scaleZdash"}, {"float", "delta"}, {"int", "blend"},
        {"float", "intervalFactor"}});
    const std::vector<Decl> streamline = Join(Join({{"int", "lightNumber"}, {"int", "textureMode"},
        {"sampler2D", "textureColorCurve"}, {"sampler2D", "textureSample"}, {"int", "dissolveMode"}, {"float", "lineWidth"},
        {"vec4", "viewport"}, {"int", "mappingType"}, {"int", "useClip"}, {"vec3", "clipBoxMin"}, {"vec3", "clipBoxMax"},
        {"mat4", "matrix16"}, {"float", "smoothWidth"}, {"float", "thinningFactor"}}, kEnsembleDecls), kFogDecls);
    const std::vector<Decl> billboard = Join(Join(Join({{"int", "lightNumber"}, {"int[7]", "lightRecieve"},
        {"sampler2D", "textureColorCurve"}, {"sampler2D[3]", "textureImage"}, {"int", "dissolveMode"},
        {"mat4", "baseInvModelMatrix"}, {"mat4", "modelInvBaseMatrix"}, {"mat4", "baseInvMatrix"}, {"mat4", "rotationMatrix"},
        {"mat4", "modelViewMatrix"}, {"mat4", "modelViewProjectionMatrix"}, {"int", "twistMode"}, {"int", "ortho"},
        {"int", "atras_sizeX"}, {"int", "atras_sizeY"}, {"vec4", "viewport"}}, kEnsembleDecls), kFogDecls), kShadowDecls);
    const std::vector<Decl> sphereToon = Join(Join(Join({{"float", "boldness"}, {"int", "lightNumber"},
        {"int[7]", "lightRecieve"}, {"sampler2D", "textureColorCurve"}, {"sampler2D[3]", "textureImage"},
        {"int", "useTexAlpha"}, {"int", "dissolveMode"}, {"float", "edgeThreshold"}, {"int", "bFlat"}}, kEnsembleDecls),
        kFogDecls), kShadowDecls);
    hvtest::ScratchRoot root;
    // The vertex stage only transforms the position, so each program's uniforms all come from its
    // fragment text.
    const char* vert = "#version 330 compatibility\nvoid main() { gl_Position = ftransform(); }\n";
    for (const char* stem : {"GL/VolumePhongShadow", "GL/StreamlineTriangles", "GL/PointBillboard", "GL/SphereToon"})
        root.Write(std::string(stem) + ".vert", vert);
    root.Write("GL/VolumePhongShadow.frag", FragmentUsing(phongShadow));
    root.Write("GL/StreamlineTriangles.frag", FragmentUsing(streamline));
    root.Write("GL/PointBillboard.frag", FragmentUsing(billboard));
    root.Write("GL/SphereToon.frag", FragmentUsing(sphereToon));
    Main_cls main;
    ShaderCtrl_cls lib;
    hvtest::LogCapture log;

    VolumePhongShadowParams_cls vps;
    vps.mNestSize[2] = 0.25f;
    vps.mNestType = 2;
    vps.mLightNumber = 3;
    vps.mShadowQuality = 4;
    vps.mShadowScale = 2.0f;
    vps.mShadowOpacity = 0.5f;
    vps.mClipBoxMax[1] = 7.0f;
    vps.mSpecular[0] = 0.5f;
    vps.mShininess = 20.9f;
    vps.mTrim = 1;
    vps.mScaleZdash = 1.5f;
    vps.mDelta = 0.01f;
    vps.mBlend = 2;
    // Expected values: the fourth volume sampler is on unit 3, shadowAlpha is opacity / quality x
    // scale = 0.5 / 4 x 2 = 0.25, shininess 20.9 becomes the integer 20, and intervalFactor
    // defaults to 1.
    lib.BeginShader("VolumePhongShadow", &vps);
    GLuint p = Prog(lib, SHADER_VOLUME_PHONG_SHADOW);
    ASSERT_NE(p, 0u) << log.All();
    EXPECT_EQ(GetI(p, "texVol_3"), 3);
    EXPECT_FLOAT_EQ(GetF(p, "nestSize[2]")[0], 0.25f);
    EXPECT_EQ(GetI(p, "nestType"), 2);
    EXPECT_EQ(GetI(p, "lightNumber"), 3);
    EXPECT_FLOAT_EQ(GetF(p, "shadowAlpha")[0], 0.5f / 4.0f * 2.0f);
    EXPECT_EQ(GetI(p, "shadowQuality"), 4);
    EXPECT_EQ(GetF(p, "clipBoxMax", 3), (std::vector<float>{0, 7, 0}));
    EXPECT_EQ(GetF(p, "specularClr", 3), (std::vector<float>{0.5f, 0, 0}));
    EXPECT_EQ(GetI(p, "shininess"), 20);
    EXPECT_EQ(GetI(p, "trim"), 1);
    EXPECT_FLOAT_EQ(GetF(p, "scaleZdash")[0], 1.5f);
    EXPECT_FLOAT_EQ(GetF(p, "delta")[0], 0.01f);
    EXPECT_EQ(GetI(p, "blend"), 2);
    EXPECT_FLOAT_EQ(GetF(p, "intervalFactor")[0], 1.0f);
    // The interval factor is set per program index. An index outside the library must leave
    // everything as it was.
    lib.SetIntervalFactorVolume(SHADER_VOLUME_PHONG_SHADOW, 2.0f);
    EXPECT_EQ(lib.mVCShaderItem[SHADER_VOLUME_PHONG_SHADOW].mIntervalFactorIndex, 24);
    lib.SetIntervalFactorVolume(99, 2.0f);  // an index outside the library is ignored

    float lo[3] = {-1, -2, -3}, hi[3] = {1, 2, 3}, whole0[3] = {-9999, -9999, -9999}, whole1[3] = {9999, 9999, 9999};
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = 0.5 * i;
    // Sample 1, dissolve on, five lights and texture mode 1. The light count of 5 is not passed
    // on, as the check below shows.
    ShaderParamEnsemble_cls ens(1, 1, 5, 1);
    StreamlineTriangleParam_cls st(ens);
    st.mpClipBoxMin = lo;
    st.mpClipBoxMax = hi;
    st.mpMatrix = m;
    st.mClipMode = 1;
    st.mLineWidth = 3.0f;
    st.mMappingType = 2;
    st.mViewport[2] = 640;
    st.mViewport[3] = 480;
    lib.BeginStreamlineTriangle(&st);
    p = Prog(lib, SHADER_STREAMLINE_TRIANGLES);
    ASSERT_NE(p, 0u) << log.All();
    EXPECT_EQ(GetI(p, "lightNumber"), 1);  // the record's light number is not read
    EXPECT_EQ(GetI(p, "textureColorCurve"), 1);
    EXPECT_EQ(GetI(p, "textureSample"), 0);
    EXPECT_EQ(GetI(p, "textureMode"), 1);
    // With clip mode 1 and a real box, useClip reads 2. The +-9999 box below makes it 0.
    EXPECT_EQ(GetI(p, "useClip"), 2);
    EXPECT_EQ(GetF(p, "clipBoxMin", 3), (std::vector<float>{-1, -2, -3}));
    EXPECT_EQ(GetF(p, "viewport", 4), (std::vector<float>{0, 0, 640, 480}));
    EXPECT_EQ(GetI(p, "mappingType"), 2);
    EXPECT_FLOAT_EQ(GetF(p, "lineWidth")[0], 3.0f);
    // The record's doubles arrive as floats: element 15 is 0.5 x 15 = 7.5. ParamB is the sample
    // index 1 plus the fixed constant.
    EXPECT_FLOAT_EQ(GetF(p, "matrix16", 16)[15], 7.5f);
    EXPECT_FLOAT_EQ(GetF(p, "ensembleParamB")[0], 1.0f + 43758.547f);
    st.mpClipBoxMin = whole0;
    st.mpClipBoxMax = whole1;
    lib.BeginStreamlineTriangle(&st);
    EXPECT_EQ(GetI(p, "useClip"), 0);

    float mats[5][16] = {};
    // Each matrix carries a distinct value, k + 1, at element 6, so swapped names would show.
    for (int k = 0; k < 5; ++k) mats[k][6] = (float)(k + 1);
    PointBillboardParam_cls pb;
    pb.mLightNumber = 2;
    pb.mTwistMode = 1;
    pb.mAtlasSizeX = 4;
    pb.mAtlasSizeY = 3;
    pb.mpBaseInvModelMatrix = mats[0];
    pb.mpModelInvBaseMatrix = mats[1];
    pb.mpBaseInvMatrix = mats[2];
    pb.mpModelViewMatrix = mats[3];
    pb.mpModelViewProjectionMatrix = mats[4];
    lib.BeginPointBillboard(&pb);
    p = Prog(lib, SHADER_POINT_BILLBOARD);
    ASSERT_NE(p, 0u) << log.All();
    const char* matrixNames[5] = {"baseInvModelMatrix", "modelInvBaseMatrix", "baseInvMatrix", "modelViewMatrix",
                                  "modelViewProjectionMatrix"};
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(GetF(p, matrixNames[k], 16)[6], (float)(k + 1)) << matrixNames[k];
    // The rotation matrix is not in the record. The begin writes a rotation about the x axis by
    // the angle in the checks below.
    std::vector<float> rot = GetF(p, "rotationMatrix", 16);
    EXPECT_FLOAT_EQ(rot[0], 1.0f);
    EXPECT_NEAR(rot[5], std::cos(-0.5235983f), 1e-6);
    EXPECT_NEAR(rot[6], std::sin(-0.5235983f), 1e-6);
    EXPECT_NEAR(rot[9], -std::sin(-0.5235983f), 1e-6);
    // The three image samplers are on units 1 to 3.
    EXPECT_EQ(GetI(p, "textureImage[0]"), 1);
    EXPECT_EQ(GetI(p, "textureImage[2]"), 3);
    EXPECT_EQ(GetI(p, "atras_sizeX"), 4);
    EXPECT_EQ(GetI(p, "atras_sizeY"), 3);
    EXPECT_EQ(GetI(p, "twistMode"), 1);
    EXPECT_EQ(GetI(p, "SM_Perspective"), -1);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(GetF(p, "viewport", 4),
              (std::vector<float>{(float)viewport[0], (float)viewport[1], (float)viewport[2], (float)viewport[3]}));

    // A sphere begin with a null record makes the program current and sets nothing.
    lib.BeginSphereToon(nullptr);
    p = Prog(lib, SHADER_SPHERE_TOON);
    ASSERT_NE(p, 0u) << log.All();
    EXPECT_EQ(lib.mCurrentProgram, p);
    // The null record sets nothing, while a default toon record writes useTexAlpha 1 and the
    // second image sampler on unit 2.
    EXPECT_EQ(GetI(p, "useTexAlpha"), 0);
    SphereToonParam_cls toon;
    toon.mEdgeThreshold = 0.4f;
    lib.BeginSphereToon(&toon);
    EXPECT_EQ(GetI(p, "useTexAlpha"), 1);
    EXPECT_EQ(GetI(p, "textureImage[1]"), 2);
    EXPECT_FLOAT_EQ(GetF(p, "edgeThreshold")[0], 0.4f);
    lib.EndShader();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

namespace {
// A square facing the camera at depth z, big enough to cover the centre pixel.
void DrawSquareAt(float z, float half)
{
    glNormal3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3f(-half, -half, z);
    glVertex3f(half, -half, z);
    glVertex3f(half, half, z);
    glVertex3f(-half, half, z);
    glEnd();
}

// Material that shows its emission only, with the given alpha.
void EmissiveMaterial(float r, float g, float b, float alpha)
{
    // The alpha goes in the ambient entry, since the lean test shows that the material's alpha is
    // the ambient one's. Diffuse and specular are off, so only the emission colours the square.
    const float emission[4] = {r, g, b, 1}, ambient[4] = {0, 0, 0, alpha}, none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, none);
    glMaterialfv(GL_FRONT, GL_SPECULAR, none);
}
}  // namespace

TEST(ShaderCtrl, FogFollowsTheFogCode)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    OffscreenTarget target(64, 64);
    ASSERT_TRUE(target.mOk);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1.0, 1.0, 50.0);
    lib.PrepareViewportInfo();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    const float white[4] = {1, 1, 1, 1};
    // White fog runs linearly from 0 to 20 with density 0.1, and the object's colour is its 0.5
    // red emission. The blue object colour is used only by the mode that overwrites the object.
    glFogfv(GL_FOG_COLOR, white);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 20.0f);
    glFogf(GL_FOG_DENSITY, 0.1f);
    EmissiveMaterial(0.5f, 0.0f, 0.0f, 1.0f);
    lib.mFogObjColor[0] = 0.0f;
    lib.mFogObjColor[1] = 0.0f;
    lib.mFogObjColor[2] = 1.0f;
    struct Case {
        int mode;
        float z;
        float rgb[3];
    };
    const float e = std::exp(-0.5f);
    // Linear fog at view depth 5 keeps (20 - 5)/20 = 3/4 of the object: red 0.75 x 0.5 + 0.25 =
    // 0.625 and green 0.25. Depth 15 keeps 1/4. The overwrite mode mixes blue instead: (0.25,
    // 0.25, 1). EXP keeps e^(-0.1 x 5) and EXP2 keeps e^(-(0.1 x 5)^2).
    const Case cases[] = {
        {0, -5, {0.5f, 0.0f, 0.0f}},                                // no fog
        {3, -5, {0.625f, 0.25f, 0.25f}},                            // linear over the view depth: 3/4 object
        {3, -15, {0.875f, 0.75f, 0.75f}},                           // 1/4 object
        {13, -5, {0.625f, 0.25f, 0.25f}},                           // distance from the camera (on the axis)
        {103, -5, {0.25f, 0.25f, 1.0f}},                            // object colour overwritten
        {1, -5, {1 - e + 0.5f * e, 1 - e, 1 - e}},                  // EXP
        {2, -5, {1 - std::exp(-0.25f) * 0.5f, 1 - std::exp(-0.25f), 1 - std::exp(-0.25f)}},  // EXP2
    };
    for (const Case& c : cases) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        lib.mFogMode = c.mode;
        ObjectPhongParam_cls phong;
        lib.BeginObjectPhong(&phong);
        DrawSquareAt(c.z, 0.3f);
        lib.EndShader();
        // Pixel (32, 32) is the centre of the 64 x 64 target, well inside the 0.3 half-size square
        // at every depth.
        std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(32, 32, 1, 1);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[(size_t)i], c.rgb[i] * 255.0f, 2.5) << "mode " << c.mode << " z " << c.z;
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Half-transparent squares dissolved over four ensemble samples: mode 1 keeps every pixel in
// exactly two of the four, mode 2 in two on average.
TEST(ShaderCtrl, DissolveKeepsPixelsInTheShareOfTheirAlpha)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    const int W = 64;
    OffscreenTarget target(W, W);
    ASSERT_TRUE(target.mOk);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With an orthographic +-1 view, the square of half size 1 covers every pixel of the target.
    glOrtho(-1, 1, -1, 1, -1, 1);
    lib.PrepareViewportInfo();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    EmissiveMaterial(1, 1, 1, 0.5f);
    lib.mFogMode = 0;
    for (int mode : {1, 2}) {
        std::vector<int> kept((size_t)W * W, 0);
        for (int k = 0; k < 4; ++k) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            ObjectGouraudParam_cls g;
            // Sample k with the dissolve mode under test, no lights and no texture. The sample is
            // then also written for a count of 4 straight after the begin.
            ShaderParamEnsemble_cls ens(k, mode, 0, 0);
            g.CopyFrom(ens);
            lib.BeginObjectGouraud(&g);
            lib.SetEnsembleShaderSetting(lib.mVCShaderItem[SHADER_OBJECT_GOURAUD], k, 4);
            DrawSquareAt(0.0f, 1.0f);
            lib.EndShader();
            std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(0, 0, W, W);
            for (size_t i = 0; i < kept.size(); ++i)
                if (px[i * 4] > 128) {
                    ++kept[i];
                    EXPECT_EQ(px[i * 4 + 3], 255);  // kept fragments are opaque
                }
        }
        int total = 0, exactlyTwo = 0;
        for (int n : kept) {
            total += n;
            exactlyTwo += (n == 2);
        }
        // Both modes must keep about half of all pixel-samples. Mode 1 must give exactly two of
        // four for more than 98% of pixels, and mode 2 for fewer than 80%.
        EXPECT_NEAR(total / (4.0 * W * W), 0.5, 0.05) << "mode " << mode;
        if (mode == 1) {
            EXPECT_GT(exactlyTwo, W * W * 98 / 100);
        } else {
            EXPECT_LT(exactlyTwo, W * W * 80 / 100);
        }
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Writes a value no begin sets into every element of the uniform at loc (samplers get the last
// unit, which no begin uses); false for a type this test does not know.
static bool Poison(GLuint p, const char* name, GLint loc)
{
    GLuint index = GL_INVALID_INDEX;
    // The uniform's type and array size come from its active index, and a name GLSL does not
    // report gives false.
    glGetUniformIndices(p, 1, &name, &index);
    if (index == GL_INVALID_INDEX) return false;
    GLint type = 0, size = 0;
    glGetActiveUniformsiv(p, 1, &index, GL_UNIFORM_TYPE, &type);
    glGetActiveUniformsiv(p, 1, &index, GL_UNIFORM_SIZE, &size);
    // The buffers are large enough for an array of mat4 and are filled with -12345. Samplers get
    // unit 31 instead.
    std::vector<float> f((size_t)size * 16, -12345.0f);
    std::vector<GLint> n((size_t)size * 4, -12345);
    switch (type) {
    case GL_FLOAT: glUniform1fv(loc, size, f.data()); return true;
    case GL_FLOAT_VEC2: glUniform2fv(loc, size, f.data()); return true;
    case GL_FLOAT_VEC3: glUniform3fv(loc, size, f.data()); return true;
    case GL_FLOAT_VEC4: glUniform4fv(loc, size, f.data()); return true;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(loc, size, GL_FALSE, f.data()); return true;
    case GL_INT:
    case GL_BOOL: glUniform1iv(loc, size, n.data()); return true;
    case GL_SAMPLER_1D:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_CUBE: {
        std::vector<GLint> unit((size_t)size, 31);
        glUniform1iv(loc, size, unit.data());
        return true;
    }
    default: return false;
    }
}

// Every program whose sources exist: each uniform of its list that GLSL keeps is poisoned, the
// program's begin runs with a full record, and each such uniform, read back by its name, must
// have been written. A name that the begin spells differently from the list stays poisoned.
TEST(ShaderCtrl, BeginsSetEveryListedUniformByName)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    Main_cls main;
    ShaderCtrl_cls lib;
    hvtest::LogCapture log;
    // Uniforms that other calls than the begin set.
    const std::map<int, std::vector<std::string>> elsewhere = {
        {SHADER_SV_TRIANGLE_MESH, {"cullingSide"}}, {SHADER_SV_TRIANGLE_MESH_HF, {"cullingSide"}}};
    int built = 0;
    for (int i = 0; i < SHADER_NUM; ++i) {
        ShaderItem_cls& item = lib.mVCShaderItem[(size_t)i];
        // Items with neither vertex nor fragment text are skipped, so only programs whose sources
        // exist are checked.
        if (item.mStrVertex.empty() && item.mStrFragment.empty()) continue;
        item.MakeShader();
        ASSERT_TRUE(item.mbLinked) << item.mStrName << "\n" << log.All();
        ++built;
        glUseProgram(item.mProgram);
        // The library's record of the current program is set to the program bound here, so the
        // begin finds it current.
        lib.mCurrentProgram = item.mProgram;
        std::vector<std::string> kept;
        for (const wxString& u : item.mVStrUniform) {
            const std::string name = u.ToStdString();
            const GLint loc = glGetUniformLocation(item.mProgram, name.c_str());
            // Uniforms that GLSL dropped have no location and are not poisoned or checked.
            if (loc == -1) continue;
            ASSERT_TRUE(Poison(item.mProgram, name.c_str(), loc)) << item.mStrName << " " << name;
            kept.push_back(name);
        }
        BeginByIndex(lib, i);
        auto skip = elsewhere.find(i);
        for (const std::string& name : kept) {
            if (skip != elsewhere.end() &&
                std::find(skip->second.begin(), skip->second.end(), name) != skip->second.end())
                continue;
            const GLint loc = glGetUniformLocation(item.mProgram, name.c_str());
            float f[16] = {0};
            GLint n[16] = {0};
            glGetUniformfv(item.mProgram, loc, f);
            glGetUniformiv(item.mProgram, loc, n);
            // A float read of -12345, an integer read of -12345, or a sampler still on unit 31
            // means that the begin never wrote this name.
            EXPECT_FALSE(f[0] == -12345.0f || n[0] == -12345 || n[0] == 31)
                << item.mStrName << " leaves " << name << " unset";
        }
    }
    // At least as many programs must build here as the shipped list names.
    EXPECT_GE(built, (int)(sizeof(kShipped) / sizeof(kShipped[0])));
    lib.EndShader();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
