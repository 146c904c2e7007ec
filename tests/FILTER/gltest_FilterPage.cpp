// The scene filter page as a person uses it: a main frame with a 3D view beside the property
// window, the page's "Add Filter" menu and the panels' controls, and what the view shows then,
// read back from the screen. Screenshots under the temporary folder (hv_widget_shots/).
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsGlare.h"
#include "FILTER/clsLegend.h"
#include "GLCANVAS/CanvasGrab.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "MAINCANVAS/PROPERTY/clsPropertyScene.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsImageOutput.h"
#include "TIME/clsTimeCtrl.h"
#include "MAINCANVAS/PropertyFixture.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "support/TestUtil.h"
#include "WIDGETCTRL/FILTER/clsGlareBuffer.h"
#include "WIDGETCTRL/FILTER/clsLegendBuffer.h"

namespace {

// The property window beside a 3D view; the helpers of the property window's fixture.
class FilterPage : public PropertyTest {
protected:
    void SetUp() override
    {
        StartServices();
        mpScene->AppendSceneObjCommand("Particle", "Dots");
        OpenFrame(L"SplittableWindow::SeparatePanel::V::880\nPanelA\nSplittableWindow::Panel\nwxPanelEX::VIEW3D\n"
                  L"SplittableWindow::Close\nPanelB\nSplittableWindow::Panel\nwxPanelEX::PROPERTY\n"
                  L"SplittableWindow::Close\nSplittableWindow::Close\n",
                  1240, 640);
        mpView = dynamic_cast<View3D_cls*>(wxWindow::FindWindowByName("VIEW3D", mpFrame));
        mpProperty = dynamic_cast<Property_cls*>(wxWindow::FindWindowByName("PROPERTY", mpFrame));
        ASSERT_NE(mpView, nullptr);
        ASSERT_NE(mpProperty, nullptr);
        wtest::Pump(100);
    }
    // Paints the view and grabs what the screen shows of its canvas.
    wxImage Paint() { return wtest::PaintAndGrab(mpView->mpCGLCanvas); }

    View3D_cls* mpView = nullptr;
};

// Pixels that differ between the pictures inside the rectangle (fractions of the size, y down).
int Changed(const wxImage& a, const wxImage& b, double x0, double y0, double x1, double y1)
{
    int n = 0;
    for (int y = (int)(y0 * a.GetHeight()); y < (int)(y1 * a.GetHeight()); ++y)
        for (int x = (int)(x0 * a.GetWidth()); x < (int)(x1 * a.GetWidth()); ++x) {
            const int d = std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                          std::abs(a.GetBlue(x, y) - b.GetBlue(x, y));
            n += d > 60;
        }
    return n;
}

// Pixels whose colour is mostly red inside the rectangle.
int Red(const wxImage& img, double x0, double y0, double x1, double y1)
{
    int n = 0;
    for (int y = (int)(y0 * img.GetHeight()); y < (int)(y1 * img.GetHeight()); ++y)
        for (int x = (int)(x0 * img.GetWidth()); x < (int)(x1 * img.GetWidth()); ++x) {
            const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
            n += r > 160 && g < 90 && b < 90;
        }
    return n;
}

}  // namespace

TEST_F(FilterPage, ALegendAddedOnThePageShowsItsTimeAndTheTargetsColourBarInTheView)
{
    Particle_cls* dots = dynamic_cast<Particle_cls*>(mpScene->GetPCFromName("Dots"));
    ASSERT_NE(dots, nullptr);
    ASSERT_GE(dots->GetNumAttribute("ColorCurve_cls"), 1) << "a particle object comes with a colour curve";
    const wxImage before = Paint();
    ASSERT_TRUE(before.IsOk());

    ShowPage(PROPERTY_PAGE_SCENE);
    PropertyScene_cls* page = mpProperty->mpCScene;
    FromMenu(page->mpCAddButton, 6);  // Legend
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    auto* legend = dynamic_cast<Legend_cls*>(filters->GetPCFromName("Legend"));
    ASSERT_NE(legend, nullptr) << "the menu added a legend";
    ASSERT_EQ(page->mVpCMNumPanel.size(), 1u);
    EXPECT_TRUE(legend->mCUseTime.GetBodyBOOL());
    EXPECT_TRUE(legend->mCUseClrCurve.GetBodyBOOL());
    EXPECT_EQ(legend->mCTarget.GetBodySTR(), "None");

    // Target None: the time text alone, at the bottom left.
    const wxImage timeOnly = Paint();
    wtest::SaveShot(mpFrame, "legend_window_time");
    EXPECT_GT(Changed(before, timeOnly, 0.0, 0.8, 0.5, 1.0), 40) << "the time text shows at the bottom left";

    // The target drop-down lists the particle object; picking it brings its colour bar.
    MultiInputPanel_cls* panel = page->mVpCMNumPanel[0];
    wxWindow* dropDown = nullptr;
    for (InputItem_cls& row : panel->mVCInputItem)
        if (row.mID == LegendBuffer_cls::kTargetButtonId) dropDown = row.mpCWindow;
    FromMenu(dropDown, 0);
    ASSERT_EQ(legend->mCTarget.GetBodySTR(), "Dots");
    const wxImage withBar = Paint();
    wtest::SaveShot(mpFrame, "legend_window_bar");
    EXPECT_GT(Changed(before, withBar, 0.0, 0.8, 0.5, 1.0), 40) << "the time text stays";
    // The default curve runs from transparent on the left to opaque red on the right.
    EXPECT_GT(Red(withBar, 0.75, 0.75, 1.0, 1.0), 20) << "the bar's red end";
    EXPECT_EQ(Red(before, 0.75, 0.75, 1.0, 1.0), 0);

    // "Render Snap" from the render page saves the frame with the legend on it.
    hvtest::TempDir dir;
    mpView->SetToActiveGLView();
    ImageOutput_cls* output = ClassProvider_cls::GetPCImageOutput();
    output->mCFileFormat.SetBodyFromData(wxString::FromUTF8(dir.Path().c_str()) + "/snap%04d.png");
    const wxSize size = output->GetSize();
    ShowPage(PROPERTY_PAGE_RENDER);
    wxCommandEvent snap(wxEVT_BUTTON, ID_BTN_RENDER_SNAP);
    mpProperty->mpCRender->GetEventHandler()->ProcessEvent(snap);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    ASSERT_TRUE(time->mbRecording);
    hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return !time->mbRecording;
    });
    ClassProvider_cls::GetPCImageIO()->WaitAll();
    wxArrayString saved;
    wxDir::GetAllFiles(wxString::FromUTF8(dir.Path().c_str()), &saved, "snap*.png");
    ASSERT_EQ(saved.size(), 1u);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxImage file(saved[0], wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(file.IsOk());
    EXPECT_EQ(file.GetSize(), size);
    wtest::SaveShot(mpFrame, "legend_window_snap_page");
    file.SaveFile(wxFileName::GetTempDir() + "/hv_widget_shots/legend_window_snap.png", wxBITMAP_TYPE_PNG);
    int white = 0;
    for (int y = (int)(0.8 * file.GetHeight()); y < file.GetHeight(); ++y)
        for (int x = 0; x < file.GetWidth() / 2; ++x)
            white += file.GetRed(x, y) > 200 && file.GetGreen(x, y) > 200 && file.GetBlue(x, y) > 200;
    EXPECT_GT(white, 20) << "the time text at the bottom left of the saved image";
    EXPECT_GT(Red(file, 0.75, 0.75, 1.0, 1.0), 20) << "the bar's red end in the saved image";
}

TEST_F(FilterPage, AFogGlowsPanelHasNoRaysLineFromTheStart)
{
    ShowPage(PROPERTY_PAGE_SCENE);
    PropertyScene_cls* page = mpProperty->mpCScene;
    FromMenu(page->mpCAddButton, 3);  // Glare
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    auto* glare = dynamic_cast<Glare_cls*>(filters->GetPCFromName("Glare"));
    ASSERT_NE(glare, nullptr) << "the menu added a glare";
    ASSERT_EQ(page->mVpCMNumPanel.size(), 1u);
    auto rays = [&](size_t i) {
        auto* c = dynamic_cast<GlareBuffer_cls*>(page->mVpCBuffer[i]);
        return page->mVpCMNumPanel[i]->GetPCInputItem(&c->mCNumber)->mpCWindow;
    };
    EXPECT_TRUE(rays(0)->IsShown()) << "streaks show their rays";

    // "Fog glow" chosen in the panel hides the line and goes back to the filter.
    wtest::Pump(450);
    mMouse.Choose(page->mVpCMNumPanel[0]->mVCInputItem[0].mpCWindow, 1);
    Flush();
    ASSERT_EQ(glare->mCType.GetBodyINT(), 1);
    EXPECT_FALSE(rays(0)->IsShown());
    // Deleted and brought back by undo, the fog glow gets a new panel: it comes without the
    // line, a new streaks' panel with it.
    filters->DeleteFilterCommand("Glare");
    Flush();
    ASSERT_EQ(page->mVpCMNumPanel.size(), 0u);
    ClassProvider_cls::GetPCUndo()->Undo();
    Flush();
    FromMenu(page->mpCAddButton, 3);
    ASSERT_EQ(Panels(page), "Glare,Glare.001");
    EXPECT_EQ(filters->GetPCFromName("Glare")->GetPCItem("Type=")->GetBodyINT(), 1);
    EXPECT_FALSE(rays(0)->IsShown()) << "the fog glow's new panel";
    EXPECT_TRUE(rays(1)->IsShown()) << "the streaks' panel";
    const int fog = page->mVpCMNumPanel[0]->GetBestSize().y, streaks = page->mVpCMNumPanel[1]->GetBestSize().y;
    EXPECT_LT(fog, streaks) << "the hidden line takes no room";
    wtest::SaveShot(mpFrame, "filter_page_glare");
    // Streaks chosen again show it.
    wtest::Pump(450);
    mMouse.Choose(page->mVpCMNumPanel[0]->mVCInputItem[0].mpCWindow, -1);
    Flush();
    EXPECT_EQ(filters->GetPCFromName("Glare")->GetPCItem("Type=")->GetBodyINT(), 0);
    EXPECT_TRUE(rays(0)->IsShown());
}
