// GL error reporting shared by every drawing class, and the GL calls beyond 1.1 that the whole
// program uses (separate blend factors, colour clamping, whole-texture copies).
#pragma once

// Mix-in: logs one pending GL error under the caller's label.
class GLCheckError_cls {
public:
    // True when no error was pending; otherwise logs "error = <code>::<name>::<tag>" and
    // returns false. Takes one error per call; further pending errors wait for the next check.
    bool CheckGLError(const char* tag);
};

class GLExtentions_cls {
public:
    GLExtentions_cls();
    void InitializeFunctions();
    void BlendFuncSeparate(int srcRGB, int dstRGB, int srcAlpha, int dstAlpha);
    // Sets read, vertex and fragment colour clamping to the value (GL_FALSE turns it off).
    void ClampColor(int value);
    // Whether the current context copies between textures directly (GL 4.3 or
    // GL_ARB_copy_image); asked once, when a context is current.
    bool HasCopyImage();
    // Copies level 0 of one 2-D texture into another of the same size and format, w x h texels
    // from the origin: colour textures or, with depth set, depth textures. Without the direct
    // copy it blits through two frame buffers; the bound frame buffers stay as they were.
    void CopyTexture2D(unsigned int source, unsigned int destination, int w, int h, bool depth);

    int mnCopyImage = -1;  // -1 not asked yet, 0 blit, 1 direct copy
};
