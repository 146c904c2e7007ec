/*
 * Extracts the triangles of one block of a periodic 8-bit or 16-bit voxel volume by marching
 * cubes. SetParameters gives the volume's size, the block's half-open cube ranges and the level;
 * Run then borrows the calling thread's scratch lists and classifies voxel planes against the
 * level. It walks the block layer by layer, row by row and cube by cube, and each cut edge makes
 * its vertex once through slot tables that neighbouring cubes share. CopyResults writes the
 * block's triangles to the caller's arrays, either one vertex per triangle corner or welded
 * through OptimizeThread_cls. Indices past the volume's last voxel wrap to 0, both in extraction
 * and in the trilinear samples whose differences give the normals.
 */
#include "SCENEOBJ/DATAVIEWER/clsMCThread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "SCENEOBJ/DATAVIEWER/clsOptimizeThread.h"

// Only stores the caller's voxel pointers and output slots. The output arrays are allocated or
// replaced in CopyResults, and capacity bounds the first reservation Run makes.
MCThread_cls::MCThread_cls(const unsigned char* data, const unsigned short* dataUShort, int* outNumFloat,
                           int* outNumTriangle, float** outVertex, float** outNormal, int** outIndex,
                           long long capacity)
    : mpData(data),
      mpDataUShort(dataUShort),
      mpOutNumFloat(outNumFloat),
      mpOutNumTriangle(outNumTriangle),
      mppOutVertex(outVertex),
      mppOutNormal(outNormal),
      mppOutIndex(outIndex),
      mCapacity(capacity)
{
}

MCThread_cls::~MCThread_cls() = default;

// x, y and z are the whole volume's sizes; each Begin/End pair is the block's half-open cube range
// within it. For a 64 by 64 by 32 volume, mNumVoxel is 131072, mStrideY is 64 and mStrideZ is
// 4096.
void MCThread_cls::SetParameters(int x, int y, int z, int zBegin, int zEnd, int yBegin, int yEnd, int xBegin,
                                 int xEnd, float level)
{
    mX = x;
    mY = y;
    mZ = z;
    mNumVoxel = (long long)x * y * z;
    mZBegin = zBegin;
    mZEnd = zEnd;
    mYBegin = yBegin;
    mYEnd = yEnd;
    mXBegin = xBegin;
    mXEnd = xEnd;
    mLevel = level;
    mStrideY = mX;
    mStrideZ = (long long)mX * mY;
}

// Grows with the number of eight-voxel steps along each axis, plus one: a volume of 64 on each
// side gives 9 * 9 * 9 * 48 = 34992.
long long MCThread_cls::GetCapacity(int x, int y, int z)
{
    return (long long)(x / 8 + 1) * (y / 8 + 1) * (z / 8 + 1) * 48;
}

// The fraction of the way from a to b at which the level lies, clamped to [0.02, 0.98] so the
// vertex never lands on a corner voxel; equal values give the midpoint. With a = 100, b = 200 and
// level 127.5 the result is 0.275, and a level of 101 gives 0.01, which is raised to 0.02.
float MCThread_cls::GetOffset(float a, float b, float level)
{
    const double delta = (double)b - (double)a;
    if (delta == 0.0) return 0.5f;
    double f = ((double)level - (double)a) / delta;
    if (f < 0.02) f = 0.02;
    if (f > 0.98) f = 0.98;
    return (float)f;
}

// Each thread keeps one scratch between blocks, so the lists' grown capacity is reused; Run points
// mpS at it and clears its lists before use.
MCThread_cls::Scratch& MCThread_cls::GetScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

void MCThread_cls::Run()
{
    // mpS is valid only while Run lasts, and the extraction helpers and CopyResults all read
    // through it.
    mpS = &GetScratch();
    // A thread's first lists start at the block's bound (three indices per nine unwelded floats),
    // at most 64 K entries.
    if (mpS->mvIndex.capacity() == 0) mpS->mvIndex.reserve((size_t)std::min<long long>(mCapacity / 3, 1 << 16));
    // Recomputed from mX and mY exactly as SetParameters does.
    mStrideY = mX;
    mStrideZ = (long long)mX * mY;
    // The level is a fraction of the full range: 0.5 becomes 127.5 for 8-bit voxels and 32767.5
    // for 16-bit ones.
    mLevelUChar = 255.0f * mLevel;
    mLevelUShort = 65535.0f * mLevel;
    // Cleared rather than freed, so this block reuses the memory the thread's earlier blocks grew.
    mpS->mvVertex.clear();
    mpS->mvNormal.clear();
    mpS->mvIndex.clear();
    // When both arrays are given, each is extracted in turn and their triangles land in the same
    // lists.
    if (mpData) {
        mLevelNow = mLevelUChar;
        Extract(mpData);
    }
    if (mpDataUShort) {
        mLevelNow = mLevelUShort;
        Extract(mpDataUShort);
    }
    CopyResults();
    // A thread keeps no more than about 3 MB for the next block.
    const size_t kKeep = (size_t)1 << 18;
    if (mpS->mvVertex.capacity() > kKeep) {
        std::vector<float>().swap(mpS->mvVertex);
        std::vector<float>().swap(mpS->mvNormal);
    }
    if (mpS->mvIndex.capacity() > kKeep) std::vector<int>().swap(mpS->mvIndex);
    mpS = nullptr;
}

void MCThread_cls::CopyResults()
{
    // Outside Run mpS is null, which counts as no triangles.
    const size_t numTriangle = mpS ? mpS->mvIndex.size() / 3 : 0;
    // A block without triangles: with recycled arrays, the arrays are freed and their capacities
    // set to 0; the counts are set to 0 in every case.
    if (numTriangle == 0) {
        if (mpCapacityFloat) {
            delete[] *mppOutVertex;
            delete[] *mppOutNormal;
            delete[] *mppOutIndex;
            *mppOutVertex = *mppOutNormal = nullptr;
            *mppOutIndex = nullptr;
            *mpCapacityFloat = *mpCapacityIndex = 0;
        }
        *mpOutNumFloat = 0;
        *mpOutNumTriangle = 0;
        return;
    }
    // Welded: the block's vertices in the order of their keys, near neighbours merged.
    int numWelded = 0;
    // SortByKey orders the vertices into mvOrder. Weld then puts positions in the first 3n floats
    // of mvWelded and normals in the next 3n, maps each vertex id to its welded id in mvMap, and
    // returns the welded count.
    if (mbWeld) {
        const int n = (int)(mpS->mvVertex.size() / 3);
        OptimizeThread_cls::SortByKey(mpS->mvVertex.data(), n, mpS->mvOrder, mpS->mvSortRoom);
        mpS->mvMap.resize((size_t)n);
        mpS->mvWelded.resize(6 * (size_t)n);
        numWelded = OptimizeThread_cls::Weld(mpS->mvVertex.data(), mpS->mvNormal.data(), mpS->mvOrder,
                                             mpS->mvWelded.data(), mpS->mvWelded.data() + 3 * (size_t)n,
                                             mpS->mvMap.data());
    }
    // Unwelded, each triangle carries its own three vertices, so 10 triangles give 90 floats and
    // 30 indices; welded, only numWelded vertices are kept.
    const size_t numFloat = mbWeld ? 3 * (size_t)numWelded : 9 * numTriangle, numIndex = 3 * numTriangle;
    const bool recycle = mpCapacityFloat != nullptr;
    // Arrays are replaced when not recycling, when missing, or when too small. Recycled arrays get
    // a quarter's headroom: needing 90 floats gives room for 112, so a slightly larger later block
    // reuses them.
    if (!recycle || !*mppOutVertex || (size_t)*mpCapacityFloat < numFloat) {
        const size_t room = recycle ? numFloat + numFloat / 4 : numFloat;
        if (recycle) {
            delete[] *mppOutVertex;
            delete[] *mppOutNormal;
            *mpCapacityFloat = (int)room;
        }
        *mppOutVertex = new float[room];
        *mppOutNormal = new float[room];
    }
    // The index array follows the same rule, independently of the vertex arrays.
    if (!recycle || !*mppOutIndex || (size_t)*mpCapacityIndex < numIndex) {
        const size_t room = recycle ? numIndex + numIndex / 4 : numIndex;
        if (recycle) {
            delete[] *mppOutIndex;
            *mpCapacityIndex = (int)room;
        }
        *mppOutIndex = new int[room];
    }
    float* vertex = *mppOutVertex;
    float* normal = *mppOutNormal;
    int* index = *mppOutIndex;
    if (mbWeld) {
        const size_t n = mpS->mvVertex.size() / 3;
        // The welded positions and normals are copied as they lie, numWelded vertices of each.
        std::memcpy(vertex, mpS->mvWelded.data(), sizeof(float) * numFloat);
        std::memcpy(normal, mpS->mvWelded.data() + 3 * n, sizeof(float) * numFloat);
        // Indices go through mvMap, so the triangles address the welded vertices.
        for (size_t j = 0; j < numIndex; j++) index[j] = mpS->mvMap[(size_t)mpS->mvIndex[j]];
    } else {
        // Each index gets its own copy of its vertex, and the index is then just its position: 0,
        // 1, 2 and so on.
        for (size_t j = 0; j < numIndex; j++) {
            const float* p = mpS->mvVertex.data() + 3 * (size_t)mpS->mvIndex[j];
            const float* n = mpS->mvNormal.data() + 3 * (size_t)mpS->mvIndex[j];
            vertex[3 * j] = p[0];
            vertex[3 * j + 1] = p[1];
            vertex[3 * j + 2] = p[2];
            normal[3 * j] = n[0];
            normal[3 * j + 1] = n[1];
            normal[3 * j + 2] = n[2];
            index[j] = (int)j;
        }
    }
    *mpOutNumFloat = (int)numFloat;
    *mpOutNumTriangle = (int)numTriangle;
}

template <class T>
void MCThread_cls::Extract(const T* data)
{
    // The block's extent in cubes; a block that is empty along any axis leaves the lists
    // untouched.
    mNX = mXEnd - mXBegin;
    mNY = mYEnd - mYBegin;
    mNZ = mZEnd - mZBegin;
    if (mNX <= 0 || mNY <= 0 || mNZ <= 0) return;
    // A voxel lies at or below the level when its value is at most the level's integer part
    // (none when the level is not a number).
    const double floor = std::floor((double)mLevelNow);
    // NaN and anything below -1 give -1, meaning no voxel is below; anything above 65535 gives
    // 65535. A level of 127.5 gives 127, so a voxel of 127 counts as below and 128 as above.
    mThreshold = !(floor >= -1.0) ? -1 : floor > 65535.0 ? 65535 : (int)floor;
    // A row holds one more corner than it has cubes.
    mRowLength = mNX + 1;
    mpS->mvX.resize((size_t)mNX + 1);
    mpS->mvY.resize((size_t)mNY + 1);
    mpS->mvZ.resize((size_t)mNZ + 1);
    // Corner offsets are wrapped into the volume. With mX = 64, mXBegin = 56 and mNX = 8, mvX[8]
    // is 0, so the block's last cubes close over the volume's first voxels.
    for (int i = 0; i <= mNX; i++) mpS->mvX[(size_t)i] = (mXBegin + i) % mX;
    for (int j = 0; j <= mNY; j++) mpS->mvY[(size_t)j] = (long long)((mYBegin + j) % mY) * mStrideY;
    for (int k = 0; k <= mNZ; k++) mpS->mvZ[(size_t)k] = (long long)((mZBegin + k) % mZ) * mStrideZ;
    // The size of one plane slot: (mNX + 1) * (mNY + 1) corners.
    const size_t plane = (size_t)mRowLength * (mNY + 1);
    // Two plane slots alternate as lower and upper. Every edge slot starts at -1, meaning no
    // vertex yet, and each plane keeps separate x and y edge lists for each direction.
    for (int p = 0; p < 2; p++) {
        mpS->mvBelow[p].assign(plane, 0);
        mpS->mvRowKind[p].assign((size_t)mNY + 1, 0);
        for (std::vector<int>& slots : mpS->mvEdge[p]) slots.assign(plane, -1);
        mbDirty[p] = false;
    }
    // Z edges join the two planes, so one list serves the whole layer.
    mpS->mvEdgeZ.assign(plane, -1);
    mbDirtyZ = false;
    mLower = 0;
    // Plane 0 of the block goes into slot 0 before the first layer classifies its upper plane;
    // SetEdgeSlots then follows mLower = 0.
    ClassifyPlane(data, 0, mLower);
    SetEdgeSlots();
    for (int z = mZBegin; z < mZEnd; z++) LoopY(data, z);
}

namespace {

// Per cube edge: its axis, the offsets of its lower voxel from the cube's origin, and whether
// it runs from its upper voxel down (its first corner is the upper one): the cube then takes
// the crossing from that voxel, so the four cubes around an x or y edge compute up to two
// vertices of it, a rounding apart.
const signed char kAxis[12] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2};
// Edge 10, between corners 2 and 6, is a z edge whose lower voxel lies at (1, 1, 0).
const signed char kDI[12] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0};
const signed char kDJ[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1};
const signed char kDK[12] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
// Edges 2, 3, 6 and 7 are the downward ones, matching the negative entries of a2fEdgeDirection.
const signed char kDown[12] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0};

}  // namespace

// Voxel plane k of the block into plane slot p.
template <class T>
void MCThread_cls::ClassifyPlane(const T* data, int k, int p)
{
    // The threshold is clamped into the voxel type's range. For 8-bit data a threshold of 300
    // (level about 1.18) becomes 255, so every voxel counts as at or below it.
    const T threshold = (T)std::min(std::max(mThreshold, 0), (int)std::numeric_limits<T>::max());
    const bool none = mThreshold < 0;
    // One byte per corner: 1 when the voxel is at or below the threshold, 0 otherwise.
    unsigned char* below = mpS->mvBelow[(size_t)p].data();
    for (int j = 0; j <= mNY; j++) {
        // The offsets of row j of plane k; the x offset is added per corner.
        const T* row = data + mpS->mvY[(size_t)j] + mpS->mvZ[(size_t)k];
        unsigned char* out = below + (size_t)j * mRowLength;
        int count = 0;
        if (!none) {
            // Sixteen bytes of voxels at a time, each lane's comparison narrowed to one byte.
            typedef T Lanes __attribute__((vector_size(16)));
            const int lanes = 16 / (int)sizeof(T);
            typedef unsigned char Bytes __attribute__((vector_size(16 / sizeof(T))));
            // The first mNX corners are read straight from the row, starting at mXBegin; only the
            // last corner goes through the wrapped offset mvX[mNX].
            const T* run = row + mXBegin;
            int i = 0;
            for (; i + lanes <= mNX; i += lanes) {
                Lanes v;
                std::memcpy(&v, run + i, sizeof v);
                // A lane's comparison is all ones or all zeros at the voxel's width; narrowing it
                // to bytes and masking with 1 gives the 0 or 1 flags. 8-bit voxels take 16 lanes
                // per step and 16-bit voxels take 8.
                const Bytes b = __builtin_convertvector(v <= threshold, Bytes) & (unsigned char)1;
                std::memcpy(out + i, &b, sizeof b);
            }
            // With mNX = 20 and 8-bit data, one vector step covers corners 0 to 15 and this loop
            // covers 16 to 19.
            for (; i < mNX; i++) out[i] = run[i] <= threshold;
            out[mNX] = row[mpS->mvX[(size_t)mNX]] <= threshold;
            // The flags are bytes of 0 or 1: the set bits of eight of them are their sum.
            for (i = 0; i + 8 <= mRowLength; i += 8) {
                unsigned long long word;
                std::memcpy(&word, out + i, sizeof word);
                count += __builtin_popcountll(word);
            }
            // With mRowLength 21, the words cover flags 0 to 15 and this loop adds flags 16 to 20.
            for (; i <= mNX; i++) count += out[i];
        } else {
            // With no threshold every flag is 0, so every row is of kind 0.
            std::memset(out, 0, (size_t)mRowLength);
        }
        // Row kind 0 is all above, 1 is all at or below, and 2 is mixed; with mRowLength 9, a
        // count of 9 gives kind 1.
        mpS->mvRowKind[(size_t)p][(size_t)j] = count == 0 ? 0 : count == mRowLength ? 1 : 2;
    }
}

int MCThread_cls::RowSide(int j) const
{
    // Checks rows j and j + 1 of both planes. It returns 1 when all four voxel rows lie above, 2
    // when all lie at or below (the same codes Cube returns for empty and full cubes), and 0 when
    // the row's cubes must be visited.
    const unsigned char* lower = mpS->mvRowKind[(size_t)mLower].data();
    const unsigned char* upper = mpS->mvRowKind[(size_t)(1 - mLower)].data();
    const int kind = lower[j];
    // Any mixed row, or rows of differing kinds, gives 0.
    if (kind == 2 || lower[j + 1] != kind || upper[j] != kind || upper[j + 1] != kind) return 0;
    return kind == 0 ? 1 : 2;
}

// Each cube edge's slot at the cube's origin: the layer's slot planes, offset by the edge.
void MCThread_cls::SetEdgeSlots()
{
    // Makes mpEdgeSlot[e][at] the slot of edge e of the cube at index at. Edges 4 to 7 lie in the
    // upper plane and so take the plane 1 - mLower. This must be redone whenever mLower changes,
    // as Extract and each LoopY do.
    for (int e = 0; e < 12; e++)
        mpEdgeSlot[e] =
            EdgeSlots(kAxis[e], kDown[e], kDK[e] ? 1 - mLower : mLower) + (size_t)kDJ[e] * mRowLength + kDI[e];
}

// Layers: the upper voxel plane is classified, the rows run in pairs, and the lower plane's
// slots are then emptied to serve as the next layer's upper plane.
template <class T>
void MCThread_cls::LoopY(const T* data, int z)
{
    // The layer's index within the block; planes mLayer and mLayer + 1 bound its cubes.
    mLayer = z - mZBegin;
    const int upper = 1 - mLower;
    // The upper plane goes into the slot not holding the lower one, whose classification and x and
    // y edge slots carry over from the layer before.
    ClassifyPlane(data, mLayer + 1, upper);
    SetEdgeSlots();
    const int b = mYBegin, e = mYEnd, n = e - b;
    // Rows are visited in pairs, y then y - 1. For rows 0 to 4 the order is 1, 0, 3, 2 and then 4
    // alone; for rows 0 to 3 it is 1, 0, 3, 2.
    const int last = (n % 2 == 0) ? e - 1 : e - 2;
    for (int y = b + 1; y <= last; y += 2) {
        LoopX(data, y, z);
        LoopX(data, y - 1, z);
    }
    if (n % 2 == 1) LoopX(data, e - 1, z);
    // The lower plane becomes the next layer's upper plane, so its slots are emptied. The upper
    // plane keeps its slots, which the next layer's lower edges find. Only lists marked dirty are
    // filled again.
    if (mbDirty[mLower]) {
        for (std::vector<int>& slots : mpS->mvEdge[mLower]) std::fill(slots.begin(), slots.end(), -1);
        mbDirty[mLower] = false;
    }
    // Z edge vertices belong to this layer only, so all their slots are emptied.
    if (mbDirtyZ) {
        std::fill(mpS->mvEdgeZ.begin(), mpS->mvEdgeZ.end(), -1);
        mbDirtyZ = false;
    }
    mLower = upper;
}

// Rows: a row whose four voxel rows lie on one side is passed over whole; otherwise its cubes
// run in pairs like the rows.
template <class T>
int MCThread_cls::LoopX(const T* data, int y, int z)
{
    // RowSide takes the row's index within the block; a row lying wholly on one side returns its
    // side, and none of its cubes is visited.
    const int side = RowSide(y - mYBegin);
    if (side != 0) return side;
    const int b = mXBegin, e = mXEnd, n = e - b;
    const int last = (n % 2 == 0) ? e - 1 : e - 2;
    // Cubes are paired as x then x - 1, like the rows in LoopY, and an odd count leaves the last
    // cube to be visited alone.
    for (int x = b + 1; x <= last; x += 2) {
        Cube(data, x, y, z);
        Cube(data, x - 1, y, z);
    }
    if (n % 2 == 1) Cube(data, e - 1, y, z);
    return 0;
}

template <class T>
void MCThread_cls::Corners(const T* data, int x, int y, int z, float* v)
{
    // Corners are in absolute volume coordinates, and the first corner's index is kept in
    // mIndexCorner0.
    const long long i0 = x + mStrideY * y + mStrideZ * z;
    mIndexCorner0 = i0;
    // A step past the last voxel wraps to 0: with mX = 64 and x = 63, dx is -63, so corner 1 reads
    // voxel 0 of the row.
    const long long dx = (x < mX - 1) ? 1 : -(long long)x;
    const long long dy = (y < mY - 1) ? mStrideY : -(long long)y * mStrideY;
    const long long dz = (z < mZ - 1) ? mStrideZ : -(long long)z * mStrideZ;
    // Corners 0 to 7 are filled in VOffset's order.
    v[0] = data[i0];
    v[1] = data[i0 + dx];
    v[2] = data[i0 + dx + dy];
    v[3] = data[i0 + dy];
    v[4] = data[i0 + dz];
    v[5] = data[i0 + dx + dz];
    v[6] = data[i0 + dx + dy + dz];
    v[7] = data[i0 + dy + dz];
}

int* MCThread_cls::EdgeSlots(int axis, bool down, int plane)
{
    // Z edges share one list, whatever the plane and direction.
    if (axis == 2) return mpS->mvEdgeZ.data();
    // Lists 0 and 1 hold the x and y edges taken upward; lists 2 and 3 hold the same edges taken
    // downward.
    return mpS->mvEdge[(size_t)plane][(size_t)(axis + (down ? 2 : 0))].data();
}

// One cube of the current layer, from the classified planes; its triangles' corners are the
// vertices of its cut edges, made by the first cube that needs them.
template <class T>
int MCThread_cls::Cube(const T* data, int x, int y, int z)
{
    (void)z;
    const int i = x - mXBegin, j = y - mYBegin;
    const size_t at = (size_t)j * mRowLength + i, above = at + mRowLength;
    const unsigned char* lower = mpS->mvBelow[(size_t)mLower].data();
    const unsigned char* upper = mpS->mvBelow[(size_t)(1 - mLower)].data();
    // Bit n is set when corner n lies at or below the threshold, in VOffset's corner order: the
    // lower plane gives bits 0 to 3 and the upper plane bits 4 to 7. If only corners 0 and 4 are
    // below, the index is 1 | 16 = 17.
    const int index = lower[at] | lower[at + 1] << 1 | lower[above + 1] << 2 | lower[above] << 3 | upper[at] << 4 |
                      upper[at + 1] << 5 | upper[above + 1] << 6 | upper[above] << 7;
    // All corners above (1) or all at or below (2) means no triangles; these are the same codes
    // RowSide returns.
    if (index == 0) return 1;
    if (index == 255) return 2;
    const int* row = a2iTriangleConnectionTable[index];
    // Each row lists edges three per triangle, at most five triangles, and ends with -1.
    for (int t = 0; t < 15 && row[t] >= 0; t++) {
        const int e = row[t];
        // A slot that is already set means a neighbouring cube made this edge's vertex, and the
        // same id joins this triangle.
        const int id = mpEdgeSlot[e][at];
        mpS->mvIndex.push_back(id >= 0 ? id : EdgeVertex(data, e, i, j));
    }
    return 0;
}

// The vertex of edge e of cube (i, j) of the current layer: its slot, or a new vertex. The
// crossing is taken from the edge's first corner toward its second and placed from the cube's
// origin, as one cube computes its corners; the cubes that take an edge the same way share its
// vertex, and so do all four when both ways give the same fraction. Its normal is sampled at
// the same place, written in the cell the edge starts in (a fraction of 1 in one cell samples
// what 0 in the next does).
template <class T>
int MCThread_cls::EdgeVertex(const T* data, int e, int i, int j)
{
    const int axis = kAxis[e];
    // The edge's lower voxel in block coordinates, with ck counted from the block's first plane.
    const int ci = i + kDI[e], cj = j + kDJ[e], ck = mLayer + kDK[e];
    const int plane = kDK[e] ? 1 - mLower : mLower;
    const size_t at = (size_t)cj * mRowLength + ci;
    int* slot = &EdgeSlots(axis, kDown[e], plane)[at];
    if (*slot >= 0) return *slot;

    // a is the edge's first voxel and b lies one step along its axis, both wrapped through the
    // offset tables.
    const long long a = mpS->mvX[(size_t)ci] + mpS->mvY[(size_t)cj] + mpS->mvZ[(size_t)ck];
    const long long b = axis == 0   ? mpS->mvX[(size_t)ci + 1] + mpS->mvY[(size_t)cj] + mpS->mvZ[(size_t)ck]
                        : axis == 1 ? mpS->mvX[(size_t)ci] + mpS->mvY[(size_t)cj + 1] + mpS->mvZ[(size_t)ck]
                                    : mpS->mvX[(size_t)ci] + mpS->mvY[(size_t)cj] + mpS->mvZ[(size_t)ck + 1];
    const float va = (float)data[a], vb = (float)data[b];
    // f is measured from a toward b.
    float f = GetOffset(va, vb, mLevelNow);
    // The other way of taking an x or y edge, when it gives the same fraction: one vertex.
    int* twin = nullptr;
    if (axis != 2) {
        // Taken downward, the crossing lies one step of the edge's direction (-1) from its
        // first corner, the upper voxel.
        const float down = 1.0f + GetOffset(vb, va, mLevelNow) * -1.0f;
        if (down == f) twin = &EdgeSlots(axis, !kDown[e], plane)[at];
        else if (kDown[e]) f = down;
        // If the twin slot is already filled, this slot takes its id and no vertex is added.
        if (twin && *twin >= 0) return *slot = *twin;
        // Marks the plane's lists for clearing in LoopY.
        mbDirty[plane] = true;
    } else {
        mbDirtyZ = true;
    }
    // Absolute voxel coordinates, left unwrapped: in a block that ends at the volume's end, gx can
    // equal mX and the position can reach 1.
    const int gx = mXBegin + ci, gy = mYBegin + cj, gz = mZBegin + ck;
    float fr[3] = {0.0f, 0.0f, 0.0f};
    fr[axis] = f;
    const size_t n = mpS->mvVertex.size();
    // The new vertex's id is its index in the lists before this push.
    const int id = (int)(n / 3);
    mpS->mvVertex.resize(n + 3);
    mpS->mvNormal.resize(n + 3);
    float* p = mpS->mvVertex.data() + n;
    // Positions are normalised by the volume's size: gx = 10, f = 0.275 and mX = 64 give 10.275 /
    // 64, about 0.1605.
    p[0] = ((float)gx + fr[0]) / (float)mX;
    p[1] = ((float)gy + fr[1]) / (float)mY;
    p[2] = ((float)gz + fr[2]) / (float)mZ;
    // The normal is taken at the same point on the edge, with the vertex's other two fractions at
    // 0.
    NormalOnEdge(mpS->mvNormal.data() + n, data, axis, gx, gy, gz, f);
    *slot = id;
    if (twin) *twin = id;
    return id;
}

// Fractions of 0 or 1 take one side alone, so that the samples of a normal, which lie on a
// cube edge or a face of a cell, read two or four voxels rather than eight.
namespace {

// The blend along x of row offset at cell ix (its neighbour x1) by fx.
template <class T>
inline float BlendRow(const T* data, long long ix, long long x1, long long offset, float fx)
{
    const float low = (float)data[ix + offset];
    // A fraction of exactly 0 reads one voxel, and exactly 1 reads only the neighbour.
    if (fx == 0.0f) return low;
    const float high = (float)data[x1 + offset];
    if (fx == 1.0f) return high;
    return low * (1.0f - fx) + high * fx;
}

// The blend along y of the rows y0 and y1 of plane z by fy.
template <class T>
inline float BlendPlane(const T* data, long long ix, long long x1, long long y0, long long y1, long long z, float fx,
                        float fy)
{
    if (fy == 0.0f) return BlendRow(data, ix, x1, y0 + z, fx);
    if (fy == 1.0f) return BlendRow(data, ix, x1, y1 + z, fx);
    return BlendRow(data, ix, x1, y0 + z, fx) * (1.0f - fy) + BlendRow(data, ix, x1, y1 + z, fx) * fy;
}

}  // namespace

template <class T>
float MCThread_cls::Sample(const T* data, int ix, int iy, int iz, float fx, float fy, float fz)
{
    // Only one subtraction, so ix must be below 2 * mX. The upper neighbour wraps to 0: with mX =
    // 64, ix = 64 becomes 0 with x1 = 1, and ix = 63 gets x1 = 0.
    if (ix >= mX) ix -= mX;
    if (iy >= mY) iy -= mY;
    if (iz >= mZ) iz -= mZ;
    const long long x0 = ix, x1 = (ix + 1 >= mX) ? 0 : ix + 1;
    const long long y0 = iy * mStrideY, y1 = ((iy + 1 >= mY) ? 0 : iy + 1) * mStrideY;
    const long long z0 = iz * mStrideZ, z1 = ((iz + 1 >= mZ) ? 0 : iz + 1) * mStrideZ;
    // The z blend comes last, after x and y; fz of exactly 0 or 1 reads a single plane.
    if (fz == 0.0f) return BlendPlane(data, x0, x1, y0, y1, z0, fx, fy);
    if (fz == 1.0f) return BlendPlane(data, x0, x1, y0, y1, z1, fx, fy);
    return BlendPlane(data, x0, x1, y0, y1, z0, fx, fy) * (1.0f - fz) + BlendPlane(data, x0, x1, y0, y1, z1, fx, fy) * fz;
}

namespace {

// The cells and fractions half a cell below and above a coordinate along one axis.
inline void HalfCellSteps(int i, float f, int n, int& iLow, float& fLow, int& iHigh, float& fHigh)
{
    // With f = 0.2 in cell 5, the low side is cell 4 at 0.7 and the high side is cell 5 at 0.7;
    // with f = 0.8 they are 5 at 0.3 and 6 at 0.3. Only the low side wraps here (cell -1 becomes n
    // - 1); a high cell of n is left for the sampler to wrap.
    iLow = i;
    fLow = f - 0.5f;
    if (fLow < 0.0f) {
        iLow = (i - 1 < 0) ? n - 1 : i - 1;
        fLow += 1.0f;
    }
    iHigh = i;
    fHigh = f + 0.5f;
    // The test is strict: f = 0.5 keeps cell i with fraction 1.0, which Sample reads as the next
    // voxel alone.
    if (fHigh > 1.0f) {
        iHigh = i + 1;
        fHigh -= 1.0f;
    }
}

// The differences of the samples scaled to normalised coordinates, made a unit vector;
// (0, 0, 1) where they vanish.
inline void UnitGradient(float* normal, float nx, float ny, float nz)
{
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A zero gradient, as in flat data, yields (0, 0, 1).
    if (length == 0.0f) {
        normal[0] = 0.0f;
        normal[1] = 0.0f;
        normal[2] = 1.0f;
        return;
    }
    normal[0] = nx / length;
    normal[1] = ny / length;
    normal[2] = nz / length;
}

}  // namespace

template <class T>
void MCThread_cls::Normal(float* normal, const T* data, int ix, float fx, int iy, float fy, int iz, float fz)
{
    int lo, hi;
    float flo, fhi;
    HalfCellSteps(ix, fx, mX, lo, flo, hi, fhi);
    // Each component is the sample half a cell below minus the one half a cell above, so the
    // normal points toward decreasing values.
    float nx = Sample(data, lo, iy, iz, flo, fy, fz) - Sample(data, hi, iy, iz, fhi, fy, fz);
    HalfCellSteps(iy, fy, mY, lo, flo, hi, fhi);
    float ny = Sample(data, ix, lo, iz, fx, flo, fz) - Sample(data, ix, hi, iz, fx, fhi, fz);
    HalfCellSteps(iz, fz, mZ, lo, flo, hi, fhi);
    float nz = Sample(data, ix, iy, lo, fx, fy, flo) - Sample(data, ix, iy, hi, fx, fy, fhi);
    // One cell spans 1 / mX of the normalised coordinate, so each difference is scaled by its axis
    // size before normalising.
    UnitGradient(normal, nx * (float)mX, ny * (float)mY, nz * (float)mZ);
}

namespace {

// a to b by t, as the trilinear sample blends (exact at t = 0 and t = 1, whatever the branch).
inline float EdgeLerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// Index i of an axis of n (i in [-n, 2n)) brought into [0, n).
inline int WrapIndex(int i, int n) { return i < 0 ? i + n : i >= n ? i - n : i; }

}  // namespace

// Normal of a vertex on a grid edge along `axis` at fraction f from voxel (gx, gy, gz): the six
// samples of Normal, whose other two fractions are 0, from the voxels they read, the blends
// that two samples share made once, each in the order and with the factors of Sample, so that
// the result is Normal's to the bit.
template <class T>
void MCThread_cls::NormalOnEdge(float* normal, const T* data, int axis, int gx, int gy, int gz, float f)
{
    // The centre voxel is wrapped, then its neighbours at -1, 0 and +1 on each axis are stored as
    // offsets; at reads voxel (i, j, k) of that 3 by 3 by 3 set.
    const int xc = WrapIndex(gx, mX), yc = WrapIndex(gy, mY), zc = WrapIndex(gz, mZ);
    const long long X[3] = {WrapIndex(xc - 1, mX), xc, WrapIndex(xc + 1, mX)};
    const long long Y[3] = {WrapIndex(yc - 1, mY) * mStrideY, yc * mStrideY, WrapIndex(yc + 1, mY) * mStrideY};
    const long long Z[3] = {WrapIndex(zc - 1, mZ) * mStrideZ, zc * mStrideZ, WrapIndex(zc + 1, mZ) * mStrideZ};
    auto at = [&](int i, int j, int k) { return (float)data[X[i] + Y[j] + Z[k]]; };
    // Along the edge's own axis: the samples half a cell below and above f, each on the line.
    int lo, hi;
    float flo, fhi;
    const int c = axis == 0 ? xc : axis == 1 ? yc : zc, n = axis == 0 ? mX : axis == 1 ? mY : mZ;
    // HalfCellSteps can return a high cell of n, which WrapIndex brings back to 0 before line
    // reads it.
    HalfCellSteps(c, f, n, lo, flo, hi, fhi);
    lo = WrapIndex(lo, n);
    hi = WrapIndex(hi, n);
    const long long stride = axis == 0 ? 1 : axis == 1 ? mStrideY : mStrideZ;
    // The centre's offsets on the two axes the edge does not run along.
    const long long base = axis == 0 ? Y[1] + Z[1] : axis == 1 ? X[1] + Z[1] : X[1] + Y[1];
    auto line = [&](int cell, float t) {
        return EdgeLerp((float)data[base + cell * stride], (float)data[base + WrapIndex(cell + 1, n) * stride], t);
    };
    // Along the edge's own axis: the sample half a cell below minus the one half a cell above, as
    // in Normal.
    const float own = line(lo, flo) - line(hi, fhi);
    float nx, ny, nz;
    const float h = 0.5f;
    if (axis == 0) {
        // Rows along x blended at f, then across y or z by a half.
        auto row = [&](int j, int k) { return EdgeLerp(at(1, j, k), at(2, j, k), f); };
        const float r = row(1, 1);
        nx = own;
        // With the other fractions at 0, HalfCellSteps gives cells yc - 1 and yc at fraction 0.5.
        // The r * h term stays on both sides, uncancelled, so the float result matches Normal's
        // exactly.
        ny = (row(0, 1) * h + r * h) - (r * h + row(2, 1) * h);
        nz = (row(1, 0) * h + r * h) - (r * h + row(1, 2) * h);
    } else if (axis == 1) {
        // Across x by a half, then along y at f; along y at f, then across z by a half.
        auto halfX = [&](int i, int j) { return at(i, j, 1) * h + at(i + 1, j, 1) * h; };
        // halfX blends along x first and EdgeLerp along y afterwards, the order in which Sample's
        // BlendRow and then BlendPlane run.
        nx = EdgeLerp(halfX(0, 1), halfX(0, 2), f) - EdgeLerp(halfX(1, 1), halfX(1, 2), f);
        ny = own;
        auto col = [&](int k) { return EdgeLerp(at(1, 1, k), at(1, 2, k), f); };
        const float m = col(1);
        nz = (col(0) * h + m * h) - (m * h + col(2) * h);
    } else {
        // Across x or y by a half in both planes, then along z at f.
        auto halfX = [&](int i, int k) { return at(i, 1, k) * h + at(i + 1, 1, k) * h; };
        auto halfY = [&](int j, int k) { return at(1, j, k) * h + at(1, j + 1, k) * h; };
        // The x and y differences are taken at the half cell in each end plane, then blended along
        // z at f.
        nx = EdgeLerp(halfX(0, 1), halfX(0, 2), f) - EdgeLerp(halfX(1, 1), halfX(1, 2), f);
        ny = EdgeLerp(halfY(0, 1), halfY(0, 2), f) - EdgeLerp(halfY(1, 1), halfY(1, 2), f);
        nz = own;
    }
    UnitGradient(normal, nx * (float)mX, ny * (float)mY, nz * (float)mZ);
}

// These named entry points forward to the templates, one per voxel width; the trailing ints of
// MarchCubeMainThread are ignored.
void MCThread_cls::MarchCubeLOOPY(const unsigned char* data, int z) { LoopY(data, z); }
void MCThread_cls::MarchCubeLOOPYUShort(const unsigned short* data, int z) { LoopY(data, z); }
int MCThread_cls::MarchCubeLOOPX1(const unsigned char* data, int y, int z) { return LoopX(data, y, z); }
int MCThread_cls::MarchCubeLOOPX1UShort(const unsigned short* data, int y, int z) { return LoopX(data, y, z); }

int MCThread_cls::MarchCubeMainThread(const unsigned char* data, int x, int y, int z, int, int, int)
{
    return Cube(data, x, y, z);
}

int MCThread_cls::MarchCubeMainThreadUShort(const unsigned short* data, int x, int y, int z, int, int, int)
{
    return Cube(data, x, y, z);
}

// Fills values with the eight corners of the cube at absolute (x, y, z), wrapping at the volume's
// end.
void MCThread_cls::ProcessBorder(const unsigned char* data, int x, int y, int z, float* values)
{
    Corners(data, x, y, z, values);
}

void MCThread_cls::ProcessBorderUShort(const unsigned short* data, int x, int y, int z, float* values)
{
    Corners(data, x, y, z, values);
}

// A trilinear sample at cell (ix, iy, iz) plus fractions, with cells up to twice a size wrapped.
float MCThread_cls::GetInterpolatedValue2(const unsigned char* data, int ix, int iy, int iz, float fx, float fy,
                                          float fz)
{
    return Sample(data, ix, iy, iz, fx, fy, fz);
}

float MCThread_cls::GetInterpolatedValue2UShort(const unsigned short* data, int ix, int iy, int iz, float fx,
                                                float fy, float fz)
{
    return Sample(data, ix, iy, iz, fx, fy, fz);
}

// The full six-sample normal, taken at any point of a cell.
void MCThread_cls::GetNormalPrecise2(float* normal, const unsigned char* data, int ix, float fx, int iy, float fy,
                                     int iz, float fz)
{
    Normal(normal, data, ix, fx, iy, fy, iz, fz);
}

void MCThread_cls::GetNormalPrecise2UShort(float* normal, const unsigned short* data, int ix, float fx, int iy,
                                           float fy, int iz, float fz)
{
    Normal(normal, data, ix, fx, iy, fy, iz, fz);
}

// ---------------------------------------------------------------------------------------------
// Tables

const int MCThread_cls::VOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

// The corner pairs of edges 0 to 11, first corner first. Edge 2 runs from corner 2 to corner 3,
// against x, which is why it is a downward edge.
const int MCThread_cls::a2iEdgeConnection[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// The unit step from each edge's first corner to its second.
const float MCThread_cls::a2fEdgeDirection[12][3] = {
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f},
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f},
    {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f},  {0.0f, 0.0f, 1.0f}};

const int MCThread_cls::aiCubeEdgeFlags[256] = {
    0x000, 0x109, 0x203, 0x30A, 0x406, 0x50F, 0x605, 0x70C,
    0x80C, 0x905, 0xA0F, 0xB06, 0xC0A, 0xD03, 0xE09, 0xF00,
    0x190, 0x099, 0x393, 0x29A, 0x596, 0x49F, 0x795, 0x69C,
    0x99C, 0x895, 0xB9F, 0xA96, 0xD9A, 0xC93, 0xF99, 0xE90,
    0x230, 0x339, 0x033, 0x13A, 0x636, 0x73F, 0x435, 0x53C,
    0xA3C, 0xB35, 0x83F, 0x936, 0xE3A, 0xF33, 0xC39, 0xD30,
    0x3A0, 0x2A9, 0x1A3, 0x0AA, 0x7A6, 0x6AF, 0x5A5, 0x4AC,
    0xBAC, 0xAA5, 0x9AF, 0x8A6, 0xFAA, 0xEA3, 0xDA9, 0xCA0,
    0x460, 0x569, 0x663, 0x76A, 0x066, 0x16F, 0x265, 0x36C,
    0xC6C, 0xD65, 0xE6F, 0xF66, 0x86A, 0x963, 0xA69, 0xB60,
    0x5F0, 0x4F9, 0x7F3, 0x6FA, 0x1F6, 0x0FF, 0x3F5, 0x2FC,
    0xDFC, 0xCF5, 0xFFF, 0xEF6, 0x9FA, 0x8F3, 0xBF9, 0xAF0,
    0x650, 0x759, 0x453, 0x55A, 0x256, 0x35F, 0x055, 0x15C,
    0xE5C, 0xF55, 0xC5F, 0xD56, 0xA5A, 0xB53, 0x859, 0x950,
    0x7C0, 0x6C9, 0x5C3, 0x4CA, 0x3C6, 0x2CF, 0x1C5, 0x0CC,
    0xFCC, 0xEC5, 0xDCF, 0xCC6, 0xBCA, 0xAC3, 0x9C9, 0x8C0,
    0x8C0, 0x9C9, 0xAC3, 0xBCA, 0xCC6, 0xDCF, 0xEC5, 0xFCC,
    0x0CC, 0x1C5, 0x2CF, 0x3C6, 0x4CA, 0x5C3, 0x6C9, 0x7C0,
    0x950, 0x859, 0xB53, 0xA5A, 0xD56, 0xC5F, 0xF55, 0xE5C,
    0x15C, 0x055, 0x35F, 0x256, 0x55A, 0x453, 0x759, 0x650,
    0xAF0, 0xBF9, 0x8F3, 0x9FA, 0xEF6, 0xFFF, 0xCF5, 0xDFC,
    0x2FC, 0x3F5, 0x0FF, 0x1F6, 0x6FA, 0x7F3, 0x4F9, 0x5F0,
    0xB60, 0xA69, 0x963, 0x86A, 0xF66, 0xE6F, 0xD65, 0xC6C,
    0x36C, 0x265, 0x16F, 0x066, 0x76A, 0x663, 0x569, 0x460,
    0xCA0, 0xDA9, 0xEA3, 0xFAA, 0x8A6, 0x9AF, 0xAA5, 0xBAC,
    0x4AC, 0x5A5, 0x6AF, 0x7A6, 0x0AA, 0x1A3, 0x2A9, 0x3A0,
    0xD30, 0xC39, 0xF33, 0xE3A, 0x936, 0x83F, 0xB35, 0xA3C,
    0x53C, 0x435, 0x73F, 0x636, 0x13A, 0x033, 0x339, 0x230,
    0xE90, 0xF99, 0xC93, 0xD9A, 0xA96, 0xB9F, 0x895, 0x99C,
    0x69C, 0x795, 0x49F, 0x596, 0x29A, 0x393, 0x099, 0x190,
    0xF00, 0xE09, 0xD03, 0xC0A, 0xB06, 0xA0F, 0x905, 0x80C,
    0x70C, 0x605, 0x50F, 0x406, 0x30A, 0x203, 0x109, 0x000
};

// One row per corner index that Cube builds. The rows for 0 and 255 are never read, because Cube
// returns before reaching the table for them.
const int MCThread_cls::a2iTriangleConnectionTable[256][16] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 8, 3, 9, 8, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 3, 1, 2, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {9, 2, 10, 0, 2, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {2, 8, 3, 2, 10, 8, 10, 9, 8, -1, -1, -1, -1, -1, -1, -1},
    {3, 11, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 11, 2, 8, 11, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 9, 0, 2, 3, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 11, 2, 1, 9, 11, 9, 8, 11, -1, -1, -1, -1, -1, -1, -1},
    {3, 10, 1, 11, 10, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 10, 1, 0, 8, 10, 8, 11, 10, -1, -1, -1, -1, -1, -1, -1},
    {3, 9, 0, 3, 11, 9, 11, 10, 9, -1, -1, -1, -1, -1, -1, -1},
    {9, 8, 10, 10, 8, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 7, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 3, 0, 7, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, 9, 8, 4, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 1, 9, 4, 7, 1, 7, 3, 1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 10, 8, 4, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {3, 4, 7, 3, 0, 4, 1, 2, 10, -1, -1, -1, -1, -1, -1, -1},
    {9, 2, 10, 9, 0, 2, 8, 4, 7, -1, -1, -1, -1, -1, -1, -1},
    {2, 10, 9, 2, 9, 7, 2, 7, 3, 7, 9, 4, -1, -1, -1, -1},
    {8, 4, 7, 3, 11, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {11, 4, 7, 11, 2, 4, 2, 0, 4, -1, -1, -1, -1, -1, -1, -1},
    {9, 0, 1, 8, 4, 7, 2, 3, 11, -1, -1, -1, -1, -1, -1, -1},
    {4, 7, 11, 9, 4, 11, 9, 11, 2, 9, 2, 1, -1, -1, -1, -1},
    {3, 10, 1, 3, 11, 10, 7, 8, 4, -1, -1, -1, -1, -1, -1, -1},
    {1, 11, 10, 1, 4, 11, 1, 0, 4, 7, 11, 4, -1, -1, -1, -1},
    {4, 7, 8, 9, 0, 11, 9, 11, 10, 11, 0, 3, -1, -1, -1, -1},
    {4, 7, 11, 4, 11, 9, 9, 11, 10, -1, -1, -1, -1, -1, -1, -1},
    {9, 5, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {9, 5, 4, 0, 8, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 5, 4, 1, 5, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {8, 5, 4, 8, 3, 5, 3, 1, 5, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 10, 9, 5, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {3, 0, 8, 1, 2, 10, 4, 9, 5, -1, -1, -1, -1, -1, -1, -1},
    {5, 2, 10, 5, 4, 2, 4, 0, 2, -1, -1, -1, -1, -1, -1, -1},
    {2, 10, 5, 3, 2, 5, 3, 5, 4, 3, 4, 8, -1, -1, -1, -1},
    {9, 5, 4, 2, 3, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 11, 2, 0, 8, 11, 4, 9, 5, -1, -1, -1, -1, -1, -1, -1},
    {0, 5, 4, 0, 1, 5, 2, 3, 11, -1, -1, -1, -1, -1, -1, -1},
    {2, 1, 5, 2, 5, 8, 2, 8, 11, 4, 8, 5, -1, -1, -1, -1},
    {10, 3, 11, 10, 1, 3, 9, 5, 4, -1, -1, -1, -1, -1, -1, -1},
    {4, 9, 5, 0, 8, 1, 8, 10, 1, 8, 11, 10, -1, -1, -1, -1},
    {5, 4, 0, 5, 0, 11, 5, 11, 10, 11, 0, 3, -1, -1, -1, -1},
    {5, 4, 8, 5, 8, 10, 10, 8, 11, -1, -1, -1, -1, -1, -1, -1},
    {9, 7, 8, 5, 7, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {9, 3, 0, 9, 5, 3, 5, 7, 3, -1, -1, -1, -1, -1, -1, -1},
    {0, 7, 8, 0, 1, 7, 1, 5, 7, -1, -1, -1, -1, -1, -1, -1},
    {1, 5, 3, 3, 5, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {9, 7, 8, 9, 5, 7, 10, 1, 2, -1, -1, -1, -1, -1, -1, -1},
    {10, 1, 2, 9, 5, 0, 5, 3, 0, 5, 7, 3, -1, -1, -1, -1},
    {8, 0, 2, 8, 2, 5, 8, 5, 7, 10, 5, 2, -1, -1, -1, -1},
    {2, 10, 5, 2, 5, 3, 3, 5, 7, -1, -1, -1, -1, -1, -1, -1},
    {7, 9, 5, 7, 8, 9, 3, 11, 2, -1, -1, -1, -1, -1, -1, -1},
    {9, 5, 7, 9, 7, 2, 9, 2, 0, 2, 7, 11, -1, -1, -1, -1},
    {2, 3, 11, 0, 1, 8, 1, 7, 8, 1, 5, 7, -1, -1, -1, -1},
    {11, 2, 1, 11, 1, 7, 7, 1, 5, -1, -1, -1, -1, -1, -1, -1},
    {9, 5, 8, 8, 5, 7, 10, 1, 3, 10, 3, 11, -1, -1, -1, -1},
    {5, 7, 0, 5, 0, 9, 7, 11, 0, 1, 0, 10, 11, 10, 0, -1},
    {11, 10, 0, 11, 0, 3, 10, 5, 0, 8, 0, 7, 5, 7, 0, -1},
    {11, 10, 5, 7, 11, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {10, 6, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 3, 5, 10, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {9, 0, 1, 5, 10, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 8, 3, 1, 9, 8, 5, 10, 6, -1, -1, -1, -1, -1, -1, -1},
    {1, 6, 5, 2, 6, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 6, 5, 1, 2, 6, 3, 0, 8, -1, -1, -1, -1, -1, -1, -1},
    {9, 6, 5, 9, 0, 6, 0, 2, 6, -1, -1, -1, -1, -1, -1, -1},
    {5, 9, 8, 5, 8, 2, 5, 2, 6, 3, 2, 8, -1, -1, -1, -1},
    {2, 3, 11, 10, 6, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {11, 0, 8, 11, 2, 0, 10, 6, 5, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, 9, 2, 3, 11, 5, 10, 6, -1, -1, -1, -1, -1, -1, -1},
    {5, 10, 6, 1, 9, 2, 9, 11, 2, 9, 8, 11, -1, -1, -1, -1},
    {6, 3, 11, 6, 5, 3, 5, 1, 3, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 11, 0, 11, 5, 0, 5, 1, 5, 11, 6, -1, -1, -1, -1},
    {3, 11, 6, 0, 3, 6, 0, 6, 5, 0, 5, 9, -1, -1, -1, -1},
    {6, 5, 9, 6, 9, 11, 11, 9, 8, -1, -1, -1, -1, -1, -1, -1},
    {5, 10, 6, 4, 7, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 3, 0, 4, 7, 3, 6, 5, 10, -1, -1, -1, -1, -1, -1, -1},
    {1, 9, 0, 5, 10, 6, 8, 4, 7, -1, -1, -1, -1, -1, -1, -1},
    {10, 6, 5, 1, 9, 7, 1, 7, 3, 7, 9, 4, -1, -1, -1, -1},
    {6, 1, 2, 6, 5, 1, 4, 7, 8, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 5, 5, 2, 6, 3, 0, 4, 3, 4, 7, -1, -1, -1, -1},
    {8, 4, 7, 9, 0, 5, 0, 6, 5, 0, 2, 6, -1, -1, -1, -1},
    {7, 3, 9, 7, 9, 4, 3, 2, 9, 5, 9, 6, 2, 6, 9, -1},
    {3, 11, 2, 7, 8, 4, 10, 6, 5, -1, -1, -1, -1, -1, -1, -1},
    {5, 10, 6, 4, 7, 2, 4, 2, 0, 2, 7, 11, -1, -1, -1, -1},
    {0, 1, 9, 4, 7, 8, 2, 3, 11, 5, 10, 6, -1, -1, -1, -1},
    {9, 2, 1, 9, 11, 2, 9, 4, 11, 7, 11, 4, 5, 10, 6, -1},
    {8, 4, 7, 3, 11, 5, 3, 5, 1, 5, 11, 6, -1, -1, -1, -1},
    {5, 1, 11, 5, 11, 6, 1, 0, 11, 7, 11, 4, 0, 4, 11, -1},
    {0, 5, 9, 0, 6, 5, 0, 3, 6, 11, 6, 3, 8, 4, 7, -1},
    {6, 5, 9, 6, 9, 11, 4, 7, 9, 7, 11, 9, -1, -1, -1, -1},
    {10, 4, 9, 6, 4, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 10, 6, 4, 9, 10, 0, 8, 3, -1, -1, -1, -1, -1, -1, -1},
    {10, 0, 1, 10, 6, 0, 6, 4, 0, -1, -1, -1, -1, -1, -1, -1},
    {8, 3, 1, 8, 1, 6, 8, 6, 4, 6, 1, 10, -1, -1, -1, -1},
    {1, 4, 9, 1, 2, 4, 2, 6, 4, -1, -1, -1, -1, -1, -1, -1},
    {3, 0, 8, 1, 2, 9, 2, 4, 9, 2, 6, 4, -1, -1, -1, -1},
    {0, 2, 4, 4, 2, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {8, 3, 2, 8, 2, 4, 4, 2, 6, -1, -1, -1, -1, -1, -1, -1},
    {10, 4, 9, 10, 6, 4, 11, 2, 3, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 2, 2, 8, 11, 4, 9, 10, 4, 10, 6, -1, -1, -1, -1},
    {3, 11, 2, 0, 1, 6, 0, 6, 4, 6, 1, 10, -1, -1, -1, -1},
    {6, 4, 1, 6, 1, 10, 4, 8, 1, 2, 1, 11, 8, 11, 1, -1},
    {9, 6, 4, 9, 3, 6, 9, 1, 3, 11, 6, 3, -1, -1, -1, -1},
    {8, 11, 1, 8, 1, 0, 11, 6, 1, 9, 1, 4, 6, 4, 1, -1},
    {3, 11, 6, 3, 6, 0, 0, 6, 4, -1, -1, -1, -1, -1, -1, -1},
    {6, 4, 8, 11, 6, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {7, 10, 6, 7, 8, 10, 8, 9, 10, -1, -1, -1, -1, -1, -1, -1},
    {0, 7, 3, 0, 10, 7, 0, 9, 10, 6, 7, 10, -1, -1, -1, -1},
    {10, 6, 7, 1, 10, 7, 1, 7, 8, 1, 8, 0, -1, -1, -1, -1},
    {10, 6, 7, 10, 7, 1, 1, 7, 3, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 6, 1, 6, 8, 1, 8, 9, 8, 6, 7, -1, -1, -1, -1},
    {2, 6, 9, 2, 9, 1, 6, 7, 9, 0, 9, 3, 7, 3, 9, -1},
    {7, 8, 0, 7, 0, 6, 6, 0, 2, -1, -1, -1, -1, -1, -1, -1},
    {7, 3, 2, 6, 7, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {2, 3, 11, 10, 6, 8, 10, 8, 9, 8, 6, 7, -1, -1, -1, -1},
    {2, 0, 7, 2, 7, 11, 0, 9, 7, 6, 7, 10, 9, 10, 7, -1},
    {1, 8, 0, 1, 7, 8, 1, 10, 7, 6, 7, 10, 2, 3, 11, -1},
    {11, 2, 1, 11, 1, 7, 10, 6, 1, 6, 7, 1, -1, -1, -1, -1},
    {8, 9, 6, 8, 6, 7, 9, 1, 6, 11, 6, 3, 1, 3, 6, -1},
    {0, 9, 1, 11, 6, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {7, 8, 0, 7, 0, 6, 3, 11, 0, 11, 6, 0, -1, -1, -1, -1},
    {7, 11, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {7, 6, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {3, 0, 8, 11, 7, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, 9, 11, 7, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {8, 1, 9, 8, 3, 1, 11, 7, 6, -1, -1, -1, -1, -1, -1, -1},
    {10, 1, 2, 6, 11, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 10, 3, 0, 8, 6, 11, 7, -1, -1, -1, -1, -1, -1, -1},
    {2, 9, 0, 2, 10, 9, 6, 11, 7, -1, -1, -1, -1, -1, -1, -1},
    {6, 11, 7, 2, 10, 3, 10, 8, 3, 10, 9, 8, -1, -1, -1, -1},
    {7, 2, 3, 6, 2, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {7, 0, 8, 7, 6, 0, 6, 2, 0, -1, -1, -1, -1, -1, -1, -1},
    {2, 7, 6, 2, 3, 7, 0, 1, 9, -1, -1, -1, -1, -1, -1, -1},
    {1, 6, 2, 1, 8, 6, 1, 9, 8, 8, 7, 6, -1, -1, -1, -1},
    {10, 7, 6, 10, 1, 7, 1, 3, 7, -1, -1, -1, -1, -1, -1, -1},
    {10, 7, 6, 1, 7, 10, 1, 8, 7, 1, 0, 8, -1, -1, -1, -1},
    {0, 3, 7, 0, 7, 10, 0, 10, 9, 6, 10, 7, -1, -1, -1, -1},
    {7, 6, 10, 7, 10, 8, 8, 10, 9, -1, -1, -1, -1, -1, -1, -1},
    {6, 8, 4, 11, 8, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {3, 6, 11, 3, 0, 6, 0, 4, 6, -1, -1, -1, -1, -1, -1, -1},
    {8, 6, 11, 8, 4, 6, 9, 0, 1, -1, -1, -1, -1, -1, -1, -1},
    {9, 4, 6, 9, 6, 3, 9, 3, 1, 11, 3, 6, -1, -1, -1, -1},
    {6, 8, 4, 6, 11, 8, 2, 10, 1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 10, 3, 0, 11, 0, 6, 11, 0, 4, 6, -1, -1, -1, -1},
    {4, 11, 8, 4, 6, 11, 0, 2, 9, 2, 10, 9, -1, -1, -1, -1},
    {10, 9, 3, 10, 3, 2, 9, 4, 3, 11, 3, 6, 4, 6, 3, -1},
    {8, 2, 3, 8, 4, 2, 4, 6, 2, -1, -1, -1, -1, -1, -1, -1},
    {0, 4, 2, 4, 6, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 9, 0, 2, 3, 4, 2, 4, 6, 4, 3, 8, -1, -1, -1, -1},
    {1, 9, 4, 1, 4, 2, 2, 4, 6, -1, -1, -1, -1, -1, -1, -1},
    {8, 1, 3, 8, 6, 1, 8, 4, 6, 6, 10, 1, -1, -1, -1, -1},
    {10, 1, 0, 10, 0, 6, 6, 0, 4, -1, -1, -1, -1, -1, -1, -1},
    {4, 6, 3, 4, 3, 8, 6, 10, 3, 0, 3, 9, 10, 9, 3, -1},
    {10, 9, 4, 6, 10, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 9, 5, 7, 6, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 3, 4, 9, 5, 11, 7, 6, -1, -1, -1, -1, -1, -1, -1},
    {5, 0, 1, 5, 4, 0, 7, 6, 11, -1, -1, -1, -1, -1, -1, -1},
    {11, 7, 6, 8, 3, 4, 3, 5, 4, 3, 1, 5, -1, -1, -1, -1},
    {9, 5, 4, 10, 1, 2, 7, 6, 11, -1, -1, -1, -1, -1, -1, -1},
    {6, 11, 7, 1, 2, 10, 0, 8, 3, 4, 9, 5, -1, -1, -1, -1},
    {7, 6, 11, 5, 4, 10, 4, 2, 10, 4, 0, 2, -1, -1, -1, -1},
    {3, 4, 8, 3, 5, 4, 3, 2, 5, 10, 5, 2, 11, 7, 6, -1},
    {7, 2, 3, 7, 6, 2, 5, 4, 9, -1, -1, -1, -1, -1, -1, -1},
    {9, 5, 4, 0, 8, 6, 0, 6, 2, 6, 8, 7, -1, -1, -1, -1},
    {3, 6, 2, 3, 7, 6, 1, 5, 0, 5, 4, 0, -1, -1, -1, -1},
    {6, 2, 8, 6, 8, 7, 2, 1, 8, 4, 8, 5, 1, 5, 8, -1},
    {9, 5, 4, 10, 1, 6, 1, 7, 6, 1, 3, 7, -1, -1, -1, -1},
    {1, 6, 10, 1, 7, 6, 1, 0, 7, 8, 7, 0, 9, 5, 4, -1},
    {4, 0, 10, 4, 10, 5, 0, 3, 10, 6, 10, 7, 3, 7, 10, -1},
    {7, 6, 10, 7, 10, 8, 5, 4, 10, 4, 8, 10, -1, -1, -1, -1},
    {6, 9, 5, 6, 11, 9, 11, 8, 9, -1, -1, -1, -1, -1, -1, -1},
    {3, 6, 11, 0, 6, 3, 0, 5, 6, 0, 9, 5, -1, -1, -1, -1},
    {0, 11, 8, 0, 5, 11, 0, 1, 5, 5, 6, 11, -1, -1, -1, -1},
    {6, 11, 3, 6, 3, 5, 5, 3, 1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 10, 9, 5, 11, 9, 11, 8, 11, 5, 6, -1, -1, -1, -1},
    {0, 11, 3, 0, 6, 11, 0, 9, 6, 5, 6, 9, 1, 2, 10, -1},
    {11, 8, 5, 11, 5, 6, 8, 0, 5, 10, 5, 2, 0, 2, 5, -1},
    {6, 11, 3, 6, 3, 5, 2, 10, 3, 10, 5, 3, -1, -1, -1, -1},
    {5, 8, 9, 5, 2, 8, 5, 6, 2, 3, 8, 2, -1, -1, -1, -1},
    {9, 5, 6, 9, 6, 0, 0, 6, 2, -1, -1, -1, -1, -1, -1, -1},
    {1, 5, 8, 1, 8, 0, 5, 6, 8, 3, 8, 2, 6, 2, 8, -1},
    {1, 5, 6, 2, 1, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 3, 6, 1, 6, 10, 3, 8, 6, 5, 6, 9, 8, 9, 6, -1},
    {10, 1, 0, 10, 0, 6, 9, 5, 0, 5, 6, 0, -1, -1, -1, -1},
    {0, 3, 8, 5, 6, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {10, 5, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {11, 5, 10, 7, 5, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {11, 5, 10, 11, 7, 5, 8, 3, 0, -1, -1, -1, -1, -1, -1, -1},
    {5, 11, 7, 5, 10, 11, 1, 9, 0, -1, -1, -1, -1, -1, -1, -1},
    {10, 7, 5, 10, 11, 7, 9, 8, 1, 8, 3, 1, -1, -1, -1, -1},
    {11, 1, 2, 11, 7, 1, 7, 5, 1, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 3, 1, 2, 7, 1, 7, 5, 7, 2, 11, -1, -1, -1, -1},
    {9, 7, 5, 9, 2, 7, 9, 0, 2, 2, 11, 7, -1, -1, -1, -1},
    {7, 5, 2, 7, 2, 11, 5, 9, 2, 3, 2, 8, 9, 8, 2, -1},
    {2, 5, 10, 2, 3, 5, 3, 7, 5, -1, -1, -1, -1, -1, -1, -1},
    {8, 2, 0, 8, 5, 2, 8, 7, 5, 10, 2, 5, -1, -1, -1, -1},
    {9, 0, 1, 5, 10, 3, 5, 3, 7, 3, 10, 2, -1, -1, -1, -1},
    {9, 8, 2, 9, 2, 1, 8, 7, 2, 10, 2, 5, 7, 5, 2, -1},
    {1, 3, 5, 3, 7, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 7, 0, 7, 1, 1, 7, 5, -1, -1, -1, -1, -1, -1, -1},
    {9, 0, 3, 9, 3, 5, 5, 3, 7, -1, -1, -1, -1, -1, -1, -1},
    {9, 8, 7, 5, 9, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {5, 8, 4, 5, 10, 8, 10, 11, 8, -1, -1, -1, -1, -1, -1, -1},
    {5, 0, 4, 5, 11, 0, 5, 10, 11, 11, 3, 0, -1, -1, -1, -1},
    {0, 1, 9, 8, 4, 10, 8, 10, 11, 10, 4, 5, -1, -1, -1, -1},
    {10, 11, 4, 10, 4, 5, 11, 3, 4, 9, 4, 1, 3, 1, 4, -1},
    {2, 5, 1, 2, 8, 5, 2, 11, 8, 4, 5, 8, -1, -1, -1, -1},
    {0, 4, 11, 0, 11, 3, 4, 5, 11, 2, 11, 1, 5, 1, 11, -1},
    {0, 2, 5, 0, 5, 9, 2, 11, 5, 4, 5, 8, 11, 8, 5, -1},
    {9, 4, 5, 2, 11, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {2, 5, 10, 3, 5, 2, 3, 4, 5, 3, 8, 4, -1, -1, -1, -1},
    {5, 10, 2, 5, 2, 4, 4, 2, 0, -1, -1, -1, -1, -1, -1, -1},
    {3, 10, 2, 3, 5, 10, 3, 8, 5, 4, 5, 8, 0, 1, 9, -1},
    {5, 10, 2, 5, 2, 4, 1, 9, 2, 9, 4, 2, -1, -1, -1, -1},
    {8, 4, 5, 8, 5, 3, 3, 5, 1, -1, -1, -1, -1, -1, -1, -1},
    {0, 4, 5, 1, 0, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {8, 4, 5, 8, 5, 3, 9, 0, 5, 0, 3, 5, -1, -1, -1, -1},
    {9, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 11, 7, 4, 9, 11, 9, 10, 11, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 3, 4, 9, 7, 9, 11, 7, 9, 10, 11, -1, -1, -1, -1},
    {1, 10, 11, 1, 11, 4, 1, 4, 0, 7, 4, 11, -1, -1, -1, -1},
    {3, 1, 4, 3, 4, 8, 1, 10, 4, 7, 4, 11, 10, 11, 4, -1},
    {4, 11, 7, 9, 11, 4, 9, 2, 11, 9, 1, 2, -1, -1, -1, -1},
    {9, 7, 4, 9, 11, 7, 9, 1, 11, 2, 11, 1, 0, 8, 3, -1},
    {11, 7, 4, 11, 4, 2, 2, 4, 0, -1, -1, -1, -1, -1, -1, -1},
    {11, 7, 4, 11, 4, 2, 8, 3, 4, 3, 2, 4, -1, -1, -1, -1},
    {2, 9, 10, 2, 7, 9, 2, 3, 7, 7, 4, 9, -1, -1, -1, -1},
    {9, 10, 7, 9, 7, 4, 10, 2, 7, 8, 7, 0, 2, 0, 7, -1},
    {3, 7, 10, 3, 10, 2, 7, 4, 10, 1, 10, 0, 4, 0, 10, -1},
    {1, 10, 2, 8, 7, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 9, 1, 4, 1, 7, 7, 1, 3, -1, -1, -1, -1, -1, -1, -1},
    {4, 9, 1, 4, 1, 7, 0, 8, 1, 8, 7, 1, -1, -1, -1, -1},
    {4, 0, 3, 7, 4, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {4, 8, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {9, 10, 8, 10, 11, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {3, 0, 9, 3, 9, 11, 11, 9, 10, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, 10, 0, 10, 8, 8, 10, 11, -1, -1, -1, -1, -1, -1, -1},
    {3, 1, 10, 11, 3, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 11, 1, 11, 9, 9, 11, 8, -1, -1, -1, -1, -1, -1, -1},
    {3, 0, 9, 3, 9, 11, 1, 2, 9, 2, 11, 9, -1, -1, -1, -1},
    {0, 2, 11, 8, 0, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {3, 2, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {2, 3, 8, 2, 8, 10, 10, 8, 9, -1, -1, -1, -1, -1, -1, -1},
    {9, 10, 2, 0, 9, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {2, 3, 8, 2, 8, 10, 0, 1, 8, 1, 10, 8, -1, -1, -1, -1},
    {1, 10, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 3, 8, 9, 1, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 9, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 3, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};
