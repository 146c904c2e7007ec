// The object's share of the scene text: its new-object line, its properties block and its
// subtree; and the reader of the lines addressed to it.
#include <wx/log.h>

#include <istream>
#include <string>
#include <string_view>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsWorld.h"

#include <sstream>

wxString SceneObj_cls::ReadBlockLines(std::wistream& in, const wxString& endHead,
                                      const std::function<void(const wxString&, const wxString&)>& take)
{
    std::wstring raw;
    while (std::getline(in, raw)) {
        wxString rest(raw);
        const wxString head = Parser_cls().PopStrItemFromStrLine(rest, "::");
        if (take) take(head, rest);
        if (head == endHead) return rest;
    }
    return "End";  // cut short by the end of the text: what was read stays
}

void SceneObj_cls::Serialize(wxString& text)
{
    const wxString name = GetStrName();
    text << "SceneObjCtrl::New::" << mStrClassTag << "::ANY::" << name << "\n";
    SerializePropertiesOnly(text);
    text << "\n";
    for (SceneObj_cls* c : mLpCChild) {
        c->Serialize(text);
        text << "SceneObjCtrl::SetToChild::" << c->GetStrName() << "::To::" << name << "\n";
    }
}

void SceneObj_cls::SerializePropertiesOnly(wxString& text)
{
    text << "SceneObjCtrl::ReadProperties::" << GetStrName() << "\n";
    ConfListContainer_cls::Serialize(text);
    SerializeClassSection(text);
    // The surface materials are written by their class section alone; every other attribute is
    // announced by its class and name, so that reading creates it before its block arrives.
    for (Attribute_cls* a : mLpCAttribute) {
        const wxString className = a->GetStrAttributeName();
        if (className == L"Material_cls" || className == L"MaterialCustomGrid_cls") continue;
        if (className == L"ColorCurve_cls") {
            if (auto* curve = dynamic_cast<ColorCurve_cls*>(a)) {
                text << "New::ColorCurve::" << a->GetStrName() << "\n";
                curve->Serialize(text);
            }
            continue;
        }
        text << "New::Modifier::" << className << "::" << a->GetStrName() << "\n";
        a->Serialize(text);
    }
    for (Attribute_cls* a : mLpCDataProc) {
        text << "New::DataProc::" << a->GetStrAttributeName() << "::" << a->GetStrName() << "\n";
        a->Serialize(text);
    }
    for (ParamGroup_cls* g : mVpCParamGroup) g->Serialize(text);
    text << "ReadProperties::End";
}

void SceneObj_cls::SerializeClassSection(wxString& text)
{
    if (IsSameAs("World_cls")) static_cast<World_cls*>(this)->SerializeFog(text);
    if (IsSameAs("Particle_cls")) static_cast<Particle_cls*>(this)->SerializeFormat(text);
    if (IsSameAs("MeshObj_cls")) static_cast<MeshObj_cls*>(this)->SerializeMaterial(text);
    if (IsSameAs("LightSource_cls")) static_cast<LightSource_cls*>(this)->SerializeMaterial(text);
    if (IsSameAs("CustomGrid_cls")) static_cast<CustomGrid_cls*>(this)->SerializeMaterial(text);
    if (IsSameAs("Primitive_cls")) static_cast<Primitive_cls*>(this)->SerializeMaterial(text);
    if (IsSameAs("TextObj_cls")) static_cast<TextObj_cls*>(this)->SerializeMaterial(text);
    if (IsSameAs("VolumeBox_cls")) {
        auto* box = static_cast<VolumeBox_cls*>(this);
        box->SerializeMaterial(text);
        box->mpCFormat->Serialize(text);
    }
    if (IsSameAs("Streamline_cls")) static_cast<Streamline_cls*>(this)->SerializeFormat(text);
    if (IsSameAs("Isosurface_cls")) static_cast<Isosurface_cls*>(this)->SerializeMaterial(text);
    if (IsSameAs("HeightField_cls")) static_cast<HeightField_cls*>(this)->SerializeMaterial(text);
}

bool SceneObj_cls::ReadStrLineClassSection(std::wistream& in, wxString head, wxString rest)
{
    if (IsSameAs("World_cls")) return static_cast<World_cls*>(this)->ReadStrLineFog(in, head, rest);
    if (IsSameAs("Particle_cls")) return static_cast<Particle_cls*>(this)->ReadStrLineFormat(in, head, rest);
    if (IsSameAs("VolumeBox_cls") && head != L"ReadMaterial")
        return static_cast<VolumeBox_cls*>(this)->mpCFormat->ConfListContainer_cls::ReadStrLine(in, head, rest);
    if (IsSameAs("Streamline_cls")) {
        auto* lines = static_cast<Streamline_cls*>(this);
        return lines->ReadStrLineFormat(in, head, rest) || lines->ReadStrLineMaterial(in, head, rest);
    }
    if (head != L"ReadMaterial") return false;
    if (IsSameAs("MeshObj_cls")) return static_cast<MeshObj_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    if (IsSameAs("LightSource_cls")) return static_cast<LightSource_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    if (IsSameAs("CustomGrid_cls")) return static_cast<CustomGrid_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    if (IsSameAs("Primitive_cls")) return static_cast<Primitive_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    if (IsSameAs("TextObj_cls")) return static_cast<TextObj_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    if (IsSameAs("VolumeBox_cls")) return static_cast<VolumeBox_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    if (IsSameAs("Isosurface_cls")) return static_cast<Isosurface_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    if (IsSameAs("HeightField_cls")) return static_cast<HeightField_cls*>(this)->ReadStrLineMaterial(in, head, rest);
    return false;
}

bool SceneObj_cls::ReadStrLineGroupBlock(std::wistream& in, wxString rest)
{
    const wxString name = PopStrItemFromStrLine(rest, "::");
    ParamGroup_cls* g = GetPCParamGroup(name, "");
    // Without the group its lines are dropped: they would otherwise reach the object's
    // other readers.
    std::function<void(const wxString&, const wxString&)> take;
    if (g) take = [g, &in](const wxString& head, const wxString& line) { g->ReadStrLine(in, head, line); };
    const wxString end = ReadBlockLines(in, "ReadParamGroup", take);
    if (end != L"End") wxLogMessage("Group block of %s closed by ReadParamGroup::%s\n", name, end);
    return true;
}

// Whether rest is "<class>::<name>::Begin", compared in place: every line of an object is
// offered to each of its attributes.
static bool IsBlockHeaderOf(const wxString& rest, const Attribute_cls* attribute)
{
    const wxString& className = attribute->mCAttributeName.mstrBody;
    const wxString& name = attribute->mCItemName.mstrBody;
    const std::wstring_view text(rest.wc_str(), rest.length());
    const size_t c = className.length(), n = name.length();
    return text.length() == c + n + 9 && text.compare(0, c, className.wc_str()) == 0 &&
           text.compare(c, 2, L"::") == 0 && text.compare(c + 2, n, name.wc_str()) == 0 &&
           text.compare(c + 2 + n, 7, L"::Begin") == 0;
}

bool SceneObj_cls::ReadStrLineAttribute(std::wistream& in, Attribute_cls* attribute, const wxString& head,
                                        const wxString& rest)
{
    if (head != L"ReadAttribute" || !IsBlockHeaderOf(rest, attribute)) {
        return attribute->ReadStrLine(in, head, rest);
    }
    // The block's own settings list (outside its group blocks) is read under the attribute's
    // present tag.
    const wxString ownList = "ConfItemList::Begin::" + attribute->mCConfList.mstrTag;
    std::wstring block;
    std::wstring raw;
    bool inGroup = false;
    while (std::getline(in, raw)) {
        // Head and rest as the parser would cut them at the first "::".
        const std::wstring_view line(raw);
        const size_t cut = line.find(L"::");
        const std::wstring_view lineHead = line.substr(0, cut);
        const std::wstring_view lineRest = cut == std::wstring_view::npos ? std::wstring_view() : line.substr(cut + 2);
        if (lineHead == L"ReadParamGroup") {
            inGroup = lineRest != L"End";
            block += raw;
        } else if (!inGroup && line.compare(0, 21, L"ConfItemList::Begin::") == 0) {
            block.append(ownList.wc_str(), ownList.length());
        } else {
            block += raw;
        }
        block += L'\n';
        if (lineHead == L"ReadAttribute") break;
    }
    std::wistringstream body(block);
    return attribute->ReadStrLine(body, head, rest);
}

bool SceneObj_cls::ReadStrLine(std::wistream& in, wxString head, wxString rest)
{
    if (ConfListContainer_cls::ReadStrLine(in, head, rest)) return true;

    if (ReadStrLineClassSection(in, head, rest)) return true;

    static const wxString kColorCurve = wxS("ColorCurve_cls");
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) {
            if (a->mCAttributeName.mstrBody == kColorCurve) {
                // A curve takes only a block bearing its own name.
                auto* curve = dynamic_cast<ColorCurve_cls*>(a);
                if (curve && curve->ReadStrLine(in, head, rest, true)) return true;
                continue;
            }
            if (ReadStrLineAttribute(in, a, head, rest)) return true;
        }
    }

    if (ParamGroup_cls* g = GetPCParamGroup(head, rest)) {
        wxString item = PopStrItemFromStrLine(rest, "::");
        if (item == g->GetStrName()) item = PopStrItemFromStrLine(rest, "::");
        return g->ReadStrOneLiner(item, rest);
    }

    // The attribute factory's "New", "Delete" and "Move" lines.
    if (head == L"New" || head == L"Delete" || head == L"Move") {
        const wxString category = PopStrItemFromStrLine(rest, "::");
        if (head == L"New") return ProcNew(category, rest);
        if (head == L"Delete") return ProcDelete(category, rest);
        return ProcMove(category, rest);
    }

    if (head == L"ReadParamGroup") return ReadStrLineGroupBlock(in, rest);

    // Blocks of attributes, colour curves or materials that no reader above took (their
    // announcing line named nothing the object has): skipped whole, so that their inner
    // group and list lines never reach this object's own groups and list.
    if ((head == L"ReadAttribute" || head == L"ReadColorCurve") && rest.EndsWith("::Begin")) {
        ReadBlockLines(in, head, nullptr);
        return true;
    }
    if (head == L"ReadMaterial" && rest == L"Begin") {
        ReadBlockLines(in, head, nullptr);
        return true;
    }
    return false;
}
