// The shared unit sphere at five levels of detail: an icosahedron whose faces are split into
// four `level` times. Set 3 is a longitude-latitude map; vertices on the wrap line and the
// south pole are stored once per longitude they are used with.
#pragma once
#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCommon.h"

class ArrayAndIndex_cls;

class VBOSphere_cls : public VBOCommon_cls {
public:
    static constexpr int msNumLevel = 5;

    VBOSphere_cls();

    void Initialize();
    void SetGeometry(VBOBaseObject_cls* target, int level);
    // The arrays that SetGeometry uploads for one level.
    void BuildMeshData(VBOMeshData_cls& data, int level);
    // A level outside 0 to 4 draws nothing.
    void Draw(int mode, int uvSet, int level);
    void DrawFast(int level);

    static int GetTotalVertexCandid(int level);
    static int GetTotalTriangle(int level);
    int ConstructTriangles(float (*xyz)[3], float (*normal)[3], float (*uv0)[2], float (*uv1)[2],
                           float (*uv2)[2], float (*uv3)[2], unsigned int* indices, int level);
    void DivideTriangle(float (*xyz)[3], float (*normal)[3], float (*uv0)[2], float (*uv1)[2],
                        float (*uv2)[2], float (*uv3)[2], unsigned int* indices, int level,
                        int& numVertex, int& numTriangle, int a, int b, int c);
    static void SetTriangle(unsigned int* indices, int& numTriangle, int a, int b, int c);
    static int GetVertex(int numVertex, float (*xyz)[3], float* position, float (*uv)[2],
                         float* coordinate);
    static void ChangeCoordinate3Dto2D(const float* position, float* coordinate);
    static void AdjustVec2DOverBoundary(float* coordinate, const float* reference);
    int RemoveDouble(unsigned int* indices, int& numIndex, int& numVertex, float (*xyz)[3],
                     float (*normal)[3], float (*uv0)[2], float (*uv1)[2], float (*uv2)[2],
                     float (*uv3)[2]);
    int SearchSameVertex(int position, int vertex, ArrayAndIndex_cls* order, float (*xyz)[3]);
    int SearchSameVertex(int position, int vertex, ArrayAndIndex_cls* order, float (*xyz)[3],
                         float (*uv0)[2], float (*uv1)[2], float (*uv2)[2], float (*uv3)[2]);

    VBOBaseObject_cls mCVBO[msNumLevel];
    float mSeedXYZ[12][3];
    unsigned int mSeedTriangle[20][3];

private:
    // Returns the vertex with this position and set-3 pair, appending it when there is none.
    static int FindOrAdd(float (*xyz)[3], float (*normal)[3], float (*uv0)[2], float (*uv1)[2],
                         float (*uv2)[2], float (*uv3)[2], int& numVertex, const float* position,
                         const float* coordinate);
    static void FindOrAdd3(float (*xyz)[3], float (*normal)[3], float (*uv0)[2], float (*uv1)[2],
                           float (*uv2)[2], float (*uv3)[2], int& numVertex, const float* const* p,
                           float (*t)[2], int* out);
    // Longitude-latitude pairs of three corners, each shifted toward the reference (the first
    // corner's own pair when it is null); the third takes the mean longitude of the others at
    // a pole, else it is shifted toward the second corner when thirdTowardSecond is set.
    static void CornerPairs(const float* const* p, const float* reference, bool thirdTowardSecond,
                            float (*t)[2]);
};
