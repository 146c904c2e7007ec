/*
 * Holds one indexed triangle mesh and turns raw corners into drawable data. Array batches go
 * through ReadBeginFromData, ReadAppendFromData and ReadFinishFromData. OBJ faces are fanned into
 * triangles by TriangulateLastItem or TriangulateNgon. ConstructNormalVectors runs when no usable
 * normals are given, and DuplicateDouble followed by ReconstructStructure leaves each vertex with
 * exactly one normal and texture coordinate. CheckRange and CheckTree build the box and the xy
 * quadtree once per path, and IsInside classifies a point by signed counts of the triangles its
 * vertical line meets.
 */
#include "SCENEOBJ/clsMeshBase2.h"

#include <wx/thread.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "CORE/clsMeshAdjacency.h"
#include "CORE/clsMisc.h"

namespace {

// Neighbours are searched this many sorted places on each side.
const int GAdjacencyWindow = 599;

// Swapping with an empty vector hands the capacity back, which clear() alone would keep.
template <class T>
void Release(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

// Right-handed cross product a × b written into out.
void Cross(const float* a, const float* b, float* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Normalises in double precision; a zero or non-finite vector becomes (0, 0, 1).
void NormalizeOrUp(float* n)
{
    const double len = std::sqrt((double)n[0] * n[0] + (double)n[1] * n[1] + (double)n[2] * n[2]);
    if (len > 0 && std::isfinite(len)) {
        for (int k = 0; k < 3; ++k) n[k] = (float)(n[k] / len);
    } else {
        n[0] = 0;
        n[1] = 0;
        n[2] = 1;
    }
}

// A vertex with the normal and texture coordinate of one corner.
struct CornerKey {
    unsigned v;
    int n, t;
    bool operator==(const CornerKey& o) const { return v == o.v && n == o.n && t == o.t; }
};
struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const
    {
        // Mixes the vertex number with the normal and texture indices packed into one 64-bit word,
        // so keys that differ only in n or t still hash apart.
        uint64_t h = ((uint64_t)k.v * 0x9E3779B97F4A7C15ull) ^ ((uint64_t)(unsigned)k.n << 32 | (unsigned)k.t);
        return (size_t)(h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
    }
};

// Folds the bytes of one list into h, eight at a time.
template <class T>
uint64_t HashList(uint64_t h, const std::vector<T>& v)
{
    // The list is read as raw bytes, so the key follows exact bit patterns: 0.0f and -0.0f give
    // different keys. The byte count is mixed in first, so lists of different lengths differ even
    // when their words match.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(v.data());
    size_t bytes = v.size() * sizeof(T);
    h = (h ^ bytes) * 0x9E3779B97F4A7C15ull;
    for (; bytes >= 8; bytes -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    // The last one to seven bytes are zero-padded into one word; an empty list still mixes one
    // zero word.
    uint64_t w = 0;
    if (bytes > 0) std::memcpy(&w, p, bytes);  // an empty list has no data pointer
    h = (h ^ w) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

}  // namespace

// The quadtree's depth. Its 1,365 nodes are made when a mesh is first filed into it: objects
// that never test points against their mesh do not carry them.
static const int GTreeLevels = 5;

MeshBase2_cls::MeshBase2_cls() : mCTree(0, 0)
{
    ResetRange();
}

MeshBase2_cls::~MeshBase2_cls() = default;

// The minimum 1e15 lies above the maximum -1e15: IsInsideRegionBox passes no point for this box,
// and CheckRange replaces both ends with the first real coordinate.
void MeshBase2_cls::ResetRange()
{
    for (int i = 0; i < 3; ++i) {
        mfRange[i] = 1e15f;
        mfRange[i + 3] = -1e15f;
    }
}

void MeshBase2_cls::ReadBeginFromData()
{
    // Only the shift is reset; the arrays keep what they hold.
    mnDataVertexOffset = 0;
}

void MeshBase2_cls::ReadAppendFromData(int n, int t, const float* v, const float* nv,
                                       const int* idx)
{
    // A negative count, or a missing array behind a non-zero count, makes the whole batch a no-op.
    if (n < 0 || t < 0 || (n > 0 && (!v || !nv)) || (t > 0 && !idx)) return;
    // n counts floats, so a remainder of one or two floats is not read: n = 301 gives 100
    // vertices.
    const int numVertex = n / 3;
    mVXYZ.insert(mVXYZ.end(), v, v + 3 * (size_t)numVertex);
    mVNormal.insert(mVNormal.end(), nv, nv + 3 * (size_t)numVertex);
    for (int i = 0; i < t; ++i) {
        const int* c = idx + 3 * (size_t)i;
        // A triangle naming a vertex outside its batch would read past the arrays later.
        if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] >= numVertex || c[1] >= numVertex ||
            c[2] >= numVertex)
            continue;
        // Example: after a first batch of 100 vertices, index 0 of the second batch is stored as
        // vertex 100.
        for (int k = 0; k < 3; ++k) mVIndex.push_back((unsigned)(c[k] + mnDataVertexOffset));
    }
    mnDataVertexOffset += numVertex;
}

int MeshBase2_cls::ReadFinishFromData(bool adjacency)
{
    // All corners form one run of material 0. No per-corner normal or texture lists are made here,
    // so ReconstructStructure later leaves the per-vertex normals as appended.
    mVMaterialStock.emplace_back(0, (int)mVIndex.size());
    mCWavefrontMaterial.MakeMaterialIfEmpty();
    if (adjacency) ConstructAdjStructure();
    return 1;
}

void MeshBase2_cls::ClearAll()
{
    // Release rather than clear, so the memory of a large mesh is given back.
    Release(mVXYZ);
    Release(mVNormal);
    Release(mVUV);
    Release(mVIndex);
    Release(mVIndexNormal);
    Release(mVIndexUV);
    Release(mVMaterialStock);
    Release(mVAdjacent);
    Release(mVNumIndexChunk);
    mCWavefrontMaterial.Clear();
    mstrPath.clear();
    mstrTreeKey.clear();
    mstrRangeKey.clear();
    // The tree lists triangle numbers of the old content; they must never index the new one.
    mCTree.Clear();
    ResetRange();
    mnDataVertexOffset = 0;
    // GL objects belong to the GUI thread; elsewhere the buffers wait for the next upload.
    if (wxThread::IsMain()) mpCDraw.reset();
}

unsigned long long MeshBase2_cls::GetVertexDataKey(bool adjacency) const
{
    // The seed depends on adjacency, so the same arrays hashed with and without the adjacency list
    // give different keys even when that list is empty.
    uint64_t h = adjacency ? 0x2545F4914F6CDD1Dull : 0x165667B19E3779F9ull;
    h = HashList(h, mVXYZ);
    h = HashList(h, mVNormal);
    h = HashList(h, mVUV);
    h = HashList(h, mVIndex);
    if (adjacency) h = HashList(h, mVAdjacent);
    return h;
}

void MeshBase2_cls::MinimizeMemoryUse()
{
    // shrink_to_fit is a request the standard library may ignore; the contents stay.
    mVXYZ.shrink_to_fit();
    mVNormal.shrink_to_fit();
    mVUV.shrink_to_fit();
    mVIndex.shrink_to_fit();
    mVIndexNormal.shrink_to_fit();
    mVIndexUV.shrink_to_fit();
    mVMaterialStock.shrink_to_fit();
    mVAdjacent.shrink_to_fit();
}

void MeshBase2_cls::ReserveVertexNumber(int n)
{
    if (n <= 0) return;
    // Three floats per vertex for position and normal, two for the texture coordinate.
    Misc_cls::ReserveFresh(mVXYZ, 3 * (size_t)n);
    Misc_cls::ReserveFresh(mVNormal, 3 * (size_t)n);
    Misc_cls::ReserveFresh(mVUV, 2 * (size_t)n);
}

void MeshBase2_cls::ReserveFaceNumber(int n)
{
    if (n <= 0) return;
    // Room for four corners per face in each corner list.
    Misc_cls::ReserveFresh(mVIndex, 4 * (size_t)n);
    Misc_cls::ReserveFresh(mVIndexNormal, 4 * (size_t)n);
    Misc_cls::ReserveFresh(mVIndexUV, 4 * (size_t)n);
}

void MeshBase2_cls::SetVertexNumber(int n)
{
    // A negative count clamps to zero. New entries are zero, and existing entries keep their
    // values.
    if (n < 0) n = 0;
    mVXYZ.resize(3 * (size_t)n, 0.0f);
    mVNormal.resize(3 * (size_t)n, 0.0f);
    mVUV.resize(2 * (size_t)n, 0.0f);
}

void MeshBase2_cls::SetFaceNumber(int n)
{
    if (n < 0) n = 0;
    mVIndex.resize(4 * (size_t)n, 0u);
    mVIndexNormal.resize(4 * (size_t)n, 0u);
    mVIndexUV.resize(4 * (size_t)n, 0u);
}

void MeshBase2_cls::ConvertCoord(const int* order)
{
    // An order with any entry outside 0..2 leaves the store unchanged.
    for (int i = 0; i < 3; ++i)
        if (order[i] < 0 || order[i] > 2) return;
    for (std::vector<float>* a : {&mVXYZ, &mVNormal}) {
        // A trailing partial triple is left as it is.
        for (size_t i = 0; i + 2 < a->size(); i += 3) {
            // The old triple is copied first because the writes overwrite the components still to
            // be read. Example: order {1, 2, 0} turns (x, y, z) into (y, z, x).
            const float old[3] = {(*a)[i], (*a)[i + 1], (*a)[i + 2]};
            for (int k = 0; k < 3; ++k) (*a)[i + (size_t)k] = old[order[k]];
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Triangulation: the n corners of a face stand at the end of the corner lists; the entries
// appended here are taken from them by position, in each list that holds the face.

namespace {

void AppendCorners(std::vector<unsigned>& list, size_t base, std::initializer_list<int> at)
{
    // Each new entry copies the entry at base + k, the face's k-th corner, from the same list.
    for (int k : at) list.push_back(list[base + (size_t)k]);
}

}  // namespace

int MeshBase2_cls::TriangulateLastItem(int n)
{
    if (n >= 6) return TriangulateNgon(n);
    // Faces of three or fewer corners need nothing appended and report one triangle.
    if (n != 4 && n != 5) return 1;
    const size_t size = mVIndex.size();
    // A corner list too short to hold the face is left unchanged.
    if (size < (size_t)n) return 1;
    const size_t base = size - (size_t)n;
    // A list that is not exactly as long as the position indices does not hold this face, so it is
    // skipped and the lists that do stay parallel.
    for (std::vector<unsigned>* list : {&mVIndex, &mVIndexNormal, &mVIndexUV}) {
        if (list->size() != size) continue;
        // Corners 0, 1, 2 already stand as the first triangle. For n = 4, appending 0, 2 makes 3,
        // 0, 2 from the leftover corner. For n = 5, appending 0, 2, 3, 0 makes 3, 4, 0 and 2, 3,
        // 0.
        if (n == 5)
            AppendCorners(*list, base, {0, 2, 3, 0});
        else
            AppendCorners(*list, base, {0, 2});
    }
    return n == 5 ? 3 : 2;
}

int MeshBase2_cls::TriangulateNgon(int n)
{
    const size_t size = mVIndex.size();
    // Too few corners, or fewer entries than n, leaves the lists as they are but still returns n -
    // 2.
    if (n < 3 || size < (size_t)n) return n - 2;
    const size_t base = size - (size_t)n;
    for (std::vector<unsigned>* list : {&mVIndex, &mVIndexNormal, &mVIndexUV}) {
        if (list->size() != size) continue;
        // The n corners already read as n / 3 triangles of consecutive corners. The first appends
        // complete a leftover group: for n = 7, appending 0, 5 makes 6, 0, 5, and for n = 8,
        // appending 0, 0, 5, 6 makes 6, 7, 0 and 0, 5, 6. Each loop step then joins neighbouring
        // groups. Example n = 6: 0 1 2 | 3 4 5 plus 0 2 3 | 0 3 5 gives four triangles.
        if (n % 3 == 1)
            AppendCorners(*list, base, {0, n - 2});
        else if (n % 3 == 2)
            AppendCorners(*list, base, {0, 0, n - 3, n - 2});
        for (int k = 1; k < n / 3; ++k)
            AppendCorners(*list, base, {0, 3 * k - 1, 3 * k, 0, 3 * k, 3 * k + 2});
    }
    return n - 2;
}

// ---------------------------------------------------------------------------------------------

void MeshBase2_cls::ConstructNormalVectors()
{
    Misc_cls::ReserveFresh(mVNormal, mVXYZ.size());
    // One normal slot per position, all zero, to be summed into.
    mVNormal.assign(mVXYZ.size(), 0.0f);
    float* nv = mVNormal.data();
    // A triangle that names a vertex outside the store is skipped.
    for (size_t t = 0; t < (size_t)GetNumTriangle(); ++t) {
        unsigned c[3];
        const float* p[3];
        if (!GetTriangle(t, c, p)) continue;
        // (p1 - p0) × (p2 - p1) equals (p1 - p0) × (p2 - p0), so counter-clockwise corners give a
        // normal facing the viewer.
        const float a[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const float b[3] = {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
        float n[3];
        Cross(a, b, n);
        // A face without area (the collapsed row at a sphere's pole) has no direction: adding
        // "up" for it would tip or cancel the normals of its vertices. A vertex with nothing but
        // such faces ends up with "up" below.
        const double len2 = (double)n[0] * n[0] + (double)n[1] * n[1] + (double)n[2] * n[2];
        if (!(len2 > 0) || !std::isfinite(len2)) continue;
        NormalizeOrUp(n);
        // The sum points where the mean of the unit normals points.
        for (unsigned v : c)
            for (int k = 0; k < 3; ++k) nv[3 * (size_t)v + (size_t)k] += n[k];
    }
    // A vertex that no usable face touches still holds zero here and becomes (0, 0, 1).
    for (size_t v = 0; v < mVNormal.size() / 3; ++v) NormalizeOrUp(nv + 3 * v);
    Misc_cls::ReserveFresh(mVIndexNormal, mVIndex.size());
    // Each corner then names the normal of its own vertex.
    mVIndexNormal = mVIndex;
}

void MeshBase2_cls::DuplicateDouble()
{
    const size_t numCorner = mVIndex.size();
    // Normal and texture indices count only when their list runs parallel to the corner list;
    // otherwise every corner reads them as -1.
    const bool hasN = mVIndexNormal.size() == numCorner && numCorner > 0;
    const bool hasT = mVIndexUV.size() == numCorner && numCorner > 0;
    std::vector<VertexTag_cls> tags;
    Misc_cls::ReserveFresh(tags, mVXYZ.size() / 3);
    tags.resize(mVXYZ.size() / 3);
    std::unordered_map<CornerKey, int, CornerKeyHash> copies;
    for (size_t k = 0; k < numCorner; ++k) {
        const unsigned v = mVIndex[k];
        if (v >= tags.size()) continue;
        const int n = hasN ? (int)mVIndexNormal[k] : -1;
        const int t = hasT ? (int)mVIndexUV[k] : -1;
        // The first corner of a vertex claims the vertex for its normal and texture pair.
        if (tags[v].mnSource == -1) {
            tags[v].mnSource = (int)v;
            tags[v].mnNormal = n;
            tags[v].mnUV = t;
            continue;
        }
        // A later corner with the same pair keeps the vertex.
        if (tags[v].mnNormal == n && tags[v].mnUV == t) {
            mVIndex[k] = v;
            continue;
        }
        // The copies of a vertex are looked up by hash: a vertex named with many different
        // normals would make a walk along its copies quadratic.
        const CornerKey key = {v, n, t};
        auto it = copies.find(key);
        int found;
        if (it != copies.end()) {
            found = it->second;
        } else {
            // Example: with 100 vertices, vertex 5 met with normals 2, 2, 7 keeps 5 for the first
            // two corners, and the third gets a new vertex 100 at the same position.
            found = (int)tags.size();
            const float x = mVXYZ[3 * (size_t)v], y = mVXYZ[3 * (size_t)v + 1],
                        z = mVXYZ[3 * (size_t)v + 2];
            // Only the position is appended; ReconstructStructure sizes the normal and texture
            // arrays to the new vertex count.
            mVXYZ.insert(mVXYZ.end(), {x, y, z});
            VertexTag_cls tag;
            tag.mnSource = (int)v;
            tag.mnNormal = n;
            tag.mnUV = t;
            tags.push_back(tag);
            copies.emplace(key, found);
        }
        mVIndex[k] = (unsigned)found;
    }
}

void MeshBase2_cls::ReconstructStructure()
{
    // This count includes the copies made by DuplicateDouble.
    const size_t numVertex = mVXYZ.size() / 3;
    // Gives each vertex the value its corners name (the last corner wins; they agree after
    // the vertex splitting).
    auto spread = [&](std::vector<float>& values, const std::vector<unsigned>& index, size_t dim) {
        // Without an index list the values are already per vertex and stay as they are.
        if (index.empty()) return;
        std::vector<float> old;
        Misc_cls::ReserveFresh(old, values.size());
        old = values;
        Misc_cls::ReserveFresh(values, dim * numVertex);
        values.resize(dim * numVertex, 0.0f);
        for (size_t k = 0; k < mVIndex.size() && k < index.size(); ++k) {
            // Example: corner k with mVIndex[k] = 100 and mVIndexNormal[k] = 7 writes old normal 7
            // into the slot of vertex 100.
            const size_t v = mVIndex[k], from = index[k];
            // A corner naming a missing vertex or value is skipped, and that slot keeps zero.
            if (v >= numVertex || dim * from + dim > old.size()) continue;
            for (size_t i = 0; i < dim; ++i) values[dim * v + i] = old[dim * from + i];
        }
    };
    spread(mVNormal, mVIndexNormal, 3);
    spread(mVUV, mVIndexUV, 2);
}

long long MeshBase2_cls::GetUsedMemoryByte() const
{
    // Capacity, not size, so reserved but unused room counts as used.
    auto bytes = [](const auto& v) { return (long long)(v.capacity() * sizeof(v[0])); };
    return bytes(mVXYZ) + bytes(mVNormal) + bytes(mVUV) + bytes(mVIndex) + bytes(mVIndexNormal) +
           bytes(mVIndexUV) + bytes(mVMaterialStock) + bytes(mVAdjacent);
}

void MeshBase2_cls::ConstructAdjStructure()
{
    const int numTriangle = GetNumTriangle();
    Misc_cls::ReserveFresh(mVAdjacent, 6 * (size_t)numTriangle);
    // Six entries per triangle, all preset to msNone; an empty mesh stops with an empty list.
    mVAdjacent.assign(6 * (size_t)numTriangle, msNone);
    if (numTriangle == 0) return;
    // The positions are passed as float triples, with the corner list and the adjacency list
    // filled in place.
    MeshAdjacency_cls::ConstructAdjStructure(reinterpret_cast<float(*)[3]>(mVXYZ.data()),
                                             mVIndex.data(), mVAdjacent.data(), numTriangle, 2,
                                             GAdjacencyWindow);
}

// ---------------------------------------------------------------------------------------------
// Bounding box, quadtree and inside test

bool MeshBase2_cls::GetTriangle(size_t t, unsigned* corners, const float** positions) const
{
    // Triangle t needs corners 3t to 3t + 2 in the list.
    if (3 * t + 2 >= mVIndex.size()) return false;
    const size_t numVertex = mVXYZ.size() / 3;
    for (int k = 0; k < 3; ++k) {
        corners[k] = mVIndex[3 * t + (size_t)k];
        if (corners[k] >= numVertex) return false;
        positions[k] = mVXYZ.data() + 3 * (size_t)corners[k];
    }
    return true;
}

void MeshBase2_cls::CheckRange()
{
    // The box is recomputed only when mstrPath differs from the path it was last built for.
    if (mstrRangeKey == mstrPath) return;
    mstrRangeKey = mstrPath;
    ResetRange();
    for (size_t i = 0; i + 2 < mVXYZ.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const float c = mVXYZ[i + (size_t)k];
            if (c < mfRange[k]) mfRange[k] = c;
            if (c > mfRange[k + 3]) mfRange[k + 3] = c;
        }
    }
}

void MeshBase2_cls::CheckTree()
{
    // Like the box, the tree is rebuilt only for a path it was not built for.
    if (mstrTreeKey == mstrPath) return;
    mstrTreeKey = mstrPath;
    // The box comes first because it sets the tree's extent.
    CheckRange();
    mCTree.MakeNodes(GTreeLevels);
    // Only x and y: the tree sorts triangles by their xy projection, which matches the vertical
    // line that IsInside casts.
    mCTree.SetRange(mfRange[0], mfRange[3], mfRange[1], mfRange[4]);
    mCTree.Clear();
    std::vector<unsigned> candidates;
    Misc_cls::ReserveFresh(candidates, (size_t)GetNumTriangle());
    candidates.resize((size_t)GetNumTriangle());
    // Every triangle number is a candidate for the filing.
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = (unsigned)i;
    mCTree.CheckTreeItem(candidates, mVIndex, mVXYZ, 0);
}

bool MeshBase2_cls::IsInsideRegionBox(float x, float y, float z) const
{
    return mfRange[0] <= x && x <= mfRange[3] && mfRange[1] <= y && y <= mfRange[4] &&
           mfRange[2] <= z && z <= mfRange[5];
}

bool MeshBase2_cls::IsInside(float x, float y, float z, int tagCount, int* tags) const
{
    // A store without a whole triangle counts every point as inside.
    if (mVIndex.size() < 3) return true;
    if (!IsInsideRegionBox(x, y, z)) return false;
    const Tree2D_cls* cell = mCTree.GetPCTree(x, y);
    // A cell that no triangle crosses means the vertical line meets no surface.
    if (cell->mVTriangle.empty()) return false;
    const size_t numCorner = mVIndex.size();
    // Without a usable buffer no corner is tagged, and a corner shared by several triangles is
    // counted once per triangle.
    if (tagCount < 0 || !tags) tagCount = 0;
    // Only corners of this cell's triangles can be tagged, so only theirs need clearing.
    for (unsigned t : cell->mVTriangle) {
        if (3 * (size_t)t + 2 >= numCorner) continue;
        for (int k = 0; k < 3; ++k) {
            const unsigned v = mVIndex[3 * (size_t)t + (size_t)k];
            if (v < (unsigned)tagCount) tags[v] = 0;
        }
    }
    int sum = 0;
    for (unsigned t : cell->mVTriangle) {
        unsigned c[3];
        const float* p[3];
        if (!GetTriangle(t, c, p)) continue;
        const float *p0 = p[0], *p1 = p[1], *p2 = p[2];
        const float a[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
        const float b[3] = {p0[0] - p2[0], p0[1] - p2[1], p0[2] - p2[2]};
        float n[3];
        Cross(a, b, n);
        // A triangle standing parallel to z has no area in projection and no side for the line to
        // hit.
        if (n[2] == 0) continue;
        const float e0[2] = {p0[0] - p1[0], p0[1] - p1[1]};
        const float e1[2] = {p1[0] - p2[0], p1[1] - p2[1]};
        const float e2[2] = {p2[0] - p0[0], p2[1] - p0[1]};
        // Each s is the point's side of one projected edge. The point lies in the projected
        // triangle when no two are of opposite sign.
        const float s0 = e0[0] * (y - p0[1]) - e0[1] * (x - p0[0]);
        const float s1 = e1[0] * (y - p1[1]) - e1[1] * (x - p1[0]);
        const float s2 = e2[0] * (y - p2[1]) - e2[1] * (x - p2[0]);
        if (!((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))) continue;
        // One zero means the point is on an edge, two mean it is on a corner, and three arise only
        // for a degenerate projection.
        const int zeros = (s0 == 0) + (s1 == 0) + (s2 == 0);
        int w = 2;
        if (zeros == 1) {
            w = 1;  // on an edge: the neighbour across it gives the other half
        } else if (zeros == 2) {
            // On a corner, which counts once per query however many triangles share it.
            const unsigned v = s0 == 0 ? (s1 == 0 ? c[1] : c[0]) : c[2];
            if (v < (unsigned)tagCount) {
                // A corner already counted by another triangle in this query is skipped.
                if (tags[v] == 1) continue;
                tags[v] = 1;
            }
        } else if (zeros == 3) {
            continue;
        }
        // The sign of d tells on which side of the triangle's plane the point lies.
        const float d = n[0] * (x - p0[0]) + n[1] * (y - p0[1]) + n[2] * (z - p0[2]);
        if (d >= 0)
            sum -= w;
        else
            sum += w;
    }
    // With outward-facing normals, an inside point gets +2 from the nearest surface above and +2
    // from the nearest below, while further pairs along the line cancel, giving 4. An outside
    // point gets 0.
    return sum == 4;
}
