#include "SCENEOBJ/DATAVIEWER/clsOptimizeThread.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CORE/clsMisc.h"

OptimizeThread_cls::OptimizeThread_cls(int* numFloat, int* /*numTriangle*/, float** vertex, float** normal, int** index)
    : mpNumFloat(numFloat), mppVertex(vertex), mppNormal(normal), mppIndex(index)
{
}

namespace {

// A float's bits as an unsigned number that orders as the float does (negative ones below).
inline unsigned SortableBits(float f)
{
    unsigned u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : u | 0x80000000u;
}

}  // namespace

void OptimizeThread_cls::SortByKey(const float* vertex, int n, std::vector<ArrayAndIndex_cls>& order,
                                   std::vector<ArrayAndIndex_cls>& scratch)
{
    const size_t count = (size_t)(n > 0 ? n : 0);
    order.resize(count);
    scratch.resize(count);
    for (size_t i = 0; i < count; i++) {
        const float* p = vertex + 3 * i;
        const float xy = p[0] + p[1];
        order[i].mIndex = (int)i;
        order[i].mfKey = xy + p[2];
    }
    // A stable radix sort by the key's bits, a byte a pass from the lowest: equal keys keep the
    // order of their indices. A pass whose byte all keys share is left out.
    for (int shift = 0; shift < 32; shift += 8) {
        size_t start[257] = {};
        for (const ArrayAndIndex_cls& r : order) start[((SortableBits(r.mfKey) >> shift) & 0xFF) + 1]++;
        if (std::find(start + 1, start + 257, count) != start + 257) continue;
        for (int b = 0; b < 256; b++) start[b + 1] += start[b];
        for (const ArrayAndIndex_cls& r : order) scratch[start[(SortableBits(r.mfKey) >> shift) & 0xFF]++] = r;
        order.swap(scratch);
    }
}

int OptimizeThread_cls::Weld(const float* vertex, const float* normal, const std::vector<ArrayAndIndex_cls>& order,
                             float* outVertex, float* outNormal, int* map)
{
    Misc_cls misc;
    int count = 0;
    const float* last = nullptr;
    for (const ArrayAndIndex_cls& record : order) {
        const size_t i = (size_t)record.mIndex;
        const float* p = vertex + 3 * i;
        if (last && misc.IsNearlySame(p[0], last[0], 1e-7f) && misc.IsNearlySame(p[1], last[1], 1e-7f) &&
            misc.IsNearlySame(p[2], last[2], 1e-7f)) {
            map[i] = count - 1;
            continue;
        }
        float* v = outVertex + 3 * (size_t)count;
        float* nv = outNormal + 3 * (size_t)count;
        std::copy(p, p + 3, v);
        std::copy(normal + 3 * i, normal + 3 * i + 3, nv);
        last = v;
        map[i] = count++;
    }
    return count;
}

void OptimizeThread_cls::DummyEntry()
{
    const int n = *mpNumFloat / 3;
    std::vector<ArrayAndIndex_cls> order, scratch;
    SortByKey(*mppVertex, n, order, scratch);
    std::vector<int> map((size_t)n);
    std::vector<float> outVertex(3 * (size_t)n), outNormal(3 * (size_t)n);
    const int count = Weld(*mppVertex, *mppNormal, order, outVertex.data(), outNormal.data(), map.data());
    // Arrays of the welded size.
    float* vertex = new float[count > 0 ? 3 * (size_t)count : 1];
    float* normal = new float[count > 0 ? 3 * (size_t)count : 1];
    std::copy(outVertex.begin(), outVertex.begin() + 3 * (size_t)count, vertex);
    std::copy(outNormal.begin(), outNormal.begin() + 3 * (size_t)count, normal);
    delete[] * mppVertex;
    delete[] * mppNormal;
    *mppVertex = vertex;
    *mppNormal = normal;
    *mpNumFloat = 3 * count;
    int* index = *mppIndex;
    // Before welding the block has one index entry per vertex.
    for (int j = 0; j < n; j++)
        if (index[j] >= 0 && index[j] < n) index[j] = map[(size_t)index[j]];
}
