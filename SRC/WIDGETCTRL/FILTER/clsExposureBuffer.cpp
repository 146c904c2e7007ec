/*
 * Exposure filter's panel copy. Its four values come only from keyed groups: they are loaded as
 * text at the current time and written back only where their text changed. The conf list is synced
 * in but gets no items of its own.
 */
#include "WIDGETCTRL/FILTER/clsExposureBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(Exposure_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<Exposure_cls, ExposureBuffer_cls>();
    return kind;
}

ExposureBuffer_cls::ExposureBuffer_cls(Exposure_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mVCGroupText.emplace_back(mCLevel, "Level");
    mVCGroupText.emplace_back(mCGamma, "Gamma");
    mVCGroupText.emplace_back(mCHue, "Hue");
    mVCGroupText.emplace_back(mCSaturation, "Saturation");
    SyncFromSrc();
}

void ExposureBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    for (FilterGroupText_cls& text : mVCGroupText) text.Load(*mpCSource);
}

void ExposureBuffer_cls::ForceSrcToSyncBuffer()
{
    // Only the keyed groups go back; the conf list, which holds no items here, is not sent as
    // commands.
    for (FilterGroupText_cls& text : mVCGroupText) text.WriteBack(*mpCSource);
}

MultiInputPanel_cls* ExposureBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    panel->SetLimit(0, 16);
    panel->mdNextStep = 0.3;
    panel->CombineConfItem(mCLevel, _("Level"), true);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCGamma, _("Gamma"), true);
    panel->CombineSizer(2, _("Hue/Saturation"), true);
    // Hue and saturation share one two-column row, and each steps by 10.
    panel->mdNextStep = 10;
    panel->CombineConfItem(mCHue, "", true);
    panel->mdNextStep = 10;
    panel->CombineConfItem(mCSaturation, "", true);
    panel->FinishSetting();
    return panel;
}
