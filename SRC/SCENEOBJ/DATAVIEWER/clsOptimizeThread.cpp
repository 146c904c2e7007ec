#include "SCENEOBJ/DATAVIEWER/clsOptimizeThread.h"

#include <algorithm>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsMisc.h"

OptimizeThread_cls::OptimizeThread_cls(int* numFloat, int* /*numTriangle*/, float** vertex, float** normal, int** index)
    : mpNumFloat(numFloat), mppVertex(vertex), mppNormal(normal), mppIndex(index)
{
}

void OptimizeThread_cls::DummyEntry()
{
    const int n = *mpNumFloat / 3;
    const float* v = *mppVertex;
    const float* nv = *mppNormal;
    std::vector<ArrayAndIndex_cls> order((size_t)n);
    for (int i = 0; i < n; i++) {
        order[(size_t)i].mIndex = i;
        order[(size_t)i].mfKey = (v[3 * i] + v[3 * i + 1]) + v[3 * i + 2];
    }
    std::sort(order.begin(), order.end());
    std::vector<int> map((size_t)n);
    std::vector<float> outVertex, outNormal;
    outVertex.reserve((size_t)n * 3);
    outNormal.reserve((size_t)n * 3);
    Misc_cls misc;
    int last = -1;
    for (const ArrayAndIndex_cls& record : order) {
        const int i = record.mIndex;
        const float* p = v + 3 * i;
        if (last >= 0) {
            const float* q = outVertex.data() + 3 * last;
            if (misc.IsNearlySame(p[0], q[0], 1e-7f) && misc.IsNearlySame(p[1], q[1], 1e-7f) &&
                misc.IsNearlySame(p[2], q[2], 1e-7f)) {
                map[(size_t)i] = last;
                continue;
            }
        }
        outVertex.insert(outVertex.end(), p, p + 3);
        outNormal.insert(outNormal.end(), nv + 3 * i, nv + 3 * i + 3);
        last = (int)(outVertex.size() / 3) - 1;
        map[(size_t)i] = last;
    }
    float* vertex = new float[outVertex.size() > 0 ? outVertex.size() : 1];
    float* normal = new float[outNormal.size() > 0 ? outNormal.size() : 1];
    std::copy(outVertex.begin(), outVertex.end(), vertex);
    std::copy(outNormal.begin(), outNormal.end(), normal);
    delete[] * mppVertex;
    delete[] * mppNormal;
    *mppVertex = vertex;
    *mppNormal = normal;
    *mpNumFloat = (int)outVertex.size();
    int* index = *mppIndex;
    // Before welding the block has one index entry per vertex.
    for (int j = 0; j < n; j++)
        if (index[j] >= 0 && index[j] < n) index[j] = map[(size_t)index[j]];
}
