// OpenGL texture objects: the common record (name, size, bit depth, filters, wrap), its 1-D
// and 2-D forms, and the 2-D screen drawing in a pixel projection.
#pragma once
#include <GL/gl.h>

#include <cstdint>

#include "MYGL/clsMatrix2D.h"

class TextureBaseBase_cls {
public:
    explicit TextureBaseBase_cls(GLenum target);
    ~TextureBaseBase_cls();
    TextureBaseBase_cls(const TextureBaseBase_cls&) = delete;
    TextureBaseBase_cls& operator=(const TextureBaseBase_cls&) = delete;

    // Deletes the GL texture; false when there was none.
    bool ClearImage();
    // Deletes a texture name that a model object holds without a texture object.
    static void DeleteName(unsigned int name);
    // Memory estimate for the caches: three channels of mDepth bits per texel (64-bit).
    int64_t GetByte();
    // Unpack alignment that divides a row of the given width.
    void SetAlignment(int width);
    void GenerateAndBindTexture();
    void BindTexture();
    // One transparent black texel; the texture stays bound.
    void SetEmptyImage();

    GLenum mTarget;
    int mLoadStamp = 0;
    int mDepth = 0;
    GLenum mMinFilter = GL_LINEAR;
    GLenum mMagFilter = GL_LINEAR;
    // Sampling settings of the last file load; 0 (no filter or wrap has it) means never loaded.
    GLenum mLoadedMinFilter = 0;
    GLenum mLoadedMagFilter = 0;
    GLuint mTexName = 0;
    GLenum mWrap = GL_CLAMP_TO_EDGE;
    GLenum mLoadedWrap = 0;
    int mWidth = 0;
    int mHeight = 0;
};

class TextureBase1D_cls : public TextureBaseBase_cls {
public:
    TextureBase1D_cls() : TextureBaseBase_cls(GL_TEXTURE_1D) {}
};

class TextureBase_cls : public TextureBaseBase_cls, public Matrix2D_cls {
public:
    TextureBase_cls() : TextureBaseBase_cls(GL_TEXTURE_2D) {}

    // Pixel projection of w x h; -1 takes the texture's own width or height.
    void Push2DMatrix(int w, int h);
    void GetFittingGeom(int w, int h, int mode, int& x, int& y, int& qw, int& qh);
    void DrawOnScreen2D(int viewW, int viewH, int w, int h, int x, int y, bool noBlend, float du,
                        float dv, int envMode);
    void DrawOnScreen2DFit(int w, int h, int mode, bool noBlend, int shift);
    void ConvertScrCoordToTexCoord(int w, int h, int mode, int shift, double sx, double sy,
                                   double& tx, double& ty);
};
