/*
 * Implements the scene-editing and read-out functions that Lua scripts call, and the constructor
 * that fills the registration tables, each ending in the {nullptr, nullptr} entry that Lua's
 * registration functions stop at. Every function first reads its arguments as text, then empties
 * the stack with lua_settop(L, 0), so the count it returns is exactly what it pushed afterwards.
 * The scene and the undo manager are reached only through Scene() and Undo(), which give null off
 * the main thread, so a call from a worker thread changes and reads nothing. Additions wrap
 * creation and renaming in one undo block, and flag setters push a command pair on the object's
 * item.
 */
#include "SCRIPT/clsLuaInterpreter.h"

#include <functional>
#include <vector>

#include <wx/thread.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsMisc.h"
#include "CORE/clsNumberText.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

using LI = LuaInterpreter_cls;

// Hands out pointers into the buffers of mVRegData and mVRegThis; they stay valid only while those
// vectors are not reassigned. Without an interpreter both are null and the result is false.
bool ClassProvider_cls::GetLuaSceneTables(luaL_Reg*& data, luaL_Reg*& self)
{
    LuaInterpreter_cls* lua = GetPCLuaInterpreter();
    data = lua ? lua->GetPCDataTable() : nullptr;
    self = lua ? lua->GetPCThisTable() : nullptr;
    return lua != nullptr;
}

LuaInterpreter_cls::LuaInterpreter_cls()
{
    // Each name is what a script calls within its table; the same name may appear in several
    // tables with different functions, so names only need to be unique inside one table.
    mVRegOps = {{"AddPrimitive", &LI::AddPrimitive},     {"AddCamera", &LI::AddCamera},
                {"AddLight", &LI::AddLight},             {"AddMesh", &LI::AddMesh},
                {"AddEmpty", &LI::AddEmpty},             {"AddWorld", &LI::AddWorld},
                {"AddVolumeBox", &LI::AddVolumeBox},     {"AddParticle", &LI::AddParticle},
                {"AddStreamline", &LI::AddStreamline},   {"AddHeightField", &LI::AddHeightField},
                {"DeleteObject", &LI::DeleteObject},     {"DeselectObject", &LI::DeselectObject},
                {"SelectObject", &LI::SelectObject},     {nullptr, nullptr}};
    // "Delete" here removes the active object, while the "Delete" of mVRegSelectedObject removes
    // the whole selection.
    mVRegActiveObj = {{"Delete", &LI::DeleteActive},
                      {"Rename", &LI::RenameActive},
                      {"GetVisibility", &LI::GetVisibilityActive},
                      {"SetVisibility", &LI::SetVisibilityActive},
                      {"GetValidity", &LI::GetValidityActive},
                      {"SetValidity", &LI::SetValidityActive},
                      {"GetShy", &LI::GetShyActive},
                      {"SetShy", &LI::SetShyActive},
                      {"GetParameterLink", &LI::GetParameterLinkActive},
                      {"SetParameterLink", &LI::SetParameterLinkActive},
                      {nullptr, nullptr}};
    mVRegSelectedObject = {{"MoveTo", &LI::ObjectsMoveTo},
                           {"SetChildTo", &LI::ObjectsSetChildTo},
                           {"Delete", &LI::DeleteSelected},
                           {"SetVisibility", &LI::SetVisibilitySelected},
                           {"SetValidity", &LI::SetValiditySelected},
                           {nullptr, nullptr}};
    mVRegData = {{"GetName", &LI::GetName},
                 {"GetActiveObject", &LI::GetActiveObject},
                 {"GetParent", &LI::GetParent},
                 {"GetChild", &LI::GetChild},
                 {"GetChildList", &LI::GetChildList},
                 {"GetPosition", &LI::GetPosition},
                 {"GetRotationEuler", &LI::GetRotationEuler},
                 {"GetScale", &LI::GetScale},
                 {nullptr, nullptr}};
    mVRegParamGroup = {{"GetDimension", &LI::GetDimension},
                       {"GetValueAt", &LI::GetValueAt},
                       {"SetValueAt", &LI::SetValueAt},
                       {"GetLink", &LI::GetLink},
                       {"SetLink", &LI::SetLink},
                       {"GetShy", &LI::GetParamGroupShy},
                       {"SetShy", &LI::SetParamGroupShy},
                       {"GetUseExpression", &LI::GetUseExpression},
                       {"SetUseExpression", &LI::SetUseExpression},
                       {"GetExpression", &LI::GetExpression},
                       {"SetExpression", &LI::SetExpression},
                       {"GetTimeDependency", &LI::GetTimeDependency},
                       {"SetTimeDependency", &LI::SetTimeDependency},
                       {nullptr, nullptr}};
    // Scripts use the registered names "GetValid"/"SetValid", not the C++ names
    // GetValidity/SetValidity.
    mVRegObject = {{"GetShy", &LI::GetObjectShy},
                   {"SetShy", &LI::SetObjectShy},
                   {"GetVisibility", &LI::GetVisibility},
                   {"SetVisibility", &LI::SetVisibility},
                   {"GetValid", &LI::GetValidity},
                   {"SetValid", &LI::SetValidity},
                   {"GetConfList", &LI::GetObjectConfList},
                   {"GetConfItem", &LI::GetObjectConfItem},
                   {"GetAttribList", &LI::GetObjectAttribList},
                   {"GetAttribConfList", &LI::GetObjectAttribConfList},
                   {"GetAttribConfItem", &LI::GetObjectAttribConfItem},
                   {nullptr, nullptr}};
    mVRegThis = {{"GetValueAt", &LI::ThisGetValueAt}, {"GetKeyNum", &LI::ThisGetKeyNum}, {nullptr, nullptr}};
}

LuaInterpreter_cls::~LuaInterpreter_cls() = default;

namespace {

// The scene, when this call may touch it: worker threads never reach the live tree.
SceneObjCtrl_cls* Scene()
{
    // wxThread::IsMain is checked on every call, so the same function answers on the GUI thread
    // and does nothing on a worker thread.
    if (!wxThread::IsMain()) return nullptr;
    return ClassProvider_cls::GetPCSceneObjCtrl();
}

UndoManager_cls* Undo()
{
    if (!wxThread::IsMain()) return nullptr;
    return ClassProvider_cls::GetPCUndo();
}

bool IsLight(SceneObj_cls* object)
{
    // Compares against the class name text; a null object is never a light.
    return object && object->IsSameAs("LightSource_cls");
}

int PushInt(lua_State* L, long long value)
{
    // Returns 1 so that a caller can return its result directly as the count of pushed values.
    lua_pushinteger(L, (lua_Integer)value);
    return 1;
}

// An item of the object read as an integer; 0 without object or item.
long long ItemInt(SceneObj_cls* object, const char* key)
{
    ConfItem_cls* item = object ? object->GetPCItem(key) : nullptr;
    // A missing object and an item that reads 0 give the same result, so a script cannot tell them
    // apart.
    return item ? item->GetBodyINT() : 0;
}

// One undoable step that sets the item to the flag's "%d" text; false without object or item.
bool PushFlag(SceneObj_cls* object, const char* key, bool flag)
{
    ConfItem_cls* item = object ? object->GetPCItem(key) : nullptr;
    // The undo manager is fetched only to refuse the change off the main thread or when there is
    // none; the change itself is made by the item's PushCommandPair.
    if (!item || !Undo()) return false;
    // The flag is written as "1" or "0", whatever text the script passed.
    item->PushCommandPair(wxString::Format("%d", flag ? 1 : 0));
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

wxString LuaInterpreter_cls::GetStrArg(lua_State* L, int i)
{
    // Numbers go through lua_tolstring, so Lua's own text form is used: integer 3 gives "3", float
    // 1.0 gives "1.0". True gives "1"; nil, tables and functions give the empty text.
    switch (lua_type(L, i)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
        size_t len = 0;
        const char* text = lua_tolstring(L, i, &len);
        // The length is passed along, so text with embedded zero bytes is converted whole.
        return text ? Misc_cls::FromUTF8Text(text, len) : wxString();
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(L, i) ? "1" : "0";
    default:
        return wxString();
    }
}

void LuaInterpreter_cls::PushStr(lua_State* L, const wxString& text)
{
    // The UTF-8 buffer lives until the push is done; lua_pushlstring copies the bytes, and the
    // explicit length keeps embedded zeros.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    lua_pushlstring(L, utf8.data(), utf8.length());
}

SceneObj_cls* LuaInterpreter_cls::GetPCSceneObjFromFirstArg(lua_State* L)
{
    SceneObjCtrl_cls* scene = Scene();
    if (!scene) return nullptr;
    const wxString name = GetStrArg(L, 1);
    // An empty name returns null without a lookup, so a missing or nil first argument never
    // matches an object.
    return name.empty() ? nullptr : scene->GetPCFromName(name);
}

bool LuaInterpreter_cls::GetBool(const wxString& text)
{
    // Worked cases: "" and "false" give false, "TRUE" gives true, "2" gives true through
    // ToLongLong, "0.0" fails ToLongLong and gives false through ToCDouble, "yes" fails both and
    // gives false.
    if (text.empty() || text == "FALSE" || text == "false") return false;
    if (text == "TRUE" || text == "true") return true;
    long long whole = 0;
    if (text.ToLongLong(&whole, 10)) return whole != 0;
    double value = 0.0;
    // "1.0" is how Lua writes a float flag; any other text reads as false.
    if (text.ToCDouble(&value)) return value != 0.0;
    return false;
}

int LuaInterpreter_cls::GetParameterValue(lua_State* L, const char* group)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    // The object is looked up before the stack is cleared, because the lookup reads argument 1.
    lua_settop(L, 0);
    ParamGroup_cls* g = object ? object->GetPCParamGroup(group, "") : nullptr;
    if (!g) return 0;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // Values are taken at the current time of the time control, or at 0 when there is none.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    const std::vector<double> values = g->GetVInterpolatedValue(t, true, nullptr, true);
    // One number is pushed per member, so "Position" with three members returns three numbers; if
    // the stack cannot grow, nothing is returned.
    if (!lua_checkstack(L, (int)values.size())) return 0;
    for (double v : values) lua_pushnumber(L, (lua_Number)v);
    return (int)values.size();
}

// ---------------------------------------------------------------------------------------------
// "Ops": adding. One undo step per addition; the result is the name the object really got.

namespace {

int AddWithBlock(lua_State* L, const wxString& block, const wxString& requested,
                 const std::function<wxString(SceneObjCtrl_cls&)>& create)
{
    SceneObjCtrl_cls* scene = Scene();
    UndoManager_cls* undo = Undo();
    // Both the scene and the undo manager are required; without either, nothing is created and no
    // block is opened.
    if (!scene || !undo) return 0;
    undo->OpenBlock(block);
    // create returns the name the object was given; an empty name means creation failed and the
    // block still closes with nothing in it.
    const wxString generated = create(*scene);
    SceneObj_cls* object = generated.empty() ? nullptr : scene->GetPCFromName(generated);
    // Renaming happens inside the same block, so one undo reverts both the addition and the new
    // name; an empty requested name keeps the generated one.
    if (object && !requested.empty()) scene->RenameCommand(generated, requested);
    // The block is closed on every path after it is opened, success or not, so blocks stay
    // balanced.
    undo->CloseBlock(block);
    if (!object) return 0;
    // The name is read from the object after the rename, so the script gets the final name rather
    // than the requested one.
    LI::PushStr(L, object->GetStrName());
    return 1;
}

}  // namespace

int LuaInterpreter_cls::AddSceneObjBase(lua_State* L, const wxString& word)
{
    const wxString name = GetStrArg(L, 1);
    lua_settop(L, 0);
    // The word serves as the type passed to AppendSceneObjCommand and also forms the block label,
    // as in "Camera Adding".
    return AddWithBlock(L, word + " Adding", name,
                        [&word](SceneObjCtrl_cls& s) { return s.AppendSceneObjCommand(word, ""); });
}

int LuaInterpreter_cls::AddPrimitive(lua_State* L)
{
    wxString type = GetStrArg(L, 1);
    const wxString name = GetStrArg(L, 2);
    lua_settop(L, 0);
    // A missing type means "Empty"; any other text goes to GetTypeFromStr, and its result is
    // passed on unchecked.
    if (type.empty()) type = "Empty";
    const int index = Primitive_cls::GetTypeFromStr(type);
    return AddWithBlock(L, "AddPrimitive", name,
                        [index](SceneObjCtrl_cls& s) { return s.AppendPrimitiveCommand(index, ""); });
}

int LuaInterpreter_cls::AddLight(lua_State* L)
{
    wxString type = GetStrArg(L, 1);
    const wxString name = GetStrArg(L, 2);
    lua_settop(L, 0);
    // A missing light type means "ParallelLight".
    if (type.empty()) type = "ParallelLight";
    const int index = LightSource_cls::GetTypeFromStr(type);
    return AddWithBlock(L, "AddLightSource", name,
                        [index](SceneObjCtrl_cls& s) { return s.AppendLightCommand(index, ""); });
}

int LuaInterpreter_cls::AddEmpty(lua_State* L)
{
    const wxString name = GetStrArg(L, 1);
    lua_settop(L, 0);
    // Index 0 is passed directly instead of looking up "Empty" by name.
    return AddWithBlock(L, "AddEmpty", name, [](SceneObjCtrl_cls& s) { return s.AppendPrimitiveCommand(0, ""); });
}

int LuaInterpreter_cls::AddCamera(lua_State* L) { return AddSceneObjBase(L, "Camera"); }
int LuaInterpreter_cls::AddWorld(lua_State* L) { return AddSceneObjBase(L, "World"); }
int LuaInterpreter_cls::AddParticle(lua_State* L) { return AddSceneObjBase(L, "Particle"); }
int LuaInterpreter_cls::AddStreamline(lua_State* L) { return AddSceneObjBase(L, "Streamline"); }
int LuaInterpreter_cls::AddMesh(lua_State* L) { return AddSceneObjBase(L, "MeshObj"); }
int LuaInterpreter_cls::AddHeightField(lua_State* L) { return AddSceneObjBase(L, "HeightField"); }
int LuaInterpreter_cls::AddVolumeBox(lua_State* L) { return AddSceneObjBase(L, "VolumeBox"); }

// ---------------------------------------------------------------------------------------------
// "Ops": selection and deletion by name

int LuaInterpreter_cls::DeleteObject(lua_State* L)
{
    const wxString name = GetStrArg(L, 1);
    lua_settop(L, 0);
    SceneObjCtrl_cls* scene = Scene();
    // A name that no object bears deletes nothing: whatever was selected before stays.
    if (!scene || name.empty() || !scene->GetPCFromName(name)) return 0;
    // The named object alone becomes the selection (the second argument is the same add flag that
    // SelectObject passes), because DeleteItemsCommand acts on the selection.
    scene->Select(name, false, true, false);
    scene->DeleteItemsCommand();
    return 0;
}

int LuaInterpreter_cls::DeselectObject(lua_State* L)
{
    const wxString name = GetStrArg(L, 1);
    lua_settop(L, 0);
    // The name is passed unchecked, even when empty or unknown.
    if (SceneObjCtrl_cls* scene = Scene()) scene->Deselect(name, true);
    return 0;
}

int LuaInterpreter_cls::SelectObject(lua_State* L)
{
    const wxString name = GetStrArg(L, 1);
    // A missing second argument reads as "" and so as false, so by default the named object
    // replaces the selection instead of joining it.
    const bool add = GetBool(GetStrArg(L, 2));
    lua_settop(L, 0);
    if (SceneObjCtrl_cls* scene = Scene()) scene->Select(name, add, true, false);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// "Ops.ActiveObj"

namespace {

SceneObj_cls* Active()
{
    SceneObjCtrl_cls* scene = Scene();
    return scene ? scene->GetPCActive() : nullptr;
}

}  // namespace

int LuaInterpreter_cls::DeleteActive(lua_State* L)
{
    lua_settop(L, 0);
    SceneObjCtrl_cls* scene = Scene();
    if (!scene) return 0;
    // The selection is first narrowed to the active object, because deletion acts on the
    // selection; whatever else was selected is deselected as a result.
    scene->SelectActitiveObjectOnly();
    scene->DeleteItemsCommand();
    return 0;
}

int LuaInterpreter_cls::RenameActive(lua_State* L)
{
    const wxString name = GetStrArg(L, 1);
    lua_settop(L, 0);
    SceneObj_cls* active = Active();
    // Scene() cannot be null here, since Active() found an object through it; the new name is
    // passed unchecked, even when empty.
    if (active) Scene()->RenameCommand(active->GetStrName(), name);
    return 0;
}

int LuaInterpreter_cls::GetVisibilityActive(lua_State* L)
{
    lua_settop(L, 0);
    // Without an active object this reads 0, the same as a hidden object.
    return PushInt(L, ItemInt(Active(), "Visible="));
}

int LuaInterpreter_cls::SetVisibilityActive(lua_State* L)
{
    const bool flag = GetBool(GetStrArg(L, 1));
    lua_settop(L, 0);
    return PushInt(L, PushFlag(Active(), "Visible=", flag) ? 1 : 0);
}

int LuaInterpreter_cls::GetValidityActive(lua_State* L)
{
    lua_settop(L, 0);
    SceneObj_cls* active = Active();
    // Only lights have a validity here; any other object reads 0.
    return PushInt(L, IsLight(active) ? ItemInt(active, "Valid=") : 0);
}

int LuaInterpreter_cls::SetValidityActive(lua_State* L)
{
    const bool flag = GetBool(GetStrArg(L, 1));
    lua_settop(L, 0);
    SceneObj_cls* active = Active();
    // Short-circuiting means PushFlag is never called for an object that is not a light, so
    // nothing is written and the result is 0.
    return PushInt(L, IsLight(active) && PushFlag(active, "Valid=", flag) ? 1 : 0);
}

int LuaInterpreter_cls::GetShyActive(lua_State* L)
{
    lua_settop(L, 0);
    return PushInt(L, ItemInt(Active(), "Shy="));
}

int LuaInterpreter_cls::SetShyActive(lua_State* L)
{
    const bool flag = GetBool(GetStrArg(L, 1));
    lua_settop(L, 0);
    return PushInt(L, PushFlag(Active(), "Shy=", flag) ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// "Ops.SelectedObject"

int LuaInterpreter_cls::ObjectsMoveTo(lua_State* L)
{
    const wxString target = GetStrArg(L, 1);
    const bool after = GetBool(GetStrArg(L, 2));
    lua_settop(L, 0);
    SceneObjCtrl_cls* scene = Scene();
    // "End" is accepted as a target without any object of that name; any other target must exist.
    if (scene && (target == "End" || scene->GetPCFromName(target))) scene->MoveItemToCommand(target, after);
    return 0;
}

int LuaInterpreter_cls::ObjectsSetChildTo(lua_State* L)
{
    const wxString parent = GetStrArg(L, 1);
    lua_settop(L, 0);
    SceneObjCtrl_cls* scene = Scene();
    // The new parent must exist; otherwise the selection is left where it is.
    if (scene && scene->GetPCFromName(parent)) scene->SetToChildCommand(parent);
    return 0;
}

int LuaInterpreter_cls::DeleteSelected(lua_State* L)
{
    lua_settop(L, 0);
    if (SceneObjCtrl_cls* scene = Scene()) scene->DeleteItemsCommand();
    return 0;
}

int LuaInterpreter_cls::SetVisibilitySelected(lua_State* L)
{
    const bool flag = GetBool(GetStrArg(L, 1));
    lua_settop(L, 0);
    if (SceneObjCtrl_cls* scene = Scene()) scene->SetVisibleMultipleCommand(flag);
    return 0;
}

int LuaInterpreter_cls::SetValiditySelected(lua_State* L)
{
    const bool flag = GetBool(GetStrArg(L, 1));
    lua_settop(L, 0);
    if (SceneObjCtrl_cls* scene = Scene()) scene->SetValidMultipleCommand(flag);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// "Data"

int LuaInterpreter_cls::GetName(lua_State* L)
{
    // Echoes the argument as text, which turns a number or boolean into its text form: 5 gives
    // "5", true gives "1".
    const wxString text = GetStrArg(L, 1);
    lua_settop(L, 0);
    PushStr(L, text);
    return 1;
}

int LuaInterpreter_cls::GetActiveObject(lua_State* L)
{
    lua_settop(L, 0);
    SceneObj_cls* active = Active();
    // "None" stands for no active object, so an object really named "None" cannot be told apart
    // from it.
    PushStr(L, active ? active->GetStrName() : wxString("None"));
    return 1;
}

int LuaInterpreter_cls::GetParent(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    lua_settop(L, 0);
    PushStr(L, object ? object->GetStrParentName() : wxString("None"));
    return 1;
}

int LuaInterpreter_cls::GetChild(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    int index = -1;
    // An index that is no whole number reads as out of range.
    if (!Misc_cls::ParseIndex(GetStrArg(L, 2), index)) index = -1;
    lua_settop(L, 0);
    // The index is checked against GetChildNum before GetPCFromIndex is called, so -1 and
    // out-of-range values give "None".
    SceneObj_cls* child = object && index >= 0 && index < object->GetChildNum() ? object->GetPCFromIndex(index) : nullptr;
    PushStr(L, child ? child->GetStrName() : wxString("None"));
    return 1;
}

int LuaInterpreter_cls::GetChildList(lua_State* L)
{
    SceneObjCtrl_cls* scene = Scene();
    const wxString name = GetStrArg(L, 1);
    lua_settop(L, 0);
    ParentObj_cls* node = nullptr;
    // "ROOT" selects the scene itself as the parent node, so an object named "ROOT" cannot be
    // listed by name.
    if (scene) node = name == "ROOT" ? static_cast<ParentObj_cls*>(scene) : scene->GetPCFromName(name);
    if (!node) {
        PushStr(L, "None");
        return 1;
    }
    wxArrayString names;
    node->GetDirectChildrensName(names);
    // One string is returned per child; a node without children returns nothing, unlike a missing
    // node, which returns "None".
    if (!lua_checkstack(L, (int)names.size())) return 0;
    for (const wxString& n : names) PushStr(L, n);
    return (int)names.size();
}

int LuaInterpreter_cls::GetPosition(lua_State* L) { return GetParameterValue(L, "Position"); }
int LuaInterpreter_cls::GetRotationEuler(lua_State* L) { return GetParameterValue(L, "RotationEuler"); }
int LuaInterpreter_cls::GetScale(lua_State* L) { return GetParameterValue(L, "Scale"); }

// ---------------------------------------------------------------------------------------------
// "Object": state of a named object

int LuaInterpreter_cls::GetObjectShy(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    lua_settop(L, 0);
    if (!object) return 0;
    // The getter reads the mCShy member directly, while SetObjectShy writes through the "Shy="
    // item.
    return PushInt(L, object->mCShy.GetBodyBOOL() ? 1 : 0);
}

int LuaInterpreter_cls::SetObjectShy(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    const bool flag = GetBool(GetStrArg(L, 2));
    lua_settop(L, 0);
    // Without the named object nothing is written and the result is 0.
    return PushInt(L, PushFlag(object, "Shy=", flag) ? 1 : 0);
}

int LuaInterpreter_cls::GetVisibility(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    lua_settop(L, 0);
    return PushInt(L, ItemInt(object, "Visible="));
}

int LuaInterpreter_cls::SetVisibility(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    const bool flag = GetBool(GetStrArg(L, 2));
    lua_settop(L, 0);
    return PushInt(L, PushFlag(object, "Visible=", flag) ? 1 : 0);
}

int LuaInterpreter_cls::GetValidity(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    lua_settop(L, 0);
    return PushInt(L, IsLight(object) ? ItemInt(object, "Valid=") : 0);
}

int LuaInterpreter_cls::SetValidity(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    const bool flag = GetBool(GetStrArg(L, 2));
    lua_settop(L, 0);
    return PushInt(L, IsLight(object) && PushFlag(object, "Valid=", flag) ? 1 : 0);
}
