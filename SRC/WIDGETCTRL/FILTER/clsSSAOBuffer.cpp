/*
 * Builds the ambient-occlusion filter's editable copy and its panel. Quality, factor, radius and
 * type are held in the conf list. The colour is outside it and goes through mCColorText in both
 * directions. GetPCNewPanel records the colour button's row, and UpdateButtonColor later paints
 * mCColor onto that button.
 */
#include "WIDGETCTRL/FILTER/clsSSAOBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(SSAO_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<SSAO_cls, SSAOBuffer_cls>();
    return kind;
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
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
    mCColorText.WriteBack(*mpCSource);
}

MultiInputPanel_cls* SSAOBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    // Arms the three choices for the next item combined, mCType.
    FilterPanelKind_cls::ArmChoices(*panel, {"Darken", "Lighten", "Both"});
    panel->CombineConfItem(mCType, _("Type"), true);
    panel->CombineSizer(2, _("Quality/Factor"), true);
    // Sets the limit and step just before each item: quality gets 1 to 64, factor 0 to 4, both in
    // steps of 1.
    panel->SetLimit(1, 64);
    panel->mdNextStep = 1;
    panel->CombineConfItem(mCQuality, "", true);
    panel->SetLimit(0, 4);
    panel->mdNextStep = 1;
    panel->CombineConfItem(mCFactor, "", true);
    // The radius is combined with no SetLimit or step of its own.
    panel->CombineConfItem(mCRadius, _("Sampling Radius"), true);
    panel->CombineSizer(2, _("Color"), true);
    panel->SetLimit(0, 1);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCColor, "", true);
    // Keeps the row so UpdateButtonColor can find the button. The button's event text is the
    // filter's name.
    mColorButtonRow = panel->CombineBitmapPanel(kColorButtonId, " ", 30, true);
    panel->mVCInputItem[(size_t)mColorButtonRow].mstrEvent = GetStrName();
    panel->FinishSetting();
    // Runs after FinishSetting. UpdateButtonColor also returns early when the row's window is
    // still null.
    UpdateButtonColor(panel);
    return panel;
}

void SSAOBuffer_cls::UpdateButtonColor(MultiInputPanel_cls* panel)
{
    // mColorButtonRow stays -1 until a panel is built, and the bounds check guards against a panel
    // other than the one built here.
    if (!panel || mColorButtonRow < 0 || mColorButtonRow >= (int)panel->mVCInputItem.size()) return;
    wxWindow* button = panel->mVCInputItem[(size_t)mColorButtonRow].mpCWindow;
    if (!button) return;
    const ColorRGBA_cls c = mCColor.GetBodyWXColor();
    button->SetBackgroundColour(wxColour(c.r, c.g, c.b, c.a));
    button->Refresh(false);
}
