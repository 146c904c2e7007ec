// Lua chunks from arbitrary bytes calling the scene functions ("Ops", "Ops.ActiveObj",
// "Ops.SelectedObject", "Data", "ParamGroup", "Object"), as a console line calls them, on a scene
// that starts empty (the seeds make the objects they use). The state is a restricted one under
// the budget: the console's full libraries would let an input reach files and programs, and
// the scene functions are the same in both. Every change goes through undoable commands, so
// undoing every step must give the empty scene back, and redoing them the scene the chunk made.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsLuaBase.h"
#include "FuzzSupport.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsLuaInterpreter.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

namespace {

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    Main_cls main;
};

// Class, name and children of every object, in order.
wxString Tree(SceneObjCtrl_cls* scene)
{
    wxString out;
    hvfuzz::AppendTree(scene, out);
    return out;
}

// Runs every step in one direction until none is left; false when a step does not move.
bool RunAll(UndoManager_cls* undo, int direction)
{
    const int total = (int)undo->mVstrDo.size();
    while (direction < 0 ? undo->mCurrent > 0 : undo->mCurrent < total) {
        const int before = undo->mCurrent;
        undo->Execute(direction);
        if (undo->mCurrent == before) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    LuaInterpreter_cls* lua = ClassProvider_cls::GetPCLuaInterpreter();
    if (!scene || !undo || !lua) std::abort();

    // The console's tables, hung as it hangs them.
    static const wxArrayString names = [] {
        wxArrayString n;
        for (const char* t : {"Ops", "Ops.ActiveObj", "Ops.SelectedObject", "Data", "ParamGroup", "Object"}) n.Add(t);
        return n;
    }();
    luaL_Reg* tables[] = {lua->mVRegOps.data(),  lua->mVRegActiveObj.data(),   lua->mVRegSelectedObject.data(),
                          lua->mVRegData.data(), lua->mVRegParamGroup.data(), lua->mVRegObject.data()};
    const std::string chunk((const char*)data, size);
    {
        // A fresh state per input: a chunk may replace the tables or the globals.
        LuaBase_cls state(LuaBase_cls::LIBS_RESTRICTED);
        state.OpenLuaBase(hvfuzz::ToWxString(data, size), 6, names, tables);
    }

    const wxString made = Tree(scene);
    if (!made.empty()) {
        if (!RunAll(undo, -1)) hvfuzz::ExpectSame("every step undone", "a step that did not undo", "undo stuck", chunk);
        hvfuzz::ExpectSame(wxString(), Tree(scene), "undoing every step left objects", chunk);
        if (!RunAll(undo, 1)) hvfuzz::ExpectSame("every step redone", "a step that did not redo", "redo stuck", chunk);
        hvfuzz::ExpectSame(made, Tree(scene), "redoing every step made another scene", chunk);
    }
    scene->Clear();
    undo->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
