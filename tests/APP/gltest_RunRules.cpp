// Recordings and exports in the program's window (its default layout and size), started with
// one click and then left to the program's own event loop: a repaint that only shows the last
// picture again (an expose) records nothing, and the status bar's record field tells what a run
// does and, once it stopped short, the whole reason, cut to the field's width on the bar and
// whole in the field's tool tip. Screenshots go under the temporary folder (hv_app_shots/).
#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/tooltip.h>

#include <string>
#include <vector>

#include "APP/UnattendedRunFixture.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/EX/clswxStatusBarEX.h"

namespace {

class RunRules : public UnattendedRunFixture {};

}  // namespace

// "Render Anim" over frames 0 - 10 while the view is repainted at every idle event, as under a
// window dragged across it. The view shows frame 10 when the button is pressed; the first
// repaints come before the view has drawn frame 0. Each step's file still holds its own
// rendering: the box moves on from every frame to the next, the first one included.
TEST_F(RunRules, RepaintsDuringARecordingRecordNothing)
{
    Click(mpView->mpCBtnDispGrid);  // the box alone on the background
    KeyTheBoxAcross();
    mpTime->mCWAMax.SetBodyFromData(10LL);
    mpTime->mCFrameCurrent.SetBodyFromData(10LL);
    Flush();
    Paint();

    GLCanvas_cls* canvas = mpView->mpCGLCanvas;
    int paints = 0, exposesBeforeTheStep = 0;
    canvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    // Before the frame's own idle event: the toolkit's repaint of the view comes first.
    auto expose = [&](wxIdleEvent& e) {
        e.Skip();
        if (!mpTime->mbRecording || canvas->mbPainting || canvas->mbRequestRedraw) return;
        const bool stepWaits = !mpTime->mbRecordViewReady;
        const int before = paints;
        canvas->Refresh(false);
        canvas->Update();
        if (paints > before && stepWaits) ++exposesBeforeTheStep;
    };
    wxTheApp->Bind(wxEVT_IDLE, expose);
    ShowPage(PROPERTY_PAGE_RENDER);
    PropertyRender_cls* page = mpProperty->mpCRender;
    PressAndLeave(page->mpCButtonPanel->mVCInputItem[(size_t)page->miRowAnim].mpCWindow);
    const bool ended = RunUntilTheRunEnds(false);
    wxTheApp->Unbind(wxEVT_IDLE, expose);
    ASSERT_TRUE(ended) << "the recording stalled at frame " << mpTime->GetFrameCurrent();
    ClassProvider_cls::GetPCImageIO()->WaitAll();
    EXPECT_GT(exposesBeforeTheStep, 0) << "no repaint came while a step waited for its drawing";

    ExpectEveryFrameInOrder(Files(OutputDir(), "*.png"), 0, 20);
}

// A volume export into a folder that holds the file of its step 2: while it runs the record
// field shows how far it is, and once it stopped, why. The reason is longer than the field and
// is shown cut; with the pointer on the field the tool tip holds it whole, the file and the
// cause included. Elsewhere on the bar no tip shows it.
TEST_F(RunRules, TheRecordFieldTellsTheRunAndTheWholeReasonItStopped)
{
    hvtest::TempDir data, out;
    for (int f = 0; f <= 4; ++f)
        data.Write(wxString::Format("v_%04d.df3", f).ToStdString(), simtest::DF3(4, 4, 4, (char)(f + 1)));
    out.Write("vol_0002.df3", "keep");
    mpScene->AppendSceneObjCommand("VolumeBox", "Vol");
    auto* box = static_cast<VolumeBox_cls*>(mpScene->GetPCFromName("Vol"));
    ASSERT_NE(box, nullptr);
    box->mCPath.SetBodyFromData(wxString::FromUTF8(data.File("v_0000.df3").c_str()));
    box->mCPathExporter.SetBodyFromData(wxString::FromUTF8(out.File("vol_0000.df3").c_str()));
    mpTime->mCWAMax.SetBodyFromData(4LL);
    Pick("Vol");
    ShowPage(PROPERTY_PAGE_OBJECT);
    wxWindow* exportButton = FindEnabledControl(mpProperty->mpCObject, ID_BTN_VOLUME_EXPORT);
    ASSERT_NE(exportButton, nullptr);
    auto* bar = dynamic_cast<wxStatusBarEX*>(mpFrame->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetStatusText(4), "Not Recording");

    std::vector<wxString> during;
    auto sample = [&](wxIdleEvent& e) {
        e.Skip();
        if (mpTime->mbExporting) during.push_back(bar->GetStatusText(4));
    };
    wxTheApp->Bind(wxEVT_IDLE, sample);
    PressAndLeave(exportButton);
    const bool ended = RunUntilTheRunEnds(true);
    wxTheApp->Unbind(wxEVT_IDLE, sample);
    ASSERT_TRUE(ended) << "the export stalled at frame " << mpTime->GetFrameCurrent();
    ASSERT_EQ(mpTime->GetCurrentStep(), 2);
    bool progress = false;
    for (const wxString& text : during) progress = progress || (text.Contains("passed(") && text.Contains("Expected Time"));
    EXPECT_TRUE(progress) << "the field never showed the export's progress";

    wxString reason = mpTime->mstrRunStopped;
    reason.Replace("\n", " ");  // one line on the bar
    ASSERT_TRUE(reason.Contains("The export stopped at step 2 (frame 1, sub-frame 0)")) << reason;
    ASSERT_TRUE(reason.Contains("vol_0002.df3")) << reason;
    ASSERT_TRUE(reason.Contains("A file with same name exists.")) << reason;
    EXPECT_EQ(bar->GetStatusText(4), reason);
    wtest::Grab(bar);
    EXPECT_TRUE(bar->GetField(4).IsEllipsized()) << "the reason fits the field: nothing to show";
    apptest::SaveAppShot(bar, "record_field_stopped");

    // The pointer on the record field, as a person rests it there to read the rest.
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(4, field));
    mMouse.MoveTo(bar, wxPoint(field.x + field.width / 2, field.y + field.height / 2), 150);
    EXPECT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return bar->GetToolTipText() == reason;
    })) << bar->GetToolTipText();
    // The toolkit shows the tip after a rest of the pointer.
    wtest::Pump(1500);
    RenderWindowFixture::Keep(wtest::ScreenNow(mpFrame), "record_field_tip");

    // Over the progress text, which fits its field, no tip.
    wxRect percent;
    ASSERT_TRUE(bar->GetFieldRect(2, percent));
    ASSERT_FALSE(bar->GetField(2).IsEllipsized()) << bar->GetStatusText(2);
    mMouse.MoveTo(bar, wxPoint(percent.x + percent.width / 2, percent.y + percent.height / 2), 150);
    EXPECT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return bar->GetToolTip() == nullptr;
    })) << bar->GetToolTipText();
    // Back on the record field the reason's tip is there again.
    mMouse.MoveTo(bar, wxPoint(field.x + 10, field.y + field.height / 2), 150);
    EXPECT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return bar->GetToolTipText() == reason;
    }));
}
