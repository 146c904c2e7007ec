/*
 * Runs the scene controller: setup and teardown, the memory budget of the data objects, the
 * counted reference of the active object, name checks, the name index, tree moves and the reading
 * of scene lines. ReadStrLine is the entry for text. It hands the controller's own conf item to
 * Select, routes "ConfItemList" blocks to the objects that own them, and dispatches
 * "SceneObjCtrl::<command>::<name>::..." lines to the Proc methods. The active slot and the
 * selection hold counted references (Refer/ReferRelease), so Detatch must give them back before an
 * object is deleted. Successful reads refresh the panels named in the two lists below.
 */
#include "SCENEOBJ/clsSceneObjCtrl.h"

#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <istream>
#include <string>

#include "CORE/clsMisc.h"
#include "CORE/clsTextCaps.h"
#include "MODIFIER/clsTracking.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsWorld.h"

namespace {

// Panels refreshed after an object accepted a list block.
const char* const GstrRefreshObj =
    "OUTLINER::CONSOLE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::PROPERTY_MODIFIER::PROPERTY_DATAPROC";
// Panels refreshed after a controller command; compared with the object list it adds TIMELINE,
// GRAPH and COLOR_CURVE.
const char* const GstrRefreshCtrl =
    "OUTLINER::TIMELINE::CONSOLE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::"
    "PROPERTY_MODIFIER::PROPERTY_DATAPROC";

}  // namespace

SceneObjCtrl_cls::SceneObjCtrl_cls() : ParentObj_cls(0)
{
    // Hook for Tracking_cls to get the render data of a particle object; any object that is not a
    // Particle_cls yields null.
    Tracking_cls::mspPrepareParticleData = [](SceneObj_cls* object) -> ParticleForRender_cls* {
        auto* particles = dynamic_cast<Particle_cls*>(object);
        if (!particles) return nullptr;
        particles->PrepareDraw(0, 0, false);
        return particles->mpCCurrent;
    };
    SetToDefault();
}

SceneObjCtrl_cls::~SceneObjCtrl_cls()
{
    Clear();
}

void SceneObjCtrl_cls::SetToDefault()
{
    // The slot holds a counted reference: give it back before forgetting the object.
    SetActive(nullptr);
    // The conf list holds the single item "DUMMY", which carries the active object's name between
    // Serialize and ReadStrLine.
    mCConfList.Clear();
    mCConfList.SetTag("SceneObjCtrl");
    mCConfList.Add(&mCDummy, L"DUMMY", L"", L"");
}

void SceneObjCtrl_cls::Clear()
{
    // Selection references are given back before ParentObj_cls::Clear deletes the objects they
    // point to.
    ClearSelection();
    Select("", false, false, false);
    ParentObj_cls::Clear();
}

long long SceneObjCtrl_cls::GetMemoryRoomByte()
{
    long long held = 0;
    GetTotalUsedMemoryByte(held);
    // Negative when over the limit: a limit of 1024 MiB with 1100 MiB held gives -76 MiB in bytes.
    return Preference_cls::GetMemoryLimitByte() - held;
}

bool SceneObjCtrl_cls::KeepMemoryBudget(bool readAhead, int& heldMB)
{
    long long held = 0;
    GetTotalUsedMemoryByte(held);
    // held >> 20 turns bytes into MiB (3,221,225,472 bytes gives 3072), clamped so the int cast
    // cannot overflow.
    heldMB = (int)std::min<long long>(held >> 20, INT_MAX);
    const long long limit = Preference_cls::GetMemoryLimitByte();
    // Only strictly more than the limit releases; then no read ahead is started in the same call.
    if (held > limit) {
        ReleaseMemory();
        return true;
    }
    if (readAhead) {
        long long room = limit - held;
        Prefetch(&room);
    }
    return false;
}

void SceneObjCtrl_cls::SetActive(SceneObj_cls* object)
{
    // The old object's reference is given back before the new one is taken, so a null argument
    // only empties the slot.
    if (mpCActive) mpCActive->ReferRelease();
    mpCActive = object;
    if (mpCActive) mpCActive->Refer();
}

wxString SceneObjCtrl_cls::GetActiveObjectName() const
{
    return mpCActive ? mpCActive->GetStrName() : wxString();
}

wxString SceneObjCtrl_cls::GetStrUniqueName(wxString name)
{
    while (IsObjExist(name, nullptr)) name = GetStrNewCandidate(name);
    return name;
}

bool SceneObjCtrl_cls::IsValidObjectName(const wxString& name)
{
    // "::" is the field separator of command lines, line breaks would split a line, and "ROOT" is
    // the root's name in text.
    return !name.empty() && name.length() <= TextCaps_cls::mscnName && name != L"ROOT" && !name.Contains("::") &&
           !name.Contains("\n") && !name.Contains("\r");
}

bool SceneObjCtrl_cls::IsValidNewObjectName(const wxString& name)
{
    return IsValidObjectName(name) && !name.StartsWith(":") && !name.EndsWith(":");
}

void SceneObjCtrl_cls::Detatch(SceneObj_cls* object)
{
    if (!object) return;
    if (mpCActive == object) SetActive(nullptr);
    // Walks backward so erasing does not shift entries not yet visited; each duplicate entry gives
    // back its own reference.
    for (size_t i = mVpCSelected.size(); i-- > 0;) {
        if (mVpCSelected[i] != object) continue;
        mVpCSelected.erase(mVpCSelected.begin() + (long)i);
        object->ReferRelease();
    }
}

void SceneObjCtrl_cls::DeleteSceneObj(SceneObj_cls* object)
{
    if (!object) return;
    // The name is taken before the delete, since ProcAfterMath receives it after the object is
    // gone.
    const wxString name = object->GetStrName();
    Detatch(object);
    delete object;
    ClassProvider_cls::ProcAfterMath("DeleteObject", name);
}

bool SceneObjCtrl_cls::RemoveTagHeader(wxString& address)
{
    wxString rest = address;
    // An address with another first item is accepted unchanged. "SceneObjCtrl::Obj::Cube::Mat"
    // becomes "Cube::Mat", while "SceneObjCtrl::Cam::X" returns false and keeps the address.
    if (PopStrItemFromStrLine(rest, "::") != L"SceneObjCtrl") return true;
    if (PopStrItemFromStrLine(rest, "::") != L"Obj") return false;
    address = rest;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Name index

void SceneObjCtrl_cls::IndexAdd(SceneObj_cls* object)
{
    // An object already indexed by this controller is skipped, which avoids duplicate entries; its
    // children are then not revisited either.
    if (object->mpCIndexOwner == this) return;
    object->mpCIndexOwner = this;
    mMapNameIndex[object->GetStrName()].push_back(object);
    for (SceneObj_cls* c : object->mLpCChild) IndexAdd(c);
}

void SceneObjCtrl_cls::IndexRemove(SceneObj_cls* object, const wxString& name)
{
    // The entry is looked up under the name the caller gives, not under the object's current name.
    object->mpCIndexOwner = nullptr;
    auto it = mMapNameIndex.find(name);
    if (it == mMapNameIndex.end()) return;
    std::vector<SceneObj_cls*>& holders = it->second;
    holders.erase(std::remove(holders.begin(), holders.end(), object), holders.end());
    // Empty lists are dropped, so a found entry always has at least one holder.
    if (holders.empty()) mMapNameIndex.erase(it);
}

// ---------------------------------------------------------------------------------------------
// Tree edits

void SceneObjCtrl_cls::MoveItemNative(SceneObj_cls* object, wxString parentName, int index)
{
    if (!object || !object->mpCParent) return;
    SceneObj_cls* found = GetPCFromName(parentName);
    // An empty or unknown parent name moves the object to the root.
    ParentObj_cls* parent = found ? static_cast<ParentObj_cls*>(found) : this;
    // The tree stays a tree: never into the object itself or below it.
    for (ParentObj_cls* node = parent; node && node->mIsSceneObj;
         node = static_cast<SceneObj_cls*>(node)->mpCParent) {
        if (node == object) return;
    }
    ParentObj_cls* old = object->mpCParent;
    auto pos = parent->GetIterFromIndex(index);
    // The object already sits at the requested place: nothing changes.
    if (old == parent && pos != parent->mLpCChild.end() && *pos == object) return;
    auto from = old->GetIterFromP(object);
    // The object is not in its recorded parent's list: the tree is left as it is.
    if (from == old->mLpCChild.end()) return;
    old->mLpCChild.erase(from);
    parent->mLpCChild.insert(pos, object);
    object->mpCParent = parent;
}

// ---------------------------------------------------------------------------------------------
// Scene text

void SceneObjCtrl_cls::Serialize(wxString& text)
{
    // Objects are written before the active name, so on reading Select finds the object already
    // created.
    for (SceneObj_cls* c : mLpCChild) c->Serialize(text);
    mCDummy.SetBodyFromData(GetActiveObjectName());
    ConfListContainer_cls::Serialize(text);
}

bool SceneObjCtrl_cls::ReadStrLine(std::wistream& in, wxString head, wxString rest)
{
    // A line for the controller's own list (DUMMY) restores the active object with a refresh.
    if (ConfListContainer_cls::ReadStrLine(in, head, rest)) {
        Select(mCDummy.GetBodySTR(), false, true, false);
        return true;
    }

    // Lines reach objects outside their controller address only as list blocks tagged by
    // their owner. "SceneObj::" + name + ... belongs to that object: the index finds it.
    if (head == L"ConfItemList") {
        std::vector<SceneObj_cls*> owners;
        wxString tag = rest;
        // StartsWith leaves the remainder in tag: "Begin::SceneObj::Cube::Mat" gives the name
        // "Cube".
        if (tag.StartsWith("Begin::SceneObj::", &tag)) {
            const wxString name = PopStrItemFromStrLine(tag, "::");
            auto it = mMapNameIndex.find(name);
            // A single holder receives the lines. If several objects bear the name, every object
            // is tried. An unindexed name leaves no owner, so the block is refused.
            if (it != mMapNameIndex.end() && it->second.size() == 1) {
                owners = it->second;
            } else if (it != mMapNameIndex.end()) {
                GetVPCList(owners);
            }
        } else {
            // Tags kept from the attributes' own constructors ("FogProp" ...): any object.
            GetVPCList(owners);
        }
        // The first object whose ReadStrLine accepts the line takes it; the rest are not tried.
        for (SceneObj_cls* o : owners) {
            if (o->ReadStrLine(in, head, rest)) {
                ClassProvider_cls::UpdatePanels(GstrRefreshObj);
                return true;
            }
        }
        return false;
    }

    if (head != L"SceneObjCtrl") return false;
    // For "Move::Cube::To::Group::2" the command is "Move", the name is "Cube" and rest keeps
    // "To::Group::2".
    const wxString command = PopStrItemFromStrLine(rest, "::");
    const wxString name = PopStrItemFromStrLine(rest, "::");
    bool done = false;
    if (command == L"Move") {
        done = ProcMove(in, name, rest);
    } else if (command == L"SetToChild") {
        done = ProcSetToChild(in, name, rest);
    } else if (command == L"Rename") {
        done = ProcRename(in, name, rest);
    } else if (command == L"New") {
        done = ProcNew(in, name, rest);
    } else if (command == L"Delete") {
        done = ProcDelete(in, name, rest);
    } else if (command == L"ReadProperties") {
        done = ProcReadProperties(in, name, rest);
    } else if (command == L"Obj") {
        done = ProcReadObj(in, name, rest);
    }
    // Panels are refreshed only when the command succeeded.
    if (done) ClassProvider_cls::UpdatePanels(GstrRefreshCtrl);
    return done;
}

// Here the second field is the class name, followed by type and object name. Names are checked
// with IsValidObjectName, so files keep reading names that IsValidNewObjectName refuses.
bool SceneObjCtrl_cls::ProcNew(std::wistream& in, wxString className, wxString rest)
{
    (void)in;
    const wxString type = PopStrItemFromStrLine(rest, "::");
    const wxString name = PopStrItemFromStrLine(rest, "::");
    if (TextCaps_cls::IsNameRefused(name, "SceneObjCtrl::New") || !IsValidObjectName(name)) return false;
    SceneObj_cls* object = nullptr;
    if (className == L"Primitive_cls") {
        object = new Primitive_cls(this, type, name);
    } else if (className == L"LightSource_cls") {
        object = new LightSource_cls(this, type, name);
    } else if (className == L"Camera_cls") {
        object = new Camera_cls(this, name);
    } else if (className == L"World_cls") {
        object = new World_cls(this, name);
    } else if (className == L"MeshObj_cls") {
        object = new MeshObj_cls(this, name);
    } else if (className == L"CustomGrid_cls") {
        object = new CustomGrid_cls(this, name);
    } else if (className == L"TextObj_cls") {
        object = new TextObj_cls(this, name);
    } else if (className == L"Particle_cls") {
        object = new Particle_cls(this, name);
    } else if (className == L"VolumeBox_cls") {
        object = new VolumeBox_cls(this, name);
    } else if (className == L"Isosurface_cls") {
        object = new Isosurface_cls(this, name);
    } else if (className == L"HeightField_cls") {
        object = new HeightField_cls(this, name);
    } else if (className == L"Streamline_cls") {
        object = new Streamline_cls(this, name);
    }
    // An unknown class name creates nothing and refuses the line.
    if (!object) return false;
    // Appends the object at the end of the root and makes it the active selection.
    InsertSceneObjNative(object, -1);
    Select(name, false, false, false);
    return true;
}

bool SceneObjCtrl_cls::ProcReadProperties(std::wistream& in, wxString name, wxString rest)
{
    (void)rest;
    SceneObj_cls* object = GetPCFromName(name);
    // Without the object its lines are dropped: they must not reach any other object.
    std::function<void(const wxString&, const wxString&)> take;
    if (object) take = [object, &in](const wxString& head, const wxString& line) { object->ReadStrLine(in, head, line); };
    // The block is read in either case, so the stream continues after its terminator.
    const wxString end = SceneObj_cls::ReadBlockLines(in, "ReadProperties", take);
    // A terminator other than "End" is only logged; the lines already read stay applied.
    if (end != L"End") wxLogMessage("Properties of %s closed by ReadProperties::%s\n", name, end);
    // A missing object refuses the line, so no panel refresh follows.
    return object != nullptr;
}

bool SceneObjCtrl_cls::ProcReadObj(std::wistream& in, wxString name, wxString rest)
{
    SceneObj_cls* object = GetPCFromName(name);
    if (!object) return false;
    // For "Obj::Cube::Transform::..." the object receives head "Transform" and the remainder.
    const wxString head = PopStrItemFromStrLine(rest, "::");
    return object->ReadStrLine(in, head, rest);
}

bool SceneObjCtrl_cls::ProcSetToChild(std::wistream& in, wxString name, wxString rest)
{
    (void)in;
    SceneObj_cls* object = GetPCFromName(name);
    if (!object) return false;
    PopStrItemFromStrLine(rest, "::");  // "To"
    const wxString parent = PopStrItemFromStrLine(rest, "::");
    MoveItemNative(object, parent, -1);
    return true;
}

bool SceneObjCtrl_cls::ProcMove(std::wistream& in, wxString name, wxString rest)
{
    (void)in;
    SceneObj_cls* object = GetPCFromName(name);
    if (!object) return false;
    PopStrItemFromStrLine(rest, "::");  // "To"
    const wxString parent = PopStrItemFromStrLine(rest, "::");
    int index = -1;  // not a whole number: append
    // ParseIndex leaves -1 in place when the field is not a whole number.
    Misc_cls::ParseIndex(PopStrItemFromStrLine(rest, "::"), index);
    MoveItemNative(object, parent, index);
    return true;
}

bool SceneObjCtrl_cls::ProcRename(std::wistream& in, wxString name, wxString rest)
{
    (void)in;
    SceneObj_cls* object = GetPCFromName(name);
    if (!object) return false;
    PopStrItemFromStrLine(rest, "::");  // "To"
    const wxString newName = PopStrItemFromStrLine(rest, "::");
    // Rename accepts any valid name, matching what New accepts.
    if (TextCaps_cls::IsNameRefused(newName, "SceneObjCtrl::Rename") || !IsValidObjectName(newName))
        return false;
    object->ProcRename(newName);
    // Listeners receive "old::new", for example "Cube::Box".
    ClassProvider_cls::ProcAfterMath("RenameObject", name + "::" + newName);
    return true;
}

bool SceneObjCtrl_cls::ProcDelete(std::wistream& in, wxString name, wxString rest)
{
    (void)in;
    (void)rest;
    SceneObj_cls* object = GetPCFromName(name);
    if (!object) return false;
    ParentObj_cls* parent = object->mpCParent;
    // The children pass to the parent first, so they survive the deletion.
    parent->InheritChilds(object);
    auto pos = parent->GetIterFromP(object);
    // Unlinks the object from its parent, which DeleteSceneObj requires of its caller.
    if (pos != parent->mLpCChild.end()) parent->mLpCChild.erase(pos);
    DeleteSceneObj(object);
    return true;
}
