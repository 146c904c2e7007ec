/*
 * Builds the particle object's panels for the object, exporter, information and interpolation
 * pages, and forwards the format pages to ParticleFormatPanel_cls with the object's format. The
 * builders store row numbers on the particle. HideAndShow and UpdateFormatPanel later use those
 * numbers to show the sort rows and the interpolation warning. The path setters turn a chosen file
 * into an edit of the path setting through PanelRows_cls.
 */
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SIMDATA/clsParticleFormat.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/FORMAT/clsParticleFormatPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* ParticlePanel_cls::GetPCNewPanel(Particle_cls& particle, wxWindow* parent)
{
    // The panel is named after the object itself, not a fixed string.
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, particle.GetStrName(), false);
    panel->CombineSizer(2, _("Classify"), true);
    wxString classify[2] = {_("Use Type"), _("Expression")};
    panel->SetChoiceList(2, classify);
    panel->CombineConfItem(particle.mCClassifyType, "", true);
    panel->CombineButton(ID_BTN_PARTICLE_CLASSIFY_EDIT, _("Edit"), 120, true);

    panel->CombineSizer(2, _("Sort"), true);
    // HideAndShow shows the sort frequency row for entries 1 and 2 (the View-Z sorts) and the sort
    // object row for entry 6 ("Object").
    wxString sorts[8] = {_("Not Use"), "View-Z", "View-Z inverse", "Distance", "Distance inverse", "type", _("Object"),
                         _("Distance (skip sort)")};
    panel->SetChoiceList(8, sorts);
    panel->CombineConfItem(particle.mCSortType, _("Sort"), true);
    panel->CombineConfItem(particle.mCDepthMask, _("Depth Mask"), true);
    particle.miRowSortFrequency = panel->CombineConfItem(particle.mCSortFrequency, _("Sort Frequency"), true);
    particle.miRowSortObject = panel->CombineConfItem(particle.mCSortObject, _("Sort Object"), true);

    particle.mRowPath = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(particle.mCPath, "", true);
    panel->CombineButton(ID_BTN_PARTICLE_PATH, "..", 30, true);

    panel->CombineSizer(2, _("Offset"), true);
    // The offset's row is kept only to attach its tooltip after FinishSetting.
    const int offset = panel->CombineConfItem(particle.mCSeqOffset, _("Offset"), true);
    panel->CombineConfItem(particle.mCDataSequence, _("Data Sequence"), true);

    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(particle.mCCastShadow, _("Cast Shadow"), true);
    panel->CombineConfItem(particle.mCTwistRandom, _("Random Twist"), true);
    panel->CombineConfItem(particle.mCStatic, _("Static Data"), true);
    panel->CombineButton(ID_BTN_PARTICLE_RELOAD, _("Reload"), -1, true);
    panel->FinishSetting();
    // The tooltip is set only when the row has a window.
    if (wxWindow* w = PanelRows_cls::GetPCRowWindow(panel, offset)) w->SetToolTip(_("Offset for file sequence index"));
    return panel;
}

MultiInputPanel_cls* ParticlePanel_cls::GetPCNewPanelExporter(Particle_cls& particle, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Exporter", false);
    particle.mRowPathExporter = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(particle.mCPathExporter, "", true);
    panel->CombineButton(ID_BTN_PARTICLE_EXPORT_PATH, "..", 30, true);
    panel->CombineSizer(2, "", true);
    wxString types[2] = {_("Snap Data"), _("Interpolated Data")};
    panel->SetChoiceList(2, types);
    panel->CombineConfItem(particle.mCExportType, "", true);
    wxString directions[2] = {_("Horizontal"), _("Vertical")};
    panel->SetChoiceList(2, directions);
    panel->CombineConfItem(particle.mCExportDir, "", true);
    panel->CombineSizer(2, "", true);
    // The export button's row is stored so it can be made the default button once the panel is
    // finished.
    particle.mRowButtonExporter = panel->CombineBitmapPanel(ID_BTN_PARTICLE_EXPORT, _("Export"), -1, true);
    panel->CombineButton(ID_BTN_PARTICLE_EXPORT_FORMAT, _("Format"), 90, true);
    panel->FinishSetting();
    if (auto* button = dynamic_cast<BitmapPanel_cls*>(PanelRows_cls::GetPCRowWindow(panel, particle.mRowButtonExporter)))
        button->SetDefaultButton();
    return panel;
}

MultiInputPanel_cls* ParticlePanel_cls::GetPCNewPanelInfo(Particle_cls& particle, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Particle.InfoIndex", false);
    panel->CombineConfItem(particle.mCInfoIndex, "Particle Index", true);
    panel->CombineSizer(2, _("ID Search"), true);
    panel->CombineConfItem(particle.mCInfoID, "Particle ID", true);
    panel->CombineButton(ID_BTN_PARTICLE_SEARCH_ID, _("Search"), 60, true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* ParticlePanel_cls::GetPCNewPanelInterpolate(Particle_cls& particle, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Interpolate", true);
    panel->CombineSizer(3, _("Interpolation"), true);
    PanelRows_cls::SetChoices(panel, "InterpType");
    panel->CombineConfItem(particle.mCInterpType, "", true);
    wxString by[2] = {_("by index"), _("by ID")};
    panel->SetChoiceList(2, by);
    panel->CombineConfItem(particle.mCInterpolateBy, "", true);
    // The warning icon has no command id. UpdateFormatPanel shows or hides it through
    // miRowWarning.
    particle.miRowWarning = panel->CombineBitmapPanel(-1, "", 24, true);
    panel->CombineSizer(1, " ", true);
    panel->CombineConfItem(particle.mCUseImageInterp, "Use Image Interpolation", true);
    panel->CombineSizer(1, " ", true);
    panel->CombineConfItem(particle.mCUseTimelagInterp, "Use Timelag Interpolation", true);
    panel->CombineSizer(2, _("Disappear"), true);
    wxString vanish[4] = {_("Constant size"), _("Decrease size"), _("Set to 0"), _("Stocastic")};
    panel->SetChoiceList(4, vanish);
    panel->CombineConfItem(particle.mCVanishSizeType, "", true);
    wxString extrapolate[2] = {_("Constant location"), _("Extrapolate location")};
    panel->SetChoiceList(2, extrapolate);
    panel->CombineConfItem(particle.mCExtrapolateType, "", true);
    panel->FinishSetting();
    // The icon is dressed only when the row's window is a bitmap panel.
    if (auto* icon = dynamic_cast<BitmapPanel_cls*>(PanelRows_cls::GetPCRowWindow(panel, particle.miRowWarning))) {
        icon->AddBitmapStr("wxART_WARNING");
        icon->SetBorder(4, 4);
        icon->SetToolTip(_("Warning: Sorting data with ID by index, or sorting data without ID by ID."));
        icon->Refresh(false);
    }
    return panel;
}

MultiInputPanel_cls* ParticlePanel_cls::GetPCNewPanelFormatMain(Particle_cls& particle, wxWindow* parent)
{
    // The format panels and their updates all dereference mpCFormat, so the particle must have a
    // format.
    return ParticleFormatPanel_cls::GetPCNewPanelFormatMain(*particle.mpCFormat, parent);
}

MultiInputPanel_cls* ParticlePanel_cls::GetPCNewPanelFormatHeader(Particle_cls& particle, wxWindow* parent)
{
    return ParticleFormatPanel_cls::GetPCNewPanelFormatHeader(*particle.mpCFormat, parent);
}

MultiInputPanel_cls* ParticlePanel_cls::GetPCNewPanelFormatBody(Particle_cls& particle, wxWindow* parent)
{
    return ParticleFormatPanel_cls::GetPCNewPanelFormatBody(*particle.mpCFormat, parent);
}

void ParticlePanel_cls::UpdateHeaderPanel(Particle_cls& particle, MNumPainBase_cls* pane)
{
    ParticleFormatPanel_cls::UpdateHeaderPanel(*particle.mpCFormat, pane);
}

void ParticlePanel_cls::UpdateBodyPanel(Particle_cls& particle, MNumPainBase_cls* pane)
{
    ParticleFormatPanel_cls::UpdateBodyPanel(*particle.mpCFormat, pane);
}

bool ParticlePanel_cls::HideAndShow(Particle_cls& particle, MNumPainBase_cls* pane)
{
    // Returns false when there is no pane or it has no panels.
    if (!pane || pane->mVpCMNumPanelLink.empty()) return false;
    MultiInputPanel_cls* panel = pane->mVpCMNumPanelLink[0];
    const long long sort = particle.mCSortType.GetBodyINT();
    // ShowRow runs before the ||, so both rows are updated.
    bool changed = PanelRows_cls::ShowRow(panel, particle.miRowSortFrequency, sort == 1 || sort == 2);
    changed = PanelRows_cls::ShowRow(panel, particle.miRowSortObject, sort == 6) || changed;
    return changed;
}

void ParticlePanel_cls::UpdateFormatPanel(Particle_cls& particle, MNumPainBase_cls* pane)
{
    // Only the "Interpolate" panel is updated. A pane without it is left untouched.
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum("Interpolate") : nullptr;
    if (!panel) return;
    const ParticleFormat_cls& format = *particle.mpCFormat;
    bool hasID = false;
    const long long type = format.mCDataType.GetBodyINT();
    // The ID field names searched depend on the data type: type 0 looks for "ID" or "ID(long
    // long)" in body 0, type 1 for "ID(int)" or "ID(long long)" in body 1. Other types count as
    // having no ID.
    if (type == 0) hasID = format.DoesExistInBody("ID", 0) || format.DoesExistInBody("ID(long long)", 0);
    if (type == 1) hasID = format.DoesExistInBody("ID(int)", 1) || format.DoesExistInBody("ID(long long)", 1);
    const long long by = particle.mCInterpolateBy.GetBodyINT();
    // For example, a body with an ID field and matching "by index" (0) warns, and so does a body
    // without one matched "by ID" (1).
    const bool warn = (hasID && by == 0) || (!hasID && by == 1);
    // The pane is laid out again only when the icon's visibility changed.
    if (PanelRows_cls::ShowRow(panel, particle.miRowWarning, warn)) pane->LayoutNumPanels(true);
}

void ParticlePanel_cls::SetPathGUI(Particle_cls& particle, MultiInputPanel_cls* panel, wxString path)
{
    // The path goes to the mCPath setting of this particle.
    PanelRows_cls::SetPathGUI(panel, &particle.mCPath, path);
}

void ParticlePanel_cls::SetPathGUIExporter(Particle_cls& particle, MultiInputPanel_cls* panel, wxString path)
{
    PanelRows_cls::SetPathGUI(panel, &particle.mCPathExporter, path);
}
