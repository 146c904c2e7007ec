/*
 * Forwards the 2D pixel-projection push and pop to the perspective class.
 */
#include "MYGL/clsMatrix2D.h"

#include "MYGL/clsGLPerspective.h"

void Matrix2D_cls::Push2DMatrix(int width, int height)
{
    GLPerspective_cls::Push2DMatrix(width, height);
}

void Matrix2D_cls::Pop2DMatrix()
{
    GLPerspective_cls::Pop2DMatrix();
}
