// The scene tree: ParentObj_cls is a node with an owned, ordered child list (the controller is
// the root, every scene object a node under it); SceneObj_cls is the base of every object of
// the scene (name, switches, the four transform groups, the attribute lists, the model
// matrix and the object's block of project text); SceneObjInstance_cls is one drawn copy.
// Behaviour that differs by class is chosen by the class tag, never by virtual calls.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <iosfwd>
#include <list>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsMisc.h"
#include "CORE/clsNamingRule.h"
#include "CORE/clsParser.h"
#include "CORE/clsTensorMath.h"

class Attribute_cls;
class DataSequence_cls;
class Material_cls;
class ParamGroup_cls;
class SceneObj_cls;
class SceneObjCtrl_cls;
class SceneObjInstance_cls;
class SequenceRemap_cls;

typedef std::list<SceneObj_cls*> SceneObjList_t;

class ParentObj_cls : public virtual ClassProvider_cls, public Parser_cls, public NamingRule_cls {
public:
    // kind: 1 a scene object, 0 the root.
    explicit ParentObj_cls(int kind);
    ParentObj_cls(const ParentObj_cls&) = delete;
    ParentObj_cls& operator=(const ParentObj_cls&) = delete;
    ~ParentObj_cls();

    // Deletes every child, last first, through the controller (detached and announced).
    void Clear();

    SceneObjList_t::iterator GetIterFromP(SceneObj_cls* child);
    SceneObjList_t::iterator GetIterFromIndex(int index);
    SceneObj_cls* GetPCFromIndex(int index);
    int GetIndexFromPC(SceneObj_cls* child);
    int GetChildNum() const { return (int)mLpCChild.size(); }

    // Names and look-ups; names compare exactly. Post-order: a child's subtree before it.
    void GetAllObjectsName(wxArrayString& names);
    void GetDirectChildrensName(wxArrayString& names);
    bool IsSameAs(const wxString& classTag) const { return mStrClassTag == classTag; }
    bool IsSameAs(const char* classTag) const { return Misc_cls::IsSameAsNarrow(mStrClassTag, classTag); }
    bool IsObjExist(const wxString& name, SceneObj_cls* ignored);
    bool IsAncestor(const wxString& name);
    SceneObj_cls* GetPCFromName(const wxString& name);
    wxString GetStrName() const;

    // Tree edits. The caller of InsertSceneObjNative sets the object's parent pointer.
    void InsertSceneObjNative(SceneObj_cls* object, int index);
    void InheritChilds(SceneObj_cls* child);

    // Walks.
    void GetVPCList(std::vector<SceneObj_cls*>& list);
    void ProcessSortSelection(std::vector<SceneObj_cls*>& out, std::vector<SceneObj_cls*> selection);
    void ClearProcessedMarkInInstanceLoop();
    // Pre-order: every particle object resets its per-draw status, then settles it (which
    // other objects merge or exclude it).
    void InitializeStatusForDrawing();
    void CheckStatusForDrawing();
    void GetTotalUsedMemoryMB(int& counter);
    void GetTotalUsedMemoryByte(long long& counter);
    void ReleaseMemory();
    // The data objects of the subtree, all but `keep`, delete the snapshots no draw works from
    // and none reads (those outside their priority windows first) until `need` fits into room,
    // which grows by what goes; true when it fits.
    bool MakeRoomBeside(const SceneObj_cls* keep, long long need, long long& room);
    // The most that MakeRoomBeside could free.
    void GetRoomToMakeBeside(const SceneObj_cls* keep, long long& bytes);
    // Every visible data object of the subtree may start one read ahead; with room, within it.
    void Prefetch(long long* room = nullptr);
    SceneObj_cls* GetPCWorld();
    SceneObj_cls* GetPCActiveLightRoot(int index, bool shadowOnly);
    int GetActiveLightNumRoot(bool shadowOnly);

    // Addresses "O::A" below this node: the first attribute (data processor) of that name.
    Attribute_cls* GetPCAttributeFromAddress(wxString address);
    Attribute_cls* GetPCDataProcFromAddress(wxString address);
    // Rescales the key times of every child's subtree as commands.
    void RescaleParametersRoot(double factor);

    int mDrawOrder = 0;       // rank when the drawing sorts objects of different classes
    int mIsSceneObj;          // 1 scene object, 0 root
    int mProcessedMark = 0;   // drawn in the current pass
    wxString mStrClassTag;    // "Primitive_cls", "World_cls" ...
    SceneObjList_t mLpCChild;  // owned, in display order

protected:
    // The controller at the top of this node's tree; null for a detached subtree.
    SceneObjCtrl_cls* GetPCRoot();
    // Takes the child out of the list at pos and deletes it through the controller.
    void DeleteChild(SceneObjList_t::iterator pos);
};

class SceneObj_cls : public ParentObj_cls, public ConfListContainer_cls, public TensorMath_cls {
public:
    explicit SceneObj_cls(ParentObj_cls* parent);
    virtual ~SceneObj_cls();

    // Called once by every derived constructor after it set the class tag; an empty name
    // becomes a free name made from the class tag.
    void Initialize(wxString name);

    void Refer() { mReferenceCounter++; }
    void ReferRelease() { mReferenceCounter--; }

    wxString GetStrName() const { return mCName.GetBodySTR(); }
    wxString GetStrParentName() const;
    wxString GetStrBaseName();
    int GetChildIndex();
    // "SceneObjCtrl::Obj::" + name: the address of the object's own command lines.
    wxString GetStrTag() const;
    void SyncConfListTag();
    void ProcRename(wxString name);
    // A name for a new attribute that no attribute or data processor of the object bears.
    wxString GetStrUniqueName(wxString name);

    // Transform: column-major 4x4, each step multiplied from the left; P.E.S with the
    // parent chain P evaluated at the same time.
    void GetMatrix16(double* out, double t, double* offset);
    void ApplyTranslate(double* m, double t);
    void ApplyRotate(double* m, double t);
    void ApplyQuaternion(double* m, double t);
    std::vector<double> GetPositionGlobal(double t, double* offset);

    // The own group of that name, else a group of an attribute or data processor.
    ParamGroup_cls* GetPCParamGroup(wxString name, wxString further);
    bool IsParamGroupExist(ParamGroup_cls* group) const;
    // The first attribute of that name whose "Validity=" is on.
    Attribute_cls* GetPCValidModifier(wxString name);
    void SetParam3Command(wxString group, double* values, bool force, int count);
    void SetParamD3Command(wxString group, double* delta);

    // Addresses: the object's address + "::" + the group's name; the timeline tags
    // "O::G::P" of the own groups and "O::A::G::P" of the attributes' groups.
    wxString GetStrTag(ParamGroup_cls* group) const;
    void GetVstrParamTag(std::vector<wxString>& tags);

    // Selected keys of the subtree: the children, the own groups, the attributes, the data
    // processors, in this order.
    bool IsSelectedTLKeyExist();
    ParamGroup_cls* GetPCParamGroupSelected();
    double CopySelectedTLKey(wxString& body);
    void DeleteSelectedTLKeyCommand();
    void SetSelectedTLKeyTypeCommand(int type, double ease);
    void MoveSelectedTLKeyCommand(double dt, double dv);
    void DeselectKeyFrame(wxString address);
    void RescaleParameters(double factor);

    // The surface material of primitives, meshes, texts, volume boxes, isosurfaces and height
    // fields (the one their block writes); null for every other class.
    Material_cls* GetPCMaterial();

    // Per-class dispatch to the data viewers (and the mesh, which only counts).
    int GetUsedMemoryMB();
    long long GetUsedMemoryByte();
    void PrefetchData(long long* room = nullptr);
    // The read ahead of a draw, within what the memory budget leaves now.
    void PrefetchDataWithinBudget();
    // What the memory budget leaves now (negative when it is passed).
    long long GetMemoryRoomByte();
    void ReleaseMemoryData();
    // The snapshots of a data object the budget counts (particles, volume boxes, streamlines)
    // and its remap, or null.
    DataSequence_cls* GetPCDataSequence(SequenceRemap_cls** remap);

    // Lights: "LightSource_cls" with "Valid=" (and "CastShadow=" when asked) on.
    bool IsActiveLight(bool shadowOnly);
    SceneObj_cls* GetPCActiveLight(int& counter, int index, bool shadowOnly);
    int GetActiveLightNum(bool shadowOnly);

    // Project text: the new-object line, the properties block and the subtree.
    void Serialize(wxString& text);
    void SerializePropertiesOnly(wxString& text);
    // The section of the block that the object's class adds: the material of the surface
    // classes and of lights, the world's fog. Written before the attributes, which announce
    // themselves; a light's material and the world's fog stand in both.
    void SerializeClassSection(wxString& text);
    bool ReadStrLineClassSection(std::wistream& in, wxString head, wxString rest);
    bool ReadStrLine(std::wistream& in, wxString head, wxString rest);
    // Offers a line to one attribute. Its own block (by class and name) is taken whatever tag
    // its settings list carries inside: blocks written before the object was renamed, or under
    // an attribute's first tag ("FogProp" ...), still reach it.
    bool ReadStrLineAttribute(std::wistream& in, Attribute_cls* attribute, const wxString& head, const wxString& rest);

    // Reads the lines of a block up to and including the first whose first item is endHead,
    // handing each line's first item and rest to take (null: the lines are dropped). Returns
    // the rest of the closing line ("End" in text this program writes).
    static wxString ReadBlockLines(std::wistream& in, const wxString& endHead,
                                   const std::function<void(const wxString&, const wxString&)>& take);

    // The rank order of two objects (their draw-order ranks).
    static bool ComparePointer(const SceneObj_cls* a, const SceneObj_cls* b);

    // Attribute lists: the attributes (materials, properties, colour curves, then the
    // modifiers) and the data processors, both owned.
    typedef std::list<Attribute_cls*> AttributeList_t;
    // Look-ups; the counted ones give the n-th match (0-based). Absence is null, -1, false
    // or the end of the list.
    Attribute_cls* GetPCAttribute(const wxString& name, int n);
    Attribute_cls* GetPCAttributeFromAttribName(const wxString& className, int n);
    Attribute_cls* GetPCAttributeFromIndex(int index);
    AttributeList_t::iterator GetIterAttributeFromIndex(int index);
    AttributeList_t::iterator GetIterAttributeFromPC(Attribute_cls* attribute);
    int GetIndexModifier(Attribute_cls* attribute);
    // Index of the first modifier; the attribute count when there is none.
    int GetIndexModifierInit();
    // Every class name but those of materials, render properties and colour curves.
    static bool IsAttributeModifier(const wxString& className);
    int GetNumAttribute(const wxString& className);
    bool IsAttributeExist(const wxString& name);
    wxArrayString GetAstrAttribList();
    ConfItem_cls* GetPCItemInAttrib(const wxString& name, const wxString& key);
    Attribute_cls* GetPCDataProc(const wxString& name, int n);
    Attribute_cls* GetPCDataProcFromIndex(int index);
    AttributeList_t::iterator GetIterDataProcFromIndex(int index);
    int GetIndexDProc(Attribute_cls* dataProc);
    bool IsDataProcExist(const wxString& name);
    bool IsDataProcClsExist(const wxString& className);
    bool IsAttributesTimeDepend();
    bool IsParamGroupTimeDepend();
    // The on/off switch of one modifier or data processor as one undoable pair; nothing is
    // recorded when it already has the state.
    void SetModifierValidityCommand(wxString name, bool state);
    void SetDataProcValidityCommand(wxString name, bool state);
    // The modifier pass of the transform (pass "TransformRot"), over the modifiers in list
    // order: the drawn copy's matrix is applied to the preceding matrix P at the copy's place
    // in the stack (on the GUI thread only: other threads see the object itself), and each
    // tracking modifier turns the own matrix.
    void ProcModifier(const wxString& pass, void* ownMatrix, void* precedingMatrix);
    void ClearModifierMatrix();
    // The copies of the object that one frame draws: those of its array copies in list order,
    // then the object itself; the caller deletes them.
    std::vector<SceneObjInstance_cls*> GetVNewPCInstance();
    // The texture matrix of the object's texture-space modifiers at the current time, about
    // the texture centre (the identity without any).
    void GetTexSpaceMatrix16(double* m);

    // Executing side of the "New", "Delete" and "Move" lines: category word and the rest of
    // the line; true when the lists changed. Modifiers and data processes are made by their
    // rows of the modifier table.
    bool ProcNew(wxString category, wxString rest);
    bool ProcDelete(wxString category, wxString rest);
    bool ProcMove(wxString category, wxString rest);
    // Appends a new modifier or data processor and announces it.
    bool ProcNewModifier(Attribute_cls* attribute);
    bool ProcNewDProc(Attribute_cls* attribute);
    // The viewers' own attributes: colour curves and materials of particle objects (false for
    // other classes and for a name already used).
    bool ProcNewColorCurve(wxString name);
    bool ProcNewMaterial(wxString name);
    // The material page's "+": a new material for the classes that have several.
    void AddMaterialCommand();
    // Command side: undo and do texts on the object's address, executed by the undo manager.
    void AddModifierCommand(wxString className, wxString baseName);
    void AddDataProcCommand(wxString className, wxString baseName);
    void DeleteModifierCommand(wxString name);
    void DeleteDataProcCommand(wxString name);
    // k counts from the first modifier (data processors: from the front of their list).
    void MoveModifierCommand(wxString name, int k);
    void MoveDataProcCommand(wxString name, int k);

    ParentObj_cls* mpCParent;
    double mModifierMatrix[16];
    int mModifierIndex = 0;
    ConfItemSTR_cls mCName;
    ConfItemBOOL_cls mCVisible;
    ConfItemBOOL_cls mCShy;
    ConfItemBOOL_cls mCUseImageInterp;
    ConfItemBOOL_cls mCUseQuaternion;
    std::vector<ParamGroup_cls*> mVpCParamGroup;  // owned: the transform groups first
    std::list<Attribute_cls*> mLpCAttribute;
    std::list<Attribute_cls*> mLpCDataProc;
    int mReferenceCounter = 0;

private:
    friend class ParentObj_cls;
    friend class SceneObjCtrl_cls;
    std::vector<double> GetGroupValues(const wxString& group, double t);
    bool ReadStrLineGroupBlock(std::wistream& in, wxString rest);
    SceneObjCtrl_cls* mpCIndexOwner = nullptr;
    // The attribute-list commands' shared parts; word is "Modifier" or "DataProc".
    void SetValidityCommand(Attribute_cls* attribute, bool state);
    void DeleteCommand(AttributeList_t& list, Attribute_cls* attribute, const wxString& word, const wxString& block);
    void MoveCommand(AttributeList_t& list, Attribute_cls* attribute, int target, const wxString& word);  // the controller whose name index lists the object
};

bool operator>(const SceneObj_cls& a, const SceneObj_cls& b);
bool operator>(const SceneObjInstance_cls& a, const SceneObjInstance_cls& b);

class Position_cls;

// One drawn copy of an object for one drawing call.
class SceneObjInstance_cls {
public:
    explicit SceneObjInstance_cls(SceneObj_cls* object);

    // Puts this copy's matrix and modifier index into the object, as every draw of it does;
    // RestoreObject gives the object back its own placement afterwards, so that its children
    // and every other reader of its matrix never see a copy's.
    void ApplyToObject();
    void RestoreObject();
    // Squared distance from the eye to the copy's origin at time nt; keeps the copy's model
    // matrix at that time for its draw.
    void SetDistance(Position_cls eye, double nt);
    // The draw order: higher rank first, then farther first. A strict weak order, so that
    // copies of equal rank and distance keep their list order in a stable sort.
    static bool ComparePointer(const SceneObjInstance_cls* a, const SceneObjInstance_cls* b);

    SceneObj_cls* mpCObj;
    double mInstanceMatrix[16];
    double mDistance = 0.0;  // squared eye distance
    double mMatrix[16];      // model matrix found by SetDistance
    bool mbMatrix = false;   // mMatrix is set
    int mStatus = 0;         // 0 plain, 1 selected, 2 active
    int mInstanceModifierIndex = 0;  // place of the array copy that made it; 0 for the object
    int mCopyNumber = 0;             // serial among that array copy's copies, from 0
};
