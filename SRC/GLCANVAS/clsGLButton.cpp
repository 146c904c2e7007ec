/*
 * Implements a corner button: uploads an icon as an RGBA texture, places its rectangle in a corner
 * of the canvas, tracks hover and press from pointer events and draws it with GL. Placement uses
 * the canvas size last given to SetCanvasSize, which UpdateStatus also sets. A click needs
 * CheckButtonDown over the button followed by CheckButtonUp over it.
 */
#include "GLCANVAS/clsGLButton.h"

#include <wx/image.h>

#include <vector>

#include "GLCANVAS/clsOverlayImage.h"
#include "WIDGETCTRL/WX/myArtProv.h"

GLButton_cls::GLButton_cls(int corner, int marginX, int marginY)
    : mCorner(corner), mMarginX(marginX), mMarginY(marginY)
{
}

GLButton_cls::~GLButton_cls()
{
    // The texture belongs to the shared context, which may already be gone at shutdown; a
    // texture name is released with the context.
}

void GLButton_cls::MakeTextureFromImage(const wxImage& source, bool mirror)
{
    if (!source.IsOk()) return;
    glEnable(GL_TEXTURE_2D);
    // The texture name is made once and reused by later uploads.
    if (!mTexture) glGenTextures(1, &mTexture);
    // Works on a copy, so the mask conversion and the alpha set-up leave the caller's image as it
    // is.
    wxImage image = mirror ? source.Mirror(false) : source.Copy();
    mWidth = (uint32_t)image.GetWidth();
    mHeight = (uint32_t)image.GetHeight();
    if (image.HasMask()) MyArtProvider::ConvertMaskToAlpha(image);
    // Alpha is added here when missing, so the 255 fallback below is taken only if GetAlpha still
    // gives null.
    if (!image.HasAlpha()) image.InitAlpha();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    // wxImage keeps RGB and alpha apart; they are interleaved here, and a 16 x 16 icon takes 1024
    // bytes.
    std::vector<unsigned char> rgba((size_t)mWidth * mHeight * 4);
    for (size_t i = 0; i < (size_t)mWidth * mHeight; ++i) {
        rgba[i * 4 + 0] = rgb[i * 3 + 0];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = alpha ? alpha[i] : 255;
    }
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)mWidth, (GLsizei)mHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    // Unbound afterwards so later texturing does not pick up the icon.
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GLButton_cls::GetRect(int& left, int& right, int& top, int& bottom) const
{
    const int W = (int)mCanvasWidth, H = (int)mCanvasHeight, w = (int)mWidth, h = (int)mHeight;
    switch (mCorner) {
    // Example: corner 1 on an 800-wide canvas with a 32-wide icon and no margin puts left at 768.
    case 0: left = mMarginX; top = mMarginY; break;
    case 1: left = W - w - mMarginX; top = mMarginY; break;
    case 2: left = mMarginX; top = H - mMarginY - h; break;
    case 3: left = W - w - mMarginX; top = H - mMarginY - h; break;
    // Any other corner value puts the button at the left edge, resting on the bottom.
    default: left = 0; top = H - h; break;
    }
    right = left + w;
    bottom = top + h;
}

bool GLButton_cls::IsMouseOnButton(int x, int y) const
{
    int left, right, top, bottom;
    GetRect(left, right, top, bottom);
    // Strict comparisons: a pointer exactly on an edge is outside.
    return left < x && x < right && top < y && y < bottom;
}

bool GLButton_cls::CheckButtonDown(int x, int y)
{
    // A press off the button clears any earlier pressed state.
    mbPressed = IsMouseOnButton(x, y);
    return mbPressed;
}

bool GLButton_cls::CheckButtonUp(int x, int y)
{
    // A release counts as a click only after a press on the button; the pressed state is cleared
    // on every path.
    if (!mbPressed) return false;
    mbPressed = false;
    return IsMouseOnButton(x, y);
}

bool GLButton_cls::UpdateStatus(int canvasW, int canvasH, int x, int y)
{
    SetCanvasSize(canvasW, canvasH);
    if (IsMouseOnButton(x, y)) {
        const bool changed = !mbHover;
        mbHover = true;
        return changed;
    }
    // Leaving the button while pressed drops both states, so a later release is no click.
    if (mbPressed) {
        mbHover = false;
        mbPressed = false;
        return true;
    }
    const bool changed = mbHover;
    mbHover = false;
    return changed;
}

void GLButton_cls::DrawButton(bool)
{
    if (!mTexture) return;
    // GL pixels: origin at the bottom-left of the canvas.
    int left, right, top, bottom;
    GetRect(left, right, top, bottom);
    // Flips the top-left pointer rectangle to GL's bottom-left origin: on a 600-high canvas a
    // bottom of 40 gives y 560.
    const int x = left, y = (int)mCanvasHeight - bottom;
    const int w = (int)mWidth, h = (int)mHeight;
    // All attributes are saved, so the texture, blend and colour changes below end at glPopAttrib.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (mbHover) {
        // Hover draws a dark filled quad with texturing off, then a border on half-pixel centres.
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.2f, 0.2f, 0.3f, 1.0f);
        DrawTexturedQuad(x, y, w, h);
        glColor4f(0.3f, 0.3f, 0.5f, 1.0f);
        glBegin(GL_LINE_LOOP);
        glVertex2f(x + 0.5f, y + 0.5f);
        glVertex2f(x + w - 0.5f, y + 0.5f);
        glVertex2f(x + w - 0.5f, y + h - 0.5f);
        glVertex2f(x + 0.5f, y + h - 0.5f);
        glEnd();
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Modulate multiplies the icon by the current colour, so the 0.8 grey dims it while pressed.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (mbPressed)
        glColor4f(0.8f, 0.8f, 0.8f, 1.0f);
    else
        glColor4f(1.0f, 1.0f, 1.1f, 1.0f);
    DrawTexturedQuad(x, y, w, h);
    glPopAttrib();
}
