/*
 * Builds the alpha-removal filter's editable copy, with three switches held in its conf list. The
 * constructor copies the source's tag, adds each switch with its default of "0" and loads the
 * source's values. ForceSrcToSyncBuffer sends the values back through the source list's
 * SyncFromCommand. The panel shows all three switches on one three-item line.
 */
#include "WIDGETCTRL/FILTER/clsRemoveAlphaBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

const FilterPanelKind_cls& GetFilterPanelKind(RemoveAlpha_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<RemoveAlpha_cls, RemoveAlphaBuffer_cls>();
    return kind;
}

RemoveAlphaBuffer_cls::RemoveAlphaBuffer_cls(RemoveAlpha_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCExtremeAlpha, "ExtremeAlpha=", "0", "");
    mCConfList.Add(&mCConvert, "Convert=", "0", "");
    mCConfList.Add(&mCBackgroundTile, "BackgroundTile=", "0", "");
    // Runs after the Add calls so that every item exists to receive a value.
    SyncFromSrc();
}

void RemoveAlphaBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
}

void RemoveAlphaBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
}

MultiInputPanel_cls* RemoveAlphaBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    // The empty label and the count of 3 put the three switches on one unlabeled line.
    panel->CombineSizer(3, "", true);
    panel->CombineConfItem(mCExtremeAlpha, _("Extreme Alpha"), true);
    panel->CombineConfItem(mCConvert, _("Convert to Gray"), true);
    panel->CombineConfItem(mCBackgroundTile, _("Tiled BG"), true);
    panel->FinishSetting();
    return panel;
}
