// The GL part of a primitive: its unit shape through the shared providers with the linked
// material, the selection outline, the stencil shadow volume and the volume cross-section.
#pragma once

class Material_cls;
class Primitive_cls;

class PrimitiveDraw_cls {
public:
    // selection: 0 not selected, 1 selected, 2 active; boxOnly draws the unit wire box alone.
    static void GLDraw(Primitive_cls& primitive, bool showGuides, int lightCount, int sampleIndex,
                       int compositePass, int selection, bool boxOnly);
    // The unit shape of the current type once: mode 0 filled with texture set uvSet (4: the
    // positions), mode 1 the adjacency triangles.
    static void GLDrawEachType(Primitive_cls& primitive, bool showGuides, int uvSet, int mode);
    static void GLDrawSV(Primitive_cls& primitive);
    static void GLDrawBox();
    static void GLDrawCrossSection(Primitive_cls& primitive, bool showGuides, Material_cls* material,
                                   int lightCount, int sampleIndex, int compositePass, int selection);
    // The material the primitive draws with.
    static Material_cls* GetPCDrawMaterial(Primitive_cls& primitive);
};
