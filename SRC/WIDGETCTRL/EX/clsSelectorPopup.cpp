/*
 * Builds pop-up menus of choices from the scene objects, their parameter groups, attributes and
 * data processors, or the named texts, keeping parallel arrays of shown labels and returned
 * values. Each Popup method resets the state with a mode (0 objects, 1 parameter groups, 2 colour
 * curves, 3 texts), fills both arrays and shows the menu. The owner passes the chosen command to
 * GetStr, which turns it into a value through mOffset, opens the next page, or opens a child menu
 * for a value ending in "::". A child menu replaces both arrays and raises mDepth, so a later
 * GetStr reads from the child list.
 */
#include "WIDGETCTRL/EX/clsSelectorPopup.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsTextDataCtrl.h"

namespace {
// Class tags of the objects that can own colour curves; PopupColorCurveSelector lists only these.
const std::vector<wxString> kCurveOwners = {"VolumeBox_cls", "Particle_cls", "HeightField_cls", "Streamline_cls"};

// Empty when no scene controller is available, which leaves the menus with only "No Item".
std::vector<SceneObj_cls*> AllObjects()
{
    std::vector<SceneObj_cls*> list;
    if (SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl()) scene->GetVPCList(list);
    return list;
}

bool HasTag(const std::vector<wxString>& tags, const wxString& tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
}  // namespace

bool SelectorPopup_cls::IsDelimiterTail(const wxString& text)
{
    // A value ending in "::" names a container whose entries open as a child menu instead of being
    // returned.
    return text.length() >= 2 && text.EndsWith("::");
}

// Resets paging and depth only; mMode, mstrKey, the parent and the position stay until Begin or a
// caller sets them.
void SelectorPopup_cls::ClearState()
{
    mOffset = 0;
    mDepth = 0;
    mAstrLabel.clear();
    mAstrValue.clear();
}

void SelectorPopup_cls::Begin(wxWindow* parent, int mode)
{
    ClearState();
    mpCParent = parent;
    mMode = mode;
}

// With all set, classTags is ignored. The object named ownName is left out, so an object cannot
// pick itself. If nothing matches, a single "No Item" entry with an empty value is added.
void SelectorPopup_cls::FillObjects(const std::vector<wxString>& classTags, bool all, const wxString& ownName)
{
    for (SceneObj_cls* obj : AllObjects()) {
        if (!all && !HasTag(classTags, obj->mStrClassTag)) continue;
        if (obj->GetStrName() == ownName) continue;
        mAstrLabel.Add(obj->GetStrName());
        mAstrValue.Add(obj->GetStrName());
    }
    if (mAstrLabel.empty()) NoItem();
}

void SelectorPopup_cls::PopupObjectSelector(wxWindow* parent, wxString key, wxString filter, wxString ownName)
{
    // Named filters map to fixed class-tag lists. Any other text matches by substring: a filter
    // containing "Particle_cls" anywhere lists the particle objects.
    if (filter == "SOLID") {
        PopupObjectSelectorFiltered(parent, {"Primitive_cls", "MeshObj_cls", "Isosurface_cls", "VolumeBox_cls"}, key,
                                    ownName);
        return;
    }
    if (filter == "VOLUME") {
        PopupObjectSelectorFiltered(parent, {"VolumeBox_cls"}, key, ownName);
        return;
    }
    if (filter == "PARTICLE") {
        PopupObjectSelectorFiltered(parent, {"Particle_cls"}, key, ownName);
        return;
    }
    Begin(parent, 0);
    mstrKey = key;
    if (filter == "ALL") {
        FillObjects({}, true, ownName);
    } else {
        // Any other text: the objects whose class tag occurs in it.
        for (SceneObj_cls* obj : AllObjects()) {
            if (obj->mStrClassTag.empty() || filter.Find(obj->mStrClassTag) == wxNOT_FOUND) continue;
            if (obj->GetStrName() == ownName) continue;
            mAstrLabel.Add(obj->GetStrName());
            mAstrValue.Add(obj->GetStrName());
        }
        if (mAstrLabel.empty()) NoItem();
    }
    ShowPopupMenu(parent);
}

void SelectorPopup_cls::PopupObjectSelectorFiltered(wxWindow* parent, std::vector<wxString> classTags, wxString key,
                                                    wxString ownName)
{
    Begin(parent, 0);
    mstrKey = key;
    FillObjects(classTags, false, ownName);
    ShowPopupMenu(parent);
}

void SelectorPopup_cls::PopupParamGroupSelector(wxWindow* parent)
{
    Begin(parent, 1);
    for (SceneObj_cls* obj : AllObjects()) {
        // The label carries a "  >" hint while the value ends in "::", which makes GetStr open the
        // object's child menu.
        mAstrLabel.Add(obj->GetStrName() + "  >");
        mAstrValue.Add(obj->GetStrName() + "::");
    }
    if (mAstrLabel.empty()) NoItem();
    ShowPopupMenu(parent);
}

void SelectorPopup_cls::PopupColorCurveSelector(wxWindow* parent)
{
    Begin(parent, 2);
    for (SceneObj_cls* obj : AllObjects()) {
        if (!HasTag(kCurveOwners, obj->mStrClassTag)) continue;
        mAstrLabel.Add(obj->GetStrName() + " >");
        mAstrValue.Add(obj->GetStrName() + "::");
    }
    if (mAstrLabel.empty()) NoItem();
    ShowPopupMenu(parent);
}

void SelectorPopup_cls::PopupTextSelector(wxWindow* parent)
{
    Begin(parent, 3);
    wxArrayString names;
    if (TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl()) WX_APPEND_ARRAY(names, texts->GetAstrNames());
    for (const wxString& n : names) {
        mAstrLabel.Add(n);
        mAstrValue.Add(n);
    }
    // "New Text" is always the last entry and has an empty value, so this menu is never empty and
    // needs no "No Item".
    mAstrLabel.Add("New Text");
    mAstrValue.Add("");
    ShowPopupMenu(parent);
}

void SelectorPopup_cls::NoItem()
{
    mAstrLabel.Add("No Item");
    mAstrValue.Add("");
}

wxString SelectorPopup_cls::GetStr(int id)
{
    // The only command below the first entry is "Next"; it shows the next page and returns empty,
    // and the choice made there reaches the owner as a new command.
    if (id < ID_MENU_SELECTOR_FIRST) {
        NextMenu();
        return wxString();
    }
    // Commands number the entries of the shown page. On the second page mOffset is 9, so the
    // command for entry 2 maps to index 11.
    const int index = id - ID_MENU_SELECTOR_FIRST + mOffset;
    if (index < 0 || (size_t)index >= mAstrValue.size()) return wxString();
    const wxString value = mAstrValue[(size_t)index];
    // A "::" value opens a child menu in modes 1 and 2; in the other modes it just yields an empty
    // result.
    if (IsDelimiterTail(value)) {
        if (mMode == 1)
            ChildMenu(value);
        else if (mMode == 2)
            ChildMenuColorCurve(value);
        return wxString();
    }
    return value;
}

wxString SelectorPopup_cls::GetStrShort(int id)
{
    // Returns the label as listed, including any "  >" hint and parentheses.
    const int index = id - ID_MENU_SELECTOR_FIRST + mOffset;
    if (id < ID_MENU_SELECTOR_FIRST || index < 0 || (size_t)index >= mAstrLabel.size()) return wxString();
    return mAstrLabel[(size_t)index];
}

void SelectorPopup_cls::ConstructMenu(wxMenu* menu)
{
    const int count = (int)mAstrLabel.size();
    if (count == 0) return;
    // Only the first page is added. Parentheses are removed from the shown text alone; the label
    // array keeps them.
    for (int i = 0; i < std::min(count, PAGE); ++i) {
        wxString shown = mAstrLabel[(size_t)i];
        shown.Replace(")", "");
        shown.Replace("(", "");
        menu->Append(ID_MENU_SELECTOR_FIRST + i, shown);
    }
    // "Next" appears only when there is more than one page.
    if (count > PAGE) {
        menu->AppendSeparator();
        menu->Append(ID_MENU_SELECTOR_NEXT, _("Next"));
    }
}

void SelectorPopup_cls::PopupAndWait(wxMenu* menu)
{
    if (mpCParent) mpCParent->PopupMenu(menu, mPosition);  // returns when the menu has closed
}

void SelectorPopup_cls::ShowPopupMenu(wxWindow* parent)
{
    std::unique_ptr<wxMenu> menu(new wxMenu);
    ConstructMenu(menu.get());
    // Stored relative to the parent's screen position and reused by later pages and child menus,
    // so they open at the same place.
    mPosition = wxGetMousePosition() - parent->GetScreenPosition();
    PopupAndWait(menu.get());
}

void SelectorPopup_cls::NextMenu()
{
    const int count = (int)mAstrLabel.size();
    // Paging wraps around: with 20 entries the offsets run 0, 9, 18, then 0 again, and the page at
    // 18 shows indices 18 and 19.
    mOffset += PAGE;
    if (mOffset >= count) mOffset = 0;
    std::unique_ptr<wxMenu> menu(new wxMenu);
    for (int i = mOffset; i <= std::min(mOffset + PAGE - 1, count - 1); ++i)
        menu->Append(ID_MENU_SELECTOR_FIRST + (i - mOffset), mAstrLabel[(size_t)i]);
    menu->AppendSeparator();
    menu->Append(ID_MENU_SELECTOR_NEXT, _("Next"));
    PopupAndWait(menu.get());
}

void SelectorPopup_cls::ChildMenu(wxString value)
{
    // mDepth counts the child levels: level 1 lists an object's groups, attributes and data
    // processors, and level 2 lists the groups of one attribute or data processor.
    ++mDepth;
    mOffset = 0;
    mAstrLabel.clear();
    mAstrValue.clear();
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    // Strips the trailing "::", so "A::B::" becomes the address "A::B".
    const wxString address = value.Left(value.length() - 2);
    if (mDepth == 1 && scene) {
        if (SceneObj_cls* obj = scene->GetPCFromName(address)) {
            for (ParamGroup_cls* g : obj->mVpCParamGroup) {
                mAstrLabel.Add(g->GetStrName());
                // Values keep the full prefix, so picking a group returns a path such as
                // "A::Group".
                mAstrValue.Add(value + g->GetStrName());
            }
            if (obj->mStrClassTag == "Particle_cls") {
                mAstrLabel.Add("Classify");
                mAstrValue.Add(value + "Classify");
            }
            for (Attribute_cls* a : obj->mLpCAttribute) {
                mAstrLabel.Add(a->GetStrName() + "  >");
                mAstrValue.Add(value + a->GetStrName() + "::");
            }
            for (Attribute_cls* d : obj->mLpCDataProc) {
                mAstrLabel.Add(d->GetStrName() + "  >");
                mAstrValue.Add(value + d->GetStrName() + "::");
            }
        }
    } else if (mDepth == 2 && scene) {
        Attribute_cls* a = scene->GetPCAttributeFromAddress(address);
        // The address is tried as an attribute first and then as a data processor, because level 1
        // lists both under the same "::" form.
        if (!a) a = scene->GetPCDataProcFromAddress(address);
        if (a) {
            for (ParamGroup_cls* g : a->mVpCParamGroup) {
                mAstrLabel.Add(g->GetStrName());
                mAstrValue.Add(value + g->GetStrName());
            }
            if (a->IsAttributeSameAs("VolumeCoord_cls")) {
                mAstrLabel.Add("CustomCoord");
                mAstrValue.Add(value + "CustomCoord");
            }
            if (a->IsAttributeSameAs("MaterialParticle_cls")) {
                mAstrLabel.Add("CustomDependScript");
                mAstrValue.Add(value + "CustomDependScript");
            }
        }
    }
    std::unique_ptr<wxMenu> menu(new wxMenu);
    ConstructMenu(menu.get());
    PopupAndWait(menu.get());
}

void SelectorPopup_cls::ChildMenuColorCurve(wxString value)
{
    ++mDepth;
    mOffset = 0;
    mAstrLabel.clear();
    mAstrValue.clear();
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    if (mDepth == 1 && scene) {
        if (SceneObj_cls* obj = scene->GetPCFromName(value.Left(value.length() - 2))) {
            for (Attribute_cls* a : obj->mLpCAttribute) {
                // Curve values get no "::" ending, so picking one returns the value instead of
                // opening another level.
                if (!a->IsAttributeSameAs("ColorCurve_cls")) continue;
                mAstrLabel.Add(a->GetStrName());
                mAstrValue.Add(value + a->GetStrName());
            }
        }
    }
    std::unique_ptr<wxMenu> menu(new wxMenu);
    ConstructMenu(menu.get());
    PopupAndWait(menu.get());
}
