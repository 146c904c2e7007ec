// The property window as a person uses it: a main frame with the outliner above the property
// window, objects of every class picked in the outliner, the icon strip, the pin, the object
// drop-down and the page texts; screenshots under the temporary folder (hv_widget_shots/).
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>


#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "MainFrameFixture.h"
#include "support/TestUtil.h"

namespace {

// A tetrahedron: 4 vertices, 4 faces.
const char* const kTetra =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
    "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";

// Presses keys while a pop-up menu is open: the menu takes them, the test waits for it.
struct MenuKeys {
    MenuKeys(wtest::Mouse& m, std::vector<int> keys) : mouse(m), mKeys(std::move(keys))
    {
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (mNext < mKeys.size()) mouse.mSim.Char(mKeys[mNext++]);
        });
        timer.Start(200);
    }
    ~MenuKeys() { timer.Stop(); }
    wtest::Mouse& mouse;
    std::vector<int> mKeys;
    size_t mNext = 0;
    wxTimer timer;
};

class PropertyTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        mpScene->AppendPrimitiveCommand(1, "Box");
        mpScene->AppendSceneObjCommand("Camera", "Cam");
        mpScene->AppendLightCommand(1, "Lamp");
        mpScene->AppendSceneObjCommand("CustomGrid", "Grid");
        mpScene->AppendSceneObjCommand("TextObj", "Label");
        mpScene->AppendSceneObjCommand("MeshObj", "Mesh");
        mpMesh = static_cast<MeshObj_cls*>(mpScene->GetPCFromName("Mesh"));
        mpMesh->mCPath.SetBodyFromData(wxString(mDir.Write("tetra.obj", kTetra)));
        mpMesh->CheckLoad();

        // The outliner above one property window, as in the program's own layout.
        OpenFrame(L"SplittableWindow::SeparatePanel::H::200\nPanelA\nSplittableWindow::Panel\nwxPanelEX::OUTLINER\n"
                  L"SplittableWindow::Close\nPanelB\nSplittableWindow::Panel\nwxPanelEX::PROPERTY\n"
                  L"SplittableWindow::Close\nSplittableWindow::Close\n",
                  560, 760);
        SplittableWindow_cls* top = mpFrame->mpCSplittableWindow;
        mpOutliner = static_cast<Outliner_cls*>(top->mpCChildSWindow[0]->GetPCPanel());
        mpProperty = static_cast<Property_cls*>(top->mpCChildSWindow[1]->GetPCPanel());
        ASSERT_EQ(mpProperty->GetName(), "PROPERTY");
        mpFormat = mpProperty->mpCFormat;
        mpInfo = mpProperty->mpCInfo;
        wtest::Pump(100);
    }
    // The queued refreshes, as the idle loop hands them out.
    void Flush()
    {
        mpMain->UpdatePanelsFlush();
        wtest::Pump(60);
    }
    // A press on the object's row in the outliner.
    void Pick(const wxString& name)
    {
        OutlinerMain_cls* list = mpOutliner->mpCOutlinerMain;
        list->Refresh();
        list->Update();
        wtest::Pump(40);
        const int row = list->mAstrItemName.Index(name);
        ASSERT_NE(row, wxNOT_FOUND) << name;
        const int lh = list->GetLineHeight();
        wtest::Pump(450);  // not a double-click with the press before
        mMouse.Click(list, wxPoint(62 + 24 * list->mVDepth.at((size_t)row), row * lh + lh / 2));
        Flush();
    }
    void ShowPage(int page)
    {
        IconSelector_cls* strip = mpProperty->mpCIconSelector;
        for (size_t cell = 0; cell < strip->mVStrLabel.size(); ++cell)
            if (strip->mVStrLabel[cell] == Property_cls::msPageName[page])
                mMouse.Click(strip, wxPoint(37 * (int)cell + 18, 20));
        wtest::Pump(80);
    }
    static wxString Panels(PropertyBase_cls* page)
    {
        if (!page->mpCMNumPain) return "-";
        wxArrayString names;
        for (MultiInputPanel_cls* p : page->mpCMNumPain->mVpCMNumPanelLink) names.Add(p->GetName());
        return wxJoin(names, ',');
    }
    wxString Text() { return mpInfo->mpCStaticInfo->GetLabelText(); }
    static wxString Link(PropertyBase_cls* page) { return page->mCLinkedObject.GetBodySTR(); }
    static wxString Label(PropertyBase_cls* page) { return page->mpCObjName->GetLabel(); }

    hvtest::TempDir mDir;
    MeshObj_cls* mpMesh = nullptr;
    Outliner_cls* mpOutliner = nullptr;
    Property_cls* mpProperty = nullptr;
    PropertyFormat_cls* mpFormat = nullptr;
    PropertyInfo_cls* mpInfo = nullptr;
};

TEST_F(PropertyTest, TheStripShowsTheBuiltPagesAndTheLayoutTextKeepsThePage)
{
    IconSelector_cls* strip = mpProperty->mpCIconSelector;
    // The pages of later work are not offered; the first built page stands in for them.
    EXPECT_EQ(wxJoin(wxArrayString(strip->mVStrLabel.size(), strip->mVStrLabel.data()), ','), "format,information");
    EXPECT_EQ(mpProperty->GetPageIndex(), PROPERTY_PAGE_FORMAT);
    EXPECT_TRUE(mpFormat->IsShown());
    EXPECT_FALSE(mpInfo->IsShown());
    EXPECT_EQ(strip->GetStrCaption(), "format");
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
    } cases[] = {{"7", 7}, {"99", 7}, {"-3", 6}, {"x", 6}, {"2", 6}};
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
        wtest::Pump(100);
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
        bool empty;  // the information text
    } cases[] = {{"Box", "Interpolate", true},   {"Cam", "", true},   {"Lamp", "", true},
                 {"Grid", "", true},             {"Label", "", true}, {"Mesh", "Format.Wavefront", false}};
    for (const auto& c : cases) {
        Pick(c.name);
        EXPECT_EQ(Link(mpFormat), "SceneObjCtrl::Obj::" + wxString(c.name));
        EXPECT_EQ(Label(mpInfo), "SceneObjCtrl::Obj::" + wxString(c.name));
        EXPECT_EQ(Panels(mpFormat), c.format) << c.name;
        EXPECT_EQ(Panels(mpInfo), "") << c.name;
        if (c.empty) {
            EXPECT_EQ(Text(), "Empty") << c.name;
        }
        ShowPage(PROPERTY_PAGE_FORMAT);
        wtest::SaveShot(mpFrame, wxString("property_format_") + c.name);
        ShowPage(PROPERTY_PAGE_INFO);
        wtest::SaveShot(mpFrame, wxString("property_info_") + c.name);
    }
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
        wtest::Pump(100);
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

}  // namespace
