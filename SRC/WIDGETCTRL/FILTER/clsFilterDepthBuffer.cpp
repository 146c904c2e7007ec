/*
 * Depth filter's panel copy of one value, "DepthMax=". It is listed in the conf list yet loaded
 * from the keyed group at the current time. It is written back both through the list's commands
 * and as the filter's param.
 */
#include "WIDGETCTRL/FILTER/clsFilterDepthBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(FilterDepth_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<FilterDepth_cls, FilterDepthBuffer_cls>();
    return kind;
}

FilterDepthBuffer_cls::FilterDepthBuffer_cls(FilterDepth_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCDepthMax, "DepthMax=", "1", "");
    SyncFromSrc();
}

void FilterDepthBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    // Overwrites what the list sync just copied with the keyed value at the current time, leaving
    // out the expression.
    mCDepthMax.SetBodyFromData(mpCSource->GetVParam("DepthMax", GetCurrentNT(), false));
}

void FilterDepthBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
    mpCSource->SyncronizeParamForFilter("DepthMax", {(float)mCDepthMax.GetBodyDOUBLE()});
}

MultiInputPanel_cls* FilterDepthBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCDepthMax, _("DepthMax"), true);
    panel->FinishSetting();
    return panel;
}
