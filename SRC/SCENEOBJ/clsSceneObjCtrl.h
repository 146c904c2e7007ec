// The scene controller: the root of the object tree (named "ROOT" in text), holder of the
// active object and the selection, and the project reader's receiver of the scene lines.
// Loading, undo and redo change the scene only through ReadStrLine.
#pragma once
#include <wx/string.h>

#include <iosfwd>
#include <unordered_map>
#include <vector>

#include "SCENEOBJ/clsSceneObj.h"

class Parameter_cls;

class SceneObjCtrl_cls : public ParentObj_cls, public ConfListContainer_cls {
public:
    SceneObjCtrl_cls();
    ~SceneObjCtrl_cls();

    void SetToDefault();
    // Empties the selection, clears the active object and deletes every object.
    void Clear();

    wxString GetStrSelf() const { return "SceneObjCtrl::"; }
    wxString GetActiveObjectName() const;
    SceneObj_cls* GetPCActive() const { return mpCActive; }
    // The name itself when no object bears it, else the first free candidate.
    wxString GetStrUniqueName(wxString name);
    // Gives back every holding of the object (active slot and selection entries).
    void Detatch(SceneObj_cls* object);
    // The caller has taken the object out of its parent's list.
    void DeleteSceneObj(SceneObj_cls* object);
    void MoveItemNative(SceneObj_cls* object, wxString parentName, int index);
    // Cuts a leading "SceneObjCtrl::Obj::" off an address; false when the second item is
    // not "Obj" (the address is then left as it was).
    bool RemoveTagHeader(wxString& address);

    // The memory budget's part of an idle event of the main window: when the scene's data
    // objects hold more than "MemoryLimitMB=", every data object releases one snapshot;
    // otherwise, with readAhead, every visible one may start one read ahead within the bytes
    // the limit leaves. heldMB gets the MB held; true when it released.
    bool KeepMemoryBudget(bool readAhead, int& heldMB);
    // The bytes the limit leaves to the data objects now (negative when over it).
    long long GetMemoryRoomByte();

    // Scene text.
    void Serialize(wxString& text);
    bool ReadStrLine(std::wistream& in, wxString head, wxString rest);
    bool ProcNew(std::wistream& in, wxString className, wxString rest);
    bool ProcReadProperties(std::wistream& in, wxString name, wxString rest);
    bool ProcReadObj(std::wistream& in, wxString name, wxString rest);
    bool ProcSetToChild(std::wistream& in, wxString name, wxString rest);
    bool ProcMove(std::wistream& in, wxString name, wxString rest);
    bool ProcRename(std::wistream& in, wxString name, wxString rest);
    bool ProcDelete(std::wistream& in, wxString name, wxString rest);

    // Addresses (with or without the header "SceneObjCtrl::Obj::"; parameters in the short
    // form O::G::P, O::A::G::P or O::C::P).
    ParamGroup_cls* GetPCParamGroup(wxString address);
    Parameter_cls* GetPCParameter(wxString address);
    ConfItem_cls* GetPCConfItem(wxString address);
    SceneObj_cls* GetPCSceneObjFromParamGroup(ParamGroup_cls* group);
    wxString GetStrCommandParamGroup(wxString path, ParamGroup_cls* group);

    // Selected keys across the scene; each command is one undo step.
    bool IsSelectedTLKeyExist();
    ParamGroup_cls* GetPCParamGroupSelected();
    // "CopySelectedKeys::Offset::<earliest time>" and the block of the first group in walk
    // order that has selected keys; CopySelectedTLKey puts it on the system clipboard.
    wxString GetStrCopySelectedTLKey();
    bool CopySelectedTLKey();
    void DeleteSelectedTLKeyCommand();
    void SetSelectedTLKeyTypeCommand(int type, double ease);
    void MoveSelectedTLKeyCommand(double dt, double dv);
    void DeselectKeyFrame(wxString address);
    bool SelectKeyFrame(wxString address, int index, bool select, bool add, double t);
    bool ChangeKeyTypeByModKey(wxString address, int index, bool first, bool second, bool third);
    // "Extrapolate=" of every parameter of the scene, in one undo step "SetExtrapolate".
    void SetExtrapolateCommand(bool extrapolate);

    // Edit commands: each records its undo and do texts and runs the do text.
    void AppendCommandBase(wxString name, wxString className, wxString type);
    wxString AppendSceneObjCommand(wxString kind, wxString name);
    wxString AppendPrimitiveCommand(int type, wxString name);
    wxString AppendLightCommand(int type, wxString name);
    void RenameCommand(wxString oldName, wxString newName);
    void SetToChildCommand(wxString parent);
    void SetMultipleToChildCommand(wxString parent);
    void MoveItemToCommand(wxString target, bool after);
    void MoveItemMultipleToCommand(wxString target, bool after);
    void SetVisibleMultipleCommand(bool visible);
    void ToggleVisibleCommand(wxString name);
    void SetValidMultipleCommand(bool valid);
    void ToggleValidCommand(wxString name);
    // "O::A": moves the modifier and, independently, the data processor named A of O.
    void MoveModifierCommand(wxString address, int index);
    void DuplicateObjectCommand();
    void DeleteItemsCommand();

    // Object names that a command may give: not empty, not "ROOT", no "::" and no line break.
    static bool IsValidObjectName(const wxString& name);
    // Names that renaming and adding give: valid as above and without a colon at either end,
    // which would merge with a "::" beside it in command lines ("A:" then "::To::" reads back
    // as "A" and ":To"), so that the step could not be undone. Files keep reading such names.
    static bool IsValidNewObjectName(const wxString& name);

    // Selection: state, not commands.
    void Select(wxString name, bool add, bool refresh, bool toggle);
    void Deselect(wxString name, bool refresh);
    void ClearSelection();
    void SelectActitiveObjectOnly();
    // The entry's reference passes to the caller.
    void RemoveSelectedObject(int index);
    void SortSelectionList();
    bool IsSelected(SceneObj_cls* object) const;
    int GetStatus(SceneObj_cls* object) const;

    SceneObj_cls* mpCActive = nullptr;
    std::vector<SceneObj_cls*> mVpCSelected;
    ConfItemSTR_cls mCDummy;  // key "DUMMY": the active object's name in the project text

private:
    friend class ParentObj_cls;
    friend class SceneObj_cls;
    void SetActive(SceneObj_cls* object);
    void PushAndDo(const wxString& undo, const wxString& doText);
    wxString AppendNamedCommand(const wxString& className, const wxString& type, const wxString& fallback,
                                const wxString& name);
    void SetSwitchMultiple(const wxString& key, const char* block, bool on, bool lightsOnly);
    // One move of MoveItemToCommand for the object; index -1 takes the target's own place.
    void MoveOneTo(SceneObj_cls* object, const wxString& target, bool after, int position);

    // Name index of the objects in the tree, so that reading a large scene finds objects by
    // name without walking the tree: an entry lists every object of that name.
    void IndexAdd(SceneObj_cls* object);
    void IndexRemove(SceneObj_cls* object, const wxString& name);
    std::unordered_map<wxString, std::vector<SceneObj_cls*>> mMapNameIndex;
};
