// The particle object's materials, texture slots and colour curves: the material link, the
// creation and deletion commands and their receivers, and the calls the material page makes
// on every own material.
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <iterator>

#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"

int Particle_cls::GetNumMaterial()
{
    return GetNumAttribute("MaterialParticle_cls");
}

// The loops below walk the materials by index and stop at the first index for which this returns
// null.
MaterialParticle_cls* Particle_cls::GetPCMaterial(int i)
{
    return dynamic_cast<MaterialParticle_cls*>(GetPCAttributeFromAttribName("MaterialParticle_cls", i));
}

// Looks up the object named in mCLink and returns it only when it is another particle object. With
// no scene, no object of that name, a link to itself or an object of another class, the particle
// object is its own source.
Particle_cls* Particle_cls::GetPCLinkSource()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* linked = scene ? scene->GetPCFromName(mCLink.GetBodySTR()) : nullptr;
    // One level only: the linked object's own link is not followed.
    if (linked && linked != this && linked->IsSameAs("Particle_cls")) return static_cast<Particle_cls*>(linked);
    return this;
}

// Count and materials both come from the link source, so a linked object draws with the linked
// object's materials.
int Particle_cls::GetNumMaterialLink()
{
    return GetPCLinkSource()->GetNumMaterial();
}

MaterialParticle_cls* Particle_cls::GetPCMaterialLink(int i)
{
    return GetPCLinkSource()->GetPCMaterial(i);
}

// Gives the index of the first colour curve among the attributes, or the attribute count when
// there is none. With Material.0, Material.1, ColorCurve.0 it gives 2, so a new material lands
// after Material.1 and the materials stay ahead of the curves.
int Particle_cls::GetIndexColorCurveInit()
{
    int i = 0;
    for (Attribute_cls* a : mLpCAttribute) {
        if (a->IsAttributeSameAs("ColorCurve_cls")) return i;
        i++;
    }
    return i;
}

int Particle_cls::ProcNewMaterial(wxString name)
{
    // A name already in use adds nothing and returns 0, the same as a full list does.
    if (IsAttributeExist(name)) return 0;
    if (GetNumMaterial() >= MAX_MATERIAL) {
        wxLogWarning(_("%s has %d materials already; no more can be added.\n"), GetStrName(), (int)MAX_MATERIAL);
        return 0;
    }
    auto at = GetIterAttributeFromIndex(GetIndexColorCurveInit());
    mLpCAttribute.insert(at, new MaterialParticle_cls(name, GetStrName()));
    return 1;
}

int Particle_cls::ProcNewColorCurve(wxString name)
{
    if (IsAttributeExist(name)) return 0;
    ColorCurve_cls* curve = ColorCurve_cls::GetPCNewGreenToRed(name, GetStrName());
    // Curves go in before the first modifier, so they sit behind the materials and the earlier
    // curves.
    mLpCAttribute.insert(GetIterAttributeFromIndex(GetIndexModifierInit()), curve);
    return 1;
}

void Particle_cls::AddMaterialCommand()
{
    const int n = GetNumMaterial();
    if (n >= MAX_MATERIAL) {
        wxLogWarning(_("%s has %d materials already; no more can be added.\n"), GetStrName(), (int)MAX_MATERIAL);
        return;
    }
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    const wxString P = GetStrTag();
    // The number comes from the count: with two materials the new one is named Material.2.
    const wxString name = _("Material") + wxString::Format(".%d", n);
    // The delete command is paired with the new command and Redo carries out the creation, so the
    // add enters the undo history and an undo removes the material by its name.
    undo->PushCommandPair(P + "::Delete::MaterialParticle_cls::" + name, P + "::New::MaterialParticle_cls::" + name);
    undo->Redo();
}

void Particle_cls::ProcDeleteMaterial(int i)
{
    MaterialParticle_cls* material = GetPCMaterial(i);
    UndoManager_cls* undo = GetPCUndo();
    if (!material || !undo) return;
    const wxString T = GetStrTag();
    const wxString name = material->GetStrName();
    // Both pairs form one undo step. Undone in reverse order, the material is first created again
    // by name and then given back the settings serialized here; on redo the first pair does
    // nothing.
    undo->OpenBlock("MaterialDelete");
    wxString block;
    material->Serialize(block);
    // Trailing whitespace is cut so the stored command ends with the block's last line.
    block.Trim(true);
    undo->PushCommandPair(T + "::" + block, T + "::Skip");
    undo->Redo();
    undo->PushCommandPair(T + "::New::MaterialParticle_cls::" + name, T + "::Delete::MaterialParticle_cls::" + name);
    undo->Redo();
    undo->CloseBlock("MaterialDelete");
}

void Particle_cls::AddTextureCommand()
{
    // A count outside 1 to 3 from a project is taken as its nearest end.
    const long long n = std::clamp(mCTextureNum.GetBodyINT(), 1LL, 3LL);
    // There are three slots at most. A stored 0 clamps to 1 and the count becomes 2; at 3 nothing
    // changes.
    if (n > 2) return;
    wxString before, after;
    mCTextureNum.SerializeSingleItem(before);
    mCTextureNum.SetBodyFromData(n + 1);
    mCTextureNum.SerializeSingleItem(after);
    if (UndoManager_cls* undo = GetPCUndo()) {
        undo->PushCommandPair(before, after);
        // The new value is already set, so the history only records the pair and skips running it.
        undo->Skip();
    }
    UpdatePanels(mCTextureNum.mstrUpdateTag);
}

void Particle_cls::DeleteTextureCommand()
{
    const long long n = std::clamp(mCTextureNum.GetBodyINT(), 1LL, 3LL);
    // One slot always stays: at 1 nothing is removed.
    if (n < 2) return;
    wxString before, after;
    mCTextureNum.SerializeSingleItem(before);
    mCTextureNum.SetBodyFromData(n - 1);
    mCTextureNum.SerializeSingleItem(after);
    if (UndoManager_cls* undo = GetPCUndo()) {
        undo->PushCommandPair(before, after);
        undo->Skip();
    }
    UpdatePanels(mCTextureNum.mstrUpdateTag);
}

bool Particle_cls::DoesMatereialBaseExist(int base)
{
    for (int i = 0; MaterialParticle_cls* m = GetPCMaterial(i); i++)
        if (m->mCBaseType.GetBodyINT() == base) return true;
    return false;
}

void Particle_cls::SetMaterialInfo()
{
    for (int i = 0; MaterialParticle_cls* m = GetPCMaterial(i); i++) m->SetMaterialInfo();
}

void Particle_cls::SyncMaterialParticle()
{
    for (int i = 0; MaterialParticle_cls* m = GetPCMaterial(i); i++) m->SyncMaterialParticle(GetStrName());
}

void Particle_cls::CustomEdit(int i)
{
    // The material's own name: with a translated word "Material" an address made of the
    // untranslated word would name no material.
    MaterialParticle_cls* material = GetPCMaterial(i);
    if (!material) return;
    ClassProvider_cls::ProcAfterMath("SelectExpression", GetStrTag() + "::" + material->GetStrName() + "::CustomDependScript");
}
