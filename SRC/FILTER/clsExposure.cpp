#include "FILTER/clsExposure.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

Exposure_cls::Exposure_cls(wxString name) : FilterBase_cls("Exposure_cls", name)
{
    InitializeAndPushParam(GetPCNewParamGroup("Level", "Min", "Max", ""), 0.0, 1.0, 0.0);
    AddOneDimParam("Gamma", "G", 1.0);
    AddOneDimParam("Hue", "H", 0.0);
    AddOneDimParam("Saturation", "S", 0.0);
}



void Exposure_cls::SyncFromBuffer(ExposureBuffer_cls* copy)
{
    if (!copy) return;
    for (FilterGroupText_cls& text : copy->mVCGroupText) text.WriteBack(*this);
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
    mpCSource->SyncFromBuffer(this);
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
    panel->mdNextStep = 10;
    panel->CombineConfItem(mCHue, "", true);
    panel->mdNextStep = 10;
    panel->CombineConfItem(mCSaturation, "", true);
    panel->FinishSetting();
    return panel;
}
