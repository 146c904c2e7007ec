// The colour curve's 1-D texture uploaded to a real context and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "SCENEOBJ/DATAVIEWER/DRAW/clsColorCurveDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "support/GLTestContext.h"
#include "support/RegistryFixture.h"

namespace {

// Each test runs with the shared test context made current, because uploading, binding and reading
// textures back all need a current GL context; the setup fails if that context is not usable.
class ColorCurveTexture : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        auto& gl = hvtest::GLTestContext::Get();
        ASSERT_TRUE(gl.IsOk());
        gl.MakeCurrent();
    }
};

TEST_F(ColorCurveTexture, TexelIHoldsTheCurveAtIOver1025)
{
    ColorCurve_cls c("C", ColorCurve_cls::GetArrayStringRGBA());
    // Two keyframes at 0 and 1: as the checks below read them, red goes 0 to 1, green 1 to 0, blue
    // stays 0.25 and alpha goes 1 to 0.5.
    double rows[2][5] = {{0, 0, 1, 0.25, 1}, {1, 1, 0, 0.25, 0.5}};
    c.SetInitKeyframes(2, rows);
    ColorCurveDraw_cls::PrepareTexture(c, false, 1.0f, false);
    ASSERT_NE(c.mTextureID, 0u);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_1D, c.mTextureID);
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1025);
    std::vector<unsigned short> back(4 * 1025);
    // With alignment 1 the read-back packs tightly into the 4 * 1025 vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_SHORT, back.data());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<unsigned short> expected(4 * 1025);
    c.FillTexels(expected.data(), false, 1.0f, false);
    // A tolerance of 257 is one 8-bit step in 16-bit units (65535 / 255), so a texture kept at 8
    // bits per channel still passes.
    for (int i : {0, 1, 256, 513, 1024})
        for (int k = 0; k < 4; k++) EXPECT_NEAR(back[4 * i + k], expected[4 * i + k], 257) << i << " " << k;
    // Red rises across the texture, green falls, alpha halves.
    EXPECT_LT(back[0], back[4 * 1024]);
    EXPECT_GT(back[1], back[4 * 1024 + 1]);
    // Texel 1024 samples the curve at 1024/1025, so alpha is 1 - 0.5 * 1024/1025 = 0.5 + 0.5/1025,
    // about 32800 of 65535.
    EXPECT_NEAR(back[4 * 1024 + 3], 0.5 * 65535 + 0.5 * 65535 / 1025.0, 300);
}

TEST_F(ColorCurveTexture, RebuiltOnlyWhenTheSignatureChanges)
{
    ColorCurve_cls c("C", ColorCurve_cls::GetArrayStringRGBA());
    ColorCurveDraw_cls::PrepareTexture(c, true, 1.0f, true);
    const unsigned int first = c.mTextureID;
    ASSERT_NE(first, 0u);
    ColorCurveDraw_cls::PrepareTexture(c, true, 1.0f, true);
    EXPECT_EQ(c.mTextureID, first);  // same arguments: nothing done
    // Changing only the second argument changes the signature, which forces a new texture.
    ColorCurveDraw_cls::PrepareTexture(c, false, 1.0f, true);
    EXPECT_NE(c.mTextureID, 0u);
    EXPECT_FALSE(glIsTexture(first));  // the old texture was deleted
    ColorCurveDraw_cls::ClearTexture(c);
    EXPECT_EQ(c.mTextureID, 0u);
    ColorCurveDraw_cls::PrepareTexture(c, false, 1.0f, true);
    EXPECT_NE(c.mTextureID, 0u);  // cleared: built again with unchanged arguments

    // Unit 5 binds on the active unit and leaves unit 0 active; unit 2 binds there.
    glActiveTexture(GL_TEXTURE3);
    ColorCurveDraw_cls::BindTexture(c, 5, false);
    GLint active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    // The 1-D binding query reads the active unit, so unit 3 is made active again before checking.
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_1D, &bound);
    EXPECT_EQ((unsigned int)bound, c.mTextureID);
    ColorCurveDraw_cls::BindTexture(c, 2, true);
    glActiveTexture(GL_TEXTURE2);
    glGetIntegerv(GL_TEXTURE_BINDING_1D, &bound);
    EXPECT_EQ((unsigned int)bound, c.mTextureID);
    GLint wrap = 0, filter = 0;
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(filter, GL_NEAREST);
    // Unit 0 is left active so later tests start from the default unit.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace
