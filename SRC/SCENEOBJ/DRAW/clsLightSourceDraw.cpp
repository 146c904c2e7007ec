/*
 * Sets a scene light into a fixed-function GL light slot and draws its gizmo. GLDraw decides from
 * the shadow-buffer step whether this light takes a slot in this pass. SetGLLight then fills that
 * slot: the position for the ensemble sample, the fade, the spot cone and the material colours,
 * and it advances the counter. The counter is a GL light enumerant that the caller carries from
 * light to light. BeginShadowMap hands the shadow-map control a callback that begins the canvas
 * target with the light's projection.
 */
#include "SCENEOBJ/DRAW/clsLightSourceDraw.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "MYGL/clsGLInfo.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsFaceOnDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialLightDraw.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

int LightSourceDraw_cls::GetMaxLights()
{
    GLInfo_cls* info = ClassProvider_cls::GetPCGLInfo();
    // Falls back to 8 when there is no GL information object or it reports no positive count.
    return info && info->mMaxLightNum > 0 ? info->mMaxLightNum : 8;
}

FBO_cls* LightSourceDraw_cls::BeginShadowMap(LightSource_cls& light, GLCanvas_cls* canvas, int map)
{
    ShadowMapCtrl_cls* maps = ClassProvider_cls::GetPCShadowMapCtrl();
    if (!maps) return nullptr;
    ShadowMapCtrl_cls::BeginPass begin;
    // Without a canvas the begin callback stays empty when it is passed on.
    if (canvas)
        begin = [canvas](FBO_cls* target, bool ortho, double orthoSize, double zNear, double zFar) {
            canvas->BeginFBOAndSetStatus(target, "Black", ortho, orthoSize, 90.0, zNear, zFar, 0, true);
        };
    return maps->GetPCFBO_StatusSet(begin, map, (int)light.mCType.GetBodyINT(), light.UsesCubeMap());
}

void LightSourceDraw_cls::GLDraw(LightSource_cls& light, bool show, int& counter, int sample, int state)
{
    if (light.mCValid.GetBodyBOOL()) {
        ShadowBufferCtrl_cls* buffer = ClassProvider_cls::GetPCShadowBufferCtrl();
        const bool casts = light.mCCastShadow.GetBodyBOOL();
        // A slot beyond what the context offers is never touched.
        const bool slotExists = counter - GL_LIGHT0 < GetMaxLights();
        if (buffer && buffer->mbSwitchOn) {
            const int step = buffer->mCurrentStep;
            // In a shadow step the counter counts only casting lights, and it advances whether or
            // not a slot is set. The third casting light sees GL_LIGHT0 + 2 and lights only step
            // 3. Non-casting lights set nothing in these steps.
            if (step != 0) {
                if (casts) {
                    // The k-th casting light lights step k alone, in the first slot.
                    if (step == counter - GL_LIGHT0 + 1) {
                        // This is a copy because SetGLLight advances its argument, and that must
                        // not move the caller's count of casting lights.
                        int first = GL_LIGHT0;
                        SetGLLight(light, first, sample);
                    }
                    ++counter;
                }
            } else if (!casts && slotExists) {
                SetGLLight(light, counter, sample);
            }
        } else if (slotExists) {
            SetGLLight(light, counter, sample);
        }
    }
    // An X-ray light's gizmo is left to GLDrawXray.
    if (!light.mCXRay.GetBodyBOOL()) GLDrawMain(light, show, state);
}

void LightSourceDraw_cls::SetGLLight(LightSource_cls& light, int& counter, int sample)
{
    glEnable(counter);
    float d[3];
    // The sample's Halton point becomes the light position, so each ensemble sample shifts the
    // light slightly.
    light.GetHalton(d[0], d[1], d[2], sample);
    const bool parallel = light.mCType.GetBodyINT() == 0;
    // A parallel light (type 0) gets w = 0, which makes it a direction (1, d1, d2) in the current
    // modelview frame, so it shines toward -x. Other types sit at the Halton point with w = 1.
    const float position[4] = {parallel ? 1.0f : d[0], d[1], d[2], parallel ? 0.0f : 1.0f};
    glLightfv(counter, GL_POSITION, position);
    GLSetAttenuation(light, counter);
    GLSetSpotEffect(light, counter);
    if (light.mpCMaterial) MaterialLightDraw_cls::SetGLLightSetting(*light.mpCMaterial, counter);
    ++counter;
}

void LightSourceDraw_cls::GLSetAttenuation(LightSource_cls& light, int& counter)
{
    const long long type = light.mCFadeType.GetBodyINT();
    // A fade type outside 0..2 leaves the slot's attenuation as it was.
    if (type < 0 || type > 2) return;
    const double d = light.mCFadeDistance.GetBodyDOUBLE();
    float factors[3] = {1, 0, 0};
    // A fade distance of 0 or less (or none at all) means no fade.
    if (d > 0 && std::isfinite(d)) {
        if (type == 1) factors[1] = (float)(1.0 / d);
        if (type == 2) factors[2] = (float)(1.0 / d / d);
    }
    glLightf(counter, GL_CONSTANT_ATTENUATION, factors[0]);
    glLightf(counter, GL_LINEAR_ATTENUATION, factors[1]);
    glLightf(counter, GL_QUADRATIC_ATTENUATION, factors[2]);
}

void LightSourceDraw_cls::GLSetSpotEffect(LightSource_cls& light, int& counter)
{
    ParamGroup_cls* spot = light.mpCMaterial ? light.mpCMaterial->GetPCParamGroup("SpotParam") : nullptr;
    // Only type 2 with a "SpotParam" group is a spot light. A cutoff of 180 is GL's value for no
    // cone.
    if (light.mCType.GetBodyINT() != 2 || !spot) {
        glLightf(counter, GL_SPOT_CUTOFF, 180.0f);
        return;
    }
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    const std::vector<double> v = spot->GetVInterpolatedValue(nt, true, nullptr, false);
    // The spot axis is local -x, the same way the gizmo's dashed line points.
    const float direction[3] = {-1, 0, 0};
    if (v.size() >= 2) {
        // v[0] is the cutoff in degrees and v[1] is the exponent.
        glLightf(counter, GL_SPOT_CUTOFF, (float)v[0]);
        glLightfv(counter, GL_SPOT_DIRECTION, direction);
        glLightf(counter, GL_SPOT_EXPONENT, (float)v[1]);
    }
}

void LightSourceDraw_cls::GLDrawMain(LightSource_cls& light, bool show, int state)
{
    // A hidden light, or a gizmo that was not asked for, draws nothing.
    if (!show || !light.mCVisible.GetBodyBOOL()) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    FaceOnDraw_cls::GetScaleForFixSizedObject(light);
    glEnable(GL_LINE_STIPPLE);
    glColor4f(0.7f, 0.7f, 0.4f, 1.0f);
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    if (colours && state == 1) colours->SetGLColor("Selected", true);
    if (colours && state == 2) colours->SetGLColor("Active", true);
    const long long type = light.mCType.GetBodyINT();
    if (type == 0 || type == 2) {
        glLineStipple(1, 0xF0F0);
        glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        glVertex3f(-10, 0, 0);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    glPushMatrix();
    FaceOnDraw_cls::SetFaceOn(light, true);
    glScaled(0.02, 0.02, 0.02);
    glBegin(GL_LINES);
    // GL_LINES pairs the 36 points taken every 10 degrees into 18 short dashes, which gives a
    // broken outer circle. The closed inner strip has radius 0.7.
    for (int a = 0; a < 360; a += 10) {
        const double r = a * 3.14159 / 180.0;
        glVertex3d(std::cos(r), std::sin(r), 0);
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (int a = 0; a <= 360; a += 10) {
        const double r = a * 3.14159 / 180.0;
        glVertex3d(0.7 * std::cos(r), 0.7 * std::sin(r), 0);
    }
    glEnd();
    glPopMatrix();
}
