// The colour-curve editor in a main frame: its settings and tick modes, the colour bar's
// columns, checkerboard and blending, the colour and curve clipboard, flip and channel
// rotation, templates, key copy and paste, the data range, and undo back to the exact text.
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/stattext.h>

#include "GRAPH/GraphEditorFixture.h"
#include "GRAPH/clsGraphColorCurve.h"
#include "GRAPH/clsGraphEditorTics.h"
#include "GRAPH/clsGraphNumericalPanel.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"

namespace {

const char* const kCurve = "SceneObjCtrl::Obj::Dots::ColorCurve.0";

class ColorCurveEditor : public EditorFixture {
protected:
    void SetUp() override
    {
        StartScene();
        mpScene->AppendSceneObjCommand("Particle", "Dots");
        curve = EditorBase_cls::GetPCColorCurveOf(Group(kCurve));
        ASSERT_NE(curve, nullptr);
        OpenFrame(L"SplittableWindow::Panel\nwxPanelEX::COLOR_CURVE\nSplittableWindow::Close\n", 900, 700);
        cc = static_cast<ColorCurveEditor_cls*>(mpFrame->mpCSplittableWindow->GetPCPanel());
        ASSERT_EQ(cc->GetName(), "COLOR_CURVE");
        undo->Clear();
    }
    void Link()
    {
        cc->ProcAfterMath("SelectColorCurve", kCurve, true);
        Paint(cc);
    }
    // Rows of (x, r, g, b, a) as the curve's keys.
    void SetKeys(std::vector<std::array<double, 5>> rows)
    {
        std::vector<double[5]> copy(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c) copy[r][c] = rows[r][(size_t)c];
        curve->SetInitKeyframes((int)rows.size(), copy.data());
    }
    wxString Keys(int member)
    {
        wxString out;
        for (const KeyFrame_cls& k : curve->mVCParameter[(size_t)member].mVCKey)
            out << KeyFrame_cls::StrG(k.mdX) << ":" << KeyFrame_cls::StrG(k.mdValue) << " ";
        return out.Trim();
    }
    wxString Clipboard()
    {
        wxString text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data)) text = data.GetText();
            wxTheClipboard->Close();
        }
        return text;
    }
    // The colour bar painted at a width of 412 pixels.
    wxImage Bar()
    {
        GraphColorCurve_cls* bar = cc->mpCColorBar;
        bar->SetSize(wxSize(412, 25));
        wtest::Pump(40);
        bar->Refresh(false);
        bar->Update();
        return wtest::Grab(bar);
    }
    ColorCurve_cls* curve = nullptr;
    ColorCurveEditor_cls* cc = nullptr;
};

TEST_F(ColorCurveEditor, SettingsTickModesAndAnEmptyBar)
{
    ColorCurveEditor_cls* fresh = new ColorCurveEditor_cls(mpFrame);
    wxString text;
    fresh->ConfListContainer_cls::Serialize(text);
    EXPECT_EQ(text,
              "ConfItemList::Begin::ColorCuerveEditor\n"
              "LinkedParamGroup=None\nPinned=0\nNaviCurrent=0\nNumPanelShown=0\nClosedItem=\nViewY=0 1\n"
              "Current0=0\nCurrent1=0\nCurrent2=0\nCurrent3=0\nActiveParamIndex=-1\nActiveKeyXnorm=0\n"
              "ActiveKeyValue=0\nActiveKeyType=0\nActiveKeyEaseFactor=1\nColorCurveMode=1\nTemplateAlpha=0\n"
              "AAMin=0\nAAMax=1024\nXRangeMin=0\nXRangeMax=1\nConfItemList::End\n");
    EXPECT_EQ(fresh->GetTicMode(), 2);
    EXPECT_FLOAT_EQ((float)fresh->mpCTicsV->mdValueMin, -0.02f);
    EXPECT_FLOAT_EQ((float)fresh->mpCTicsV->mdValueMax, 1.05f);
    fresh->Destroy();

    Paint(cc);
    EXPECT_EQ(cc->mpTextTicsMode->GetLabel(), "Clamped [0-1]");
    mMouse.Click(cc->mpCButtonTicsMode, wxPoint(8, 8));
    EXPECT_EQ(cc->mpTextTicsMode->GetLabel(), "[Min, Max]");
    EXPECT_EQ(cc->GetTicMode(), 3);
    mMouse.Click(cc->mpCButtonTicsMode, wxPoint(8, 8));
    EXPECT_EQ(cc->mpTextTicsMode->GetLabel(), "Clamped [0-1]");
    // Rescale resets the value axis.
    mMouse.Click(cc->FindWindow(ID_BTN_GE_RESCALE), wxPoint(10, 10));
    EXPECT_FLOAT_EQ((float)cc->mpCTicsV->mdValueMin, -0.05f);
    EXPECT_FLOAT_EQ((float)cc->mpCTicsV->mdValueMax, 1.05f);
    // The value ruler, as painted, labels its ends 0.0 and 1.0 in whole.
    cc->mpCTicsV->Refresh(false);
    cc->mpCTicsV->Update();
    wtest::Pump(40);
    std::vector<TicMark_cls> marks;
    cc->mpCTicsV->GetVTicMarks(marks, nullptr);
    wxArrayString labels;
    for (const TicMark_cls& m : marks)
        if (!m.mstrLabel.empty()) labels.Add(m.mstrLabel);
    EXPECT_NE(labels.Index("0.0"), wxNOT_FOUND) << wxJoin(labels, ' ');
    EXPECT_NE(labels.Index("1.0"), wxNOT_FOUND) << wxJoin(labels, ' ');
    for (const wxString& label : labels) EXPECT_FALSE(label.EndsWith(".")) << label;

    // Without a curve the bar reads "Not Defined", and checks without a curve repaint nothing.
    const wxString shot = wtest::SaveShot(cc, "color_curve_editor_empty");
    EXPECT_FALSE(cc->mpCColorBar->CheckRefresh());
    EXPECT_FALSE(cc->mpCButtonLink->IsEnabled());
    // Refreshes for other panels or joined tags are not this editor's; two within 10 ms skip the
    // second.
    cc->miLastUpdateMs = -100000;
    cc->UpdatePanels("TIMELINE::COLOR_CURVE", false);
    EXPECT_EQ(cc->miLastUpdateMs, -100000);
    cc->UpdatePanels("COLOR_CURVE", false);
    const int first = cc->miLastUpdateMs;
    EXPECT_GT(first, -100000);
    EXPECT_TRUE(cc->IsUpdateTooFast());
    cc->UpdatePanels("ALL", false);
    EXPECT_EQ(cc->miLastUpdateMs, first) << shot.ToStdString();
}

TEST_F(ColorCurveEditor, BarShowsColumnsCheckerboardAndBlend)
{
    Link();
    cc->mCNaviCurrent.SetBodyFromData(0.25);
    EXPECT_EQ(cc->mpCNavi->GetLabelNumber(), 256) << "the navigator counts colour steps";
    EXPECT_EQ(cc->mpCTextChannel[3]->GetLabel(), curve->mVCParameter[3].GetStrName());
    // Red rising over x with alpha 0: mode 1 shows the bare checkerboard, mode 0 the colours.
    SetKeys({{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}});
    wxImage img = Bar();
    // 14-pixel blocks counted from the strip's left edge, the bottom row opposite the top.
    struct Block { int x, top, bottom; };
    for (const Block& b : {Block{6, 98, 162}, Block{13, 98, 162}, Block{14, 162, 98}, Block{27, 162, 98},
                           Block{28, 98, 162}}) {
        EXPECT_EQ(wtest::PixelAt(img, b.x, 2), wxColour(b.top, b.top, b.top)) << b.x;
        EXPECT_EQ(wtest::PixelAt(img, b.x, 20), wxColour(b.bottom, b.bottom, b.bottom)) << b.x;
    }
    cc->mCColorCurveMode.SetBodyFromData((long long)0);
    img = Bar();
    // 400 columns from pixel 6: column i shows x = i / 400.
    for (int i : {0, 100, 200, 399}) {
        const int red = (int)(255.0 * i / 400.0);
        EXPECT_NEAR(wtest::PixelAt(img, 6 + i, 12).Red(), red, 1) << i;
    }
    EXPECT_NE(wtest::PixelAt(img, 6 + 401, 12).Red(), 255) << "the last column is 399";
    // "Zoom Plus" about the navigator at 0.5: steps 256 to 768, column i at 0.25 + 0.5 i / 400.
    cc->mCNaviCurrent.SetBodyFromData(0.5);
    wxCommandEvent zoom(wxEVT_MENU, ID_MENU_TL_ZOOM_PLUS);
    cc->OnMenuZoom(zoom);
    EXPECT_EQ(cc->GetAAMin(), 256);
    EXPECT_EQ(cc->GetAAMax(), 768);
    img = Bar();
    EXPECT_NEAR(wtest::PixelAt(img, 6, 12).Red(), 63, 1);
    EXPECT_NEAR(wtest::PixelAt(img, 6 + 200, 12).Red(), 127, 1);
    wxCommandEvent out(wxEVT_MENU, ID_MENU_TL_ZOOM_MINUS);
    cc->OnMenuZoom(out);
    EXPECT_EQ(cc->GetAAMax() - cc->GetAAMin(), 1024);

    // Alpha 0.5 red over the dark grey block gives (176, 49, 49).
    SetKeys({{0, 1, 0, 0, 0.5}, {1, 1, 0, 0, 0.5}});
    cc->mCColorCurveMode.SetBodyFromData((long long)1);
    img = Bar();
    EXPECT_EQ(wtest::PixelAt(img, 8, 2), wxColour(176, 49, 49));
    wtest::SaveShot(cc, "color_curve_editor_blend");
    // An edit of a key changes the state text and repaints; a check without a change does not.
    // The frame's own updates may already have checked while the shot pumped events, so settle first.
    cc->mpCColorBar->CheckRefresh();
    EXPECT_FALSE(cc->mpCColorBar->CheckRefresh());
    curve->mVCParameter[0].SetValueAtCommand(0.5, 0.2, wxString(kCurve) + "::R", 1, 1.0);
    EXPECT_TRUE(cc->mpCColorBar->CheckRefresh());
    // A lost link repaints once, to "Not Defined".
    EXPECT_EQ(cc->mpCColorBar->mpCDrawnCurve, curve);
    cc->mCLinkedParamGroup.SetBodyFromData("None");
    EXPECT_TRUE(cc->mpCColorBar->CheckRefresh());
    EXPECT_EQ(cc->mpCColorBar->mpCDrawnCurve, nullptr);
    EXPECT_FALSE(cc->mpCColorBar->CheckRefresh());
    // Unlinking through the editor does that check itself and paints the bar empty.
    cc->ProcAfterMath("SelectColorCurve", kCurve, true);
    cc->miLastUpdateMs = -100000;  // not within 10 ms of the refresh before
    cc->mpCColorBar->CheckRefresh();
    ASSERT_EQ(cc->mpCColorBar->mpCDrawnCurve, curve);
    cc->miLastUpdateMs = -100000;
    cc->ProcAfterMath("SelectColorCurve", "None", true);
    EXPECT_EQ(cc->mpCColorBar->mpCDrawnCurve, nullptr);
    EXPECT_FALSE(cc->mpCColorBar->CheckRefresh());
    img = Bar();
    EXPECT_NE(wtest::PixelAt(img, 8, 2), wxColour(176, 49, 49));
    wtest::SaveShot(cc, "color_curve_editor_unlinked");
}

// The drop-down lists the objects that own colour curves (here the particle set alone); its
// entry opens the menu of its curves, and the chosen curve is linked and drawn.
TEST_F(ColorCurveEditor, DropDownLinksACurveChosenThroughTheObjectMenu)
{
    EXPECT_EQ(cc->mCLinkedParamGroup.GetBodySTR(), "None");
    EXPECT_TRUE(ChooseFromDropDown(cc, {{WXK_DOWN, WXK_RETURN}, {WXK_DOWN, WXK_RETURN}}));
    EXPECT_EQ(cc->mCLinkedParamGroup.GetBodySTR(), kCurve);
    EXPECT_EQ(cc->GetPCColorCurve(), curve);
    EXPECT_EQ(cc->mpCColorBar->mpCDrawnCurve, curve);
    wtest::SaveShot(cc, "color_curve_editor_chosen_from_menu");
}

// The key-colour button opens the colour dialog on the curve's colour at the navigator;
// confirmed, that colour is keyed there in one step; cancelled, nothing changes.
TEST_F(ColorCurveEditor, KeyColourDialogKeysTheColourAtTheNavigator)
{
    Link();
    SetKeys({{0, 0, 0, 0, 1}, {1, 1, 0.5, 0, 1}});
    cc->mCNaviCurrent.SetBodyFromData(0.5);
    Paint(cc);
    wxColourDialogEX* dialog = ClassProvider_cls::GetPCColourDialog();
    ASSERT_NE(dialog, nullptr);
    int answer = wxID_CANCEL;
    wxColour opened;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dialog->IsModal()) return;
        opened = dialog->GetColourData().GetColour();
        dialog->EndModal(answer);
    });
    closer.Start(200);
    undo->Clear();
    const wxString start = SceneText();
    wxWindow* button = cc->mpCButtonColor;
    mMouse.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    ASSERT_TRUE(Until([&] { return opened.IsOk(); }));
    wtest::Pump(100);
    EXPECT_EQ(opened, wxColour(127, 63, 0));
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(SceneText(), start);

    answer = wxID_OK;
    opened = wxColour();
    mMouse.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    ASSERT_TRUE(Until([&] { return opened.IsOk(); }));
    wtest::Pump(100);
    closer.Stop();
    EXPECT_EQ(Steps(), 1);
    ASSERT_EQ(curve->mVCParameter[0].mVCKey.size(), 3u);
    EXPECT_DOUBLE_EQ(curve->mVCParameter[0].mVCKey[1].mdX, 0.5);
    EXPECT_NEAR(curve->mVCParameter[0].mVCKey[1].mdValue, 127 / 255.0, 1e-6);
    EXPECT_NEAR(curve->mVCParameter[1].GetValue(0.5), 63 / 255.0, 1e-6);
    Paint(cc);
    // The swatch shows the keyed colour (its channels cut to whole steps).
    const wxColour swatch = wtest::PixelAt(wtest::Grab(button), button->GetSize().x / 2, button->GetSize().y / 2);
    EXPECT_NEAR(swatch.Red(), 127, 1);
    EXPECT_NEAR(swatch.Green(), 63, 1);
    EXPECT_EQ(swatch.Blue(), 0);
    wtest::SaveShot(cc, "color_curve_editor_key_colour");
    undo->Undo();
    EXPECT_EQ(SceneText(), start);
}

TEST_F(ColorCurveEditor, ColourClipboardFlipSwapAndTemplates)
{
    Link();
    SetKeys({{0, 1, 0.5, 0, 1}, {1, 1, 0.5, 0, 1}});
    cc->mCNaviCurrent.SetBodyFromData(0.5);
    Paint(cc);
    EXPECT_EQ(cc->GetStrCopyColor(), "COLOR=1 0.5 0\n");
    // Pasted at another place the three channels are keyed there; alpha stays.
    SetKeys({{0, 0, 0, 0, 0.3}, {1, 0, 0, 0, 0.3}});
    cc->mCNaviCurrent.SetBodyFromData(0.25);
    Paint(cc);
    undo->Clear();
    EXPECT_TRUE(cc->PasteColor("COLOR=1 0.5 0\n"));
    EXPECT_EQ(Steps(), 1);
    EXPECT_DOUBLE_EQ(curve->mVCParameter[1].GetValue(0.25), 0.5);
    EXPECT_DOUBLE_EQ(curve->mVCParameter[3].GetValue(0.25), 0.3);
    // Colour texts with fewer than three numbers, or of another kind, are refused.
    for (const char* bad : {"COLOR=", "COLOR=1 2", "COLOUR=1 1 1", "ReadColorCurve::x"}) EXPECT_FALSE(cc->PasteColor(bad)) << bad;
    EXPECT_EQ(Steps(), 1);

    // Flip mirrors every channel about 0.5 and swap rotates red, green and blue, one step each.
    SetKeys({{0.25, 0.2, 0, 0, 1}, {0.875, 0.7, 0, 0, 1}});
    curve->mVCParameter[1].mVCKey[0].mdValue = 0.9;
    undo->Clear();
    const wxString beforeFlip = SceneText();
    mMouse.Click(cc->FindWindow(ID_BTN_CC_FLIP), wxPoint(10, 10));
    EXPECT_EQ(Keys(0), "0.125:0.7 0.75:0.2");
    EXPECT_EQ(Steps(), 1);
    mMouse.Click(cc->FindWindow(ID_BTN_CC_SWAP_RGB), wxPoint(10, 10));
    EXPECT_EQ(Keys(1), "0.125:0.7 0.75:0.2") << "red went to green";
    EXPECT_EQ(Keys(2), "0.125:0 0.75:0.9") << "green went to blue";
    EXPECT_EQ(Keys(3), "0.125:1 0.75:1") << "alpha stays";
    EXPECT_EQ(Steps(), 2);
    wtest::SaveShot(cc, "color_curve_editor_swapped");
    undo->Undo();
    undo->Undo();
    EXPECT_EQ(SceneText(), beforeFlip);

    // A template without alpha keys alpha at 1 and leaves "Range" (and so the data range).
    curve->GetPCRangeGroup()->mVCParameter[1].mVCKey[0].mdValue = 5.0;
    cc->SetColorCurveTemplate(3);
    for (const KeyFrame_cls& k : curve->mVCParameter[3].mVCKey) EXPECT_DOUBLE_EQ(k.mdValue, 1.0);
    EXPECT_DOUBLE_EQ(curve->GetPCRangeGroup()->mVCParameter[1].mVCKey[0].mdValue, 5.0);
    // A curve's text pastes back; a group's text does nothing.
    wxString text;
    curve->Serialize(text);
    SetKeys({{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}});
    const int steps = Steps();
    cc->PasteColorCurve("ReadParamGroup::x::Begin\n");
    EXPECT_EQ(Steps(), steps);
    cc->PasteColorCurve(text);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_DOUBLE_EQ(curve->mVCParameter[3].mVCKey[0].mdValue, 1.0);
    undo->Undo();
    EXPECT_EQ(Keys(3), "0:0 1:0") << "the curve paste is one step";
}

TEST_F(ColorCurveEditor, KeysCopyAndPasteWithinTheCurveOnly)
{
    Link();
    SetKeys({{0, 0, 0, 0, 1}, {0.25, 0.5, 0, 0, 1}, {0.5, 1, 0, 0, 1}, {1, 1, 1, 1, 1}});
    undo->Clear();
    const wxString start = SceneText();
    curve->mVCParameter[0].SelectKeyByIndex(1, true, true, 1.0 / 1024);
    curve->mVCParameter[0].SelectKeyByIndex(2, true, true, 1.0 / 1024);
    const wxString copied = cc->GetStrCopySelectedKeys();
    EXPECT_TRUE(copied.StartsWith("CopyColorCurveSelectedKeys::Offset::0.25\nCopyParamGroup::")) << copied;
    cc->mCNaviCurrent.SetBodyFromData(0.75);
    cc->PasteKeys(copied);
    EXPECT_EQ(Keys(0), "0:0 0.25:0.5 0.5:1 0.75:0.5 1:1");
    EXPECT_EQ(Steps(), 1);
    cc->mCNaviCurrent.SetBodyFromData(0.8);
    cc->PasteKeys(copied);
    EXPECT_EQ(Keys(0), "0:0 0.25:0.5 0.5:1 0.75:0.5 0.8:0.5 1:1") << "1.05 is left out";
    // The graph editor's key text is not this editor's.
    wxString graph = copied;
    graph.Replace("CopyColorCurveSelectedKeys", "CopySelectedKeys");
    cc->mCNaviCurrent.SetBodyFromData(0.1);
    cc->PasteKeys(graph);
    EXPECT_EQ(Steps(), 2);
    UndoAll();
    mpMain->DeselectKeyFrame("");
    EXPECT_EQ(SceneText(), start);
}

TEST_F(ColorCurveEditor, DataRangeIsWrittenInOneBlock)
{
    Link();
    ParamGroup_cls* range = curve->GetPCRangeGroup();
    ASSERT_NE(range, nullptr);
    EXPECT_DOUBLE_EQ(cc->mCXRangeMax.GetBodyDOUBLE(), 1.0);
    const wxString start = SceneText();
    cc->mCXRangeMin.SetBodyFromData(-2.0);
    cc->mCXRangeMax.SetBodyFromData(1.0000001);  // within 1e-6: no command for it
    cc->SyncronizeParamToPanelXRange();
    EXPECT_EQ(Steps(), 1);
    EXPECT_DOUBLE_EQ(range->mVCParameter[0].GetValue(0.0), -2.0);
    // Both ends changed: one block of two commands.
    const size_t before = undo->mVstrDo.size();
    cc->mCXRangeMin.SetBodyFromData(-3.0);
    cc->mCXRangeMax.SetBodyFromData(8.0);
    cc->SyncronizeParamToPanelXRange();
    ASSERT_EQ(Steps(), 2);
    ASSERT_EQ(undo->mVstrDo.size(), before + 4);
    EXPECT_EQ(undo->mVstrDo[before], "OpenBlock::SyncronizeRange\n");
    EXPECT_TRUE(undo->mVstrDo[before + 1].Contains("::Range::")) << undo->mVstrDo[before + 1];
    EXPECT_TRUE(undo->mVstrDo[before + 2].Contains("::Range::")) << undo->mVstrDo[before + 2];
    EXPECT_EQ(undo->mVstrDo[before + 3], "CloseBlock::SyncronizeRange\n");
    EXPECT_DOUBLE_EQ(range->mVCParameter[0].GetValue(0.0), -3.0);
    EXPECT_DOUBLE_EQ(range->mVCParameter[1].GetValue(0.0), 8.0);
    UndoAll();
    EXPECT_EQ(SceneText(), start);
}

TEST_F(ColorCurveEditor, LayoutTextRestoresModeAndPanelAndRenamesFollowTheObject)
{
    Link();
    cc->mCColorCurveMode.SetBodyFromData((long long)0);
    cc->mCNumPanelShown.SetBodyFromDataBOOL(true);
    wxString layout;
    mpFrame->mpCSplittableWindow->Serialize(layout);
    EXPECT_TRUE(layout.Contains("ConfItemList::Begin::ColorCuerveEditor\n")) << layout;
    EXPECT_TRUE(layout.Contains("\nColorCurveMode=0\n")) << layout;
    EXPECT_TRUE(layout.Contains("\nNumPanelShown=1\n")) << layout;
    mpFrame->Destroy();
    mpFrame = nullptr;
    wtest::Pump(50);
    OpenFrame(layout.wc_str(), 900, 700);
    cc = static_cast<ColorCurveEditor_cls*>(mpFrame->mpCSplittableWindow->GetPCPanel());
    ASSERT_EQ(cc->GetName(), "COLOR_CURVE");
    EXPECT_EQ(cc->mCLinkedParamGroup.GetBodySTR(), kCurve);
    EXPECT_EQ(cc->mpCSelectorRGBA->GetValueInt(), 0);
    EXPECT_TRUE(cc->mpCNumPanel->IsShown());
    Paint(cc);
    wtest::SaveShot(cc, "color_curve_editor_restored");
    // Renaming the object rewrites only its own item of the link; deleting it unlinks.
    mpScene->RenameCommand("Dots", "Cloud");
    mpMain->UpdatePanelsFlush();
    EXPECT_EQ(cc->mCLinkedParamGroup.GetBodySTR(), "SceneObjCtrl::Obj::Cloud::ColorCurve.0");
    mpScene->Select("Cloud", false, true, false);
    mpScene->DeleteItemsCommand();
    EXPECT_EQ(cc->mCLinkedParamGroup.GetBodySTR(), "None");
}

TEST_F(ColorCurveEditor, DragAKeyWithTheMouseAndUndo)
{
    Link();
    SetKeys({{0, 0, 0, 0, 1}, {0.5, 0.5, 0.5, 0.5, 1}, {1, 1, 1, 1, 1}});
    mpMain->SetParamGroupConfCommand(kCurve, "Linked=", false);
    undo->Clear();
    Paint(cc);
    const wxString start = SceneText();
    GraphPanel_cls* g = cc->mpCGraph;
    const wxPoint key(g->GetCoordX(0.5), g->GetCoordY(0.5));
    wtest::Pump(450);
    mMouse.MoveTo(g, key);
    mMouse.Down();
    mMouse.MoveTo(g, key + wxPoint(30, 1));
    mMouse.MoveTo(g, key + wxPoint(60, 1));
    Paint(cc);
    wtest::SaveShot(cc, "color_curve_editor_dragging");
    mMouse.Up();
    Paint(cc);
    const double moved = curve->mVCParameter[0].mVCKey[1].mdX;
    EXPECT_GT(moved, 0.55);
    EXPECT_DOUBLE_EQ(moved * 1024, std::round(moved * 1024)) << "on the colour axis's steps";
    EXPECT_DOUBLE_EQ(curve->mVCParameter[0].mVCKey[1].mdValue, 0.5) << "a sideways drag keeps the value";
    EXPECT_DOUBLE_EQ(curve->mVCParameter[1].mVCKey[1].mdX, 0.5) << "Linked= off: green stays";
    UndoAll();
    mpMain->DeselectKeyFrame("");
    EXPECT_EQ(SceneText(), start);
}

}  // namespace
