/*
 * Keeps one set of GL buffers per streamline object and draws them as a single line strip.
 * SetVBOBuffer copies the render-ready positions, u coordinates, line indices and filter alphas
 * into four array buffers, and writes an element list 0 … n-1 into a fifth. It skips the upload
 * when the same data object with the same change counter was the last one uploaded. Draw then
 * binds these buffers: positions and u go through the fixed-function vertex and texture-coordinate
 * pointers. Line indices and alphas go through generic attributes looked up in whatever program
 * the shader controller made current. SetVBOBuffer must run first, because Draw only reads what
 * was uploaded.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawStreamline.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SIMDATA/clsStreamlineForRender.h"

DrawStreamline_cls::~DrawStreamline_cls()
{
    // Each nonzero name is deleted once, and then zeroed.
    for (unsigned int& name : mVBO) {
        if (name != 0) glDeleteBuffers(1, &name);
        name = 0;
    }
}

DrawStreamline_cls& DrawStreamline_cls::Of(Streamline_cls& object)
{
    // Made on first request and owned by the streamline object; the cast relies on the stored part
    // being one made here.
    if (!object.mpCDrawStreamline) object.mpCDrawStreamline.reset(new DrawStreamline_cls());
    return static_cast<DrawStreamline_cls&>(*object.mpCDrawStreamline);
}

namespace {

// Always deletes the old buffer and generates a new name rather than refilling, and leaves the new
// buffer bound on `target`; callers unbind afterwards.
void Renew(unsigned int& name, GLenum target, GLsizeiptr bytes, const void* data)
{
    if (name != 0) glDeleteBuffers(1, &name);
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    // An empty set keeps a buffer of no bytes: nothing is read from a missing array.
    glBufferData(target, bytes, bytes > 0 ? data : nullptr, GL_STATIC_DRAW);
}

}  // namespace

void DrawStreamline_cls::SetVBOBuffer(StreamlineForRender_cls* data)
{
    if (!data) return;
    // The first call always uploads, because mpUploaded starts null; after that, only a different
    // object or a changed counter does.
    if (data == mpUploaded && data->mChangeCounter == mUploadedCount) return;
    mpUploaded = data;
    mUploadedCount = data->mChangeCounter;
    // Never prepared (-1) or emptied: no vertex, and no array to read from.
    const bool filled = data->mpXYZ && data->mpU && data->mpIndex && data->mpAlpha;
    const GLsizeiptr n = filled && data->mNumVertex > 0 ? data->mNumVertex : 0;
    // Twelve bytes per vertex hold three floats, and four bytes hold one float or int; for
    // example, n = 100 gives 1200 bytes here and 400 bytes in each of the next three buffers.
    Renew(mVBO[VBO_POSITION], GL_ARRAY_BUFFER, 12 * n, data->mpXYZ);
    Renew(mVBO[VBO_COORD], GL_ARRAY_BUFFER, 4 * n, data->mpU);
    Renew(mVBO[VBO_LINE_INDEX], GL_ARRAY_BUFFER, 4 * n, data->mpIndex);
    Renew(mVBO[VBO_FILTER_ALPHA], GL_ARRAY_BUFFER, 4 * n, data->mpAlpha);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Identity indices, so the element buffer draws vertices in stored order; with n = 0 the
    // vector is empty and Renew gets no bytes.
    std::vector<GLuint> elements((size_t)n);
    for (GLsizeiptr i = 0; i < n; i++) elements[(size_t)i] = (GLuint)i;
    Renew(mVBO[VBO_ELEMENT], GL_ELEMENT_ARRAY_BUFFER, 4 * n, elements.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Draw uses this count both to choose whether to draw and to decide how much to draw.
    mElementNum = (int)n;
}

void DrawStreamline_cls::SetVBOElementArray(int n)
{
    // Does nothing before the first SetVBOBuffer has made the element buffer; only the element
    // list and its count change, and the vertex buffers stay as they are.
    if (mVBO[VBO_ELEMENT] == 0) return;
    if (n < 0) n = 0;
    std::vector<GLuint> elements((size_t)n);
    for (int i = 0; i < n; i++) elements[(size_t)i] = (GLuint)i;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mVBO[VBO_ELEMENT]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)4 * n, n > 0 ? elements.data() : nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    mElementNum = n;
}

void DrawStreamline_cls::Draw(StreamlineForRender_cls* data, int mode, float lineWidth, int mappingType,
                              int textureMode, int lights, int pass, int dissolve, double* clipMin, double* clipMax,
                              double* matrix, float smoothWidth, float thinning, int clipMode)
{
    (void)data;
    glLineWidth(lineWidth);
    CheckGLError("DrawStreamline");
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);

    ShaderParamEnsemble_cls ensemble(pass, dissolve, lights, textureMode);
    StreamlineBase_cls base(ensemble);
    // Each bound is used only when its pointer is given, so a null clipMin or clipMax leaves a box
    // of ±9999 on every axis.
    float lo[3] = {-9999.0f, -9999.0f, -9999.0f}, hi[3] = {9999.0f, 9999.0f, 9999.0f};
    for (int i = 0; i < 3; i++) {
        if (clipMin) lo[i] = (float)clipMin[i];
        if (clipMax) hi[i] = (float)clipMax[i];
    }
    // These point at local arrays, so they are only valid while the parameters are used inside
    // this call (the Begin… calls below).
    base.mpClipBoxMin = lo;
    base.mpClipBoxMax = hi;
    base.mpMatrix = matrix;
    base.mSmoothWidth = smoothWidth;
    base.mThinningFactor = thinning;
    base.mClipMode = clipMode;

    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (mode == 0) {
        StreamlineBasicParam_cls p;
        p.CopyFrom(base);
        if (shaders) shaders->BeginStreamlineBasic(&p);
    } else if (mode == 1) {
        StreamlineTriangleParam_cls p;
        p.CopyFrom(base);
        p.mLineWidth = lineWidth;
        p.mMappingType = mappingType;
        // Mode 1 also passes the current viewport to the triangle shader setup.
        glGetIntegerv(GL_VIEWPORT, p.mViewport);
        if (shaders) shaders->BeginStreamlineTriangle(&p);
        CheckGLError("!!");
    }
    // Read after Begin…, so it is the program just made current; with no shader controller it is 0
    // and no generic attribute is bound.
    const GLuint program = shaders ? shaders->mCurrentProgram : 0;

    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, mVBO[VBO_POSITION]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, mVBO[VBO_COORD]);
    glTexCoordPointer(1, GL_FLOAT, 0, nullptr);

    // Without a linked program the locations are -1 and the attributes are left alone.
    const GLint lineLoc = program != 0 ? glGetAttribLocation(program, "lineIndexAttrib") : -1;
    const GLint alphaLoc = program != 0 ? glGetAttribLocation(program, "filterAlphaAttrib") : -1;
    if (lineLoc >= 0) {
        glEnableVertexAttribArray((GLuint)lineLoc);
        glBindBuffer(GL_ARRAY_BUFFER, mVBO[VBO_LINE_INDEX]);
        // The integer variant keeps line indices as ints instead of converting them to float.
        glVertexAttribIPointer((GLuint)lineLoc, 1, GL_INT, 0, nullptr);
    }
    if (alphaLoc >= 0) {
        glEnableVertexAttribArray((GLuint)alphaLoc);
        glBindBuffer(GL_ARRAY_BUFFER, mVBO[VBO_FILTER_ALPHA]);
        glVertexAttribPointer((GLuint)alphaLoc, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
    }

    // Both modes need at least 4 elements. Mode 0 starts one GLuint into the element list and
    // draws n-2 elements: with n = 10 it draws elements 1…8, which is 7 segments. Mode 1 passes
    // all n elements to the adjacency strip, which also draws segments 1…8.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mVBO[VBO_ELEMENT]);
    // Both modes show the segments from vertex 1 to vertex n-2: the first and last vertices
    // are neighbours only.
    if (mode == 0 && mElementNum >= 4)
        glDrawElements(GL_LINE_STRIP, mElementNum - 2, GL_UNSIGNED_INT, (const void*)(sizeof(GLuint)));
    else if (mode == 1 && mElementNum >= 4)
        glDrawElements(GL_LINE_STRIP_ADJACENCY, mElementNum, GL_UNSIGNED_INT, nullptr);

    CheckGLError("DrawStreamLine!!");
    // The arrays are disabled and the buffers unbound before EndShader, so the generic attribute
    // locations still refer to the program that was used.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (lineLoc >= 0) glDisableVertexAttribArray((GLuint)lineLoc);
    if (alphaLoc >= 0) glDisableVertexAttribArray((GLuint)alphaLoc);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (shaders) shaders->EndShader();
    CheckGLError("DrawStreamLine!!");
}
