// The two attribute lists of a scene object and everything the object does with them as
// lists: the attribute list (materials, render properties and colour curves in front, then the
// modifiers in stack order) and the data-processor list. Look-ups, the undoable validity
// switches, the factory that creates attributes from class-name text, and the add, delete and
// move commands whose texts reach the object again through the project reader. The scene
// object derives from this class and links its name and class tag; the lists own their
// members.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <istream>
#include <list>

class Attribute_cls;
class ConfItem_cls;
class ConfItemSTR_cls;
class ParamGroup_cls;

class AttributeList_cls {
public:
    typedef std::list<Attribute_cls*> AttributeList_t;

    AttributeList_cls();
    AttributeList_cls(const AttributeList_cls&) = delete;
    AttributeList_cls& operator=(const AttributeList_cls&) = delete;
    // Deletes the attributes, then the data processors, each from the back.
    ~AttributeList_cls();

    // The owning object's name item and class tag, read whenever a command text, a tag or a
    // notification names the object.
    void LinkAttributeOwner(const ConfItemSTR_cls* name, const wxString* classTag);
    wxString GetStrAttributeOwnerName() const;
    wxString GetStrAttributeOwnerClass() const;

    // Look-ups. The counted ones return the n-th match (0-based); absence is null, -1, false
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
    // A name that no attribute and no data processor bears: the name, else Name.001, ...
    wxString GetStrUniqueName(wxString name);
    // An attribute's or data processor's group by the address items a and b: (attribute,
    // group) or ("attribute::group", empty); a colour curve's own group by its name alone.
    ParamGroup_cls* GetPCParamGroupOfAttribute(wxString a, wxString b);

    // The on/off switch of one modifier or data processor as one undoable pair; nothing is
    // recorded when it already has the state.
    void SetModifierValidityCommand(wxString name, bool state);
    void SetDataProcValidityCommand(wxString name, bool state);

    // The modifier pass of the transform: applies the drawn instance's matrix to the preceding
    // matrix P at the instance's place in the stack (both 16 doubles, column-major).
    void ProcModifier(wxString pass, void* ownMatrix, void* precedingMatrix);
    void ClearModifierMatrix();

    // Executing side of the "New", "Delete" and "Move" lines: category word and the rest of
    // the line; true when the lists changed.
    bool ProcNew(wxString category, wxString rest);
    bool ProcDelete(wxString category, wxString rest);
    bool ProcMove(wxString category, wxString rest);
    bool ProcNewModifier(Attribute_cls* attribute);
    bool ProcNewDProc(Attribute_cls* attribute);
    bool ProcNewTracking(wxString name);
    bool ProcNewArrayCopy(wxString name);
    bool ProcNewModifyApparentSize(wxString name);
    bool ProcNewModifyParticleSize(wxString name);
    bool ProcNewNestedVolume(wxString name);
    bool ProcNewParticleBoolean(wxString name);
    bool ProcNewParticleFiltering(wxString name);
    bool ProcNewParticleTweak(wxString name);
    bool ProcNewTrimming(wxString name);
    bool ProcNewTexSpaceMod(wxString name);
    bool ProcNewSequenceRemapMod(wxString name);
    bool ProcNewVolumeMask(wxString name);
    bool ProcNewVolumeCoord(wxString name);
    bool ProcNewVolumeBoolean(wxString name);
    bool ProcNewVolumeDownsize(wxString name);
    bool ProcNewParticleDownsize(wxString name);
    bool ProcNewParticleExclude(wxString name);
    bool ProcNewParticleMerge(wxString name);
    bool ProcNewStreamFiltering(wxString name);
    bool ProcNewStreamSetAlpha(wxString name);
    bool ProcNewStreamTransform(wxString name);

    // Command side: each builds its undo and do texts on the object's address and lets the
    // undo manager execute the do text.
    void AddModifierCommand(wxString className, wxString baseName);
    void AddDataProcCommand(wxString className, wxString baseName);
    void DeleteModifierCommand(wxString name);
    void DeleteDataProcCommand(wxString name);
    // k counts from the first modifier (data processors: from the front of their list).
    void MoveModifierCommand(wxString name, int k);
    void MoveDataProcCommand(wxString name, int k);

    // The object's text: the attribute and data-processor sections of its properties block,
    // and the readers of those sections and of the "New", "Delete" and "Move" lines.
    void SerializeAttributes(wxString& out);
    bool ReadStrLineAttribute(std::wistream& in, wxString head, wxString rest);
    bool ReadStrLineListCommand(wxString head, wxString rest);

    AttributeList_t mLpCAttribute;  // owned: non-modifiers first, then the modifiers
    AttributeList_t mLpCDataProc;   // owned
    double mModifierMatrix[16];     // matrix of the instance being drawn
    int mModifierIndex = 0;         // attribute index at which it applies

private:
    // "SceneObjCtrl::Obj::" + owner + "::".
    wxString GetStrAttributeAddress() const;
    void SetValidityCommand(Attribute_cls* attribute, bool state);
    // The delete and move commands on one list; word is "Modifier" or "DataProc".
    void DeleteCommand(AttributeList_t& list, Attribute_cls* attribute, const wxString& word, const wxString& block);
    void MoveCommand(AttributeList_t& list, Attribute_cls* attribute, int target, const wxString& word);

    const ConfItemSTR_cls* mpCOwnerName = nullptr;
    const wxString* mpstrOwnerClass = nullptr;
};
