/*
 * Builds the three streamline process panels, one overload per buffer type. Each is a short list
 * of items, with a choice list set just before the item it belongs to. None stores its panel or
 * row indices in the copy, since nothing on them is hidden later. The transform panel colours its
 * offset, rotate and scale rows by axis after FinishSetting, using the row indices CombineConfItem
 * returned.
 */
#include "WIDGETCTRL/MODIFIER/clsStreamProcessPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* StreamProcessPanel_cls::GetPCNewPanel(StreamFilteringBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    // The stream filtering list has three types, while the particle list also offers force hiding.
    wxString types[3] = {_("Show following Streams"), _("Hide following Streams"), _("Force showing")};
    panel->SetChoiceList(3, types);
    panel->CombineConfItem(copy.mCFilteringType, _("FilteringType"), true);
    panel->CombineConfItem(copy.mCFilteringString, _("Streams"), true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* StreamProcessPanel_cls::GetPCNewPanel(StreamSetAlphaBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    wxString types[2] = {_("Larger than crit"), _("Less than crit")};
    panel->SetChoiceList(2, types);
    panel->CombineConfItem(copy.mCSetAlphaType, _("SetAlphaType"), true);
    panel->CombineConfItem(copy.mCCrit, _("Crit"), true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* StreamProcessPanel_cls::GetPCNewPanel(StreamTransformBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    // The indices of the offset, rotate and scale rows are kept for the axis colouring after
    // FinishSetting.
    const int offset = panel->CombineConfItem(copy.mCOffset, _("Offset"), true);
    const int rotate = panel->CombineConfItem(copy.mCRotate, _("Rotate"), true);
    // The six axis orders offered for the rotation.
    wxString orders[6] = {"Z-Y-X", "Z-X-Y", "X-Y-Z", "X-Z-Y", "Y-X-Z", "Y-Z-X"};
    panel->SetChoiceList(6, orders);
    panel->CombineConfItem(copy.mCRotateOrder, _("Rotate Order"), true);
    const int scale = panel->CombineConfItem(copy.mCScale, _("Scale"), true);
    panel->FinishSetting();
    for (int row : {offset, rotate, scale}) panel->SetColorForXYZ((unsigned)row);
    return panel;
}
