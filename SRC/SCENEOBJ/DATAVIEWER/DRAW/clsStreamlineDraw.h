// The drawing side of a streamline object: its part of a scene pass (the frame's data prepared,
// then its box and its lines through the first streamline material), the GL colour and blend
// function of a streamline material, and the data bar in a timeline row.
#pragma once

class MaterialStreamline_cls;
class Streamline_cls;
struct SceneDrawPass_cls;
class TLPanelGeom_cls;
class wxBitmap;
class wxDC;

class StreamlineDraw_cls {
public:
    // The scene's entry, for the ordinary and the X-ray pass alike: the data are prepared
    // first, so that an object drawn only in the X-ray pass shows its frame too.
    static void GLDraw(Streamline_cls& object, const SceneDrawPass_cls& pass, int status, int lights);
    // The box (with drawBox) and the lines (with drawLines; never while picking). An object
    // without a streamline material draws no lines.
    static void GLDraw(Streamline_cls& object, bool drawLines, bool drawBox, int lights, int sample, int composite,
                       int status, bool picking);
    static void GLDrawBox(int status);

    // The material's emission at nt as the GL colour; alpha 1 unless useAlphaFactor.
    static void SetGLColor(MaterialStreamline_cls& material, double nt, bool useAlphaFactor);
    // Its own "BlendType=": 1 additive colour, else alpha blending; alpha always (1, 1 - src).
    static void SetBlendFunc(MaterialStreamline_cls& material);

    // The loaded-frame strip of the sequence, through a valid "SequenceRemap" when there is one.
    static void DrawTL(Streamline_cls& object, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left, int top,
                       int right, int height, double bandStart, double bandEnd);
};
