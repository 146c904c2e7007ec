// Selection: the active object and the ordered selection list. Every holding is one counted
// reference on the object; selection changes are state, never undo commands.
#include <algorithm>

#include "SCENEOBJ/clsSceneObjCtrl.h"

void SceneObjCtrl_cls::Select(wxString name, bool add, bool refresh, bool toggle)
{
    // An empty name clears the active object; the selection is kept only when add is set.
    if (name.empty()) {
        SetActive(nullptr);
        if (!add) ClearSelection();
    } else {
        SceneObj_cls* old = mpCActive;
        SceneObj_cls* object = GetPCFromName(name);
        SetActive(object);
        if (!object) {
            // For an unknown name the active object is now null, and the selection is cleared only
            // when something was active before and add is not set.
            if (old && !add) ClearSelection();
        } else if (toggle && object == old) {
            // A second pick on the active object deactivates and deselects it.
            SetActive(nullptr);
            Deselect(name, refresh);
            if (!add) ClearSelection();
        } else {
            // Picking a different object without add replaces the selection; picking the active
            // one again keeps it.
            if (object != old && !add) ClearSelection();
            if (!IsSelected(object)) {
                mVpCSelected.push_back(object);
                // Each entry pushed takes one reference, which Deselect and ClearSelection
                // release.
                object->Refer();
                ClassProvider_cls::ProcAfterMath("SelectObject", GetStrSelf() + "Obj::" + name);
            }
        }
    }
    if (refresh) ClassProvider_cls::UpdatePanels("OUTLINER::TIMELINE::VIEW3D");
}

void SceneObjCtrl_cls::Deselect(wxString name, bool refresh)
{
    SceneObj_cls* object = GetPCFromName(name);
    if (object && IsSelected(object)) {
        // The loop walks backwards so that erasing an element does not skip the next one. Every
        // matching entry is removed and released.
        for (size_t i = mVpCSelected.size(); i-- > 0;) {
            if (mVpCSelected[i] != object) continue;
            mVpCSelected.erase(mVpCSelected.begin() + (long)i);
            object->ReferRelease();
        }
    }
    if (refresh) ClassProvider_cls::UpdatePanels("OUTLINER::TIMELINE");
}

void SceneObjCtrl_cls::ClearSelection()
{
    for (SceneObj_cls* o : mVpCSelected) o->ReferRelease();
    mVpCSelected.clear();
}

void SceneObjCtrl_cls::SelectActitiveObjectOnly()
{
    ClearSelection();
    if (!mpCActive) return;
    mVpCSelected.push_back(mpCActive);
    mpCActive->Refer();
    ClassProvider_cls::UpdatePanels("OUTLINER::TIMELINE");
}

void SceneObjCtrl_cls::RemoveSelectedObject(int index)
{
    // Indexes outside the list are ignored.
    if (index < 0 || index >= (int)mVpCSelected.size()) return;
    mVpCSelected.erase(mVpCSelected.begin() + index);
}

void SceneObjCtrl_cls::SortSelectionList()
{
    std::vector<SceneObj_cls*> sorted;
    ProcessSortSelection(sorted, mVpCSelected);
    mVpCSelected.swap(sorted);
}

bool SceneObjCtrl_cls::IsSelected(SceneObj_cls* object) const
{
    return std::find(mVpCSelected.begin(), mVpCSelected.end(), object) != mVpCSelected.end();
}

int SceneObjCtrl_cls::GetStatus(SceneObj_cls* object) const
{
    // The result is 2 for the active object, 1 for another selected object and 0 otherwise; a null
    // object gives 2 only if nothing is active.
    if (object && object == mpCActive) return 2;
    return IsSelected(object) ? 1 : 0;
}
