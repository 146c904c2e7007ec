// Named texts: unique names, the undoable commands and the project lines that carry them.
#include <gtest/gtest.h>

#include <cstring>

#include "FILEIO/clsProjectReader.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/ModelRegistryFixture.h"

namespace {

// Feeds project lines through the real project reader and checks the text controller and undo
// manager that the class provider hands out.
class TextDataTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpCtrl = ClassProvider_cls::GetPCTextDataCtrl();
        mpUndo = ClassProvider_cls::GetPCUndo();
    }
    void Run(const wxString& text)
    {
        // ReadProject takes raw bytes, so the UTF-8 text is copied with its terminating zero into
        // a new writable buffer.
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buffer = new unsigned char[bytes.length() + 1];
        std::memcpy(buffer, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buffer, false);
    }
    // Names come in list order, which shows where restored and new texts land.
    wxString Names() { return wxJoin(mpCtrl->GetAstrNames(), ','); }
    wxString Text()
    {
        wxString out;
        mpCtrl->Serialize(out);
        return out;
    }
    TextDataCtrl_cls* mpCtrl = nullptr;
    UndoManager_cls* mpUndo = nullptr;
};

TEST_F(TextDataTest, NewTextsTakeTheNextFreeNameAndUndoRemovesThem)
{
    EXPECT_EQ(mpCtrl->AppendTextCommand(), "Text");
    EXPECT_EQ(mpCtrl->AppendTextCommand(), "Text.001");
    // Each new text takes Text, then Text.001 and Text.002 in turn.
    EXPECT_EQ(mpCtrl->AppendTextCommand(), "Text.002");
    mpUndo->Undo();
    EXPECT_EQ(Names(), "Text,Text.001");
    // Redo brings Text.002 back with the default body.
    mpUndo->Redo();
    ASSERT_NE(mpCtrl->GetPCTextData("Text.002"), nullptr);
    EXPECT_EQ(mpCtrl->GetPCTextData("Text.002")->GetStrText(), "Input any text.");

    // A gap is filled first; "New" without a name takes the next free name.
    mpCtrl->DeleteTextCommand("Text.001");
    // With Text.001 deleted, the free suffix is reused before a higher one.
    EXPECT_EQ(mpCtrl->GetStrUniqueName("Text"), "Text.001");
    mpMain->mVstrNotice.clear();
    // An empty name takes Text.001 and appends it, giving Text,Text.002,Text.001.
    Run("TextDataCtrl::New::\n");
    EXPECT_EQ(Names(), "Text,Text.002,Text.001");
    ASSERT_EQ(mpMain->mVstrNotice.size(), 1u);
    // The notice carries the verb and an empty name after the bar; a refresh is queued as well.
    EXPECT_EQ(mpMain->mVstrNotice[0], "NewText|");
    EXPECT_NE(mpMain->mastrPendingUpdate.Index(TextDataCtrl_cls::msstrRefreshCommand), wxNOT_FOUND);
}

TEST_F(TextDataTest, DeleteAndUndoBringTheWholeBodyBackInOneStep)
{
    mpCtrl->AppendTextCommand();
    mpCtrl->AppendTextCommand();
    // PushCommandPair sets the body as an undoable step of its own.
    mpCtrl->GetPCTextData("Text")->mCText.PushCommandPair("line one\nline two");
    ASSERT_EQ(mpCtrl->GetPCTextData("Text")->GetStrText(), "line one\nline two");
    const int steps = mpUndo->mCurrent;
    mpCtrl->DeleteTextCommand("Text");
    EXPECT_EQ(Names(), "Text.001");
    mpUndo->Undo();
    // mCurrent returning to its value from before the delete shows the delete and its body came
    // back in one step.
    EXPECT_EQ(mpUndo->mCurrent, steps);
    EXPECT_EQ(Names(), "Text.001,Text");  // back at the end of the list
    EXPECT_EQ(mpCtrl->GetPCTextData("Text")->GetStrText(), "line one\nline two");

    // A name no text has: nothing recorded, nothing refreshed.
    const size_t pairs = mpUndo->mVstrDo.size();
    mpCtrl->DeleteTextCommand("Missing");
    EXPECT_EQ(mpUndo->mVstrDo.size(), pairs);
    mpMain->mastrPendingUpdate.clear();
    // An unknown name and an unknown verb both leave nothing pending.
    Run("TextDataCtrl::Delete::Missing\nTextDataCtrl::Frobnicate::Text\n");
    EXPECT_TRUE(mpMain->mastrPendingUpdate.empty());
    EXPECT_EQ(Names(), "Text.001,Text");
}

TEST_F(TextDataTest, RenameFollowsTheListTagAndRefusesNamesThatCannotWork)
{
    Run("TextDataCtrl::New::A\nTextDataCtrl::New::C\n");
    mpCtrl->RenameTextCommand("A", "B");
    EXPECT_EQ(Names(), "B,C");
    mpMain->mVstrNotice.clear();
    // The block's tag uses the new name B, and the escaped \n in the line becomes a real newline.
    Run("ConfItemList::Begin::TextData::B\nText=now B\\nand more\nConfItemList::End\n");
    EXPECT_EQ(mpCtrl->GetPCTextData("B")->GetStrText(), "now B\nand more");
    ASSERT_EQ(mpMain->mVstrNotice.size(), 1u);
    EXPECT_EQ(mpMain->mVstrNotice[0], "ChangeText|B");
    mpUndo->Undo();
    EXPECT_EQ(Names(), "A,C");
    // Undo restores both the name and the list tag TextData::A.
    EXPECT_EQ(mpCtrl->GetPCTextData("A")->mCConfList.mstrTag, "TextData::A");

    const size_t pairs = mpUndo->mVstrDo.size();
    // Refused: the same name, empty, one holding ::, one with a newline, and C, already taken; a
    // missing source follows.
    for (const char* bad : {"A", "", "x::y", "two\nlines", "C"}) mpCtrl->RenameTextCommand("A", bad);
    mpCtrl->RenameTextCommand("Missing", "D");
    EXPECT_EQ(mpUndo->mVstrDo.size(), pairs);
    EXPECT_EQ(Names(), "A,C");
}

TEST_F(TextDataTest, ProjectLinesRoundTrip)
{
    // An empty controller writes no lines.
    EXPECT_EQ(Text(), "");
    mpCtrl->AppendTextCommand();
    EXPECT_EQ(Text(),
              "TextDataCtrl::New::Text\nConfItemList::Begin::TextData::Text\nText=Input any text.\n"
              "ConfItemList::End\n");
    // A newline and a % sequence in the body both survive saving and loading.
    mpCtrl->GetPCTextData("Text")->mCText.SetBodyFromData("a\nb %s");
    const wxString saved = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    mpCtrl->Clear();
    Run(saved);
    ASSERT_NE(mpCtrl->GetPCTextData("Text"), nullptr);
    EXPECT_EQ(mpCtrl->GetPCTextData("Text")->GetStrText(), "a\nb %s");

    // A body block for a text that does not exist is left to the other receivers.
    std::wistringstream in(L"Text=x\nConfItemList::End\n");
    // The stream holds only the rest of the block, and the tag is passed split into ConfItemList
    // and Begin::TextData::Nobody.
    EXPECT_FALSE(mpCtrl->ReadStrLine(in, "ConfItemList", "Begin::TextData::Nobody"));
}

}  // namespace
