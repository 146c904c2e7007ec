// The filter chain and the depth copy on a GL context: what reaches the caller, what the depth
// filter draws, which buffers are kept between calls, and the blit used where the context
// cannot copy between textures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "FILTER/DRAW/clsFilterCtrlDraw.h"
#include "FILTER/DRAW/clsFilterDepthDraw.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterDepth.h"
#include "GLCANVAS/CanvasTestUtil.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLTexture.h"
#include "PARAMETER/clsParameter.h"
#include "support/GLRegistryFixture.h"

namespace {

class FilterChainGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        mpStack = ClassProvider_cls::GetPCFilterCtrl();
        // No projection recorded: the depth program shows the stored depth as it is.
        ClassProvider_cls::GetPCShaderCtrl()->mProjMatrix10 = 0;
        ClassProvider_cls::GetPCShaderCtrl()->mProjMatrix14 = 0;
    }
    void TearDown() override
    {
        ClassProvider_cls::GetPCGLExtentions()->mnCopyImage = -1;
        GLRegistryFixture::TearDown();
    }
    // A colour buffer filled with one colour.
    static void Fill(FBO_cls& fbo, float r, float g, float b, float a)
    {
        fbo.Begin(true, false);
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
        fbo.End();
    }
    // A buffer with a depth texture: depth 0.75 on the left half, 1 (cleared) on the right.
    static void FillDepth(FBO_cls& fbo)
    {
        ASSERT_TRUE(fbo.MakeFBO(true, true));
        fbo.Begin(true, false);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, 0.5f);
        glVertex3f(0, -1, 0.5f);
        glVertex3f(0, 1, 0.5f);
        glVertex3f(-1, 1, 0.5f);
        glEnd();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        fbo.End();
    }
    static std::vector<float> DepthTexels(GLuint texture, int w, int h)
    {
        std::vector<float> texels((size_t)(w * h));
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return texels;
    }
    static GLint TexParameter(GLuint texture, GLenum name, bool level)
    {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        if (level)
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
        else
            glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        glBindTexture(GL_TEXTURE_2D, 0);
        return value;
    }
    FBO_cls* Run(FBO_cls* source, FBO_cls* depth, bool navigator, int eye = 0)
    {
        return FilterCtrlDraw_cls::Of(*mpStack).GetNewPCFilterProcessed(source, {-1, -1, 1}, PositionAndDirection_cls(), nullptr, depth,
                                                navigator, eye);
    }

    FilterCtrl_cls* mpStack = nullptr;
};

}  // namespace

TEST_F(FilterChainGL, WithNothingEnabledTheSourcePassesOrIsCopiedIntoTheNavigatorLayer)
{
    FBO_cls source(24, 24, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Fill(source, 0.25f, 0.5f, 1.0f, 0.75f);
    // A disabled filter counts as none, for the chain and for the depth test.
    mpStack->AddFilterCommand("FilterDepth_cls", "Depth Buffer");
    mpStack->SetFilterValidityCommand("Depth Buffer", false);
    EXPECT_FALSE(mpStack->IsVaildFilterExist("FilterDepth_cls"));

    for (int copy : {1, 0}) {
        ClassProvider_cls::GetPCGLExtentions()->mnCopyImage = copy;
        // Navigator shown: an exact copy in the eye's own layer, which the chain keeps.
        FBO_cls* shown = Run(&source, nullptr, true);
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, &source);
        EXPECT_EQ(shown->mstrName, "mpCFBOforNavigatorLayer");
        EXPECT_EQ(shown, FilterCtrlDraw_cls::Of(*mpStack).mpCFBOforNavigatorLayer[0]);
        const auto copied = canvastest::ReadFBO(shown), original = canvastest::ReadFBO(&source);
        EXPECT_EQ(copied.rgba, original.rgba) << "direct copy " << copy;
        EXPECT_EQ(copied.At(3, 3)[3], 191);
        FBO_cls* eye1 = Run(&source, nullptr, true, 1);
        EXPECT_EQ(eye1, FilterCtrlDraw_cls::Of(*mpStack).mpCFBOforNavigatorLayer[1]);
        EXPECT_NE(eye1, shown);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // Navigator hidden: the source itself, and both layers released.
    EXPECT_EQ(Run(&source, nullptr, false), &source);
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mpCFBOforNavigatorLayer[0], nullptr);
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mpCFBOforNavigatorLayer[1], nullptr);
    EXPECT_TRUE(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers.empty());
}

TEST_F(FilterChainGL, TheDepthCopyMatchesTheFrameBuffersDepthTextureEitherWay)
{
    FBO_cls scene(20, 12, nullptr, "");
    FillDepth(scene);
    const std::vector<float> original = DepthTexels(scene.mpCDepthTexture->mTexName, 20, 12);
    ASSERT_NEAR(original[0], 0.75f, 1e-4);
    ASSERT_NEAR(original[19], 1.0f, 1e-4);

    for (int copy : {1, 0}) {
        ClassProvider_cls::GetPCGLExtentions()->mnCopyImage = copy;
        GLTexture_cls* depth = nullptr;
        FilterDepthDraw_cls::CopyDepthComponent(&depth, &scene);
        ASSERT_NE(depth, nullptr);
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        EXPECT_EQ(TexParameter(depth->mTexName, GL_TEXTURE_INTERNAL_FORMAT, true), 0x81A6);
        EXPECT_EQ(TexParameter(depth->mTexName, GL_TEXTURE_WIDTH, true), 20);
        EXPECT_EQ(TexParameter(depth->mTexName, GL_TEXTURE_HEIGHT, true), 12);
        EXPECT_EQ(TexParameter(depth->mTexName, GL_TEXTURE_MIN_FILTER, false), GL_NEAREST);
        EXPECT_EQ(TexParameter(depth->mTexName, GL_TEXTURE_MAG_FILTER, false), GL_NEAREST);
        EXPECT_EQ(TexParameter(depth->mTexName, GL_TEXTURE_WRAP_S, false), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(TexParameter(depth->mTexName, GL_TEXTURE_WRAP_T, false), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(DepthTexels(depth->mTexName, 20, 12), original) << "direct copy " << copy;
        delete depth;
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // Without a depth texture nothing is made and the pointer stays as it was.
    FBO_cls flat(8, 8, nullptr, "");
    ASSERT_TRUE(flat.MakeFBO(true, false));
    GLTexture_cls keep;
    GLTexture_cls* out = &keep;
    FilterDepthDraw_cls::CopyDepthComponent(&out, &flat);
    EXPECT_EQ(out, &keep);
}

TEST_F(FilterChainGL, TheDepthFilterDrawsTheDepthIntoKeptHalfFloatBuffers)
{
    FBO_cls source(32, 32, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    Fill(source, 1.0f, 0.0f, 0.0f, 1.0f);
    FBO_cls depth(32, 32, nullptr, "");
    FillDepth(depth);
    mpStack->AddFilterCommand("FilterDepth_cls", "Depth Buffer");
    // Keyed to 2 at the current time: stored depth 0.75 reads 0.5, so half of 2 is a quarter grey.
    mpStack->GetPCParameter("Depth Buffer::DepthMax::M")->SetValueAtCommand(0, 2.0, "FilterCtrl::Depth Buffer::DepthMax::M", -1, 1.0);

    FBO_cls* out = Run(&source, &depth, true);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out, &source);
    EXPECT_EQ(out->mstrName, FilterCtrlDraw_cls::mscPassBufferName);
    EXPECT_EQ(out->mWidthFBO, 32);
    EXPECT_EQ(out->mHeightFBO, 32);
    EXPECT_EQ(TexParameter(out->mTexName, GL_TEXTURE_INTERNAL_FORMAT, true), GL_RGBA16F);
    canvastest::Image img = canvastest::ReadFBO(out);
    canvastest::Keep("filter_depth_pass.png", img);
    EXPECT_NEAR(img.At(4, 16)[0], 64, 3) << "left: depth 0.75 over DepthMax 2";
    EXPECT_EQ(img.At(4, 16)[1], img.At(4, 16)[0]);
    EXPECT_NEAR(img.At(28, 16)[0], 128, 3) << "right: the far plane, 1 over 2";
    EXPECT_EQ(img.At(28, 16)[3], 255);

    // The next paint draws into the same kept buffers; a second pass uses the other one.
    EXPECT_EQ(Run(&source, &depth, true), out);
    mpStack->AddFilterCommand("FilterDepth_cls", "Depth Buffer");
    FBO_cls* second = Run(&source, &depth, true);
    EXPECT_NE(second, out);
    ASSERT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers.size(), 1u);
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers[0].mpCBuffer[0], out);
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers[0].mpCBuffer[1], second);
    // Each eye and each size has its own set, up to a few sets.
    EXPECT_NE(Run(&source, &depth, true, 1), second);
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers.size(), 2u);
    for (int size : {8, 12, 16, 20}) {
        FBO_cls other(size, size, nullptr, "");
        ASSERT_TRUE(other.MakeFBO(true, false));
        EXPECT_EQ(Run(&other, nullptr, false)->mWidthFBO, size);
    }
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers.size(), FilterCtrlDraw_cls::kPassBufferSets);

    // Without depth the depth program draws the colour input: still a whole image.
    img = canvastest::ReadFBO(Run(&source, nullptr, false));
    EXPECT_EQ(img.At(16, 16)[3], 255);

    // Nothing enabled: the kept buffers go.
    mpStack->SetFilterValidityCommand("Depth Buffer", false);
    mpStack->SetFilterValidityCommand("Depth Buffer.001", false);
    EXPECT_EQ(Run(&source, &depth, false), &source);
    EXPECT_TRUE(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers.empty());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
