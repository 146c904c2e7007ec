// The modifier, data-process, scene filter and render pages as a person uses them: buttons,
// menus, eyes, close buttons and fields pressed with synthetic input in a main frame with the
// outliner above the property window; screenshots under the temporary folder
// (hv_widget_shots/).
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsLegend.h"
#include "GRAPHIC/clsImageOutput.h"
#include "MODIFIER/clsTracking.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "PropertyFixture.h"
#include "WIDGETCTRL/FILTER/clsLegendBuffer.h"

namespace {

// The button of the pane's headers with that id whose event names the panel.
BitmapPanel_cls* HeaderButton(MNumPainBase_cls* pane, int id, const wxString& name)
{
    for (wxWindow* w : pane->GetChildren()) {
        auto* b = dynamic_cast<BitmapPanel_cls*>(w);
        if (!b) {
            // Eyes sit in a centring window.
            for (wxWindow* inner : w->GetChildren())
                if (auto* c = dynamic_cast<BitmapPanel_cls*>(inner); c && c->GetId() == id && c->mstrEventText == name)
                    return c;
            continue;
        }
        if (b->GetId() == id && b->mstrEventText == name) return b;
    }
    return nullptr;
}

class PropertyPagesTest : public PropertyTest {
protected:
    std::vector<MultiInputPanel_cls*> Windows(PropertyStack_cls* page) { return page->mVpCMNumPanel; }
};

TEST_F(PropertyPagesTest, ModifiersAreAddedSwitchedDeletedMovedAndEditedFromThePage)
{
    PropertyModifier_cls* page = mpProperty->mpCModifier;
    PropertyModifier_cls* procs = mpProperty->mpCDataProc;
    EXPECT_EQ(page->mpCAddButton->GetLabel(), "Add Modifier");
    EXPECT_EQ(procs->mpCAddButton->GetLabel(), "Add Processor");
    EXPECT_EQ(page->mCConfList.mstrTag, "PropertyModifier");
    EXPECT_FALSE(page->mpCAddButton->IsEnabled()) << "nothing is linked before a pick";

    Pick("Box");
    ShowPage(PROPERTY_PAGE_MODIFIER);
    ASSERT_TRUE(page->mpCAddButton->IsEnabled());
    SceneObj_cls* box = mpScene->GetPCFromName("Box");
    EXPECT_EQ(Panels(page), "") << "the box's material gets no panel here";

    // "Tracking" is the first entry of every object's menu.
    FromMenu(page->mpCAddButton, 0);
    ASSERT_EQ(Panels(page), "Tracking");
    MultiInputPanel_cls* first = page->mVpCMNumPanel[0];
    Attribute_cls* firstCopy = page->mVpCBuffer[0];
    FromMenu(page->mpCAddButton, 0);
    EXPECT_EQ(Panels(page), "Tracking,Tracking.001");
    EXPECT_EQ(page->mVpCMNumPanel[0], first) << "the panel of an unchanged modifier is kept";
    EXPECT_EQ(page->mVpCBuffer[0], firstCopy);
    FromMenu(page->mpCAddButton, 1);  // ArrayCopy
    EXPECT_EQ(wxJoin(box->GetAstrAttribList(), ','), "Material,Tracking,Tracking.001,ArrayCopy");
    EXPECT_EQ(page->mpCPainInRefuge, nullptr);
    EXPECT_TRUE(page->mVpCMNumPanelInRefuge.empty());
    wtest::SaveShot(mpProperty, "property_modifier_page");

    // Typed into the tracking panel's target field and confirmed: the modifier takes it.
    Attribute_cls* tracking = box->GetPCAttribute("Tracking", 0);
    auto* target = dynamic_cast<wxTextCtrl*>(first->mVCInputItem[2].mpCWindow);
    ASSERT_NE(target, nullptr);
    Reveal(target);
    mMouse.TypeInto(target, "Cam");
    Flush();
    EXPECT_EQ(tracking->GetPCItem("Target=")->GetBodySTR(), "Cam");

    // The eye switches the modifier off; the close button deletes the other one.
    ClickCentre(HeaderButton(page->mpCMNumPain, ID_BTN_PANE_EYE, "Tracking"));
    Flush();
    EXPECT_FALSE(tracking->GetPCItem("Validity=")->GetBodyBOOL());
    EXPECT_EQ(page->mpCMNumPain->mVpCEyeButton[0]->mStatus, 0);
    ClickCentre(HeaderButton(page->mpCMNumPain, ID_BTN_PANE_CLOSE, "Tracking.001"));
    Flush();
    EXPECT_EQ(Panels(page), "Tracking,ArrayCopy");
    EXPECT_EQ(page->mVpCMNumPanel[0], first);

    // A panel dropped at the top: the page follows at its next refresh, with the same windows.
    MultiInputPanel_cls* copies = page->mVpCMNumPanel[1];
    page->mpCMNumPain->ProcDrop(page->mpCMNumPain->GetStrDragText("ArrayCopy"), 0);
    EXPECT_EQ(wxJoin(box->GetAstrAttribList(), ','), "Material,ArrayCopy,Tracking");
    EXPECT_EQ(Panels(page), "Tracking,ArrayCopy");
    page->UpdatePanels("VIEW3D");
    EXPECT_EQ(Panels(page), "Tracking,ArrayCopy") << "another tag changes nothing";
    page->UpdatePanels("PROPERTY_MODIFIER");
    EXPECT_EQ(Panels(page), "ArrayCopy,Tracking");
    EXPECT_EQ(page->mVpCMNumPanel[0], copies);
    EXPECT_EQ(page->mVpCMNumPanel[1], first);

    // A modifier that came without an announcement: the refresh rebuilds instead of failing.
    box->mLpCAttribute.push_back(new Tracking_cls("Silent", "Box"));
    page->UpdatePanels("PROPERTY_MODIFIER");
    EXPECT_EQ(Panels(page), "ArrayCopy,Tracking,Silent");
    EXPECT_EQ(page->mpCMNumPain->mVpCEyeButton.size(), 3u);

    // Another object: its own panels, none taken over.
    Pick("Dots");
    EXPECT_EQ(Panels(page), "");
    ShowPage(PROPERTY_PAGE_DATAPROC);
    EXPECT_TRUE(procs->mpCAddButton->IsEnabled());
    EXPECT_EQ(Panels(procs), "");
    wtest::SaveShot(mpProperty, "property_dataproc_page");
    // A processor added: the page lays itself and the window out, so its panel is in the
    // window's scrolled area.
    FromMenu(procs->mpCAddButton, 0);
    ASSERT_EQ(procs->mVpCMNumPanel.size(), 1u);
    MultiInputPanel_cls* added = procs->mVpCMNumPanel[0];
    wtest::Pump(100);
    EXPECT_TRUE(added->IsShownOnScreen());
    EXPECT_GT(added->GetSize().y, 20);
    const wxPoint top = mpProperty->CalcUnscrolledPosition(mpProperty->ScreenToClient(added->GetScreenPosition()));
    EXPECT_GE(mpProperty->GetVirtualSize().y, top.y + added->GetSize().y);
    wtest::SaveShot(mpProperty, "property_dataproc_added");
}

TEST_F(PropertyPagesTest, FiltersAreAddedDeletedSwitchedAndTheirButtonsAnswered)
{
    PropertyScene_cls* page = mpProperty->mpCScene;
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    ShowPage(PROPERTY_PAGE_SCENE);
    EXPECT_EQ(Panels(page), "") << "an empty stack: the button and an empty pane";
    EXPECT_TRUE(page->mpCAddButton->IsEnabled());

    FromMenu(page->mpCAddButton, 1);  // Blur
    FromMenu(page->mpCAddButton, 4);  // Remove Alpha
    FromMenu(page->mpCAddButton, 1);  // Blur again
    ASSERT_EQ(Panels(page), "Blur,Remove Alpha,Blur.001");
    MultiInputPanel_cls* a = page->mVpCMNumPanel[0];
    MultiInputPanel_cls* c = page->mVpCMNumPanel[2];
    ClickCentre(HeaderButton(page->mpCMNumPain, ID_BTN_PANE_CLOSE, "Remove Alpha"));
    Flush();
    EXPECT_EQ(Panels(page), "Blur,Blur.001");
    EXPECT_EQ(page->mVpCMNumPanel[0], a);
    EXPECT_EQ(page->mVpCMNumPanel[1], c);

    ClickCentre(HeaderButton(page->mpCMNumPain, ID_BTN_PANE_EYE, "Blur.001"));
    Flush();
    EXPECT_FALSE(filters->GetPCFromName("Blur.001")->IsValid());
    EXPECT_EQ(page->mpCMNumPain->mVpCEyeButton[1]->mStatus, 0);
    EXPECT_EQ(Panels(page), "Blur,Blur.001");

    // The legend: "Clear" sets no target.
    FromMenu(page->mpCAddButton, 6);
    ASSERT_EQ(Panels(page), "Blur,Blur.001,Legend");
    auto* legend = static_cast<Legend_cls*>(filters->GetPCFromName("Legend"));
    legend->SelectObject("Dots");
    Flush();
    MultiInputPanel_cls* panel = page->mVpCMNumPanel[2];
    wxWindow* clear = nullptr;
    for (InputItem_cls& row : panel->mVCInputItem)
        if (row.mID == LegendBuffer_cls::kClearButtonId) clear = row.mpCWindow;
    ClickCentre(clear);
    Flush();
    EXPECT_EQ(legend->mCTarget.GetBodySTR(), "None");

    // The overlay's file dialog starts at the last image file while it shows no picture.
    FromMenu(page->mpCAddButton, 5);
    ConfListContainer_cls* main = ProjectReader_cls::GetUpperReceiver(ProjectReader_cls::kPlaceMain);
    ASSERT_NE(main, nullptr);
    const wxString last = mDir.Write("last0001.png", "x");
    main->GetPCItem("LastFileIMG=")->SetBodyFromData(last);
    MultiInputPanel_cls* overlay = page->mVpCMNumPanel.back();
    wxWindow* browse = nullptr;
    for (InputItem_cls& row : overlay->mVCInputItem)
        if (row.mID == 5296) browse = row.mpCWindow;
    {
        FileDialogAnswer answer(mMouse, "");
        ClickCentre(browse);
        for (int waited = 0; !answer.shown && waited < 10000; waited += 50) wtest::Pump(50);
        for (int waited = 0; ClassProvider_cls::GetPCFileDialog()->mpCDialog && waited < 10000; waited += 50)
            wtest::Pump(50);
        EXPECT_EQ(answer.message, "Select Image File (Sequence)");
        EXPECT_EQ(answer.directory, wxFileName(last).GetPath());
        EXPECT_EQ(answer.file, "last0001.png");
    }
    EXPECT_EQ(filters->GetPCFromName("Overlay")->GetPCItem("strPath=")->GetBodySTR(), "NONE") << "cancelled";
    wtest::SaveShot(mpProperty, "property_scene_page");
}

TEST_F(PropertyPagesTest, RenderPageSizesPathsColoursAndChecks)
{
    PropertyRender_cls* page = mpProperty->mpCRender;
    ImageOutput_cls* out = ClassProvider_cls::GetPCImageOutput();
    ShowPage(PROPERTY_PAGE_RENDER);
    mpProperty->UpdatePanels("PROPERTY_RENDER");
    wtest::Pump(80);
    MultiInputPanel_cls* output = page->mpCOutput;
    auto shown = [&](int row) { return output->mVCInputItem[(size_t)row].mpCWindow->IsShown(); };
    EXPECT_EQ(out->mCSizeType.GetBodyINT(), 1);
    EXPECT_EQ(out->mCSizeIndex.GetBodyINT(), 6);
    EXPECT_TRUE(shown(page->miRowSizeIndex[1]));
    EXPECT_FALSE(shown(page->miRowSizeIndex[0]));
    EXPECT_EQ(static_cast<wxComboBox*>(output->mVCInputItem[(size_t)page->miRowSizeIndex[1]].mpCWindow)->GetValue(),
              "640x360");
    EXPECT_TRUE(shown(page->miRowDummyWidth));
    EXPECT_FALSE(shown(page->miRowWidth));
    EXPECT_EQ(page->mCDummyWidth.GetBodyINT(), 640);
    EXPECT_EQ(out->mCHeight.GetBodyINT(), 360);
    wtest::SaveShot(mpProperty, "property_render_page");

    // "4:3" keeps the index: 320 by 240 at the refresh that follows the choice.
    wxWindow* aspect = output->mVCInputItem[1].mpCWindow;
    Reveal(aspect);
    mMouse.Choose(aspect, -1);
    Flush();
    EXPECT_EQ(out->mCSizeType.GetBodyINT(), 0);
    EXPECT_EQ(out->mCWidth.GetBodyINT(), 320);
    EXPECT_EQ(out->mCHeight.GetBodyINT(), 240);
    EXPECT_TRUE(shown(page->miRowSizeIndex[0]));
    EXPECT_FALSE(shown(page->miRowSizeIndex[1]));

    // Typed path, then "jpg" chosen: the extension follows, as an undoable edit.
    const wxString dir = mDir.Path();
    auto* path = dynamic_cast<wxTextCtrl*>(output->mVCInputItem[(size_t)page->miRowPath + 1].mpCWindow);
    ASSERT_NE(path, nullptr);
    Reveal(path);
    mMouse.TypeInto(path, (dir + "/shot.png").utf8_str());
    Flush();
    EXPECT_EQ(out->mCFileFormat.GetBodySTR(), dir + "/shot.png");
    wxWindow* type = nullptr;
    for (InputItem_cls& row : output->mVCInputItem)
        if (row.mpCConfItem == &out->mCImageType) type = row.mpCWindow;
    Reveal(type);
    mMouse.Choose(type, 1);
    Flush();
    EXPECT_EQ(out->mCImageType.GetBodyINT(), 1);
    EXPECT_EQ(out->mCFileFormat.GetBodySTR(), dir + "/shot.jpg");
    EXPECT_NE(output->mVCInputItem[(size_t)page->miRowPath + 1].mpCWindow->GetBackgroundColour(),
              ClassProvider_cls::GetPCColorProvider()->GetColor("Error"));
    mMouse.Choose(type, -1);
    Flush();
    EXPECT_EQ(out->mCFileFormat.GetBodySTR(), dir + "/shot.png");

    // "Render Anim": the sequence question (answered Yes) tags the path; without a 3D view the
    // render stops there. "Render Snap" reports the missing view before anything else.
    std::vector<wxString> asked;
    auto saved = PropertyRender_cls::msfnMessage;
    static std::vector<wxString>* log = nullptr;
    log = &asked;
    PropertyRender_cls::msfnMessage = [](const wxString& text, const wxString&, long style) {
        log->push_back(text);
        return (style & wxYES_NO) ? (int)wxYES : (int)wxOK;
    };
    ClassProvider_cls::GetPCColorProvider()->mCGLBGAlphaType.SetBodyFromData(wxString("1"));
    ClickCentre(page->mpCButtonPanel->mVCInputItem[(size_t)page->miRowAnim].mpCWindow);
    Flush();
    EXPECT_EQ(out->mCFileFormat.GetBodySTR(), dir + "/shot%04d.png");
    ClickCentre(page->mpCButtonPanel->mVCInputItem[(size_t)page->miRowSnap].mpCWindow);
    PropertyRender_cls::msfnMessage = saved;
    EXPECT_EQ(wxJoin(wxArrayString(asked.size(), asked.data()), '|'),
              "Not Sequence. Append 4-digit tag ?|BG is transparent, but File format is not RGBA. Continue?|"
              "No Active 3DView Panel|No Active 3DView Panel");
    EXPECT_FALSE(ClassProvider_cls::GetPCTimeCtrl()->mbRecording);
    ClassProvider_cls::GetPCColorProvider()->mCGLBGAlphaType.SetBodyFromData(wxString("0"));

    // Copy and paste of the background colour through the clipboard.
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    wxCommandEvent copy(wxEVT_MENU, ID_MENU_COPY_COLOR);
    copy.SetInt(ID_BTN_RENDER_GLBG);
    page->GetEventHandler()->ProcessEvent(copy);
    wxString text;
    ASSERT_TRUE(PropertyBase_cls::ReadClipboardText(text));
    EXPECT_EQ(text, "COLOR=0.000000 0.000000 0.200000");
    PropertyBase_cls::PutClipboardText("COLOR=1 0 0");
    wxCommandEvent paste(wxEVT_MENU, ID_MENU_PASTE_COLOR);
    paste.SetInt(ID_BTN_RENDER_MASKBG);
    page->GetEventHandler()->ProcessEvent(paste);
    EXPECT_EQ(colors->GetColor("MaskBG"), wxColour(255, 0, 0));
    Flush();
    EXPECT_EQ(page->mpCBG->mVCInputItem[(size_t)page->miRowMaskBG].mpCWindow->GetBackgroundColour(), wxColour(255, 0, 0));
    wtest::SaveShot(mpProperty, "property_render_page_after");
}

}  // namespace
