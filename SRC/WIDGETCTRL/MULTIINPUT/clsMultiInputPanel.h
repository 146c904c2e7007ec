// The settings panel that model classes generate instead of laying out dialogs by hand: rows
// are appended in reading order, each bound to a configuration item, a line, a push button or a
// bitmap panel; FinishSetting builds the controls. Every edit of an item row is committed by
// the row as an undoable command pair, after which the owner's hooks run.
#pragma once
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <vector>

#include "CORE/clsHookItem.h"
#include "CORE/clsIdRanges.h"
#include "WIDGETCTRL/MULTIINPUT/clsHookCtrl.h"
#include "WIDGETCTRL/MULTIINPUT/clsInputItem.h"

class ConfItem_cls;
class wxBoxSizer;
class wxSizerItem;
class wxStaticText;

enum {
    ID_MENU_COPY_COLOR = ID_MENU_COLOR_CLIPBOARD_FIRST,
    ID_MENU_PASTE_COLOR,
    ID_MENU_COPY_COLOR_CURVE,
    ID_MENU_PASTE_COLOR_CURVE,
};

class MultiInputPanel_cls : public wxScrolled<wxPanel> {
public:
    MultiInputPanel_cls(wxWindow* parent, wxString name, bool noUndo);
    ~MultiInputPanel_cls() override;
    static MultiInputPanel_cls* Initialize(MultiInputPanel_cls** out, wxWindow* parent, wxString name, bool noUndo);

    // Options for the next row.
    void SetLimit(double min, double max);
    void SetChoiceList(unsigned int count, wxString* choices);
    void ClearItemProperty();

    // Appending rows; each returns the new row's index.
    int CombineConfItem(ConfItem_cls& item, wxString label, bool enable);
    int CombineSizer(int count, wxString label, bool enable);
    int CombineButton(int id, wxString label, int width, bool enable);
    int CombineBitmapPanel(int id, wxString label, int width, bool enable);
    void CombineToDummy(int i, ConfItem_cls& item);

    void FinishSetting();
    void MakeGeometry();
    // Lays the rows out with the row labels as wide as the panel's width allows.
    bool Layout() override;
    wxBoxSizer* GetPNewSizer(wxBoxSizer* main, InputItem_cls& row);

    void UpdateValues(int i);
    void SyncFromGUI();
    void SetItemSTR(int i, wxString text);
    // Takes a text typed into the item's field and not yet confirmed as Enter takes it (one
    // command pair), so that a button reading the item acts on what the field shows.
    void CommitTypedText(ConfItem_cls* item);
    void SetHook(HookItem_cls* item, HookFunc_t func, int eventType, int row, wxString tag);
    InputItem_cls* GetRefCItem(int windowId);
    InputItem_cls* GetPCInputItem(ConfItem_cls* item);
    int GetItemId(int i);
    void OnItemChange(wxCommandEvent& event);

    // Axis tints and the value menu of colour and colour-curve buttons.
    void SetColorForXYZ(unsigned int i);
    void SetColorForXYZMinMax(unsigned int i, unsigned int j, unsigned int k);
    void OnBtnRight(wxMouseEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    // The entries of the value menu of a kind: (id, text) pairs; none for other kinds.
    static std::vector<std::pair<int, wxString>> GetValueMenuEntries(int kind);

    std::vector<InputItem_cls> mVCInputItem;
    wxBoxSizer* mpCMainSizer = nullptr;
    wxSizerItem* mpCSpacer = nullptr;
    HookCtrl_cls* mpCHookCtrl;
    bool mbNoUndo;
    bool mbShowWarning = false;
    wxWindow* mpCWarning = nullptr;
    // Whether the row labels may get narrower than their column when the panel is narrow; set
    // for the panels of a pane (resizable layout panels), not for windows fitted to their rows.
    bool mbLabelsGiveWay = false;
    int mMinWidth = 250;
    int mLabelWidth = 120;
    int mProportion = 1;
    int mNextMenuType = -1;
    bool mbNextNoUndo = false;
    bool mbNextLimit = false;
    double mdNextMin = -1;
    double mdNextMax = -1;
    double mdNextStep = 0;
    std::vector<wxString> mVstrNextChoice;
    int mMenuID = -1;

    // The narrowest a row label of the given column width may get.
    static int GetLabelMinWidth(int labelWidth);

protected:
    // With labels that give way, the panel's best width is that of its rows with every label at
    // its narrowest, so that a narrow parent gives it less than the full label column rather
    // than cutting rows off.
    wxSize DoGetBestSize() const override;

private:
    // A row of the main sizer that starts with a label, and the label column's full width.
    struct LabelRow_cls {
        wxSizerItem* mpCLine;
        wxStaticText* mpCLabel;
        int mWidth;
    };
    // The labels' width that the row items leave at this panel width: the full column when
    // every row fits, otherwise narrower by what the widest row lacks, down to each minimum.
    void FitLabels(int width);
    // The width a line needs with its label at the given width.
    static int GetLineWidth(const LabelRow_cls& row, int labelWidth);

    std::vector<LabelRow_cls> mVCLabelRow;

    wxDECLARE_EVENT_TABLE();
};
