#include "FILTER/clsBlur.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

Blur_cls::Blur_cls(wxString name) : FilterBase_cls("Blur_cls", name)
{
    mCConfList.Add(&mCType, "Type=", "0", mscUpdateTag);
    mCConfList.Add(&mCKernel, "Kernel=", "1", mscUpdateTag);
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", mscUpdateTag);
    AddOneDimParam("Width", "W", 0.01);
}

int Blur_cls::GetIterNum()
{
    const int directions = mCType.GetBodyINT() == 2 ? 2 : 1;
    return mCUseGamma.GetBodyBOOL() ? directions * 2 : directions;
}




void Blur_cls::SyncFromBuffer(BlurBuffer_cls* copy)
{
    if (!copy) return;
    mCConfList.SyncFromCommand(copy->mCConfList);
    copy->mCWidthText.WriteBack(*this);
}

BlurBuffer_cls::BlurBuffer_cls(Blur_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCType, "Type=", "0", "");
    mCConfList.Add(&mCKernel, "Kernel=", "1", "");
    mCConfList.Add(&mCQuality, "Quality=", "3", "");
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", "");
    SyncFromSrc();
}

void BlurBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    mCWidthText.Load(*mpCSource);
}

void BlurBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->SyncFromBuffer(this);
}

MultiInputPanel_cls* BlurBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    panel->CombineSizer(2, _("Type"), true);
    ArmChoices(*panel, {"Horizontal", "Vertical", "Both"});
    panel->CombineConfItem(mCType, _("Type"), true);
    ArmChoices(*panel, {"Box", "Gaussian"});
    panel->CombineConfItem(mCKernel, _("Type"), true);
    panel->CombineSizer(2, _("Width/Quality"), true);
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
