// The scene object: defaults, naming, the model matrix, group look-up, value commands, and
// the scene read-outs of the Lua "Data" table.
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "CORE/clsPosition.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCRIPT/clsLuaInterpreter.h"
#include "SceneFixture.h"

namespace {

// Fixture with helpers to set group values and to map points through an object's model matrix.
class SceneObjTest : public SceneFixture {
protected:
    // Sets all four members of a group; d defaults to 0 for the three-member groups.
    void SetKeys(SceneObj_cls* o, const char* group, double a, double b, double c, double d = 0.0)
    {
        o->GetPCParamGroup(group, "")->SetInitValue(a, b, c, d);
    }
    // Point p of the object's space in world space at time 0.
    std::vector<double> Map(SceneObj_cls* o, double x, double y, double z)
    {
        // w = 1 makes the matrix's translation apply to the point.
        double m[16], v[4] = {x, y, z, 1.0};
        o->GetMatrix16(m, 0.0, nullptr);
        TensorMath_cls().MultiplyV(m, v);
        return {v[0], v[1], v[2]};
    }
};

// do/while(0) lets the macro act as one statement; each coordinate is checked within 1e-3.
#define EXPECT_VEC3(v, x, y, z)          \
    do {                                 \
        EXPECT_NEAR((v)[0], (x), 1e-3);  \
        EXPECT_NEAR((v)[1], (y), 1e-3);  \
        EXPECT_NEAR((v)[2], (z), 1e-3);  \
    } while (0)

TEST_F(SceneObjTest, FreshObjectDefaults)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mCConfList.mstrTag, "SceneObj::Box");
    // The serialized order of the items is part of what is checked here.
    EXPECT_EQ(box->mCConfList.SerializeAll(),
              "Type=-1\nSphereDepth=2\nCastShadow=1\nXRay=0\nVisible=1\nShy=0\nUseImageInterp=1\nUseQuaternion=0\n");
    ASSERT_EQ(box->mVpCParamGroup.size(), 4u);
    const char* groups[] = {"Position", "RotationEuler", "Quaternion", "Scale"};
    const char* values[] = {"0 0 0", "0 0 0", "1 0 0 0", "1 1 1"};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(box->mVpCParamGroup[(size_t)i]->GetStrName(), groups[i]);
        // The quaternion's identity is "1 0 0 0", with the first member as the scalar.
        EXPECT_EQ(box->mVpCParamGroup[(size_t)i]->GetStrValues(0.5, false), values[i]);
    }
    double m[16], id[16];
    // A group with no keys gives the same values at any time, so time 0.7 still yields the
    // identity.
    box->GetMatrix16(m, 0.7, nullptr);
    TensorMath_cls().LoadIdentity(id);
    for (int i = 0; i < 16; i++) EXPECT_DOUBLE_EQ(m[i], id[i]);
    EXPECT_EQ(box->GetStrParentName(), "ROOT");
    EXPECT_EQ(box->GetStrTag(), "SceneObjCtrl::Obj::Box");
}

TEST_F(SceneObjTest, NamelessObjectsTakeAFreeNameFromTheirClassTag)
{
    // An object named after the class tag makes the nameless camera take ".001".
    Add("Camera_cls", "Camera_cls");
    Camera_cls* camera = new Camera_cls(Scene(), "");
    Scene()->InsertSceneObjNative(camera, -1);
    EXPECT_EQ(camera->GetStrName(), "Camera_cls.001");
    // A name that is not taken comes back unchanged.
    EXPECT_EQ(Scene()->GetStrUniqueName("Free"), "Free");
    Add("Primitive_cls", "Box");
    Add("Primitive_cls", "Box.001");
    // Box and Box.001 are taken, so the next free suffix is .002.
    EXPECT_EQ(Scene()->GetStrUniqueName("Box"), "Box.002");
}

TEST_F(SceneObjTest, ModelMatrixScalesRotatesTranslatesThenAppliesTheParent)
{
    SceneObj_cls* a = Add("Primitive_cls", "A");
    SetKeys(a, "Position", 1, 2, 3);
    SetKeys(a, "RotationEuler", 0, 0, 90);
    SetKeys(a, "Scale", 2, 2, 2);
    // (1,0,0) is scaled to (2,0,0), turned 90° about z to (0,2,0), then moved by (1,2,3) to
    // (1,4,3).
    EXPECT_VEC3(Map(a, 1, 0, 0), 1, 4, 3);

    // Euler x first, then y: (0, 1, 0) turns to (0, 0, 1), then to (1, 0, 0).
    SceneObj_cls* b = Add("Primitive_cls", "B");
    SetKeys(b, "RotationEuler", 90, 90, 0);
    EXPECT_VEC3(Map(b, 0, 1, 0), 1, 0, 0);

    // With the quaternion switched on the Euler group is ignored; (2, 0, 0, 0) normalises to
    // no turn, and a zero quaternion (from a broken file) turns nothing either.
    Read("ConfItemList::Begin::SceneObj::B\nUseQuaternion=1\nConfItemList::End\n");
    SetKeys(b, "Quaternion", 2, 0, 0, 0);
    EXPECT_VEC3(Map(b, 0, 1, 0), 0, 1, 0);
    SetKeys(b, "Quaternion", 0, 0, 0, 0);
    EXPECT_VEC3(Map(b, 0, 1, 0), 0, 1, 0);

    // A child of A carries A's scale, turn and move.
    SceneObj_cls* c = Add("Primitive_cls", "C", "A");
    SetKeys(c, "Position", 1, 0, 0);
    // C's local (1,0,0) goes through A's matrix, giving the same (1,4,3) as the trace above.
    EXPECT_VEC3(c->GetPositionGlobal(0.0, nullptr), 1, 4, 3);
    double offset[3] = {0, 1, 0};
    // The offset is added in local space: (1,1,0) scales to (2,2,0), turns to (-2,2,0) and moves
    // to (-1,4,3).
    EXPECT_VEC3(c->GetPositionGlobal(0.0, offset), -1, 4, 3);
}

TEST_F(SceneObjTest, GroupLookUpPrefersTheOwnGroup)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    EXPECT_EQ(box->GetPCParamGroup("Position", ""), box->mVpCParamGroup[0]);
    // A non-empty second argument does not replace the object's own group of that name.
    EXPECT_EQ(box->GetPCParamGroup("Position", "Whatever::x"), box->mVpCParamGroup[0]);
    EXPECT_EQ(box->GetPCParamGroup("Nothing", ""), nullptr);
    EXPECT_TRUE(box->IsParamGroupExist(box->mVpCParamGroup[3]));
}

TEST_F(SceneObjTest, SetParam3CommandRecordsOnlyChangedMembersUnlessForced)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    ParamGroup_cls* position = box->GetPCParamGroup("Position", "");
    // Keys of 0 at both ends, the clock half-way between them.
    position->InsertKeyCommand(1.0, box->GetStrTag() + "::Position", 1, 1.0);
    Read("TimeCtrl::SetFrameCurrent::50\n");
    ASSERT_TRUE(position->IsTimeDepend());
    // The undo list is cleared so that only the commands below are counted.
    Undo()->Clear();
    auto insertedKeys = [this] {
        int n = 0;
        for (const wxString& text : Undo()->mVstrDo) n += text.Contains("::InsertKey::") ? 1 : 0;
        return n;
    };

    double zero[3] = {0, 0, 0};
    // The values equal the current ones and the call is not forced, so nothing is recorded. An
    // unknown group records nothing even when forced.
    box->SetParam3Command("Position", zero, false, 3);
    box->SetParam3Command("Nothing", zero, true, 3);
    EXPECT_TRUE(Undo()->mVstrDo.empty());
    // A forced call records all three members; because the group depends on time, each becomes a
    // key insertion.
    box->SetParam3Command("Position", zero, true, 3);
    EXPECT_EQ(insertedKeys(), 3);
    for (const wxString& text : Undo()->mVstrDo) {
        if (text.Contains("::InsertKey::")) {
            // The key texts are addressed by the object's tag followed by the group name.
            EXPECT_TRUE(text.StartsWith("SceneObjCtrl::Obj::Box::Position::"));
        }
    }

    // The do texts run through the dispatcher and reach the members; undo takes them back.
    double moved[3] = {0, 5, 0};
    // Only y differs, so the value at half-time becomes 0 5 0.
    box->SetParam3Command("Position", moved, false, 3);
    EXPECT_EQ(position->GetStrValues(0.5, false), "0 5 0");
    Undo()->Undo();
    EXPECT_EQ(position->GetStrValues(0.5, false), "0 0 0");
    Undo()->Redo();
    double delta[3] = {1, 1, 1};
    // The D3 variant adds the delta: 0 5 0 plus 1 1 1 gives 1 6 1.
    box->SetParamD3Command("Position", delta);
    EXPECT_EQ(position->GetStrValues(0.5, false), "1 6 1");
}

// Calls one function of the "Data" table with text arguments and returns its results as text.
std::vector<std::string> CallData(lua_CFunction f, std::vector<const char*> args)
{
    // A fresh state per call means the stack holds only the arguments when f runs.
    lua_State* L = luaL_newstate();
    for (const char* a : args) lua_pushstring(L, a);
    // A lua_CFunction returns the number of results it pushed, which sit on top of the stack.
    const int n = f(L);
    std::vector<std::string> out;
    for (int i = lua_gettop(L) - n + 1; i <= lua_gettop(L); i++) out.push_back(lua_tostring(L, i));
    // The strings are copied before the state is closed, since lua_tostring points into the state.
    lua_close(L);
    return out;
}

TEST_F(SceneObjTest, DataTableReadsTheTreeAndThePoseOnTheGuiThreadOnly)
{
    using V = std::vector<std::string>;
    // With no objects in the scene, the active-object query returns "None".
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetActiveObject, {}), V{"None"});
    Add("Primitive_cls", "A");
    Add("Primitive_cls", "B", "A");
    Add("Primitive_cls", "C", "A");
    Add("Primitive_cls", wxString::FromUTF8("D\xc3\xa9"));  // one character outside 7-bit text, kept as UTF-8
    SetKeys(Obj("B"), "Position", 1, 2, 3);

    // The last object added is the active one, and its name comes back as UTF-8.
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetActiveObject, {}), V{"D\xc3\xa9"});
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetChildList, {"ROOT"}), (V{"A", "D\xc3\xa9"}));
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetChildList, {"A"}), (V{"B", "C"}));
    // A leaf returns no values, while an unknown name returns "None".
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetChildList, {"B"}), V{});
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetChildList, {"Nobody"}), V{"None"});
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetParent, {"B"}), V{"A"});
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetParent, {"A"}), V{"ROOT"});
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetParent, {"Nobody"}), V{"None"});
    // The index is zero-based, so 1 gives A's second child.
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetChild, {"A", "1"}), V{"C"});
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetChild, {"A", "-1"}), V{"None"});
    // Unlike GetChildList, ROOT gives "None" here even at index 0.
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetChild, {"ROOT", "0"}), V{"None"});
    // Coordinates come back as text with one decimal place.
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetPosition, {"B"}), (V{"1.0", "2.0", "3.0"}));
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetScale, {"B"}), (V{"1.0", "1.0", "1.0"}));
    // An unknown object returns no values at all, not "None".
    EXPECT_EQ(CallData(LuaInterpreter_cls::GetRotationEuler, {"Nobody"}), V{});

    // An expression evaluated by a worker thread gets nothing from the live tree.
    V position, active;
    std::thread worker([&] {
        position = CallData(LuaInterpreter_cls::GetPosition, {"B"});
        active = CallData(LuaInterpreter_cls::GetActiveObject, {});
    });
    worker.join();
    // On the worker thread the pose query returns nothing and the active-object query returns
    // "None".
    EXPECT_EQ(position, V{});
    EXPECT_EQ(active, V{"None"});
}

TEST_F(SceneObjTest, GroupExpressionsReachOtherObjectsThroughTheDataTable)
{
    SceneObj_cls* a = Add("Primitive_cls", "A");
    SceneObj_cls* b = Add("Primitive_cls", "B");
    SetKeys(a, "Position", 4, 5, 6);
    ParamGroup_cls* g = b->GetPCParamGroup("Position", "");
    // Switching the expression on makes the group use the script's results instead of its keys.
    g->mCUseExpr.SetBodyFromData("1");
    g->mCExpression.SetBodyFromData("local px, py, pz = Data.GetPosition('A')\nreturn px + 1, py, pz");
    // A's position (4,5,6) with x plus 1 gives 5 5 6.
    EXPECT_EQ(g->GetStrValues(0.0, true), "5 5 6");
    // The model matrix also uses the expression's result.
    EXPECT_NEAR(b->GetPositionGlobal(0.0, nullptr)[0], 5.0, 1e-9);
}

}  // namespace

namespace {

TEST_F(SceneObjTest, DrawOrderIsRankThenFartherFirstAndStable)
{
    // Two classes sharing a rank are ordered by distance like any other pair.
    struct {
        const char* className;
        const char* name;
        int rank;
        double distance;
    } rows[] = {
        {"Primitive_cls", "NearBox", 2, 1.0},  {"LightSource_cls", "Lamp", 2, 5.0},
        {"Primitive_cls", "FarBox", 2, 9.0},   {"World_cls", "World", 3, 0.0},
        {"Primitive_cls", "TieA", 2, 5.0},     {"Primitive_cls", "TieB", 2, 5.0},
        {"Primitive_cls", "LowRank", 0, 99.0},
    };
    // The vector owns the instances, while the sort works on the raw pointers.
    std::vector<std::unique_ptr<SceneObjInstance_cls>> owned;
    std::vector<SceneObjInstance_cls*> list;
    for (const auto& r : rows) {
        SceneObj_cls* o = Add(r.className, r.name);
        o->mDrawOrder = r.rank;
        owned.push_back(std::make_unique<SceneObjInstance_cls>(o));
        owned.back()->mDistance = r.distance;
        list.push_back(owned.back().get());
    }
    // stable_sort keeps equal entries in input order, which is why TieA stays before TieB.
    std::stable_sort(list.begin(), list.end(), SceneObjInstance_cls::ComparePointer);
    wxArrayString order;
    for (SceneObjInstance_cls* i : list) order.Add(i->mpCObj->GetStrName());
    // Higher rank comes first (World, rank 3), then rank 2 from farthest to nearest, then LowRank.
    // Lamp, TieA and TieB all have 5.0 and keep their input order.
    EXPECT_EQ(wxJoin(order, ','), "World,FarBox,Lamp,TieA,TieB,NearBox,LowRank");

    // The distance is the squared one to the copy's origin, with the copy's own matrix.
    SceneObjInstance_cls copy(Obj("FarBox"));
    SetKeys(Obj("FarBox"), "Position", 1, 2, 3);
    // The copy's matrix gets an x of 10.
    copy.mInstanceMatrix[12] = 10;
    copy.mInstanceModifierIndex = 0;
    copy.SetDistance(Position_cls(1, 2, 0), 0.0);
    // From (1,2,3) to (1,2,0) is 3 units, and 3 squared is 9.
    EXPECT_DOUBLE_EQ(copy.mDistance, 9.0);  // no modifier takes the copy's matrix
    EXPECT_DOUBLE_EQ(Obj("FarBox")->mModifierMatrix[12], 0.0);  // measured, the object is itself again
}

}  // namespace

namespace {

TEST_F(SceneObjTest, SurfaceMaterialByClass)
{
    SceneObj_cls* mesh = Add("MeshObj_cls", "Mesh");
    ASSERT_NE(mesh, nullptr);
    // A mesh carries a surface material, while a camera and a world carry none.
    Material_cls* material = mesh->GetPCMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetStrAttributeName(), "Material_cls");
    EXPECT_EQ(Add("Camera_cls", "Cam")->GetPCMaterial(), nullptr);
    EXPECT_EQ(Add("World_cls", "World")->GetPCMaterial(), nullptr);  // its fog is no surface
}

}  // namespace
