// The scene object's two attribute lists: look-ups, validity switches, the modifier pass, the
// draw instances, the factory that creates attributes from class-name text and the add,
// delete and move commands whose texts come back to the object through the project reader.
#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/thread.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <iterator>

#include "CORE/clsConfItem.h"
#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsModifierTable.h"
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
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

typedef SceneObj_cls::AttributeList_t AttributeList_t;

// ---------------------------------------------------------------------------------------------
// Look-ups

template <typename Match>
static Attribute_cls* FindNth(AttributeList_t& list, int n, Match match)
{
    int count = 0;
    for (Attribute_cls* attribute : list) {
        if (!match(attribute)) continue;
        if (count == n) return attribute;
        count++;
    }
    return nullptr;
}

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
    if (index < 0 || index >= (int)list.size()) return list.end();
    return std::next(list.begin(), index);
}

Attribute_cls* SceneObj_cls::GetPCAttribute(const wxString& name, int n)
{
    return FindNth(mLpCAttribute, n, [&name](Attribute_cls* a) { return a->GetStrName() == name; });
}

Attribute_cls* SceneObj_cls::GetPCAttributeFromAttribName(const wxString& className, int n)
{
    return FindNth(mLpCAttribute, n, [&className](Attribute_cls* a) { return a->IsAttributeSameAs(className); });
}

Attribute_cls* SceneObj_cls::GetPCAttributeFromIndex(int index)
{
    AttributeList_t::iterator it = IterAt(mLpCAttribute, index);
    return it == mLpCAttribute.end() ? nullptr : *it;
}

AttributeList_t::iterator SceneObj_cls::GetIterAttributeFromIndex(int index)
{
    return IterAt(mLpCAttribute, index);
}

AttributeList_t::iterator SceneObj_cls::GetIterAttributeFromPC(Attribute_cls* attribute)
{
    return std::find(mLpCAttribute.begin(), mLpCAttribute.end(), attribute);
}

int SceneObj_cls::GetIndexModifier(Attribute_cls* attribute)
{
    return IndexOf(mLpCAttribute, attribute);
}

int SceneObj_cls::GetIndexModifierInit()
{
    int i = 0;
    for (Attribute_cls* attribute : mLpCAttribute) {
        if (IsAttributeModifier(attribute->mCAttributeName.mstrBody)) return i;
        i++;
    }
    return i;
}

bool SceneObj_cls::IsAttributeModifier(const wxString& className)
{
    // Made once: every frame asks this of the attributes of every object it places.
    static const wxString kFrontRange[] = {
        "Material_cls",   "MaterialCustomGrid_cls", "MaterialLight_cls", "MaterialParticle_cls",
        "MaterialStreamline_cls", "CameraProp_cls", "FocalBlurProp_cls", "StereoProp_cls",
        "FogProp_cls",    "IsosurfProp_cls",        "RenderProp_cls",    "StreamlineProp_cls",
        "TextProp_cls",   "ColorCurve_cls"};
    for (const wxString& name : kFrontRange) {
        if (className == name) return false;
    }
    return true;
}

int SceneObj_cls::GetNumAttribute(const wxString& className)
{
    return (int)std::count_if(mLpCAttribute.begin(), mLpCAttribute.end(),
                              [&className](Attribute_cls* a) { return a->IsAttributeSameAs(className); });
}

bool SceneObj_cls::IsAttributeExist(const wxString& name)
{
    return GetPCAttribute(name, 0) != nullptr;
}

wxArrayString SceneObj_cls::GetAstrAttribList()
{
    wxArrayString names;
    for (Attribute_cls* attribute : mLpCAttribute) names.Add(attribute->GetStrName());
    return names;
}

ConfItem_cls* SceneObj_cls::GetPCItemInAttrib(const wxString& name, const wxString& key)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    return attribute ? attribute->GetPCItem(key) : nullptr;
}

Attribute_cls* SceneObj_cls::GetPCDataProc(const wxString& name, int n)
{
    return FindNth(mLpCDataProc, n, [&name](Attribute_cls* a) { return a->GetStrName() == name; });
}

Attribute_cls* SceneObj_cls::GetPCDataProcFromIndex(int index)
{
    AttributeList_t::iterator it = IterAt(mLpCDataProc, index);
    return it == mLpCDataProc.end() ? nullptr : *it;
}

AttributeList_t::iterator SceneObj_cls::GetIterDataProcFromIndex(int index)
{
    return IterAt(mLpCDataProc, index);
}

int SceneObj_cls::GetIndexDProc(Attribute_cls* dataProc)
{
    return IndexOf(mLpCDataProc, dataProc);
}

bool SceneObj_cls::IsDataProcExist(const wxString& name)
{
    return GetPCDataProc(name, 0) != nullptr;
}

bool SceneObj_cls::IsDataProcClsExist(const wxString& className)
{
    return std::any_of(mLpCDataProc.begin(), mLpCDataProc.end(),
                       [&className](Attribute_cls* a) { return a->IsAttributeSameAs(className); });
}

bool SceneObj_cls::IsAttributesTimeDepend()
{
    for (AttributeList_t* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* attribute : *list) {
            if (attribute->IsParamGroupTimeDepend()) return true;
        }
    }
    return false;
}

bool SceneObj_cls::IsParamGroupTimeDepend()
{
    return std::any_of(mVpCParamGroup.begin(), mVpCParamGroup.end(), [](ParamGroup_cls* g) { return g->IsTimeDepend(); });
}

// ---------------------------------------------------------------------------------------------
// Validity, the modifier pass and the draw instances

void SceneObj_cls::SetValidityCommand(Attribute_cls* attribute, bool state)
{
    ConfItem_cls* validity = attribute->GetPCItem("Validity=");
    if (!validity || validity->GetBodyBOOL() == state) return;
    // The single-item blocks carry the attribute's tag, so executing them reaches it again.
    validity->PushCommandPair(state ? "1" : "0");
}

void SceneObj_cls::SetModifierValidityCommand(wxString name, bool state)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    wxCHECK_RET(attribute, "IsAttributeExist(strName) == TRUE");
    SetValidityCommand(attribute, state);
}

void SceneObj_cls::SetDataProcValidityCommand(wxString name, bool state)
{
    Attribute_cls* dataProc = GetPCDataProc(name, 0);
    wxCHECK_RET(dataProc, "IsDataProcExist(strName) == TRUE");
    SetValidityCommand(dataProc, state);
}

void SceneObj_cls::ClearModifierMatrix()
{
    LoadIdentity(mModifierMatrix);
}

void SceneObj_cls::ProcModifier(const wxString& pass, void* ownMatrix, void* precedingMatrix)
{
    // Every object is placed through here every frame: the pass name is neither copied nor
    // compared with a text converted from narrow characters each time.
    static const wxString placement(L"TransformRot");
    if (pass != placement) return;
    const int n = (int)mLpCAttribute.size();
    const int first = GetIndexModifierInit();
    if (n <= first) return;
    double* own = static_cast<double*>(ownMatrix);
    double* preceding = static_cast<double*>(precedingMatrix);
    // The copy being drawn is the GUI thread's: other threads take the object's own placement.
    const bool copy = wxThread::IsMain();
    int i = 0;
    for (Attribute_cls* attribute : mLpCAttribute) {
        if (i >= first) {
            if (copy && i == mModifierIndex) {
                // P becomes P * M: an array copy's offset acts at its place in the stack.
                double product[16];
                std::copy(mModifierMatrix, mModifierMatrix + 16, product);
                Multiply(preceding, product);
                std::copy(product, product + 16, preceding);
            }
            static const wxString tracking("Tracking_cls");
            if (attribute->IsAttributeSameAs(tracking)) {
                if (auto* tracking = dynamic_cast<Tracking_cls*>(attribute)) tracking->Execute(own, preceding);
            }
        }
        i++;
    }
}

std::vector<SceneObjInstance_cls*> SceneObj_cls::GetVNewPCInstance()
{
    std::vector<SceneObjInstance_cls*> instances;
    // Asked of every object every frame: the names are made once.
    static const wxString light("LightSource_cls"), arrayCopy("ArrayCopy_cls");
    // An invisible light still lights the scene.
    if (mStrClassTag != light && !mCVisible.GetBodyBOOL()) return instances;
    int i = 0;
    for (Attribute_cls* attribute : mLpCAttribute) {
        if (attribute->IsAttributeSameAs(arrayCopy)) {
            if (auto* copies = dynamic_cast<ArrayCopy_cls*>(attribute)) copies->Execute(this, instances, i);
        }
        i++;
    }
    instances.push_back(new SceneObjInstance_cls(this));
    return instances;
}

void SceneObj_cls::GetTexSpaceMatrix16(double* m)
{
    LoadIdentity(m);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    std::vector<double> scale = GetGroupValues("Scale", time ? time->GetCurrentNT(false) : 0.0);
    scale.resize(3, 1.0);
    double centre[3] = {0.5, 0.5, 0.5}, back[3] = {-0.5, -0.5, -0.5};
    // m = Tr(0.5) M1 M2 ... Tr(-0.5): the last modifier of the list acts first.
    double step[16];
    LoadIdentity(step);
    Translate(step, centre);
    Multiply(m, step);
    std::copy(step, step + 16, m);
    for (Attribute_cls* attribute : mLpCAttribute) {
        if (!attribute->IsAttributeSameAs("TexSpaceMod_cls")) continue;
        if (auto* texture = dynamic_cast<TexSpaceMod_cls*>(attribute)) texture->Execute(scale, m);
    }
    LoadIdentity(step);
    Translate(step, back);
    Multiply(m, step);
    std::copy(step, step + 16, m);
}

// ---------------------------------------------------------------------------------------------
// Factory

// Names travel between "::" items and on one line of text: one holding either could never be
// read back, so it is refused.
// A name its block's header line can carry: a colon at either end would merge with the "::"
// beside it ("ReadAttribute::Class::A:::Begin" reads back as "A" and ":Begin").
static bool IsUsableName(const wxString& name)
{
    return !name.empty() && !name.Contains("::") && !name.Contains("\n") && !name.Contains("\r") &&
           !name.StartsWith(":") && !name.EndsWith(":");
}

bool SceneObj_cls::ProcNew(wxString category, wxString rest)
{
    const ModifierClassRow_cls* creator = nullptr;
    if (category == "Modifier" || category == "DataProc") {
        const bool dataProc = category == "DataProc";
        category = PopStrItemFromStrLine(rest, "::");
        const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRow(category);
        if (row && row->mbDataProc == dataProc) creator = row;
    }
    // Colour curves and the particle and streamline materials are made by their viewers (also
    // when announced as modifiers, as the scene text does); other attributes by their objects,
    // whose following block then updates them.
    const bool viewerMade =
        !creator && (category == "ColorCurve" || category == "MaterialParticle_cls" || category == "MaterialStreamline_cls");
    if (!creator && !viewerMade) return false;
    if (!IsUsableName(rest)) {
        wxLogWarning(_("No %s was created: the name \"%s\" cannot be used.\n"), category, rest);
        return false;
    }
    if (creator && (IsAttributeExist(rest) || IsDataProcExist(rest))) {
        // Only a damaged text names two attributes of one object alike (the commands make names
        // unique): a second one could not be addressed, and its block would reach the first.
        wxLogMessage("%s has an attribute named \"%s\" already; no %s was added.\n", GetStrName(), rest, category);
        return false;
    }
    if (category == "ColorCurve") return ProcNewColorCurve(rest);
    if (viewerMade) return ProcNewMaterial(rest);
    Attribute_cls* made = creator->mpNew(rest, GetStrName());
    return creator->mbDataProc ? ProcNewDProc(made) : ProcNewModifier(made);
}

bool SceneObj_cls::ProcNewColorCurve(wxString name)
{
    if (!IsSameAs("Particle_cls")) return false;
    return static_cast<Particle_cls*>(this)->ProcNewColorCurve(name) != 0;
}

bool SceneObj_cls::ProcNewMaterial(wxString name)
{
    if (IsSameAs("Streamline_cls")) return static_cast<Streamline_cls*>(this)->ProcNewMaterial(name);
    if (!IsSameAs("Particle_cls")) return false;
    return static_cast<Particle_cls*>(this)->ProcNewMaterial(name) != 0;
}

void SceneObj_cls::AddMaterialCommand()
{
    if (IsSameAs("Particle_cls")) static_cast<Particle_cls*>(this)->AddMaterialCommand();
    if (IsSameAs("Streamline_cls")) static_cast<Streamline_cls*>(this)->AddMaterialCommand();
}

bool SceneObj_cls::ProcNewModifier(Attribute_cls* attribute)
{
    mLpCAttribute.push_back(attribute);
    ClassProvider_cls::ProcAfterMath("ModifierChange", GetStrName());
    return true;
}

bool SceneObj_cls::ProcNewDProc(Attribute_cls* attribute)
{
    mLpCDataProc.push_back(attribute);
    ClassProvider_cls::ProcAfterMath("DataProcChange", GetStrName());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Executing side of delete and move

bool SceneObj_cls::ProcDelete(wxString category, wxString rest)
{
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
    const wxString name = PopStrItemFromStrLine(rest, "::");
    Attribute_cls* attribute = list == &mLpCDataProc ? GetPCDataProc(name, 0) : GetPCAttribute(name, 0);
    if (!attribute) return false;
    list->erase(std::next(list->begin(), IndexOf(*list, attribute)));
    // Panels that hold the attribute let go of it before it is destroyed.
    if (!before.empty()) ClassProvider_cls::ProcAfterMath(before, GetStrName() + "::" + name);
    Attribute_cls::Delete(attribute);
    if (!after.empty()) ClassProvider_cls::ProcAfterMath(after, GetStrName());
    return true;
}

// The leading integer of the text (optional sign), 0 when it has none; held in the int range.
static int LeadingInt(const wxString& text)
{
    const long long value = std::wcstoll(text.wc_str(), nullptr, 10);
    return (int)std::min<long long>(std::max<long long>(value, INT_MIN), INT_MAX);
}

bool SceneObj_cls::ProcMove(wxString category, wxString rest)
{
    const bool modifiers = category == "Modifier";
    if (!modifiers && category != "DataProc") return false;
    AttributeList_t& list = modifiers ? mLpCAttribute : mLpCDataProc;
    const wxString name = PopStrItemFromStrLine(rest, "::");
    Attribute_cls* member = modifiers ? GetPCAttribute(name, 0) : GetPCDataProc(name, 0);
    if (!member) return false;
    // Materials, properties and curves stay in front of the modifiers: they are not moved,
    // and no modifier is put among them.
    if (modifiers && !IsAttributeModifier(member->GetStrAttributeName())) return false;
    const int c = IndexOf(list, member);
    PopStrItemFromStrLine(rest, "::");  // "To"
    const int k = LeadingInt(rest);

    list.erase(std::next(list.begin(), c));
    int p = c < k ? k - 1 : k;
    if (modifiers) {
        const int first = GetIndexModifierInit();
        if (p >= 0 && p < first) p = first;
    }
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
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (!undo) return;
    undo->PushCommandPair(undoText, doText);
    undo->Redo();
}

void SceneObj_cls::AddModifierCommand(wxString className, wxString baseName)
{
    const wxString name = GetStrUniqueName(baseName);
    const wxString P = GetStrTag() + "::";
    PushAndDo(P + "Delete::Modifier::" + name, P + "New::Modifier::" + className + "::" + name);
}

void SceneObj_cls::AddDataProcCommand(wxString className, wxString baseName)
{
    const wxString name = GetStrUniqueName(baseName);
    const wxString P = GetStrTag() + "::";
    PushAndDo(P + "Delete::DataProc::" + name, P + "New::DataProc::" + className + "::" + name);
}

void SceneObj_cls::DeleteCommand(AttributeList_t& list, Attribute_cls* attribute, const wxString& word,
                                 const wxString& block)
{
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (!undo) return;
    const wxString name = attribute->GetStrName();
    const int index = IndexOf(list, attribute);
    wxCHECK_RET(index != -1, "index != -1");
    const wxString P = GetStrTag() + "::";

    undo->OpenBlock(block);
    // Undo re-creates the attribute at the end, restores its settings, then moves it back.
    if (index != (int)list.size() - 1) {
        PushAndDo(P + "Move::" + word + "::" + name + "::To::" + wxString::Format("%d", index), P + "Skip");
    }
    wxString settings;
    attribute->Serialize(settings);
    settings.Trim(true);
    PushAndDo(P + settings, P + "Skip");
    PushAndDo(P + "New::" + word + "::" + attribute->GetStrAttributeName() + "::" + name,
              P + "Delete::" + word + "::" + name);
    undo->CloseBlock(block);
}

void SceneObj_cls::DeleteModifierCommand(wxString name)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    wxCHECK_RET(attribute, "IsAttributeExist(strName) == TRUE");
    // Undoing would have to re-create the attribute through the modifier factory, which makes
    // only modifiers: materials, properties and curves are not deleted this way.
    if (!IsAttributeModifier(attribute->GetStrAttributeName())) {
        wxLogWarning(_("%s is not a modifier and was not deleted.\n"), name);
        return;
    }
    DeleteCommand(mLpCAttribute, attribute, "Modifier", "ModifierDelete");
}

void SceneObj_cls::DeleteDataProcCommand(wxString name)
{
    Attribute_cls* dataProc = GetPCDataProc(name, 0);
    wxCHECK_RET(dataProc, "IsDataProcExist(strName) == TRUE");
    DeleteCommand(mLpCDataProc, dataProc, "DataProc", "DProcDelete");
}

void SceneObj_cls::MoveCommand(AttributeList_t& list, Attribute_cls* attribute, int target, const wxString& word)
{
    const int c = IndexOf(list, attribute);
    if (target == c || target == c + 1) return;
    const int u = target < c ? c + 1 : c;
    const wxString head = GetStrTag() + "::Move::" + word + "::" + attribute->GetStrName() + "::To::";
    PushAndDo(head + wxString::Format("%d", u), head + wxString::Format("%d", target));
}

void SceneObj_cls::MoveModifierCommand(wxString name, int k)
{
    Attribute_cls* attribute = GetPCAttribute(name, 0);
    wxCHECK_RET(attribute, "IsAttributeExist(strName) == TRUE");
    if (!IsAttributeModifier(attribute->GetStrAttributeName())) return;
    const int first = GetIndexModifierInit();
    // Positions outside the modifier range would put it among the materials or past the end.
    const long long target = std::min<long long>(std::max<long long>((long long)first + k, first), mLpCAttribute.size());
    MoveCommand(mLpCAttribute, attribute, (int)target, "Modifier");
}

void SceneObj_cls::MoveDataProcCommand(wxString name, int k)
{
    Attribute_cls* dataProc = GetPCDataProc(name, 0);
    wxCHECK_RET(dataProc, "IsDataProcExist(strName) == TRUE");
    MoveCommand(mLpCDataProc, dataProc, std::min(std::max(k, 0), (int)mLpCDataProc.size()), "DataProc");
}
