/*
 * Holds a position buffer and an index buffer of line segments: Upload replaces both, Draw sets up
 * the fixed-function vertex array and draws GL_LINES, and FinishClientState unbinds afterward.
 */
#include "MYGL/clsVBOWireObject.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "MYGL/clsVBOBaseObject.h"

VBOWireObject_cls::~VBOWireObject_cls()
{
    Clear();
}

void VBOWireObject_cls::DeleteVBOIfGenerated(unsigned int& name)
{
    VBOBaseObject_cls::DeleteVBOIfGenerated(name);
}

void VBOWireObject_cls::Clear()
{
    DeleteVBOIfGenerated(mVBOXYZ);
    DeleteVBOIfGenerated(mVBOIndex);
}

void VBOWireObject_cls::GenBuffers()
{
    glGenBuffers(1, &mVBOXYZ);
    glGenBuffers(1, &mVBOIndex);
}

void VBOWireObject_cls::MakeVBO(float (*xyz)[3], int numVertex)
{
    if (numVertex < 0) numVertex = 0;
    glBindBuffer(GL_ARRAY_BUFFER, mVBOXYZ);
    // 12 bytes per vertex, three 4-byte floats; a negative count gives an empty buffer.
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)numVertex * 12, xyz, GL_STATIC_DRAW);
}

void VBOWireObject_cls::MakeVBOIndex(unsigned int* indices)
{
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mVBOIndex);
    // 4 bytes per index, counted from mNumIndex, so Upload sets that first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(mNumIndex > 0 ? mNumIndex : 0) * 4, indices,
                 GL_STATIC_DRAW);
}

void VBOWireObject_cls::Upload(std::vector<float>& xyz, std::vector<unsigned int>& indices)
{
    // Deleting first means a second Upload leaves no earlier buffers behind.
    Clear();
    GenBuffers();
    mNumIndex = (int)indices.size();
    MakeVBO(reinterpret_cast<float(*)[3]>(xyz.data()), (int)(xyz.size() / 3));
    MakeVBOIndex(indices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void VBOWireObject_cls::PrepareClientState()
{
    // Only positions are read; arrays left enabled by other drawing are turned off.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, mVBOXYZ);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mVBOIndex);
}

void VBOWireObject_cls::Draw(bool prepare)
{
    if (prepare) PrepareClientState();
    // Nothing to draw before the shape is built.
    if (mVBOIndex == 0 || mNumIndex <= 0) return;
    // Each index pair is one segment: six indices draw three lines.
    glDrawElements(GL_LINES, mNumIndex, GL_UNSIGNED_INT, nullptr);
}

void VBOWireObject_cls::FinishClientState()
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
