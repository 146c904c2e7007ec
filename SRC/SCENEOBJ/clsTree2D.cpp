/*
 * Builds a quadtree over a 2D rectangle that narrows a triangle list down to the triangles that
 * may cover a point. The root allocates every deeper node in one block at construction. SetRange
 * halves the rectangle into quarters down the tree. CheckTreeItem filters triangle indices level
 * by level against each node's rectangle, and GetPCTree then walks down to the node for a point.
 * Clear empties the lists but keeps the nodes, so a new range and filter can follow.
 */
#include "SCENEOBJ/clsTree2D.h"

#include <algorithm>

namespace {

// The z component of the 2D cross product: positive when b turns counter-clockwise from a, for
// example (1,0) and (0,1) give 1.
float CrossZ(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

}  // namespace

Tree2D_cls::Tree2D_cls(int level, int maxLevel) : mnLevel(level)
{
    MakeNodes(maxLevel);
}

// Runs once: a node that already has a block or children returns at once. Here below is the number
// of nodes under this one, for example level 0 with maxLevel 2 gives 4 + 16 = 20. A node at
// maxLevel or deeper gets none.
void Tree2D_cls::MakeNodes(int maxLevel)
{
    if (mpCBlock || mpCChild[0]) return;
    const int level = mnLevel;
    size_t below = 0;
    for (size_t width = 1, l = (size_t)std::max(level, 0); l < (size_t)std::max(maxLevel, 0); ++l) {
        width *= 4;
        below += width;
    }
    if (below == 0) return;
    mpCBlock.reset(new Tree2D_cls[below]);
    // This node and the block in breadth-first order: the children of node k are 4k+1 to 4k+4.
    auto node = [this](size_t k) { return k == 0 ? this : &mpCBlock[k - 1]; };
    // Only nodes whose four children lie inside the block become parents. With 20 below, nodes 0
    // to 4 get children 1 to 20, and nodes 5 to 20 stay leaves.
    for (size_t k = 0; 4 * k + 4 <= below; ++k) {
        Tree2D_cls* parent = node(k);
        for (size_t c = 0; c < 4; ++c) {
            Tree2D_cls* child = node(4 * k + 1 + c);
            // Levels are copied down from the parent, so nodes made in the block get the right
            // depth.
            child->mnLevel = parent->mnLevel + 1;
            parent->mpCChild[c] = child;
        }
    }
}

Tree2D_cls::~Tree2D_cls() = default;

void Tree2D_cls::Clear()
{
    // Swapping with an empty vector also frees the memory held by the list.
    std::vector<unsigned>().swap(mVTriangle);
    mnCount = 0;
    for (auto& child : mpCChild)
        if (child) child->Clear();
}

void Tree2D_cls::SetRange(float xmin, float xmax, float ymin, float ymax)
{
    mfRange[0] = xmin;
    mfRange[1] = xmax;
    mfRange[2] = ymin;
    mfRange[3] = ymax;
    if (!mpCChild[0]) return;
    const float xm = (float)(((double)xmax - xmin) * 0.5 + xmin);
    const float ym = (float)(((double)ymax - ymin) * 0.5 + ymin);
    mpCChild[0]->SetRange(xmin, xm, ymin, ym);
    mpCChild[1]->SetRange(xm, xmax, ymin, ym);
    mpCChild[2]->SetRange(xmin, xm, ym, ymax);
    mpCChild[3]->SetRange(xm, xmax, ym, ymax);
}

// The walk stops at a leaf or at the first node holding no triangles, and that node is returned.
// The point is not checked against the root's range.
const Tree2D_cls* Tree2D_cls::GetPCTree(float x, float y) const
{
    const Tree2D_cls* node = this;
    while (node->mpCChild[0] && node->mnCount != 0) {
        const Tree2D_cls* next = node->mpCChild[3];
        // The first of children 0 to 2 whose upper x and upper y bounds reach the point wins, else
        // child 3. With the example ranges, (7,1) passes child 0 (x bound 5) and goes to child 1.
        // A point on a midline goes to the lower child.
        for (int i = 0; i < 3; ++i) {
            const Tree2D_cls* c = node->mpCChild[i];
            if (c->mfRange[1] >= x && c->mfRange[3] >= y) {
                next = c;
                break;
            }
        }
        node = next;
    }
    return node;
}

// Each triangle t has vertex indices at corners[3t..3t+2], and each vertex has three floats in
// positions, of which only x and y are used. The root, called with level 0, keeps all candidates
// unfiltered. Each deeper node keeps only what passed its own tests and hands its list on to its
// children.
void Tree2D_cls::CheckTreeItem(const std::vector<unsigned>& candidates,
                               const std::vector<unsigned>& corners,
                               const std::vector<float>& positions, int level)
{
    if (level == 0) {
        mVTriangle = candidates;
    } else {
        mVTriangle.clear();
        for (unsigned t : candidates) {
            const float* p0 = &positions[3 * (size_t)corners[3 * (size_t)t]];
            const float* p1 = &positions[3 * (size_t)corners[3 * (size_t)t + 1]];
            const float* p2 = &positions[3 * (size_t)corners[3 * (size_t)t + 2]];
            // A triangle wholly beyond one side can pass none of the three tests.
            if (IsVerticesFullyOutsideBox(p0, p1, p2)) continue;
            // Together the three tests cover a vertex in the box, a box corner in the triangle and
            // edges that cross. The crossing test alone would miss touching or containment.
            if (IsVerticesInsideBox(p0, p1, p2) || IsBoxInsidePolygon(p0, p1, p2) ||
                IsBoxAndVerticesIntersect(p0, p1, p2))
                mVTriangle.push_back(t);
        }
    }
    mnCount = (int)mVTriangle.size();
    for (auto& child : mpCChild)
        if (child) child->CheckTreeItem(mVTriangle, corners, positions, level + 1);
}

bool Tree2D_cls::IsVertexInsidePolygon(const float* q, const float* p0, const float* p1,
                                       const float* p2, const float* e0, const float* e1,
                                       const float* e2)
{
    // Each edge is anchored at one of its own ends, so each sign says on which side of that edge's
    // line q lies.
    const float s0 = CrossZ(e0[0], e0[1], q[0] - p0[0], q[1] - p0[1]);
    const float s1 = CrossZ(e1[0], e1[1], q[0] - p1[0], q[1] - p1[1]);
    const float s2 = CrossZ(e2[0], e2[1], q[0] - p2[0], q[1] - p2[1]);
    // Three equal signs, zero allowed, mean inside or on an edge, for either winding of the
    // triangle.
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

bool Tree2D_cls::IsBoxInsidePolygon(const float* p0, const float* p1, const float* p2) const
{
    const float e0[2] = {p0[0] - p1[0], p0[1] - p1[1]};
    const float e1[2] = {p1[0] - p2[0], p1[1] - p2[1]};
    const float e2[2] = {p2[0] - p0[0], p2[1] - p0[1]};
    const float corners[4][2] = {{mfRange[0], mfRange[2]},
                                 {mfRange[1], mfRange[2]},
                                 {mfRange[0], mfRange[3]},
                                 {mfRange[1], mfRange[3]}};
    for (const auto& c : corners)
        if (IsVertexInsidePolygon(c, p0, p1, p2, e0, e1, e2)) return true;
    return false;
}

// Counts only proper crossings. c and d must lie strictly on opposite sides of ab, and a and b
// strictly on opposite sides of cd, so touching or collinear segments give false.
bool Tree2D_cls::IsLineSegmentIntersect(const float* a, const float* b, const float* c,
                                        const float* d)
{
    const float abx = b[0] - a[0], aby = b[1] - a[1];
    const float cdx = d[0] - c[0], cdy = d[1] - c[1];
    const float sc = CrossZ(abx, aby, c[0] - a[0], c[1] - a[1]);
    const float sd = CrossZ(abx, aby, d[0] - a[0], d[1] - a[1]);
    if (!((sc > 0 && sd < 0) || (sc < 0 && sd > 0))) return false;
    const float sa = CrossZ(cdx, cdy, a[0] - c[0], a[1] - c[1]);
    const float sb = CrossZ(cdx, cdy, b[0] - c[0], b[1] - c[1]);
    return (sa > 0 && sb < 0) || (sa < 0 && sb > 0);
}

bool Tree2D_cls::IsBoxAndVerticesIntersect(const float* p0, const float* p1, const float* p2) const
{
    // The corners run around the box, so the corner pairs s and (s+1) mod 4 are its four sides.
    const float c[4][2] = {{mfRange[0], mfRange[2]},
                           {mfRange[1], mfRange[2]},
                           {mfRange[1], mfRange[3]},
                           {mfRange[0], mfRange[3]}};
    const float* edges[3][2] = {{p0, p1}, {p1, p2}, {p2, p0}};
    for (const auto& e : edges)
        for (int s = 0; s < 4; ++s)
            if (IsLineSegmentIntersect(e[0], e[1], c[s], c[(s + 1) % 4])) return true;
    return false;
}

bool Tree2D_cls::IsVertexInsideBox(const float* p) const
{
    // The bounds are inclusive, so a vertex on the box edge counts as inside.
    return mfRange[0] <= p[0] && p[0] <= mfRange[1] && mfRange[2] <= p[1] && p[1] <= mfRange[3];
}

bool Tree2D_cls::IsVerticesInsideBox(const float* p0, const float* p1, const float* p2) const
{
    return IsVertexInsideBox(p0) || IsVertexInsideBox(p1) || IsVertexInsideBox(p2);
}

bool Tree2D_cls::IsVerticesFullyOutsideBox(const float* p0, const float* p1, const float* p2) const
{
    // True only when all three vertices lie beyond the same side. A triangle outside across a
    // corner passes this check and is left to the later tests.
    return (p0[0] < mfRange[0] && p1[0] < mfRange[0] && p2[0] < mfRange[0]) ||
           (p0[0] > mfRange[1] && p1[0] > mfRange[1] && p2[0] > mfRange[1]) ||
           (p0[1] < mfRange[2] && p1[1] < mfRange[2] && p2[1] < mfRange[2]) ||
           (p0[1] > mfRange[3] && p1[1] > mfRange[3] && p2[1] > mfRange[3]);
}

int Tree2D_cls::GetNumNode() const
{
    // Counts this node and all nodes below it, for example 21 for a root at level 0 with maxLevel
    // 2.
    int n = 1;
    for (const auto& child : mpCChild)
        if (child) n += child->GetNumNode();
    return n;
}
