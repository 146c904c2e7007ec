/*
 * Owns the two attribute lists of one scene object: mLpCAttribute, where materials, properties and
 * colour curves sit in front of the modifiers, and mLpCDataProc for data processes. Edits come in
 * two halves. The command methods build texts under the owner's address and push them to the undo
 * manager as undo/redo pairs that run at once. ReadStrLineListCommand parses the same "New",
 * "Delete" and "Move" texts and makes the change through the factory, ProcDelete and ProcMove. The
 * owner's name and class are read through pointers set by LinkAttributeOwner and are empty until
 * that call; both lists own their attributes and destroy them through Attribute_cls::Delete.
 */
#include "SCENEOBJ/clsAttributeList.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <climits>
#include <cstdlib>
#include <iterator>

#include "CORE/clsConfItem.h"
#include "CORE/clsNamingRule.h"
#include "CORE/clsParser.h"
#include "CORE/clsTensorMath.h"
#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsModifyApparentSize.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsParticleDownsizing.h"
#include "MODIFIER/clsParticleExclude.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleMerge.h"
#include "MODIFIER/clsParticleTweak.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsStreamFiltering.h"
#include "MODIFIER/clsStreamSetAlpha.h"
#include "MODIFIER/clsStreamTransform.h"
#include "MODIFIER/clsTexSpaceMod.h"
#include "MODIFIER/clsTracking.h"
#include "MODIFIER/clsTrimming.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeDownsize.h"
#include "MODIFIER/clsVolumeMask.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

typedef AttributeList_cls::AttributeList_t AttributeList_t;

AttributeList_cls::AttributeList_cls()
{
    // Starts the modifier matrix at identity, so a modifier pass before any change multiplies by
    // identity.
    ClearModifierMatrix();
}

AttributeList_cls::~AttributeList_cls()
{
    // Each attribute is taken off its list before it is destroyed, so no list ever holds a pointer
    // to a deleted attribute; the attribute list is emptied first, then the data processes, each
    // from the back.
    for (AttributeList_t* list : {&mLpCAttribute, &mLpCDataProc}) {
        while (!list->empty()) {
            Attribute_cls* attribute = list->back();
            list->pop_back();
            Attribute_cls::Delete(attribute);
        }
    }
}

// Keeps the pointers, not copies: a later rename of the owner shows up in every address, and the
// owner's item and text must outlive this list.
void AttributeList_cls::LinkAttributeOwner(const ConfItemSTR_cls* name, const wxString* classTag)
{
    mpCOwnerName = name;
    mpstrOwnerClass = classTag;
}

wxString AttributeList_cls::GetStrAttributeOwnerName() const
{
    return mpCOwnerName ? mpCOwnerName->GetBodySTR() : wxString();
}

wxString AttributeList_cls::GetStrAttributeOwnerClass() const
{
    return mpstrOwnerClass ? *mpstrOwnerClass : wxString();
}

wxString AttributeList_cls::GetStrAttributeAddress() const
{
    // With the owner "Box" this gives "SceneObjCtrl::Obj::Box::", the prefix of every command text
    // built below.
    return "SceneObjCtrl::Obj::" + GetStrAttributeOwnerName() + "::";
}

static void ProcAfterMath(const wxString& word, const wxString& argument)
{
    // Notifications are dropped when no main object is available.
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->ProcAfterMath(word, argument);
}

// ---------------------------------------------------------------------------------------------
// Look-ups

template <typename Match>
static Attribute_cls* FindNth(AttributeList_t& list, int n, Match match)
{
    // n counts matches from zero: n = 1 returns the second matching attribute; a negative n or too
    // few matches gives null.
    int count = 0;
    for (Attribute_cls* attribute : list) {
        if (!match(attribute)) continue;
        if (count == n) return attribute;
        count++;
    }
    return nullptr;
}

// Position by pointer identity, or -1 when the attribute is not in the list.
static int IndexOf(const AttributeList_t& list, const Attribute_cls* attribute)
{
    int i = 0;
    for (const Attribute_cls* member : list) {
        if (member == attribute) return i;
        i++;
    }
    return -1;
}

static AttributeList_t::iterator IterAt(AttributeList_t& list, int index)
{
    // Any out-of-range index, including a negative one, maps to end(), so callers compare with
    // end() and skip their own bounds check.
    if (index < 0 || index >= (int)list.size()) return list.end();
    return std::next(list.begin(), index);
}

Attribute_cls* AttributeList_cls::GetPCAttribute(const wxString& name, int n)
{
    return FindNth(mLpCAttribute, n, [&name](Attribute_cls* a) { return a->GetStrName() == name; });
}

Attribute_cls* AttributeList_cls::GetPCAttributeFromAttribName(const wxString& className, int n)
{
    return FindNth(mLpCAttribute, n, [&className](Attribute_cls* a) { return a->IsAttributeSameAs(className); });
}

Attribute_cls* AttributeList_cls::GetPCAttributeFromIndex(int index)
{
    AttributeList_t::iterator it = IterAt(mLpCAttribute, index);
    return it == mLpCAttribute.end() ? nullptr : *it;
}

AttributeList_t::iterator AttributeList_cls::GetIterAttributeFromIndex(int index)
{
    return IterAt(mLpCAttribute, index);
}

AttributeList_t::iterator AttributeList_cls::GetIterAttributeFromPC(Attribute_cls* attribute)
{
    for (AttributeList_t::iterator it = mLpCAttribute.begin(); it != mLpCAttribute.end(); ++it) {
        if (*it == attribute) return it;
    }
    return mLpCAttribute.end();
}

int AttributeList_cls::GetIndexModifier(Attribute_cls* attribute)
{
    return IndexOf(mLpCAttribute, attribute);
}

int AttributeList_cls::GetIndexModifierInit()
{
    // The index of the first modifier, or the list size when there is none: for [Material_cls,
    // CameraProp_cls, Tracking_cls, ArrayCopy_cls] it is 2. The scan stops at the first non-front
    // class, so the result holds only while every front entry comes before every modifier, the
    // order that ProcMove and the move commands keep.
    int i = 0;
    for (Attribute_cls* attribute : mLpCAttribute) {
        if (IsAttributeModifier(attribute->GetStrAttributeName())) return i;
        i++;
    }
    return i;
}

bool AttributeList_cls::IsAttributeModifier(const wxString& className)
{
    // Any class not on this list counts as a modifier, including names that no factory row knows.
    static const char* const kFrontRange[] = {
        "Material_cls",     "MaterialCustomGrid_cls", "MaterialLight_cls", "MaterialParticle_cls",
        "MaterialStreamline_cls", "CameraProp_cls", "FocalBlurProp_cls",  "StereoProp_cls",
        "FogProp_cls",      "IsosurfProp_cls",        "RenderProp_cls",    "StreamlineProp_cls",
        "TextProp_cls",     "ColorCurve_cls"};
    for (const char* name : kFrontRange) {
        if (className == name) return false;
    }
    return true;
}

int AttributeList_cls::GetNumAttribute(const wxString& className)
{
    int n = 0;
    for (Attribute_cls* attribute : mLpCAttribute) {
        if (attribute->IsAttributeSameAs(className)) n++;
    }
    return n;
}

bool AttributeList_cls::IsAttributeExist(const wxString& name)
{
    return GetPCAttribute(name, 0) != nullptr;
}

wxArrayString AttributeList_cls::GetAstrAttribList()
{
    wxArrayString names;
    for (Attribute_cls* attribute : mLpCAttribute) names.Add(attribute->GetStrName());
    return names;
}

ConfItem_cls* AttributeList_cls::GetPCItemInAttrib(const wxString& name, const wxString& key)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    return attribute ? attribute->GetPCItem(key) : nullptr;
}

Attribute_cls* AttributeList_cls::GetPCDataProc(const wxString& name, int n)
{
    return FindNth(mLpCDataProc, n, [&name](Attribute_cls* a) { return a->GetStrName() == name; });
}

Attribute_cls* AttributeList_cls::GetPCDataProcFromIndex(int index)
{
    AttributeList_t::iterator it = IterAt(mLpCDataProc, index);
    return it == mLpCDataProc.end() ? nullptr : *it;
}

AttributeList_t::iterator AttributeList_cls::GetIterDataProcFromIndex(int index)
{
    return IterAt(mLpCDataProc, index);
}

int AttributeList_cls::GetIndexDProc(Attribute_cls* dataProc)
{
    return IndexOf(mLpCDataProc, dataProc);
}

bool AttributeList_cls::IsDataProcExist(const wxString& name)
{
    return GetPCDataProc(name, 0) != nullptr;
}

bool AttributeList_cls::IsDataProcClsExist(const wxString& className)
{
    for (Attribute_cls* dataProc : mLpCDataProc) {
        if (dataProc->IsAttributeSameAs(className)) return true;
    }
    return false;
}

bool AttributeList_cls::IsAttributesTimeDepend()
{
    for (AttributeList_t* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* attribute : *list) {
            if (attribute->IsParamGroupTimeDepend()) return true;
        }
    }
    return false;
}

wxString AttributeList_cls::GetStrUniqueName(wxString name)
{
    // Both lists are checked, so a name is unique across modifiers and data processes alike; the
    // naming rule is asked again until no attribute or data process holds the candidate.
    NamingRule_cls rule;
    while (IsAttributeExist(name) || IsDataProcExist(name)) name = rule.GetStrNewCandidate(name);
    return name;
}

ParamGroup_cls* AttributeList_cls::GetPCParamGroupOfAttribute(wxString a, wxString b)
{
    // Takes the attribute and the group either apart or joined, as "Tracking1::Offset" in a with b
    // empty; the first item of b is then the group's name.
    Parser_cls parser;
    if (b.empty() && a.Contains("::")) {
        b = a;
        a = parser.PopStrItemFromStrLine(b, "::");
    }
    const wxString group = parser.PopStrItemFromStrLine(b, "::");
    if (Attribute_cls* attribute = GetPCAttribute(a, 0)) {
        // When the attribute has no group of that name, the group named after the attribute itself
        // is tried, which is how a colour curve's own group is found; data processes get no such
        // fallback.
        if (ParamGroup_cls* found = attribute->GetPCParamGroup(group)) return found;
        return attribute->GetPCParamGroup(a);
    }
    if (Attribute_cls* dataProc = GetPCDataProc(a, 0)) return dataProc->GetPCParamGroup(group);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Validity and the modifier pass

void AttributeList_cls::SetValidityCommand(Attribute_cls* attribute, bool state)
{
    ConfItem_cls* validity = attribute->GetPCItem("Validity=");
    // No command is pushed when the attribute has no validity item or already holds the state, so
    // repeated requests add no undo steps.
    if (!validity || validity->GetBodyBOOL() == state) return;
    // The single-item blocks carry the attribute's tag, so executing them reaches it again.
    validity->PushCommandPair(state ? "1" : "0");
}

void AttributeList_cls::SetModifierValidityCommand(wxString name, bool state)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    // On an unknown name, wxCHECK_RET reports the failed check and returns without a command.
    wxCHECK_RET(attribute, "IsAttributeExist(strName) == TRUE");
    SetValidityCommand(attribute, state);
}

void AttributeList_cls::SetDataProcValidityCommand(wxString name, bool state)
{
    Attribute_cls* dataProc = GetPCDataProc(name, 0);
    wxCHECK_RET(dataProc, "IsDataProcExist(strName) == TRUE");
    SetValidityCommand(dataProc, state);
}

void AttributeList_cls::ClearModifierMatrix()
{
    TensorMath_cls().LoadIdentity(mModifierMatrix);
}

void AttributeList_cls::ProcModifier(wxString pass, void* ownMatrix, void* precedingMatrix)
{
    (void)ownMatrix;
    // Only the "TransformRot" pass is affected, and only while mModifierIndex points at a
    // modifier; with no modifiers, n equals first and nothing happens.
    if (pass != "TransformRot") return;
    const int n = (int)mLpCAttribute.size();
    const int first = GetIndexModifierInit();
    if (n <= first || mModifierIndex < first || mModifierIndex >= n) return;
    // P becomes P * M: an array copy's offset acts at its place in the stack.
    double* preceding = static_cast<double*>(precedingMatrix);
    // The matrices are 16 doubles. The product goes through a local copy, so mModifierMatrix
    // itself is left unchanged and only the caller's array receives the result.
    double product[16];
    for (int i = 0; i < 16; i++) product[i] = mModifierMatrix[i];
    TensorMath_cls().Multiply(preceding, product);
    for (int i = 0; i < 16; i++) preceding[i] = product[i];
}

// ---------------------------------------------------------------------------------------------
// Factory

typedef bool (AttributeList_cls::*Creator_t)(wxString);
// One factory row: the class name as written in "New::" texts, and the member function that
// creates and lists that class.
struct CreatorRow {
    const char* className;
    Creator_t creator;
};

static const CreatorRow kModifierCreators[] = {
    {"Tracking_cls", &AttributeList_cls::ProcNewTracking},
    {"ArrayCopy_cls", &AttributeList_cls::ProcNewArrayCopy},
    {"ModifyApparentSize_cls", &AttributeList_cls::ProcNewModifyApparentSize},
    {"ModifyParticleSize_cls", &AttributeList_cls::ProcNewModifyParticleSize},
    {"NestedVolume_cls", &AttributeList_cls::ProcNewNestedVolume},
    {"ParticleBoolean_cls", &AttributeList_cls::ProcNewParticleBoolean},
    {"ParticleFiltering_cls", &AttributeList_cls::ProcNewParticleFiltering},
    {"ParticleTweak_cls", &AttributeList_cls::ProcNewParticleTweak},
    {"Trimming_cls", &AttributeList_cls::ProcNewTrimming},
    {"TexSpaceMod_cls", &AttributeList_cls::ProcNewTexSpaceMod},
    {"SequenceRemap_cls", &AttributeList_cls::ProcNewSequenceRemapMod},
    {"VolumeMask_cls", &AttributeList_cls::ProcNewVolumeMask},
    {"VolumeCoord_cls", &AttributeList_cls::ProcNewVolumeCoord},
};

static const CreatorRow kDataProcCreators[] = {
    {"VolumeBoolean_cls", &AttributeList_cls::ProcNewVolumeBoolean},
    {"VolumeDownsize_cls", &AttributeList_cls::ProcNewVolumeDownsize},
    {"ParticleDownsizing_cls", &AttributeList_cls::ProcNewParticleDownsize},
    {"ParticleExclude_cls", &AttributeList_cls::ProcNewParticleExclude},
    {"ParticleMerge_cls", &AttributeList_cls::ProcNewParticleMerge},
    {"StreamFiltering_cls", &AttributeList_cls::ProcNewStreamFiltering},
    {"StreamSetAlpha_cls", &AttributeList_cls::ProcNewStreamSetAlpha},
    {"StreamTransform_cls", &AttributeList_cls::ProcNewStreamTransform},
};

// Names travel between "::" items and on one line of text: one holding either could never
// be read back, so it is refused.
static bool IsUsableName(const wxString& name)
{
    return !name.empty() && !name.Contains("::") && !name.Contains("\n") && !name.Contains("\r");
}

// Returns null for an unknown class, and ProcNew then declines the line.
template <size_t N>
static Creator_t FindCreator(const CreatorRow (&rows)[N], const wxString& className)
{
    for (const CreatorRow& row : rows) {
        if (className == row.className) return row.creator;
    }
    return nullptr;
}

bool AttributeList_cls::ProcNew(wxString category, wxString rest)
{
    // rest arrives as "Tracking_cls::Track1": the class is popped off and the remainder is the
    // name, so a name that contains a further "::" is refused below.
    Parser_cls parser;
    Creator_t creator = nullptr;
    if (category == "Modifier") {
        category = parser.PopStrItemFromStrLine(rest, "::");
        creator = FindCreator(kModifierCreators, category);
    } else if (category == "DataProc") {
        category = parser.PopStrItemFromStrLine(rest, "::");
        creator = FindCreator(kDataProcCreators, category);
    }
    // Colour curves and the particle and streamline materials are made by their viewers.
    if (!creator) return false;
    if (!IsUsableName(rest)) {
        wxLogWarning(_("No %s was created: the name \"%s\" cannot be used."), category, rest);
        return false;
    }
    return (this->*creator)(rest);
}

bool AttributeList_cls::ProcNewModifier(Attribute_cls* attribute)
{
    // Appends, so a new modifier lands after every entry already in the list, then tells the
    // views; from here the list owns the attribute.
    mLpCAttribute.push_back(attribute);
    ProcAfterMath("ModifierChange", GetStrAttributeOwnerName());
    return true;
}

bool AttributeList_cls::ProcNewDProc(Attribute_cls* attribute)
{
    // Works the same way for data processes, with their own list and change notification.
    mLpCDataProc.push_back(attribute);
    ProcAfterMath("DataProcChange", GetStrAttributeOwnerName());
    return true;
}

bool AttributeList_cls::ProcNewTracking(wxString name)
{
    return ProcNewModifier(new Tracking_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewArrayCopy(wxString name)
{
    return ProcNewModifier(new ArrayCopy_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewModifyApparentSize(wxString name)
{
    return ProcNewModifier(new ModifyApparentSize_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewModifyParticleSize(wxString name)
{
    return ProcNewModifier(new ModifyParticleSize_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewNestedVolume(wxString name)
{
    return ProcNewModifier(new NestedVolume_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewParticleBoolean(wxString name)
{
    return ProcNewModifier(new ParticleBoolean_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewParticleFiltering(wxString name)
{
    return ProcNewModifier(new ParticleFiltering_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewParticleTweak(wxString name)
{
    return ProcNewModifier(new ParticleTweak_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewTrimming(wxString name)
{
    return ProcNewModifier(new Trimming_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewTexSpaceMod(wxString name)
{
    return ProcNewModifier(new TexSpaceMod_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewSequenceRemapMod(wxString name)
{
    return ProcNewModifier(new SequenceRemap_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewVolumeMask(wxString name)
{
    return ProcNewModifier(new VolumeMask_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewVolumeCoord(wxString name)
{
    return ProcNewModifier(new VolumeCoord_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewVolumeBoolean(wxString name)
{
    return ProcNewDProc(new VolumeBoolean_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewVolumeDownsize(wxString name)
{
    return ProcNewDProc(new VolumeDownsize_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewParticleDownsize(wxString name)
{
    return ProcNewDProc(new ParticleDownsizing_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewParticleExclude(wxString name)
{
    return ProcNewDProc(new ParticleExclude_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewParticleMerge(wxString name)
{
    return ProcNewDProc(new ParticleMerge_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewStreamFiltering(wxString name)
{
    return ProcNewDProc(new StreamFiltering_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewStreamSetAlpha(wxString name)
{
    return ProcNewDProc(new StreamSetAlpha_cls(name, GetStrAttributeOwnerName()));
}

bool AttributeList_cls::ProcNewStreamTransform(wxString name)
{
    return ProcNewDProc(new StreamTransform_cls(name, GetStrAttributeOwnerName()));
}

// ---------------------------------------------------------------------------------------------
// Executing side of delete and move

bool AttributeList_cls::ProcDelete(wxString category, wxString rest)
{
    // Modifiers, colour curves and the two viewer-made material classes are all looked up in
    // mLpCAttribute; only the material classes are removed without any notification.
    AttributeList_t* list = &mLpCAttribute;
    wxString before, after;
    if (category == "Modifier") {
        before = "DeleteModifier";
        after = "ModifierChange";
    } else if (category == "DataProc") {
        list = &mLpCDataProc;
        before = "DeleteDataProc";
        after = "DataProcChange";
    } else if (category == "ColorCurve") {
        before = "DeleteColorCurve";
        after = "ColorCurveChange";
    } else if (category != "MaterialParticle_cls" && category != "MaterialStreamline_cls") {
        return false;
    }
    // Only the first item of rest names the attribute.
    const wxString name = Parser_cls().PopStrItemFromStrLine(rest, "::");
    Attribute_cls* attribute = list == &mLpCDataProc ? GetPCDataProc(name, 0) : GetPCAttribute(name, 0);
    // An unknown name returns false and leaves both lists untouched.
    if (!attribute) return false;
    // The attribute is taken out of the list first, so notified panels no longer find it among the
    // owner's attributes.
    list->erase(std::next(list->begin(), IndexOf(*list, attribute)));
    const wxString owner = GetStrAttributeOwnerName();
    // Panels that hold the attribute let go of it before it is destroyed.
    if (!before.empty()) ProcAfterMath(before, owner + "::" + name);
    Attribute_cls::Delete(attribute);
    if (!after.empty()) ProcAfterMath(after, owner);
    return true;
}

// The leading integer of the text (optional sign), 0 when it has none; held in the int range.
static int LeadingInt(const wxString& text)
{
    // wcstoll skips leading spaces and reads the digits: "12::x" gives 12 and "abc" gives 0. A
    // value beyond long long saturates there and is then clamped to the int range.
    const long long value = std::wcstoll(text.wc_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return (int)value;
}

bool AttributeList_cls::ProcMove(wxString category, wxString rest)
{
    const bool modifiers = category == "Modifier";
    // Only the modifier and data-process lists can be reordered.
    if (!modifiers && category != "DataProc") return false;
    AttributeList_t& list = modifiers ? mLpCAttribute : mLpCDataProc;
    Parser_cls parser;
    const wxString name = parser.PopStrItemFromStrLine(rest, "::");
    Attribute_cls* member = modifiers ? GetPCAttribute(name, 0) : GetPCDataProc(name, 0);
    if (!member) return false;
    // Materials, properties and curves stay in front of the modifiers: they are not moved,
    // and no modifier is put among them.
    if (modifiers && !IsAttributeModifier(member->GetStrAttributeName())) return false;
    // rest is "To::<k>": the word is popped, and k is the insert-before position counted in the
    // list as it was before the move.
    const int c = IndexOf(list, member);
    parser.PopStrItemFromStrLine(rest, "::");
    const int k = LeadingInt(rest);

    list.erase(std::next(list.begin(), c));
    // Removing the member shifts later positions down by one. Example: in [Mat, A, B, C], moving A
    // (c = 1) to k = 3 erases it to give [Mat, B, C], p = 2, so the result is [Mat, B, A, C], with
    // A just before C.
    int p = c < k ? k - 1 : k;
    if (modifiers) {
        const int first = GetIndexModifierInit();
        // Positions among the front entries are raised to the first modifier. first is counted
        // after the erase, and the value is the same as before because the member is a modifier.
        if (p >= 0 && p < first) p = first;
    }
    // A negative or past-the-end position appends the member.
    if (p < 0 || p >= (int)list.size()) {
        list.push_back(member);
    } else {
        list.insert(std::next(list.begin(), p), member);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Command side

static void PushAndDo(const wxString& undoText, const wxString& doText)
{
    // The pair is pushed and Redo runs its do-text at once; without an undo manager nothing
    // happens, not even the change itself.
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (!undo) return;
    undo->PushCommandPair(undoText, doText);
    undo->Redo();
}

void AttributeList_cls::AddModifierCommand(wxString className, wxString baseName)
{
    // With class Tracking_cls on owner "Box", the do-text is
    // "SceneObjCtrl::Obj::Box::New::Modifier::Tracking_cls::<unique name>", and the matching
    // Delete is its undo.
    const wxString name = GetStrUniqueName(baseName);
    const wxString P = GetStrAttributeAddress();
    PushAndDo(P + "Delete::Modifier::" + name, P + "New::Modifier::" + className + "::" + name);
}

void AttributeList_cls::AddDataProcCommand(wxString className, wxString baseName)
{
    const wxString name = GetStrUniqueName(baseName);
    const wxString P = GetStrAttributeAddress();
    PushAndDo(P + "Delete::DataProc::" + name, P + "New::DataProc::" + className + "::" + name);
}

void AttributeList_cls::DeleteCommand(AttributeList_t& list, Attribute_cls* attribute, const wxString& word,
                                      const wxString& block)
{
    // Pushes three pairs in one block, and only the last one deletes when done. The first two do
    // "Skip" and exist for their undo texts: the third pair's undo re-creates the attribute at the
    // end, the settings block refills it, and the Move puts it back at index. That move is pushed
    // only when the attribute was not already last.
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (!undo) return;
    const wxString name = attribute->GetStrName();
    const wxString className = attribute->GetStrAttributeName();
    const int index = IndexOf(list, attribute);
    wxCHECK_RET(index != -1, "index != -1");
    const wxString P = GetStrAttributeAddress();

    undo->OpenBlock(block);
    if (index != (int)list.size() - 1) {
        PushAndDo(P + "Move::" + word + "::" + name + "::To::" + wxString::Format("%d", index), P + "Skip");
    }
    wxString settings;
    attribute->Serialize(settings);
    // Trailing whitespace, such as the block's final newline, is cut so the undo text ends with
    // the block's End line.
    settings.Trim(true);
    PushAndDo(P + settings, P + "Skip");
    PushAndDo(P + "New::" + word + "::" + className + "::" + name, P + "Delete::" + word + "::" + name);
    undo->CloseBlock(block);
}

void AttributeList_cls::DeleteModifierCommand(wxString name)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    wxCHECK_RET(attribute, "IsAttributeExist(strName) == TRUE");
    // Undoing would have to re-create the attribute by class through the modifier factory,
    // which makes only modifiers: materials, properties and curves are not deleted this way.
    if (!IsAttributeModifier(attribute->GetStrAttributeName())) {
        wxLogWarning(_("%s is not a modifier and was not deleted."), name);
        return;
    }
    DeleteCommand(mLpCAttribute, attribute, "Modifier", "ModifierDelete");
}

void AttributeList_cls::DeleteDataProcCommand(wxString name)
{
    Attribute_cls* dataProc = GetPCDataProc(name, 0);
    wxCHECK_RET(dataProc, "IsDataProcExist(strName) == TRUE");
    DeleteCommand(mLpCDataProc, dataProc, "DataProc", "DProcDelete");
}

void AttributeList_cls::MoveCommand(AttributeList_t& list, Attribute_cls* attribute, int target, const wxString& word)
{
    const int c = IndexOf(list, attribute);
    // target is an insert-before position in the current list, so both c and c + 1 leave the
    // attribute where it is.
    if (target == c || target == c + 1) return;
    // The undo text moves the attribute back. In [Mat, A, B, C], moving C (c = 3) to 1 gives [Mat,
    // C, A, B], and the undo moves C to u = 4, past the end, so it is appended again. Moving A (c
    // = 1) to 3 is undone with u = 1.
    const int u = target < c ? c + 1 : c;
    const wxString head = GetStrAttributeAddress() + "Move::" + word + "::" + attribute->GetStrName() + "::To::";
    PushAndDo(head + wxString::Format("%d", u), head + wxString::Format("%d", target));
}

void AttributeList_cls::MoveModifierCommand(wxString name, int k)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    wxCHECK_RET(attribute, "IsAttributeExist(strName) == TRUE");
    if (!IsAttributeModifier(attribute->GetStrAttributeName())) return;
    const int first = GetIndexModifierInit();
    const int count = (int)mLpCAttribute.size();
    // Positions outside the modifier range would put it among the materials or past the end.
    const long long target = (long long)first + k;
    // The sum is taken in long long, so first + k cannot overflow for a huge k. With first = 2,
    // count = 5 and k = 1 the target is 3, and k = -4 is raised to 2.
    MoveCommand(mLpCAttribute, attribute, (int)std::min<long long>(std::max<long long>(target, first), count),
                "Modifier");
}

void AttributeList_cls::MoveDataProcCommand(wxString name, int k)
{
    Attribute_cls* dataProc = GetPCDataProc(name, 0);
    wxCHECK_RET(dataProc, "IsDataProcExist(strName) == TRUE");
    // k is clamped to [0, size]; size appends after the last data process.
    MoveCommand(mLpCDataProc, dataProc, std::min(std::max(k, 0), (int)mLpCDataProc.size()), "DataProc");
}

// ---------------------------------------------------------------------------------------------
// Text

void AttributeList_cls::SerializeAttributes(wxString& out)
{
    // Each entry is a "New::" line followed by its attribute block, in list order, so the creating
    // line comes before the block that fills the attribute and the list order is kept.
    for (Attribute_cls* attribute : mLpCAttribute) {
        const wxString className = attribute->GetStrAttributeName();
        // Surface and grid materials are written by their object's class section.
        if (className == "Material_cls" || className == "MaterialCustomGrid_cls") continue;
        if (className == "ColorCurve_cls") {
            // Colour curves carry no class in their line.
            out << "New::ColorCurve::" << attribute->GetStrName() << "\n";
        } else {
            out << "New::Modifier::" << className << "::" << attribute->GetStrName() << "\n";
        }
        attribute->Serialize(out);
    }
    for (Attribute_cls* dataProc : mLpCDataProc) {
        out << "New::DataProc::" << dataProc->GetStrAttributeName() << "::" << dataProc->GetStrName() << "\n";
        dataProc->Serialize(out);
    }
}

bool AttributeList_cls::ReadStrLineAttribute(std::wistream& in, wxString head, wxString rest)
{
    // The line is offered to each attribute in turn, the attribute list first; the first one that
    // accepts it ends the search, and each attribute declines blocks of another class or name.
    for (AttributeList_t* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* attribute : *list) {
            if (attribute->ReadStrLine(in, head, rest)) return true;
        }
    }
    return false;
}

bool AttributeList_cls::ReadStrLineListCommand(wxString head, wxString rest)
{
    // rest arrives as "<category>::...", for example "Modifier::Tracking_cls::Track1" for New or
    // "Modifier::Track1::To::3" for Move; any other head returns false.
    if (head != "New" && head != "Delete" && head != "Move") return false;
    const wxString category = Parser_cls().PopStrItemFromStrLine(rest, "::");
    if (head == "New") return ProcNew(category, rest);
    if (head == "Delete") return ProcDelete(category, rest);
    return ProcMove(category, rest);
}
