// The GPU part of a mesh store: its buffers (triangle and adjacency indices in chunks) and the
// drawing of its triangles run by run with their Wavefront materials. Made on first use and
// deleted with the store (or by its ClearAll on the GUI thread).
#pragma once
#include "CORE/clsDrawPart.h"
#include "MYGL/clsVBOBaseObject.h"

class MeshBase2_cls;

class MeshBase2Draw_cls : public DrawPart_cls, public VBOBaseObject_cls {
public:
    static MeshBase2Draw_cls& Of(MeshBase2_cls& mesh);
    explicit MeshBase2Draw_cls(MeshBase2_cls& mesh) : mrCMesh(mesh) {}

    // Uploads positions, normals, texture coordinates when there are any, the triangle
    // indices and, when asked, the adjacency indices; records the chunk counts in the store.
    void SetVBO(bool adjacency);
    // Draws the runs in order, each with its material (colours only when applyMaterials); a
    // run that crosses a chunk boundary is drawn in two parts with its material set again.
    // blankBound: as for WavefrontMaterialDraw_cls::GLSetMaterial.
    void GLDraw(bool useTexcoords, bool applyMaterials, float alpha, float shininess,
                bool positionsAsTexcoords, bool* blankBound = nullptr);

    MeshBase2_cls& mrCMesh;
};
