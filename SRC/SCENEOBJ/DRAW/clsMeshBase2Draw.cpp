/*
 * Uploads a mesh store's positions, normals, texture coordinates and chunked indices into GPU
 * buffers and draws its triangles run by run. With sharing on, SetVBO looks up other stores'
 * uploads under the data key in a process-wide multimap of weak pointers. It takes one only after
 * the buffers' bytes are compared with the store's own. Each MeshBuffers_cls destructor sweeps
 * expired entries from that map. A static remembers the vertex array object that a GLDraw with
 * keepBound left bound; ReleaseKeptVertexArray must run before anything else binds index buffers.
 */
#include "SCENEOBJ/DRAW/clsMeshBase2Draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "SCENEOBJ/DRAW/clsWavefrontMaterialDraw.h"
#include "SCENEOBJ/clsMeshBase2.h"

namespace {

// The shared uploads by key (GUI thread, as every GL call). Never destroyed: uploads may
// outlive the statics at exit.
std::unordered_multimap<unsigned long long, std::weak_ptr<MeshBuffers_cls>>& Listed()
{
    static auto* listed = new std::unordered_multimap<unsigned long long, std::weak_ptr<MeshBuffers_cls>>;
    return *listed;
}

// Whether the buffer holds exactly these bytes, read where it lies without a copy.
bool HoldsBytes(unsigned name, const void* data, size_t bytes)
{
    // Name 0 means nothing was uploaded, which matches only empty data.
    if (name == 0) return bytes == 0;
    GLint before = 0;
    // The copy-read target is used and its binding restored, so the array and element bindings are
    // never disturbed.
    glGetIntegerv(GL_COPY_READ_BUFFER_BINDING, &before);
    glBindBuffer(GL_COPY_READ_BUFFER, name);
    GLint64 size = -1;
    glGetBufferParameteri64v(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    bool same = size == (GLint64)bytes;
    if (same && bytes > 0) {
        const void* p = glMapBufferRange(GL_COPY_READ_BUFFER, 0, (GLsizeiptr)bytes, GL_MAP_READ_BIT);
        // A failed map counts as different, so the caller uploads anew rather than share.
        same = p && std::memcmp(p, data, bytes) == 0;
        if (p) glUnmapBuffer(GL_COPY_READ_BUFFER);
    }
    glBindBuffer(GL_COPY_READ_BUFFER, (GLuint)before);
    return same;
}

// Whether the chunks of an index list hold the list.
bool HoldsIndices(const std::vector<unsigned>& names, const std::vector<unsigned>& counts,
                  const std::vector<unsigned>& indices)
{
    // The chunk counts must equal what GetChunkCounts gives for this list's length. Chunk i then
    // holds the indices starting at msNumIndexPerChunk * i.
    if (names.size() != counts.size() || counts != VBOBaseObject_cls::GetChunkCounts((int)indices.size()))
        return false;
    for (size_t i = 0; i < names.size(); ++i)
        if (!HoldsBytes(names[i], indices.data() + (size_t)VBOBaseObject_cls::msNumIndexPerChunk * i,
                        (size_t)counts[i] * sizeof(unsigned)))
            return false;
    return true;
}

}  // namespace

unsigned MeshBase2Draw_cls::msKeptVertexArray = 0;

MeshBuffers_cls::~MeshBuffers_cls()
{
    // Deleting a bound vertex array object unbinds it.
    for (unsigned name : mVAO)
        if (name != 0 && name == MeshBase2Draw_cls::msKeptVertexArray) MeshBase2Draw_cls::ReleaseKeptVertexArray();
    // Unshared uploads were never entered in the map.
    if (!mbListed) return;
    auto range = Listed().equal_range(mKey);
    // This object's own weak pointer has already expired while it is destroyed, so the sweep
    // removes its entry along with any other dead ones under the key.
    for (auto it = range.first; it != range.second;) {
        if (it->second.expired())
            it = Listed().erase(it);
        else
            ++it;
    }
}

MeshBase2Draw_cls& MeshBase2Draw_cls::Of(MeshBase2_cls& mesh)
{
    // Made on first call and owned by the store's mpCDraw; later calls return the same object.
    if (!mesh.mpCDraw) mesh.mpCDraw.reset(new MeshBase2Draw_cls(mesh));
    return static_cast<MeshBase2Draw_cls&>(*mesh.mpCDraw);
}

MeshBase2Draw_cls::~MeshBase2Draw_cls() = default;

void MeshBase2Draw_cls::ReleaseKeptVertexArray()
{
    if (msKeptVertexArray == 0) return;
    msKeptVertexArray = 0;
    VBOBaseObject_cls::UnbindVertexArray();
}

void MeshBase2Draw_cls::SetVBO(bool adjacency, bool share)
{
    MeshBase2_cls& m = mrCMesh;
    // The upload binds index buffers, which would land in a bound vertex array object.
    ReleaseKeptVertexArray();
    // Dropping the old buffers deletes them only if this store was their last user. A shared
    // upload is never overwritten with changed data.
    mpCBuffers.reset();
    m.mVNumIndexChunk.clear();
    const size_t n = m.mVXYZ.size();
    // An empty store keeps no buffers, so GetPCBuffers is null and GLDraw returns at once.
    if (n == 0) return;
    const int numVertex = (int)(n / 3);
    // Texture coordinates are uploaded only when there are exactly two per vertex. For example, 12
    // position floats (4 vertices) need 8.
    const bool uv = m.mVUV.size() == 2 * (size_t)numVertex && numVertex > 0;
    const std::vector<unsigned> noIndices;
    const std::vector<unsigned>& adjacent = adjacency ? m.mVAdjacent : noIndices;
    // Key 0 is used when not sharing, and no lookup happens.
    const unsigned long long key = share ? m.GetVertexDataKey(adjacency) : 0;
    if (share) {
        auto range = Listed().equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            std::shared_ptr<MeshBuffers_cls> other = it->second.lock();
            // Dead entries are skipped, and so are uploads that differ in normal completeness or
            // in having texture coordinates, before any bytes are read.
            if (!other || other->mbNormal != (m.mVNormal.size() == n) || (other->mVBOUV[0] != 0) != uv) continue;
            if (!HoldsBytes(other->mVBOXYZ, m.mVXYZ.data(), n * sizeof(float)) ||
                !HoldsBytes(other->mVBONormal, m.mVNormal.data(), m.mVNormal.size() * sizeof(float)) ||
                (uv && !HoldsBytes(other->mVBOUV[0], m.mVUV.data(), m.mVUV.size() * sizeof(float))) ||
                !HoldsIndices(other->mVVBOTriangle, other->mVNumIndexTriangle, m.mVIndex) ||
                !HoldsIndices(other->mVVBOAdjacent, other->mVNumIndexAdjacent, adjacent))
                continue;
            mpCBuffers = std::move(other);
            // The chunk counts are copied to the store just as a fresh upload records them.
            m.mVNumIndexChunk = mpCBuffers->mVNumIndexTriangle;
            return;
        }
    }
    auto buffers = std::make_shared<MeshBuffers_cls>();
    MeshBuffers_cls& b = *buffers;
    b.GenBuffersVertex(uv ? 1 : 0);
    glBindBuffer(GL_ARRAY_BUFFER, b.mVBOXYZ);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(n * sizeof(float)), m.mVXYZ.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, b.mVBONormal);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(m.mVNormal.size() * sizeof(float)), m.mVNormal.data(),
                 GL_STATIC_DRAW);
    // Normals are read per vertex: only a full set may be drawn with.
    b.mbNormal = m.mVNormal.size() == n;
    if (uv) {
        glBindBuffer(GL_ARRAY_BUFFER, b.mVBOUV[0]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(m.mVUV.size() * sizeof(float)), m.mVUV.data(),
                     GL_STATIC_DRAW);
    }
    b.mNumIndexTriangle = (int)m.mVIndex.size();
    b.mNumIndexAdjacent = (int)adjacent.size();
    b.GenBuffersIndice();
    b.MakeVBOIndicesTriangle(m.mVIndex.data());
    // Without adjacency the adjacency count is 0 and no adjacency indices are made.
    if (adjacency) b.MakeVBOIndicesAdjacent(m.mVAdjacent.data());
    m.mVNumIndexChunk = b.mVNumIndexTriangle;
    // Unbinding keeps later array and element calls off these buffers.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Only shared uploads enter the map, and mbListed tells the destructor to sweep it.
    if (share) {
        b.mKey = key;
        b.mbListed = true;
        Listed().emplace(key, buffers);
    }
    mpCBuffers = std::move(buffers);
}

void MeshBase2Draw_cls::Draw(int mode, int uvSet, bool perChunk)
{
    if (mpCBuffers) mpCBuffers->Draw(mode, uvSet, perChunk);
}

void MeshBase2Draw_cls::GLDraw(bool useTexcoords, bool applyMaterials, float alpha, float shininess,
                               bool positionsAsTexcoords, bool* blankBound, bool keepBound)
{
    // Nothing is drawn before an upload or for an empty store.
    if (!mpCBuffers || mpCBuffers->mVBOXYZ == 0) return;
    MeshBuffers_cls& b = *mpCBuffers;
    WavefrontMaterialCtrl_cls& library = mrCMesh.mCWavefrontMaterial;
    // There are two vertex array objects: index 1 is the one with texture coordinates.
    const unsigned wanted = b.mVAO[useTexcoords ? 1 : 0];
    // One bind of the buffers' vertex array object in place of setting up every array; the
    // one the last draw of a run left bound is taken as it is.
    bool kept = keepBound && !positionsAsTexcoords && wanted != 0 && wanted == msKeptVertexArray;
    if (kept) {
        // Whatever bound another in between (none of the run's own steps do) is not trusted.
        GLint bound = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
        kept = (unsigned)bound == wanted;
    }
    if (!kept) {
        ReleaseKeptVertexArray();
        // Positions as texture coordinates never use a vertex array object. That case, or a failed
        // bind, falls back to setting up client-state arrays.
        kept = !positionsAsTexcoords && b.BindVertexArray(useTexcoords);
    }
    if (!kept) b.PrepareClientState(useTexcoords, 0, false, 0, positionsAsTexcoords);
    // Alpha and shininess are stored on the store's material library before the runs' material
    // calls.
    library.mfAlphaFactor = alpha;
    library.mfShininess = shininess;
    // Taking the smaller of the two lists keeps chunk from indexing past either.
    const size_t numChunk = std::min(b.mVVBOTriangle.size(), b.mVNumIndexTriangle.size());
    size_t chunk = 0;
    long offset = 0;
    for (const MaterialStock_cls& run : mrCMesh.mVMaterialStock) {
        if (chunk >= numChunk) break;
        long remaining = run.mnCount;
        WavefrontMaterialDraw_cls::GLSetMaterial(library, run.mnMaterial, applyMaterials, blankBound);
        while (remaining > 0 && chunk < numChunk) {
            // chunk and offset track the place in the index stream. With chunks {6, 6} and runs of
            // 4 and 8: the first run draws 4 at offset 0. The second run draws 2 at offset 4,
            // moves to chunk 1, binds it, sets its material again, and draws the remaining 6
            // there.
            const long count = std::min(remaining, (long)b.mVNumIndexTriangle[chunk] - offset);
            if (count > 0)
                glDrawElements(GL_TRIANGLES, (GLsizei)count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(offset * (long)sizeof(unsigned)));
            remaining -= count;
            offset += count;
            // If the chunk is unfinished the loop goes on, and with nothing remaining it ends.
            if (offset < (long)b.mVNumIndexTriangle[chunk]) continue;
            ++chunk;
            offset = 0;
            if (chunk >= numChunk) break;
            // When a vertex array object is bound, this rebinding also changes its element
            // binding.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.mVVBOTriangle[chunk]);
            if (remaining > 0) WavefrontMaterialDraw_cls::GLSetMaterial(library, run.mnMaterial, applyMaterials, blankBound);
        }
    }
    // A kept array with keepBound stays bound and is remembered for the next draw of a run.
    // Otherwise it is unbound, or the client-state arrays are finished.
    if (kept && keepBound)
        msKeptVertexArray = b.mVAO[useTexcoords ? 1 : 0];
    else if (kept)
        VBOBaseObject_cls::UnbindVertexArray();
    else
        VBOBaseObject_cls::FinishClientState();
}
