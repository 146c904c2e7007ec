#include "FILTER/clsSSAO.h"

#include <wx/intl.h>

#include <cmath>

#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

SSAO_cls::SSAO_cls(wxString name) : FilterBase_cls("SSAO_cls", name)
{
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCFactor, "Factor=", "0.5", mscUpdateTag);
    mCConfList.Add(&mCRadius, "Radius=", "1", mscUpdateTag);
    mCConfList.Add(&mCType, "Type=", "0", mscUpdateTag);
    InitializeAndPushParam(GetPCNewParamGroup("BaseColor", "R", "G", "B"), 0.0, 0.0, 0.0);
}



unsigned char SSAO_cls::ToByte(double value)
{
    const double c = value * 255.0;
    if (!(c > 0.0)) return 0;
    if (c >= 255.0) return 255;
    return (unsigned char)(int)c;
}

wxColour SSAO_cls::GetWXColor()
{
    ParamGroup_cls* group = GetPCParamGroup("BaseColor");
    std::vector<double> v = group ? group->GetVInterpolatedValue(GetCurrentNT(), true, nullptr, false) : std::vector<double>();
    v.resize(3, 0.0);
    return wxColour(ToByte(v[0]), ToByte(v[1]), ToByte(v[2]), 255);
}

void SSAO_cls::SetBaseColor(std::vector<float> values)
{
    ParamGroup_cls* group = GetPCParamGroup("BaseColor");
    if (!group || values.size() < 3 || group->mVCParameter.size() < 3) return;
    const double t = GetCurrentNT();
    int type = -1;
    double ease = 1.0;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->GetDefaultKeyTypeAndEase(&type, &ease);
    const wxColour shown = GetWXColor();
    const unsigned char before[3] = {shown.Red(), shown.Green(), shown.Blue()};
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("ClrChange");
    for (size_t i = 0; i < 3; ++i) {
        Parameter_cls& member = group->mVCParameter[i];
        if (!std::isfinite(values[i]) || (float)member.GetValue(t) == values[i]) continue;
        // The dialog gives back 8-bit channels: one it left as shown is not keyed again.
        const double byte = std::floor((double)values[i] * 255.0 + 0.5);
        if (byte == (double)before[i]) continue;
        member.SetValueAtCommand(t, (double)values[i],
                                 GetStrListTag(GetStrName()) + "::BaseColor::" + member.GetStrName(), type, ease);
    }
    if (undo) undo->CloseBlock("ClrChange");
}

void SSAO_cls::SyncFromBuffer(SSAOBuffer_cls* copy)
{
    if (!copy) return;
    mCConfList.SyncFromCommand(copy->mCConfList);
    copy->mCColorText.WriteBack(*this);
}

SSAOBuffer_cls::SSAOBuffer_cls(SSAO_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCQuality, "Quality=", "3", "");
    mCConfList.Add(&mCFactor, "Factor=", "0.5", "");
    mCConfList.Add(&mCRadius, "Radius=", "1", "");
    mCConfList.Add(&mCType, "Type=", "0", "");
    SyncFromSrc();
}

void SSAOBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    mCColorText.Load(*mpCSource);
}

void SSAOBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->SyncFromBuffer(this);
}

MultiInputPanel_cls* SSAOBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    ArmChoices(*panel, {"Darken", "Lighten", "Both"});
    panel->CombineConfItem(mCType, _("Type"), true);
    panel->CombineSizer(2, _("Quality/Factor"), true);
    panel->SetLimit(1, 64);
    panel->mdNextStep = 1;
    panel->CombineConfItem(mCQuality, "", true);
    panel->SetLimit(0, 4);
    panel->mdNextStep = 1;
    panel->CombineConfItem(mCFactor, "", true);
    panel->CombineConfItem(mCRadius, _("Sampling Radius"), true);
    panel->CombineSizer(2, _("Color"), true);
    panel->SetLimit(0, 1);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCColor, "", true);
    mColorButtonRow = panel->CombineBitmapPanel(kColorButtonId, " ", 30, true);
    panel->mVCInputItem[(size_t)mColorButtonRow].mstrEvent = GetStrName();
    panel->FinishSetting();
    UpdateButtonColor(panel);
    return panel;
}

void SSAOBuffer_cls::UpdateButtonColor(MultiInputPanel_cls* panel)
{
    if (!panel || mColorButtonRow < 0 || mColorButtonRow >= (int)panel->mVCInputItem.size()) return;
    wxWindow* button = panel->mVCInputItem[(size_t)mColorButtonRow].mpCWindow;
    if (!button) return;
    const ColorRGBA_cls c = mCColor.GetBodyWXColor();
    button->SetBackgroundColour(wxColour(c.r, c.g, c.b, c.a));
    button->Refresh(false);
}
