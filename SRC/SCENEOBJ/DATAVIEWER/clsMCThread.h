// One marching-cubes job: the triangles of one block of cubes of a voxel volume at one iso
// level, with a gradient normal per vertex. The volume is periodic at its upper faces: the
// cubes of the last layer of each axis take their upper corners from the first layer.
// The block is walked layer by layer: each voxel plane is classified once, row by row. A cube
// places the vertex of a cut edge from its own origin, taking the crossing from the edge's first
// corner, so the two cubes that take an x or y edge downward (-x, -y) may get a vertex a
// rounding apart from the two that take it upward. Each cut edge thus gets its vertex (position
// and normal) once per way of taking it (once when both agree), the first time a triangle uses
// it; the cubes of a layer look them up in two planes of edge slots. The block's triangles are
// handed to the controller's slots either with three vertices of their own each (index j = j),
// or welded: the vertices sorted by x + y + z, each merged into the one kept before it when
// within 1e-7 (OptimizeThread_cls), so that near copies merge only where no other vertex lies
// between them in that order.
//
// Every voxel routine exists for 8-bit voxels and, with the suffix UShort, for 16-bit voxels;
// both members of a pair run the same template.
#pragma once
#include <vector>

#include "CORE/clsArrayAndIndex.h"

class MCThread_cls {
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
    // triangle count and arrays; capacity bounds the floats of the block's unwelded vertex array
    // (GetCapacity).
    MCThread_cls(const unsigned char* data, const unsigned short* dataUShort, int* outNumFloat, int* outNumTriangle,
                 float** outVertex, float** outNormal, int** outIndex, long long capacity);
    virtual ~MCThread_cls();

    // The volume's sizes, the block's cube origins [begin, end) per axis and the level as a
    // fraction of the voxel type's full range.
    void SetParameters(int x, int y, int z, int zBegin, int zEnd, int yBegin, int yEnd, int xBegin, int xEnd,
                       float level);
    // Whether the block's triangles are welded (off: three vertices of their own each).
    void SetWeld(bool weld) { mbWeld = weld; }
    // The floats that the block's vertex and normal arrays hold, and the ints of its index
    // array: arrays of the last extraction that are large enough are filled again (the counts
    // say how much of them is used), others are replaced, with room to grow; a block without
    // triangles frees them. Without this, the job makes arrays of exact size.
    void SetRecycle(int* capacityFloat, int* capacityIndex)
    {
        mpCapacityFloat = capacityFloat;
        mpCapacityIndex = capacityIndex;
    }
    // An upper bound of the floats of a block's unwelded vertex array: 45 for every cube of the
    // largest block (at most five triangles a cube).
    static long long GetCapacity(int x, int y, int z);

    // Where along an edge from value a to value b the level lies: 0.5 for equal values, else
    // clamped to [0.02, 0.98], so that no vertex sits on a voxel corner.
    static float GetOffset(float a, float b, float level);

    // Extracts the block and hands its triangles over (on whichever thread runs it); tests give
    // their own kinds.
    virtual void Run();

    // Layer z (its upper voxel plane is classified first), cube row y of layer z, and one cube;
    // Run sets up the block before. A row or cube returns 0 when it emitted triangles, else 1
    // when its corners lie above the level, 2 when they lie at or below it. A layer's rows and a
    // row's cubes run in pairs, the second of each pair first (1, 0, 3, 2, ..., an odd last one
    // last): the order of the block's triangles.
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

    // Hands the block's triangles to the controller's slots, welded or not (nothing when there
    // are none).
    void CopyResults();

private:
    template <class T>
    void Extract(const T* data);
    template <class T>
    void ClassifyPlane(const T* data, int k, int plane);
    template <class T>
    void LoopY(const T* data, int z);
    template <class T>
    int LoopX(const T* data, int y, int z);
    template <class T>
    int Cube(const T* data, int x, int y, int z);
    template <class T>
    int EdgeVertex(const T* data, int edge, int i, int j);
    template <class T>
    void Corners(const T* data, int x, int y, int z, float* values);
    template <class T>
    float Sample(const T* data, int ix, int iy, int iz, float fx, float fy, float fz);
    template <class T>
    void Normal(float* normal, const T* data, int ix, float fx, int iy, float fy, int iz, float fz);
    // Normal's result, to the bit, for a point at fraction f along the grid edge on `axis` from
    // voxel (gx, gy, gz), with fewer voxel reads.
    template <class T>
    void NormalOnEdge(float* normal, const T* data, int axis, int gx, int gy, int gz, float f);
    // The layer's voxel rows j and j + 1 of the lower and the upper plane all on one side: 1
    // above, 2 at or below; 0 when mixed.
    int RowSide(int j) const;

    const unsigned char* mpData;
    const unsigned short* mpDataUShort;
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
    bool mbWeld = false;
    int* mpCapacityFloat = nullptr;
    int* mpCapacityIndex = nullptr;

    // The block being walked: nx x ny x nz cubes; voxel i of a row (0..nx) lies at column
    // mvX[i] (the last wraps to 0 at the volume's upper face), row j at mvY[j], plane k at
    // mvZ[k]. The two voxel planes of the current layer (mLower, 1 - mLower): 1 where a voxel
    // lies at or below the level, and per row 0 (none), 1 (all) or 2 (some). Edge slots per
    // plane (x and y edges) and per layer (z edges), -1 until the edge's vertex exists; the
    // slots of voxel (i, j) of a plane are at j * (nx + 1) + i.
    int mNX = 0, mNY = 0, mNZ = 0, mRowLength = 0;
    int mLayer = 0, mLower = 0;
    int mThreshold = 0;
    // The block's working lists, kept by each thread from one block to the next (a new list
    // per block went to the system for fresh pages each time).
    struct Scratch {
        std::vector<long long> mvX, mvY, mvZ;
        std::vector<unsigned char> mvBelow[2], mvRowKind[2];
        std::vector<int> mvEdge[2][4], mvEdgeZ;  // per plane: x up, y up, x down, y down
        std::vector<float> mvVertex, mvNormal;   // one per cut edge and way of taking it
        std::vector<int> mvIndex;                // three per triangle
        std::vector<ArrayAndIndex_cls> mvOrder, mvSortRoom;  // the weld's order, map and output
        std::vector<int> mvMap;
        std::vector<float> mvWelded;
    };
    // The slots of plane `plane` (or of the layer, for z edges) that hold the vertices of the
    // edges along `axis` taken up or down.
    int* EdgeSlots(int axis, bool down, int plane);
    static Scratch& GetScratch();
    void SetEdgeSlots();
    Scratch* mpS = nullptr;
    int* mpEdgeSlot[12] = {};  // per cube edge, its slot at the origin of cube (0, 0) of the layer
    bool mbDirty[2] = {false, false};
    bool mbDirtyZ = false;
};
