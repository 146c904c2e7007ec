/*
 * Checks the key-editing commands of Parameter_cls by what they push to the undo manager as "undo
 * | do" text pairs and by the keys they leave behind. The fixture registers mP in the test routes
 * under "x", and a serialized block serves as the exact state to compare. CheckUndoRedo walks the
 * whole history down, up and down again, and each pass must reproduce the block exactly. Further
 * tests cover reading one-line commands and damaged blocks. The derived fixture adds a
 * three-member group "Pos" to show an edit on one member spreading to the others.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#define HV_PARAM_TEST_RECEIVER_IMPL
#include "support/ModelRegistryFixture.h"
#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/ParamTestReceiver.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

namespace {

class ParameterCommands : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        // The tests read the undo history's mVstrDo and mCurrent directly and set frames and the
        // default key on this clock.
        mpUndo = ClassProvider_cls::GetPCUndo();
        mpTime = ClassProvider_cls::GetPCTimeCtrl();
        // Clearing first keeps routes left by another test from reaching mP.
        hvtest::Routes().Clear();
        hvtest::Routes().parameters["x"] = &mP;
    }
    void TearDown() override
    {
        // mP dies with the fixture, so its route is removed here.
        hvtest::Routes().Clear();
        ModelRegistryFixture::TearDown();
    }
    // Keys (time, value, type, ease), time-dependent.
    void SetKeys(Parameter_cls& p, const std::vector<std::vector<double>>& keys) { hvtest::SetKeys(p, keys); }
    // The serialized text includes every key field and the selected flag, which makes it a full
    // fingerprint of the state.
    static wxString Block(Parameter_cls& p)
    {
        wxString s;
        p.Serialize(s);
        return s;
    }
    std::vector<double> Times(Parameter_cls& p)
    {
        std::vector<double> t;
        for (const KeyFrame_cls& k : p.mVCKey) t.push_back(k.mdX);
        return t;
    }
    // The pairs pushed since entry `from`, as "undo | do" without line ends.
    std::vector<wxString> Pairs(size_t from = 0) { return hvtest::UndoPairs(mpUndo, from); }
    // Undo everything, redo everything, undo again: the texts must match exactly.
    void CheckUndoRedo(Parameter_cls& p, const wxString& before)
    {
        // The after state is taken before undoing; undo runs until mCurrent is 0 and redo until it
        // equals the number of pushed entries.
        const wxString after = Block(p);
        while (mpUndo->mCurrent > 0) mpUndo->Undo();
        EXPECT_EQ(Block(p), before);
        while (mpUndo->mCurrent < (int)mpUndo->mVstrDo.size()) mpUndo->Redo();
        EXPECT_EQ(Block(p), after);
        while (mpUndo->mCurrent > 0) mpUndo->Undo();
        EXPECT_EQ(Block(p), before);
    }

    // The parameter "x" with a null owner; the tests give it keys through SetKeys or through the
    // commands.
    Parameter_cls mP{nullptr, "x", 0};
    UndoManager_cls* mpUndo = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
};

TEST_F(ParameterCommands, KeyValueTypeAndEaseTexts)
{
    SetKeys(mP, {{0, 0, 1, 1}, {0.5, 1, 1, 1}, {1, 2, 1, 1}});
    const wxString before = Block(mP);
    mP.SetKeyValueCommand(1, 1.0, "Test::x");  // unchanged value: nothing pushed
    EXPECT_TRUE(mpUndo->mVstrDo.empty());
    // The text keeps six significant digits, so 0.123456789 is written and replayed as 0.123457.
    mP.SetKeyValueCommand(1, 0.123456789, "Test::x");
    mP.SetKeyTypeCommand(2, 0, "Test::x");
    mP.SetKeyTypeCommand(2, 0, "Test::x");     // already a step key
    mP.SetKeyEaseFactorCommand(0, 0.25, "Test");  // the tag check appends the name
    mP.SetKeyValueCommand(3, 5.0, "Test::x");  // no such key
    EXPECT_EQ(Pairs(), (std::vector<wxString>{
                           "Test::x::Key::1::SetValue::1 | Test::x::Key::1::SetValue::0.123457",
                           "Test::x::Key::2::SetType::1 | Test::x::Key::2::SetType::0",
                           "Test::x::Key::0::SetEaseFactor::1 | Test::x::Key::0::SetEaseFactor::0.25",
                       }));
    // Executed by parsing: the value carries six significant digits.
    EXPECT_EQ(mP.mVCKey[1].mdValue, 0.123457);
    EXPECT_EQ(mP.mVCKey[2].mnType, 0);
    EXPECT_EQ(mP.mVCKey[0].mdEaseFactor, 0.25);
    // mProcCounter rises as pushed texts are executed by parsing.
    EXPECT_GT(mP.mProcCounter, 0);
    CheckUndoRedo(mP, before);
}

TEST_F(ParameterCommands, NewKeyAndDeleteKeyTexts)
{
    SetKeys(mP, {{0, 0, 1, 1}, {1, 0, 1, 1}});
    const wxString before = Block(mP);
    // The InsertKey text is index 1 followed by a key line of time::selected::value::type::ease,
    // here 0.5::0::5::1::1.
    mP.SetNewKeyCommand(5, 0.5, "Test::x", 1, 1, true);
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"Test::x::DeleteKey::1 | Test::x::InsertKey::1::0.5::0::5::1::1"}));
    ASSERT_EQ(mP.mVCKey.size(), 3u);
    EXPECT_EQ(mP.mVCKey[1].mdValue, 5.0);
    CheckUndoRedo(mP, before);

    // Type -1 takes the type of the controlling key, and a flat (ease 0) Hermite key's ease.
    SetKeys(mP, {{0, 0, 2, 0}, {0.5, 1, 2, 1}, {1, 0, 1, 1}});
    mpUndo->Clear();
    // At 0.25 the preceding key 0 (type 2, ease 0) decides, giving type 2 and ease 0. At 0.75, now
    // index 3, key 0.5 (type 2, ease 1) decides and the given 0.7 is kept.
    mP.SetNewKeyCommand(1, 0.25, "Test::x", -1, 0.7, true);
    mP.SetNewKeyCommand(1, 0.75, "Test::x", -1, 0.7, true);
    mP.SetNewKeyCommand(1, -0.5, "Test::x", -1, 0.7, true);  // before key 0: key 0 decides
    EXPECT_EQ(Pairs(), (std::vector<wxString>{
                           "Test::x::DeleteKey::1 | Test::x::InsertKey::1::0.25::0::1::2::0",
                           "Test::x::DeleteKey::3 | Test::x::InsertKey::3::0.75::0::1::2::0.7",
                           "Test::x::DeleteKey::0 | Test::x::InsertKey::0::-0.5::0::1::2::0",
                       }));
    EXPECT_EQ(Times(mP), (std::vector<double>{-0.5, 0, 0.25, 0.5, 0.75, 1}));

    // Deleting restores every key-line field on undo; the last key is never deleted.
    SetKeys(mP, {{0, 0, 1, 1}, {0.5, 3, 2, 0.5}});
    // The undo text below carries the selected flag 1, so undo restores selection too.
    mP.mVCKey[1].mbSelected = true;
    mpUndo->Clear();
    const wxString two = Block(mP);
    mP.DeleteKeyCommand(0.5, "Test::x", false);
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"Test::x::InsertKey::1::0.5::1::3::2::0.5 | Test::x::DeleteKey::1"}));
    // Key 0 is now the only key, so nothing is pushed and the history keeps one entry.
    mP.DeleteKeyCommand(0.0, "Test::x", false);
    EXPECT_EQ(mpUndo->mVstrDo.size(), 1u);
    EXPECT_EQ(mP.mVCKey.size(), 1u);
    CheckUndoRedo(mP, two);
}

TEST_F(ParameterCommands, SetValueEditsOrCreatesKeys)
{
    // Current frame 50; the first command must change key 0 no matter where the clock stands.
    mpTime->mCFrameCurrent.SetBodyFromData(50);
    // A constant parameter changes key 0 whatever the time.
    mP.SetValueCommand(4.0, "Test::x", -1, 1.0);
    EXPECT_EQ(mP.mVCKey.size(), 1u);
    EXPECT_EQ(mP.mVCKey[0].mdValue, 4.0);

    SetKeys(mP, {{0, 0, 1, 1}, {0.5, 1, 1, 1}});
    mpUndo->Clear();
    // 0.5000005 is within 1e-6 of key 1, so that key is edited and no third key appears.
    mP.SetValueAtCommand(0.5000005, 2.0, "Test::x", 1, 1.0);  // a key within 1e-6
    EXPECT_EQ(mP.mVCKey.size(), 2u);
    EXPECT_EQ(mP.mVCKey[1].mdValue, 2.0);
    // Type -1 takes the clock's default key: "DefaultKey=" 2 is Hermite with ease 0.
    mpTime->mCDefaultKey.SetBodyFromData(2);
    // The new key at 0.25 lands at index 1, between the keys at 0 and 0.5.
    mP.SetValueAtCommand(0.25, 7.0, "Test::x", -1, 1.0);
    ASSERT_EQ(mP.mVCKey.size(), 3u);
    EXPECT_EQ(mP.mVCKey[1].mnType, 2);
    EXPECT_EQ(mP.mVCKey[1].mdEaseFactor, 0.0);
    // At 0.75, after the last key (value 2), the curve gives 2, which the new key at index 3
    // takes.
    mP.InsertKeyCommand(0.75, "Test::x", 1, 1.0, false);  // keeps the curve's value
    EXPECT_EQ(mP.mVCKey[3].mdValue, 2.0);
    EXPECT_EQ(mP.mVCKey.size(), 4u);
}

TEST_F(ParameterCommands, TypeByModifierKeys)
{
    // Each case gives a key's starting type, the three flags passed to ChangeKeyTypeByModKey, the
    // expected return and the type afterwards.
    struct Case {
        int type;
        bool a, b, c;
        bool result;
        int after;
    };
    // Traced from the table: with only a set, type 2 becomes 1 and type 1 becomes 2. With a and c,
    // type 1 becomes 0 but type 0 is refused. With only b, type 1 is refused and type 2 becomes 1.
    // With all three, type 0 becomes 1.
    const Case cases[] = {
        {2, true, false, false, true, 1}, {1, true, false, false, true, 2},
        {1, true, false, true, true, 0},  {0, true, false, true, false, 0},
        {1, false, true, false, false, 1}, {2, false, true, false, true, 1},
        {0, true, true, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.a << c.b << c.c);
        SetKeys(mP, {{0, 0, (double)c.type, 1}});
        EXPECT_EQ(mP.ChangeKeyTypeByModKey("Test::x", 0, c.a, c.b, c.c), c.result);
        EXPECT_EQ(mP.mVCKey[0].mnType, c.after);
    }
    // Index 4 does not exist; the key is left at type 1 by the last case, so setting 1 again is
    // refused and setting 2 succeeds.
    EXPECT_FALSE(mP.ChangeKeyTypeByModKey("Test::x", 4, true, false, false));
    EXPECT_FALSE(mP.ChangeKeyType("Test::x", 0, 1));
    EXPECT_TRUE(mP.ChangeKeyType("Test::x", 0, 2));
}

TEST_F(ParameterCommands, MoveKeyBlock)
{
    SetKeys(mP, {{0.1, 1, 1, 1}, {0.2, 2, 1, 1}, {0.3, 3, 1, 1}});
    const wxString before = Block(mP);
    // Key 0 moves from 0.1 by 0.15 to 0.25, past the key at 0.2; SetX and SortKey are wrapped in
    // an Open/CloseBlock pair so a single undo reverses both.
    mP.MoveTLKeyCommand(0, 0.15, 0, "Test::x");
    EXPECT_EQ(Pairs(), (std::vector<wxString>{
                           "CloseBlock::MoveKeyAndSort | OpenBlock::MoveKeyAndSort",
                           "Test::x::SortKey | Test::x::Key::0::SetX::0.25",
                           "Test::x::Key::1::SetX::0.1 | Test::x::SortKey",
                           "OpenBlock::MoveKeyAndSort | CloseBlock::MoveKeyAndSort",
                       }));
    EXPECT_EQ(Times(mP), (std::vector<double>{0.2, 0.25, 0.3}));
    EXPECT_EQ(mP.mVCKey[1].mdValue, 1.0);
    CheckUndoRedo(mP, before);

    // Only the value: one pair, no block.
    mpUndo->Clear();
    // A shift of 0.001 leaves the time unchanged here, so only the value moves, 2 + 0.5 = 2.5, as
    // one plain pair.
    mP.MoveTLKeyCommand(1, 0.001, 0.5, "Test::x");
    EXPECT_EQ(Pairs(), (std::vector<wxString>{"Test::x::Key::1::SetValue::2 | Test::x::Key::1::SetValue::2.5"}));

    // Onto another key's frame, backwards and with a value change: that key is replaced.
    SetKeys(mP, {{0.1, 1, 1, 1}, {0.2, 2, 1, 1}, {0.3, 3, 2, 0.5}});
    mpUndo->Clear();
    const wxString three = Block(mP);
    // Key 2 moves from 0.3 to 0.1 onto key 0 and replaces it, bringing its type 2 and value 3 + 1
    // = 4.
    mP.MoveTLKeyCommand(2, -0.2, 1, "Test::x");
    EXPECT_EQ(Times(mP), (std::vector<double>{0.1, 0.2}));
    EXPECT_EQ(mP.mVCKey[0].mdValue, 4.0);
    EXPECT_EQ(mP.mVCKey[0].mnType, 2);
    CheckUndoRedo(mP, three);

    // The selected keys move in one block.
    SetKeys(mP, {{0.1, 1, 1, 1}, {0.2, 2, 1, 1}, {0.3, 3, 1, 1}, {0.4, 4, 1, 1}});
    mP.mVCKey[0].mbSelected = mP.mVCKey[2].mbSelected = true;
    mpUndo->Clear();
    const wxString four = Block(mP);
    // Keys at 0.1 and 0.3 move to 0.2 and 0.4, replacing the unselected keys there while keeping
    // their own values 1 and 3.
    mP.MoveSelectedTLKeyCommand(0.1, 0, "Test");
    // Each lands on the frame of the next key and replaces it.
    EXPECT_EQ(Times(mP), (std::vector<double>{0.2, 0.4}));
    EXPECT_EQ(mP.mVCKey[0].mdValue, 1.0);
    EXPECT_EQ(mP.mVCKey[1].mdValue, 3.0);
    // The whole move opens with a block entry, so one Undo restores the four keys.
    EXPECT_EQ(mpUndo->mVstrDo.front(), "OpenBlock::MoveKeyAndSort\n");
    mpUndo->Undo();
    EXPECT_EQ(Block(mP), four);
    mpUndo->Redo();
    mpUndo->Undo();
    EXPECT_EQ(Block(mP), four);
}

TEST_F(ParameterCommands, MovingSelectedKeysBackwardsVisitsEachOnce)
{
    SetKeys(mP, {{0.1, 1, 1, 1}, {0.2, 2, 1, 1}, {0.3, 3, 1, 1}, {0.5, 5, 1, 1}});
    for (KeyFrame_cls& k : mP.mVCKey) k.mbSelected = k.mdX > 0.15;
    const wxString before = Block(mP);
    // The keys at 0.2, 0.3 and 0.5 each move by -0.1 once; a key already moved onto 0.2 must not
    // be shifted again.
    mP.MoveSelectedTLKeyCommand(-0.1, 0, "Test::x");
    // 0.2 replaces the key at 0.1, 0.3 -> 0.2, 0.5 -> 0.4.
    EXPECT_EQ(Times(mP), (std::vector<double>{0.1, 0.2, 0.4}));
    EXPECT_EQ(mP.mVCKey[0].mdValue, 2.0);
    CheckUndoRedo(mP, before);
}

TEST_F(ParameterCommands, RescaleTimes)
{
    SetKeys(mP, {{0.25, 1, 1, 1}, {0.5, 2, 1, 1}});
    const wxString before = Block(mP);
    // Times are multiplied by the factor: 0.25 to 0.5 and 0.5 to 1.0. CheckUndoRedo ends undone,
    // back at 0.25 and 0.5.
    mP.RescaleCommand(2.0, "Test::x");
    EXPECT_EQ(Times(mP), (std::vector<double>{0.5, 1.0}));
    CheckUndoRedo(mP, before);

    // With 1000 frames 0.25*0.5 stays 0.125; with 100 frames it comes out as 0.13.
    mpTime->mCFrameMax.SetBodyFromData(1000);
    mP.RescaleCommand(0.5, "Test::x");
    EXPECT_EQ(Times(mP), (std::vector<double>{0.125, 0.25}));
    mpTime->mCFrameMax.SetBodyFromData(100);
    SetKeys(mP, {{0.25, 1, 1, 1}, {0.5, 2, 1, 1}});
    mP.RescaleCommand(0.5, "Test::x");
    EXPECT_EQ(Times(mP), (std::vector<double>{0.13, 0.25}));
}

TEST_F(ParameterCommands, SelectedKeysDeleteAndType)
{
    SetKeys(mP, {{0, 0, 1, 1}, {0.5, 1, 1, 1}, {1, 2, 1, 1}});
    const wxString before = Block(mP);
    mP.mVCKey[1].mbSelected = mP.mVCKey[2].mbSelected = true;
    // The reference is taken after selecting because the selected flag is part of the block.
    const wxString selected = Block(mP);
    mP.SetSelectedTLKeyTypeCommand("Test", 2, 0.0);
    EXPECT_EQ(mP.mVCKey[1].mnType, 2);
    EXPECT_EQ(mP.mVCKey[2].mdEaseFactor, 0.0);
    // Four history entries are expected from the type-and-ease change on the two selected keys.
    EXPECT_EQ(mpUndo->mVstrDo.size(), 4u);
    mP.DeleteSelectedTLKeyCommand("Test");
    EXPECT_EQ(Times(mP), (std::vector<double>{0}));
    CheckUndoRedo(mP, selected);
    (void)before;
    // Everything selected: the last key stays.
    for (KeyFrame_cls& k : mP.mVCKey) k.mbSelected = true;
    mP.DeleteSelectedTLKeyCommand("Test::x");
    EXPECT_EQ(mP.mVCKey.size(), 1u);
}

TEST_F(ParameterCommands, OneLineCommandsAndBadIndices)
{
    SetKeys(mP, {{0, 0, 1, 1}, {0.5, 1, 1, 1}});
    // Started false so that the one-liner below is seen to switch it on.
    mP.mCTimeDepend.SetBodyFromDataBOOL(false);
    EXPECT_TRUE(mP.ReadStrOneLiner("TimeDepend=1", ""));
    EXPECT_TRUE(mP.mCTimeDepend.GetBodyBOOL());
    EXPECT_TRUE(mP.ReadStrOneLiner("Extrapolate=1", ""));
    EXPECT_TRUE(mP.ReadStrOneLiner("Locked=1", ""));
    EXPECT_TRUE(mP.ReadStrOneLiner("Key", "1::SetValue::4"));
    EXPECT_EQ(mP.mVCKey[1].mdValue, 4.0);
    const wxString block = Block(mP);
    const int counter = mP.mProcCounter;
    // Each entry is rejected: an unknown Key action, indices out of range (there are two keys),
    // negative, non-numeric, trailing text or too large, an insert beyond index 2, bad deletes and
    // an unknown tag. None may change the block.
    const char* bad[][2] = {
        {"Key", "1::SetColour::4"}, {"Key", "2::SetValue::4"}, {"Key", "-1::SetValue::4"},
        {"Key", "x::SetValue::4"},  {"Key", "1x::SetValue::4"}, {"Key", "99999999999::SetValue::4"},
        {"InsertKey", "3::0.7::0::1::1::1"}, {"InsertKey", "-1::0.7::0::1::1::1"},
        {"DeleteKey", "2"}, {"DeleteKey", "-1"}, {"DeleteKey", ""}, {"Unknown", ""},
    };
    for (auto& b : bad) {
        SCOPED_TRACE(testing::Message() << b[0] << " " << b[1]);
        EXPECT_FALSE(mP.ReadStrOneLiner(b[0], b[1]));
        EXPECT_EQ(Block(mP), block);
    }
    // The counter still rises by one per rejected line, twelve in all.
    EXPECT_EQ(mP.mProcCounter, counter + (int)(sizeof(bad) / sizeof(bad[0])));
    // Index 2 appends a third key; the two deletes bring it down to one key, which the third
    // delete refuses to remove.
    EXPECT_TRUE(mP.ReadStrOneLiner("InsertKey", "2::0.7::0::1::1::1"));
    EXPECT_TRUE(mP.ReadStrOneLiner("DeleteKey", "0"));
    EXPECT_TRUE(mP.ReadStrOneLiner("DeleteKey", "0"));
    EXPECT_FALSE(mP.ReadStrOneLiner("DeleteKey", "0"));  // the last key stays
    EXPECT_EQ(mP.mVCKey.size(), 1u);
    EXPECT_TRUE(mP.ReadStrOneLiner("SortKey", ""));
}

// The block as the group hands it over: the "Name=" line taken, the next line's first item.
static void ReadBlock(Parameter_cls& p, const std::wstring& text, std::wstring* left = nullptr)
{
    std::wistringstream in(text);
    std::wstring first;
    std::getline(in, first);
    Parser_cls parser;
    wxString rest(first);
    wxString item = parser.PopStrItemFromStrLine(rest, "::");
    p.ReadStrLine(in, item, rest);
    // What is left unread is gathered to show where reading the block stopped.
    if (left) {
        std::wstring line, all;
        while (std::getline(in, line)) all += line + L"\n";
        *left = all;
    }
}

TEST_F(ParameterCommands, BlockRoundTripAndDamagedBlocks)
{
    SetKeys(mP, {{0, 0, 1, 1}, {0.25, 3.5, 2, 1}, {1, -2, 0, 0.5}});
    mP.mCExtrapolate.SetBodyFromDataBOOL(true);
    mP.mVCKey[1].mbSelected = true;
    const wxString block = Block(mP);
    // Each key line is time::selected::value::type::ease, so the selected key at 0.25 reads
    // 0.25::1::3.5::2::1.
    EXPECT_EQ(block, "Name=x\nTimeDepend=1\nLocked=0\nExtrapolate=1\nkeyNum=3\n"
                     "0::0::0::1::1\n0.25::1::3.5::2::1\n1::0::-2::0::0.5\n");
    Parameter_cls q(nullptr, "x", 0);
    // The "Name=x" line is dropped, as the group has taken it before handing over the rest.
    ReadBlock(q, block.AfterFirst('\n').ToStdWstring());
    EXPECT_EQ(Block(q), block);
    EXPECT_EQ(q.mProcCounter, 1);

    struct Case {
        const char* name;
        const wchar_t* text;
        const char* block;
        const wchar_t* left;
    };
    // Traced from the cases: only keyNum lines are read and the rest is left, a count of 0 or
    // below yields one default key 0::0::0::1::1, and a short key list sets keyNum to what was
    // read. Reading stops at a line that is not a key line, unsorted keys are sorted, and missing
    // items keep their defaults.
    const Case cases[] = {
        {"extra key line stays in the stream", L"TimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=2\n0::0::1::1::1\n0.5::0::2::1::1\n1::0::3::1::1\n",
         "Name=y\nTimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=2\n0::0::1::1::1\n0.5::0::2::1::1\n", L"1::0::3::1::1\n"},
        {"no keys announced", L"TimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=0\nReadParamGroup::End\n",
         "Name=y\nTimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=1\n0::0::0::1::1\n", L"ReadParamGroup::End\n"},
        {"cut short by the end", L"TimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=5\n0.5::0::2::1::1\n",
         "Name=y\nTimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=1\n0.5::0::2::1::1\n", L""},
        {"cut short by the next block", L"TimeDepend=0\nLocked=0\nExtrapolate=0\nkeyNum=3\n0.5::0::2::1::1\nName=z\nTimeDepend=1\n",
         "Name=y\nTimeDepend=0\nLocked=0\nExtrapolate=0\nkeyNum=1\n0.5::0::2::1::1\n", L"Name=z\nTimeDepend=1\n"},
        {"items missing, keys out of order", L"keyNum=2\n0.5::0::2::1::1\n0.25::0::1::1::1\n",
         "Name=y\nTimeDepend=0\nLocked=0\nExtrapolate=0\nkeyNum=2\n0.25::0::1::1::1\n0.5::0::2::1::1\n", L""},
        {"negative count", L"TimeDepend=1\nkeyNum=-4\n0::0::1::1::1\n",
         "Name=y\nTimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=1\n0::0::0::1::1\n", L"0::0::1::1::1\n"},
        {"other line", L"Something=1\n", "Name=y\nTimeDepend=0\nLocked=0\nExtrapolate=0\nkeyNum=1\n0::0::0::1::1\n", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parameter_cls p(nullptr, "y", 0);
        std::wstring left;
        ReadBlock(p, c.text, &left);
        EXPECT_EQ(Block(p), c.block);
        EXPECT_EQ(left, c.left);
        // Both calls only need to evaluate the damaged result and give the same value.
        EXPECT_EQ(p.GetValue(0.5), p.GetValue(0.5));  // evaluates without fault
    }
}

class LinkedGroupCommands : public ParameterCommands {
protected:
    void SetUp() override
    {
        ParameterCommands::SetUp();
        wxArrayString names;
        names.Add("x");
        names.Add("y");
        names.Add("z");
        // The group owns three members x, y and z, routed under "Pos" for command texts naming it.
        mpG = new ParamGroup_cls("Pos", names);
        hvtest::Routes().groups["Pos"] = mpG;
    }
    void TearDown() override
    {
        delete mpG;
        ParameterCommands::TearDown();
    }
    wxString GroupBlock()
    {
        wxString s;
        // The members' blocks are concatenated in member order.
        for (Parameter_cls& p : mpG->mVCParameter) p.Serialize(s);
        return s;
    }
    ParamGroup_cls* mpG = nullptr;
};

TEST_F(LinkedGroupCommands, SettingOneMemberKeysAll)
{
    for (Parameter_cls& p : mpG->mVCParameter) SetKeys(p, {{0, 1, 1, 1}});
    // z alone already has a key at 0.5 (value 9), so setting y there keys x with its curve value 1
    // and y with 4, while z keeps 9.
    SetKeys(mpG->mVCParameter[2], {{0, 1, 1, 1}, {0.5, 9, 1, 1}});
    const wxString before = GroupBlock();
    Parameter_cls* y = mpG->GetPCParameter("y");
    y->SetValueAtCommand(0.5, 4.0, "Test::Pos::y", 1, 1.0);
    EXPECT_EQ(Pairs(), (std::vector<wxString>{
                           "CloseBlock::SetNewKeyAsGroup | OpenBlock::SetNewKeyAsGroup",
                           "Test::Pos::x::DeleteKey::1 | Test::Pos::x::InsertKey::1::0.5::0::1::1::1",
                           "Test::Pos::y::DeleteKey::1 | Test::Pos::y::InsertKey::1::0.5::0::4::1::1",
                           "OpenBlock::SetNewKeyAsGroup | CloseBlock::SetNewKeyAsGroup",
                       }));
    EXPECT_TRUE(mpG->IsKeyExistAll(0.5));
    EXPECT_TRUE(y->IsKeyLinkedAll(1));
    EXPECT_EQ(mpG->mVCParameter[2].mVCKey[1].mdValue, 9.0);

    // Selecting one key selects the keys at that time on every member.
    EXPECT_TRUE(y->SelectKeyByIndex(1, true, false, 0.01));
    for (Parameter_cls& p : mpG->mVCParameter) EXPECT_EQ(p.GetSelectedKeyNum(), 1);

    // Deleting one deletes all; the type change reaches all.
    EXPECT_TRUE(y->ChangeKeyTypeByModKey("Test::Pos::y", 1, true, false, false));
    for (Parameter_cls& p : mpG->mVCParameter) EXPECT_EQ(p.mVCKey[1].mnType, 2);
    y->DeleteKeyCommand(0.5, "Test::Pos::y", false);
    EXPECT_FALSE(mpG->mVCParameter[0].IsKeyExist(0.5));
    EXPECT_FALSE(mpG->mVCParameter[2].IsKeyExist(0.5));
    // Selection is not part of the history.
    mpG->DeselectKey("");
    const wxString after = GroupBlock();
    while (mpUndo->mCurrent > 0) mpUndo->Undo();
    mpG->DeselectKey("");
    EXPECT_EQ(GroupBlock(), before);
    while (mpUndo->mCurrent < (int)mpUndo->mVstrDo.size()) mpUndo->Redo();
    EXPECT_EQ(GroupBlock(), after);
}

TEST_F(LinkedGroupCommands, InsertKeyMakesMembersTimeDependent)
{
    // Set directly, not through a command, so it is part of the before state that undo returns to.
    mpG->mVCParameter[1].mVCKey[0].mdValue = 2.0;
    const wxString before = GroupBlock();
    mpG->mVCParameter[1].InsertKeyCommand(0.5, "Test::Pos::y", 1, 1.0, false);
    const std::vector<wxString> pairs = Pairs();
    // The member's new key goes back to the group, which keys all members in a nested block.
    ASSERT_EQ(pairs.size(), 10u);
    EXPECT_EQ(pairs[0], "CloseBlock::InsertKeyAsGroup | OpenBlock::InsertKeyAsGroup");
    EXPECT_EQ(pairs[1], "Test::Pos::x::TimeDepend=0 | Test::Pos::x::TimeDepend=1");
    EXPECT_EQ(pairs[3], "Test::Pos::z::TimeDepend=0 | Test::Pos::z::TimeDepend=1");
    EXPECT_EQ(pairs[4], "CloseBlock::SetNewKeyAsGroup | OpenBlock::SetNewKeyAsGroup");
    EXPECT_EQ(pairs[6], "Test::Pos::y::DeleteKey::1 | Test::Pos::y::InsertKey::1::0.5::0::2::1::1");
    EXPECT_EQ(pairs[9], "OpenBlock::InsertKeyAsGroup | CloseBlock::InsertKeyAsGroup");
    const wxString after = GroupBlock();
    // One Undo reverses the whole outer block, nested block included.
    mpUndo->Undo();
    EXPECT_EQ(GroupBlock(), before);
    mpUndo->Redo();
    EXPECT_EQ(GroupBlock(), after);
    mpUndo->Undo();
    EXPECT_EQ(GroupBlock(), before);
}

}  // namespace
