/*
 * Checks three GL helpers against a live test context. GLCheckError_cls takes one pending GL error
 * per call and logs its code, its name and a caller's tag. GLExtentions_cls must change blend and
 * colour-clamp state through its loaded entry points. GLInfo_cls is checked first from hand-set
 * fields, then after Initialize reads the context. Each context test first empties the GL error
 * queue so that earlier errors cannot reach its checks.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLInfo.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"

namespace {
// glGetError returns and clears one error flag per call, so this loops until GL_NO_ERROR to leave
// nothing pending.
void ClearErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}
}  // namespace

TEST(GLCheckError, LogsOnePendingErrorWithItsName)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    GLCheckError_cls check;
    struct Case {
        void (*cause)();
        const char* text;
    };
    const Case cases[] = {
        {[] { glEnable(0x1234); }, "error = 1280::INVALID_ENUM::PAINT END\n"},
        {[] { glLineWidth(-1.0f); }, "error = 1281::INVALID_VALUE::PAINT END\n"},
        {[] { glEnd(); }, "error = 1282::INVALID_OPERATION::PAINT END\n"},
    };
    for (const Case& c : cases) {
        hvtest::LogCapture log;
        c.cause();
        // A pending error makes the check return false and log one line of the form
        // code::name::tag; 1280 to 1282 are GL_INVALID_ENUM, GL_INVALID_VALUE and
        // GL_INVALID_OPERATION.
        EXPECT_FALSE(check.CheckGLError("PAINT END"));
        ASSERT_EQ(log.mMessages.size(), 1u);
        EXPECT_EQ(log.mMessages[0], c.text);
        EXPECT_TRUE(check.CheckGLError("PAINT END"));  // the error was taken
        EXPECT_EQ(log.mMessages.size(), 1u);
    }
}

TEST(GLCheckError, StackOverflowIsUnknown)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    GLCheckError_cls check;
    glMatrixMode(GL_MODELVIEW);
    GLint maxDepth = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxDepth);
    // The stack starts at depth 1, so maxDepth pushes go one past the limit and the last one
    // raises GL_STACK_OVERFLOW (1283), a code the checker logs as Unknown.
    for (int i = 0; i < maxDepth; ++i) glPushMatrix();  // one push too many
    hvtest::LogCapture log;
    EXPECT_FALSE(check.CheckGLError("END OBJECT DRAW"));
    ASSERT_EQ(log.mMessages.size(), 1u);
    EXPECT_EQ(log.mMessages[0], "error = 1283::Unknown::END OBJECT DRAW\n");
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // The failed push was ignored, leaving the depth at maxDepth; popping depth - 1 times brings
    // it back to 1 for later tests.
    for (int i = 1; i < depth; ++i) glPopMatrix();
    EXPECT_TRUE(check.CheckGLError("after"));
}

TEST(GLExtentions, BlendFactorsAndColourClamping)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    GLExtentions_cls ext;
    ext.InitializeFunctions();
    ext.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_BLEND_SRC_RGB, &v[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &v[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &v[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &v[3]);
    EXPECT_EQ(v[0], GL_SRC_ALPHA);
    EXPECT_EQ(v[1], GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(v[2], GL_ONE);
    EXPECT_EQ(v[3], GL_ONE_MINUS_SRC_ALPHA);

    // Setting true and then false must leave all three clamp targets at GL_FALSE, so one call sets
    // read, vertex and fragment clamping together.
    ext.ClampColor(GL_TRUE);
    ext.ClampColor(GL_FALSE);
    for (GLenum e : {GL_CLAMP_READ_COLOR, GL_CLAMP_VERTEX_COLOR, GL_CLAMP_FRAGMENT_COLOR}) {
        GLint c = -1;
        glGetIntegerv(e, &c);
        EXPECT_EQ(c, GL_FALSE) << e;
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(GLInfo, TextsBeforeInitialisation)
{
    // No context is needed here: a fresh object reports zero versions and no geometry shaders
    // until Initialize runs.
    GLInfo_cls info;
    EXPECT_EQ(info.GetGLVersionStr(), "OpenGL ver. 0.0");
    EXPECT_EQ(info.GetGLSLVersionStr(), "GLSL Not Implemented");
    EXPECT_FALSE(info.IsGeometryShaderAvailable());
    EXPECT_EQ(info.GetGLMaxLightNum(), "Max Light Num: 0");

    struct Case {
        int major, minor;
        bool geometry;
    };
    // The minor number is compared as stored, so 1.40 (minor 40) allows geometry shaders while 1.4
    // (minor 4) does not.
    for (Case c : {Case{1, 50, true}, Case{1, 40, true}, Case{1, 0, false}, Case{1, 4, false}, Case{4, 60, true}}) {
        info.mGLSLMajor = c.major;
        info.mGLSLMinor = c.minor;
        EXPECT_EQ(info.IsGeometryShaderAvailable(), c.geometry) << c.major << "." << c.minor;
    }
    info.mGLSLMajor = 4;
    info.mGLSLMinor = 60;
    EXPECT_EQ(info.GetGLSLVersionStr(), "GLSL ver. 4.60");
}

TEST(GLInfo, ReadsTheCurrentContext)
{
    ASSERT_TRUE(hvtest::GLTestContext::Get().IsOk());
    ClearErrors();
    GLInfo_cls info;
    info.Initialize();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(info.mStrVersion, (const char*)glGetString(GL_VERSION));
    EXPECT_GE(info.mGLMajor, 3);
    EXPECT_GE(info.mGLSLMajor, 3);
    EXPECT_EQ(info.mStrGLSLVersion, (const char*)glGetString(GL_SHADING_LANGUAGE_VERSION));
    // These are the limits of the test context: 8 fixed-function lights, an 8-bit stencil and a
    // 24-bit depth buffer.
    EXPECT_EQ(info.mMaxLightNum, 8);
    EXPECT_EQ(info.mStencilBit, 8);
    EXPECT_EQ(info.mDepthBit, 24);
    EXPECT_GT(info.mMaxTextureSize, 0);
    EXPECT_GT(info.mMaxGeometryOutputVertices, 0);
    EXPECT_TRUE(info.IsGeometryShaderAvailable());

    wxString text = "before\n";
    // GetAllGLInfo appends to the given text rather than replacing it, one line per value in the
    // order built below.
    info.GetAllGLInfo(text);
    wxString expected = "before\n";
    expected += wxString::Format("OpenGL ver. %d.%d\n", info.mGLMajor, info.mGLMinor);
    expected += wxString::Format("GLSL ver. %d.%d\n", info.mGLSLMajor, info.mGLSLMinor);
    expected += wxString::Format("Max Elements Vertices: %d\n", info.mMaxElementsVertices);
    expected += wxString::Format("Max Elements Indices: %d\n", info.mMaxElementsIndices);
    expected += wxString::Format("Max Texture Unit: %d\n", info.mMaxTextureUnit);
    expected += wxString::Format("Max Texture Size: %d\n", info.mMaxTextureSize);
    expected += "Max Light Num: 8\nStencil Bit: 8\nDepth Bit: 24\n";
    expected += wxString::Format("Max Geometry Output Vertices: %d\n", info.mMaxGeometryOutputVertices);
    EXPECT_EQ(text, expected);
    // Mesa's llvmpipe reports GLSL 4.50 for its 4.5 compatibility context.
    EXPECT_TRUE(text.Contains("\nGLSL ver. 4.50\n")) << text;
}
