/*
 * Focal-blur filter's panel copy. Three plain items are listed under the source's tag, copied in
 * from the source's list and sent back as commands. It holds no keyed groups.
 */
#include "WIDGETCTRL/FILTER/clsFocalBlurBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(FocalBlur_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<FocalBlur_cls, FocalBlurBuffer_cls>();
    return kind;
}

FocalBlurBuffer_cls::FocalBlurBuffer_cls(FocalBlur_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCQuality, "Quality=", "3", "");
    mCConfList.Add(&mCType, "Type=", "1", "");
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", "");
    SyncFromSrc();
}

void FocalBlurBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
}

void FocalBlurBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
}

MultiInputPanel_cls* FocalBlurBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    panel->CombineSizer(2, _("Quality"), true);
    // Quality and the type choice share a two-column row. The choices are armed just before the
    // type item, so they go to its row.
    panel->mdNextStep = 1.0;
    panel->CombineConfItem(mCQuality, "", true);
    FilterPanelKind_cls::ArmChoices(*panel, {"Simple", "High Quality"});
    panel->CombineConfItem(mCType, "", true);
    panel->CombineSizer(1, _("Gamma Correction"), true);
    panel->CombineConfItem(mCUseGamma, _("Use"), true);
    panel->FinishSetting();
    return panel;
}
