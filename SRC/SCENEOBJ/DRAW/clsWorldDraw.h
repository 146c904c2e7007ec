// The world in a render pass: it sets the fog for the objects drawn after it.
#pragma once

class World_cls;

class WorldDraw_cls {
public:
    // Both passes set the same state; the flag is not read.
    static void GLDraw(World_cls& world, bool xray);
    // Nothing for "FogType=" 0; otherwise GL fog on with its colour, density and range, and
    // the shaders' fog code and object colour.
    static void SetFog(World_cls& world, bool xray);
};
