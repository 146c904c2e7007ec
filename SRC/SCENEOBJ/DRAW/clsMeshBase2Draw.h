// The GPU part of a mesh store: its buffers (triangle and adjacency indices in chunks) and the
// drawing of its triangles run by run with their Wavefront materials. Made on first use and
// deleted with the store (or by its ClearAll on the GUI thread).
//
// Stores uploaded with sharing on (the mesh objects') whose data are byte for byte the same
// draw from one set of buffers: many copies of one file cost one upload, and the renderer
// reads one vertex array for all of them. The set is found by the data's key and then
// compared with what its buffers hold, so a store never draws another's data; it is deleted
// with its last user, and a store whose data change uploads them anew for itself alone.
#pragma once
#include <memory>

#include "CORE/clsDrawPart.h"
#include "MYGL/clsVBOBaseObject.h"

class MeshBase2_cls;

// One upload of a mesh's data, shared by the stores that hold the same data.
class MeshBuffers_cls : public VBOBaseObject_cls {
public:
    ~MeshBuffers_cls();
    unsigned long long mKey = 0;
    bool mbListed = false;  // found by others through its key
};

class MeshBase2Draw_cls : public DrawPart_cls {
public:
    static MeshBase2Draw_cls& Of(MeshBase2_cls& mesh);
    explicit MeshBase2Draw_cls(MeshBase2_cls& mesh) : mrCMesh(mesh) {}
    ~MeshBase2Draw_cls();

    // Uploads positions, normals, texture coordinates when there are any, the triangle
    // indices and, when asked, the adjacency indices; records the chunk counts in the store.
    // share: take the buffers of another store holding the same data when there is one.
    void SetVBO(bool adjacency, bool share = false);
    // Draws the runs in order, each with its material (colours only when applyMaterials); a
    // run that crosses a chunk boundary is drawn in two parts with its material set again.
    // blankBound: as for WavefrontMaterialDraw_cls::GLSetMaterial. keepBound: leave the vertex
    // array object bound for the next draw of a run (ReleaseKeptVertexArray ends that).
    void GLDraw(bool useTexcoords, bool applyMaterials, float alpha, float shininess,
                bool positionsAsTexcoords, bool* blankBound = nullptr, bool keepBound = false);
    // As VBOBaseObject_cls::Draw on the store's buffers.
    void Draw(int mode, int uvSet, bool perChunk);
    // The buffers drawn from; null before the first upload and for an empty store.
    const MeshBuffers_cls* GetPCBuffers() const { return mpCBuffers.get(); }
    // Unbinds the vertex array object a run left bound.
    static void ReleaseKeptVertexArray();

    MeshBase2_cls& mrCMesh;

private:
    friend class MeshBuffers_cls;
    std::shared_ptr<MeshBuffers_cls> mpCBuffers;
    static unsigned msKeptVertexArray;
};
