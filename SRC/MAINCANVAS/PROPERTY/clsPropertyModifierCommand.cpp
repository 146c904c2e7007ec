// The modifier page's commands: the add menu, delete, on/off, the target pickers and the
// hand-over of custom volume coordinates to the text editor.
#include <wx/intl.h>
#include <wx/menu.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyModifier.h"
#include "MODIFIER/clsBooleanBase.h"
#include "MODIFIER/clsModifierTable.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsTracking.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObj.h"

std::vector<const ModifierClassRow_cls*> PropertyModifier_cls::GetVMenuEntries(const wxString& objectClass,
                                                                              bool dataProc)
{
    // Rows are kept in GetVMenu's order. Null rows and rows without mpNewBuffer are dropped.
    std::vector<const ModifierClassRow_cls*> entries;
    for (const ModifierClassRow_cls* row : ModifierTable_cls::GetVMenu(objectClass, dataProc))
        if (row && row->mpNewBuffer) entries.push_back(row);
    return entries;
}

void PropertyModifier_cls::OnAddItem(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    wxMenu menu;
    // Each entry carries its row's menu id, so a choice arrives at OnAddMenu through the event
    // table's menu range. Labels are translated when the menu is built.
    for (const ModifierClassRow_cls* row : GetVMenuEntries(object->mStrClassTag, IsDataProcPage()))
        menu.Append(row->mMenuId, wxGetTranslation(row->mpLabel));
    PopupMenu(&menu);
}

void PropertyModifier_cls::OnAddMenu(wxCommandEvent& event)
{
    // The row's own mbDataProc, not the page kind, picks the kind of command. An id with no row
    // does nothing.
    const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRowFromMenuId(event.GetId());
    if (!row) return;
    if (row->mbDataProc)
        AddDProcCommand(row->mpClassName, row->mpDefaultName);
    else
        AddModifierCommand(row->mpClassName, row->mpDefaultName);
}

void PropertyModifier_cls::AddModifierCommand(wxString className, wxString baseName)
{
    if (SceneObj_cls* object = GetPCLinkedObj()) object->AddModifierCommand(className, baseName);
}

void PropertyModifier_cls::AddDProcCommand(wxString className, wxString baseName)
{
    if (SceneObj_cls* object = GetPCLinkedObj()) object->AddDataProcCommand(className, baseName);
}

void PropertyModifier_cls::OnDeleteModifier(wxCommandEvent& event)
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    // The header sends the item's name in the event string. It is checked against the list for
    // this page's kind, so a name the object no longer has does nothing.
    const wxString name = event.GetString();
    if (IsDataProcPage()) {
        if (object->IsDataProcExist(name)) object->DeleteDataProcCommand(name);
    } else if (object->IsAttributeExist(name)) {
        object->DeleteModifierCommand(name);
    }
}

void PropertyModifier_cls::OnToggleValidity(wxCommandEvent& event)
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    // An int of 1 turns the item on; any other value turns it off.
    const bool valid = event.GetInt() == 1;
    if (IsDataProcPage())
        object->SetDataProcValidityCommand(event.GetString(), valid);
    else
        object->SetModifierValidityCommand(event.GetString(), valid);
}

wxString PropertyModifier_cls::GetStrPickKind(SceneObj_cls* object, const wxString& key)
{
    // By the class of the modifier or data process of that name: its name may be anything.
    Attribute_cls* attribute = object ? object->GetPCAttribute(key, 0) : nullptr;
    if (!attribute && object) attribute = object->GetPCDataProc(key, 0);
    const ModifierClassRow_cls* row = attribute ? ModifierTable_cls::GetPCRow(attribute->GetStrAttributeName()) : nullptr;
    return row ? row->mpPickKind : "ALL";
}

void PropertyModifier_cls::OnDropDown(wxCommandEvent& event)
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    const wxString key = event.GetString();
    // The key goes with the popup, and OnPopMenu reads it back from mCSelectorPopup.mstrKey.
    mCSelectorPopup.PopupObjectSelector(this, key, GetStrPickKind(object, key), object->GetStrName());
}

bool PropertyModifier_cls::PickTarget(SceneObj_cls* object, const wxString& key, const wxString& picked)
{
    // Any attribute found under the key makes this return true, even when its class is not one of
    // the three below. The pick is then used up without selecting anything.
    if (Attribute_cls* modifier = object->GetPCAttribute(key, 0)) {
        if (modifier->IsAttributeSameAs("Tracking_cls")) {
            if (auto* tracking = dynamic_cast<Tracking_cls*>(modifier)) tracking->SelectObject(picked);
        } else if (modifier->IsAttributeSameAs("ParticleBoolean_cls")) {
            if (auto* boolean = dynamic_cast<BooleanBase_cls*>(modifier)) boolean->SelectObject(picked);
        } else if (modifier->IsAttributeSameAs("NestedVolume_cls")) {
            if (auto* nest = dynamic_cast<NestedVolume_cls*>(modifier)) nest->SelectObject(picked);
        }
        return true;
    }
    if (Attribute_cls* process = object->GetPCDataProc(key, 0)) {
        if (process->IsAttributeSameAs("ParticleMerge_cls")) {
            // For a ParticleMerge, the picked name is written into its "Target=" item as a
            // command.
            if (ConfItem_cls* target = process->GetPCItem("Target=")) target->PushCommandPair(picked);
        } else if (process->IsAttributeSameAs("VolumeBoolean_cls")) {
            if (auto* boolean = dynamic_cast<BooleanBase_cls*>(process)) boolean->SelectObject(picked);
        }
        return true;
    }
    return false;
}

void PropertyModifier_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString picked = mCSelectorPopup.GetStr(event.GetId());
    // An empty pick is ignored. An empty key means a plain selection, so the picked object is
    // selected.
    if (picked.empty()) return;
    const wxString key = mCSelectorPopup.mstrKey;
    SceneObj_cls* object = GetPCLinkedObj();
    // A key with no linked object drops the pick. A key no attribute answers to falls through to
    // selecting the object.
    if (!key.empty() && !object) return;
    if (!key.empty() && PickTarget(object, key, picked)) return;
    if (mpCProperty) mpCProperty->SelectObject(picked);
}

void PropertyModifier_cls::OnVolumeCoordEdit(wxCommandEvent& event)
{
    // The event string names the conf item, and it is forwarded unchanged.
    ClassProvider_cls::ProcAfterMath("SelectConfItem", event.GetString());
}
