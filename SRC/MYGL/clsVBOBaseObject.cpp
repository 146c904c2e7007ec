/*
 * Holds one mesh in GL buffers: a position buffer, a normal buffer, up to four texture-coordinate
 * buffers, and two index lists (triangles, adjacency), each split into element-buffer chunks.
 * Upload goes Clear, GenBuffersVertex, MakeVBO, then GenBuffersIndice and MakeVBOIndices*;
 * UploadMeshData runs this order for a VBOMeshData_cls. mNumIndexTriangle and mNumIndexAdjacent
 * must be set before GenBuffersIndice, which sizes the chunks from them. Drawing sets the client
 * arrays for a chunk with PrepareClientState, calls Draw and ends with FinishClientState. A
 * single-chunk mesh can instead use BindVertexArray, DrawFast and UnbindVertexArray.
 */
#include "MYGL/clsVBOBaseObject.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstring>

void VBOMeshData_cls::Allocate(int numVertex, int numUV, int numTriangle)
{
    // Negative counts become 0, so every array is just empty.
    if (numVertex < 0) numVertex = 0;
    if (numTriangle < 0) numTriangle = 0;
    mXYZ.assign((size_t)numVertex * 3, 0.0f);
    mNormal.assign((size_t)numVertex * 3, 0.0f);
    // Sets at or above numUV are cleared, so GetUV returns null for them and MakeVBO skips them.
    for (int i = 0; i < 4; ++i) {
        if (i < numUV)
            mUV[i].assign((size_t)numVertex * 2, 0.0f);
        else
            mUV[i].clear();
    }
    mTriangle.assign((size_t)numTriangle * 3, 0u);
    // Six entries per triangle for GL_TRIANGLES_ADJACENCY, all marked 0xFFFFFFFF as records still
    // to build.
    mAdjacent.assign((size_t)numTriangle * 6, 0xFFFFFFFFu);
    mNumVertex = numVertex;
    mNumTriangle = numTriangle;
}

float (*VBOMeshData_cls::GetUV(int set))[2]
{
    if (set < 0 || set > 3 || mUV[set].empty()) return nullptr;
    return reinterpret_cast<float(*)[2]>(mUV[set].data());
}

// Every name starts at 0, which Clear and the delete helpers read as "not generated".
VBOBaseObject_cls::VBOBaseObject_cls()
    : mVBOXYZ(0), mVBONormal(0), mVBOUV{0, 0, 0, 0}, mVAO{0, 0}, mbNormal(false), mNumIndexTriangle(0),
      mNumIndexAdjacent(0)
{
}

VBOBaseObject_cls::~VBOBaseObject_cls()
{
    Clear();
}

void VBOBaseObject_cls::DeleteVBOIfGenerated(unsigned int& name)
{
    // Setting the name back to 0 makes a second delete do nothing.
    if (name != 0) {
        glDeleteBuffers(1, &name);
        name = 0;
    }
}

void VBOBaseObject_cls::DeleteVVBOIfGenerated(std::vector<unsigned int>& names)
{
    if (!names.empty()) {
        glDeleteBuffers((GLsizei)names.size(), names.data());
        names.clear();
    }
}

void VBOBaseObject_cls::Clear()
{
    // The vertex array objects are deleted first; a later BindVertexArray makes them again.
    for (unsigned int& name : mVAO) {
        if (name != 0) glDeleteVertexArrays(1, &name);
        name = 0;
    }
    DeleteVBOIfGenerated(mVBOXYZ);
    DeleteVBOIfGenerated(mVBONormal);
    for (unsigned int& name : mVBOUV) DeleteVBOIfGenerated(name);
    DeleteVVBOIfGenerated(mVVBOTriangle);
    DeleteVVBOIfGenerated(mVVBOAdjacent);
    // Reset so that a later upload without normals does not enable a normal array with no data.
    mbNormal = false;
}

void VBOBaseObject_cls::GenBuffersVertex(int numUV)
{
    glGenBuffers(1, &mVBOXYZ);
    glGenBuffers(1, &mVBONormal);
    // At most four sets fit mVBOUV; numUV 0 or less generates none.
    if (numUV > 4) numUV = 4;
    for (int i = 0; i < numUV; ++i) glGenBuffers(1, &mVBOUV[i]);
}

void VBOBaseObject_cls::MakeVBO(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                                float (*uv1)[2], float (*uv2)[2], float (*uv3)[2], int numVertex)
{
    if (numVertex < 0) numVertex = 0;
    // Widening to GLsizeiptr before multiplying keeps n * 12 from overflowing int.
    const GLsizeiptr n = numVertex;
    glBindBuffer(GL_ARRAY_BUFFER, mVBOXYZ);
    // 12 bytes per vertex for three floats; texture sets below use 8 for two.
    glBufferData(GL_ARRAY_BUFFER, n * 12, xyz, GL_STATIC_DRAW);
    // A null normal array leaves the normal buffer without data and mbNormal unchanged.
    if (normal) {
        glBindBuffer(GL_ARRAY_BUFFER, mVBONormal);
        glBufferData(GL_ARRAY_BUFFER, n * 12, normal, GL_STATIC_DRAW);
        mbNormal = true;
    }
    float (*uv[4])[2] = {uv0, uv1, uv2, uv3};
    for (int i = 0; i < 4; ++i) {
        // A set whose buffer was never generated has nowhere to go.
        if (!uv[i] || mVBOUV[i] == 0) continue;
        glBindBuffer(GL_ARRAY_BUFFER, mVBOUV[i]);
        glBufferData(GL_ARRAY_BUFFER, n * 8, uv[i], GL_STATIC_DRAW);
    }
}

unsigned int* VBOBaseObject_cls::GetPNewTriangle()
{
    // Sized in indices, not triangles; the caller fills it and deletes it with delete[].
    return new unsigned int[mNumIndexTriangle > 0 ? mNumIndexTriangle : 0];
}

unsigned int* VBOBaseObject_cls::GetPNewAdjucent()
{
    const int n = mNumIndexAdjacent > 0 ? mNumIndexAdjacent : 0;
    unsigned int* p = new unsigned int[n];
    // Prefilled with 0xFFFFFFFF so that every adjacency record counts as still to build.
    for (int i = 0; i < n; ++i) p[i] = 0xFFFFFFFFu;
    return p;
}

int VBOBaseObject_cls::GetNumChunk(int total)
{
    if (total <= 0) return 0;
    // For example, 1000 indices give 1 chunk; 393216 give 2, the second empty; 800000 give 3,
    // holding 393216, 393216 and 13568.
    return total / msNumIndexPerChunk + 1;
}

std::vector<unsigned int> VBOBaseObject_cls::GetChunkCounts(int total)
{
    std::vector<unsigned int> counts((size_t)GetNumChunk(total));
    for (size_t i = 0; i < counts.size(); ++i) {
        const int rest = total - msNumIndexPerChunk * (int)i;
        counts[i] = (unsigned int)(rest < msNumIndexPerChunk ? rest : msNumIndexPerChunk);
    }
    return counts;
}

void VBOBaseObject_cls::GenBuffersIndice()
{
    mVNumIndexTriangle = GetChunkCounts(mNumIndexTriangle);
    mVNumIndexAdjacent = GetChunkCounts(mNumIndexAdjacent);
    mVVBOTriangle.assign(mVNumIndexTriangle.size(), 0u);
    mVVBOAdjacent.assign(mVNumIndexAdjacent.size(), 0u);
    // Names are generated for each chunk, including an empty last chunk.
    if (!mVVBOTriangle.empty()) glGenBuffers((GLsizei)mVVBOTriangle.size(), mVVBOTriangle.data());
    if (!mVVBOAdjacent.empty()) glGenBuffers((GLsizei)mVVBOAdjacent.size(), mVVBOAdjacent.data());
}

static void UploadChunks(const std::vector<unsigned int>& names,
                         const std::vector<unsigned int>& counts, const unsigned int* indices)
{
    for (size_t i = 0; i < names.size() && i < counts.size(); ++i) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[i]);
        // Four bytes per index; chunk i starts msNumIndexPerChunk * i entries into the array.
        // Indices are not rebased, because every chunk draws from the same vertex buffers.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)counts[i] * 4,
                     indices + (size_t)VBOBaseObject_cls::msNumIndexPerChunk * i, GL_STATIC_DRAW);
    }
}

void VBOBaseObject_cls::MakeVBOIndicesTriangle(unsigned int* indices)
{
    // An empty list or null array uploads nothing, and the chunk buffers keep no data.
    if (mNumIndexTriangle <= 0 || !indices) return;
    UploadChunks(mVVBOTriangle, mVNumIndexTriangle, indices);
}

void VBOBaseObject_cls::MakeVBOIndicesAdjacent(unsigned int* indices)
{
    if (mNumIndexAdjacent <= 0 || !indices) return;
    UploadChunks(mVVBOAdjacent, mVNumIndexAdjacent, indices);
}

void VBOBaseObject_cls::UploadMeshData(VBOMeshData_cls& data, int numUV)
{
    // Clear first, so the buffers of a previous upload are deleted and not leaked.
    Clear();
    GenBuffersVertex(numUV);
    // Both counts must be set before GenBuffersIndice, which derives the chunks from them.
    mNumIndexTriangle = data.mNumTriangle * 3;
    MakeVBO(data.GetXYZ(), data.GetNormal(), data.GetUV(0), data.GetUV(1), data.GetUV(2),
            data.GetUV(3), data.mNumVertex);
    mNumIndexAdjacent = data.mNumTriangle * 6;
    GenBuffersIndice();
    MakeVBOIndicesTriangle(data.mTriangle.data());
    MakeVBOIndicesAdjacent(data.mAdjacent.data());
    // Unbinding keeps later client-array calls from sourcing from these buffers by accident.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void VBOBaseObject_cls::PrepareClientState(bool useTexture, int uvSet, bool adjacency, int chunk,
                                           bool xyzAsTexture)
{
    if (!useTexture) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    } else if (xyzAsTexture) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, mVBOXYZ);
        glTexCoordPointer(3, GL_FLOAT, 0, nullptr);
    } else {
        // A set out of range or without a buffer disables texture coordinates and does not point
        // at buffer 0.
        const unsigned int name = (uvSet >= 0 && uvSet < 4) ? mVBOUV[uvSet] : 0u;
        if (name != 0) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glBindBuffer(GL_ARRAY_BUFFER, name);
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }

    glEnableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, mVBOXYZ);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);

    const std::vector<unsigned int>& names = adjacency ? mVVBOAdjacent : mVVBOTriangle;
    // Adjacency draws never enable normals, even when a normal buffer exists.
    if (adjacency) {
        glDisableClientState(GL_NORMAL_ARRAY);
    } else if (mbNormal) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, mVBONormal);
        glNormalPointer(GL_FLOAT, 0, nullptr);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    // A chunk out of range binds element buffer 0.
    const unsigned int element =
        (chunk >= 0 && chunk < (int)names.size()) ? names[(size_t)chunk] : 0u;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, element);
}

namespace {
// Vertex array objects came with GL 3.0 (and GL_ARB_vertex_array_object before). Asked once a
// context is current.
bool HasVertexArrays()
{
    // -1 means not yet asked; the answer is kept for later calls.
    static int known = -1;
    if (known >= 0) return known == 1;
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major == 0) glGetError();  // a context older than 3.0 does not know the query
    if (major >= 3) {
        known = 1;
    } else {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!extensions) return false;  // no context yet: ask again later
        known = std::strstr(extensions, "GL_ARB_vertex_array_object") ? 1 : 0;
    }
    return known == 1;
}
}  // namespace

bool VBOBaseObject_cls::BindVertexArray(bool useTexture)
{
    // A vertex array object captures one element buffer, so only one-chunk meshes qualify: fewer
    // than 393216 triangle indices.
    if (mVBOXYZ == 0 || mVVBOTriangle.size() != 1 || !HasVertexArrays()) return false;
    // Slot 0 holds the state without texture coordinates and slot 1 the state with them.
    const int k = useTexture ? 1 : 0;
    if (mVAO[k] != 0) {
        glBindVertexArray(mVAO[k]);
        return true;
    }
    glGenVertexArrays(1, &mVAO[k]);
    if (mVAO[k] == 0) return false;
    glBindVertexArray(mVAO[k]);
    // The client-array setup is recorded into the bound vertex array object, using texture set 0
    // and chunk 0.
    PrepareClientState(useTexture, 0, false, 0, false);
    // The array-buffer binding is not part of vertex array object state, so unbinding it leaves
    // the recorded pointers and element buffer in place.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void VBOBaseObject_cls::UnbindVertexArray()
{
    glBindVertexArray(0);
}

void VBOBaseObject_cls::PrepareClientStateXYZ(bool adjacency, int chunk)
{
    PrepareClientState(true, 0, adjacency, chunk, true);
}

void VBOBaseObject_cls::DrawXYZ(int mode, bool perChunk)
{
    // Mode 1 draws nothing through this path.
    if (mode == 1) return;
    for (size_t i = 0; i < mVVBOTriangle.size() && i < mVNumIndexTriangle.size(); ++i) {
        // Without perChunk every chunk draws from the element buffer bound beforehand.
        if (perChunk) PrepareClientStateXYZ(false, (int)i);
        glDrawElements(GL_TRIANGLES, (GLsizei)mVNumIndexTriangle[i], GL_UNSIGNED_INT, nullptr);
    }
}

void VBOBaseObject_cls::Draw(int mode, int uvSet, bool perChunk)
{
    // Set 4 selects the positions as texture coordinates.
    if (uvSet == 4) {
        DrawXYZ(mode, perChunk);
        return;
    }
    // Modes 1 and 2 draw the adjacency list; mode 2 also enables texture set 0.
    if (mode == 1 || mode == 2) {
        for (size_t i = 0; i < mVVBOAdjacent.size() && i < mVNumIndexAdjacent.size(); ++i) {
            if (perChunk) PrepareClientState(mode == 2, 0, true, (int)i, false);
            glDrawElements(GL_TRIANGLES_ADJACENCY, (GLsizei)mVNumIndexAdjacent[i],
                           GL_UNSIGNED_INT, nullptr);
        }
        return;
    }
    for (size_t i = 0; i < mVVBOTriangle.size() && i < mVNumIndexTriangle.size(); ++i) {
        if (perChunk) PrepareClientState(true, uvSet, false, (int)i, false);
        glDrawElements(GL_TRIANGLES, (GLsizei)mVNumIndexTriangle[i], GL_UNSIGNED_INT, nullptr);
    }
}

void VBOBaseObject_cls::DrawFast()
{
    // An empty mesh has no first chunk.
    if (mVNumIndexTriangle.empty() || mVVBOTriangle.empty()) return;
    // Draws only the first chunk, from whatever state is bound, as after BindVertexArray.
    glDrawElements(GL_TRIANGLES, (GLsizei)mVNumIndexTriangle[0], GL_UNSIGNED_INT, nullptr);
}

void VBOBaseObject_cls::FinishClientState()
{
    // The colour array is disabled as well, though nothing here enables it.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
