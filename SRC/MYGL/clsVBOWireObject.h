// Indexed line geometry (GL_LINES) in one vertex buffer and one index buffer.
#pragma once
#include <vector>

class VBOWireObject_cls {
public:
    VBOWireObject_cls() = default;
    ~VBOWireObject_cls();
    VBOWireObject_cls(const VBOWireObject_cls&) = delete;
    VBOWireObject_cls& operator=(const VBOWireObject_cls&) = delete;

    void Clear();
    static void DeleteVBOIfGenerated(unsigned int& name);
    void GenBuffers();
    void MakeVBO(float (*xyz)[3], int numVertex);
    // Fills the index buffer with mNumIndex indices.
    void MakeVBOIndex(unsigned int* indices);
    // Builds the buffers from scratch: Clear, GenBuffers, both arrays, nothing left bound.
    void Upload(std::vector<float>& xyz, std::vector<unsigned int>& indices);
    void PrepareClientState();
    void Draw(bool prepare);
    static void FinishClientState();

    unsigned int mVBOXYZ = 0;
    unsigned int mVBOIndex = 0;
    int mNumIndex = 0;
};
