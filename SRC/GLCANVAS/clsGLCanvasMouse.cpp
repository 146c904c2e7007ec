// Mouse and keys of a canvas: navigation (orbit, zoom, pan, wheel and inertial orbit), picking
// requests, the canvas button, item drags and typed exact input.
#include <wx/utils.h>

#include <cmath>
#include <cstdlib>

#include "CORE/clsClassProvider.h"
#include "GLCANVAS/clsGLButton.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsGLNumericalPanel.h"
#include "GLCANVAS/clsView3D.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"

// The 3D view's menu and button ids (clsView3D.cpp) that the canvas sends it.
enum { ID_VIEW3D_MENU_SET_POS_ROT = 6101, ID_VIEW3D_BTN_NUM_PANEL = 5297 };

void GLCanvas_cls::OnMouse(wxMouseEvent& event)
{
    // Taking focus here lets the key handler receive typed input after a click in the canvas.
    if (FindFocus() != this) SetFocus();
    ProcessMouseEvent(event);
}

void GLCanvas_cls::OnMouseMotion(wxMouseEvent& event)
{
    int cw, ch;
    GetClientSize(&cw, &ch);
    // A change in the canvas button's hover state only requests a redraw; the loupe, when shown,
    // repaints on every move.
    if (mpCGLButton->UpdateStatus(cw, ch, event.GetX(), event.GetY())) mbRequestRedraw = true;
    if (mpCView3D && mpCView3D->mCLoupe.GetBodyBOOL()) Refresh(true, nullptr);
    ProcessMouseEvent(event);
}

void GLCanvas_cls::WriteBackViewPose(bool pivot)
{
    // Copies the navigation camera's position and direction to the 3D view, and the pivot only
    // when pivot is true.
    if (!mpCView3D) return;
    mpCView3D->SetPositionView(mCGLCamera.mPosition);
    mpCView3D->SetDirectionView(mCGLCamera.mDirection);
    if (pivot) mpCView3D->SetPositionPivot(mCPivot.mPosition);
}

// Runs one mouse event through fixed stages: menu and hit-test gestures end it early, a press
// stops inertia or applies typed input, the canvas button takes its clicks, a release ends drags,
// and drags and the wheel navigate.
void GLCanvas_cls::ProcessMouseEvent(wxMouseEvent& event)
{
    if (!mpCView3D) return;
    mpCMouse->SetMouseInformation(event, true);
    const int x = event.GetX(), y = event.GetY();
    bool changed = false;
    if (mpCMouse->IsShowMenu()) {
        event.Skip();
        return;
    }
    // Picking is only requested here: the flags are set and a repaint follows, and this event
    // navigates nothing.
    if (mpCMouse->IsHitTest() || mpCMouse->IsHitTestAdditive()) {
        mbRequestHitTest = true;
        if (mpCMouse->IsHitTestAdditive()) mbHitTestAdditive = true;
        event.Skip();
        Refresh(true, nullptr);
        return;
    }
    if (mpCMouse->IsButtonDown()) {
        if (!mpCView3D->IsActive()) mpCView3D->SetToActiveGLView();
        if (!mstrInput.empty()) {
            // A click applies the pending typed input instead of starting a drag.
            if (ProcInputCommand()) Refresh(true, nullptr);
            // Typed input is cleared whether or not the command applied, and the stored position
            // is updated so a later drag starts from here.
            miInputMode = 0;
            mstrInput.clear();
            mpCMouse->SetPreviousPosition();
            return;
        }
        // A press during inertia while the view is locked to a camera first sends the
        // set-position-and-rotation menu event, then the spin stops.
        if (mbInertia && mpCView3D->mCLockToCamer.GetBodyBOOL()) SendMenuEvent(this, ID_VIEW3D_MENU_SET_POS_ROT);
        mbInertia = false;
    }
    if (mpCMouse->IsButton(0) && mpCMouse->IsButtonDown() && mpCGLButton->CheckButtonDown(x, y)) {
        mbRequestRedraw = true;
        Refresh(true, nullptr);
        return;
    }
    if (mpCMouse->IsButtonUp() && mpCGLButton->CheckButtonUp(x, y)) {
        SendBtnEvent(mpCView3D, ID_VIEW3D_BTN_NUM_PANEL);
        return;
    }
    if (mpCMouse->IsButtonUp()) {
        if (HasCapture()) ReleaseMouse();
        // An item drag is known by a nonzero accumulated offset; in rotate and scale modes that
        // offset only marks the drag, because ProcItemDragEnd commits the guide's angle or length
        // instead.
        if (mdItemDrag[0] != 0 || mdItemDrag[1] != 0 || mdItemDrag[2] != 0) changed = ProcItemDragEnd();
        if (mbViewDragging) ProcViewDragEnd();
    }
    if (mpCMouse->IsButtonDown()) {
        if (!HasCapture()) CaptureMouse();
        mCAutoPivotPos = mpCView3D->GetAutoPivotPos(mCGLCamera);
    }
    if (mpCMouse->IsMouseDragging() && !wxFileDialogEX::msbLockDragging && HasCapture()) {
        if (mpCView3D->mCFollow.GetBodyBOOL() && !mpCView3D->mCLockToCamer.GetBodyBOOL())
            mpCView3D->mCFollow.SetBodyFromData((long long)0);
        // The live button state is polled, so a dragging event that arrives with every button
        // already up moves nothing.
        const wxMouseState state = wxGetMouseState();
        if (state.LeftIsDown() || state.MiddleIsDown() || state.RightIsDown()) changed |= ProcViewOrItemDragging();
    }
    if (mpCMouse->IsWheel() && IsMouseOnClient() && !mpCView3D->IsUseCamera())
        changed |= mCGLCamera.ZoomWheel((float)mpCMouse->mWheelDirection);
    if (changed) {
        WriteBackViewPose(true);
        mbRequestRedraw = true;
        Refresh(true, nullptr);
        if (mpCView3D->mpCGLNumericalPanel) mpCView3D->mpCGLNumericalPanel->UpdateValues();
    }
    // The dialog's drag lock is cleared after each event, so it blocks at most the one event that
    // follows its being set.
    wxFileDialogEX::msbLockDragging = false;
    mpCMouse->SetPreviousPosition();
}

bool GLCanvas_cls::IsMouseOnClient()
{
    const wxRect rect(GetScreenPosition(), GetSize());
    return rect.Contains(wxGetMousePosition());
}

// Turns a drag into orbit, zoom, pan or item move, depending on which gestures the mouse
// controller reports; several may run in one call. Returns true when the view changed; an item
// move only accumulates into mdItemDrag and is not counted.
bool GLCanvas_cls::ProcViewOrItemDragging()
{
    const wxSize size(miVisibleWidth, miVisibleHeight);
    MouseNormalized_cls mouse(mpCMouse, size);
    bool changed = false;
    // An inertia gesture orbits and also saves the mouse state for ProcInertia to replay; a plain
    // orbit cancels inertia.
    if (mpCMouse->IsInertia()) {
        mbInertia = true;
        *mpCMouseInertia = *mpCMouse;
    }
    if (mpCMouse->IsGyration()) mbInertia = false;
    const double a = GetAspectRatio();
    if (mpCMouse->IsGyration() || mpCMouse->IsInertia()) {
        mCGLCamera.mTranslationScale = 1.3;
        // The two factors come from the aspect ratio: a = 1.5 passes 1.0 and 0.667, a = 0.5 passes
        // 0.5 and 1.0.
        changed = mCGLCamera.Gyration(mouse, std::min(1.0, a), a < 1 ? 1.0 : 1.0 / a);
        mbViewDragging = true;
    }
    if (mpCMouse->IsZoom()) {
        mCGLCamera.mTranslationScale = 1.0;
        MouseNormalized_cls zoom(mpCMouse, size);
        changed |= mCGLCamera.Zoom(zoom);
        mbViewDragging = true;
    }
    if (mpCMouse->IsMoveCenter()) {
        double p[3] = {mCGLCamera.mPosition.x, mCGLCamera.mPosition.y, mCGLCamera.mPosition.z};
        double q[3] = {mCPivot.mPosition.x, mCPivot.mPosition.y, mCPivot.mPosition.z};
        const double d = GetDistance(p, q);
        // Panning speed follows the camera-to-pivot distance: at distance 20 both move at scale
        // 10, and both get the same step so their offset stays fixed.
        mCGLCamera.mTranslationScale = d / 2;
        mCPivot.mTranslationScale = d / 2;
        const float dx = (float)(a * mouse.GetDX()), dy = (float)mouse.GetDY();
        mCGLCamera.Translate(dx, dy, nullptr);
        mCPivot.Translate(dx, dy, nullptr);
        mbViewDragging = true;
        changed = true;
    }
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (scene && scene->GetPCActive() && mpCMouse->IsMoveItem()) {
        // Item move: the pointer move carried into the navigator's frame in the screen plane.
        const double sx = a * mouse.GetDX(), sy = mouse.GetDY();
        // k turns a normalized step into model units: the ortho size, or in perspective the depth
        // -z over the aspect times the sine of half the view angle; z = -10, a = 2 and 60 degrees
        // give 5 × 0.5 = 2.5.
        double k;
        if (mbOrtho) {
            k = mdSizeOrtho;
        } else {
            const double z = mdNaviModelView[14];
            k = (-z / a) * std::sin(GetViewAngle() * 0.5 * 3.14159 / 180.0);
        }
        // A gizmo matrix that cannot be inverted gives no direction: the step is skipped.
        double N[16];
        bool usable = std::fabs(GetInvMatrix4x4(mdNaviModelView, N)) >= 2.220446e-16;
        double d[3] = {0, 0, 0};
        if (usable) {
            // The inverse's first two columns are the screen's x and y directions in the
            // navigator's frame, so the pointer step becomes a move in the plane facing the
            // viewer.
            for (int i = 0; i < 3; ++i) d[i] = k * (sx * N[i] + sy * N[4 + i]);
        }
        if (usable && mpCView3D->IsSnapNavi()) {
            double C[16];
            usable = std::fabs(GetInvMatrix4x4(mdNaviCoord, C)) >= 2.220446e-16;
            double s[3][3];
            mpCView3D->GetSnapAxis(s[0], s[1], s[2]);
            double projected[3] = {0, 0, 0};
            // Each snap axis is carried by the inverse coordinate matrix, and d becomes the sum of
            // its components along the carried axes.
            for (const auto& axis : s) {
                double t[3];
                for (int i = 0; i < 3; ++i) t[i] = C[i] * axis[0] + C[4 + i] * axis[1] + C[8 + i] * axis[2];
                const double dot = d[0] * t[0] + d[1] * t[1] + d[2] * t[2];
                for (int i = 0; i < 3; ++i) projected[i] += dot * t[i];
            }
            for (int i = 0; i < 3; ++i) d[i] = projected[i];
        }
        if (usable) {
            for (int i = 0; i < 3; ++i) mdItemDrag[i] += d[i];
            Refresh(true, nullptr);
        }
    }
    return changed;
}

// Replays the saved mouse state as one more orbit step per call until a press clears mbInertia;
// only the camera pose is written back.
bool GLCanvas_cls::ProcInertia()
{
    if (!mbInertia) return false;
    MouseNormalized_cls mouse(mpCMouseInertia, wxSize(miVisibleWidth, miVisibleHeight));
    const double a = GetAspectRatio();
    mCGLCamera.Gyration(mouse, std::min(1.0, a), a < 1 ? 1.0 : 1.0 / a);
    WriteBackViewPose(false);
    return true;
}

// With the view locked to a camera, the end of a view drag sends the set-position-and-rotation
// event and turns Follow back on; otherwise every panel is refreshed.
void GLCanvas_cls::ProcViewDragEnd()
{
    mbViewDragging = false;
    if (mpCView3D->mCLockToCamer.GetBodyBOOL()) {
        SendMenuEvent(this, ID_VIEW3D_MENU_SET_POS_ROT);
        mpCView3D->mCFollow.SetBodyFromData((long long)1);
    } else {
        mpCView3D->UpdatePanels("ALL");
    }
}

// Poses the navigation camera from the given camera's matrix at the current time, and the second
// camera at the next time; without a time controller both use time 0.
void GLCanvas_cls::FollowCamera(Camera_cls* camera)
{
    if (!camera) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    const double next = time ? time->GetNextNT(false) : 0.0;
    double m[16];
    LoadIdentity(m);
    camera->GetMatrix16(m, nt, nullptr);
    PositionAndDirection_cls pose(m, false);
    mCGLCamera.CopyPosition(pose);
    LoadIdentity(m);
    camera->GetMatrix16(m, next, nullptr);
    PositionAndDirection_cls poseNext(m, false);
    mCGLCameraNext.CopyPosition(poseNext);
}

bool GLCanvas_cls::ProcItemDragEnd()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    UndoManager_cls* undo = GetPCUndo();
    // The measured flag is read and cleared at once, so the next drag starts unmeasured.
    const bool measured = mbGuideMeasured;
    mbGuideMeasured = false;
    if (!active) {
        mdItemDrag[0] = mdItemDrag[1] = mdItemDrag[2] = 0;
        mdGuideLengthStart = 0;
        return false;
    }
    switch (mpCView3D->miNaviMode) {
    case 0:
        if (undo) undo->OpenBlock("ItemDrag");
        active->SetParamD3Command("Position", mdItemDrag);
        if (undo) undo->CloseBlock("ItemDrag");
        break;
    case 1: {
        // A guide not measured during this drag (navigator hidden) holds an old angle.
        if (measured) {
            const double A = GetGuideAngleDeg(false);
            double delta[3] = {0, 0, A};
            if (mpCView3D->IsSnapNavi()) {
                delta[0] = mpCView3D->mbSnapX ? A : 0;
                delta[1] = mpCView3D->mbSnapY ? A : 0;
                delta[2] = mpCView3D->mbSnapZ ? A : 0;
            }
            if (undo) undo->OpenBlock("ItemRot");
            active->SetParamD3Command("RotationEuler", delta);
            if (undo) undo->CloseBlock("ItemRot");
        }
        mdGuideLengthStart = 0;
        break;
    }
    case 2: {
        if (mdGuideLengthStart == 0) mdGuideLengthStart = mdGuideLength;
        // f is the guide's relative change: start 100 and length 150 give 0.5, and with scale (2,
        // 2, 2) the delta is (1, 1, 1); an unmeasured drag gives 0.
        const double f = measured && mdGuideLengthStart != 0 ? mdGuideLength / mdGuideLengthStart - 1 : 0;
        TimeCtrl_cls* time = GetPCTimeCtrl();
        ParamGroup_cls* group = active->GetPCParamGroup("Scale", "");
        std::vector<double> S = group ? group->GetVInterpolatedValue(time ? time->GetCurrentNT(false) : 0.0, true, nullptr, false)
                                      : std::vector<double>{1, 1, 1};
        S.resize(3, 1.0);
        double delta[3] = {f * S[0], f * S[1], f * S[2]};
        if (mpCView3D->IsSnapNavi()) {
            delta[0] *= mpCView3D->mbSnapX ? 1 : 0;
            delta[1] *= mpCView3D->mbSnapY ? 1 : 0;
            delta[2] *= mpCView3D->mbSnapZ ? 1 : 0;
        }
        if (undo) undo->OpenBlock("ItemScale");
        active->SetParamD3Command("Scale", delta);
        if (undo) undo->CloseBlock("ItemScale");
        mdGuideLengthStart = 0;
        break;
    }
    default: break;
    }
    mdItemDrag[0] = mdItemDrag[1] = mdItemDrag[2] = 0;
    return true;
}

namespace {
// The number at the start of the text as the C library reads it, in single precision; false
// when no number can be read there.
bool ReadNumber(const std::wstring& text, float& value)
{
    // strtod skips leading blanks and stops at the first character it cannot use, so "2.5x" reads
    // 2.5; infinite or overflowing results are refused.
    const wxString utf(text);
    const wxScopedCharBuffer bytes = utf.utf8_str();
    char* end = nullptr;
    const double v = std::strtod(bytes.data(), &end);
    if (end == bytes.data() || !std::isfinite(v)) return false;
    value = (float)v;
    return true;
}
}  // namespace

// Applies typed input of the form G or S, an optional axis letter X, Y or Z, then a number: "GX2"
// moves by 2 along x, "S2" changes all three scale axes, and a move without an axis goes along x.
bool GLCanvas_cls::ProcInputCommand()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    if (!active || mstrInput.empty()) return false;
    const wchar_t command = mstrInput[0];
    std::wstring rest = mstrInput.substr(1);
    if (command != L'G' && command != L'S') return false;
    int axis = -1;
    if (!rest.empty() && (rest[0] == L'X' || rest[0] == L'Y' || rest[0] == L'Z')) {
        axis = rest[0] - L'X';
        rest = rest.substr(1);
    }
    if (rest.empty()) return false;
    float number = 0;
    // A number that cannot be read changes nothing (it would otherwise scale to 0).
    if (!ReadNumber(rest, number)) return false;
    UndoManager_cls* undo = GetPCUndo();
    if (command == L'G') {
        double delta[3] = {0, 0, 0};
        delta[axis < 0 ? 0 : axis] = number;
        if (undo) undo->OpenBlock("ItemDrag");
        active->SetParamD3Command("Position", delta);
        if (undo) undo->CloseBlock("ItemDrag");
        return true;
    }
    // A scale by 0 would collapse the object beyond any later scale step.
    if (number == 0) return false;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    ParamGroup_cls* group = active->GetPCParamGroup("Scale", "");
    std::vector<double> S = group ? group->GetVInterpolatedValue(time ? time->GetCurrentNT(false) : 0.0, true, nullptr, false)
                                  : std::vector<double>{1, 1, 1};
    S.resize(3, 1.0);
    double delta[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (axis < 0 || axis == i) delta[i] = number * S[i] - S[i];
    if (undo) undo->OpenBlock("ItemScale");
    active->SetParamD3Command("Scale", delta);
    if (undo) undo->CloseBlock("ItemScale");
    return true;
}

void GLCanvas_cls::OnKeyDown(wxKeyEvent& event)
{
    if (miInputMode == 0) {
        event.Skip();
        return;
    }
    const int k = event.GetKeyCode();
    // A digit, sign or point moves to number entry; a keypad digit is stored as its plain digit.
    if ((k >= '0' && k <= '9') || k == '-' || k == '.' || (k >= WXK_NUMPAD0 && k <= WXK_NUMPAD9)) {
        miInputMode = 2;
        mstrInput += (wchar_t)(k >= WXK_NUMPAD0 && k <= WXK_NUMPAD9 ? '0' + (k - WXK_NUMPAD0) : k);
        Refresh(true, nullptr);
        return;
    }
    if (k == WXK_BACK) {
        if (!mstrInput.empty()) mstrInput.pop_back();
        if (mstrInput.empty()) miInputMode = 0;
        Refresh(true, nullptr);
        return;
    }
    // Before any digit, an axis letter replaces an earlier one: "GX" then Y becomes "GY".
    if (miInputMode == 1 && (k == 'X' || k == 'Y' || k == 'Z')) {
        if (mstrInput.size() >= 2) mstrInput = mstrInput.substr(0, 1);
        mstrInput += (wchar_t)k;
        Refresh(true, nullptr);
        return;
    }
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
        if (ProcInputCommand()) Refresh(true, nullptr);
        miInputMode = 0;
        mstrInput.clear();
        return;
    }
    // Any other key cancels the input and is passed on.
    mstrInput.clear();
    miInputMode = 0;
    Refresh(true, nullptr);
    event.Skip();
}
