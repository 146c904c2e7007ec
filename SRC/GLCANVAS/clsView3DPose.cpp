// The view pose and pivot of a 3D view: the settings the canvas reads and writes, the
// automatic pivot, the axis views, the pivot commands and the camera commands.
#include <cmath>

#include "CORE/clsVectorMath.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

namespace {
// Returns exactly three floats: a shorter stored array is padded with zeros and a longer one is
// cut, so {2, 5} reads as {2, 5, 0}.
std::vector<float> Floats3(ConfItem_cls& item)
{
    std::vector<float> v = item.GetBodyFLOATARRAY();
    v.resize(3, 0.0f);
    return v;
}

// Yields null without asking for the active object when no scene control is available.
SceneObj_cls* ActiveObject()
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    return scene ? scene->GetPCActive() : nullptr;
}

// Values are narrowed to float, so a position read back can differ slightly from the double that
// was set.
void SetFloats(ConfItem_cls& item, double x, double y, double z)
{
    item.SetBodyFromData(std::vector<float>{(float)x, (float)y, (float)z});
}
}  // namespace

void View3D_cls::SetPositionView(Position_cls position)
{
    SetFloats(mCViewPos, position.x, position.y, position.z);
}

Position_cls View3D_cls::GetPositionView()
{
    return Position_cls(Floats3(mCViewPos));
}

// The three vectors are read as stored; SetDirectionView is what normalizes them.
Direction_cls View3D_cls::GetDirectionView()
{
    return Direction_cls(Floats3(mCDirTgt), Floats3(mCDirTop), Floats3(mCDirRgt));
}

// Each vector is normalized on its own and stored. The Euler angles are then derived from an
// orthogonalized copy and shifted to stay near a reference, so the stored vectors need not be
// exactly perpendicular.
void View3D_cls::SetDirectionView(Direction_cls direction)
{
    VectorMath_cls vm;
    float vectors[3][3];
    const double* source[3] = {direction.mTarget, direction.mTop, direction.mRight};
    ConfItem_cls* items[3] = {&mCDirTgt, &mCDirTop, &mCDirRgt};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) vectors[i][k] = (float)source[i][k];
        vm.Normalize(vectors[i], 0.0f);
        items[i]->SetBodyFromData(std::vector<float>(vectors[i], vectors[i] + 3));
    }
    // The stored angles are the reference unless a camera rotation overrides them below.
    std::vector<float> reference = Floats3(mCEuler);
    if (IsUseCamera()) {
        // A view using a camera keeps its angles continuous with the camera's rotation; without
        // a camera the stored angles serve.
        Camera_cls* camera = GetPCCamera();
        ParamGroup_cls* rotation = camera ? camera->GetPCParamGroup("RotationEuler", "") : nullptr;
        if (rotation) {
            const double nt = ClassProvider_cls::GetCurrentNT();
            // This is the camera's rotation at the current time; only as many components as it
            // returns are taken, up to three.
            std::vector<double> r = rotation->GetVInterpolatedValue(nt, true, nullptr, false);
            for (int i = 0; i < 3 && i < (int)r.size(); ++i) reference[i] = (float)r[i];
        }
    }
    Direction_cls frame = direction;
    frame.NormalizeAndOrthogonalize();
    std::vector<float> angles = frame.GetRPY();
    angles.resize(3, 0.0f);
    // Each angle moves by one full turn when it lies more than 181 degrees from its reference.
    // With reference 170 and an angle of -175, the angle is below 170 - 181 = -11, so it becomes
    // 185 and stays within reach of the reference.
    for (int i = 0; i < 3; ++i) {
        if (angles[i] > reference[i] + 181) angles[i] -= 360;
        if (angles[i] < reference[i] - 181) angles[i] += 360;
    }
    mCEuler.SetBodyFromData(angles);
}

// The canvas pivot is set from the stored floats, so it receives the same rounded values a later
// read would give.
void View3D_cls::SetPositionPivot(Position_cls position)
{
    SetFloats(mCPivotPos, position.x, position.y, position.z);
    if (mpCGLCanvas) mpCGLCanvas->mCPivot.mPosition.SetPos(Position_cls(Floats3(mCPivotPos)));
}

// A pivot object that the scene finds by name overrides the stored pivot position, using its
// global position at the current time.
Position_cls View3D_cls::GetPositionPivot()
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    SceneObj_cls* object = scene ? scene->GetPCFromName(mCPivotObject.GetBodySTR()) : nullptr;
    if (object) return Position_cls(object->GetPositionGlobal(ClassProvider_cls::GetCurrentNT(), nullptr));
    return Position_cls(Floats3(mCPivotPos));
}

// Places the pivot on the line of sight at the eye's present distance from the stored pivot. With
// the eye at (0,0,0), the stored pivot at (3,4,0) and target (1,0,0), the distance is 5 and the
// result is (5,0,0); this holds only while the target has unit length.
Position_cls View3D_cls::GetAutoPivotPos(PositionAndDirection_cls pose)
{
    const std::vector<float> pivot = Floats3(mCPivotPos);
    const float d[3] = {(float)(pose.mPosition.x - pivot[0]), (float)(pose.mPosition.y - pivot[1]),
                        (float)(pose.mPosition.z - pivot[2])};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double* t = pose.mDirection.mTarget;
    return Position_cls(pose.mPosition.x + length * t[0], pose.mPosition.y + length * t[1],
                        pose.mPosition.z + length * t[2]);
}

// The canvas camera is updated only when a canvas is attached, but the panels are refreshed either
// way.
void View3D_cls::RefreshView()
{
    if (mpCGLCanvas) mpCGLCanvas->SetCameraInfo();
    UpdatePanels("ALL");
}

// Keeps the eye's distance to the stored pivot and moves the eye to the pivot plus that distance
// along the axis: distance 10 and axis (0,-1,0) around a pivot at the origin put the eye at
// (0,-10,0). The axis is expected to have unit length, the direction is left unchanged and follow
// is switched off.
void View3D_cls::ViewAlignAxis(float* axis)
{
    VectorMath_cls vm;
    std::vector<float> view = Floats3(mCViewPos), pivot = Floats3(mCPivotPos);
    const float d = vm.GetDistance(view.data(), pivot.data());
    SetFloats(mCViewPos, pivot[0] + d * axis[0], pivot[1] + d * axis[1], pivot[2] + d * axis[2]);
    mCFollow.SetBodyFromData((long long)0);
    RefreshView();
}

// The direction is stored first; ViewAlignAxis then puts the eye on the side opposite the target,
// so the new view looks straight at the pivot.
void View3D_cls::ViewAxis(const float* target, const float* top, const float* right)
{
    SetDirectionView(Direction_cls(target[0], target[1], target[2], top[0], top[1], top[2], right[0],
                                   right[1], right[2]));
    float eye[3] = {-target[0], -target[1], -target[2]};
    ViewAlignAxis(eye);
}

// Each axis view passes target, top and right vectors: front looks along +y with +z up, so the eye
// lands on the -y side of the pivot.
void View3D_cls::OnFront(wxCommandEvent&)
{
    const float t[3] = {0, 1, 0}, u[3] = {0, 0, 1}, r[3] = {1, 0, 0};
    ViewAxis(t, u, r);
}

void View3D_cls::OnBack(wxCommandEvent&)
{
    const float t[3] = {0, -1, 0}, u[3] = {0, 0, 1}, r[3] = {-1, 0, 0};
    ViewAxis(t, u, r);
}

void View3D_cls::OnRight(wxCommandEvent&)
{
    const float t[3] = {-1, 0, 0}, u[3] = {0, 0, 1}, r[3] = {0, 1, 0};
    ViewAxis(t, u, r);
}

void View3D_cls::OnLeft(wxCommandEvent&)
{
    const float t[3] = {1, 0, 0}, u[3] = {0, 0, 1}, r[3] = {0, -1, 0};
    ViewAxis(t, u, r);
}

void View3D_cls::OnTop(wxCommandEvent&)
{
    const float t[3] = {0, 0, -1}, u[3] = {0, 1, 0}, r[3] = {1, 0, 0};
    ViewAxis(t, u, r);
}

void View3D_cls::OnBottom(wxCommandEvent&)
{
    const float t[3] = {0, 0, 1}, u[3] = {0, -1, 0}, r[3] = {1, 0, 0};
    ViewAxis(t, u, r);
}

// Detaches any pivot object and puts the stored pivot at the origin.
void View3D_cls::OnPivotOrigin(wxCommandEvent&)
{
    mCPivotObject.SetBodyFromData("None");
    SetFloats(mCPivotPos, 0, 0, 0);
    RefreshView();
}

// A pivot object other than the active one is detached, while a binding to the active object
// itself is kept. The stored pivot takes the active object's current global position, of which the
// first three components are read.
void View3D_cls::OnPivotActive(wxCommandEvent&)
{
    SceneObj_cls* active = ActiveObject();
    if (!active) return;
    if (mCPivotObject.GetBodySTR() != active->GetStrName()) mCPivotObject.SetBodyFromData("None");
    std::vector<double> p = active->GetPositionGlobal(ClassProvider_cls::GetCurrentNT(), nullptr);
    SetFloats(mCPivotPos, p[0], p[1], p[2]);
    RefreshView();
}

// Both the stored pivot and the canvas's auto pivot take the point on the line of sight at the
// current eye-to-pivot distance. The pivot object name is left as it is, and GetPositionPivot
// prefers a found object over the stored position.
void View3D_cls::OnPivotViewCenter(wxCommandEvent&)
{
    if (!mpCGLCanvas) return;
    const Position_cls p = GetAutoPivotPos(mpCGLCanvas->mCGLCamera);
    mpCGLCanvas->mCAutoPivotPos = p;
    SetFloats(mCPivotPos, p.x, p.y, p.z);
    RefreshView();
}

// Binds the pivot to the active object by name, so GetPositionPivot follows it over time, and
// copies its current position as the stored pivot.
void View3D_cls::OnPivotFixToActive(wxCommandEvent&)
{
    SceneObj_cls* active = ActiveObject();
    if (!active) return;
    mCPivotObject.SetBodyFromData(active->GetStrName());
    std::vector<double> p = active->GetPositionGlobal(ClassProvider_cls::GetCurrentNT(), nullptr);
    SetFloats(mCPivotPos, p[0], p[1], p[2]);
    RefreshView();
}

// Clamps n into 0 to 4 and pads or cuts the item to four values before handing them to the object:
// n = 7 becomes 4, and {1, 2, 3} goes out as {1, 2, 3, 0}.
void View3D_cls::SyncronizeParam(SceneObj_cls* object, wxString group, ConfItemFLOATARRAY_cls& item, int n)
{
    if (!object) return;
    n = n < 0 ? 0 : n > 4 ? 4 : n;
    std::vector<float> v = item.GetBodyFLOATARRAY();
    v.resize(4, 0.0f);
    double values[4];
    for (int i = 0; i < 4; ++i) values[i] = v[i];
    object->SetParam3Command(group, values, false, n);
}

namespace {
// Runs the writes as one undo step; a step in which nothing changed is dropped.
template <class F>
void InBlock(const char* name, F write)
{
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    // Without an undo manager the writes still run, just without an undo block around them.
    if (undo) undo->OpenBlock(name);
    write();
    if (undo) undo->CloseBlock(name);
}
}  // namespace

// Copies the stored view position to the camera's Position parameter; without a camera nothing
// happens.
void View3D_cls::OnSetPos(wxCommandEvent&)
{
    Camera_cls* camera = GetPCCamera();
    if (!camera) return;
    InBlock("SetPos", [&] { SyncronizeParam(camera, "Position", mCViewPos, 3); });
}

void View3D_cls::OnSetPosRot(wxCommandEvent&)
{
    Camera_cls* camera = GetPCCamera();
    if (!camera) return;
    // Both writes share one block, so a single undo reverts position and rotation together.
    InBlock("SetPosRot", [&] {
        SyncronizeParam(camera, "Position", mCViewPos, 3);
        SyncronizeParam(camera, "RotationEuler", mCEuler, 3);
    });
}

void View3D_cls::OnSetRot(wxCommandEvent&)
{
    Camera_cls* camera = GetPCCamera();
    if (!camera) return;
    InBlock("SetRot", [&] { SyncronizeParam(camera, "RotationEuler", mCEuler, 3); });
}

// The canvas camera turns to the pivot, SetDirectionView stores that direction and derives Euler
// angles from it, and those angles go to the camera as one undo step. The order matters because
// the write reads mCEuler.
void View3D_cls::OnLookAtPivot(wxCommandEvent&)
{
    Camera_cls* camera = GetPCCamera();
    if (!camera || !mpCGLCanvas) return;
    mpCGLCanvas->mCGLCamera.LookAtPivot();
    SetDirectionView(mpCGLCanvas->mCGLCamera.mDirection);
    InBlock("LookAtPivot", [&] { SyncronizeParam(camera, "RotationEuler", mCEuler, 3); });
}

// The canvas camera's pivot array is saved before OnPivotActive moves the pivot to the active
// object, and written back after the look. The stored pivot therefore stays on the object while
// the canvas camera keeps its earlier pivot values. The camera's rotation is written only when
// follow is on.
void View3D_cls::OnLookAtActiveObject(wxCommandEvent& event)
{
    Camera_cls* camera = GetPCCamera();
    if (!camera || !ActiveObject() || !mpCGLCanvas) return;
    GLCamera_cls& pose = mpCGLCanvas->mCGLCamera;
    float pivot[3] = {pose.mPivot[0], pose.mPivot[1], pose.mPivot[2]};
    OnPivotActive(event);
    pose.LookAtPivot();
    SetDirectionView(pose.mDirection);
    for (int i = 0; i < 3; ++i) pose.mPivot[i] = pivot[i];
    if (mCFollow.GetBodyBOOL())
        InBlock("LookAtActive", [&] { SyncronizeParam(camera, "RotationEuler", mCEuler, 3); });
}
