/*
 * Builds the particle object's material-page input panels and keeps their rows and colours in step
 * with the settings. The builders combine rows into a MultiInputPanel_cls and store the returned
 * row numbers on the particle or material. HideAndShowMaterialCommon, HideAndShowMaterial and the
 * colour updaters later use those numbers, often plus an offset such as +1 for the item after a
 * sizer, so the order in which rows are combined here must match those offsets. The colour
 * updaters find each material's panel again by the panel name stored on the material when its
 * panel was built.
 */
#include "WIDGETCTRL/DATAPANEL/clsParticleMaterialPanel.h"

#include <wx/intl.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsTextureProvider.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

namespace {

// Returns the row's window as a bitmap panel, or null when the row does not exist or its window is
// some other kind.
BitmapPanel_cls* Bitmap(MultiInputPanel_cls* panel, int row)
{
    InputItem_cls* item = PanelRows_cls::GetPCRow(panel, row);
    return item ? dynamic_cast<BitmapPanel_cls*>(item->mpCWindow) : nullptr;
}

// A colour row of a mirror item: its edit only changes the copy, the page keys it into the
// group (the copy is in no list, so a settings pair of its own could restore nothing).
int ColourLine(MultiInputPanel_cls* panel, ConfItem_cls& item, const wxString& label, int swatchId, int& swatch)
{
    // The sizer row is returned and the swatch's row goes out through swatch. The limit, step,
    // no-undo flag and menu type are set before each item is combined so that they apply to it.
    const int line = panel->CombineSizer(2, label, true);
    panel->SetLimit(0, 1);
    panel->mdNextStep = 0.1;
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(item, "", true);
    panel->mNextMenuType = 0;
    swatch = panel->CombineBitmapPanel(swatchId, " ", 30, true);
    return line;
}

// Same no-undo combine as the colour item in ColourLine, for the size and alpha rows of the
// material panel.
void MirrorRow(MultiInputPanel_cls* panel, ConfItem_cls& item, const wxString& label)
{
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(item, label, true);
}

// Returns whether the row's visibility changed, which callers collect into their own return value.
bool Show(MultiInputPanel_cls* panel, int row, bool show)
{
    return PanelRows_cls::ShowRow(panel, row, show);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// "Material.Common"

MultiInputPanel_cls* ParticleMaterialPanel_cls::GetPCNewPanelCommon(Particle_cls& particle, wxWindow* parent)
{
    // The common panel's rows are texture slots, point size, alpha threshold and sphere depth.
    // Their row numbers go onto the particle for HideAndShowMaterialCommon and
    // UpdateButtonColorMaterial.
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Material.Common", false);
    panel->mLabelWidth = 80;
    panel->CombineSizer(2, _("Shader"), true);
    PanelRows_cls::SetChoices(panel, "ShaderDissolve");
    panel->CombineConfItem(particle.mCDissolve, "", true);
    wxString passes[2] = {_("1 pass"), _("2 pass")};
    panel->SetChoiceList(2, passes);
    panel->CombineConfItem(particle.mCTwoPass, "", true);

    // The stored slot count is clamped to 1..3; for example 0 gives one slot and 5 gives three.
    // UpdateButtonColorMaterial clamps the same way.
    const int slots = (int)std::clamp(particle.mCTextureNum.GetBodyINT(), 1LL, 3LL);
    std::vector<int> deleteRows;
    // All three slot rows are reset first, so a slot that is not built keeps -1 and
    // UpdateButtonColorMaterial skips it.
    for (int i = 0; i < 3; i++) particle.miRowTexture[i] = -1;
    for (int i = 0; i < slots; i++) {
        const bool last = i == slots - 1;
        // Each slot's sizer holds four items: the path, "..", "+" and "Delete". The path item is
        // therefore the sizer row + 1.
        particle.miRowTexture[i] = panel->CombineSizer(4, _("Texture") + wxString::Format(" %d", i), true);
        panel->CombineConfItem(particle.mCTexturePath[i], "", true);
        panel->CombineButton(ID_BTN_PARTICLE_TEXTURE_PATH + i, "..", 30, true);
        panel->CombineButton(ID_BTN_PARTICLE_TEXTURE_ADD, "+", 30, last);
        // Delete is enabled only on the last slot and never on slot 0. With one slot no Delete is
        // enabled; with three slots only slot 2's is.
        deleteRows.push_back(panel->CombineBitmapPanel(ID_BTN_PARTICLE_TEXTURE_DELETE, "Delete", 24, last && i != 0));
    }

    particle.miRowPointSizeLine = panel->CombineSizer(2, _("Point Size"), true);
    wxString modes[2] = {_("Constant size"), _("Depend on distance")};
    panel->SetChoiceList(2, modes);
    panel->CombineConfItem(particle.mCDependDistance, "", true);
    // Each SetLimit/mdNextStep pair is set just before the item it bounds.
    panel->SetLimit(0, 1000);
    particle.miRowDistance = panel->CombineConfItem(particle.mCDistanceBase, "", true);
    panel->SetLimit(0, 100);
    particle.miRowPointSize = panel->CombineConfItem(particle.mCPointSizeFactor, _("Point Size"), true);
    panel->SetLimit(0, 1);
    panel->mdNextStep = 1;
    particle.miRowAlphaCrit = panel->CombineConfItem(particle.mCAlphaCrit, _("Alpha Crit"), true);
    panel->SetLimit(0, 4);
    panel->mdNextStep = 4;
    particle.miRowSphereDepth = panel->CombineConfItem(particle.mCSphereDepth, _("Division Depth"), true);
    // The row windows are looked up only after FinishSetting.
    panel->FinishSetting();

    for (int row : deleteRows) PanelRows_cls::SetCloseButton(panel, row, 3, 4);
    // The tooltip is set only when the row and its window both exist.
    if (InputItem_cls* row = PanelRows_cls::GetPCRow(panel, particle.miRowDistance); row && row->mpCWindow)
        row->mpCWindow->SetToolTip(_("Show particles at this distance as n pixeled dot"));
    if (InputItem_cls* row = PanelRows_cls::GetPCRow(panel, particle.miRowAlphaCrit); row && row->mpCWindow)
        row->mpCWindow->SetToolTip(_("Ignore particles with size-depend-alpha less than this value"));
    return panel;
}

// ---------------------------------------------------------------------------------------------
// One material

MultiInputPanel_cls* ParticleMaterialPanel_cls::GetPCNewPanelMaterial(Particle_cls& particle, wxWindow* parent, int i)
{
    // A null material, for an index with no material, gives a null panel.
    MaterialParticle_cls* material = particle.GetPCMaterial(i);
    if (!material) return nullptr;
    const int n = particle.GetNumMaterial();
    // For example, with n = 1 and i = 0, "+" is enabled if MAX_MATERIAL is above 1 and Delete
    // stays disabled.
    const bool last = i == n - 1;
    return GetPCNewPanelMaterial(*material, parent, "Material." + wxString::Format("%d", i), i,
                                 last && n < Particle_cls::MAX_MATERIAL, last && n >= 2);
}

// Builds one material's rows in a fixed order, because HideAndShowMaterial addresses rows by the
// stored row numbers plus offsets. index offsets the per-material button ids.
MultiInputPanel_cls* ParticleMaterialPanel_cls::GetPCNewPanelMaterial(MaterialParticle_cls& m, wxWindow* parent,
                                                                      wxString panelName, int index, bool addEnabled,
                                                                      bool deleteEnabled)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, panelName, false);
    // UpdateButtonColor finds this panel again by this name.
    m.mstrPanelName = panelName;

    panel->CombineSizer(4, "", true);
    panel->CombineConfItem(m.mCCustomName, "", true);
    wxString bases[3] = {_("Point Material"), _("Billboard Material"), _("Sphere Material")};
    panel->SetChoiceList(3, bases);
    panel->CombineConfItem(m.mCBaseType, "", true);
    panel->CombineButton(ID_BTN_PARTICLE_MATERIAL_ADD, "+", 30, addEnabled);
    const int remove = panel->CombineBitmapPanel(ID_BTN_PARTICLE_MATERIAL_DELETE, "Delete", 24, deleteEnabled);

    panel->CombineSizer(3, "", true);
    wxString colourTypes[2] = {_("Constant Color"), _("Use Color Curve")};
    panel->SetChoiceList(2, colourTypes);
    panel->CombineConfItem(m.mCColorCurveType, "", true);
    // Entry 10, "Lua Script", is the value HideAndShowMaterial checks (D == 10) to show the script
    // row.
    wxString depends[11] = {"Index depend", "Size depend", "ID depend", "Value0",    "Value1",    "Value2",
                            "X depend",     "Y depend",    "Z depend",  "Sort index", "Lua Script"};
    panel->SetChoiceList(11, depends);
    // HideAndShowMaterial enables this row and the next one (the curve index) only while the
    // colour curve type is 1.
    m.miRowDepend = panel->CombineConfItem(m.mCColorCurveDepend, _("Dependency"), true);
    panel->CombineConfItem(m.mCColorCurveIndex, "", true);

    panel->mLabelWidth = 80;
    m.miRowScript = panel->CombineSizer(1, "Lua Script", true);
    panel->CombineButton(ID_BTN_PARTICLE_CUSTOM_EDIT + index, _("Edit"), 60, true);

    // The three shader choices follow as rows +1, +2 and +3, one per base type, and
    // HideAndShowMaterial shows just one of them. The blend type comes after them.
    m.miRowShader = panel->CombineSizer(4, _("Shader"), true);
    PanelRows_cls::SetChoices(panel, "ShaderParticlePoint");
    panel->CombineConfItem(m.mCShaderTypePoint, "", true);
    PanelRows_cls::SetChoices(panel, "ShaderParticleBillboard");
    panel->CombineConfItem(m.mCShaderTypeBillboard, "", true);
    PanelRows_cls::SetChoices(panel, "ShaderParticleSphere");
    panel->CombineConfItem(m.mCShaderTypeSphere, "", true);
    PanelRows_cls::SetChoices(panel, "BlendType");
    panel->CombineConfItem(m.mCBlendType, "", true);

    m.miRowLOD = panel->CombineSizer(2, "LOD", true);
    panel->CombineConfItem(m.mCLODThreshold, _("Threshold"), true);
    panel->CombineConfItem(m.mCLODCritRadius, _("Crit Radius"), true);
    m.miRowFlat = panel->CombineSizer(1, _("Flat"), true);
    panel->CombineConfItem(m.mCShaderFlat, "", true);
    m.miRowToon = panel->CombineSizer(2, _("Threshold/Bold"), true);
    panel->CombineConfItem(m.mCToonThreshold, "", true);
    panel->CombineConfItem(m.mCToonBoldness, "", true);

    panel->CombineSizer(3, _("SizeFactor"), true);
    wxString sizeTypes[2] = {_("Use Data"), _("Constant(1)")};
    panel->SetChoiceList(2, sizeTypes);
    panel->CombineConfItem(m.mCSizeType, "", true);
    panel->mbNextNoUndo = true;
    // The sphere size factor combined next is row miRowSizePoint + 1. HideAndShowMaterial shows
    // one of the two by base type.
    m.miRowSizePoint = panel->CombineConfItem(m.mCSizeFactorPoint, "", true);
    MirrorRow(panel, m.mCSizeFactorSphere, "");

    // Adding index gives each material its own swatch ids. The header spaces these bases 10 apart,
    // so the ids stay distinct for indices 0 to 9.
    m.miRowEmit = ColourLine(panel, m.mCEmit, _("Emit Script"), ID_BTN_PARTICLE_EMIT_COLOR + index, m.miRowEmitSwatch);
    m.miRowAmbient =
        ColourLine(panel, m.mCAmbient, _("Ambient"), ID_BTN_PARTICLE_AMBIENT_COLOR + index, m.miRowAmbientSwatch);
    m.miRowDiffuse =
        ColourLine(panel, m.mCDiffuse, _("Diffuse"), ID_BTN_PARTICLE_DIFFUSE_COLOR + index, m.miRowDiffuseSwatch);
    m.miRowSpecular =
        ColourLine(panel, m.mCSpecular, _("Specular"), ID_BTN_PARTICLE_SPECULAR_COLOR + index, m.miRowSpecularSwatch);

    panel->CombineSizer(2, _("Alpha"), true);
    wxString alphaTypes[2] = {_("No Modify"), _("Square Inverse")};
    panel->SetChoiceList(2, alphaTypes);
    panel->CombineConfItem(m.mCAlphaType, "", true);
    MirrorRow(panel, m.mCAlphaFactor, "");
    // Shown only when the alpha type is 1, "Square Inverse".
    m.miRowAlphaMod = panel->CombineSizer(2, _("Base/Max"), true);
    MirrorRow(panel, m.mCAlphaModBase, "");
    // The 0..4 limit is set just before the alpha max item.
    panel->SetLimit(0, 4);
    MirrorRow(panel, m.mCAlphaModMax, "");

    panel->CombineSizer(2, _("Texture"), true);
    wxString textureTypes[2] = {_("Not Use"), _("Use Texture")};
    panel->SetChoiceList(2, textureTypes);
    panel->CombineConfItem(m.mCTextureType, "", true);
    panel->CombineConfItem(m.mCTextureIndex, "", true);
    panel->FinishSetting();

    PanelRows_cls::SetCloseButton(panel, remove, 3, 4);
    // Only swatches that exist are made to send events; a missing row is skipped.
    for (int row : {m.miRowEmitSwatch, m.miRowAmbientSwatch, m.miRowDiffuseSwatch, m.miRowSpecularSwatch})
        if (BitmapPanel_cls* swatch = Bitmap(panel, row)) swatch->mbSendEvent = true;
    return panel;
}

// ---------------------------------------------------------------------------------------------
// "ColorCurve"

MultiInputPanel_cls* ParticleMaterialPanel_cls::GetPCNewPanelColorCurve(Particle_cls& particle, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "ColorCurve", false);
    panel->mLabelWidth = 100;
    std::vector<ColorCurve_cls*> curves;
    // Curves are collected until GetPCColorCurve returns null. With none, the panel has no rows.
    for (int k = 0; ColorCurve_cls* c = particle.GetPCColorCurve(k); k++) curves.push_back(c);
    const int n = (int)curves.size();
    std::vector<int> sendRows, deleteRows;
    for (int k = 0; k < n; k++) {
        const bool last = k == n - 1;
        // Each curve's row has three items: its send panel, "+" and "Delete". The row is labelled
        // with the curve's name.
        panel->CombineSizer(3, curves[(size_t)k]->GetStrName(), true);
        panel->mNextMenuType = 1;  // right click: "Copy Color Curve" / "Paste Color Curve"
        sendRows.push_back(panel->CombineBitmapPanel(ID_BTN_PARTICLE_CURVE_SEND + k, "Send to Editor", -1, true));
        // "+" and "Delete" are combined with proportion 0. The proportion is then set back to 1 so
        // the next row's send panel is combined with 1.
        panel->mProportion = 0;
        // "+" is enabled on the last row while n <= 8: with 8 curves it is still offered, with 9
        // it is not.
        panel->CombineButton(ID_BTN_PARTICLE_CURVE_ADD, "+", 30, last && n <= 8);
        deleteRows.push_back(panel->CombineBitmapPanel(ID_BTN_PARTICLE_CURVE_DELETE, "Delete", 24, last && n >= 2));
        panel->mProportion = 1;
    }
    panel->FinishSetting();
    // After FinishSetting, each send panel is linked to its curve by position and redrawn.
    for (int k = 0; k < n; k++) {
        if (BitmapPanel_cls* send = Bitmap(panel, sendRows[(size_t)k])) {
            send->mbSendEvent = true;
            send->SetColorCurveLink(curves[(size_t)k]);
            send->SetBorder(1, 1);
            send->Refresh(false);
        }
        PanelRows_cls::SetCloseButton(panel, deleteRows[(size_t)k], 3, 3);
    }
    return panel;
}

// ---------------------------------------------------------------------------------------------
// Rules and colours

int ParticleMaterialPanel_cls::HideAndShowMaterialCommon(Particle_cls& particle, MNumPainBase_cls* pane)
{
    // Returns 0 when there is no pane or the pane has no panels.
    if (!pane || pane->mVpCMNumPanelLink.empty()) return 0;
    MultiInputPanel_cls* panel = pane->mVpCMNumPanelLink[0];
    // The distance item is enabled only for "Depend on distance" (value 1).
    if (InputItem_cls* distance = PanelRows_cls::GetPCRow(panel, particle.miRowDistance))
        distance->Enable(particle.mCDependDistance.GetBodyINT() == 1);
    // The point-size rows show while any material has base 0 (point). The division depth row shows
    // while any material has base 2 (sphere).
    const bool points = particle.DoesMatereialBaseExist(0);
    bool changed = Show(panel, particle.miRowPointSizeLine, points);
    // Show is called before the ||, so every row is updated even after an earlier change.
    changed = Show(panel, particle.miRowPointSize, points) || changed;
    changed = Show(panel, particle.miRowSphereDepth, particle.DoesMatereialBaseExist(2)) || changed;
    return changed ? 1 : 0;
}

int ParticleMaterialPanel_cls::HideAndShowMaterial(MaterialParticle_cls& m, MultiInputPanel_cls* panel)
{
    // Single-letter copies of the choices, read once for the rules below.
    const long long B = m.mCBaseType.GetBodyINT();
    const long long P = m.mCShaderTypePoint.GetBodyINT();
    const long long L = m.mCShaderTypeBillboard.GetBodyINT();
    const long long S = m.mCShaderTypeSphere.GetBodyINT();
    const long long C = m.mCColorCurveType.GetBodyINT();
    const long long D = m.mCColorCurveDepend.GetBodyINT();
    const long long A = m.mCAlphaType.GetBodyINT();
    for (int row : {m.miRowDepend, m.miRowDepend + 1})
        if (InputItem_cls* item = PanelRows_cls::GetPCRow(panel, row)) item->Enable(C == 1);
    bool changed = Show(panel, m.miRowAlphaMod, A == 1);
    changed = Show(panel, m.miRowFlat, B >= 2) || changed;
    bool lighting = false;
    // Shows either the point or the sphere size row, and exactly one of the three shader rows.
    auto base = [&](bool point, bool sphere, bool pointShader, bool billboardShader, bool sphereShader) {
        changed = Show(panel, m.miRowSizePoint, point) || changed;
        changed = Show(panel, m.miRowSizePoint + 1, sphere) || changed;
        changed = Show(panel, m.miRowShader + 1, pointShader) || changed;
        changed = Show(panel, m.miRowShader + 2, billboardShader) || changed;
        changed = Show(panel, m.miRowShader + 3, sphereShader) || changed;
    };
    // A point material is lit only with point shader 2. A base outside 0..2 matches no branch: its
    // size, shader, toon and LOD rows keep their state, and the colour rows are hidden.
    if (B == 0) {
        base(true, false, true, false, false);
        changed = Show(panel, m.miRowToon, false) || changed;
        changed = Show(panel, m.miRowLOD, false) || changed;
        lighting = P == 2;
    } else if (B == 1) {
        base(false, true, false, true, false);
        changed = Show(panel, m.miRowToon, false) || changed;
        // LOD is shown only for billboard shader 1.
        changed = Show(panel, m.miRowLOD, L == 1) || changed;
        lighting = true;
    } else if (B == 2) {
        base(false, true, false, false, true);
        // Toon threshold/boldness is shown only for sphere shader 2.
        changed = Show(panel, m.miRowToon, S == 2) || changed;
        // Level of detail is a billboard setting: a sphere does not keep it shown.
        changed = Show(panel, m.miRowLOD, false) || changed;
        lighting = true;
    }
    // The emit row is never hidden; ambient, diffuse and specular follow lighting.
    for (int row : {m.miRowAmbient, m.miRowDiffuse, m.miRowSpecular}) changed = Show(panel, row, lighting) || changed;
    // The script row needs both a colour curve (C == 1) and the "Lua Script" dependency (D == 10).
    changed = Show(panel, m.miRowScript, C == 1 && D == 10) || changed;
    return changed ? 1 : 0;
}

void ParticleMaterialPanel_cls::UpdateButtonColorMaterial(Particle_cls& particle, MNumPainBase_cls* pane)
{
    // With no pane, the texture colours are skipped. The material loop below still runs, and each
    // UpdateButtonColor call then returns at once.
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum("Material.Common") : nullptr;
    if (panel) {
        TextureProvider_cls* textures = ClassProvider_cls::GetPCTextureProvider();
        ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
        const int slots = (int)std::clamp(particle.mCTextureNum.GetBodyINT(), 1LL, 3LL);
        for (int i = 0; i < slots; i++) {
            // Sizer row + 1 is the slot's path item.
            InputItem_cls* path = PanelRows_cls::GetPCRow(panel, particle.miRowTexture[i] + 1);
            if (!path || particle.miRowTexture[i] < 0) continue;
            // Without a texture provider, the status 1 keeps the row white. Status 0 gives the
            // error colour, 2 the warning colour, and any other status white.
            const int status = textures ? textures->GetLoadStatus(particle.mCTexturePath[i].GetBodySTR()) : 1;
            wxColour colour = *wxWHITE;
            if (colours && status == 0) colour = colours->GetColor("Error");
            if (colours && status == 2) colour = colours->GetColor("Warning");
            path->SetBackgroundColour(colour);
            if (path->mpCWindow) path->mpCWindow->Refresh();
        }
    }
    // Every material is visited until GetPCMaterial returns null.
    for (int i = 0; MaterialParticle_cls* m = particle.GetPCMaterial(i); i++) UpdateButtonColor(*m, pane);
}

void ParticleMaterialPanel_cls::UpdateButtonColor(MaterialParticle_cls& m, MNumPainBase_cls* pane)
{
    // The panel is looked up by the name stored when it was built. A material without a panel on
    // this pane is skipped.
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum(m.mstrPanelName) : nullptr;
    if (!panel) return;
    const std::pair<int, ConfItem_cls*> swatches[] = {{m.miRowEmitSwatch, &m.mCEmit},
                                                      {m.miRowAmbientSwatch, &m.mCAmbient},
                                                      {m.miRowDiffuseSwatch, &m.mCDiffuse},
                                                      {m.miRowSpecularSwatch, &m.mCSpecular}};
    for (const auto& s : swatches) {
        InputItem_cls* row = PanelRows_cls::GetPCRow(panel, s.first);
        if (!row || !row->mpCWindow) continue;
        const ColorRGBA_cls c = s.second->GetBodyWXColor();
        // Alpha is forced to 255, so the swatch shows the colour opaque whatever its alpha is.
        row->mpCWindow->SetBackgroundColour(wxColour(c.r, c.g, c.b, 255));
        row->mpCWindow->Refresh();
    }
}
