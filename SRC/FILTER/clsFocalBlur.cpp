#include "FILTER/clsFocalBlur.h"

#include <wx/intl.h>

#include <cmath>

#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

FocalBlur_cls::FocalBlur_cls(wxString name) : FilterBase_cls("FocalBlur_cls", name)
{
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCType, "Type=", "1", mscUpdateTag);
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", mscUpdateTag);
}

float FocalBlur_cls::GetWidthRatio(float widthBase, float focalDistance)
{
    if (focalDistance == 0.0f) return 0.0f;
    return widthBase / focalDistance;
}



void FocalBlur_cls::SyncFromBuffer(FocalBlurBuffer_cls* copy)
{
    if (copy) mCConfList.SyncFromCommand(copy->mCConfList);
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
    mpCSource->SyncFromBuffer(this);
}

MultiInputPanel_cls* FocalBlurBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    panel->CombineSizer(2, _("Quality"), true);
    panel->mdNextStep = 1.0;
    panel->CombineConfItem(mCQuality, "", true);
    ArmChoices(*panel, {"Simple", "High Quality"});
    panel->CombineConfItem(mCType, "", true);
    panel->CombineSizer(1, _("Gamma Correction"), true);
    panel->CombineConfItem(mCUseGamma, _("Use"), true);
    panel->FinishSetting();
    return panel;
}
