/*
 * Sets an unlit green and lets the colour provider replace it for status 1 or 2, then draws the
 * shared camera box and finishes its client state; without that box nothing is drawn.
 */
#include "SCENEOBJ/DRAW/clsBoxDraw.h"

#include <GL/gl.h>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsVBOCameraBox.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

void BoxDraw_cls::GLDrawBox(int status)
{
    glDisable(GL_LIGHTING);
    glColor4f(0.2f, 0.7f, 0.2f, 1.0f);
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    if (colors && status == 1) colors->SetGLColor("Selected", true);
    if (colors && status == 2) colors->SetGLColor("Active", true);
    if (VBOCameraBox_cls* box = ClassProvider_cls::GetPCVBOCameraBox()) {
        box->Draw();
        box->FinishClientState();
    }
}
