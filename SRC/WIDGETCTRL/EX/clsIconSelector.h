// A strip of square icon cells with one selected and a caption after them; a left press on a
// cell selects it and tells the parent with a combo-box event.
#pragma once
#include <wx/panel.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class IconSelector_cls : public wxPanel, public WidgetCommon_cls, public ClassProvider_cls {
public:
    IconSelector_cls(wxWindow* parent, int id, unsigned int selected, std::vector<wxString> artIds,
                     wxPoint pos = wxDefaultPosition, wxSize size = wxDefaultSize, long style = 0);

    wxWindow* GetPWindow() { return this; }
    void SetItemSize(wxSize size);
    int GetValueInt() const { return mSelected; }
    void SetValueInt(int index);
    int GetSelected(wxMouseEvent& event);
    // The cell under a horizontal pixel position, -1 beside the cells.
    int GetIndexAt(int x) const;
    // The caption shown after the cells.
    wxString GetStrCaption() const;

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    std::vector<wxString> mVstrArt;
    std::vector<wxString> mVStrLabel;
    int mSelected;
    int mItemWidth = 16;
    int mItemHeight = 16;
    int mItemNum = 0;  // counted at every paint
    int mCaptionHeight = 18;
    int mClientWidth = 0;
    int mClientHeight = 0;
    wxSize mSizeAtConstruction;

private:
    wxDECLARE_EVENT_TABLE();
};
