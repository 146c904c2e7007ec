// The program's own window at its own size (the initial layout in 1280 by 960) as a user meets
// it: the terminal stays clean on the paths where the toolkit or the drawing library once
// complained (a drop-down closed with Escape and a key after it, panels at their smallest, a
// window narrower than its status bar, the preference window and its pages), the particle ID
// search reads the ID typed, and a height field's information page tells what the view draws.
// Screenshots under the temporary folder (hv_widget_shots/).
#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/toolbar.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "TIME/clsTimeCtrl.h"
#include "SIMDATA/clsParticleForRender.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PREFERENCE/clsPreferenceGUI.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "APP/ProgramWindowFixture.h"
#include "MainFrameFixture.h"
#include "PropertyFixture.h"
#include "clsRibbonUI.h"
#include "support/PngFixture.h"
#include "support/StderrCapture.h"
#include "support/TestUtil.h"

namespace {

template <class T>
void CollectAll(wxWindow* in, std::vector<T*>& out)
{
    for (wxWindow* child : in->GetChildren()) {
        if (T* found = dynamic_cast<T*>(child)) out.push_back(found);
        CollectAll(child, out);
    }
}

using apptest::SplitNodes;

// Pumps until the condition holds (at most a long while, for a test that fails).
template <class F>
bool WaitFor(F done)
{
    for (int waited = 0; waited < 10000; waited += 50) {
        if (done()) return true;
        wtest::Pump(50);
    }
    return done();
}

// What the program printed to the terminal that a user would take for a fault.
void ExpectClean(const std::string& printed)
{
    std::fputs(printed.c_str(), stderr);
    for (const char* word : {"CRITICAL", "WARNING", "BUG", "Invalid rectangle"})
        EXPECT_EQ(printed.find(word), std::string::npos) << word << " in:\n" << printed;
}

class DefaultWindowTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        mpScene->AppendPrimitiveCommand(1, "Box");
        mpScene->AppendSceneObjCommand("Particle", "Dots");
    }
    void Open()
    {
        OpenDefaultLayout();
        mpMain->UpdatePanelsFlush();
        wtest::Pump(100);
    }
    // The layout, with the object picked in its outliner: the property window that shows it,
    // null when the layout has no such windows or no such object.
    Property_cls* OpenWithPicked(const wxString& name)
    {
        Open();
        auto* property = static_cast<Property_cls*>(PanelOf("PROPERTY"));
        auto* outliner = static_cast<Outliner_cls*>(PanelOf("OUTLINER"));
        if (!property || !outliner || !PickInOutliner(mMouse, outliner, name)) return nullptr;
        mpMain->UpdatePanelsFlush();
        return property;
    }
    // The panel of a type in the layout, null when none shows it.
    wxPanelEX* PanelOf(const wxString& name)
    {
        std::vector<wxPanelEX*> panels;
        CollectAll(mpFrame, panels);
        for (wxPanelEX* p : panels)
            if (p->GetName() == name && p->mpCOwner && p->IsShown()) return p;
        return nullptr;
    }
};

TEST_F(DefaultWindowTest, AKindDropDownClosedWithEscapeAndAKeyAfterItPrintNothing)
{
    Open();
    StderrCapture terminal;
    // The property window's kind drop-down opened and closed with Escape, a click on the
    // window's header bar beside its controls, and Shift+F4: the panel becomes the console.
    wxPanelEX* property = PanelOf("PROPERTY");
    ASSERT_TRUE(property);
    std::vector<wxBitmapComboBox*> kinds;
    CollectAll(property->mpCPanelBar, kinds);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_TRUE(mMouse.OpenAndEscape(kinds[0]));
    wxWindow* view = static_cast<Property_cls*>(property)->mpCView;
    const wxPoint beside = property->mpCPanelBar->ScreenToClient(view->GetScreenRect().GetTopRight()) + wxPoint(8, 8);
    mMouse.Click(property->mpCPanelBar, beside);
    mMouse.KeyDown(WXK_F4, wxMOD_SHIFT);
    mMouse.KeyUp(WXK_F4, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return !PanelOf("PROPERTY"); }));
    EXPECT_TRUE(PanelOf("CONSOLE"));

    // The timeline's key-type drop-down the same way, the key pressed while it keeps the focus.
    wxPanelEX* timeline = PanelOf("TIMELINE");
    ASSERT_TRUE(timeline);
    std::vector<wxBitmapComboBox*> keyTypes;
    CollectAll(timeline, keyTypes);
    ASSERT_EQ(keyTypes.size(), 2u);  // the kind and the key type
    EXPECT_TRUE(mMouse.OpenAndEscape(keyTypes[1]));
    mMouse.KeyDown(WXK_F4, wxMOD_SHIFT);
    mMouse.KeyUp(WXK_F4, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return !PanelOf("TIMELINE"); }));
    wtest::SaveShot(mpFrame, "default_window_two_consoles");
    ExpectClean(terminal.Stop());
}

TEST_F(DefaultWindowTest, PanelsAtTheirSmallestSizesPrintNothing)
{
    Open();
    StderrCapture terminal;
    // Every divider dragged with the pointer to either end, and back to its middle.
    std::vector<SplittableWindow_cls*> nodes;
    SplitNodes(mpFrame->mpCSplittableWindow, nodes);
    ASSERT_EQ(nodes.size(), 3u);
    for (SplittableWindow_cls* node : nodes) {
        const bool vertical = node->GetSplitMode() == wxSPLIT_VERTICAL;
        const wxSize size = node->GetClientSize();
        const int full = vertical ? size.x : size.y;
        auto along = [&](int at) { return vertical ? wxPoint(at, size.y / 2) : wxPoint(size.x / 2, at); };
        for (int end : {0, full, full / 2}) {
            mMouse.MoveTo(node, along(node->GetSashPosition() + node->GetSashSize() / 2), 80);
            mMouse.Down();
            mMouse.MoveTo(node, along((node->GetSashPosition() + end) / 2));
            mMouse.MoveTo(node, along(end));
            mMouse.Up(120);
            mpMain->UpdatePanelsFlush();
            wtest::Pump(100);
            // Each side keeps the least room its panels ask for (the timeline its play strip).
            auto least = [&](wxWindow* side) {
                const wxSize min = side->GetMinSize();
                return std::max(node->GetMinimumPaneSize(), vertical ? min.x : min.y);
            };
            const int first = least(node->GetWindow1()), second = least(node->GetWindow2());
            if (end == 0) {
                EXPECT_EQ(node->GetSashPosition(), first);
            } else if (end == full) {
                EXPECT_GE(node->GetSashPosition(), full - second - node->GetSashSize() - 1);
            }
            if (end == 0 && node == nodes.back()) wtest::SaveShot(mpFrame, "default_window_smallest_outliner");
        }
    }
    // The scene's length changed, down to one frame and up again.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    for (int length : {1, 2000, 100}) {
        time->SetFrameMaxCommand(length);
        mpMain->UpdatePanelsFlush();
        wtest::Pump(100);
    }
    // The window narrower than its status bar's fixed fields, while the stretching fields get
    // a new text; then so low that the views have no height left.
    mpFrame->SetSize(500, 400);
    wtest::Pump(200);
    mpFrame->SetGauge(40, true);
    mpMain->UpdatePanelsFlush();
    wtest::Pump(200);
    EXPECT_EQ(mpFrame->GetStatusBar()->GetStatusText(2), "40%");
    wtest::SaveShot(mpFrame, "default_window_narrow");
    for (const wxSize& tiny : {wxSize(300, 120), wxSize(60, 60)}) {
        mpFrame->SetSize(tiny);
        wtest::Pump(200);
        mpFrame->SetGauge(tiny.x / 10, true);
        mpMain->UpdatePanelsFlush();
        wtest::Pump(200);
    }
    mpFrame->SetSize(1280, 960);
    wtest::Pump(200);
    ExpectClean(terminal.Stop());
}

// A window holding the property window alone, shrunk until the panel is lower than its scroll
// bars need, then given its size back: the bars hide meanwhile and come back.
TEST_F(DefaultWindowTest, TheOnlyPanelOfAWindowShrunkToItsRibbonPrintsNothing)
{
    OpenFrame(L"SplittableWindow::Panel\nwxPanelEX::PROPERTY\nSplittableWindow::Close\n", 600, 500);
    auto* property = static_cast<Property_cls*>(PanelOf("PROPERTY"));
    ASSERT_TRUE(property);
    EXPECT_TRUE(property->IsScrollbarShown(wxVERTICAL));
    StderrCapture terminal;
    for (const wxSize& size : {wxSize(300, 200), wxSize(200, 160), wxSize(200, 140)}) {
        mpFrame->SetSize(size);
        wtest::Pump(200);
    }
    EXPECT_LT(property->GetSize().y, 40);
    EXPECT_FALSE(property->IsScrollbarShown(wxVERTICAL));
    mpFrame->SetSize(600, 500);
    wtest::Pump(200);
    EXPECT_TRUE(property->IsScrollbarShown(wxVERTICAL));
    ExpectClean(terminal.Stop());
}

TEST_F(DefaultWindowTest, ThePreferenceWindowAndEachOfItsPagesPrintNothing)
{
    Open();
    StderrCapture terminal;
    // The ribbon's Preference tool, clicked.
    RibbonUI_cls* ribbon = mpFrame->mpCRibbonUI;
    wxRibbonToolBar* tools = nullptr;
    for (size_t p = 0; p < ribbon->mVpCPage.size() && !tools; ++p)
        for (wxRibbonToolBar* tb : ribbon->mVpCPage[p]->mVpCToolBar)
            if (tb->GetToolPos(ID_RBN_PREFERENCE) != wxNOT_FOUND) {
                ribbon->mpCRibbonBar->SetActivePage(p);
                tools = tb;
            }
    ASSERT_TRUE(tools);
    wtest::Pump(150);
    const wxRect r = tools->GetToolRect(ID_RBN_PREFERENCE);
    mMouse.Click(tools, wxPoint(r.x + r.width / 3, r.y + r.height / 2));
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    ASSERT_TRUE(WaitFor([&] { return pref->IsGUIShownOnScreen(); }));
    wtest::Pump(300);  // the first layouts of the shown window
    auto* gui = dynamic_cast<PreferenceGUI_cls*>(pref->GetPCGUI());
    ASSERT_TRUE(gui);
    // Every page, chosen by its tab.
    wxNotebook* tabs = gui->mpCNotebook;
    const char* shots[] = {"mouse", "performance", "gl", "shortcut", "text_editor"};
    for (int page = (int)tabs->GetPageCount() - 1; page >= 0; --page) {
        bool clicked = false;
        for (int y = 4; y < 40 && !clicked; y += 4)
            for (int x = 2; x < tabs->GetClientSize().x && !clicked; x += 3)
                if (tabs->HitTest(wxPoint(x, y)) == page) {
                    mMouse.Click(tabs, wxPoint(x + 6, y + 4));
                    clicked = true;
                }
        EXPECT_TRUE(WaitFor([&] { return tabs->GetSelection() == page; })) << page;
        wtest::SaveShot(gui, wxString("default_window_preference_") + shots[page]);
    }
    // Each check box of the mouse page has the room its box and label need.
    std::vector<wxCheckBox*> boxes;
    CollectAll(gui->mpCMNumMouse, boxes);
    ASSERT_EQ(boxes.size(), 29u);
    for (wxCheckBox* box : boxes) EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << box->GetLabel();
    gui->Close();
    wtest::Pump(100);
    ExpectClean(terminal.Stop());
}

TEST_F(DefaultWindowTest, TheIDSearchTakesTheIDTypedWithoutEnterAndItsBoxShowsItsTitleWhole)
{
    Open();
    Particle_cls* dots = static_cast<Particle_cls*>(mpScene->GetPCFromName("Dots"));
    // A frame of 20 particles with the IDs 2340 to 2359.
    const bool values[3] = {false, false, false};
    ASSERT_TRUE(dots->mpCCurrent->Allocate(20, false, false, false, true, false, values));
    for (int i = 0; i < 20; ++i) dots->mpCCurrent->mpID[i] = 2340 + i;
    dots->mpCCurrent->mNumParticle = 20;
    auto* property = static_cast<Property_cls*>(PanelOf("PROPERTY"));
    ASSERT_TRUE(property);
    mpScene->Select("Dots", false, true, false);
    property->SelectObject("Dots");
    mpMain->UpdatePanelsFlush();
    ShowPropertyPage(mMouse, property, PROPERTY_PAGE_INFO);
    PropertyInfo_cls* info = property->mpCInfo;
    MultiInputPanel_cls* panel = info->mpCMNumPain ? info->mpCMNumPain->GetPCMNum("Particle.InfoIndex") : nullptr;
    ASSERT_TRUE(panel);
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(panel->GetPCInputItem(&dots->mCInfoID)->mpCWindow);
    wxWindow* search = info->FindWindow(ID_BTN_PARTICLE_SEARCH_ID);
    ASSERT_TRUE(field && search);

    static wxString shown;  // what the message box would say, and its title
    auto* const showBox = PropertyInfo_cls::msfnShowMessage;
    PropertyInfo_cls::msfnShowMessage = [](const wxString& text, const wxString& caption) {
        shown = text + "|" + caption;
    };
    const struct {
        const char* typed;
        const char* answer;
    } searches[] = {{"2345", "index:5 ID:2345|ID Search"}, {"99", "Not Found|ID Search"}, {"2340", "index:0 ID:2340|ID Search"}};
    for (const auto& c : searches) {
        // Typed over what the field holds, and the button clicked: no Enter.
        mMouse.Click(field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2));
        field->SelectAll();
        mMouse.Text(c.typed);
        shown.clear();
        mMouse.Click(search, wxPoint(search->GetSize().x / 2, search->GetSize().y / 2));
        EXPECT_TRUE(WaitFor([&] { return !shown.empty(); })) << c.typed;
        EXPECT_EQ(shown, c.answer);
        EXPECT_EQ(dots->mCInfoID.GetBodySTR(), c.typed);
    }
    PropertyInfo_cls::msfnShowMessage = showBox;

    // The box itself says what the search found, in a window wide enough for its title to
    // show whole beside the frame's icon and buttons.
    wxString said;
    int width = 0, titleWidth = 0;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxDialog*>(w);
            if (!box || !box->IsModal() || box->GetTitle() != "ID Search") continue;
            std::vector<wxStaticText*> texts;
            CollectAll(box, texts);
            for (wxStaticText* t : texts) said += t->GetLabel();
            width = box->GetSize().x;
            titleWidth = box->GetTextExtent(box->GetTitle()).x;
            wtest::SaveShot(box, "default_window_id_search_box");
            box->EndModal(wxID_OK);
        }
    });
    answer.Start(100);
    mMouse.Click(search, wxPoint(search->GetSize().x / 2, search->GetSize().y / 2));
    EXPECT_TRUE(WaitFor([&] { return width > 0; }));
    answer.Stop();
    EXPECT_EQ(said, "index:0 ID:2340");
    EXPECT_GE(width, titleWidth + 150);

    wtest::SaveShot(property, "default_window_id_search");
}

// What the information page of the active object says, once it says something with the part.
wxString InfoOnceItShows(PropertyInfo_cls* info, const wxString& part)
{
    WaitFor([&] {
        wxWakeUpIdle();  // the page's refresh comes with the idle loop, as in the program
        return info->mpCStaticInfo->GetLabelText().Contains(part);
    });
    return info->mpCStaticInfo->GetLabelText();
}

// A height field's information page tells its file and the picture's size as soon as the view
// draws the file picked with the object page's ".." button.
TEST_F(DefaultWindowTest, TheHeightFieldsInformationTellsThePictureItDraws)
{
    hvtest::TempDir dir;
    const std::string png = dir.File("relief.png");
    std::vector<unsigned short> grey(48 * 32);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = (unsigned short)(i % 251);
    ASSERT_TRUE(pngfix::Write(png, 48, 32, 8, PNG_COLOR_TYPE_GRAY, grey));
    mpScene->AppendSceneObjCommand("HeightField", "Relief");
    Property_cls* property = OpenWithPicked("Relief");
    ASSERT_TRUE(property);
    ShowPropertyPage(mMouse, property, PROPERTY_PAGE_OBJECT);
    wxWindow* dots = property->mpCObject->FindWindow(ID_BTN_HEIGHTFIELD_PATH);
    ASSERT_TRUE(dots);
    wtest::Reveal(property, dots);
    auto* field = static_cast<HeightField_cls*>(mpScene->GetPCFromName("Relief"));
    {
        wtest::FileDialogAnswer answer(mMouse, png);
        mMouse.Click(dots, wxPoint(dots->GetSize().x / 2, dots->GetSize().y / 2));
        WaitFor([&] { return field->mCPath.GetBodySTR() == wxString(png); });
        EXPECT_TRUE(answer.shown);
    }
    ASSERT_EQ(field->mCPath.GetBodySTR(), wxString(png));

    ShowPropertyPage(mMouse, property, PROPERTY_PAGE_INFO);
    const wxString text = InfoOnceItShows(property->mpCInfo, "48x32");
    EXPECT_EQ(text, wxString(dir.Path()) + "/\nrelief.png\n0 - 0\n48x32\n");
    wtest::SaveShot(property, "default_window_info_height_field");
}

}  // namespace
