/*
 * Keeps an ordered list of child scene objects and walks it recursively for naming, lookup, memory
 * and lights. The root is the scene controller, whose kind flag is zero; every scene object is
 * itself a parent with a nonzero flag. Most walks are post-order: a child's subtree is visited
 * before the child itself. The controller keeps a name index, mMapNameIndex, and insertion,
 * renaming and deletion go through it to keep it in step. The memory walks sum, release or free
 * the data sequences held by the data viewers.
 */
#include <algorithm>

#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsDataSequence.h"

// Kind zero marks the controller and any other value a scene object; the static_casts below rely
// on this flag.
ParentObj_cls::ParentObj_cls(int kind) : mIsSceneObj(kind) {}

ParentObj_cls::~ParentObj_cls()
{
    // Scene objects and the controller empty their lists in their own destructors, while
    // they are still whole; this only catches what is left.
    while (!mLpCChild.empty()) DeleteChild(std::prev(mLpCChild.end()));
}

// The controller answers with itself. A scene object answers with mpCIndexOwner, the controller
// whose index holds it, which may be null.
SceneObjCtrl_cls* ParentObj_cls::GetPCRoot()
{
    if (!mIsSceneObj) return static_cast<SceneObjCtrl_cls*>(this);
    return static_cast<SceneObj_cls*>(this)->mpCIndexOwner;
}

void ParentObj_cls::DeleteChild(SceneObjList_t::iterator pos)
{
    // The child leaves the list before it is deleted, so walks made during its deletion no longer
    // meet it.
    SceneObj_cls* child = *pos;
    mLpCChild.erase(pos);
    // The controller that deletes the child is chosen in this order: this tree's root, then the
    // child's own index owner, then the scene controller. With none of them the child is deleted
    // directly.
    SceneObjCtrl_cls* ctrl = GetPCRoot();
    if (!ctrl) ctrl = child->mpCIndexOwner;
    if (!ctrl) ctrl = GetPCSceneObjCtrl();
    if (ctrl) {
        ctrl->DeleteSceneObj(child);
    } else {
        delete child;
    }
}

void ParentObj_cls::Clear()
{
    while (!mLpCChild.empty()) DeleteChild(std::prev(mLpCChild.end()));
}

SceneObjList_t::iterator ParentObj_cls::GetIterFromP(SceneObj_cls* child)
{
    // From the back: a child that was just appended (reading a scene) is found at once.
    auto r = std::find(mLpCChild.rbegin(), mLpCChild.rend(), child);
    // base() of a reverse iterator points one past its element, hence the prev. For a list [a, b,
    // c], finding c gives rbegin, whose base() is end(), and prev of that is c.
    return r == mLpCChild.rend() ? mLpCChild.end() : std::prev(r.base());
}

SceneObjList_t::iterator ParentObj_cls::GetIterFromIndex(int index)
{
    // An out-of-range index gives end(), so InsertSceneObjNative with -1 or with the size appends
    // the object.
    if (index < 0 || index >= (int)mLpCChild.size()) return mLpCChild.end();
    return std::next(mLpCChild.begin(), index);
}

SceneObj_cls* ParentObj_cls::GetPCFromIndex(int index)
{
    auto it = GetIterFromIndex(index);
    return it == mLpCChild.end() ? nullptr : *it;
}

// Only direct children are searched; anything else gives -1.
int ParentObj_cls::GetIndexFromPC(SceneObj_cls* child)
{
    int i = 0;
    for (SceneObj_cls* c : mLpCChild) {
        if (c == child) return i;
        i++;
    }
    return -1;
}

void ParentObj_cls::GetAllObjectsName(wxArrayString& names)
{
    for (SceneObj_cls* c : mLpCChild) {
        c->GetAllObjectsName(names);
        names.Add(c->GetStrName());
    }
}

void ParentObj_cls::GetDirectChildrensName(wxArrayString& names)
{
    for (SceneObj_cls* c : mLpCChild) names.Add(c->GetStrName());
}

bool ParentObj_cls::IsObjExist(const wxString& name, SceneObj_cls* ignored)
{
    if (!mIsSceneObj) {
        SceneObjCtrl_cls* ctrl = static_cast<SceneObjCtrl_cls*>(this);
        auto it = ctrl->mMapNameIndex.find(name);
        if (it == ctrl->mMapNameIndex.end()) return false;
        // An index entry can list several objects of one name. An entry holding only the ignored
        // object gives false.
        for (SceneObj_cls* o : it->second) {
            if (o != ignored) return true;
        }
        return false;
    }
    for (SceneObj_cls* c : mLpCChild) {
        if (c != ignored && c->GetStrName() == name) return true;
        if (c->IsObjExist(name, ignored)) return true;
    }
    return false;
}

// Also true when this object itself bears the name. The walk climbs through the parents and ends
// false at the root.
bool ParentObj_cls::IsAncestor(const wxString& name)
{
    if (!mIsSceneObj) return false;
    SceneObj_cls* self = static_cast<SceneObj_cls*>(this);
    if (self->GetStrName() == name) return true;
    return self->mpCParent ? self->mpCParent->IsAncestor(name) : false;
}

SceneObj_cls* ParentObj_cls::GetPCFromName(const wxString& name)
{
    if (!mIsSceneObj) {
        // The index answers at once for a unique name; a name held twice is resolved by
        // the walk, which gives the first holder in post-order.
        SceneObjCtrl_cls* ctrl = static_cast<SceneObjCtrl_cls*>(this);
        auto it = ctrl->mMapNameIndex.find(name);
        if (it == ctrl->mMapNameIndex.end()) return nullptr;
        if (it->second.size() == 1) return it->second.front();
    }
    // Each child's subtree is searched before the child, so the deepest holder on the first branch
    // wins.
    for (SceneObj_cls* c : mLpCChild) {
        if (SceneObj_cls* found = c->GetPCFromName(name)) return found;
        if (c->GetStrName() == name) return c;
    }
    return nullptr;
}

wxString ParentObj_cls::GetStrName() const
{
    if (!mIsSceneObj) return "ROOT";
    return static_cast<const SceneObj_cls*>(this)->GetStrName();
}

void ParentObj_cls::InsertSceneObjNative(SceneObj_cls* object, int index)
{
    if (!object) return;
    // The object goes before the object now at the index. It is indexed only when this tree's root
    // is known, and its mpCParent is not touched here.
    mLpCChild.insert(GetIterFromIndex(index), object);
    if (SceneObjCtrl_cls* ctrl = GetPCRoot()) ctrl->IndexAdd(object);
}

void ParentObj_cls::InheritChilds(SceneObj_cls* child)
{
    auto pos = GetIterFromP(child);
    // The grandchildren go right after the child, in their own order, because each insert lands
    // before the same fixed position. For example, [child, x] becomes [child, g1, g2, x]. If the
    // child is not found, they go to the front.
    pos = pos == mLpCChild.end() ? mLpCChild.begin() : std::next(pos);
    for (SceneObj_cls* g : child->mLpCChild) {
        mLpCChild.insert(pos, g);
        // The grandchildren are reparented but not re-indexed. The child's list is emptied so that
        // deleting the child later does not delete them.
        g->mpCParent = this;
    }
    child->mLpCChild.clear();
}

void ParentObj_cls::GetVPCList(std::vector<SceneObj_cls*>& list)
{
    for (SceneObj_cls* c : mLpCChild) {
        c->GetVPCList(list);
        list.push_back(c);
    }
}

// Unlike the other walks, this one is pre-order: an object is placed before its descendants. A
// node listed twice in the selection is output twice.
void ParentObj_cls::ProcessSortSelection(std::vector<SceneObj_cls*>& out, std::vector<SceneObj_cls*> selection)
{
    // Members are matched to their own node (not by name), so that two objects of one name
    // never take each other's places; the root stands for no object.
    if (mIsSceneObj) {
        for (SceneObj_cls* s : selection) {
            if (s == this) out.push_back(s);
        }
    }
    for (SceneObj_cls* c : mLpCChild) c->ProcessSortSelection(out, selection);
}

void ParentObj_cls::ClearProcessedMarkInInstanceLoop()
{
    mProcessedMark = 0;
    for (SceneObj_cls* c : mLpCChild) c->ClearProcessedMarkInInstanceLoop();
}

void ParentObj_cls::InitializeStatusForDrawing()
{
    // Only particles and volume boxes have drawing status. Their children are still visited.
    if (mIsSceneObj && IsSameAs("Particle_cls")) static_cast<Particle_cls*>(this)->InitializeStatusForDrawingExe();
    if (mIsSceneObj && IsSameAs("VolumeBox_cls")) static_cast<VolumeBox_cls*>(this)->InitializeStatusForDrawingExe();
    for (SceneObj_cls* c : mLpCChild) c->InitializeStatusForDrawing();
}

void ParentObj_cls::CheckStatusForDrawing()
{
    if (mIsSceneObj && IsSameAs("Particle_cls")) static_cast<Particle_cls*>(this)->CheckStatusForDrawingExe();
    if (mIsSceneObj && IsSameAs("VolumeBox_cls")) static_cast<VolumeBox_cls*>(this)->CheckStatusForDrawingExe();
    for (SceneObj_cls* c : mLpCChild) c->CheckStatusForDrawing();
}

void ParentObj_cls::GetTotalUsedMemoryMB(int& counter)
{
    for (SceneObj_cls* c : mLpCChild) {
        c->GetTotalUsedMemoryMB(counter);
        // The descendants are counted before each child's own data.
        counter += c->GetUsedMemoryMB();
    }
}

void ParentObj_cls::GetTotalUsedMemoryByte(long long& counter)
{
    for (SceneObj_cls* c : mLpCChild) {
        c->GetTotalUsedMemoryByte(counter);
        counter += c->GetUsedMemoryByte();
    }
}

void ParentObj_cls::ReleaseMemory()
{
    for (SceneObj_cls* c : mLpCChild) {
        c->ReleaseMemory();
        // The child's subtree is released first, then the child's own data.
        c->ReleaseMemoryData();
    }
}

bool ParentObj_cls::MakeRoomBeside(const SceneObj_cls* keep, long long need, long long& room)
{
    for (SceneObj_cls* c : mLpCChild) {
        if (need <= room) return true;
        // A kept object's subtree is still searched; only the kept object's own sequence is
        // spared.
        c->MakeRoomBeside(keep, need, room);
        SequenceRemap_cls* remap = nullptr;
        DataSequence_cls* sequence = c == keep ? nullptr : c->GetPCDataSequence(&remap);
        if (!sequence) continue;
        // What goes adds to the room; a success takes the need from it, given back here.
        if (sequence->MakeRoom(need, {}, room, remap)) room += need;
    }
    // False when every sequence has been tried and the room is still short of the need.
    return need <= room;
}

// Adds up the bytes every sequence except the kept one's could free.
void ParentObj_cls::GetRoomToMakeBeside(const SceneObj_cls* keep, long long& bytes)
{
    for (SceneObj_cls* c : mLpCChild) {
        c->GetRoomToMakeBeside(keep, bytes);
        DataSequence_cls* sequence = c == keep ? nullptr : c->GetPCDataSequence(nullptr);
        if (sequence) bytes += sequence->GetRoomToMakeByte();
    }
}

void ParentObj_cls::Prefetch(long long* room)
{
    for (SceneObj_cls* c : mLpCChild) {
        c->Prefetch(room);
        // Only visible objects read ahead, though the children of a hidden object are still
        // visited.
        if (c->mCVisible.GetBodyBOOL()) c->PrefetchData(room);
    }
}

SceneObj_cls* ParentObj_cls::GetPCWorld()
{
    for (SceneObj_cls* c : mLpCChild) {
        if (SceneObj_cls* found = c->GetPCWorld()) return found;
        // Descendants are searched first, and a hidden World is passed over.
        if (c->IsSameAs("World_cls") && c->mCVisible.GetBodyBOOL()) return c;
    }
    return nullptr;
}

// A single counter runs through all subtrees, so the index is global. For lights A and B, with B a
// child of A, index 0 is A and index 1 is B.
SceneObj_cls* ParentObj_cls::GetPCActiveLightRoot(int index, bool shadowOnly)
{
    int counter = 0;
    for (SceneObj_cls* c : mLpCChild) {
        if (SceneObj_cls* found = c->GetPCActiveLight(counter, index, shadowOnly)) return found;
    }
    return nullptr;
}

int ParentObj_cls::GetActiveLightNumRoot(bool shadowOnly)
{
    int n = 0;
    for (SceneObj_cls* c : mLpCChild) n += c->GetActiveLightNum(shadowOnly);
    // With no active light this reports 1 unless only shadow casters are counted. For example,
    // zero lights gives 1, while zero shadow lights gives 0.
    return (n == 0 && !shadowOnly) ? 1 : n;
}
