// The scene controller: the root of the object tree (named "ROOT" in text), holder of the
// active object and the selection, and the project reader's receiver of the scene lines.
// Loading, undo and redo change the scene only through ReadStrLine.
#pragma once
#include <wx/string.h>

#include <iosfwd>
#include <unordered_map>
#include <vector>

#include "SCENEOBJ/clsSceneObj.h"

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

    // Object names that a command may give: not empty, not "ROOT", no "::" and no line break.
    static bool IsValidObjectName(const wxString& name);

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

    // Name index of the objects in the tree, so that reading a large scene finds objects by
    // name without walking the tree: an entry lists every object of that name.
    void IndexAdd(SceneObj_cls* object);
    void IndexRemove(SceneObj_cls* object, const wxString& name);
    std::unordered_map<wxString, std::vector<SceneObj_cls*>> mMapNameIndex;
};
