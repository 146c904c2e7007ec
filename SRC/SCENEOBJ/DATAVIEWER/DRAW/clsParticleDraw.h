// The drawing side of a particle object: its part of a scene pass (the wire box around its
// data while guides are shown) and its data bar in a timeline row.
#pragma once

class wxBitmap;
class wxDC;
class Particle_cls;
struct SceneDrawPass_cls;
class TLPanelGeom_cls;

class ParticleDraw_cls {
public:
    static void GLDraw(Particle_cls& particle, const SceneDrawPass_cls& pass, int status, int lightNum);
    // The loaded-frame strip of the particle sequence, through a valid "SequenceRemap" (its
    // group and "Repeat=") when the object has one; the geometry passes through unchanged.
    static void DrawTL(Particle_cls& particle, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left, int top,
                       int right, int height, double bandStart, double bandEnd);
};
