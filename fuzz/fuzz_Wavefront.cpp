// OBJ and MTL text on arbitrary bytes: the store must come out consistent (every corner names a
// vertex, the runs cover the corners, one normal per vertex), and the quadtree and inside test
// must run on whatever was read.
#include <wx/string.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SCENEOBJ/clsMeshBase2.h"

static void Check(bool ok)
{
    if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    const int order = size > 0 ? data[0] % 7 : 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    WavefrontMaterialCtrl_cls library;
    library.mbUseEmission = order & 1;
    library.ReadMtlText(text.data(), text.data() + text.size());
    (void)library.GetIndexFromTag("a");

    MeshBase2_cls mesh;
    // Libraries are looked up in a folder that does not exist, so no real file is read.
    mesh.ReadObjText(text.data(), text.data() + text.size(), "/nonexistent-hvfuzz", order,
                     order & 2);
    const size_t numVertex = mesh.mVXYZ.size() / 3;
    Check(mesh.mVXYZ.size() % 3 == 0 && mesh.mVIndex.size() % 3 == 0);
    Check(mesh.mVNormal.size() == mesh.mVXYZ.size());
    Check(mesh.mVUV.empty() || mesh.mVUV.size() == 2 * numVertex);
    for (unsigned v : mesh.mVIndex) Check(v < numVertex);
    long long runs = 0;
    for (const MaterialStock_cls& s : mesh.mVMaterialStock) {
        Check(s.mnCount >= 0 && s.mnMaterial >= -1 && s.mnMaterial < std::max(1, mesh.mCWavefrontMaterial.GetNum()));
        runs += s.mnCount;
    }
    Check(runs == (long long)mesh.mVIndex.size());
    Check(mesh.mVAdjacent.size() == 2 * mesh.mVIndex.size());
    for (unsigned v : mesh.mVAdjacent) Check(v < numVertex);

    mesh.mstrPath = "fuzz";
    mesh.CheckTree();
    std::vector<int> tags((size_t)mesh.GetTagBufferSize());
    for (size_t i = 0; i + 2 < mesh.mVXYZ.size() && i < 60; i += 3)
        (void)mesh.IsInside(mesh.mVXYZ[i], mesh.mVXYZ[i + 1], mesh.mVXYZ[i + 2], (int)tags.size(),
                            tags.data());
    (void)mesh.IsInside(0, 0, 0, 0, nullptr);
    return 0;
}
