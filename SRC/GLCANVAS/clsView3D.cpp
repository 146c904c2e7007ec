/*
 * Builds a 3D view panel and holds its settings. The panel shows a bar on top, and below it an
 * OpenGL canvas (or an empty panel when the GL attributes are not supported) beside a numeric
 * panel. The "View3DPanel" settings list is registered before any widget is built, so that
 * SyncronizeState can copy the stored switches onto the bar's toggles once the bar exists. Update
 * requests arrive as "::"-joined tags, and each tag is routed to a redraw and a refresh of the
 * active-object mirror. A single static window id marks which view is active.
 */
#include "GLCANVAS/clsView3D.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <cstdio>

#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsGLNumericalPanel.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

// wxID_NONE means no view is active until SetToActiveGLView stores an id, and IsActive checks for
// it explicitly.
int View3D_cls::msActiveViewID = wxID_NONE;

// The pane button and the "show numeric panel" menu item share OnHideAndShowNumPanel. Every id in
// the selector popup's range goes to OnPopMenu, which turns the id back into an object name.
wxBEGIN_EVENT_TABLE(View3D_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_NUM_PANEL, View3D_cls::OnHideAndShowNumPanel)
    EVT_BUTTON(ID_BTN_MENU_VIEW, View3D_cls::OnMenuView)
    EVT_BUTTON(ID_BTN_MENU_SELECT, View3D_cls::OnMenuSelect)
    EVT_BUTTON(ID_BTN_MENU_CAMERA, View3D_cls::OnMenuCamera)
    EVT_BUTTON(ID_BTN_MENU_NAVI, View3D_cls::OnMenuNavi)
    EVT_BUTTON(ID_BTN_NAVI_COORD, View3D_cls::OnNaviCoordMode)
    EVT_BUTTON(ID_BTN_DISP_NAVI, View3D_cls::OnDisplayNavi)
    EVT_BUTTON(ID_BTN_DISP_DATA, View3D_cls::OnDisplayData)
    EVT_BUTTON(ID_BTN_DISP_GRID, View3D_cls::OnDisplayGrid)
    EVT_BUTTON(ID_BTN_DISP_GUIDE, View3D_cls::OnDisplayGuide)
    EVT_BUTTON(ID_BTN_DISP_LIGHT, View3D_cls::OnDisplayLight)
    EVT_BUTTON(ID_BTN_DISP_LOUPE, View3D_cls::OnDisplayLoupe)
    EVT_BUTTON(ID_BTN_DISP_PIVOT, View3D_cls::OnDisplayPivot)
    EVT_BUTTON(ID_BTN_DROPDOWN, View3D_cls::OnDropDown)
    EVT_MENU(ID_MENU_DESELECT, View3D_cls::OnDeselect)
    EVT_MENU(ID_MENU_SET_POS, View3D_cls::OnSetPos)
    EVT_MENU(ID_MENU_SET_POS_ROT, View3D_cls::OnSetPosRot)
    EVT_MENU(ID_MENU_SET_ROT, View3D_cls::OnSetRot)
    EVT_MENU(ID_MENU_LOOK_PIVOT, View3D_cls::OnLookAtPivot)
    EVT_MENU(ID_MENU_LOOK_ACTIVE, View3D_cls::OnLookAtActiveObject)
    EVT_MENU(ID_MENU_FOLLOW, View3D_cls::OnFollow)
    EVT_MENU(ID_MENU_LOCK, View3D_cls::OnLockToCamera)
    EVT_MENU(ID_MENU_NAVI_X, View3D_cls::OnNaviX)
    EVT_MENU(ID_MENU_NAVI_Y, View3D_cls::OnNaviY)
    EVT_MENU(ID_MENU_NAVI_Z, View3D_cls::OnNaviZ)
    EVT_MENU(ID_MENU_NAVI_X_LOCK, View3D_cls::OnNaviXLock)
    EVT_MENU(ID_MENU_NAVI_Y_LOCK, View3D_cls::OnNaviYLock)
    EVT_MENU(ID_MENU_NAVI_Z_LOCK, View3D_cls::OnNaviZLock)
    EVT_MENU(ID_MENU_TRANSLATE, View3D_cls::OnNaviTranslate)
    EVT_MENU(ID_MENU_ROTATE, View3D_cls::OnNaviRotate)
    EVT_MENU(ID_MENU_SCALE, View3D_cls::OnNaviScale)
    EVT_MENU(ID_MENU_FRONT, View3D_cls::OnFront)
    EVT_MENU(ID_MENU_BACK, View3D_cls::OnBack)
    EVT_MENU(ID_MENU_RIGHT, View3D_cls::OnRight)
    EVT_MENU(ID_MENU_LEFT, View3D_cls::OnLeft)
    EVT_MENU(ID_MENU_TOP, View3D_cls::OnTop)
    EVT_MENU(ID_MENU_BOTTOM, View3D_cls::OnBottom)
    EVT_MENU(ID_MENU_PERSPECTIVE, View3D_cls::OnTogglePerspective)
    EVT_MENU(ID_MENU_ESCAPE, View3D_cls::OnEscape)
    EVT_MENU(ID_MENU_PIVOT_ORIGIN, View3D_cls::OnPivotOrigin)
    EVT_MENU(ID_MENU_PIVOT_ACTIVE, View3D_cls::OnPivotActive)
    EVT_MENU(ID_MENU_PIVOT_VIEW_CENTER, View3D_cls::OnPivotViewCenter)
    EVT_MENU(ID_MENU_PIVOT_FIX, View3D_cls::OnPivotFixToActive)
    EVT_MENU(ID_MENU_NUM_PANEL, View3D_cls::OnHideAndShowNumPanel)
    EVT_MENU_RANGE(ID_MENU_SELECTOR_NEXT, ID_MENU_SELECTOR_LAST, View3D_cls::OnPopMenu)
    EVT_PAINT(View3D_cls::OnPaint)
wxEND_EVENT_TABLE()

namespace {
// The attribute list the view hands to every canvas.
int gsGLAttributes[] = {WX_GL_DOUBLEBUFFER, WX_GL_RGBA, WX_GL_STENCIL_SIZE, 8, WX_GL_DEPTH_SIZE, 24, 0};
}  // namespace

View3D_cls::View3D_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    // The items must exist with their defaults before SyncronizeState and SetActiveObjectInfo read
    // them below.
    SetToDefaultParam();
    SetPanelType(3, _PANEL_UNDEFINED);
    // This panel is frozen for the whole construction. ConstructBar freezes the bar on its own,
    // and the bar is thawed before this panel.
    Freeze();
    // The attribute object is owned here and deleted in the destructor. SupportCheck decides
    // whether the view gets the canvas or the empty panel, so exactly one of mpCGLCanvas and
    // mpPanelNoGL is set. Every later use of the canvas is null-checked for this reason.
    mpCGLAttribute = new GLAttribute_cls(false);
    if (mpCGLAttribute->SupportCheck()) {
        mbGLSupported = true;
        mpCGLCanvas = new GLCanvas_cls(this, gsGLAttributes, 0, "GLCanvas");
        mpCGLCanvas->SetBackgroundColour(wxColour(0, 0, 0, 255));
    } else {
        mpPanelNoGL = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    }
    ConstructBar();
    mpCGLNumericalPanel = new GLNumericalPanel_cls(this, wxSize(265, -1));
    // The "ColsedItem=" setting is linked to the numeric panel's mastrClosedItem, so it can only
    // be set up once that panel exists.
    mCColsedItem.SetLink(&mpCGLNumericalPanel->mastrClosedItem);
    // This is the vertical sizer that ConstructBar installed with the bar on top. The body goes
    // under it with proportion 1: the canvas takes the spare width, and the numeric panel keeps
    // its own width (265 requested above).
    wxSizer* main = GetSizer();
    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(mpCGLCanvas ? (wxWindow*)mpCGLCanvas : mpPanelNoGL, 1, wxEXPAND);
    body->Add(mpCGLNumericalPanel, 0, wxEXPAND);
    main->Add(body, 1, wxEXPAND);
    // The toggles show the settings from the start: the loupe and the pivot are off by default.
    SyncronizeState();
    // Fills the pose mirror from the scene's active object, or sets "None" when there is none.
    SetActiveObjectInfo();
    mpCPanelBar->Thaw();
    Thaw();
    // These values repeat the header's defaults; navigator mode 0 is translate.
    mbSnapX = mbSnapY = mbSnapZ = false;
    miNaviMode = 0;
}

// Only the attribute object is deleted here; the child windows are destroyed by wxWidgets together
// with this panel.
View3D_cls::~View3D_cls()
{
    delete mpCGLAttribute;
}

// The list is cleared first, so a second call rebuilds it instead of adding duplicate keys. By
// default the view sits at (0 0 10), looks along -Z with Y up and X right, and uses a 45 degree
// view angle and an orthographic size of 10.
void View3D_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("View3DPanel");
    // "ColsedItem=", "LockToCamer=", "ObjQuaternion" (without "=") and "DiaplayNavigator=" stay
    // spelled as the layouts in saved projects carry them.
    list.Add(&mCNumPanelShown, "NumPanelShown=", "1", "");
    list.Add(&mCColsedItem, "ColsedItem=", "", "");
    list.Add(&mCViewPos, "ViewPos=", "0 0 10", "");
    list.Add(&mCDirTgt, "DirTgt=", "0 0 -1", "");
    list.Add(&mCDirTop, "DirTop=", "0 1 0", "");
    list.Add(&mCDirRgt, "DirRgt=", "1 0 0", "");
    list.Add(&mCEuler, "Euler=", "0 90 90", "");
    list.Add(&mCPivotPos, "PivotPos=", "0 0 0", "");
    list.Add(&mCViewAngleL, "ViewAngleL=", "45", "");
    list.Add(&mCSizeOrthoL, "SizeOrthoL=", "10", "");
    list.Add(&mCPivotObject, "PivotObject=", "None", "");
    list.Add(&mCActiveObject, "ActiveObject=", "None", "");
    list.Add(&mCCamera, "Camera=", "Camera", "VIEW3D");
    list.Add(&mCFollow, "Follow=", "0", "VIEW3D");
    list.Add(&mCLockToCamer, "LockToCamer=", "0", "VIEW3D");
    list.Add(&mCObjPos, "ObjPos=", "0 0 0", "");
    list.Add(&mCObjRot, "ObjRot=", "0 0 0", "");
    list.Add(&mCObjQuaternion, "ObjQuaternion", "1 0 0 0", "");
    list.Add(&mCObjScale, "ObjScale=", "1 1 1", "");
    list.Add(&mCDispGrid, "DispGrid=", "1", "VIEW3D");
    list.Add(&mCDispGuideObj, "DispGuideObj=", "1", "VIEW3D");
    list.Add(&mCDispLightCam, "DispLightCam=", "1", "VIEW3D");
    list.Add(&mCLoupe, "Loupe=", "0", "VIEW3D");
    list.Add(&mCPivot, "Pivot=", "0", "VIEW3D");
    list.Add(&mCBufSizeIdx, "BufSizeIdx=", "2", "VIEW3D");
    list.Add(&mC1stBufSizeIdx, "1stBufSizeIdx=", "1", "VIEW3D");
    list.Add(&mCWideCameraType, "WideCameraType=", "0", "VIEW3D");
    list.Add(&mCLineWidth, "LineWidth=", "2", "VIEW3D");
    list.Add(&mCDiaplayNavigator, "DiaplayNavigator=", "1", "VIEW3D");
    list.Add(&mCDisplayData, "DisplayData=", "1", "VIEW3D");
    list.Add(&mCNavigatorCoord, "NavigatorCoord=", "0", "VIEW3D");
    list.Add(&mCActive, "Active=", "0", "VIEW3D");
}

// Only a line that the base list accepted is applied. Then the panel visibility, the numeric
// panel's own state and layout, the toggles and the coordinate label are brought in line with the
// new values, and a loaded "Active=1" makes this view active.
void View3D_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString rest)
{
    if (!ConfListContainer_cls::ReadStrLine(stream, tag, rest)) return;
    HideAndShowNumPanel();
    if (mpCGLNumericalPanel) {
        mpCGLNumericalPanel->SyncStateToData();
        mpCGLNumericalPanel->LayoutNumPanels(true);
    }
    SyncronizeState();
}

void View3D_cls::SerializeView(wxString& out)
{
    // "Active=" is taken from the static id right before writing, so a saved file records which
    // view is active now, not the value that was loaded.
    mCActive.SetBodyFromData((long long)(IsActive() ? 1 : 0));
    ConfListContainer_cls::Serialize(out);
}

void View3D_cls::UpdatePanels(const wxString& tags)
{
    // A request may join several tags with "::"; each is handled once.
    wxString rest = tags;
    // Example: "ALL::IDLE" gives pos 3, so the first tag is "ALL" and the rest is "IDLE". The
    // second pass finds no "::", takes "IDLE" and empties the rest, which ends the loop.
    while (!rest.empty()) {
        const int pos = rest.Find("::");
        const wxString tag = pos == wxNOT_FOUND ? rest : rest.Left(pos);
        rest = pos == wxNOT_FOUND ? wxString() : rest.Mid(pos + 2);
        if (tag == "IDLE") {
            // On "IDLE" the view redraws only when the canvas reports inertia motion. A request
            // carrying the view's name or "ALL" always redraws and refreshes the mirror.
            if (mpCGLCanvas && mpCGLCanvas->ProcInertia()) {
                std::printf("UpdateByIDLE. Not so good. Try another method if able.\n");
                std::fflush(stdout);
                mpCGLCanvas->RefreshEX();
                if (mpCGLNumericalPanel) mpCGLNumericalPanel->UpdateValues();
            }
        } else if (tag == GetName() || tag == "ALL") {
            UpdateStatus();
            if (mpCGLCanvas) mpCGLCanvas->RefreshEX();
            SetActiveObjectInfo();
            if (mpCGLNumericalPanel) mpCGLNumericalPanel->UpdateValues();
        }
    }
}

void View3D_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    if (word != "RenameObject") return;
    // The argument is "old::new". For "Cam1::Cam2", at is 4, so the old name is "Cam1" and the new
    // name is "Cam2". An argument without "::" is ignored.
    const int at = argument.Find("::");
    if (at == wxNOT_FOUND) return;
    const wxString oldName = argument.Left((size_t)at), newName = argument.Mid((size_t)at + 2);
    bool changed = false;
    // The active object's name is not renamed here. UpdatePanels("ALL") calls SetActiveObjectInfo,
    // which reads the name again from the scene.
    for (ConfItemSTR_cls* item : {&mCCamera, &mCPivotObject}) {
        if (item->GetBodySTR() != oldName) continue;
        item->SetBodyFromData(newName);
        changed = true;
    }
    if (changed) UpdatePanels("ALL");
}

void View3D_cls::UpdateStatus()
{
    // This only clears the check box. Setting it is done by SetToActiveGLView.
    if (!IsActive() && mpCheckActive && mpCheckActive->GetValue()) mpCheckActive->SetValue(false);
}

void View3D_cls::SyncronizeState()
{
    auto set = [](BitmapPanel_cls* toggle, ConfItemBOOL_cls& item) {
        if (toggle) toggle->SetStatus(item.GetBodyBOOL() ? 1 : 0);
    };
    set(mpCBtnDispData, mCDisplayData);
    set(mpCBtnDispGrid, mCDispGrid);
    set(mpCBtnDispGuide, mCDispGuideObj);
    set(mpCBtnDispLight, mCDispLightCam);
    set(mpCBtnDispLoupe, mCLoupe);
    set(mpCBtnDispPivot, mCPivot);
    set(mpCBtnDispNavi, mCDiaplayNavigator);
    // The coordinate frame is clamped to 0..2, and an out-of-range value is also written back as
    // 0. When the string provider or its "COORDINATE" list is missing, or the list is too short,
    // the label keeps its text.
    int coord = (int)mCNavigatorCoord.GetBodyINT();
    // A value from a file outside the three frames counts as "local".
    if (coord < 0 || coord > 2) {
        coord = 0;
        mCNavigatorCoord.SetBodyFromData((long long)0);
    }
    if (mpTextCoord) {
        StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
        wxArrayString names = strings ? strings->GetArrayString("COORDINATE") : wxArrayString();
        if ((int)names.size() > coord) mpTextCoord->SetLabel(names[coord]);
    }
    // Activating broadcasts "VIEW3D" through ClassProvider_cls::UpdatePanels.
    if (mCActive.GetBodyBOOL() && !IsActive()) SetToActiveGLView();
}

void View3D_cls::HideAndShowNumPanel()
{
    if (!mpCGLNumericalPanel) return;
    const bool shown = mCNumPanelShown.GetBodyBOOL();
    // Show or Hide, followed by Layout, runs only when the stored flag and the real visibility
    // disagree, so a matching state costs nothing.
    if (shown && !mpCGLNumericalPanel->IsShown()) {
        mpCGLNumericalPanel->Show();
        Layout();
    } else if (!shown && mpCGLNumericalPanel->IsShown()) {
        mpCGLNumericalPanel->Hide();
        Layout();
    }
}

void View3D_cls::OnHideAndShowNumPanel(wxCommandEvent&)
{
    if (!mpCGLNumericalPanel) return;
    // The flag is flipped from the panel's real visibility, not from the stored flag, so the click
    // always inverts what is on screen.
    mCNumPanelShown.SetBodyFromData((long long)(mpCGLNumericalPanel->IsShown() ? 0 : 1));
    HideAndShowNumPanel();
    if (mpCGLCanvas) mpCGLCanvas->RefreshEX();
}

bool View3D_cls::IsActive()
{
    return msActiveViewID != wxID_NONE && msActiveViewID == GetId();
}

void View3D_cls::SetToActiveGLView()
{
    if (mpCheckActive) mpCheckActive->SetValue(true);
    // Only one id is stored, so making this view active makes IsActive false for every other view.
    msActiveViewID = GetId();
    ClassProvider_cls::UpdatePanels("VIEW3D");
}

bool View3D_cls::IsInnertiaExist()
{
    // ProcInertia is not called at all while the canvas has inertia switched off.
    if (!mpCGLCanvas || !mpCGLCanvas->mbInertia) return false;
    const bool moved = mpCGLCanvas->ProcInertia();
    if (moved) {
        mpCGLCanvas->mbRequestRedraw = true;
        mpCGLCanvas->Refresh(true, nullptr);
        if (mpCGLNumericalPanel) mpCGLNumericalPanel->UpdateValues();
    }
    return moved;
}

int View3D_cls::GetBufferSize()
{
    return GetBufferSizeFromIndex((int)mCBufSizeIdx.GetBodyINT());
}

// While the view follows or is locked to a camera, that camera's "1stBufSizeIdx" is used, or index
// 1 if the camera has no camera properties. Without a camera the view's own index is used (default
// 1).
int View3D_cls::GetBufferSize1st()
{
    Camera_cls* camera = IsUseCamera() ? GetPCCamera() : nullptr;
    if (camera) return GetBufferSizeFromIndex((camera->mpCCameraProp ? (int)camera->mpCCameraProp->mC1stBufSizeIdx.GetBodyINT() : 1));
    return GetBufferSizeFromIndex((int)mC1stBufSizeIdx.GetBodyINT());
}

bool View3D_cls::IsUseCamera()
{
    return mCFollow.GetBodyBOOL() || mCLockToCamer.GetBodyBOOL();
}

Camera_cls* View3D_cls::GetPCCamera()
{
    return mpCGLCanvas ? mpCGLCanvas->GetPCCamera() : nullptr;
}

bool View3D_cls::IsStereogram()
{
    if (!IsUseCamera()) return false;
    Camera_cls* camera = GetPCCamera();
    // Eye types from 3 up count as two-eye output. A camera without stereo properties counts as
    // type 0.
    return camera && (camera->mpCStereoProp ? camera->mpCStereoProp->GetEyeType() : 0) >= 3;
}

wxString View3D_cls::GetStrStereoMissing(bool separately)
{
    Camera_cls* camera = GetPCCamera();
    StereoProp_cls* stereo = camera ? camera->mpCStereoProp : nullptr;
    const long long stereoType = stereo ? stereo->mCStereoType.GetBodyINT() : 0;
    const long long eyeType = stereo ? stereo->mCEyeType.GetBodyINT() : 0;
    // "LEFT" and "RIGHT" render one eye by choice.
    const bool cameraAsks = stereoType != 0 && eyeType != 1 && eyeType != 2;
    if ((!separately && !cameraAsks) || IsStereogram()) return wxString();
    if (!camera) return wxString::Format(_("The 3D view's camera \"%s\" is no camera of the scene."), mCCamera.GetBodySTR());
    wxArrayString lines;
    const wxString name = camera->GetStrName();
    if (stereoType == 0)
        lines.Add(wxString::Format(_("The camera \"%s\" has no stereo: its \"Stereogram\" \"Camera Setting\" is \"No Stereo\"."), name));
    // Only eye types 3..7 count as two eyes. The type's name comes from the "EyeType" strings when
    // the index is in range; otherwise the raw number is shown.
    if (eyeType < 3 || eyeType > 7) {
        StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
        const wxString type = strings && eyeType >= 0 && eyeType < strings->GetAstrCount("EyeType")
                                  ? strings->GetAstr("EyeType")[eyeType]
                                  : wxString::Format("%lld", eyeType);
        lines.Add(wxString::Format(_("The camera \"%s\" renders one image: its \"Stereogram Type\" is \"%s\"; two eyes need "
                                     "\"LINE BY LINE\", \"RED-CYAN\", \"YELLOW-BLUE\", \"SIDE BY SIDE\" or \"QUAD BUFFERING\"."),
                                   name, type));
    }
    if (!IsUseCamera())
        lines.Add(wxString::Format(_("The 3D view does not look through the camera \"%s\": stereo shows through \"Follow Camera\"."),
                                   name));
    // Lines are joined with newlines. An escape character of '\0' tells wxJoin not to escape
    // anything.
    return wxJoin(lines, '\n', '\0');
}

void View3D_cls::OnPaint(wxPaintEvent& event)
{
    // A wxPaintDC has to be created in a paint handler even when nothing is drawn.
    wxPaintDC dc(this);
    (void)event;
    // Under GTK a child's redraw paints this panel again: refreshing the children on every
    // paint never ends (the program would never go idle). They need it when the panel changed
    // size; otherwise they get their own paints.
    const wxSize size = GetClientSize();
    if (size == mSizeChildrenRefreshed) return;
    // The size is recorded before the refresh, so the paints that the refresh causes find an equal
    // size and return at once.
    mSizeChildrenRefreshed = size;
    if (mpCGLCanvas) mpCGLCanvas->Refresh(true, nullptr);
    if (mpCPanelBar) mpCPanelBar->Refresh(true, nullptr);
}
