// The outliner panel: a header with the "View" and "Select" menus and the zoom, split and fold
// buttons above the drawn list of the scene tree (OutlinerMain_cls). Its one setting, the
// font-size index that sets the row height, lives only as long as the panel.
#pragma once
#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsIdRanges.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class OutlinerMain_cls;
class TextButton_cls;

enum {
    ID_BTN_OUTLINER_VIEW = ID_HEADER_MENU_BTN_FIRST,
    ID_BTN_OUTLINER_SELECT,
    ID_MENU_OBJECT_DESELECT = ID_MENU_DESELECT_FIRST,
};

class Outliner_cls : public wxPanelEX, public ConfListContainer_cls, public ClassProvider_cls {
public:
    Outliner_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~Outliner_cls() override;

    void SetToDefaultParam();
    int GetFontSize() const { return (int)mCFontSize.GetBodyINT(); }
    int GetLineHeight() const;
    // Index + step within 0 to 6; repaints in any case.
    void Zoom(int step);
    // Repaints the list for "ALL" and "OUTLINER".
    void UpdatePanels(const wxString& tags);
    void ProcAfterMath(const wxString& word, const wxString& argument);

    void OnMenuView(wxCommandEvent& event);
    void OnMenuSelect(wxCommandEvent& event);
    void OnDeselect(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    OutlinerMain_cls* mpCOutlinerMain = nullptr;
    TextButton_cls* mpCBtnView = nullptr;
    TextButton_cls* mpCBtnSelect = nullptr;
    ConfItemINT_cls mCFontSize;

private:
    wxDECLARE_EVENT_TABLE();
};
