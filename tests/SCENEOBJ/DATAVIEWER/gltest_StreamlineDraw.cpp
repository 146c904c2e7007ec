// Streamline objects drawn on the test program's GL context: the five vertex buffers and when
// they are replaced, the segments each program draws, the colour and blending of the first
// material, trimming, and pictures of the default helix and of a file of 10,000 lines, read back
// and saved.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GLSL/clsShaderCtrl.h"
#include "MODIFIER/clsTrimming.h"
#include "MYGL/clsTextureProvider1D.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawStreamline.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsStreamlineDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsStreamlineForRender.h"
#include "support/GLRegistryFixture.h"
#include "support/OffscreenTarget.h"
#include "support/TestUtil.h"

namespace {

// 10,000 lines of 12 vertices each, "x y z u index": short arcs on the unit sphere's surface
// turning about the z axis.
std::string ManyLines()
{
    std::ostringstream out;
    for (int line = 0; line < 10000; line++) {
        const double phi = line * 2.399963;  // golden angle: an even spread
        const double z = 1.0 - 2.0 * (line + 0.5) / 10000.0;
        const double r = std::sqrt(1.0 - z * z);
        for (int k = 0; k < 12; k++) {
            const double a = phi + 0.025 * k;
            out << r * std::cos(a) << ' ' << r * std::sin(a) << ' ' << z << ' ' << k / 11.0 << ' ' << line << '\n';
        }
    }
    return out.str();
}

class StreamlineGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        simtest::SetClock(100, 0);
    }
    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLRegistryFixture::TearDown();
    }
    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    Streamline_cls* AddLines(const wxString& name)
    {
        ReadText("SceneObjCtrl::New::Streamline_cls::ANY::" + name + "\n");
        Scene()->Select("", false, false, false);
        return static_cast<Streamline_cls*>(Scene()->GetPCFromName(name));
    }
    // Straight onto [-1, 1]^2 from +z, cleared to the grey level.
    static void FrontView(hvtest::OffscreenTarget& target, float grey = 0.0f)
    {
        target.Bind();
        glDepthMask(GL_TRUE);
        glClearColor(grey, grey, grey, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // One first drawing of the object, as the scene's pass does it.
    static void DrawObject(Streamline_cls* s)
    {
        s->mProcessedMark = 0;
        s->PrepareDraw(0, 0);
        StreamlineDraw_cls::GLDraw(*s, true, false, 1, 0, 0, 0, false);
    }
    // Render data of n vertices on y = 0 from x = -0.9 to 0.9, all of line 0.
    static void Fill(StreamlineForRender_cls& data, int n)
    {
        data.Allocate(n, true);
        for (int i = 0; i < n; i++) {
            data.mpXYZ[i][0] = n > 1 ? -0.9f + 1.8f * i / (n - 1) : 0.0f;
            data.mpXYZ[i][1] = data.mpXYZ[i][2] = 0.0f;
            data.mpU[i] = data.mpValue[i] = 0.5f;
            data.mpIndex[i] = 0;
            data.mpAlpha[i] = 1.0f;
        }
        data.mChangeCounter++;
    }
    static GLint BufferSize(GLenum target, GLuint name, GLenum what = GL_BUFFER_SIZE)
    {
        GLint value = -1;
        glBindBuffer(target, name);
        glGetBufferParameteriv(target, what, &value);
        glBindBuffer(target, 0);
        return value;
    }
    // Lit pixels (any channel above 40) in the columns [x0, x1) of the middle row band.
    static int LitColumns(hvtest::OffscreenTarget& t, const std::vector<unsigned char>& px, int x0, int x1)
    {
        int lit = 0;
        for (int x = x0; x < x1; x++)
            for (int y = t.mH / 2 - 4; y <= t.mH / 2 + 4; y++) {
                const unsigned char* p = t.At(px, x, y);
                if (p[0] > 40 || p[1] > 40 || p[2] > 40) {
                    lit++;
                    break;
                }
            }
        return lit;
    }
    static int CountLit(const std::vector<unsigned char>& px)
    {
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4) n += (px[i] > 40 || px[i + 1] > 40 || px[i + 2] > 40) ? 1 : 0;
        return n;
    }
    hvtest::TempDir mDir;
};

TEST_F(StreamlineGL, BuffersAreReplacedOnlyForNewData)
{
    DrawStreamline_cls drawer;
    StreamlineForRender_cls data;
    Fill(data, 4);
    drawer.SetVBOBuffer(&data);
    const GLenum targets[5] = {GL_ARRAY_BUFFER, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER, GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER};
    const GLint sizes[5] = {48, 16, 16, 16, 16};
    for (int b = 0; b < 5; b++) {
        EXPECT_EQ(BufferSize(targets[b], drawer.mVBO[b]), sizes[b]) << b;
        EXPECT_EQ(BufferSize(targets[b], drawer.mVBO[b], GL_BUFFER_USAGE), GL_STATIC_DRAW) << b;
    }
    std::vector<GLuint> elements(4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, drawer.mVBO[DrawStreamline_cls::VBO_ELEMENT]);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, 16, elements.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    EXPECT_EQ(elements, (std::vector<GLuint>{0, 1, 2, 3}));
    EXPECT_EQ(drawer.mElementNum, 4);

    // A mark written into the position buffer survives an upload of unchanged data (no GL
    // call touched it) and goes with the next preparation's upload.
    auto mark = [&]() {
        float v = -1.0f;
        glBindBuffer(GL_ARRAY_BUFFER, drawer.mVBO[DrawStreamline_cls::VBO_POSITION]);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, 4, &v);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return v;
    };
    const float marker = 42.0f;
    glBindBuffer(GL_ARRAY_BUFFER, drawer.mVBO[DrawStreamline_cls::VBO_POSITION]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, 4, &marker);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    drawer.SetVBOBuffer(&data);
    EXPECT_EQ(mark(), 42.0f);
    data.mChangeCounter++;
    drawer.SetVBOBuffer(&data);
    EXPECT_FLOAT_EQ(mark(), -0.9f);

    // Render data never prepared (count -1, no arrays) upload as an empty set.
    StreamlineForRender_cls fresh;
    ASSERT_EQ(fresh.mNumVertex, -1);
    drawer.SetVBOBuffer(&fresh);
    for (int b = 0; b < 5; b++) EXPECT_EQ(BufferSize(targets[b], drawer.mVBO[b]), 0) << b;
    EXPECT_EQ(drawer.mElementNum, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(StreamlineGL, BothProgramsDrawTheInnerSegmentsOnly)
{
    hvtest::OffscreenTarget target(100, 100);
    ASSERT_TRUE(target.mOk);
    DrawStreamline_cls drawer;
    StreamlineForRender_cls data;
    double lo[3] = {-9999, -9999, -9999}, hi[3] = {9999, 9999, 9999};
    double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    // Four vertices at x = -0.9, -0.3, 0.3, 0.9 (pixels 5, 35, 65, 95): vertex 1 to 2 only.
    struct Case {
        int n, mode;
        int litOuter, litInnerMin;
    } cases[] = {{4, 0, 0, 20}, {4, 1, 0, 20}, {3, 0, 0, 0}, {3, 1, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}};
    for (const Case& c : cases) {
        Fill(data, c.n);
        drawer.SetVBOBuffer(&data);
        FrontView(target);
        glColor4f(1, 1, 1, 1);
        glDisable(GL_BLEND);
        ClassProvider_cls::GetPCTextureProvider1D()->BindColorTexture1D(1, 1, 1, 1, 1);
        // Texture mode 0: no material texture is bound on unit 0 here.
        drawer.Draw(&data, c.mode, 3.0f, 0, 0, 1, 0, 0, lo, hi, identity, 0.0f, 0.0f, 0);
        const std::vector<unsigned char> px = target.Read();
        const int inner = LitColumns(target, px, 38, 62);
        const int outer = LitColumns(target, px, 8, 30) + LitColumns(target, px, 70, 92);
        EXPECT_EQ(outer, c.litOuter) << c.n << " mode " << c.mode;
        if (c.litInnerMin > 0) EXPECT_GE(inner, c.litInnerMin) << c.n << " mode " << c.mode;
        else EXPECT_EQ(inner, 0) << c.n << " mode " << c.mode;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.n << " mode " << c.mode;
    }
    EXPECT_TRUE(shaders->mVCShaderItem[SHADER_STREAMLINE_BASIC].mbLinked);
    EXPECT_TRUE(shaders->mVCShaderItem[SHADER_STREAMLINE_TRIANGLES].mbLinked);
    EXPECT_EQ(shaders->mCurrentProgram, 0u);
}

TEST_F(StreamlineGL, FirstMaterialColourBlendAndTrimming)
{
    hvtest::OffscreenTarget target(100, 100);
    Streamline_cls* s = AddLines("L");
    ASSERT_NE(s, nullptr);
    // A line across the middle, drawn 6 pixels wide.
    const std::string file = mDir.Write("line.txt", "-0.9 0 0 0 0\n-0.3 0 0 0.3 0\n0.3 0 0 0.6 0\n0.9 0 0 1 0\n");
    s->mCPath.SetBodyFromData(wxString::FromUTF8(file.c_str()));
    s->mCDataSequence.SetBodyFromData(0LL);
    s->mpCStreamlineProp->GetPCParamGroup("Width")->SetInitValue(6, 0, 0, 0);
    MaterialStreamline_cls* m = s->GetPCMaterial(0);
    m->GetPCParamGroup("AlphaFactor")->SetInitValue(0.5, 0, 0, 0);
    // A second material of other colours changes nothing.
    s->AddMaterialCommand();
    s->GetPCMaterial(1)->GetPCParamGroup("Emission")->SetInitValue(0, 0, 1, 0);

    // Without the colour curve: white at the alpha factor from unit 1, over black and grey.
    struct Case {
        int blend;
        float grey;
        int expect;
    } cases[] = {{0, 0.0f, 128}, {0, 0.5f, 191}, {1, 0.5f, 255}, {2, 0.5f, 191}};
    for (const Case& c : cases) {
        m->mCBlendTypeOwn.SetBodyFromData((long long)c.blend);
        FrontView(target, c.grey);
        DrawObject(s);
        const std::vector<unsigned char> px = target.Read();
        const unsigned char* p = target.At(px, 50, 50);
        for (int ch = 0; ch < 3; ch++) EXPECT_NEAR(p[ch], c.expect, 3) << c.blend << " " << c.grey;
    }
    // The colour curve: transparent green at its low end (u 0, left), opaque red at the right.
    s->mCUseColorCurve.SetBodyFromData(1LL);
    m->mCBlendTypeOwn.SetBodyFromData(0LL);
    m->GetPCParamGroup("AlphaFactor")->SetInitValue(1, 0, 0, 0);
    FrontView(target);
    DrawObject(s);
    std::vector<unsigned char> px = target.Read();
    EXPECT_GT(target.At(px, 88, 50)[0], 150);
    EXPECT_GT(target.At(px, 36, 50)[1], target.At(px, 36, 50)[0]);

    // A trimming box around the middle keeps only the middle.
    s->mCUseColorCurve.SetBodyFromData(0LL);
    ReadText(s->GetStrTag() + "::New::Modifier::Trimming_cls::Trim\n");
    auto* trim = dynamic_cast<Trimming_cls*>(s->GetPCAttribute("Trim", 0));
    ASSERT_NE(trim, nullptr);
    trim->mCValidity.SetBodyFromData(1LL);
    trim->GetPCParamGroup("X Min/Max")->SetInitValue(-0.1, 0.1, 0, 0);
    trim->GetPCParamGroup("Y Min/Max")->SetInitValue(-1, 1, 0, 0);
    trim->GetPCParamGroup("Z Min/Max")->SetInitValue(-1, 1, 0, 0);
    FrontView(target);
    DrawObject(s);
    px = target.Read();
    EXPECT_GT(target.At(px, 50, 50)[0], 100);
    EXPECT_LT(target.At(px, 40, 50)[0], 10);
    EXPECT_LT(target.At(px, 60, 50)[0], 10);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(StreamlineGL, HelixAndTenThousandLinesAsLinesAndPolygons)
{
    hvtest::OffscreenTarget target(320, 320);
    Streamline_cls* s = AddLines("Flow");
    ASSERT_NE(s, nullptr);
    s->mCUseColorCurve.SetBodyFromData(1LL);
    s->mCRepeatCC.SetBodyFromData(1LL);
    auto picture = [&](const char* name, float scale, double turn, double lift) {
        FrontView(target);
        glScalef(scale, scale, scale);
        glRotated(turn, 1, 0, 0);
        glTranslated(0, 0, -lift);
        DrawObject(s);
        std::vector<unsigned char> px = target.Read();
        EXPECT_TRUE(hvtest::SaveTestPicture(name, px, target.mW, target.mH)) << name;
        return CountLit(px);
    };
    // No file: the 130-vertex helix, its axis upright.
    s->mpCStreamlineProp->GetPCParamGroup("Width")->SetInitValue(2, 0, 0, 0);
    const int helixLines = picture("streamline_helix_lines.png", 0.5f, -80, 1.6);
    EXPECT_EQ(s->mpCCurrent->mNumVertex, 130);
    s->mCStreamlineShader.SetBodyFromData(1LL);
    s->mpCStreamlineProp->GetPCParamGroup("Width")->SetInitValue(8, 0, 0, 0);
    const int helixPolygons = picture("streamline_helix_polygons.png", 0.5f, -80, 1.6);
    EXPECT_GT(helixLines, 500);
    EXPECT_GT(helixPolygons, 2 * helixLines);

    const std::string file = mDir.Write("many.txt", ManyLines());
    s->mCPath.SetBodyFromData(wxString::FromUTF8(file.c_str()));
    s->mCDataSequence.SetBodyFromData(0LL);
    s->mCStreamlineShader.SetBodyFromData(0LL);
    s->mpCStreamlineProp->GetPCParamGroup("Width")->SetInitValue(1, 0, 0, 0);
    const int manyLines = picture("streamline_10000_lines.png", 0.8f, -30, 0);
    EXPECT_EQ(s->mpCCurrent->mNumVertex, 120002);
    s->mCStreamlineShader.SetBodyFromData(1LL);
    s->mpCStreamlineProp->GetPCParamGroup("Width")->SetInitValue(2, 0, 0, 0);
    const int manyPolygons = picture("streamline_10000_polygons.png", 0.8f, -30, 0);
    EXPECT_GT(manyLines, 20000);
    EXPECT_GE(manyPolygons, manyLines);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(StreamlineGL, AnXRayObjectPreparesItsFrameInTheXRayPass)
{
    hvtest::OffscreenTarget target(64, 64);
    Streamline_cls* s = AddLines("L");
    ASSERT_NE(s, nullptr);
    s->mCXRay.SetBodyFromData(1LL);
    SceneDrawPass_cls pass;
    pass.mbData = true;
    FrontView(target);
    s->mProcessedMark = 0;
    SceneObjDraw_cls::GLDraw(*s, pass, 0);
    EXPECT_EQ(s->mpCCurrent->mNumVertex, -1);  // left for the X-ray pass
    s->mProcessedMark = 0;
    SceneObjDraw_cls::GLDrawXray(*s, pass, 0);
    EXPECT_EQ(s->mpCCurrent->mNumVertex, 130);
    EXPECT_GT(CountLit(target.Read()), 0);
}

TEST_F(StreamlineGL, ObjectWithoutMaterialAndDeletedObject)
{
    hvtest::OffscreenTarget target(64, 64);
    Streamline_cls* s = AddLines("L");
    ASSERT_NE(s, nullptr);
    FrontView(target);
    DrawObject(s);
    const GLuint position = DrawStreamline_cls::Of(*s).mVBO[DrawStreamline_cls::VBO_POSITION];
    EXPECT_TRUE(glIsBuffer(position));
    // Without a streamline material nothing is drawn, and nothing fails.
    ReadText(s->GetStrTag() + "::Delete::MaterialStreamline_cls::Material.0\n");
    ASSERT_EQ(s->GetNumMaterial(), 0);
    FrontView(target);
    DrawObject(s);
    EXPECT_EQ(CountLit(target.Read()), 0);
    // The buffers go with the object.
    ReadText("SceneObjCtrl::Delete::L\n");
    ASSERT_EQ(Scene()->GetPCFromName("L"), nullptr);
    EXPECT_FALSE(glIsBuffer(position));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

}  // namespace
