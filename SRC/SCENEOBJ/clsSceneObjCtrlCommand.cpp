// Undoable edits of the scene tree. Every command writes its undo and do texts as controller
// lines, records them and lets the undo manager run the do text: the tree changes only
// through the line handlers, the same way undo and redo change it.
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"

namespace {

wxString Str(int value)
{
    return wxString::Format("%d", value);
}

// RAII block: one undo step for the pairs pushed while it lives.
class UndoBlock {
public:
    // The block is opened on construction and closed under the same name on destruction, so every
    // exit from the enclosing scope closes it; with no undo manager it does nothing.
    UndoBlock(UndoManager_cls* undo, const char* name) : mpUndo(undo), mName(name)
    {
        if (mpUndo) mpUndo->OpenBlock(mName);
    }
    ~UndoBlock()
    {
        if (mpUndo) mpUndo->CloseBlock(mName);
    }

private:
    UndoManager_cls* mpUndo;
    // Held as a pointer, so the name must outlive the block; every caller passes a string literal.
    const char* mName;
};

}  // namespace

void SceneObjCtrl_cls::PushAndDo(const wxString& undo, const wxString& doText)
{
    // Without an undo manager the pair is neither recorded nor executed, so the tree stays
    // unchanged.
    if (UndoManager_cls* manager = GetPCUndo()) manager->PushCommandPairAndDo(undo, doText);
}

// ---------------------------------------------------------------------------------------------
// Creation

void SceneObjCtrl_cls::AppendCommandBase(wxString name, wxString className, wxString type)
{
    // The undo text deletes the name and the do text creates it, for example
    // "...New::Primitive_cls::<type>::<name>". The undo text always comes first in PushAndDo.
    PushAndDo(GetStrSelf() + "Delete::" + name, GetStrSelf() + "New::" + className + "::" + type + "::" + name);
}

// The name used: a free form of the requested name, or of the default when the requested one
// could not be carried by a line.
wxString SceneObjCtrl_cls::AppendNamedCommand(const wxString& className, const wxString& type,
                                              const wxString& fallback, const wxString& name)
{
    // An invalid name falls back to the default; either one is then made unique, so the returned
    // name may differ from both.
    const wxString used = GetStrUniqueName(IsValidNewObjectName(name) ? name : fallback);
    AppendCommandBase(used, className, type);
    return used;
}

wxString SceneObjCtrl_cls::AppendSceneObjCommand(wxString kind, wxString name)
{
    // A kind K gives the class "K_cls", and K also serves as both the type item and the fallback
    // name.
    return AppendNamedCommand(kind + "_cls", kind, kind, name);
}

wxString SceneObjCtrl_cls::AppendPrimitiveCommand(int type, wxString name)
{
    // Type 9999 pushes nothing and returns an empty name. DuplicateObjectCommand then finds no
    // object for that name and skips the source.
    if (type == 9999) return "";
    // The type's name is used both as the line's type item and as the default object name.
    const wxString typeName = Primitive_cls::GetStrInitNameCandidate(type);
    return AppendNamedCommand("Primitive_cls", typeName, typeName, name);
}

wxString SceneObjCtrl_cls::AppendLightCommand(int type, wxString name)
{
    if (type == 9999) return "";
    const wxString typeName = LightSource_cls::GetStrInitNameCandidate(type);
    return AppendNamedCommand("LightSource_cls", typeName, typeName, name);
}

// ---------------------------------------------------------------------------------------------
// Rename

void SceneObjCtrl_cls::RenameCommand(wxString oldName, wxString newName)
{
    // Nothing is pushed when the name is unchanged or could not be carried by a line.
    if (newName == oldName || !IsValidNewObjectName(newName)) return;
    SceneObj_cls* object = GetPCFromName(oldName);
    wxString candidate = newName;
    while (IsObjExist(candidate, object)) candidate = GetStrNewCandidate(candidate);
    if (candidate == oldName) return;
    // The undo text is the same rename line with the two names swapped.
    PushAndDo(GetStrSelf() + "Rename::" + candidate + "::To::" + oldName,
              GetStrSelf() + "Rename::" + oldName + "::To::" + candidate);
}

// ---------------------------------------------------------------------------------------------
// Parents and order

void SceneObjCtrl_cls::SetToChildCommand(wxString parent)
{
    // Nothing happens when there is no active object or when it would be parented to itself.
    if (!mpCActive || parent == mpCActive->GetStrName()) return;
    // With two or more objects selected, the multiple path handles all of them, including the
    // active one.
    if (mVpCSelected.size() >= 2) {
        SetMultipleToChildCommand(parent);
        return;
    }
    const wxString name = mpCActive->GetStrName();
    SceneObj_cls* target = GetPCFromName(parent);
    // The move is refused when the target reports the moved object as its ancestor, since that
    // would put the object under its own descendant.
    if (target && target->IsAncestor(name)) return;
    // The undo text is a Move back to the old parent and child index rather than a reverse
    // SetToChild, so the object's original place among its siblings returns as well.
    PushAndDo(GetStrSelf() + "Move::" + name + "::To::" + mpCActive->GetStrParentName() + "::" +
                  Str(mpCActive->GetChildIndex()),
              GetStrSelf() + "SetToChild::" + name + "::To::" + parent);
}

void SceneObjCtrl_cls::SetMultipleToChildCommand(wxString parent)
{
    SortSelectionList();
    // The loop runs over a copy of the sorted selection, so it is unaffected if the selection list
    // changes while the lines execute.
    const std::vector<SceneObj_cls*> entries = mVpCSelected;
    UndoBlock block(GetPCUndo(), "ToChildMultiple");
    for (SceneObj_cls* entry : entries) {
        const wxString name = entry->GetStrName();
        if (name == parent) continue;
        // The target is looked up again on every pass, after the earlier moves of this block have
        // run.
        SceneObj_cls* target = GetPCFromName(parent);
        if (target && target->IsAncestor(name)) continue;
        PushAndDo(GetStrSelf() + "Move::" + name + "::To::" + entry->GetStrParentName() + "::" + Str(entry->GetChildIndex()),
                  GetStrSelf() + "SetToChild::" + name + "::To::" + parent);
    }
}

// position: -1 for the single move (the target's own place), else the entry's place in the
// sorted selection, which lines the moved objects up behind the target.
void SceneObjCtrl_cls::MoveOneTo(SceneObj_cls* object, const wxString& target, bool after, int position)
{
    const wxString name = object->GetStrName();
    const wxString oldParent = object->GetStrParentName();
    const int oldIndex = object->GetChildIndex();
    SceneObj_cls* targetObject = nullptr;
    wxString newParent = "ROOT";
    // "End" means the end of the root list: the index is the current root child count.
    int newIndex = GetChildNum();
    if (target != "End") {
        targetObject = GetPCFromName(target);
        if (!targetObject) return;
        newParent = targetObject->GetStrParentName();
        newIndex = targetObject->GetChildIndex();
        // Position -1 places the object right after the target. In the multiple case entry i goes
        // to target index + i + 1; with the target at 3, three entries are sent to 4, 5 and 6.
        if (after) newIndex += position < 0 ? 1 : position + 1;
    }
    int undoIndex = oldIndex;
    if (newParent == oldParent) {
        // Inserting at the object's own index or the one just after it leaves the order unchanged,
        // so nothing is pushed.
        if (newIndex == oldIndex || newIndex == oldIndex + 1) return;
        // Moving towards the front puts the former successor one place further back.
        if (newIndex < oldIndex) undoIndex = oldIndex + 1;
    }
    // The ancestor check runs only after the no-op cases have returned.
    if (targetObject && targetObject->IsAncestor(name)) return;
    PushAndDo(GetStrSelf() + "Move::" + name + "::To::" + oldParent + "::" + Str(undoIndex),
              GetStrSelf() + "Move::" + name + "::To::" + newParent + "::" + Str(newIndex));
}

void SceneObjCtrl_cls::MoveItemToCommand(wxString target, bool after)
{
    if (!mpCActive || target == mpCActive->GetStrName()) return;
    if (mVpCSelected.size() >= 2) {
        MoveItemMultipleToCommand(target, after);
        return;
    }
    MoveOneTo(mpCActive, target, after, -1);
}

void SceneObjCtrl_cls::MoveItemMultipleToCommand(wxString target, bool after)
{
    // An unknown target stops here, before any undo block is opened.
    if (target != "End" && !GetPCFromName(target)) return;
    SortSelectionList();
    const std::vector<SceneObj_cls*> entries = mVpCSelected;
    UndoBlock block(GetPCUndo(), "MoveMultiple");
    for (size_t i = 0; i < entries.size(); i++) {
        // A selected entry that is itself the target is skipped.
        if (entries[i]->GetStrName() == target) continue;
        MoveOneTo(entries[i], target, after, (int)i);
    }
}

// ---------------------------------------------------------------------------------------------
// Visibility and validity

void SceneObjCtrl_cls::SetSwitchMultiple(const wxString& key, const char* blockName, bool on, bool lightsOnly)
{
    SortSelectionList();
    const std::vector<SceneObj_cls*> entries = mVpCSelected;
    UndoBlock block(GetPCUndo(), blockName);
    for (SceneObj_cls* entry : entries) {
        // When lightsOnly is set, every entry that is not a LightSource_cls is passed over.
        if (lightsOnly && !entry->IsSameAs("LightSource_cls")) continue;
        ConfItem_cls* item = entry->GetPCItem(key);
        // Only entries that have the item and whose value differs push a pair, so an entry already
        // at the wanted value adds nothing to the block.
        if (item && item->GetBodyBOOL() != on) item->PushCommandPair(on ? "1" : "0");
    }
}

void SceneObjCtrl_cls::SetVisibleMultipleCommand(bool visible)
{
    SetSwitchMultiple("Visible=", "SetVisible", visible, false);
}

void SceneObjCtrl_cls::ToggleVisibleCommand(wxString name)
{
    SceneObj_cls* object = GetPCFromName(name);
    if (!object) return;
    // If the object is part of the selection, the whole selection gets the inverse of this
    // object's value, so a mixed selection becomes uniform.
    const bool visible = object->mCVisible.GetBodyBOOL();
    if (IsSelected(object)) {
        SetVisibleMultipleCommand(!visible);
    } else {
        object->mCVisible.PushCommandPair(visible ? "0" : "1");
    }
}

void SceneObjCtrl_cls::SetValidMultipleCommand(bool valid)
{
    SetSwitchMultiple("Valid=", "SetValid", valid, true);
}

void SceneObjCtrl_cls::ToggleValidCommand(wxString name)
{
    SceneObj_cls* object = GetPCFromName(name);
    // Validity is toggled only on light sources, and only when the "Valid=" item is found.
    if (!object || !object->IsSameAs("LightSource_cls")) return;
    ConfItem_cls* item = object->GetPCItem("Valid=");
    if (!item) return;
    const bool valid = item->GetBodyBOOL();
    if (IsSelected(object)) {
        SetValidMultipleCommand(!valid);
    } else {
        item->PushCommandPair(valid ? "0" : "1");
    }
}

void SceneObjCtrl_cls::MoveModifierCommand(wxString address, int index)
{
    SceneObj_cls* object = GetPCFromName(PopStrItemFromStrLine(address, "::"));
    if (!object) return;
    // Both checks run, so an address that matches an attribute and a data processor moves both.
    if (object->IsAttributeExist(address)) object->MoveModifierCommand(address, index);
    if (object->IsDataProcExist(address)) object->MoveDataProcCommand(address, index);
}

// ---------------------------------------------------------------------------------------------
// Duplicate and delete

void SceneObjCtrl_cls::DuplicateObjectCommand()
{
    if (mVpCSelected.empty()) return;
    const std::vector<SceneObj_cls*> sources = mVpCSelected;
    struct Record {
        wxString source, parent, copy;
    };
    std::vector<Record> records;
    UndoBlock block(GetPCUndo(), "DuplicateItems");
    for (SceneObj_cls* source : sources) {
        const int index = source->GetChildIndex();
        const wxString name = source->GetStrName();
        const wxString parent = source->GetStrParentName();
        wxString copy;
        if (source->IsSameAs("Primitive_cls")) {
            // Type 0 with the source's name as the requested name gives a unique form of that
            // name; the source's serialized properties then overwrite the copy's settings.
            copy = AppendPrimitiveCommand(0, name);
        } else if (source->IsSameAs("LightSource_cls")) {
            copy = AppendLightCommand(0, name);
        } else {
            const wxString tag = source->mStrClassTag;
            // Only class tags ending in "_cls" can be rebuilt; "Foo_cls" becomes the kind "Foo".
            if (!tag.EndsWith("_cls")) continue;
            copy = AppendSceneObjCommand(tag.Left(tag.length() - 4), name);
        }
        SceneObj_cls* duplicate = GetPCFromName(copy);
        if (!duplicate || duplicate == source) continue;  // a class the new-object line cannot make

        // The source's block, written under the copy's name, addresses the copy.
        wxString properties;
        // The source is renamed only long enough to serialize its properties and is then renamed
        // back, before any line runs.
        source->ProcRename(copy);
        source->SerializePropertiesOnly(properties);
        source->ProcRename(name);
        // The properties need no undo of their own: undoing the block deletes the copy created
        // earlier.
        PushAndDo("Skip", properties);
        // The copy is placed right after its source under the source's parent. Undo moves it back
        // to the index it received on creation.
        PushAndDo(GetStrSelf() + "Move::" + copy + "::To::" + parent + "::" + Str(duplicate->GetChildIndex()),
                  GetStrSelf() + "Move::" + copy + "::To::" + parent + "::" + Str(index + 1));
        records.push_back({name, parent, copy});
    }
    // A copy whose parent was copied too belongs under the parent's copy.
    for (Record& r : records) {
        for (const Record& q : records) {
            if (r.parent == q.source) {
                r.parent = q.copy;
                break;
            }
        }
    }
    for (const Record& r : records) {
        SceneObj_cls* duplicate = GetPCFromName(r.copy);
        if (!duplicate || duplicate->GetStrParentName() == r.parent) continue;
        // The copy is made active and the only selected object, because SetToChildCommand acts on
        // the active object and would take the multiple path with two or more selected. The user's
        // selection is replaced as a result.
        Select(r.copy, false, true, false);
        SetToChildCommand(r.parent);
    }
}

void SceneObjCtrl_cls::DeleteItemsCommand()
{
    if (mVpCSelected.empty()) return;
    const std::vector<SceneObj_cls*> entries = mVpCSelected;
    UndoBlock block(GetPCUndo(), "DeleteItems");
    for (SceneObj_cls* object : entries) {
        // Everything the undo needs is read before anything of the object changes.
        const wxString name = object->GetStrName();
        const wxString parent = object->GetStrParentName();
        const int index = object->GetChildIndex();
        const wxString type = object->GetStrBaseName();
        const wxString className = object->mStrClassTag;
        wxString properties;
        object->SerializePropertiesOnly(properties);
        std::vector<wxString> childLines;
        for (SceneObj_cls* c : object->mLpCChild) {
            // One SetToChild line per direct child re-attaches that child when the object is
            // recreated.
            childLines.push_back(GetStrSelf() + "SetToChild::" + c->GetStrName() + "::To::" + name);
        }
        // Undo runs the block backwards, so this Move back to the old place runs last, after
        // recreation, children and properties.
        PushAndDo(GetStrSelf() + "Move::" + name + "::To::" + parent + "::" + Str(index), GetStrSelf() + "Delete::" + name);
        // The do side of each remaining pair is "Skip" because the delete above already did the
        // work; only the undo texts matter.
        PushAndDo(properties, "Skip");
        // Undo runs a block's texts backwards: pushed last child first, the children come
        // back in their own order.
        for (auto line = childLines.rbegin(); line != childLines.rend(); ++line) PushAndDo(*line, "Skip");
        // Pushed last, so on undo this runs first and recreates the object before its properties
        // and children are restored.
        PushAndDo(GetStrSelf() + "New::" + className + "::" + type + "::" + name, "Skip");
    }
}
