// Unsaved edits are never lost without asking: closing the window or opening another project
// while the scene holds edits asks whether to save them, Cancel keeps everything, Save writes
// the project; the title marks unsaved edits with a star.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>

#include <chrono>
#include <functional>

#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "ProgramWindowFixture.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

namespace {

std::vector<wxString> gAsked;
int gAnswer = wxID_CANCEL;

int Answer(const wxString& name)
{
    gAsked.push_back(name);
    return gAnswer;
}

size_t Count(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

class UnsavedChanges : public ProgramWindowFixture {
protected:
    void SetUp() override
    {
        gAsked.clear();
        mOldAsk = Main_cls::msfnAskSave;
        Main_cls::msfnAskSave = Answer;
        ProgramWindowFixture::SetUp();
    }
    void TearDown() override
    {
        ProgramWindowFixture::TearDown();
        Main_cls::msfnAskSave = mOldAsk;
    }
    int (*mOldAsk)(const wxString&) = nullptr;
};

TEST_F(UnsavedChanges, CloseAsksCancelKeepsAllAndSaveWritesTheEdit)
{
    hvtest::TempDir dir;
    const wxString project = wxString(dir.File("work.hvp"));
    ASSERT_EQ(mpMain->SaveProjectMain(project), 1);
    ASSERT_EQ(mpMain->OpenProjectMain(project, true), 1);
    wtest::Pump(100);
    const std::string saved = hvtest::ReadFileBytes(dir.File("work.hvp"));
    const size_t boxes = Count(saved, "Primitive_cls");
    EXPECT_FALSE(mpFrame->GetTitle().StartsWith("*")) << mpFrame->GetTitle();

    // A clean scene closes without a question (checked without closing: nothing to ask).
    EXPECT_TRUE(mpMain->MayDiscardScene());
    EXPECT_TRUE(gAsked.empty());

    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const int before = scene->GetChildNum();
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_OBJECT_BOX);
    wtest::Pump(100);
    ASSERT_EQ(scene->GetChildNum(), before + 1);
    EXPECT_TRUE(mpFrame->GetTitle().StartsWith("*")) << mpFrame->GetTitle();
    EXPECT_TRUE(mpFrame->GetTitle().EndsWith(" - " + project)) << mpFrame->GetTitle();
    apptest::SaveAppShot(mpFrame, "unsaved_title");

    // Close, Cancel: the window, the scene and the file stay as they were.
    gAnswer = wxID_CANCEL;
    EXPECT_FALSE(mpFrame->Close());
    wtest::Pump(100);
    ASSERT_EQ(gAsked.size(), 1u);
    EXPECT_EQ(gAsked[0], "work.hvp");
    ASSERT_EQ(mpMain->mVpCFrameMain.size(), 1u);
    EXPECT_TRUE(mpFrame->IsShown());
    EXPECT_EQ(scene->GetChildNum(), before + 1);
    EXPECT_EQ(hvtest::ReadFileBytes(dir.File("work.hvp")), saved);

    // Undone back to the saved point is no change: no star, no question.
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_UNDO);
    wtest::Pump(100);
    EXPECT_FALSE(mpMain->IsSceneModified());
    EXPECT_FALSE(mpFrame->GetTitle().StartsWith("*")) << mpFrame->GetTitle();
    EXPECT_TRUE(mpMain->MayDiscardScene());
    EXPECT_EQ(gAsked.size(), 1u);
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_REDO);
    wtest::Pump(100);
    EXPECT_TRUE(mpFrame->GetTitle().StartsWith("*")) << mpFrame->GetTitle();

    // Opening a project from the recent list asks too; Cancel leaves the scene alone.
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_OPEN_RECENT);
    wtest::Pump(100);
    EXPECT_EQ(gAsked.size(), 2u);
    EXPECT_EQ(scene->GetChildNum(), before + 1);

    // Close, Save: the project is written as Save does, then the window goes.
    gAnswer = wxID_YES;
    EXPECT_TRUE(mpFrame->Close());
    wtest::Pump(200);
    EXPECT_EQ(gAsked.size(), 3u);
    EXPECT_TRUE(mpMain->mVpCFrameMain.empty());
    mpFrame = nullptr;
    EXPECT_EQ(Count(hvtest::ReadFileBytes(dir.File("work.hvp")), "Primitive_cls"), boxes + 1);
}

TEST_F(UnsavedChanges, DontSaveOpensTheOtherProjectAndAFailedSaveKeepsTheScene)
{
    hvtest::TempDir dir;
    const wxString other = wxString(dir.File("other.hvp"));
    ASSERT_EQ(mpMain->SaveProjectMain(other), 1);
    ASSERT_EQ(mpMain->OpenProjectMain(other, true), 1);
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const int before = scene->GetChildNum();
    const std::string saved = hvtest::ReadFileBytes(dir.File("other.hvp"));

    // Save whose write fails: the question counts as cancelled.
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_OBJECT_SPHERE);
    wtest::Pump(60);
    wxRemoveFile(other);
    wxMkdir(other);  // a folder in the file's place cannot be written
    std::vector<wxString> warnings;
    static std::vector<wxString>* sWarnings = &warnings;
    void (*oldWarn)(const wxString&) = Main_cls::msfnWarn;
    Main_cls::msfnWarn = [](const wxString& text) { sWarnings->push_back(text); };
    gAnswer = wxID_YES;
    EXPECT_FALSE(mpFrame->Close());
    wtest::Pump(60);
    Main_cls::msfnWarn = oldWarn;
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(scene->GetChildNum(), before + 1);
    EXPECT_TRUE(mpMain->IsSceneModified());
    wxRmdir(other);

    // Don't Save: the other project replaces the scene and the edit is gone.
    const wxString first = wxString(dir.Write("first.hvp", saved));
    mpMain->PushBackRecent(first);
    gAnswer = wxID_NO;
    WidgetCommon_cls::SendMenuEvent(mpFrame, ID_MENU_RECENT_FIRST);
    wtest::Pump(100);
    EXPECT_EQ(gAsked.size(), 2u);
    EXPECT_EQ(scene->GetChildNum(), before);
    EXPECT_EQ(mpMain->mCLastFileHVP.GetBodySTR(), first);
    EXPECT_FALSE(mpMain->IsSceneModified());
}


// The title's star follows every step at once, also while playback keeps the idle loop busy
// (each idle event then takes a playback step and nothing else): saved, then playback started
// (a step of its own), undone back to the saved scene and past it with Ctrl+Z in the 3D view,
// redone with Ctrl+Y; and once playback has stopped, undone past the saved scene again with no
// input after the key.
TEST_F(UnsavedChanges, TheTitlesStarFollowsUndoAndRedoAtOnce)
{
    hvtest::TempDir dir;
    const wxString project = wxString(dir.File("work.hvp"));
    ASSERT_EQ(mpMain->SaveProjectMain(project), 1);
    ASSERT_EQ(mpMain->OpenProjectMain(project, true), 1);
    auto* timeline = PanelOfType<Timeline_cls>(_PANEL_TIMELINE);
    auto* view = PanelOfType<View3D_cls>(_PANEL_VIEW3D);
    ASSERT_TRUE(timeline && timeline->mpCPlayCtrl && view && view->mpCGLCanvas);
    PlayCtrl_cls* strip = timeline->mpCPlayCtrl;
    wxWindow* canvas = view->mpCGLCanvas;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    const wxPoint middle(20, 12);
    auto Within = [](const std::function<bool()>& done) {
        return hvtest::WaitUntil([&] {
            wtest::Pump(20);
            return done();
        });
    };

    // An edit, playback set to repeat, then Ctrl+S in the view.
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_OBJECT_SPHERE);
    wtest::Pump(100);
    mMouse.Click(strip->mpCRepeat, middle);
    ASSERT_TRUE(Within([&] { return time->mCRepeat.GetBodyBOOL(); }));
    mMouse.Click(canvas, wxPoint(canvas->GetClientSize().x - 20, canvas->GetClientSize().y - 20));
    canvas->SetFocus();
    wtest::Pump(60);
    mMouse.Char('S', wxMOD_CONTROL);
    ASSERT_TRUE(Within([&] { return !undo->IsModified(); }));
    ASSERT_FALSE(mpFrame->GetTitle().StartsWith("*")) << mpFrame->GetTitle();
    const int saved = undo->mCurrent;

    // Whether the title shows the star exactly when the scene holds unsaved edits, once the key
    // or click has been handled, with no input after it (the loop runs on while playback does).
    auto titleFollows = [&](int from) {
        return apptest::RunMainLoopUntil(
            [&] { return undo->mCurrent != from && mpFrame->GetTitle().StartsWith("*") == undo->IsModified(); }, 30000);
    };

    int from = undo->mCurrent;
    mMouse.mSim.MouseMove(wtest::ScreenPoint(strip->mpCPlayFWD1, middle));
    wtest::Pump(40);
    mMouse.mSim.MouseClick();
    EXPECT_TRUE(titleFollows(from)) << "playback started: " << mpFrame->GetTitle();
    ASSERT_EQ(time->mnPlayDirection, 1);
    EXPECT_TRUE(undo->IsModified());
    canvas->SetFocus();
    const struct {
        int key;
        bool modified;  // afterwards
    } steps[] = {{'Z', false}, {'Z', true}, {'Y', false}, {'Y', true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        from = undo->mCurrent;
        mMouse.mSim.Char(step.key, wxMOD_CONTROL);
        EXPECT_TRUE(titleFollows(from)) << "while playing: " << mpFrame->GetTitle();
        EXPECT_EQ(undo->IsModified(), step.modified);
        EXPECT_EQ(undo->mCurrent < saved, step.key == 'Z' && step.modified);
        EXPECT_EQ(time->mnPlayDirection, 1);
    }

    // Stopped: back to the saved scene and past it, key by key.
    mMouse.Click(strip->mpCPlayFWD1, middle);
    ASSERT_TRUE(Within([&] { return time->mnPlayDirection == 0; }));
    canvas->SetFocus();
    wtest::Pump(60);
    while (undo->mCurrent >= saved) {
        from = undo->mCurrent;
        mMouse.mSim.Char('Z', wxMOD_CONTROL);
        ASSERT_TRUE(titleFollows(from)) << "stopped, at step " << from << ": " << mpFrame->GetTitle();
    }
    EXPECT_TRUE(mpFrame->GetTitle().StartsWith("*")) << mpFrame->GetTitle();
    apptest::SaveAppShot(mpFrame, "title_star_after_undo");
}

}  // namespace
