#include "FILTER/clsFilterDepth.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

FilterDepth_cls::FilterDepth_cls(wxString name) : FilterBase_cls("FilterDepth_cls", name)
{
    AddOneDimParam("DepthMax", "M", 1.0);
}




void FilterDepth_cls::SyncFromBuffer(FilterDepthBuffer_cls* copy)
{
    if (!copy) return;
    mCConfList.SyncFromCommand(copy->mCConfList);
    SyncronizeParamForFilter("DepthMax", {(float)copy->mCDepthMax.GetBodyDOUBLE()});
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
    mCDepthMax.SetBodyFromData(mpCSource->GetVParam("DepthMax", GetCurrentNT(), false));
}

void FilterDepthBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->SyncFromBuffer(this);
}

MultiInputPanel_cls* FilterDepthBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCDepthMax, _("DepthMax"), true);
    panel->FinishSetting();
    return panel;
}
