/*
 * Forwards mouse and wheel moves to the pose's trackball and zoom, first flipping a move when the
 * mouse preference for that gesture asks for it.
 */
#include "GLCANVAS/clsGLCamera.h"

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsMousePreference.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"

void GLCamera_cls::CopyPosition(PositionAndDirection_cls& pose)
{
    mPosition = pose.mPosition;
    mDirection = pose.mDirection;
}

namespace {
// False when there is no preference object, so nothing is inverted then.
bool PreferenceOn(ConfItemBOOL_cls MousePreference_cls::*item)
{
    MousePreference_cls* pref = ClassProvider_cls::GetPCMousePreference();
    return pref && (pref->*item).GetBodyBOOL();
}
}  // namespace

bool GLCamera_cls::Gyration(MouseNormalized_cls& mouse, double xFactor, double yFactor)
{
    if (PreferenceOn(&MousePreference_cls::mCGyrationInvert)) mouse.Invert();
    // The orbit amount is the normalised delta times the caller's factors.
    TrackBall(mouse.mCurrentX, mouse.mCurrentY, (float)(mouse.GetDX() * xFactor), (float)(mouse.GetDY() * yFactor));
    return true;
}

bool GLCamera_cls::Zoom(MouseNormalized_cls& mouse)
{
    if (PreferenceOn(&MousePreference_cls::mCZoomInvert)) mouse.Invert();
    PositionAndDirection_cls::Zoom((float)mouse.GetDX(), (float)mouse.GetDY());
    return true;
}

bool GLCamera_cls::ZoomWheel(float sign)
{
    // The wheel's sign goes in as the horizontal amount, with no vertical amount.
    PositionAndDirection_cls::Zoom(sign, 0);
    return true;
}
