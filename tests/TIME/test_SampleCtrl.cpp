/*
 * Checks the motion-blur and ensemble controllers taken from the class provider: the ensemble
 * block's default text, the blur block written before the ensemble block in the project, project
 * text read back into the settings with a render page refresh queued, sample counts kept at one or
 * more for any setting, and the sub-pixel jitter offset for each step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/ModelRegistryFixture.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/ProjectText.h"

namespace {

class SampleCtrlTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the controllers are fetched only after it, and each test
        // stops if either is missing.
        ModelRegistryFixture::SetUp();
        blur = ClassProvider_cls::GetPCBlurCtrl();
        ens = ClassProvider_cls::GetPCEnsembleCtrl();
        ASSERT_NE(blur, nullptr);
        ASSERT_NE(ens, nullptr);
    }
    MotionBlurCtrl_cls* blur = nullptr;
    EnsembleCtrl_cls* ens = nullptr;
};

TEST_F(SampleCtrlTest, BlocksAndProjectRoundTrip)
{
    wxString text;
    ens->Serialize(text);
    EXPECT_EQ(text,
              "ConfItemList::Begin::EnsembleCtrl\nUseEnsemble=0\nEnsembleHalf=0\n"
              "EnsembleSampleNum=4\nUseGammaForEnsemble=1\nConfItemList::End\n");
    wxString project = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    const int blurAt = project.Find("ConfItemList::Begin::MotionBlurCtrl");
    const int ensAt = project.Find("ConfItemList::Begin::EnsembleCtrl");
    ASSERT_NE(blurAt, wxNOT_FOUND);
    ASSERT_NE(ensAt, wxNOT_FOUND);
    EXPECT_LT(blurAt, ensAt);

    // Emptied so that only updates queued by this read are seen.
    mpMain->mastrPendingUpdate.clear();
    ReadProjectText("ConfItemList::Begin::EnsembleCtrl\nUseEnsemble=1\nEnsembleSampleNum=16\n"
             "ConfItemList::End\n");
    EXPECT_EQ(ens->GetEnsembleSampleNum(), 16);
    // Values read from text refresh the views and the render page.
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("VIEW3D::PROPERTY_RENDER"), wxNOT_FOUND);
}

TEST_F(SampleCtrlTest, SampleCountsNeverBelowOne)
{
    struct Case {
        const char* use;
        const char* value;
        int blurNum, ensNum;
    } cases[] = {
        {"0", "9", 1, 1},
        {"1", "4", 4, 4},
        {"1", "0", 1, 1},
        {"1", "-7", 1, 1},
        {"1", "junk", 1, 1},
    };
    // Values go in as text, so "junk" covers unparsable input; use "0" gives one sample whatever
    // the count.
    for (const Case& c : cases) {
        blur->mCUseMotionBlur.SetBodyFromData(c.use);
        blur->mCBlurQuality.SetBodyFromData(c.value);
        ens->mCUseEnsemble.SetBodyFromData(c.use);
        ens->mCEnsembleSampleNum.SetBodyFromData(c.value);
        EXPECT_EQ(blur->GetBlurSampleNum(), c.blurNum) << c.use << " " << c.value;
        EXPECT_EQ(ens->GetEnsembleSampleNum(), c.ensNum) << c.use << " " << c.value;
    }
}

TEST_F(SampleCtrlTest, JitterGrids)
{
    ens->mCUseEnsemble.SetBodyFromData(1);
    struct Case {
        int num, step;
        float x, y;
    } cases[] = {
        {4, 0, 0, 0},      {4, 1, 0.5f, 0},   {4, 2, 0, 0.5f},      {4, 3, 0.5f, 0.5f},
        {4, 4, 0, 0},      {15, 3, 0.5f, 0.5f}, {16, 5, 0.25f, 0.25f}, {16, 15, 0.75f, 0.75f},
        {16, 16, 0, 0},    {1, 1, 0.5f, 0},
    };
    // 4 samples form a 2 by 2 grid of half-pixel steps with x running fastest (step 1 is (0.5, 0),
    // step 2 is (0, 0.5)) and step 4 wraps to 0; 15 and 1 land on the same half steps, while 16
    // use a 4 by 4 grid of quarter steps, so step 5 is (0.25, 0.25).
    for (const Case& c : cases) {
        ens->mCEnsembleSampleNum.SetBodyFromData(c.num);
        float x = -1, y = -1;
        // x and y start at -1, so an offset left unwritten fails.
        ens->GetSubpixelOffset(c.step, x, y);
        EXPECT_EQ(x, c.x) << c.num << " " << c.step;
        EXPECT_EQ(y, c.y) << c.num << " " << c.step;
    }
}

}  // namespace
