// The wire box that volume boxes and isosurfaces draw around their data.
#pragma once

class BoxDraw_cls {
public:
    // Unlit, green for status 0, the named colours "Selected" (1) and "Active" (2), the shared
    // wire cube from -1 to 1 under the current matrices.
    static void GLDrawBox(int status);
};
