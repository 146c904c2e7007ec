// One indexed triangle mesh in GL buffer objects: positions, optional normals, up to four
// texture-coordinate sets, the triangle list and the adjacency list that shadow volumes draw.
// Both index lists are split into element buffers of at most msNumIndexPerChunk indices.
#pragma once
#include <vector>

// The client-side arrays of one mesh before upload; the shapes fill it without a GL context.
class VBOMeshData_cls {
public:
    // Sizes the arrays: positions and normals for numVertex vertices, numUV texture sets,
    // numTriangle triangles and their adjacency records (every entry 0xFFFFFFFF).
    void Allocate(int numVertex, int numUV, int numTriangle);

    float (*GetXYZ())[3] { return reinterpret_cast<float(*)[3]>(mXYZ.data()); }
    float (*GetNormal())[3] { return reinterpret_cast<float(*)[3]>(mNormal.data()); }
    // Null for a set that was not allocated.
    float (*GetUV(int set))[2];

    std::vector<float> mXYZ;
    std::vector<float> mNormal;
    std::vector<float> mUV[4];
    std::vector<unsigned int> mTriangle;
    std::vector<unsigned int> mAdjacent;
    int mNumVertex = 0;  // vertices in use (may be fewer than allocated)
    int mNumTriangle = 0;
};

class VBOBaseObject_cls {
public:
    static constexpr int msNumIndexPerChunk = 393216;

    VBOBaseObject_cls();
    ~VBOBaseObject_cls();
    VBOBaseObject_cls(const VBOBaseObject_cls&) = delete;
    VBOBaseObject_cls& operator=(const VBOBaseObject_cls&) = delete;

    void Clear();
    static void DeleteVBOIfGenerated(unsigned int& name);
    static void DeleteVVBOIfGenerated(std::vector<unsigned int>& names);

    void GenBuffersVertex(int numUV);
    void MakeVBO(float (*xyz)[3], float (*normal)[3], float (*uv0)[2], float (*uv1)[2],
                 float (*uv2)[2], float (*uv3)[2], int numVertex);
    unsigned int* GetPNewTriangle();
    unsigned int* GetPNewAdjucent();
    void GenBuffersIndice();
    void MakeVBOIndicesTriangle(unsigned int* indices);
    void MakeVBOIndicesAdjacent(unsigned int* indices);
    int GetNumVBOTriangle() const { return GetNumChunk(mNumIndexTriangle); }
    int GetNumVBOAdjacent() const { return GetNumChunk(mNumIndexAdjacent); }

    // Chunk rule: 0 chunks for 0 indices, else total / msNumIndexPerChunk + 1 (so an exact
    // multiple ends with an empty chunk); chunk i holds what is left from msNumIndexPerChunk * i.
    static int GetNumChunk(int total);
    static std::vector<unsigned int> GetChunkCounts(int total);

    // Runs the whole upload of a mesh built on the client: Clear, vertex buffers with numUV
    // sets, both index lists; leaves no buffer bound.
    void UploadMeshData(VBOMeshData_cls& data, int numUV);

    void PrepareClientState(bool useTexture, int uvSet, bool adjacency, int chunk, bool xyzAsTexture);
    void PrepareClientStateXYZ(bool adjacency, int chunk);
    // Binds a vertex array object that holds what PrepareClientState(useTexture, 0, false, 0,
    // false) sets up, made on first use and kept until Clear. False (nothing bound) for a mesh
    // of several chunks or a context without vertex array objects; UnbindVertexArray after.
    bool BindVertexArray(bool useTexture);
    static void UnbindVertexArray();
    void Draw(int mode, int uvSet, bool perChunk);
    void DrawXYZ(int mode, bool perChunk);
    void DrawFast();
    static void FinishClientState();

    unsigned int mVBOXYZ;
    unsigned int mVBONormal;
    unsigned int mVBOUV[4];
    unsigned int mVAO[2];  // without and with texture coordinates; 0 until made
    std::vector<unsigned int> mVVBOTriangle;
    std::vector<unsigned int> mVVBOAdjacent;
    bool mbNormal;
    int mNumIndexTriangle;
    int mNumIndexAdjacent;
    std::vector<unsigned int> mVNumIndexTriangle;
    std::vector<unsigned int> mVNumIndexAdjacent;
};
