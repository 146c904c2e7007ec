// What the graph editor and the colour-curve editor share: the link to one parameter group
// (kept as its path and resolved at every use), the navigator position on the horizontal axis,
// the members' values there and the active key as settings items that the numerical panel
// edits, their write-back as undoable commands, the channel row with its lock toggles, the
// key buttons and the refresh of the strips and the curve canvas that the editors create.
#pragma once
#include <wx/stopwatch.h>

#include "CORE/clsConfItem.h"
#include "CORE/clsIdRanges.h"
#include "TIMELINE/clsTimeline.h"

class BitmapPanel_cls;
class ColorCurve_cls;
class GraphEditorTics_cls;
class GraphNaviCurrent_cls;
class GraphNumericalPanel_cls;
class GraphPanel_cls;
class ParamGroup_cls;
class TextButton_cls;
class TimelineAA_cls;
class wxBoxSizer;
class wxButton;
class wxStaticText;

enum {
    ID_BTN_GE_DROPDOWN = ID_PANEL_HEAD_BTN_FIRST,
    ID_BTN_GE_PIN,
    ID_BTN_GE_LINK,
    ID_BTN_GE_RESCALE,
    ID_BTN_GE_ADD_KEY,
    ID_BTN_GE_REM_KEY,
    ID_BTN_GE_PREV_KEY,
    ID_BTN_GE_NEXT_KEY,
    ID_BTN_GE_LOCK0,  // to 5128, one per channel
    ID_BTN_GE_LOCK3 = ID_EDITOR_BTN_FIRST + 9,
    ID_BTN_GE_ZOOM_IN,
    ID_BTN_GE_ZOOM_OUT,
    ID_BTN_GE_ZOOM_AUTO,
    ID_BTN_CC_KEY_COLOR,
    ID_BTN_CC_FLIP,
    ID_BTN_CC_SWAP_RGB,
    ID_BTN_CC_TEMPLATE0 = ID_CURVE_TEMPLATE_BTN_FIRST,  // to 5155
    ID_BTN_CC_TEMPLATE11 = ID_CURVE_TEMPLATE_BTN_LAST,
    ID_CHK_GE_SNAPPING,
    ID_MENU_GE_SELECTOR_FIRST = ID_MENU_SELECTOR_LIST_FIRST,  // to 6080: the entries of the group selector
    ID_MENU_GE_SELECTOR_LAST = ID_MENU_SELECTOR_LIST_LAST,
    ID_MENU_GE_NUM_PANEL = ID_MENU_PANEL_SHOW_FIRST,
    ID_MENU_GE_EXTRAPOLATE_ALL_OFF = ID_MENU_EXTRAPOLATE_FIRST + 2,
    ID_MENU_GE_EXTRAPOLATE_ALL_ON,
    ID_BTN_CC_MENU_EDIT = ID_HEADER_MENU_BTN_FIRST + 3,
};

class EditorBase_cls : public Timeline_cls {
public:
    EditorBase_cls(wxString editorClass, wxWindow* parent);
    ~EditorBase_cls() override;

    void SetToDefaultParamBase();
    ParamGroup_cls* GetPCParamGroup();
    double GetNaviCurrent();
    bool IsUpdateTooFast();
    bool IsColorCurveEditor() const { return mstrEditorClass == "ColorCurveEditor_cls"; }
    // The colour curve whose channel group this is; null for any other group.
    static ColorCurve_cls* GetPCColorCurveOf(ParamGroup_cls* group);

    void UpdateGraphs();
    void UpdateNumPanels();
    void UpdateLock();
    void DisableLock();
    void SyncronizeParamToPanel(bool inBlock);
    void SyncronizeKeyToPanel();
    void SyncronizeTicsToGraph();
    void MoveNextKey(int direction);

    // The address under which member i's commands are built; the group's own for the path.
    wxString GetStrMemberPath(ParamGroup_cls* group, int i);
    wxString GetStrCommandPath();

    // The windows both editors build alike: the link row (pin, header label, drop-down, show
    // button), the range row, the ruler row, the graph row (channel column, value ruler,
    // canvas) and the key buttons. The colour-curve mode goes to the strips and the canvas.
    wxBoxSizer* ConstructLinkRow();
    // The header bar with "View", the editor's own menu and "Key", and the hidden numerical
    // panel; returns the panel's main sizer.
    wxBoxSizer* ConstructHeaderAndNumPanel(TextButton_cls*& middle, int middleId, const char* middleWord);
    wxBoxSizer* ConstructRangeRow();
    wxBoxSizer* ConstructTicsRow(const wxString& label);
    wxBoxSizer* ConstructGraphRow();
    void AddKeyButtons(wxBoxSizer* row);
    // The View menu below its button; the Key menu ("Copy Key", "Paste Key", "Delete").
    void PopupViewMenu();
    void OnMenuKey(wxCommandEvent& event);
    // Shows or hides the numerical panel by "NumPanelShown=".
    void HideAndShowNumPanel();
    void OnHideAndShowNumPanel(wxCommandEvent& event);
    // Enabled with a linked group, showing its "Linked=".
    void UpdateLinkButton();
    // "DeleteObject" and "RenameObject" of the linked object; true when the link changed.
    bool ProcObjectNotice(const wxString& word, const wxString& argument);
    // The panel state read back: header label, closed sections and the value range.
    void ApplyReadState();
    void StoreViewY();
    // The key clipboard text under the given header (empty without selected keys), and the
    // paste of such a text at the navigator into the linked group, as one undo step.
    wxString GetStrCopySelectedKeys(const wxString& header);
    void PasteKeys(const wxString& text, const wxString& header);

    void OnAddKey(wxCommandEvent& event);
    void OnRemKey(wxCommandEvent& event);
    void OnDeleteSelectedKey(wxCommandEvent& event);
    void OnLinked(wxCommandEvent& event);
    void OnLock(wxCommandEvent& event);
    void OnPinMode(wxCommandEvent& event);
    void OnLR(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    int miLastUpdateMs = 0;
    wxStopWatch mStopWatch;
    wxString mstrEditorClass;

    ConfItemSTR_cls mCLinkedParamGroup;
    ConfItemBOOL_cls mCPinned;
    ConfItemFLOAT_cls mCNaviCurrent;
    ConfItemBOOL_cls mCNumPanelShown;
    ConfItemSTRINGARRAY_cls mCClosedItem;
    ConfItemFLOATARRAY_cls mCViewY;
    ConfItemFLOAT_cls mCCurrent[4];
    ConfItemINT_cls mCActiveParamIndex;
    ConfItemFLOAT_cls mCActiveKeyXnorm;
    ConfItemFLOAT_cls mCActiveKeyValue;
    ConfItemUINT_cls mCActiveKeyType;
    ConfItemFLOAT_cls mCActiveKeyEaseFactor;

    GraphNumericalPanel_cls* mpCNumPanel = nullptr;
    // The "View" and "Key" menu buttons and the range strip are the timeline base's pointers.
    wxStaticText* mpCTextHeader = nullptr;
    BitmapPanel_cls* mpCButtonLink = nullptr;
    BitmapPanel_cls* mpCButtonShowNum = nullptr;
    GraphEditorTics_cls* mpCTicsH = nullptr;
    GraphEditorTics_cls* mpCTicsV = nullptr;
    GraphNaviCurrent_cls* mpCNavi = nullptr;
    GraphPanel_cls* mpCGraph = nullptr;
    wxButton* mpCButtonAddKey = nullptr;
    wxButton* mpCButtonRemKey = nullptr;
    wxButton* mpCButtonPrevKey = nullptr;
    wxButton* mpCButtonNextKey = nullptr;
    wxStaticText* mpCTextChannel[4] = {nullptr, nullptr, nullptr, nullptr};
    BitmapPanel_cls* mpCButtonLock[4] = {nullptr, nullptr, nullptr, nullptr};
    ParamGroup_cls* mpCLastGroup = nullptr;  // only compared, never used

private:
    wxDECLARE_EVENT_TABLE();
};
