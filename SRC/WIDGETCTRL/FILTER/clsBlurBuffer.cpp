/*
 * Blur filter's panel copy. The constructor lists four plain items under the source's tag, then
 * loads them and the keyed width. The panel binds rows to those items. Write-back sends the items
 * as commands and the width as edited keys.
 */
#include "WIDGETCTRL/FILTER/clsBlurBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(Blur_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<Blur_cls, BlurBuffer_cls>();
    return kind;
}

BlurBuffer_cls::BlurBuffer_cls(Blur_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCType, "Type=", "0", "");
    mCConfList.Add(&mCKernel, "Kernel=", "1", "");
    mCConfList.Add(&mCQuality, "Quality=", "3", "");
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", "");
    // Runs after the items are added, so the list it fills from the source already holds them.
    SyncFromSrc();
}

void BlurBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    mCWidthText.Load(*mpCSource);
}

void BlurBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
    mCWidthText.WriteBack(*mpCSource);
}

MultiInputPanel_cls* BlurBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    // Each two-column group takes the next two items: type and kernel here, width and quality
    // below.
    panel->CombineSizer(2, _("Type"), true);
    FilterPanelKind_cls::ArmChoices(*panel, {"Horizontal", "Vertical", "Both"});
    panel->CombineConfItem(mCType, _("Type"), true);
    FilterPanelKind_cls::ArmChoices(*panel, {"Box", "Gaussian"});
    panel->CombineConfItem(mCKernel, _("Type"), true);
    panel->CombineSizer(2, _("Width/Quality"), true);
    // Limit and step apply to the items combined after them, so quality sets both again before its
    // row.
    panel->SetLimit(0, 0.2);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCWidth, "", true);
    panel->SetLimit(0, 32);
    panel->mdNextStep = 1;
    panel->CombineConfItem(mCQuality, "", true);
    panel->CombineSizer(1, _("Gamma Correction"), true);
    panel->CombineConfItem(mCUseGamma, _("Use"), true);
    panel->FinishSetting();
    return panel;
}
