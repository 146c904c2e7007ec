// The streamline data processes and the trimming on the default helix (13 streamlines of 10
// vertices climbing z), drawn from the side and saved: what each one leaves of the picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "MODIFIER/clsStreamFiltering.h"
#include "MODIFIER/clsStreamSetAlpha.h"
#include "MODIFIER/clsStreamTransform.h"
#include "MODIFIER/clsTrimming.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsStreamlineDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "support/GLRegistryFixture.h"
#include "support/OffscreenTarget.h"

namespace {

class StreamlineModifierGL : public GLRegistryFixture {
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
    // The helix seen from the side: its axis (z, 0 to 3.2) upright, x across, on [-2, 2]^2.
    std::vector<unsigned char> Picture(hvtest::OffscreenTarget& target, Streamline_cls* s, const std::string& name)
    {
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90, 1, 0, 0);
        glTranslated(0, 0, -1.6);
        s->mProcessedMark = 0;
        s->PrepareDraw(0, 0);
        StreamlineDraw_cls::GLDraw(*s, true, false, 1, 0, 0, 0, false);
        std::vector<unsigned char> px = target.Read();
        hvtest::SaveTestPicture(name, px, target.mW, target.mH);
        return px;
    }
    // Lit pixels in the rows [y0, y1) (row 0 at the bottom: the helix's start).
    static int LitRows(hvtest::OffscreenTarget& t, const std::vector<unsigned char>& px, int y0, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < t.mW; x++) {
                const unsigned char* p = t.At(px, x, y);
                n += p[0] + p[1] + p[2] > 60;
            }
        return n;
    }
};

TEST_F(StreamlineModifierGL, EachProcessOnTheHelix)
{
    hvtest::OffscreenTarget target(200, 200);
    ReadText("SceneObjCtrl::New::Streamline_cls::ANY::Helix\n");
    auto* s = static_cast<Streamline_cls*>(Scene()->GetPCFromName("Helix"));
    ASSERT_NE(s, nullptr);
    Scene()->Select("", false, false, false);
    s->mpCStreamlineProp->GetPCParamGroup("Width")->SetInitValue(3, 0, 0, 0);
    auto add = [&](const char* cls, const char* name, bool dataProc) {
        ReadText(s->GetStrTag() + "::New::" + (dataProc ? "DataProc::" : "Modifier::") + cls + "::" + name + "\n");
        return dataProc ? s->GetPCDataProc(name, 0) : s->GetPCAttribute(name, 0);
    };
    // The helix climbs from row 60 (z 0) to row 140 (z 3.2): the lower and the upper half.
    std::vector<unsigned char> px = Picture(target, s, "streamline_mod_plain.png");
    const int lower = LitRows(target, px, 50, 100), upper = LitRows(target, px, 100, 150);
    ASSERT_GT(lower, 100);
    ASSERT_GT(upper, 100);

    // Filtering: streamlines 0 to 5 only (vertices 0 to 59, z up to 1.5).
    auto* filter = dynamic_cast<StreamFiltering_cls*>(add("StreamFiltering_cls", "Filter", true));
    ASSERT_NE(filter, nullptr);
    filter->mCFilteringString.SetBodyFromData("0-5");
    px = Picture(target, s, "streamline_mod_filtering.png");
    EXPECT_GT(LitRows(target, px, 50, 95), lower / 2);
    EXPECT_EQ(LitRows(target, px, 105, 150), 0);
    filter->mCValidity.SetBodyFromData(0LL);

    // Alpha: values below 6.5 hidden (vertices from 65 on stay: the upper half).
    auto* alpha = dynamic_cast<StreamSetAlpha_cls*>(add("StreamSetAlpha_cls", "Alpha", true));
    ASSERT_NE(alpha, nullptr);
    alpha->mCSetAlphaType.SetBodyFromData(1);
    alpha->mCCrit.SetBodyFromData(6.5);
    px = Picture(target, s, "streamline_mod_alpha.png");
    EXPECT_EQ(LitRows(target, px, 50, 95), 0);
    EXPECT_GT(LitRows(target, px, 105, 150), upper / 2);
    alpha->mCValidity.SetBodyFromData(0LL);

    // Transform: scaled by a half along z, the helix ends at mid height.
    auto* transform = dynamic_cast<StreamTransform_cls*>(add("StreamTransform_cls", "Squash", true));
    ASSERT_NE(transform, nullptr);
    transform->GetPCParamGroup("Scale")->SetInitValue(1, 1, 0.5, 0);
    px = Picture(target, s, "streamline_mod_transform.png");
    EXPECT_GT(LitRows(target, px, 50, 100), lower / 2);
    EXPECT_EQ(LitRows(target, px, 105, 150), 0);
    transform->mCValidity.SetBodyFromData(0LL);

    // Trimming: only the box z 1.6 to 9 (the upper half) is drawn.
    auto* trim = dynamic_cast<Trimming_cls*>(add("Trimming_cls", "Trim", false));
    ASSERT_NE(trim, nullptr);
    trim->GetPCParamGroup("X Min/Max")->SetInitValue(-9, 9, 0, 0);
    trim->GetPCParamGroup("Y Min/Max")->SetInitValue(-9, 9, 0, 0);
    trim->GetPCParamGroup("Z Min/Max")->SetInitValue(1.6, 9, 0, 0);
    px = Picture(target, s, "streamline_mod_trimming.png");
    EXPECT_EQ(LitRows(target, px, 50, 95), 0);
    EXPECT_GT(LitRows(target, px, 105, 150), upper / 2);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

}  // namespace
