// Expression errors and reference loops reach the first main frame's log once, as event 6184.
#include <gtest/gtest.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "support/FrameLogFixture.h"

namespace {

class ParamGroupExprLog : public FrameLogFixture {
protected:
    void SetUp() override
    {
        // The registry installs its own log target; the fixture's collector goes on top of it.
        ClassProvider_cls::CreateSingleton();
        FrameLogFixture::SetUp();
        wxArrayString names;
        names.Add("x");
        names.Add("y");
        names.Add("z");
        mpG = new ParamGroup_cls("Pos", names);
        mpG->SetInitValue(1, 2, 3, 0);
        mpG->mCUseExpr.SetBodyFromDataBOOL(true);
        Drain();
    }
    void TearDown() override
    {
        delete mpG;
        FrameLogFixture::TearDown();
        ClassProvider_cls::DeleteSingleton();
    }
    std::vector<double> Eval() { return mpG->GetVInterpolatedValue(0.5, true, nullptr, false); }
    ParamGroup_cls* mpG = nullptr;
};

using V = std::vector<double>;

TEST_F(ParamGroupExprLog, ErrorIsLoggedOnceUntilTheTextChanges)
{
    struct Case {
        const char* body;
        const char* contains;
    };
    const Case cases[] = {
        {"return x +", "attempt to call a nil value"},  // the chunk defined no function
        {"error('boom')", "boom"},
        {"return y .. {}", "attempt to concatenate"},
    };
    for (const Case& c : cases) {
        mpG->mCExpression.SetBodyFromData(c.body);
        EXPECT_EQ(Eval(), (V{1, 2, 3})) << c.body;
        EXPECT_EQ(Eval(), (V{1, 2, 3})) << c.body;
        const std::vector<wxString> log = Drain();
        ASSERT_EQ(log.size(), 1u) << c.body;
        EXPECT_TRUE(log[0].Contains(c.contains)) << log[0];
        EXPECT_TRUE(log[0].EndsWith("::Pos")) << log[0];
    }
    mpG->mCExpression.SetBodyFromData("return z, y, x");
    EXPECT_EQ(Eval(), (V{3, 2, 1}));
    EXPECT_TRUE(Drain().empty());
}

// A scene function that evaluates the same group with its expression, as "Data" does for the
// position of the group's own object.
ParamGroup_cls* GpLoopGroup = nullptr;
int EvalAgain(lua_State* L)
{
    lua_pushnumber(L, GpLoopGroup->GetVInterpolatedValue(0.5, true, nullptr, false)[0]);
    return 1;
}

TEST_F(ParamGroupExprLog, ReferenceLoopIsLoggedAndTheInnerEvaluationGivesRawValues)
{
    GpLoopGroup = mpG;
    mpG->mCExpression.SetBodyFromData("return Again() + 10, y, z");
    mpG->OpenLua(nullptr);
    ASSERT_NE(mpG->mpLuaState, nullptr);
    lua_register(mpG->mpLuaState, "Again", EvalAgain);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Eval(), (V{11, 2, 3}));
        EXPECT_EQ(Drain(), (std::vector<wxString>{"Reference Loop::Pos"}));
    }
    EXPECT_EQ(mpG->mnExprCallDepth, 0);
    EXPECT_NE(mpG->mpLuaState, nullptr);
    GpLoopGroup = nullptr;
}

// A failing text in a state shared with other texts is reported as one in a state of its own
// (the trailing "--[" comment keeps that one apart), named by its group; the other group's text
// goes on giving its values.
TEST_F(ParamGroupExprLog, ErrorInASharedStateNamesItsGroupAsAnOwnStateDoes)
{
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    names.Add("z");
    ParamGroup_cls other("Other", names), apart("Apart", names);
    for (ParamGroup_cls* g : {&other, &apart}) {
        g->SetInitValue(4, 5, 6, 0);
        g->mCUseExpr.SetBodyFromDataBOOL(true);
    }
    other.mCExpression.SetBodyFromData("return x * 2, y, z");
    mpG->mCExpression.SetBodyFromData("return math.tointeger(x) // 0, y, z");
    apart.mCExpression.SetBodyFromData("return math.tointeger(x) // 0, y, z --[ apart");
    EXPECT_EQ(other.GetVInterpolatedValue(0.5, true, nullptr, false), (V{8, 5, 6}));
    EXPECT_EQ(Eval(), (V{1, 2, 3}));
    EXPECT_EQ(mpG->mpLuaState, nullptr);
    EXPECT_EQ(apart.GetVInterpolatedValue(0.5, true, nullptr, false), (V{4, 5, 6}));
    EXPECT_EQ(Eval(), (V{1, 2, 3}));
    EXPECT_EQ(other.GetVInterpolatedValue(0.5, true, nullptr, false), (V{8, 5, 6}));
    const std::vector<wxString> log = Drain();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].EndsWith("::Pos")) << log[0];
    EXPECT_TRUE(log[0].Contains(":2: attempt to divide by zero")) << log[0];
    EXPECT_EQ(log[0].BeforeLast(':'), log[1].BeforeLast(':')) << log[1];
    EXPECT_TRUE(log[1].EndsWith("::Apart")) << log[1];
}

}  // namespace
