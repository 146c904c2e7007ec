// The panels of data viewers and their file settings, in a real window: the streamline and
// volume format panels, the colour-curve panel with its "Send to Editor" button, and the path
// row colours.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsExporterBase.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsImageSequence.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/DATAPANEL/clsDataFormatPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsDataViewerPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsPropPath.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "support/RegistryFixture.h"

namespace {

// Gives each test a shown frame with a vertical sizer. Panels go in through Add, which lays them
// out and pumps events so they have real sizes before a test reads them.
class DataPanels : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        wtest::InstallArtProvider();
        mpFrame = wtest::NewShownFrame("Data panels", wxSize(420, 360));
        mpSizer = new wxBoxSizer(wxVERTICAL);
        mpFrame->SetSizer(mpSizer);
    }
    void TearDown() override
    {
        // Destroy on a top-level frame is deferred until idle time, so the pump lets the panels go
        // before the registry they read is torn down.
        mpFrame->Destroy();
        wtest::Pump(30);
        RegistryFixture::TearDown();
    }
    void Add(wxWindow* panel)
    {
        // Each panel keeps its natural height and stretches across the frame, stacked below the
        // ones added before.
        mpSizer->Add(panel, 0, wxEXPAND);
        mpFrame->Layout();
        wtest::Pump(80);
    }
    wxFrame* mpFrame = nullptr;
    wxBoxSizer* mpSizer = nullptr;
    wtest::Mouse mMouse;
};

TEST_F(DataPanels, FormatPanelsShowTheirSettings)
{
    StreamlineFormat_cls stream(nullptr, "Stream");
    VolumeFormat_cls volume(nullptr, "Volume");
    MultiInputPanel_cls* main = DataFormatPanel_cls::GetPCNewPanelFormatMain(stream, mpFrame);
    MultiInputPanel_cls* df3 = DataFormatPanel_cls::GetPCNewPanelDF3(volume, mpFrame);
    MultiInputPanel_cls* vdb = DataFormatPanel_cls::GetPCNewPanelVDB(volume, mpFrame);
    for (MultiInputPanel_cls* p : {main, df3, vdb}) Add(p);
    EXPECT_EQ(main->GetName(), "Format.Main");
    EXPECT_EQ(df3->GetName(), "DF3Option");
    EXPECT_EQ(vdb->GetName(), "VDBOption");
    // The first row of the main format panel carries a label width of 100 pixels.
    EXPECT_EQ(main->mVCInputItem[0].mLabelWidth, 100);
    // The choice strings are matched character for character as the panel spells them.
    EXPECT_EQ(main->mVCInputItem[0].mVstrChoice,
              (std::vector<wxString>{"Verion 0 (xyz u index)", "Version1 (xyz u value index)"}));
    EXPECT_EQ(df3->mVCInputItem[0].mstrLabel, ".gz data type");
    EXPECT_EQ(df3->mVCInputItem[0].mVstrChoice, (std::vector<wxString>{"unsighed byte", "unsighed short", "float"}));
    ASSERT_EQ(vdb->mVCInputItem.size(), 3u);
    EXPECT_EQ(vdb->mVCInputItem[0].mstrLabel, "Grid Name");
    // The VDB panel has three rows: a labelled name field, a checkbox, and a row of three windows,
    // the first of which carries the box-size tooltip.
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(vdb->mVCInputItem[1].mpCWindow));
    ASSERT_EQ(vdb->mVCInputItem[2].mVpCWindow.size(), 3u);
    EXPECT_EQ(vdb->mVCInputItem[2].mVpCWindow[0]->GetToolTipText(), "Box size. 0 for automatic");

    // Choosing "float" in the gzip setting stores 2, as an undoable edit.
    auto* choice = dynamic_cast<AtoiComboCtrl_cls*>(df3->mVCInputItem[0].mpCWindow);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->GetValue(), "unsighed byte");
    // The pick as the drop-down reports it (its pop-up list is not driven by synthetic keys
    // reliably when other test windows share the X server).
    choice->SetSelection(2);
    // A programmatic selection raises no event in wxWidgets, so the combobox event the widget
    // would send is built and processed by hand. Its int carries the picked index.
    wxCommandEvent picked(wxEVT_COMBOBOX, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(2);
    choice->GetEventHandler()->ProcessEvent(picked);
    wtest::Pump(60);
    EXPECT_EQ(choice->GetValue(), "float");
    // Index 2 is the third choice, "float", and it is stored as that number in the volume format's
    // setting.
    EXPECT_EQ(volume.mCDF3GZBitType.GetBodyINT(), 2);
    wtest::SaveShot(mpFrame, "data_format_panels");
}

TEST_F(DataPanels, ColorCurvePanelPaintsTheCurveAndSendsToTheEditor)
{
    SceneObjCtrl_cls* ctrl = ClassProvider_cls::GetPCSceneObjCtrl();
    auto* viewer = new DataViewerBase_cls(ctrl);
    viewer->Initialize("Stream");
    ctrl->InsertSceneObjNative(viewer, 0);
    auto* curve = new ColorCurve_cls("Curve", ColorCurve_cls::GetArrayStringRGBA());
    // Each row is a key position followed by the four RGBA channels. The key at 0 is opaque red
    // and the key at 1 is opaque blue.
    double rows[2][5] = {{0, 1, 0, 0, 1}, {1, 0, 0, 1, 1}};  // red to blue
    curve->SetInitKeyframes(2, rows);
    viewer->mLpCAttribute.push_back(curve);
    // These two flags are the panel's use and repeat items: the curve is in use and does not
    // repeat.
    ConfItemBOOL_cls use, repeat;
    use.SetItem("UseColorCurve=", "1");
    repeat.SetItem("RepeatCC=", "0");

    int sent = 0;
    // Counts only button events that reach the frame with the send-to-editor id. The comparison
    // adds 1 or 0.
    mpFrame->Bind(wxEVT_BUTTON, [&sent](wxCommandEvent& e) { sent += e.GetId() == ID_BTN_SEND_TO_COLOR_CURVE_EDITOR; });
    MultiInputPanel_cls* p = DataViewerPanel_cls::GetPCNewPanelColorCurve(*viewer, mpFrame, &use, &repeat);
    Add(p);
    // There are four items: a line holding two entries, the send button, the flag with proportion
    // 0, and the repeat checkbox.
    ASSERT_EQ(p->mVCInputItem.size(), 4u);
    EXPECT_EQ(p->mVCInputItem[0].mType, INPUTITEM_LINE);
    EXPECT_EQ(p->mVCInputItem[0].mNumInLine, 2);
    EXPECT_EQ(p->mVCInputItem[1].mstrLabel, "Send to Editor");
    EXPECT_EQ(p->mVCInputItem[1].mMenuType, 1);
    EXPECT_EQ(p->mVCInputItem[2].mProportion, 0);  // the flag keeps its natural width
    EXPECT_EQ(p->mVCInputItem[3].mstrLabel, "Repeat");
    auto* button = dynamic_cast<BitmapPanel_cls*>(p->mVCInputItem[1].mpCWindow);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->mpCColorCurve, curve);
    EXPECT_EQ(button->mColorCurveDrawType, 1);

    // What the button paints, drawn into a bitmap of its size (the screen may be shared with
    // other test windows).
    const wxSize size = button->GetClientSize();
    // A bitmap the size of the button's client area receives the same drawing the button does on
    // screen.
    wxBitmap picture(size.x, size.y);
    {
        // The memory DC lives in its own block so the bitmap is released from it before
        // ConvertToImage reads the pixels.
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        button->UpdateDisplay(dc);
    }
    wxImage img = picture.ConvertToImage();
    // Samples are taken at mid height, 4 pixels in from the left edge and 5 from the right, inside
    // the strip's two ends.
    wxColour a = wtest::PixelAt(img, 4, size.y / 2), b = wtest::PixelAt(img, size.x - 5, size.y / 2);
    EXPECT_GT(a.Red(), a.Blue()) << "the strip starts red";
    EXPECT_GT(b.Blue(), b.Red()) << "and ends blue";
    mpFrame->Raise();
    wtest::Pump(60);
    wtest::SaveShot(mpFrame, "data_colorcurve_panel");

    // A left click on the button (its own press and release) sends the editor event.
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    // Both events go straight to the button's handler, so no real pointer or window focus is
    // involved. A count of exactly 1 shows the press and release together send a single event.
    down.SetEventObject(button);
    up.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(down);
    button->GetEventHandler()->ProcessEvent(up);
    wtest::Pump(100);
    EXPECT_EQ(sent, 1);
}

TEST_F(DataPanels, PathRowsShowWhetherTheFilesWereFound)
{
    SceneObjCtrl_cls* ctrl = ClassProvider_cls::GetPCSceneObjCtrl();
    auto* viewer = new DataViewerBase_cls(ctrl);
    viewer->Initialize("Volume");
    ctrl->InsertSceneObjNative(viewer, 0);
    ExporterBase_cls exporter;
    exporter.mCPathExporter.SetItem("PathExporter=", "None");

    wxSize size(400, 200);
    auto* pane = new MNumPainBase_cls(mpFrame, size, false);
    auto* objectPanel = new MultiInputPanel_cls(pane, "Object", false);
    // CombineSizer returns the row's index. The path control follows it, which is why the test
    // reads the item at mRowPath + 1.
    viewer->mRowPath = objectPanel->CombineSizer(2, "Path", true);
    objectPanel->CombineConfItem(viewer->mCPath, wxString(), true);
    objectPanel->CombineConfItem(viewer->mCSeqOffset, wxString(), true);
    objectPanel->FinishSetting();
    auto* exporterPanel = new MultiInputPanel_cls(pane, "Exporter", false);
    exporter.mRowPathExporter = exporterPanel->CombineSizer(1, "Export path", true);
    exporterPanel->CombineConfItem(exporter.mCPathExporter, wxString(), true);
    exporter.mRowButtonExporter = exporterPanel->CombineButton(ID_BTN_EXPORTER, "Export", -1, true);
    exporterPanel->FinishSetting();
    // Linking both panels to the pane lets the colour updates below find the object and exporter
    // rows through the pane.
    pane->mVpCMNumPanelLink = {objectPanel, exporterPanel};
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(objectPanel, 0, wxEXPAND);
    column->Add(exporterPanel, 0, wxEXPAND);
    pane->SetSizer(column);
    Add(pane);

    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    ASSERT_TRUE(colours);
    InputItem_cls& pathRow = objectPanel->mVCInputItem[(size_t)viewer->mRowPath + 1];
    ImageSequence_cls seq;
    struct {
        bool valid, alternative;
        wxColour colour;
    } cases[] = {{true, false, *wxWHITE}, {true, true, colours->GetColor("Warning")}, {false, true, colours->GetColor("Error")}};
    for (auto& c : cases) {
        // The flags belong to the FileSequence_cls base and are set there directly through the
        // qualified names.
        seq.FileSequence_cls::mbValid = c.valid;
        seq.FileSequence_cls::mbAlternativeUsed = c.alternative;
        DataViewerPanel_cls::UpdatePathColor(*viewer, pane, &seq);
        EXPECT_EQ(pathRow.mpCWindow->GetBackgroundColour(), c.colour) << c.valid << c.alternative;
    }
    DataViewerPanel_cls::UpdatePathColorExporter(exporter, pane);
    // An export path of "None" paints the exporter's path field in the Error colour.
    EXPECT_EQ(exporterPanel->mVCInputItem[1].mpCWindow->GetBackgroundColour(), colours->GetColor("Error"));

    // The export button is "Active" while this viewer exports during an export playback.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // Export() must report true and the time control must be in export playback. Only then does
    // the button take the Active colour.
    ASSERT_TRUE(exporter.Export());
    time->ExportCommand();
    DataViewerPanel_cls::UpdateButtonColorExporter(exporter, pane);
    EXPECT_EQ(exporterPanel->mVCInputItem[(size_t)exporter.mRowButtonExporter].mpCWindow->GetBackgroundColour(),
              colours->GetColor("Active"));
    wtest::Pump(80);
    wtest::SaveShot(mpFrame, "data_path_rows");
    // Stopping playback and updating the button again leaves the exporter with mbExporting
    // cleared.
    time->StopPlayCommand();
    DataViewerPanel_cls::UpdateButtonColorExporter(exporter, pane);
    EXPECT_FALSE(exporter.mbExporting);
}

}  // namespace
