// 8-bit text in window pixels with a GLUT bitmap font, one or several lines.
#pragma once
#include "MYGL/clsMatrix2D.h"

class GLStrings2D_cls : public Matrix2D_cls {
public:
    void SetWindowGeometry(int width, int height)
    {
        mWidth = width;
        mHeight = height;
    }
    void Push2DMatrix() { Matrix2D_cls::Push2DMatrix(mWidth, mHeight); }
    // mode 1 counts y from the top edge and writes later lines below; mode 0 counts from the
    // bottom and writes them above. Draws nothing before GLUT has been initialised.
    void Draw(void* font, const char* text, int x, int y, int mode);

    int mWidth = 0;
    int mHeight = 0;
};
