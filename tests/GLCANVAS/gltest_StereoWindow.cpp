// Stereo from the program's window, as a person sets it up: the camera's "Stereogram" pane on
// the object page, the render page's "Stereo Output", the view's "Follow", and "Render Snap".
// A setting left out is named before anything renders; with all of them the two eyes are saved
// and differ by their parallax. Screenshots and the saved eyes go under the temporary folder
// (hv_app_shots/).
#include <gtest/gtest.h>

#include <cmath>

#include "APP/RenderWindowFixture.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"

namespace {

// The centre of the pixels brighter than the dark blue background: the box.
wxRealPoint BoxCentre(const wxImage& img, int* count)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) > 40 && img.GetGreen(x, y) > 40) sx += x, sy += y, ++n;
    *count = n;
    return n ? wxRealPoint(sx / n, sy / n) : wxRealPoint();
}

class StereoWindow : public RenderWindowFixture {
protected:
    void SetUp() override
    {
        RenderWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        // The ground grid off with its button in the view's bar: the box alone on the background.
        Click(mpView->mpCBtnDispGrid);
        ASSERT_FALSE(mpView->mCDispGrid.GetBodyBOOL());
        mpCamera = dynamic_cast<Camera_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Camera"));
        ASSERT_NE(mpCamera, nullptr);
        Pick("Camera");
    }
    // A choice of the camera's "Stereogram" pane on the object page.
    void ChooseStereo(ConfItem_cls* item, int steps)
    {
        ShowPage(PROPERTY_PAGE_OBJECT);
        MultiInputPanel_cls* pane = mpProperty->mpCObject->mpCMNumPain->GetPCMNum("Stereogram");
        ASSERT_NE(pane, nullptr);
        Choose(pane->GetPCInputItem(item)->mpCWindow, steps);
    }
    wxString Asked() { return wxJoin(wxArrayString(msAsked.size(), msAsked.data()), '|', '\0'); }

    Camera_cls* mpCamera = nullptr;
};

}  // namespace

TEST_F(StereoWindow, ASnapSavesBothEyesOrNamesTheSettingThatIsMissing)
{
    StereoProp_cls& stereo = *mpCamera->mpCStereoProp;
    PropertyRender_cls* page = mpProperty->mpCRender;
    ChooseStereo(&stereo.mCStereoType, 1);
    ASSERT_EQ(stereo.mCStereoType.GetBodyINT(), 1) << "Off Axis";
    ShowPage(PROPERTY_PAGE_RENDER);
    Choose(page->mpCOutput->mVCInputItem[(size_t)page->miRowStereo].mpCWindow, 1);
    ASSERT_EQ(ClassProvider_cls::GetPCImageOutput()->mCStereoOutput.GetBodyINT(), 1) << "Separately";

    // The stereogram type left at "No Parallax" and the view not looking through the camera:
    // both are named, and "No" renders nothing.
    msAnswer = wxNO;
    std::vector<wxImage> images = Render(page->miRowSnap);
    EXPECT_EQ(images.size(), 0u);
    ASSERT_EQ(msAsked.size(), 1u);
    EXPECT_TRUE(Asked().Contains("\"Stereogram Type\" is \"No Parallax\"")) << Asked();
    EXPECT_TRUE(Asked().Contains("\"Follow Camera\"")) << Asked();
    EXPECT_FALSE(Asked().Contains("\"Camera Setting\"")) << Asked();

    // "Follow" ticked in the view's panel: the stereogram type alone is left; "Yes" renders the
    // one image it can.
    Click(wtest::FindCheckBox(mpView, "Follow"));
    ASSERT_TRUE(mpView->mCFollow.GetBodyBOOL());
    msAsked.clear();
    msAnswer = wxYES;
    images = Render(page->miRowSnap);
    EXPECT_EQ(images.size(), 1u);
    ASSERT_EQ(msAsked.size(), 1u);
    EXPECT_TRUE(Asked().Contains("\"Stereogram Type\"")) << Asked();
    EXPECT_FALSE(Asked().Contains("\"Follow Camera\"")) << Asked();

    // "SIDE BY SIDE": no question, and each eye in a file of its own at the output's size.
    ChooseStereo(&stereo.mCEyeType, 6);
    ASSERT_EQ(stereo.mCEyeType.GetBodyINT(), 6);
    Paint();
    apptest::SaveAppShot(mpFrame, "stereo_window_side_by_side");
    msAsked.clear();
    wxArrayString names;
    images = Render(page->miRowSnap, &names);
    EXPECT_EQ(Asked(), "");
    ASSERT_EQ(images.size(), 2u) << wxJoin(names, ' ');
    EXPECT_TRUE(names[0].AfterLast('/').Contains("L")) << names[0];
    EXPECT_TRUE(names[1].AfterLast('/').Contains("R")) << names[1];
    Keep(images[0], "stereo_window_left");
    Keep(images[1], "stereo_window_right");
    const wxSize size = ClassProvider_cls::GetPCImageOutput()->GetSize();
    EXPECT_EQ(images[0].GetSize(), size);
    EXPECT_EQ(images[1].GetSize(), size);

    // The eyes stand a parallax to each side of the camera, their views parallel: the box at the
    // origin shifts sideways by the focal length in pixels times the eyes' distance over its own
    // distance, to the right in the left eye; not up or down.
    int nl = 0, nr = 0;
    const wxRealPoint left = BoxCentre(images[0], &nl), right = BoxCentre(images[1], &nr);
    ASSERT_GT(nl, 1000);
    ASSERT_GT(nr, 1000);
    const double parallax = stereo.mCParallax.GetBodyDOUBLE();
    const std::vector<double> at = mpCamera->GetPositionGlobal(0.0, nullptr);
    ASSERT_EQ(at.size(), 3u);
    const double distance = std::sqrt(at[0] * at[0] + at[1] * at[1] + at[2] * at[2]);
    const double halfTan = std::tan(mpCamera->mpCCameraProp->mCAngleV.GetBodyDOUBLE() * M_PI / 360);
    const double focal = size.y / 2.0 / halfTan;
    const double shift = focal * 2 * parallax / distance;
    EXPECT_NEAR(left.x - right.x, shift, 0.1 * shift) << "the box's shift between the eyes in pixels";
    EXPECT_NEAR(left.y, right.y, 0.5);
}
