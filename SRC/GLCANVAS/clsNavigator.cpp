/*
 * Draws a three-axis gizmo in immediate mode: each axis gets its colour and a turn, and then a
 * part modelled along +X is drawn, either a line with a cone tip, a line with a cube tip, or a
 * unit ring around X. MakeImage renders the translate gizmo into a 192 by 192 FBO created on first
 * use and skips rendering when the orientation matches the last image. Draw overlays that image on
 * the frame.
 */
#include "GLCANVAS/clsNavigator.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "GLCANVAS/clsOverlayImage.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLPerspective.h"
#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"

Navigator_cls::~Navigator_cls()
{
    delete mpCFBO;
}

void Navigator_cls::SetColorAxis(int axis)
{
    switch (axis) {
    // X red, Y green, Z blue; any other value leaves the current colour.
    case 0: glColor4f(1.0f, 0.1f, 0.1f, 1.0f); break;
    case 1: glColor4f(0.1f, 1.0f, 0.1f, 1.0f); break;
    case 2: glColor4f(0.2f, 0.2f, 1.0f, 1.0f); break;
    default: break;
    }
}

void Navigator_cls::TurnToAxis(int axis)
{
    // +90 degrees about Z turns +X onto +Y; -90 degrees about Y turns +X onto +Z.
    if (axis == 1) glRotatef(90, 0, 0, 1);
    if (axis == 2) glRotatef(-90, 0, 1, 0);
}

namespace {
void AxisLine(bool highlight)
{
    glBegin(GL_LINES);
    // A highlighted axis is drawn from -10 to 10 instead of from 0 to 1.
    if (highlight) {
        glVertex3f(-10, 0, 0);
        glVertex3f(10, 0, 0);
    } else {
        glVertex3f(0, 0, 0);
        glVertex3f(1, 0, 0);
    }
    glEnd();
}

void Tip(bool cone)
{
    VBOCone_cls* coneMesh = ClassProvider_cls::GetPCVBOCone();
    VBOCube_cls* cubeMesh = ClassProvider_cls::GetPCVBOCube();
    // With the needed mesh missing, the axis line still shows without its tip.
    if (cone ? !coneMesh : !cubeMesh) return;
    glPushMatrix();
    // Applied to vertices in reverse order: the mesh's +Z is turned onto +X, scaled to 0.2 long
    // and 0.12 wide, and moved to 0.85 along the axis.
    glTranslatef(0.85f, 0, 0);
    glScalef(0.2f, 0.12f, 0.12f);
    glRotatef(90, 0, 1, 0);
    if (cone)
        coneMesh->Draw(0, 0);
    else
        cubeMesh->Draw(0, 0);
    VBOBaseObject_cls::FinishClientState();
    glPopMatrix();
}
}  // namespace

void Navigator_cls::ShowArrow(bool highlight)
{
    AxisLine(highlight);
    Tip(true);
}

void Navigator_cls::ShowBlock(bool highlight)
{
    AxisLine(highlight);
    Tip(false);
}

void Navigator_cls::ShowRing(bool highlight)
{
    if (highlight) AxisLine(true);
    glBegin(GL_LINE_STRIP);
    // 37 vertices in 10-degree steps trace a radius-1 circle in the YZ plane, so the last vertex
    // closes the loop.
    for (int i = 0; i <= 36; ++i) {
        const double a = 10.0 * i * 3.14159 / 180.0;
        glVertex3d(0, std::cos(a), std::sin(a));
    }
    glEnd();
}

void Navigator_cls::ShowParts(void (Navigator_cls::*part)(bool), bool x, bool y, bool z)
{
    const bool h[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        SetColorAxis(axis);
        glPushMatrix();
        TurnToAxis(axis);
        (this->*part)(h[axis]);
        glPopMatrix();
    }
}

void Navigator_cls::ShowNaviTranslate(bool x, bool y, bool z)
{
    ShowParts(&Navigator_cls::ShowArrow, x, y, z);
}

void Navigator_cls::ShowNaviRotate(bool x, bool y, bool z)
{
    ShowParts(&Navigator_cls::ShowRing, x, y, z);
}

void Navigator_cls::ShowNaviScale(bool x, bool y, bool z)
{
    ShowParts(&Navigator_cls::ShowBlock, x, y, z);
}

void Navigator_cls::MakeImage(PositionAndDirection_cls& pose)
{
    if (!mpCFBO) {
        mpCFBO = new FBO_cls(IMAGE_SIZE, IMAGE_SIZE, nullptr, "");
        mpCFBO->MakeFBO(true, false);
    }
    // The image depends on the orientation alone.
    double direction[9];
    std::copy(pose.mDirection.mTarget, pose.mDirection.mTarget + 3, direction);
    std::copy(pose.mDirection.mTop, pose.mDirection.mTop + 3, direction + 3);
    std::copy(pose.mDirection.mRight, pose.mDirection.mRight + 3, direction + 6);
    // The image is reused only on an exact match of all nine components.
    if (mbImageMade && std::equal(direction, direction + 9, mMadeDirection)) return;
    std::copy(direction, direction + 9, mMadeDirection);
    // If the cone mesh is absent, mbImageMade stays false and the next call renders again.
    mbImageMade = ClassProvider_cls::GetPCVBOCone() != nullptr;  // without its tips the image is made again
    mpCFBO->Begin(true, false);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    GLPerspective_cls::SetProjection(IMAGE_SIZE, IMAGE_SIZE);
    GLPerspective_cls::SetFrustum(IMAGE_SIZE, IMAGE_SIZE, 15, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The origin seen from distance 6 in the view's orientation.
    const double* t = pose.mDirection.mTarget;
    GLPerspective_cls::SetModelView(Position_cls(-6 * t[0], -6 * t[1], -6 * t[2]), pose.mDirection);
    glLineWidth(5);
    glTranslatef(-0.25f, -0.25f, -0.25f);
    // All false draws the short unit axes with no highlight.
    ShowNaviTranslate(false, false, false);
    mpCFBO->End();
}

void Navigator_cls::Draw(int, int, int imageW, int imageH)
{
    if (mpCFBO && mpCFBO->IsUsable()) DrawOverlayImage(*mpCFBO, 16, 16, imageW, imageH);
}
