// Unsaved edits are never lost without asking: closing the window or opening another project
// while the scene holds edits asks whether to save them, Cancel keeps everything, Save writes
// the project; the title marks unsaved edits with a star.
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "ProgramWindowFixture.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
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

}  // namespace
