// A push button drawn with GL in a corner of a canvas: lights up under the pointer, dims while
// pressed, and reports a click when released over itself.
#pragma once
#include <GL/gl.h>

#include <cstdint>

class wxImage;

class GLButton_cls {
public:
    // corner: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; margins in pixels.
    GLButton_cls(int corner, int marginX, int marginY);
    ~GLButton_cls();
    GLButton_cls(const GLButton_cls&) = delete;
    GLButton_cls& operator=(const GLButton_cls&) = delete;

    // Uploads the icon (context current); mirror puts the icon's bottom row first.
    void MakeTextureFromImage(const wxImage& image, bool mirror);
    // Draws in a pixel projection of the canvas, origin bottom-left.
    void DrawButton(bool unused);
    bool CheckButtonDown(int x, int y);
    bool CheckButtonUp(int x, int y);
    // Pointer coordinates: origin top-left, y down; borders are outside.
    bool IsMouseOnButton(int x, int y) const;
    // Hover tracking; true when the look changed.
    bool UpdateStatus(int canvasW, int canvasH, int x, int y);
    void SetCanvasSize(int canvasW, int canvasH)
    {
        mCanvasWidth = (uint32_t)canvasW;
        mCanvasHeight = (uint32_t)canvasH;
    }
    int GetCoordYFromGLtoWX(int y) const { return (int)mCanvasHeight - y; }

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mCanvasWidth = 0;
    uint32_t mCanvasHeight = 0;
    GLuint mTexture = 0;
    bool mbHover = false;
    bool mbPressed = false;
    int mCorner;
    int mMarginX;
    int mMarginY;

private:
    void GetRect(int& left, int& right, int& top, int& bottom) const;
};
