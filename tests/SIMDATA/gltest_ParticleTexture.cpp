/*
 * Tests that one material's colour-curve table, kept as floats and as halves, becomes a 255 x 4
 * nearest-filtered 2-D texture on the first call. Later calls upload again only after the counter
 * moves. A renew request together with a counter bump brings in a texture object holding the new
 * texels. The counter and the renew flag are what `SetColorCurveTexture` reads, so each test step
 * sets them before calling it.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "CORE/clsHalfFloat.h"
#include "MYGL/clsGLTexture.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleForRender.h"
#include "support/GLTestContext.h"

namespace {

// Fills the texels of one material with a single value, as a preparation would.
void Fill(ParticleForRender_cls& r, float value)
{
    const int n = ParticleForRender_cls::TEXEL_PER_MATERIAL;
    r.mpColorCurveTexData.Make(n);
    r.mpColorCurveTexHalf.Make(n);
    for (int i = 0; i < n; i++) r.mpColorCurveTexData[i] = value;
    // The half table is converted from the float table, so both copies hold the same value.
    HalfFloat_cls().Singles2Half(r.mpColorCurveTexHalf, r.mpColorCurveTexData, n);
    r.mNumColorCurveMaterial = 1;
}

std::vector<float> Texels(GLTexture_cls* tex)
{
    // Room for 255 x 4 RGBA float texels, prefilled with -1, so a failed read-back cannot pass for
    // 0.5 or 0.25. In the first check, 4 * 255 * 3 + 7 = 3067 points to row 3, texel 1, alpha.
    std::vector<float> out(255 * 4 * 4, -1.0f);
    glBindTexture(GL_TEXTURE_2D, tex->mTexName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

}  // namespace

TEST(ParticleTexture, TexelsUploadOnceOnTheGuiThread)
{
    auto& gl = hvtest::GLTestContext::Get();
    ASSERT_TRUE(gl.IsOk());
    gl.MakeCurrent();
    ParticleForRender_cls r;
    Fill(r, 0.5f);
    // Without this bump the first call would see nothing to upload.
    r.mColorCurveTexCounter++;
    ParticleForRenderDraw_cls::SetColorCurveTexture(r);
    ASSERT_NE(r.mpCColorCurveTexture, nullptr);
    GLTexture_cls* tex = r.mpCColorCurveTexture;
    EXPECT_EQ(tex->mWidth, 255);
    EXPECT_EQ(tex->mHeight, 4);
    EXPECT_EQ(tex->mMinFilter, (GLenum)GL_NEAREST);
    EXPECT_EQ(Texels(tex)[4 * 255 * 3 + 7], 0.5f);

    // Unchanged counter: no upload, even though the table changed.
    Fill(r, 0.25f);
    ParticleForRenderDraw_cls::SetColorCurveTexture(r);
    // Texel 0 still holds 0.5, so the changed table was not uploaded.
    EXPECT_EQ(Texels(tex)[0], 0.5f);
    // A rebuild asks for a fresh texture object; the new texels arrive.
    r.mbColorCurveTexRenew = true;
    r.mColorCurveTexCounter++;
    ParticleForRenderDraw_cls::SetColorCurveTexture(r);
    EXPECT_EQ(Texels(r.mpCColorCurveTexture)[0], 0.25f);
    // The call clears the renew request once it has served it.
    EXPECT_FALSE(r.mbColorCurveTexRenew.load());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
