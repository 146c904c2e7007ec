// One marching-cubes job: the triangles of one block of cubes of a voxel volume at one iso
// level, with a gradient normal per vertex. The volume is periodic at its upper faces: the
// cubes of the last layer of each axis take their upper corners from the first layer.
// Triangles are written to work buffers sized for the worst case of the block, then handed to
// the controller's slots of the block at their exact size, every vertex its own (index j = j).
//
// Every voxel routine exists for 8-bit voxels and, with the suffix UShort, for 16-bit voxels;
// both members of a pair run the same template.
#pragma once
#include "CORE/clsThreadCommonTypeB.h"

class MCThread_cls : public ThreadInstanceTypeB_cls {
public:
    // Triangles of each cube index as edge triples, ended by -1 (at most five triangles).
    static const int a2iTriangleConnectionTable[256][16];
    // The edges cut for each cube index (bit e: edge e).
    static const int aiCubeEdgeFlags[256];
    // First and second corner of each edge.
    static const int a2iEdgeConnection[12][2];
    // Unit direction from the first to the second corner of each edge.
    static const float a2fEdgeDirection[12][3];
    // Integer offset of each corner from the cube's origin.
    static const int VOffset[8][3];

    // One of the two arrays is null. The slots receive the block's vertex float count,
    // triangle count and arrays; capacity is the size of each work buffer in floats.
    MCThread_cls(const unsigned char* data, const unsigned short* dataUShort, int* outNumFloat, int* outNumTriangle,
                 float** outVertex, float** outNormal, int** outIndex, long long capacity);
    ~MCThread_cls() override;

    // The volume's sizes, the block's cube origins [begin, end) per axis and the level as a
    // fraction of the voxel type's full range.
    void SetParameters(int x, int y, int z, int zBegin, int zEnd, int yBegin, int yEnd, int xBegin, int xEnd,
                       float level);
    // Work buffer size for a volume: 48 floats for every cube of the largest block.
    static long long GetCapacity(int x, int y, int z);

    // Where along an edge from value a to value b the level lies: 0.5 for equal values, else
    // clamped to [0.02, 0.98], so that no vertex sits on a voxel corner.
    static float GetOffset(float a, float b, float level);

    // Rows of one layer, cubes of one row, and one cube. A cube returns 0 when it emitted
    // triangles, 1 when all its corners lie above the level, 2 when all lie at or below it.
    void MarchCubeLOOPY(const unsigned char* data, int z);
    void MarchCubeLOOPYUShort(const unsigned short* data, int z);
    int MarchCubeLOOPX1(const unsigned char* data, int y, int z);
    int MarchCubeLOOPX1UShort(const unsigned short* data, int y, int z);
    int MarchCubeMainThread(const unsigned char* data, int x, int y, int z, int xMax, int yMax, int zMax);
    int MarchCubeMainThreadUShort(const unsigned short* data, int x, int y, int z, int xMax, int yMax, int zMax);
    // The eight corner values of a cube (periodic at the upper faces).
    void ProcessBorder(const unsigned char* data, int x, int y, int z, float* values);
    void ProcessBorderUShort(const unsigned short* data, int x, int y, int z, float* values);

    // Trilinear sample at cell (ix, iy, iz) + fractions, periodic.
    float GetInterpolatedValue2(const unsigned char* data, int ix, int iy, int iz, float fx, float fy, float fz);
    float GetInterpolatedValue2UShort(const unsigned short* data, int ix, int iy, int iz, float fx, float fy,
                                      float fz);
    // Unit gradient normal at a point given as cell and fraction per axis, pointing toward
    // decreasing values; (0, 0, 1) where the gradient vanishes.
    void GetNormalPrecise2(float* normal, const unsigned char* data, int ix, float fx, int iy, float fy, int iz,
                           float fz);
    void GetNormalPrecise2UShort(float* normal, const unsigned short* data, int ix, float fx, int iy, float fy,
                                 int iz, float fz);

    // Hands the block's triangles to the controller's slots (nothing when there are none).
    void CopyResults();

protected:
    ExitCode Entry() override;

private:
    template <class T>
    void LoopY(const T* data, int z);
    template <class T>
    int LoopX(const T* data, int y, int z);
    template <class T>
    int Cube(const T* data, int x, int y, int z, int xMax, int yMax, int zMax);
    template <class T>
    void Corners(const T* data, int x, int y, int z, float* values);
    template <class T>
    float Sample(const T* data, int ix, int iy, int iz, float fx, float fy, float fz);
    template <class T>
    void Normal(float* normal, const T* data, int ix, float fx, int iy, float fy, int iz, float fz);

    const unsigned char* mpData;
    const unsigned short* mpDataUShort;
    float* mpWorkVertex = nullptr;
    float* mpWorkNormal = nullptr;
    int mNumFloat = 0;
    int* mpOutNumFloat;
    int* mpOutNumTriangle;
    float** mppOutVertex;
    float** mppOutNormal;
    int** mppOutIndex;
    long long mCapacity;
    long long mNumVoxel = 0;
    int mX = 0, mY = 0, mZ = 0;
    int mXBegin = 0, mXEnd = 0, mYBegin = 0, mYEnd = 0, mZBegin = 0, mZEnd = 0;
    long long mStrideZ = 0;
    long long mStrideY = 0;
    long long mIndexCorner0 = 0;
    float mLevel = 0;
    float mLevelUChar = 0;
    float mLevelUShort = 0;
    float mLevelNow = 0;  // the scaled level of the voxel type being traversed
};
