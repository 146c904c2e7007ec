// The rendering canvas of one 3D view. It renders only in its paint handler: one paint nests
// loops over stereo eyes, composite renderings, motion-blur steps, wide-angle parts, a colour
// and a depth pass, shadow-buffer steps and ensemble samples, each innermost step drawing the
// scene into an off-screen buffer; the result is filtered, merged, shown fitted into the
// window under the overlays and, while recording, handed to the image writers. It also turns
// the view's mouse and keys into navigation, picking, item drags and typed exact input.
#pragma once
#include <wx/stopwatch.h>
#include <wx/string.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "CORE/clsTensorMath.h"
#include "CORE/clsVectorMath.h"
#include "GLCANVAS/clsGLCamera.h"
#include "GLCANVAS/clsGLCanvasBase.h"
#include "MYGL/clsGLExtention.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class Camera_cls;
class FBO_cls;
class GLButton_cls;
class GLStrings2D_cls;
class Hittest_cls;
class MouseCtrl_cls;
class Navigator_cls;
class SceneObj_cls;
class View3D_cls;

// The place of one render pass inside a frame.
struct StructDrawLoopIndex {
    int eye = 0;
    int composite = 0;
    int blur = 0;
    int part = 0;
    int shadow = 0;
    int ensemble = 0;
};

class GLCanvas_cls : public GLCanvasBase_cls,
                     public WidgetCommon_cls,
                     public ClassProvider_cls,
                     public GLCheckError_cls,
                     public VectorMath_cls,
                     public TensorMath_cls {
public:
    // The view makes it with style 0 and the name "GLCanvas".
    GLCanvas_cls(View3D_cls* view, int* attributes, long style, wxString name);
    ~GLCanvas_cls() override;

    // Set-up (no GL context needed) and the per-canvas GL set-up of the first paint.
    void Initialize();
    bool InitializeGLIfNot();
    // The process-wide GL set-up of the first paint of any canvas; true when it ran now.
    static bool InitializeGLCommonIfNot();
    static void InitGLUT();
    static bool msbInitializedCommon;

    // Camera state.
    Camera_cls* GetPCCamera();
    int GetCameraType();
    int GetStereoNum();
    int GetEyeType();
    double GetViewAngle();
    double GetDomeTilt();
    std::vector<double> GetVMinMax();
    double GetSizeOrtho();
    std::vector<float> GetVPasspartoutInfo();
    // The frame the filters lay their layers over (the overlay picture, the legend), as the
    // passepartout vector: the camera's frame only where the view looks through that camera (a
    // frame placed by the view's own angle would be another picture's), cut to the part of the
    // square buffer that is seen: the saved image's while recording, else the window's.
    std::vector<float> GetVLayerFrame(bool recording, int cameraType, int visibleW, int visibleH);
    // Cuts the frame of v (the whole buffer when v[0] is -1) to the part of the square render
    // buffer that a w x h picture fitted in the mode shows (0 width fits, 1 height fits, else
    // stretched). A frame wholly seen leaves v as it is.
    static void FitShownFrame(std::vector<float>& v, int w, int h, int mode);
    wxSize GetOutputImageSize();
    void SetCameraInfo();
    void RepairCamera();

    // Geometry helpers over the visible size.
    double GetAspectRatio();
    double GetModByAspectX();
    double GetModByAspectY();
    void AdjustAngleByScreenAspect(double& angle);
    double GetRelativeAngleDeg(bool snap);
    void DefaultMatrix();
    void SetProjection();

    // Frame loop.
    void OnPaint(wxPaintEvent& event);
    void Paint();
    void PaintMain();
    void RefreshEX();
    void GetSampling(bool* ensemble, bool* shadowMap, bool* shadowVolume, bool* blur,
                     int* ensembleNum, int* blurNum, int* sbIni, int* sbNum);
    bool DoesUseDepthBuffer();
    int GetImageCompositeNum();
    void SetGauge(StructDrawLoopIndex index, int partNum, int sbNum, int ensembleNum);
    static int GetPercent(StructDrawLoopIndex index, int partNum, int sbNum, int ensembleNum);
    static wxString GetStrGauge(StructDrawLoopIndex index);
    void DeleteBufferIfTemporal(FBO_cls* fbo);
    void ClearQueue();
    void FinishPaint(wxPaintEvent& event);

    // Render pass.
    void BeginFBOAndSetStatus(FBO_cls* fbo, wxString background, bool ortho, double sizeOrtho,
                              double angle, double zNear, double zFar, int ensembleStep, bool depth);
    // colourOnly leaves depth and stencil as they are.
    void ClearBuffer(wxString colour, bool colourOnly = false);
    static wxString GetStrBGClr(StructDrawLoopIndex index, int sbIni);
    void PaintMainKernel(wxStopWatch& watch, int eyeType, int cameraType, StructDrawLoopIndex& index,
                         int ensembleNum, float* M, float* Minv, bool shadowVolume);
    void SetModelViewForEachFBO(int eyeType, int eye, int part, int ensembleStep, int cameraType);
    void SetModelViewForEachFBO(int eyeType, StructDrawLoopIndex index, int cameraType);
    void DrawEachFBO(int ensembleStep, int composite, float* M, float* Minv, float* P, float* Pinv,
                     bool ortho, bool picking);
    void DrawProtoProcess(FBO_cls* target, int cameraType);
    void ClearGLStatusAtBlurLoopEnd();

    // Shadow maps of one blur step.
    void MakeShadowMap(int sbIni, int sbNum, int composite, int ensembleNum);

    // Recording.
    FBO_cls* GetPCNewFBOForRecord(int size);
    void PrepareFBOForRecord(FBO_cls** record, int fit, int recordNum);
    void ProcSaveImage(int recordNum, FBO_cls** record, int eyeType, int stereoOutput);
    bool SaveImageFromFBO(FBO_cls* record, int eye);
    bool SaveImageFromFBOScanLine(FBO_cls** record);
    // The recording whose frames this view saved last (the time control's count): a
    // recording's first frame forgets the failures of earlier saves.
    unsigned mnRecordingSaved = 0;
    // How long the first and the last frame of a recording wait for the saves in flight.
    static constexpr long kSavesWaitMs = 60000;
    // The output size for saved files: the camera's own when it overwrites the geometry.
    wxSize GetSaveSize();

    // Overlays.
    void DrawMessage();
    void DrawDragginMessage();
    void DrawGrid();
    void DrawPivot();
    void DrawNavigator(FBO_cls* fbo, SceneObj_cls* object, double angle, double zNear, double zFar);
    // True when DrawNavigator draws the gizmo of the object (none without an active object).
    bool IsNavigatorDrawn(SceneObj_cls* object);
    void DrawGuideLineForRotScale(FBO_cls* fbo, SceneObj_cls* object);
    // The rotation of the running rotate drag in degrees (snapped as the drag shows it).
    double GetGuideAngleDeg(bool snap);
    // The guide's angle, snapped to 15 degrees when asked; remembers whether it was.
    double SnapGuideAngle(bool snap);

    // Mouse and keys.
    void OnMouse(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void ProcessMouseEvent(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    bool ProcInertia();
    void FollowCamera(Camera_cls* camera);
    bool IsMouseOnClient();
    bool ProcViewOrItemDragging();
    void ProcViewDragEnd();
    bool ProcItemDragEnd();
    bool ProcInputCommand();
    // Writes the view pose and pivot into the view's settings and refreshes.
    void WriteBackViewPose(bool pivot);

    bool mbInitializedGL = false;
    bool mbPainting = false;
    bool mbInertia = false;
    bool mbRequestRedraw = true;
    bool mbRequestHitTest = false;
    bool mbHitTestAdditive = false;
    bool mbViewDragging = false;
    int miInputMode = 0;
    std::wstring mstrInput;

    double mdGuideLength = 0;
    double mdGuideLengthStart = 0;
    double mdGuideAngle = 0;
    double mdGuideAngleStart = 0;
    double mdGuideAnglePrev = 0;
    int miGuideTurns = 0;
    bool mbAngleSnapped = false;
    // The guide was measured during the running drag.
    bool mbGuideMeasured = false;
    double mdItemDrag[3] = {0, 0, 0};

    wxStopWatch mCMessageWatch;
    int miFrameTime[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int miFrameTimePos = 0;
    double mdNaviModelView[16];
    double mdNaviCoord[16];

    bool mbOrtho = false;
    double mdSizeOrtho = 0;

    View3D_cls* mpCView3D;
    GLButton_cls* mpCGLButton = nullptr;
    GLCamera_cls mCGLCamera;
    GLCamera_cls mCGLCameraNext;
    PositionAndDirection_cls mCDrawPose;
    PositionAndDirection_cls mCDrawPoseNext;
    PositionAndDirection_cls mCPivot;
    Position_cls mCAutoPivotPos;
    Navigator_cls* mpCNavigator = nullptr;
    Hittest_cls* mpCHittest = nullptr;
    GLStrings2D_cls* mpCStrings2D = nullptr;
    MouseCtrl_cls* mpCMouse = nullptr;
    MouseCtrl_cls* mpCMouseInertia = nullptr;

    FBO_cls* mpCFBORenderOut = nullptr;
    FBO_cls* mpCFBODepth = nullptr;
    FBO_cls* mpCStereoBuffer[2] = {nullptr, nullptr};
    FBO_cls* mpCFBOComposite = nullptr;
    FBO_cls* mpCFBOFiltered[2] = {nullptr, nullptr};
    FBO_cls* mpCFBOOutput = nullptr;
    // The frame buffer current on this canvas; null when drawing goes to the window. Written
    // only by FBO_cls::Begin, End and ClearFBO.
    FBO_cls* mpCFBOCurrent = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
