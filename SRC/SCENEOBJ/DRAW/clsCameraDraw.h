// The GL part of a camera: its gizmo (a small box and the outline of what it sees) and the
// passepartout drawn over a view that looks through it.
#pragma once

class Camera_cls;

class CameraDraw_cls {
public:
    // show: the view shows light and camera gizmos in this step; state: 1 selected, 2 active.
    static void GLDraw(Camera_cls& camera, bool show, int state);
    static void GLDrawPerspective(Camera_cls& camera);
    static void GLDrawFisheye(Camera_cls& camera);
    // viewAngle: the view's angle across its longer side, in degrees.
    static void GLDrawPassepartout(Camera_cls& camera, double viewAngle);
    static void GLDrawPassepartoutOrtho(Camera_cls& camera, double size);
    // Frame of half size w x h, optional centre cross and a half-transparent mask over the
    // square of half size r outside it; all in the plane z = -1 of an identity model-view.
    static void GLDrawPassepartoutMain(Camera_cls& camera, float w, float h, float r);
};
