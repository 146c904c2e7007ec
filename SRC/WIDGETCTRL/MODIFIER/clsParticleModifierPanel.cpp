/*
 * Builds the particle modifiers' panels, with one GetPCNewPanel overload per buffer type. Each
 * adds lines with CombineSizer and items with CombineConfItem, then closes with FinishSetting. The
 * apparent-size, particle-size and filtering builders store the panel and the indices of their
 * optional rows in the copy. Their HideAndShow overloads later toggle those rows through
 * PanelRows_cls::ShowRow and report whether any row changed. Warning icons and tool tips are
 * attached only after FinishSetting. GetSortType reads the owning particle object's sort setting.
 */
#include "WIDGETCTRL/MODIFIER/clsParticleModifierPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

namespace {

// The shared tip for the two warnings about relying on sorting while the owner ignores it; it is
// translated with _() where it is used.
const char* const GstrSortWarning =
    "Warning: Modification is performed during sorting process, but sorting is set to be ignored. See object "
    "property panel.";

// The warning picture of a bitmap row, with its tool tip.
void SetWarning(MultiInputPanel_cls* panel, int row, const wxString& tip)
{
    // A row whose window is not a BitmapPanel_cls is left as it is.
    if (auto* icon = dynamic_cast<BitmapPanel_cls*>(PanelRows_cls::GetPCRowWindow(panel, row))) {
        icon->AddBitmapStr("wxART_WARNING");
        icon->SetBorder(4, 4);
        icon->SetToolTip(tip);
        // Redraws the icon without erasing the background first.
        icon->Refresh(false);
    }
}

// Copies at most 12 texts into a fixed array for SetChoiceList, and texts after the twelfth are
// dropped. For example, the nine dependency names pass through in full and n becomes 9.
void Choices(MultiInputPanel_cls* panel, std::initializer_list<wxString> texts)
{
    wxString list[12];
    unsigned n = 0;
    for (const wxString& t : texts)
        if (n < 12) list[n++] = t;
    panel->SetChoiceList(n, list);
}

}  // namespace

long long ParticleModifierPanel_cls::GetSortType(SceneObj_cls* owner)
{
    Particle_cls* particle = dynamic_cast<Particle_cls*>(owner);
    // A null or non-particle owner gives 0, so it is treated like an owner whose sort kind is 0
    // and the sort warnings show.
    return particle ? particle->mCSortType.GetBodyINT() : 0;
}

MultiInputPanel_cls* ParticleModifierPanel_cls::GetPCNewPanel(ParticleTweakBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    // its labels are longer than the common label column
    panel->mLabelWidth = 150;
    panel->CombineSizer(3, _("Billboard Focus (YPR)"), true);
    // The step is set again before each of the three angles, so each one gets a step of 10.
    for (ConfItem_cls* angle : {(ConfItem_cls*)&copy.mCY, (ConfItem_cls*)&copy.mCP, (ConfItem_cls*)&copy.mCR}) {
        panel->mdNextStep = 10;
        panel->CombineConfItem(*angle, "", true);
    }
    Choices(panel, {"YPR", "RPY"});
    panel->CombineConfItem(copy.mCBillboardRotOrder, _("Rotate Order"), true);
    panel->CombineSizer(1, _("Store Values*"), true);
    // The indices of the two store rows are kept so their tool tips can be set after
    // FinishSetting.
    const int store = panel->CombineConfItem(copy.mCStoreValue, "", true);
    panel->CombineSizer(1, _("Store ID(long long)"), true);
    const int storeID = panel->CombineConfItem(copy.mCStoreIDLongLong, "", true);
    panel->CombineSizer(2, _("Tex Atras"), true);
    panel->CombineConfItem(copy.mCTexAtrasX, "", true);
    panel->CombineConfItem(copy.mCTexAtrasY, "", true);
    panel->CombineConfItem(copy.mCShadowClipMax, _("Shadow Clip"), true);
    panel->FinishSetting();
    // The common tail appended to both store tool tips.
    const wxString tail =
        wxString(" ") + _("A few modifiers use them. If unchecked, you can save memory usage, but some modifiers become invalid.");
    if (wxWindow* w = PanelRows_cls::GetPCRowWindow(panel, store)) w->SetToolTip(_("Store values* in interpolated data structure.") + tail);
    if (wxWindow* w = PanelRows_cls::GetPCRowWindow(panel, storeID))
        w->SetToolTip(_("Store ID(long long) in interpolated data structure.") + tail);
    return panel;
}

MultiInputPanel_cls* ParticleModifierPanel_cls::GetPCNewPanel(ModifyApparentSizeBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("Target Type"), true);
    Choices(panel, {_("All"), "type 0", "type 1", "type 2", "type 3"});
    panel->CombineConfItem(copy.mCTargetType, "", true);
    // The warning row is a bitmap row with no id. Its index is kept in the copy for HideAndShow,
    // and SetWarning fills it later.
    copy.miRowWarning = panel->CombineBitmapPanel(-1, "", 24, true);
    const wxString powers[4] = {"power 0.5", "power 1", "power 1.5", "power 2"};
    // One loop builds the min block and the max block through references to the copy's items. Each
    // block has a line with the limit and alpha check boxes, then a line with the value (limited
    // to 0..1, step 0.01) and its power choice.
    struct Limit {
        ConfItem_cls &limit, &alpha, &value, &power;
        wxString check, label;
    } limits[2] = {{copy.mCLimitApparentMin, copy.mCModifyAlphaMin, copy.mCMinApparent, copy.mCPowerAlphaMin,
                    _("Limit Apparent Size Min"), _("Min Apparent")},
                   {copy.mCLimitApparentMax, copy.mCModifyAlphaMax, copy.mCMaxApparent, copy.mCPowerAlphaMax,
                    _("Limit Apparent Size Max"), _("Max Apparent")}};
    for (Limit& l : limits) {
        panel->CombineSizer(2, "", true);
        panel->CombineConfItem(l.limit, l.check, true);
        panel->CombineConfItem(l.alpha, _("Modify Alpha"), true);
        panel->CombineSizer(2, l.label, true);
        panel->SetLimit(0, 1);
        panel->mdNextStep = 0.01;
        panel->CombineConfItem(l.value, "", true);
        wxString p[4] = {powers[0], powers[1], powers[2], powers[3]};
        panel->SetChoiceList(4, p);
        panel->CombineConfItem(l.power, "", true);
    }
    panel->FinishSetting();
    SetWarning(panel, copy.miRowWarning, _(GstrSortWarning));
    // Stored so that HideAndShow can reach this panel later.
    copy.mpCPanel = panel;
    return panel;
}

bool ParticleModifierPanel_cls::HideAndShow(ModifyApparentSizeBuffer_cls& copy, SceneObj_cls* owner)
{
    // The warning shows only for sort kind 0, which includes an owner that is not a particle
    // object.
    return PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowWarning, GetSortType(owner) == 0);
}

MultiInputPanel_cls* ParticleModifierPanel_cls::GetPCNewPanel(ModifyParticleSizeBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("Target Type"), true);
    Choices(panel, {_("All"), "type 0", "type 1", "type 2", "type 3"});
    panel->CombineConfItem(copy.mCTargetType, "", true);
    Choices(panel, {_("Size"), _("Alpha")});
    panel->CombineConfItem(copy.mCTargetAttrib, "", true);
    panel->CombineSizer(2, _("Dependency"), true);
    Choices(panel, {"Index depend", "Size depend", "ID depend", "Value0", "Value1", "Value2", "X", "Y", "Z"});
    panel->CombineConfItem(copy.mCDependType, _("Dependency"), true);
    copy.miRowWarning = panel->CombineBitmapPanel(-1, "", 24, true);
    panel->CombineSizer(2, _("Color Curve"), true);
    // The color curve index is limited to 0..8.
    panel->SetLimit(0, 8);
    panel->CombineConfItem(copy.mCColorCurveIndex, "", true);
    Choices(panel, {"R", "G", "B", "A", _("Luminance"), _("Brightness")});
    panel->CombineConfItem(copy.mCChannelType, "", true);
    panel->FinishSetting();
    SetWarning(panel, copy.miRowWarning,
               _("Warning: To use Dependency Value*, option to store Values* must be enabled in Particke Teak Modifier"));
    copy.mpCPanel = panel;
    return panel;
}

bool ParticleModifierPanel_cls::HideAndShow(ModifyParticleSizeBuffer_cls& copy, SceneObj_cls*)
{
    const long long depend = copy.mCDependType.GetBodyINT();
    // Dependencies 3 to 5 are Value0 to Value2 in the list built above. For example, 4 (Value1)
    // shows the warning and 6 (X) hides it.
    return PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowWarning, depend >= 3 && depend <= 5);
}

MultiInputPanel_cls* ParticleModifierPanel_cls::GetPCNewPanel(ParticleFilteringBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    Choices(panel, {_("Show following particles"), _("Hide following particles"), _("Force showing"),
                    _("Force Hiding")});
    panel->CombineConfItem(copy.mCFilteringType, _("FilteringType"), true);
    panel->CombineSizer(2, _("Classify by"), true);
    Choices(panel, {_("Particle index"), _("Particle ID"), _("Distance")});
    panel->CombineConfItem(copy.mCIndexType, "", true);
    copy.miRowWarning = panel->CombineBitmapPanel(-1, "", 24, true);
    // CombineSizer returns the line's row index, so the whole distance line can be shown or hidden
    // as one.
    copy.miRowDistance = panel->CombineSizer(2, "", true);
    Choices(panel, {_("Less than"), _("Greater than")});
    panel->CombineConfItem(copy.mCDistanceType, "", true);
    panel->CombineConfItem(copy.mCCritDistance, _("Crit"), true);
    copy.miRowParticles = panel->CombineConfItem(copy.mCFilteringString, _("Particles"), true);
    panel->FinishSetting();
    SetWarning(panel, copy.miRowWarning, _(GstrSortWarning));
    copy.mpCPanel = panel;
    return panel;
}

bool ParticleModifierPanel_cls::HideAndShow(ParticleFilteringBuffer_cls& copy, SceneObj_cls* owner)
{
    // Index 2 of the classify list is Distance, after particle index and particle ID.
    const bool distance = copy.mCIndexType.GetBodyINT() == 2;
    // Each ShowRow call comes before the "|| changed", so every row is updated. With changed
    // first, short-circuiting would skip the later rows once one had changed.
    bool changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowWarning, distance && GetSortType(owner) == 0);
    changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowDistance, distance) || changed;
    changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowParticles, !distance) || changed;
    return changed;
}

MultiInputPanel_cls* ParticleModifierPanel_cls::GetPCNewPanel(ParticleDownsizingBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    Choices(panel, {_("by index"), _("by ID")});
    panel->CombineConfItem(copy.mCDownsizeType, _("Downsizing Type"), true);
    // The downsize value is limited to 1..10000 with a step of 3.
    panel->SetLimit(1, 10000);
    panel->mdNextStep = 3;
    panel->CombineConfItem(copy.mCDownsize, "", true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* ParticleModifierPanel_cls::GetPCNewPanel(ParticleExcludeBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineConfItem(copy.mCTarget, _("Target"), true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* ParticleModifierPanel_cls::GetPCNewPanel(ParticleMergeBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("Target"), true);
    ModifierPanel_cls::AddObjectPicker(panel, copy.GetStrName());
    panel->CombineConfItem(copy.mCTarget, "", true);
    panel->FinishSetting();
    return panel;
}
