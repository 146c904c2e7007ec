// The drawing of an isosurface in a scene pass: its outline, the linked volume box brought to
// the time, the extraction, and then either the export of the frame, its shadow volume or the
// surface in the object's [-1, 1] cube with its material.
#pragma once

class Isosurface_cls;
struct SceneDrawPass_cls;

class IsosurfaceDraw_cls {
public:
    // The scene's entry.
    static void GLDraw(Isosurface_cls& iso, const SceneDrawPass_cls& pass, int status, int lights);
    static void GLDraw(Isosurface_cls& iso, bool drawSurface, bool drawBox, int lights, int sample, int composite,
                       int status);
    // The stencil shadow volume of the surface (when it casts one).
    static void GLDrawSV(Isosurface_cls& iso);
};
