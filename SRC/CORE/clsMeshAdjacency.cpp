#include "CORE/clsMeshAdjacency.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsMisc.h"

void MeshAdjacency_cls::ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles,
                                              unsigned int* adjacency, int numTriangle, int axis,
                                              int window)
{
    (void)axis;
    (void)window;
    if (numTriangle <= 0 || !xyz || !triangles || !adjacency) return;
    const size_t nTri = (size_t)numTriangle;
    const size_t nCorner = 3 * nTri;

    // Every directed edge u -> v of triangle (u, v, w), sorted by (u, v) in two stable
    // counting passes (by v, then by u), so that triangle order holds within each pair.
    unsigned int maxVertex = 0;
    for (size_t i = 0; i < nCorner; ++i) maxVertex = std::max(maxVertex, triangles[i]);
    const size_t nVertex = (size_t)maxVertex + 1;
    struct Edge {
        unsigned int from;
        unsigned int to;
        unsigned int third;
    };
    // Fresh arrays of many MB, offered for huge pages before they are first written. Those
    // written whole before they are read are left uninitialised, so that each page is touched
    // once (clearing them first cost as much as filling them).
    auto fresh = [](auto& v, size_t n) {
        Misc_cls::ReserveFresh(v, n);
        v.resize(n);
    };
    auto uninitialised = [](size_t n) {
        std::unique_ptr<Edge[]> p(new Edge[n]);
        Misc_cls::AdviseHugePages(p.get(), n * sizeof(Edge));
        return p;
    };
    std::unique_ptr<Edge[]> byTo = uninitialised(nCorner), edges = uninitialised(nCorner);
    std::vector<size_t> start;
    fresh(start, nVertex + 1);
    {
        for (size_t i = 0; i < nCorner; ++i) ++start[(size_t)triangles[i] + 1];
        for (size_t v = 0; v < nVertex; ++v) start[v + 1] += start[v];
        std::vector<size_t> fill;
        Misc_cls::ReserveFresh(fill, nVertex);
        fill.assign(start.begin(), start.end() - 1);
        for (size_t t = 0; t < nTri; ++t) {
            const unsigned int* c = triangles + 3 * t;
            for (int k = 0; k < 3; ++k) {
                const Edge e = {c[k], c[(k + 1) % 3], c[(k + 2) % 3]};
                byTo[fill[e.to]++] = e;
            }
        }
        // Every vertex is the start of as many edges as it is the end of: the same offsets
        // group by start vertex.
        fill.assign(start.begin(), start.end() - 1);
        for (size_t i = 0; i < nCorner; ++i) edges[fill[byTo[i].from]++] = byTo[i];
    }
    byTo.reset();
    // For each run of equal (from, to): the first third corner, and the first one that differs
    // from it (or the run's own first when none does). Only these two can answer a lookup, so
    // each lookup costs a search among the edges leaving one vertex by their end vertex.
    // Written at each run's first edge, the only ones a lookup reads.
    std::unique_ptr<unsigned int[]> other(new unsigned int[nCorner]);
    Misc_cls::AdviseHugePages(other.get(), nCorner * sizeof(unsigned int));
    for (size_t i = 0; i < nCorner;) {
        size_t j = i + 1;
        while (j < nCorner && edges[j].from == edges[i].from && edges[j].to == edges[i].to) ++j;
        unsigned int second = edges[i].third;
        for (size_t k = i + 1; k < j; ++k)
            if (edges[k].third != second) {
                second = edges[k].third;
                break;
            }
        other[i] = second;
        i = j;
    }
    // The neighbour across a -> b runs b -> a and its third corner is not c (a triangle facing
    // the other way on the same three corners is no neighbour).
    auto opposite = [&](unsigned int a, unsigned int b, unsigned int c) -> unsigned int {
        const Edge* first = edges.get() + start[b];
        const Edge* last = edges.get() + start[(size_t)b + 1];
        const Edge* e = std::lower_bound(first, last, a, [](const Edge& x, unsigned int to) { return x.to < to; });
        if (e == last || e->to != a) return c;
        if (e->third != c) return e->third;
        return other[(size_t)(e - edges.get())];  // c itself when no other corner runs there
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
