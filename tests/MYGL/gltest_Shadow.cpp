#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>

#include "support/GLRegistryFixture.h"
#include "CORE/clsTensorMath.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLTexture.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsVBOCube.h"
#include "MYGL/clsVBOPlane.h"
#include "TIME/clsTimeCtrl.h"
#include "support/GLTestContext.h"

namespace {

const int W = 256, H = 256;

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// A registry with GL: the shared cube and plane uploaded, the window's frame buffer bound.
class ShadowGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        if (HasFatalFailure()) return;
        ClassProvider_cls::GetPCVBOCube()->Initialize();
        ClassProvider_cls::GetPCVBOPlane()->Initialize();
        while (glGetError() != GL_NO_ERROR) {
        }
        mSM = ClassProvider_cls::GetPCShadowMapCtrl();
        mSV = ClassProvider_cls::GetPCShadowVolumeCtrl();
        mSB = ClassProvider_cls::GetPCShadowBufferCtrl();
        mShaders = ClassProvider_cls::GetPCShaderCtrl();
    }
    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLRegistryFixture::TearDown();
    }

    // A floor of 12 x 12 at y = 0 and a box of edge 1 centred at (0, 1.5, 0); mode 1 draws the
    // box's adjacency list (its shadow volume) only.
    void DrawScene(int mode)
    {
        glPushMatrix();
        if (mode == 0) {
            glPushMatrix();
            glRotatef(-90, 1, 0, 0);
            glScalef(6, 6, 1);
            ClassProvider_cls::GetPCVBOPlane()->Draw(0, 0);
            glPopMatrix();
        }
        glTranslatef(0, 1.5f, 0);
        glScalef(0.5f, 0.5f, 0.5f);
        ClassProvider_cls::GetPCVBOCube()->Draw(mode, 0);
        VBOBaseObject_cls::FinishClientState();
        glPopMatrix();
    }

    // Camera at (0, 7, 7) looking at the origin; the light straight above (tilted a little for
    // the volumes) is given in world space.
    void SetCamera(bool lit)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 1.0, 1.0, 50.0);
        mShaders->PrepareViewportInfo();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 7, 7, 0, 0, 0, 0, 1, 0);
        float view[16], viewInv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, view);
        TensorMath_cls().GetInvMatrix4x4(view, viewInv);
        mSM->SetViewMatrixInv(viewInv);
        const float up[4] = {0.1f, 1, 0.05f, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
        const float grey[4] = {0.7f, 0.7f, 0.7f, 1}, amb[4] = {0.3f, 0.3f, 0.3f, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, up);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, lit ? white : black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_NORMALIZE);
    }

    void DrawLit()
    {
        ObjectPhongParam_cls phong;
        ShaderParamEnsemble_cls ensemble(0, 0, 1, 0);
        phong.CopyFrom(ensemble);
        mShaders->BeginObjectPhong(&phong);
        DrawScene(0);
        mShaders->EndShader();
    }

    // The map pass of one parallel light straight above, as the viewport runs it.
    void MakeParallelMap(int map, int sample)
    {
        mSM->mCBufferSizeIdx.SetBodyFromData("1");
        mSM->mCOrthoMapSize.SetBodyFromData("4");
        mSM->mCClipMin.SetBodyFromData("1");
        mSM->mCClipMax.SetBodyFromData("20");
        mSM->mMakingShadowMap = 1;
        mSM->ClearFBOforSM();
        ASSERT_TRUE(mSM->PrepareFBOforSM(map, false));
        FBO_cls* target = mSM->GetPCFBO_StatusSet(nullptr, map, 0, false);
        ASSERT_NE(target, nullptr);
        glEnable(GL_DEPTH_TEST);
        gluLookAt(0, 10, 0, 0, 0, 0, 0, 0, -1);
        float lightView[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, lightView);
        mSM->SetLightViewMatrix(map, lightView);
        DrawScene(0);
        target->End();
        mSM->CopyDepthComponent(map, false, 0, sample);
        mSM->mMakingShadowMap = 0;
    }

    std::vector<unsigned char> ReadFrame(FBO_cls& frame)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.mFramebuffer);
        std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(0, 0, W, H);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return px;
    }

    static Pixel At(const std::vector<unsigned char>& px, std::pair<int, int> p)
    {
        const unsigned char* q = &px[((size_t)p.second * W + p.first) * 4];
        return {q[0], q[1], q[2]};
    }

    // Window pixel of a world point under the camera of SetCamera.
    std::pair<int, int> PixelOf(double x, double y, double z)
    {
        GLdouble mv[16], pr[16], wx, wy, wz;
        GLint vp[4] = {0, 0, W, H};
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(45.0, 1.0, 1.0, 50.0);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        gluLookAt(0, 7, 7, 0, 0, 0, 0, 1, 0);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glPopMatrix();
        gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
        return {(int)wx, (int)wy};
    }

    ShadowMapCtrl_cls* mSM = nullptr;
    ShadowVolumeCtrl_cls* mSV = nullptr;
    ShadowBufferCtrl_cls* mSB = nullptr;
    ShaderCtrl_cls* mShaders = nullptr;
};

GLint BoundOnUnit6()
{
    GLint name = -1;
    glActiveTexture(GL_TEXTURE6);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glActiveTexture(GL_TEXTURE0);
    return name;
}

GLint PhongUniform(ShaderCtrl_cls& shaders, const char* name)
{
    ShaderItem_cls& item = shaders.mVCShaderItem[SHADER_OBJECT_PHONG];
    GLint v = -12345;
    glGetUniformiv(item.mProgram, glGetUniformLocation(item.mProgram, name), &v);
    return v;
}

}  // namespace

// One light above a box over a plane, drawn through the whole shadow loop: the map pass, the
// light's step with its map bound, the accumulation and the draw back into the frame.
TEST_F(ShadowGL, ShadowMapDarkensThePlaneUnderTheBox)
{
    mSM->mCUseShadowMap.SetBodyFromData("1");
    mSM->ClearDepthTextre();
    mSM->SetMapNum(1);
    MakeParallelMap(0, 0);
    ASSERT_NE(mSM->mpCDepthMap[0][0], nullptr);
    EXPECT_EQ(mSM->mIsPerspective[0], 0);

    FBO_cls frame(W, H, nullptr, "mpCFBORenderOut");
    frame.SetColorDepth(16);
    ASSERT_TRUE(frame.MakeFBO(true, false));
    const auto under = PixelOf(0, 0, 0.2), open = PixelOf(2.2, 0, 1.5), top = PixelOf(0, 2.0, 0);

    std::vector<unsigned char> px[2];
    for (int withShadow = 0; withShadow < 2; ++withShadow) {
        const int first = mSB->GetShadowBufferSampleIni(false, withShadow == 1, 1, withShadow);
        const int end = mSB->GetShadowBufferSampleNum(false, withShadow == 1, 1, withShadow);
        EXPECT_EQ(first, withShadow);
        EXPECT_EQ(end, withShadow + 1);
        const bool loop = end >= 2;
        for (int step = first; step < end; ++step) {
            if (loop && step == first) {
                ASSERT_TRUE(mSB->PrepareBuffer(&frame, false));
            }
            mSB->SetShadowBufferStep(step, first);
            ASSERT_TRUE(frame.Begin(true, false));
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            SetCamera(true);
            mSM->BindShadowMap(step, 0);
            DrawLit();
            frame.End();
            if (loop) mSB->ShadowLoopEnd(&frame);
        }
        if (loop) mSB->FinishSBLoop(&frame);
        EXPECT_EQ(mSB->mFirstStep, 0);
        px[withShadow] = ReadFrame(frame);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(hvtest::SaveTestPicture("shadow-map-service.png", px[1], W, H));
    EXPECT_TRUE(hvtest::SaveTestPicture("shadow-map-service-off.png", px[0], W, H));
    const Pixel lit = At(px[0], under), shadowed = At(px[1], under);
    EXPECT_GT(lit.Sum(), 300);
    EXPECT_LT(shadowed.Sum(), lit.Sum() / 2);
    // Outside the shadow the accumulated picture is the plain one.
    EXPECT_NEAR(At(px[1], open).Sum(), At(px[0], open).Sum(), 12);
    EXPECT_NEAR(At(px[1], top).Sum(), At(px[0], top).Sum(), 12);
}

// The same scene with stencil volumes: count the box's volume, then draw the unlit colour where
// the count is above zero; with the open and the closed caster setting.
TEST_F(ShadowGL, ShadowVolumeDarkensThePlaneUnderTheBox)
{
    FBO_cls frame(W, H, nullptr, "mpCFBORenderOut");
    frame.SetColorDepth(8);
    ASSERT_TRUE(frame.MakeFBO(true, false));
    const auto under = PixelOf(-0.1, 0, 0.3), open = PixelOf(2.2, 0, 1.5), top = PixelOf(0, 2.0, 0);
    mSM->BindShadowMap(0, 0);
    for (const char* closed : {"0", "1"}) {
        mSV->mCForClosed.SetBodyFromData(closed);
        ASSERT_TRUE(frame.Begin(true, false));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SetCamera(true);
        DrawLit();
        mSV->PushState();
        mSV->SetStencilState();
        EXPECT_EQ(mSV->mSVState, 1);
        mSV->BeginShader();
        ASSERT_TRUE(mShaders->mVCShaderItem[SHADER_SV_TRIANGLE_MESH].mbLinked);
        if (mSV->mCShadowVolumeClipCheck.GetBodyBOOL()) {
            glDisable(GL_DEPTH_TEST);
            mSV->SettingFront();
            mSV->SetCullingSide(2);
            DrawScene(1);
            mSV->SettingBack();
            mSV->SetCullingSide(1);
            DrawScene(1);
        }
        glEnable(GL_DEPTH_TEST);
        mSV->SettingFront();
        mSV->SetCullingSide(1);
        DrawScene(1);
        mSV->SettingBack();
        mSV->SetCullingSide(2);
        DrawScene(1);
        mSV->EndShader();
        mSV->SetShadowedArea();
        EXPECT_EQ(mSV->mSVState, 2);
        SetCamera(false);
        DrawLit();
        mSV->PopState();
        EXPECT_EQ(mSV->mSVState, 0);
        GLubyte stencil[4] = {9, 9, 9, 9};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.mFramebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(under.first, under.second, 4, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil);
        frame.End();
        for (GLubyte s : stencil) EXPECT_EQ(s, 0) << "the stencil is cleared after the passes";
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));

        std::vector<unsigned char> px = ReadFrame(frame);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("shadow-volume-service-") + closed + ".png", px, W, H));
        EXPECT_GT(At(px, open).Sum(), 300) << closed;
        EXPECT_LT(At(px, under).Sum(), At(px, open).Sum() / 2) << closed;
        EXPECT_GT(At(px, top).Sum(), 300) << closed << ": the lit top is not in its own shadow";
    }
}

// A point light with a cube map fills six cells of a 3 x 3 atlas from a half-size target.
TEST_F(ShadowGL, CubeMapFillsSixAtlasCells)
{
    mSM->mCBufferSizeIdx.SetBodyFromData("2");
    mSM->ClearDepthTextre();
    mSM->ClearFBOforSM();
    ASSERT_TRUE(mSM->PrepareFBOforSM(0, true));
    EXPECT_EQ(mSM->mpCFBOforSM->mWidthFBO, 512);
    for (int f = 0; f < 6; ++f) {
        FBO_cls* target = mSM->GetPCFBO_StatusSet(nullptr, 0, 1, true);
        ASSERT_NE(target, nullptr);
        glClearDepth((f + 1) / 10.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        target->End();
        mSM->CopyDepthComponent(0, true, f, 0);
    }
    EXPECT_EQ(mSM->mIsPerspective[0], 1);
    EXPECT_EQ(mSM->mIsCubeMap[0], 1);
    // The terms of a perspective projection from 0.01 to 100.
    EXPECT_NEAR(mSM->mP10[0], -(100 + 0.01) / (100 - 0.01), 1e-5);
    EXPECT_NEAR(mSM->mP14[0], -2 * 100 * 0.01 / (100 - 0.01), 1e-5);

    GLTexture_cls* atlas = mSM->mpCDepthMap[0][0];
    ASSERT_NE(atlas, nullptr);
    glBindTexture(GL_TEXTURE_2D, atlas->mTexName);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1536);
    EXPECT_EQ(h, 1536);
    std::vector<float> depth((size_t)w * h);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    const int cells[6][2] = {{1, 0}, {0, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}};
    for (int f = 0; f < 6; ++f) {
        const int x = cells[f][0] * 512 + 256, y = cells[f][1] * 512 + 256;
        EXPECT_NEAR(depth[(size_t)y * w + x], (f + 1) / 10.0f, 1e-4) << f;
    }

    // Without a cube map the light gets a full-size single map; a parallel light never counts
    // as perspective or cube, whatever its cube setting.
    mSM->ClearFBOforSM();
    ASSERT_TRUE(mSM->PrepareFBOforSM(0, false));
    EXPECT_EQ(mSM->mpCFBOforSM->mWidthFBO, 1024);
    FBO_cls* target = mSM->GetPCFBO_StatusSet(nullptr, 0, 0, true);
    ASSERT_NE(target, nullptr);
    target->End();
    EXPECT_EQ(mSM->mIsPerspective[0], 0);
    EXPECT_EQ(mSM->mIsCubeMap[0], 0);
    mSM->CopyDepthComponent(0, false, 0, 1);
    glBindTexture(GL_TEXTURE_2D, mSM->mpCDepthMap[0][1]->mTexName);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Map and sample indexing: steps past eight lights use the eighth slot everywhere, samples
// wrap at twelve, and a map that was not made leaves no map current for the shaders.
TEST_F(ShadowGL, BindingClampsMapsWrapsSamplesAndNeverLeavesAStaleMap)
{
    mSM->ClearDepthTextre();
    MakeParallelMap(0, 0);
    MakeParallelMap(9, 3);  // a tenth shadow-casting light lands in the eighth slot
    ASSERT_NE(mSM->mpCDepthMap[7][3], nullptr);
    EXPECT_EQ(mSM->mIsPerspective[7], 0);
    EXPECT_NE(mSM->mP14[7], 0.0f);

    mSM->BindShadowMap(0, 5);
    EXPECT_EQ(mSM->mCurrentMap, -1);

    mSM->BindShadowMap(1, 12);  // sample 12 is sample 0
    EXPECT_EQ(mSM->mCurrentMap, 0);
    EXPECT_EQ(BoundOnUnit6(), (GLint)mSM->mpCDepthMap[0][0]->mTexName);

    mSM->BindShadowMap(10, 3);
    EXPECT_EQ(mSM->mCurrentMap, 7);
    EXPECT_EQ(BoundOnUnit6(), (GLint)mSM->mpCDepthMap[7][3]->mTexName);
    ObjectPhongParam_cls phong;
    mShaders->BeginObjectPhong(&phong);
    EXPECT_EQ(PhongUniform(*mShaders, "SM_Perspective"), 0);
    EXPECT_EQ(PhongUniform(*mShaders, "SM_Texture"), 6);
    mShaders->EndShader();

    // Sample 2 of map 0 was never made (as after an aborted pass): no map is current.
    mSM->BindShadowMap(1, 14);
    EXPECT_EQ(mSM->mCurrentMap, -1);
    EXPECT_EQ(BoundOnUnit6(), 0);
    mShaders->BeginObjectPhong(&phong);
    EXPECT_EQ(PhongUniform(*mShaders, "SM_Perspective"), -1);
    mShaders->EndShader();

    // A new pass that is aborted before any copy leaves nothing of the old maps current.
    mSM->BindShadowMap(1, 0);
    EXPECT_EQ(mSM->mCurrentMap, 0);
    mSM->ClearDepthTextre();
    EXPECT_EQ(mSM->mCurrentMap, -1);
    mSM->BindShadowMap(1, 0);
    EXPECT_EQ(mSM->mCurrentMap, -1);
    EXPECT_EQ(BoundOnUnit6(), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(ShadowGL, AccumulationTargetFollowsTheFrameAndSkipsAbortedSteps)
{
    FBO_cls frame(640, 480, nullptr, "mpCFBORenderOut");
    frame.SetColorDepth(8);
    ASSERT_TRUE(frame.MakeFBO(true, false));
    ASSERT_TRUE(mSB->PrepareBuffer(&frame, true));
    EXPECT_EQ(mSB->mpCFBOBuffer->mWidth, 1280);
    EXPECT_EQ(mSB->mpCFBOBuffer->mHeight, 1280);
    EXPECT_EQ(mSB->mpCFBOBuffer->mMadeColorDepth, 8);
    ASSERT_TRUE(mSB->PrepareBuffer(&frame, false));
    EXPECT_EQ(mSB->mpCFBOBuffer->mWidth, 640);
    const GLuint tex = mSB->mpCFBOBuffer->mTexName;
    ASSERT_TRUE(mSB->PrepareBuffer(&frame, false));
    EXPECT_EQ(mSB->mpCFBOBuffer->mTexName, tex);

    // Two steps of half grey add up; an aborted step adds nothing and the sum is not drawn back.
    auto paint = [&](float v) {
        frame.Begin(true, false);
        glClearColor(v, v, v, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        frame.End();
    };
    mSB->SetShadowBufferStep(0, 0);
    paint(0.5f);
    mSB->ShadowLoopEnd(&frame);
    mSB->SetShadowBufferStep(1, 0);
    paint(0.5f);
    mSB->ShadowLoopEnd(&frame);
    // While an abort is requested the steps are neither added nor drawn back.
    ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = true;
    paint(1.0f);
    mSB->ShadowLoopEnd(&frame);
    paint(0.25f);
    mSB->FinishSBLoop(&frame);
    ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = false;
    EXPECT_EQ(mSB->mFirstStep, 0);
    std::vector<unsigned char> px(4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.mFramebuffer);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_NEAR(px[0], 64, 2);  // aborted: the frame keeps the last step drawn
    mSB->FinishSBLoop(&frame);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.mFramebuffer);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // (0.5^2.2 + 0.5^2.2)^0.4545 is about 0.68 of full.
    EXPECT_NEAR(px[0], 255 * std::pow(2 * std::pow(0.5, 2.2), 0.4545), 8);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
