// The parameter rows of a timeline: one owner-drawn, scrolled list of every animatable value.
// Scene objects, under each its own groups, its attributes and data processors, under those
// their groups, under each group its members; then the "Scene Filter" branch with the filters.
// Each row has its name column left of the sash and, right of it, the strip the model draws
// (a member's keys, a group's band, a data viewer's loaded frames). Every paint records one
// entry per row in each hit list, so that the row under the pointer addresses them all.
#pragma once
#include <wx/arrstr.h>

#include <list>
#include <vector>

#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "TIMELINE/clsTimelineBase.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsStringButtonCtrl.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/SCENE/clsSceneObjViewerBase.h"

class Attribute_cls;
class ParamGroup_cls;
class Parameter_cls;
class ParentObj_cls;
class SceneObj_cls;
class TextCtrlWithDrag_cls;
class wxIcon;
class wxMenu;

enum {
    ID_MENU_TL_RENAME = ID_MENU_RENAME_KEY_FIRST,
    ID_MENU_TL_INSERT_KEY,
};

class TimelineParam_cls : public TimelineBase_cls,
                          public ScrollPanel_cls,
                          public Parser_cls,
                          public SceneObjViewerBase_cls,
                          public WidgetCommon_cls {
public:
    // The icons of a row, in the order of their hit lists.
    enum {
        BTN_OPEN,      // open/close
        BTN_LINK,      // a group's "Linked="
        BTN_KILROY,    // "Shy="
        BTN_EXPR,      // a group's "UseExpr="
        BTN_TEXT,      // a group's expression text button
        BTN_TIME,      // a member's "TimeDepend="
        BTN_PREV,      // to the previous key
        BTN_KEY,       // key at the current time
        BTN_NEXT,      // to the next key
        BTN_NUM
    };

    explicit TimelineParam_cls(Timeline_cls* owner);
    ~TimelineParam_cls() override;

    void OnPaint(wxPaintEvent& event);
    void UpdateDisplay(wxDC& dc);
    void ClearDisplayedItems();
    void DrawItem(wxDC& dc, ParentObj_cls* parent, int& row, SceneObj_cls* active, int depth);
    void DrawParamGroup(wxDC& dc, wxString parentTag, std::vector<ParamGroup_cls*>& groups, int& row, int indent);
    void DrawParameter(wxDC& dc, wxString parentTag, ParamGroup_cls* group, int& row);
    void DrawAttribute(wxDC& dc, wxString parentTag, const std::vector<Attribute_cls*>& list, int& row, int indent);
    void DrawFilter(wxDC& dc, int& row, int unused);

    void ToggleOpenClose(wxString tag);
    bool IsOpen(const wxString& tag) const { return mAstrOpen.Index(tag) != wxNOT_FOUND; }
    // Keeps the open rows open through renames and forgets deleted objects.
    void ProcAfterMath(const wxString& word, wxString argument);
    // The command address of the group a row tag names; empty when it names none.
    wxString GetParamGroupTagLong(wxString tag);
    void SendUpdate();

    int GetYPos(int row);
    // The key area widened by the margin on both sides.
    wxRect GetTimelineRect(int margin);
    // The time from the press to the pointer, in NT.
    double GetMouseDNT();
    int GetOffsetX();
    int GetFontSize();
    int GetLineHeight();
    // Rows listed by the last paint.
    int GetRowNum() const { return (int)mVRectItem.size(); }
    // The tag of a listed row; empty for any other index.
    wxString GetRowTag(int row) const;

    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void MotionSash(int x);

    // Editing.
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnInsertKey(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The press's hit test and action; false when nothing was hit (a rubber band starts).
    bool SelectItemByMouse(bool shift, bool ctrl);
    // Adds to the selection the keys whose box, shrunk by a pixel, lies inside the band.
    void SelectItemByRegion();
    void SelectIfObject(wxString tag, bool add);
    void SelectParameter(wxString tag);
    void ToggleLink(wxString tag);
    void ToggleKilroy(wxString tag);
    void ToggleExpr(wxString tag);
    void ToggleTimeDepend(wxString tag);
    void ToggleKey(wxString tag);
    void PushText(wxString tag);
    // The current time to the previous (-1) or next (+1) key of the row's member.
    void MoveKey(int direction, wxString tag);
    // Opens the key dialog for a key of the row under the point; true when one was opened.
    bool ProcKeyDialogCheck(int row, wxPoint point);
    // The value field over a member row's value.
    void ConstructValueTextCtrl(int row);
    // Applies the field's text to the member named by "tag::row"; with moveNext the next
    // row's field opens afterwards.
    void ProcessInput(wxString tagAndRow, bool moveNext);
    void OnValueInput(wxCommandEvent& event);
    void OnValueInputFocus(wxFocusEvent& event);
    void OnValueInputKey(wxKeyEvent& event);
    void OnRenamer(wxCommandEvent& event);
    void OnRenamerFocus(wxFocusEvent& event);
    void OnRenamerKey(wxKeyEvent& event);
    // The command address of a member or group row: "FilterCtrl::..." or "SceneObjCtrl::Obj::...".
    static wxString GetStrCommandAddress(const wxString& tag);

    Timeline_cls* mpCOwner;
    wxMenu* mpCItemMenu = nullptr;
    wxMenu* mpCKeyMenu = nullptr;
    static constexpr int ICON_NUM = 19;
    wxIcon* mpCIcon[ICON_NUM][7] = {};
    IconButtonCtrl_cls mCIconButton[BTN_NUM];
    std::vector<wxRect> mVRectIcon[BTN_NUM];
    StringButtonCtrl_cls mCNameButton;
    StringButtonCtrl_cls mCValueButton;
    std::vector<wxRect> mVRectValue;
    std::vector<std::vector<wxRect>> mVVRectKey;
    std::vector<std::vector<int>> mVVIndexKey;
    wxArrayString mAstrOpen;      // tags of the open rows; all start closed
    wxString mstrPushedText;      // the group whose text button is held
    bool mbDraggingSash = false;
    bool mbDraggingKey = false;
    bool mbSashCursor = false;
    int mnLastNameRow = -1;
    TextCtrlWithDrag_cls* mpCValueCtrl = nullptr;
    wxString mstrValueTag;  // "tag::row" of the open value field
    bool mbValueOpen = false;
    bool mbValueEnd = false;  // the field closes on the next idle event
    int miValuePending = -1;  // the row whose field opens after that

    static const std::vector<wxRect> msAEmptyRect;
    static const std::vector<int> msAEmptyIndex;

private:
    void OpenRenameBox();
    // Gives every hit list an entry for the row just drawn (empty where nothing was drawn).
    void FinishRow(const wxString& tag, int row);
    void DrawIcon(wxDC& dc, int button, int icon, int x, int y);
    bool IsVisible(int y);
    wxDECLARE_EVENT_TABLE();
};
