// One indexed triangle mesh in memory: positions, normals, texture coordinates, the corner
// lists, the runs of triangles that share a Wavefront material, the adjacency list of the
// shadow volumes, the bounding box and the planar quadtree of the inside test. Filled from an
// OBJ file (ReadObjFile) or from ready arrays (the isosurfaces). Uploading and drawing are the
// drawing part's (SCENEOBJ/DRAW/clsMeshBase2Draw.h), made on first use.
//
// Threads: every change runs on the GUI thread; IsInside only reads and may run on many
// workers at once, each with its own tag buffer.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "CORE/clsDrawPart.h"
#include "SCENEOBJ/clsTree2D.h"
#include "SCENEOBJ/clsWavefrontMaterial.h"

// A run of consecutive corners drawn with one Wavefront material (-1: none named yet).
class MaterialStock_cls {
public:
    MaterialStock_cls(int material, int count) : mnMaterial(material), mnCount(count) {}
    int mnMaterial;
    int mnCount;
};

// Working record of the vertex splitting.
class VertexTag_cls {
public:
    int mnSource = -1;
    int mnNormal = -1;
    int mnUV = -1;
};

class MeshBase2_cls {
public:
    static constexpr unsigned msNone = 0xFFFFFFFFu;

    MeshBase2_cls();
    ~MeshBase2_cls();
    MeshBase2_cls(const MeshBase2_cls&) = delete;
    MeshBase2_cls& operator=(const MeshBase2_cls&) = delete;

    // Filling from arrays: Begin, then Append per batch (n floats, t triangles whose indices
    // count from the batch's first vertex), then Finish.
    void ReadBeginFromData();
    void ReadAppendFromData(int n, int t, const float* v, const float* nv, const int* idx);
    int ReadFinishFromData(bool adjacency);

    // 1 when the file was read; 0 when the path is the one loaded or the file cannot be read
    // (then the store is left as it was; UseGZ_cls::GetStrLastError tells why).
    int ReadObjFile(wxString path, int coordinateOrder, bool useEmission);
    // The OBJ text itself (the folder resolves the material libraries); the store is emptied
    // first and its path left empty. Returns the number of faces dropped as unusable.
    int ReadObjText(const char* begin, const char* end, const wxString& folder,
                    int coordinateOrder, bool useEmission);

    // Empties every array, the library, the path, both keys, the quadtree and the box; on the
    // GUI thread also the GPU buffers.
    void ClearAll();
    void MinimizeMemoryUse();
    void ReserveVertexNumber(int n);
    void ReserveFaceNumber(int n);
    void SetVertexNumber(int n);
    void SetFaceNumber(int n);
    // Component i of every position and normal becomes the old component order[i].
    void ConvertCoord(const int* order);

    // Appends the fan triangles of the face whose n corners were just appended; returns the
    // face's triangle count.
    int TriangulateLastItem(int n);
    int TriangulateNgon(int n);
    void ConstructNormalVectors();
    void DuplicateDouble();
    void ReconstructStructure();
    void ConstructAdjStructure();

    // Bounding box and quadtree, each built once per path.
    void CheckRange();
    void CheckTree();
    int GetTagBufferSize() const { return GetNumVertex(); }
    // Whether the point (in the mesh's own coordinates) lies inside the closed mesh; tags is
    // the caller's scratch buffer of tagCount integers (GetTagBufferSize()).
    bool IsInside(float x, float y, float z, int tagCount, int* tags) const;
    bool IsInsideRegionBox(float x, float y, float z) const;

    // The bytes the store's lists hold.
    long long GetUsedMemoryByte() const;
    // A hash of everything the GL buffers are made from: positions, normals, texture
    // coordinates, triangle indices and, when asked, the adjacency list, with their sizes.
    // Stores that hold the same data give the same key; different data almost always differ.
    unsigned long long GetVertexDataKey(bool adjacency) const;
    int GetNumVertex() const { return (int)(mVXYZ.size() / 3); }
    int GetNumTriangle() const { return (int)(mVIndex.size() / 3); }

    WavefrontMaterialCtrl_cls mCWavefrontMaterial;
    Tree2D_cls mCTree;
    wxString mstrTreeKey;
    std::vector<float> mVXYZ;
    std::vector<float> mVNormal;
    std::vector<float> mVUV;
    std::vector<unsigned> mVIndex;
    std::vector<unsigned> mVIndexNormal;
    std::vector<unsigned> mVIndexUV;
    std::vector<MaterialStock_cls> mVMaterialStock;
    std::vector<unsigned> mVAdjacent;
    float mfRange[6];  // minimum x, y, z, maximum x, y, z
    wxString mstrRangeKey;
    wxString mstrPath;
    int mnDataVertexOffset = 0;

    // Index counts of the triangle chunks as last uploaded (empty before the first upload).
    std::vector<unsigned> mVNumIndexChunk;
    std::unique_ptr<DrawPart_cls> mpCDraw;  // GPU buffers, made by the drawing part

private:
    void ResetRange();
    // Corners and their positions of triangle t; false when it names no vertex of the store.
    bool GetTriangle(size_t t, unsigned* corners, const float** positions) const;
    // Turns unusable texture-coordinate and normal references into a consistent store.
    void RepairCornerLists();
};
