/*
 * Implements the canvas's set-up and teardown, the GL set-up shared by all canvases, and the
 * camera queries behind each frame. Most queries look up the camera named in the view and use it
 * only when the view uses a camera, falling back to the view's own items or the preferences.
 * GetVLayerFrame and FitShownFrame cut the passepartout to the seen part of the square buffer.
 * SetCameraInfo copies the view's pose and pivot into the GL camera before drawing.
 */
#include "GLCANVAS/clsGLCanvas.h"

#include <wx/artprov.h>
#include <wx/log.h>

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "GLCANVAS/clsGLButton.h"
#include "GLCANVAS/clsHittest.h"
#include "GLCANVAS/clsNavigator.h"
#include "GLCANVAS/clsView3D.h"
#include "GLCANVAS/clsWideCamera.h"
#include "GRAPHIC/clsImageOutput.h"
#include "GLSL/clsGLSL.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLInfo.h"
#include "MYGL/clsGLPerspective.h"
#include "MYGL/clsGLStrings2D.h"
#include "MYGL/clsVBOCameraBox.h"
#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"
#include "MYGL/clsVBOCylinder.h"
#include "MYGL/clsVBOEmpty.h"
#include "MYGL/clsVBOPlane.h"
#include "MYGL/clsVBOSphere.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/DRAW/clsVolumeFoRenderDraw.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"

// Set by the first canvas whose common set-up runs; never reset here.
bool GLCanvas_cls::msbInitializedCommon = false;

wxBEGIN_EVENT_TABLE(GLCanvas_cls, GLCanvasBase_cls)
    EVT_LEFT_DOWN(GLCanvas_cls::OnMouse)
    EVT_LEFT_UP(GLCanvas_cls::OnMouse)
    EVT_MIDDLE_DOWN(GLCanvas_cls::OnMouse)
    EVT_MIDDLE_UP(GLCanvas_cls::OnMouse)
    EVT_RIGHT_DOWN(GLCanvas_cls::OnMouse)
    EVT_RIGHT_UP(GLCanvas_cls::OnMouse)
    EVT_LEFT_DCLICK(GLCanvas_cls::OnMouse)
    EVT_MIDDLE_DCLICK(GLCanvas_cls::OnMouse)
    EVT_RIGHT_DCLICK(GLCanvas_cls::OnMouse)
    EVT_MOUSEWHEEL(GLCanvas_cls::OnMouse)
    EVT_MOTION(GLCanvas_cls::OnMouseMotion)
    EVT_CHAR_HOOK(GLCanvas_cls::OnKeyDown)
    EVT_PAINT(GLCanvas_cls::OnPaint)
wxEND_EVENT_TABLE()

GLCanvas_cls::GLCanvas_cls(View3D_cls* view, int* attributes, long style, wxString name)
    : GLCanvasBase_cls(view, attributes, style, name), mpCView3D(view), mCAutoPivotPos(0, 0, 0)
{
    Initialize();
}

GLCanvas_cls::~GLCanvas_cls()
{
    // The GL objects below belong to the shared context: make it current for their release.
    if (mspCGLContext && IsShownOnScreen()) SetCurrent(*mspCGLContext);
    // Buffers made in InitializeGLIfNot are still null if no paint ran, and deleting null does
    // nothing.
    delete mpCGLButton;
    delete mpCStrings2D;
    delete mpCMouse;
    delete mpCMouseInertia;
    delete mpCNavigator;
    delete mpCHittest;
    delete mpCFBODepth;
    delete mpCFBORenderOut;
    delete mpCStereoBuffer[0];
    delete mpCStereoBuffer[1];
    delete mpCFBOComposite;
}

void GLCanvas_cls::Initialize()
{
    SetBackgroundColour(*wxBLACK);
    SetDoubleBuffered(false);
    // The attribute list ends with 0.
    int probe[3] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, 0};
    const bool support = wxGLCanvas::IsDisplaySupported(probe);
    wxLogMessage("bSupport=%d\n", support ? 1 : 0);

    // Corner 1 with no margins: the top-right of the canvas.
    mpCGLButton = new GLButton_cls(1, 0, 0);
    mpCStrings2D = new GLStrings2D_cls;
    mpCMouse = new MouseCtrl_cls;
    mpCMouseInertia = new MouseCtrl_cls;
    mpCNavigator = new Navigator_cls;
    mpCHittest = new Hittest_cls;
    LoadIdentity(mdNaviModelView);
    LoadIdentity(mdNaviCoord);
    // Asks for a draw on the first paint.
    mbRequestRedraw = true;
    std::printf("Initialized\n");
    std::fflush(stdout);
}

bool GLCanvas_cls::InitializeGLCommonIfNot()
{
    // Runs once per process; later calls return false at once.
    if (msbInitializedCommon) return false;
    InitGLUT();
    msbInitializedCommon = true;
    // Each provider is skipped when absent.
    if (GLExtentions_cls* ext = GetPCGLExtentions()) ext->InitializeFunctions();
    if (GLSL_cls* glsl = GetPCGLSL()) glsl->InitializeFunctions();
    if (VBOCameraBox_cls* m = GetPCVBOCameraBox()) m->Initialize();
    if (VBOCone_cls* m = GetPCVBOCone()) m->Initialize();
    if (VBOCube_cls* m = GetPCVBOCube()) m->Initialize();
    if (VBOCylinder_cls* m = GetPCVBOCylinder()) m->Initialize();
    if (VBOEmpty_cls* m = GetPCVBOEmpty()) m->Initialize();
    if (VBOPlane_cls* m = GetPCVBOPlane()) m->Initialize();
    if (VBOSphere_cls* m = GetPCVBOSphere()) m->Initialize();
    if (GLInfo_cls* info = GetPCGLInfo()) info->Initialize();
    // Stacks read from now on are weighed with the volume texture as this GL keeps it.
    VolumeFoRenderDraw_cls::ReadTextureShape();
    return true;
}

void GLCanvas_cls::InitGLUT()
{
    // glutInit wants argc and argv, so a one-entry list with a writable name is built; an
    // initialised GLUT is left alone.
    if (glutGet(GLUT_INIT_STATE)) return;
    char name[] = "dummy";
    char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
}

bool GLCanvas_cls::InitializeGLIfNot()
{
    if (mbInitializedGL) return false;
    wxBitmap icon = wxArtProvider::GetBitmap("wxART_SHOW_GL", "wxART_OTHER_C");
    // Mirrored for GL's bottom-up rows; without the icon the button gets no texture and DrawButton
    // draws nothing.
    if (icon.IsOk()) mpCGLButton->MakeTextureFromImage(icon.ConvertToImage(), true);
    // All buffers share &mpCFBOCurrent, through which Begin and End record the buffer now current.
    mpCFBORenderOut = new FBO_cls(2048, 2048, &mpCFBOCurrent, "mpCFBORenderOut");
    mpCFBODepth = new FBO_cls(16, 16, &mpCFBOCurrent, "");
    mpCStereoBuffer[0] = new FBO_cls(16, 16, &mpCFBOCurrent, "mpCStereoBuffer0");
    mpCStereoBuffer[1] = new FBO_cls(16, 16, &mpCFBOCurrent, "mpCStereoBuffer1");
    mpCFBOComposite = new FBO_cls(16, 16, &mpCFBOCurrent, "");
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    mbInitializedGL = true;
    return true;
}

Camera_cls* GLCanvas_cls::GetPCCamera()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!scene || !mpCView3D) return nullptr;
    SceneObj_cls* object = scene->GetPCFromName(mpCView3D->mCCamera.GetBodySTR());
    // Only an object of the kind "Camera_cls" counts; a missing name or another kind gives null.
    return object && object->IsSameAs("Camera_cls") ? static_cast<Camera_cls*>(object) : nullptr;
}

int GLCanvas_cls::GetCameraType()
{
    Camera_cls* camera = GetPCCamera();
    // A camera is found only when there is a view, so mpCView3D is not null where IsUseCamera is
    // called.
    if (camera && mpCView3D->IsUseCamera()) return (int)camera->mCType.GetBodyINT();
    return mpCView3D ? (int)mpCView3D->mCWideCameraType.GetBodyINT() : 0;
}

int GLCanvas_cls::GetStereoNum()
{
    Camera_cls* camera = GetPCCamera();
    if (!camera || !mpCView3D->IsUseCamera()) return 1;
    return (camera->mpCStereoProp ? camera->mpCStereoProp->GetStereoNum() : 1);
}

int GLCanvas_cls::GetEyeType()
{
    Camera_cls* camera = GetPCCamera();
    if (!camera || !mpCView3D->IsUseCamera()) return 0;
    return (camera->mpCStereoProp ? camera->mpCStereoProp->GetEyeType() : 0);
}

double GLCanvas_cls::GetViewAngle()
{
    const double own = mpCView3D ? mpCView3D->mCViewAngleL.GetBodyDOUBLE() : 45.0;
    Camera_cls* camera = GetPCCamera();
    if (!camera || !mpCView3D->IsUseCamera()) return own;
    // Types above 1 take the vertical angle from the camera properties, or 35 without them.
    if ((int)camera->mCType.GetBodyINT() > 1) return (camera->mpCCameraProp ? camera->mpCCameraProp->mCAngleV.GetBodyDOUBLE() : 35.0);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Outside recording, the view's own angle is used even when it looks through the camera.
    if (!time || !time->mbRecording) return own;
    return camera->GetAngleL();
}

double GLCanvas_cls::GetDomeTilt()
{
    Camera_cls* camera = GetPCCamera();
    if (!camera || !mpCView3D->IsUseCamera()) return 0;
    return (camera->mpCCameraProp ? camera->mpCCameraProp->mCTiltAngle.GetBodyDOUBLE() : 0.0);
}

std::vector<double> GLCanvas_cls::GetVMinMax()
{
    Camera_cls* camera = GetPCCamera();
    if (camera && mpCView3D->IsUseCamera()) {
        TimeCtrl_cls* time = GetPCTimeCtrl();
        return camera->GetVMinMax(time ? time->GetCurrentNT(false) : 0.0);
    }
    Preference_cls* pref = GetPCPreference();
    // Without preferences the depth range is 0.01 to 1000.
    if (!pref) return {0.01, 1000.0};
    return {pref->mCGLDepthMin.GetBodyDOUBLE(), pref->mCGLDepthMax.GetBodyDOUBLE()};
}

double GLCanvas_cls::GetSizeOrtho()
{
    Camera_cls* camera = GetPCCamera();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (camera && mpCView3D->IsUseCamera() && time && time->mbRecording)
        return camera->GetSizeOrthoL();
    double a[3] = {mCGLCamera.mPosition.x, mCGLCamera.mPosition.y, mCGLCamera.mPosition.z};
    double b[3] = {mCPivot.mPosition.x, mCPivot.mPosition.y, mCPivot.mPosition.z};
    // Example: a distance of 10 at 45 degrees gives 10 * 0.785, about 7.85.
    return GetDistance(a, b) * GetViewAngle() * 3.14159 / 180.0;
}

std::vector<float> GLCanvas_cls::GetVPasspartoutInfo()
{
    // -1, -1 means no frame; the appended entry is the tangent of half the view angle, about 0.414
    // at 45 degrees.
    std::vector<float> info = {-1, -1};
    if (Camera_cls* camera = GetPCCamera()) info = camera->GetVPasspartoutInfo();
    info.push_back((float)std::tan(GetViewAngle() * 3.14159 / 180.0 * 0.5));
    return info;
}

std::vector<float> GLCanvas_cls::GetVLayerFrame(bool recording, int cameraType, int visibleW, int visibleH)
{
    std::vector<float> v = GetVPasspartoutInfo();
    // Only the frame is dropped; the tangent entry stays.
    if (!mpCView3D || !mpCView3D->IsUseCamera()) v[0] = v[1] = -1.0f;
    if (recording) {
        // The saved image is the centre of the buffer in the output's shape.
        const wxSize save = GetSaveSize();
        // Width fits for landscape or square saves, height fits for portrait ones.
        FitShownFrame(v, save.x, save.y, save.x >= save.y ? 0 : 1);
    } else if (visibleH > 0) {
        FitShownFrame(v, visibleW, visibleH, WideCamera_cls::GetFitIndex(cameraType, (double)visibleW / visibleH));
    }
    return v;
}

void GLCanvas_cls::FitShownFrame(std::vector<float>& v, int w, int h, int mode)
{
    if (v.size() < 3 || !(v[2] > 0.0f) || w <= 0 || h <= 0) return;
    // Any mode other than 0 or 1 (stretched) leaves v as it is.
    const int side = mode == 0 ? w : mode == 1 ? h : 0;
    if (side <= 0) return;
    const float shownX = v[2] * std::min(1.0f, (float)w / (float)side);
    // Example: width fit at 1600 x 900 with v[2] 0.414 gives shownX 0.414 and shownY 0.233, so a
    // whole-buffer frame becomes 0.414 x 0.233.
    const float shownY = v[2] * std::min(1.0f, (float)h / (float)side);
    const bool whole = v[0] == -1.0f;
    const float x = whole ? v[2] : v[0], y = whole ? v[2] : v[1];
    if (x <= shownX && y <= shownY) return;
    v[0] = std::min(x, shownX);
    v[1] = std::min(y, shownY);
}

wxSize GLCanvas_cls::GetOutputImageSize()
{
    Camera_cls* camera = GetPCCamera();
    // A camera that overwrites the geometry gives its own size; otherwise the image output's size,
    // or 1 x 1 without one.
    if (camera && camera->mpCCameraProp && camera->mpCCameraProp->mCOverwriteGeometry.GetBodyBOOL()) {
        int w, h;
        camera->GetSize(w, h);
        return wxSize(w, h);
    }
    ImageOutput_cls* output = GetPCImageOutput();
    return output ? output->GetSize() : wxSize(1, 1);
}

void GLCanvas_cls::SetCameraInfo()
{
    if (!mpCView3D) return;
    mCGLCamera.mPosition = mpCView3D->GetPositionView();
    mCGLCamera.mDirection = mpCView3D->GetDirectionView();
    mCPivot.mPosition = mpCView3D->GetPositionPivot();
    mCPivot.mDirection = mCGLCamera.mDirection;
    // During a drag of a view locked to its camera, the pivot is the auto pivot and the camera
    // keeps its direction instead of turning to the pivot.
    const bool lockedDrag = mbViewDragging && mpCView3D->mCLockToCamer.GetBodyBOOL();
    mCGLCamera.SetPivotPos(lockedDrag ? mCAutoPivotPos : mCPivot.mPosition);
    if (!lockedDrag) mCGLCamera.LookAtPivot();
    // The next pose starts equal to the current one.
    mCGLCameraNext = mCGLCamera;
    // Following is skipped during inertia; the camera is then marked as viewed, and it is followed
    // while recording or when no drag is running.
    if (mpCView3D->mCFollow.GetBodyBOOL() && !mbInertia) {
        Camera_cls* camera = GetPCCamera();
        if (camera) camera->mbViewing = true;
        TimeCtrl_cls* time = GetPCTimeCtrl();
        const bool recording = time && time->mbRecording;
        if (recording || !mpCMouse->IsMouseDragging()) FollowCamera(camera);
    }
}

void GLCanvas_cls::RepairCamera()
{
    // Clears the viewing mark that SetCameraInfo sets.
    if (Camera_cls* camera = GetPCCamera()) camera->mbViewing = false;
}

double GLCanvas_cls::GetAspectRatio()
{
    // A zero height gives 1.
    return miVisibleHeight > 0 ? (double)miVisibleWidth / miVisibleHeight : 1.0;
}

double GLCanvas_cls::GetModByAspectX()
{
    return std::min(1.0, GetAspectRatio());
}

double GLCanvas_cls::GetModByAspectY()
{
    const double a = GetAspectRatio();
    // The shorter side keeps 1: 1600 x 900 gives X 1 and Y 0.5625, and 900 x 1600 gives X 0.5625
    // and Y 1.
    return a < 1 ? 1.0 : 1.0 / a;
}

void GLCanvas_cls::AdjustAngleByScreenAspect(double& angle)
{
    // Portrait windows only: the angle in radians is widened by the height-to-width ratio, so 90
    // degrees at 900 x 1600 becomes about 121.3 degrees.
    if (miVisibleWidth < miVisibleHeight && miVisibleWidth > 0)
        angle = 2 * std::atan((double)miVisibleHeight / miVisibleWidth * std::tan(angle / 2));
}

void GLCanvas_cls::DefaultMatrix()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLCanvas_cls::SetProjection()
{
    int w, h;
    // Uses the client size, not the visible size kept in miVisibleWidth and miVisibleHeight.
    GetClientSize(&w, &h);
    GLPerspective_cls::SetProjection(w, h);
}
