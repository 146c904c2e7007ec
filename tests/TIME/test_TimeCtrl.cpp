/*
 * Tests the time controller together with motion blur, both taken from the class provider: their
 * default settings text and its project round trip, the conversions between frame, sub-frame, blur
 * step and normalised time, quantisation, the default key table, the working area, image
 * composition, and settings from project text that are zero, negative or beyond the int range.
 * SetTime writes the current frame and sub-frame straight into their settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "support/ModelRegistryFixture.h"
#include "FILEIO/clsProjectReader.h"
#include "PREFERENCE/clsPreference.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/ProjectText.h"

namespace {

class TimeCtrlTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        t = ClassProvider_cls::GetPCTimeCtrl();
        blur = ClassProvider_cls::GetPCBlurCtrl();
        ASSERT_NE(t, nullptr);
        ASSERT_NE(blur, nullptr);
    }
    void SetTime(int f, int s)
    {
        t->mCFrameCurrent.SetBodyFromData(f);
        t->mCSubFrameCurrent.SetBodyFromData(s);
    }
    TimeCtrl_cls* t = nullptr;
    MotionBlurCtrl_cls* blur = nullptr;
};

TEST_F(TimeCtrlTest, DefaultBlocksReadAsWritten)
{
    wxString text;
    t->Serialize(text);
    EXPECT_EQ(text,
              "ConfItemList::Begin::TimeCtrl\nFrameMax=100\nFrameCurrent=0\nWAMin=0\nWAMax=100\n"
              "WASubMin=0\nWASubMax=0\nSubFrameMax=2\nSubFrameStepping=1\nSubFrameCurrent=0\n"
              "InterpolateComposite=0\nDefaultKey=4\nRepeat=0\nConfItemList::End\n");
    text.clear();
    blur->Serialize(text);
    EXPECT_EQ(text,
              "ConfItemList::Begin::MotionBlurCtrl\nUseMotionBlur=0\nUseGammaForBlur=1\n"
              "BlurLength=0.5\nBlurQuality=4\nConfItemList::End\n");
    EXPECT_EQ(t->GetStrSelf(), "TimeCtrl::");

    // The project writer carries both blocks and the reader takes them back.
    wxString project = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    EXPECT_NE(project.Find("ConfItemList::Begin::TimeCtrl\n"), wxNOT_FOUND);
    EXPECT_NE(project.Find("ConfItemList::Begin::MotionBlurCtrl\n"), wxNOT_FOUND);
    ReadProjectText("ConfItemList::Begin::TimeCtrl\nFrameMax=250\nSubFrameMax=5\nConfItemList::End\n"
             "ConfItemList::Begin::MotionBlurCtrl\nBlurQuality=8\nConfItemList::End\n");
    EXPECT_EQ(t->GetFrameMax(), 250);
    EXPECT_EQ(t->mCSubFrameMax.GetBodyINT(), 5);
    EXPECT_EQ(blur->mCBlurQuality.GetBodyINT(), 8);
}

TEST_F(TimeCtrlTest, NormalisedTimeAndSteps)
{
    // With the default 100 frames and 2 sub-frames, frame 30 sub 1 is (30 + 1/2) / 100 = 0.305,
    // step 30 * 2 + 1 = 61, and one sub-frame spans 1 / 200 = 0.005.
    SetTime(30, 1);
    EXPECT_DOUBLE_EQ(t->GetCurrentNT(false), 0.305);
    EXPECT_EQ(t->GetStep(30, 1), 61);
    EXPECT_EQ(t->GetCurrentStep(), 61);
    EXPECT_DOUBLE_EQ(t->GetDNT(), 0.005);
    EXPECT_DOUBLE_EQ(t->GetDefaultResolution(), 0.0025);
    EXPECT_DOUBLE_EQ(t->GetNormalizedValue(100, 0, 0), 1.0);

    // Blur step 2 of 4 over half a sub-frame.
    SetTime(10, 0);
    // With BlurLength 0.5 and quality 4, step 2 adds 0.5 * 2 / 4 = 0.25 sub-frame, which is 0.125
    // frame: (10 + 0.125) / 100 = 0.10125.
    blur->SetBlurStep(2);
    EXPECT_DOUBLE_EQ(t->GetNormalizedValue(10, 0, 2), 0.10125);
    EXPECT_DOUBLE_EQ(t->GetCurrentNT(true), 0.10125);
    // With composite interpolation on, the true argument leaves the blur offset out; false still
    // includes it.
    t->mCInterpolateComposite.SetBodyFromData(1);
    EXPECT_DOUBLE_EQ(t->GetCurrentNT(true), 0.1);
    EXPECT_DOUBLE_EQ(t->GetCurrentNT(false), 0.10125);
}

TEST_F(TimeCtrlTest, NextNTFollowsBlurStepsThenSubFrames)
{
    blur->mCUseMotionBlur.SetBodyFromData(1);
    SetTime(10, 0);
    blur->SetBlurStep(1);
    // Blur step 1 of 4 advances to step 2 in the same sub-frame; the last step, 3, moves on to the
    // next sub-frame at step 0.
    EXPECT_DOUBLE_EQ(t->GetNextNT(false), t->GetNormalizedValue(10, 0, 2));
    blur->SetBlurStep(3);
    EXPECT_DOUBLE_EQ(t->GetNextNT(false), t->GetNormalizedValue(10, 1, 0));

    blur->mCUseMotionBlur.SetBodyFromData(0);
    blur->SetBlurStep(0);
    SetTime(10, 1);
    t->mCSubFrameStepping.SetBodyFromData(3);
    // Stepping 3 from 10/1: sub-frame 21 + 3 = 24, which is frame 12 sub 0.
    EXPECT_DOUBLE_EQ(t->GetNextNT(false), t->GetNormalizedValue(12, 0, 0));

    int f = -9, s = -9;
    // Sub-frame 21 less six is 15, which is frame 7 sub 1.
    t->GetNextTimeInfo(f, s, -2);  // 10/1 minus six sub-frames
    EXPECT_EQ(f, 7);
    EXPECT_EQ(s, 1);
}

TEST_F(TimeCtrlTest, FrameFromNT)
{
    struct Case {
        double nt;
        int frame, sub;
        double fraction;
    } cases[] = {
        {1.0, 100, 0, 0.0},
        {0.3049999999, 30, 1, 0.49999999},
        {0.3089, 30, 2, 0.89},          // not carried into the next frame
        {0.31 - 1e-9, 31, 0, -1e-7},    // a hair below a whole frame is that frame
        {0.0, 0, 0, 0.0},
    };
    // 0.3089 is 30.89 frames, frame 30 with fraction 0.89, which at two sub-frames per frame gives
    // sub-frame 2 and stays in frame 30; 0.31 - 1e-9 lies 1e-7 of a frame below 31 and comes back
    // as 31/0 with a negative fraction.
    for (const Case& c : cases) {
        int f = -1, s = -1;
        double fr = t->GetFrameFromNT(c.nt, f, s);
        EXPECT_EQ(f, c.frame) << c.nt;
        EXPECT_EQ(s, c.sub) << c.nt;
        EXPECT_NEAR(fr, c.fraction, 1e-6) << c.nt;
    }
}

TEST_F(TimeCtrlTest, Quantisation)
{
    struct Case {
        double x;
        int mode;
        double frames, color;
    } cases[] = {
        {0.1234, 0, 0.12, 126.0 / 1024},
        {0.1234, 2, 0.13, 127.0 / 1024},
        {0.1234, 5, 0.0, 0.0},
        {0.3, 0, 0.3, 0.2998046875},
        {0.3, 1, 0.3, 307.0 / 1024},
        {0.3, 2, 0.3, 308.0 / 1024},
    };
    // At 100 frames GetQuantized steps by 0.01 and the colour form by 1/1024: 0.1234 gives 0.12 or
    // 0.13, and 126.36 gives 126 or 127, for modes 0 and 2; 0.3 is 307.2, giving 307, 307 and 308
    // for modes 0, 1 and 2; mode 5 gives 0.
    for (const Case& c : cases) {
        EXPECT_NEAR(t->GetQuantized(c.x, c.mode), c.frames, 1e-12) << c.x << " " << c.mode;
        EXPECT_DOUBLE_EQ(t->GetQuantizedForColor(c.x, c.mode), c.color) << c.x << " " << c.mode;
    }
}

TEST_F(TimeCtrlTest, DefaultKeyTable)
{
    struct Case {
        int index, type;
        double ease;
    } cases[] = {{0, 1, 1.0}, {1, 2, 1.0}, {2, 2, 0.0}, {3, 0, 1.0}, {4, -1, 1.0}, {7, 42, 9.0}};
    // Indices 0 to 4 set type and ease from the table; index 7 leaves the preset 42 and 9.0
    // untouched.
    for (const Case& c : cases) {
        t->mCDefaultKey.SetBodyFromData(c.index);
        int type = 42;
        double ease = 9.0;
        t->GetDefaultKeyTypeAndEase(&type, &ease);
        EXPECT_EQ(type, c.type) << c.index;
        EXPECT_EQ(ease, c.ease) << c.index;
    }
}

TEST_F(TimeCtrlTest, WorkingArea)
{
    t->mCWAMax.SetBodyFromData(100);
    t->mCWASubMax.SetBodyFromData(1);
    // 100 frames plus half a sub-frame would be 1.005 but is reported as 1.0; at 50 it is 50.5 /
    // 100 = 0.505.
    EXPECT_DOUBLE_EQ(t->GetNormalizedWAMax(), 1.0);
    t->mCWAMax.SetBodyFromData(50);
    EXPECT_DOUBLE_EQ(t->GetNormalizedWAMax(), 0.505);
    t->mCWAMin.SetBodyFromData(10);
    t->mCWASubMin.SetBodyFromData(1);
    EXPECT_DOUBLE_EQ(t->GetNormalizedWAMin(), 0.105);

    t->mCWAMin.SetBodyFromData(10);
    t->mCWAMax.SetBodyFromData(21);
    t->mCWASubMin.SetBodyFromData(0);
    t->mCWASubMax.SetBodyFromData(0);
    // 0.155 is 15.5 of the 100 frames, with both sub-frame bounds at 0.
    EXPECT_DOUBLE_EQ(t->GetNormalizedWARegion(), 0.155);

    t->mCWAMin.SetBodyFromData(0);
    t->mCWAMax.SetBodyFromData(100);
    SetTime(25, 1);
    // 25 frames and one of two sub-frames is 25.5 of the area's 0 to 100 frames; an area with max
    // 0 gives 0.
    EXPECT_DOUBLE_EQ(t->GetOutputPercent(), 25.5);
    t->mCWAMax.SetBodyFromData(0);
    EXPECT_EQ(t->GetOutputPercent(), 0.0);

    wxString info = t->GetStrRecordInfo(25.5);
    EXPECT_NE(info.Find("passed(25.5%) Expected Time"), wxNOT_FOUND) << info;
}

TEST_F(TimeCtrlTest, ImageComposition)
{
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    EXPECT_EQ(t->GetImageCompositeNum(), 1);
    t->mCInterpolateComposite.SetBodyFromData(1);
    EXPECT_EQ(t->GetImageCompositeNum(), 2);
    pref->mCImageInterpTimeRemap.SetBodyFromData(0);
    SetTime(5, 0);
    // With time remapping off in the preferences, sub-frame 0 needs one image and sub-frame 1 two.
    EXPECT_EQ(t->GetImageCompositeNum(), 1);
    SetTime(5, 1);
    EXPECT_EQ(t->GetImageCompositeNum(), 2);

    int frame = 3, next = 4;
    double factor = 0.7;
    // Mode 1 moves to the next frame with factor 0 and mode 0 keeps the frame with factor 0; with
    // composite interpolation off, mode 1 leaves frame and factor as given.
    t->AdjustFrameForComposer(&frame, &next, &factor, 1, false);
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(factor, 0.0);
    frame = 3;
    factor = 0.7;
    t->AdjustFrameForComposer(&frame, &next, &factor, 0, false);
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(factor, 0.0);
    t->mCInterpolateComposite.SetBodyFromData(0);
    factor = 0.7;
    t->AdjustFrameForComposer(&frame, &next, &factor, 1, false);
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(factor, 0.7);
}

// Settings come unchecked from project text: none of these may divide by zero or hang.
TEST_F(TimeCtrlTest, DegenerateSettingsFromProject)
{
    ReadProjectText("ConfItemList::Begin::TimeCtrl\nFrameMax=0\nSubFrameMax=0\nSubFrameStepping=0\n"
             "FrameCurrent=5\nSubFrameCurrent=1\nConfItemList::End\n"
             "ConfItemList::Begin::MotionBlurCtrl\nUseMotionBlur=1\nBlurQuality=0\n"
             "ConfItemList::End\n");
    // A zero frame count gives zero normalised times, areas, percent and frame, while one
    // sub-frame's width stays finite and positive and a zero blur quality still gives one sample.
    ASSERT_EQ(t->GetFrameMax(), 0);
    EXPECT_EQ(t->GetCurrentNT(false), 0.0);
    EXPECT_EQ(t->GetNextNT(false), 0.0);
    EXPECT_EQ(t->GetNormalizedWAMin(), 0.0);
    EXPECT_EQ(t->GetNormalizedWAMax(), 0.0);
    EXPECT_EQ(t->GetNormalizedWARegion(), 0.0);
    EXPECT_EQ(t->GetOutputPercent(), 0.0);
    EXPECT_EQ(blur->GetBlurSampleNum(), 1);
    int f = -1, s = -1;
    EXPECT_EQ(t->GetFrameFromNT(0.5, f, s), 0.0);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(std::isfinite(t->GetDNT()));
    EXPECT_GT(t->GetDNT(), 0.0);
    EXPECT_TRUE(std::isfinite(t->GetQuantized(0.3, 0)));

    // A negative sub-frame count and a huge sub-frame: one carry, no endless loop.
    ReadProjectText("ConfItemList::Begin::TimeCtrl\nFrameMax=100\nSubFrameMax=-3\n"
             "SubFrameCurrent=2000000000\nConfItemList::End\n");
    // One call carries the huge sub-frame once, to s = 0, instead of looping.
    t->GetNextTimeInfo(f, s, 1);
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(std::isfinite(t->GetCurrentNT(false)));
    EXPECT_TRUE(std::isfinite(t->GetNormalizedWARegion()));
    blur->SetBlurStep(0);
}

}  // namespace

// Counts from project text beyond the int range stay within it: the clock never reports a
// negative step or frame for them, whatever command moves it. The scene length is brought into
// its range where it is read, from the settings block and from a command line alike.
TEST_F(TimeCtrlTest, HugeCountsFromProjectTextStayInRange)
{
    ReadProjectText("ConfItemList::Begin::TimeCtrl\nFrameMax=2147483648\nFrameCurrent=2147483648\n"
                    "SubFrameCurrent=1\nWAMax=2147483648\nConfItemList::End\n");
    // 2147483648 is one past the int range; the frame count is clamped to mscFrameMaxLimit and the
    // current step is reported as 2147483647 rather than a negative value.
    EXPECT_EQ(t->GetFrameMax(), TimeCtrl_cls::mscFrameMaxLimit);
    EXPECT_EQ(t->GetCurrentStep(), 2147483647);
    ReadProjectText("TimeCtrl::SetFrameMax::2147483647\n");
    EXPECT_EQ(t->GetFrameMax(), TimeCtrl_cls::mscFrameMaxLimit);
    // The command form clamps as well: too large becomes the limit, and negative becomes 0.
    ReadProjectText("TimeCtrl::SetFrameMax::-7\n");
    EXPECT_EQ(t->GetFrameMax(), 0);
    ReadProjectText("TimeCtrl::SetFrameMax::2147483647\n");
    t->SetCurrentFrameToEndCommand(1);
    t->SetCurrentFrameToNextCommand(1, false);
    t->SetCurrentNTCommand(1.0);
    // Jumping to the end, to the next frame and to normalised time 1 all stop at the limit, with a
    // step that is not negative.
    EXPECT_EQ(t->GetFrameCurrent(), TimeCtrl_cls::mscFrameMaxLimit);
    EXPECT_GE(t->GetCurrentStep(), 0);
    ReadProjectText("ConfItemList::Begin::TimeCtrl\nFrameMax=-2147483649\nSubFrameMax=2147483648\n"
                    "FrameCurrent=-9999999999\nConfItemList::End\n");
    EXPECT_TRUE(std::isfinite(t->GetDNT()));
    EXPECT_TRUE(std::isfinite(t->GetCurrentNT(false)));
}
