// A 3D view panel: the OpenGL canvas that renders the scene, the numeric panel beside it, a bar
// of menu buttons and display toggles, and the settings list "View3DPanel" with the view pose
// and pivot, the camera it may look through, the display switches, the buffer sizes, the
// camera type and a mirror of the active object's pose. The list travels in project files.
#pragma once
#include <istream>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsIdRanges.h"
#include "CORE/clsPosition.h"
#include "MYGL/clsBufferSize.h"
#include "WIDGETCTRL/EX/clsSelectorPopup.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class BitmapPanel_cls;
class Camera_cls;
class GLAttribute_cls;
class GLCanvas_cls;
class GLNumericalPanel_cls;
class SceneObj_cls;
class TextButton_cls;
class wxCheckBox;
class wxStaticText;

class View3D_cls : public wxPanelEX, public ConfListContainer_cls, public BufferSize_cls {
public:
    // The view's ids, in their ranges of clsIdRanges.h.
    enum {
        ID_BTN_ACTIVE = ID_VIEW3D_BAR_BTN_FIRST,
        ID_BTN_DISP_DATA,
        ID_BTN_DISP_GRID,
        ID_BTN_DISP_GUIDE,
        ID_BTN_DISP_LIGHT,
        ID_BTN_DISP_LOUPE,
        ID_BTN_DISP_PIVOT,
        ID_BTN_DISP_NAVI,
        ID_BTN_NAVI_COORD,
        ID_BTN_DROPDOWN = ID_PANEL_HEAD_BTN_FIRST,
        ID_BTN_NUM_PANEL = ID_PANE_BTN_FIRST,
        ID_MENU_ESCAPE = ID_MENU_ESCAPE_FIRST,
        ID_MENU_NUM_PANEL = ID_MENU_PANEL_SHOW_FIRST,
        ID_MENU_BAR_ITEMS,
        ID_BTN_MENU_CAMERA = ID_MENU_VIEW3D_FIRST,
        ID_MENU_SET_POS,
        ID_MENU_SET_POS_ROT,
        ID_MENU_SET_ROT,
        ID_MENU_LOOK_PIVOT,
        ID_MENU_LOOK_ACTIVE,
        ID_MENU_FOLLOW,
        ID_MENU_LOCK,
        ID_BTN_MENU_NAVI,
        ID_MENU_NAVI_X,
        ID_MENU_NAVI_Y,
        ID_MENU_NAVI_Z,
        ID_MENU_NAVI_X_LOCK,
        ID_MENU_NAVI_Y_LOCK,
        ID_MENU_NAVI_Z_LOCK,
        ID_MENU_TRANSLATE,
        ID_MENU_ROTATE,
        ID_MENU_SCALE,
        ID_MENU_PIVOT_ORIGIN,
        ID_MENU_PIVOT_ACTIVE,
        ID_MENU_PIVOT_VIEW_CENTER,
        ID_MENU_PIVOT_FIX,
        ID_MENU_FRONT,
        ID_MENU_BACK,
        ID_MENU_RIGHT,
        ID_MENU_LEFT,
        ID_MENU_TOP,
        ID_MENU_BOTTOM,
        ID_MENU_PERSPECTIVE,
        ID_BTN_MENU_VIEW = ID_HEADER_MENU_BTN_FIRST,
        ID_BTN_MENU_SELECT,
        ID_MENU_DESELECT = ID_MENU_DESELECT_FIRST,
    };
    static_assert((int)ID_BTN_NAVI_COORD == ID_VIEW3D_BAR_BTN_LAST &&
                      (int)ID_MENU_BAR_ITEMS == ID_MENU_PANEL_SHOW_LAST &&
                      (int)ID_MENU_PERSPECTIVE == ID_MENU_VIEW3D_LAST,
                  "the view's ids fill their ranges");

    View3D_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~View3D_cls() override;

    void SetToDefaultParam();
    // One line of this panel's block in a layout or project text.
    void ReadStrLine(std::wistream& stream, wxString tag, wxString rest);
    // The block: the panel line, then the list with "Active=" refreshed.
    void SerializeView(wxString& out);
    void UpdatePanels(const wxString& tags);
    // "RenameObject": the camera and the pivot object named by the old name take the new one.
    void ProcAfterMath(const wxString& word, const wxString& argument);
    void UpdateStatus();
    void SyncronizeState();
    void HideAndShowNumPanel();
    void OnHideAndShowNumPanel(wxCommandEvent& event);
    bool IsActive();
    void SetToActiveGLView();
    bool IsInnertiaExist();
    int GetBufferSize();
    int GetBufferSize1st();
    bool IsUseCamera();
    Camera_cls* GetPCCamera();
    bool IsStereogram();
    // Why the view renders one image although two eyes are asked for, by the output's
    // "Separately" or by the named camera's stereo setting: one line per setting that is
    // missing. Empty when the view renders both eyes or when nothing asks for them.
    wxString GetStrStereoMissing(bool separately);
    void OnPaint(wxPaintEvent& event);

    // View pose and pivot.
    void SetPositionView(Position_cls position);
    Position_cls GetPositionView();
    void SetDirectionView(Direction_cls direction);
    Direction_cls GetDirectionView();
    void SetPositionPivot(Position_cls position);
    Position_cls GetPositionPivot();
    Position_cls GetAutoPivotPos(PositionAndDirection_cls pose);
    void ViewAlignAxis(float* axis);
    void SyncronizeParam(SceneObj_cls* object, wxString group, ConfItemFLOATARRAY_cls& item, int n);
    void OnFront(wxCommandEvent& event);
    void OnBack(wxCommandEvent& event);
    void OnRight(wxCommandEvent& event);
    void OnLeft(wxCommandEvent& event);
    void OnTop(wxCommandEvent& event);
    void OnBottom(wxCommandEvent& event);
    void OnPivotOrigin(wxCommandEvent& event);
    void OnPivotActive(wxCommandEvent& event);
    void OnPivotViewCenter(wxCommandEvent& event);
    void OnPivotFixToActive(wxCommandEvent& event);
    void OnSetPos(wxCommandEvent& event);
    void OnSetPosRot(wxCommandEvent& event);
    void OnSetRot(wxCommandEvent& event);
    void OnLookAtPivot(wxCommandEvent& event);
    void OnLookAtActiveObject(wxCommandEvent& event);
    // The axis view: frame (target, top, right), the eye on the far side of the pivot.
    void ViewAxis(const float* target, const float* top, const float* right);
    // Re-reads the pose into the canvas and refreshes everything.
    void RefreshView();

    // Menus, bar and selection.
    void OnMenuView(wxCommandEvent& event);
    void OnMenuSelect(wxCommandEvent& event);
    void OnMenuCamera(wxCommandEvent& event);
    void OnMenuNavi(wxCommandEvent& event);
    void OnNaviCoordMode(wxCommandEvent& event);
    void OnDisplayNavi(wxCommandEvent& event);
    void OnDisplayData(wxCommandEvent& event);
    void OnDisplayGrid(wxCommandEvent& event);
    void OnDisplayGuide(wxCommandEvent& event);
    void OnDisplayLight(wxCommandEvent& event);
    void OnDisplayLoupe(wxCommandEvent& event);
    void OnDisplayPivot(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnDeselect(wxCommandEvent& event);
    void OnFollow(wxCommandEvent& event);
    void OnLockToCamera(wxCommandEvent& event);
    void OnNaviX(wxCommandEvent& event);
    void OnNaviY(wxCommandEvent& event);
    void OnNaviZ(wxCommandEvent& event);
    void OnNaviXLock(wxCommandEvent& event);
    void OnNaviYLock(wxCommandEvent& event);
    void OnNaviZLock(wxCommandEvent& event);
    void OnNaviTranslate(wxCommandEvent& event);
    void OnNaviRotate(wxCommandEvent& event);
    void OnNaviScale(wxCommandEvent& event);
    void OnTogglePerspective(wxCommandEvent& event);
    void OnEscape(wxCommandEvent& event);
    void OnPopMenu(wxCommandEvent& event);
    bool IsSnapNavi();
    void GetSnapAxis(double* x, double* y, double* z);

    // Active object mirror.
    void SetActiveObjectInfo();
    void SyncronizeObjToPanel();
    void SetNullObjectInfo();

    ConfItemBOOL_cls mCNumPanelShown;
    ConfItemSTRINGARRAY_cls mCColsedItem;
    ConfItemBOOL_cls mCFollow;
    ConfItemBOOL_cls mCLockToCamer;
    ConfItemFLOATARRAY_cls mCViewPos;
    ConfItemFLOATARRAY_cls mCDirTgt;
    ConfItemFLOATARRAY_cls mCDirTop;
    ConfItemFLOATARRAY_cls mCDirRgt;
    ConfItemFLOATARRAY_cls mCEuler;
    ConfItemFLOAT_cls mCViewAngleL;
    ConfItemFLOAT_cls mCSizeOrthoL;
    ConfItemSTR_cls mCPivotObject;
    ConfItemFLOATARRAY_cls mCPivotPos;
    ConfItemUINT_cls mCBufSizeIdx;
    ConfItemUINT_cls mC1stBufSizeIdx;
    ConfItemUINT_cls mCWideCameraType;
    ConfItemINT_cls mCLineWidth;
    ConfItemBOOL_cls mCDispGrid;
    ConfItemBOOL_cls mCDispGuideObj;
    ConfItemBOOL_cls mCDispLightCam;
    ConfItemBOOL_cls mCLoupe;
    ConfItemBOOL_cls mCPivot;
    ConfItemBOOL_cls mCDiaplayNavigator;
    ConfItemBOOL_cls mCDisplayData;
    ConfItemINT_cls mCNavigatorCoord;
    ConfItemBOOL_cls mCActive;
    ConfItemSTR_cls mCActiveObject;
    ConfItemSTR_cls mCCamera;
    ConfItemFLOATARRAY_cls mCObjPos;
    ConfItemFLOATARRAY_cls mCObjRot;
    ConfItemFLOATARRAY_cls mCObjQuaternion;
    ConfItemFLOATARRAY_cls mCObjScale;
    // Mirror of the active object's "UseQuaternion="; never in the list.
    ConfItemBOOL_cls mCObjUseQuaternion;

    GLCanvas_cls* mpCGLCanvas = nullptr;
    GLNumericalPanel_cls* mpCGLNumericalPanel = nullptr;
    GLAttribute_cls* mpCGLAttribute = nullptr;
    wxPanel* mpPanelNoGL = nullptr;
    wxCheckBox* mpCheckActive = nullptr;
    BitmapPanel_cls* mpCBtnDispNavi = nullptr;
    BitmapPanel_cls* mpCBtnDispData = nullptr;
    BitmapPanel_cls* mpCBtnDispGrid = nullptr;
    BitmapPanel_cls* mpCBtnDispGuide = nullptr;
    BitmapPanel_cls* mpCBtnDispLight = nullptr;
    BitmapPanel_cls* mpCBtnDispLoupe = nullptr;
    BitmapPanel_cls* mpCBtnDispPivot = nullptr;
    wxStaticText* mpTextCoord = nullptr;
    TextButton_cls* mpCBtnView = nullptr;
    TextButton_cls* mpCBtnSelect = nullptr;
    TextButton_cls* mpCBtnCamera = nullptr;
    TextButton_cls* mpCBtnNavigator = nullptr;
    SelectorPopup_cls mCSelectorPopup;
    bool mbGLSupported = false;
    bool mbSnapX = false;
    bool mbSnapY = false;
    bool mbSnapZ = false;
    int miNaviMode = 0;

    // The window id of the active 3D view (none: wxID_NONE); the views compare their own id.
    static int msActiveViewID;

private:
    wxSize mSizeChildrenRefreshed;  // the panel's size when its paint last refreshed the children
    void ConstructBar();
    // Sets a display item from its toggle's state and redraws the canvas.
    void SetDisplayItem(ConfItemBOOL_cls& item, BitmapPanel_cls* toggle);
    wxDECLARE_EVENT_TABLE();
};
