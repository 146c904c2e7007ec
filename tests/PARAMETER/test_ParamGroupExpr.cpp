// Parameter-group expressions: the chunk and its arguments, results, the state's life, the
// restricted libraries and the "This" and "Data" tables. Error reports are in gltest_ParamGroupExpr.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "PARAMETER/ParamTestBlock.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

namespace {

wxArrayString XYZ()
{
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    names.Add("z");
    return names;
}

// Reads the block of `from` into `g` as a project read does.
void ReadGroupBlock(ParamGroup_cls& g, ParamGroup_cls& from)
{
    wxString text;
    from.Serialize(text);
    hvtest::ReadGroupBlock(g, text);
}

class ParamGroupExpr : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpG = new ParamGroup_cls("Pos", XYZ());
        mpG->SetInitValue(1, 2, 3, 0);
        mpG->mCUseExpr.SetBodyFromDataBOOL(true);
    }
    void TearDown() override
    {
        delete mpG;
        ModelRegistryFixture::TearDown();
    }
    std::vector<double> Eval(const char* body, double t = 0.25)
    {
        mpG->mCExpression.SetBodyFromData(wxString::FromUTF8(body));
        return mpG->GetVInterpolatedValue(t, true, nullptr, false);
    }
    ParamGroup_cls* mpG = nullptr;
};

using V = std::vector<double>;

TEST_F(ParamGroupExpr, ResultsByBody)
{
    struct Case {
        const char* body;
        V expected;
    };
    const Case cases[] = {
        {"return x,y,z", {1, 2, 3}},
        {"return nt", {0.25, 0, 0}},
        {"return x*2, y, z, 99", {2, 2, 3}},          // the extra result is dropped
        {"return '2.5', 'abc', z", {2.5, 0, 3}},       // numeric strings count, others give 0
        {"return {}, true", {0, 0, 0}},
        {"return", {0, 0, 0}},
        {"local s = 0\nfor i = 1, 3 do s = s + i end\nreturn s, y, z", {6, 2, 3}},
        {"return math.floor(2.7), string.len('abc'), #{1,2}", {2, 3, 2}},
        {"return Data.GetName('4'), Data.GetName('None'), z", {4, 0, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.body), c.expected) << c.body;
}

TEST_F(ParamGroupExpr, DefaultBodyKeepsExtrapolatedValues)
{
    Parameter_cls& x = mpG->mVCParameter[0];
    x.mVCKey.clear();
    x.mVCKey.push_back(KeyFrame_cls());
    x.mVCKey.push_back(KeyFrame_cls());
    x.mVCKey[1].mdX = 0.5;
    x.mVCKey[1].mdValue = 1.0;
    x.mCTimeDepend.SetBodyFromDataBOOL(true);
    x.mCExtrapolate.SetBodyFromDataBOOL(true);
    EXPECT_EQ(mpG->GetVInterpolatedValue(1.0, true, nullptr, false), (V{2, 2, 3}));
    EXPECT_EQ(mpG->GetVInterpolatedValue(1.0, true, nullptr, false), mpG->GetVInterpolatedValue(1.0, false, nullptr, false));
}

TEST_F(ParamGroupExpr, TimeArguments)
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCFrameMax.SetBodyFromData(100);
    time->mCSubFrameMax.SetBodyFromData(2);
    time->mCFrameCurrent.SetBodyFromData(7);
    time->mCSubFrameCurrent.SetBodyFromData(1);
    // frame is the clock's current step (7 * 2 + 1), whatever time is evaluated.
    EXPECT_EQ(Eval("return seq, sub, frame", 0.5), (V{50, 0, 15}));
    EXPECT_EQ(Eval("return seq, sub, frame", 0.105), (V{10, 1, 15}));
}

TEST_F(ParamGroupExpr, StateIsBuiltOncePerTextAndTheStackStaysFlat)
{
    EXPECT_EQ(mpG->GetStrExpressionMessage(),
              "nt, seq, sub, frame = Normalized Time, Index, Subindex, Scene Frame\nx,y,z = members");
    EXPECT_EQ(Eval("return x+1, y, z"), (V{2, 2, 3}));
    lua_State* L = mpG->mpLuaState;
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(mpG->mstrExpressionRecord, "return x+1, y, z");
    const int top = lua_gettop(L);
    for (int i = 0; i < 20000; i++) mpG->GetVInterpolatedValue(0.001 * (i % 1000), true, nullptr, false);
    EXPECT_EQ(mpG->mpLuaState, L);
    EXPECT_EQ(lua_gettop(L), top);

    // An edit between two evaluations is used by the second.
    EXPECT_EQ(Eval("return x+2, y, z"), (V{3, 2, 3}));
    // Switched off, the state stays but is not called.
    mpG->mCUseExpr.SetBodyFromDataBOOL(false);
    EXPECT_EQ(mpG->GetVInterpolatedValue(0.5, true, nullptr, false), (V{1, 2, 3}));
    EXPECT_NE(mpG->mpLuaState, nullptr);
    mpG->CloseLua();
    EXPECT_EQ(mpG->mpLuaState, nullptr);
    mpG->mCUseExpr.SetBodyFromDataBOOL(true);
    EXPECT_EQ(mpG->GetVInterpolatedValue(0.5, true, nullptr, false), (V{1, 2, 3}));  // same text: stays closed
}

TEST_F(ParamGroupExpr, ErrorsLeaveTheKeyedValuesInUse)
{
    const char* bad[] = {
        "return x +",                        // does not compile: no function
        "error('boom')",
        "return nil + 1",
        "while true do end",                 // stopped by the step budget
        "return Data.Nothing()",
    };
    for (const char* body : bad) {
        EXPECT_EQ(Eval(body), (V{1, 2, 3})) << body;
        EXPECT_EQ(mpG->mpLuaState, nullptr) << body;
        EXPECT_EQ(mpG->GetVInterpolatedValue(0.25, true, nullptr, false), (V{1, 2, 3})) << body;
    }
    EXPECT_EQ(Eval("return z, y, x"), (V{3, 2, 1}));

    // A group without members has a head that does not compile.
    ParamGroup_cls none("Empty", wxArrayString());
    none.mCUseExpr.SetBodyFromDataBOOL(true);
    EXPECT_TRUE(none.GetVInterpolatedValue(0.5, true, nullptr, false).empty());
}

TEST_F(ParamGroupExpr, RestrictedLibrariesOnly)
{
    EXPECT_EQ(Eval("return io == nil and 1 or 0, os.execute == nil and 1 or 0, "
                   "(require == nil and dofile == nil and loadfile == nil) and 1 or 0"),
              (V{1, 1, 1}));
    EXPECT_EQ(Eval("return load(string.dump(function() return 1 end)) == nil and 1 or 0, y, z"), (V{1, 2, 3}));
    // Text that closes the function early runs at chunk level: a hostile metatable on the
    // globals must not break the set-up or the call outside Lua's protection.
    EXPECT_EQ(Eval("return x, y, z end\n"
                   "setmetatable(_G, {__index = function() error('r') end, __newindex = function() error('w') end})\n"
                   "function dummy()"),
              (V{1, 2, 3}));
    EXPECT_NE(mpG->mpLuaState, nullptr);
}

TEST_F(ParamGroupExpr, ThisTableReadsTheOwnGroupWithoutItsExpression)
{
    Parameter_cls& x = mpG->mVCParameter[0];
    x.mVCKey.push_back(KeyFrame_cls());
    x.mVCKey[1].mdX = 1.0;
    x.mVCKey[1].mdValue = 10.0;
    x.mVCKey[0].mdValue = 0.0;
    x.mCTimeDepend.SetBodyFromDataBOOL(true);
    EXPECT_EQ(Eval("local a, b, c = This.GetValueAt(1)\nreturn a + 100, b, c"), (V{110, 2, 3}));
    EXPECT_EQ(Eval("return This.GetValueAt('0.5')"), (V{5, 2, 3}));
    EXPECT_EQ(Eval("return This.GetValueAt('t'), 7, 7"), (V{0, 7, 7}));
    EXPECT_EQ(Eval("return This.GetKeyNum(0), This.GetKeyNum(1), This.GetKeyNum(3)"), (V{2, 1, 0}));
    EXPECT_EQ(Eval("return This.GetKeyNum(-1), This.GetKeyNum(0.5), This.GetKeyNum(2)"), (V{0, 0, 1}));
    // Without the group's global the functions give nothing.
    EXPECT_EQ(Eval("ParamGroup = nil\nreturn This.GetValueAt(0), 5, This.GetKeyNum(0)"), (V{0, 5, 0}));
}

// Groups with the same text that leaves nothing behind run in one state; each still gets its
// own values, a failure of one leaves the others running, and text that keeps globals keeps a
// state of its own per group.
TEST_F(ParamGroupExpr, GroupsShareAStateOnlyWhereNoneCanSeeAnother)
{
    auto make = [](double x, double y, const char* body) {
        auto g = std::make_unique<ParamGroup_cls>("G", XYZ());
        g->SetInitValue(x, y, 3, 0);
        g->mCUseExpr.SetBodyFromDataBOOL(true);
        g->mCExpression.SetBodyFromData(body);
        return g;
    };
    const char* pure = "return math.tointeger(x) * 10 // math.tointeger(y - 2), y, z";
    auto a = make(1, 3, pure), b = make(2, 4, pure), c = make(5, 2, pure);
    std::vector<double> out;
    a->GetVInterpolatedValue(0.5, true, nullptr, false, out);
    EXPECT_EQ(out, (V{10, 3, 3}));
    const double* buffer = out.data();
    b->GetVInterpolatedValue(0.5, true, nullptr, false, out);
    EXPECT_EQ(out, (V{10, 4, 3}));
    EXPECT_EQ(out.data(), buffer);  // the caller's buffer is reused
    ASSERT_NE(a->mpLuaState, nullptr);
    EXPECT_EQ(a->mpLuaState, b->mpLuaState);
    // Integer division by zero fails for c alone, which then keeps its keyed values.
    EXPECT_EQ(c->GetVInterpolatedValue(0.5, true, nullptr, false), (V{5, 2, 3}));
    EXPECT_EQ(c->mpLuaState, nullptr);
    lua_State* shared = a->mpLuaState;
    EXPECT_EQ(lua_gettop(shared), 0);
    a.reset();
    EXPECT_EQ(b->GetVInterpolatedValue(0.25, true, nullptr, false), (V{10, 4, 3}));
    EXPECT_EQ(b->mpLuaState, shared);
    // An edit takes b out of the shared state.
    b->mCExpression.SetBodyFromData("return x * 100, y, z");
    EXPECT_EQ(b->GetVInterpolatedValue(0.25, true, nullptr, false), (V{200, 4, 3}));

    // A global kept between evaluations: every group counts on its own.
    const char* counting = "n = (n or 0) + 1\nreturn n, y, z";
    auto p = make(0, 0, counting), q = make(0, 0, counting);
    for (double n : {1, 2, 3}) EXPECT_EQ(p->GetVInterpolatedValue(0.5, true, nullptr, false)[0], n);
    EXPECT_EQ(q->GetVInterpolatedValue(0.5, true, nullptr, false)[0], 1);
    EXPECT_NE(p->mpLuaState, q->mpLuaState);
}

// Groups with texts of their own that leave nothing behind share a state, each as a function of
// its own: each gives its own text's values in any order, a failing one leaves the others
// running, edits free the functions they replace, and text that writes a global stays apart.
TEST_F(ParamGroupExpr, DifferentTextsShareAStateAsFunctionsOfTheirOwn)
{
    auto make = [](const char* body) {
        auto g = std::make_unique<ParamGroup_cls>("G", XYZ());
        g->SetInitValue(1, 2, 3, 0);
        g->mCUseExpr.SetBodyFromDataBOOL(true);
        g->mCExpression.SetBodyFromData(body);
        return g;
    };
    auto a = make("return x + 1, y, z");
    auto b = make("local s = 0\nfor i = 1, 4 do s = s + i end\nreturn s, y * 10, z");
    auto failing = make("return math.tointeger(x) // 0, y, z");
    auto looping = make("while true do end");  // stopped by the budget
    auto counting = make("n = (n or 0) + 1\nreturn n, y, z");
    auto counting2 = make("n = (n or 100) + 1\nreturn n, y, z");
    for (int round = 1; round <= 3; round++) {
        EXPECT_EQ(a->GetVInterpolatedValue(0.5, true, nullptr, false), (V{2, 2, 3}));
        EXPECT_EQ(failing->GetVInterpolatedValue(0.5, true, nullptr, false), (V{1, 2, 3}));
        EXPECT_EQ(looping->GetVInterpolatedValue(0.5, true, nullptr, false), (V{1, 2, 3}));
        EXPECT_EQ(counting->GetVInterpolatedValue(0.5, true, nullptr, false), (V{(double)round, 2, 3}));
        EXPECT_EQ(b->GetVInterpolatedValue(0.5, true, nullptr, false), (V{10, 20, 3}));
        EXPECT_EQ(counting2->GetVInterpolatedValue(0.5, true, nullptr, false), (V{100.0 + round, 2, 3}));
    }
    lua_State* shared = a->mpLuaState;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(b->mpLuaState, shared);
    EXPECT_EQ(failing->mpLuaState, nullptr);
    EXPECT_EQ(looping->mpLuaState, nullptr);
    EXPECT_NE(counting->mpLuaState, shared);
    EXPECT_NE(counting->mpLuaState, counting2->mpLuaState);
    EXPECT_EQ(lua_getglobal(shared, "n"), LUA_TNIL);
    lua_pop(shared, 1);
    EXPECT_EQ(lua_gettop(shared), 0);

    // Five hundred edits of a's text while b holds the state: the replaced functions are freed.
    auto collected = [shared] {
        lua_gc(shared, LUA_GCCOLLECT, 0);
        return (size_t)lua_gc(shared, LUA_GCCOUNT, 0) * 1024 + (size_t)lua_gc(shared, LUA_GCCOUNTB, 0);
    };
    const size_t before = collected();
    for (int i = 0; i < 500; i++) {
        const wxString body = wxString::Format("return x * %d + math.floor(nt), y, z", i + 2);
        a->mCExpression.SetBodyFromData(body);
        ASSERT_EQ(a->GetVInterpolatedValue(0.5, true, nullptr, false), (V{(double)(i + 2), 2, 3})) << i;
        ASSERT_EQ(a->mpLuaState, shared) << i;
    }
    EXPECT_LT(collected(), before + 1024);
    EXPECT_EQ(b->GetVInterpolatedValue(0.5, true, nullptr, false), (V{10, 20, 3}));
}

// A shared function's owner checks its text against the function's body, or, while the text
// shows the stamp it had when last found equal, only the stamp: an edit is seen at the next
// evaluation, whatever it changes (one character at either end, a character whose low byte is
// the old one's) and however the text is written (the setter, the item's line, a one-line
// command, a write of the body itself, an assignment of another group or item, a group's block
// read as from a project, a copy of a group with the same text edited and assigned back). The
// Lua write and undo are in test_LuaScene.
TEST_F(ParamGroupExpr, EditsOfASharedTextAreSeenAtTheNextEvaluation)
{
    struct Case {
        const char* what;
        std::function<void(ParamGroup_cls&)> edit;
        V expected;
    };
    const Case cases[] = {
        {"setter, a digit", [](ParamGroup_cls& g) { g.mCExpression.SetBodyFromData("return x + 2, y, z"); }, V{3, 2, 3}},
        {"setter, the last character", [](ParamGroup_cls& g) { g.mCExpression.SetBodyFromData("return x + 1, y, x"); }, V{2, 2, 1}},
        {"setter, the first character", [](ParamGroup_cls& g) { g.mCExpression.SetBodyFromData("Return x + 1, y, z"); }, V{1, 2, 3}},
        // U+0131 has the low byte of '1': not the same text, and not one a shared state takes.
        {"setter, same low byte", [](ParamGroup_cls& g) { g.mCExpression.SetBodyFromData(wxString::FromUTF8("return x + \xc4\xb1, y, z")); }, V{1, 2, 3}},
        {"item line", [](ParamGroup_cls& g) { ASSERT_TRUE(g.mCExpression.ReadStrLine("Expression=return x + 5, y, z")); }, V{6, 2, 3}},
        {"one-line command", [](ParamGroup_cls& g) { ASSERT_TRUE(g.ReadStrOneLiner("Expression=return x + 6, y, z", "")); }, V{7, 2, 3}},
        {"body written", [](ParamGroup_cls& g) { g.mCExpression.mstrBody = "return x + 7, y, z"; }, V{8, 2, 3}},
        {"body written in place", [](ParamGroup_cls& g) { g.mCExpression.mstrBody[11] = '8'; }, V{9, 2, 3}},
        {"assignment", [](ParamGroup_cls& g) {
             ParamGroup_cls other("Pos", XYZ());
             other.SetInitValue(1, 2, 3, 0);
             other.mCUseExpr.SetBodyFromDataBOOL(true);
             other.mCExpression.SetBodyFromData("return x + 9, y, z");
             g = other;
         }, V{10, 2, 3}},
        {"item assigned", [](ParamGroup_cls& g) { g.mCExpression = ConfItemSTR_cls("Expression=", "return x + 3, y, z"); }, V{4, 2, 3}},
        {"body assigned from another item's", [](ParamGroup_cls& g) {
             const ConfItemSTR_cls other("Expression=", "return x + 4, y, z");
             g.mCExpression.mstrBody = other.mstrBody;
         }, V{5, 2, 3}},
        {"block read", [](ParamGroup_cls& g) {
             ParamGroup_cls other("Pos", XYZ());
             other.SetInitValue(1, 2, 3, 0);
             other.mCUseExpr.SetBodyFromDataBOOL(true);
             other.mCExpression.SetBodyFromData("return x, y + 1, z");
             ReadGroupBlock(g, other);
         }, V{1, 3, 3}},
        // A copy opens no state until its text changes; edited back to the same text it shares
        // the function too, then is edited in place again and assigned back.
        {"copy edited and assigned back", [](ParamGroup_cls& g) {
             ParamGroup_cls copy(g);
             copy.mCExpression.SetBodyFromData("return x + 1, y, y");
             ASSERT_EQ(copy.GetVInterpolatedValue(0.5, true, nullptr, false), (V{2, 2, 2}));
             copy.mCExpression.mstrBody[17] = 'z';
             for (int i = 0; i < 2; i++) ASSERT_EQ(copy.GetVInterpolatedValue(0.5, true, nullptr, false), (V{2, 2, 3}));
             ASSERT_EQ(copy.mpLuaState, g.mpLuaState);
             // Assigned before the copy evaluates it: a group assigned a text it was built from
             // keeps its state closed, as a copy does.
             copy.mCExpression.mstrBody[17] = 'y';
             g = copy;
         }, V{2, 2, 2}},
        {"text written as it was", [](ParamGroup_cls& g) { g.mCExpression.mstrBody = "return x + 1, y, z"; }, V{2, 2, 3}},
        {"append", [](ParamGroup_cls& g) { g.mCExpression.mstrBody.append(" + 1"); }, V{2, 2, 4}},
        {"edited in place", [](ParamGroup_cls& g) { g.mCExpression.mstrBody.Edit().Replace("x + 1", "x - 1"); }, V{0, 2, 3}},
    };
    for (const Case& c : cases) {
        // Another group holds the same text: the function stays while the edited group lets go.
        auto keeper = std::make_unique<ParamGroup_cls>("Pos", XYZ());
        keeper->SetInitValue(1, 2, 3, 0);
        keeper->mCUseExpr.SetBodyFromDataBOOL(true);
        keeper->mCExpression.SetBodyFromData("return x + 1, y, z");
        ASSERT_EQ(keeper->GetVInterpolatedValue(0.5, true, nullptr, false), (V{2, 2, 3}));
        ASSERT_EQ(Eval("return x + 1, y, z", 0.5), (V{2, 2, 3})) << c.what;
        ASSERT_NE(mpG->mpLuaState, nullptr) << c.what;
        ASSERT_EQ(mpG->mpLuaState, keeper->mpLuaState) << c.what;  // shared
        // Twice: the first evaluation finds the text equal and keeps its stamp, the second
        // goes by the stamp.
        ASSERT_EQ(mpG->GetVInterpolatedValue(0.5, true, nullptr, false), (V{2, 2, 3})) << c.what;
        c.edit(*mpG);
        std::vector<double> out;
        for (int i = 0; i < 2; i++) {
            mpG->GetVInterpolatedValue(0.5, true, nullptr, false, out);
            EXPECT_EQ(out, c.expected) << c.what << " " << i;
        }
        EXPECT_EQ(keeper->GetVInterpolatedValue(0.5, true, nullptr, false), (V{2, 2, 3})) << c.what;
    }
}

}  // namespace
