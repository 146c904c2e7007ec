// Parameter groups: construction, values, selection, the group block and one-line commands,
// copies, the group key commands and the key clipboard, and the colour-map helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "PARAMETER/ParamTestBlock.h"
#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/ParamTestReceiver.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

namespace {

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString out;
    for (const char* n : names) out.Add(n);
    return out;
}

using hvtest::Keys;
using hvtest::SetKeys;

wxString Block(ParamGroup_cls& g)
{
    wxString s;
    g.Serialize(s);
    return s;
}

class ParamGroupTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpUndo = ClassProvider_cls::GetPCUndo();
        mpTime = ClassProvider_cls::GetPCTimeCtrl();
        hvtest::Routes().Clear();
        hvtest::Routes().groups["Pos"] = &mG;
    }
    void TearDown() override
    {
        hvtest::Routes().Clear();
        ModelRegistryFixture::TearDown();
    }
    std::vector<wxString> Pairs(size_t from = 0) { return hvtest::UndoPairs(mpUndo, from); }
    // The members' blocks without the selection, which is not part of the history.
    wxString Members()
    {
        ParamGroup_cls copy(mG);
        copy.DeselectKey("");
        wxString s;
        for (Parameter_cls& p : copy.mVCParameter) p.Serialize(s);
        return s;
    }
    // Undo all, redo all: the members must come back exactly (selection is not history).
    void CheckUndoRedo(const wxString& before)
    {
        const wxString after = Members();
        while (mpUndo->mCurrent > 0) mpUndo->Undo();
        EXPECT_EQ(Members(), before);
        while (mpUndo->mCurrent < (int)mpUndo->mVstrDo.size()) mpUndo->Redo();
        EXPECT_EQ(Members(), after);
    }

    ParamGroup_cls mG{"Pos", Names({"x", "y", "z"})};
    UndoManager_cls* mpUndo = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Construction, values and selection

TEST(ParamGroup, ConstructionItemsMembersAndExpressionText)
{
    ParamGroup_cls g("Position", Names({"x", "y", "z"}));
    std::vector<wxString> lines;
    for (ConfItem_cls* item : g.mCConfList.mVpCItem) lines.push_back(item->mstrKey + item->mstrBody);
    EXPECT_EQ(lines, (std::vector<wxString>{"Name=Position", "Linked=1", "Shy=0", "UseExpr=0",
                                             "Expression=return x,y,z"}));
    EXPECT_EQ(g.mCConfList.mstrTag, "Position");
    EXPECT_EQ(g.mCExpression.mstrUpdateTag, "TEXT_EDITOR");
    ASSERT_EQ(g.mVCParameter.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(g.mVCParameter[i].mVCKey.size(), 1u);
        EXPECT_EQ(g.mVCParameter[i].mIndex, (int)i);
        EXPECT_EQ(g.mVCParameter[i].mpCOwner, &g);
    }
    EXPECT_EQ(g.GetPCParameter("y"), &g.mVCParameter[1]);
    EXPECT_EQ(g.GetPCParameter("Y"), nullptr);
    EXPECT_EQ(g.GetStrMemberListCSV(), "x,y,z");
    EXPECT_EQ(g.mCColorRow, ColorRGBA_cls(204, 204, 196));
    EXPECT_EQ(g.mCColorSpan, ColorRGBA_cls(248, 248, 240));
    EXPECT_EQ(g.mpLuaState, nullptr);

    ParamGroup_cls one("Scale", Names({"Value"}));
    EXPECT_EQ(one.mCExpression.GetBodySTR(), "return Value");
    ParamGroup_cls none("Empty", wxArrayString());
    EXPECT_EQ(none.mCExpression.GetBodySTR(), "return ");
    EXPECT_EQ(none.GetStrValues(0.5, true), "");
    EXPECT_EQ(none.GetStrMemberListCSV(), "");
    EXPECT_EQ(none.GetStrProcCounter(), "");
    EXPECT_TRUE(none.IsKeyExistAll(0.3));
}

TEST_F(ParamGroupTest, ValuesTextTimeDependenceAndInitialValues)
{
    mG.SetInitValue(0.5, 2, 1e-7, 99);  // the fourth value has no member
    EXPECT_EQ(mG.GetStrValues(0.3, false), "0.5 2 1e-07");
    EXPECT_FALSE(mG.IsTimeDepend());

    SetKeys(mG.mVCParameter[0], {{0, 0, 1, 1}, {1, 10, 1, 1}});
    EXPECT_TRUE(mG.IsTimeDepend());
    EXPECT_EQ(mG.GetVInterpolatedValue(0.25, true, nullptr, false),
              (std::vector<double>{2.5, 2, 1e-7}));
    EXPECT_EQ(mG.GetVInterpolatedValue(0.25f, true, nullptr, false), (std::vector<float>{2.5f, 2.f, 1e-7f}));

    // An expression that is off changes nothing; once on, the group is time-dependent.
    mG.mCExpression.SetBodyFromData("return 1,1,1");
    EXPECT_EQ(mG.GetVInterpolatedValue(0.25, true, nullptr, false), mG.GetVInterpolatedValue(0.25, false, nullptr, false));
    SetKeys(mG.mVCParameter[0], {{0, 3, 1, 1}});
    mG.mVCParameter[0].mCTimeDepend.SetBodyFromDataBOOL(false);
    EXPECT_FALSE(mG.IsTimeDepend());
    mG.mCUseExpr.SetBodyFromDataBOOL(true);
    EXPECT_TRUE(mG.IsTimeDepend());

    mG.PrecalcBegin();
    EXPECT_EQ(mG.GetStrValues(0.5, false), "3 2 1e-07");
    mG.PrecalcEnd();
    for (Parameter_cls& p : mG.mVCParameter) EXPECT_FALSE(p.mbPrecalc);
}

// A group remembers where each member's keys lay for the next evaluation. Keys replaced, moved
// or freed in between (and groups with more members than it remembers) must still evaluate to
// the keys in place, in the group and in a copy made after its first evaluation.
TEST(ParamGroupEval, KeysReplacedBetweenEvaluationsGiveTheirOwnValues)
{
    for (int members = 1; members <= 6; members++) {
        wxArrayString names;
        for (int m = 0; m < members; m++) names.Add(wxString::Format("m%d", m));
        ParamGroup_cls g("G", names);
        for (int m = 0; m < members; m++) {
            std::vector<std::vector<double>> keys;
            for (int k = 0; k <= 20; k++) keys.push_back({k / 20.0, (double)(k * (m + 1)), 1, 1});
            SetKeys(g.mVCParameter[(size_t)m], keys);
        }
        std::vector<double> v;
        g.GetVInterpolatedValue(0.9, true, nullptr, false, v);
        for (int m = 0; m < members; m++) EXPECT_DOUBLE_EQ(v[(size_t)m], 18.0 * (m + 1)) << members;

        ParamGroup_cls copy(g);
        for (int m = 0; m < members; m++) {
            SetKeys(g.mVCParameter[(size_t)m], {{0, 1.0 + m, 1, 1}, {1, 2.0 + m, 1, 1}});
            g.mVCParameter[(size_t)m].mVCKey.shrink_to_fit();
        }
        g.GetVInterpolatedValue(0.5, true, nullptr, false, v);
        for (int m = 0; m < members; m++) EXPECT_DOUBLE_EQ(v[(size_t)m], 1.5 + m) << members;
        copy.GetVInterpolatedValue(0.25, true, nullptr, false, v);
        for (int m = 0; m < members; m++) EXPECT_DOUBLE_EQ(v[(size_t)m], 5.0 * (m + 1)) << members;
        copy = g;
        copy.GetVInterpolatedValue(0.0, true, nullptr, false, v);
        for (int m = 0; m < members; m++) EXPECT_DOUBLE_EQ(v[(size_t)m], 1.0 + m) << members;
    }
}

// Frames evaluate groups in the same order, and each evaluation asks for what followed it last
// time. Groups destroyed and replaced between frames, a frame longer than that record at
// first, and a changed order still give every group its own values.
TEST(ParamGroupEval, GroupsReplacedBetweenFramesGiveTheirOwnValues)
{
    const int count = 700;
    auto make = [](int i) {
        auto g = std::make_unique<ParamGroup_cls>("G", Names({"x", "y", "z"}));
        for (int m = 0; m < 3; m++) SetKeys(g->mVCParameter[(size_t)m], {{0, 0, 1, 1}, {1, (double)(i * 3 + m), 1, 1}});
        return g;
    };
    std::vector<std::unique_ptr<ParamGroup_cls>> frame;
    std::vector<int> id;
    for (int i = 0; i < count; i++) {
        frame.push_back(make(i));
        id.push_back(i);
    }
    std::vector<double> v;
    for (int round = 0; round < 4; round++) {
        if (round == 2) {
            for (int i = 0; i < count; i += 2) {
                frame[(size_t)i] = make(count + i);
                id[(size_t)i] = count + i;
            }
        }
        if (round == 3) {
            std::reverse(frame.begin(), frame.end());
            std::reverse(id.begin(), id.end());
        }
        for (size_t i = 0; i < frame.size(); i++) {
            frame[i]->GetVInterpolatedValue(0.5, true, nullptr, false, v);
            ASSERT_EQ(v, (std::vector<double>{id[i] * 1.5, id[i] * 1.5 + 0.5, id[i] * 1.5 + 1.0})) << round << " " << i;
        }
    }
}

// Evaluations remember the span every member was in with the values it takes from the keys, and
// evaluate the next frame there without reading them. Every kind of change between frames
// (keys written through each accessor, keys added, removed, sorted or swapped, the switches, the
// velocity cache, a search elsewhere) must give what the members' keys give, to the bit.
TEST(ParamGroupEval, SpansKeptBetweenFramesFollowEveryChange)
{
    // Linear, Hermite inside, Hermite first span (the extrapolation switch counts), a step, a
    // member that does not change in time.
    const std::vector<std::vector<double>> keys = {{0.0, 1, 2, 1}, {0.2, 3, 1, 1}, {0.4, -2, 2, 1.5}, {0.6, 5, 0, 1},
                                                   {0.8, 4, 2, 0.5}, {1.0, 0, 1, 1}};
    using Change = std::function<void(Parameter_cls&, Parameter_cls&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"value by index", [](Parameter_cls& p, Parameter_cls&) { p.mVCKey[2].mdValue += 1.0; }},
        {"time by data", [](Parameter_cls& p, Parameter_cls&) { p.mVCKey.data()[3].mdX -= 0.05; }},
        {"type by front", [](Parameter_cls& p, Parameter_cls&) { p.mVCKey.front().mnType = 1; }},
        {"ease by back", [](Parameter_cls& p, Parameter_cls&) { p.mVCKey.back().mdEaseFactor = 2.0; }},
        {"values by range",
         [](Parameter_cls& p, Parameter_cls&) {
             for (KeyFrame_cls& k : p.mVCKey) k.mdValue *= 2.0;
         }},
        {"values by iterator", [](Parameter_cls& p, Parameter_cls&) { (p.mVCKey.begin() + 1)->mdValue = 7.0; }},
        {"insert",
         [](Parameter_cls& p, Parameter_cls&) {
             KeyFrame_cls k;
             k.mdX = 0.3;
             k.mdValue = 9;
             p.mVCKey.insert(p.mVCKey.begin() + 2, k);
         }},
        {"erase", [](Parameter_cls& p, Parameter_cls&) { p.mVCKey.erase(p.mVCKey.begin() + 1); }},
        {"push_back",
         [](Parameter_cls& p, Parameter_cls&) {
             KeyFrame_cls k;
             k.mdX = 0.05;
             p.mVCKey.push_back(k);
             p.SortKey();
         }},
        {"resize", [](Parameter_cls& p, Parameter_cls&) { p.mVCKey.resize(2); }},
        {"clear", [](Parameter_cls& p, Parameter_cls&) { p.mVCKey.clear(); }},
        {"swap", [](Parameter_cls& p, Parameter_cls& other) { p.mVCKey.swap(other.mVCKey); }},
        {"copy", [](Parameter_cls& p, Parameter_cls& other) { p.mVCKey = other.mVCKey; }},
        {"move", [](Parameter_cls& p, Parameter_cls& other) { p.mVCKey = std::move(other.mVCKey); }},
        {"flip", [](Parameter_cls& p, Parameter_cls&) { p.Flip(); }},
        {"command", [](Parameter_cls& p, Parameter_cls&) { p.ReadStrOneLiner("Key", "1::SetValue::-4"); }},
        {"time switch",
         [](Parameter_cls& p, Parameter_cls&) { p.mCTimeDepend.SetBodyFromDataBOOL(!p.mCTimeDepend.GetBodyBOOL()); }},
        {"extrapolation switch", [](Parameter_cls& p, Parameter_cls&) { p.mCExtrapolate.SetBodyFromDataBOOL(true); }},
        {"velocity cache", [](Parameter_cls& p, Parameter_cls&) { p.PrecalcBegin(); }},
        {"search elsewhere", [](Parameter_cls& p, Parameter_cls&) { p.GetValue(0.9); }},
        // Switches written past the item's own setters.
        {"time switch by item",
         [](Parameter_cls& p, Parameter_cls&) {
             p.GetPCItem("TimeDepend=")->SetBodyFromDataBOOL(!p.mCTimeDepend.GetBodyBOOL());
         }},
        {"extrapolation switch by command", [](Parameter_cls& p, Parameter_cls&) { p.ReadStrOneLiner("Extrapolate=1", ""); }},
        {"switches by text",
         [](Parameter_cls& p, Parameter_cls&) {
             std::wistringstream in(L"Locked=0\nExtrapolate=1\n");
             p.ReadStrLine(in, p.mCTimeDepend.GetBodyBOOL() ? "TimeDepend=0" : "TimeDepend=1", "");
         }},
        {"switch copied", [](Parameter_cls& p, Parameter_cls& other) { p.mCExtrapolate = other.mCExtrapolate; }},
    };
    for (const double t : {0.1, 0.33, 0.5, 0.7, 0.9}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(testing::Message() << change.first << " at " << t);
            ParamGroup_cls g("G", Names({"a", "b", "c", "d"}));
            for (int m = 0; m < 4; m++) {
                std::vector<std::vector<double>> own = keys;
                for (auto& k : own) k[1] += m;
                SetKeys(g.mVCParameter[(size_t)m], own);
            }
            g.mVCParameter[3].mCTimeDepend.SetBodyFromDataBOOL(false);
            Parameter_cls other(nullptr, "o", 0);
            SetKeys(other, {{0.0, 10, 1, 1}, {1.0, 20, 2, 1}});
            other.mCExtrapolate.SetBodyFromDataBOOL(true);
            std::vector<double> v, again;
            g.GetVInterpolatedValue(t, true, nullptr, false, v);
            g.GetVInterpolatedValue(t, true, nullptr, false, again);
            ASSERT_EQ(v, again);
            for (Parameter_cls& p : g.mVCParameter) change.second(p, other);
            g.GetVInterpolatedValue(t, true, nullptr, false, v);
            // The members' keys evaluated on their own, from the same place in them (a copy made
            // before the group's evaluation would take a stamp, as any new key list does).
            ParamGroup_cls fresh(g);
            std::vector<double> expected;
            for (Parameter_cls& p : fresh.mVCParameter) expected.push_back(p.GetValue(t));
            ASSERT_EQ(v, expected);
        }
        // Velocities cached before a key moved hold until the cache is left, which writes no key.
        ParamGroup_cls g("G", Names({"a"}));
        Parameter_cls& p = g.mVCParameter[0];
        SetKeys(p, keys);
        p.PrecalcBegin();
        p.mVCKey[2].mdValue += 1.0;
        std::vector<double> v, again;
        g.GetVInterpolatedValue(t, true, nullptr, false, v);
        g.GetVInterpolatedValue(t, true, nullptr, false, again);
        ASSERT_EQ(v, again);
        p.PrecalcEnd();
        g.GetVInterpolatedValue(t, true, nullptr, false, v);
        ParamGroup_cls fresh(g);
        EXPECT_EQ(v[0], fresh.mVCParameter[0].GetValue(t)) << t;
    }
    // Keys out of time order: the key a search ends at depends on where the last one ended, so a
    // search elsewhere changes the value at the same time.
    ParamGroup_cls g("G", Names({"a"}));
    SetKeys(g.mVCParameter[0], {{0.0, 0, 1, 1}, {0.6, 6, 1, 1}, {0.3, 3, 1, 1}, {1.0, 1, 1, 1}});
    std::vector<double> v;
    g.GetVInterpolatedValue(0.4, true, nullptr, false, v);
    g.GetVInterpolatedValue(0.4, true, nullptr, false, v);
    g.mVCParameter[0].GetValue(0.95);
    g.GetVInterpolatedValue(0.4, true, nullptr, false, v);
    ParamGroup_cls fresh(g);
    const double direct = fresh.mVCParameter[0].GetValue(0.4);
    EXPECT_EQ(v[0], direct);
    EXPECT_NE(direct, 4.0);  // what the first key pair gives at 0.4
}

// Frames stepping through the keys, where members cross into their next span in different
// frames and others stay inside theirs, and with changes between some frames: each frame's
// values are those of the members evaluated on their own, to the bit.
TEST(ParamGroupEval, FramesInsideAndAcrossSpansAgreeWithTheKeys)
{
    ParamGroup_cls g("G", Names({"a", "b", "c", "d", "e"}));
    const int counts[5] = {2, 4, 7, 10, 31};
    for (int m = 0; m < 5; m++) {
        std::vector<std::vector<double>> keys;
        for (int k = 0; k < counts[m]; k++)
            keys.push_back({(double)k / (counts[m] - 1), (double)((k * 7 + m * 3) % 11), (double)((k + m) % 3), 0.5 + 0.25 * k});
        SetKeys(g.mVCParameter[(size_t)m], keys);
    }
    g.mVCParameter[1].mCExtrapolate.SetBodyFromDataBOOL(true);
    std::vector<double> v;
    double t = -0.05;
    for (int frame = 0; frame < 200; frame++) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << " at " << t);
        // Now and then a change between frames: a command, a switch, a key, the velocity cache.
        if (frame % 23 == 11) g.mVCParameter[2].ReadStrOneLiner("Key", "3::SetValue::" + std::to_string(frame));
        if (frame % 31 == 7) g.mVCParameter[1].ReadStrOneLiner(frame % 2 ? "Extrapolate=0" : "Extrapolate=1", "");
        if (frame % 37 == 19) g.mVCParameter[3].mVCKey[5].mdEaseFactor += 0.5;
        if (frame == 90) g.PrecalcBegin();
        if (frame == 130) g.PrecalcEnd();
        g.GetVInterpolatedValue(t, true, nullptr, false, v);
        // Searches from where the group's left off (no copy: it would take a stamp every frame).
        std::vector<double> expected;
        for (Parameter_cls& p : g.mVCParameter) expected.push_back(p.GetValue(t));
        ASSERT_EQ(v, expected);
        t += frame < 100 ? 0.0137 : -0.0091;
    }
}

// A frame places a light for the lights' pass and again among the scene's objects, and a scene's
// order changes as its view turns: a group evaluated twice in a frame, or out of its order, must
// leave every group its record (the span its members were in), or each frame reads every
// member's keys again. The keys are then changed past the list's accessors (no stamp taken, as
// no program code does): a value that comes from the kept span stays as it was.
TEST(ParamGroupEval, GroupsEvaluatedTwiceOrOutOfOrderLeaveEveryGroupItsRecord)
{
    std::vector<std::unique_ptr<ParamGroup_cls>> groups;
    for (int i = 0; i < 300; i++) {
        groups.push_back(std::make_unique<ParamGroup_cls>("G", Names({"a"})));
        SetKeys(groups.back()->mVCParameter[0], {{0.0, (double)i, 0, 1}, {1.0, (double)i + 1, 0, 1}});
    }
    auto frame = [&groups](int n, std::vector<double>& out) {
        std::vector<double> v;
        out.assign(groups.size(), 0.0);
        for (int i = 0; i < (int)groups.size(); i++) {
            // Two neighbours change places every other frame.
            const int k = (n % 2 && (i == 150 || i == 151)) ? 301 - i : i;
            groups[(size_t)k]->GetVInterpolatedValue(0.5, true, nullptr, false, v);
            out[(size_t)k] = v.at(0);
            // The first group, one in the middle and the last come again later in the frame.
            if (i == 40) groups[0]->GetVInterpolatedValue(0.5, true, nullptr, false, v);
            if (i == 200) groups[100]->GetVInterpolatedValue(0.5, true, nullptr, false, v);
            if (i == 280) groups[299]->GetVInterpolatedValue(0.5, true, nullptr, false, v);
        }
        groups[0]->GetVInterpolatedValue(0.5, true, nullptr, false, v);
    };
    std::vector<double> before, after;
    for (int n = 0; n < 8; n++) frame(n, before);
    for (auto& g : groups) {
        const KeyList_cls& keys = g->mVCParameter[0].mVCKey;
        for (size_t k = 0; k < keys.size(); k++) const_cast<KeyFrame_cls*>(keys.data())[k].mdValue += 1000.0;
    }
    for (int n = 8; n < 10; n++) {
        frame(n, after);
        EXPECT_EQ(after, before) << "frame " << n;
    }
    // A write through the list takes a stamp: that member reads its keys again, the others
    // still show the stamps their spans were kept with.
    groups[7]->mVCParameter[0].mVCKey[0].mdValue += 0.0;
    frame(10, after);
    EXPECT_EQ(after[7], before[7] + 1000.0);
    EXPECT_EQ(after[8], before[8]);
}

TEST_F(ParamGroupTest, SelectionAcrossMembers)
{
    SetKeys(mG.mVCParameter[0], {{0, 0, 1, 1}, {0.5, 1, 1, 1}});
    SetKeys(mG.mVCParameter[1], {{0, 0, 1, 1}, {0.502, 1, 1, 1}});
    SetKeys(mG.mVCParameter[2], {{0, 0, 1, 1}});
    EXPECT_FALSE(mG.IsKeyExistAll(0.5));
    EXPECT_TRUE(mG.IsKeyExistAll(0.0));

    // -1 stands for the clock's default resolution, a quarter frame of 100 frames here.
    mpTime->mCFrameMax.SetBodyFromData(100);
    ASSERT_GT(mpTime->GetDefaultResolution(), 0.002);
    EXPECT_TRUE(mG.SelectKey(0.5, true, false, -1.0));
    EXPECT_EQ(mG.mVCParameter[0].GetSelectedKeyNum(), 1);
    EXPECT_EQ(mG.mVCParameter[1].GetSelectedKeyNum(), 1);
    EXPECT_TRUE(mG.IsSelectedKeyExist());

    EXPECT_TRUE(mG.SelectKey(0.5, true, false, 0.001));
    EXPECT_EQ(mG.mVCParameter[0].GetSelectedKeyNum(), 1);
    EXPECT_EQ(mG.mVCParameter[1].GetSelectedKeyNum(), 0);
    EXPECT_FALSE(mG.SelectKey(0.8, true, true, 0.01));

    mG.DeselectKey("Pos");
    EXPECT_TRUE(mG.IsSelectedKeyExist());
    mG.DeselectKey("");
    EXPECT_FALSE(mG.IsSelectedKeyExist());

    mG.SelectKeyAll();
    EXPECT_EQ(mG.mVCParameter[0].GetSelectedKeyNum() + mG.mVCParameter[1].GetSelectedKeyNum() +
                  mG.mVCParameter[2].GetSelectedKeyNum(),
              5);
    mG.Flip();
    EXPECT_EQ(Keys(mG.mVCParameter[0])[0][0], 0.5);
}

// ---------------------------------------------------------------------------------------------
// Text, one-line commands and copies

TEST_F(ParamGroupTest, BlockRoundTrip)
{
    SetKeys(mG.mVCParameter[1], {{0, 1, 1, 1}, {0.5, -2, 2, 0.5}});
    mG.mVCParameter[2].mCExtrapolate.SetBodyFromDataBOOL(true);
    mG.mCShy.SetBodyFromDataBOOL(true);
    mG.mCExpression.SetBodyFromData("local a = x\nreturn a,y,z");
    const wxString text = Block(mG);
    EXPECT_EQ(text,
              "ReadParamGroup::Pos\n"
              "ConfItemList::Begin::Pos\n"
              "Name=Pos\nLinked=1\nShy=1\nUseExpr=0\nExpression=local a = x\\nreturn a,y,z\n"
              "ConfItemList::End\n"
              "Name=x\nTimeDepend=0\nLocked=0\nExtrapolate=0\nkeyNum=1\n0::0::0::1::1\n"
              "Name=y\nTimeDepend=1\nLocked=0\nExtrapolate=0\nkeyNum=2\n0::0::1::1::1\n0.5::0::-2::2::0.5\n"
              "Name=z\nTimeDepend=0\nLocked=0\nExtrapolate=1\nkeyNum=1\n0::0::0::1::1\n"
              "ReadParamGroup::End\n");

    ParamGroup_cls back("Pos", Names({"x", "y", "z"}));
    hvtest::ReadGroupBlock(back, text);
    EXPECT_EQ(Block(back), text);
    EXPECT_EQ(back.mCExpression.GetBodySTR(), "local a = x\nreturn a,y,z");
    EXPECT_EQ(back.GetStrProcCounter(), "111");

    // A member block of a member the group has not is skipped; the others are read.
    wxString foreign = text;
    foreign.Replace("Name=y\n", "Name=w\n");
    ParamGroup_cls other("Pos", Names({"x", "y", "z"}));
    hvtest::ReadGroupBlock(other, foreign);
    EXPECT_EQ(Keys(other.mVCParameter[1]).size(), 1u);
    EXPECT_TRUE(other.mVCParameter[2].mCExtrapolate.GetBodyBOOL());
    EXPECT_TRUE(other.mCShy.GetBodyBOOL());
    EXPECT_EQ(other.GetStrProcCounter(), "101");
}

TEST_F(ParamGroupTest, OneLineCommandsTagsAndCounter)
{
    EXPECT_EQ(mG.GetStrProcCounter(), "000");
    EXPECT_TRUE(mG.ReadStrOneLiner("y", "TimeDepend=1"));
    EXPECT_EQ(mG.GetStrProcCounter(), "010");
    EXPECT_TRUE(mG.mVCParameter[1].mCTimeDepend.GetBodyBOOL());

    EXPECT_TRUE(mG.ReadStrOneLiner("Linked=0", ""));
    EXPECT_FALSE(mG.mCLinked.GetBodyBOOL());
    EXPECT_TRUE(mG.ReadStrOneLiner("UseExpr=1", ""));
    EXPECT_TRUE(mG.mCUseExpr.GetBodyBOOL());
    EXPECT_FALSE(mG.ReadStrOneLiner("w", "TimeDepend=1"));
    // Only the first item reaches the list: the value ends at its first "::".
    EXPECT_TRUE(mG.ReadStrOneLiner("Expression=return a", "b"));
    EXPECT_EQ(mG.mCExpression.GetBodySTR(), "return a");
    EXPECT_EQ(mG.GetStrProcCounter(), "010");  // the group's own items do not count
    EXPECT_TRUE(mG.ReadStrOneLiner("Name=Other", ""));
    EXPECT_EQ(mG.GetStrName(), "Pos");  // its address names it: a command cannot rename it

    struct Case {
        const char* path;
        const char* tagged;
        const char* link;
        bool linked;
    };
    const Case cases[] = {
        {"SceneObjCtrl::Obj::Box", "SceneObjCtrl::Obj::Box::Pos", "SceneObjCtrl::Obj::Box", true},
        {"SceneObjCtrl::Obj::Box::Pos", "SceneObjCtrl::Obj::Box::Pos", "SceneObjCtrl::Obj::Box::Pos", false},
        {"Pos", "Pos", "Pos", false},
        {"Pos::y", "Pos::y::Pos", "Pos", true},
    };
    for (const Case& c : cases) {
        wxString a = c.path;
        mG.CheckTag(a);
        EXPECT_EQ(a, c.tagged) << c.path;
        if (wxString(c.path).EndsWith("Box")) continue;  // not a group or member path
        wxString b = c.path;
        EXPECT_EQ(mG.CheckCalledAsLink(b), c.linked) << c.path;
        EXPECT_EQ(b, c.link) << c.path;
    }
}

TEST_F(ParamGroupTest, CopyOwnsItsMembersAndItemsButNoLuaState)
{
    SetKeys(mG.mVCParameter[0], {{0, 1, 1, 1}, {1, 3, 1, 1}});
    mG.mCUseExpr.SetBodyFromDataBOOL(true);
    mG.mCExpression.SetBodyFromData("return x*2,y,z");
    EXPECT_EQ(mG.GetVInterpolatedValue(0.5, true, nullptr, false)[0], 4.0);
    ASSERT_NE(mG.mpLuaState, nullptr);

    ParamGroup_cls copy(mG);
    EXPECT_EQ(copy.mpLuaState, nullptr);
    EXPECT_EQ(copy.mstrExpressionRecord, "return x*2,y,z");
    for (Parameter_cls& p : copy.mVCParameter) EXPECT_EQ(p.mpCOwner, &copy);
    ASSERT_EQ(copy.mCConfList.mVpCItem.size(), 5u);
    EXPECT_EQ(copy.mCConfList.mVpCItem[0], &copy.mCItemName);
    EXPECT_EQ(copy.mCConfList.mVpCItem[4], &copy.mCExpression);
    EXPECT_EQ(copy.mCExpression.mpstrParentListTag, &copy.mCConfList.mstrTag);
    EXPECT_EQ(Block(copy), Block(mG));
    // A copy keeps its state closed until the text changes: it gives the members' values.
    EXPECT_EQ(copy.GetVInterpolatedValue(0.5, true, nullptr, false)[0], 2.0);
    copy.ReadStrOneLiner("Linked=0", "");
    EXPECT_TRUE(mG.mCLinked.GetBodyBOOL());
    copy.ReadStrOneLiner("Expression=return x*3,y,z", "");
    EXPECT_EQ(copy.GetVInterpolatedValue(0.5, true, nullptr, false)[0], 6.0);
    EXPECT_EQ(mG.GetVInterpolatedValue(0.5, true, nullptr, false)[0], 4.0);

    ParamGroup_cls assigned("Other", Names({"a"}));
    assigned = copy;
    EXPECT_EQ(assigned.mpLuaState, nullptr);
    EXPECT_EQ(assigned.mVCParameter[2].mpCOwner, &assigned);
    EXPECT_EQ(assigned.mCConfList.mVpCItem[1], &assigned.mCLinked);
    EXPECT_EQ(Block(assigned), Block(copy));
}

// ---------------------------------------------------------------------------------------------
// Key commands

TEST_F(ParamGroupTest, NewKeyInsertAndDeleteOnTheGroupPath)
{
    for (Parameter_cls& p : mG.mVCParameter) SetKeys(p, {{0, 1, 1, 1}});
    const wxString before = Members();
    mG.SetNewKeyCommand(7.0, 0.5, "Test::Pos", 1, 1.0);
    for (Parameter_cls& p : mG.mVCParameter) EXPECT_EQ(p.GetValue(0.5), 7.0);
    EXPECT_EQ(Pairs().front(), "CloseBlock::SetNewKeyAsGroup | OpenBlock::SetNewKeyAsGroup");
    EXPECT_EQ(Pairs().size(), 5u);

    // Deleting at a time where only constant members have keys pushes nothing.
    const size_t n = mpUndo->mVstrDo.size();
    ParamGroup_cls constant("Pos", Names({"x", "y"}));
    constant.mVCParameter[0].mVCKey.push_back(constant.mVCParameter[0].mVCKey[0]);
    constant.mVCParameter[0].mVCKey[1].mdX = 0.5;
    constant.DeleteKeyCommand(0.5, "Test::Pos");
    EXPECT_EQ(mpUndo->mVstrDo.size(), n);
    // No key at the time: the type change reports false and leaves no block behind.
    EXPECT_FALSE(mG.ChangeKeyTypeByModKey("Test::Pos::x", 0.75, 0, 0.01));
    EXPECT_EQ(mpUndo->mVstrDo.size(), n);
    EXPECT_TRUE(mG.ChangeKeyTypeByModKey("Test::Pos::x", 0.5, 0, 0.01));
    for (Parameter_cls& p : mG.mVCParameter) EXPECT_EQ(p.mVCKey[p.GetKeyIndex(0.5)].mnType, 0);
    CheckUndoRedo(before);
}

TEST_F(ParamGroupTest, InsertKeyOnConstantMembersMakesThemTimeDependentFirst)
{
    mG.mVCParameter[0].mVCKey[0].mdValue = 4.0;
    const wxString before = Members();
    mG.InsertKeyCommand(0.5, "Test::Pos", 1, 1.0);
    const std::vector<wxString> pairs = Pairs();
    ASSERT_GE(pairs.size(), 8u);
    EXPECT_EQ(pairs[0], "CloseBlock::InsertKeyAsGroup | OpenBlock::InsertKeyAsGroup");
    EXPECT_EQ(pairs[1], "Test::Pos::x::TimeDepend=0 | Test::Pos::x::TimeDepend=1");
    EXPECT_EQ(pairs[2], "Test::Pos::y::TimeDepend=0 | Test::Pos::y::TimeDepend=1");
    EXPECT_EQ(pairs[3], "Test::Pos::z::TimeDepend=0 | Test::Pos::z::TimeDepend=1");
    EXPECT_EQ(pairs.back(), "OpenBlock::InsertKeyAsGroup | CloseBlock::InsertKeyAsGroup");
    EXPECT_NE(std::find(pairs.begin(), pairs.end(),
                        "Test::Pos::x::DeleteKey::1 | Test::Pos::x::InsertKey::1::0.5::0::4::1::1"),
              pairs.end());
    EXPECT_TRUE(mG.IsKeyExistAll(0.5));
    EXPECT_EQ(mG.GetVInterpolatedValue(0.5, false, nullptr, false), (std::vector<double>{4, 0, 0}));
    mpUndo->Undo();
    EXPECT_EQ(Members(), before);
    mpUndo->Redo();
    EXPECT_TRUE(mG.IsKeyExistAll(0.5));
}

TEST_F(ParamGroupTest, SelectedKeyCommandsOpenABlockOnlyForMoreThanOneKey)
{
    for (Parameter_cls& p : mG.mVCParameter) SetKeys(p, {{0, 0, 1, 1}, {0.5, 1, 1, 1}, {1, 2, 1, 1}});
    mG.mVCParameter[1].mVCKey[1].mbSelected = true;
    const wxString before = Members();
    mG.SetSelectedTLKeyTypeCommand("Test", 2, 0.5);
    EXPECT_EQ(Pairs(), (std::vector<wxString>{
                           "Test::Pos::y::Key::1::SetType::1 | Test::Pos::y::Key::1::SetType::2",
                           "Test::Pos::y::Key::1::SetEaseFactor::1 | Test::Pos::y::Key::1::SetEaseFactor::0.5",
                       }));
    mG.DeleteSelectedTLKeyCommand("Test::Pos");
    EXPECT_EQ(Pairs(2).size(), 1u);
    EXPECT_FALSE(mG.mVCParameter[1].IsKeyExist(0.5));

    mG.mVCParameter[0].mVCKey[1].mbSelected = true;
    mG.mVCParameter[2].mVCKey[2].mbSelected = true;
    const size_t from = mpUndo->mVstrDo.size();
    mG.DeleteSelectedTLKeyCommand("Test");
    const std::vector<wxString> pairs = Pairs(from);
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs.front(), "CloseBlock::DeleteSelectedKeys | OpenBlock::DeleteSelectedKeys");
    EXPECT_EQ(pairs.back(), "OpenBlock::DeleteSelectedKeys | CloseBlock::DeleteSelectedKeys");
    // Nothing selected: nothing pushed.
    const size_t n = mpUndo->mVstrDo.size();
    mG.SetSelectedTLKeyTypeCommand("Test", 0, 1.0);
    mG.DeleteSelectedTLKeyCommand("Test");
    EXPECT_EQ(mpUndo->mVstrDo.size(), n);
    CheckUndoRedo(before);
}

TEST_F(ParamGroupTest, MoveAndRescaleForwardToTheMembersUnderTheGroupPath)
{
    mpTime->mCFrameMax.SetBodyFromData(100);
    SetKeys(mG.mVCParameter[0], {{0, 0, 1, 1}, {0.5, 1, 1, 1, 1}});
    SetKeys(mG.mVCParameter[2], {{0, 0, 1, 1}, {0.5, 5, 1, 1}});
    const wxString before = Members();
    mG.MoveSelectedTLKeyCommand(0.1, 1.0, "Test");
    EXPECT_EQ(Keys(mG.mVCParameter[0])[1], (std::vector<double>{0.6, 2, 1, 1, 1}));
    EXPECT_EQ(Keys(mG.mVCParameter[2])[1][0], 0.5);
    for (const wxString& pair : Pairs()) {
        if (pair.StartsWith("CloseBlock") || pair.StartsWith("OpenBlock")) continue;
        EXPECT_TRUE(pair.StartsWith("Test::Pos::x::")) << pair;
    }
    mG.RescaleParametersCommand(0.5, "Test");
    EXPECT_EQ(Keys(mG.mVCParameter[0])[1][0], 0.3);
    EXPECT_EQ(Keys(mG.mVCParameter[2])[1][0], 0.25);
    CheckUndoRedo(before);
}

// ---------------------------------------------------------------------------------------------
// Key clipboard

TEST_F(ParamGroupTest, CopyTextAndEarliestTime)
{
    wxString out;
    EXPECT_EQ(mG.CopySelectedTLKey(out, "SceneObjCtrl::Obj::Box"), 1.0);
    EXPECT_EQ(out, "");

    SetKeys(mG.mVCParameter[0], {{0, 0, 1, 1}, {0.25, 1, 1, 1, 1}});
    EXPECT_EQ(mG.CopySelectedTLKey(out, "SceneObjCtrl::Obj::Box"), 0.25f);
    EXPECT_EQ(out,
              "CopyParamGroup::SceneObjCtrl::Obj::Box::Pos\n"
              "dim::0\n0.25::1::1::1::1\nend\n"
              "dim::1\nend\n"
              "dim::2\nend\n"
              "EndCopyParamGroup\n");

    // A second group asked with the same text appends its own block after the first.
    ParamGroup_cls other("Rot", Names({"a"}));
    SetKeys(other.mVCParameter[0], {{0.1, 1, 1, 1, 1}});
    const wxString copied = out;
    EXPECT_EQ(other.CopySelectedTLKey(out, "SceneObjCtrl::Obj::Box"), 0.1f);
    EXPECT_EQ(out, copied +
                       "CopyParamGroup::SceneObjCtrl::Obj::Box::Rot\n"
                       "dim::0\n0.1::1::1::1::1\nend\n"
                       "EndCopyParamGroup\n");
}

class ParamGroupPaste : public ParamGroupTest {
protected:
    // Feeds a clipboard block to the group as the editors do.
    void Paste(const wxString& copy, double at, double reference)
    {
        std::wistringstream in(copy.ToStdWstring());
        std::wstring raw;
        Parser_cls parser;
        mpUndo->OpenBlock("PasteKey");
        while (std::getline(in, raw)) {
            wxString rest(raw);
            wxString tag = parser.PopStrItemFromStrLine(rest, "::");
            if (tag == "CopyParamGroup") continue;
            if (tag == "EndCopyParamGroup") break;
            mG.ReadStrLinePasteKey(in, tag, rest, at, reference, "Test::Pos");
        }
        mpUndo->CloseBlock("PasteKey");
    }
};

TEST_F(ParamGroupPaste, PasteShiftsToThePasteTimeAndSelects)
{
    SetKeys(mG.mVCParameter[0], {{0, 0, 1, 1}, {0.2, 1, 1, 1, 1}, {0.3, 2, 2, 0.5, 1}, {0.7, 9, 1, 1}});
    SetKeys(mG.mVCParameter[1], {{0, 5, 1, 1}});
    wxString clip;
    const double reference = mG.CopySelectedTLKey(clip, "Test");
    EXPECT_EQ(reference, 0.2f);
    mG.mVCParameter[0].mVCKey[0].mbSelected = true;  // deselected by the paste
    Paste(clip, 0.5, reference);
    EXPECT_EQ(Keys(mG.mVCParameter[0]), (std::vector<std::vector<double>>{{0, 0, 1, 1, 0},
                                                                             {0.2, 1, 1, 1, 0},
                                                                             {0.3, 2, 2, 0.5, 0},
                                                                             {0.5, 1, 1, 1, 1},
                                                                             {0.6, 2, 2, 0.5, 1},
                                                                             {0.7, 9, 1, 1, 0}}));
    EXPECT_EQ(Keys(mG.mVCParameter[1]).size(), 1u);
    mpUndo->Undo();  // the paste is one step
    std::vector<double> times;
    for (const auto& k : Keys(mG.mVCParameter[0])) times.push_back(k[0]);
    EXPECT_EQ(times, (std::vector<double>{0, 0.2, 0.3, 0.7}));
}

TEST_F(ParamGroupPaste, MalformedClipboardChangesNothing)
{
    SetKeys(mG.mVCParameter[0], {{0, 0, 1, 1}, {0.4, 3, 1, 1, 1}});
    SetKeys(mG.mVCParameter[2], {{0, 0, 1, 1}});
    const wxString before = Members();
    const char* texts[] = {
        "dim::3\n0.2::1::1::1::1\nend\n",          // a member of a larger group
        "dim::-1\n0.2::1::1::1::1\nend\n",
        "dim::99999999999999999999\n0.2::1::1::1::1\nend\n",
        "dim::1x\n0.2::1::1::1::1\nend\n",
        "dim::\n0.2::1::1::1::1\nend\n",
        "dim::0\nabc::def::ghi::jkl::mno\nend\n",   // no key line
        "dim::0\n0.2::1::1::1\nend\n",               // an item short
        "dim::0\n0.2::1::1::1::1::7\nend\n",         // an item too many
        "dim::0\n0.2::1::1,5::1::1\nend\n",
        "dim::0\n0.2::1::1::1::1\n0.3::x::1::1::1\nend\n",
        "dimension::0\n",
    };
    for (const char* t : texts) {
        Paste(t, 0.6, 0.2);
        EXPECT_EQ(Members(), before) << t;
        EXPECT_TRUE(mpUndo->mVstrDo.empty()) << t;
    }
    // A bad block does not swallow the next one.
    Paste("dim::7\n0.2::1::1::1::1\ndim::2\n0.2::1::4::1::1\nend\n", 0.6, 0.2);
    EXPECT_EQ(Keys(mG.mVCParameter[0]).size(), 2u);
    EXPECT_EQ(Keys(mG.mVCParameter[2]), (std::vector<std::vector<double>>{{0, 0, 1, 1, 0}, {0.6, 4, 1, 1, 1}}));
}

TEST_F(ParamGroupPaste, BlockCutShortStillLeavesKeysSorted)
{
    SetKeys(mG.mVCParameter[0], {{0, 0, 1, 1}, {0.9, 9, 1, 1}});
    Paste("dim::0\n0.5::1::1::1::1\n0.1::1::2::1::1\n", 0.5, 0.1);
    const auto keys = Keys(mG.mVCParameter[0]);
    ASSERT_EQ(keys.size(), 3u);
    for (size_t i = 1; i < keys.size(); i++) EXPECT_LT(keys[i - 1][0], keys[i][0]);
    EXPECT_EQ(mG.mVCParameter[0].GetValue(0.5), 2.0);
    EXPECT_EQ(mG.mVCParameter[0].GetValue(0.9), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Colour maps

// Preset keys hold what their key lines "time::0::value::1::1" would give: six digits, and a
// time that is not a number at 0.
TEST(ParamGroupColor, PresetKeysHoldTheirKeyLineValues)
{
    ParamGroup_cls g("ColorCurve", Names({"R", "G", "B", "A"}));
    double rows[3][5] = {{1.0 / 3.0, 0.1234567, -2.5e-7, 123456789.0, 1.0},
                         {std::nan(""), 0, 1, 2, 3},
                         {1, 0.99999951, 1e300, -0.0, 5}};
    g.SetInitKeyframes(3, rows);
    for (int c = 0; c < 4; c++) {
        const auto& keys = g.mVCParameter[(size_t)c].mVCKey;
        ASSERT_EQ(keys.size(), 3u);
        for (int r = 0; r < 3; r++) {
            wxString line = KeyFrame_cls::StrG(rows[r][0]) + "::0::" + KeyFrame_cls::StrG(rows[r][c + 1]) + "::1::1";
            const KeyFrame_cls want(line);
            EXPECT_EQ(keys[(size_t)r].mdX, want.mdX) << line;
            EXPECT_EQ(keys[(size_t)r].mdValue, want.mdValue) << line;
            EXPECT_EQ(keys[(size_t)r].mnType, want.mnType);
            EXPECT_EQ(keys[(size_t)r].mdEaseFactor, want.mdEaseFactor);
            EXPECT_EQ(keys[(size_t)r].mbSelected, want.mbSelected);
        }
    }
    EXPECT_EQ(g.mVCParameter[0].mVCKey[0].mdValue, 0.123457);
    EXPECT_EQ(g.mVCParameter[0].mVCKey[1].mdX, 0.0);
}

TEST(ParamGroupColor, SwapRGBAndPresetKeys)
{
    ParamGroup_cls g("ColorCurve", Names({"R", "G", "B", "A"}));
    double rows[2][5] = {{0, 0, 0, 1, 1}, {1, 1, 0, 0, 1}};
    g.SetInitKeyframes(2, rows);
    for (Parameter_cls& p : g.mVCParameter) {
        EXPECT_TRUE(p.mCTimeDepend.GetBodyBOOL());
        ASSERT_EQ(p.mVCKey.size(), 2u);
        EXPECT_EQ(p.mVCKey[0].mnType, 1);
        EXPECT_EQ(p.mVCKey[1].mdEaseFactor, 1.0);
    }
    auto ends = [&](int c) { return std::vector<double>{g.mVCParameter[c].GetValue(0), g.mVCParameter[c].GetValue(1)}; };
    EXPECT_EQ(ends(0), (std::vector<double>{0, 1}));
    EXPECT_EQ(ends(1), (std::vector<double>{0, 0}));
    EXPECT_EQ(ends(2), (std::vector<double>{1, 0}));
    EXPECT_EQ(ends(3), (std::vector<double>{1, 1}));
    // Without rows the members keep their keys.
    g.SetInitKeyframes(0, rows);
    EXPECT_EQ(g.mVCParameter[0].mVCKey.size(), 2u);

    g.mVCParameter[1].mCExtrapolate.SetBodyFromDataBOOL(true);
    const wxString counter = g.GetStrProcCounter();
    g.SwapRGB();
    EXPECT_EQ(ends(0), (std::vector<double>{1, 0}));  // was blue
    EXPECT_EQ(ends(1), (std::vector<double>{0, 1}));  // was red
    EXPECT_EQ(ends(2), (std::vector<double>{0, 0}));  // was green
    EXPECT_EQ(ends(3), (std::vector<double>{1, 1}));
    EXPECT_TRUE(g.mVCParameter[2].mCExtrapolate.GetBodyBOOL());
    EXPECT_FALSE(g.mVCParameter[1].mCExtrapolate.GetBodyBOOL());
    EXPECT_EQ(g.GetStrMemberListCSV(), "R,G,B,A");
    EXPECT_NE(g.GetStrProcCounter(), counter);
    EXPECT_EQ(g.GetStrProcCounter().Last(), '0');
}

}  // namespace

// A group's own list cannot rename it: the block's header named it, and a group written under
// another name is found by no reader, so its values would be lost on the next read. Found by
// fuzzing: an escaped line break in the name, and a list whose end line is missing, which takes
// the first member's "Name=" line.
TEST(ParamGroupText, ItsOwnListCannotRenameTheGroup)
{
    const char* const lists[] = {
        "ConfItemList::Begin::Pos\nName=Pos\\nName=y\nShy=1\nConfItemList::End\n"
        "Name=x\nTimeDepend=0\nLocked=0\nExtrapolate=0\nkeyNum=1\n0::0::0::1::1\n",
        "ConfItemList::Begin::Pos\nName=Pos\nShy=1\n"
        "Name=x\nTimeDepend=0\nLocked=0\nExtrapolate=0\nkeyNum=1\n0::0::0::1::1\n",
    };
    for (const char* list : lists) {
        ParamGroup_cls g("Pos", Names({"x", "y", "z"}));
        hvtest::ReadGroupBlock(g, wxString("ReadParamGroup::Pos\n") + list + "ReadParamGroup::End\n");
        EXPECT_EQ(g.GetStrName(), "Pos") << list;
        EXPECT_TRUE(g.mCShy.GetBodyBOOL()) << list;
        wxString first;
        g.Serialize(first);
        EXPECT_TRUE(first.StartsWith("ReadParamGroup::Pos\nConfItemList::Begin::Pos\nName=Pos\n")) << first;

        ParamGroup_cls back("Pos", Names({"x", "y", "z"}));
        hvtest::ReadGroupBlock(back, first);
        wxString second;
        back.Serialize(second);
        EXPECT_EQ(second, first) << list;
    }
}
