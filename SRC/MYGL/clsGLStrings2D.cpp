/*
 * Writes text in window pixels with a GLUT bitmap font inside a pushed pixel projection, moving 24
 * pixels to a new line at each newline.
 */
#include "MYGL/clsGLStrings2D.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cstring>

void GLStrings2D_cls::Draw(void* font, const char* text, int x, int y, int mode)
{
    Matrix2D_cls::Push2DMatrix(mWidth, mHeight);
    // GLUT ends the whole program when its characters are asked for before glutInit.
    if (text && font && glutGet(GLUT_INIT_STATE)) {
        // Mode 1 example: a height of 600 and y of 0 put the first baseline at 588.
        int rasterY = mode == 1 ? mHeight - y - 12 : y;
        const int step = mode == 0 ? 24 : -24;
        glRasterPos2i(x, rasterY);
        const size_t n = std::strlen(text);
        for (size_t i = 0; i < n; ++i) {
            const char c = text[i];
            if (c == '\n') {
                rasterY += step;
                glRasterPos2i(x, rasterY);
            }
            glutBitmapCharacter(font, (signed char)c);
        }
    }
    Matrix2D_cls::Pop2DMatrix();
}
