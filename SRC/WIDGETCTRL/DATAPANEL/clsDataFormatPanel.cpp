/*
 * Builds the data-file format panels. Each is a new MultiInputPanel_cls bound to config items of
 * the given format object and finished with FinishSetting before it is returned. A choice list,
 * where one is used, is set just before the item it belongs to.
 */
#include "WIDGETCTRL/DATAPANEL/clsDataFormatPanel.h"

#include <wx/intl.h>
#include <wx/window.h>

#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* DataFormatPanel_cls::GetPCNewPanelFormatMain(StreamlineFormat_cls& format, wxWindow* parent)
{
    auto* panel = new MultiInputPanel_cls(parent, "Format.Main", false);
    panel->mLabelWidth = 100;
    wxString choices[2] = {"Verion 0 (xyz u index)", "Version1 (xyz u value index)"};
    panel->SetChoiceList(2, choices);
    panel->CombineConfItem(format.mCVersion, wxString(), true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* DataFormatPanel_cls::GetPCNewPanelDF3(VolumeFormat_cls& format, wxWindow* parent)
{
    auto* panel = new MultiInputPanel_cls(parent, "DF3Option", false);
    wxString choices[3] = {"unsighed byte", "unsighed short", "float"};
    panel->SetChoiceList(3, choices);
    // The three choices follow the order of the list above.
    panel->CombineConfItem(format.mCDF3GZBitType, ".gz data type", true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* DataFormatPanel_cls::GetPCNewPanelVDB(VolumeFormat_cls& format, wxWindow* parent)
{
    auto* panel = new MultiInputPanel_cls(parent, "VDBOption", false);
    panel->CombineConfItem(format.mCVDBGridName, _("Grid Name"), true);
    panel->CombineConfItem(format.mCVDBUseInactive, _("Use inactive"), true);
    const int box = panel->CombineConfItem(format.mCVDBBoxSize, _("Box Size"), true);
    panel->FinishSetting();
    // The box-size row is found by the index CombineConfItem returned. Its tooltip goes on the
    // row's main window and on every non-null sub-window, so it shows wherever the row is hovered.
    InputItem_cls& row = panel->mVCInputItem[(size_t)box];
    if (row.mpCWindow) row.mpCWindow->SetToolTip(_("Box size. 0 for automatic"));
    for (wxWindow* w : row.mVpCWindow)
        if (w) w->SetToolTip(_("Box size. 0 for automatic"));
    return panel;
}
