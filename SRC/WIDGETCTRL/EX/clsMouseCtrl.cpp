/*
 * Fills MouseCtrl_cls from each wxMouseEvent: modifier and button arrays, position, press and
 * release, wheel direction and dragging. Gesture questions pass both arrays to the
 * MousePreference_cls from ClassProvider_cls. A handler should call SetMouseInformation first,
 * then ask, then call SetPreviousPosition, because dragging compares the current position with the
 * previous one. MouseNormalized_cls maps the same positions onto the range -1 to 1.
 */
#include "WIDGETCTRL/EX/clsMouseCtrl.h"

#include <wx/event.h>

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsMousePreference.h"

void MouseCtrl_cls::SetMouseInformation(wxMouseEvent& event, bool emulate)
{
    mAbModifier[0] = event.ShiftDown();
    mAbModifier[1] = event.ControlDown();
    mAbModifier[2] = event.AltDown();
    mAbModifier[3] = false;

    // A double click counts as its button held, so gesture questions can match on it.
    mAbButton[0] = event.LeftIsDown() || event.LeftDClick();
    mAbButton[1] = event.MiddleIsDown() || event.MiddleDClick();
    mAbButton[2] = event.RightIsDown() || event.RightDClick();
    mAbButton[3] = false;

    mCurrentX = event.GetX();
    mCurrentY = event.GetY();

    mbButtonDown = event.ButtonDown() || event.LeftDClick() || event.MiddleDClick() || event.RightDClick();
    mbButtonUp = event.ButtonUp();

    mbWheel = event.GetEventType() == wxEVT_MOUSEWHEEL && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
    if (mbWheel) {
        int rotation = event.GetWheelRotation();
        int delta = event.GetWheelDelta();
        // Only a turn of exactly one notch sets the direction: a rotation of 240 with a delta of
        // 120 keeps the last value.
        if (rotation == delta)
            mWheelDirection = 1;
        else if (rotation + delta == 0)
            mWheelDirection = -1;
    }

    bool anyHeld = event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() ||
                   event.Aux1IsDown() || event.Aux2IsDown();
    // Motion counts as a drag only if the position changed since the last SetPreviousPosition.
    mbDragging = event.GetEventType() == wxEVT_MOTION && anyHeld &&
                 (mCurrentX != mPreviousX || mCurrentY != mPreviousY);

    if (mbButtonDown) {
        mPressX = mCurrentX;
        mPressY = mCurrentY;
    }

    // Emulation rewrites only the two arrays, after everything else is set; press, release and
    // drag flags keep their values.
    if (emulate)
        if (MousePreference_cls* pref = ClassProvider_cls::GetPCMousePreference())
            pref->ModulateBTN(mAbModifier, mAbButton);
}

// Each question asks the mouse assignments; without them (no services yet) nothing matches.
bool MouseCtrl_cls::Ask(bool (MousePreference_cls::*question)(bool*, bool*))
{
    MousePreference_cls* pref = ClassProvider_cls::GetPCMousePreference();
    return pref ? (pref->*question)(mAbModifier, mAbButton) : false;
}

bool MouseCtrl_cls::IsGyration() { return Ask(&MousePreference_cls::IsMouse4Gyration); }
bool MouseCtrl_cls::IsZoom() { return Ask(&MousePreference_cls::IsMouse4Zoom); }
bool MouseCtrl_cls::IsMoveCenter() { return Ask(&MousePreference_cls::IsMouse4MoveCenter); }
bool MouseCtrl_cls::IsMoveItem() { return Ask(&MousePreference_cls::IsMouse4MoveItem); }
bool MouseCtrl_cls::IsMoveSnap() { return Ask(&MousePreference_cls::IsMouse4MoveItemSnap); }
bool MouseCtrl_cls::IsInertia() { return Ask(&MousePreference_cls::IsMouse4Inertia); }
// Menu and picks need a press, not a held button.
bool MouseCtrl_cls::IsShowMenu() { return mbButtonDown && Ask(&MousePreference_cls::IsMouse4Menu); }
bool MouseCtrl_cls::IsHitTest() { return mbButtonDown && Ask(&MousePreference_cls::IsMouse4HitTest); }
bool MouseCtrl_cls::IsHitTestAdditive() { return mbButtonDown && Ask(&MousePreference_cls::IsMouse4HitTestAdditive); }

void MouseCtrl_cls::SetPreviousPosition()
{
    mPreviousX = mCurrentX;
    mPreviousY = mCurrentY;
}

void MouseCtrl_cls::SetGyrationMode(wxSize size)
{
    double x = MouseNormalized_cls::NormalizeX(mCurrentX, size.x);
    double y = MouseNormalized_cls::NormalizeY(mCurrentY, size.y);
    // Width 200 gives Gyration mode 1 for x below 15 or above 185, since NormalizeX(15, 200) is
    // exactly -0.85.
    mGyrationMode = (x > 0.85 || x < -0.85 || y > 0.85 || y < -0.85) ? 1 : 0;
}

MouseNormalized_cls::MouseNormalized_cls(MouseCtrl_cls* record, wxSize size)
{
    // The positions are copied, so the record can go on changing afterwards.
    mPreviousX = NormalizeX(record->mPreviousX, size.x);
    mPreviousY = NormalizeY(record->mPreviousY, size.y);
    mCurrentX = NormalizeX(record->mCurrentX, size.x);
    mCurrentY = NormalizeY(record->mCurrentY, size.y);
    mPressX = NormalizeX(record->mPressX, size.x);
    mPressY = NormalizeY(record->mPressY, size.y);
    mGyrationMode = record->mGyrationMode;
}

float MouseNormalized_cls::NormalizeX(long long x, int width)
{
    if (width <= 0) return 0.0f;
    // With width 200, x = 50 gives (100 - 200) / 200 = -0.5, and x = 200 gives 1.
    float num = (float)(2.0 * (double)x - (double)width);
    return num / (float)width;
}

float MouseNormalized_cls::NormalizeY(long long y, int height)
{
    if (height <= 0) return 0.0f;
    // Y is flipped: with height 100, y = 25 gives (100 - 50) / 100 = 0.5.
    float num = (float)((double)height - 2.0 * (double)y);
    return num / (float)height;
}

void MouseNormalized_cls::Invert()
{
    // The press position and the gyration mode are not inverted.
    mPreviousX = -mPreviousX;
    mPreviousY = -mPreviousY;
    mCurrentX = -mCurrentX;
    mCurrentY = -mCurrentY;
}

void MouseNormalized_cls::LimitMove()
{
    double cx = mCurrentX, cy = mCurrentY;
    // Only the previous position moves, so GetDX stays within 0.2: a current x of 0.5 with a
    // previous x of 0.1 becomes 0.3, giving 0.2.
    if ((double)mPreviousX < cx - 0.2) mPreviousX = (float)(cx - 0.2);
    if ((double)mPreviousX > cx + 0.2) mPreviousX = (float)(cx + 0.2);
    if ((double)mPreviousY < cy - 0.2) mPreviousY = (float)(cy - 0.2);
    if ((double)mPreviousY > cy + 0.2) mPreviousY = (float)(cy + 0.2);
}
