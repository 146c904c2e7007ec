// The property window as a person uses it: a main frame with the outliner above the property
// window, objects of every class picked in the outliner, the icon strip, the pin, the object
// drop-down and the page texts; screenshots under the temporary folder (hv_widget_shots/).
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleFormat.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/FORMAT/clsParticleFormatPanel.h"
#include "PropertyFixture.h"

namespace {

TEST_F(PropertyTest, TheStripShowsTheBuiltPagesAndTheLayoutTextKeepsThePage)
{
    IconSelector_cls* strip = mpProperty->mpCIconSelector;
    // Every page is offered; the render page comes first.
    const int first = PROPERTY_PAGE_RENDER;
    EXPECT_EQ(wxJoin(wxArrayString(strip->mVStrLabel.size(), strip->mVStrLabel.data()), ','),
              "render,scene filter,object,material,modifier,data process,format,information");
    EXPECT_EQ(mpProperty->GetPageIndex(), first);
    EXPECT_TRUE(mpProperty->GetPCPage(first)->IsShown());
    EXPECT_FALSE(mpFormat->IsShown());
    EXPECT_EQ(strip->GetStrCaption(), Property_cls::msPageName[first]);
    EXPECT_EQ(mpProperty->mpCObject->GetName(), "PROPERTY_OBJECT");
    EXPECT_EQ(mpProperty->mpCRender->GetName(), "PROPERTY_RENDER");
    EXPECT_EQ(mpProperty->mpCScene->GetName(), "PROPERTY_SCENE");
    EXPECT_EQ(mpProperty->mpCModifier->GetName(), "PROPERTY_MODIFIER");
    EXPECT_EQ(mpProperty->mpCDataProc->GetName(), "PROPERTY_DATAPROC");
    EXPECT_EQ(mpMaterial->GetName(), "PROPERTY_MATERIAL");
    EXPECT_EQ(mpFormat->GetName(), "PROPERTY_FORMAT");
    EXPECT_EQ(mpInfo->GetName(), "PROPERTY_INFO");
    EXPECT_EQ(wtest::PixelAt(wtest::Grab(strip), 300, 2), wxColour(188, 218, 254));

    ShowPage(PROPERTY_PAGE_INFO);
    EXPECT_EQ(mpProperty->GetPageIndex(), PROPERTY_PAGE_INFO);
    EXPECT_TRUE(mpInfo->IsShown());
    EXPECT_FALSE(mpFormat->IsShown());
    EXPECT_EQ(strip->GetStrCaption(), "information");
    wtest::SaveShot(mpProperty, "property_info_page");

    // Layout text: written as the page shown, read back byte for byte; numbers outside the
    // pages are clamped.
    auto write = [&] {
        wxString out;
        mpProperty->wxPanelEX::Serialize(out);
        return out;
    };
    auto read = [&](const char* selector) {
        std::wistringstream in(wxString::Format("Selector=%s\nConfItemList::End\n", selector).ToStdWstring());
        mpProperty->wxPanelEX::ReadStrLine(in, "ConfItemList", "Begin::PropertyPanel");
        wtest::Pump(40);
    };
    EXPECT_EQ(write(), "wxPanelEX::PROPERTY\nConfItemList::Begin::PropertyPanel\nSelector=7\nConfItemList::End\n");
    read("6");
    EXPECT_TRUE(mpFormat->IsShown());
    EXPECT_FALSE(mpInfo->IsShown());
    EXPECT_EQ(write(), "wxPanelEX::PROPERTY\nConfItemList::Begin::PropertyPanel\nSelector=6\nConfItemList::End\n");
    const struct {
        const char* text;
        int page;
    } cases[] = {{"7", 7}, {"99", 7}, {"-3", first}, {"x", first}, {"1", 1}, {"3", 3}, {"6", 6}};
    for (const auto& c : cases) {
        read(c.text);
        EXPECT_EQ(mpProperty->GetPageIndex(), c.page) << c.text;
        EXPECT_EQ(mpInfo->IsShown(), c.page == 7) << c.text;
    }
    // A block of another tag is not the window's.
    std::wistringstream other(L"Selector=7\nConfItemList::End\n");
    mpProperty->wxPanelEX::ReadStrLine(other, "ConfItemList", "Begin::View3DPanel");
    EXPECT_EQ(mpProperty->GetPageIndex(), 6);

    // The View menu's one item toggles the header's manage buttons.
    const bool shown = mpProperty->mpCPanelBar->mbItemShown;
    {
        MenuKeys keys(mMouse, {WXK_DOWN, WXK_RETURN});
        mMouse.Click(mpProperty->mpCView, wxPoint(5, 5));
        keys.Wait();
    }
    wtest::Pump(100);
    EXPECT_NE(mpProperty->mpCPanelBar->mbItemShown, shown);
}

TEST_F(PropertyTest, PagesFollowTheOutlinerForObjectsOfEveryClass)
{
    // Nothing active when the window was made: empty pages under the first label.
    EXPECT_EQ(Label(mpInfo), "dummy");
    EXPECT_EQ(Link(mpFormat), "None");
    EXPECT_EQ(Panels(mpFormat), "-");
    EXPECT_EQ(Text(), "");

    const struct {
        const char* name;
        const char* format;
        const char* info;
        bool empty;  // the information text
    } cases[] = {{"Box", "Interpolate", "", true},
                 {"Cam", "", "", true},
                 {"Lamp", "", "", true},
                 {"Grid", "", "", true},
                 {"Label", "", "", true},
                 {"Mesh", "Format.Wavefront", "", false},
                 {"Dots", "Interpolate,Format.Main,Header,Body", "Particle.InfoIndex", false}};
    for (const auto& c : cases) {
        Pick(c.name);
        EXPECT_EQ(Link(mpFormat), "SceneObjCtrl::Obj::" + wxString(c.name));
        EXPECT_EQ(Label(mpInfo), "SceneObjCtrl::Obj::" + wxString(c.name));
        EXPECT_EQ(Panels(mpFormat), c.format) << c.name;
        EXPECT_EQ(Panels(mpInfo), c.info) << c.name;
        if (c.empty) {
            EXPECT_EQ(Text(), "Empty") << c.name;
        }
        ShowPage(PROPERTY_PAGE_FORMAT);
        wtest::SaveShot(mpFrame, wxString("property_format_") + c.name);
        ShowPage(PROPERTY_PAGE_INFO);
        wtest::SaveShot(mpFrame, wxString("property_info_") + c.name);
    }
    Pick("Mesh");
    EXPECT_TRUE(Text().StartsWith("Vertex Number:4\nFace Number:4\n")) << Text();

    // A format value changed by undo shows again after the next refresh.
    ShowPage(PROPERTY_PAGE_FORMAT);
    MultiInputPanel_cls* wavefront = mpFormat->mpCMNumPain->GetPCMNum("Format.Wavefront");
    ASSERT_TRUE(wavefront);
    InputItem_cls* coords = wavefront->GetPCInputItem(&mpMesh->mCWavefrontCoord);
    ASSERT_TRUE(coords);
    AtoiComboCtrl_cls* box = dynamic_cast<AtoiComboCtrl_cls*>(coords->mpCWindow);
    ASSERT_TRUE(box);
    mpMesh->mCWavefrontCoord.PushCommandPair("2");
    mpProperty->UpdatePanels("PROPERTY_FORMAT");
    EXPECT_EQ(box->GetValueInt(), 2);
    ClassProvider_cls::GetPCUndo()->Undo();
    mpProperty->UpdatePanels("PROPERTY_FORMAT");
    EXPECT_EQ(mpMesh->mCWavefrontCoord.GetBodyINT(), 0);
    EXPECT_EQ(box->GetValueInt(), 0);

    // Refresh tags: each page acts on its own name and "ALL" only.
    Pick("Cam");
    mpInfo->mpCStaticInfo->SetLabelText("");
    mpProperty->UpdatePanels("PROPERTY_FORMAT");
    EXPECT_EQ(Text(), "");
    mpProperty->UpdatePanels("PROPERTY_MATERIAL");
    EXPECT_EQ(Text(), "");
    mpProperty->UpdatePanels("ALL");
    EXPECT_EQ(Text(), "Empty");
}

TEST_F(PropertyTest, PinDropDownRenameAndDeleteMoveTheLinks)
{
    Pick("Mesh");
    ShowPage(PROPERTY_PAGE_FORMAT);
    // The pin keeps the format page on the mesh; the information page follows.
    wxWindow* pin = mpFormat->FindWindow(ID_BTN_PROPERTY_PIN);
    ASSERT_TRUE(pin);
    mMouse.Click(pin, wxPoint(10, 10));
    wtest::Pump(60);
    EXPECT_TRUE(mpFormat->mCPinned.GetBodyBOOL());
    Pick("Box");
    EXPECT_EQ(Link(mpFormat), "SceneObjCtrl::Obj::Mesh");
    EXPECT_EQ(Link(mpInfo), "SceneObjCtrl::Obj::Box");
    // Picking the pinned object itself again rebuilds the pinned page.
    // A rebuilt page has a new pane; the old one is marked to tell them apart.
    auto markPane = [&] { mpFormat->mpCMNumPain->SetName("old"); };
    auto rebuilt = [&] { return mpFormat->mpCMNumPain && mpFormat->mpCMNumPain->GetName() != "old"; };
    markPane();
    mpScene->Select("", false, true, false);
    Pick("Mesh");
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(Panels(mpFormat), "Format.Wavefront");

    // The drop-down of any page moves every bound page, pinned or not, to the picked object;
    // the scene's active object stays.
    ShowPage(PROPERTY_PAGE_INFO);
    wxWindow* arrow = mpInfo->FindWindow(ID_BTN_PROPERTY_DROPDOWN);
    ASSERT_TRUE(arrow);
    {
        MenuKeys keys(mMouse, {WXK_DOWN, WXK_RETURN});  // the first object in the list
        mMouse.Click(arrow, wxPoint(7, 7));
        keys.Wait();
    }
    wtest::Pump(100);
    wxArrayString names;
    mpScene->GetDirectChildrensName(names);
    const wxString first = "SceneObjCtrl::Obj::" + names[0];
    EXPECT_EQ(Link(mpFormat), first);
    EXPECT_EQ(Link(mpInfo), first);
    EXPECT_EQ(mpScene->GetActiveObjectName(), "Mesh");
    // A paging or "No Item" entry changes nothing.
    wxCommandEvent none(wxEVT_MENU, ID_MENU_SELECTOR_FIRST + 40);
    mpInfo->OnPopMenu(none);
    EXPECT_EQ(Link(mpInfo), first);

    // Renames follow the linked object, whatever its old name holds.
    mpProperty->SelectObject("Mesh");
    wxString current = "Mesh";
    for (const char* name : {"Obj", "SceneObjCtrl", "Mesh2"}) {
        mpScene->RenameCommand(current, name);
        current = name;
        EXPECT_EQ(Link(mpInfo), "SceneObjCtrl::Obj::" + wxString(name));
        EXPECT_EQ(Label(mpFormat), "SceneObjCtrl::Obj::" + wxString(name));
        EXPECT_EQ(Panels(mpFormat), "Format.Wavefront") << name;
    }
    // Deleting another object rebuilds the linked pages; deleting the linked one empties them.
    markPane();
    mpScene->Select("Grid", false, true, false);
    mpScene->DeleteItemsCommand();
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(Link(mpFormat), "SceneObjCtrl::Obj::Mesh2");
    mpScene->Select("Mesh2", false, true, false);
    Flush();
    EXPECT_FALSE(Text().empty());
    mpScene->DeleteItemsCommand();
    Flush();
    EXPECT_EQ(Link(mpFormat), "None");
    EXPECT_EQ(Label(mpInfo), "None");
    EXPECT_EQ(Panels(mpFormat), "-");
    EXPECT_EQ(Panels(mpInfo), "-");
    EXPECT_EQ(Text(), "");
    wtest::SaveShot(mpProperty, "property_deleted");

    // The colour dialog: cancelled (here: another one is showing) gives nothing, a choice
    // gives three values in [0, 1].
    wxColourDialogEX::msShowing = 1;
    EXPECT_TRUE(mpInfo->GetColorFromDialog(wxColour(10, 20, 30)).empty());
    wxColourDialogEX::msShowing = 0;
    wxTimer ok;
    ok.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        wxColourDialogEX* d = ClassProvider_cls::GetPCColourDialog();
        if (d->IsModal()) d->EndModal(wxID_OK);
    });
    ok.Start(300);
    const std::vector<float> rgb = mpInfo->GetColorFromDialog(wxColour(255, 0, 51));
    ok.Stop();
    ASSERT_EQ(rgb.size(), 3u);
    EXPECT_FLOAT_EQ(rgb[0], 1.0f);
    EXPECT_FLOAT_EQ(rgb[1], 0.0f);
    EXPECT_FLOAT_EQ(rgb[2], 0.2f);
}

TEST_F(PropertyTest, TheInformationPageFitsOnlyWhenItsLineCountChanges)
{
    Pick("Mesh");
    ShowPage(PROPERTY_PAGE_INFO);
    const wxString text = Text();
    ASSERT_FALSE(text.empty());
    // A fit lays out the property window and sends it a size event; count those.
    int fits = 0;
    mpProperty->Bind(wxEVT_SIZE, [&](wxSizeEvent& e) {
        ++fits;
        e.Skip();
    });
    wtest::Pump(100);
    fits = 0;
    // The same text again touches nothing; a new text with as many lines keeps the size; a
    // line more fits the page once.
    mpProperty->UpdatePanels("PROPERTY_INFO");
    mpInfo->CheckLineNumber("x" + text);
    wtest::Pump(100);
    EXPECT_EQ(fits, 0);
    mpInfo->mpCStaticInfo->SetLabelText(text + "more\n");
    mpInfo->CheckLineNumber(text + "more\n");
    wtest::Pump(100);
    EXPECT_EQ(fits, 1);
    EXPECT_EQ(mpInfo->GetSize().y, mpInfo->GetBestSize().y);
    mpInfo->CheckLineNumber(text + "more\n");
    wtest::Pump(100);
    EXPECT_EQ(fits, 1);
}

TEST_F(PropertyTest, ParticleObjectsSearchIDsAndEditTheirFileLayout)
{
    // The information panel sits directly below the header, the text below it, however often
    // the page is rebuilt.
    for (const char* name : {"Dots", "Box", "Dots"}) Pick(name);
    ShowPage(PROPERTY_PAGE_INFO);
    EXPECT_EQ(Panels(mpInfo), "Particle.InfoIndex");
    EXPECT_EQ(mpInfo->GetSizer()->GetItem(1)->GetWindow(), mpInfo->mpCMNumPain);
    EXPECT_EQ(mpInfo->GetSizer()->GetItem(2)->GetWindow(), mpInfo->mpCStaticInfo);
    EXPECT_FALSE(Text().empty());

    // The ID search, typed and pressed as a person does, over a frame of 20 particles with
    // the IDs 4700 to 4719.
    const bool values[3] = {false, false, false};
    ASSERT_TRUE(mpDots->mpCCurrent->Allocate(20, false, false, false, true, false, values));
    for (int i = 0; i < 20; ++i) mpDots->mpCCurrent->mpID[i] = 4700 + i;
    mpDots->mpCCurrent->mNumParticle = 20;
    static wxString shown;  // what the message box would say, and its title
    auto* const showBox = PropertyInfo_cls::msfnShowMessage;
    PropertyInfo_cls::msfnShowMessage = [](const wxString& text, const wxString& caption) {
        shown = text + "|" + caption;
    };
    MultiInputPanel_cls* panel = mpInfo->mpCMNumPain->GetPCMNum("Particle.InfoIndex");
    ASSERT_TRUE(panel);
    wxTextCtrl* id = dynamic_cast<wxTextCtrl*>(panel->GetPCInputItem(&mpDots->mCInfoID)->mpCWindow);
    wxWindow* search = mpInfo->FindWindow(ID_BTN_PARTICLE_SEARCH_ID);
    ASSERT_TRUE(id && search);
    wtest::SaveShot(mpProperty, "property_info_particle");
    const struct {
        const char* typed;
        const char* answer;
    } searches[] = {{"4711", "index:11 ID:4711|ID Search"}, {"99999", "Not Found|ID Search"}};
    for (const auto& c : searches) {
        mMouse.TypeInto(id, c.typed);
        mMouse.Click(search, wxPoint(search->GetSize().x / 2, search->GetSize().y / 2));
        wtest::Pump(60);
        EXPECT_EQ(shown, c.answer);
    }
    PropertyInfo_cls::msfnShowMessage = showBox;

    // The format page: a row added to the header rebuilds the page with one row more.
    ShowPage(PROPERTY_PAGE_FORMAT);
    ParticleFormat_cls& format = *mpDots->mpCFormat;
    auto markPane = [&] { mpFormat->mpCMNumPain->SetName("old"); };
    auto rebuilt = [&] { return mpFormat->mpCMNumPain && mpFormat->mpCMNumPain->GetName() != "old"; };
    auto press = [&](int id) {
        wxWindow* button = mpFormat->FindWindow(id);
        ASSERT_TRUE(button) << id;
        mMouse.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        wtest::Pump(80);
    };
    auto rows = [&](const char* name) {
        return (int)mpFormat->mpCMNumPain->GetPCMNum(name)->mVCInputItem.size();
    };
    const int headerRows = rows("Header");
    for (int id : {ID_PARTICLE_HEADER_ADD + 1, ID_PARTICLE_HEADER_ADD + 2}) {
        markPane();
        press(id);
        EXPECT_TRUE(rebuilt()) << id;
    }
    EXPECT_EQ(format.mAstrHeader.size(), 4u);
    EXPECT_GT(rows("Header"), headerRows);
    wtest::SaveShot(mpProperty, "property_format_particle");
    // Moving a body token up keeps the rows: no rebuild, the choices show the new order.
    markPane();
    press(ID_PARTICLE_BODY_UP + 1);
    EXPECT_FALSE(rebuilt());
    EXPECT_EQ(wxJoin(format.mAstrBodyBinary, ','), "Type(int),XYZ(float),Size(float)");
    EXPECT_EQ(format.mVCItemBody[0]->GetBodyINT(), ParticleFormatTable_cls::GetTypeIndexBody("Type(int)", 1));
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(wxJoin(format.mAstrBodyBinary, ','), "XYZ(float),Type(int),Size(float)");

    // A changed header choice is read back as the list's command.
    MultiInputPanel_cls* header = mpFormat->mpCMNumPain->GetPCMNum("Header");
    AtoiComboCtrl_cls* choice = dynamic_cast<AtoiComboCtrl_cls*>(
        header->GetPCInputItem(format.mVCItemHeader[1].get())->mpCWindow);
    ASSERT_TRUE(choice);
    choice->SetValueInt(ParticleFormatTable_cls::GetTypeIndexHeader("ParticleNumber"));
    wxCommandEvent changed(wxEVT_COMBOBOX, choice->GetId());
    changed.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(changed);
    wtest::Pump(40);
    EXPECT_EQ(format.mAstrHeader[1], "ParticleNumber");
    ClassProvider_cls::GetPCUndo()->Undo();  // one step
    EXPECT_EQ(format.mAstrHeader[1], "Time");

    // Pinned to the particle object, the page keeps it while the box is picked, and switching
    // the data from binary to text still rebuilds it, with the text body.
    press(ID_BTN_PROPERTY_PIN);
    Pick("Box");
    EXPECT_EQ(Link(mpFormat), "SceneObjCtrl::Obj::Dots");
    markPane();
    format.mCDataType.PushCommandPair("0");
    Flush();
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(mpFormat->mnConnectedDataType, 0);
    EXPECT_EQ(Link(mpInfo), "SceneObjCtrl::Obj::Dots");  // the unpinned page follows the rebuild
    EXPECT_EQ(format.mNumBodyRow, (int)format.mAstrBodyAscii.size());
    wtest::SaveShot(mpProperty, "property_format_particle_text");
}

}  // namespace
