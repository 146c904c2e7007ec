/*
 * Combines the left- and right-eye FBOs into stereo output. MergeStereogram renders into the
 * output FBO either an anaglyph (types 4 and 5, each eye drawn through its own colour mask) or a
 * side-by-side image (type 6, each eye squeezed to half the width). DrawScanLineOnScreen draws eye
 * 0 in full, then eye 1 only where a stencil pattern of every second row holds 1.
 */
#include "GLCANVAS/clsStereogram.h"

#include <GL/gl.h>

#include "MYGL/clsFBO.h"
#include "MYGL/clsGLPerspective.h"

void Stereogram_cls::MergeStereogram(FBO_cls** eyes, FBO_cls* output, int eyeType)
{
    if (!eyes || !eyes[0] || !eyes[1] || !output) return;
    // The output width serves as both dimensions, so the output is treated as square.
    const int s = output->mWidthFBO;
    output->Begin(true, false);
    if (eyeType == 4 || eyeType == 5) {
        DrawAnaglyph(eyes, eyeType, s);
    } else if (eyeType == 6) {
        DrawSideBySide(eyes, s);
    }
    // Other types (quad buffering among them) leave the cleared image.
    output->End();
}

void Stereogram_cls::DrawAnaglyph(FBO_cls** eyes, int eyeType, int size)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Cleared to opaque black so that channels masked out for both eyes stay zero.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    for (int eye = 0; eye < 2; ++eye) {
        ColorMaskBegin(eye, eyeType);
        eyes[eye]->DrawOnScreen2D(size, size, size, size, 0, 0, true, 0, 0, GL_DECAL);
        ColorMaskEnd();
    }
    glPopAttrib();
}

void Stereogram_cls::DrawSideBySide(FBO_cls** eyes, int size)
{
    // For size 512 each eye is 256 wide, at x 0 and x 256; an odd size such as 511 leaves the last
    // column undrawn.
    const int half = size / 2;
    eyes[0]->DrawOnScreen2D(size, size, half, size, 0, 0, false, 0, 0, GL_DECAL);
    eyes[1]->DrawOnScreen2D(size, size, half, size, half, 0, false, 0, 0, GL_DECAL);
}

void Stereogram_cls::ColorMaskBegin(int eye, int eyeType)
{
    glColor4f(1, 1, 1, 1);
    if (eyeType == 4) {
        // Type 4 writes red for eye 0 and green and blue for eye 1; type 5 writes red and green,
        // then blue; alpha stays writable in both.
        if (eye == 0)
            glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
        else
            glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else if (eyeType == 5) {
        if (eye == 0)
            glColorMask(GL_TRUE, GL_TRUE, GL_FALSE, GL_TRUE);
        else
            glColorMask(GL_FALSE, GL_FALSE, GL_TRUE, GL_TRUE);
    }
}

void Stereogram_cls::ColorMaskEnd()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Stereogram_cls::MakeStripePatternOnStencil(int w, int h, bool odd)
{
    GLPerspective_cls::Push2DMatrix(w, h);
    // The stencil is cleared to 0, and every line fragment writes 1, while colour and depth writes
    // are off so that only the stencil changes.
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, ~0u);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glLineWidth(1);
    glBegin(GL_LINES);
    // Lines through pixel centres, so that each covers exactly its row.
    for (int y = odd ? 1 : 0; y < h; y += 2) {
        glVertex2f(0.0f, y + 0.5f);
        glVertex2f((float)w, y + 0.5f);
    }
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Back to keep, so later draws test the pattern without altering it.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    GLPerspective_cls::Pop2DMatrix();
}

void Stereogram_cls::StencilMaskBegin(int w, int h)
{
    // Must be paired with StencilMaskEnd, which pops these attributes.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_STENCIL_TEST);
    MakeStripePatternOnStencil(w, h, false);
    glStencilFunc(GL_EQUAL, 1, ~0u);
}

void Stereogram_cls::StencilMaskEnd()
{
    glDisable(GL_STENCIL_TEST);
    glPopAttrib();
}

void Stereogram_cls::DrawScanLineOnScreen(FBO_cls** eyes, int w, int h, int fit, int offset)
{
    if (!eyes || !eyes[0] || !eyes[1]) return;
    eyes[0]->DrawOnScreen2DFit(w, h, fit, false, offset);
    StencilMaskBegin(w, h);
    // Eye 1 passes only where the stencil equals 1, that is on the stripe rows.
    eyes[1]->DrawOnScreen2DFit(w, h, fit, false, offset);
    StencilMaskEnd();
}
