// A quadtree over the x-y extent of a triangle mesh: every node lists the triangles that touch
// its rectangle, so that a vertical-ray inside test looks only at the triangles of one cell.
// The whole tree is made with the root, in one block; refilling it only rebuilds the triangle
// lists.
#pragma once
#include <memory>
#include <vector>

class Tree2D_cls {
public:
    Tree2D_cls(int level, int maxLevel);
    ~Tree2D_cls();
    Tree2D_cls(const Tree2D_cls&) = delete;
    Tree2D_cls& operator=(const Tree2D_cls&) = delete;

    // Makes the nodes below down to maxLevel when the tree has none yet (a tree made with
    // maxLevel equal to its level waits for them until it is first filled).
    void MakeNodes(int maxLevel);
    // Frees the triangle lists of the node and its subtree; the nodes stay.
    void Clear();
    // The rectangle; children get their quarters (0 lower left, 1 lower right, 2 upper left,
    // 3 upper right).
    void SetRange(float xmin, float xmax, float ymin, float ymax);
    // The cell used for the point: descends while a node has children and triangles.
    const Tree2D_cls* GetPCTree(float x, float y) const;
    // Files the candidate triangles (numbers into corners, three corners each) that touch the
    // rectangle into this node (all of them at level 0), then into the children.
    void CheckTreeItem(const std::vector<unsigned>& candidates, const std::vector<unsigned>& corners,
                       const std::vector<float>& positions, int level);

    // Point-in-triangle in x-y, closed, for either winding; e0 = p0 - p1, e1 = p1 - p2,
    // e2 = p2 - p0.
    static bool IsVertexInsidePolygon(const float* q, const float* p0, const float* p1,
                                      const float* p2, const float* e0, const float* e1,
                                      const float* e2);
    // A corner of the rectangle lies in the closed triangle.
    bool IsBoxInsidePolygon(const float* p0, const float* p1, const float* p2) const;
    // The segments cross strictly (touching or collinear segments do not).
    static bool IsLineSegmentIntersect(const float* a, const float* b, const float* c,
                                       const float* d);
    // An edge of the triangle crosses a side of the rectangle.
    bool IsBoxAndVerticesIntersect(const float* p0, const float* p1, const float* p2) const;
    bool IsVertexInsideBox(const float* p) const;
    bool IsVerticesInsideBox(const float* p0, const float* p1, const float* p2) const;
    bool IsVerticesFullyOutsideBox(const float* p0, const float* p1, const float* p2) const;

    int GetNumNode() const;

    int mnLevel = 0;
    float mfRange[4] = {0, 0, 0, 0};  // xmin, xmax, ymin, ymax
    std::vector<unsigned> mVTriangle;
    int mnCount = 0;
    Tree2D_cls* mpCChild[4] = {nullptr, nullptr, nullptr, nullptr};

private:
    Tree2D_cls() = default;
    // Every node below this one, level by level, made in one allocation with the node: a
    // mesh's tree is one block instead of 1,364 separate nodes. Empty in the nodes it holds.
    std::unique_ptr<Tree2D_cls[]> mpCBlock;
};
