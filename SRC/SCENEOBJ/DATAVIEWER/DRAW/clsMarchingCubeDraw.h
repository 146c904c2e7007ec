// The GL side of the marching-cubes extractor: the upload of its blocks into their mesh
// stores and the drawing of the surface, immediately from the block arrays or from the
// stores, and of one block's shadow volume.
#pragma once

class MarchingCube_cls;

class MarchingCubeDraw_cls {
public:
    // Fills every non-empty block's store (with adjacency when asked) and uploads it, unless
    // the stores already hold this extraction with this adjacency choice.
    static void SetVBO(MarchingCube_cls& mc, bool adjacency);
    // All blocks: from the stores (useVBO) or as immediate triangles, in [0, 1] coordinates.
    static void GLDraw(MarchingCube_cls& mc, bool useVBO);
    // One block's store as triangles with adjacency, for the shadow-volume program.
    static void GLDrawSV(MarchingCube_cls& mc, int block);
};
