// What a canvas draws besides the scene: the ground grid and the pivot marker inside the
// scene, the navigator gizmo with its rotate and scale guide over the finished image, and the
// status and drag texts on top.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cmath>

#include "CORE/clsClassProvider.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsNavigator.h"
#include "GLCANVAS/clsView3D.h"
#include "GLCANVAS/clsWideCamera.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLPerspective.h"
#include "MYGL/clsGLStrings2D.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsVBOEmpty.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SIMDATA/clsDataSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

namespace {
// Guides are drawn once per frame: in the first shadow-buffer step, outside the stencil
// passes of the shadow volumes.
bool IsGuidePass()
{
    ShadowBufferCtrl_cls* sb = ClassProvider_cls::GetPCShadowBufferCtrl();
    ShadowVolumeCtrl_cls* sv = ClassProvider_cls::GetPCShadowVolumeCtrl();
    return (!sb || sb->IsFirstStep()) && (!sv || sv->mSVState == 0);
}
}  // namespace

void GLCanvas_cls::DrawGrid()
{
    ShadowMapCtrl_cls* sm = GetPCShadowMapCtrl();
    // The grid is also skipped while the shadow map is being rendered, and the attribute push
    // restores lighting, texturing and colour afterwards.
    if (!IsGuidePass() || (sm && sm->mMakingShadowMap)) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (ColorProvider_cls* colours = GetPCColorProvider()) colours->SetGLColor("GLGrid", true);
    glBegin(GL_LINES);
    // Twenty-one lines each way, one unit apart from -10 to 10, in the z = 0 plane.
    for (int i = -10; i <= 10; ++i) {
        glVertex3f((float)i, -10, 0);
        glVertex3f((float)i, 10, 0);
    }
    for (int i = -10; i <= 10; ++i) {
        glVertex3f(-10, (float)i, 0);
        glVertex3f(10, (float)i, 0);
    }
    glEnd();
    glPopAttrib();
}

void GLCanvas_cls::DrawPivot()
{
    if (!IsGuidePass()) return;
    VBOEmpty_cls* axes = GetPCVBOEmpty();
    if (!axes) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (ColorProvider_cls* colours = GetPCColorProvider()) colours->SetGLColor("GLGrid", true);
    glPushMatrix();
    // The VBOEmpty object is drawn at the pivot position; the matrix push keeps the translation
    // from reaching later drawing.
    glTranslated(mCPivot.mPosition.x, mCPivot.mPosition.y, mCPivot.mPosition.z);
    axes->Draw();
    glPopMatrix();
    glPopAttrib();
}

void GLCanvas_cls::DrawMessage()
{
    // Milliseconds since the previous call; the watch restarts at once, so each figure is one
    // frame's time.
    const int t = (int)(mCMessageWatch.TimeInMicro().GetValue() / 1000);
    mCMessageWatch.Start();
    wxString text = wxString::Format(":%dms", t);
    miFrameTime[miFrameTimePos] = t;
    miFrameTimePos = (miFrameTimePos + 1) % 10;
    int sum = 0;
    for (int v : miFrameTime) sum += v;
    // The rate is averaged over the ring of the last ten frame times: ten frames of 20 ms sum to
    // 200 and give 50 fps.
    const double fps = 1000.0 * (10.0 / sum);
    text += wxString::Format(":%.2ffps", fps);
    text += "::DebugInfo::" + GstrVolumeSnap;
    const wxSize size(miVisibleWidth, miVisibleHeight);
    MouseNormalized_cls mouse(mpCMouse, size);
    text += wxString::Format("::%f::%f", mouse.mCurrentX, mouse.mCurrentY);
    glDisable(GL_TEXTURE_2D);
    mpCStrings2D->Draw(GLUT_BITMAP_HELVETICA_12, text.utf8_str(), 5, 10, 1);
    if (!mstrInput.empty()) mpCStrings2D->Draw(GLUT_BITMAP_HELVETICA_12, wxString(mstrInput).utf8_str(), 5, 25, 1);
}

double GLCanvas_cls::SnapGuideAngle(bool snap)
{
    // The guide's turn since the drag began, in degrees, with each counted wrap removing a full
    // circle: start 0.5 rad, now 1.0 rad and no wraps give about 28.6. Snapping adds 7.5 and drops
    // the remainder modulo 15, so 28.6 becomes 30.
    double A = (2.0 * (-miGuideTurns) * 3.14159 + mdGuideAngle - mdGuideAngleStart) * 180.0 / 3.14159;
    if (snap) {
        const double x = A + 7.5;
        A = x - std::fmod(x, 15.0);
    }
    // The snap state is kept for GetGuideAngleDeg, which snaps while this flag is set.
    mbAngleSnapped = snap;
    return A;
}

double GLCanvas_cls::GetGuideAngleDeg(bool snap)
{
    return SnapGuideAngle(snap || mbAngleSnapped || (mpCMouse && mpCMouse->IsMoveSnap()));
}

double GLCanvas_cls::GetRelativeAngleDeg(bool snap)
{
    return GetGuideAngleDeg(snap);
}

void GLCanvas_cls::DrawDragginMessage()
{
    if (!mpCMouse->IsMouseDragging() || !mpCView3D) return;
    if (mdItemDrag[0] == 0 && mdItemDrag[1] == 0 && mdItemDrag[2] == 0) return;
    wxString text;
    switch (mpCView3D->miNaviMode) {
    case 1:
        // The read-out snaps only while the gesture is held; the commit follows what it showed.
        text = wxString::Format("%gdeg", SnapGuideAngle(mpCMouse->IsMoveSnap()));
        break;
    case 2: text = wxString::Format("%g:%g", mdGuideLength, mdGuideLengthStart); break;
    default: return;
    }
    mpCStrings2D->Draw(GLUT_BITMAP_HELVETICA_12, text.utf8_str(), 5, 10, 0);
}

void GLCanvas_cls::DrawGuideLineForRotScale(FBO_cls* fbo, SceneObj_cls* object)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    std::vector<double> global = object->GetPositionGlobal(nt, nullptr);
    double point[3] = {global[0], global[1], global[2]}, window[3];
    GLPerspective_cls::GetWindowCoordv(point, window);
    MouseNormalized_cls mouse(mpCMouse, wxSize(miVisibleWidth, miVisibleHeight));
    double mx, my;
    const int fit = WideCamera_cls::GetFitIndex(0, GetAspectRatio());
    // The normalized pointer, -1 to 1, is moved to 0 to 1 before conversion into the FBO's 2D
    // coordinates.
    fbo->ConvertScrCoordToTexCoord(miVisibleWidth, miVisibleHeight, fit, 0, (mouse.mCurrentX + 1) / 2,
                                   (mouse.mCurrentY + 1) / 2, mx, my);
    fbo->Push2DMatrix(-1, -1);
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glEnable(GL_LINE_STIPPLE);
    // The line is drawn twice, white and then black, each with its own stipple.
    glLineStipple(2, 0x9999);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_LINES);
    glVertex2d(mx, my);
    glVertex2d(window[0], window[1]);
    glEnd();
    glLineStipple(2, 0x3333);
    glColor4f(0, 0, 0, 1);
    glBegin(GL_LINES);
    glVertex2d(mx, my);
    glVertex2d(window[0], window[1]);
    glEnd();
    glPopAttrib();
    fbo->Pop2DMatrix();

    // Length and angle run from the object's window point to the pointer; the first measurement of
    // a drag, when the start length is 0, takes them as the start values and clears the wrap
    // count.
    mdGuideLength = std::hypot(window[0] - mx, window[1] - my);
    mdGuideAngle = std::atan2(my - window[1], mx - window[0]);
    if (mdGuideLengthStart == 0) {
        miGuideTurns = 0;
        mdGuideLengthStart = mdGuideLength;
        mdGuideAngleStart = mdGuideAnglePrev = mdGuideAngle;
    }
    const double p = mdGuideAnglePrev, q = mdGuideAngle;
    // A sign flip with the angle beyond a quarter turn is a wrap across ±π: going from -3.1 to 3.1
    // counts +1, which SnapGuideAngle takes off as a full circle.
    if (p < 0 && q > 0 && std::fabs(q) > 1.570795) ++miGuideTurns;
    if (p > 0 && q < 0 && std::fabs(q) > 1.570795) --miGuideTurns;
    mdGuideAnglePrev = q;
    // Marks the drag as measured so ProcItemDragEnd commits the angle or scale.
    mbGuideMeasured = true;
}

bool GLCanvas_cls::IsNavigatorDrawn(SceneObj_cls* object)
{
    // The navigator is hidden when Follow is on and the object is the scene camera itself.
    return object && mpCView3D && mpCView3D->mCDiaplayNavigator.GetBodyBOOL() &&
           !(mpCView3D->mCFollow.GetBodyBOOL() && (SceneObj_cls*)GetPCCamera() == object);
}

void GLCanvas_cls::DrawNavigator(FBO_cls* fbo, SceneObj_cls* object, double angle, double zNear, double zFar)
{
    if (!fbo || !object || !mpCView3D) return;
    if (mpCView3D->mCFollow.GetBodyBOOL() && (SceneObj_cls*)GetPCCamera() == object) return;
    BeginFBOAndSetStatus(fbo, "", false, 1.0, angle, zNear, zFar, 0, false);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    SetModelViewForEachFBO(0, 0, 0, 0, 0);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    if (mpCView3D->mCDiaplayNavigator.GetBodyBOOL()) {
        const float lineWidth = (float)mpCView3D->mCLineWidth.GetBodyDOUBLE();
        glLineWidth(lineWidth);
        double T[16];
        LoadIdentity(T);
        ParentObj_cls* parent = object->mpCParent;
        // T starts as the parent's matrix when the parent is a scene object, otherwise identity,
        // then takes the object's translation.
        if (parent && parent->mIsSceneObj) static_cast<SceneObj_cls*>(parent)->GetMatrix16(T, nt, nullptr);
        object->ApplyTranslate(T, nt);
        const int mode = mpCView3D->miNaviMode;
        int coord = (int)mpCView3D->mCNavigatorCoord.GetBodyINT();
        // An out-of-range coordinate choice falls back to 0.
        if (coord < 0 || coord > 2) coord = 0;
        if (mode == 1 || mode == 2) DrawGuideLineForRotScale(fbo, object);
        double current[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, current);
        // In coordinate choice 1 and move mode the current matrix is not multiplied by T;
        // mdNaviCoord holds T and the gizmo is placed at the global position including the drag
        // offset.
        if (coord == 1 && mode == 0) {
            // The current model-view times T, without changing the current matrix.
            std::copy(T, T + 16, mdNaviModelView);
            Multiply(current, mdNaviModelView);
            std::copy(T, T + 16, mdNaviCoord);
            std::vector<double> g = object->GetPositionGlobal(nt, mdItemDrag);
            glTranslated(g[0], g[1], g[2]);
        } else {
            glMultMatrixd(T);
            glGetDoublev(GL_MODELVIEW_MATRIX, mdNaviModelView);
            LoadIdentity(mdNaviCoord);
            if (mode == 0) glTranslated(mdItemDrag[0], mdItemDrag[1], mdItemDrag[2]);
            // Except in rotate mode or coordinate choice 2, the object's rotation turns the gizmo
            // and its inverse goes to mdNaviCoord, which item snapping inverts again; a rotation
            // that cannot be inverted leaves identity.
            if (mode != 1 && coord != 2) {
                double R[16], Rinv[16];
                LoadIdentity(R);
                object->ApplyRotate(R, nt);
                glMultMatrixd(R);
                LoadIdentity(Rinv);
                if (GetInvMatrix4x4(R, Rinv) != 0) std::copy(Rinv, Rinv + 16, mdNaviCoord);
            }
        }
        float projection[16], modelViewT[16];
        // The gizmo is scaled by 0.05 of the factor GetScaleForFixSizedObject returns.
        const double scale = 0.05 * GLPerspective_cls::GetScaleForFixSizedObject(projection, modelViewT);
        glScaled(scale, scale, scale);
        glLineWidth(2 * lineWidth);
        const bool x = mpCView3D->mbSnapX, y = mpCView3D->mbSnapY, z = mpCView3D->mbSnapZ;
        // The navigation mode picks the gizmo; any mode but 1 and 2 shows the move gizmo.
        switch (mode) {
        case 1: mpCNavigator->ShowNaviRotate(x, y, z); break;
        case 2: mpCNavigator->ShowNaviScale(x, y, z); break;
        default: mpCNavigator->ShowNaviTranslate(x, y, z); break;
        }
    }
    fbo->End();
}
