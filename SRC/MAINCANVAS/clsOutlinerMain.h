// The drawn list of the outliner: one row per object of the scene tree that is not inside a
// collapsed object, indented by depth, with a collapse icon for objects with children, a
// visibility eye and, for light sources, an on/off eye. Each paint records where rows and icons
// were drawn, so that the mouse handlers hit-test the last picture. Presses select and toggle,
// a drag moves the active object or makes it a child (Ctrl), and double-click, F2 or the
// pop-up menu rename it in place. Every change of the scene is an undoable scene command.
#pragma once
#include <wx/arrstr.h>
#include <wx/cursor.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsStringButtonCtrl.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/SCENE/clsSceneObjViewerBase.h"

class Outliner_cls;
class ParentObj_cls;
class SceneObj_cls;
class wxAutoBufferedPaintDC;
class wxBitmap;
class wxIcon;
class wxMemoryDC;
class wxMenu;

enum {
    ID_MENU_OUTLINER_RENAME = ID_MENU_RENAME_KEY_FIRST,
    ID_MENU_OUTLINER_DELETE = ID_MENU_COMMON_FIRST + 29,
};

class OutlinerMain_cls : public wxPanelEX,
                         public ScrollPanel_cls,
                         public SceneObjViewerBase_cls,
                         public Parser_cls,
                         public ClassProvider_cls {
public:
    OutlinerMain_cls(Outliner_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~OutlinerMain_cls() override;

    void DCDisplayList(wxDC& dc);
    void DrawItem(wxDC& dc, ParentObj_cls* parent, int& row, SceneObj_cls* active, int depth);
    void DCDisplayInsertPoint(wxDC& dc, int row, wxString activeName);
    void DCDisplayChildTarget(wxDC& dc, int row, wxString activeName);
    void SelectItemByMouse(bool shift, bool ctrl);
    // The pointer sits at the end of a deeper branch, right of the indent of the first levels.
    bool IsInsertPointAdditional(int row);
    int GetYPos(int row);
    int GetFontSize();
    int GetLineHeight();
    void ToggleOpenClose(wxString name);
    void ClearDisplayedItems();
    void ProcAfterMath(const wxString& word, wxString argument);

    void OnPaint(wxPaintEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnRenamer(wxCommandEvent& event);
    void OnRenamerFocus(wxFocusEvent& event);
    void OnRenamerKey(wxKeyEvent& event);

    Outliner_cls* mpCOwner;
    wxMenu* mpCPopupMenu;
    wxIcon* mpCIcon[7][7] = {};  // [kind][size index]: group open/close, eye on/off (twice), arrow
    wxBitmap* mpCMeasureBitmap;
    wxMemoryDC* mpCMeasureDC;
    std::vector<int> mVDepth;       // per drawn row
    std::vector<int> mVLabelEnd;    // x just after each row's name
    StringButtonCtrl_cls mCNameDrawer;
    IconButtonCtrl_cls mCCollapseDrawer;
    IconButtonCtrl_cls mCEyeDrawer;
    IconButtonCtrl_cls mCLightDrawer;
    std::vector<wxRect> mVRectCollapse;
    std::vector<wxRect> mVRectEye;
    std::vector<wxRect> mVRectLight;
    wxArrayString mAstrCollapsed;   // names of the collapsed objects
    bool mbItemDrag = false;
    int mnAnchor = -1;              // the last row whose name was pressed
    bool mbDragCtrl = false;        // modifier state of the last mouse event
    bool mbDragShift = false;

    static constexpr int kInsertX = 161;  // right of this, a drop at a branch end goes after it

private:
    bool IsActiveListed();
    void OpenRenameBox();
    wxDECLARE_EVENT_TABLE();
};
