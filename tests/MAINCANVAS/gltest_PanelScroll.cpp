// The wheel over the panels of the program's own layout (the 3D view above the timeline, the
// outliner above the property window), turned with the real pointer: a panel whose content is
// taller than its window shows a scroll bar and scrolls; the strips and the 3D view keep their
// wheel zoom. Screenshots under the temporary folder (hv_widget_shots/).
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <string>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineAA.h"
#include "TIMELINE/clsTimelineParam.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "PropertyFixture.h"
#include "MenuKeys.h"
#include "support/TestUtil.h"

namespace {

// The panel lines of the layout the program opens with, without the frame's own lines.
std::wstring DefaultLayout()
{
    std::wifstream in("Resource/InitLayout.hvp");
    std::wstring text, line;
    while (std::getline(in, line)) {
        if (line.rfind(L"--", 0) == 0 || line.rfind(L"FrameMain::", 0) == 0) continue;
        text += line + L"\n";
    }
    return text;
}

class PanelScrollTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        mpScene->AppendPrimitiveCommand(1, "Box");
        mpScene->AppendSceneObjCommand("Particle", "Dots");
    }
    // The program's layout in a frame of the height.
    void Open(int height)
    {
        const std::wstring layout = DefaultLayout();
        ASSERT_NE(layout.find(L"wxPanelEX::PROPERTY"), std::wstring::npos);
        OpenFrame(layout.c_str(), 1260, height);
        mpProperty = Find<Property_cls>(mpFrame, "PROPERTY");
        mpTimeline = Find<Timeline_cls>(mpFrame, "TIMELINE");
        ASSERT_NE(mpProperty, nullptr);
        ASSERT_NE(mpTimeline, nullptr);
        mpMain->UpdatePanelsFlush();
        wtest::Pump(100);
    }
    template <class T>
    static T* Find(wxWindow* in, const wxString& name)
    {
        for (wxWindow* child : in->GetChildren()) {
            if (child->GetName() == name)
                if (T* found = dynamic_cast<T*>(child)) return found;
            if (T* deeper = Find<T>(child, name)) return deeper;
        }
        return nullptr;
    }
    void ShowPage(int page) { ShowPropertyPage(mMouse, mpProperty, page); }
    PropertyFormat_cls* mpFormat() { return mpProperty->mpCFormat; }
    int ViewStartY(wxScrolled<wxPanel>* w)
    {
        int x = 0, y = 0;
        w->GetViewStart(&x, &y);
        return y;
    }

    Property_cls* mpProperty = nullptr;
    Timeline_cls* mpTimeline = nullptr;
};

TEST_F(PanelScrollTest, TheWheelScrollsThePropertyPagesOverAnyOfTheirControls)
{
    // The program's window gives the property window about 350 pixels.
    Open(780);
    mpScene->Select("Dots", false, true, false);
    mpProperty->SelectObject("Dots");
    mpMain->UpdatePanelsFlush();
    wtest::Pump(100);
    ShowPage(PROPERTY_PAGE_FORMAT);
    wtest::SaveShot(mpProperty, "scroll_format_top");
    const wxSize client = mpProperty->GetClientSize();
    ASSERT_LT(client.y, 400);
    ASSERT_GT(mpProperty->GetVirtualSize().y, client.y + 100);  // the body rows lie below
    wxWindow* lastRow = mpFormat()->mpCMNumPain->mVpCMNumPanelLink.back();
    auto bottomOf = [&](wxWindow* w) { return mpProperty->ScreenToClient(w->GetScreenPosition()).y + w->GetSize().y; };
    EXPECT_GT(bottomOf(lastRow), client.y);

    // Over a check box of an input panel, over a pane's header, over a row's label and over the
    // window's header bar: each turn moves the window, down and then back up, and changes no
    // setting.
    const wxPoint points[] = {wxPoint(20, 160), wxPoint(200, 102), wxPoint(30, 130), wxPoint(215, 10)};
    for (const wxPoint& at : points) {
        mMouse.MoveTo(mpProperty, at);
        mMouse.Wheel(-1);
        wtest::Pump(60);
        const int down = ViewStartY(mpProperty);
        EXPECT_GT(down, 0) << at.x << "," << at.y;
        mMouse.Wheel(1);
        wtest::Pump(60);
        EXPECT_EQ(ViewStartY(mpProperty), 0) << at.x << "," << at.y;
    }
    EXPECT_TRUE(ClassProvider_cls::GetPCUndo()->mVstrDo.empty());
    // Turned far enough, the last body row comes into sight; the window stops at its end.
    mMouse.MoveTo(mpProperty, points[0]);
    for (int i = 0; i < 12; ++i) mMouse.Wheel(-1);
    wtest::Pump(100);
    EXPECT_LE(bottomOf(lastRow), client.y);
    EXPECT_GE(bottomOf(lastRow), client.y - 40);
    wtest::SaveShot(mpProperty, "scroll_format_bottom");
    for (int i = 0; i < 12; ++i) mMouse.Wheel(1);
    wtest::Pump(100);
    EXPECT_EQ(ViewStartY(mpProperty), 0);
}

TEST_F(PanelScrollTest, TheWheelScrollsTheTimelineRowsOverTheNamesAndTheKeys)
{
    for (int i = 0; i < 12; ++i) mpScene->AppendPrimitiveCommand(1, wxString::Format("Box%d", i));
    Open(960);
    TimelineParam_cls* rows = mpTimeline->mpCTimelineParam;
    rows->Refresh();
    rows->Update();
    wtest::Pump(100);
    ASSERT_GT(rows->mContentHeight, rows->mVisibleHeight);
    const int sash = mpTimeline->GetSashX();
    float offset = 0;
    for (const wxPoint& at : {wxPoint(40, 40), wxPoint(sash / 2, 60), wxPoint(sash + 100, 40)}) {
        mMouse.MoveTo(rows, at);
        mMouse.Wheel(-1);
        wtest::Pump(60);
        EXPECT_LT(rows->mOffset, offset) << at.x;
        offset = rows->mOffset;
    }
    rows->Refresh();
    wtest::SaveShot(mpTimeline, "scroll_timeline_rows");
    for (int i = 0; i < 6; ++i) mMouse.Wheel(1);
    wtest::Pump(60);
    EXPECT_EQ(rows->mOffset, 0.f);
}

// Everything written to the standard error while it lives: the toolkit's criticals and warnings,
// and the debug lines of the log target the tests install, all end there.
class StderrCapture {
public:
    StderrCapture()
    {
        fflush(stderr);
        mFile = std::tmpfile();
        mSaved = dup(2);
        dup2(fileno(mFile), 2);
    }
    ~StderrCapture() { Stop(); }
    std::string Stop()
    {
        if (mSaved < 0) return mText;
        fflush(stderr);
        dup2(mSaved, 2);
        close(mSaved);
        mSaved = -1;
        std::rewind(mFile);
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, mFile)) > 0;) mText.append(buffer, n);
        std::fclose(mFile);
        return mText;
    }

private:
    FILE* mFile = nullptr;
    int mSaved = -1;
    std::string mText;
};

template <class T>
void Collect(wxWindow* in, std::vector<T*>& out)
{
    for (wxWindow* child : in->GetChildren()) {
        if (T* found = dynamic_cast<T*>(child)) out.push_back(found);
        Collect(child, out);
    }
}

TEST_F(PanelScrollTest, ASessionWithEveryObjectKindPrintsNothingToTheTerminal)
{
    hvtest::TempDir dir;
    mpScene->AppendSceneObjCommand("Camera", "Cam");
    mpScene->AppendLightCommand(1, "Lamp");
    mpScene->AppendSceneObjCommand("CustomGrid", "Grid");
    mpScene->AppendSceneObjCommand("TextObj", "Label");
    mpScene->AppendSceneObjCommand("MeshObj", "Mesh");
    if (SceneObj_cls* mesh = mpScene->GetPCFromName("Mesh"))
        static_cast<MeshObj_cls*>(mesh)->mCPath.SetBodyFromData(
            wxString(dir.Write("tetra.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n")));
    StderrCapture terminal;
    Open(780);
    mpScene->Select("Dots", false, true, false);
    mpProperty->SelectObject("Dots");
    mpMain->UpdatePanelsFlush();
    wtest::Pump(100);

    // Every menu of the panels' header bars, opened and closed again.
    std::vector<TextButton_cls*> menus;
    Collect(mpFrame, menus);
    ASSERT_GE(menus.size(), 6u);
    for (TextButton_cls* button : menus) {
        if (!button->IsShownOnScreen()) continue;
        MenuKeys keys(mMouse, {WXK_ESCAPE});
        mMouse.Click(button, wxPoint(4, button->GetSize().y / 2));
        keys.Wait();
    }
    // Every page of the property window, turned through with the wheel.
    for (int page = 0; page < PROPERTY_PAGE_NUM; ++page) {
        ShowPage(page);
        mMouse.MoveTo(mpProperty, wxPoint(30, 200));
        for (int i = 0; i < 8; ++i) mMouse.Wheel(-1);
        for (int i = 0; i < 8; ++i) mMouse.Wheel(1);
    }
    // Ten frames played.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    for (int frame = 1; frame <= 10; ++frame) {
        time->SetCurrentFrameToNextCommand(1, true);
        mpMain->UpdatePanelsFlush();
        wtest::Pump(40);
    }
    const std::string printed = terminal.Stop();
    std::fputs(printed.c_str(), stderr);
    for (const char* word : {"CRITICAL", "WARNING", "Unrecognized accel", "must use modifiers", "BUG", "Debug:"})
        EXPECT_EQ(printed.find(word), std::string::npos) << word << " in:\n" << printed;
}

}  // namespace
