// The drawing side of a particle object: its part of a scene pass (prepared data, then its box
// and its particles by the drawer its materials call for) and its data bar in a timeline row.
#pragma once

class wxBitmap;
class wxDC;
class Particle_cls;
struct SceneDrawPass_cls;
class TLPanelGeom_cls;

class ParticleDraw_cls {
public:
    // The scene's entry: prepares the object for the pass, uploads its colour table and, unless
    // another object draws its particles, draws it.
    static void GLDraw(Particle_cls& particle, const SceneDrawPass_cls& pass, int status, int lightNum);
    // The box (with drawBox) and the particles (with drawParticles): exporting exports the
    // frame instead; a picking pass draws the box only. base is the view's reference matrix,
    // modelView and modelViewInverse those of the pass (nulls count as the identity).
    static void GLDraw(Particle_cls& particle, bool drawParticles, bool drawBox, int lights, int sample, int status,
                       float* base, float* modelView, float* modelViewInverse, bool ortho);
    static void GLDrawPointAll(Particle_cls& particle, int chunk, int staticNum, long long count, bool large, int lights,
                               int sample);
    static void GLDrawBillboardAll(Particle_cls& particle, int chunk, int staticNum, long long count, bool large,
                                   int lights, int sample, float* base, float* baseInverse, float* modelView,
                                   float* modelViewInverse, bool ortho, bool useLOD, float threshold, float radius);
    static void GLDrawBox(int status);
    // How a frame of count particles is drawn: chunks of chunk particles ("ParticleVBOMax=" in
    // thousands), the leading staticNum of them kept in static mode, and whether it is chunked
    // at all.
    static void GetChunkPlan(long long count, int& chunk, int& staticNum, bool& large);
    // The loaded-frame strip of the particle sequence, through a valid "SequenceRemap" (its
    // group and "Repeat=") when the object has one; the geometry passes through unchanged.
    static void DrawTL(Particle_cls& particle, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left, int top,
                       int right, int height, double bandStart, double bandEnd);
};
