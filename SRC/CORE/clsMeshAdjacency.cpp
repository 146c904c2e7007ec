#include "CORE/clsMeshAdjacency.h"

#include <algorithm>
#include <vector>

#include "CORE/clsArrayAndIndex.h"

void MeshAdjacency_cls::ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles,
                                              unsigned int* adjacency, int numTriangle, int axis,
                                              int window)
{
    (void)axis;
    (void)window;
    if (numTriangle <= 0 || !xyz || !triangles || !adjacency) return;
    const size_t nTri = (size_t)numTriangle;
    const size_t nCorner = 3 * nTri;

    // The edges leaving each vertex, grouped by vertex (counting sort): for edge u -> v of
    // triangle (u, v, w) the entry holds v and w, in triangle order within each vertex.
    unsigned int maxVertex = 0;
    for (size_t i = 0; i < nCorner; ++i) maxVertex = std::max(maxVertex, triangles[i]);
    const size_t nVertex = (size_t)maxVertex + 1;
    std::vector<unsigned int> start(nVertex + 1, 0u);
    for (size_t i = 0; i < nCorner; ++i) ++start[(size_t)triangles[i] + 1];
    for (size_t v = 0; v < nVertex; ++v) start[v + 1] += start[v];
    struct Edge {
        unsigned int to;
        unsigned int third;
    };
    std::vector<Edge> edges(nCorner);
    {
        std::vector<unsigned int> fill(start.begin(), start.end() - 1);
        for (size_t t = 0; t < nTri; ++t) {
            const unsigned int* c = triangles + 3 * t;
            edges[fill[c[0]]++] = {c[1], c[2]};
            edges[fill[c[1]]++] = {c[2], c[0]};
            edges[fill[c[2]]++] = {c[0], c[1]};
        }
    }
    // The neighbour across a -> b runs b -> a and its third corner is not c (a triangle facing
    // the other way on the same three corners is no neighbour).
    auto opposite = [&](unsigned int a, unsigned int b, unsigned int c) -> unsigned int {
        const Edge* e = edges.data() + start[b];
        const Edge* end = edges.data() + start[(size_t)b + 1];
        for (; e != end; ++e)
            if (e->to == a && e->third != c) return e->third;
        return c;
    };
    for (size_t t = 0; t < nTri; ++t) {
        unsigned int* rec = adjacency + 6 * t;
        if (rec[0] != 0xFFFFFFFFu) continue;
        const unsigned int a = triangles[3 * t], b = triangles[3 * t + 1], c = triangles[3 * t + 2];
        rec[0] = a;
        rec[1] = opposite(a, b, c);
        rec[2] = b;
        rec[3] = opposite(b, c, a);
        rec[4] = c;
        rec[5] = opposite(c, a, b);
    }
}

int MeshAdjacency_cls::SearchAdjTriangleB(int position, unsigned int* triangles,
                                          ArrayAndIndex_cls* order, int a, int b, int c,
                                          int numTriangle, int window)
{
    const int from = std::max(position - window, 0);
    const int to = std::min(position + window, numTriangle);
    const unsigned int ua = (unsigned int)a, ub = (unsigned int)b, uc = (unsigned int)c;
    for (int j = from; j < to; ++j) {
        const unsigned int* t = triangles + 3 * (size_t)order[j].mIndex;
        const unsigned int x = t[0], y = t[1], z = t[2];
        if (y == ua && x == ub && z != uc) return (int)z;
        if (z == ua && y == ub && x != uc) return (int)x;
        if (x == ua && z == ub && y != uc) return (int)y;
    }
    return -1;
}
