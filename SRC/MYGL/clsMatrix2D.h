// Mix-in with the pixel-projection push and pop for 2D drawing in window pixels.
#pragma once

class Matrix2D_cls {
public:
    // Pushes both matrices and sets a projection of width x height pixels, origin bottom left;
    // the viewport is set too and is not restored by the pop.
    void Push2DMatrix(int width, int height);
    void Pop2DMatrix();
};
