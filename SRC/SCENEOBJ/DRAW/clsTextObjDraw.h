// The GL part of a text object: its lines as textured quads at the object's origin with its
// material, facing the viewer when tracking is on.
#pragma once

class TextObj_cls;

class TextObjDraw_cls {
public:
    // lightCount and sampleIndex go to the material's shader.
    static void GLDraw(TextObj_cls& text, int lightCount, int sampleIndex);
};
