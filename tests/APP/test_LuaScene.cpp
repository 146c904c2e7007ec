// The Lua scene interface driven from Lua text in a full state, with the main controller and
// every service in place (the group settings go through the main controller): objects added,
// selected, moved and deleted as undo steps, the tree and the groups read and set, and every
// failure answered with nil, 0 or "None" instead of a Lua error.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CORE/clsLuaBase.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsLuaInterpreter.h"
#include "TIME/clsUndoManager.h"
#include "support/RegistryFixture.h"

namespace {

class LuaScene : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        mpScene = ClassProvider_cls::GetPCSceneObjCtrl();
        mpUndo = ClassProvider_cls::GetPCUndo();
        LuaInterpreter_cls* lua = ClassProvider_cls::GetPCLuaInterpreter();
        wxArrayString names;
        for (const char* n : {"Ops", "Ops.ActiveObj", "Ops.SelectedObject", "Data", "ParamGroup", "Object", "This"})
            names.Add(n);
        luaL_Reg* tables[] = {lua->mVRegOps.data(),    lua->mVRegActiveObj.data(), lua->mVRegSelectedObject.data(),
                              lua->mVRegData.data(),   lua->mVRegParamGroup.data(), lua->mVRegObject.data(),
                              lua->mVRegThis.data()};
        ASSERT_TRUE(mLua.OpenLuaBase("", 7, names, tables));
    }

    // Runs the chunk and gives its results as "i:<int>", "f:<float>", "s:<text>" or "nil";
    // a Lua error fails the test.
    std::vector<std::string> Run(const std::string& code)
    {
        lua_State* L = mLua.mpLuaState;
        lua_settop(L, 0);
        std::vector<std::string> out;
        if (luaL_loadstring(L, code.c_str()) != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
            ADD_FAILURE() << code << ": " << lua_tostring(L, -1);
            lua_settop(L, 0);
            return out;
        }
        for (int i = 1; i <= lua_gettop(L); i++) {
            if (lua_isinteger(L, i))
                out.push_back("i:" + std::to_string(lua_tointeger(L, i)));
            else if (lua_type(L, i) == LUA_TNUMBER)
                out.push_back("f:" + wxString::FromCDouble(lua_tonumber(L, i)).ToStdString());
            else if (lua_type(L, i) == LUA_TSTRING)
                out.push_back(std::string("s:") + lua_tostring(L, i));
            else
                out.push_back("nil");
        }
        lua_settop(L, 0);
        return out;
    }
    std::string One(const std::string& code)
    {
        const std::vector<std::string> r = Run("return " + code);
        return r.size() == 1 ? r[0] : r.empty() ? "none" : "many";
    }
    SceneObj_cls* Obj(const char* name) { return mpScene->GetPCFromName(wxString::FromUTF8(name)); }
    // The names of the steps recorded since the history had n entries.
    std::vector<wxString> BlocksSince(size_t n)
    {
        std::vector<wxString> blocks;
        for (size_t i = n; i < mpUndo->mVstrDo.size(); i++) {
            wxString rest;
            if (mpUndo->mVstrDo[i].StartsWith("OpenBlock::", &rest)) blocks.push_back(rest.Trim());
        }
        return blocks;
    }

    LuaBase_cls mLua{LuaBase_cls::LIBS_FULL};
    SceneObjCtrl_cls* mpScene = nullptr;
    UndoManager_cls* mpUndo = nullptr;
};

TEST_F(LuaScene, AddingMakesOneUndoStepAndReturnsTheRealName)
{
    struct Case {
        const char* code;
        const char* name;
        const char* classTag;
        const char* block;
    };
    const Case cases[] = {
        {"Ops.AddCamera()", "Camera", "Camera_cls", "Camera Adding"},
        {"Ops.AddCamera('Camera')", "Camera.001", "Camera_cls", "Camera Adding"},
        {"Ops.AddMesh('M')", "M", "MeshObj_cls", "MeshObj Adding"},
        {"Ops.AddPrimitive()", "Empty", "Primitive_cls", "AddPrimitive"},
        {"Ops.AddPrimitive('Box', 'a::b')", "Box", "Primitive_cls", "AddPrimitive"},
        {"Ops.AddLight('', 'Sun')", "Sun", "LightSource_cls", "AddLightSource"},
        {"Ops.AddEmpty('E')", "E", "Primitive_cls", "AddEmpty"},
        {"Ops.AddWorld()", "World", "World_cls", "World Adding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const size_t before = mpUndo->mVstrDo.size();
        const int children = mpScene->GetChildNum();
        const std::string got = One(c.code);
        SceneObj_cls* object = got.size() > 2 ? Obj(got.c_str() + 2) : nullptr;
        ASSERT_NE(object, nullptr) << got;
        if (std::string(c.name) != "Camera.001") EXPECT_EQ(got, std::string("s:") + c.name);
        else EXPECT_NE(got, "s:Camera");  // the next free candidate, never the taken name
        EXPECT_EQ(object->mStrClassTag, c.classTag);
        EXPECT_EQ(BlocksSince(before), std::vector<wxString>{c.block});
        mpUndo->Undo();
        EXPECT_EQ(mpScene->GetChildNum(), children);
        mpUndo->Redo();
        EXPECT_EQ(mpScene->GetChildNum(), children + 1);
    }
    EXPECT_EQ(One("Ops.AddPrimitive('Sphere')"), "s:Sphere");
    // The type match is exact: "box" is no primitive type, and the name says so.
    EXPECT_EQ(One("Ops.AddPrimitive('box')"), "s:InvalidType");
}

TEST_F(LuaScene, FailuresAnswerNilZeroOrNoneAndNeverRaise)
{
    Run("Ops.AddPrimitive('Box', 'B')");
    mpScene->ClearSelection();
    mpScene->Select("", false, false, false);
    const size_t history = mpUndo->mVstrDo.size();
    const std::pair<const char*, const char*> cases[] = {
        {"Data.GetChild('ROOT', 0)", "s:None"},
        {"Data.GetChild('B', -1)", "s:None"},
        {"Data.GetChild('B', 'x')", "s:None"},
        {"Data.GetParent('Nope')", "s:None"},
        {"Data.GetChildList('Nope')", "s:None"},
        {"Data.GetChildList('B')", "none"},
        {"Data.GetActiveObject()", "s:None"},
        {"Data.GetPosition('Nope')", "none"},
        {"Data.GetName()", "s:"},
        {"Object.GetShy('Nope')", "none"},
        {"Object.GetVisibility('Nope')", "i:0"},
        {"Object.GetValid('B')", "i:0"},
        {"Object.SetValid('B', 1)", "i:0"},
        {"Object.SetShy('Nope', 1)", "i:0"},
        {"Object.GetConfItem('B', 'NoSuchKey')", "none"},
        {"Object.GetAttribConfList('B', 'NoSuchAttribute')", "none"},
        {"Ops.ActiveObj.GetVisibility()", "i:0"},
        {"Ops.ActiveObj.SetVisibility(0)", "i:0"},
        {"Ops.ActiveObj.GetValidity()", "i:0"},
        {"Ops.ActiveObj.SetParameterLink('Position', 0)", "i:0"},
        {"ParamGroup.GetDimension('Nope', 'Position')", "none"},
        {"ParamGroup.GetDimension('B', 'NoGroup')", "none"},
        {"ParamGroup.SetLink('Nope', 'Position', 1)", "i:0"},
        {"ParamGroup.SetValueAt('B', 'Position', 0.5, 1, 2)", "i:0"},
        {"ParamGroup.SetValueAt('B', 'Position', 'x', 1, 2, 3)", "i:0"},
        {"ParamGroup.SetTimeDependency('B', 'Position', 1, 0)", "i:0"},
        {"ParamGroup.GetValueAt('B', 'Position', 'soon')", "none"},
        {"ParamGroup.GetExpression('B', 'NoGroup')", "none"},
        {"This.GetKeyNum(0)", "none"},  // no "ParamGroup" global in this state
    };
    for (const auto& c : cases) EXPECT_EQ(One(c.first), c.second) << c.first;
    // Changes by unknown names change nothing and record nothing.
    Run("Ops.ActiveObj.Rename('X') Ops.ActiveObj.Delete() Ops.SelectedObject.SetChildTo('Nope')"
        " Ops.SelectedObject.MoveTo('Nope', 1) Ops.DeleteObject('Nope')");
    EXPECT_EQ(mpUndo->mVstrDo.size(), history);
    EXPECT_NE(Obj("B"), nullptr);
}

TEST_F(LuaScene, TreeAndSettingsReadBack)
{
    Run("Ops.AddEmpty('P') Ops.AddPrimitive('Box', 'C') Ops.AddCamera('Cam')");
    EXPECT_EQ(One("Data.GetParent('C')"), "s:ROOT");
    Run("Ops.SelectObject('C') Ops.SelectedObject.SetChildTo('P')");
    EXPECT_EQ(One("Data.GetParent('C')"), "s:P");
    EXPECT_EQ(One("Data.GetChild('P', 0)"), "s:C");
    EXPECT_EQ(One("Data.GetChild('P', 1)"), "s:None");
    EXPECT_EQ(Run("return Data.GetChildList('ROOT')"), (std::vector<std::string>{"s:P", "s:Cam"}));
    // Moving behind a target and to the end of the top level.
    Run("Ops.SelectObject('Cam') Ops.SelectedObject.MoveTo('P', false)");
    EXPECT_EQ(Run("return Data.GetChildList('ROOT')"), (std::vector<std::string>{"s:Cam", "s:P"}));
    Run("Ops.SelectedObject.MoveTo('End', true)");
    EXPECT_EQ(Run("return Data.GetChildList('ROOT')"), (std::vector<std::string>{"s:P", "s:Cam"}));

    EXPECT_EQ(One("ParamGroup.GetDimension('C', 'Position')"), "i:3");
    EXPECT_EQ(One("ParamGroup.SetValueAt('C', 'Position', 0, 1, 2, 3)"), "i:1");
    EXPECT_EQ(Run("return Data.GetPosition('C')"), (std::vector<std::string>{"f:1", "f:2", "f:3"}));
    EXPECT_EQ(Run("return ParamGroup.GetTimeDependency('C', 'Position')"),
              (std::vector<std::string>{"f:0", "f:0", "f:0"}));
    EXPECT_EQ(Run("return ParamGroup.GetLink('C', 'Position'), ParamGroup.GetUseExpression('C', 'Position')"),
              (std::vector<std::string>{"i:1", "i:0"}));

    const std::vector<std::string> keys = Run("return Object.GetConfList('C')");
    EXPECT_NE(std::find(keys.begin(), keys.end(), "s:Visible"), keys.end());
    EXPECT_EQ(One("Object.GetConfItem('C', 'Visible')"), "s:1");
    EXPECT_EQ(One("Object.GetConfItem('C', 'Visible=')"), "s:1");
    const std::vector<std::string> attributes = Run("return Object.GetAttribList('C')");
    ASSERT_FALSE(attributes.empty());
    const std::string first = attributes[0].substr(2);
    EXPECT_FALSE(Run("return Object.GetAttribConfList('C', '" + first + "')").empty());

    // Flags: one step each, recorded even when the value does not change.
    const int steps = mpUndo->mCurrent;
    EXPECT_EQ(One("Object.SetVisibility('C', 1)"), "i:1");
    EXPECT_EQ(One("Object.SetVisibility('C', 'false')"), "i:1");
    EXPECT_EQ(One("Object.GetVisibility('C')"), "i:0");
    EXPECT_EQ(One("ParamGroup.SetLink('C', 'Position', 1)"), "i:1");
    EXPECT_EQ(mpUndo->mCurrent, steps + 3);
    mpUndo->Undo();
    mpUndo->Undo();
    EXPECT_EQ(One("Object.GetVisibility('C')"), "i:1");
}

TEST_F(LuaScene, SelectionAndDeletionByName)
{
    Run("Ops.AddEmpty('A') Ops.AddEmpty('B') Ops.AddEmpty('C')");
    // A Lua boolean counts as the flag it is: true adds to the selection.
    Run("Ops.SelectObject('A') Ops.SelectObject('B', true)");
    EXPECT_EQ(mpScene->mVpCSelected.size(), 2u);
    EXPECT_EQ(One("Data.GetActiveObject()"), "s:B");
    // An unknown name deletes nothing, with or without an active object.
    Run("Ops.DeleteObject('Nope')");
    EXPECT_EQ(mpScene->GetChildNum(), 3);
    mpScene->Select("", true, false, false);  // no active object, A and B still selected
    Run("Ops.DeleteObject('Nope')");
    EXPECT_EQ(mpScene->GetChildNum(), 3);
    // Naming an object deletes it together with what stays selected.
    Run("Ops.SelectObject('A') Ops.SelectObject('B', 1) Ops.DeleteObject('B')");
    EXPECT_EQ(Run("return Data.GetChildList('ROOT')"), (std::vector<std::string>{"s:C"}));
    mpUndo->Undo();
    EXPECT_EQ(Run("return Data.GetChildList('ROOT')"), (std::vector<std::string>{"s:A", "s:B", "s:C"}));
    Run("Ops.SelectObject('C') Ops.ActiveObj.Rename('D')");
    EXPECT_EQ(One("Data.GetActiveObject()"), "s:D");
    Run("Ops.DeselectObject('D')");
    EXPECT_TRUE(mpScene->mVpCSelected.empty());
    Run("Ops.ActiveObj.Delete()");
    EXPECT_EQ(Obj("D"), nullptr);
}

TEST_F(LuaScene, NonAsciiNamesRoundTripAsUtf8)
{
    EXPECT_EQ(One("Ops.AddEmpty('Kugel_\xC3\xA4')"), "s:Kugel_\xC3\xA4");
    Run("Ops.AddEmpty('\xE7\x90\x83') Ops.SelectObject('\xE7\x90\x83') Ops.SelectedObject.SetChildTo('Kugel_\xC3\xA4')");
    EXPECT_EQ(One("Data.GetParent('\xE7\x90\x83')"), "s:Kugel_\xC3\xA4");
    EXPECT_EQ(One("Data.GetChild('Kugel_\xC3\xA4', 0)"), "s:\xE7\x90\x83");
    EXPECT_EQ(One("Data.GetActiveObject()"), "s:\xE7\x90\x83");
}

TEST_F(LuaScene, ExpressionsKeepTheirTextThroughUndo)
{
    Run("Ops.AddEmpty('E')");
    const std::string initial = One("ParamGroup.GetExpression('E', 'Position')");
    EXPECT_EQ(initial, "s:" + Obj("E")->GetPCParamGroup("Position", "")->mCExpression.GetBodySTR().ToStdString());
    // A backslash + "n" inside a Lua string stays two characters; a real line break stays one.
    const std::string text = "return nt, #\"a\\nb\", 3\n-- end";
    lua_pushstring(mLua.mpLuaState, text.c_str());
    lua_setglobal(mLua.mpLuaState, "text");
    EXPECT_EQ(One("ParamGroup.SetExpression('E', 'Position', text)"), "i:1");
    EXPECT_EQ(One("ParamGroup.GetExpression('E', 'Position')"), "s:" + text);
    mpUndo->Undo();
    EXPECT_EQ(One("ParamGroup.GetExpression('E', 'Position')"), initial);
    mpUndo->Redo();
    EXPECT_EQ(One("ParamGroup.GetExpression('E', 'Position')"), "s:" + text);
    // The expression runs in the group's own state: had the escape become a line break, the
    // string would not compile; intact it holds three characters.
    Run("ParamGroup.SetUseExpression('E', 'Position', 1)");
    EXPECT_EQ(Run("return Data.GetPosition('E')"), (std::vector<std::string>{"f:0", "f:3", "f:3"}));
}

// Two objects share one expression function; a text written from Lua, taken back by undo and
// given again by redo is what the next evaluation runs, and the other object keeps its own.
TEST_F(LuaScene, ExpressionWrittenOrUndoneIsSeenAtTheNextEvaluation)
{
    using S = std::vector<std::string>;
    for (const char* name : {"E", "F"}) {
        const std::string object = std::string("'") + name + "', 'Position'";
        Run(std::string("Ops.AddEmpty('") + name + "')");
        EXPECT_EQ(One("ParamGroup.SetExpression(" + object + ", 'return 1, 2, 3')"), "i:1");
        Run("ParamGroup.SetUseExpression(" + object + ", 1)");
    }
    const S before{"f:1", "f:2", "f:3"}, after{"f:1", "f:2", "f:4"};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Run("return Data.GetPosition('E')"), before);
        EXPECT_EQ(Run("return Data.GetPosition('F')"), before);
    }
    ParamGroup_cls* e = Obj("E")->GetPCParamGroup("Position", "");
    ParamGroup_cls* f = Obj("F")->GetPCParamGroup("Position", "");
    ASSERT_TRUE(e && f);
    ASSERT_NE(e->mpLuaState, nullptr);
    EXPECT_EQ(e->mpLuaState, f->mpLuaState);  // shared
    EXPECT_EQ(One("ParamGroup.SetExpression('E', 'Position', 'return 1, 2, 4')"), "i:1");
    const struct {
        const char* what;
        std::function<void()> step;
        S e;
    } steps[] = {
        {"written", [] {}, after},
        {"undone", [this] { mpUndo->Undo(); }, before},
        {"redone", [this] { mpUndo->Redo(); }, after},
    };
    for (const auto& step : steps) {
        step.step();
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(Run("return Data.GetPosition('E')"), step.e) << step.what;
            EXPECT_EQ(Run("return Data.GetPosition('F')"), before) << step.what;
        }
    }
}

TEST_F(LuaScene, TimeDependencyIsOneStepAndKeepsTheLink)
{
    Run("Ops.AddEmpty('E')");
    ParamGroup_cls* position = Obj("E")->GetPCParamGroup("Position", "");
    ASSERT_NE(position, nullptr);
    const size_t before = mpUndo->mVstrDo.size();
    EXPECT_EQ(One("ParamGroup.SetTimeDependency('E', 'Position', 1, 0, 1)"), "i:1");
    EXPECT_EQ(BlocksSince(before), std::vector<wxString>{"SetTimeDependency"});
    EXPECT_EQ(Run("return ParamGroup.GetTimeDependency('E', 'Position')"),
              (std::vector<std::string>{"f:1", "f:0", "f:1"}));
    EXPECT_TRUE(position->mCLinked.GetBodyBOOL());
    // One undo takes back every member's flag and leaves the link alone.
    mpUndo->Undo();
    EXPECT_EQ(Run("return ParamGroup.GetTimeDependency('E', 'Position')"),
              (std::vector<std::string>{"f:0", "f:0", "f:0"}));
    EXPECT_TRUE(position->mCLinked.GetBodyBOOL());
    mpUndo->Redo();

    // Keys at three more times: the first member then has four.
    for (const char* t : {"0.25", "0.5", "0.75"})
        EXPECT_EQ(One(std::string("ParamGroup.SetValueAt('E', 'Position', ") + t + ", 7, 8, 9)"), "i:1");
    EXPECT_EQ(Run("return ParamGroup.GetValueAt('E', 'Position', 0.5)"),
              (std::vector<std::string>{"f:7", "f:8", "f:9"}));

    // The own group as an expression reads it.
    lua_pushlightuserdata(mLua.mpLuaState, position);
    lua_setglobal(mLua.mpLuaState, "ParamGroup");
    EXPECT_EQ(One("This.GetKeyNum(0)"), "f:" + std::to_string(position->mVCParameter[0].mVCKey.size()));
    EXPECT_EQ(position->mVCParameter[0].mVCKey.size(), 4u);
    EXPECT_EQ(One("This.GetKeyNum(-1)"), "none");
    EXPECT_EQ(One("This.GetKeyNum(3)"), "none");
    EXPECT_EQ(Run("return This.GetValueAt(0.5)"), (std::vector<std::string>{"f:7", "f:8", "f:9"}));
}

}  // namespace
