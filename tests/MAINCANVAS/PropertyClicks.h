// Clicks a person makes on the property window's icon strip and on the outliner's rows, and
// the controls of the pages they are made on.
#pragma once
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/WidgetTestUtil.h"

namespace {

// The enabled, shown control of the id within the window (a page's button), the last found.
inline wxWindow* FindEnabledControl(wxWindow* in, int id)
{
    wxWindow* found = nullptr;
    for (wxWindow* child : in->GetChildren()) {
        if (child->GetId() == id && child->IsEnabled() && child->IsShown()) found = child;
        if (wxWindow* deeper = FindEnabledControl(child, id)) found = deeper;
    }
    return found;
}

// A click on the page's icon in the window's strip.
inline void ShowPropertyPage(wtest::Mouse& mouse, Property_cls* property, int page)
{
    IconSelector_cls* strip = property->mpCIconSelector;
    for (size_t cell = 0; cell < strip->mVStrLabel.size(); ++cell)
        if (strip->mVStrLabel[cell] == Property_cls::msPageName[page])
            mouse.Click(strip, wxPoint(37 * (int)cell + 18, 20));
    wtest::Pump(80);
}

// A press on the object's row in the outliner; false when no row shows that name.
inline bool PickInOutliner(wtest::Mouse& mouse, Outliner_cls* outliner, const wxString& name)
{
    OutlinerMain_cls* list = outliner->mpCOutlinerMain;
    list->Refresh();
    list->Update();
    wtest::Pump(40);
    const int row = list->mAstrItemName.Index(name);
    if (row == wxNOT_FOUND) return false;
    const int lh = list->GetLineHeight();
    wtest::Pump(450);  // not a double-click with the press before
    mouse.Click(list, wxPoint(62 + 24 * list->mVDepth.at((size_t)row), row * lh + lh / 2));
    return true;
}

}  // namespace
