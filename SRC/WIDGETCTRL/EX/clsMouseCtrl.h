// The mouse record of a window with gestures: each mouse event is copied in first, the
// handler asks what it means, and then moves the current position into the previous one.
// MouseNormalized_cls is the record in window coordinates from -1 to 1 with y up.
#pragma once
#include <wx/gdicmn.h>

class MousePreference_cls;
class wxMouseEvent;

class MouseCtrl_cls {
public:
    // Copies the event in; with `emulate` the middle-button emulation of the mouse
    // assignments is applied to the two arrays last.
    void SetMouseInformation(wxMouseEvent& event, bool emulate);
    void SetPreviousPosition();
    // 1 in the outer band of the window (7.5 % of its extent on each side), else 0.
    void SetGyrationMode(wxSize size);

    // Gesture questions, answered by the mouse assignments from the two arrays.
    bool IsGyration();
    bool IsZoom();
    bool IsMoveCenter();
    bool IsMoveItem();
    bool IsMoveSnap();
    bool IsInertia();
    bool IsShowMenu();
    bool IsHitTest();
    bool IsHitTestAdditive();

    bool IsWheel() const { return mbWheel; }
    bool IsButton(int i) const { return i >= 0 && i < 4 && mAbButton[i]; }
    bool IsButtonDown() const { return mbButtonDown; }
    bool IsButtonUp() const { return mbButtonUp; }
    bool IsMouseDragging() const { return mbDragging; }

    // Shift, Ctrl, Alt and an entry that is always false (an unassigned key never matches).
    bool mAbModifier[4] = {false, false, false, false};
    // Left, middle, right and an always-false entry.
    bool mAbButton[4] = {false, false, false, false};
    long long mCurrentX = 0, mCurrentY = 0;
    long long mPreviousX = 0, mPreviousY = 0;
    long long mPressX = 0, mPressY = 0;
    bool mbButtonDown = false;
    bool mbButtonUp = false;
    bool mbDragging = false;
    bool mbWheel = false;
    int mWheelDirection = 0;
    int mGyrationMode = 0;

private:
    bool Ask(bool (MousePreference_cls::*question)(bool*, bool*));
};

class MouseNormalized_cls {
public:
    MouseNormalized_cls(MouseCtrl_cls* record, wxSize size);

    // Normalised x (left -1, right +1) and y (top +1, bottom -1) of a pixel position; a
    // window of no extent gives 0 instead of a division by zero.
    static float NormalizeX(long long x, int width);
    static float NormalizeY(long long y, int height);

    double GetDX() const { return (double)(mCurrentX - mPreviousX); }
    double GetDY() const { return (double)(mCurrentY - mPreviousY); }
    void Invert();
    // Keeps the previous position within 0.2 of the current one on each axis.
    void LimitMove();

    float mPreviousX, mPreviousY;
    float mCurrentX, mCurrentY;
    float mPressX, mPressY;
    int mGyrationMode;
};
