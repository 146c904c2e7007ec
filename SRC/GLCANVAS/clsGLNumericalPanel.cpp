/*
 * Builds the numeric side panel of a 3D view from four multi-input panels (view pose, active
 * object, followed camera, display settings), each row bound to one of the view's items, and then
 * hides the rows that do not apply. The constructor creates the four panels, registers them with
 * the base under translated titles, lays them out, fixes the window size, syncs and finally calls
 * HideAndShow. Row indices saved during setup are what HideAndShow toggles; a row never created
 * stays -1 and is skipped. Entered values flow back through hooks: view and camera rows make the
 * view update all panels, while active-object rows make the view write the values into the object.
 */
#include "GLCANVAS/clsGLNumericalPanel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "GLCANVAS/clsView3D.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {
// Narrower than the panels' default 120: in the 265 pixels of the pane, the three number fields
// of a row then show a number such as -111.25 whole.
const int kLabelWidth = 100;
const char* const kPanelName = "View3DNumericalPanel";
}

GLNumericalPanel_cls::GLNumericalPanel_cls(View3D_cls* view, wxSize size)
    : MNumPainBase_cls(view, size, true), mpCView3D(view)
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNumViewPos();
    SetMNumActiveObj();
    SetMNumFollow();
    SetMNumDisplay();
    // The same two names are passed with every panel registered below.
    mastrClosedItem.Add("follow camera");
    mastrClosedItem.Add("display");
    SetMNum(mpCMNumView, mastrClosedItem, wxGetTranslation("View"), true, false);
    SetMNum(mpCMNumActiveObj, mastrClosedItem, wxGetTranslation("Active Object"), true, false);
    SetMNum(mpCMNumFollow, mastrClosedItem, wxGetTranslation("Camera"), true, false);
    SetMNum(mpCMNumDisplay, mastrClosedItem, wxGetTranslation("Display"), true, false);
    InitLayoutNumPanels(sizer);
    SetSizer(sizer);
    Fit();
    // Min and max are both set to the window size for the requested client size, so the pane keeps
    // exactly that size whatever Fit computed.
    const wxSize window = ClientToWindowSize(size);
    SetMinSize(window);
    SetMaxSize(window);
    SyncStateToData();
    LayoutNumPanels(true);
    HideAndShow();
}

GLNumericalPanel_cls::~GLNumericalPanel_cls() = default;

void GLNumericalPanel_cls::SetMNumViewPos()
{
    View3D_cls& v = *mpCView3D;
    // The panel is created through the member's address, so the member holds the pointer that
    // HideAndShow later checks for null.
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumView, this, kPanelName, false);
    p->mLabelWidth = kLabelWidth;
    // P, Tg, Tp, Rt and Eu come out as consecutive rows from first; the colouring loop below
    // relies on that run of five.
    const int first = p->CombineConfItem(v.mCViewPos, "P", true);
    p->CombineConfItem(v.mCDirTgt, "Tg", true);
    p->CombineConfItem(v.mCDirTop, "Tp", true);
    p->CombineConfItem(v.mCDirRgt, "Rt", true);
    p->CombineConfItem(v.mCEuler, "Eu", true);
    // The next two items share this row; its index lets HideAndShow swap it with the size row.
    miRowAngle = p->CombineSizer(2, wxGetTranslation("AngleL/Pivot"), true);
    p->SetLimit(1, 180);
    p->CombineConfItem(v.mCViewAngleL, "AngleL", true);
    // The pivot choice sits in both the angle row and the size row, so it stays reachable
    // whichever of the two is shown.
    p->CombineConfItem(v.mCPivotObject, "Pivot", true);
    miRowSize = p->CombineSizer(2, wxGetTranslation("SizeL/Pivot"), true);
    p->CombineConfItem(v.mCSizeOrthoL, "Size", true);
    p->CombineConfItem(v.mCPivotObject, "Pivot", true);
    // Shown only while the pivot object is "None".
    miRowPivotPos = p->CombineConfItem(v.mCPivotPos, "P", true);
    p->FinishSetting();
    // Only the vector rows get per-axis colours; the shared angle and size rows do not.
    for (int row : {first, first + 1, first + 2, first + 3, first + 4, miRowPivotPos}) p->SetColorForXYZ(row);
    // With -1, Enter in any text field of the panel reaches HookFunc01.
    p->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_TEXT_ENTER, -1, "view");
}

void GLNumericalPanel_cls::SetMNumActiveObj()
{
    View3D_cls& v = *mpCView3D;
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumActiveObj, this, kPanelName, false);
    p->mLabelWidth = kLabelWidth;
    p->CombineSizer(2, wxGetTranslation("Object"), true);
    p->CombineBitmapPanel(5117, "ActiveObject", -1, true);
    p->CombineConfItem(v.mCActiveObject, "", true);
    miRowObjPos = p->CombineConfItem(v.mCObjPos, "P", true);
    miRowObjRot = p->CombineConfItem(v.mCObjRot, "R", true);
    miRowObjScale = p->CombineConfItem(v.mCObjScale, "S", true);
    miRowQuaternion = p->CombineConfItem(v.mCObjUseQuaternion, wxGetTranslation("Quaternion"), true);
    p->FinishSetting();
    for (int row : {miRowObjPos, miRowObjRot, miRowObjScale}) p->SetColorForXYZ(row);
    p->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_TEXT_ENTER, -1, "active object");
    // The quaternion checkbox raises no text event, so it needs its own hook to reach HookFunc02.
    p->SetHook(this, &HookItem_cls::HookFunc02, wxEVT_CHECKBOX, -1, "active object");
}

void GLNumericalPanel_cls::SetMNumFollow()
{
    View3D_cls& v = *mpCView3D;
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumFollow, this, kPanelName, false);
    p->mLabelWidth = kLabelWidth;
    p->CombineSizer(2, wxGetTranslation("Camera"), true);
    p->CombineBitmapPanel(5117, "Camera", -1, true);
    miRowCamera = p->CombineConfItem(v.mCCamera, "", true);
    p->CombineConfItem(v.mCFollow, wxGetTranslation("Follow"), true);
    miRowLockToCamera = p->CombineConfItem(v.mCLockToCamer, wxGetTranslation("Lock to Camera"), true);
    p->FinishSetting();
    // Camera rows use the same hook as view rows, so choosing a camera refreshes every panel.
    p->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_TEXT_ENTER, -1, "camera");
}

void GLNumericalPanel_cls::SetMNumDisplay()
{
    View3D_cls& v = *mpCView3D;
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumDisplay, this, kPanelName, false);
    p->mLabelWidth = kLabelWidth;
    // Without a string provider these choice items are combined with no list set.
    if (strings) p->SetChoiceList(7, strings->GetAstr("CameraType"));
    miRowCameraType = p->CombineConfItem(v.mCWideCameraType, wxGetTranslation("Camera Type"), true);
    if (strings) p->SetChoiceList(8, strings->GetAstr("BufferSize"));
    miRow1stBuffer = p->CombineConfItem(v.mC1stBufSizeIdx, wxGetTranslation("1st Buffer"), true);
    if (strings) p->SetChoiceList(10, strings->GetAstr("BufferSize"));
    p->CombineConfItem(v.mCBufSizeIdx, wxGetTranslation("Buffer Size"), true);
    p->SetLimit(1, 12);
    p->mdNextStep = 4;
    p->CombineConfItem(v.mCLineWidth, wxGetTranslation("Line Width"), true);
    p->FinishSetting();
}

void GLNumericalPanel_cls::HideAndShow()
{
    View3D_cls& v = *mpCView3D;
    bool changed = false;
    // A null panel or an out-of-range row (including -1) is ignored; changed collects the Show
    // results so that layout runs only when some call reports a change.
    auto show = [&changed](MultiInputPanel_cls* p, int row, bool on) {
        if (!p || row < 0 || row >= (int)p->mVCInputItem.size()) return;
        changed |= p->mVCInputItem[(size_t)row].Show(on);
    };
    // Camera type 1 shows the size row and hides the angle row; any other type does the reverse.
    const bool ortho = v.mCWideCameraType.GetBodyINT() == 1;
    show(mpCMNumView, miRowAngle, !ortho);
    show(mpCMNumView, miRowSize, ortho);
    show(mpCMNumView, miRowPivotPos, v.mCPivotObject.GetBodySTR() == "None");
    const bool object = v.mCActiveObject.GetBodySTR() != "None";
    for (int row : {miRowObjPos, miRowObjRot, miRowObjScale, miRowQuaternion}) show(mpCMNumActiveObj, row, object);
    // The camera row turns white when the view has a camera, otherwise the "Error" colour, or red
    // when there is no colour provider.
    const bool camera = v.GetPCCamera() != nullptr;
    if (mpCMNumFollow && miRowCamera >= 0) {
        ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
        mpCMNumFollow->mVCInputItem[(size_t)miRowCamera].SetBackgroundColour(
            camera ? *wxWHITE : (colours ? colours->GetColor("Error") : *wxRED));
    }
    // While following an existing camera, lock is shown and camera type and first buffer are
    // hidden; otherwise lock shows only when set and first buffer only for camera type 2 or
    // higher, so type 1 hides it and type 3 shows it.
    if (camera && v.mCFollow.GetBodyBOOL()) {
        show(mpCMNumFollow, miRowLockToCamera, true);
        show(mpCMNumDisplay, miRowCameraType, false);
        show(mpCMNumDisplay, miRow1stBuffer, false);
    } else {
        show(mpCMNumFollow, miRowLockToCamera, v.mCLockToCamer.GetBodyBOOL());
        show(mpCMNumDisplay, miRowCameraType, true);
        show(mpCMNumDisplay, miRow1stBuffer, v.mCWideCameraType.GetBodyINT() >= 2);
    }
    // Showing or hiding rows changes the panel's height, so the parent must re-lay out its
    // children as well.
    if (changed) {
        Layout();
        if (GetParent()) GetParent()->Layout();
    }
}

void GLNumericalPanel_cls::HookFunc01(wxCommandEvent&)
{
    mpCView3D->UpdatePanels("ALL");
}

void GLNumericalPanel_cls::HookFunc02(wxCommandEvent&)
{
    mpCView3D->SyncronizeObjToPanel();
}

// Forwards to the same update that the view rows' hook triggers.
void GLNumericalPanel_cls::OnViewChange(wxCommandEvent& event)
{
    HookFunc01(event);
}

// Forwards to the same write-back that the active-object rows' hook triggers.
void GLNumericalPanel_cls::OnActiveObjChange(wxCommandEvent& event)
{
    HookFunc02(event);
}
