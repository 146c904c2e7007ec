/*
 * Builds the overlay filter's editable copy and its panel. The path, sequence offset, sequence and
 * fit items live in the copy's conf list. Alpha does not: mCAlphaText loads it alongside SyncFrom
 * and writes it back alongside SyncFromCommand. The panel's ".." button is found by its offset
 * from the path line's row.
 */
#include "WIDGETCTRL/FILTER/clsOverlayBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(Overlay_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<Overlay_cls, OverlayBuffer_cls>();
    return kind;
}

OverlayBuffer_cls::OverlayBuffer_cls(Overlay_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    // Key and default for each item. The path defaults to "NONE" and the others to "0".
    mCConfList.Add(&mCPath, "strPath=", "NONE", "");
    mCConfList.Add(&mCSequenceOffset, "sequenceOffset=", "0", "");
    mCConfList.Add(&mCSequence, "Sequence=", "0", "");
    mCConfList.Add(&mCFit, "Fit=", "0", "");
    SyncFromSrc();
}

void OverlayBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    // Alpha is outside the conf list, so it needs its own load after the list sync.
    mCAlphaText.Load(*mpCSource);
}

void OverlayBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
    mCAlphaText.WriteBack(*mpCSource);
}

MultiInputPanel_cls* OverlayBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    mPathRow = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(mCPath, "", true);
    panel->CombineButton(kBrowseButtonId, "..", 30, true);
    panel->CombineSizer(2, _("Offset"), true);
    panel->CombineConfItem(mCSequenceOffset, "", true);
    panel->CombineConfItem(mCSequence, _("Image Sequence"), true);
    panel->CombineSizer(2, _("Alpha"), true);
    // Limits the alpha item to the range 0 to 1.
    panel->SetLimit(0, 1);
    panel->CombineConfItem(mCAlpha, "", true);
    panel->CombineConfItem(mCFit, _("Fit"), true);
    panel->FinishSetting();
    // mPathRow + 2 skips the sizer row and the path row to reach the ".." button. Any row inserted
    // between them would move that target.
    if (wxButtonEX* browse = dynamic_cast<wxButtonEX*>(panel->mVCInputItem[(size_t)mPathRow + 2].mpCWindow))
        browse->mstrEventText = GetStrName();
    return panel;
}
