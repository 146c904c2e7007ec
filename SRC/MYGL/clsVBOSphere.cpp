/*
 * Builds the sphere meshes by subdividing an icosahedron. ConstructTriangles writes the 12 seed
 * vertices, then finds or appends each seed face's corners with longitude-latitude pairs shifted
 * so the face does not span the seam, and either emits the face or lets DivideTriangle split it
 * into four recursively. Lookups match position and set-3 pair, so one point can be stored several
 * times; RemoveDouble then merges vertices equal in position and every present set and compacts
 * the arrays.
 */
#include "MYGL/clsVBOSphere.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsVectorMath.h"
#include "MYGL/clsVBOShapeUV.h"

namespace {
const double kSpherePi = 3.14159265358979323846;

// coordinate[1] is latitude scaled to 0..1, so within 0.01 of either end means within 1.8 degrees
// of a pole.
bool IsPolar(const float* coordinate)
{
    return coordinate[1] > 0.99f || coordinate[1] < 0.01f;
}
}  // namespace

VBOSphere_cls::VBOSphere_cls()
{
    // Both rings lie at height ±h with horizontal radius r0; r0 * r0 + h * h = 0.8 + 0.2 = 1, and
    // a * a + b * b and c * c + d * d also give 0.8, so every seed is a unit vector.
    const float r0 = 0.8944272f, h = 0.4472136f;
    const float a = 0.8506508f, b = 0.2763932f, c = 0.5257311f, d = 0.7236068f;
    const float seed[12][3] = {
        {0, 0, 1},
        {0, r0, h},  {-a, b, h},  {-c, -d, h}, {c, -d, h},  {a, b, h},     // 90 162 234 306 18
        {-c, d, -h}, {-a, -b, -h}, {0, -r0, -h}, {a, -b, -h}, {c, d, -h},  // 126 198 270 342 54
        {0, 0, -1},
    };
    // Five faces around vertex 0, ten in the middle band and five around vertex 11.
    const unsigned int faces[20][3] = {
        {0, 1, 2},  {0, 2, 3},  {0, 3, 4},   {0, 4, 5},   {0, 5, 1},   {1, 6, 2},  {2, 6, 7},
        {2, 7, 3},  {3, 7, 8},  {4, 3, 8},   {4, 8, 9},   {4, 9, 5},   {5, 9, 10}, {5, 10, 1},
        {1, 10, 6}, {6, 10, 11}, {7, 6, 11}, {8, 7, 11}, {9, 8, 11}, {10, 9, 11},
    };
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 3; ++k) mSeedXYZ[i][k] = seed[i][k];
    for (int i = 0; i < 20; ++i)
        for (int k = 0; k < 3; ++k) mSeedTriangle[i][k] = faces[i][k];
}

void VBOSphere_cls::Initialize()
{
    for (int level = 0; level < msNumLevel; ++level) SetGeometry(&mCVBO[level], level);
}

// v is the vertex count of a closed mesh at this level: 42 at level 1, plus 30 * 4^(l-1) midpoints
// per further level, so 162 at level 2; the allocation is twice that, covering the copies appended
// before merging.
int VBOSphere_cls::GetTotalVertexCandid(int level)
{
    if (level < 1) return 24;
    int v = 42;
    for (int l = 2; l <= level; ++l) v += (int)(1.5 * 20 * std::pow(4.0, l - 1));
    return 2 * v;
}

int VBOSphere_cls::GetTotalTriangle(int level)
{
    // 20 * 4^level: level 4 gives 5120.
    if (level < 1) return 20;
    int n = 20;
    for (int l = 0; l < level; ++l) n *= 4;
    return n;
}

void VBOSphere_cls::SetTriangle(unsigned int* indices, int& numTriangle, int a, int b, int c)
{
    // The caller must have room for slot numTriangle; the count advances once per triangle.
    unsigned int* t = indices + 3 * (size_t)numTriangle;
    t[0] = (unsigned int)a;
    t[1] = (unsigned int)b;
    t[2] = (unsigned int)c;
    ++numTriangle;
}

int VBOSphere_cls::GetVertex(int numVertex, float (*xyz)[3], float* position, float (*uv)[2],
                             float* coordinate)
{
    // A linear scan over the vertices written so far; positions match within 1e-5 per axis, and
    // the pair too when uv is given. The first match wins, and -1 means none.
    const float eps = 1e-5f;
    for (int i = 0; i < numVertex; ++i) {
        if (!(std::fabs(xyz[i][0] - position[0]) < eps && std::fabs(xyz[i][1] - position[1]) < eps &&
              std::fabs(xyz[i][2] - position[2]) < eps))
            continue;
        if (uv && !(std::fabs(uv[i][0] - coordinate[0]) < eps &&
                    std::fabs(uv[i][1] - coordinate[1]) < eps))
            continue;
        return i;
    }
    return -1;
}

void VBOSphere_cls::ChangeCoordinate3Dto2D(const float* position, float* coordinate)
{
    const float x = position[0], y = position[1], z = position[2];
    // Longitude in -pi..pi and latitude in -pi/2..pi/2 are both mapped to 0..1: (0, 0, 1) gives
    // (0.5, 1) and (-1, 0, 0) gives u = 1.
    const float lon = std::atan2(y, x);
    const float lat = std::atan2(z, std::sqrt(x * x + y * y));
    coordinate[0] = (float)(((double)lon + kSpherePi) / (2.0 * kSpherePi));
    coordinate[1] = (float)(((double)lat + kSpherePi / 2.0) / kSpherePi);
}

void VBOSphere_cls::AdjustVec2DOverBoundary(float* coordinate, const float* reference)
{
    // Whole units are added or taken until each component is within 0.5 of the reference: u 0.97
    // against 0.02 becomes -0.03.
    for (int k = 0; k < 2; ++k) {
        while (coordinate[k] - reference[k] > 0.5f) coordinate[k] -= 1.0f;
        while (coordinate[k] - reference[k] < -0.5f) coordinate[k] += 1.0f;
    }
}

int VBOSphere_cls::FindOrAdd(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                             float (*uv1)[2], float (*uv2)[2], float (*uv3)[2], int& numVertex,
                             const float* position, const float* coordinate)
{
    float p[3] = {position[0], position[1], position[2]};
    float t[2] = {coordinate[0], coordinate[1]};
    // Matching uses uv3 as the pair array, so a seam point met with u 0 and with u 1 becomes two
    // vertices; with uv3 null only position counts.
    const int found = GetVertex(numVertex, xyz, p, uv3, t);
    if (found >= 0) return found;
    const int v = numVertex++;
    for (int k = 0; k < 3; ++k) {
        xyz[v][k] = p[k];
        // Every point passed here has unit length, so the position is its own normal.
        normal[v][k] = p[k];
    }
    VBOShapeUV_cls::SetPlanarAndUV(uv0, uv1, uv2, uv3, v, p, t[0], t[1]);
    return v;
}

// Example: corners at u 0.98 and 0.02 give the second 1.02, so the face spans 0.04 of the map
// rather than 0.96.
void VBOSphere_cls::CornerPairs(const float* const* p, const float* reference,
                                bool thirdTowardSecond, float (*t)[2])
{
    ChangeCoordinate3Dto2D(p[0], t[0]);
    float ref[2] = {t[0][0], t[0][1]};
    if (reference) {
        ref[0] = reference[0];
        ref[1] = reference[1];
        AdjustVec2DOverBoundary(t[0], ref);
    }
    ChangeCoordinate3Dto2D(p[1], t[1]);
    AdjustVec2DOverBoundary(t[1], ref);
    ChangeCoordinate3Dto2D(p[2], t[2]);
    // A pole has no longitude of its own: it takes the mean of the two other corners.
    if (IsPolar(t[2]))
        t[2][0] = (t[1][0] + t[0][0]) / 2;
    else
        AdjustVec2DOverBoundary(t[2], thirdTowardSecond ? t[1] : ref);
}

void VBOSphere_cls::FindOrAdd3(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                               float (*uv1)[2], float (*uv2)[2], float (*uv3)[2], int& numVertex,
                               const float* const* p, float (*t)[2], int* out)
{
    // Corners are resolved in order, so up to three vertices may be appended.
    for (int k = 0; k < 3; ++k)
        out[k] = FindOrAdd(xyz, normal, uv0, uv1, uv2, uv3, numVertex, p[k], t[k]);
}

int VBOSphere_cls::ConstructTriangles(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                                      float (*uv1)[2], float (*uv2)[2], float (*uv3)[2],
                                      unsigned int* indices, int level)
{
    int numVertex = 0, numTriangle = 0;
    // The seeds go to slots 0 to 11 with their unshifted pairs; face corners that need a shifted
    // pair are appended after them.
    for (int i = 0; i < 12; ++i) {
        float t[2];
        ChangeCoordinate3Dto2D(mSeedXYZ[i], t);
        for (int k = 0; k < 3; ++k) {
            xyz[i][k] = mSeedXYZ[i][k];
            normal[i][k] = mSeedXYZ[i][k];
        }
        VBOShapeUV_cls::SetPlanarAndUV(uv0, uv1, uv2, uv3, i, mSeedXYZ[i], t[0], t[1]);
    }
    numVertex = 12;

    for (int f = 0; f < 20; ++f) {
        const float* p[3] = {mSeedXYZ[mSeedTriangle[f][0]], mSeedXYZ[mSeedTriangle[f][1]],
                             mSeedXYZ[mSeedTriangle[f][2]]};
        float t[3][2];
        // The first corner unshifted, the second toward it, the third toward the second.
        CornerPairs(p, nullptr, true, t);
        int i[3];
        FindOrAdd3(xyz, normal, uv0, uv1, uv2, uv3, numVertex, p, t, i);
        if (level < 1)
            SetTriangle(indices, numTriangle, i[0], i[1], i[2]);
        else
            DivideTriangle(xyz, normal, uv0, uv1, uv2, uv3, indices, level, numVertex,
                           numTriangle, i[0], i[1], i[2]);
    }
    // The count still includes the copies that RemoveDouble merges later.
    return numVertex;
}

void VBOSphere_cls::DivideTriangle(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                                   float (*uv1)[2], float (*uv2)[2], float (*uv3)[2],
                                   unsigned int* indices, int level, int& numVertex,
                                   int& numTriangle, int a, int b, int c)
{
    if (level < 1) {
        SetTriangle(indices, numTriangle, a, b, c);
        return;
    }
    // Copies: the arrays grow below.
    float pa[3], pb[3], pc[3];
    for (int k = 0; k < 3; ++k) {
        pa[k] = xyz[a][k];
        pb[k] = xyz[b][k];
        pc[k] = xyz[c][k];
    }
    const float* p[3] = {pa, pb, pc};
    float t[3][2];
    // Unlike the seed faces, the third corner is shifted toward the first.
    CornerPairs(p, nullptr, false, t);
    int corner[3];
    // The corners get fresh pairs fitting this face, so the found indices may differ from a, b and
    // c.
    FindOrAdd3(xyz, normal, uv0, uv1, uv2, uv3, numVertex, p, t, corner);

    float m01[3], m12[3], m20[3];
    // The sum of two unit vectors, normalized below, is the point on the sphere halfway along
    // their arc.
    for (int k = 0; k < 3; ++k) {
        m01[k] = pa[k] + pb[k];
        m12[k] = pb[k] + pc[k];
        m20[k] = pa[k] + pc[k];
    }
    VectorMath_cls vm;
    vm.Normalize(m01, 1.0f);
    vm.Normalize(m12, 1.0f);
    vm.Normalize(m20, 1.0f);
    const float* m[3] = {m01, m12, m20};
    float s[3][2];
    // Midpoint pairs are shifted toward the first corner's pair, so they land on the same side of
    // the seam as it.
    CornerPairs(m, t[0], false, s);
    int mid[3];
    FindOrAdd3(xyz, normal, uv0, uv1, uv2, uv3, numVertex, m, s, mid);
    const int a2 = corner[0], b2 = corner[1], c2 = corner[2];
    const int i01 = mid[0], i12 = mid[1], i20 = mid[2];

    // Three corner triangles and the middle one, each keeping the parent's winding; level L turns
    // each seed face into 4^L triangles.
    const int children[4][3] = {{a2, i01, i20}, {b2, i12, i01}, {i01, i12, i20}, {i20, i12, c2}};
    for (const auto& ch : children) {
        if (level - 1 < 1)
            SetTriangle(indices, numTriangle, ch[0], ch[1], ch[2]);
        else
            DivideTriangle(xyz, normal, uv0, uv1, uv2, uv3, indices, level - 1, numVertex,
                           numTriangle, ch[0], ch[1], ch[2]);
    }
}

int VBOSphere_cls::SearchSameVertex(int position, int vertex, ArrayAndIndex_cls* order,
                                    float (*xyz)[3])
{
    // Scans back over at most 999 sorted entries for an exactly equal position and returns that
    // entry's vertex.
    for (int j = std::max(position - 999, 0); j < position; ++j) {
        const int w = order[j].mIndex;
        if (xyz[w][0] == xyz[vertex][0] && xyz[w][1] == xyz[vertex][1] &&
            xyz[w][2] == xyz[vertex][2])
            return w;
    }
    return -1;
}

int VBOSphere_cls::SearchSameVertex(int position, int vertex, ArrayAndIndex_cls* order,
                                    float (*xyz)[3], float (*uv0)[2], float (*uv1)[2],
                                    float (*uv2)[2], float (*uv3)[2])
{
    float (*uv[4])[2] = {uv0, uv1, uv2, uv3};
    for (int j = std::max(position - 999, 0); j < position; ++j) {
        const int w = order[j].mIndex;
        bool same = xyz[w][0] == xyz[vertex][0] && xyz[w][1] == xyz[vertex][1] &&
                    xyz[w][2] == xyz[vertex][2];
        // Each non-null set must also match exactly.
        for (int s = 0; s < 4 && same; ++s)
            if (uv[s]) same = uv[s][w][0] == uv[s][vertex][0] && uv[s][w][1] == uv[s][vertex][1];
        if (same) return w;
    }
    return -1;
}

int VBOSphere_cls::RemoveDouble(unsigned int* indices, int& numIndex, int& numVertex,
                                float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                                float (*uv1)[2], float (*uv2)[2], float (*uv3)[2])
{
    const int n = numVertex;
    // With no vertices nothing changes and 0 is returned.
    if (n <= 0) return 0;
    std::vector<ArrayAndIndex_cls> order((size_t)n);
    for (int i = 0; i < n; ++i) {
        order[(size_t)i].mIndex = i;
        // Each entry pairs a vertex with its z as the key for the sort.
        order[(size_t)i].mfKey = xyz[i][2];
    }
    std::sort(order.begin(), order.end());

    // Equal vertices are joined into one group whose smallest index represents it, so that
    // three or more copies all end up on one vertex.
    std::vector<int> parent((size_t)n);
    for (int i = 0; i < n; ++i) parent[(size_t)i] = i;
    // Finds a group's root, halving the path on the way so later finds are shorter.
    auto find = [&parent](int v) {
        while (parent[(size_t)v] != v) {
            parent[(size_t)v] = parent[(size_t)parent[(size_t)v]];
            v = parent[(size_t)v];
        }
        return v;
    };
    const bool withUV = uv0 != nullptr;
    for (int k = 0; k < n; ++k) {
        const int v = order[(size_t)k].mIndex;
        const int w = withUV ? SearchSameVertex(k, v, order.data(), xyz, uv0, uv1, uv2, uv3)
                             : SearchSameVertex(k, v, order.data(), xyz);
        if (w < 0) continue;
        const int rv = find(v), rw = find(w);
        if (rv < rw)
            parent[(size_t)rw] = rv;
        else
            parent[(size_t)rv] = rw;
    }
    std::vector<int> newIndex((size_t)n, -1);
    int count = 0;
    // Roots are numbered in index order and every member takes its root's number: with five
    // vertices where 3 equals 1, vertices 0 to 4 map to 0, 1, 2, 1, 3.
    for (int i = 0; i < n; ++i)
        if (find(i) == i) newIndex[(size_t)i] = count++;
    for (int i = 0; i < n; ++i) newIndex[(size_t)i] = newIndex[(size_t)find(i)];

    // Indices past the old vertex count are left unchanged.
    for (int e = 0; e < numIndex; ++e)
        if (indices[e] < (unsigned int)n) indices[e] = (unsigned int)newIndex[indices[e]];

    // Saved copies, since the compacted slots overlap slots still to be read.
    std::vector<float> savedXYZ(&xyz[0][0], &xyz[0][0] + 3 * (size_t)n);
    std::vector<float> savedNormal(&normal[0][0], &normal[0][0] + 3 * (size_t)n);
    float (*uv[4])[2] = {uv0, uv1, uv2, uv3};
    std::vector<float> savedUV[4];
    for (int s = 0; s < 4; ++s)
        if (uv[s]) savedUV[s].assign(&uv[s][0][0], &uv[s][0][0] + 2 * (size_t)n);
    // Every member of a group writes the same slot; they are equal in position and compared sets,
    // and normal equals position here, so any of them gives the same contents.
    for (int i = 0; i < n; ++i) {
        const int to = newIndex[(size_t)i];
        for (int k = 0; k < 3; ++k) {
            xyz[to][k] = savedXYZ[3 * (size_t)i + k];
            normal[to][k] = savedNormal[3 * (size_t)i + k];
        }
        for (int s = 0; s < 4; ++s)
            if (uv[s])
                for (int k = 0; k < 2; ++k) uv[s][to][k] = savedUV[s][2 * (size_t)i + k];
    }
    numVertex = count;
    return count;
}

void VBOSphere_cls::BuildMeshData(VBOMeshData_cls& data, int level)
{
    // An out-of-range level is clamped to 0 to msNumLevel - 1 rather than rejected.
    if (level < 0) level = 0;
    if (level >= msNumLevel) level = msNumLevel - 1;
    const int numTriangle = GetTotalTriangle(level);
    // Allocated for the unmerged upper bound; the merged count goes into mNumVertex afterward.
    data.Allocate(GetTotalVertexCandid(level), 4, numTriangle);
    int numVertex = ConstructTriangles(data.GetXYZ(), data.GetNormal(), data.GetUV(0),
                                       data.GetUV(1), data.GetUV(2), data.GetUV(3),
                                       data.mTriangle.data(), level);
    // Every seed face yields exactly 4^level triangles, so all 3 * numTriangle slots are filled.
    int numIndex = 3 * numTriangle;
    numVertex = RemoveDouble(data.mTriangle.data(), numIndex, numVertex, data.GetXYZ(),
                             data.GetNormal(), data.GetUV(0), data.GetUV(1), data.GetUV(2),
                             data.GetUV(3));
    data.mNumVertex = numVertex;
    ConstructAdjStructure(data);
}

void VBOSphere_cls::SetGeometry(VBOBaseObject_cls* target, int level)
{
    if (!target) return;
    VBOMeshData_cls data;
    BuildMeshData(data, level);
    target->UploadMeshData(data, 4);
}

void VBOSphere_cls::Draw(int mode, int uvSet, int level)
{
    // Draws the buffer that Initialize built for that level.
    if (level < 0 || level >= msNumLevel) return;
    mCVBO[level].Draw(mode, uvSet, true);
}

void VBOSphere_cls::DrawFast(int level)
{
    if (level < 0 || level >= msNumLevel) return;
    mCVBO[level].DrawFast();
}
