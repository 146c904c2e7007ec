// Shared helpers of the viewport tests: reading a render buffer back, naming the colour of a
// pixel, and keeping a picture for a person to look at.
#pragma once
#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MYGL/clsFBO.h"
#include "support/GLTestContext.h"

namespace canvastest {

struct Image {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgba;  // bottom row first, as GL gives it
    const unsigned char* At(int x, int y) const { return &rgba[((size_t)y * w + x) * 4]; }
    // Pixel at (fx, fy) of the width and height, y up.
    const unsigned char* AtF(double fx, double fy) const
    {
        int x = (int)(fx * w), y = (int)(fy * h);
        x = x < 0 ? 0 : x >= w ? w - 1 : x;
        y = y < 0 ? 0 : y >= h ? h - 1 : y;
        return At(x, y);
    }
};

// The colour texture of a built buffer, read straight from its frame buffer.
inline Image ReadFBO(FBO_cls* fbo)
{
    Image img;
    img.w = fbo->mWidthFBO;
    img.h = fbo->mHeightFBO;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->mFramebuffer);
    img.rgba = hvtest::ReadPixelsRGBA(0, 0, img.w, img.h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    return img;
}

// Reads the window's back buffer of the current context.
inline Image ReadWindow(int w, int h)
{
    Image img;
    img.w = w;
    img.h = h;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    img.rgba = hvtest::ReadPixelsRGBA(0, 0, w, h);
    return img;
}

inline bool Keep(const std::string& name, const Image& img)
{
    return hvtest::SaveTestPicture(name, img.rgba, img.w, img.h);
}

// One letter for the colour of a pixel: r g b c m y w (white) k (black) or ? (mixed).
inline char ColourName(const unsigned char* p)
{
    const bool r = p[0] > 160, g = p[1] > 160, b = p[2] > 160;
    const bool lr = p[0] < 80, lg = p[1] < 80, lb = p[2] < 80;
    if (r && lg && lb) return 'r';
    if (lr && g && lb) return 'g';
    if (lr && lg && b) return 'b';
    if (lr && g && b) return 'c';
    if (r && lg && b) return 'm';
    if (r && g && lb) return 'y';
    if (r && g && b) return 'w';
    if (lr && lg && lb) return 'k';
    return '?';
}

}  // namespace canvastest
