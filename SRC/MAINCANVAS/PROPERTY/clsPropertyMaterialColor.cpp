// The material page's colour, colour-curve and texture handlers.
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <cmath>

#include "MAINCANVAS/PROPERTY/clsPropertyMaterial.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsParticleMaterialPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

namespace {

// The data viewers (particles, volume boxes, height fields, streamlines) own colour curves.
DataViewerBase_cls* AsCurveOwner(SceneObj_cls* object)
{
    // A null object and any class outside these four tags give nullptr. For a matching tag the
    // dynamic_cast still gives nullptr if the object does not derive from DataViewerBase_cls, so
    // callers need only test the result.
    if (!object) return nullptr;
    for (const char* tag : {"Particle_cls", "VolumeBox_cls", "HeightField_cls", "Streamline_cls"})
        if (object->IsSameAs(tag)) return dynamic_cast<DataViewerBase_cls*>(object);
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colour items

ConfItem_cls* PropertyMaterial_cls::GetPCMaterialColor(int i, int member, bool pickOnly)
{
    // Material slot i and member 0 to 3 (emit, diffuse, ambient, specular) select one colour item.
    // A particle answers all four members whatever pickOnly is. Streamlines and custom grids
    // answer only member 0, and only when pickOnly is set. Every other case gives nullptr. For
    // example, member 2 on a particle gives material i's mCAmbient.
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return nullptr;
    if (object->IsSameAs("Particle_cls")) {
        MaterialParticle_cls* m = static_cast<Particle_cls*>(object)->GetPCMaterial(i);
        if (!m) return nullptr;
        // The array's order is the member numbering used by the OnBtnMaterial* handlers and by the
        // firsts table in GetPCItemColor.
        ConfItem_cls* items[4] = {&m->mCEmit, &m->mCDiffuse, &m->mCAmbient, &m->mCSpecular};
        return member >= 0 && member < 4 ? items[member] : nullptr;
    }
    // Streamline and grid emissions are picked but have no clipboard menu.
    if (pickOnly && member == 0 && object->IsSameAs("Streamline_cls")) {
        MaterialStreamline_cls* m = static_cast<Streamline_cls*>(object)->GetPCMaterial(i);
        return m ? &m->mCEmit : nullptr;
    }
    if (pickOnly && member == 0 && object->IsSameAs("CustomGrid_cls")) {
        // The grid's material is looked up as an attribute by class name and index i. The
        // dynamic_cast turns an attribute of another type into nullptr.
        auto* m = dynamic_cast<MaterialCustomGrid_cls*>(object->GetPCAttributeFromAttribName("MaterialCustomGrid_cls", i));
        return m ? &m->mCEmit : nullptr;
    }
    return nullptr;
}

ConfItem_cls* PropertyMaterial_cls::GetPCItemColor(int id)
{
    // The three page-level buttons map to the page's own items. Every other id is looked for in
    // the particle button blocks.
    if (id == ID_BTN_MATERIAL_AMBIENT) return &mCAmbient;
    if (id == ID_BTN_MATERIAL_DIFFUSE) return &mCDiffuse;
    if (id == ID_BTN_MATERIAL_SPECULAR) return &mCSpecular;
    const int firsts[4] = {ID_BTN_PARTICLE_EMIT_COLOR, ID_BTN_PARTICLE_DIFFUSE_COLOR, ID_BTN_PARTICLE_AMBIENT_COLOR,
                           ID_BTN_PARTICLE_SPECULAR_COLOR};
    // Each member's ids form a block of MAX_MATERIAL starting at its first id, and the offset into
    // the block is the slot. Members are checked in order and the first block holding the id wins,
    // so firsts[member] + 1 means slot 1. pickOnly is false here, so streamline and grid emissions
    // have no clipboard item.
    for (int member = 0; member < 4; member++) {
        const int i = id - firsts[member];
        if (i >= 0 && i < Particle_cls::MAX_MATERIAL) return GetPCMaterialColor(i, member, false);
    }
    return nullptr;
}

void PropertyMaterial_cls::PickColor(ConfItem_cls* item)
{
    // The current colour seeds the dialog. An empty result is taken as a cancel and leaves the
    // item untouched. Otherwise the RGB is written and SyncMaterial(true) runs.
    if (!item) return;
    const ColorRGBA_cls c = item->GetBodyWXColor();
    const std::vector<float> rgb = GetColorFromDialog(wxColour(c.r, c.g, c.b));
    if (rgb.empty()) return;
    item->SetBodyFromData(rgb);
    SyncMaterial(true);
}

void PropertyMaterial_cls::OnBtnAmbient(wxCommandEvent& event)
{
    (void)event;
    PickColor(&mCAmbient);
}

void PropertyMaterial_cls::OnBtnDiffuse(wxCommandEvent& event)
{
    (void)event;
    PickColor(&mCDiffuse);
}

void PropertyMaterial_cls::OnBtnSpecular(wxCommandEvent& event)
{
    (void)event;
    PickColor(&mCSpecular);
}

void PropertyMaterial_cls::OnBtnMaterialEmit(wxCommandEvent& event)
{
    // The slot is the offset of the button id from its member's first id. pickOnly is true, so a
    // streamline or grid emit button also finds its item. A slot with no material gives nullptr,
    // which PickColor ignores.
    PickColor(GetPCMaterialColor(event.GetId() - ID_BTN_PARTICLE_EMIT_COLOR, 0, true));
}

void PropertyMaterial_cls::OnBtnMaterialDiffuse(wxCommandEvent& event)
{
    // Members other than 0 resolve only on particles, because the streamline and grid branches
    // accept member 0 alone.
    PickColor(GetPCMaterialColor(event.GetId() - ID_BTN_PARTICLE_DIFFUSE_COLOR, 1, true));
}

void PropertyMaterial_cls::OnBtnMaterialAmbient(wxCommandEvent& event)
{
    PickColor(GetPCMaterialColor(event.GetId() - ID_BTN_PARTICLE_AMBIENT_COLOR, 2, true));
}

void PropertyMaterial_cls::OnBtnMaterialSpecular(wxCommandEvent& event)
{
    PickColor(GetPCMaterialColor(event.GetId() - ID_BTN_PARTICLE_SPECULAR_COLOR, 3, true));
}

void PropertyMaterial_cls::OnBtnMaterialCustomEdit(wxCommandEvent& event)
{
    // The slot passed to CustomEdit is the offset from ID_BTN_PARTICLE_CUSTOM_EDIT. Without a
    // linked particle nothing happens.
    if (auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls")))
        particle->CustomEdit(event.GetId() - ID_BTN_PARTICLE_CUSTOM_EDIT);
}

// ---------------------------------------------------------------------------------------------
// Colour clipboard

wxString PropertyMaterial_cls::GetStrColorCopy(ConfItem_cls& item)
{
    wxString line;
    // Removing the item's key and prefixing COLOR= lets a colour copied from any item paste into
    // any other, since PasteColorText accepts only that prefix. Replace removes every occurrence
    // of the key, not just the first.
    item.Serialize(line);
    line.Replace(item.mstrKey, "");
    return "COLOR=" + line;
}

bool PropertyMaterial_cls::PasteColorText(const wxString& text, ConfItem_cls& item)
{
    // Text without the COLOR= prefix is refused quietly. Only a malformed colour line gets a
    // warning.
    if (!text.Matches("COLOR=*")) return false;
    ConfItemFLOATARRAY_cls pasted("COLOR=", "0.5 0.5 0.5 1");
    // Only the first line is read, cut at CR or LF, so both line-ending styles work.
    pasted.ReadStrLine(text.BeforeFirst('\n').BeforeFirst('\r'));
    // Three channels make a colour; a fourth number (an alpha) has no place in the item.
    std::vector<float> rgb;
    // Tokens are split on spaces and tabs and parsed with the C locale, so a decimal point is
    // expected whatever the user's locale. Parsing stops at the first token that is not a finite
    // number. "0.1 0.2 nan" yields two values and fails; "0.1 0.2 0.3 1" yields three, and the
    // fourth is never read.
    wxStringTokenizer numbers(pasted.GetBodySTR(), " \t", wxTOKEN_STRTOK);
    while (numbers.HasMoreTokens() && rgb.size() < 3) {
        double v = 0;
        if (!numbers.GetNextToken().ToCDouble(&v) || !std::isfinite(v)) break;
        rgb.push_back((float)v);
    }
    if (rgb.size() < 3) {
        // Only the clipboard's first line is quoted in the warning.
        wxLogWarning(_("A colour needs three numbers; the clipboard holds \"%s\".\n"), text.BeforeFirst('\n'));
        return false;
    }
    // The item changes but the material is not synced here. OnPasteColor does that after a
    // successful paste.
    item.SetBodyFromData(rgb);
    return true;
}

void PropertyMaterial_cls::OnCopyColor(wxCommandEvent& event)
{
    // The control id arrives in event.GetInt(), not event.GetId(). An unknown id or a missing
    // material copies nothing.
    if (ConfItem_cls* item = GetPCItemColor(event.GetInt())) PutClipboardText(GetStrColorCopy(*item));
}

void PropertyMaterial_cls::OnPasteColor(wxCommandEvent& event)
{
    ConfItem_cls* item = GetPCItemColor(event.GetInt());
    wxString text;
    // An unknown id or an unreadable clipboard leaves everything as it was. A refused paste also
    // skips the sync.
    if (!item || !ReadClipboardText(text)) return;
    if (!PasteColorText(text, *item)) return;
    SyncMaterial(true);
}

// ---------------------------------------------------------------------------------------------
// Colour curves

ColorCurve_cls* PropertyMaterial_cls::GetPCColorCurve(int i)
{
    SceneObj_cls* object = GetPCLinkedObj();
    DataViewerBase_cls* viewer = AsCurveOwner(object);
    // A negative index gives nullptr, as does a linked object that is not one of the four viewer
    // classes.
    if (!viewer || i < 0) return nullptr;
    // Only particle objects have a curve per button; the others have one curve.
    return viewer->GetPCColorCurve(object->IsSameAs("Particle_cls") ? i : 0);
}

void PropertyMaterial_cls::OnColorCurve(wxCommandEvent& event)
{
    SceneObj_cls* object = GetPCLinkedObj();
    DataViewerBase_cls* viewer = AsCurveOwner(object);
    if (!viewer) return;
    // The curve index is the offset from ID_BTN_PARTICLE_CURVE_SEND. An index the viewer has no
    // curve for gives nullptr and nothing happens.
    ColorCurve_cls* curve = viewer->GetPCColorCurve(event.GetId() - ID_BTN_PARTICLE_CURVE_SEND);
    if (!curve) return;
    viewer->ClearTexture();
    // The curve is announced as "<object tag>::<curve name>".
    ClassProvider_cls::ProcAfterMath("SelectColorCurve", object->GetStrTag() + "::" + curve->GetStrName());
}

void PropertyMaterial_cls::OnAddColorCurve(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    UndoManager_cls* undo = GetPCUndo();
    if (!AsCurveOwner(object) || !undo) return;
    // n is the current curve count. With nine or more curves nothing is added; with n = 2 the new
    // name is the translated "ColorCurve" plus ".2".
    const int n = object->GetNumAttribute("ColorCurve_cls");
    if (n > 8) return;  // the panels offer "+" up to nine curves
    wxString name = _("ColorCurve") + wxString::Format(".%d", n);
    // A name already taken (curves named in a project) would make the pair's undo delete
    // that other curve.
    if (object->IsAttributeExist(name)) name = object->GetStrUniqueName(name);
    const wxString prefix = object->GetStrTag();
    // The first string of a pair is its undo and the second its redo, so Redo here runs the
    // creation. The curve then exists only through the undo history.
    undo->PushCommandPair(prefix + "::Delete::ColorCurve::" + name, prefix + "::New::ColorCurve::" + name);
    undo->Redo();
    // The page refreshes its own panels so the new curve shows.
    ClassProvider_cls::UpdatePanels(GetName());
}

void PropertyMaterial_cls::OnDeleteColorCurve(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    DataViewerBase_cls* viewer = AsCurveOwner(object);
    UndoManager_cls* undo = GetPCUndo();
    if (!viewer || !undo) return;
    // Always the last curve, and never the only one.
    const int n = object->GetNumAttribute("ColorCurve_cls");
    ColorCurve_cls* curve = n >= 2 ? viewer->GetPCColorCurve(n - 1) : nullptr;
    if (!curve) return;
    const wxString prefix = object->GetStrTag();
    const wxString name = curve->GetStrName();
    wxString block;
    // The curve's settings are serialized, trailing whitespace trimmed, so they can travel as the
    // first pair's undo string.
    curve->Serialize(block);
    block.Trim(true);
    // Both pairs sit inside the "ColorCurveDelete" block. The first pair's redo is "Skip" and its
    // undo writes the saved settings back. The second pair deletes the curve by name and
    // re-creates it on undo.
    undo->OpenBlock("ColorCurveDelete");
    undo->PushCommandPair(prefix + "::" + block, prefix + "::Skip");
    undo->Redo();
    undo->PushCommandPair(prefix + "::New::ColorCurve::" + name, prefix + "::Delete::ColorCurve::" + name);
    undo->Redo();
    undo->CloseBlock("ColorCurveDelete");
    ClassProvider_cls::UpdatePanels(GetName());
}

void PropertyMaterial_cls::OnCopyColorCurve(wxCommandEvent& event)
{
    // The id comes in event.GetInt(), and the lookup goes through GetPCColorCurve. Non-particle
    // viewers therefore always copy curve 0.
    ColorCurve_cls* curve = GetPCColorCurve(event.GetInt() - ID_BTN_PARTICLE_CURVE_SEND);
    if (!curve) return;
    wxString text;
    curve->Serialize(text);
    PutClipboardText(text);
}

void PropertyMaterial_cls::OnPasteColorCurve(wxCommandEvent& event)
{
    SceneObj_cls* object = GetPCLinkedObj();
    ColorCurve_cls* curve = GetPCColorCurve(event.GetInt() - ID_BTN_PARTICLE_CURVE_SEND);
    wxString text;
    // An empty clipboard is ignored. The paste gets the object's tag so its commands are addressed
    // to this object.
    if (!object || !curve || !ReadClipboardText(text) || text.empty()) return;
    curve->Paste(text, object->GetStrTag());
    ClassProvider_cls::UpdatePanels(GetName());
}

// ---------------------------------------------------------------------------------------------
// Textures

wxString PropertyMaterial_cls::ChooseTexture()
{
    // The dialog offers image files with no starting path. A cancel gives an empty string, which
    // the callers test.
    return ChooseFilePath("Select Texture", "IMAGE", wxFileName());
}

void PropertyMaterial_cls::OnTexture(wxCommandEvent& event)
{
    (void)event;
    MultiInputPanel_cls* panel = GetPCLinkedObj() ? GetPCPanel("Texture") : nullptr;
    // The path item is the row after miRowTexture, which must exist in the panel. For example,
    // miRowTexture = 4 needs at least six input items.
    const int row = miRowTexture + 1;
    if (!panel || row < 1 || row >= (int)panel->mVCInputItem.size()) return;
    const wxString path = ChooseTexture();
    // SetPathGUI writes the chosen path through the panel into that row's item.
    if (!path.empty()) PanelRows_cls::SetPathGUI(panel, panel->mVCInputItem[(size_t)row].mpCConfItem, path);
}

void PropertyMaterial_cls::OnClearTexture(wxCommandEvent& event)
{
    (void)event;
    MultiInputPanel_cls* panel = GetPCLinkedObj() ? GetPCPanel("Texture") : nullptr;
    // "None" goes into the same row OnTexture fills with a path.
    if (panel) panel->SetItemSTR(miRowTexture + 1, "None");
}

void PropertyMaterial_cls::OnParticleTexture(wxCommandEvent& event)
{
    auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"));
    // A particle has three texture slots, 0 to 2, each with its own row in miRowTexture. Any other
    // offset, or a missing particle or panel, stops here.
    const int slot = event.GetId() - ID_BTN_PARTICLE_TEXTURE_PATH;
    MultiInputPanel_cls* panel = GetPCPanel("Material.Common");
    if (!particle || !panel || slot < 0 || slot > 2) return;
    const int row = particle->miRowTexture[slot] + 1;
    // The row after the slot's recorded row holds the path and must lie inside the panel's items.
    if (row < 1 || row >= (int)panel->mVCInputItem.size()) return;
    const wxString path = ChooseTexture();
    if (!path.empty()) PanelRows_cls::SetPathGUI(panel, panel->mVCInputItem[(size_t)row].mpCConfItem, path);
}

void PropertyMaterial_cls::OnAddTexture(wxCommandEvent& event)
{
    (void)event;
    // Adding is left to the particle's own command. Nothing happens without a linked particle.
    if (auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"))) particle->AddTextureCommand();
}

void PropertyMaterial_cls::OnDeleteTexture(wxCommandEvent& event)
{
    (void)event;
    // Deleting is left to the particle's own command. Nothing happens without a linked particle.
    if (auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"))) particle->DeleteTextureCommand();
}
