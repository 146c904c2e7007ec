#include <gtest/gtest.h>

#include "CORE/clsClassProvider.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

namespace {

class UndoManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClassProvider_cls::CreateSingleton();
        mpUndo = ClassProvider_cls::GetPCUndo();
    }
    void TearDown() override { ClassProvider_cls::DeleteSingleton(); }

    Main_cls mMain;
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
    EXPECT_NE(mMain.mastrPendingUpdate.Index("CONSOLE"), wxNOT_FOUND);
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

}  // namespace
