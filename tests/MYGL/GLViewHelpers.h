// Shared set-up of the GL tests of this folder: a cleared view of the test canvas, pixel
// counting and PNG output for a person to look at.
#pragma once
#include <gtest/gtest.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MYGL/clsGLPerspective.h"
#include "MYGL/clsPosition.h"
#include "support/GLTestContext.h"
#include "support/TestUtil.h"

namespace mygltest {

struct View {
    int w = 0;
    int h = 0;
};

// Makes the context current, resets the fixed-function state and clears to black.
inline View BeginView()
{
    auto& gl = hvtest::GLTestContext::Get();
    View v;
    if (!gl.IsOk()) return v;
    gl.Canvas()->GetClientSize(&v.w, &v.h);
    glViewport(0, 0, v.w, v.h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    while (glGetError() != GL_NO_ERROR) {
    }
    return v;
}

// A camera at (3, 2.5, 4) looking at the origin, with GL_LIGHT0 over the viewer's shoulder;
// depth test and lighting on.
inline void SetCameraAndLight(const View& v)
{
    PositionAndDirection_cls eye;
    eye.mPosition = Position_cls(3, 2.5, 4);
    eye.mDirection = Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0);
    eye.LookAtPivot();
    GLPerspective_cls::SetProjection(v.w, v.h);
    GLPerspective_cls::SetFrustum(v.w, v.h, 40, 0.5, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float light[4] = {2, 3, 4, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);  // in eye space: from upper right behind the viewer
    GLPerspective_cls::SetModelView(eye.mPosition, eye.mDirection);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

inline std::vector<unsigned char> Read(const View& v)
{
    glFinish();
    return hvtest::ReadPixelsRGBA(0, 0, v.w, v.h);
}

// Pixels of a rectangle (x0 <= x < x1, y0 <= y < y1, bottom row 0) that are not black.
inline int CountLit(const std::vector<unsigned char>& px, const View& v, int x0, int y0, int x1,
                    int y1)
{
    int n = 0;
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < v.h; ++y)
        for (int x = x0 < 0 ? 0 : x0; x < x1 && x < v.w; ++x) {
            const unsigned char* p = &px[((size_t)y * v.w + x) * 4];
            if (p[0] > 8 || p[1] > 8 || p[2] > 8) ++n;
        }
    return n;
}

inline const unsigned char* Pixel(const std::vector<unsigned char>& px, const View& v, int x, int y)
{
    return &px[((size_t)y * v.w + x) * 4];
}

// Extent of the lit pixels: left, right, bottom, top (inclusive).
inline std::vector<int> LitBounds(const std::vector<unsigned char>& px, const View& v)
{
    std::vector<int> b = {v.w, -1, v.h, -1};
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            const unsigned char* p = Pixel(px, v, x, y);
            if (p[0] > 8 || p[1] > 8 || p[2] > 8) {
                b[0] = b[0] < x ? b[0] : x;
                b[1] = b[1] > x ? b[1] : x;
                b[2] = b[2] < y ? b[2] : y;
                b[3] = b[3] > y ? b[3] : y;
            }
        }
    return b;
}

// Saves into the test's scratch folder; HVTEST_PNG_DIR keeps a copy for looking at.
inline void SavePng(const hvtest::TempDir& dir, const std::string& name,
                    const std::vector<unsigned char>& px, const View& v)
{
    EXPECT_TRUE(hvtest::SaveRGBAPng(dir.File(name), px, v.w, v.h));
    EXPECT_FALSE(hvtest::ReadFileBytes(dir.File(name)).empty());
    if (const char* keep = std::getenv("HVTEST_PNG_DIR"))
        hvtest::SaveRGBAPng(std::string(keep) + "/" + name, px, v.w, v.h);
}

}  // namespace mygltest
