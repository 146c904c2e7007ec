#include "SCENEOBJ/DRAW/clsMeshBase2Draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "SCENEOBJ/DRAW/clsWavefrontMaterialDraw.h"
#include "SCENEOBJ/clsMeshBase2.h"

MeshBase2Draw_cls& MeshBase2Draw_cls::Of(MeshBase2_cls& mesh)
{
    if (!mesh.mpCDraw) mesh.mpCDraw.reset(new MeshBase2Draw_cls(mesh));
    return static_cast<MeshBase2Draw_cls&>(*mesh.mpCDraw);
}

void MeshBase2Draw_cls::SetVBO(bool adjacency)
{
    MeshBase2_cls& m = mrCMesh;
    Clear();
    mNumIndexTriangle = 0;
    mNumIndexAdjacent = 0;
    mVNumIndexTriangle.clear();
    mVNumIndexAdjacent.clear();
    m.mVNumIndexChunk.clear();
    const size_t n = m.mVXYZ.size();
    if (n == 0) return;
    const int numVertex = (int)(n / 3);
    const bool uv = m.mVUV.size() == 2 * (size_t)numVertex && numVertex > 0;
    GenBuffersVertex(uv ? 1 : 0);
    glBindBuffer(GL_ARRAY_BUFFER, mVBOXYZ);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(n * sizeof(float)), m.mVXYZ.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, mVBONormal);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(m.mVNormal.size() * sizeof(float)), m.mVNormal.data(),
                 GL_STATIC_DRAW);
    // Normals are read per vertex: only a full set may be drawn with.
    mbNormal = m.mVNormal.size() == n;
    if (uv) {
        glBindBuffer(GL_ARRAY_BUFFER, mVBOUV[0]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(m.mVUV.size() * sizeof(float)), m.mVUV.data(),
                     GL_STATIC_DRAW);
    }
    mNumIndexTriangle = (int)m.mVIndex.size();
    mNumIndexAdjacent = adjacency ? (int)m.mVAdjacent.size() : 0;
    GenBuffersIndice();
    MakeVBOIndicesTriangle(m.mVIndex.data());
    if (adjacency) MakeVBOIndicesAdjacent(m.mVAdjacent.data());
    m.mVNumIndexChunk = mVNumIndexTriangle;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MeshBase2Draw_cls::GLDraw(bool useTexcoords, bool applyMaterials, float alpha, float shininess,
                               bool positionsAsTexcoords, bool* blankBound)
{
    if (mVBOXYZ == 0) return;
    WavefrontMaterialCtrl_cls& library = mrCMesh.mCWavefrontMaterial;
    // One bind of the mesh's own vertex array object in place of setting up every array.
    const bool kept = !positionsAsTexcoords && BindVertexArray(useTexcoords);
    if (!kept) PrepareClientState(useTexcoords, 0, false, 0, positionsAsTexcoords);
    library.mfAlphaFactor = alpha;
    library.mfShininess = shininess;
    const size_t numChunk = std::min(mVVBOTriangle.size(), mVNumIndexTriangle.size());
    size_t chunk = 0;
    long offset = 0;
    for (const MaterialStock_cls& run : mrCMesh.mVMaterialStock) {
        if (chunk >= numChunk) break;
        long remaining = run.mnCount;
        WavefrontMaterialDraw_cls::GLSetMaterial(library, run.mnMaterial, applyMaterials, blankBound);
        while (remaining > 0 && chunk < numChunk) {
            const long count = std::min(remaining, (long)mVNumIndexTriangle[chunk] - offset);
            if (count > 0)
                glDrawElements(GL_TRIANGLES, (GLsizei)count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(offset * (long)sizeof(unsigned)));
            remaining -= count;
            offset += count;
            if (offset < (long)mVNumIndexTriangle[chunk]) continue;
            ++chunk;
            offset = 0;
            if (chunk >= numChunk) break;
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mVVBOTriangle[chunk]);
            if (remaining > 0) WavefrontMaterialDraw_cls::GLSetMaterial(library, run.mnMaterial, applyMaterials, blankBound);
        }
    }
    if (kept)
        UnbindVertexArray();
    else
        FinishClientState();
}
