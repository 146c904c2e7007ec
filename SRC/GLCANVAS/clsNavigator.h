// The move, rotate and scale gizmo drawn around the active object (three coloured axes as
// arrows, rings or block-tipped axes, the chosen axes drawn through as long lines), and the
// small orientation indicator of the world axes shown in the corner of a view.
#pragma once

class FBO_cls;
class PositionAndDirection_cls;

class Navigator_cls {
public:
    enum { IMAGE_SIZE = 192 };

    Navigator_cls() = default;
    ~Navigator_cls();
    Navigator_cls(const Navigator_cls&) = delete;
    Navigator_cls& operator=(const Navigator_cls&) = delete;

    void SetColorAxis(int axis);
    // Each part is modelled along +X; Y and Z are turned onto their axes.
    void ShowArrow(bool highlight);
    void ShowBlock(bool highlight);
    void ShowRing(bool highlight);
    void ShowNaviTranslate(bool x, bool y, bool z);
    void ShowNaviRotate(bool x, bool y, bool z);
    void ShowNaviScale(bool x, bool y, bool z);

    // Renders the indicator for the view pose into its own 192 by 192 image; the image made for
    // the same orientation is kept as it is.
    void MakeImage(PositionAndDirection_cls& pose);
    // Shows the indicator 16 pixels from the lower-left corner in the current pixel projection.
    void Draw(int canvasW, int canvasH, int imageW, int imageH);

    FBO_cls* mpCFBO = nullptr;

private:
    // The orientation the image shows (target, top, right); valid once an image is made.
    double mMadeDirection[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    bool mbImageMade = false;
    // Applies the turn of axis 1 or 2 onto +X's model.
    static void TurnToAxis(int axis);
    // Draws the part for each axis in its colour and turn.
    void ShowParts(void (Navigator_cls::*part)(bool), bool x, bool y, bool z);
};
