/*
 * Glare filter's panel copy. Three plain items go through the conf list as commands, and five
 * keyed values go through group texts, with enhance and fade splitting one group. The panel it
 * builds is remembered. A type change or a reload hides the number/offset row for fog glow and
 * shows it for streaks, then lays out the page around it.
 */
#include "WIDGETCTRL/FILTER/clsGlareBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(Glare_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<Glare_cls, GlareBuffer_cls>();
    return kind;
}

GlareBuffer_cls::GlareBuffer_cls(Glare_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCType, "Type=", "0", "");
    mCConfList.Add(&mCQuality, "Quality=", "3", "");
    mCConfList.Add(&mCNumber, "Number=", "3", "");
    mVCGroupText.emplace_back(mCWidth, "Width");
    mVCGroupText.emplace_back(mCOffset, "Offset");
    mVCGroupText.emplace_back(mCCrit, "Crit");
    // Enhance is member 0 and fade member 1 of the "Enh./Fade" group, each a slice of one member.
    mVCGroupText.emplace_back(mCEnhance, "Enh./Fade", 0, 1);
    mVCGroupText.emplace_back(mCFade, "Enh./Fade", 1, 1);
    SyncFromSrc();
}

void GlareBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    for (FilterGroupText_cls& text : mVCGroupText) text.Load(*mpCSource);
    // A type changed elsewhere (undo, a script) shows in the panel's rows as well.
    if (mpCPanel) HideAndShow();
}

void GlareBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
    for (FilterGroupText_cls& text : mVCGroupText) text.WriteBack(*mpCSource);
}

MultiInputPanel_cls* GlareBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    FilterPanelKind_cls::ArmChoices(*panel, {"Streaks", "Fog glow"});
    panel->CombineConfItem(mCType, _("Type"), true);
    // The row's index is kept so HideAndShow can find it among the panel's items.
    mNumberRow = panel->CombineSizer(2, _("Number/Offset"), true);
    panel->CombineConfItem(mCNumber, "", true);
    panel->mdNextStep = 1;
    panel->CombineConfItem(mCOffset, "", true);
    panel->CombineSizer(2, _("Width/Quality"), true);
    panel->SetLimit(0, 0.2);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCWidth, "", true);
    panel->SetLimit(1, 32);
    panel->mdNextStep = 1;
    panel->CombineConfItem(mCQuality, "", true);
    panel->SetLimit(0, 16);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCCrit, _("Criterion"), true);
    panel->CombineSizer(2, _("Enhance/Fade"), true);
    panel->SetLimit(0, 16);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCEnhance, "", true);
    panel->CombineConfItem(mCFade, "", true);
    panel->FinishSetting();
    // Combo box events reach HookFunc01, which rechecks the number row.
    panel->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_COMBOBOX, -1, "");
    // A fog glow's panel starts without the rays' line, not only after its type is chosen.
    if (mCType.GetBodyINT() == 1) panel->mVCInputItem[(size_t)mNumberRow].Hide();
    // Kept after the build so a later reload can update the rows; the hide above runs before this,
    // without the relayout.
    mpCPanel = panel;
    return panel;
}

void GlareBuffer_cls::HideAndShow()
{
    // With no panel yet, or a row index outside its items, there is nothing to change.
    if (!mpCPanel || mNumberRow < 0 || mNumberRow >= (int)mpCPanel->mVCInputItem.size()) return;
    InputItem_cls& line = mpCPanel->mVCInputItem[(size_t)mNumberRow];
    bool changed = false;
    const long long type = mCType.GetBodyINT();
    if (type == 0)
        changed = line.Show(true);
    else if (type == 1)
        changed = line.Hide();
    // Other type values, and a row already in the wanted state, skip the relayout.
    if (!changed) return;
    // The panel sits in a pane inside a scrolled page: its height changes theirs.
    wxWindow* pane = mpCPanel->GetParent();
    wxWindow* holder = pane ? pane->GetParent() : nullptr;
    wxWindow* page = holder ? holder->GetParent() : nullptr;
    mpCPanel->Layout();
    // Freezing the page keeps the resize and layout from showing piecemeal until Thaw below.
    if (page) page->Freeze();
    if (holder) {
        const wxRect r = holder->GetRect();
        // The holder keeps its place and width and takes its best height for the panel's new size.
        holder->SetSize(r.x, r.y, r.width, holder->GetBestSize().GetHeight());
    }
    if (page) {
        page->Layout();
        // A posted size event makes the page handle its new layout once more after this call.
        page->PostSizeEvent();
        page->Thaw();
    } else if (pane) {
        pane->Layout();
    }
}

void GlareBuffer_cls::HookFunc01(wxCommandEvent&)
{
    HideAndShow();
}
