// Stereo output: two eye images merged into one (colour anaglyphs, side by side) or shown
// line-interlaced on screen through a stencil stripe pattern. Stateless service; GUI thread,
// shared GL context current.
#pragma once

class FBO_cls;

class Stereogram_cls {
public:
    // Eye types: 3 line by line, 4 red-cyan, 5 yellow-blue, 6 side by side, 7 quad buffering.
    void MergeStereogram(FBO_cls** eyes, FBO_cls* output, int eyeType);
    void DrawAnaglyph(FBO_cls** eyes, int eyeType, int size);
    void DrawSideBySide(FBO_cls** eyes, int size);
    // Eye 0 fitted into the window, eye 1 over it on every second row from row 0.
    void DrawScanLineOnScreen(FBO_cls** eyes, int w, int h, int fit, int offset);
    void ColorMaskBegin(int eye, int eyeType);
    void ColorMaskEnd();
    // Stencil 1 on every second row of a w by h pixel projection, from row 0 or row 1.
    void MakeStripePatternOnStencil(int w, int h, bool odd);
    void StencilMaskBegin(int w, int h);
    void StencilMaskEnd();
};
