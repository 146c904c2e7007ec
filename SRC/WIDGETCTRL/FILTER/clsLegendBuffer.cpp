/*
 * Builds the legend filter's editable copy and its input panel. The constructor copies the source
 * list's tag, registers the items through Legend_cls::AddItems and then loads the source's values.
 * SyncFromSrc pulls the source's values into the copy, and ForceSrcToSyncBuffer pushes the copy's
 * values back through the source list's SyncFromCommand. GetPCNewPanel lays out grouped rows, then
 * attaches bitmaps to the Font and Clear buttons after FinishSetting.
 */
#include "WIDGETCTRL/FILTER/clsLegendBuffer.h"

#include <wx/intl.h>

#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

// Function-local static: one kind object, built on the first call and returned on every later
// call. The pointer only picks this overload; its value is never read.
const FilterPanelKind_cls& GetFilterPanelKind(Legend_cls*)
{
    static const FilterPanelKind_cls kind = FilterPanelKind_cls::Of<Legend_cls, LegendBuffer_cls>();
    return kind;
}

LegendBuffer_cls::LegendBuffer_cls(Legend_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    Legend_cls::AddItems(*this, mCConfList, "");
    // Loads values last, because SyncFrom can fill only the items that AddItems has already put in
    // the list.
    SyncFromSrc();
}

void LegendBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
}

void LegendBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->mCConfList.SyncFromCommand(mCConfList);
}

MultiInputPanel_cls* LegendBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    // Adds one bitmap-panel row, vertically centred, whose event text is the filter's name. A
    // drop-down gets bitmap type 0. Returns the row index so that the button can be dressed after
    // FinishSetting.
    auto button = [&](int id, const wxString& label, int width, bool dropDown) {
        const int row = panel->CombineBitmapPanel(id, label, width, true);
        InputItem_cls& item = panel->mVCInputItem[(size_t)row];
        item.mbVCenter = true;
        item.mstrEvent = GetStrName();
        if (dropDown) item.mBitmapType = 0;
        return row;
    };
    // Sets the limit and step just before CombineConfItem so they go to this item. For example,
    // mCTimeScale gets the range 0.2 to 4.0 in steps of 0.2.
    auto number = [&](ConfItem_cls& item, double min, double max, double step, const wxString& label = "") {
        panel->SetLimit(min, max);
        panel->mdNextStep = step;
        panel->CombineConfItem(item, label, true);
    };
    // Each CombineSizer count here matches the rows that follow it: the drop-down, the target text
    // and Clear make three.
    panel->CombineSizer(3, _("Target"), true);
    button(kTargetButtonId, "", 14, true);
    panel->CombineConfItem(mCTarget, "", true);
    const int clear = button(kClearButtonId, "Clear", 24, false);
    panel->CombineSizer(3, _("Time"), true);
    panel->CombineConfItem(mCUseTime, _("Display"), true);
    panel->CombineConfItem(mCFormatTime, "", true);
    const int font = button(kFontButtonId, "Font", 24, false);
    panel->CombineSizer(2, _("Offset"), true);
    number(mCTimeOffsetX, 0, 1, 0.1);
    number(mCTimeOffsetY, 0, 1, 0.1);
    // Comes after the two-row Offset line, so the scale gets a row of its own under the label
    // "Scale".
    number(mCTimeScale, 0.2, 4.0, 0.2, _("Scale"));
    panel->CombineSizer(1, _("Color Curve"), true);
    panel->CombineConfItem(mCUseClrCurve, _("Display"), true);
    panel->CombineSizer(2, _("Offset"), true);
    number(mCClrCurveOffsetX, 0, 1, 0.1);
    number(mCClrCurveOffsetY, 0, 1, 0.1);
    panel->CombineSizer(2, _("Scale"), true);
    number(mCClrCurveScaleX, 0.2, 4.0, 0.1);
    number(mCClrCurveScaleY, 0.2, 4.0, 0.1);
    panel->CombineSizer(2, _("Tics Font Size"), true);
    // A step of 3 on the range 0 to 6 gives the values 0, 3 and 6.
    number(mCClrCurveTicFontSize, 0, 6, 3);
    number(mCClrCurveTicScale, 1, 4, 3);
    panel->FinishSetting();
    // The dynamic_cast leaves the row alone when its window is not a BitmapPanel_cls.
    if (BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)font].mpCWindow))
        b->AddBitmapStr("wxART_FONT", "wxART_FONT_P");
    if (BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)clear].mpCWindow)) {
        b->AddBitmapStr("wxART_CLOSE_PANEL", "wxART_CLOSE_PANEL_P");
        b->SetBitmapStrDisable("wxART_CLOSE_PANEL_D");
    }
    return panel;
}
