// The vertex buffers of a streamline object: the render-ready vertices of one displayed time
// copied into five buffers (positions, u coordinates, line indices, filter alphas and an
// element list), and the draw call that shows them as one line strip, either plainly through
// "StreamlineBasic" or widened into polygons by "StreamlineTriangles". GUI thread, with the
// canvas's context current; the buffers are deleted with the drawer.
#pragma once
#include "CORE/clsDrawPart.h"
#include "MYGL/clsGLExtention.h"

class Streamline_cls;
class StreamlineForRender_cls;

class DrawStreamline_cls : public DrawPart_cls, public GLCheckError_cls {
public:
    enum { VBO_POSITION, VBO_COORD, VBO_LINE_INDEX, VBO_FILTER_ALPHA, VBO_ELEMENT, VBO_NUM };

    DrawStreamline_cls() = default;
    DrawStreamline_cls(const DrawStreamline_cls&) = delete;
    DrawStreamline_cls& operator=(const DrawStreamline_cls&) = delete;
    ~DrawStreamline_cls() override;

    // The object's drawer, made on first use.
    static DrawStreamline_cls& Of(Streamline_cls& object);

    // Replaces all five buffers unless the data and their preparation count are those of the
    // last upload. Data never prepared (count -1) upload as an empty set.
    void SetVBOBuffer(StreamlineForRender_cls* data);
    // Refills the existing element buffer with 0 ... n-1.
    void SetVBOElementArray(int n);
    // Draws the buffers of the last upload; `data` is not consulted. Mode 0 line strips, mode 1
    // polygon lines; other modes draw nothing.
    void Draw(StreamlineForRender_cls* data, int mode, float lineWidth, int mappingType, int textureMode, int lights,
              int pass, int dissolve, double* clipMin, double* clipMax, double* matrix, float smoothWidth,
              float thinning, int clipMode);

    StreamlineForRender_cls* mpUploaded = nullptr;
    int mUploadedCount = -1;
    int mElementNum = 0;
    unsigned int mVBO[VBO_NUM] = {0, 0, 0, 0, 0};
};
