// The filters as a person meets them: a 3D view showing the depth filter's image, the depth
// filter's settings panel edited by typing, and filter panels reordered in a numeric pane.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>

#include "FILTER/DRAW/clsFilterCtrlDraw.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterTable.h"
#include "WIDGETCTRL/FILTER/clsBlurBuffer.h"
#include "WIDGETCTRL/FILTER/clsExposureBuffer.h"
#include "WIDGETCTRL/FILTER/clsFilterDepthBuffer.h"
#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/FILTER/clsFocalBlurBuffer.h"
#include "WIDGETCTRL/FILTER/clsGlareBuffer.h"
#include "WIDGETCTRL/FILTER/clsLegendBuffer.h"
#include "WIDGETCTRL/FILTER/clsOverlayBuffer.h"
#include "WIDGETCTRL/FILTER/clsRemoveAlphaBuffer.h"
#include "WIDGETCTRL/FILTER/clsSSAOBuffer.h"
#include "GLCANVAS/ViewTestFrame.h"
#include "PARAMETER/clsParamGroup.h"
#include "support/GLTestContext.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WidgetTestUtil.h"

namespace {

// Extends the view fixture with the stack and undo manager from the class provider, a second frame
// for panels, and two lists of owned panel copies; members are destroyed after TearDown runs, so
// the copies outlive the panel frame that CloseHolder destroys.
class FilterViews : public canvastest::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Both are fetched once, after the base set-up, and the tests reach them only through
        // these two pointers.
        mpStack = ClassProvider_cls::GetPCFilterCtrl();
        mpUndo = ClassProvider_cls::GetPCUndo();
    }
    // A second frame beside the view, for panels.
    wxPanel* Holder(const wxString& title, wxSize size)
    {
        // The frame is kept so CloseHolder can destroy it, and it is moved to x=500 so it does not
        // cover the canvas in screenshots.
        mpPanelFrame = wtest::NewShownFrame(title, size);
        mpPanelFrame->Move(500, 0);
        // The holder fills the frame through the frame's vertical sizer and gets a vertical sizer
        // of its own so Place can stack panels top to bottom; one test swaps it for a grid.
        wxPanel* holder = new wxPanel(mpPanelFrame);
        mpPanelFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpPanelFrame->GetSizer()->Add(holder, 1, wxEXPAND);
        holder->SetSizer(new wxBoxSizer(wxVERTICAL));
        return holder;
    }
    // The panels go before the copies whose items they show.
    void CloseHolder()
    {
        // Destroy defers deletion of a top-level window until idle time, so the pump lets the
        // frame and its panels go before ViewFixture::TearDown runs.
        if (mpPanelFrame) mpPanelFrame->Destroy();
        mpPanelFrame = nullptr;
        wtest::Pump(40);
    }
    void TearDown() override
    {
        // The panel frame is closed before the base tears down the view.
        CloseHolder();
        ViewFixture::TearDown();
    }
    wxString Names()
    {
        wxString out;
        // The empty check keeps a comma off the front, so filters A, B and C give "A,B,C" in stack
        // order.
        for (FilterBase_cls* f : mpStack->mLpCFilter) out << (out.empty() ? "" : ",") << f->GetStrName();
        return out;
    }

    // Panel copies outlive the panels that show their items: these go after TearDown.
    FilterDepthBuffer_cls& NewCopy(FilterBase_cls* source)
    {
        // mCopies takes ownership, and the returned reference stays valid when the vector grows
        // because it holds pointers, not the copies themselves.
        mCopies.emplace_back(new FilterDepthBuffer_cls(dynamic_cast<FilterDepth_cls*>(source)));
        return *mCopies.back();
    }

    // A copy of the named filter of the stack, kept past TearDown like the others.
    template <class Copy, class Filter>
    Copy& CopyOf(const char* name)
    {
        // The filter is looked up by name and cast to the concrete Filter type before the Copy is
        // built; mOtherCopies owns it through its FilterBase_cls pointer.
        Copy* copy = new Copy(dynamic_cast<Filter*>(mpStack->GetPCFromName(name)));
        mOtherCopies.emplace_back(copy);
        return *copy;
    }
    // A panel placed in the holder under the ones before it.
    MultiInputPanel_cls* Place(wxPanel* holder, MultiInputPanel_cls* panel)
    {
        // Proportion 0 keeps each panel at its best height, and wxBOTTOM with 6 leaves a 6-pixel
        // gap under it.
        holder->GetSizer()->Add(panel, 0, wxEXPAND | wxBOTTOM, 6);
        return panel;
    }
    wxTextCtrl* Field(MultiInputPanel_cls* panel, ConfItem_cls& item)
    {
        // Null when the item has no row in this panel or when its row window is not a text
        // control.
        InputItem_cls* row = panel->GetPCInputItem(&item);
        return row ? dynamic_cast<wxTextCtrl*>(row->mpCWindow) : nullptr;
    }

    FilterCtrl_cls* mpStack = nullptr;
    UndoManager_cls* mpUndo = nullptr;
    wxFrame* mpPanelFrame = nullptr;
    // Depth copies from NewCopy are kept apart from mOtherCopies so that NewCopy can return the
    // concrete type.
    std::vector<std::unique_ptr<FilterDepthBuffer_cls>> mCopies;
    std::vector<std::unique_ptr<FilterBase_cls>> mOtherCopies;
    // Drives clicks, typing and list choices into the panel controls.
    wtest::Mouse mMouse;
};

}  // namespace

// Compares a plain render with one through the depth filter, then checks buffer reuse and what
// switching the filter off does.
TEST_F(FilterViews, AViewWithTheDepthFilterShowsNearGreyOverFarWhite)
{
    AddBox("Near", 0, 0, 0, 1.5);
    ASSERT_TRUE(Render());
    const wxImage plain = Shot();
    // The filter is added and its DepthMax set through command calls, the same path an edit from
    // the page takes.
    mpStack->AddFilterCommand("FilterDepth_cls", "Depth Buffer");
    mpStack->GetPCParameter("Depth Buffer::DepthMax::M")
        ->SetValueAtCommand(0, 20.0, "FilterCtrl::Depth Buffer::DepthMax::M", -1, 1.0);
    // Adding the filter is what makes the canvas ask for a depth buffer; the switch-off section
    // checks the reverse.
    EXPECT_TRUE(mpCanvas->DoesUseDepthBuffer());
    ASSERT_TRUE(Render());
    const wxImage depth = Shot();
    wtest::SaveShot(mpCanvas, "filter_depth_view");

    // The box, some 8.5 units from the eye, is grey; the background lies at the far plane. The
    // point is inside the box, clear of the navigator at the centre.
    const int cx = depth.GetWidth() / 2 - 30, cy = depth.GetHeight() / 2 + 30;
    // The pixel (8,8) near the corner stands for the background.
    const wxColour box = wtest::PixelAt(depth, cx, cy), back = wtest::PixelAt(depth, 8, 8);
    // Equal channels show the output is grey; the band from 60 to 200 keeps it clear of both black
    // and the near-white background.
    EXPECT_EQ(box.Red(), box.Green());
    EXPECT_EQ(box.Green(), box.Blue());
    EXPECT_GT(box.Red(), 60);
    EXPECT_LT(box.Red(), 200);
    EXPECT_GT(back.Red(), 240);
    // A difference from the plain shot at the same pixel shows that the filter, not the scene,
    // made the grey.
    EXPECT_NE(wtest::PixelAt(plain, cx, cy), box);

    // The next paint draws into the same kept buffer: the view used it and did not delete it.
    ASSERT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers.size(), 1u);
    // Keeps the address of the first pass's first buffer; the same pointer after another render
    // means the buffer was reused, not reallocated.
    FBO_cls* kept = FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers[0].mpCBuffer[0];
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(Render());
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*mpStack).mVCPassBuffers[0].mpCBuffer[0], kept);
    // The same grey on the second paint shows the reused buffer was drawn again.
    EXPECT_EQ(wtest::PixelAt(Shot(), cx, cy), box);

    // Switched off, the view shows the scene again and renders no depth for the chain.
    mpStack->SetFilterValidityCommand("Depth Buffer", false);
    EXPECT_FALSE(mpCanvas->DoesUseDepthBuffer());
    ASSERT_TRUE(Render());
    // The sampled pixel must match the unfiltered shot exactly.
    EXPECT_EQ(wtest::PixelAt(Shot(), cx, cy), wtest::PixelAt(plain, cx, cy));
}

TEST_F(FilterViews, TypingInTheDepthPanelSetsDepthMaxOnceAndUndoTakesItBack)
{
    mpStack->AddFilterCommand("FilterDepth_cls", "Depth Buffer");
    FilterDepth_cls* source = dynamic_cast<FilterDepth_cls*>(mpStack->GetPCFromName("Depth Buffer"));
    ASSERT_NE(source, nullptr);
    // The copy is read before any panel exists: it starts at the source's DepthMax and carries the
    // stack's tag joined with the filter name.
    FilterDepthBuffer_cls& copy = NewCopy(source);
    EXPECT_EQ(copy.mCDepthMax.GetBodySTR(), "1.000000");
    EXPECT_EQ(copy.mCConfList.mstrTag, "FilterCtrl::Depth Buffer");
    // One item only, so the panel below has a single row.
    ASSERT_EQ(copy.mCConfList.mVpCItem.size(), 1u);

    wxPanel* holder = Holder("depth panel", wxSize(320, 120));
    MultiInputPanel_cls* panel = copy.GetPCNewPanel(holder);
    holder->GetSizer()->Add(panel, 1, wxEXPAND);
    // Layout and a pump let the frame size and paint the panel before its field is read.
    mpPanelFrame->Layout();
    wtest::Pump(100);
    EXPECT_EQ(panel->GetName(), "Depth Buffer");
    ASSERT_EQ(panel->mVCInputItem.size(), 1u);
    // The cast gives null if row 0's window is not a text control.
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(panel->mVCInputItem[0].mpCWindow);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "1.000000");
    wtest::SaveShot(mpPanelFrame, "filter_depth_panel");

    // History is cleared so the counts below measure only this test's edits.
    mpUndo->Clear();
    mMouse.TypeInto(field, "1.0000001");  // the same value within 5e-7
    // The write-back compares the copy with the source, and a value equal within the tolerance
    // issues no command.
    copy.ForceSrcToSyncBuffer();
    EXPECT_TRUE(mpUndo->mVstrDo.empty()) << "the row itself records nothing, the write-back nothing";
    mMouse.TypeInto(field, "-3.5");  // no limits: negative values pass unchanged
    EXPECT_DOUBLE_EQ(copy.mCDepthMax.GetBodyDOUBLE(), -3.5);
    // One command for the typed -3.5 on the stack's DepthMax parameter, so mCurrent is 1.
    copy.ForceSrcToSyncBuffer();
    Parameter_cls* m = mpStack->GetPCParameter("Depth Buffer::DepthMax::M");
    EXPECT_DOUBLE_EQ(m->GetValue(0.3), -3.5);
    EXPECT_EQ(mpUndo->mCurrent, 1);
    mpUndo->Undo();
    // Undo restores the earlier value of 1.
    EXPECT_DOUBLE_EQ(m->GetValue(0.3), 1.0);

    // Time-dependent: the value is keyed at the current time; the copy then shows the key.
    m->GetPCItem("TimeDepend=")->SetBodyFromData("1");
    // The time is moved through a command before typing; GetCurrentNT(false) below reads back
    // where the key was placed.
    ClassProvider_cls::GetPCTimeCtrl()->SetCurrentNTCommand(0.5);
    mMouse.TypeInto(field, "4");
    copy.ForceSrcToSyncBuffer();
    const double now = ClassProvider_cls::GetPCTimeCtrl()->GetCurrentNT(false);
    EXPECT_GT(now, 0.0);
    EXPECT_GE(m->GetKeyIndex(now), 1) << "a key beside the initial one";
    EXPECT_DOUBLE_EQ(m->GetValue(now), 4.0);
    // SyncFromSrc reads the source back into the copy, whose text shows the new key with six
    // decimals.
    copy.SyncFromSrc();
    EXPECT_EQ(copy.mCDepthMax.GetBodySTR(), "4.000000");
}

TEST_F(FilterViews, DroppingAFilterPanelOnAStripMovesTheFilterAsOneUndoStep)
{
    for (const char* name : {"A", "B", "C"}) mpStack->AddFilterCommand("FilterDepth_cls", name);
    wxPanel* holder = Holder("filter pane", wxSize(360, 420));
    wxSize size(340, 400);
    // The numeric pane is built by hand: drag-and-drop and the close/eye buttons are on, and the
    // owner address ties drops to this filter stack.
    MNumPainBase_cls* pane = new MNumPainBase_cls(holder, size, false);
    pane->mbDragAndDrop = true;
    pane->mbCloseAndEye = true;
    pane->mstrOwnerAddress = mpStack->GetStrSelf();
    wxArrayString closed;
    for (FilterBase_cls* f : mpStack->mLpCFilter)
        pane->SetMNum(NewCopy(f).GetPCNewPanel(pane), closed, f->GetStrName(), f->IsValid(), false);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // The pane prepares the sizer before it is set, and LayoutNumPanels then places the panels and
    // the drop strips.
    pane->InitLayoutNumPanels(sizer);
    pane->SetSizer(sizer);
    holder->GetSizer()->Add(pane, 1, wxEXPAND);
    pane->LayoutNumPanels(true);
    mpPanelFrame->Layout();
    wtest::Pump(100);
    wtest::SaveShot(mpPanelFrame, "filter_pane");
    // Four strips for three panels, so strip 0 lies above the first panel and strip 3 below the
    // last.
    ASSERT_EQ(pane->mVpCInsertTarget.size(), 4u);

    // Simulates a drop without the mouse: the strip's text drop target gets the drag text the pane
    // makes for that name and returns whether it accepted the drop.
    auto drop = [&](const char* name, int strip) {
        wxTextDropTarget* target = static_cast<wxTextDropTarget*>(pane->mVpCInsertTarget[(size_t)strip]->GetDropTarget());
        return target->OnDropText(0, 0, pane->GetStrDragText(name));
    };
    mpUndo->Clear();
    // Pending updates are cleared so the check below sees only what the move asked for.
    mpMain->mastrPendingUpdate.Clear();
    // Dropping C on strip 0 moves it ahead of A, so A,B,C becomes C,A,B.
    EXPECT_TRUE(drop("C", 0));
    EXPECT_EQ(Names(), "C,A,B");
    EXPECT_EQ(mpUndo->mVstrDo.size(), 1u);
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("VIEW3D::TIMELINE::PROPERTY_SCENE"), wxNOT_FOUND)
        << "the page and the views refresh on the next idle event";
    drop("A", 1);  // right after itself
    drop("A", 2);
    // A dropped on either strip next to its own panel changes neither the order nor the undo
    // count.
    EXPECT_EQ(Names(), "C,A,B");
    EXPECT_EQ(mpUndo->mVstrDo.size(), 1u);
    // A single undo reverses the whole move, back to A,B,C.
    mpUndo->Undo();
    EXPECT_EQ(Names(), "A,B,C");
}

TEST_F(FilterViews, TheFilterPanelsShowTheirRowsAndTheirEditsGoBack)
{
    mpStack->AddFilterCommand("Exposure_cls", "Exposure");
    mpStack->AddFilterCommand("Blur_cls", "Blur");
    mpStack->AddFilterCommand("FocalBlur_cls", "FocalBlur");
    mpStack->AddFilterCommand("Glare_cls", "Glare");
    mpStack->AddFilterCommand("RemoveAlpha_cls", "Remove Alpha");
    mpStack->AddFilterCommand("SSAO_cls", "SSAO");
    const double colour[3] = {0.5, 0.25, 1.0};
    // The colour goes straight into each channel's first key, without undo, and "RGB"[i] picks the
    // suffix R, G or B.
    for (int i = 0; i < 3; ++i)
        mpStack->GetPCParameter(wxString("SSAO::BaseColor::") + "RGB"[i])->mVCKey[0].mdValue = colour[i];

    // Each copy is built from the filter just added under that name and is owned by the fixture.
    auto& exposure = CopyOf<ExposureBuffer_cls, Exposure_cls>("Exposure");
    auto& blur = CopyOf<BlurBuffer_cls, Blur_cls>("Blur");
    auto& focal = CopyOf<FocalBlurBuffer_cls, FocalBlur_cls>("FocalBlur");
    auto& glare = CopyOf<GlareBuffer_cls, Glare_cls>("Glare");
    auto& alpha = CopyOf<RemoveAlphaBuffer_cls, RemoveAlpha_cls>("Remove Alpha");
    auto& ssao = CopyOf<SSAOBuffer_cls, SSAO_cls>("SSAO");
    wxPanel* holder = Holder("filter panels", wxSize(360, 900));
    // Panels stack in the holder in this order; Place returns the panel so it can be kept.
    MultiInputPanel_cls* pExposure = Place(holder, exposure.GetPCNewPanel(holder));
    MultiInputPanel_cls* pBlur = Place(holder, blur.GetPCNewPanel(holder));
    MultiInputPanel_cls* pFocal = Place(holder, focal.GetPCNewPanel(holder));
    MultiInputPanel_cls* pGlare = Place(holder, glare.GetPCNewPanel(holder));
    MultiInputPanel_cls* pAlpha = Place(holder, alpha.GetPCNewPanel(holder));
    MultiInputPanel_cls* pSSAO = Place(holder, ssao.GetPCNewPanel(holder));
    mpPanelFrame->Layout();
    wtest::Pump(150);
    wtest::SaveShot(mpPanelFrame, "filter_panels");

    // Row counts of the tables: lines count as rows.
    EXPECT_EQ(pExposure->mVCInputItem.size(), 5u);
    EXPECT_EQ(pBlur->mVCInputItem.size(), 8u);
    EXPECT_EQ(pFocal->mVCInputItem.size(), 5u);
    EXPECT_EQ(pGlare->mVCInputItem.size(), 11u);
    EXPECT_EQ(pAlpha->mVCInputItem.size(), 4u);
    EXPECT_EQ(pSSAO->mVCInputItem.size(), 8u);
    EXPECT_EQ(pSSAO->GetName(), "SSAO");

    // The colour button shows the keyed colour, truncated.
    wxWindow* button = pSSAO->mVCInputItem[(size_t)ssao.mColorButtonRow].mpCWindow;
    ASSERT_NE(button, nullptr);
    // 0.5, 0.25 and 1.0 times 255 give 127.5, 63.75 and 255, kept as 127, 63 and 255 rather than
    // rounded to 128 and 64.
    EXPECT_EQ(button->GetBackgroundColour(), wxColour(127, 63, 255));
    const wxImage shot = wtest::Grab(button);
    // The grabbed centre pixel shows the colour is painted, not only set as the background.
    EXPECT_EQ(wtest::PixelAt(shot, shot.GetWidth() / 2, shot.GetHeight() / 2), wxColour(127, 63, 255));
    // The source filter reports the same truncated colour with full alpha.
    EXPECT_EQ(ssao.mpCSource->GetColor(), ColorRGBA_cls(127, 63, 255, 255));

    // Glare: quality is limited to 1..32 and Number not at all; "Fog glow" hides the
    // Number/Offset line, "Streaks" shows it again.
    mpUndo->Clear();
    mMouse.TypeInto(Field(pGlare, glare.mCQuality), "40");
    // Typing 40 leaves 32 in the copy's item at once, before any write-back.
    EXPECT_EQ(glare.mCQuality.GetBodyINT(), 32);
    mMouse.TypeInto(Field(pGlare, glare.mCNumber), "-5");
    // The write-back sends Quality and Number as separate commands, hence two steps.
    glare.ForceSrcToSyncBuffer();
    EXPECT_EQ(glare.mpCSource->mCQuality.GetBodyINT(), 32);
    EXPECT_EQ(glare.mpCSource->mCNumber.GetBodyINT(), -5);
    EXPECT_EQ(mpUndo->mCurrent, 2) << "one step per item";
    wxWindow* number = Field(pGlare, glare.mCNumber);
    ASSERT_TRUE(number->IsShown());
    // The best height is taken before the type change to show the panel shrinks once the line is
    // hidden.
    const int before = pGlare->GetBestSize().y;
    // One entry down in the type list at row 0 selects type 1.
    mMouse.Choose(pGlare->mVCInputItem[0].mpCWindow, 1);
    EXPECT_EQ(glare.mCType.GetBodyINT(), 1);
    EXPECT_FALSE(number->IsShown());
    EXPECT_LT(pGlare->GetBestSize().y, before);
    wtest::SaveShot(mpPanelFrame, "filter_panels_fog_glow");
    glare.ForceSrcToSyncBuffer();
    EXPECT_EQ(glare.mpCSource->mCType.GetBodyINT(), 1);
    // One entry up reverses the choice, and the Number line shows again.
    mMouse.Choose(pGlare->mVCInputItem[0].mpCWindow, -1);
    EXPECT_TRUE(number->IsShown());

    // Blur: the width is limited to 0.2 and goes back as the group's value, no item command.
    mpUndo->Clear();
    // Typing 0.5 leaves 0.2, and only the first three characters are compared, so later digits of
    // the format do not matter.
    mMouse.TypeInto(Field(pBlur, blur.mCWidth), "0.5");
    EXPECT_EQ(Field(pBlur, blur.mCWidth)->GetValue().Left(3), "0.2");
    blur.ForceSrcToSyncBuffer();
    // The width reaches the Blur::Width::W parameter as 0.2 at time 0, in one undo step.
    EXPECT_FLOAT_EQ((float)mpStack->GetPCParameter("Blur::Width::W")->GetValue(0), 0.2f);
    EXPECT_EQ(mpUndo->mCurrent, 1);

    // Alpha removal: a check box is one undoable command; undo clears it again.
    wxWindow* convert = pAlpha->GetPCInputItem(&alpha.mCConvert)->mpCWindow;
    // The click lands 8 pixels from the left edge at half height, on the check box's mark.
    mMouse.Click(convert, wxPoint(8, convert->GetClientSize().y / 2));
    EXPECT_TRUE(alpha.mCConvert.GetBodyBOOL());
    alpha.ForceSrcToSyncBuffer();
    EXPECT_TRUE(alpha.mpCSource->mCConvert.GetBodyBOOL());
    // Undo reverses the command on the source filter.
    mpUndo->Undo();
    EXPECT_FALSE(alpha.mpCSource->mCConvert.GetBodyBOOL());
}

TEST_F(FilterViews, TheLegendAndOverlayPanelsShowTheirRowsAndButtons)
{
    mpStack->AddFilterCommand("Legend_cls", "Legend");
    mpStack->AddFilterCommand("Overlay_cls", "Overlay");
    auto& legend = CopyOf<LegendBuffer_cls, Legend_cls>("Legend");
    auto& overlay = CopyOf<OverlayBuffer_cls, Overlay_cls>("Overlay");
    wxPanel* holder = Holder("legend and overlay panels", wxSize(380, 700));
    MultiInputPanel_cls* pLegend = Place(holder, legend.GetPCNewPanel(holder));
    MultiInputPanel_cls* pOverlay = Place(holder, overlay.GetPCNewPanel(holder));
    mpPanelFrame->Layout();
    wtest::Pump(150);
    wtest::SaveShot(mpPanelFrame, "filter_panels_legend_overlay");

    // The legend has 23 rows and the overlay 9, lines included.
    ASSERT_EQ(pLegend->mVCInputItem.size(), 23u);
    EXPECT_EQ(pOverlay->mVCInputItem.size(), 9u);
    // The three buttons carry the filter's name in their click.
    for (int row : {1, 3, 7}) {
        BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(pLegend->mVCInputItem[(size_t)row].mpCWindow);
        ASSERT_NE(b, nullptr) << row;
        EXPECT_EQ(b->mstrEventText, "Legend");
    }
    EXPECT_EQ(pLegend->mVCInputItem[1].mID, LegendBuffer_cls::kTargetButtonId);
    // The browse button sits two rows after the overlay's path row.
    wxButtonEX* browse = dynamic_cast<wxButtonEX*>(pOverlay->mVCInputItem[(size_t)overlay.mPathRow + 2].mpCWindow);
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->mstrEventText, "Overlay");
    EXPECT_EQ(browse->GetId(), OverlayBuffer_cls::kBrowseButtonId);

    // Typed values keep to the rows' limits; the write-back makes one step per changed item.
    mpUndo->Clear();
    mMouse.TypeInto(Field(pLegend, legend.mCClrCurveTicScale), "9");
    // 9 is clamped to 4, the row's maximum, in the copy.
    EXPECT_EQ(legend.mCClrCurveTicScale.GetBodyINT(), 4);
    mMouse.TypeInto(Field(pLegend, legend.mCFormatTime), "Frame %.1f");
    legend.ForceSrcToSyncBuffer();
    EXPECT_EQ(legend.mpCSource->mCClrCurveTicScale.GetBodyINT(), 4);
    EXPECT_EQ(legend.mpCSource->mCFormatTime.GetBodySTR(), "Frame %.1f");
    // Two changed items give two steps: the scale and the time format.
    EXPECT_EQ(mpUndo->mCurrent, 2);
    mMouse.TypeInto(Field(pOverlay, overlay.mCAlpha), "3");
    // An alpha of 3 is clamped to 1.
    EXPECT_DOUBLE_EQ(overlay.mCAlpha.GetBodyDOUBLE(), 1.0);
    overlay.ForceSrcToSyncBuffer();
    // The written-back alpha becomes the Overlay::Alpha::A value at time 0.
    EXPECT_DOUBLE_EQ(mpStack->GetPCParameter("Overlay::Alpha::A")->GetValue(0), 1.0);
}

TEST_F(FilterViews, TheDefaultSceneThroughEachFilterAndThroughAllOfThem)
{
    // The unfiltered default scene is the reference shot for every case.
    ClassProvider_cls::BuildDefaultScene();
    ASSERT_TRUE(Render());
    const wxImage plain = Shot();
    wtest::SaveShot(mpCanvas, "filter_scene_plain");
    // Pixels of two pictures whose colours differ by more than a little, below the view's
    // frame-time line.
    auto changed = [&](const wxImage& a) {
        // Every second pixel is sampled in both directions from row 24 down; a pixel counts when
        // its summed channel difference exceeds 24, so one off by 10 in each channel sums to 30
        // and counts.
        int n = 0;
        for (int y = 24; y < a.GetHeight(); y += 2)
            for (int x = 0; x < a.GetWidth(); x += 2) {
                const wxColour p = wtest::PixelAt(a, x, y), q = wtest::PixelAt(plain, x, y);
                n += std::abs(p.Red() - q.Red()) + std::abs(p.Green() - q.Green()) + std::abs(p.Blue() - q.Blue()) > 24;
            }
        return n;
    };
    // A picture for the overlay: a red square.
    std::vector<unsigned char> rgba(16 * 16 * 4, 255);
    // Each pixel starts every fourth byte, and zeroing green and blue leaves red 255 with alpha
    // 255.
    for (size_t k = 0; k < rgba.size(); k += 4) rgba[k + 1] = rgba[k + 2] = 0;
    const std::string picture = mDir.File("red.png");
    // The 16 by 16 picture is saved as PNG in the fixture's directory for the overlay path.
    ASSERT_TRUE(hvtest::SaveRGBAPng(picture, rgba, 16, 16));

    // Each case names the filter class, its name in the stack, and values written straight into
    // the first keys of its parameters.
    struct Case {
        const char* cls;
        const char* name;
        std::vector<std::pair<const char*, double>> keys;
    } cases[] = {
        {"Exposure_cls", "Exposure", {{"Gamma::G", 2.0}, {"Hue::H", 120}}},
        {"Blur_cls", "Blur", {{"Width::W", 0.03}}},
        {"FocalBlur_cls", "FocalBlur", {}},
        {"Glare_cls", "Glare", {{"Crit::C", 0.3}, {"Width::W", 0.1}, {"Enh./Fade::En", 3.0}}},
        {"RemoveAlpha_cls", "Remove Alpha", {}},
        {"Overlay_cls", "Overlay", {{"Alpha::A", 0.6}}},
        {"Legend_cls", "Legend", {}},
        {"SSAO_cls", "SSAO", {{"BaseColor::R", 1.0}}},
    };
    for (const Case& c : cases) {
        mpStack->AddFilterCommand(c.cls, c.name);
        FilterBase_cls* f = mpStack->GetPCFromName(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        // Parameter paths join the filter name and the key's name, as in "Glare::Crit::C".
        for (const auto& k : c.keys)
            mpStack->GetPCParameter(wxString(c.name) + "::" + k.first)->mVCKey[0].mdValue = k.second;
        // Settings that are not parameters are set on the filter's items directly, the kind picked
        // by cast.
        if (auto* blur = dynamic_cast<Blur_cls*>(f)) blur->mCType.SetBodyFromData(2);
        if (auto* alpha = dynamic_cast<RemoveAlpha_cls*>(f)) alpha->mCConvert.SetBodyFromData(1);
        if (auto* overlay = dynamic_cast<Overlay_cls*>(f)) overlay->mCPath.SetBodyFromData(wxString::FromUTF8(picture.c_str()));
        if (auto* legend = dynamic_cast<Legend_cls*>(f)) legend->mCTextFontDesc.SetBodyFromData("Sans 16");
        if (auto* ssao = dynamic_cast<SSAO_cls*>(f)) {
            // A lone box has nothing near it to darken it: "Both" also lightens its open rims.
            ssao->mCFactor.SetBodyFromData(4.0);
            ssao->mCType.SetBodyFromData(2);
        }
        // Only this case's filter stays on: another filter is toggled only when its validity
        // differs, so no command is issued for one already right.
        for (FilterBase_cls* other : mpStack->mLpCFilter)
            if (other->IsValid() != (other == f)) mpStack->SetFilterValidityCommand(other->GetStrName(), other == f);
        ASSERT_TRUE(Render()) << c.name;
        const wxImage shot = Shot();
        wtest::SaveShot(mpCanvas, wxString("filter_scene_") + c.cls);
        // More than 200 sampled pixels must change for each filter.
        EXPECT_GT(changed(shot), 200) << c.name << " changes what the view shows";
    }
    // Every filter is switched back on, and the whole chain must also change the picture.
    for (FilterBase_cls* f : mpStack->mLpCFilter)
        if (!f->IsValid()) mpStack->SetFilterValidityCommand(f->GetStrName(), true);
    ASSERT_TRUE(Render());
    wtest::SaveShot(mpCanvas, "filter_scene_all");
    EXPECT_GT(changed(Shot()), 200);
}

TEST_F(FilterViews, EveryKindOfTheTableHasACopyWhosePanelShowsItsRows)
{
    wxPanel* holder = Holder("every filter kind", wxSize(760, 1000));
    mpPanelFrame->Move(0, 0);
    // A two-column grid with 6-pixel gaps replaces the holder's vertical sizer, which SetSizer
    // deletes.
    holder->SetSizer(new wxGridSizer(2, 6, 6));
    FilterBase_cls* before = nullptr;
    // Each row of the filter table must have a panel kind with all four of its function pointers.
    for (const FilterKindRow_cls& row : FilterTable_cls::GetVRows()) {
        SCOPED_TRACE(row.mpClassName);
        const FilterPanelKind_cls* kind = FilterPanelKind_cls::GetPC(row.mpClassName);
        ASSERT_NE(kind, nullptr);
        ASSERT_TRUE(kind->mpNewBuffer && kind->mpNewPanel && kind->mpSyncFromSrc && kind->mpForceSrcToSyncBuffer);
        // The filter is added under the row's default name, which the copy must then report.
        mpStack->AddFilterCommand(row.mpClassName, row.mpDefaultName);
        FilterBase_cls* filter = mpStack->GetPCFromName(row.mpDefaultName);
        ASSERT_NE(filter, nullptr);
        // A filter of another kind gets no copy of this one.
        if (before) {
            // before is the previous row's filter, so this kind's copy maker is given a filter of
            // another class and must return null.
            EXPECT_EQ(kind->mpNewBuffer(before), nullptr);
        }
        before = filter;

        Attribute_cls* copy = kind->mpNewBuffer(filter);
        ASSERT_NE(copy, nullptr);
        // mOtherCopies owns the copy through a static_cast, so it outlives the panel frame.
        mOtherCopies.emplace_back(static_cast<FilterBase_cls*>(copy));
        EXPECT_EQ(copy->GetStrAttributeName(), row.mpClassName);
        EXPECT_EQ(copy->GetStrName(), row.mpDefaultName);
        MultiInputPanel_cls* panel = kind->mpNewPanel(copy, holder);
        ASSERT_NE(panel, nullptr);
        Place(holder, panel);
        EXPECT_FALSE(panel->mVCInputItem.empty());
        // A copy written back unedited changes nothing.
        kind->mpSyncFromSrc(copy);
        // The history is cleared after the sync so that only the write-back is measured.
        mpUndo->Clear();
        kind->mpForceSrcToSyncBuffer(copy);
        EXPECT_TRUE(mpUndo->mVstrDo.empty());
    }
    // The holder is laid out first so the grid places the panels, then the frame.
    holder->Layout();
    mpPanelFrame->Layout();
    wtest::Pump(60);
    wtest::SaveShot(mpPanelFrame, "filter_every_kind_panels");
}
