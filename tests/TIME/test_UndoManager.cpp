#include <gtest/gtest.h>

#include <random>

#include "support/ModelRegistryFixture.h"
#include "CORE/clsConfItem.h"
#include "TIME/clsUndoManager.h"

namespace {

class UndoManagerTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpUndo = ClassProvider_cls::GetPCUndo();
    }
    UndoManager_cls* mpUndo = nullptr;
};

TEST_F(UndoManagerTest, PushAfterUndoDropsTheRedoTail)
{
    UndoManager_cls& u = *mpUndo;
    u.PushCommandPair("u1", "d1");
    u.Skip();
    u.PushCommandPair("u2", "d2");
    u.Skip();
    EXPECT_EQ(u.mCurrent, 2);
    u.Undo();
    EXPECT_EQ(u.mCurrent, 1);
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("CONSOLE"), wxNOT_FOUND);
    u.PushCommandPair("u3", "d3");
    ASSERT_EQ(u.mVstrDo.size(), 2u);
    EXPECT_EQ(u.mVstrDo[1], "d3\n");
    EXPECT_EQ(u.mVstrUndo[1], "u3\n");
    EXPECT_EQ(u.mCurrent, 1);

    // Every stored text gets its own line end, also one that already ended with one.
    u.PushCommandPair("u4\n", "d4\n");
    EXPECT_EQ(u.mVstrDo[1], "d4\n\n");
    EXPECT_EQ(u.mVstrUndo[1], "u4\n\n");
}

TEST_F(UndoManagerTest, BlocksCountAsOneStep)
{
    UndoManager_cls& u = *mpUndo;
    u.PushCommandPair("u0", "d0");
    u.Skip();
    u.Undo();
    // An empty block only drops the redo tail.
    u.OpenBlock("Move");
    u.CloseBlock("Move");
    EXPECT_TRUE(u.mVstrDo.empty());
    EXPECT_EQ(u.mCurrent, 0);

    u.OpenBlock("Move");
    for (int i = 0; i < 3; i++) {
        u.PushCommandPair("Skip", "Skip");
        u.Skip();
    }
    u.CloseBlock("Move");
    ASSERT_EQ(u.mVstrDo.size(), 5u);
    EXPECT_EQ(u.mVstrDo.front(), "OpenBlock::Move\n");
    EXPECT_EQ(u.mVstrUndo.front(), "CloseBlock::Move\n");
    EXPECT_EQ(u.mVstrDo.back(), "CloseBlock::Move\n");
    EXPECT_EQ(u.mVstrUndo.back(), "OpenBlock::Move\n");
    EXPECT_EQ(u.mCurrent, 5);
    u.Undo();
    EXPECT_EQ(u.mCurrent, 0);
    EXPECT_EQ(u.mBlockDepth, 0);
    u.Redo();
    EXPECT_EQ(u.mCurrent, 5);
    EXPECT_EQ(u.mBlockDepth, 0);

    // Different names: the block is not empty, a closer is pushed.
    u.OpenBlock("B");
    u.CloseBlock("A");
    ASSERT_EQ(u.mVstrDo.size(), 7u);
    EXPECT_EQ(u.mVstrDo.back(), "CloseBlock::A\n");
    // An unnamed block uses the bare markers.
    u.OpenBlock("");
    EXPECT_EQ(u.mVstrDo.back(), "OpenBlock\n");
    EXPECT_EQ(u.mVstrUndo.back(), "CloseBlock\n");
}

TEST_F(UndoManagerTest, ModifiedIsDecidedByThePositionAgainstTheSavedOne)
{
    UndoManager_cls& u = *mpUndo;
    EXPECT_FALSE(u.IsModified());
    u.PushCommandPair("u1", "d1");
    u.Skip();
    EXPECT_TRUE(u.IsModified());
    u.Undo();  // back to the saved point
    EXPECT_FALSE(u.IsModified());
    u.Redo();
    u.MarkSaved();
    EXPECT_FALSE(u.IsModified());
    u.Undo();  // before the save is a change too
    EXPECT_TRUE(u.IsModified());
    u.Redo();
    EXPECT_FALSE(u.IsModified());

    // An empty block leaves the scene as saved.
    u.OpenBlock("Move");
    EXPECT_TRUE(u.IsModified());
    u.CloseBlock("Move");
    EXPECT_FALSE(u.IsModified());

    // A new edit after undoing past the save drops the saved steps: no position is the saved
    // scene any more.
    u.Undo();
    u.PushCommandPair("u2", "d2");
    u.Skip();
    u.Undo();
    EXPECT_TRUE(u.IsModified());
    u.Clear();
    EXPECT_FALSE(u.IsModified());
}

TEST_F(UndoManagerTest, HistoryListings)
{
    UndoManager_cls& u = *mpUndo;
    EXPECT_EQ(u.GetStrRedoAll(20), "<-- mCurrent=0\n");
    u.PushCommandPair("u1", "d1");
    u.Skip();
    u.PushCommandPair("u2", "d2");
    u.Skip();
    u.Undo();
    EXPECT_EQ(u.GetStrRedoAll(20), "d1\n<-- mCurrent=1\nd2\n");
    EXPECT_EQ(u.GetStrUndoAll(20), "u1\n<-- mCurrent=1\nu2\n");

    // Only the last n entries and those within n of the position are listed.
    u.Clear();
    for (int i = 0; i < 10; i++) {
        u.PushCommandPair(wxString::Format("u%d", i), wxString::Format("d%d", i));
        u.Skip();
    }
    for (int i = 0; i < 7; i++) u.Undo();
    EXPECT_EQ(u.mCurrent, 3);
    EXPECT_EQ(u.GetStrRedoAll(2), "d1\nd2\n<-- mCurrent=3\nd3\nd4\nd5\nd8\nd9\n");
    EXPECT_EQ(u.GetStrRedoAll(999999).Freq('\n'), 11u);
}

TEST_F(UndoManagerTest, StraySkipsAndUnbalancedBlocksStayInsideTheHistory)
{
    UndoManager_cls& u = *mpUndo;
    // More skips than pushes: undo walks back over the empty positions without reading past.
    u.PushCommandPair("Skip", "Skip");
    u.Skip();
    u.Skip();
    u.Skip();
    EXPECT_EQ(u.mCurrent, 3);
    EXPECT_EQ(u.GetStrRedoAll(20), "Skip\n");  // no marker: the position lies beyond the end
    u.CloseBlock("X");                         // pads with empty steps, then pushes the closer
    EXPECT_EQ(u.mVstrDo.size(), 4u);
    EXPECT_EQ(u.mVstrDo[1], "");
    EXPECT_EQ(u.mCurrent, 4);
    for (int i = 0; i < 10; i++) u.Undo();
    EXPECT_EQ(u.mCurrent, 0);
    EXPECT_EQ(u.mBlockDepth, 0);

    u.Clear();
    u.Skip();
    u.Skip();
    u.Undo();  // nothing stored at all
    EXPECT_EQ(u.mCurrent, 1);
    u.Undo();
    u.Undo();
    EXPECT_EQ(u.mCurrent, 0);

    // An opener whose closer never came: redo stops at the end, undo at the start.
    u.Clear();
    u.OpenBlock("Open");
    u.PushCommandPair("Skip", "Skip");
    u.Skip();
    u.Undo();
    EXPECT_EQ(u.mCurrent, 1);
    u.Undo();
    EXPECT_EQ(u.mCurrent, 0);
    u.Redo();
    EXPECT_EQ(u.mCurrent, 2);
    EXPECT_EQ(u.mBlockDepth, 0);
    u.Redo();
    EXPECT_EQ(u.mCurrent, 2);

    // A closer without opener: undo raises the depth and stops at the start.
    u.Clear();
    u.PushCommandPair("Skip", "Skip");
    u.Skip();
    u.CloseBlock("Lone");
    u.Undo();
    EXPECT_EQ(u.mCurrent, 0);
    EXPECT_EQ(u.mBlockDepth, 0);
    u.Redo();
    EXPECT_EQ(u.mCurrent, 1);
}

// Undo and redo run the stored texts through the dispatcher into the main controller's list.
class UndoExecuteTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpUndo = ClassProvider_cls::GetPCUndo();
        ConfItemList_cls& list = mpMain->mCConfList;
        list.Add(&mName, "Name=", "start", "");
        list.Add(&mCount, "Count=", "0", "");
        list.Add(&mScale, "Scale=", "1", "");
        list.Add(&mFlags, "Flags=", "0 0 0", "");
    }
    wxString Text()
    {
        wxString text;
        mpMain->Serialize(text);
        return text;
    }
    // An edit that an input row has already applied: pushed, then skipped.
    void AppliedEdit(ConfItem_cls& item, const wxString& value)
    {
        wxString before, after;
        item.SerializeSingleItem(before);
        item.SetBodyFromData(value);
        item.SerializeSingleItem(after);
        mpUndo->PushCommandPair(before, after);
        mpUndo->Skip();
    }

    UndoManager_cls* mpUndo = nullptr;
    ConfItemSTR_cls mName;
    ConfItemINT_cls mCount;
    ConfItemFLOAT_cls mScale;
    ConfItemBOOLARRAY_cls mFlags;
};

TEST_F(UndoExecuteTest, UndoAndRedoExecuteTheStoredTexts)
{
    mName.PushCommandPair("first");
    EXPECT_EQ(mName.GetBodySTR(), "first");
    AppliedEdit(mCount, "5");
    mpUndo->OpenBlock("Move");
    mName.PushCommandPair("second");
    mCount.PushCommandPair("6");
    mScale.PushCommandPair("2.5");
    mpUndo->CloseBlock("Move");
    EXPECT_EQ(mpUndo->mCurrent, 7);

    mpUndo->Undo();  // the whole block
    EXPECT_EQ(mpUndo->mCurrent, 2);
    EXPECT_EQ(mName.GetBodySTR(), "first");
    EXPECT_EQ(mCount.GetBodySTR(), "5");
    EXPECT_EQ(mScale.GetBodySTR(), "1");
    mpUndo->Undo();
    EXPECT_EQ(mCount.GetBodySTR(), "0");
    mpUndo->Redo();
    mpUndo->Redo();
    EXPECT_EQ(mName.GetBodySTR(), "second");
    EXPECT_EQ(mCount.GetBodySTR(), "6");
    EXPECT_EQ(mScale.GetBodySTR(), "2.5");

    // PushCommandPairAndDo executes the do text at once.
    wxString before, after;
    mName.SerializeSingleItem(before);
    after = "ConfItemList::Begin::MainConfList\nName=third\nConfItemList::End";
    mpUndo->PushCommandPairAndDo(before, after);
    EXPECT_EQ(mName.GetBodySTR(), "third");
    mpUndo->Undo();
    EXPECT_EQ(mName.GetBodySTR(), "second");
}

// Random edits, blocks, undos and redos: walking the history back gives every earlier text
// again, down to the original, and walking it forward gives them back up to the last one.
TEST_F(UndoExecuteTest, RandomCommandSequencesUndoAndRedoExactly)
{
    std::mt19937 rng(20261213);
    ConfItem_cls* items[] = {&mName, &mCount, &mScale, &mFlags};
    auto value = [&](int item) -> wxString {
        switch (item) {
        case 0: return wxString::Format("n%u", (unsigned)(rng() % 50));
        case 1: return wxString::Format("%d", (int)(rng() % 2000) - 1000);
        case 2: return wxString::Format("%g", (double)(rng() % 1000) / 8.0);
        default: return wxString::Format("%u %u %u", (unsigned)(rng() % 2), (unsigned)(rng() % 2),
                                         (unsigned)(rng() % 2));
        }
    };

    for (int sequence = 0; sequence < 3000; sequence++) {
        mpUndo->Clear();
        for (int i = 0; i < 4; i++) items[i]->SetBodyFromData(value(i));
        const wxString original = Text();

        int depth = 0;
        const int steps = 1 + (int)(rng() % 25);
        for (int s = 0; s < steps; s++) {
            const int item = (int)(rng() % 4);
            switch (rng() % 8) {
            case 0:
            case 1: items[item]->PushCommandPair(value(item)); break;
            case 2: AppliedEdit(*items[item], value(item)); break;
            case 3:
                if (depth < 3) {
                    mpUndo->OpenBlock(wxString::Format("B%d", depth));
                    depth++;
                }
                break;
            case 4:
                if (depth > 0) {
                    depth--;
                    mpUndo->CloseBlock(wxString::Format("B%d", depth));
                }
                break;
            case 5:
            case 6:
                if (depth == 0) mpUndo->Undo();
                break;
            default:
                if (depth == 0) mpUndo->Redo();
                break;
            }
        }
        while (depth > 0) mpUndo->CloseBlock(wxString::Format("B%d", --depth));

        while (mpUndo->mCurrent < (int)mpUndo->mVstrDo.size()) mpUndo->Redo();
        std::vector<wxString> forward{Text()};
        while (mpUndo->mCurrent > 0) {
            mpUndo->Undo();
            forward.push_back(Text());
        }
        ASSERT_EQ(forward.back(), original) << "sequence " << sequence;
        for (size_t k = forward.size() - 1; k-- > 0;) {
            mpUndo->Redo();
            ASSERT_EQ(Text(), forward[k]) << "sequence " << sequence << " step " << k;
        }
        ASSERT_EQ(mpUndo->mCurrent, (int)mpUndo->mVstrDo.size());
        ASSERT_EQ(mpUndo->mBlockDepth, 0);
    }
}

}  // namespace
