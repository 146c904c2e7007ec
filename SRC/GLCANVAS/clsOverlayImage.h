// Small images drawn over a finished frame in its pixel projection (the navigator indicator,
// the loupe, the canvas button).
#pragma once

class TextureBaseBase_cls;

// One quad from (x, y) to (x + w, y + h) with texture coordinates (0, 0) to (1, 1).
void DrawTexturedQuad(int x, int y, int w, int h);
// The texture blended over the frame at (x, y), replace mode, linear filtering, repeat wrap.
void DrawOverlayImage(TextureBaseBase_cls& texture, int x, int y, int w, int h);
